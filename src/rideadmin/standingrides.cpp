#include "standingrides.h"

#include <platform/db.h>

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
    const ListColumns &columns = standingRideColumns();
    QStringList fields;
    for (const ListColumn &c : columns)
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
            binds.insert(QStringLiteral(":text"), QLatin1Char('%') + query.text + QLatin1Char('%'));
        }
    }
    from += QStringLiteral(" left join wagens on wag_id = pla_planning"
                           " left join chauffeurs on chf_kavri = pla_planning_chauffeur and chf_actief = 1");
    // Only a column of the list may order it; anything else falls back to the default order.
    // Templates without a schedule come last on both engines (they sort NULL apart).
    QString order = QStringLiteral("coalesce(ntr_actief, -1) desc, pla_naam_reiziger");
    if (!query.search && fields.contains(query.orderBy))
        order = query.orderBy;
    QSqlQuery q = db.exec(QStringLiteral("select ") + fields.join(QStringLiteral(", ")) + from + where +
                              QStringLiteral(" order by ") + order + QStringLiteral(", pla_id"),
                          binds);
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

} // namespace rideadmin
