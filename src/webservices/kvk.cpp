#include "kvk.h"

#include "contracts.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/http.h>
#include <platform/utils/xmltag.h>

#include <QDateTime>
#include <QMutex>
#include <QSqlQuery>
#include <QUrl>

#include <stdexcept>

namespace webservices {

namespace soap = platform::soap;

namespace {

QMutex kvkMutex;
QString kvkAddress = QStringLiteral("https://ws1.dataservice.example");

QString tag(const QString &text, const char *name)
{
    return platform::ReadXMLTag(text, QString::fromLatin1(name));
}

// A typed value is one segment of the path: a blank or slash in it cannot change the path.
QString segment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}


} // namespace

QString kvkServiceAddress()
{
    QMutexLocker lock(&kvkMutex);
    return kvkAddress;
}

void setKvkServiceAddress(const QString &address)
{
    QMutexLocker lock(&kvkMutex);
    kvkAddress = address;
}

std::optional<KvkPostcodeSearch> KVKToXML(const QString &digits, const QString &letters, const QString &password,
                                          const QString &login, const QString &number, QString *error)
{
    platform::HttpRequest request;
    request.url = kvkServiceAddress() + QStringLiteral("/rpc/get-simplexml/utf-8/businessSearchPostcode/") +
                  QStringList{segment(login), segment(password), segment(digits), segment(letters), segment(number)}.join(QLatin1Char('/'));
    const platform::HttpResponse http = platform::httpRequest(request);
    if (!http.success()) {
        if (error)
            *error = http.describe();
        return std::nullopt;
    }
    KvkPostcodeSearch out;
    const QString body = QString::fromUtf8(http.body);
    out.numresults = tag(body, "numresults");
    QString work = tag(body, "results");
    while (work.contains(QLatin1String("<entry>"))) {
        out.results.append({tag(work, "DossierNo"), tag(work, "SubDossierNo"), tag(work, "Tradename"),
                            tag(work, "Streetname"), tag(work, "City")});
        const int end = work.indexOf(QLatin1String("</entry>"));
        if (end < 0)
            break;
        work = work.mid(end + 8);
    }
    return out;
}

bool ZoekWebservicesKVK(const QString &login, const QString &password, const QString &dossierno, int page,
                        KvkDetails &details)
{
    const soap::ContractDesc &c = *contracts::contract(QStringLiteral("dataservice"));
    details.Handelsbenaming.clear();
    const soap::ObjectPtr in = soap::newRequest(c, QStringLiteral("login"));
    in->set(QStringLiteral("username"), login);
    in->set(QStringLiteral("password"), password);
    const soap::CallResult session = soap::invoke(c, QStringLiteral("login"), *in);
    if (contracts::faulted(session))
        return false;
    const soap::ObjectPtr header = soap::Object::make(*c.type(QStringLiteral("HeaderAuthenticateType")));
    header->set(QStringLiteral("reactid"), session.answer->text(QStringLiteral("reactid")));

    const soap::ObjectPtr search = soap::newRequest(c, QStringLiteral("businessSearchDossierNumber"));
    search->set(QStringLiteral("dossierno"), dossierno);
    search->set(QStringLiteral("subdossierno"), QString());
    search->set(QStringLiteral("page"), page);
    const soap::CallResult found = soap::invoke(c, QStringLiteral("businessSearchDossierNumber"), *search, {header});
    std::vector<soap::Value> references;
    if (!contracts::faulted(found) && found.answer->object(QStringLiteral("out_")))
        references = found.answer->object(QStringLiteral("out_"))->items(QStringLiteral("results"));
    for (size_t i = 0; i < references.size(); ++i) {
        const soap::ObjectPtr ref = references[i].object;
        if (!ref)
            continue;
        details.Handelsbenaming = ref->text(QStringLiteral("Tradename"));
        details.Straat = ref->text(QStringLiteral("Streetname"));
        details.Stad = ref->text(QStringLiteral("City"));
        details.Subdossiernummer = ref->text(QStringLiteral("SubDossierNo"));
        details.Dossiernummer = ref->text(QStringLiteral("DossierNo"));
        if (i > 0)
            continue; // the details are those of the first reference
        const soap::ObjectPtr ask = soap::newRequest(c, QStringLiteral("businessGetDossierV3"));
        ask->set(QStringLiteral("dossierno"), ref->text(QStringLiteral("DossierNo")));
        ask->set(QStringLiteral("subdossierno"), ref->text(QStringLiteral("SubDossierNo")));
        ask->set(QStringLiteral("page"), page);
        const soap::CallResult dossier = soap::invoke(c, QStringLiteral("businessGetDossierV3"), *ask, {header});
        const soap::ObjectPtr out = !contracts::faulted(dossier) ? dossier.answer->object(QStringLiteral("out_")) : nullptr;
        if (!out || out->items(QStringLiteral("results")).empty() || !out->items(QStringLiteral("results"))[0].object)
            continue;
        const soap::Object &d = *out->items(QStringLiteral("results"))[0].object;
        details.Telefoon = d.text(QStringLiteral("TelephoneNo"));
        details.HuisnummerToevoeging = d.text(QStringLiteral("EstablishmentHouseNoAddition"));
        details.Huisnummer = QString::number(d.integer(QStringLiteral("EstablishmentHouseNo")));
        details.Postcode = d.text(QStringLiteral("CorrespondencePostcode"));
        details.Stad = d.text(QStringLiteral("CorrespondenceCity"));
        details.Straat = d.text(QStringLiteral("CorrespondenceStreetname"));
        details.Domeinnaam = d.text(QStringLiteral("Domainname"));
        details.Personeelsleden = QString::number(d.integer(QStringLiteral("Personnel")));
        details.Registratiecode = d.text(QStringLiteral("RegisterLetter"));
        details.Maatschap = d.text(QStringLiteral("LegalformcodeText"));
    }
    return !contracts::faulted(soap::invoke(c, QStringLiteral("logout"), *soap::newRequest(c, QStringLiteral("logout")), {header}));
}

