#include "placeholders.h"

#include <platform/textlimits.h>

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace messaging {

namespace {

const QString kBreak = QStringLiteral("\n");

QString streetLine(const SourceRow &r, const char *street, const char *number, const char *addition)
{
    QStringList parts{r.text(QString::fromLatin1(street)).trimmed(),
                      r.text(QString::fromLatin1(number)).trimmed(),
                      r.text(QString::fromLatin1(addition)).trimmed()};
    return parts.join(QLatin1Char(' '));
}

QString placeLine(const SourceRow &r, const char *postcode, const char *city)
{
    return r.text(QString::fromLatin1(postcode)).trimmed() + QLatin1Char(' ') +
           r.text(QString::fromLatin1(city)).trimmed();
}

QString lines(const QStringList &list)
{
    QString out;
    for (const QString &l : list)
        out += l + kBreak;
    return out;
}

// A pickup or destination for [4] and [5]: street, number and addition, city.
QString addressText(const SourceRow &r, const char *street, const char *number, const char *addition,
                    const char *city)
{
    const QString numberAndAddition =
        (r.text(QString::fromLatin1(number)) + r.text(QString::fromLatin1(addition))).trimmed();
    return (r.text(QString::fromLatin1(street)) + QLatin1Char(' ') + numberAndAddition + QLatin1Char(' ') +
            r.text(QString::fromLatin1(city)).trimmed())
        .trimmed();
}

QString withSeparator(QString text, QChar decimalPoint)
{
    text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

} // namespace

QVariant SourceRow::value(const QString &name) const
{
    const qsizetype i = names.indexOf(name.toLower());
    return i < 0 ? QVariant() : values.at(i);
}

SourceRow SourceRow::fromQuery(const QSqlQuery &query)
{
    SourceRow row;
    const QSqlRecord rec = query.record();
    for (int i = 0; i < rec.count(); ++i) {
        row.names << rec.fieldName(i).toLower();
        row.values << query.value(i);
    }
    return row;
}

QDateTime toDateTime(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString text = value.toString().trimmed();
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) {
        QString t = text;
        t.replace(QLatin1Char(' '), QLatin1Char('T'));
        dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    }
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

QString formatDate(const QVariant &value)
{
    const QDateTime dt = toDateTime(value);
    return dt.isValid() ? dt.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString formatTime(const QVariant &value)
{
    const QDateTime dt = toDateTime(value);
    if (dt.isValid())
        return dt.toString(QStringLiteral("hh:mm"));
    const QTime t = QTime::fromString(value.toString().trimmed(), Qt::ISODate);
    return t.isValid() ? t.toString(QStringLiteral("hh:mm")) : QString();
}

QString formatDateTime(const QVariant &value)
{
    const QDateTime dt = toDateTime(value);
    return dt.isValid() ? dt.toString(QStringLiteral("dd-MM-yyyy hh:mm")) : QString();
}

QString generalNumber(double value, QChar decimalPoint)
{
    return withSeparator(QString::number(value, 'g', 15), decimalPoint);
}

QString fixed2(double value, QChar decimalPoint, int significantDigits)
{
    const double rounded = QString::number(value, 'g', significantDigits).toDouble();
    return withSeparator(QString::number(rounded, 'f', 2), decimalPoint);
}

QString plainText(const QVariant &value, QChar decimalPoint)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return generalNumber(value.toDouble(), decimalPoint);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QString::number(value.toLongLong());
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDateTime dt = toDateTime(value);
        return dt.time() == QTime(0, 0) ? formatDate(dt) : dt.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
    }
    default: break;
    }
    const QString text = value.toString();
    // SQLite hands date-times back as ISO text.
    static const QRegularExpression iso(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d([ T]\\d\\d:\\d\\d(:\\d\\d(\\.\\d+)?)?)?$"));
    if (iso.match(text).hasMatch()) {
        const QDateTime dt = toDateTime(text);
        if (dt.isValid())
            return dt.time() == QTime(0, 0) ? formatDate(dt)
                                            : dt.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
    }
    return text;
}

void Placeholders::add(const QString &tag, const QString &value)
{
    if (!m_values.contains(tag))
        m_values.insert(tag, value);
}

void Placeholders::addColumns(const SourceRow &row, QChar decimalPoint)
{
    for (qsizetype i = 0; i < row.names.size(); ++i)
        if (!platform::isSecretColumn(row.names.at(i)))
            add(QLatin1Char('[') + row.names.at(i) + QLatin1Char(']'), plainText(row.values.at(i), decimalPoint));
}

void Placeholders::addCommon(const FillContext &c, bool withDateTime)
{
    const QDateTime moment = c.moment();
    add(QStringLiteral("[ZORVANDATUM]"), moment.toString(QStringLiteral("dd-MM-yyyy")));
    if (withDateTime)
        add(QStringLiteral("[ZORVANDATUMTIJD]"), moment.toString(QStringLiteral("dd-MM-yyyy hh:mm")));
    add(QStringLiteral("[ZORVANTIJD]"), moment.toString(QStringLiteral("hh:mm")));
    add(QStringLiteral("[ZORVANVERZENDER]"), c.userName);
}

void Placeholders::addRide(const SourceRow &r, QChar decimalPoint)
{
    add(QStringLiteral("[0]"), r.text(QStringLiteral("pla_opmerking")).trimmed());
    add(QStringLiteral("[1]"), QString::number(r.value(QStringLiteral("pla_id")).toLongLong()));
    add(QStringLiteral("[2]"), QString::number(r.integer(QStringLiteral("pla_route"))));
    add(QStringLiteral("[3]"), r.text(QStringLiteral("pla_naam_reiziger")).trimmed());
    add(QStringLiteral("[4]"), addressText(r, "pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe", "pla_ophstad"));
    add(QStringLiteral("[5]"), addressText(r, "pla_besstraat", "pla_bestnummer", "pla_bestnummertoe", "pla_beststad"));
    add(QStringLiteral("[6]"), generalNumber(r.number(QStringLiteral("pla_bedrag")), decimalPoint));
    add(QStringLiteral("[7]"), QString::number(r.integer(QStringLiteral("pla_lopers"))));
    add(QStringLiteral("[8]"), QString::number(r.integer(QStringLiteral("pla_rollers"))));
    add(QStringLiteral("[9]"), formatTime(r.value(QStringLiteral("pla_tijdstip"))));
    add(QStringLiteral("[A]"), QString::number(r.value(QStringLiteral("pla_extern_ritnummer")).toLongLong()));
    add(QStringLiteral("[B]"), formatDate(r.value(QStringLiteral("pla_datum"))));
    add(QStringLiteral("[C]"), r.integer(QStringLiteral("pla_rc")) == 1 ? QStringLiteral("Op rekening")
                                                                       : QStringLiteral("Afrekenen bij de chauffeur"));
}

QString Placeholders::apply(const QString &text) const
{
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1Char('['), from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            break;
        out += QStringView(text).mid(from, open - from);
        const auto found = m_values.constFind(text.mid(open, close - open + 1));
        if (found != m_values.constEnd()) {
            out += *found;
            from = close + 1;
        } else {
            // Not a tag: the bracket stays, and a tag may still begin after it ("[[pla_id]").
            out += QLatin1Char('[');
            from = open + 1;
        }
    }
    out += QStringView(text).mid(from);
    return out;
}

