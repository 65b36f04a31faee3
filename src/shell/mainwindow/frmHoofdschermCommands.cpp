// The main window's menus, tool bar and commands, built from the command registry.
#include "frmHoofdscherm.h"
#include "notifications.h"
#include "switches.h"
#include "statuspanels.h"

#include <shell/diagnostics/activitylog.h>
#include <shell/diagnostics/application.h>
#include <shell/diagnostics/dailylog.h>
#include <shell/diagnostics/errorhandler.h>
#include <shell/host/messaginghooks.h>
#include <shell/host/ownerservices.h>
#include <shell/settings/datamodule.h>
#include <shell/settings/frmInstellingen.h>
#include <shell/settings/softphonesettings.h>
#include <shell/start/frmEersteStart.h>
#include <shell/start/frmSplash.h>
#include <shell/start/housekeeping.h>
#include <shell/start/programfolder.h>
#include <shell/users/frmStatusGebruikers.h>
#include <shell/users/login.h>
#include <shell/users/rights.h>

#include <platform/ui/formkit.h>

#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/procedures.h>
#include <platform/report/frmPreview.h>
#include <platform/utils/checks.h>

#include <QAction>
#include <QScreen>
#include <QScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QToolBar>
#include <QFile>
#include <QProcess>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

// The path prefix of the tool bar's drop-down menus in the command table.
const QString kToolbarMenus = QStringLiteral("Knoppenbalk");

} // namespace

// ---- commands ------------------------------------------------------------------------------

QMenu *THoofdscherm::menuAt(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    if (QMenu *known = m_menus.value(path))
        return known;
    // Captions may hold a slash ("Locaties / Straten / Adressen"): the path's steps are " > ".
    const QString separator = QStringLiteral(" > ");
    const qsizetype last = path.lastIndexOf(separator);
    const QString caption = last < 0 ? path : path.mid(last + separator.size());
    QMenu *menu = nullptr;
    if (path == kToolbarMenus) {
        // Never shown itself: it holds the tool bar's drop-down menus.
        menu = new QMenu(caption, this);
    } else if (last >= 0 && path.left(last) == kToolbarMenus) {
        menu = new QMenu(caption, menuAt(kToolbarMenus));
        auto *button = new QToolButton(Hoofdschermknoppenbalk);
        button->setObjectName(QStringLiteral("BtnMenu") + QString(caption).remove(QLatin1Char('&')));
        button->setText(caption);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        if (caption == QLatin1String("Planning"))
            button->setToolTip(QStringLiteral("Planningsondersteuning"));
        else if (caption == QLatin1String("Rapporten"))
            button->setToolTip(QStringLiteral("Snelrapporten afdrukken"));
        Hoofdschermknoppenbalk->addWidget(button);
    } else if (last < 0) {
        menu = menuBar()->addMenu(caption);
    } else {
        QMenu *parentMenu = menuAt(path.left(last));
        // A submenu the window made itself (the reports menu's groups) takes the commands too.
        for (QAction *action : parentMenu->actions())
            if (action->menu() && action->text() == caption)
                menu = action->menu();
        if (!menu)
            menu = parentMenu->addMenu(caption);
    }
    m_menus.insert(path, menu);
    return menu;
}

