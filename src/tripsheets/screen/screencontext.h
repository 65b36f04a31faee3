#pragma once

// What the trip-sheet screen's panels and action groups share of the screen: its selection,
// the current sheet and ride, the lists, and the refresh every action ends with. The screen
// implements it and composes the panels and groups; they know nothing else of it.
#include "sheetscreen.h"

#include <tripsheets/sheetactions.h>

#include <shell/host/windowids.h>

#include <QObject>

#include <functional>
#include <optional>
#include <utility>

class QAction;
class QWidget;

namespace platform { class Db; }

namespace tripsheets {

class ScreenContext {
public:
    virtual ~ScreenContext() = default;

    // The window the questions and messages belong to.
    virtual QWidget *widget() = 0;
    virtual platform::Db &db() = 0;
    virtual int company() const = 0;
    virtual SheetActor actor() = 0;

    virtual ScreenSelection &selection() = 0;
    virtual const ScreenSheet *currentSheet() const = 0;
    virtual const ScreenRide *currentRide() const = 0;
    virtual const QList<ScreenSheet> &sheets() const = 0;
    virtual const QList<ScreenRide> &rides() const = 0;
    // The years of the year tabs.
    virtual const QList<int> &years() const = 0;
    // The keys of the listed sheets, in the list's order.
    QList<int> listedSheets() const
    {
        QList<int> ids;
        for (const ScreenSheet &s : sheets())
            ids.append(s.lsn_id);
        return ids;
    }

    // The lists read again for the selection (keeping the current sheet where it is still
    // listed), and emptied.
    virtual bool Openen() = 0;
    virtual bool Sluiten() = 0;
    virtual bool selectSheet(int lsnId) = 0;
    virtual bool selectRide(int plaId) = 0;
    // The tabs follow the selection's month and year without reading the list.
    virtual void showPeriod(int month, int year) = 0;
    // The ride list's sort column; empty for the ride's moment.
    virtual void setRideOrder(const QString &column) = 0;
    // The refresh every action ends with: the lists again, on the same sheet and ride, and the
    // other windows told that the sheet changed.
    virtual void refresh(int lsnId, int plaId = 0) = 0;
    // Runs an action; a refusal is shown in Dutch and the lists are read again, any other
    // failure goes to the exception handler.
    virtual void run(const std::function<void()> &action) = 0;
    // Runs a step per item under the progress bar (shown or not); a step that answers false
    // ends the run.
    virtual void withProgress(const QList<int> &items, bool shown, const std::function<bool(int)> &step) = 0;
};

// A pick list of the company's rows (key, text) by the given statement (":c" is the company):
// the chosen row's key and text, nothing when the user chose none.
std::optional<std::pair<int, QString>> pickRow(QWidget *parent, platform::Db &db, int company, const QString &sql,
                                               const QString &caption, const QString &prompt);

// A group of the screen's actions: each a QAction of its own, which the screen places in its
// menus and on its buttons, enabled by the states of the current sheet and ride.
class ActionGroup : public QObject {
    Q_OBJECT
public:
    ActionGroup(ScreenContext &screen, QObject *parent);
    // The current sheet or ride changed.
    virtual void enableForSheet(const SheetEnabling &) {}
    virtual void enableForRide(const RideEnabling &) {}

protected:
    // An action that runs `f` through the screen's guard.
    QAction *action(const QString &text, std::function<void()> f, const QString &hint = {});
    QWidget *widget() const { return m_screen.widget(); }
    ScreenContext &m_screen;
};

} // namespace tripsheets
