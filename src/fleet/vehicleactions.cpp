#include "vehicleactions.h"

#include <platform/db.h>
#include <shell/users/users.h>

#include <QSqlRecord>

namespace fleet {

using platform::Decimal;

const QList<TerminalCommand> &terminalCommands()
{
    static const QList<TerminalCommand> commands{
        {3, "RESET", "Reset dataterminal", "Wenst u de terminal op afstand te resetten via QIM datacommunicatie?"},
        {7, "WISSEN", "Wis alle ritten", "Wenst u alle ritten op afstand te wissen via QIM datacommunicatie?"},
        {8, "ALARM", "Reset alarm status", "Wenst u het alarm op afstand te resetten via QIM datacommunicatie?"},
        {9, "UITLOGGEN", "Geforceerd uitloggen chauffeur", "Wenst u op afstand de chauffeur uit te loggen via QIM datacommunicatie?"}};
    return commands;
}

bool queueTerminalCommand(platform::Db &db, int company, int wagId, int action)
{
    const QVariant kind = db.scalar(QStringLiteral("select wag_dat_id from wagens where wag_id = :w and wag_bdr_id = :c"),
                                    {{QStringLiteral(":w"), wagId}, {QStringLiteral(":c"), company}});
    if (!kind.isValid() || kind.toInt() != kRemoteTerminalKind)
        return false;
    // The zero moment of the client marks the command as not yet processed.
    db.insert(QStringLiteral("insert into berichtenbox (bbo_bdr_id, bbo_datum, bbo_soort, bbo_wag_id, bbo_verwerking,"
                             " bbo_pla_id, bbo_actie) values (:c, :now, 2, :w, :zero, 0, :a) returning bbo_id"),
              {{QStringLiteral(":c"), company}, {QStringLiteral(":now"), QDateTime::currentDateTime()},
               {QStringLiteral(":w"), wagId}, {QStringLiteral(":zero"), QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
               {QStringLiteral(":a"), action}});
    return true;
}

QList<std::pair<int, QString>> freeVehicleLinkCodes(platform::Db &db)
{
    QList<std::pair<int, QString>> codes;
    QSqlQuery q = db.exec(QStringLiteral("select zrv_link, zrv_naam from zorvanlink where zrv_code = 3 and zrv_sleutel = 0"
                                         " order by zrv_link"));
    while (q.next())
        codes.append({q.value(0).toInt(), q.value(1).toString()});
    return codes;
}

bool claimVehicleLinkCode(platform::Db &db, int wagId, int code)
{
    return shell::claimLinkCode(db, kVehicleLinkKind, code, wagId);
}

namespace {
std::optional<int> vehicleLinkCode(platform::Db &db, int company, int wagId, QString *make = nullptr, QString *model = nullptr)
{
    QSqlQuery q = db.exec(QStringLiteral("select wag_zorvanlink, wag_merk, wag_model from wagens where wag_id = :w and wag_bdr_id = :c"),
                          {{QStringLiteral(":w"), wagId}, {QStringLiteral(":c"), company}});
    if (!q.next())
        return std::nullopt;
    if (make)
        *make = q.value(1).toString();
    if (model)
        *model = q.value(2).toString();
    bool ok = false;
    const int code = q.value(0).toString().trimmed().toInt(&ok);
    return ok ? std::optional(code) : std::nullopt;
}
} // namespace

bool updateVehicleLinkKey(platform::Db &db, int company, int wagId)
{
    QString make, model;
    const std::optional<int> code = vehicleLinkCode(db, company, wagId, &make, &model);
    if (!code)
        return false;
    return shell::claimLinkCode(db, kVehicleLinkKind, *code, wagId, shell::LinkCodeNames{make, model, QString()});
}

void releaseVehicleLinkCode(platform::Db &db, int company, int wagId)
{
    if (const std::optional<int> code = vehicleLinkCode(db, company, wagId))
        shell::releaseLinkCode(db, kVehicleLinkKind, *code, wagId);
}

std::optional<PostcodeKey> postcodeKey(const QString &postcode, const QString &houseNumber)
{
    const QString p = postcode.toUpper().remove(QLatin1Char(' '));
    PostcodeKey k{p.left(4), p.mid(4, 2), houseNumber.trimmed().toInt()};
    if (k.number == 0 || k.letters.isEmpty() || k.digits.isEmpty())
        return std::nullopt;
    return k;
}

QString tripSheetStatus(int status)
{
    switch (status) {
    case 0: return QStringLiteral("Open dienst");
    case 1: return QStringLiteral("Afgesloten dienst");
    case 2: return QStringLiteral("Afgesloten ritstaat");
    default: return {};
    }
}

namespace {
QList<QVariantMap> vehicleRows(QSqlQuery q)
{
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toLower(), q.value(i));
        rows.append(row);
    }
    return rows;
}
} // namespace

