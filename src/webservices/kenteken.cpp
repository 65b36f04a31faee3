#include "kenteken.h"

#include <platform/db.h>
#include <platform/http.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>
#include <QSqlQuery>

#include <stdexcept>

namespace webservices {

namespace {

QMutex rdwMutex;
QString rdwAddress = QStringLiteral("http://api.rdwdata.example");

QString text(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d);
    }
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null: return QString();
    default: return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    }
}

// The leading whole number of a text; 0 when it does not start with a digit.
int leadingNumber(const QString &s)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+"));
    return digits.match(s.trimmed()).captured().toInt();
}

// "yyyy-mm-dd..." as a date; nothing when empty or a part is 0; an error when no such day.
std::optional<QDateTime> registerDate(const QString &value)
{
    if (value.isEmpty())
        return std::nullopt;
    const int y = value.mid(0, 4).toInt(), m = value.mid(5, 2).toInt(), d = value.mid(8, 2).toInt();
    if (y <= 0 || m <= 0 || d <= 0)
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        throw std::runtime_error(QStringLiteral("'%1' is geen geldige datum").arg(value.left(10)).toStdString());
    return QDateTime(date, QTime(0, 0));
}

} // namespace

const QStringList &rdwKeys()
{
    static const QStringList keys = {
        QStringLiteral("Kenteken"), QStringLiteral("Eerstekleur"), QStringLiteral("Merk"), QStringLiteral("Handelsbenaming"),
        QStringLiteral("Voertuigsoort"), QStringLiteral("Aantalcilinders"), QStringLiteral("Cilinderinhoud"),
        QStringLiteral("Aantalzitplaatsen"), QStringLiteral("Aantalstaanplaatsen"), QStringLiteral("VervaldatumAPK"),
        QStringLiteral("Datumaanvangtenaamstelling"), QStringLiteral("Datumeerstetoelating"), QStringLiteral("Hoofdbrandstof"),
        QStringLiteral("CO2uitstootgecombineerd"), QStringLiteral("BPM"), QStringLiteral("Vermogen"),
        QStringLiteral("Catalogusprijs"), QStringLiteral("DatumeersteafgifteNederland"),
        QStringLiteral("WAMverzekerdgeregistreerd"), QStringLiteral("Inrichting"), QStringLiteral("Zuinigheidslabel"),
        QStringLiteral("Brandstofverbruikbuitenweg"), QStringLiteral("Brandstofverbruikstad"),
        QStringLiteral("Brandstofverbruikgecombineerd"), QStringLiteral("Milieuclassificatie"),
        QStringLiteral("Retrofitroetfilter"), QStringLiteral("Massarijklaar"), QStringLiteral("Massaleegvoertuig"),
        QStringLiteral("Wachtopkeuren"), QStringLiteral("G3installatie")};
    return keys;
}

QString RdwAnswer::value(const QString &key) const
{
    if (resource)
        for (const auto &[k, v] : *resource)
            if (k == key)
                return v;
    return {};
}

QString rdwServiceAddress()
{
    QMutexLocker lock(&rdwMutex);
    return rdwAddress;
}

void setRdwServiceAddress(const QString &address)
{
    QMutexLocker lock(&rdwMutex);
    rdwAddress = address;
}

QString rdwErrorText(int status)
{
    return QStringLiteral("Het kentekenregister gaf een fout (HTTP %1)").arg(status);
}

QString normalisedPlate(const QString &plate)
{
    return plate.trimmed().toLower().remove(QLatin1Char('-'));
}

