#include "debtorstore.h"

#include "debtorrules.h"

#include <shell/users/users.h>

#include <platform/db.h>
#include <platform/passwords.h>
#include <platform/rowwriter.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace invoicing {

namespace {

using literals::s;

QVariantMap rowOf(const QSqlQuery &q)
{
    QVariantMap row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i).toLower(), q.value(i));
    return row;
}

} // namespace

int takeDebtorNumber(platform::Db &db, int company)
{
    db.exec(s("insert into debiteurnummers (dnr_bdr_id, dnr_laatste) values (:b, 0) on conflict (dnr_bdr_id) do nothing"),
            {{s(":b"), company}});
    // The counter row is locked by the update, so a second workstation waits for this one's
    // number and then takes the next.
    return db.updateReturning(
                 s("update debiteurnummers set dnr_laatste = case"
                   " when dnr_laatste >= (select coalesce(max(rei_kavri), 0) from reizigers where rei_bdr_id = :b1)"
                   " then dnr_laatste else (select coalesce(max(rei_kavri), 0) from reizigers where rei_bdr_id = :b2)"
                   " end + 1 where dnr_bdr_id = :b3 returning dnr_laatste"),
                 {{s(":b1"), company}, {s(":b2"), company}, {s(":b3"), company}})
        .toInt();
}

int insertDebtor(platform::Db &db, int company, QVariantMap row)
{
    platform::Transaction tx(db);
    row.insert(s("rei_bdr_id"), company);
    row.insert(s("rei_kavri"), takeDebtorNumber(db, company));
    row.remove(s("rei_id"));
    platform::RowWriter writer(db, s("reizigers"), s("rei_id"));
    const int id = writer.insert(row).toInt();
    tx.commit();
    return id;
}

bool deleteDebtor(platform::Db &db, int company, int reiId)
{
    // One statement: a ride or invoice another workstation adds meanwhile is seen or waits.
    return db.exec(s("delete from reizigers where rei_id = :r and rei_bdr_id = :b"
                     " and not exists (select 1 from opdrachten where opd_reiziger = :r1)"
                     " and not exists (select 1 from planning where pla_reiziger = :r2)"),
                   {{s(":r"), reiId}, {s(":b"), company}, {s(":r1"), reiId}, {s(":r2"), reiId}})
               .numRowsAffected()
           == 1;
}

bool linkFirstAddress(platform::Db &db, int company, int reiId)
{
    const QVariantMap binds{{s(":rei"), reiId}, {s(":b"), company}};
    const QVariant first =
        db.scalar(s("select adr_id from adressen where adr_rei_id = :rei order by adr_id"), {{s(":rei"), reiId}});
    if (!first.isValid())
        return false;
    QVariantMap set = binds;
    set.insert(s(":adr1"), first);
    set.insert(s(":adr2"), first);
    QSqlQuery q = db.exec(s("update reizigers set"
                            " rei_primair = case when coalesce(rei_primair, 0) = 0 then :adr1 else rei_primair end,"
                            " rei_secundair = case when coalesce(rei_secundair, 0) = 0 then :adr2 else rei_secundair end"
                            " where rei_id = :rei and rei_bdr_id = :b"
                            " and (coalesce(rei_primair, 0) = 0 or coalesce(rei_secundair, 0) = 0)"),
                          set);
    return q.numRowsAffected() > 0;
}

void deleteAddress(platform::Db &db, int company, int reiId, int adrId)
{
    platform::Transaction tx(db);
    db.exec(s("delete from adressen where adr_id = :adr and adr_rei_id = :rei"), {{s(":adr"), adrId}, {s(":rei"), reiId}});
    // A debtor left pointing at an address that is gone drops out of every list that joins its
    // home or invoice address (the invoice screen's debtors, the declarations).
    db.exec(s("update reizigers set"
              " rei_primair = case when rei_primair = :adr1 then 0 else rei_primair end,"
              " rei_secundair = case when rei_secundair = :adr2 then 0 else rei_secundair end"
              " where rei_id = :rei and rei_bdr_id = :b"),
            {{s(":adr1"), adrId}, {s(":adr2"), adrId}, {s(":rei"), reiId}, {s(":b"), company}});
    tx.commit();
}

std::optional<QList<Residence>> debtorResidences(platform::Db &db, int reiId)
{
    for (const char *table : {"woonhuizenreizigers", "woonhuizen", "locatiesoorten"})
        if (!db.tableExists(QLatin1String(table)))
            return std::nullopt;
    QSqlQuery q = db.exec(s("select loc_omschrijving, los_omschrijving, loc_straat, loc_huisnummer, loc_huisnummertoe,"
                            " loc_postcode, loc_stad, loc_telefoon, loc_latitude, loc_longitude"
                            " from woonhuizenreizigers inner join woonhuizen on loc_id = wor_loc_id"
                            " inner join locatiesoorten on los_id = loc_locatiesoortid"
                            " where wor_rei_id = :rei and wor_actief = 1 and los_id like 'wo%'"
                            " order by loc_omschrijving"),
                          {{s(":rei"), reiId}});
    QList<Residence> rows;
    while (q.next()) {
        const QVariantMap row = rowOf(q);
        rows.append({row.value(s("loc_omschrijving")).toString() + s(" - ") + row.value(s("los_omschrijving")).toString(),
                     row});
    }
    return rows;
}

