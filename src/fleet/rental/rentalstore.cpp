#include "rentalstore.h"

#include "../orderlink.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/procedures.h>
#include <platform/rowwriter.h>

#include <QSqlRecord>

#include <tuple>

namespace fleet {

namespace {

using platform::Decimal;

QVariantMap rentalRow(const QSqlQuery &q)
{
    QVariantMap row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i).toLower(), q.value(i));
    return row;
}

const QString kArticleColumns =
    QStringLiteral("select a.art_id, a.art_wgn_id, a.art_omschrijving, a.art_tekst, a.art_btw_id, a.art_prijs,"
                   " a.art_borg, a.art_boete, a.art_id_v1, a.art_id_v2, a.art_id_v3, a.art_id_v4, a.art_id_v5,"
                   " b.btw_perc from artikelen a left join btw b on b.btw_id = a.art_btw_id"
                   " where a.art_verhuur = 1 and a.art_bdr_id = :company");

RentalArticle articleOf(const QSqlQuery &q)
{
    RentalArticle a;
    a.art_id = q.value(0).toInt();
    a.art_wgn_id = q.value(1).toInt();
    a.art_omschrijving = q.value(2).toString();
    a.art_tekst = q.value(3).toString();
    a.art_btw_id = q.value(4).toString();
    a.art_prijs = Decimal::fromVariant(q.value(5));
    a.art_borg = Decimal::fromVariant(q.value(6));
    a.art_boete = Decimal::fromVariant(q.value(7));
    for (int i = 0; i < 5; ++i)
        a.followUps[i] = q.value(8 + i).toInt();
    a.btw_perc = Decimal::fromVariant(q.value(13));
    return a;
}

// The lines of a rental order: the rental line, then one per follow-up article of the rental
// article that has a VAT code, in the order of the follow-ups.
void writeRentalLines(platform::Db &db, int company, int opd, const QVariantMap &c, const RentalArticle &article,
                      Decimal price, Decimal count, Decimal kmVertrek)
{
    const QDateTime start = c.value(QStringLiteral("res_start")).toDateTime();
    const QVariantMap common{{QStringLiteral("reg_opd_id"), opd},
                             {QStringLiteral("reg_datum"), QDateTime(start.date(), QTime(0, 0))},
                             {QStringLiteral("reg_reiziger"), c.value(QStringLiteral("res_rei_id")).toInt()},
                             {QStringLiteral("reg_rit"), 0}};
    RentalLineText t;
    t.toelichting = c.value(QStringLiteral("res_toelichting")).toString();
    t.start = start;
    t.einde = c.value(QStringLiteral("res_einddatum")).toDateTime();
    t.naam_chauffeur = c.value(QStringLiteral("res_naam_chauffeur")).toString();
    t.gebdat_chauffeur = c.value(QStringLiteral("res_gebdat_chauffeur")).toDate();
    t.rijbewijs = c.value(QStringLiteral("res_rijbewijs")).toString();
    t.legitimatie = c.value(QStringLiteral("res_legitimatie")).toString();
    t.vrije_km = article.art_boete;
    t.km_vertrek = kmVertrek;
    QVariantMap line = common;
    line.insert({{QStringLiteral("reg_code"), article.art_id},
                 {QStringLiteral("reg_eenheidsprijs"), price.toVariant()},
                 {QStringLiteral("reg_aantal"), count.toVariant()},
                 {QStringLiteral("reg_btw_id"), article.art_btw_id},
                 {QStringLiteral("reg_btw_perc"), article.btw_perc.toVariant()},
                 {QStringLiteral("reg_tekst"), rentalLineText(t)}});
    storeOrderLine(db, company, line);
    for (int followUp : article.followUps) {
        if (followUp <= 0)
            continue;
        QSqlQuery q = db.exec(QStringLiteral("select a.art_id, a.art_omschrijving, a.art_prijs, b.btw_id, b.btw_perc"
                                             " from artikelen a inner join btw b on b.btw_id = a.art_btw_id"
                                             " where a.art_id = :id and a.art_bdr_id = :company"),
                              {{QStringLiteral(":id"), followUp}, {QStringLiteral(":company"), company}});
        if (!q.next())
            continue;
        QVariantMap extra = common;
        extra.insert({{QStringLiteral("reg_code"), q.value(0).toInt()},
                      {QStringLiteral("reg_tekst"), q.value(1).toString()},
                      {QStringLiteral("reg_eenheidsprijs"), Decimal::fromVariant(q.value(2)).toVariant()},
                      {QStringLiteral("reg_aantal"), Decimal::fromInt(1).toVariant()},
                      {QStringLiteral("reg_btw_id"), q.value(3).toString()},
                      {QStringLiteral("reg_btw_perc"), Decimal::fromVariant(q.value(4)).toVariant()}});
        storeOrderLine(db, company, extra);
    }
}

} // namespace

