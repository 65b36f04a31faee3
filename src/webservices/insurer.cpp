#include "insurer.h"

#include "contracts.h"

#include <shell/services.h>

#include "programfolder.h"

#include <platform/atomicfile.h>
#include <platform/failuretext.h>
#include <platform/db.h>
#include <platform/log.h>
#include <platform/money.h>
#include <platform/prompts.h>
#include <platform/utils/xmltag.h>

#include <QDateTime>
#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

#include <stdexcept>

namespace webservices {

namespace {

const QString kOwner = QStringLiteral("018");
const QString kCrlf = QStringLiteral("\r\n");

QString esc(const QString &value)
{
    return value.toHtmlEscaped();
}

QString element(const QString &name, const QString &value)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, esc(value));
}

QString oneLine(const QString &version, const InsurerSettings &s, const QString &action, const QString &inner)
{
    return QStringLiteral("<kwp version=\"%1\"><header>").arg(version) + element(QStringLiteral("username"), s.user) +
           element(QStringLiteral("password"), s.password) + QStringLiteral("</header><body><action>") +
           element(QStringLiteral("name"), action) + inner + QStringLiteral("</action></body></kwp>");
}

// The trip messages go as lines: every start and end tag of the frame, and every value, a line of its own.
QString lines(const QString &version, const InsurerSettings &s, const QString &action, const QStringList &trip)
{
    QStringList out = {QStringLiteral("<kwp version=\"%1\">").arg(version), QStringLiteral("<header>"),
                       element(QStringLiteral("username"), s.user), element(QStringLiteral("password"), s.password),
                       QStringLiteral("</header>"), QStringLiteral("<body>"), QStringLiteral("<action>"),
                       element(QStringLiteral("name"), action), QStringLiteral("<trip>")};
    out += trip;
    out += {QStringLiteral("</trip>"), QStringLiteral("</action>"), QStringLiteral("</body>"), QStringLiteral("</kwp>")};
    return out.join(kCrlf) + kCrlf;
}

QString tag(const QString &text, const QString &name)
{
    return platform::ReadXMLTag(text, name);
}

QString noAmpersand(const QString &v)
{
    return QString(v).replace(QLatin1Char('&'), QLatin1Char(' '));
}

QString stamp(const QDateTime &dt)
{
    return dt.isValid() ? dt.toString(QStringLiteral("yyyyMMddHHmmss")) : QString();
}

void log(int ride, const QString &text)
{
    shell::host().LogTransactie(0, ride, 0, 0, 86, text);
}

// The last trip request and its answer, in the program folder, readable by the owner only.
void writeExchangeFile(const char *name, const QString &text)
{
    const QString path = QDir(programFolder()).filePath(QString::fromLatin1(name));
    if (const QString failure = platform::writeOwnerOnlyFileAtomically(path, text.toUtf8()); !failure.isEmpty())
        platform::logLine(failure);
}

void statusBox(QWidget *parent, const QString &text)
{
    platform::warning(parent, text, QStringLiteral("Achmea status"));
}

// Shows and logs each error item; true when there was none.
bool reportErrors(QWidget *parent, const QString &answer, int ride, bool logThem)
{
    const QStringList errors = listItems(answer, QStringLiteral("errors"), QStringLiteral("error"));
    for (const QString &item : errors) {
        // The first error element inside the item, not the item itself.
        const QString text = tag(item.mid(7), QStringLiteral("error"));
        statusBox(parent, text);
        if (logThem)
            log(ride, text);
    }
    return errors.isEmpty();
}

} // namespace

InsurerSettings insurerSettings(platform::Db &db, int company)
{
    InsurerSettings s;
    QSqlQuery q = db.exec(QStringLiteral("select con_achmea_soap, con_achmea_inlognaam, con_achmea_wachtwoord,"
                                         " con_achmea_bookingcontractorid, con_achmea_executingcontractorid,"
                                         " con_uzovi_achmea, con_achmea_standaard_tarief from constanten where con_bdr_id = :b"),
                          {{QStringLiteral(":b"), company}});
    if (q.next()) {
        // A line break kept in the stored address would make every request fail.
        s.endpoint = q.value(0).toString().remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).trimmed();
        s.user = q.value(1).toString();
        s.password = q.value(2).toString();
        s.bookingContractor = q.value(3).toString();
        s.executingContractor = q.value(4).toString();
        s.uzovi = q.value(5).toInt();
        s.standardTariff = q.value(6).toInt();
    }
    return s;
}

