#include "postcode.h"

#include <platform/db.h>
#include <platform/http.h>
#include <platform/utils/xmltag.h>

#include <shell/services.h>

#include <QDate>
#include <QMutex>
#include <QSqlQuery>
#include <QUrlQuery>

#include <stdexcept>

namespace webservices {

namespace {

QMutex addressMutex;
QString serviceAddress = QStringLiteral("http://api.postcodedata.example");

// The referrer the service knows the program by.
const QString kReferrer = QStringLiteral("www.kavrizorvan.nl");

QString withoutBlanks(QString s)
{
    s.remove(QLatin1Char(' '));
    return s;
}

// The Hague's official name, with its leading apostrophe and s, is kept as "Den Haag".
QString hagueAsDenHaag(const QString &name)
{
    return name.toUpper().indexOf(QLatin1String("GRAVENHAGE")) > 0 ? QStringLiteral("Den Haag") : name;
}

QString withoutApostrophes(QString s)
{
    s.remove(QLatin1Char('\''));
    return s;
}

} // namespace

QString httpErrorStatus(int status)
{
    return QStringLiteral("De postcodedienst gaf een fout (HTTP %1)").arg(status);
}

QString postcodeServiceAddress()
{
    QMutexLocker lock(&addressMutex);
    return serviceAddress;
}

void setPostcodeServiceAddress(const QString &address)
{
    QMutexLocker lock(&addressMutex);
    serviceAddress = address;
}

PostcodeRequest requestPostcode(const QString &typed)
{
    PostcodeRequest r;
    r.postcode = withoutBlanks(typed);
    r.huisnr = r.postcode.mid(6).toInt();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("postcode"), r.postcode.left(6));
    query.addQueryItem(QStringLiteral("streetnumber"), QString::number(r.huisnr));
    query.addQueryItem(QStringLiteral("ref"), kReferrer);
    query.addQueryItem(QStringLiteral("type"), QStringLiteral("xml"));
    platform::HttpRequest request;
    request.url = postcodeServiceAddress() + QStringLiteral("/v1/postcode/?") + query.toString(QUrl::FullyEncoded);
    request.userAgent = "WebPost";
    const platform::HttpResponse http = platform::httpRequest(request);
    if (!http.ok)
        return r; // no answer: the status stays "..."
    if (!http.success()) {
        // An error page of the service is no answer of the register, whatever it holds.
        r.status = httpErrorStatus(http.status);
        return r;
    }
    const QString body = QString::fromUtf8(http.body);
    const auto tag = [&body](const char *name) { return platform::ReadXMLTag(body, QString::fromLatin1(name)); };
    r.status = tag("status");
    if (r.status != QLatin1String("ok"))
        return r;
    r.provincienaam = withoutApostrophes(tag("province"));
    r.plaatsnaam = hagueAsDenHaag(tag("municipality"));
    r.gemeentenaam = hagueAsDenHaag(withoutApostrophes(tag("city")));
    r.straatnaam = withoutApostrophes(tag("street"));
    r.wijkcode = tag("pnum");
    r.letters = tag("pchar");
    r.latitude = tag("lat");
    r.longitude = tag("lon");
    r.x = tag("rd_x");
    r.y = tag("rd_y");
    return r;
}

