#include "debtortabstore.h"

#include "../debtorrules.h"
#include "../debtorstore.h"

#include <platform/db.h>
#include <platform/money.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace invoicing {

namespace {

using literals::s;

QList<QVariantMap> tabRows(QSqlQuery q)
{
    QList<QVariantMap> list;
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toLower(), q.value(i));
        list.append(row);
    }
    return list;
}

QString tabPeriodCondition(platform::Db &db, const QString &column, Period p, QVariantMap &binds)
{
    using Part = platform::Dialect::Part;
    QString sql;
    if (p.month > 0) {
        sql += s(" and ") + db.dialect().datePart(Part::Month, column) + s(" = :maand");
        binds.insert(s(":maand"), p.month);
    }
    if (p.year > 0) {
        sql += s(" and ") + db.dialect().datePart(Part::Year, column) + s(" = :jaar");
        binds.insert(s(":jaar"), p.year);
    }
    return sql;
}

} // namespace

QList<QVariantMap> debtorRides(platform::Db &db, int company, int rei, Period period)
{
    QVariantMap binds{{s(":rei"), rei}, {s(":c"), company}};
    const QString sql =
        s("select pla_id, pla_lsn, pla_bdr_id, pla_mut, pla_soortrit, pla_status, pla_datum, pla_tijdstip,"
          " pla_naam_reiziger, pla_ophstraat, pla_ophnummer, pla_ophstad, pla_besstraat, pla_bestnummer, pla_beststad,"
          " pla_totaal, wag_kavri, chf_zoeknaam from planning"
          " left join wagens on wag_id = pla_wagen left join ritstaten on lsn_id = pla_lsn"
          " left join chauffeurs on chf_id = lsn_chf_id"
          " where pla_bdr_id = :c and (pla_reiziger = :rei or pla_reiziger in"
          " (select rei_id from reizigers where rei_betalende = :rei and rei_bdr_id = :c))")
        + tabPeriodCondition(db, s("pla_datum"), period, binds) + s(" order by pla_datum desc, pla_id desc");
    return tabRows(db.exec(sql, binds));
}

QList<QVariantMap> debtorInvoices(platform::Db &db, int company, int rei, Period period)
{
    QVariantMap binds{{s(":rei"), rei}, {s(":c"), company}};
    const QString sql = s("select opd_id, opd_reiziger, opd_opdracht, opd_factuur, opd_factuur_mut, opd_factuurdatum,"
                          " opd_digitaal, opd_naam, opd_betreft, opd_netto, opd_btw, opd_totaal, opd_betaald from opdrachten"
                          " where opd_bdr_id = :c and opd_reiziger = :rei")
                        + tabPeriodCondition(db, s("opd_factuurdatum"), period, binds)
                        + s(" order by opd_factuur_mut desc, opd_factuur desc");
    return tabRows(db.exec(sql, binds));
}

QList<QVariantMap> debtorNotedRides(platform::Db &db, int company, int rei)
{
    return tabRows(db.exec(
        s("select ntr_id, ntr_pla_id, ntr_ma, ntr_di, ntr_wo, ntr_do, ntr_vr, ntr_za, ntr_zo, ntr_ma_tijd, ntr_di_tijd,"
          " ntr_wo_tijd, ntr_do_tijd, ntr_vr_tijd, ntr_za_tijd, ntr_zo_tijd, ntr_vanaf, ntr_tot, ntr_actief,"
          " pla_id, pla_status, pla_soortvervoer, pla_filter, pla_soortwagen, pla_lopers, pla_rollers, pla_naam_reiziger,"
          " pla_ophpostcode, pla_ophstad, pla_ophstraat, pla_ophnummer, pla_ophnummertoe,"
          " pla_bestpostcode, pla_beststad, pla_besstraat, pla_bestnummer, pla_bestnummertoe,"
          " pla_opmerking, pla_telefoon, pla_tekst, pla_bedrag, pla_bedrag_1, pla_bedrag_2, pla_bedrag_3, pla_bedrag_4,"
          " pla_bedrag_5, pla_netto, pla_btw_perc, pla_btw, pla_totaal"
          " from planning inner join noteerritten on ntr_pla_id = pla_id"
          " where pla_reiziger = :rei and pla_bdr_id = :c order by pla_id"),
        {{s(":rei"), rei}, {s(":c"), company}}));
}