QString productsRequest(const InsurerSettings &s)
{
    return oneLine(QStringLiteral("1.0"), s, QStringLiteral("RetrieveProducts"), QString());
}

namespace {

QString searchParameters(const QStringList &filled)
{
    return QStringLiteral("<searchparameters>") + filled.join(QString()) +
           QStringLiteral("<clientID></clientID><lastName></lastName><birthdatetime></birthdatetime><Addresscity></Addresscity>"
                          "</searchparameters>");
}

} // namespace

QString searchClientRequest(const InsurerSettings &s, int product, const QString &clientNumber, const QString &bsn)
{
    return oneLine(QStringLiteral("1.0"), s, QStringLiteral("SearchClient"),
                   searchParameters({element(QStringLiteral("productID"), QString::number(product)),
                                     element(QStringLiteral("clientNumber"), clientNumber),
                                     element(QStringLiteral("civilianNumber"), bsn)}));
}

QString searchAuthorisationRequest(const InsurerSettings &s, int product, const QString &referenceDate,
                                   const QString &clientNumber, const QString &bsn)
{
    return oneLine(QStringLiteral("1.3"), s, QStringLiteral("searchAuthorisation"),
                   searchParameters({element(QStringLiteral("productID"), QString::number(product)),
                                     element(QStringLiteral("referencedate"), referenceDate),
                                     element(QStringLiteral("clientNumber"), clientNumber),
                                     element(QStringLiteral("civilianNumber"), bsn)}));
}

QString tripRequest(platform::Db &db, int company, const InsurerSettings &s, const QString &name, int ride, int product)
{
    QSqlQuery q = db.exec(QStringLiteral("select * from planning inner join machtigingen on mac_nummer = pla_machtiging"
                                         " where pla_id = :id and pla_bdr_id = :b"),
                          {{QStringLiteral(":id"), ride}, {QStringLiteral(":b"), company}});
    if (!q.next())
        return {};
    const auto v = [&q](const char *column) { return q.value(QString::fromLatin1(column)); };
    const auto t = [&v](const char *column) { return v(column).toString(); };
    QSqlQuery r = db.exec(QStringLiteral("select * from reizigers where rei_id = :id"), {{QStringLiteral(":id"), v("pla_reiziger")}});
    const bool traveller = r.next();
    const auto rt = [&](const char *column) { return traveller ? r.value(QString::fromLatin1(column)).toString() : QString(); };
    const int gender = traveller ? r.value(QStringLiteral("re_geslacht")).toInt() : 0;
    QStringList trip;
    const auto add = [&trip](const char *element_, const QString &value) { trip << element(QString::fromLatin1(element_), value); };
    if (name == QLatin1String("UpdateTrip"))
        add("id", t("pla_extern_ritnummer"));
    add("externalid", t("pla_id"));
    add("bookingcontractorid", s.bookingContractor);
    add("executingcontractorid", s.executingContractor);
    add("productid", QString::number(product));
    add("timeanchor", QStringLiteral("1"));
    add("fromdatetime", stamp(v("pla_datumtijd").toDateTime()));
    add("fromname", noAmpersand(t("pla_oph_syn").isEmpty() ? t("pla_ophstraat") : t("pla_oph_syn")));
    add("fromcity", noAmpersand(t("pla_ophstad")));
    add("fromstreet", noAmpersand(t("pla_ophstraat")));
    add("fromnumber", t("pla_ophnummer"));
    add("fromnumberextrainformation", t("pla_ophnummertoe"));
    add("fromzip", t("pla_ophpostcode").remove(QLatin1Char(' ')));
    add("fromdescription", t("pla_oph_land"));
    add("fromcountrycode", t("pla_oph_land"));
    add("frommunicipality", t("pla_frommunicipality"));
    add("fromregion", t("pla_fromregion"));
    add("destinationname", noAmpersand(t("pla_bes_syn").isEmpty() ? t("pla_besstraat") : t("pla_bes_syn")));
    add("destinationcity", noAmpersand(t("pla_beststad")));
    add("destinationstreet", noAmpersand(t("pla_besstraat")));
    add("destinationnumber", t("pla_bestnummer"));
    add("destinationnumberextrainformation", t("pla_bestnummertoe"));
    add("destinationzip", t("pla_bestpostcode").remove(QLatin1Char(' ')));
    add("destinationdescription", t("pla_best_land"));
    add("destinationcountrycode", t("pla_best_land"));
    add("destinationmunicipality", t("pla_tomunicipality"));
    add("destinationregion", t("pla_toregion"));
    add("vehicletypeid", QStringLiteral("1"));
    add("passengers", QString::number(v("pla_lopers").toInt() + v("pla_rollers").toInt()));
    add("callbacknumber", t("pla_telefoon"));
    add("externalresourceid", t("pla_planning_kavri"));
    add("tripexternalcomment", noAmpersand(t("pla_opmerking")));
    add("qualitylevel", QStringLiteral("1"));
    trip << QStringLiteral("<client>");
    add("id", rt("rei_extern"));
    add("birthdatetime", traveller ? stamp(r.value(QStringLiteral("rei_gebdatum")).toDateTime()) : QString());
    add("civiliannumber", rt("rei_bsn"));
    add("number", rt("rei_zf_nummer"));
    add("title", QString());
    add("fnp", rt("rei_tussenvoegsel"));
    add("initials", rt("rei_voorletters"));
    add("firstname", rt("rei_voornaam"));
    add("lastname", rt("rei_naam"));
    add("gender", gender == 1 ? QStringLiteral("M") : gender == 2 ? QStringLiteral("F") : QStringLiteral("U"));
    add("phone", t("pla_telefoon"));
    add("mobile", t("pla_smsnummer"));
    add("combination", rt("rei_combineren"));
    add("comment", rt("rei_toelichting"));
    trip << QStringLiteral("</client>") << QStringLiteral("<authorisation>");
    add("id", t("mac_achmea"));
    add("externalid", t("pla_machtiging"));
    add("externalid2", t("pla_id"));
    trip << QStringLiteral("</authorisation>") << QStringLiteral("<vialocations>") << QStringLiteral("</vialocations>")
         << QStringLiteral("<accessibilityequipments>") << QStringLiteral("</accessibilityequipments>");
    return lines(QStringLiteral("2.3"), s, name, trip);
}