int storeDebtorFromRegister(platform::Db &db, int company, const KvkDetails &details)
{
    const QString kvk = details.Registratiecode + details.Dossiernummer;
    platform::Transaction tx(db);
    // Only the active company's debtors: another company's debtor is never changed from here.
    QSqlQuery existing = db.exec(QStringLiteral("select rei_id, rei_primair from reizigers where rei_bdr_id = :b"
                                                " and rei_kvk = :kvk order by rei_id"),
                                 {{QStringLiteral(":b"), company}, {QStringLiteral(":kvk"), kvk}});
    const QVariantMap debtor = {{QStringLiteral(":naam"), details.Handelsbenaming},
                                {QStringLiteral(":kvk"), kvk},
                                {QStringLiteral(":personeel"), details.Personeelsleden.toInt()}};
    int id = 0;
    QVariant address;
    if (existing.next()) {
        id = existing.value(0).toInt();
        address = existing.value(1);
        QVariantMap binds = debtor;
        binds.insert(QStringLiteral(":id"), id);
        db.exec(QStringLiteral("update reizigers set rei_bedrijfsnaam = :naam, rei_naam = :naam, rei_kvk = :kvk,"
                               " rei_personeel = :personeel where rei_id = :id"),
                binds);
    } else {
        const QVariant ledger = db.scalar(QStringLiteral("select con_grootboek_deb from constanten where con_bdr_id = :b"),
                                          {{QStringLiteral(":b"), company}});
        QVariantMap binds = debtor;
        binds.insert({{QStringLiteral(":b"), company},
                      {QStringLiteral(":vandaag"), QDateTime(QDate::currentDate(), QTime(0, 0))},
                      {QStringLiteral(":grootboek"), ledger},
                      {QStringLiteral(":nummer"),
                       shell::required(shell::owners().takeDebtorNumber, "takeDebtorNumber")(db, company)}});
        id = int(db.insert(
            QStringLiteral("insert into reizigers (rei_geenbus, rei_voorin, rei_rolstoel, rei_combineren, rei_begeleiding,"
                           " rei_incasso, rei_kavri_export, rei_z, rei_c, rei_s, rei_l, rei_t, rei_uzovi, rei_factuurmail,"
                           " rei_subcentrale, rei_vlag, rei_actief, rei_p, rei_verzamelen, rei_naamgebruik, rei_bdr_id,"
                           " rei_tussenvoegsel, rei_voornaam, rei_bsn, rei_voorletters, rei_email, rei_aanhefnaam,"
                           " rei_bank, rei_bank_naam, rei_factuurlayout, rei_kavri_datum, rei_grootboek, rei_col_vervoersoort,"
                           " rei_bedrijfsnaam, rei_naam, rei_kvk, rei_personeel, rei_kavri)"
                           " values (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, :b, '', '', '', '', '',"
                           " '', '', '', '', :vandaag, :grootboek, 'A', :naam, :naam, :kvk, :personeel, :nummer)"
                           " returning rei_id"),
            binds));
    }
    const QVariantMap values = {{QStringLiteral(":rei"), id},
                                {QStringLiteral(":straat"), details.Straat},
                                {QStringLiteral(":nr"), details.Huisnummer},
                                {QStringLiteral(":toev"), details.HuisnummerToevoeging},
                                {QStringLiteral(":postcode"), details.Postcode},
                                {QStringLiteral(":tel"), details.Telefoon},
                                {QStringLiteral(":b"), company},
                                {QStringLiteral(":stad"), details.Stad}};
    const QString columns = QStringLiteral("adr_rei_id = :rei, adr_straat = :straat, adr_huisnummer = :nr,"
                                           " adr_toevoeging = :toev, adr_postcode = :postcode, adr_telefoon = :tel,"
                                           " adr_xmltag = :b, adr_land = 'NL', adr_stad = :stad");
    bool updated = false;
    if (address.isValid() && !address.isNull()) {
        QVariantMap binds = values;
        binds.insert(QStringLiteral(":adr"), address);
        QSqlQuery q = db.exec(QStringLiteral("update adressen set ") + columns + QStringLiteral(" where adr_id = :adr"), binds);
        updated = q.numRowsAffected() > 0;
    }
    if (!updated) {
        const qint64 adr = db.insert(QStringLiteral("insert into adressen (adr_rei_id, adr_straat, adr_huisnummer, adr_toevoeging,"
                                                    " adr_postcode, adr_telefoon, adr_xmltag, adr_land, adr_stad)"
                                                    " values (:rei, :straat, :nr, :toev, :postcode, :tel, :b, 'NL', :stad)"
                                                    " returning adr_id"),
                                     values);
        db.exec(QStringLiteral("update reizigers set rei_primair = :adr where rei_id = :rei"),
                {{QStringLiteral(":adr"), adr}, {QStringLiteral(":rei"), id}});
    }
    tx.commit();
    return id;
}

} // namespace webservices
