// The texts of the SMS and e-mail confirmations of a ride, and what a sent mail leaves behind.
#include "services.h"

#include <shell/services.h>

#include <platform/db.h>

#include <QDir>
#include <QSqlRecord>

namespace dispatch {

namespace {

// Trims blanks and control characters at both ends.
QString trimmed(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) <= QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) <= QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

QString text(const QVariantMap &ride, const char *column) { return ride.value(QLatin1String(column)).toString(); }
QString trimmedText(const QVariantMap &ride, const char *column) { return trimmed(text(ride, column)); }
QString hhnn(const QVariantMap &ride, const char *column)
{
    return ride.value(QLatin1String(column)).toDateTime().toString(QStringLiteral("HH:mm"));
}
QString rideNumber(const QVariantMap &ride) { return QString::number(ride.value(QStringLiteral("pla_id")).toInt()); }

QString address(const QVariantMap &ride, const char *street, const char *number, const char *addition, const char *city)
{
    return trimmed(text(ride, street) + QLatin1Char(' ') + trimmed(text(ride, number) + text(ride, addition))
                   + QLatin1Char(' ') + trimmed(text(ride, city)));
}

QString fixed2(double amount, const QLocale &locale)
{
    QString s = QString::number(amount, 'f', 2);
    return s.replace(QLatin1Char('.'), locale.decimalPoint());
}

} // namespace

QVariantMap readRide(platform::Db &db, int company, int ride)
{
    QSqlQuery q = db.exec(QStringLiteral("select * from planning where pla_id = :r and pla_bdr_id = :c"),
                          {{QStringLiteral(":r"), ride}, {QStringLiteral(":c"), company}});
    QVariantMap row;
    if (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toLower(), q.value(i));
    }
    return row;
}

QString pinOf(int ride) { return QString::number(ride).right(3); }

QString generalAmount(double amount, const QLocale &locale)
{
    QString s = QString::number(amount, 'f', 10);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s.replace(QLatin1Char('.'), locale.decimalPoint());
}

QString fillNamedPlaceholders(QString t, const QVariantMap &ride, bool forDriver, const QLocale &locale)
{
    const QList<QPair<const char *, QString>> values{
        {"[OPHSTRAAT]", trimmedText(ride, "pla_ophstraat")},
        {"[OPHNUMMER]", trimmed(text(ride, "pla_ophnummer") + text(ride, "pla_ophnummertoe"))},
        {"[OPHSTAD]", trimmedText(ride, "pla_ophstad")},
        {"[OPHPOSTCODE]", trimmedText(ride, "pla_ophpostcode")},
        {"[BESTSTRAAT]", trimmedText(ride, "pla_besstraat")},
        {"[BESTNUMMER]", trimmed(text(ride, "pla_bestnummer") + text(ride, "pla_bestnummertoe"))},
        {"[BESTSTAD]", trimmedText(ride, "pla_beststad")},
        {"[BESTPOSTCODE]", trimmedText(ride, "pla_bestpostcode")},
        {"[OPMERKING]", trimmedText(ride, "pla_opmerking")},
        {"[TIJDSTIP]", hhnn(ride, "pla_tijdstip")},
        {"[BEDRAG]", generalAmount(ride.value(QStringLiteral("pla_bedrag")).toDouble(), locale)},
        {"[RIT]", rideNumber(ride)},
        {"[PIN]", pinOf(ride.value(QStringLiteral("pla_id")).toInt())}};
    for (const auto &[key, value] : values)
        t.replace(QLatin1String(key), value);
    if (forDriver)
        t.replace(QStringLiteral("[NAAMKLANT]"), trimmedText(ride, "pla_naam_reiziger"));
    return t;
}

QString fillNumberedPlaceholders(QString t, const QVariantMap &ride, const QLocale &locale)
{
    const QList<QPair<const char *, QString>> values{
        {"[0]", trimmedText(ride, "pla_opmerking")},
        {"[1]", rideNumber(ride)},
        {"[2]", QString::number(ride.value(QStringLiteral("pla_route")).toInt())},
        {"[3]", trimmedText(ride, "pla_naam_reiziger")},
        {"[4]", address(ride, "pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe", "pla_ophstad")},
        {"[5]", address(ride, "pla_besstraat", "pla_bestnummer", "pla_bestnummertoe", "pla_beststad")},
        {"[6]", generalAmount(ride.value(QStringLiteral("pla_bedrag")).toDouble(), locale)},
        {"[7]", QString::number(ride.value(QStringLiteral("pla_lopers")).toInt())},
        {"[8]", QString::number(ride.value(QStringLiteral("pla_rollers")).toInt())},
        {"[9]", hhnn(ride, "pla_tijdstip")},
        {"[A]", text(ride, "pla_extern_ritnummer")},
        {"[B]", ride.value(QStringLiteral("pla_datum")).toDateTime().toString(QStringLiteral("dd-MM-yyyy"))},
        {"[C]", pinOf(ride.value(QStringLiteral("pla_id")).toInt())}};
    for (const auto &[key, value] : values)
        t.replace(QLatin1String(key), value);
    return t;
}

