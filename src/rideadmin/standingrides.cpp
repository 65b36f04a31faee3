#include "standingrides.h"

#include <platform/db.h>

#include <QDateTime>
#include <QSqlQuery>

namespace rideadmin {

int columnIndex(const ListColumns &columns, const QString &field)
{
    for (int i = 0; i < columns.size(); ++i)
        if (field == QLatin1String(columns[i].field))
            return i;
    return -1;
}

const ListColumns &standingRideColumns()
{
    static const ListColumns columns = {
        {"pla_hulpstukken", "!"}, {"pla_soortvervoer", "V"}, {"pla_status", "S"}, {"pla_filter", "F"},
        {"pla_soortwagen", "W"}, {"pla_lopers", "L"}, {"pla_rollers", "R"}, {"ntr_type", "T"},
        {"ntr_vanaf", "Start"}, {"ntr_tot", "Einde"}, {"ntr_ma", "M"}, {"ntr_di", "D"}, {"ntr_wo", "W"},
        {"ntr_do", "D"}, {"ntr_vr", "V"}, {"ntr_za", "Z"}, {"ntr_zo", "Z"}, {"pla_naam_reiziger", "Passagier"},
        {"pla_ophpostcode", "Postcode"}, {"pla_ophstad", "Stad"}, {"pla_ophstraat", "Ophaaladres"},
        {"pla_ophnummer", "Hnr."}, {"pla_bestpostcode", "Postcode"}, {"pla_beststad", "Stad"},
        {"pla_besstraat", "Bestemming"}, {"pla_bestnummer", "Hnr."}, {"pla_opmerking", "Opmerking"},
        {"pla_naam_reiziger", "Naam reiziger"}, {"pla_id", "Ritnummer"}, {"wag_kavri", "Wagen"},
        {"chf_zoeknaam", "Chauffeur"},
        // What the colour rules and the information panel read.
        {"kpv_code", "", false}, {"kpv_tekst", "", false}, {"kpf_code", "", false}, {"kpf_tekst", "", false},
        {"kpw_code", "", false}, {"kpw_tekst", "", false}, {"pla_indicaties", "", false},
        {"ntr_actief", "", false}, {"ntr_soort", "", false}, {"ntr_id", "", false}, {"pla_reiziger", "", false},
        {"ntr_ma_tijd", "", false}, {"ntr_di_tijd", "", false}, {"ntr_wo_tijd", "", false},
        {"ntr_do_tijd", "", false}, {"ntr_vr_tijd", "", false}, {"ntr_za_tijd", "", false},
        {"ntr_zo_tijd", "", false}, {"pla_tekst", "", false}, {"pla_telefoon", "", false},
        {"pla_ophnummertoe", "", false}, {"pla_oph_land", "", false}, {"pla_bestnummertoe", "", false},
        {"pla_best_land", "", false},
        {"pla_bedrag", "", false}, {"pla_bedrag_1", "", false}, {"pla_bedrag_2", "", false},
        {"pla_bedrag_3", "", false}, {"pla_bedrag_4", "", false}, {"pla_bedrag_5", "", false},
        {"pla_netto", "", false}, {"pla_btw_perc", "", false}, {"pla_btw", "", false}, {"pla_totaal", "", false}};
    return columns;
}

const QStringList &standingSearchCaptions()
{
    static const QStringList captions = {
        "Zoeken straatnaam ophaaladres", "Zoeken stad ophaaladres", "Zoeken straatnaam bestemming",
        "Zoeken stad bestemming", "Zoeken op naam reiziger", "Zoeken op opmerking", "Zoeken op naam debiteur",
        "Zoeken niet actieve ritten", "Zoeken actieve ritten", "Zoeken op opdrachtgever", "Filter uitschakelen"};
    return captions;
}

namespace {

QString searchColumn(StandingSearch s)
{
    switch (s) {
    case StandingSearch::PickupStreet: return QStringLiteral("pla_ophstraat");
    case StandingSearch::PickupCity: return QStringLiteral("pla_ophstad");
    case StandingSearch::DestinationStreet: return QStringLiteral("pla_besstraat");
    case StandingSearch::DestinationCity: return QStringLiteral("pla_beststad");
    case StandingSearch::Traveller: return QStringLiteral("pla_naam_reiziger");
    case StandingSearch::Remark: return QStringLiteral("pla_opmerking");
    case StandingSearch::DebtorName: return QStringLiteral("rei_naam");
    default: return {};
    }
}

} // namespace

QList<QVariantList> readStandingRides(platform::Db &db, const StandingRideQuery &query)
{
    QStringList fields;
    for (const ListColumn &c : standingRideColumns())
        fields << QLatin1String(c.field);
    QVariantMap binds;
    QString from = QStringLiteral(
        " from planning left join kleurenpervervoersvorm on kpv_vor_id = pla_soortvervoer"
        " left join kleurenperfilter on kpf_vor_id = pla_filter"
        " left join kleurenperwagensoort on cast(kpw_wso_id as varchar(10)) = pla_soortwagen");
    QString where = QStringLiteral(" where pla_soortrit = '#' and pla_status = 'W'");
    if (!query.search) {
        // A template without its schedule yet is listed too, with empty schedule columns.
        from += QStringLiteral(" left join noteerritten on ntr_pla_id = pla_id");
        if (query.onlyActiveCompany) {
            where += QStringLiteral(" and pla_bdr_id = :company");
            binds.insert(QStringLiteral(":company"), query.company);
        }
    } else {
        from += QStringLiteral(" inner join noteerritten on ntr_pla_id = pla_id");
        const StandingSearch s = *query.search;
        if (s == StandingSearch::DebtorName) {
            from += QStringLiteral(" inner join reizigers on rei_id = pla_reiziger");
        } else if (s == StandingSearch::Payer) {
            from += QStringLiteral(" inner join reizigers on rei_id = pla_reiziger and rei_betalende = :payer");
            binds.insert(QStringLiteral(":payer"), query.payer);
        }
        if (s == StandingSearch::Inactive || s == StandingSearch::Active) {
            where += QStringLiteral(" and ntr_actief = :active");
            binds.insert(QStringLiteral(":active"), s == StandingSearch::Active ? 1 : 0);
        } else if (const QString col = searchColumn(s); !col.isEmpty()) {
            where += QStringLiteral(" and ") + db.dialect().ciLike(col, QStringLiteral(":text"));
            binds.insert(QStringLiteral(":text"), platform::likeContains(query.text));
        }
    }
    from += QStringLiteral(" left join wagens on wag_id = pla_planning"
                           " left join chauffeurs on chf_kavri = pla_planning_chauffeur and chf_actief = 1");
    // Only a column of the list may order it; anything else falls back to the default order.
    // Templates without a schedule come last on both engines (they sort NULL apart).
    QString order = QStringLiteral("coalesce(ntr_actief, -1) desc, pla_naam_reiziger");
    if (!query.search && fields.contains(query.orderBy))
        order = query.orderBy;
    return readList(db, standingRideColumns(), from + where + QStringLiteral(" order by ") + order +
                                                   QStringLiteral(", pla_id"),
                    binds);
}

QList<QVariantList> readList(platform::Db &db, const ListColumns &columns, const QString &fromWhere,
                             const QVariantMap &binds)
{
    const QStringList planning = db.columns(QStringLiteral("planning"));
    QStringList fields;
    for (const ListColumn &c : columns) {
        const QString f = QLatin1String(c.field);
        fields << ((f.startsWith(QLatin1String("pla_")) && !planning.contains(f)) ? QStringLiteral("null") : f);
    }
    QSqlQuery q = db.exec(QStringLiteral("select ") + fields.join(QStringLiteral(", ")) + fromWhere, binds);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}

QVariantMap listColours(platform::Db &db, int company)
{
    static const QStringList names = {QStringLiteral("con_opmerking_achtergrond"), QStringLiteral("con_opmerking_tekst"),
                                      QStringLiteral("con_stadsgebied"), QStringLiteral("con_stad_achtergrond"),
                                      QStringLiteral("con_stad_tekst")};
    QSqlQuery q = db.exec(QStringLiteral("select ") + names.join(QStringLiteral(", ")) +
                              QStringLiteral(" from constanten where con_bdr_id = :b"),
                          {{QStringLiteral(":b"), company}});
    QVariantMap colours;
    if (q.next())
        for (int i = 0; i < names.size(); ++i)
            colours.insert(names[i], q.value(i));
    return colours;
}

int newestRideOfCompany(platform::Db &db, int company)
{
    return db.scalar(QStringLiteral("select max(pla_id) from planning where pla_bdr_id = :company"),
                     {{QStringLiteral(":company"), company}})
        .toInt();
}

WeekdayBlock weekdayBlock(int flag, int actief, const QDate &vanaf, const QDate &tot, const QDate &today)
{
    WeekdayBlock b = flag == 1 ? WeekdayBlock::Lime : WeekdayBlock::Yellow;
    if (actief == 0)
        b = WeekdayBlock::Aqua;
    const QDate earliest(1899, 12, 30);
    const QDate from = vanaf.isValid() ? vanaf : earliest;
    const QDate to = tot.isValid() ? tot : earliest;
    if (today > from && today > to)
        b = WeekdayBlock::Red;
    return b;
}

QColor blockColour(WeekdayBlock block)
{
    switch (block) {
    case WeekdayBlock::Lime: return QColor(0, 255, 0);
    case WeekdayBlock::Yellow: return QColor(255, 255, 0);
    case WeekdayBlock::Aqua: return QColor(0, 255, 255);
    case WeekdayBlock::Red: return QColor(255, 0, 0);
    }
    return {};
}

bool outsideCityArea(const QString &city, const QString &area)
{
    return !area.isEmpty() && city.toUpper() != area.toUpper();
}

int kindIcon(int ntr_type)
{
    switch (ntr_type) {
    case 1: return 14;
    case 2: return 15;
    case 3: return 10;
    case 4: return 17;
    default: return 16;
    }
}

QString standingRideDeleteRefusal(platform::Db &db, int templateId)
{
    const QVariant active = db.scalar(QStringLiteral("select ntr_actief from noteerritten where ntr_pla_id = :id"),
                                      {{QStringLiteral(":id"), templateId}});
    if (active.toInt() == 1)
        return QStringLiteral("Noteerritten kunnen enkel worden verwijderd wanneer deze \r\nniet meer op actief staan "
                              "gezien ritten in de planning staan.\r\n\r\nActie: zet de noteerrit op niet actief en "
                              "probeer opnieuw.");
    return {};
}

namespace {

const char *const kDays[] = {"ma", "di", "wo", "do", "vr", "za", "zo"};

} // namespace

QStringList scheduleFields()
{
    QStringList fields = {QStringLiteral("ntr_id"), QStringLiteral("ntr_vanaf"), QStringLiteral("ntr_tot"),
                          QStringLiteral("ntr_laatste"), QStringLiteral("ntr_actief"), QStringLiteral("ntr_soort"),
                          QStringLiteral("ntr_type"), QStringLiteral("ntr_route"), QStringLiteral("ntr_omschrijving"),
                          QStringLiteral("ntr_xmltag"), QStringLiteral("ntr_pla_id")};
    for (const char *d : kDays)
        fields << QStringLiteral("ntr_%1").arg(QLatin1String(d)) << QStringLiteral("ntr_%1_tijd").arg(QLatin1String(d));
    return fields;
}

Schedule scheduleFrom(const QSqlQuery &q, int first)
{
    Schedule s;
    s.ntr_id = q.value(first).toInt();
    s.ntr_vanaf = q.value(first + 1).toDate();
    s.ntr_tot = q.value(first + 2).toDate();
    s.ntr_laatste = q.value(first + 3).toDate();
    s.ntr_actief = q.value(first + 4).toInt();
    s.ntr_soort = q.value(first + 5).toInt();
    s.ntr_type = q.value(first + 6).toInt();
    s.ntr_route = q.value(first + 7).toInt();
    s.ntr_omschrijving = q.value(first + 8).toString();
    s.ntr_xmltag = q.value(first + 9).toInt();
    s.ntr_pla_id = q.value(first + 10).toInt();
    for (int d = 0; d < 7; ++d) {
        s.dagen[d] = q.value(first + 11 + 2 * d).toInt();
        s.tijden[d] = q.value(first + 12 + 2 * d).toDateTime().time();
    }
    return s;
}

Schedule readSchedule(platform::Db &db, int templateId, int company, const QDate &today, bool newActive)
{
    QSqlQuery q = db.exec(QStringLiteral("select ") + scheduleFields().join(QStringLiteral(", ")) +
                              QStringLiteral(" from noteerritten where ntr_pla_id = :id order by ntr_id"),
                          {{QStringLiteral(":id"), templateId}});
    if (q.next()) {
        Schedule s = scheduleFrom(q, 0);
        // The dialog edits every weekday's time; a day without one starts at midnight.
        for (QTime &t : s.tijden)
            if (!t.isValid())
                t = QTime(0, 0);
        return s;
    }
    Schedule s;
    s.ntr_pla_id = templateId;
    s.ntr_vanaf = today;
    s.ntr_tot = today.addDays(60);
    s.ntr_laatste = today.addDays(-1);
    s.ntr_actief = newActive ? 1 : 0;
    s.ntr_xmltag = company;
    for (QTime &t : s.tijden)
        t = QTime(0, 0);
    return s;
}

QString scheduleKindRefusal(const Schedule &s)
{
    if (s.ntr_type == RouteKop && s.ntr_omschrijving.trimmed().isEmpty())
        return QStringLiteral("Wanneer de rit een kop van een route is verplicht omschrijving geven");
    if (s.ntr_type == RouteOnderdeel && s.ntr_route == 0)
        return QStringLiteral("Wanneer de rit een onderdeel route is verplicht route selecteren");
    return {};
}

QString schedulePeriodRefusal(const Schedule &s)
{
    // The rides are made between these dates; a schedule without them would never run.
    if (!s.ntr_vanaf.isValid() || !s.ntr_tot.isValid())
        return QStringLiteral("Vul de startdatum en de einddatum van de noteerrit in");
    return {};
}

QStringList scheduleActivationQuestions(const Schedule &s, const QDate &today)
{
    QStringList questions;
    if (s.ntr_actief != 1)
        return questions;
    if (s.ntr_vanaf.daysTo(s.ntr_tot) > 365)
        questions << QStringLiteral("De gekozen periode is meer dan 1 jaar, doorgaan?");
    if (s.ntr_vanaf < today)
        questions << QStringLiteral("De startdatum ligt in het verleden, wenst u door te gaan met activeren?");
    return questions;
}

void normaliseSchedule(Schedule &s)
{
    if (s.ntr_type == Standaard) {
        s.ntr_route = 0;
        s.ntr_omschrijving.clear();
    }
    if (s.ntr_type == RouteOnderdeel)
        s.ntr_actief = 0;
    if (s.ntr_soort == OmDeDag)
        for (int &d : s.dagen)
            d = 1;
}

void saveSchedule(platform::Db &db, Schedule &s)
{
    normaliseSchedule(s);
    const auto date = [](const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); };
    QVariantMap binds{{QStringLiteral(":pla"), s.ntr_pla_id},
                      {QStringLiteral(":vanaf"), date(s.ntr_vanaf)},
                      {QStringLiteral(":tot"), date(s.ntr_tot)},
                      {QStringLiteral(":laatste"), date(s.ntr_laatste)},
                      {QStringLiteral(":actief"), s.ntr_actief}, {QStringLiteral(":soort"), s.ntr_soort},
                      {QStringLiteral(":type"), s.ntr_type}, {QStringLiteral(":route"), s.ntr_route},
                      {QStringLiteral(":omschrijving"), s.ntr_omschrijving.left(50)},
                      {QStringLiteral(":xmltag"), s.ntr_xmltag}};
    QStringList columns = {QStringLiteral("ntr_pla_id"), QStringLiteral("ntr_vanaf"), QStringLiteral("ntr_tot"),
                           QStringLiteral("ntr_laatste"), QStringLiteral("ntr_actief"), QStringLiteral("ntr_soort"),
                           QStringLiteral("ntr_type"), QStringLiteral("ntr_route"), QStringLiteral("ntr_omschrijving"),
                           QStringLiteral("ntr_xmltag")};
    QStringList params = {QStringLiteral(":pla"), QStringLiteral(":vanaf"), QStringLiteral(":tot"),
                          QStringLiteral(":laatste"), QStringLiteral(":actief"), QStringLiteral(":soort"),
                          QStringLiteral(":type"), QStringLiteral(":route"), QStringLiteral(":omschrijving"),
                          QStringLiteral(":xmltag")};
    for (int d = 0; d < 7; ++d) {
        const QString day = QLatin1String(kDays[d]);
        columns << QStringLiteral("ntr_") + day << QStringLiteral("ntr_%1_tijd").arg(day);
        params << QStringLiteral(":d") + day << QStringLiteral(":t") + day;
        binds.insert(QStringLiteral(":d") + day, s.dagen[d]);
        binds.insert(QStringLiteral(":t") + day, QDateTime(QDate(1899, 12, 30), s.tijden[d]));
    }
    if (s.ntr_id == 0) {
        s.ntr_id = int(db.insert(QStringLiteral("insert into noteerritten (") + columns.join(QStringLiteral(", ")) +
                                     QStringLiteral(") values (") + params.join(QStringLiteral(", ")) +
                                     QStringLiteral(") returning ntr_id"),
                                 binds));
        return;
    }
    // The date of the last run belongs to the daily rides from the first save on: writing back
    // the one read when the dialog opened would undo a run made meanwhile.
    QStringList sets;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i] != QLatin1String("ntr_laatste"))
            sets << columns[i] + QStringLiteral(" = ") + params[i];
    binds.remove(QStringLiteral(":laatste"));
    binds.insert(QStringLiteral(":id"), s.ntr_id);
    db.exec(QStringLiteral("update noteerritten set ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" where ntr_id = :id"),
            binds);
}

