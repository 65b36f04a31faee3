// Every way into the program, on the command registry as the program fills it: each window id
// resolves to a registered window, each registered window and command has a way in (a menu, a
// button, a key, another window that opens it), and what waits for parts not built yet is the
// list below, each with the part that builds it. The list only shrinks: once a part is built,
// its lines go.
#include <app/registration.h>

#include <shell/services.h>

#include <platform/procedures.h>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <vector>

namespace {

enum class Wait {
    Window,    // a window id that code opens and no part registers yet: it says it is not available
    Opener,    // a registered window or command whose opener comes with that part
    Procedure, // a database procedure that code runs only once it is registered
};

struct Waiting {
    const char *id;
    Wait kind;
    const char *part;   // the part of the program that will build it
};

// One line per id, grouped by the part that builds it.
const std::vector<Waiting> kWaiting = {};

QString kindName(Wait kind)
{
    switch (kind) {
    case Wait::Window: return QStringLiteral("window");
    case Wait::Opener: return QStringLiteral("opener");
    case Wait::Procedure: return QStringLiteral("procedure");
    }
    return {};
}

// How often each name is mentioned in the program's sources: `WindowIds::X` for a window id,
// "X" for a command. The registration is one mention; every other is a way in.
struct Mentions {
    QHash<QString, int> windows;
    QHash<QString, int> commands;
    QSet<QString> optionalProcedures;   // asked for with platform::hasProcedure
};

const Mentions &mentions()
{
    static const Mentions m = [] {
        Mentions found;
        const QRegularExpression windowId(QStringLiteral("WindowIds::(\\w+)"));
        const QRegularExpression literal(QStringLiteral("\"(\\w+)\""));
        const QRegularExpression optional(QStringLiteral("hasProcedure\\(QStringLiteral\\(\"(\\w+)\"\\)\\)"));
        QDirIterator it(QStringLiteral(ZORVAN_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String("/shell/host/windowids.h")))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch &match : windowId.globalMatch(text))
                ++found.windows[match.captured(1)];
            for (const QRegularExpressionMatch &match : literal.globalMatch(text))
                ++found.commands[match.captured(1)];
            for (const QRegularExpressionMatch &match : optional.globalMatch(text))
                found.optionalProcedures.insert(match.captured(1));
        }
        return found;
    }();
    return m;
}

class RegistryTest : public testing::Test {
protected:
    void SetUp() override { app::registerProgram(); }
    const shell::CommandRegistry &registry() const { return shell::commandRegistry(); }

    QHash<QString, const Waiting *> waiting(Wait kind) const
    {
        QHash<QString, const Waiting *> ids;
        for (const Waiting &w : kWaiting)
            if (w.kind == kind)
                ids.insert(QLatin1String(w.id), &w);
        return ids;
    }
};

} // namespace

TEST_F(RegistryTest, TheSourcesAreThere)
{
    // The checks below read the sources: without them they would pass on nothing.
    ASSERT_GT(mentions().windows.size(), 50);
    ASSERT_GT(mentions().windows.value(QStringLiteral("Ritaanvraag")), 1);
}

TEST_F(RegistryTest, EveryWindowIdResolvesToARegisteredWindowOrWaitsForItsPart)
{
    const QHash<QString, const Waiting *> unbuilt = waiting(Wait::Window);
    for (const shell::WindowId id : shell::WindowIds::all()) {
        SCOPED_TRACE(id.name());
        const bool registered = registry().findWindow(id) != nullptr;
        if (const Waiting *w = unbuilt.value(id.toString())) {
            EXPECT_FALSE(registered) << "registered now: remove it from the waiting list (" << w->part << ")";
        } else {
            EXPECT_TRUE(registered) << "no part registers it: register it, or add it to the waiting list with its part";
        }
        // An id nobody names is a leftover.
        EXPECT_GE(mentions().windows.value(id.toString()), 1) << "no code uses it: remove it from the id list";
    }
}

