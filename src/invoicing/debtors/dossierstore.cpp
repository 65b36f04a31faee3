#include "dossierstore.h"

#include "debtorrules.h"
#include "debtorstore.h"

#include <shell/company/constants.h>

#include <platform/db.h>
#include <platform/log.h>
#include <platform/procedures.h>
#include <platform/rowwriter.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <tuple>

namespace invoicing {

namespace {

using literals::s;

} // namespace

QVariantMap companyDebtorDefaults(platform::Db &db, int company)
{
    const QVariantMap constants = shell::constantsRow(db, company);
    DebtorDefaults d;
    d.company = company;
    d.con_aanrijtijd_s = constants.value(s("con_aanrijtijd_s"));
    d.con_grootboek_deb = constants.value(s("con_grootboek_deb"));
    d.vervaldagen = db.scalar(s("select bdr_vervaldagen from bedrijven where bdr_id = :b"), {{s(":b"), company}}).toInt();
    d.now = QDateTime::currentDateTime();
    return newDebtorRow(d);
}

int makeDossierPayer(platform::Db &db, int dosId)
{
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(s("select * from dossiers where dos_id = :id"), {{s(":id"), dosId}});
    if (!q.next())
        return 0;
    QVariantMap dossier;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        dossier.insert(r.fieldName(i).toLower(), q.value(i));
    const auto dos = [&dossier](const char *c) { return dossier.value(QLatin1String(c)).toString().trimmed(); };
    const int company = dossier.value(s("dos_bdr_id")).toInt();
    const QString name = dos("dos_betalende_naam").isEmpty() ? dos("dos_betalende_bedijf") : dos("dos_betalende_naam");
    if (dossier.value(s("dos_betalende")).toInt() > 0 || name.isEmpty())
        return 0;
    QVariantMap debtor = companyDebtorDefaults(db, company);
    debtor.insert(s("rei_naam"), name.left(50));
    debtor.insert(s("rei_tussenvoegsel"), dos("dos_betalende_tussen"));
    debtor.insert(s("rei_voornaam"), dos("dos_betalende_voornaam"));
    debtor.insert(s("rei_aanhefnaam"), dos("dos_betalende_aanhefnaam").isEmpty() ? name : dos("dos_betalende_aanhefnaam"));
    debtor.insert(s("rei_bedrijfsnaam"), dos("dos_betalende_bedijf"));
    debtor.insert(s("rei_btwnummer"), dos("dos_betalende_btw").left(40));
    debtor.insert(s("rei_zoekcode"), name.left(5));
    const int reiId = insertDebtor(db, company, debtor);
    QVariantMap address = newAddressRow(reiId, dos("dos_betalende_land"));
    address.insert(s("adr_straat"), dos("dos_betalende_adres"));
    address.insert(s("adr_huisnummer"), dos("dos_betalende_huisnummer"));
    address.insert(s("adr_toevoeging"), dos("dos_betalende_toevoeging"));
    address.insert(s("adr_postcode"), dos("dos_betalende_postcode"));
    address.insert(s("adr_stad"), dos("dos_betalende_stad"));
    address.insert(s("adr_telefoon"), dos("dos_betalende_telefoon"));
    platform::RowWriter(db, s("adressen"), s("adr_id")).insert(address);
    linkFirstAddress(db, company, reiId);
    db.exec(s("update dossiers set dos_betalende = :rei where dos_id = :id"), {{s(":rei"), reiId}, {s(":id"), dosId}});
    tx.commit();
    return reiId;
}

namespace {

constexpr int kDossierNumberWidth = 50;

// The number with its n-th suffix ("-2" for the second), cut to fit the column.
QString suffixed(const QString &number, int n)
{
    if (n <= 1)
        return number;
    const QString suffix = QLatin1Char('-') + QString::number(n);
    return number.left(kDossierNumberWidth - int(suffix.size())) + suffix;
}

} // namespace

bool dossierNumberTaken(platform::Db &db, int company, const QString &number, int dosId)
{
    return db.scalar(s("select count(*) from dossiers where dos_bdr_id = :b and dos_omschrijving = :n and dos_id <> :id"),
                     {{s(":b"), company}, {s(":n"), number}, {s(":id"), dosId}})
               .toInt()
           > 0;
}

int insertDossier(platform::Db &db, int company, QVariantMap row)
{
    row.remove(s("dos_id"));
    row.insert(s("dos_bdr_id"), company);
    const QString number = row.value(s("dos_omschrijving")).toString();
    platform::RowWriter writer(db, s("dossiers"), s("dos_id"));
    for (int n = 1;; ++n) {
        const QString candidate = suffixed(number, n);
        if (dossierNumberTaken(db, company, candidate))
            continue;
        row.insert(s("dos_omschrijving"), candidate);
        // Another workstation may store the same number meanwhile: the unique index refuses the
        // second, which then takes the next suffix.
        try {
            platform::Transaction tx(db);
            const int id = writer.insert(row).toInt();
            tx.commit();
            return id;
        } catch (const platform::DbError &e) {
            if (e.kind() != platform::DbFailure::DuplicateKey || n > 1000)
                throw;
        }
    }
}

void renumberSharedDossierNumbers(platform::Db &db)
{
    QSqlQuery shared = db.exec(s("select dos_id, dos_bdr_id, dos_omschrijving from dossiers d where exists"
                                 " (select 1 from dossiers o where o.dos_bdr_id = d.dos_bdr_id"
                                 " and o.dos_omschrijving = d.dos_omschrijving and o.dos_id < d.dos_id)"
                                 " order by dos_bdr_id, dos_id"));
    QList<std::tuple<int, int, QString>> rows;
    while (shared.next())
        rows.append({shared.value(0).toInt(), shared.value(1).toInt(), shared.value(2).toString()});
    for (const auto &[dosId, company, number] : rows) {
        int n = 2;
        while (dossierNumberTaken(db, company, suffixed(number, n), dosId))
            ++n;
        db.exec(s("update dossiers set dos_omschrijving = :n where dos_id = :id"),
                {{s(":n"), suffixed(number, n)}, {s(":id"), dosId}});
        platform::logLine(s("Dossiernummer %1 van bedrijf %2 was dubbel: dossier %3 kreeg nummer %4")
                              .arg(number)
                              .arg(company)
                              .arg(dosId)
                              .arg(suffixed(number, n)));
    }
    db.execScript(s("drop index if exists dossiers_nummer;\n"
                    "create unique index dossiers_nummer on dossiers (dos_bdr_id, dos_omschrijving);"));
}

void registerDebtorProcedures()
{
    platform::registerProcedure(s("PROC_DOSSIER_BETALENDE"), [](platform::Db &db, const QVariantMap &args) {
        return QVariant(makeDossierPayer(db, args.value(s("dos_id")).toInt()));
    });
}

} // namespace invoicing
