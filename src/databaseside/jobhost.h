#pragma once

#include <shell/host/host.h>

#include <QString>

namespace platform { class Db; }

namespace databaseside {

// What the services a job calls report to "the main window" while no window watches: lines go to
// the daily log, transactions are written on the job's own connection (never the session's,
// which belongs to the interface's thread), and the last pop-up and log line are kept, so a job
// can put the reason of a refusal on its row.
class JobHost final : public shell::Host {
public:
    explicit JobHost(platform::Db &db) : m_db(db) {}

    bool Loggen(const QString &tekst) override;
    void InvoegenLogboek(const QString &Bericht) override;
    bool ZorvanPOPUP(const QString &kop, const QString &bericht) override;
    bool LogTransactie(int ritstaat, int rit, int wagen, int chauffeur, int code, const QString &opmerking) override;
    bool Berichtmaken(int, int, const QString &) override { return false; }
    bool passModuleGuards(const shell::ModuleGuards &) override { return false; }
    bool MaakDatabaseKoppeling() override { return false; }

    const QString &lastPopup() const { return m_lastPopup; }
    const QString &lastLine() const { return m_lastLine; }

private:
    platform::Db &m_db;
    QString m_lastPopup, m_lastLine;
};

} // namespace databaseside
