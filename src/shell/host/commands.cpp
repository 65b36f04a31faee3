#include "commands.h"

#include <shell/host/host.h>
#include <shell/host/session.h>

#include <platform/db.h>
#include <platform/prompts.h>

namespace shell {

platform::Db &ModuleContext::db() const { return session.db(); }

int ModuleContext::company() const { return session.company(); }

void CommandRegistry::add(Command command)
{
    Q_ASSERT(!command.objectName.isEmpty());
    Q_ASSERT_X(!find(command.objectName), "CommandRegistry::add", qPrintable(command.objectName));
    if (find(command.objectName))
        return;
    m_commands.append(std::move(command));
}

void CommandRegistry::addMenu(MenuSpec menu)
{
    for (MenuSpec &m : m_menus) {
        if (m.path == menu.path) {
            m = std::move(menu);
            return;
        }
    }
    m_menus.append(std::move(menu));
}

const Command *CommandRegistry::find(const QString &objectName) const
{
    for (const Command &c : m_commands)
        if (c.objectName == objectName)
            return &c;
    return nullptr;
}

void CommandRegistry::addWindow(WindowSpec window)
{
    Q_ASSERT_X(!findWindow(window.id), "CommandRegistry::addWindow", window.id.name());
    for (WindowSpec &w : m_windows) {
        if (w.id == window.id) {
            w = std::move(window);
            return;
        }
    }
    m_windows.push_back(std::move(window));
}

const WindowSpec *CommandRegistry::findWindow(WindowId id) const
{
    for (const WindowSpec &w : m_windows)
        if (w.id == id)
            return &w;
    return nullptr;
}

const std::vector<WindowId> &WindowIds::all()
{
    static const std::vector<WindowId> ids = {
#define ZORVAN_WINDOW_ID(id) WindowIds::id,
        ZORVAN_WINDOW_IDS(ZORVAN_WINDOW_ID)
#undef ZORVAN_WINDOW_ID
    };
    return ids;
}

QPointer<QObject> &CommandRegistry::instance(const QString &objectName) { return m_instances[objectName]; }

void CommandRegistry::clear()
{
    m_commands.clear();
    m_menus.clear();
    m_panels.clear();
    m_windows.clear();
    m_instances.clear();
}

CommandRegistry &commandRegistry()
{
    static CommandRegistry registry;
    return registry;
}

namespace {

// A window reached from another form is a way into a module like its menu item: the same
// log-in and rights decide, so a right taken away cannot be passed by a button elsewhere. A
// window that names no command asks for a logged-in user and a company, as a module does.
bool mayOpen(const WindowSpec &window)
{
    // The registry test sees that every command named is one of the program's; a part tested
    // without the part that registers the command asks what a module asks.
    const Command *command = window.command.isEmpty() ? nullptr : commandRegistry().find(window.command);
    return command ? host().mayRunCommand(*command) : host().passModuleGuards(ModuleGuards{});
}

} // namespace

QVariant openWindow(WindowId id, const QString &service, QWidget *parent, const QVariant &value)
{
    const WindowSpec *window = commandRegistry().findWindow(id);
    if (!window || !window->open)
        return platform::serviceNotAvailable(parent, service);
    if (!mayOpen(*window))
        return false;
    return window->open(parent, value);
}

bool mayOpenWindow(WindowId id)
{
    const WindowSpec *window = commandRegistry().findWindow(id);
    return window && window->open && mayOpen(*window);
}

} // namespace shell
