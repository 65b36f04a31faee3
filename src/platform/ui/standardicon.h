#pragma once

#include <QIcon>
#include <QStyle>

namespace platform {

// The application style's standard icon, made when it is first drawn or measured. The style
// looks the icon up in the desktop's icon theme and reads its pictures when asked, several
// milliseconds for the first one; an action that stays hidden, or a bar shown only later,
// pays nothing at start.
QIcon standardIconOnUse(QStyle::StandardPixmap which);

} // namespace platform
