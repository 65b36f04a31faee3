#pragma once

#include <QFlags>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QHash>
#include <QObject>
#include <QVariant>

#include <shell/host/windowids.h>

#include <concepts>
#include <functional>
#include <type_traits>
#include <initializer_list>
#include <memory>

class QWidget;
namespace platform { class Db; }

namespace shell {

class Host;
class Session;

// The guards of a command's opening protocol, run in this order before it opens.
enum class Guard { None = 0x0, LogIn = 0x1, Company = 0x2 };
Q_DECLARE_FLAGS(Guards, Guard)
Q_DECLARE_OPERATORS_FOR_FLAGS(Guards)

// How a command shows the form its function makes.
enum class Show {
    Docked,           // an open instance is closed first; a new one is docked
    DockedReuse,      // an open instance is shown again as it is; a new one is docked
    Floating,         // as Docked, but the form stays a window of its own
    Modal,            // shown modally, freed afterwards
    ModalCloseFirst,  // as Modal, with an open instance closed first
    Run,              // the function does all itself and returns no form
};

// What a command's function is given.
struct ModuleContext {
    QWidget *parent = nullptr;   // the main window
    Host &host;
    Session &session;
    platform::Db &db() const;
    int company() const;
};

// What a command does: makes the form to show, or does its work and shows nothing (a
// function returning void, or nullptr).
class Opener {
public:
    Opener() = default;
    template <typename F>
        requires std::invocable<F &, ModuleContext &>
    Opener(F f)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<F &, ModuleContext &>>)
            m_open = [f = std::move(f)](ModuleContext &c) mutable -> QWidget * {
                f(c);
                return nullptr;
            };
        else
            m_open = std::move(f);
    }
    QWidget *operator()(ModuleContext &context) const { return m_open(context); }
    explicit operator bool() const { return bool(m_open); }

private:
    std::function<QWidget *(ModuleContext &)> m_open;
};

// One command of the main window: an action, offered in a menu, on the tool bar or only by
// its shortcut. The object name is the action's name: the users' rights (the table
// `beveiliging`) and the rights layers find the action by it.
struct Command {
    QString objectName;
    QString menu;             // path of menu captions, "Bestand > Systeemtaken"; empty: not in a menu
    QString caption;
    QString category;         // the action's category in the rights window
    QString shortcut;         // key sequence text, "Ctrl+Alt+B"
    QString hint;
    Guards guards = Guard::LogIn | Guard::Company;
    QString right;            // the action or menu item whose state is the right; empty: none
    bool rightVisible = false;
    bool rightFirst = false;  // the right is also tested before the log-in
    Show show = Show::Docked;
    // Makes the form (every variant but Run) or does the work (Run).
    Opener open;
    QStringList alsoIn;       // further menu paths offering the same action
    bool toolbar = false;     // also on the main window's tool bar
    QString toolbarCaption;   // the button's own caption; empty: the action's
    bool visible = true;      // false: a hidden action, reached by its shortcut
    bool checkable = false;
    bool checked = false;
    bool separatorBefore = false;
    QString owner;            // the part of the program that registered it
    int order = 0;            // place in its menu; equal orders keep the order of registration
    QString menuCaption;      // the menu item's own caption, shown there instead of the action's
};

// A menu of the main window: its path of captions, the object name the rights layers use,
// and its place among its siblings.
struct MenuSpec {
    QString path;
    QString objectName;
    int order = 0;
    bool visible = true;
};

// A side panel of the main window, made when the main window is built.
struct PanelSpec {
    QString objectName;
    QString title;
    std::function<QWidget *(ModuleContext &)> create;
    QString owner;
    // When set, the panel shows only while this answers true; asked again whenever the
    // connection, the company or its constants change. Such a panel is made when first shown.
    std::function<bool(Session &)> shown;
};

// Why every logged-in user with a company may open a window that names no command: what the
// window shows or changes is its caller's, whose own command asked the user's right.
enum class NoRight {
    Unsaid,   // none given: the window names the command whose right it asks
    Lookup,   // it answers its caller a choice (a debtor, an address, a vehicle, a range)
    Detail,   // it shows or edits part of the record its caller has open
    Print,    // it previews or prints what its caller shows
    Compose,  // it composes a message (mail, SMS, call) about what its caller shows
    Help,     // it shows general information: a map, a route description, terms of use
};

// A window that one part of the program opens for another with a value (a ride, a sheet, an
// address), found by its id, so the caller links nothing of the part that makes it. The window
// answers with what it made or chose (a ride found, a composed mail).
struct WindowSpec {
    WindowId id;
    std::function<QVariant(QWidget *parent, const QVariant &value)> open;
    QString owner;
    // The menu command that opens the same form, or whose module the window belongs to: the
    // window then asks what that command asks (its log-in, company and the user's right to
    // it), whoever opens it. Every registration names one or says why it needs none.
    QString command;
    NoRight noRight = NoRight::Unsaid;
};

// The table of every command of the main window. Each part of the program adds its own
// commands in its registration function; the main window builds its menus, tool bar,
// guards and rights from the table and opens the forms, so adding a form is one entry here.
class CommandRegistry {
public:
    void add(Command command);
    void addMenu(MenuSpec menu);
    void addPanel(PanelSpec panel) { m_panels.append(std::move(panel)); }
    void addWindow(WindowSpec window);

    const QList<Command> &commands() const { return m_commands; }
    const QList<MenuSpec> &menus() const { return m_menus; }
    const QList<PanelSpec> &panels() const { return m_panels; }
    const Command *find(const QString &objectName) const;
    const WindowSpec *findWindow(WindowId id) const;
    const std::vector<WindowSpec> &windows() const { return m_windows; }

    // The open instance of a command's form (the form's global): null while none is open.
    QPointer<QObject> &instance(const QString &objectName);

    // Empties the table (tests that register their own).
    void clear();

private:
    QList<Command> m_commands;
    QList<MenuSpec> m_menus;
    QList<PanelSpec> m_panels;
    std::vector<WindowSpec> m_windows;
    QHash<QString, QPointer<QObject>> m_instances;
};

CommandRegistry &commandRegistry();

// Opens the window registered under `id` over `parent`, and returns its answer. When no part
// registered it, says plainly that `service` is not available and returns false; when the
// log-in or the user's rights refuse it (as they would its command), returns false too.
QVariant openWindow(WindowId id, const QString &service, QWidget *parent, const QVariant &value = {});
// Whether the window registered under `id` may open now, asked as openWindow asks it (telling
// the user when not): for a caller that must know before it changes anything on the way in.
bool mayOpenWindow(WindowId id);

// The shell's own commands (log-in, settings, companies, reports, ...).
void registerCommands(CommandRegistry &registry);

} // namespace shell