QString cancelTripRequest(const InsurerSettings &s, qint64 insurerTrip, int ride, const QString &reason)
{
    return lines(QStringLiteral("1.5"), s, QStringLiteral("cancelTrip"),
                 {element(QStringLiteral("id"), QString::number(insurerTrip)),
                  element(QStringLiteral("externalid"), QString::number(ride)), element(QStringLiteral("comment"), reason)});
}

InsurerVerdict judgeAnswer(const QString &answer, const QString &action, QString *error)
{
    const QString status = tag(answer, QStringLiteral("status"));
    if (tag(answer, QStringLiteral("name")) != action)
        return InsurerVerdict::Ignored;
    if (status == QLatin1String("500")) {
        if (error)
            *error = tag(answer, QStringLiteral("error"));
        return InsurerVerdict::Refused;
    }
    return status == QLatin1String("200") ? InsurerVerdict::Accepted : InsurerVerdict::Ignored;
}

QStringList listItems(const QString &text, const QString &list, const QString &item)
{
    QString work = tag(text, list);
    QStringList items;
    const QString open = QLatin1Char('<') + item + QLatin1Char('>');
    const QString close = QStringLiteral("</") + item + QLatin1Char('>');
    for (;;) {
        const int start = work.indexOf(open);
        const int end = work.indexOf(close);
        if (start < 0 || end < 0 || end < start)
            break;
        items.append(work.mid(start, end + close.size() - start));
        work = work.mid(end + close.size());
    }
    return items;
}

QList<QPair<int, QString>> readProducts(const QString &answer)
{
    QList<QPair<int, QString>> products;
    for (const QString &p : listItems(answer, QStringLiteral("products"), QStringLiteral("product")))
        products.append({tag(p, QStringLiteral("id")).toInt(), tag(p, QStringLiteral("name"))});
    return products;
}

QString CheckString(const QString &value)
{
    return QString(value).replace(QLatin1Char(','), QLatin1Char(' ')).replace(QLatin1Char('\''), QLatin1Char(' '));
}

