#include "debtorimport.h"

#include "debtorrules.h"

#include <platform/db.h>
#include <platform/rowwriter.h>

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace invoicing {

namespace {

using literals::s;

// A value inside an ODBC connection text: braced, a closing brace doubled.
QString odbcValue(const QString &value) { return QLatin1Char('{') + QString(value).replace(s("}"), s("}}")) + QLatin1Char('}'); }

QSqlQuery sourceQuery(QSqlDatabase &source, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(source);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw platform::DbError(platform::DbFailure::Other, q.lastError().text(), q.lastError().nativeErrorCode(), sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw platform::DbError(platform::DbFailure::Other, q.lastError().text(), q.lastError().nativeErrorCode(), sql);
    return q;
}

const char *const kDebtorColumns[] = {
    "rei_voornaam", "rei_tussenvoegsel", "rei_naam",     "rei_kavri",      "rei_rolstoel",   "rei_voorin",
    "rei_combineren", "rei_begeleiding", "rei_uzovi",    "rei_gebdatum",   "rei_zf_nummer",  "re_geslacht",
    "rei_bsn",      "rei_voorletters",   "rei_rc",       "rei_email",      "rei_bedrijfsnaam", "rei_land",
    "rei_factuurmail", "rei_geenbus",    "rei_aanhefnaam", "rei_incasso",  "rei_bank",       "rei_bank_naam",
    "rei_btwnummer", "rei_boekhouding",  "rei_zoekcode", "rei_kvk",        "rei_verzamelen", "rei_toelichting",
    "rei_filter"};
const char *const kAddressColumns[] = {"adr_straat",   "adr_huisnummer", "adr_toevoeging", "adr_postcode",
                                       "adr_stad",     "adr_telefoon",   "adr_actief",     "adr_kavri",
                                       "adr_latitude", "adr_longitude",  "adr_land",       "adr_gsm",
                                       "adr_fax"};

QVariantMap copied(const QSqlRecord &record, const char *const *columns, std::size_t count)
{
    QVariantMap row;
    for (std::size_t i = 0; i < count; ++i) {
        const int at = record.indexOf(QLatin1String(columns[i]));
        if (at >= 0)
            row.insert(QLatin1String(columns[i]), record.value(at));
    }
    return row;
}

} // namespace

QString importConnectionString(const ImportServer &server)
{
    return s("DRIVER={%1};SERVER=%2;DATABASE=%3;UID=%4;PWD=%5;")
        .arg(kImportOdbcDriver, odbcValue(server.server), odbcValue(server.database), odbcValue(server.user),
             odbcValue(server.password));
}

std::optional<SourceCompany> findSourceCompany(QSqlDatabase source, const QString &yosid, const QString &pin)
{
    QSqlQuery q = sourceQuery(source, s("select bdr_id, bdr_bedrijfsnaam from bedrijven where bdr_yosid = ? and bdr_pincode = ?"),
                              {yosid, pin});
    if (!q.next())
        return std::nullopt;
    return SourceCompany{q.value(0).toInt(), q.value(1).toString()};
}

ImportOutcome importDebtors(QSqlDatabase source, platform::Db &target, int company, const QString &yosid,
                            const QString &pin, const ImportProgress &progress)
{
    const auto tell = [&progress](const QString &status, const QString &actueel) {
        if (progress)
            progress(status, actueel);
    };
    ImportOutcome outcome;
    const std::optional<SourceCompany> from = findSourceCompany(source, yosid, pin);
    if (!from)
        return outcome;
    outcome.companyFound = true;
    outcome.companyName = from->bdr_bedrijfsnaam;
    const QString status = s("Start procedure voor ") + from->bdr_bedrijfsnaam;
    tell(status, s("Openen debiteuren brongegevens"));
    QSqlQuery debtors = sourceQuery(source, s("select * from reizigers inner join adressen on adr_id = rei_primair"
                                              " where rei_actief = 1 and rei_bdr_id = ? order by rei_naam"),
                                    {from->bdr_id});
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    platform::RowWriter debtorWriter(target, s("reizigers"), s("rei_id"));
    platform::RowWriter addressWriter(target, s("adressen"), s("adr_id"));
    while (debtors.next()) {
        const QSqlRecord record = debtors.record();
        const QString name = record.value(s("rei_zoeknaam")).toString().toLower();
        tell(status, s("Verwerking van ") + name);
        const QVariant number = record.value(s("rei_kavri"));
        if (target.scalar(s("select rei_id from reizigers where rei_kavri = :n and rei_bdr_id = :b"),
                          {{s(":n"), number}, {s(":b"), company}})
                .isValid()) {
            ++outcome.skipped;
            continue;
        }
        tell(status, s("Aanmaken van ") + name);
        QVariantMap debtor = copied(record, kDebtorColumns, std::size(kDebtorColumns));
        debtor.insert(s("rei_bdr_id"), company);
        debtor.insert(s("rei_kavri_datum"), today);
        debtor.insert(s("rei_kavri_export"), 0);
        debtor.insert(s("rei_p"), 1);
        for (const char *c : {"rei_z", "rei_c", "rei_s", "rei_l", "rei_t"})
            debtor.insert(QLatin1String(c), 0);
        platform::Transaction tx(target);
        const int reiId = debtorWriter.insert(debtor).toInt();
        QVariantMap address = copied(record, kAddressColumns, std::size(kAddressColumns));
        address.insert(s("adr_rei_id"), reiId);
        const int adrId = addressWriter.insert(address).toInt();
        target.exec(s("update reizigers set rei_primair = :a1, rei_secundair = :a2 where rei_id = :r"),
                    {{s(":a1"), adrId}, {s(":a2"), adrId}, {s(":r"), reiId}});
        target.exec(s("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id, vpd_combineren, vpd_oprekening,"
                      " vpd_begeleiding, vpd_actief, vpd_tarief, vpd_wso_id) values (:r, 'Z', 1, 1, 0, 1, 2, 'T')"),
                    {{s(":r"), reiId}});
        tx.commit();
        ++outcome.imported;
    }
    return outcome;
}

} // namespace invoicing
