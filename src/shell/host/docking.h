#pragma once

#include <shell/host/commands.h>
#include <shell/host/host.h>

#include <QCoreApplication>
#include <QPointer>

class QWidget;

namespace shell {

// A docked module form with a global instance: an open one is closed first (a form that
// refuses to close is raised instead), a new one is made, prepared, shown and docked.
template <typename Form, typename Make, typename Prepare>
void openDockedForm(QPointer<Form> &instance, Make make, Prepare prepare)
{
    if (instance) {
        instance->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (instance)
        return void(instance->raise());
    instance = make();
    instance->setDocking([](QWidget *f) { host().dockForm(f); });
    instance->setWindowFlag(Qt::Window);
    prepare(*instance);
    instance->show();
    instance->Dock();
}

template <typename Form, typename Make>
void openDockedForm(QPointer<Form> &instance, Make make)
{
    openDockedForm(instance, std::move(make), [](Form &) {});
}

// The form a docked command makes: given the host's docking and kept in its global; the main
// window shows it and docks it.
template <typename Form>
QWidget *dockedForm(QPointer<Form> &global, ModuleContext &c, Form *made)
{
    made->setDocking([&host = c.host](QWidget *f) { host.dockForm(f); });
    made->setWindowFlag(Qt::Window);
    global = made;
    return made;
}

} // namespace shell
