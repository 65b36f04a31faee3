#include "routerides.h"

#include "../sqlrows.h"

#include <platform/db.h>
#include <platform/utils/colorutils.h>
#include <platform/utils/conversionerror.h>

#include <QSqlQuery>

namespace baseroutes {

platform::RecordSet routeRides(platform::Db &db, int company, int rooId, int year, int month, int reiId)
{
    QString sql = QStringLiteral("select planning.*, kpv_code, kpv_tekst, kpf_code, kpf_tekst, kpw_code, kpw_tekst from planning"
                                 " left join kleurenpervervoersvorm on kpv_vor_id = pla_soortvervoer"
                                 " left join kleurenperfilter on kpf_vor_id = pla_filter"
                                 " left join kleurenperwagensoort on cast(kpw_wso_id as varchar(10)) = pla_soortwagen"
                                 " inner join vervoer on ver_id = pla_vervoer"
                                 " inner join roosters on roo_id = ver_roo_id"
                                 " where pla_status = 'W' and pla_route > 0 and pla_van > 1 and ver_roo_id = :r and pla_bdr_id = :c"
                                 " and roo_xmltag = :c");
    QVariantMap binds{{QStringLiteral(":r"), rooId}, {QStringLiteral(":c"), company}};
    if (reiId > 0) {
        sql += QStringLiteral(" and pla_reiziger = :rei");
        binds.insert(QStringLiteral(":rei"), reiId);
    }
    if (month > 0) {
        sql += QStringLiteral(" and %1 = :m").arg(db.dialect().datePart(platform::Dialect::Part::Month, QStringLiteral("pla_datum")));
        binds.insert(QStringLiteral(":m"), month);
    }
    if (year > 0) {
        sql += QStringLiteral(" and %1 = :y").arg(db.dialect().datePart(platform::Dialect::Part::Year, QStringLiteral("pla_datum")));
        binds.insert(QStringLiteral(":y"), year);
    }
    sql += QStringLiteral(" order by pla_datum desc, pla_tijdstip desc, pla_id");
    QSqlQuery q = db.exec(sql, binds);
    return recordSet(q);
}

QList<int> rideYears(const QDate &today)
{
    QList<int> years;
    for (int y = 2008; y <= today.year() + 1; ++y)
        years << y;
    return years;
}

RideColourSettings rideColourSettings(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select con_opmerking_achtergrond, con_opmerking_tekst, con_stadsgebied,"
                                         " con_stad_achtergrond, con_stad_tekst from constanten where con_bdr_id = :c"),
                          {{QStringLiteral(":c"), company}});
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()};
}

namespace {

std::optional<QColor> hexColour(const QString &hex)
{
    if (hex.trimmed().isEmpty())
        return std::nullopt;
    try {
        return platform::ZorvanHexToTColor(hex);
    } catch (const platform::ConversionError &) {
        return std::nullopt;
    }
}

std::optional<CellColours> colourPair(const QVariant &background, const QVariant &text)
{
    const std::optional<QColor> b = hexColour(background.toString());
    if (!b)
        return std::nullopt;
    return CellColours{*b, hexColour(text.toString()).value_or(QColor(Qt::black))};
}

} // namespace

std::optional<CellColours> rideCellColours(const QString &field, const QVariantMap &ride, const RideColourSettings &company)
{
    const auto v = [&](const char *c) { return ride.value(QLatin1String(c)); };
    const QColor lime(0, 0xFF, 0), aqua(0, 0xFF, 0xFF), purple(0x80, 0, 0x80);
    if (field == QLatin1String("pla_status")) {
        const QString s = v("pla_status").toString();
        if (s == QLatin1String("V")) return CellColours{lime, Qt::black};
        if (s == QLatin1String("L")) return CellColours{Qt::yellow, Qt::red};
        if (s == QLatin1String("W")) return CellColours{aqua, Qt::black};
        if (s == QLatin1String("T")) return CellColours{Qt::blue, Qt::white};
        if (s == QLatin1String("R")) return CellColours{Qt::blue, Qt::yellow};
        if (s == QLatin1String("D") || s == QLatin1String("S")) return CellColours{Qt::black, Qt::white};
        if (s == QLatin1String("K")) return CellColours{Qt::red, Qt::white};
        return std::nullopt;
    }
    if (field == QLatin1String("pla_soortvervoer"))
        return colourPair(v("kpv_code"), v("kpv_tekst"));
    if (field == QLatin1String("pla_soortrit"))
        return v("pla_ntr").toInt() > 0 ? CellColours{purple, purple, true} : CellColours{Qt::white, Qt::black, true};
    if (field == QLatin1String("pla_filter"))
        return colourPair(v("kpf_code"), v("kpf_tekst"));
    if (field == QLatin1String("pla_soortwagen"))
        return colourPair(v("kpw_code"), v("kpw_tekst"));
    if (field == QLatin1String("pla_opmerking")) {
        if (v("pla_opmerking").toString().isEmpty())
            return std::nullopt;
        return colourPair(company.opmerkingAchtergrond, company.opmerkingTekst);
    }
    if (field == QLatin1String("pla_ophstad") || field == QLatin1String("pla_beststad")) {
        const QString city = ride.value(field).toString();
        if (company.stadsgebied.isEmpty() || city.toUpper() == company.stadsgebied.toUpper())
            return std::nullopt;
        return colourPair(company.stadAchtergrond, company.stadTekst);
    }
    if (field == QLatin1String("pla_hulpstukken"))
        return v("pla_hulpstukken").toInt() == 1 || v("pla_indicaties").toInt() == 1 ? CellColours{Qt::red, Qt::red, true}
                                                                                       : CellColours{Qt::white, Qt::black, true};
    return std::nullopt;
}

QString rideMark(const QString &field, const QVariantMap &ride)
{
    const auto v = [&](const char *c) { return ride.value(QLatin1String(c)).toInt(); };
    if (field == QLatin1String("pla_rolstoel"))
        return v("pla_rolstoel") == 1 ? QStringLiteral("J") : QString();
    if (field == QLatin1String("pla_xmltag"))
        return v("pla_lopers") + v("pla_rollers") <= 1 ? QStringLiteral("1") : QStringLiteral("2+");
    if (field == QLatin1String("pla_rc"))
        return v("pla_rc") == 1 ? QStringLiteral("R") : QStringLiteral("C");
    if (field == QLatin1String("pla_planning"))
        return v("pla_planning") == 1 ? QStringLiteral("P") : QString();
    return {};
}

} // namespace baseroutes