QString insurerRequest(const QString &endpoint, const QString &xml)
{
    namespace soap = platform::soap;
    const soap::ContractDesc &c = *contracts::contract(QStringLiteral("insurer"));
    const soap::ObjectPtr in = soap::newRequest(c, QStringLiteral("xmlRequest"));
    in->set(QStringLiteral("xml"), xml);
    soap::CallOptions options;
    options.endpoint = endpoint;
    if (endpoint.trimmed().isEmpty())
        throw std::runtime_error("Geen adres van de Achmea koppeling ingesteld");
    const soap::CallResult r = soap::invoke(c, QStringLiteral("xmlRequest"), *in, {}, options);
    if (!r && r.fault)
        throw std::runtime_error(QStringLiteral("Achmea koppeling: %1").arg(r.error).toStdString());
    if (!r)
        throw std::runtime_error(unreachableText(r.error).toStdString());
    return r.answer->text(QStringLiteral("xmlRequestReturn"));
}

bool CalcCreUpdTrip(QWidget *parent, platform::Db &db, int company, const QString &name, int ride, int product)
{
    const InsurerSettings s = insurerSettings(db, company);
    const QString request = tripRequest(db, company, s, name, ride, product);
    if (request.isEmpty()) {
        // The trip carries the ride's authorisation; without one there is nothing to offer.
        const bool rideThere = db.scalar(QStringLiteral("select count(*) from planning where pla_id = :id and pla_bdr_id = :b"),
                                         {{QStringLiteral(":id"), ride}, {QStringLiteral(":b"), company}})
                                   .toInt() > 0;
        statusBox(parent, rideThere ? noAuthorisationText(ride) : QStringLiteral("De rit %1 werd niet gevonden").arg(ride));
        return false;
    }
    // The exchange is kept for inquiries, without the account's password.
    writeExchangeFile(kTripRequestFile, QString(request).replace(element(QStringLiteral("password"), s.password),
                                                                 element(QStringLiteral("password"), QStringLiteral("********"))));
    QString answer;
    try {
        answer = insurerRequest(s.endpoint, request);
    } catch (const std::exception &e) {
        writeExchangeFile(kTripAnswerFile, QString());
        log(ride, platform::failureText(e));
        return false;
    }
    writeExchangeFile(kTripAnswerFile, answer);
    QString refusal;
    const InsurerVerdict verdict = judgeAnswer(answer, name, &refusal);
    if (verdict == InsurerVerdict::Refused)
        statusBox(parent, refusal);
    if (verdict != InsurerVerdict::Accepted)
        return verdict == InsurerVerdict::Ignored;
    const bool clean = reportErrors(parent, answer, ride, true);
    QString source = answer;
    if (clean) {
        const QString trip = tag(answer, QStringLiteral("trip"));
        const qint64 id = tag(trip, QStringLiteral("id")).toLongLong();
        // The price in cents plus 6 %: price / 100 * 1.06, at four decimals.
        const platform::Money price = platform::Money::parse(tag(trip, QStringLiteral("price")).trimmed()).value_or(platform::Money());
        const platform::Money amount = price.mulDiv(106, 10000).value_or(platform::Money());
        QString sql = QStringLiteral("update planning set pla_bedrag = :bedrag");
        QVariantMap binds = {{QStringLiteral(":bedrag"), amount.toVariant()}, {QStringLiteral(":id"), ride},
                             {QStringLiteral(":b"), company}, {QStringLiteral(":owner"), kOwner}};
        if (name == QLatin1String("CreateTrip")) {
            sql += QStringLiteral(", pla_extern_ritnummer = :trip, pla_extern = :trip");
            binds.insert(QStringLiteral(":trip"), id);
        }
        // Only the company's insurer ride is changed; a ride gone meanwhile is told, not written.
        platform::Transaction tx(db);
        QSqlQuery q = db.exec(sql + QStringLiteral(" where pla_id = :id and pla_bdr_id = :b and pla_eigenaar = :owner"), binds);
        if (q.numRowsAffected() != 1) {
            statusBox(parent, QStringLiteral("De rit %1 is niet meer aanwezig; het antwoord van Achmea is niet opgeslagen").arg(ride));
            return false;
        }
        tx.commit();
        statusBox(parent, QStringLiteral("Ritopdracht werd aangeboden onder nummer %1").arg(id));
        source = trip;
    }
    const QString codeMessage = tag(source, QStringLiteral("code")) + QStringLiteral(": ") + tag(source, QStringLiteral("message"));
    shell::host().ZorvanPOPUP(QStringLiteral("Achmea SOAP diensten"), codeMessage);
    log(ride, codeMessage);
    return clean;
}