bool Controleer_beschikbaarheid(platform::Db &db, int wagen, int bedrijf, const QDateTime &begin, const QDateTime &eind,
                                int ownContract)
{
    // An object without a vehicle never collides, and a deleted contract holds nothing.
    if (wagen <= 0)
        return true;
    try {
        return db.scalar(QStringLiteral("select count(*) from reserveringen where res_wgn_id = :wagen"
                                        " and res_bdr_id = :bedrijf and res_status <> 8 and res_id <> :own"
                                        " and res_start <= :eind and res_einddatum >= :begin"),
                         {{QStringLiteral(":wagen"), wagen}, {QStringLiteral(":bedrijf"), bedrijf},
                          {QStringLiteral(":own"), ownContract}, {QStringLiteral(":eind"), eind},
                          {QStringLiteral(":begin"), begin}})
                   .toInt()
               == 0;
    } catch (const std::exception &) {
        return false;
    }
}

QList<RentalArticle> rentalArticles(platform::Db &db, int company)
{
    QList<RentalArticle> list;
    QSqlQuery q = db.exec(kArticleColumns + QStringLiteral(" order by a.art_omschrijving"), {{QStringLiteral(":company"), company}});
    while (q.next())
        list.append(articleOf(q));
    return list;
}

std::optional<RentalArticle> rentalArticle(platform::Db &db, int company, int artId)
{
    QSqlQuery q = db.exec(kArticleColumns + QStringLiteral(" and a.art_id = :id"),
                          {{QStringLiteral(":company"), company}, {QStringLiteral(":id"), artId}});
    if (!q.next())
        return std::nullopt;
    return articleOf(q);
}

