#include "companies.h"
#include "constants.h"
#include "periods.h"

#include <shell/host/ownerservices.h>

#include <platform/db.h>
#include <platform/passwords.h>
#include <platform/textlimits.h>


#include <stdexcept>

namespace shell {

namespace {

// An empty setting is empty text, never NULL: the installation id and PIN compare as text.
QString text(const QString &value) { return value.isNull() ? QStringLiteral("") : value; }

const char *kCompanyColumns =
    "select bdr_id, bdr_bedrijfsnaam, bdr_bedrijfsnaam1, bdr_actief, bdr_yosid, bdr_pincode, bdr_vervaldagen,"
    " bdr_mailserver, bdr_postmaster, bdr_smtp_server, bdr_smtp_web_inlognaam, bdr_smtp_web_paswoord,"
    " bdr_smtp_web_poort, bdr_smtp_inloggen, bdr_tls, bdr_postmaster1, bdr_smtp_server1, bdr_smtp_web_inlognaam1,"
    " bdr_smtp_web_paswoord1, bdr_smtp_web_poort1, bdr_smtp_inloggen1, bdr_tls1 from bedrijven ";

QList<CompanyRow> readCompanies(QSqlQuery &q)
{
    QList<CompanyRow> rows;
    while (q.next()) {
        CompanyRow r;
        int i = 0;
        r.bdr_id = q.value(i++).toLongLong();
        r.bdr_bedrijfsnaam = q.value(i++).toString();
        r.bdr_bedrijfsnaam1 = q.value(i++).toString();
        r.bdr_actief = q.value(i++).toInt();
        r.bdr_yosid = q.value(i++).toString();
        r.bdr_pincode = q.value(i++).toString();
        r.bdr_vervaldagen = q.value(i++).toInt();
        r.bdr_mailserver = q.value(i++).toInt();
        r.bdr_postmaster = q.value(i++).toString();
        r.bdr_smtp_server = q.value(i++).toString();
        r.bdr_smtp_web_inlognaam = q.value(i++).toString();
        r.bdr_smtp_web_paswoord = q.value(i++).toString();
        r.bdr_smtp_web_poort = q.value(i++).toInt();
        r.bdr_smtp_inloggen = q.value(i++).toInt();
        r.bdr_tls = q.value(i++).toInt();
        r.bdr_postmaster1 = q.value(i++).toString();
        r.bdr_smtp_server1 = q.value(i++).toString();
        r.bdr_smtp_web_inlognaam1 = q.value(i++).toString();
        r.bdr_smtp_web_paswoord1 = q.value(i++).toString();
        r.bdr_smtp_web_poort1 = q.value(i++).toInt();
        r.bdr_smtp_inloggen1 = q.value(i++).toInt();
        r.bdr_tls1 = q.value(i++).toInt();
        rows.append(r);
    }
    return rows;
}

} // namespace

QList<CompanyRow> installationCompanies(platform::Db &db, const QString &yosid, const QString &pin)
{
    QSqlQuery q = db.exec(QString::fromLatin1(kCompanyColumns)
                              + QStringLiteral("where bdr_yosid = :yosid and bdr_pincode = :pin"
                                               " order by bdr_bedrijfsnaam, bdr_id"),
                          {{QStringLiteral(":yosid"), text(yosid)}, {QStringLiteral(":pin"), text(pin)}});
    return readCompanies(q);
}

QList<CompanyRow> activeCompanies(platform::Db &db)
{
    QSqlQuery q = db.exec(QString::fromLatin1(kCompanyColumns)
                          + QStringLiteral("where bdr_actief = 1 order by bdr_bedrijfsnaam, bdr_id"));
    return readCompanies(q);
}

std::optional<CompanyRow> companyById(platform::Db &db, qint64 bdr_id)
{
    QSqlQuery q = db.exec(QString::fromLatin1(kCompanyColumns) + QStringLiteral("where bdr_id = :id"),
                          {{QStringLiteral(":id"), bdr_id}});
    const QList<CompanyRow> rows = readCompanies(q);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

int companyCount(platform::Db &db)
{
    return db.scalar(QStringLiteral("select count(*) from bedrijven")).toInt();
}

std::optional<CompanyRow> chooseCompanyAtConnect(const QList<CompanyRow> &matching,
                                                 const std::function<std::optional<qint64>(const QList<CompanyRow> &)> &pick)
{
    if (matching.isEmpty())
        return std::nullopt;
    if (matching.size() == 1 || !pick)
        return matching.first();
    // The picked row becomes active as a whole; taking the first row by name after the user
    // picked another would mix one company's key with the other's mail settings.
    if (const std::optional<qint64> id = pick(matching))
        for (const CompanyRow &r : matching)
            if (r.bdr_id == *id)
                return r;
    return matching.first();
}

QString checkFirstStartInput(const FirstStartInput &input)
{
    if (input.companyName.trimmed().isEmpty())
        return QStringLiteral("Voer een geldige bedrijfsnaam in");
    if (input.loginName.trimmed().isEmpty())
        return QStringLiteral("Voer een geldige inlogcode in voor deze gebruiker");
    if (input.password.isEmpty())
        return QStringLiteral("Voer een geldig wachtwoord in voor deze gebruiker");
    if (input.password != input.passwordRepeat)
        return QStringLiteral("De twee wachtwoorden zijn niet gelijk");
    return {};
}

qint64 createFirstCompany(platform::Db &db, const FirstStartInput &input, const QString &yosid, const QString &pin)
{
    const qint64 company = storeFirstCompany(db, input, platform::hashPassword(input.password), yosid, pin);
    prepareNewCompany(db, int(company), QDate::currentDate());
    // Without a country every new ride's addresses would have none.
    ensureConstantsRow(db, int(company));
    db.exec(QStringLiteral("update constanten set con_land = :land"
                           " where con_bdr_id = :bedrijf and coalesce(con_land, '') = ''"),
            {{QStringLiteral(":land"), input.country}, {QStringLiteral(":bedrijf"), company}});
    return company;
}

void prepareNewCompany(platform::Db &db, int company, const QDate &today)
{
    // Without open periods, VAT codes and a tariff the first ride could be neither saved nor
    // priced.
    platform::Transaction tx(db);
    ensureOpenYears(db, company, today);
    if (const auto &defaults = owners().newCompanyDefaults)
        defaults(db, company);
    if (const auto &tariff = owners().newCompanyTariff)
        if (const int made = tariff(db, company)) {
            ensureConstantsRow(db, company);
            db.exec(QStringLiteral("update constanten set con_tarief = :tarief"
                                   " where con_bdr_id = :bedrijf and coalesce(con_tarief, 0) = 0"),
                    {{QStringLiteral(":tarief"), made}, {QStringLiteral(":bedrijf"), company}});
        }
    // Without a layout there is no PDF and so no mail of the first invoice; a layout the
    // office chose is kept.
    for (const ShippedLayout &l : shippedCompanyLayouts())
        db.exec(QStringLiteral("update bedrijven set %1 = :file where bdr_id = :bedrijf and coalesce(%1, '') = ''")
                    .arg(QLatin1String(l.column)),
                {{QStringLiteral(":file"), QString::fromLatin1(l.file)}, {QStringLiteral(":bedrijf"), company}});
    tx.commit();
}

const QList<ShippedLayout> &shippedCompanyLayouts()
{
    static const QList<ShippedLayout> layouts{{"bdr_factuur_layout", "ZorvanFactuurVoorbeeld.qr3"},
                                              {"bdr_order_layout", "ZorvanOrderVoorbeeld.qr3"},
                                              {"bdr_offerte_layout", "ZorvanOfferteVoorbeeld.qr3"}};
    return layouts;
}

QString noLayoutRefusal(const QString &layoutCaption)
{
    return QStringLiteral("Geen standaard layout aanwezig voor dit bedrijf. Kies de %1 in Stamgegevens >"
                          " Bedrijfsinstellingen, tabblad Layouts.")
        .arg(layoutCaption.toLower());
}

qint64 storeFirstCompany(platform::Db &db, const FirstStartInput &input, const QString &hash, const QString &yosid,
                         const QString &pin)
{
    // Checked against the schema before the password's hash is sent anywhere.
    QString tooLong = platform::checkTextValues({{QStringLiteral("bdr_bedrijfsnaam"), input.companyName.trimmed()}},
                                                platform::textColumnLimits(db.handle(), QStringLiteral("bedrijven")),
                                                {{QStringLiteral("bdr_bedrijfsnaam"), QStringLiteral("Bedrijfsnaam")}});
    if (tooLong.isEmpty())
        tooLong = platform::checkTextValues({{QStringLiteral("por_inlogcode"), input.loginName.trimmed()}},
                                            platform::textColumnLimits(db.handle(), QStringLiteral("portaal")),
                                            {{QStringLiteral("por_inlogcode"), QStringLiteral("Inlognaam")}});
    if (!tooLong.isEmpty())
        throw platform::InputRefused(tooLong);
    platform::Transaction tx(db);
    // A database with a company but nobody to log in gets its first user, in that company.
    const QVariant existing = db.scalar(QStringLiteral("select min(bdr_id) from bedrijven"));
    const qint64 company = !existing.isNull() ? existing.toLongLong() : db.insert(
        QStringLiteral("insert into bedrijven (bdr_bedrijfsnaam, bdr_actief, bdr_yosid, bdr_pincode, bdr_mailserver,"
                       " bdr_vervaldagen) values (:naam, 1, :yosid, :pin, 0, 30) returning bdr_id"),
        {{QStringLiteral(":naam"), input.companyName.trimmed()},
         {QStringLiteral(":yosid"), text(yosid)},
         {QStringLiteral(":pin"), text(pin)}});
    // Every section right and every log-in check on: the first user sets up the rest.
    db.insert(QStringLiteral(
                  "insert into portaal (por_inlogcode, por_paswoord, por_naam, por_groep, por_bedrijf, por_actief,"
                  " por_ritaanvraag, por_rittenscherm, por_uurroosters, por_stambestanden, por_tabellen,"
                  " por_tijdsverantwoording, por_ritstaten, por_facturatie, por_declaraties, por_webservices,"
                  " por_beheersoftware, por_parameters, por_noteerritten, por_incasso, por_exporteren, por_macros,"
                  " por_groepsvervoer, por_koppelingen, por_budgetten, por_periodes, por_rouwvervoer,"
                  " por_rouwvervoer_alarm, por_personeelsdossier, por_anywhere, por_anywhere_gps, por_anywhere_master,"
                  " por_con_wag_apk, por_con_wag_vergunning, por_con_wag_onderhoud, por_con_wag_taxameter,"
                  " por_con_per_vergunning, por_con_per_documenten, por_con_per_opleiding, por_con_per_contract,"
                  " por_con_klachten)"
                  " values (:login, :hash, :naam, 501, :bedrijf, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,"
                  " 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1) returning por_id"),
              {{QStringLiteral(":login"), input.loginName.trimmed()},
               {QStringLiteral(":hash"), hash},
               {QStringLiteral(":naam"), input.loginName.trimmed()},
               {QStringLiteral(":bedrijf"), company}});
    // The company's settings row with its defaults: colours, switches and entry codes read it.
    ensureConstantsRow(db, int(company));
    tx.commit();
    return company;
}

} // namespace shell