std::optional<RdwAnswer> requestPlate(const QString &plate)
{
    platform::HttpRequest request;
    request.method = "POST";
    request.url = rdwServiceAddress() + QStringLiteral("/kentekens/") +
                  QString::fromLatin1(QUrl::toPercentEncoding(normalisedPlate(plate)));
    const platform::HttpResponse http = platform::httpRequest(request);
    if (!http.ok)
        return std::nullopt;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(http.body, &parseError);
    RdwAnswer answer;
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("error")).isObject()) {
        const QJsonObject error = root.value(QStringLiteral("error")).toObject();
        answer.status = text(error.value(QStringLiteral("code")));
        answer.message = text(error.value(QStringLiteral("message")));
    }
    // An HTTP error is a failure whatever the body holds: never "OK", and no vehicle data.
    if (!http.success()) {
        if (answer.status.isEmpty() || answer.status == QLatin1String("OK"))
            answer.status = QString::number(http.status);
        if (answer.message.isEmpty())
            answer.message = rdwErrorText(http.status);
        return answer;
    }
    if (parseError.error != QJsonParseError::NoError)
        throw std::runtime_error(
            QStringLiteral("Onleesbaar antwoord van het kentekenregister (%1)").arg(parseError.errorString()).toStdString());
    if (!doc.isObject())
        throw RdwNotAnObject("Het kentekenregister gaf geen JSON-object terug");
    if (root.value(QStringLiteral("resource")).isObject()) {
        const QJsonObject resource = root.value(QStringLiteral("resource")).toObject();
        QList<QPair<QString, QString>> values;
        for (const QString &key : rdwKeys()) {
            if (!resource.contains(key)) {
                answer.resourceError = QStringLiteral("Het kentekenregister gaf geen %1").arg(key);
                break;
            }
            QString v = text(resource.value(key));
            if (key.startsWith(QLatin1String("Datum")) || key == QLatin1String("VervaldatumAPK"))
                v = v.left(10);
            values.append({key, v});
        }
        answer.resource = values;
    }
    return answer;
}

