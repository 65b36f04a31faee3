#pragma once

// What the ride administration's list windows share: a read-only grid over rows of a column
// list, the cell texts of ride columns, and a progress bar whose run can be cancelled.
#include "ridewalks.h"
#include "standingrides.h"

#include <QObject>

#include <functional>

class QBoxLayout;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QWidget;

namespace platform { class DockButtons; }

namespace rideadmin {

// A grid with the list's titles; the columns the list does not show are hidden.
QTableWidget *makeGrid(QWidget *parent, const ListColumns &columns);
// The text of a value of a ride column: dates "dd-mm-yyyy", times "hh:nn", amounts with two
// decimals, the rest as it stands.
QString cellText(const QString &field, const QVariant &value);
// Fills the grid and keeps the current row on the ride it was on, when it is still listed.
void fillGrid(QTableWidget *grid, const ListColumns &columns, const QList<QVariantList> &rows, int keepRide = 0);
// The value of the current row's field; invalid without a current row.
QVariant currentValue(const QTableWidget *grid, const ListColumns &columns, const QList<QVariantList> &rows,
                      const char *field);
// Puts the current row on the ride; false when it is not listed.
bool locateRide(QTableWidget *grid, const ListColumns &columns, const QList<QVariantList> &rows, int rideId);

// The bottom bar of a docked list window: "Ontkoppelen", "Koppelen" and "Sluiten" at the right.
// Gives the close button.
QPushButton *addDockBar(QWidget *form, QBoxLayout *outer, platform::DockButtons *&docking,
                        std::function<void(QWidget *)> dock);

// A progress bar with its cancel button: progress() steps the bar, keeps the window answering
// and answers false once the user pressed "Afbreken".
class WalkProgress final : public QObject {
public:
    explicit WalkProgress(QWidget *parent);
    QProgressBar *bar = nullptr;
    QPushButton *cancel = nullptr;
    Progress progress();
    void reset();

private:
    bool m_cancelled = false;
};

} // namespace rideadmin
