#include "funeralorders.h"

#include "funeralrules.h"
#include "funeraltasks.h"

#include <orders/lines/documentkind.h>
#include <orders/processing/orderstore.h>
#include <orders/queryrows.h>

#include <intake/services.h>
#include <invoicing/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/rowwriter.h>

#include <QSqlQuery>

namespace orders::funeral {

namespace {

const QString kOrders = QStringLiteral("uitvaartorder");
const QString kOrderKey = QStringLiteral("uit_id");

QVariantMap debtorOf(platform::Db &db, int company, int debtor)
{
    return invoicing::debtorForRide(db, company, debtor).value_or(QVariantMap{});
}

// The order header of a new funeral order, for its client.
QVariantMap headerValues(const FirstSaveContext &c, const QVariantMap &order, const QVariantMap &debtor)
{
    const QDateTime invoiceDate(c.today, QTime(0, 0));
    const int client = order.value(QStringLiteral("uit_opdrachtgever")).toInt();
    return {{QStringLiteral("opd_factuurdatum"), invoiceDate},
            {QStringLiteral("opd_reiziger"), client},
            {QStringLiteral("opd_datum"), order.value(QStringLiteral("uit_invoer_tijd"))},
            {QStringLiteral("opd_vervaldatum"), invoiceDate.addDays(c.payTermDays)},
            {QStringLiteral("opd_order_mut"), 1},
            {QStringLiteral("opd_mut"), 1},
            {QStringLiteral("opd_korting"), 0},
            {QStringLiteral("opd_status"), 0},
            {QStringLiteral("opd_xmltag"), c.company},
            {QStringLiteral("opd_betreft"), headerSubject(deceasedOf(order))},
            {QStringLiteral("opd_ref_klant"), QString::number(order.value(QStringLiteral("uit_ordernummer")).toInt())},
            {QStringLiteral("opd_straat"), rowText(debtor, "adr_straat")},
            {QStringLiteral("opd_stad"), rowText(debtor, "adr_stad")},
            {QStringLiteral("opd_huisnummer"), rowText(debtor, "adr_huisnummer") + QLatin1Char(' ') + rowText(debtor, "adr_toevoeging")},
            {QStringLiteral("opd_postcode"), rowText(debtor, "adr_postcode")},
            {QStringLiteral("opd_land"), rowText(debtor, "adr_land")},
            {QStringLiteral("opd_bedrijf"), rowText(debtor, "rei_bedrijfsnaam")},
            {QStringLiteral("opd_naam"), headerNameOf(debtor)},
            {QStringLiteral("opd_btwnummer"), rowText(debtor, "rei_btwnummer")},
            {QStringLiteral("opd_incasso"), debtor.value(QStringLiteral("rei_incasso"), 0).toInt()},
            {QStringLiteral("opd_vrijstelling"), debtor.value(QStringLiteral("rei_vrijstelling_btw"), 0).toInt()}};
}

// The first task and its line: made only when the ride was saved and the company's default
// action has an article of the company with a VAT code.
void addFirstTask(platform::Db &db, const FirstSaveContext &c, const QVariantMap &order, FirstSave &saved, int rideId)
{
    QSqlQuery ride = db.exec(QStringLiteral("select pla_datumtijd, pla_tijdstip_locatie, pla_wagen, pla_referentie,"
                                            " pla_temp, pla_reiziger from planning where pla_id = :id"),
                             {{QStringLiteral(":id"), rideId}});
    if (!ride.next())
        return;
    const std::optional<FuneralAction> action = readAction(db, c.defaultAction);
    if (!action || action->rac_artikel <= 0)
        return;
    QSqlQuery article = db.exec(QStringLiteral("select art_omschrijving from artikelen inner join btw on btw_id = art_btw_id"
                                               " where art_id = :art and art_bdr_id = :company"),
                                {{QStringLiteral(":art"), action->rac_artikel}, {QStringLiteral(":company"), c.company}});
    if (!article.next())
        return;
    const QDateTime start = ride.value(0).toDateTime();
    const QDateTime atLocation = ride.value(1).toDateTime();
    const QString reference = ride.value(3).toString();
    const int client = ride.value(5).toInt();
    QVariantMap task{{QStringLiteral("uiw_uit_id"), saved.uit_id},
                     {QStringLiteral("uiw_toewijzing_sub"), order.value(QStringLiteral("uit_subcentrale"))},
                     {QStringLiteral("uiw_datum"), c.now},
                     {QStringLiteral("uit_invoer"), c.user},
                     {QStringLiteral("uiw_toewijzing_agenda"), 1},
                     {QStringLiteral("uiw_begintijd_uitvoering"), start},
                     {QStringLiteral("uiw_eindtijd_uitvoering"),
                      atLocation.isValid() ? QDateTime(start.date(), atLocation.time()) : start},
                     {QStringLiteral("uiw_toewijzing_tijdstip"), start},
                     {QStringLiteral("uiw_toewijzing_chf"), 0},
                     {QStringLiteral("uiw_toewijzing_chf_2"), 0},
                     {QStringLiteral("uiw_toewijzing_chf_3"), 0},
                     {QStringLiteral("uiw_toewijzing_wagen"), ride.value(2).toInt()},
                     {QStringLiteral("uiw_ref_klant"), reference.left(40)},
                     {QStringLiteral("uiw_interne_order"), saved.opd_id},
                     {QStringLiteral("uiw_beschrijving"), QString()},
                     {QStringLiteral("uiw_aantal"), 1},
                     {QStringLiteral("uiw_ritnummer"), rideId},
                     {QStringLiteral("uiw_rit_temp"), ride.value(4).toString()},
                     {QStringLiteral("uiw_toewijzing_status"), kTaskOpen},
                     {QStringLiteral("uiw_status"), action->rac_type},
                     {QStringLiteral("uiw_code"), action->rac_id}};
    saved.uiw_id = insertTask(db, task);
    TaskLine l;
    l.header = saved.opd_id;
    l.debtor = client;
    l.reiziger = client;
    l.article = action->rac_artikel;
    l.rou_sub = saved.uiw_id;
    l.rit = rideId;
    l.datum = start;
    l.aantal = platform::Decimal::fromInt(1);
    l.ref_klant = reference;
    l.tekst = article.value(0).toString();
    l.korting = 0;
    const LineWrite w = addTaskLine(db, c.company, c.autoTariff, l);
    saved.reg_id = w.id;
    if (w.id > 0)
        db.exec(QStringLiteral("update uitvaartwerkzaamheden set uiw_reg_id = :reg where uiw_id = :id"),
                {{QStringLiteral(":reg"), w.id}, {QStringLiteral(":id"), saved.uiw_id}});
}

} // namespace

int takeOrderNumber(platform::Db &db, int company) { return shell::nextNumber(db, company, shell::Counter::FuneralOrder); }

QVariantMap newOrderValues(int number, int user, const QDateTime &now)
{
    QVariantMap v{{QStringLiteral("uit_invoer"), user},
                  {QStringLiteral("uit_invoer_tijd"), now},
                  {QStringLiteral("uit_ordernummer"), number},
                  {QStringLiteral("uit_tijdstip_melding"), now},
                  {QStringLiteral("uit_overlijden_land"), QStringLiteral("NL")},
                  {QStringLiteral("uit_overlijden_land_loc"), QStringLiteral("NL")},
                  {QStringLiteral("uit_aanhef"), 1},
                  {QStringLiteral("uit_begin_uitvoering"), now}};
    for (const char *zero : {"uit_ordernummer_sub", "uit_controle", "uit_subcentrale", "uit_opdrachtgever", "uit_geslacht",
                             "uit_kleding", "uit_persoon", "uit_kleding_locatie", "uit_foto_locatie", "uit_geschouwd",
                             "uit_status", "uit_foto", "uit_opd_id"})
        v.insert(QLatin1String(zero), 0);
    for (const char *empty : {"uit_contactpersoon", "uit_toelichting_adres", "uit_roepnaam", "uit_voorletters",
                              "uit_voorvoegsel", "uit_meisjesnaam", "uit_emailadres", "uit_dossiernummer"})
        v.insert(QLatin1String(empty), QString());
    return v;
}

QVariantMap readOrder(platform::Db &db, int uitId)
{
    return rowsOf(db, QStringLiteral("select * from uitvaartorder where uit_id = :id"), {{QStringLiteral(":id"), uitId}})
        .value(0);
}

std::optional<ClientValues> clientValues(platform::Db &db, int company, int debtor)
{
    const std::optional<invoicing::DebtorValues> d = invoicing::debtorForRide(db, company, debtor);
    if (!d)
        return std::nullopt;
    ClientValues c;
    c.order = {{QStringLiteral("uit_opdrachtgever"), debtor},
               {QStringLiteral("uit_subcentrale"), d->value(QStringLiteral("rei_subcentrale"), 0).toInt()},
               {QStringLiteral("uit_emailadres"), rowText(*d, "rei_email").left(100)},
               {QStringLiteral("uit_contactpersoon"), rowText(*d, "rei_aanhefnaam").left(50)}};
    const QString remark = rowText(*d, "rei_toelichting");
    if (!remark.isEmpty())
        c.order.insert(QStringLiteral("uit_bijzonderheden"), remark);
    c.caption = rowText(*d, "rei_bedrijfsnaam").isEmpty() ? rowText(*d, "rei_naam") : rowText(*d, "rei_bedrijfsnaam");
    return c;
}

QString clientCaption(platform::Db &db, int company, int debtor)
{
    QSqlQuery q = db.exec(QStringLiteral("select rei_bedrijfsnaam, rei_naam from reizigers where rei_id = :id"
                                         " and rei_bdr_id = :company"),
                          {{QStringLiteral(":id"), debtor}, {QStringLiteral(":company"), company}});
    if (!q.next())
        return QStringLiteral("Zoeken");
    return q.value(0).toString().isEmpty() ? q.value(1).toString() : q.value(0).toString();
}

QVariantMap firstRideValues(const QVariantMap &order, const QVariantMap &departure, const QString &marker)
{
    const QDateTime entered = order.value(QStringLiteral("uit_invoer_tijd")).toDateTime();
    QVariantMap ride{{QStringLiteral("pla_temp"), marker},
                     {QStringLiteral("pla_datum"), entered},
                     {QStringLiteral("pla_tijdstip"), entered},
                     {QStringLiteral("pla_referentie"), QString::number(order.value(QStringLiteral("uit_ordernummer")).toInt())},
                     {QStringLiteral("pla_planning"), 0},
                     {QStringLiteral("pla_planning_kavri"), 0},
                     {QStringLiteral("pla_planning_chauffeur"), 0},
                     {QStringLiteral("pla_rc"), 0},
                     {QStringLiteral("pla_rolstoel"), 0},
                     {QStringLiteral("pla_lopers"), 1},
                     {QStringLiteral("pla_tekst"), order.value(QStringLiteral("uit_toelichting_adres")).toString()},
                     {QStringLiteral("pla_subcentrale"), order.value(QStringLiteral("uit_subcentrale")).toInt()},
                     {QStringLiteral("pla_telefoon"), order.value(QStringLiteral("uit_familie_telefoon")).toString()},
                     {QStringLiteral("pla_oph_land"), QStringLiteral("NL")},
                     {QStringLiteral("pla_naam_reiziger"), order.value(QStringLiteral("uit_naam")).toString()},
                     {QStringLiteral("pla_reiziger"), order.value(QStringLiteral("uit_opdrachtgever")).toInt()}};
    const char *const pickup[][2] = {{"pla_ophstraat", "con_vertrekstraat"},    {"pla_ophnummer", "con_vertreknummer"},
                                     {"pla_ophnummertoe", "con_vertreknummer_toe"}, {"pla_ophpostcode", "con_vertrekpostcode"},
                                     {"pla_ophstad", "con_vertrekstad"}};
    for (const auto &pair : pickup)
        ride.insert(QLatin1String(pair[0]), departure.value(QLatin1String(pair[1])).toString());
    const char *const destination[][2] = {{"pla_besstraat", "uit_overlijden_straat_loc"},
                                          {"pla_bestnummer", "uit_overlijden_huisnummer_loc"},
                                          {"pla_bestnummertoe", "uit_overlijden_huisnummer_toe_loc"},
                                          {"pla_bestpostcode", "uit_overlijden_postcode_loc"},
                                          {"pla_beststad", "uit_overlijden_stad_loc"},
                                          {"pla_best_land", "uit_overlijden_land_loc"}};
    for (const auto &pair : destination)
        ride.insert(QLatin1String(pair[0]), order.value(QLatin1String(pair[1])).toString());
    return ride;
}

FirstSave storeNewOrder(platform::Db &db, const FirstSaveContext &c, QVariantMap order, const QVariantMap &ride)
{
    FirstSave saved;
    platform::Transaction tx(db);
    const int rideId = ride.isEmpty() ? 0 : intake::storeCompletedRide(db, c.company, ride);
    saved.pla_id = rideId;
    const QVariantMap debtor = debtorOf(db, c.company, order.value(QStringLiteral("uit_opdrachtgever")).toInt());
    saved.opd_id = insertHeader(db, orderKind(), c.company, c.user, headerValues(c, order, debtor));
    order.remove(kOrderKey);
    order.insert(QStringLiteral("uit_opd_id"), saved.opd_id);
    order.insert(QStringLiteral("uit_pla_id"), rideId > 0 ? QVariant(rideId) : QVariant());
    saved.uit_id = platform::RowWriter(db, kOrders, kOrderKey).insert(order).toInt();
    if (rideId > 0)
        addFirstTask(db, c, order, saved, rideId);
    tx.commit();
    return saved;
}

bool storeChangedOrder(platform::Db &db, int company, int uitId, const QVariantMap &before, const QVariantMap &after)
{
    platform::Transaction tx(db);
    QVariantMap changed = after;
    for (const char *kept : {"uit_id", "uit_ordernummer", "uit_opd_id", "uit_pla_id", "uit_status", "uit_invoer"})
        changed.remove(QLatin1String(kept));
    if (!platform::RowWriter(db, kOrders, kOrderKey).update(uitId, changed))
        return false;
    const int header = before.value(QStringLiteral("uit_opd_id")).toInt();
    const int client = after.value(QStringLiteral("uit_opdrachtgever")).toInt();
    // An invoiced header is a document sent out: it keeps the client and name it was sent with.
    const QString notInvoiced = QStringLiteral(" where opd_id = :opd and opd_bdr_id = :company and opd_factuur_mut <> 0");
    if (header != 0 && client != before.value(QStringLiteral("uit_opdrachtgever")).toInt()) {
        const QVariantMap d = debtorOf(db, company, client);
        if (!d.isEmpty()) {
            QSqlQuery q = db.exec(QStringLiteral("select opd_factuurdatum from opdrachten") + notInvoiced,
                                  {{QStringLiteral(":opd"), header}, {QStringLiteral(":company"), company}});
            const QDateTime invoiceDate = q.next() ? q.value(0).toDateTime() : QDateTime();
            db.exec(QStringLiteral("update opdrachten set opd_reiziger = :rei, opd_bedrijf = :bedrijf, opd_straat = :straat,"
                                   " opd_huisnummer = :huisnummer, opd_postcode = :postcode, opd_stad = :stad,"
                                   " opd_land = :land, opd_btwnummer = :btw, opd_incasso = :incasso,"
                                   " opd_vervaldatum = :verval, opd_naam = :naam")
                        + notInvoiced,
                    {{QStringLiteral(":rei"), client},
                     {QStringLiteral(":bedrijf"), rowText(d, "rei_bedrijfsnaam")},
                     {QStringLiteral(":straat"), rowText(d, "adr_straat")},
                     {QStringLiteral(":huisnummer"), rowText(d, "adr_huisnummer")},
                     {QStringLiteral(":postcode"), rowText(d, "adr_postcode")},
                     {QStringLiteral(":stad"), rowText(d, "adr_stad")},
                     {QStringLiteral(":land"), rowText(d, "adr_land")},
                     {QStringLiteral(":btw"), rowText(d, "rei_btwnummer")},
                     {QStringLiteral(":incasso"), d.value(QStringLiteral("rei_incasso"), 0).toInt()},
                     {QStringLiteral(":verval"),
                      invoiceDate.isValid() ? QVariant(invoiceDate.addDays(d.value(QStringLiteral("rei_vervaldagen")).toInt()))
                                            : QVariant()},
                     {QStringLiteral(":naam"), rowText(d, "rei_voorletters") + QLatin1Char(' ') + rowText(d, "rei_tussenvoegsel")
                                                   + QLatin1Char(' ') + rowText(d, "rei_naam")},
                     {QStringLiteral(":opd"), header},
                     {QStringLiteral(":company"), company}});
        }
    }
    const QString subject = headerSubject(deceasedOf(after));
    if (header != 0 && subject != headerSubject(deceasedOf(before)))
        db.exec(QStringLiteral("update opdrachten set opd_betreft = :betreft") + notInvoiced,
                {{QStringLiteral(":betreft"), subject}, {QStringLiteral(":opd"), header}, {QStringLiteral(":company"), company}});
    tx.commit();
    return true;
}

QList<QVariantMap> overviewRows(platform::Db &db, const OverviewState &state)
{
    QVariantMap binds{{QStringLiteral(":company"), state.company}};
    QString sql = QStringLiteral(
        "select uitvaartorder.*, rei_zoeknaam, rei_bedrijfsnaam, por_naam, opd_opdracht, sub_omschrijving"
        " from uitvaartorder inner join reizigers on rei_id = uit_opdrachtgever inner join portaal on por_id = uit_invoer"
        " left join opdrachten on opd_id = uit_opd_id left join subcentrales on sub_id = uit_subcentrale"
        " where rei_bdr_id = :company");
    const int states[] = {kOrderOpen, kOrderClosed, kOrderDeleted};
    if (state.selection != OrderSelection::All) {
        sql += QStringLiteral(" and uit_status = :status");
        binds.insert(QStringLiteral(":status"), states[int(state.selection)]);
    }
    if (state.subcentral) {
        sql += QStringLiteral(" and uit_subcentrale = :sub");
        binds.insert(QStringLiteral(":sub"), *state.subcentral);
    }
    const platform::Dialect &d = db.dialect();
    switch (state.search.kind) {
    case OrderSearch::None: break;
    case OrderSearch::Name:
    case OrderSearch::Dossier:
        sql += QStringLiteral(" and ")
               + d.ciLike(state.search.kind == OrderSearch::Name ? QStringLiteral("uit_naam")
                                                                 : QStringLiteral("uit_dossiernummer"),
                          QStringLiteral(":text"));
        binds.insert(QStringLiteral(":text"), platform::likeContains(state.search.text));
        break;
    case OrderSearch::Client:
        sql += QStringLiteral(" and uit_opdrachtgever = :client");
        binds.insert(QStringLiteral(":client"), state.search.client);
        break;
    }
    sql += QStringLiteral(" order by uit_status, uit_begin_uitvoering desc, uit_id desc");
    return rowsOf(db, sql, binds);
}

namespace {
bool moveOrder(platform::Db &db, int uitId, int from, int to)
{
    QSqlQuery q = db.exec(QStringLiteral("update uitvaartorder set uit_status = :to where uit_id = :id and uit_status = :from"),
                          {{QStringLiteral(":to"), to}, {QStringLiteral(":id"), uitId}, {QStringLiteral(":from"), from}});
    return q.numRowsAffected() > 0;
}
} // namespace

bool closeOrder(platform::Db &db, int uitId) { return moveOrder(db, uitId, kOrderOpen, kOrderClosed); }
bool reopenOrder(platform::Db &db, int uitId) { return moveOrder(db, uitId, kOrderClosed, kOrderOpen); }
bool deleteOrder(platform::Db &db, int uitId) { return moveOrder(db, uitId, kOrderOpen, kOrderDeleted); }

} // namespace orders::funeral
