#include "systemtasks.h"

#include <shell/company/companies.h>
#include <shell/host/ownerservices.h>
#include <shell/settings/cleanup.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <stdexcept>

namespace shell::admin {

namespace {

void logClearing(platform::Db &db, int company, const QString &description, const QString &text)
{
    db.exec(
        QStringLiteral(
            "insert into berichten (ber_bedrijf, ber_omschrijving, ber_tekst) values (:b, :o, :t)"),
        {{QStringLiteral(":b"), company}, {QStringLiteral(":o"), description}, {QStringLiteral(":t"), text}});
}

template <typename F> const F &needed(const F &entry, CleanUp kind)
{
    if (!entry)
        throw std::runtime_error(
            platform::serviceNotAvailableText(missingService(kind).value_or(QString())).toStdString());
    return entry;
}

} // namespace

const QList<CleanUpTask> &cleanUpTasks()
{
    static const QList<CleanUpTask> tasks = {
        {CleanUp::ZebraPasses, QStringLiteral("ZebraPassenbestand1"), QStringLiteral("Zebra passenbestand"),
         QStringLiteral("Vorige Zebra bestand verwijderen?"), QStringLiteral("Spaarpassen"),
         QStringLiteral("Opschonen Zebra passenbestand werd uitgevoerd")},
        {CleanUp::StatusMessages, QStringLiteral("OpschonenStatusmeldingen1"),
         QStringLiteral("Statusmeldingen"), QStringLiteral("Wenst u alle status meldingen te verwijderen?"),
         QStringLiteral("Controle gegevens"), QStringLiteral("Alle status meldingen werden verwijderd")},
        {CleanUp::GpsLogs, QStringLiteral("GPSlogboeken1"), QStringLiteral("GPS logboeken"),
         QStringLiteral("Wenst u de data in de GPS logboeken te verwijderen?"),
         QStringLiteral("Gegevens ouder dan 7 dagen"),
         QStringLiteral("Opschonen GPS logboeken werd uitgevoerd")},
        {CleanUp::MailQueue, QStringLiteral("Emailberichtenwachtrij1"),
         QStringLiteral("Emailberichten wachtrij"),
         QStringLiteral("Wenst u alle wachtende email berichten te verwijderen?"),
         QStringLiteral("Controle gegevens"), QStringLiteral("Alle wachtende email berichten verwijderd")},
        {CleanUp::Logbooks, QStringLiteral("OpschonenLogboeken1"), QStringLiteral("Logboeken"),
         QStringLiteral("Wenst u alle logboek berichten te verwijderen?"),
         QStringLiteral("Controle gegevens"),
         QStringLiteral("Alle logboek berichten werden verwijderd voor deze administratie")},
        {CleanUp::VehicleMessages, QStringLiteral("OpschonenBerichten1"), QStringLiteral("Berichten"),
         QStringLiteral("Wenst u alle communicatie berichten te verwijderen?"),
         QStringLiteral("Controle gegevens"),
         QStringLiteral("Alle communicatie berichten verwijderd voor deze administratie")},
        {CleanUp::UserMessages, QStringLiteral("OpschonenGebruikersberichten1"),
         QStringLiteral("Gebruikersberichten"),
         QStringLiteral("Alle verwijderde gebruikersberichten te verwijderen?"),
         QStringLiteral("Controle gegevens"), QStringLiteral("Alle gebruikersberichten werden verwijderd")},
    };
    return tasks;
}

std::optional<QString> missingService(CleanUp kind)
{
    const OwnerServices &o = owners();
    switch (kind) {
    case CleanUp::ZebraPasses:
        return o.purgeSavingsPasses ? std::nullopt : std::optional(QStringLiteral("Zebra passenbestand"));
    case CleanUp::GpsLogs:
        return o.purgeOldPositions ? std::nullopt : std::optional(QStringLiteral("GPS logboeken"));
    case CleanUp::MailQueue:
        return o.purgeMailQueue ? std::nullopt : std::optional(QStringLiteral("Emailberichten wachtrij"));
    case CleanUp::VehicleMessages:
        return o.purgeCommandQueue ? std::nullopt : std::optional(QStringLiteral("communicatie berichten"));
    case CleanUp::UserMessages:
        return o.purgeDeletedMessages ? std::nullopt : std::optional(QStringLiteral("gebruikersberichten"));
    case CleanUp::StatusMessages:
    case CleanUp::Logbooks: return std::nullopt;
    }
    return std::nullopt;
}

void runCleanUp(platform::Db &db, int company, CleanUp kind)
{
    const OwnerServices &o = owners();
    switch (kind) {
    case CleanUp::ZebraPasses: {
        const auto &purge = needed(o.purgeSavingsPasses, kind);
        platform::Transaction tx(db);
        purge(db, company);
        tx.commit();
        return;
    }
    case CleanUp::StatusMessages: {
        platform::Transaction tx(db);
        db.exec(QStringLiteral("delete from statusmeldingen"));
        tx.commit();
        return;
    }
    case CleanUp::GpsLogs: {
        const auto &purge = needed(o.purgeOldPositions, kind);
        platform::Transaction tx(db);
        purge(db);
        tx.commit();
        return;
    }
    case CleanUp::MailQueue: {
        const auto &purge = needed(o.purgeMailQueue, kind);
        platform::Transaction tx(db);
        QStringList senders;
        if (const auto row = companyById(db, company))
            senders = {row->bdr_postmaster, row->bdr_postmaster1};
        purge(db, senders);
        logClearing(db, company, QStringLiteral("Verwijderen emailberichten"),
                    QStringLiteral("Verwijderen wachtende emailberichten voor bedrijf %1").arg(company));
        tx.commit();
        return;
    }
    // The settings window clears these three the same way.
    case CleanUp::Logbooks: deleteLogbook(db, company); return;
    case CleanUp::VehicleMessages: deleteMessageBox(db, company); return;
    case CleanUp::UserMessages: deleteUserMessages(db, company); return;
    }
}

int reofferHandBacks(platform::Db &db, int company, int mark)
{
    const auto &reoffer = owners().reofferHandBacks;
    if (!reoffer)
        throw std::runtime_error(
            platform::serviceNotAvailableText(QStringLiteral("Koppelingen")).toStdString());
    platform::Transaction tx(db);
    const int rides = reoffer(db, company, mark);
    tx.commit();
    return rides;
}

} // namespace shell::admin
