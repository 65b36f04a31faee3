#include "cleanup.h"

#include <shell/host/ownerservices.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <stdexcept>

namespace shell {

namespace {

void logClearing(platform::Db &db, int company, const QString &description, const QString &text)
{
    db.exec(QStringLiteral("insert into berichten (ber_bedrijf, ber_omschrijving, ber_tekst) values (:b, :o, :t)"),
            {{QStringLiteral(":b"), company}, {QStringLiteral(":o"), description}, {QStringLiteral(":t"), text}});
}

// The clean-ups of tables of other parts run through their owners; without the owner the
// clean-up fails plainly rather than reporting rows removed that were not.
const std::function<void(platform::Db &, int)> &purge(const std::function<void(platform::Db &, int)> &entry,
                                                      const QString &service)
{
    if (!entry)
        throw std::runtime_error(platform::serviceNotAvailableText(service).toStdString());
    return entry;
}

} // namespace

void deleteLogbook(platform::Db &db, int company)
{
    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from berichten where ber_bedrijf = :b"), {{QStringLiteral(":b"), company}});
    logClearing(db, company, QStringLiteral("Verwijderen logboekregistraties"),
                QStringLiteral("Verwijderen logboek registraties voor bedrijf %1").arg(company));
    tx.commit();
}

void deleteMessageBox(platform::Db &db, int company)
{
    const auto &purgeQueue = purge(owners().purgeCommandQueue, QStringLiteral("communicatie berichten"));
    platform::Transaction tx(db);
    purgeQueue(db, company);
    logClearing(db, company, QStringLiteral("Verwijderen logboekregistraties"),
                QStringLiteral("Verwijderen communicatie berichten voor bedrijf %1").arg(company));
    tx.commit();
}

void deleteStatusMessages(platform::Db &db)
{
    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from statusmeldingen"));
    // The dispatchers' table belongs to an outside program and is there only where it runs.
    if (db.tableExists(QStringLiteral("centralist")))
        db.exec(QStringLiteral("delete from centralist where cen_actief = 0"));
    tx.commit();
}

void deleteUserMessages(platform::Db &db, int company)
{
    const auto &purgeMessages = purge(owners().purgeDeletedMessages, QStringLiteral("gebruikersberichten"));
    platform::Transaction tx(db);
    purgeMessages(db, company);
    logClearing(db, company, QStringLiteral("Verwijderen gebruikersberichten"),
                QStringLiteral("Verwijderen gebruikersberichten voor bedrijf %1").arg(company));
    tx.commit();
}

} // namespace shell
