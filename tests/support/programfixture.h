#pragma once

#include <shell/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <testsupport.h>

#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <optional>

namespace testsupport {

// A host that records what the program shows through the main window: pop-ups, log lines,
// sounds, alerts and docked forms (which it shows as windows of their own). Everything the
// database logs write goes through for real.
class RecordingHost final : public shell::Host {
public:
    QList<QPair<QString, QString>> popups;
    QStringList logbook;      // InvoegenLogboek
    QStringList logLines;     // Loggen
    QStringList sounds;
    QStringList alerts;
    QList<QPointer<QWidget>> docked;
    QList<shell::ModuleGuards> guards;
    // The answer of the company choice, and of the first-start dialog.
    std::optional<qint64> companyChoice;
    std::optional<shell::FirstStartInput> firstStart;
    // What the module guards answer (after recording the guards asked).
    bool guardsPass = true;
    // Whether the user counts as idle (the main window's NietsDoen).
    bool idle = false;

    bool userIdle() const override { return idle; }
    bool Loggen(const QString &tekst) override;
    void InvoegenLogboek(const QString &Bericht) override;
    bool ZorvanPOPUP(const QString &kop, const QString &bericht) override;
    bool KavriPlay(const QString &SND) override;
    void showAlert(const QString &text) override;
    bool passModuleGuards(const shell::ModuleGuards &g) override;
    void dockForm(QWidget *form) override;
    std::optional<qint64> chooseCompany(const QList<shell::CompanyRow> &rows) override;
    std::optional<shell::FirstStartInput> askFirstStart() override { return firstStart; }
};

// The program as a test meets it, on one engine: a temporary program folder, a database with
// the program's own schema (every part's tables, as the program installs them), one company
// with its first user, logged in, in the session, the real command registry and owner
// services, a recording host and a recorder for every prompt.
class ProgramFixture {
public:
    explicit ProgramFixture(platform::Engine engine);
    ~ProgramFixture();
    ProgramFixture(const ProgramFixture &) = delete;
    ProgramFixture &operator=(const ProgramFixture &) = delete;

    platform::Db &db() { return m_db; }
    int company() const { return m_company; }
    int user() const { return m_user; }
    QString folder() const { return m_dir.path(); }

    // Another company (with its constants row); its id.
    int addCompany(const QString &name);
    // Makes another company the active one in the session.
    void switchCompany(int company);
    // Runs a command as the main window runs it from its menu: the form of a docked window is
    // shown and docked through its own "Koppelen" (by the host when it has none). Gives the form,
    // or nothing for a command that shows its form itself.
    QWidget *openDocked(const QString &command);
    // Stands in, for this test, for a window of a part the test executable does not link: each
    // opening is recorded in `openedWindows` (the window's id and the value given) and answered
    // with what `answer` makes of the value (true without one).
    void stubWindow(shell::WindowId id, std::function<QVariant(const QVariant &)> answer = {});
    QList<QPair<QString, QVariant>> openedWindows;

    platform::PromptRecorder prompts;
    RecordingHost host;

private:
    QTemporaryDir m_dir;
    platform::Db m_db;
    int m_company = 0;
    int m_user = 0;
    shell::Host *m_previousHost = nullptr;
};

// Fills the command registry and owner services, afresh, from the parts of the program the
// test executable links, in the order the program registers them; the whole program's
// registration when it links the program. Generated per test executable by zorvan_test.
void registerTestedParts();

// A database with the program's schema and nothing else in it, on one engine.
platform::Db openProgramDatabase(platform::Engine engine, const QString &dir);

// The tables, columns and indexes of a database as "table.column type" lines, sorted, so
// an upgraded database can be compared with a fresh one.
QStringList schemaDescription(platform::Db &db);

// Checks that a database upgraded to the program's schema has every table, column and index
// that a fresh installation has.
void expectUpgradedEqualsFresh(platform::Db &upgraded, platform::Engine engine);

// Test suites over the engines: `class T : public testsupport::ProgramTest {};` then
// INSTANTIATE_TEST_SUITE_P(Engines, T, testsupport::engines(), testsupport::engineName);
class ProgramTest : public testing::TestWithParam<platform::Engine> {
protected:
    ProgramFixture program{GetParam()};
    platform::Db &db() { return program.db(); }
};

inline auto engines() { return testing::ValuesIn(platform::testEngines()); }
inline std::string engineName(const testing::TestParamInfo<platform::Engine> &info)
{
    return platform::engineTestName(info.param);
}

} // namespace testsupport