QList<QVariantMap> vehicleTripSheets(platform::Db &db, int company, int wagId, int year, int month)
{
    const platform::Dialect &d = db.dialect();
    QString sql = QStringLiteral("select l.*, w.wag_kavri, w.wag_zoeker from ritstaten l inner join wagens w on w.wag_id = l.lsn_wag_id"
                                 " where l.lsn_wag_id = :wag and l.lsn_bdr_id = :company");
    QVariantMap binds{{QStringLiteral(":wag"), wagId}, {QStringLiteral(":company"), company}};
    if (month > 0) {
        sql += QStringLiteral(" and ") + d.datePart(platform::Dialect::Part::Month, QStringLiteral("l.lsn_aanvang")) + QStringLiteral(" = :month");
        binds.insert(QStringLiteral(":month"), month);
    }
    if (year > 0) {
        sql += QStringLiteral(" and ") + d.datePart(platform::Dialect::Part::Year, QStringLiteral("l.lsn_aanvang")) + QStringLiteral(" = :year");
        binds.insert(QStringLiteral(":year"), year);
    }
    return vehicleRows(db.exec(sql + QStringLiteral(" order by l.lsn_aanvang desc"), binds));
}

QList<QVariantMap> vehicleRentals(platform::Db &db, int company, int wagId)
{
    return vehicleRows(db.exec(QStringLiteral("select r.res_id, r.res_start, r.res_einddatum, r.res_naam_chauffeur, o.opd_opdracht"
                                              " from reserveringen r inner join opdrachten o on o.opd_id = r.res_order_id"
                                              " where r.res_wgn_id = :wag and r.res_bdr_id = :company and r.res_status <> 8"
                                              " order by r.res_start"),
                               {{QStringLiteral(":wag"), wagId}, {QStringLiteral(":company"), company}}));
}

QString boardComputerInfo(int labelCode, int logonMedium, int shiftType)
{
    if (labelCode != 562701)
        return {};
    static const char *const media[] = {"Onbekend", "Magneetkaart", "Chipkaart", "Cijfertoetsen", "BSN"};
    static const char *const shifts[] = {" / Taxi", " / Groepsvervoer", " / Woon/Werk", " / Garage", " / Overig taxi"};
    QString info = QLatin1String(logonMedium >= 0 && logonMedium <= 4 ? media[logonMedium] : "Onbekend");
    if (shiftType >= 0 && shiftType <= 4)
        info += QLatin1String(shifts[shiftType]);
    return info;
}

OdometerRange odometerRange(const QList<qint64> &odoStarts)
{
    qint64 low = 0, high = 0;
    for (qint64 v : odoStarts) {
        if (v == 0)
            continue;
        if (low == 0)
            low = v;
        if (high == 0)
            high = v;
        if (v > high)
            high = v;
        if (v < low)
            low = v;
    }
    // Thousandths of a kilometre.
    return {Decimal::fromUnits(low * 10), Decimal::fromUnits(high * 10), Decimal::fromUnits((high - low) * 10)};
}

int messageSpeed(const QString &xml)
{
    const qsizetype open = xml.indexOf(QLatin1String("<currentspeed>"));
    const qsizetype close = xml.indexOf(QLatin1String("</currentspeed>"));
    if (open < 0 || close < 0)
        return 0;
    const QString text = xml.mid(open + 14, close - open - 14);
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    // A reading of more than three figures is no speed of a road vehicle but a fault of the
    // terminal: it counts as none, and the sum never grows past what it can hold.
    constexpr int kHighestSpeed = 999;
    int speed = 0;
    for (; i < text.size() && text[i].isDigit(); ++i) {
        speed = speed * 10 + text[i].digitValue();
        if (speed > kHighestSpeed)
            return 0;
    }
    return speed;
}

SpeedFigures speedFigures(const QList<std::pair<QString, int>> &messages)
{
    qint64 speedSum = 0, delaySum = 0;
    int speeds = 0, delays = 0, highest = 0;
    for (const auto &[data, delay] : messages) {
        const int speed = messageSpeed(data);
        if (speed > 0) {
            speedSum += speed;
            ++speeds;
            highest = std::max(highest, speed);
        }
        if (delay > 0) {
            delaySum += delay;
            ++delays;
        }
    }
    SpeedFigures f;
    f.hoogste = QString::number(highest) + QStringLiteral(" Km/pU.");
    f.dataverkeer = delays > 0 ? QString::number(delaySum / delays) + QStringLiteral(" Sec.") : QStringLiteral("0 Sec.");
    f.gemiddeld = speeds > 0 ? QString::number(speedSum / speeds) + QStringLiteral(" Km/pU.") : QString();
    return f;
}

} // namespace fleet