void copyMondayTimes(Schedule &s)
{
    for (int d = 1; d < 7; ++d) {
        s.tijden[d] = s.tijden[0];
        s.dagen[d] = d < 5 ? s.dagen[0] : 0;
    }
}

void chooseMethod(Schedule &s, int method)
{
    s.ntr_soort = method;
    if (method == OmDeDag)
        for (int &d : s.dagen)
            d = 1;
}

ScheduleControls scheduleControls(const Schedule &s)
{
    ScheduleControls c;
    c.weekdaysEnabled = s.ntr_soort != OmDeDag;
    c.routePanelVisible = s.ntr_type == RouteOnderdeel;
    c.descriptionVisible = s.ntr_type == RouteKop || s.ntr_type == BasisRoute || s.ntr_type == Pendeldienst;
    c.descriptionLabel = s.ntr_type == Pendeldienst ? QStringLiteral("Voer de rooster omschrijving in")
                                                    : QStringLiteral("Voer de omschrijving van de route in");
    c.kindEditable = s.ntr_actief != 1;
    return c;
}

QList<QVariantList> scheduleRouteRides(platform::Db &db, int ntr_id)
{
    QSqlQuery q = db.exec(QStringLiteral("select pla_route, pla_datumtijd, pla_van, pla_id from planning"
                                         " where pla_ntr = :ntr and pla_route > 0 and pla_status in ('W', 'K', 'T')"
                                         " order by pla_datumtijd, pla_id"),
                          {{QStringLiteral(":ntr"), ntr_id}});
    QList<QVariantList> rows;
    while (q.next())
        rows << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3)};
    return rows;
}

QList<std::pair<int, QString>> routeHeads(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select ntr_id, ntr_omschrijving from noteerritten inner join planning"
                                         " on pla_id = ntr_pla_id where pla_soortrit = '#' and ntr_type = 1"
                                         " and ntr_xmltag = :c order by ntr_omschrijving, ntr_id"),
                          {{QStringLiteral(":c"), company}});
    QList<std::pair<int, QString>> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString()});
    return rows;
}

} // namespace rideadmin