ZorvanWebservicesPostcode ZoekWebservicesPostcode(platform::Db &db, int company, const QString &postcode,
                                                  const ZorvanWebservicesPostcode &base, bool evenodd,
                                                  PostcodeRequest *shown)
{
    ZorvanWebservicesPostcode result = base;
    PostcodeRequest answer;
    answer.postcode = postcode;
    const auto done = [&] {
        if (shown)
            *shown = answer;
        return result;
    };
    if (withoutBlanks(postcode).toUpper().size() < 6) {
        answer.status = QStringLiteral("Ongeldige postcode");
        return done();
    }
    answer = requestPostcode(postcode.toUpper());
    if (answer.status != QLatin1String("ok"))
        return done();

    const std::optional<WebserviceAccount> account = webserviceAccount(db, company, QStringLiteral("P"));
    const bool insert = account && account->web_insert_data == 1;
    const bool update = account && account->web_update_data == 1;
    // An answer without a street or a city completes no address: it is neither stored nor
    // handed back, so no caller takes empty names for a found address.
    if ((!insert && !update) || answer.straatnaam.isEmpty() || answer.gemeentenaam.isEmpty())
        return done();

    // The register keeps the even numbers in series "1" and the odd ones in "0", as every
    // address form searches it: a row stored the other way round would never be found.
    const QVariantMap key = {{QStringLiteral(":parity"), evenodd ? QStringLiteral("0") : QStringLiteral("1")},
                             {QStringLiteral(":wijk"), answer.wijkcode},
                             {QStringLiteral(":letters"), answer.letters},
                             {QStringLiteral(":nr"), answer.huisnr}};
    const QString where = QStringLiteral(" where str_reeksindicatie = :parity and str_wijkcode = :wijk"
                                         " and str_lettercombinatie = :letters and str_huisnr_van = :nr"
                                         " and str_huisnr_tm = :nr");
    platform::Transaction tx(db);
    QSqlQuery found = db.exec(QStringLiteral("select str_id from straten") + where + QStringLiteral(" order by str_id"), key);
    const QVariant id = found.next() ? found.value(0) : QVariant();
    if (insert || id.isValid()) {
        const QString remark = (insert ? QStringLiteral("Aangemaakt via webdienst ") : QStringLiteral("Update via webdienst ")) +
                               QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
        QVariantMap values = key;
        values.insert({{QStringLiteral(":straat"), answer.straatnaam},
                       {QStringLiteral(":plaats"), hagueAsDenHaag(answer.plaatsnaam)},
                       {QStringLiteral(":gemeente"), hagueAsDenHaag(answer.gemeentenaam)},
                       {QStringLiteral(":code"), answer.wijkcode.toInt()},
                       {QStringLiteral(":provincie"), answer.provincienaam},
                       {QStringLiteral(":remark"), remark}});
        const QString columns = QStringLiteral(
            "str_wijkcode = :wijk, str_lettercombinatie = :letters, str_huisnr_van = :nr, str_huisnr_tm = :nr,"
            " str_reeksindicatie = :parity, str_straatnaam = :straat, str_straatnaam_ptt = :straat,"
            " str_straatnaam_nen = :straat, str_plaatsnaam = :plaats, str_plaatsnaam_ptt = :plaats,"
            " str_gemeentenaam = :gemeente, str_gemeentecode = :code, str_cebucocode = 0, str_provincienaam = :provincie,"
            " str_standplaats = 0, str_station = 0, str_ziekenhuis = 0, str_hotel = 0, str_school = 0, str_zone = 0,"
            " str_taxizone = 0, str_toelichting = :remark");
        if (id.isValid()) {
            values.insert(QStringLiteral(":id"), id);
            db.exec(QStringLiteral("update straten set ") + columns + QStringLiteral(" where str_id = :id"), values);
        } else {
            db.exec(QStringLiteral("insert into straten (str_wijkcode, str_lettercombinatie, str_huisnr_van, str_huisnr_tm,"
                                   " str_reeksindicatie, str_straatnaam, str_straatnaam_ptt, str_straatnaam_nen,"
                                   " str_plaatsnaam, str_plaatsnaam_ptt, str_gemeentenaam, str_gemeentecode,"
                                   " str_cebucocode, str_provincienaam, str_standplaats, str_station, str_ziekenhuis,"
                                   " str_hotel, str_school, str_zone, str_taxizone, str_toelichting)"
                                   " values (:wijk, :letters, :nr, :nr, :parity, :straat, :straat, :straat, :plaats,"
                                   " :plaats, :gemeente, :code, 0, :provincie, 0, 0, 0, 0, 0, 0, 0, :remark)"),
                    values);
        }
    }
    // The result comes from the register row as it now stands; when updating only and the
    // register has no row for the number, from the service's answer itself.
    QSqlQuery row = db.exec(QStringLiteral("select str_provincienaam, str_plaatsnaam, str_gemeentenaam, str_straatnaam,"
                                           " str_huisnr_van, str_huisnr_tm from straten") + where +
                                QStringLiteral(" order by str_id"),
                            key);
    const bool stored = row.next();
    tx.commit();
    result.provincienaam = stored ? row.value(0).toString() : answer.provincienaam;
    result.plaatsnaam = stored ? row.value(1).toString() : answer.plaatsnaam;
    result.gemeentenaam = stored ? row.value(2).toString() : answer.gemeentenaam;
    result.straatnaam = stored ? row.value(3).toString() : answer.straatnaam;
    result.huisnr_van = stored ? row.value(4).toInt() : answer.huisnr;
    result.huisnr_tm = stored ? row.value(5).toInt() : answer.huisnr;
    result.comstatus = answer.status.toUpper();
    if (insert) {
        bool latOk = false, lonOk = false;
        const double lat = answer.latitude.toDouble(&latOk);
        const double lon = answer.longitude.toDouble(&lonOk);
        if (!latOk || !lonOk)
            throw std::runtime_error(QStringLiteral("'%1' is geen geldige coördinaat").arg(latOk ? answer.longitude : answer.latitude).toStdString());
        result.latitude = lat;
        result.longitude = lon;
    }
    return done();
}

ZorvanWebservicesPostcode ZoekWebservicesPostcode(QWidget *, const QString &postcode, bool odd)
{
    shell::Session &s = shell::session();
    return ZoekWebservicesPostcode(s.db(), s.company(), postcode, {}, odd);
}

} // namespace webservices
