#include "funeraltasks.h"

#include "funeralrules.h"

#include <orders/lines/documentkind.h>
#include <orders/pricing/pricelookup.h>
#include <orders/queryrows.h>

#include <platform/db.h>
#include <platform/rowwriter.h>

#include <QSqlQuery>

namespace orders::funeral {

namespace {

const QString kTasks = QStringLiteral("uitvaartwerkzaamheden");
const QString kTaskKey = QStringLiteral("uiw_id");

FuneralAction actionOf(const QVariantMap &row)
{
    FuneralAction a;
    a.rac_id = row.value(QStringLiteral("rac_id")).toInt();
    a.rac_type = row.value(QStringLiteral("rac_type")).toInt();
    a.rac_minuten = row.value(QStringLiteral("rac_minuten")).toInt();
    a.rac_artikel = row.value(QStringLiteral("rac_artikel")).toInt();
    a.rac_actief = row.value(QStringLiteral("rac_actief")).toInt();
    a.rac_omschrijving = row.value(QStringLiteral("rac_omschrijving")).toString();
    for (int i = 1; i <= 5; ++i) {
        if (const int k = row.value(QStringLiteral("rac_koppel_%1").arg(i)).toInt(); k > 0)
            a.koppelingen << k;
        if (const int art = row.value(QStringLiteral("rac_artikel_%1").arg(i)).toInt(); art > 0)
            a.artikelen << art;
    }
    return a;
}

} // namespace

TaskScreenOrder screenOrderOf(const QVariantMap &order)
{
    TaskScreenOrder o;
    o.rouworder = order.value(QStringLiteral("uit_id")).toInt();
    o.overledene = order.value(QStringLiteral("uit_naam")).toString();
    o.rouwstatus = order.value(QStringLiteral("uit_status")).toInt() == kOrderOpen;
    o.interneorder = order.value(QStringLiteral("uit_opd_id")).toInt();
    o.subcentraleID = order.value(QStringLiteral("uit_subcentrale")).toInt();
    o.Debiteurnummer = order.value(QStringLiteral("uit_opdrachtgever")).toInt();
    return o;
}

QVariantMap newTaskValues(const TaskScreenOrder &order, int user, const QDateTime &now)
{
    return {{QStringLiteral("uiw_uit_id"), order.rouworder},
            {QStringLiteral("uiw_code"), 0},
            {QStringLiteral("uiw_status"), kAdministrative},
            {QStringLiteral("uiw_beschrijving"), QString()},
            {QStringLiteral("uiw_aantal"), platform::Decimal().toVariant()},
            {QStringLiteral("uiw_datum"), now},
            {QStringLiteral("uiw_ref_klant"), QString()},
            {QStringLiteral("uit_invoer"), user},
            {QStringLiteral("uiw_interne_order"), 0},
            {QStringLiteral("uiw_begintijd_uitvoering"), now},
            {QStringLiteral("uiw_eindtijd_uitvoering"), now},
            {QStringLiteral("uiw_toewijzing_tijdstip"), now},
            {QStringLiteral("uiw_toewijzing_wagen"), 0},
            {QStringLiteral("uiw_toewijzing_chf"), 0},
            {QStringLiteral("uiw_toewijzing_chf_2"), 0},
            {QStringLiteral("uiw_toewijzing_chf_3"), 0},
            {QStringLiteral("uiw_toewijzing_sub"), order.subcentraleID},
            {QStringLiteral("uiw_toewijzing_agenda"), 0},
            {QStringLiteral("uiw_toewijzing_status"), kTaskOpen},
            {QStringLiteral("uiw_ritnummer"), 0},
            {QStringLiteral("uiw_rit_temp"), QString()},
            {QStringLiteral("uiw_reg_id"), 0},
            {QStringLiteral("uiw_trigger"), 0},
            {QStringLiteral("uiw_trigger_minuten"), 30},
            {QStringLiteral("uiw_trigger_gebruiker"), 0}};
}

QList<QVariantMap> tasksOf(platform::Db &db, int uitId, std::optional<int> kind)
{
    QVariantMap binds{{QStringLiteral(":uit"), uitId}};
    QString sql = QStringLiteral("select uitvaartwerkzaamheden.*, por_naam, rac_omschrijving from uitvaartwerkzaamheden"
                                 " inner join portaal on por_id = uit_invoer"
                                 " inner join rouwdienstenacties on rac_id = uiw_code where uiw_uit_id = :uit");
    if (kind) {
        sql += QStringLiteral(" and uiw_status = :kind");
        binds.insert(QStringLiteral(":kind"), *kind);
    }
    // Tasks made as follow-ups have no start yet: they come after the planned ones.
    sql += QStringLiteral(" order by uiw_toewijzing_status, uiw_begintijd_uitvoering desc nulls last, uiw_id desc");
    return rowsOf(db, sql, binds);
}

QVariantMap readTask(platform::Db &db, int uiwId)
{
    const QList<QVariantMap> rows =
        rowsOf(db, QStringLiteral("select * from uitvaartwerkzaamheden where uiw_id = :id"), {{QStringLiteral(":id"), uiwId}});
    return rows.value(0);
}

std::optional<FuneralAction> readAction(platform::Db &db, int racId)
{
    const QList<QVariantMap> rows =
        rowsOf(db, QStringLiteral("select * from rouwdienstenacties where rac_id = :id"), {{QStringLiteral(":id"), racId}});
    if (rows.isEmpty())
        return std::nullopt;
    return actionOf(rows.first());
}

QList<FuneralAction> activeActions(platform::Db &db)
{
    QList<FuneralAction> actions;
    for (const QVariantMap &row : rowsOf(db, QStringLiteral("select * from rouwdienstenacties where rac_actief = 1"
                                                            " order by rac_omschrijving, rac_id")))
        actions << actionOf(row);
    return actions;
}

int insertTask(platform::Db &db, QVariantMap task)
{
    task.remove(kTaskKey);
    return platform::RowWriter(db, kTasks, kTaskKey).insert(task).toInt();
}

bool updateTask(platform::Db &db, int uiwId, const QVariantMap &task)
{
    QVariantMap changed = task;
    changed.remove(kTaskKey);
    return platform::RowWriter(db, kTasks, kTaskKey).update(uiwId, changed);
}

bool setTaskState(platform::Db &db, int uiwId, int state)
{
    QSqlQuery q = db.exec(QStringLiteral("update uitvaartwerkzaamheden set uiw_toewijzing_status = :state where uiw_id = :id"
                                         " and exists (select 1 from uitvaartorder where uit_id = uiw_uit_id"
                                         " and uit_status = :open)"),
                          {{QStringLiteral(":state"), state}, {QStringLiteral(":id"), uiwId},
                           {QStringLiteral(":open"), kOrderOpen}});
    return q.numRowsAffected() > 0;
}

QList<int> addFollowUps(platform::Db &db, int user, int uitId, const FuneralAction &action)
{
    QList<int> made;
    platform::Transaction tx(db);
    for (int follow : action.koppelingen) {
        // Each follow-up takes its own action's kind; an action that no longer exists makes none.
        const QVariant kind = db.scalar(QStringLiteral("select rac_type from rouwdienstenacties where rac_id = :id"),
                                        {{QStringLiteral(":id"), follow}});
        if (!kind.isValid())
            continue;
        made << int(db.insert(QStringLiteral("insert into uitvaartwerkzaamheden (uit_invoer, uiw_uit_id, uiw_aantal,"
                                             " uiw_code, uiw_status) values (:user, :uit, 1, :code, :kind) returning uiw_id"),
                              {{QStringLiteral(":user"), user}, {QStringLiteral(":uit"), uitId},
                               {QStringLiteral(":code"), follow}, {QStringLiteral(":kind"), kind.toInt()}}));
    }
    tx.commit();
    return made;
}

LineWrite addTaskLine(platform::Db &db, int company, bool autoTariff, const TaskLine &l)
{
    const std::optional<ArticlePriceValues> article = articleForPricing(db, company, l.article);
    if (!article)
        return {0, QStringLiteral("Artikel niet gevonden")};
    LinePrice price;
    price.code = l.article;
    price.eenheidsprijs = article->art_prijs;
    price.tekst = l.textOfArticle ? article->art_tekst : l.tekst;
    price.btw_id = article->art_btw_id;
    price.btw_perc = article->btw_perc.value_or(platform::Decimal());
    price.korting = l.korting;
    // The article's own values are set above; the rule adds the tariff-list and customer price.
    PricingOptions options;
    options.wijzigen = false;
    options.autoTariff = autoTariff;
    const PricingResult priced = priceLine(price, *article, findPrices(db, l.debtor, l.article, l.datum.date()), options);
    OrderLine line = newLine(orderKind(), l.header, l.reiziger, company, l.datum.date());
    line.datum = l.datum;
    line.aantal = l.aantal;
    line.ref_klant = l.ref_klant;
    line.price = priced.line;
    // A task line keeps the table's own discount and print order.
    line.price.korting = l.korting;
    line.price.volgorde = 0;
    line.rou_sub = l.rou_sub;
    line.rit = l.rit;
    return storeLine(db, orderKind(), company, line);
}

std::optional<LineWrite> addMainLine(platform::Db &db, int company, bool autoTariff, const TaskScreenOrder &order,
                                     const QVariantMap &task, const FuneralAction &action)
{
    if (action.rac_artikel <= 0 || !articleForPricing(db, company, action.rac_artikel))
        return std::nullopt;
    const int uiwId = task.value(kTaskKey).toInt();
    platform::Transaction tx(db);
    TaskLine l;
    l.header = order.interneorder;
    l.debtor = order.Debiteurnummer;
    l.article = action.rac_artikel;
    l.rou_sub = uiwId;
    l.datum = task.value(QStringLiteral("uiw_begintijd_uitvoering")).toDateTime();
    l.aantal = platform::Decimal::fromVariant(task.value(QStringLiteral("uiw_aantal")));
    l.ref_klant = order.overledene;
    l.tekst = action.rac_omschrijving;
    const LineWrite w = addTaskLine(db, company, autoTariff, l);
    if (w.id > 0)
        db.exec(QStringLiteral("update uitvaartwerkzaamheden set uiw_reg_id = :reg where uiw_id = :id"),
                {{QStringLiteral(":reg"), w.id}, {QStringLiteral(":id"), uiwId}});
    tx.commit();
    return w;
}

QList<LineWrite> addExtraLines(platform::Db &db, int company, bool autoTariff, const TaskScreenOrder &order,
                               const QVariantMap &task, const FuneralAction &action)
{
    QList<LineWrite> written;
    platform::Transaction tx(db);
    for (int article : action.artikelen) {
        TaskLine l;
        l.header = order.interneorder;
        l.debtor = order.Debiteurnummer;
        l.article = article;
        l.rou_sub = task.value(kTaskKey).toInt();
        l.datum = task.value(QStringLiteral("uiw_begintijd_uitvoering")).toDateTime();
        l.aantal = platform::Decimal::fromInt(1);
        l.ref_klant = order.overledene;
        l.textOfArticle = true;
        written << addTaskLine(db, company, autoTariff, l);
    }
    tx.commit();
    return written;
}

QVariantMap taskRideValues(platform::Db &db, int company, const QVariantMap &task, const QString &marker)
{
    const QDateTime departure = task.value(QStringLiteral("uiw_toewijzing_tijdstip")).toDateTime();
    QVariantMap ride{{QStringLiteral("pla_temp"), marker},
                     {QStringLiteral("pla_datum"), departure},
                     {QStringLiteral("pla_tijdstip"), departure},
                     {QStringLiteral("pla_planning"), 0},
                     {QStringLiteral("pla_planning_kavri"), 0},
                     {QStringLiteral("pla_planning_chauffeur"), 0},
                     {QStringLiteral("pla_tekst"), task.value(QStringLiteral("uiw_beschrijving")).toString()},
                     {QStringLiteral("pla_subcentrale"), task.value(QStringLiteral("uiw_toewijzing_sub")).toInt()},
                     {QStringLiteral("pla_referentie"), QString::number(task.value(QStringLiteral("uiw_uit_id")).toInt())}};
    // The preferred vehicle and staff member by their numbers among the company's active ones;
    // none chosen (0) plans none.
    QSqlQuery vehicle = db.exec(QStringLiteral("select wag_id, wag_kavri from wagens where wag_bdr_id = :company"
                                               " and wag_actief = 1 and wag_kavri = :kavri order by wag_id"),
                                {{QStringLiteral(":company"), company},
                                 {QStringLiteral(":kavri"), task.value(QStringLiteral("uiw_toewijzing_wagen")).toInt()}});
    if (vehicle.next()) {
        ride.insert(QStringLiteral("pla_planning"), vehicle.value(0).toInt());
        ride.insert(QStringLiteral("pla_planning_kavri"), vehicle.value(1).toInt());
    }
    const QVariant staff = db.scalar(QStringLiteral("select chf_kavri from chauffeurs where chf_bdr_id = :company"
                                                    " and chf_actief = 1 and chf_kavri = :kavri"),
                                     {{QStringLiteral(":company"), company},
                                      {QStringLiteral(":kavri"), task.value(QStringLiteral("uiw_toewijzing_chf")).toInt()}});
    if (staff.isValid())
        ride.insert(QStringLiteral("pla_planning_chauffeur"), staff.toInt());
    const QList<QVariantMap> orders =
        rowsOf(db, QStringLiteral("select * from uitvaartorder where uit_id = :id"),
               {{QStringLiteral(":id"), task.value(QStringLiteral("uiw_uit_id")).toInt()}});
    if (!orders.isEmpty()) {
        const QVariantMap &o = orders.first();
        const char *const pickup[][2] = {{"pla_ophstraat", "uit_overlijden_straat_loc"},
                                         {"pla_ophnummer", "uit_overlijden_huisnummer_loc"},
                                         {"pla_ophnummertoe", "uit_overlijden_huisnummer_toe_loc"},
                                         {"pla_ophpostcode", "uit_overlijden_postcode_loc"},
                                         {"pla_ophstad", "uit_overlijden_stad_loc"},
                                         {"pla_oph_land", "uit_overlijden_land_loc"},
                                         {"pla_oph_syn", "uit_opmerking_2"},
                                         {"pla_naam_reiziger", "uit_naam"},
                                         {"pla_reiziger", "uit_opdrachtgever"}};
        for (const auto &pair : pickup)
            ride.insert(QLatin1String(pair[0]), o.value(QLatin1String(pair[1])));
    }
    return ride;
}

bool linkRide(platform::Db &db, int uiwId, int rideId)
{
    platform::Transaction tx(db);
    const QVariant marker = db.scalar(QStringLiteral("select pla_temp from planning where pla_id = :id"),
                                      {{QStringLiteral(":id"), rideId}});
    QSqlQuery q = db.exec(QStringLiteral("update uitvaartwerkzaamheden set uiw_ritnummer = :ride, uiw_rit_temp = :temp,"
                                         " uiw_toewijzing_status = :open where uiw_id = :id"),
                          {{QStringLiteral(":ride"), rideId}, {QStringLiteral(":temp"), marker.toString()},
                           {QStringLiteral(":open"), kTaskOpen}, {QStringLiteral(":id"), uiwId}});
    if (q.numRowsAffected() == 0)
        return false;
    // The ride goes on the task's own line, whichever screen made it.
    db.exec(QStringLiteral("update opdrachtregels set reg_rit = :ride where reg_id = (select uiw_reg_id from"
                           " uitvaartwerkzaamheden where uiw_id = :id) and reg_rou_sub = :id"),
            {{QStringLiteral(":ride"), rideId}, {QStringLiteral(":id"), uiwId}});
    tx.commit();
    return true;
}

bool isInvoiced(platform::Db &db, int opdId)
{
    return db.scalar(QStringLiteral("select opd_id from opdrachten where opd_id = :id and opd_factuur_mut = 0"),
                     {{QStringLiteral(":id"), opdId}})
        .isValid();
}

QList<QVariantMap> taskLines(platform::Db &db, int opdId, int uiwId)
{
    return rowsOf(db,
                  QStringLiteral("select opdrachtregels.*, art_nummer, art_omschrijving, btw_omschrijving from opdrachtregels"
                                 " left join artikelen on art_id = reg_code left join btw on btw_id = reg_btw_id"
                                 " where reg_opd_id = :opd and reg_rou_sub = :task order by reg_datum desc, reg_id desc"),
                  {{QStringLiteral(":opd"), opdId}, {QStringLiteral(":task"), uiwId}});
}

QString financialNotes(platform::Db &db, int company, int debtor)
{
    return db.scalar(QStringLiteral("select rei_financieel from reizigers where rei_id = :id and rei_bdr_id = :company"),
                     {{QStringLiteral(":id"), debtor}, {QStringLiteral(":company"), company}})
        .toString();
}

QList<FuneralForm> formsOfAction(platform::Db &db, int racId)
{
    QList<FuneralForm> forms;
    for (const QVariantMap &row :
         rowsOf(db, QStringLiteral("select rof_id, rof_omschrijving, rof_rapport from rouwformulierenperactie"
                                   " inner join rouwformulieren on rof_id = rfa_rof_id where rfa_rac_id = :action"
                                   " order by rof_omschrijving, rof_id"),
                {{QStringLiteral(":action"), racId}}))
        forms << FuneralForm{row.value(QStringLiteral("rof_id")).toInt(), row.value(QStringLiteral("rof_omschrijving")).toString(),
                             row.value(QStringLiteral("rof_rapport")).toString()};
    return forms;
}

QString formPath(platform::Db &db, int rofId)
{
    return db.scalar(QStringLiteral("select rof_rapport from rouwformulieren where rof_id = :id"), {{QStringLiteral(":id"), rofId}})
        .toString();
}

QList<platform::LookupItem> taskVehicles(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select wag_kavri, cast(wag_kavri as varchar(10)) || ' - ' || upper(coalesce("
                                               "wag_omschrijving, '')) || ' - ' || upper(coalesce(wag_kenteken, ''))"
                                               " from wagens where wag_bdr_id = :company and wag_actief = 1 order by wag_kavri"),
                                {{QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> taskStaff(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select chf_kavri, upper(coalesce(chf_zoeknaam, chf_naam)) from chauffeurs"
                                               " where chf_bdr_id = :company and chf_actief = 1"
                                               " order by upper(coalesce(chf_zoeknaam, chf_naam)), chf_kavri"),
                                {{QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> subcentrals(platform::Db &db, int company, bool activeOnly)
{
    return platform::readLookup(db,
                                QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_bdr_id = :company")
                                    + (activeOnly ? QStringLiteral(" and sub_actief = 1") : QString())
                                    + QStringLiteral(" order by sub_omschrijving, sub_id"),
                                {{QStringLiteral(":company"), company}});
}

} // namespace orders::funeral