std::optional<int> vehicleOdometer(platform::Db &db, int company, int wagId)
{
    QSqlQuery q = db.exec(QStringLiteral("select wag_kmstand from wagens where wag_id = :id and wag_bdr_id = :company"),
                          {{QStringLiteral(":id"), wagId}, {QStringLiteral(":company"), company}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

QVariantMap readContract(platform::Db &db, int company, int resId)
{
    QSqlQuery q = db.exec(QStringLiteral("select * from reserveringen where res_id = :id and res_bdr_id = :company"),
                          {{QStringLiteral(":id"), resId}, {QStringLiteral(":company"), company}});
    return q.next() ? rentalRow(q) : QVariantMap();
}

NewRental createRental(platform::Db &db, int company, int user, QVariantMap contract, QVariantMap order,
                       const RentalArticle &article, int payTermDays, const QDate &today)
{
    platform::Transaction tx(db);
    order.insert(QStringLiteral("opd_reiziger"), contract.value(QStringLiteral("res_rei_id")).toInt());
    NewRental made;
    made.opd_id = storeOrder(db, company, user, today, payTermDays, order);
    writeRentalLines(db, company, made.opd_id, contract, article,
                     Decimal::fromVariant(contract.value(QStringLiteral("res_bedrag"))),
                     Decimal::fromVariant(contract.value(QStringLiteral("res_aantal"))),
                     Decimal::fromVariant(contract.value(QStringLiteral("res_kmstand_vertrek"))));
    contract.remove(QStringLiteral("res_id"));
    contract.insert(QStringLiteral("res_order_id"), made.opd_id);
    contract.insert(QStringLiteral("res_bdr_id"), company);
    contract.insert(QStringLiteral("res_betaalwijze"), 0);
    made.res_id = platform::RowWriter(db, QStringLiteral("reserveringen"), QStringLiteral("res_id")).insert(contract).toInt();
    tx.commit();
    return made;
}

bool updateContract(platform::Db &db, int company, int resId, const QVariantMap &values)
{
    QVariantMap changed = values;
    for (const char *kept : {"res_id", "res_bdr_id", "res_order_id", "res_art_id", "res_bedrag", "res_aantal", "res_temp",
                             "res_aanmaakdatum", "res_aanmaakgebruiker"})
        changed.remove(QLatin1String(kept));
    return platform::RowWriter(db, QStringLiteral("reserveringen"), QStringLiteral("res_id"))
        .update(resId, changed, {{QStringLiteral("res_bdr_id"), company}});
}

QList<QVariantMap> rentalSlips(platform::Db &db, int company, const RentalSlipFilter &f)
{
    const platform::Dialect &d = db.dialect();
    QString sql = QStringLiteral("select o.*, r.*, w.wag_kavri, w.wag_kenteken from opdrachten o"
                                 " inner join reserveringen r on r.res_order_id = o.opd_id and r.res_status <> 8"
                                 " left join wagens w on w.wag_id = r.res_wgn_id"
                                 " where o.opd_bdr_id = :company and r.res_bdr_id = :company");
    QVariantMap binds{{QStringLiteral(":company"), company}};
    if (f.month > 0) {
        sql += QStringLiteral(" and ") + d.datePart(platform::Dialect::Part::Month, QStringLiteral("r.res_start")) + QStringLiteral(" = :month");
        binds.insert(QStringLiteral(":month"), f.month);
    }
    if (f.year > 0) {
        sql += QStringLiteral(" and ") + d.datePart(platform::Dialect::Part::Year, QStringLiteral("r.res_start")) + QStringLiteral(" = :year");
        binds.insert(QStringLiteral(":year"), f.year);
    }
    if (f.debtor) {
        sql += QStringLiteral(" and o.opd_reiziger = :debtor");
        binds.insert(QStringLiteral(":debtor"), *f.debtor);
    }
    sql += QStringLiteral(" order by o.opd_mut desc, r.res_start desc, r.res_id desc");
    QList<QVariantMap> rows;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next())
        rows.append(rentalRow(q));
    return rows;
}

bool moveContractToVehicle(platform::Db &db, int company, int resId, int fleetNumber)
{
    platform::Transaction tx(db);
    const QVariant wagId = db.scalar(QStringLiteral("select wag_id from wagens where wag_kavri = :nr and wag_bdr_id = :company"
                                                    " order by wag_id"),
                                     {{QStringLiteral(":nr"), fleetNumber}, {QStringLiteral(":company"), company}});
    if (!wagId.isValid())
        return false;
    db.exec(QStringLiteral("update reserveringen set res_wgn_id = :wag where res_id = :id and res_bdr_id = :company"),
            {{QStringLiteral(":wag"), wagId}, {QStringLiteral(":id"), resId}, {QStringLiteral(":company"), company}});
    tx.commit();
    return true;
}

void markContractPlanned(platform::Db &db, int company, int resId)
{
    db.exec(QStringLiteral("update reserveringen set res_status = 9 where res_id = :id and res_bdr_id = :company"),
            {{QStringLiteral(":id"), resId}, {QStringLiteral(":company"), company}});
}

QVariantMap preparationRide(platform::Db &db, int company, const QVariantMap &slip, const QString &marker)
{
    const QDate start = slip.value(QStringLiteral("res_start")).toDate();
    QVariantMap ride{{QStringLiteral("pla_temp"), marker},
                     {QStringLiteral("pla_reiziger"), slip.value(QStringLiteral("res_rei_id")).toInt()},
                     {QStringLiteral("pla_filter"), QStringLiteral("\\")},
                     {QStringLiteral("pla_opmerking"), QStringLiteral("Klaarzetten verhuur")},
                     {QStringLiteral("pla_naam_reiziger"), slip.value(QStringLiteral("res_naam_chauffeur")).toString()},
                     {QStringLiteral("pla_datum"), QDateTime(start.addDays(-1), QTime(0, 0))},
                     {QStringLiteral("pla_tijdstip"), QDateTime(start.addDays(-1), QTime(17, 0))},
                     {QStringLiteral("pla_rc"), 0},
                     {QStringLiteral("pla_bedrag"), Decimal().toVariant()},
                     {QStringLiteral("pla_referentie"), QStringLiteral("VERH-%1-%2")
                                                            .arg(slip.value(QStringLiteral("res_order_id")).toString(),
                                                                 slip.value(QStringLiteral("opd_opdracht")).toString())}};
    QSqlQuery v = db.exec(QStringLiteral("select wag_id, wag_kavri from wagens where wag_id = :id and wag_bdr_id = :c"),
                          {{QStringLiteral(":id"), slip.value(QStringLiteral("res_wgn_id")).toInt()}, {QStringLiteral(":c"), company}});
    if (v.next()) {
        ride.insert(QStringLiteral("pla_planning"), v.value(0).toInt());
        ride.insert(QStringLiteral("pla_planning_kavri"), v.value(1).toInt());
    }
    QSqlQuery b = db.exec(QStringLiteral("select bdr_straat, bdr_huisnummer, bdr_postcode, bdr_stad from bedrijven where bdr_id = :c"),
                          {{QStringLiteral(":c"), company}});
    if (b.next()) {
        for (const auto &[pickup, destination, i] : {std::tuple{"pla_ophstraat", "pla_besstraat", 0},
                                                     std::tuple{"pla_ophnummer", "pla_bestnummer", 1},
                                                     std::tuple{"pla_ophpostcode", "pla_bestpostcode", 2},
                                                     std::tuple{"pla_ophstad", "pla_beststad", 3}}) {
            ride.insert(QLatin1String(pickup), b.value(i).toString());
            ride.insert(QLatin1String(destination), b.value(i).toString());
        }
    }
    return ride;
}

QList<QVariantMap> boardContracts(platform::Db &db, int company, const QDate &day)
{
    QList<QVariantMap> rows;
    QSqlQuery q = db.exec(QStringLiteral("select r.*, o.opd_opdracht, o.opd_order_mut from reserveringen r"
                                         " inner join opdrachten o on o.opd_id = r.res_order_id"
                                         " where r.res_status <> 8 and r.res_bdr_id = :company"
                                         " and r.res_start >= :day and r.res_start < :next order by r.res_start, r.res_id"),
                          {{QStringLiteral(":company"), company}, {QStringLiteral(":day"), QDateTime(day, QTime(0, 0))},
                           {QStringLiteral(":next"), QDateTime(day.addDays(1), QTime(0, 0))}});
    while (q.next())
        rows.append(rentalRow(q));
    return rows;
}

std::optional<QString> moveContractPeriod(platform::Db &db, int company, int resId, const QDateTime &start,
                                          const QDateTime &end)
{
    platform::Transaction tx(db);
    const QVariant vehicle = db.scalar(QStringLiteral("select res_wgn_id from reserveringen where res_id = :id"
                                                      " and res_bdr_id = :company"),
                                       {{QStringLiteral(":id"), resId}, {QStringLiteral(":company"), company}});
    if (vehicle.isValid() && !Controleer_beschikbaarheid(db, vehicle.toInt(), company, start, end, resId))
        return rentaltext::kNietVrij;
    QSqlQuery q = db.exec(QStringLiteral("update reserveringen set res_start = :start, res_einddatum = :end"
                                         " where res_id = :id and res_bdr_id = :company and res_status <> 8"
                                         " and res_status <> 7 and res_order_id in (select opd_id from opdrachten"
                                         " where opd_bdr_id = :company and opd_order_mut = 1)"),
                          {{QStringLiteral(":start"), start}, {QStringLiteral(":end"), end}, {QStringLiteral(":id"), resId},
                           {QStringLiteral(":company"), company}});
    if (q.numRowsAffected() != 1)
        return kContractNotMovable;
    tx.commit();
    return std::nullopt;
}

void deleteBoardContract(platform::Db &db, int company, int resId)
{
    platform::Transaction tx(db);
    const QVariantMap c = readContract(db, company, resId);
    if (c.isEmpty())
        return;
    const int opd = c.value(QStringLiteral("res_order_id")).toInt();
    // An order still open goes with its contract, so it is never invoiced without one.
    if (opd > 0 && shell::owners().deleteOrder)
        shell::owners().deleteOrder(db, company, opd);
    db.exec(QStringLiteral("delete from reserveringen where res_id = :id and res_bdr_id = :company"),
            {{QStringLiteral(":id"), resId}, {QStringLiteral(":company"), company}});
    tx.commit();
}

int createChainCopies(platform::Db &db, int company, int user, const QVariantMap &contract,
                      const QList<QPair<QDateTime, QDateTime>> &periods, int payTermDays,
                      const std::function<void(int)> &progress)
{
    const std::optional<RentalArticle> article =
        rentalArticle(db, company, contract.value(QStringLiteral("res_art_id")).toInt());
    const int renter = contract.value(QStringLiteral("res_rei_id")).toInt();
    const QVariantMap header = orderHeaderFromDebtor(debtorWithAddress(db, company, renter, DebtorAddress::Primary));
    int made = 0;
    for (const auto &[start, end] : periods) {
        platform::Transaction tx(db);
        QVariantMap copy;
        for (const char *c : {"res_bdr_id", "res_rei_id", "res_art_id", "res_kopie_rijbewijs", "res_kopie_legitimatie",
                              "res_opmerking", "res_toelichting", "res_wgn_id", "res_naam_chauffeur",
                              "res_gebdat_chauffeur", "res_rijbewijs", "res_legitimatie"})
            copy.insert(QLatin1String(c), contract.value(QLatin1String(c)));
        copy.insert({{QStringLiteral("res_aanmaakgebruiker"), user},
                     {QStringLiteral("res_aanmaakdatum"), QDateTime::currentDateTime()},
                     {QStringLiteral("res_voorschot"), Decimal().toVariant()},
                     {QStringLiteral("res_status"), kVerhuurActief},
                     {QStringLiteral("res_afgetankt"), 1},
                     {QStringLiteral("res_bedrag"), Decimal().toVariant()},
                     {QStringLiteral("res_aantal"), Decimal().toVariant()},
                     {QStringLiteral("res_temp"), QString()},
                     {QStringLiteral("res_ketting"), contract.value(QStringLiteral("res_temp")).toString()},
                     {QStringLiteral("res_start"), start},
                     {QStringLiteral("res_einddatum"), end}});
        QVariantMap order = header;
        order.insert(QStringLiteral("opd_reiziger"), renter);
        order.insert(QStringLiteral("opd_datum"), start);   // the order is dated at the copy's start
        const int opd = storeOrder(db, company, user, start.date(), payTermDays, order);
        if (article)
            writeRentalLines(db, company, opd, copy, *article, Decimal(), Decimal(),
                             Decimal::fromVariant(contract.value(QStringLiteral("res_kmstand_vertrek"))));
        copy.insert(QStringLiteral("res_order_id"), opd);
        platform::RowWriter(db, QStringLiteral("reserveringen"), QStringLiteral("res_id")).insert(copy);
        tx.commit();
        ++made;
        if (progress)
            progress(made);
    }
    return made;
}

void UpdateVerhuurKm(platform::Db &db, int company, int year)
{
    const platform::Dialect &d = db.dialect();
    const QVariantMap binds{{QStringLiteral(":company"), company}, {QStringLiteral(":year"), year}};
    platform::Transaction tx(db);
    db.exec(QStringLiteral("update wagens set wag_verhuur_km = coalesce((select sum(r.res_kmstand_totaal)"
                           " from reserveringen r where r.res_wgn_id = wagens.wag_id and r.res_bdr_id = :company"
                           " and r.res_status <> 8 and ")
                + d.datePart(platform::Dialect::Part::Year, QStringLiteral("r.res_start"))
                + QStringLiteral(" = :year), 0), wag_km_huidig_jaar = coalesce((select sum(l.lsn_kilometers)"
                                 " from ritstaten l where l.lsn_wag_id = wagens.wag_id and l.lsn_bdr_id = :company and ")
                + d.datePart(platform::Dialect::Part::Year, QStringLiteral("l.lsn_aanvang"))
                + QStringLiteral(" = :year), 0) where wag_bdr_id = :company"),
            binds);
    tx.commit();
}

void registerRentalProcedures()
{
    platform::registerProcedure(QStringLiteral("UpdateVerhuurKm"), [](platform::Db &db, const QVariantMap &args) {
        UpdateVerhuurKm(db, args.value(QStringLiteral("company")).toInt(),
                        args.value(QStringLiteral("year"), QDate::currentDate().year()).toInt());
        return QVariant();
    });
}

} // namespace fleet