WeekdayColour weekdayColour(const QVariant &day, int ntrActief, const QDateTime &vanaf, const QDateTime &tot,
                            const QDate &today)
{
    WeekdayColour c = day.toInt() == 1 ? WeekdayColour::Runs : WeekdayColour::Idle;
    if (ntrActief == 0)
        c = WeekdayColour::Inactive;
    // An empty end counts as a date long past.
    const bool afterStart = !vanaf.isValid() || today > vanaf.date();
    const bool afterEnd = !tot.isValid() || today > tot.date();
    if (afterStart && afterEnd)
        c = WeekdayColour::Ended;
    return c;
}

QList<QVariantMap> debtorParticipations(platform::Db &db, int company, int rei)
{
    return tabRows(db.exec(
        s("select vervoer.*, roo_omschrijving, sch_naam, sch_aanvang_ma, sch_aanvang_di, sch_aanvang_wo, sch_aanvang_do,"
          " sch_aanvang_vr, sch_aanvang_za, sch_aanvang_zo, sch_einde_ma, sch_einde_di, sch_einde_wo, sch_einde_do,"
          " sch_einde_vr, sch_einde_za, sch_einde_zo from vervoer"
          " inner join roosters on roo_id = ver_roo_id inner join locaties on sch_id = roo_sch_id"
          " inner join reizigers on rei_id = ver_rei_id"
          " where ver_rei_id = :rei and rei_bdr_id = :c order by roo_omschrijving, ver_id"),
        {{s(":rei"), rei}, {s(":c"), company}}));
}

GroupChangeText groupChangeText(GroupChange change, const QString &aanhefnaam)
{
    const QString name = aanhefnaam.toLower();
    switch (change) {
    case GroupChange::Sick: return {s("Wenst u ") + name + s(" ziek te melden?"), s("Ziek melden groepsvervoer")};
    case GroupChange::Well: return {s("Wenst u ") + name + s(" beter te melden?"), s("Beter melden groepsvervoer")};
    case GroupChange::Off: return {s("Vervoer voor ") + name + s(" uitschakelen?"), s("Uitschakelen groepsvervoer")};
    case GroupChange::On: return {s("Vervoer voor ") + name + s(" inschakelen?"), s("Inschakelen groepsvervoer")};
    }
    return {};
}

QString groupMarker(GroupChange change, const QDateTime &now)
{
    const QString stamp = now.toString(s("dd-MM HH:mm"));
    if (change == GroupChange::Sick)
        return s("#ZIEK ") + stamp + s("#");
    if (change == GroupChange::Off)
        return s("(GAAT NIET MEE ") + stamp + s(")");
    return {};
}

bool changeParticipation(platform::Db &db, int company, int rei, int verId, GroupChange change, const QDateTime &now)
{
    // The participation changes only from the state the menu offered the change in: marking twice
    // would save the marker itself as the ride's remark and lose the real one.
    QString participation;
    switch (change) {
    case GroupChange::Sick: participation = s("ver_afwijking = 2 where ver_afwijking = 1"); break;
    case GroupChange::Well: participation = s("ver_afwijking = 1 where ver_afwijking = 2"); break;
    case GroupChange::Off: participation = s("ver_actief = 0 where ver_actief = 1"); break;
    case GroupChange::On: participation = s("ver_actief = 1 where ver_actief = 0"); break;
    }
    const QVariantMap binds{{s(":rei"), rei}, {s(":ver"), verId}, {s(":c"), company}};
    platform::Transaction tx(db);
    if (db.exec(s("update vervoer set ") + participation
                    + s(" and ver_rei_id = :rei and ver_id = :ver"
                        " and exists (select 1 from reizigers where rei_id = :rei and rei_bdr_id = :c)"),
                binds)
            .numRowsAffected()
        < 1)
        return false;
    const QString rides = s(" where pla_reiziger = :rei and pla_status = 'W' and pla_soortrit = 'S' and pla_vervoer = :ver"
                            " and pla_bdr_id = :c");
    if (change == GroupChange::Sick || change == GroupChange::Off) {
        // pla_temp holds 40 characters: a longer remark is kept as far as it fits, where the
        // shared database would refuse the whole change.
        QVariantMap b = binds;
        b.insert(s(":marker"), groupMarker(change, now));
        db.exec(s("update planning set pla_cloud = 2, pla_temp = substr(pla_opmerking, 1, 40), pla_opmerking = :marker") + rides, b);
    } else {
        db.exec(s("update planning set pla_cloud = 2, pla_opmerking = pla_temp") + rides, binds);
    }
    tx.commit();
    return true;
}

