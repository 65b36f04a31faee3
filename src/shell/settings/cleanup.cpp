#include "cleanup.h"

#include <platform/db.h>

namespace shell {

namespace {
void logClearing(platform::Db &db, int company, const QString &description, const QString &text)
{
    db.exec(QStringLiteral("insert into berichten (ber_bedrijf, ber_omschrijving, ber_tekst) values (:b, :o, :t)"),
            {{QStringLiteral(":b"), company}, {QStringLiteral(":o"), description}, {QStringLiteral(":t"), text}});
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
    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from berichtenbox where bbo_bdr_id = :b"), {{QStringLiteral(":b"), company}});
    logClearing(db, company, QStringLiteral("Verwijderen logboekregistraties"),
                QStringLiteral("Verwijderen communicatie berichten voor bedrijf %1").arg(company));
    tx.commit();
}

void deleteStatusMessages(platform::Db &db)
{
    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from statusmeldingen"));
    db.exec(QStringLiteral("delete from centralist where cen_actief = 0"));
    tx.commit();
}

void deleteUserMessages(platform::Db &db, int company)
{
    platform::Transaction tx(db);
    db.exec(QStringLiteral("delete from berichtengebruikers where bge_markeerverwijderd = 1"
                           " and bge_verzender in (select por_id from portaal where por_bedrijf = :b)"),
            {{QStringLiteral(":b"), company}});
    logClearing(db, company, QStringLiteral("Verwijderen gebruikersberichten"),
                QStringLiteral("Verwijderen gebruikersberichten voor bedrijf %1").arg(company));
    tx.commit();
}

} // namespace shell