SourceRow escapedForHtml(const SourceRow &row)
{
    SourceRow escaped = row;
    for (QVariant &v : escaped.values)
        if (v.typeId() == QMetaType::QString)
            v = v.toString().toHtmlEscaped();
    return escaped;
}

void replaceColumns(QString &text, const SourceRow &row, QChar decimalPoint)
{
    Placeholders p;
    p.addColumns(row, decimalPoint);
    text = p.apply(text);
}

void replaceCommon(QString &text, const FillContext &c, bool withDateTime)
{
    Placeholders p;
    p.addCommon(c, withDateTime);
    text = p.apply(text);
}

void replaceRidePlaceholders(QString &text, const SourceRow &r, QChar decimalPoint)
{
    Placeholders p;
    p.addRide(r, decimalPoint);
    text = p.apply(text);
}

QString rideBlock(const SourceRow &r, const FillContext &c)
{
    QStringList l;
    l << QStringLiteral("Ophaaladres: ")
      << streetLine(r, "pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe")
      << placeLine(r, "pla_ophpostcode", "pla_ophstad") << QString();
    l << QStringLiteral("Bestemming:")
      << streetLine(r, "pla_besstraat", "pla_bestnummer", "pla_bestnummertoe")
      << placeLine(r, "pla_bestpostcode", "pla_beststad") << QString();
    l << QStringLiteral("Informatie (ritgegevens): ");
    if (r.value(QStringLiteral("pla_id")).toLongLong() > 0)
        l << QStringLiteral("Ritnummer: ") + QString::number(r.value(QStringLiteral("pla_id")).toLongLong());
    l << QStringLiteral("Datum: ") + formatDate(r.value(QStringLiteral("pla_datum")));
    l << QStringLiteral("Tijdstip: ") + formatTime(r.value(QStringLiteral("pla_tijdstip")));
    l << QStringLiteral("Naam reiziger: ") + r.text(QStringLiteral("pla_naam_reiziger"));
    l << QStringLiteral("Telefoon klant: ") + r.text(QStringLiteral("pla_telefoon"));
    l << (r.integer(QStringLiteral("pla_combineren")) == 1 ? QStringLiteral("Combineren: toegestaan")
                                                           : QStringLiteral("Combineren: niet toegestaan"));
    if (r.integer(QStringLiteral("pla_rc")) == 1) {
        l << QStringLiteral("Betaalwijze: op rekening");
    } else {
        l << QStringLiteral("Bedrag: ") + fixed2(r.number(QStringLiteral("pla_bedrag")), c.decimalPoint);
        l << QStringLiteral("Betaalwijze: afrekenen chauffeur");
    }
    l << QStringLiteral("Personen: ") + QString::number(r.integer(QStringLiteral("pla_lopers")));
    if (r.integer(QStringLiteral("pla_rollers")) > 0)
        l << QStringLiteral("Rolstoelen: ") + QString::number(r.integer(QStringLiteral("pla_rollers")));
    if (r.text(QStringLiteral("pla_soortvervoer")) == QLatin1String("L"))
        l << QString() << QStringLiteral("Luchthaven: ") + r.text(QStringLiteral("pla_iata"))
          << QStringLiteral("Vluchttijd: ") + formatTime(r.value(QStringLiteral("pla_vluchttijd")))
          << QStringLiteral("Vlucht: ") + r.text(QStringLiteral("pla_vlucht"));
    if (r.integer(QStringLiteral("pla_belbus")) > 0)
        l << QString()
          << QStringLiteral("Belbus route: ") + QString::number(r.integer(QStringLiteral("pla_belbus")))
          << QStringLiteral("Opstappen: ") + formatTime(r.value(QStringLiteral("pla_tijdstip")))
          << QStringLiteral("Uitstappen: ") + formatTime(r.value(QStringLiteral("pla_tijdstip_locatie")));
    if (c.memoMeezenden && !r.text(QStringLiteral("pla_tekst")).isEmpty())
        l << QString() << QStringLiteral("Extra: ") + r.text(QStringLiteral("pla_tekst"));
    return lines(l);
}