QList<QVariantMap> debtorVouchers(platform::Db &db, int company, int rei)
{
    return tabRows(db.exec(s("select cou_id, cou_bdr_id, cou_referentie, cou_waarde, cou_soort, cou_datum, cou_vervaldatum,"
                             " cou_debiteur, cou_actief, cou_rit, cou_gebruik from coupons"
                             " where cou_debiteur = :rei and cou_bdr_id = :c order by cou_referentie, cou_id"),
                           {{s(":rei"), rei}, {s(":c"), company}}));
}

QList<QVariantMap> voucherPool(platform::Db &db, int company, const QDate &today)
{
    // Whole days: a voucher that expired yesterday still counts, whatever the hour now.
    return tabRows(db.exec(s("select cou_id, cou_referentie, cou_waarde, cou_soort, cou_vervaldatum from coupons"
                             " where cou_bdr_id = :c and cou_debiteur = 0 and cou_actief = 1 and ")
                               + db.dialect().dateOf(s("cou_vervaldatum")) + s(" >= :vanaf order by cou_referentie, cou_id"),
                           {{s(":c"), company}, {s(":vanaf"), today.addDays(-1)}}));
}

bool handVoucher(platform::Db &db, int company, int rei, int couId)
{
    return db.exec(s("update coupons set cou_debiteur = :rei where cou_id = :id and cou_bdr_id = :c and cou_debiteur = 0"
                     " and cou_actief = 1"),
                   {{s(":rei"), rei}, {s(":id"), couId}, {s(":c"), company}})
               .numRowsAffected()
           > 0;
}

bool returnVoucher(platform::Db &db, int company, int rei, int couId)
{
    return db.exec(s("update coupons set cou_debiteur = 0 where cou_id = :id and cou_bdr_id = :c and cou_debiteur = :rei"
                     " and cou_actief = 1 and coalesce(cou_rit, 0) = 0"),
                   {{s(":rei"), rei}, {s(":id"), couId}, {s(":c"), company}})
               .numRowsAffected()
           > 0;
}

QStringList voucherLabelLines(const QVariantMap &voucher, QChar decimalPoint)
{
    const QString suffix = voucher.value(s("cou_soort")).toInt() == 0 ? s("%") : QString();
    return {voucher.value(s("cou_referentie")).toString(),
            s("Vervaldatum: ") + voucher.value(s("cou_vervaldatum")).toDateTime().toString(s("dd-MM-yyyy")),
            s("Waarde: ") + platform::Decimal::fromVariant(voucher.value(s("cou_waarde"))).toString(2, decimalPoint) + suffix};
}

int generateSubDebtorCards(platform::Db &db, int company, int rei, const CardCodeSettings &settings,
                           const std::function<void()> &step)
{
    const QList<SubDebtor> subs = subDebtors(db, company, rei);
    for (const SubDebtor &d : subs) {
        const QString card = savingsCardNumber(d.rei_kavri);
        db.exec(s("update reizigers set rei_spaarpas = :pas, rei_luhnpas = :luhn where rei_id = :id and rei_bdr_id = :c"),
                {{s(":pas"), card}, {s(":luhn"), cardCode(card, settings)}, {s(":id"), d.rei_id}, {s(":c"), company}});
        if (step)
            step();
    }
    return int(subs.size());
}

int addSubDebtorCardsToPrintList(platform::Db &db, int company, int rei, const std::function<void()> &step)
{
    int added = 0;
    for (const SubDebtor &d : subDebtors(db, company, rei)) {
        added += addCardToPrintList(db, company, d.rei_id) ? 1 : 0;
        if (step)
            step();
    }
    return added;
}

bool addCardToPrintList(platform::Db &db, int company, int rei)
{
    return db.exec(s("insert into zebra (zeb_naam, zeb_voornaam, zeb_tussenvoegsel, zeb_aanhefnaam, zeb_spaarpas, zeb_luhnpas,"
                     " zeb_rei_kavri, zeb_rei_id, zeb_bdr_id)"
                     " select rei_naam, rei_voornaam, rei_tussenvoegsel, rei_aanhefnaam, rei_spaarpas, rei_luhnpas, rei_kavri,"
                     " rei_id, rei_bdr_id from reizigers where rei_id = :rei and rei_bdr_id = :c"
                     " and length(coalesce(rei_spaarpas, '')) > 0"),
                   {{s(":rei"), rei}, {s(":c"), company}})
               .numRowsAffected()
           > 0;
}

void clearCardPrintList(platform::Db &db, int company)
{
    db.exec(s("delete from zebra where zeb_bdr_id = :c"), {{s(":c"), company}});
}

} // namespace invoicing