int takeResidenceAsHome(platform::Db &db, int company, int reiId, const QVariantMap &location)
{
    const auto loc = [&location](const char *c) { return location.value(QLatin1String(c)); };
    platform::Transaction tx(db);
    QVariantMap address = newAddressRow(reiId, s("NL"));
    address.insert(s("adr_postcode"), loc("loc_postcode"));
    address.insert(s("adr_toevoeging"), loc("loc_huisnummertoe"));
    address.insert(s("adr_huisnummer"), loc("loc_huisnummer"));
    address.insert(s("adr_straat"), loc("loc_straat"));
    address.insert(s("adr_stad"), loc("loc_stad"));
    address.insert(s("adr_telefoon"), loc("loc_telefoon"));
    address.insert(s("adr_latitude"), loc("loc_latitude").toString());
    address.insert(s("adr_longitude"), loc("loc_longitude").toString());
    const int adrId = platform::RowWriter(db, s("adressen"), s("adr_id")).insert(address).toInt();
    linkFirstAddress(db, company, reiId);
    // The new address is the home address, whatever the debtor had.
    db.exec(s("update reizigers set rei_primair = :adr where rei_id = :rei and rei_bdr_id = :b"),
            {{s(":adr"), adrId}, {s(":rei"), reiId}, {s(":b"), company}});
    tx.commit();
    return adrId;
}

std::optional<PayingBody> payingBody(platform::Db &db, int company, int reiBetalende)
{
    QSqlQuery q = db.exec(s("select rei_zoeknaam, rei_bedrijfsnaam, adr_straat, adr_stad, adr_telefoon from reizigers"
                            " inner join adressen on adr_id = rei_secundair where rei_id = :id and rei_bdr_id = :b"),
                          {{s(":id"), reiBetalende}, {s(":b"), company}});
    if (!q.next())
        return std::nullopt;
    return PayingBody{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString()};
}

QList<std::pair<int, QString>> payingBodyCandidates(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(s("select rei_id, trim(coalesce(rei_zoeknaam, '')) || ' ' || trim(coalesce(rei_bedrijfsnaam, ''))"
                            " || ' ' || coalesce(adr_stad, '') from reizigers inner join adressen on adr_id = rei_secundair"
                            " where rei_bdr_id = :b order by rei_zoeknaam, rei_id"),
                          {{s(":b"), company}});
    QList<std::pair<int, QString>> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString()});
    return rows;
}

QList<SubDebtor> subDebtors(platform::Db &db, int company, int reiId)
{
    QSqlQuery q = db.exec(s("select rei_id, rei_kavri, rei_naam, rei_zoeknaam, rei_spaarpas from reizigers"
                            " where rei_actief = 1 and rei_betalende = :rei and rei_bdr_id = :b order by rei_naam, rei_id"),
                          {{s(":rei"), reiId}, {s(":b"), company}});
    QList<SubDebtor> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString()});
    return rows;
}

QList<SearchHit> searchDebtors(platform::Db &db, int company, SearchColumn column, const QString &text)
{
    QString key;
    switch (column) {
    case SearchColumn::Number: key = s("rei_kavri"); break;
    case SearchColumn::Reference: key = s("rei_id"); break;
    case SearchColumn::HomeAddress:
    case SearchColumn::InvoiceAddress: key = s("adr_zoeker"); break;
    case SearchColumn::Bsn: key = s("rei_bsn"); break;
    case SearchColumn::BirthDate: key = s("rei_gebdatum"); break;
    case SearchColumn::CompanyName: key = s("rei_bedrijfsnaam"); break;
    case SearchColumn::SearchCode: key = s("rei_zoekcode"); break;
    case SearchColumn::Salutation: key = s("rei_aanhefnaam"); break;
    case SearchColumn::CareNumber: key = s("rei_zf_nummer"); break;
    case SearchColumn::External: key = s("rei_extern"); break;
    }
    const bool byAddress = column == SearchColumn::HomeAddress || column == SearchColumn::InvoiceAddress;
    QString sql = s("select rei_id, %1, substr(rei_naam, 1, 50), substr(adr_zoeker, 1, 50) from reizigers ").arg(key);
    QVariantMap binds{{s(":b"), company}};
    if (byAddress) {
        sql += s("inner join adressen on adr_id = ")
               + (column == SearchColumn::HomeAddress ? s("rei_primair") : s("rei_secundair"))
               + s(" where rei_bdr_id = :b and ") + db.dialect().ciLike(s("adr_zoeker"), s(":text"));
        binds.insert(s(":text"), platform::likeContains(text));
    } else {
        sql += s("left join adressen on adr_id = rei_primair where rei_bdr_id = :b");
    }
    sql += s(" order by %1, rei_id").arg(key);
    QSqlQuery q = db.exec(sql, binds);
    QList<SearchHit> hits;
    while (q.next()) {
        QVariant value = q.value(1);
        if (column == SearchColumn::BirthDate)
            value = value.toDateTime().toString(s("dd-MM-yyyy"));
        hits.append({q.value(0).toInt(), value.toString(), q.value(2).toString(), q.value(3).toString()});
    }
    return hits;
}