QString routeBlock(const QList<SourceRow> &rides)
{
    QStringList l;
    for (const SourceRow &r : rides) {
        l << QStringLiteral("--Ophaaladres--")
          << streetLine(r, "pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe")
          << placeLine(r, "pla_ophpostcode", "pla_ophstad");
        l << QStringLiteral("--Bestemming--")
          << streetLine(r, "pla_besstraat", "pla_bestnummer", "pla_bestnummertoe")
          << placeLine(r, "pla_bestpostcode", "pla_beststad") << QString();
        l << QStringLiteral("Ritnummer: ") + QString::number(r.value(QStringLiteral("pla_id")).toLongLong())
          << QStringLiteral("Personen: ") + QString::number(r.integer(QStringLiteral("pla_lopers")))
          << QStringLiteral("Opmerking: ") + r.text(QStringLiteral("pla_opmerking"));
        if (r.integer(QStringLiteral("pla_rollers")) > 0)
            l << QStringLiteral("Rolstoel: ja");
        l << QStringLiteral("Tijdstip: ") + formatDate(r.value(QStringLiteral("pla_datum"))) +
                 QLatin1Char(' ') + formatTime(r.value(QStringLiteral("pla_tijdstip")));
        l << QStringLiteral("Naam reiziger: ") + r.text(QStringLiteral("pla_naam_reiziger"))
          << QStringLiteral("Telefoon klant: ") + r.text(QStringLiteral("pla_telefoon")) << QString();
    }
    return lines(l);
}