void THoofdscherm::buildCommands()
{
    CommandRegistry &registry = commandRegistry();
    // The menu bar's menus first, in their order; submenus come where their first command is.
    QList<MenuSpec> topMenus;
    for (const MenuSpec &spec : registry.menus())
        if (!spec.path.contains(QStringLiteral(" > ")))
            topMenus.append(spec);
    std::stable_sort(topMenus.begin(), topMenus.end(), [](const MenuSpec &a, const MenuSpec &b) { return a.order < b.order; });
    for (const MenuSpec &spec : topMenus) {
        if (spec.path == Rapporten->title()) {
            menuBar()->addMenu(Rapporten);
            m_menus.insert(spec.path, Rapporten);
        } else {
            menuAt(spec.path);
        }
    }

    QList<const Command *> ordered;
    for (const Command &c : registry.commands())
        ordered.append(&c);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Command *a, const Command *b) { return a->order < b->order; });
    for (const Command *c : ordered) {
        auto *a = new QAction(c->caption, this);
        a->setObjectName(c->objectName);
        // The menu item's own caption; the tool bar keeps the action's.
        if (!c->menuCaption.isEmpty()) {
            a->setText(c->menuCaption);
            a->setIconText(c->caption);
        }
        if (!c->shortcut.isEmpty())
            a->setShortcut(QKeySequence(c->shortcut));
        if (!c->hint.isEmpty()) {
            a->setToolTip(c->hint);
            a->setStatusTip(c->hint);
        }
        a->setCheckable(c->checkable);
        a->setChecked(c->checked);
        a->setVisible(c->visible);
        const QString name = c->objectName;
        if (!c->checkable)
            connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
        QStringList places = c->alsoIn;
        if (!c->menu.isEmpty())
            places.prepend(c->menu);
        for (const QString &place : places) {
            QMenu *menu = menuAt(place);
            if (c->separatorBefore)
                menu->addSeparator();
            menu->addAction(a);
        }
        if (places.isEmpty())
            addAction(a);   // a shortcut or a hidden action: it still belongs to the window
        if (c->toolbar) {
            Hoofdschermknoppenbalk->addAction(a);
            if (!c->toolbarCaption.isEmpty())
                if (QWidget *button = Hoofdschermknoppenbalk->widgetForAction(a))
                    button->setProperty("text", c->toolbarCaption);
        }
        if (!c->category.isEmpty())
            addToActMenus(ActMenus, a, c->category);
        m_actions.insert(c->objectName, a);
    }
    // "Netwerkberichten" mutes every pop-up; its hint follows each switch in the pairing the
    // office knows it by.
    if (QAction *popUp = m_actions.value(QStringLiteral("actPopUp")))
        connect(popUp, &QAction::toggled, this, [popUp](bool on) {
            const QString hint = on ? QStringLiteral("Messenger inschakelen") : QStringLiteral("Messenger uitschakelen");
            popUp->setToolTip(hint);
            popUp->setStatusTip(hint);
        });
    ModuleContext context{this, *this, session()};
    for (const PanelSpec &spec : registry.panels()) {
        auto *dock = new QDockWidget(spec.title, this);
        dock->setObjectName(spec.objectName);
        // A panel scrolls inside its dock, so the panels side by side never make the main
        // window taller than a 1366x768 display.
        auto *scroll = new QScrollArea(dock);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        dock->setWidget(scroll);
        addDockWidget(Qt::RightDockWidgetArea, dock);
        if (!spec.shown) {
            scroll->setWidget(spec.create(context));
            continue;
        }
        // A panel shown only to some (a logged-in user, a company that uses it) is made when it
        // is first shown, not while the program starts.
        connect(dock, &QDockWidget::visibilityChanged, scroll, [this, scroll, create = spec.create](bool visible) {
            if (!visible || scroll->widget())
                return;
            ModuleContext now{this, *this, session()};
            scroll->setWidget(create(now));
        });
        const auto follow = [dock, shown = spec.shown] { dock->setVisible(shown(session())); };
        follow();
        connect(&session(), &Session::connectionChanged, dock, follow);
        connect(&session(), &Session::companyChanged, dock, follow);
        connect(&session(), &Session::constantsChanged, dock, follow);
    }
    for (const MenuSpec &spec : registry.menus()) {
        QMenu *menu = menuAt(spec.path);
        if (!spec.objectName.isEmpty())
            menu->setObjectName(spec.objectName);
        menu->menuAction()->setVisible(spec.visible);
    }
}

QAction *THoofdscherm::action(const QString &objectName) const { return m_actions.value(objectName); }

void THoofdscherm::runCommand(const QString &objectName)
{
    const Command *command = commandRegistry().find(objectName);
    if (!command || !mayRunCommand(*command))
        return;
    try {
        openCommandForm(*command);
    } catch (...) {
        handleException(this);
    }
}

void THoofdscherm::openCommandForm(const Command &command)
{
    ModuleContext context{this, *this, session()};
    if (command.show == Show::Run || !command.open) {
        if (command.open)
            command.open(context);
        return;
    }
    QPointer<QObject> &instance = commandRegistry().instance(command.objectName);
    const bool closeFirst = command.show == Show::Docked || command.show == Show::Floating
        || command.show == Show::ModalCloseFirst;
    if (closeFirst && instance) {
        if (auto *open = qobject_cast<QWidget *>(instance.data()))
            open->close();
        // A form that frees itself on close is gone once the pending events ran.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool created = false;
    if (!instance) {
        QWidget *form = command.open(context);
        if (!form)
            return;
        instance = form;
        created = true;
    }
    auto *form = qobject_cast<QWidget *>(instance.data());
    if (!form)
        return;
    switch (command.show) {
    case Show::Modal:
    case Show::ModalCloseFirst:
        if (auto *dialog = qobject_cast<QDialog *>(form))
            dialog->exec();
        else {
            form->setWindowModality(Qt::ApplicationModal);
            form->show();
        }
        // A modal form lives for its command only.
        if (instance)
            delete instance.data();
        break;
    case Show::Docked:
    case Show::DockedReuse:
        form->show();
        // A new form is docked through its own "Koppelen", so its two buttons follow.
        if (created) {
            auto *dock = form->findChild<QPushButton *>(QStringLiteral("BtnDock"));
            if (dock && dock->isEnabled())
                dock->click();
            else
                dockForm(form);
        }
        else if (Docking->indexOf(form) >= 0)
            Docking->setCurrentWidget(form);
        else
            form->raise();
        break;
    case Show::Floating:
        form->show();
        form->raise();
        break;
    case Show::Run:
        break;
    }
}

} // namespace shell