namespace {

bool cancel(QWidget *parent, const InsurerSettings &s, qint64 insurerTrip, int ride, const QString &reason, bool logIt)
{
    const QString answer = insurerRequest(s.endpoint, cancelTripRequest(s, insurerTrip, ride, reason));
    QString refusal;
    const InsurerVerdict verdict = judgeAnswer(answer, QStringLiteral("cancelTrip"), &refusal);
    if (verdict == InsurerVerdict::Refused)
        statusBox(parent, refusal);
    if (verdict != InsurerVerdict::Accepted)
        return false;
    const bool clean = reportErrors(parent, answer, ride, logIt);
    const QString trip = tag(answer, QStringLiteral("trip"));
    const QString codeMessage = tag(trip, QStringLiteral("code")) + QStringLiteral(": ") + tag(trip, QStringLiteral("message"));
    if (logIt)
        log(ride, codeMessage);
    shell::host().ZorvanPOPUP(QStringLiteral("Achmea SOAP diensten"), codeMessage);
    return clean;
}

} // namespace

bool CancelTrip(QWidget *parent, platform::Db &db, int company, int ride, const QString &reason)
{
    const QVariant trip = db.scalar(QStringLiteral("select pla_extern_ritnummer from planning where pla_id = :id and pla_bdr_id = :b"),
                                    {{QStringLiteral(":id"), ride}, {QStringLiteral(":b"), company}});
    if (!trip.isValid())
        return false;
    return cancel(parent, insurerSettings(db, company), trip.toLongLong(), ride, reason, true);
}

bool CancelTripExtra(QWidget *parent, platform::Db &db, int company, int ride, qint64 insurerTrip, const QString &reason)
{
    return cancel(parent, insurerSettings(db, company), insurerTrip, ride, reason, false);
}

QString unreachableText(const QString &why)
{
    return QStringLiteral("De Achmea koppeling is niet bereikbaar: %1").arg(why);
}

QString noAuthorisationText(int ride)
{
    return QStringLiteral("De rit %1 heeft geen machtiging; de ritopdracht kan niet bij Achmea aangeboden worden").arg(ride);
}

QString noDebtorText(const QString &authorisation, const QString &bsn)
{
    return QStringLiteral("Machtiging %1 werd niet opgeslagen: er is geen debiteur met BSN %2").arg(authorisation, bsn);
}