QString viaPointBlock(const QList<SourceRow> &stops)
{
    QStringList l;
    for (const SourceRow &s : stops) {
        const int order = s.integer(QStringLiteral("plv_volgorde"));
        l << (order == 1     ? QStringLiteral("--Startadres--")
              : order == 999 ? QStringLiteral("--Eindbestemming--")
                             : QStringLiteral("--Tussenstop--"));
        l << streetLine(s, "plv_straat", "plv_huisnummer", "plv_toevoeging")
          << placeLine(s, "plv_postcode", "plv_stad");
        if (!s.text(QStringLiteral("plv_opmerking")).isEmpty())
            l << QStringLiteral("Opmerking: ") + s.text(QStringLiteral("plv_opmerking"));
        if (!s.value(QStringLiteral("plv_tijdstip")).isNull())
            l << QStringLiteral("Tijdstip: ") + formatTime(s.value(QStringLiteral("plv_tijdstip")));
        const int rollers = s.integer(QStringLiteral("plv_rollers")),
                  walkers = s.integer(QStringLiteral("plv_lopers"));
        if (rollers > 0)
            l << QStringLiteral("Rolstoel: ja");
        if (s.integer(QStringLiteral("plv_wachtminuten")) > 0)
            l << QStringLiteral("Wachtminuten: ") +
                     QString::number(s.integer(QStringLiteral("plv_wachtminuten")));
        if (walkers + rollers > 0)
            l << QStringLiteral("Personen: ") + QString::number(walkers + rollers);
        if (!s.text(QStringLiteral("plv_naam_reiziger")).isEmpty())
            l << QStringLiteral("Naam reiziger: ") + s.text(QStringLiteral("plv_naam_reiziger"));
        if (!s.text(QStringLiteral("plv_telefoon")).isEmpty())
            l << QStringLiteral("Telefoon klant: ") + s.text(QStringLiteral("plv_telefoon"));
        l << QString();
    }
    return lines(l);
}

QString accountBlock(const QString &login, const QString &password)
{
    QStringList l{QStringLiteral("-- Gebruikersgegevens ---"), QStringLiteral("Inlognaam: ") + login};
    // The stored password is a hash: the block carries a password only when the caller has
    // just made it.
    if (!password.isEmpty())
        l << QStringLiteral("Wachtwoord: ") + password;
    return lines(l);
}

QString subcentralBlock(const SourceRow &s)
{
    QString id = s.text(QStringLiteral("sub_identificatie"));
    id.remove(QLatin1Char('{'));
    id.remove(QLatin1Char('}'));
    return lines({QStringLiteral("-- Gebruikersgegevens ---"),
                  QStringLiteral("Identificatiesleutel: ") + id + QStringLiteral("<br>"),
                  QStringLiteral("Wachtwoord: ") + s.text(QStringLiteral("sub_paswoord")) +
                      QStringLiteral("<br><br>")});
}

QString voucherBlock(const SourceRow &v, QChar decimalPoint)
{
    QString value = fixed2(v.number(QStringLiteral("cou_waarde")), decimalPoint, 4);
    if (v.integer(QStringLiteral("cou_soort")) == 0)
        value += QLatin1Char('%');
    return lines({QStringLiteral("Taxibon informatie: "), QString(),
                  QStringLiteral("Referentie: ") + v.text(QStringLiteral("cou_referentie")).trimmed(),
                  QStringLiteral("Waarde: ") + value,
                  QStringLiteral("Vervaldatum: ") + formatDate(v.value(QStringLiteral("cou_vervaldatum")))});
}

QString paymentBlock(const SourceRow &i, QChar decimalPoint)
{
    return lines(
        {QStringLiteral("Factuurgegevens:"), QString(),
         QStringLiteral("Factuurnummer: ") + plainText(i.value(QStringLiteral("opd_factuur")), decimalPoint),
         QStringLiteral("Betaald bedrag: ") + fixed2(i.number(QStringLiteral("opd_betaald")), decimalPoint),
         QStringLiteral("Datum betaling: ") + formatDate(i.value(QStringLiteral("opd_betaald_datum"))),
         QStringLiteral("Factuurbedrag: ") + fixed2(i.number(QStringLiteral("opd_totaal")), decimalPoint),
         QStringLiteral("Factuurdatum: ") + formatDate(i.value(QStringLiteral("opd_factuurdatum")))});
}

QString storedToEdited(const QString &stored)
{
    QString text = stored;
    text.replace(QStringLiteral("<br>"), kBreak);
    return text;
}

QString editedToStored(const QString &edited)
{
    QString text = edited;
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return text;
}

} // namespace messaging
