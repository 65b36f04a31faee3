#pragma once

// The roster picture list: the small pictures that entries and base rosters name by number
// (`uur_afbeelding`, `bas_afbeelding`). The numbers stay as they are: 0 is no picture, 5 and 6
// are the pair a click on an entry's picture toggles (to do, done).
#include <QImage>
#include <QList>
#include <QString>

namespace personnel {

QList<QImage> rosterPictures();
// The pictures' names as the picture choice lists them.
QStringList rosterPictureNames();
// A click on an entry's picture: 5 becomes 6, anything else 5.
int toggledPicture(int picture);

} // namespace personnel