int newHospitalityPin(platform::Db &db, int company)
{
    for (;;) {
        const int pin = randomHospitalityPin();
        if (!db.scalar(s("select rei_id from reizigers where rei_bdr_id = :b and rei_horeca = :pin"),
                       {{s(":b"), company}, {s(":pin"), pin}})
                 .isValid())
            return pin;
    }
}

PortalAccount createPortalAccount(platform::Db &db, int company, int reiId)
{
    QSqlQuery q = db.exec(s("select rei_naam, rei_email from reizigers where rei_id = :id and rei_bdr_id = :b"),
                          {{s(":id"), reiId}, {s(":b"), company}});
    PortalAccount account;
    if (!q.next() || q.value(1).toString().trimmed().isEmpty()) {
        account.outcome = PortalAccount::Outcome::NoEmail;
        return account;
    }
    const QString name = q.value(0).toString();
    const QString email = q.value(1).toString();
    // A result still open holds its read of the database on SQLite: the write lock below would
    // then be refused at once, without waiting, once another workstation wrote meanwhile.
    q.finish();
    platform::Transaction tx(db);
    // A second workstation making the same debtor's account waits here, then finds this one's.
    platform::lockRow(db, s("reizigers"), s("rei_id"), reiId);
    if (db.scalar(s("select por_id from portaal where por_leerling = :id"), {{s(":id"), reiId}}).isValid()) {
        account.outcome = PortalAccount::Outcome::Exists;
        return account;
    }
    const shell::NewPortalAccount made = shell::createPortalAccount(db, company, reiId,
                                                                    {{s("por_groep"), 100},
                                                                     {s("por_leerling"), reiId},
                                                                     {s("por_naam"), name.left(50)},
                                                                     {s("por_email"), email},
                                                                     {s("por_actief"), 1},
                                                                     {s("por_opdrachtgever"), 0},
                                                                     {s("por_chauffeur"), 0}});
    tx.commit();
    account.login = made.login;
    account.password = made.password;
    return account;
}

QList<std::pair<int, QString>> freeLinkCodes(platform::Db &db)
{
    QSqlQuery q = db.exec(s("select zrv_link, zrv_naam from zorvanlink where zrv_code = 2 and zrv_sleutel = 0"
                            " order by zrv_link"));
    QList<std::pair<int, QString>> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString()});
    return rows;
}

std::optional<int> linkCodeOf(const QString &text)
{
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    return ok ? std::optional(code) : std::nullopt;
}

bool bindLinkCode(platform::Db &db, int company, int reiId, int code)
{
    platform::Transaction tx(db);
    // Only a debtor of the company, and only a code that is still free (or already his): the
    // list of free codes can be a minute old.
    if (db.exec(s("update reizigers set rei_zorvanlink = :code where rei_id = :id and rei_bdr_id = :b"),
                {{s(":code"), QString::number(code)}, {s(":id"), reiId}, {s(":b"), company}})
            .numRowsAffected()
        != 1)
        return false;
    if (!shell::claimLinkCode(db, kDebtorLinkKind, code, reiId))
        return false;
    tx.commit();
    return true;
}

bool updateLinkRow(platform::Db &db, int company, int reiId)
{
    QSqlQuery q = db.exec(s("select rei_zorvanlink, rei_naam, rei_voornaam, rei_email from reizigers"
                            " where rei_id = :id and rei_bdr_id = :b"),
                          {{s(":id"), reiId}, {s(":b"), company}});
    if (!q.next())
        return false;
    const std::optional<int> code = linkCodeOf(q.value(0).toString());
    return code
           && shell::claimLinkCode(db, kDebtorLinkKind, *code, reiId,
                                   shell::LinkCodeNames{q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
}

void releaseLinkCode(platform::Db &db, int company, int reiId)
{
    const QVariantMap debtor{{s(":id"), reiId}, {s(":b"), company}};
    const QString held =
        db.scalar(s("select rei_zorvanlink from reizigers where rei_id = :id and rei_bdr_id = :b"), debtor).toString();
    platform::Transaction tx(db);
    if (const std::optional<int> code = linkCodeOf(held))
        shell::releaseLinkCode(db, kDebtorLinkKind, *code, reiId);
    db.exec(s("update reizigers set rei_zorvanlink = '' where rei_id = :id and rei_bdr_id = :b"), debtor);
    tx.commit();
}

} // namespace invoicing