void storeVehicleFromRegister(platform::Db &db, int company, const RdwAnswer &a, bool overwriteSeats)
{
    const QString plate = a.value(QStringLiteral("Kenteken"));
    const QString model = a.value(QStringLiteral("Handelsbenaming"));
    // Dates first: a day that does not exist stops before anything is written.
    const std::optional<QDateTime> apk = registerDate(a.value(QStringLiteral("VervaldatumAPK")));
    const std::optional<QDateTime> registered = registerDate(a.value(QStringLiteral("Datumaanvangtenaamstelling")));
    const std::optional<QDateTime> firstUse = registerDate(a.value(QStringLiteral("Datumeerstetoelating")));

    platform::Transaction tx(db);
    // The company's constants row is locked for the transaction, so two workstations adding a
    // vehicle never take the same vehicle number.
    db.exec(QStringLiteral("update constanten set con_bdr_id = con_bdr_id where con_bdr_id = :b"), {{QStringLiteral(":b"), company}});
    QSqlQuery found = db.exec(QStringLiteral("select wag_id from wagens where wag_bdr_id = :b and (wag_kenteken = :plate"
                                             " or wag_kenteken = :bare) order by wag_id"),
                              {{QStringLiteral(":b"), company}, {QStringLiteral(":plate"), plate},
                               {QStringLiteral(":bare"), QString(plate).remove(QLatin1Char('-'))}});
    QVariant id = found.next() ? found.value(0) : QVariant();
    const bool existing = id.isValid();
    if (!existing) {
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        const int number = db.scalar(QStringLiteral("select coalesce(max(wag_kavri), 0) + 1 from wagens where wag_bdr_id = :b"),
                                     {{QStringLiteral(":b"), company}})
                               .toInt();
        id = db.insert(
            QStringLiteral(
                "insert into wagens (wag_rol_lopers, wag_lopers, wag_groep, wag_actief, wag_wagenplanner, wag_voorplanning,"
                " wag_gps, wag_dat_id, wag_kavri, wag_bdr_id, wag_kenteken, wag_vergunning, wag_apk, wag_tx_laatste,"
                " wag_tx_controle1, wag_vervangdatum, wag_europallet, wag_blokpallet, wag_pallet, wag_max_hoogte,"
                " wag_max_lengte, wag_max_breedte, wag_laadklep, wag_vermogen, wag_bpm, wag_kost_per_minuut, wag_kost_per_km,"
                " wag_rolstoel_lift, wag_kostenplaats, wag_uurkosten, wag_online_verhuur, wag_verhuur, wag_staanplaatsen,"
                " wag_vlag, wag_verhuur_km, wag_km_huidig_jaar, wag_tx_verlichting, wag_tx_olie, wag_tx_remvloeistof,"
                " wag_tx_stuurbekrachtiging, wag_tx_koelwater, wag_tx_ruitenwisser, wag_tx_brandstof, wag_tx_banden,"
                " wag_tx_banden_spanning, wag_tx_schadevrij, wag_tx_boorddocumenten, wag_subcentrale, wag_nooitplannen,"
                " wag_transponder, wag_anywhere_actief, wag_verzekering, wag_polisnummer, wag_tx_sticker, wag_rijbewijs,"
                " wag_lease_maatschappij, wag_lease_telefoon, wag_lease_contract, wag_lease_contact, wag_vergunningsnummer,"
                " wag_tunnelpasje, wag_radiocode, wag_pseudoniem, wag_anywhere, wag_chassisnummer, wag_omschrijving)"
                " values (2, 4, 1, 1, 1, 1, 1, 1, :nr, :b, :plate, :year, :year, :today, :today, :three, 0, 0, 0, 0, 0, 0, 0,"
                " 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', '', '', '', '',"
                " '', '', '', '', '', '', '', '', :merk) returning wag_id"),
            {{QStringLiteral(":nr"), number},
             {QStringLiteral(":b"), company},
             {QStringLiteral(":plate"), plate.toUpper()},
             {QStringLiteral(":year"), today.addDays(365)},
             {QStringLiteral(":today"), today},
             {QStringLiteral(":three"), today.addDays(1095)},
             {QStringLiteral(":merk"), a.value(QStringLiteral("Merk"))}});
    }
    QVariantMap values = {{QStringLiteral(":id"), id},
                          {QStringLiteral(":plate"), plate.toUpper()},
                          {QStringLiteral(":merk"), a.value(QStringLiteral("Merk"))},
                          {QStringLiteral(":model"), model},
                          {QStringLiteral(":kleuren"), a.value(QStringLiteral("Eerstekleur"))},
                          {QStringLiteral(":brandstof"), a.value(QStringLiteral("Hoofdbrandstof"))},
                          {QStringLiteral(":cyl"), leadingNumber(a.value(QStringLiteral("Aantalcilinders")))},
                          {QStringLiteral(":inhoud"), leadingNumber(a.value(QStringLiteral("Cilinderinhoud")))},
                          {QStringLiteral(":massa"), leadingNumber(a.value(QStringLiteral("Massaleegvoertuig")))},
                          {QStringLiteral(":co2"), leadingNumber(a.value(QStringLiteral("CO2uitstootgecombineerd")))},
                          {QStringLiteral(":pseudo"), model.left(40)}};
    QString sql = QStringLiteral("update wagens set wag_kenteken = :plate, wag_merk = :merk, wag_model = :model,"
                                 " wag_kleuren = :kleuren, wag_brandstof = :brandstof, wag_cylinders = :cyl,"
                                 " wag_cylinder_capaciteit = :inhoud, wag_gewicht_massa = :massa, wag_co2 = :co2,"
                                 " wag_pseudoniem = case when coalesce(wag_pseudoniem, '') = '' then :pseudo else wag_pseudoniem end");
    if (existing && overwriteSeats) {
        sql += QStringLiteral(", wag_staanplaatsen = :staan, wag_lopers = :zit");
        values.insert(QStringLiteral(":staan"), leadingNumber(a.value(QStringLiteral("Aantalstaanplaatsen"))));
        values.insert(QStringLiteral(":zit"), leadingNumber(a.value(QStringLiteral("Aantalzitplaatsen"))));
    }
    if (apk) {
        sql += QStringLiteral(", wag_apk_datum = :apk, wag_apk = :apk");
        values.insert(QStringLiteral(":apk"), *apk);
    }
    if (registered) {
        sql += QStringLiteral(", wag_datum_laatste_registratie = :reg");
        values.insert(QStringLiteral(":reg"), *registered);
    }
    if (firstUse) {
        sql += QStringLiteral(", wag_datum_eerste_gebruik = :eerste");
        values.insert(QStringLiteral(":eerste"), *firstUse);
    }
    db.exec(sql + QStringLiteral(" where wag_id = :id"), values);
    tx.commit();
}

QStringList activePlates(platform::Db &db, int company)
{
    QStringList plates;
    QSqlQuery q = db.exec(QStringLiteral("select wag_kenteken from wagens where wag_bdr_id = :b and wag_actief = 1"
                                         " and wag_kenteken <> '' order by wag_kavri"),
                          {{QStringLiteral(":b"), company}});
    while (q.next())
        plates.append(q.value(0).toString());
    return plates;
}

} // namespace webservices