TEST_F(RegistryTest, EveryRegisteredWindowHasAnOpenerOrWaitsForItsPart)
{
    const QHash<QString, const Waiting *> openerless = waiting(Wait::Opener);
    QSet<QString> seen;
    for (const shell::WindowSpec &w : registry().windows()) {
        const QString id = w.id.toString();
        SCOPED_TRACE(w.id.name());
        EXPECT_FALSE(seen.contains(id)) << "registered twice";
        seen.insert(id);
        EXPECT_TRUE(w.open) << "registered without a function";
        if (!w.command.isEmpty()) {
            EXPECT_NE(registry().find(w.command), nullptr) << "its command is not registered";
        }
        const bool opened = mentions().windows.value(id) >= 2;
        if (const Waiting *waits = openerless.value(id)) {
            EXPECT_FALSE(opened) << "opened now: remove it from the waiting list (" << waits->part << ")";
        } else {
            EXPECT_TRUE(opened) << "nothing opens it: give it its opener, or add it to the waiting list with its part";
        }
    }
    for (const QString &id : openerless.keys())
        EXPECT_TRUE(seen.contains(id) || registry().find(id)) << id.toStdString()
                                                               << " waits for its opener but is not registered";
}

// A window reached by its id is a way into the program like a menu item: it asks the right of
// the command that opens the same form, or says why its caller's right is enough.
TEST_F(RegistryTest, EveryWindowNamesTheRightItAsksOrWhyEveryUserMayOpenIt)
{
    for (const shell::WindowSpec &w : registry().windows()) {
        SCOPED_TRACE(w.id.name());
        const bool namesCommand = !w.command.isEmpty();
        const bool saysWhy = w.noRight != shell::NoRight::Unsaid;
        EXPECT_TRUE(namesCommand || saysWhy)
            << "names no command and does not say why every user may open it: give it .command or .noRight";
        EXPECT_FALSE(namesCommand && saysWhy) << "names a command and a reason to need none: keep one";
    }
}

TEST_F(RegistryTest, EveryCommandHasAWayIn)
{
    const QHash<QString, const Waiting *> openerless = waiting(Wait::Opener);
    for (const shell::Command &c : registry().commands()) {
        SCOPED_TRACE(c.objectName.toStdString());
        const bool offered = c.visible && (!c.menu.isEmpty() || !c.alsoIn.isEmpty() || c.toolbar);
        const bool byKey = !c.shortcut.isEmpty();
        const bool byCode = mentions().commands.value(c.objectName) >= 2;
        const bool wayIn = offered || byKey || byCode;
        if (const Waiting *w = openerless.value(c.objectName)) {
            EXPECT_FALSE(wayIn) << "reachable now: remove it from the waiting list (" << w->part << ")";
        } else {
            EXPECT_TRUE(wayIn) << "no menu, button or key offers it and no window runs it";
        }
    }
}

TEST_F(RegistryTest, EveryProcedureAskedForIsRegisteredOrWaitsForItsPart)
{
    const QHash<QString, const Waiting *> unbuilt = waiting(Wait::Procedure);
    ASSERT_FALSE(mentions().optionalProcedures.isEmpty());
    for (const QString &name : mentions().optionalProcedures) {
        SCOPED_TRACE(name.toStdString());
        const bool registered = platform::hasProcedure(name);
        if (const Waiting *w = unbuilt.value(name)) {
            EXPECT_FALSE(registered) << "registered now: remove it from the waiting list (" << w->part << ")";
        } else {
            EXPECT_TRUE(registered) << "no part registers it: register it, or add it to the waiting list with its part";
        }
    }
    for (const QString &name : unbuilt.keys())
        EXPECT_TRUE(mentions().optionalProcedures.contains(name)) << name.toStdString() << " is asked for nowhere";
}

TEST_F(RegistryTest, TheWaitingListNamesEachIdOnceWithItsPart)
{
    QSet<QString> ids;
    for (const Waiting &w : kWaiting) {
        EXPECT_FALSE(ids.contains(QLatin1String(w.id))) << w.id << " is listed twice";
        ids.insert(QLatin1String(w.id));
        EXPECT_STRNE(w.part, "") << w.id;
        bool window = false;
        for (const shell::WindowId id : shell::WindowIds::all())
            window = window || id.toString() == QLatin1String(w.id);
        const bool command = registry().find(QLatin1String(w.id)) != nullptr;
        if (w.kind == Wait::Procedure)
            continue;
        EXPECT_TRUE(w.kind == Wait::Window ? window : window || command)
            << w.id << " (" << kindName(w.kind).toStdString() << ") is no such window or command";
    }
}
