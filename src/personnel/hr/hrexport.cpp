#include "hrexport.h"

#include <platform/atomicfile.h>
#include <platform/db.h>

#include <QDir>
#include <QSqlQuery>
#include <QStringList>

#include <cstdlib>
#include <stdexcept>

namespace personnel {

namespace {

// Element text escaped as XML requires.
QString escaped(QString text)
{
    text.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    text.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return text;
}

QString element(const QString &name, const QString &value)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + escaped(value) + QStringLiteral("</") + name +
           QLatin1Char('>');
}

// A value element: the value when it is not empty once trimmed, else the empty element.
QString valueElement(const QString &name, const QString &tested, const QString &written)
{
    if (tested.trimmed().isEmpty())
        return QLatin1Char('<') + name + QStringLiteral(" />");
    return element(name, written);
}

QString valueElement(const QString &name, const QString &value)
{
    return valueElement(name, value, value.trimmed());
}

// An empty date is the client's zero date.
QString isoDate(const QDateTime &value)
{
    return (value.isValid() ? value.date() : QDate(1899, 12, 30)).toString(QStringLiteral("yyyy-MM-dd"));
}

// The units rounded half away from zero to `decimals` places (negative: tens, hundreds).
std::int64_t roundUnits(std::int64_t units, int decimals)
{
    const int drop = 4 - decimals;
    if (drop <= 0)
        return units;
    std::int64_t step = 1;
    for (int i = 0; i < drop; ++i)
        step *= 10;
    const std::int64_t whole = (std::llabs(units) + step / 2) / step * step;
    return units < 0 ? -whole : whole;
}

const QString kGenders[] = {QStringLiteral("Man"), QStringLiteral("Man"), QStringLiteral("Vrouw")};
const QString kCivilStates[] = {QStringLiteral("Gehuwd"), QStringLiteral("Ongehuwd"),
                                QStringLiteral("Samenwonend"), QStringLiteral("Duurzaam gescheiden leven")};
const QString kContracts[] = {QStringLiteral("Overeenkomst voor onbepaalde tijd"),
                              QStringLiteral("Overeenkomst voor bepaalde tijd"),
                              QStringLiteral("MUP kracht"),
                              QStringLiteral("Overeenkomst voor bepaalde tijd meer dan 3 jaar"),
                              QStringLiteral("Overige contractvorm"),
                              QStringLiteral("Uitzendovereenkomst"),
                              QStringLiteral("Vervangingsovereenkomst")};
const char *const kDays[] = {"maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag", "zondag"};

// The text of a code from its list; nothing for a code outside it. An empty code counts as 0.
template <std::size_t N> std::optional<QString> coded(const QVariant &code, const QString (&texts)[N])
{
    const int value = code.toInt();
    if (value < 0 || value >= int(N))
        return std::nullopt;
    return texts[value];
}

void block(QStringList &lines, const HrStaffRow &r)
{
    lines << QString() << QStringLiteral("<contact>") << element(QStringLiteral("bsn"), r.chf_bsn.trimmed())
          << element(QStringLiteral("internnummer"), QString::number(r.chf_kavri)) << QStringLiteral("<naw>")
          << valueElement(QStringLiteral("voorletters"), r.chf_voorletters)
          << valueElement(QStringLiteral("achternaam"), r.chf_naam)
          << valueElement(QStringLiteral("straat"), r.chf_straat)
          << valueElement(QStringLiteral("huisnummer"), r.chf_huisnummer)
          << valueElement(QStringLiteral("postcode"), r.chf_postcode)
          << valueElement(QStringLiteral("woonplaats"), r.chf_stad) << QStringLiteral("</naw>")
          << QStringLiteral("<bedrijf>") << element(QStringLiteral("naam"), r.werkgever.trimmed())
          << QStringLiteral("<divisie>") << element(QStringLiteral("naam"), r.afdeling.trimmed())
          << QStringLiteral("</divisie>") << QStringLiteral("</bedrijf>");
    if (const auto gender = coded(r.chf_geslacht, kGenders))
        lines << element(QStringLiteral("geslacht"), *gender);
    lines << element(QStringLiteral("geboortedatum"), isoDate(r.chf_gebdat))
          << valueElement(QStringLiteral("telefoon"), r.chf_telefoon, r.chf_telefoon)
          << valueElement(QStringLiteral("mobiel"), r.chf_werktelefoon, r.chf_werktelefoon)
          << valueElement(QStringLiteral("email"), r.chf_email, r.chf_email);
    if (const auto state = coded(r.chf_burg_staat, kCivilStates))
        lines << element(QStringLiteral("burgelijke_staat"), *state);
    lines << valueElement(QStringLiteral("rekeningnr"), r.chf_bankrekening)
          << QStringLiteral("<rekeningnr2 />") << QStringLiteral("<rekeningnr3 />");
    if (const auto contract = coded(r.chf_type_contract, kContracts))
        lines << element(QStringLiteral("dienstverband"), *contract);
    lines << QStringLiteral("<uren>");
    for (int d = 0; d < 7; ++d)
        lines << element(QLatin1String(kDays[d]),
                         r.uren[d].rounded(0, platform::Rounding::TowardZero).toString(0));
    lines << element(QStringLiteral("normuren"), normHours(r.chf_aantal_uren_week))
          << QStringLiteral("</uren>") << element(QStringLiteral("datum_in"), isoDate(r.chf_indienst))
          << QStringLiteral("<dienstverband></dienstverband>") << QStringLiteral("<fulltimer></fulltimer>")
          << QStringLiteral("</contact>");
}

} // namespace

