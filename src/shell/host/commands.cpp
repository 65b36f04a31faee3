#include "commands.h"

#include <shell/host/session.h>

#include <platform/db.h>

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

QPointer<QObject> &CommandRegistry::instance(const QString &objectName) { return m_instances[objectName]; }

void CommandRegistry::clear()
{
    m_commands.clear();
    m_menus.clear();
    m_panels.clear();
    m_instances.clear();
}

CommandRegistry &commandRegistry()
{
    static CommandRegistry registry;
    return registry;
}

} // namespace shell