QDateTime CheckdateZorvandate(const QString &text)
{
    const QDate d(text.mid(0, 4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    return QDateTime(d, QTime(text.mid(8, 2).toInt(), text.mid(10, 2).toInt()));
}

QString nineDigits(const QString &number)
{
    return number.rightJustified(9, QLatin1Char('0')).right(9);
}

namespace {

QString cleaned(const QString &item, const char *name)
{
    return CheckString(tag(item, QString::fromLatin1(name)));
}

} // namespace

bool SearchAuthorisation(QWidget *parent, platform::Db &db, int company, const QString &clientNumber,
                         const QString &civilianNumber, int product, const QString &referenceDate)
{
    const InsurerSettings s = insurerSettings(db, company);
    const QString answer = insurerRequest(s.endpoint, searchAuthorisationRequest(s, product, referenceDate, clientNumber, civilianNumber));
    QString refusal;
    const InsurerVerdict verdict = judgeAnswer(answer, QStringLiteral("searchAuthorisation"), &refusal);
    if (verdict == InsurerVerdict::Refused)
        statusBox(parent, refusal);
    if (verdict != InsurerVerdict::Accepted)
        return true;
    for (const QString &a : listItems(answer, QStringLiteral("authorisations"), QStringLiteral("authorisation"))) {
        const QString bsn = nineDigits(cleaned(a, "civiliannumber"));
        const QVariant traveller = db.scalar(QStringLiteral("select min(rei_id) from reizigers where rei_bdr_id = :b and rei_bsn = :bsn"),
                                             {{QStringLiteral(":b"), company}, {QStringLiteral(":bsn"), bsn}});
        // An authorisation belongs to a debtor: without one of that citizen number it is not
        // stored (a row without a traveller would come back on every fetch).
        if (traveller.isNull() || !traveller.isValid()) {
            platform::information(parent, noDebtorText(cleaned(a, "externalid"), bsn), QStringLiteral("Controle gegevens"));
            continue;
        }
        const QString uzovi = cleaned(a, "uzovicode").trimmed();
        if (!uzovi.isEmpty())
            db.exec(QStringLiteral("update reizigers set rei_uzovi = :u, rei_eigenaar = :owner where rei_id = :id and rei_bdr_id = :b"),
                    {{QStringLiteral(":u"), uzovi.toInt()}, {QStringLiteral(":owner"), kOwner}, {QStringLiteral(":id"), traveller},
                     {QStringLiteral(":b"), company}});
        const QString code = cleaned(a, "declarationcode");
        const QVariant service = db.scalar(QStringLiteral("select min(red_id) from redenen where red_code = :c"),
                                           {{QStringLiteral(":c"), code.toInt()}});
        if (service.isNull() || !service.isValid()) {
            platform::information(parent, QStringLiteral("Aandacht: prestatiecode werd niet gevonden - ") + code,
                                  QStringLiteral("Controle gegevens"));
            return false;
        }
        const QVariant referrer = db.scalar(QStringLiteral("select min(ver_id) from verwijzers where ver_code = 9900"));
        const QString number = cleaned(a, "externalid");
        const QDateTime start = CheckdateZorvandate(cleaned(a, "startdatetime"));
        const QDateTime end = CheckdateZorvandate(cleaned(a, "enddatetime"));
        const int initial = cleaned(a, "initialvalue").toInt();
        const int current = cleaned(a, "currentvalue").toInt();
        QVariantMap values = {{QStringLiteral(":rei"), traveller},
                              {QStringLiteral(":nummer"), number},
                              {QStringLiteral(":start"), start},
                              {QStringLiteral(":einde"), end},
                              {QStringLiteral(":red"), service},
                              {QStringLiteral(":ver"), referrer},
                              {QStringLiteral(":keren"), initial},
                              {QStringLiteral(":verbruikt"), initial - current},
                              {QStringLiteral(":achmea"), cleaned(a, "id").toInt()}};
        platform::Transaction tx(db);
        QVariant mac = db.scalar(QStringLiteral("select min(mac_id) from machtigingen where mac_nummer = :nummer and mac_rei_id = :rei"),
                                 {{QStringLiteral(":nummer"), number}, {QStringLiteral(":rei"), traveller}});
        if (mac.isNull() || !mac.isValid()) {
            values.insert(QStringLiteral(":omschrijving"), QStringLiteral("Achmea: %1-%2-%3")
                                                               .arg(number, start.toString(QStringLiteral("ddMMyy")),
                                                                    end.toString(QStringLiteral("ddMMyy"))));
            values.insert(QStringLiteral(":soort"), cleaned(a, "typeid") == QLatin1String("1") ? 1 : 0);
            mac = db.insert(QStringLiteral("insert into machtigingen (mac_omschrijving, mac_start, mac_einde, mac_rei_id, mac_red_id,"
                                           " mac_ver_id, mac_nummer, mac_aantal_keren, mac_verbruikt, mac_achmea, mac_soort)"
                                           " values (:omschrijving, :start, :einde, :rei, :red, :ver, :nummer, :keren, :verbruikt,"
                                           " :achmea, :soort) returning mac_id"),
                            values);
        } else {
            values.insert(QStringLiteral(":id"), mac);
            db.exec(QStringLiteral("update machtigingen set mac_aantal_keren = :keren, mac_verbruikt = :verbruikt, mac_start = :start,"
                                   " mac_einde = :einde, mac_rei_id = :rei, mac_red_id = :red, mac_ver_id = :ver,"
                                   " mac_nummer = :nummer, mac_achmea = :achmea where mac_id = :id"),
                    values);
        }
        // An allowed address is the same address only under the same authorisation.
        for (const QString &address : listItems(a, QStringLiteral("addresses"), QStringLiteral("address"))) {
            const QVariantMap apm = {{QStringLiteral(":mac"), mac},
                                     {QStringLiteral(":straat"), cleaned(address, "street").left(40)},
                                     {QStringLiteral(":nr"), cleaned(address, "number").left(10)},
                                     {QStringLiteral(":extra"), cleaned(address, "numberextrainformation").left(10)},
                                     {QStringLiteral(":pc"), cleaned(address, "zip").left(10)},
                                     {QStringLiteral(":stad"), cleaned(address, "city").left(40)},
                                     {QStringLiteral(":land"), cleaned(address, "countryiso2code").left(2)},
                                     {QStringLiteral(":type"), cleaned(address, "typeid").toInt()},
                                     {QStringLiteral(":oms"), cleaned(address, "typename").left(40)},
                                     {QStringLiteral(":poi"), cleaned(address, "poiddescription").left(40)},
                                     {QStringLiteral(":mun"), cleaned(address, "municipality").left(40)},
                                     {QStringLiteral(":reg"), cleaned(address, "region").left(40)},
                                     {QStringLiteral(":country"), cleaned(address, "country").left(40)}};
            const QVariant found = db.scalar(QStringLiteral("select min(apm_id) from adressenpermachtiging where apm_mac_id = :mac"
                                                            " and apm_huisnummer = :nr and apm_postcode = :pc"),
                                             {{QStringLiteral(":mac"), mac}, {QStringLiteral(":nr"), apm.value(QStringLiteral(":nr"))},
                                              {QStringLiteral(":pc"), apm.value(QStringLiteral(":pc"))}});
            if (found.isNull() || !found.isValid()) {
                db.insert(QStringLiteral("insert into adressenpermachtiging (apm_mac_id, apm_straat, apm_huisnummer, apm_huisnummerextra,"
                                         " apm_postcode, apm_stad, apm_land, apm_type, apm_omschrijving, apm_poi, apm_municipality,"
                                         " apm_region, apm_country) values (:mac, :straat, :nr, :extra, :pc, :stad, :land, :type,"
                                         " :oms, :poi, :mun, :reg, :country) returning apm_id"),
                          apm);
            } else {
                QVariantMap binds = apm;
                binds.remove(QStringLiteral(":mac"));
                binds.insert(QStringLiteral(":id"), found);
                db.exec(QStringLiteral("update adressenpermachtiging set apm_straat = :straat, apm_huisnummer = :nr,"
                                       " apm_huisnummerextra = :extra, apm_postcode = :pc, apm_stad = :stad, apm_land = :land,"
                                       " apm_type = :type, apm_omschrijving = :oms, apm_poi = :poi, apm_municipality = :mun,"
                                       " apm_region = :reg, apm_country = :country where apm_id = :id"),
                        binds);
            }
        }
        tx.commit();
    }
    return true;
}

ClientFetch SearchClient(QWidget *parent, platform::Db &db, int company, const QString &clientNumber,
                         const QString &civilianNumber, int product, const QString &referenceDate)
{
    ClientFetch out;
    const InsurerSettings s = insurerSettings(db, company);
    const QString answer = insurerRequest(s.endpoint, searchClientRequest(s, product, clientNumber, civilianNumber));
    QString refusal;
    const InsurerVerdict verdict = judgeAnswer(answer, QStringLiteral("SearchClient"), &refusal);
    if (verdict == InsurerVerdict::Refused)
        statusBox(parent, refusal);
    if (verdict != InsurerVerdict::Accepted)
        return out;
    for (const QString &c : listItems(answer, QStringLiteral("clients"), QStringLiteral("client"))) {
        const QString bsn = nineDigits(cleaned(c, "civiliannumber"));
        const QString lastName = cleaned(c, "lastname");
        const QString number = cleaned(c, "clientnumber");
        // Only the active company's debtors are looked at and changed.
        const QVariant found = db.scalar(QStringLiteral("select min(rei_id) from reizigers where rei_bdr_id = :b and rei_bsn = :bsn"),
                                         {{QStringLiteral(":b"), company}, {QStringLiteral(":bsn"), bsn}});
        if (found.isNull() || !found.isValid()) {
            if (!platform::askYesNo(parent, QStringLiteral("Wenst u de debiteur ") + lastName + QStringLiteral(" aan te maken?"), QString()))
                return out;
            const QString gender = cleaned(c, "gender");
            int id = 0;
            {
            platform::Transaction tx(db);
            id = int(db.insert(
                QStringLiteral("insert into reizigers (rei_bdr_id, rei_bsn, rei_eigenaar, rei_extern, rei_kavri, rei_zf_nummer,"
                               " rei_voorletters, rei_voornaam, rei_tussenvoegsel, rei_naam, rei_aanhefnaam, rei_gebdatum,"
                               " rei_toelichting, rei_combineren, re_geslacht, rei_uzovi) values (:b, :bsn, :owner, :extern,"
                               " :kavri, :nummer, :voorletters, :voornaam, :tussen, :naam, :aanhef, :geb, :toel, :comb,"
                               " :geslacht, :uzovi) returning rei_id"),
                {{QStringLiteral(":b"), company},
                 {QStringLiteral(":bsn"), bsn},
                 {QStringLiteral(":owner"), kOwner},
                 {QStringLiteral(":extern"), cleaned(c, "id").toInt()},
                 {QStringLiteral(":kavri"), shell::required(shell::owners().takeDebtorNumber, "takeDebtorNumber")(db, company)},
                 {QStringLiteral(":nummer"), number.toInt()},
                 {QStringLiteral(":voorletters"), cleaned(c, "initials")},
                 {QStringLiteral(":voornaam"), cleaned(c, "firstname")},
                 {QStringLiteral(":tussen"), cleaned(c, "fnp")},
                 {QStringLiteral(":naam"), lastName},
                 {QStringLiteral(":aanhef"), QStringList{cleaned(c, "title"), cleaned(c, "initials"), lastName}.join(QLatin1Char(' ')).trimmed()},
                 {QStringLiteral(":geb"), CheckdateZorvandate(cleaned(c, "birthdatetime"))},
                 {QStringLiteral(":toel"), cleaned(c, "comment")},
                 {QStringLiteral(":comb"), cleaned(c, "combination").toInt()},
                 {QStringLiteral(":geslacht"), gender == QLatin1String("M") ? 1 : gender == QLatin1String("F") ? 2 : 0},
                 {QStringLiteral(":uzovi"), s.uzovi}}));
            for (const QString &a : listItems(c, QStringLiteral("addresses"), QStringLiteral("address")))
                db.insert(QStringLiteral("insert into adressen (adr_rei_id, adr_straat, adr_huisnummer, adr_toevoeging, adr_postcode,"
                                         " adr_stad, adr_land, adr_telefoon, adr_gsm) values (:rei, :straat, :nr, :toev, :pc,"
                                         " :stad, :land, :tel, :gsm) returning adr_id"),
                          {{QStringLiteral(":rei"), id}, {QStringLiteral(":straat"), cleaned(a, "street")},
                           {QStringLiteral(":nr"), cleaned(a, "number")}, {QStringLiteral(":toev"), cleaned(a, "numberextrainformation")},
                           {QStringLiteral(":pc"), cleaned(a, "zip")}, {QStringLiteral(":stad"), cleaned(a, "city")},
                           {QStringLiteral(":land"), cleaned(a, "countrycode").left(2)}, {QStringLiteral(":tel"), cleaned(c, "phone")},
                           {QStringLiteral(":gsm"), cleaned(c, "mobile")}});
            db.insert(QStringLiteral("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id, vpd_combineren, vpd_oprekening,"
                                     " vpd_begeleiding, vpd_actief, vpd_tarief, vpd_wso_id) values (:rei, 'Z', 1, 1, 0, 1, :tarief, 'T')"
                                     " returning vpd_id"),
                      {{QStringLiteral(":rei"), id}, {QStringLiteral(":tarief"), s.standardTariff}});
            db.exec(QStringLiteral("update reizigers set rei_primair = (select min(adr_id) from adressen where adr_rei_id = :rei),"
                                   " rei_secundair = (select max(adr_id) from adressen where adr_rei_id = :rei) where rei_id = :rei"),
                    {{QStringLiteral(":rei"), id}});
            tx.commit();
            }
            out = {id, true};
            if (!SearchAuthorisation(parent, db, company, number, bsn, product, referenceDate))
                return out;
        } else {
            db.exec(QStringLiteral("update reizigers set rei_extern = :extern, rei_eigenaar = :owner where rei_id = :id and rei_bdr_id = :b"),
                    {{QStringLiteral(":extern"), cleaned(c, "id").toInt()}, {QStringLiteral(":owner"), kOwner},
                     {QStringLiteral(":id"), found}, {QStringLiteral(":b"), company}});
            out = {found.toInt(), false};
            if (!SearchAuthorisation(parent, db, company, number, bsn, product, referenceDate))
                return out;
            platform::information(parent, QStringLiteral("Gegevens voor ") + lastName + QStringLiteral(" werden bijgewerkt"),
                                  QStringLiteral("Controle gegevens"));
        }
    }
    return out;
}

} // namespace webservices