QString normHours(platform::Decimal hours)
{
    const std::int64_t units = hours.units();
    if (units == 0)
        return QStringLiteral("0.00");
    // Three significant digits: the place of the first digit decides the decimals kept.
    int exponent = -4;
    for (std::int64_t rest = std::llabs(units); rest >= 10; rest /= 10)
        ++exponent;
    const std::int64_t significant = roundUnits(units, 2 - exponent);
    return platform::Decimal::fromUnits(roundUnits(significant, 2)).toString(2);
}

QByteArray humannetXml(const QList<HrStaffRow> &rows)
{
    QStringList lines{QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
                      QStringLiteral("<contacten>")};
    for (const HrStaffRow &r : rows)
        if (!r.chf_bsn.trimmed().isEmpty())
            block(lines, r);
    lines << QStringLiteral("</contacten>");
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QString humannetFileName(const QDate &day)
{
    return QStringLiteral("HUZORVAN_") + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".xml");
}

QList<HrStaffRow> hrStaffRows(platform::Db &db, int company, StaffFilter filter)
{
    QString sql = QStringLiteral(
        "select chf_bsn, chf_kavri, chf_voorletters, chf_naam, chf_straat, chf_huisnummer, chf_postcode, "
        "chf_stad,"
        " wer_omschrijving, bug_omschrijving, chf_geslacht, chf_gebdat, chf_telefoon, chf_werktelefoon, "
        "chf_email,"
        " chf_burg_staat, chf_bankrekening, chf_type_contract, chf_aantal_uren_ma, chf_aantal_uren_di,"
        " chf_aantal_uren_wo, chf_aantal_uren_do, chf_aantal_uren_vr, chf_aantal_uren_za, chf_aantal_uren_zo,"
        " chf_aantal_uren_week, chf_indienst from chauffeurs"
        " left join werkgevers on wer_id = chf_wer_id and wer_bdr_id = chf_bdr_id"
        " left join basisuurroostergroepen on bug_id = chf_afdeling"
        " where chf_bdr_id = :company");
    const QString condition = staffFilterCondition(filter, db.dialect());
    if (!condition.isEmpty())
        sql += QStringLiteral(" and (") + condition + QLatin1Char(')');
    QSqlQuery q =
        db.exec(sql + QStringLiteral(" order by chf_naam, chf_id"), {{QStringLiteral(":company"), company}});
    QList<HrStaffRow> rows;
    while (q.next()) {
        HrStaffRow r;
        r.chf_bsn = q.value(0).toString();
        r.chf_kavri = q.value(1).toInt();
        r.chf_voorletters = q.value(2).toString();
        r.chf_naam = q.value(3).toString();
        r.chf_straat = q.value(4).toString();
        r.chf_huisnummer = q.value(5).toString();
        r.chf_postcode = q.value(6).toString();
        r.chf_stad = q.value(7).toString();
        r.werkgever = q.value(8).toString();
        r.afdeling = q.value(9).toString();
        r.chf_geslacht = q.value(10);
        r.chf_gebdat = q.value(11).toDateTime();
        r.chf_telefoon = q.value(12).toString();
        r.chf_werktelefoon = q.value(13).toString();
        r.chf_email = q.value(14).toString();
        r.chf_burg_staat = q.value(15);
        r.chf_bankrekening = q.value(16).toString();
        r.chf_type_contract = q.value(17);
        for (int d = 0; d < 7; ++d)
            r.uren[d] = platform::Decimal::fromVariant(q.value(18 + d));
        r.chf_aantal_uren_week = platform::Decimal::fromVariant(q.value(25));
        r.chf_indienst = q.value(26).toDateTime();
        rows.append(r);
    }
    return rows;
}

QString exportHumannet(platform::Db &db, int company, StaffFilter filter, const QString &folder,
                       const QDate &day)
{
    const QByteArray text = humannetXml(hrStaffRows(db, company, filter));
    const QString name = QDir(folder).filePath(humannetFileName(day));
    if (const QString failure = platform::writeFileAtomically(name, text); !failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
    return name;
}

} // namespace personnel