QStringList customerSmsLines(const QVariantMap &ride, const QLocale &locale)
{
    const QString sp = QStringLiteral(" ");
    // The time is the pickup time: the ride's date column carries no time of day.
    return {QStringLiteral("Bevestiging ritopdracht van "),
            trimmedText(ride, "pla_ophstraat") + sp + trimmedText(ride, "pla_ophnummer") + sp
                + trimmedText(ride, "pla_ophnummertoe") + sp,
            trimmedText(ride, "pla_ophpostcode") + sp + trimmedText(ride, "pla_ophstad") + sp,
            QStringLiteral(" naar "),
            trimmedText(ride, "pla_besstraat") + sp + trimmedText(ride, "pla_bestnummer") + sp
                + trimmedText(ride, "pla_bestnummertoe") + sp,
            trimmedText(ride, "pla_bestpostcode") + sp + trimmedText(ride, "pla_beststad") + QStringLiteral(" - "),
            QStringLiteral("op ") + ride.value(QStringLiteral("pla_datum")).toDateTime().toString(QStringLiteral("dd-MM-yyyy")) + sp,
            QStringLiteral("om ") + hhnn(ride, "pla_tijdstip") + sp,
            QStringLiteral("voor ") + text(ride, "pla_naam_reiziger") + sp,
            QStringLiteral("- bedrag: ") + fixed2(ride.value(QStringLiteral("pla_bedrag")).toDouble(), locale) + sp,
            QStringLiteral("- personen: ")
                + QString::number(ride.value(QStringLiteral("pla_lopers")).toInt() + ride.value(QStringLiteral("pla_rollers")).toInt())};
}

QStringList driverSmsLines(const QVariantMap &ride, const QLocale &locale)
{
    const QString sp = QStringLiteral(" ");
    return {QStringLiteral("Rit:") + rideNumber(ride) + QStringLiteral("-"),
            trimmedText(ride, "pla_ophstraat") + sp + trimmedText(ride, "pla_ophnummer") + sp
                + trimmedText(ride, "pla_ophnummertoe") + sp,
            trimmedText(ride, "pla_ophpostcode") + sp + trimmedText(ride, "pla_ophstad") + QStringLiteral("- EUR: ")
                + generalAmount(ride.value(QStringLiteral("pla_bedrag")).toDouble(), locale) + QStringLiteral(" NM:")
                + text(ride, "pla_naam_reiziger")};
}

QString smsForGateway(const QString &t)
{
    QString out;
    out.reserve(t.size());
    for (const QChar c : t) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        out.append(c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c);
    }
    return out;
}

QString templateFolder(const QString &programFolder) { return QDir(programFolder).filePath(QStringLiteral("Standaard")); }

std::optional<DriverContact> driverContact(platform::Db &db, int company, int chfId)
{
    QSqlQuery q = db.exec(QStringLiteral("select chf_id, chf_kavri, chf_voornaam, chf_tussenvoegsel, chf_naam, chf_email,"
                                         " chf_werktelefoon, chf_mobiel from chauffeurs where chf_id = :id and chf_bdr_id = :c"),
                          {{QStringLiteral(":id"), chfId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return std::nullopt;
    DriverContact d;
    d.chf_id = q.value(0).toInt();
    d.chf_kavri = q.value(1).toInt();
    d.name = q.value(2).toString() + QLatin1Char(' ') + trimmed(q.value(3).toString()) + QLatin1Char(' ') + q.value(4).toString();
    d.email = q.value(5).toString();
    d.phone = q.value(6).toString().isEmpty() ? q.value(7).toString() : q.value(6).toString();
    return d;
}

bool markRideMailed(platform::Db &db, int company, int user, int ride, bool toDriver, const QString &address)
{
    platform::Transaction tx(db);
    QSqlQuery q = db.exec(toDriver ? QStringLiteral("update planning set pla_chauffeur_email = 1 where pla_id = :r and pla_bdr_id = :c")
                                   : QStringLiteral("update planning set pla_klant_email = 1 where pla_id = :r and pla_bdr_id = :c"),
                          {{QStringLiteral(":r"), ride}, {QStringLiteral(":c"), company}});
    if (q.numRowsAffected() < 1)
        return false;
    shell::LogTransactie(db, user, 0, ride, 0, 0, toDriver ? 111 : 110, address);
    tx.commit();
    return true;
}

} // namespace dispatch
