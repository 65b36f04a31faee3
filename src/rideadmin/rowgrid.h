#pragma once

// What the ride administration's list windows share: a read-only grid over rows of a column
// list, the cell texts of ride columns, and a progress bar whose run can be cancelled.
#include "ridewalks.h"
#include "standingrides.h"

#include <QMap>
#include <QObject>
#include <QTabWidget>
#include <QVariantMap>

#include <functional>

class QBoxLayout;
class QLabel;
class QTextEdit;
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

// The values that are not empty, trimmed and joined by single spaces (an address on one line).
QString joinNonEmpty(const QStringList &values);

// A look-up dialog over rows: its caption, the prompt above the list and the rows' texts; the
// chosen row's values, empty when cancelled.
QVariantMap pickRow(QWidget *parent, const QString &caption, const QString &prompt,
                    const QList<QPair<QString, QVariantMap>> &rows);

// The pages of a list window's information panel: per page caption and value lines, read-only.
class InfoPages final : public QTabWidget {
public:
    explicit InfoPages(QWidget *parent);
    // Adds a page of captioned values and gives its index.
    int addPage(const QString &title, const QStringList &captions);
    // Adds a page that shows one long text.
    int addTextPage(const QString &title);
    // The value shown beside a caption of a page; the text of a text page.
    void set(int page, const QString &caption, const QString &value);
    void setText(int page, const QString &text);
    QString value(int page, const QString &caption) const;
    void clearAll();

private:
    QList<QMap<QString, QLabel *>> m_values;
    QMap<int, QTextEdit *> m_texts;
};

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
