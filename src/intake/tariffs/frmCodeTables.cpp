#include "frmCodeTables.h"

#include "tariffrules.h"

#include <intake/geo/frmZoekenNaarBedrijf.h>
#include <intake/geo/intakedialogs.h>
#include <intake/geo/services.h>
#include <intake/pricing.h>
#include <intake/services.h>

#include <invoicing/services.h>
#include <shell/services.h>
#include <webservices/services.h>

#include <platform/db.h>
#include <platform/lookup.h>
#include <platform/prompts.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

QPointer<intake::tariffs::TFWagensoorten> FWagensoorten;
QPointer<intake::tariffs::TFVervoerSoorten> FVervoerSoorten;
QPointer<intake::tariffs::TFHulpstukken> FHulpstukken;
QPointer<intake::tariffs::TFIndicaties> FIndicaties;
QPointer<intake::tariffs::TFPrestatiecodes> FPrestatiecodes;
QPointer<intake::tariffs::TFVerwijzers> FVerwijzers;
QPointer<intake::tariffs::TFZones> FZones;
QPointer<intake::tariffs::TFZoneMatrix> FZoneMatrix;
QPointer<intake::tariffs::TFZonetarieven> FZonetarieven;
QPointer<intake::tariffs::TFPuntbestemmingen> FPuntbestemmingen;
QPointer<intake::tariffs::TFStations> FStations;
QPointer<intake::tariffs::TFVPNTranscodes> FVPNTranscodes;
QPointer<intake::tariffs::TFVPNBlokkeringen> FVPNBlokkeringen;
QPointer<intake::tariffs::TFBelbus> FBelbus;
QPointer<intake::tariffs::TFLuchthavens> FLuchthavens;
QPointer<intake::tariffs::TFRekenregels> FRekenregels;

namespace intake::tariffs {

namespace {

using platform::FieldSpec;
using platform::ListColumn;

QString s(const char *text) { return QString::fromUtf8(text); }

FieldSpec field(const char *column, const char *caption, FieldSpec::Kind kind = FieldSpec::Integer, int width = 0)
{
    FieldSpec f{s(column), s(caption), kind};
    f.width = width;
    return f;
}
FieldSpec text(const char *column, const char *caption, int width) { return platform::textField(s(column), s(caption), width); }
FieldSpec yesNo(const char *column, const char *caption) { return platform::yesNo(s(column), s(caption)); }
FieldSpec letters(const char *column, const char *caption, bool withDigits = false)
{
    return platform::choice(s(column), s(caption), letterChoices(withDigits));
}
ListColumn column(const char *field, const char *title) { return {s(field), s(title), {}}; }

// The search text of a performance or destination code: its description and code, as the
// look-up searches it.
std::function<std::optional<platform::StoreRefusal>(QVariantMap &)> keepSearchText(const char *prefix)
{
    const QString p = s(prefix);
    return [p](QVariantMap &row) -> std::optional<platform::StoreRefusal> {
        const QString text = (row.value(p + QStringLiteral("omschrijving")).toString() + QLatin1Char(' ') +
                              row.value(p + QStringLiteral("code")).toString())
                                 .trimmed()
                                 .left(113);
        row.insert(p + QStringLiteral("zoeker"), text);
        return std::nullopt;
    };
}

CodeTableSpec wagensoorten()
{
    CodeTableSpec c{{s("wagensoorten"), s("wso_id"), {}, s("wso_omschrijving"), false}, s("Wagensoorten")};
    QList<QPair<QVariant, QString>> fuels{{QString(), QString()}};
    for (const char *fuel : {"aardgas", "benzine", "cng", "bi-fuel", "diesel", "electriciteit", "waterstof"})
        fuels.append({s(fuel), s(fuel)});
    c.fields = {text("wso_id", "Code", 1), text("wso_omschrijving", "Omschrijving", 40),
                platform::choice(s("wso_brandstof"), s("Brandstof"), fuels), field("wso_lopers", "Lopers"),
                field("wso_rollers", "Rollers"), field("wso_koffers", "Koffers"),
                yesNo("wso_daklicht", "Daklicht aanwezig"), yesNo("wso_wifi", "WIFI aanwezig"),
                yesNo("wso_water", "Water aanwezig"), yesNo("wso_krant", "Krant aanwezig"),
                yesNo("wso_trekhaak", "Trekhaak aanwezig")};
    c.columns = {column("wso_id", "W"), column("wso_omschrijving", "Omschrijving")};
    c.searchField = s("wso_omschrijving");
    c.defaults = [](const QDate &) { return newVehicleKindRow(); };
    c.check = checkVehicleKindRow;
    c.focusField = s("wso_id");
    return c;
}

CodeTableSpec vervoersvormen()
{
    CodeTableSpec c{{s("vervoersvormen"), s("vor_id"), {}, s("vor_omschrijving"), false}, s("Vervoersoorten")};
    c.fields = {text("vor_id", "Code", 1), text("vor_omschrijving", "Omschrijving", 50),
                text("vor_pseudoniem", "Pseudoniem", 50),
                yesNo("vor_wagenplanner", "Automatisch voorplannen wagen toestaan")};
    c.columns = {column("vor_id", "Code"), column("vor_omschrijving", "Omschrijving")};
    c.searchField = s("vor_omschrijving");
    c.defaults = [](const QDate &) { return newTransportFormRow(); };
    c.check = checkTransportFormRow;
    c.focusField = s("vor_id");
    return c;
}

CodeTableSpec simpleCodes(const char *table, const char *key, const char *description, const char *caption, int width)
{
    CodeTableSpec c{{s(table), s(key), {}, s(description), false}, s(caption)};
    c.fields = {field(key, "Code"), text(description, "Omschrijving", width)};
    c.columns = {column(key, "Code"), column(description, "Omschrijving")};
    c.searchField = s(description);
    c.focusField = s(key);
    return c;
}

CodeTableSpec redenen()
{
    CodeTableSpec c{{s("redenen"), s("red_id"), {}, s("red_omschrijving")}, s("Prestatiecodes")};
    c.fields = {field("red_code", "Code"), text("red_omschrijving", "Omschrijving", 100),
                field("red_zoeker", "Zoeker", FieldSpec::ReadOnly)};
    c.columns = {column("red_code", "Code"), column("red_omschrijving", "Omschrijving")};
    c.searchField = s("red_zoeker");
    c.defaults = [](const QDate &) { return QVariantMap{{s("red_code"), 0}, {s("red_omschrijving"), QString()}}; };
    c.check = keepSearchText("red_");
    c.exportExcel = true;
    return c;
}

CodeTableSpec verwijzers()
{
    CodeTableSpec c{{s("verwijzers"), s("ver_id"), {}, s("ver_omschrijving")}, s("Bestemmingscodes")};
    c.fields = {field("ver_code", "Code"), text("ver_omschrijving", "Omschrijving", 100),
                field("ver_zoeker", "Zoeker", FieldSpec::ReadOnly), field("ver_behandelingssoort", "Behandelingssoort")};
    c.columns = {column("ver_code", "Code"), column("ver_omschrijving", "Omschrijving")};
    c.searchField = s("ver_zoeker");
    c.defaults = [](const QDate &) { return newReferrerRow(); };
    c.check = keepSearchText("ver_");
    c.exportExcel = true;
    return c;
}

CodeTableSpec zones()
{
    CodeTableSpec c{{s("zones"), s("zon_id"), s("zon_bdr_id"), s("zon_id"), false}, s("Zones")};
    c.fields = {field("zon_id", "Code"), text("zon_omschrijving", "Omschrijving", 40)};
    c.columns = {column("zon_id", "Zone"), column("zon_omschrijving", "Omschrijving")};
    c.searchField = s("zon_omschrijving");
    c.searchPrompt = s("Voer het zonenummer in");
    return c;
}

CodeTableSpec zonematrix()
{
    CodeTableSpec c{{s("zonematrix"), s("mat_id"), s("mat_zon_bdr_id_van"), s("mat_zon_van, mat_zon_naar")},
                    s("Zone matrix")};
    c.fields = {field("mat_zon_van", "Zone vanaf"), field("mat_zon_naar", "Zone naar"),
                field("mat_aantal_zones", "Aantal zones"), letters("mat_vervoer", "Vervoersoort")};
    c.columns = {column("mat_zon_van", "Van"), column("mat_zon_naar", "Naar"), column("mat_aantal_zones", "Aantal"),
                 column("mat_vervoer", "Vervoer")};
    c.searchPrompt = s("Voer het zonenummer in");
    return c;
}

CodeTableSpec zonetarieven()
{
    CodeTableSpec c{{s("zonetarieven"), s("tar_id"), s("tar_bdr_id"), s("tar_aantal_zones, tar_id")}, s("Zonetarieven")};
    c.fields = {field("tar_aantal_zones", "Aantal zones"), letters("tar_vervoer", "Vervoersoort"),
                letters("tar_tariefletter", "Tariefletter", true),
                field("tar_basistarief_1", "Totaal tarief zones", FieldSpec::Decimal),
                field("tar_basistarief_2", "Basistarief (aanslag)", FieldSpec::Decimal),
                field("tar_begeleiding_2", "Bedrag eerste begeleider", FieldSpec::Decimal),
                field("tar_begeleiding_1", "Bedrag volgende begeleiders", FieldSpec::Decimal),
                field("tar_familie", "Totaal per familielid met gezinspas", FieldSpec::Decimal),
                field("tar_gezinspas", "Totaal per familielid zonder gezinspas", FieldSpec::Decimal),
                field("tar_gemeente_1", "Gemeente bijdrage 1", FieldSpec::Decimal),
                field("tar_gemeente_2", "Gemeente bijdrage 2", FieldSpec::Decimal)};
    c.columns = {column("tar_aantal_zones", "Aantal"), column("tar_tariefletter", "Tarief"),
                 column("tar_vervoer", "Vervoer"), column("tar_basistarief_1", "Totaal")};
    c.searchField = s("tar_aantal_zones");
    c.searchPrompt = s("Voer het aantal zones in");
    c.pages = {{s("Instellingen"), 3}, {s("Basistarief"), 2}, {s("Begeleiding"), 2}, {s("Familie"), 2}, {s("Gemeente"), 2}};
    c.defaults = [](const QDate &) {
        QVariantMap v{{s("tar_aantal_zones"), 1}, {s("tar_vervoer"), s("A")}, {s("tar_tariefletter"), s("A")}};
        for (const char *amount : {"tar_basistarief_1", "tar_basistarief_2", "tar_begeleiding_2", "tar_begeleiding_1",
                                   "tar_familie", "tar_gezinspas", "tar_gemeente_1", "tar_gemeente_2"})
            v.insert(s(amount), 0.0);
        return v;
    };
    return c;
}

CodeTableSpec puntbestemmingen(platform::Db &db, int company)
{
    CodeTableSpec c{{s("puntbestemmingen"), s("pun_id"), s("pun_bdr_id"), s("pun_stad")}, s("Puntbestemmingen")};
    c.fields = {platform::lookupField(s("pun_stad"), s("Stad"),
                                      [&db] {
                                          // The city is stored by its name.
                                          QList<platform::LookupItem> out;
                                          for (const platform::LookupItem &i : activeCities(db))
                                              out.append({i.text, i.text});
                                          return out;
                                      }),
                letters("pun_vervoersvorm", "Vervoersoort"), letters("pun_tariefgroep_oud", "Tariefletter (standaard)", true),
                letters("pun_tariefgroep_nieuw", "Tariefletter (punttarief)", true),
                platform::lookupField(s("pun_gemeente"), s("Hoofddebiteur"),
                                      [&db, company] { return invoicing::debtorsByName(db, company); })};
    c.columns = {column("pun_stad", "Stad"), column("pun_vervoersvorm", "Vervoer"),
                 column("pun_tariefgroep_oud", "Oud"), column("pun_tariefgroep_nieuw", "Nieuw")};
    c.searchField = s("pun_stad");
    c.defaults = [](const QDate &) { return QVariantMap{{s("pun_vervoersvorm"), s("A")}}; };
    return c;
}

const char *const kPrincipalOfCompany = "tar_opd_id in (select opd_id from opdrachtgevers where opd_bdr_id = :bdr)";

CodeTableSpec rekenregels(platform::Db &db, int company)
{
    // The agreements carry no company of their own: they belong to the company of their principal.
    CodeTableSpec c{{s("tarieven"), s("tar_id"), {}, s("tar_omschrijving, tar_id")}, s("Rekenregels")};
    c.fields = {
        text("tar_omschrijving", "Omschrijving", 50),
        platform::choice(s("tar_actief"), s("Actief"), {{0, s("Nee")}, {1, s("Ja")}}),
        platform::lookupField(s("tar_opd_id"), s("Opdrachtgever"),
                              [&db, company] {
                                  return platform::readLookup(db,
                                                              s("select opd_id, opd_naam from opdrachtgevers"
                                                                " where opd_bdr_id = :bdr order by opd_naam"),
                                                              {{s(":bdr"), company}});
                              }),
        platform::choice(s("tar_soort"), s("Tariefsoort"),
                         {{0, s("Prijs per kilometer (eerste twee in extra bedrag)")},
                          {1, s("Prijs per reiziger (prijs lopers + rollers)")},
                          {2, s("Prijs per route")},
                          {3, s("Prijs reistijd traject")},
                          {4, s("Vast bedrag (overname ingevoerd bedrag)")},
                          {5, s("Prijs ((lopers * eenheid) + (rollers * extra))")},
                          {6, s("Taximeter (geen berekening)")},
                          {7, s("Vrij in te voeren bedrag (geen berekening)")},
                          {8, s("Prijs per kilometer met km ondergrens (minimum)")},
                          {9, s("Prijs per kilometer (koerierdienst)")},
                          {10, s("Prijs per kilometer boven km ondergrens (maximum)")}}),
        field("tar_bedrag", "Bedrag per eenheid (tariefsoort afhankelijk)", FieldSpec::Decimal),
        field("tar_extra", "Extra bedrag (vaste aanslag) ", FieldSpec::Decimal),
        platform::lookupField(s("tar_btw_id"), s("BTW code"), [&db] {
            return platform::readLookup(db, s("select btw_id, btw_omschrijving from btw order by btw_omschrijving"));
        })};
    c.columns = {column("tar_omschrijving", "Omschrijving"), column("tar_soort", "Soort"),
                 column("tar_bedrag", "Bedrag"), column("tar_actief", "Actief")};
    c.searchField = s("tar_omschrijving");
    c.focusField = s("tar_omschrijving");
    c.defaults = [company](const QDate &) {
        return QVariantMap{{s("tar_omschrijving"), s("Prijsafspraak")}, {s("tar_actief"), 1}, {s("tar_soort"), 0},
                           {s("tar_bedrag"), 0.0}, {s("tar_extra"), 0.0}, {s("tar_xmltag"), company}};
    };
    return c;
}

CodeTableSpec stations()
{
    CodeTableSpec c{{s("stations"), s("nss_code"), s("nss_bdr_id"), s("nss_omschrijving"), false}, s("Stations")};
    c.fields = {text("nss_code", "Code", 10),         text("nss_omschrijving", "Omschrijving", 50),
                text("nss_alias", "Alias", 10),       text("nss_land", "Land", 10),
                field("nss_latitude", "Latitude", FieldSpec::Decimal, 6),
                field("nss_longitude", "Longitude", FieldSpec::Decimal, 6), yesNo("nss_actief", "Station actief")};
    c.columns = {column("nss_code", "Code"), column("nss_omschrijving", "Omschrijving")};
    c.searchField = s("nss_omschrijving");
    c.defaults = [](const QDate &) {
        return QVariantMap{{s("nss_code"), s("NS")}, {s("nss_omschrijving"), s("Stationsnaam")}, {s("nss_alias"), QString()},
                           {s("nss_land"), QString()}, {s("nss_latitude"), 0.0}, {s("nss_longitude"), 0.0},
                           {s("nss_actief"), 1}};
    };
    c.check = checkStation;
    return c;
}

CodeTableSpec passCodes(const char *table, const char *key, const char *description, const char *caption)
{
    CodeTableSpec c{{s(table), s(key), {}, s(description)}, s(caption)};
    c.fields = {text(description, "Omschrijving", 40)};
    c.columns = {column(description, "Omschrijving")};
    c.searchField = s(description);
    return c;
}

CodeTableSpec belbus()
{
    CodeTableSpec c{{s("belbus"), s("bel_id"), s("bel_bdr_id"), s("bel_route, bel_block, bel_trip, bel_isstop, bel_start")},
                    s("Belbus")};
    c.fields = {field("bel_route", "Routenummer"), field("bel_block", "Bloknummer"), field("bel_trip", "Ritnummer"),
                field("bel_tijd", "Duur", FieldSpec::Time), field("bel_afstand", "Afstand", FieldSpec::Decimal),
                yesNo("bel_zomer", "Actief in zomerperiode"), yesNo("bel_actief", "Actief belbus rooster"),
                field("bel_stopnummer", "Stop identificatie"), yesNo("bel_isstop", "Stoplocatie"),
                field("bel_start", "Aanvang", FieldSpec::Time), text("bel_start_omschrijving", "Omschrijving", 100),
                text("bel_start_syn", "Synoniem", 30), text("bel_straatnaam", "Straatnaam", 40),
                text("bel_plaatsnaam", "Plaatsnaam", 40), text("bel_postcode", "Postcode", 10),
                field("bel_einde", "Einde", FieldSpec::Time), text("bel_einde_omschrijving", "Omschrijving", 100),
                text("bel_eind_syn", "Synoniem", 30), text("bel_straatnaam_stop", "Straatnaam", 40),
                text("bel_plaatsnaam_stop", "Plaatsnaam", 40), text("bel_postcode_stop", "Postcode", 10),
                yesNo("bel_ma", "Maandag"), yesNo("bel_di", "Dinsdag"), yesNo("bel_wo", "Woensdag"),
                yesNo("bel_do", "Donderdag"), yesNo("bel_vr", "Vrijdag"), yesNo("bel_za", "Zaterdag"),
                yesNo("bel_zo", "Zondag"), field("bel_via", "Locatie via"), field("bel_du", "Code DU"),
                field("bel_displayc", "Code display")};
    c.columns = {column("bel_route", "Route"), column("bel_start", "Aanvang"),
                 column("bel_start_omschrijving", "Omschrijving")};
    c.searchField = s("bel_route");
    c.searchPrompt = s("Voer het routenummer in");
    c.defaults = [](const QDate &) {
        return QVariantMap{{s("bel_route"), 0},  {s("bel_block"), 0},   {s("bel_trip"), 0},
                           {s("bel_zomer"), 1},  {s("bel_actief"), 1},  {s("bel_straatnaam"), QString()},
                           {s("bel_plaatsnaam"), QString()}, {s("bel_ma"), 1}, {s("bel_di"), 1},
                           {s("bel_wo"), 1},     {s("bel_do"), 1},      {s("bel_vr"), 1},
                           {s("bel_za"), 1},     {s("bel_zo"), 0},      {s("bel_via"), 0}};
    };
    c.check = checkCallBus;
    c.pages = {{s("Instellingen"), 9}, {s("Startpunt"), 6}, {s("Eindpunt"), 6}, {s("Dagen"), 7}, {s("Overig"), 3}};
    c.deleteQuestion = s("Wenst u deze belbus ritgegevens te verwijderen?");
    return c;
}

CodeTableSpec luchthavens(platform::Db &db, int company)
{
    CodeTableSpec c{{s("luchthavens"), s("air_iata"), {}, s("air_omschrijving"), false}, s("Luchthavens")};
    c.fields = {text("air_iata", "IATA", 3), text("air_icao", "ICAO", 4), text("air_omschrijving", "Omschrijving", 100),
                platform::lookupField(s("air_lan_alpha2"), s("Land"), [&db] { return countries(db); }),
                text("air_synoniem", "Synoniem", 50), text("air_straat", "Straat", 50),
                text("air_huisnummer", "Huisnummer", 10), text("air_toevoeging", "Toev.", 10),
                text("air_postcode", "Postcode", 10), text("air_stad", "Stad", 50),
                platform::lookupField(s("air_voorkeur"), s("Voorkeur centrale"),
                                      [&db] {
                                          return platform::readLookup(
                                              db, s("select sub_id, sub_omschrijving from subcentrales where sub_actief = 1"
                                                    " order by sub_omschrijving"));
                                      }),
                platform::lookupField(s("air_bta_id"), s("Standaard tarief"),
                                      [&db, company] { return companyTariffs(db, company); }),
                yesNo("air_actief", "Luchthaven actief voor gebruik")};
    c.columns = {column("air_iata", "IATA"), column("air_omschrijving", "Omschrijving")};
    c.searchField = s("air_omschrijving");
    c.defaults = [](const QDate &) { return newAirportRow(); };
    c.focusField = s("air_iata");
    c.wikinummer = 181;
    return c;
}

} // namespace

QList<QPair<QVariant, QString>> letterChoices(bool withDigits)
{
    QList<QPair<QVariant, QString>> out;
    for (char c = 'A'; c <= 'Z'; ++c)
        out.append({QString(QLatin1Char(c)), QString(QLatin1Char(c))});
    if (withDigits)
        for (char c = '0'; c <= '9'; ++c)
            out.append({QString(QLatin1Char(c)), QString(QLatin1Char(c))});
    return out;
}

TFWagensoorten::TFWagensoorten(platform::Db &db, int company, QWidget *parent)
    : CodeTableForm(db, wagensoorten(), company, parent) {}
TFVervoerSoorten::TFVervoerSoorten(platform::Db &db, int company, QWidget *parent)
    : CodeTableForm(db, vervoersvormen(), company, parent) {}
TFHulpstukken::TFHulpstukken(platform::Db &db, int company, QWidget *parent)
    : CodeTableForm(db, simpleCodes("hulpstukken", "hul_id", "hul_omschrijving", "Hulpstukken", 40), company, parent) {}
TFIndicaties::TFIndicaties(platform::Db &db, int company, QWidget *parent)
    : CodeTableForm(db, simpleCodes("indicaties", "ind_id", "ind_omschrijving", "Indicaties", 40), company, parent) {}
TFPrestatiecodes::TFPrestatiecodes(platform::Db &db, int company, QWidget *parent)
    : CodeTableForm(db, redenen(), company, parent) {}
TFVerwijzers::TFVerwijzers(platform::Db &db, int company, QWidget *parent)
    : CodeTableForm(db, verwijzers(), company, parent) {}
TFZones::TFZones(platform::Db &db, int company, QWidget *parent) : CodeTableForm(db, zones(), company, parent) {}
TFZonetarieven::TFZonetarieven(platform::Db &db, int company, QWidget *parent)
    : CodeTableForm(db, zonetarieven(), company, parent) {}
TFPuntbestemmingen::TFPuntbestemmingen(platform::Db &db, int company, QWidget *parent)
    : CodeTableForm(db, puntbestemmingen(db, company), company, parent)
{
    editor(s("pun_stad"))->setToolTip(s("Zoek stad in stedenbestand"));
    editor(s("pun_gemeente"))->setToolTip(s("Gemeente opzoeken (hoofddebiteur)"));
}
TFStations::TFStations(platform::Db &db, int company, QWidget *parent) : CodeTableForm(db, stations(), company, parent) {}

TFRekenregels::TFRekenregels(platform::Db &db, int company, QWidget *parent)
    : CodeTableForm(db, rekenregels(db, company), company, parent)
{
    store().setFilter(s(kPrincipalOfCompany), {{s(":bdr"), company}});
}

bool TFRekenregels::companyPrincipal(const QVariant &principal) const
{
    return m_db.scalar(s("select count(*) from opdrachtgevers where opd_id = :opd and opd_bdr_id = :bdr"),
                       {{s(":opd"), principal.toInt()}, {s(":bdr"), store().company()}})
               .toInt() > 0;
}

bool TFRekenregels::companyAgreement(const QVariant &key) const
{
    return m_db.scalar(s("select count(*) from tarieven where tar_id = :id and ") + s(kPrincipalOfCompany),
                       {{s(":id"), key}, {s(":bdr"), store().company()}})
               .toInt() > 0;
}

std::optional<platform::StoreRefusal> TFRekenregels::checkRow(QVariantMap &row)
{
    if (auto refused = CodeTableForm::checkRow(row))
        return refused;
    // An agreement without a principal of this company would be stored out of the user's reach:
    // the list shows only the agreements of the company's principals.
    const QVariant principal = row.value(s("tar_opd_id"));
    if (principal.isNull() || principal.toInt() == 0)
        return platform::StoreRefusal{s("Kies de opdrachtgever van deze prijsafspraak")};
    if (!companyPrincipal(principal))
        return platform::StoreRefusal{s("Deze opdrachtgever hoort niet bij dit bedrijf, kies een andere opdrachtgever")};
    return std::nullopt;
}

QVariant TFRekenregels::storeRow(const QVariantMap &row, const QVariant &key)
{
    // Another company's agreement is never written, whatever key is given.
    if (key.isValid() && !companyAgreement(key))
        return {};
    return CodeTableForm::storeRow(row, key);
}

void TFRekenregels::removeRow(const QVariant &key)
{
    if (companyAgreement(key))
        CodeTableForm::removeRow(key);
}

std::optional<platform::StoreRefusal> TFStations::checkRow(QVariantMap &row)
{
    if (auto refused = CodeTableForm::checkRow(row))
        return refused;
    // The code is how a station is found, changed and deleted: a second station with the
    // same code would be changed or deleted with the first.
    const QString code = row.value(s("nss_code")).toString();
    if (!isInserting() && code == currentKey().toString())
        return std::nullopt;
    const int same = m_db.scalar(s("select count(*) from stations where nss_bdr_id = :bdr and nss_code = :code"),
                                 {{s(":bdr"), store().company()}, {s(":code"), code}})
                         .toInt();
    if (same > 0)
        return platform::StoreRefusal{s("Stationscode %1 is al in gebruik, voer een andere stationscode in").arg(code)};
    return std::nullopt;
}
TFVPNTranscodes::TFVPNTranscodes(platform::Db &db, int company, QWidget *parent)
    : CodeTableForm(db, passCodes("vpntransactiecodes", "vpc_id", "vpc_omschrijving", "Pas transactiecodes"), company,
                    parent) {}
TFVPNBlokkeringen::TFVPNBlokkeringen(platform::Db &db, int company, QWidget *parent)
    : CodeTableForm(db, passCodes("vpnblokkeringscodes", "vpb_id", "vpb_omschrijving", "Pas blokkeringscodes"), company,
                    parent) {}
TFBelbus::TFBelbus(platform::Db &db, int company, QWidget *parent) : CodeTableForm(db, belbus(), company, parent)
{
    auto *buttons = new QHBoxLayout;
    auto *start = new QPushButton(s("Straat startpunt"), this);
    auto *end = new QPushButton(s("Straat eindpunt"), this);
    connect(start, &QPushButton::clicked, this, &TFBelbus::ZoekStartStraat);
    connect(end, &QPushButton::clicked, this, &TFBelbus::ZoekEindStraat);
    buttons->addWidget(start);
    buttons->addWidget(end);
    sideLayout()->insertLayout(1, buttons);
}

namespace {

bool cityGiven(QWidget *parent, const QString &city)
{
    if (!city.trimmed().isEmpty())
        return true;
    platform::warning(parent, s("Voer eerst een geldige stad in en probeer opnieuw"), s("Opzoeken in stratenbestand"));
    return false;
}

} // namespace

void TFBelbus::ZoekStartStraat()
{
    const QString city = platform::editorValue(editor(s("bel_plaatsnaam"))).toString();
    if (!cityGiven(this, city))
        return;
    const std::optional<StreetChoice> c =
        showStreetSearch(this, m_db, platform::editorValue(editor(s("bel_straatnaam"))).toString(), city);
    if (!c)
        return;
    platform::setEditorValue(editor(s("bel_straatnaam")), c->str_straatnaam);
    platform::setEditorValue(editor(s("bel_plaatsnaam")), c->str_plaatsnaam);
    platform::setEditorValue(editor(s("bel_postcode")), c->str_wijkcode + QLatin1Char(' ') + c->str_lettercombinatie);
}

void TFBelbus::ZoekEindStraat()
{
    const QString city = platform::editorValue(editor(s("bel_plaatsnaam_stop"))).toString();
    if (!cityGiven(this, city))
        return;
    const QString typed = platform::editorValue(editor(s("bel_straatnaam_stop"))).toString();
    const platform::Dialect &d = m_db.dialect();
    QSqlQuery q = m_db.exec(s("select str_straatnaam, str_plaatsnaam, str_wijkcode, str_lettercombinatie from straten"
                              " where %1 and %2 order by str_straatnaam")
                                .arg(d.ciEquals(s("str_plaatsnaam"), s(":stad")), d.ciLike(s("str_straatnaam"), s(":straat"))),
                            {{s(":stad"), city}, {s(":straat"), platform::likeContains(typed)}});
    QList<QPair<QString, QVariantMap>> rows;
    while (q.next())
        rows.append({q.value(0).toString() + s(", ") + q.value(1).toString(),
                     {{s("straat"), q.value(0)},
                      {s("stad"), q.value(1)},
                      {s("postcode"), q.value(2).toString() + QLatin1Char(' ') + q.value(3).toString()}}});
    const QVariantMap chosen = platform::pickFromList(this, s("Zoeken straat"), rows, typed);
    if (chosen.isEmpty())
        return;
    platform::setEditorValue(editor(s("bel_straatnaam_stop")), chosen.value(s("straat")));
    platform::setEditorValue(editor(s("bel_plaatsnaam_stop")), chosen.value(s("stad")));
    platform::setEditorValue(editor(s("bel_postcode_stop")), chosen.value(s("postcode")));
}
namespace {

CodeTableSpec airportVehicleKinds(platform::Db &db, int company)
{
    CodeTableSpec c{{s("luchthavenwagensoorten"), s("lws_id"), {}, s("lws_wso_id, lws_id")}, s("Wagensoorten ")};
    c.fields = {platform::lookupField(s("lws_wso_id"), s("Wagensoort"),
                                      [&db] {
                                          return platform::readLookup(db, s("select wso_id, wso_omschrijving from wagensoorten"
                                                                            " order by wso_omschrijving"));
                                      }),
                platform::lookupField(s("lws_bta_id"), s("Tarief"), [&db, company] { return companyTariffs(db, company); }),
                yesNo("lws_actief", "Wagensoort actief")};
    c.columns = {column("lws_wso_id", "Wagensoort"), column("lws_bta_id", "Tarief")};
    c.check = [](QVariantMap &row) -> std::optional<platform::StoreRefusal> {
        if (row.value(s("lws_bta_id")).toInt() == 0)
            return platform::StoreRefusal{s("Controleer de tariefcode en probeer opnieuw")};
        if (row.value(s("lws_wso_id")).toString().trimmed().isEmpty() || row.value(s("lws_wso_id")).toString() == s("0"))
            return platform::StoreRefusal{s("Controleer de wagensoort en probeer opnieuw")};
        return std::nullopt;
    };
    c.deleteQuestion = s("Bent U zeker dat u deze combinatie wil verwijderen?");
    c.options.window = false;
    c.options.search = false;
    return c;
}

} // namespace

TFLuchthavens::TFLuchthavens(platform::Db &db, int company, QWidget *parent)
    : CodeTableForm(db, luchthavens(db, company), company, parent)
{
    auto *clear = new QPushButton(s("x"), this);
    clear->setToolTip(s("Verwijder tarief"));
    connect(clear, &QPushButton::clicked, this, &TFLuchthavens::VerwijderTarief);
    auto *search = new QPushButton(s("?"), this);
    search->setToolTip(s("Zoeken naar adres"));
    connect(search, &QPushButton::clicked, this, &TFLuchthavens::ZoekAdres);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(search);
    buttons->addWidget(clear);
    buttons->addStretch();
    sideLayout()->insertLayout(1, buttons);
    Wagensoorten = new CodeTableForm(db, airportVehicleKinds(db, company), 0, PageControl);
    PageControl->addTab(Wagensoorten, s("Wagensoorten "));
    connect(this, &MaintenanceForm::currentChanged, this, [this] {
        const QVariant iata = currentRow().value(s("air_iata"));
        Wagensoorten->store().setFilter(s("lws_air_iata = :iata"), {{s(":iata"), iata.toString()}});
        Wagensoorten->setNewRow([iata](const QDate &) {
            return QVariantMap{{s("lws_air_iata"), iata}, {s("lws_actief"), 1}};
        });
        Wagensoorten->setMayInsert([iata] { return !iata.toString().isEmpty(); });
        Wagensoorten->Openen();
    });
}

void TFLuchthavens::ZoekAdres()
{
    const std::optional<CompanySearchResult> found =
        showCompanySearch(this, shell::session().Zorvan.Online, geo().settings().googleMapsAdres);
    if (!found)
        return;
    platform::setEditorValue(editor(s("air_synoniem")), found->googleSynoniem.left(50));
    platform::setEditorValue(editor(s("air_straat")), found->googleStraat.left(50));
    platform::setEditorValue(editor(s("air_huisnummer")), found->googleHuisnummer.left(10));
    platform::setEditorValue(editor(s("air_postcode")), found->googlePostcode.left(10));
    platform::setEditorValue(editor(s("air_stad")), found->googleStad.left(50));
}

void TFLuchthavens::VerwijderTarief()
{
    platform::setEditorValue(editor(s("air_bta_id")), 0);
}

TFZoneMatrix::TFZoneMatrix(platform::Db &db, int company, QWidget *parent)
    : CodeTableForm(db, zonematrix(), company, parent)
{
    m_spec.defaults = [company](const QDate &) {
        return QVariantMap{{s("mat_zon_bdr_id_naar"), company}, {s("mat_aantal_zones"), 1}, {s("mat_vervoer"), s("A")}};
    };
    chooseZone(0);
}

void TFZoneMatrix::chooseZone(int zone)
{
    m_zone = zone;
    store().setFilter(s("mat_zon_van = :zone"), {{s(":zone"), zone}});
    Openen();
}

void TFZoneMatrix::search()
{
    QList<QPair<QString, QVariantMap>> rows;
    QSqlQuery q = m_db.exec(s("select zon_id, zon_omschrijving from zones where zon_bdr_id = :bdr order by zon_id"),
                            {{s(":bdr"), store().company()}});
    while (q.next())
        rows.append({QString::number(q.value(0).toInt()) + QLatin1Char(' ') + q.value(1).toString(),
                     {{s("zon_id"), q.value(0)}}});
    const QVariantMap chosen = platform::pickFromList(this, s("Voer het zonenummer in"), rows);
    if (!chosen.isEmpty())
        chooseZone(chosen.value(s("zon_id")).toInt());
}

namespace {

CodeTableSpec toelatingstabel(int tarief)
{
    CodeTableSpec c{{s("regiotabel"), s("reg_id"), {}, s("reg_postcode")}, s("Regio toelatingstabel")};
    c.fields = {text("reg_postcode", "Postcode", 4), yesNo("reg_actief", "Actief")};
    c.columns = {column("reg_postcode", "Postcode"),
                 {s("reg_actief"), s("Actief"),
                  [](const platform::RecordView &r) -> QVariant {
                      return r.value(s("reg_actief")).toInt() == 1 ? s("Ja") : s("Nee");
                  }}};
    c.defaults = [tarief](const QDate &) {
        return QVariantMap{{s("reg_bta_id"), tarief}, {s("reg_postcode"), QString()}, {s("reg_actief"), 1}};
    };
    c.check = checkRegionRow;
    c.options.window = false;
    c.options.askBeforeDelete = false;
    return c;
}

CodeTableSpec tarievenPerLocaties(int tarief)
{
    CodeTableSpec c{{s("tarieventussenposities"), s("ttp_id"), {}, s("ttp_zoekwaarde")},
                    s("Onderhoud tarieven tussen locaties")};
    c.fields = {text("ttp_postcode_van", "Postcode van", 10),  text("ttp_huisnummer_van", "Huisnummer van", 10),
                text("ttp_postcode_naar", "Postcode naar", 10), text("ttp_huisnummer_naar", "Huisnummer naar", 10),
                field("ttp_van_lat", "Latitude van", FieldSpec::Decimal, 6),
                field("ttp_van_long", "Longitude van", FieldSpec::Decimal, 6),
                field("ttp_naar_lat", "Latitude naar", FieldSpec::Decimal, 6),
                field("ttp_naar_long", "Longitude naar", FieldSpec::Decimal, 6),
                field("ttp_bedrag", "Bedrag", FieldSpec::Decimal),
                platform::choice(s("ttp_actief"), s("Status tarief"), {{0, s("Niet beschikbaar")}, {1, s("Vrij te gebruiken")}})};
    c.columns = {column("ttp_zoekwaarde", "Zoekwaarde"), column("ttp_bedrag", "Bedrag")};
    c.searchField = s("ttp_zoekwaarde");
    c.searchPrompt = s("Selecteer locaties");
    c.defaults = [tarief](const QDate &) {
        QVariantMap v{{s("ttp_bta_id"), tarief}, {s("ttp_actief"), 1}, {s("ttp_bedrag"), 0.0}};
        for (const char *t : {"ttp_postcode_van", "ttp_huisnummer_van", "ttp_postcode_naar", "ttp_huisnummer_naar"})
            v.insert(s(t), QString());
        for (const char *d : {"ttp_van_lat", "ttp_van_long", "ttp_naar_lat", "ttp_naar_long"})
            v.insert(s(d), 0.0);
        return v;
    };
    // The search value the price looks the pair up by.
    c.check = [](QVariantMap &row) -> std::optional<platform::StoreRefusal> {
        row.insert(s("ttp_zoekwaarde"),
                   positionSearchValue(row.value(s("ttp_postcode_van")).toString(), row.value(s("ttp_huisnummer_van")).toString(),
                                       row.value(s("ttp_postcode_naar")).toString(),
                                       row.value(s("ttp_huisnummer_naar")).toString())
                       .left(40));
        return std::nullopt;
    };
    c.options.window = false;
    return c;
}

} // namespace

TFToelatingstabel::TFToelatingstabel(platform::Db &db, int tarief_, QWidget *parent)
    : CodeTableForm(db, toelatingstabel(tarief_), 0, parent), tarief(tarief_)
{
    store().setFilter(s("reg_bta_id = :tarief"), {{s(":tarief"), tarief}});
}

TFTarievenPerLocaties::TFTarievenPerLocaties(platform::Db &db, int tariefID_, QWidget *parent)
    : CodeTableForm(db, tarievenPerLocaties(tariefID_), 0, parent), tariefID(tariefID_)
{
    store().setFilter(s("ttp_bta_id = :tarief"), {{s(":tarief"), tariefID}});
    // Postcode and house number, latitude and longitude of a side share one line and one caption.
    const auto pair = [this](const char *first, const char *second, const QString &caption) {
        QWidget *a = editor(s(first));
        QWidget *b = editor(s(second));
        auto *form = qobject_cast<QFormLayout *>(a->parentWidget()->layout());
        int row = -1;
        QFormLayout::ItemRole role;
        form->getWidgetPosition(b, &row, &role);
        if (row < 0)
            return;
        const QFormLayout::TakeRowResult taken = form->takeRow(row);
        if (taken.labelItem)
            delete taken.labelItem->widget();
        delete taken.labelItem;
        delete taken.fieldItem;
        form->getWidgetPosition(a, &row, &role);
        if (row < 0)
            return;
        QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
        if (label && qobject_cast<QLabel *>(label->widget()))
            qobject_cast<QLabel *>(label->widget())->setText(caption);
        auto *line = new QWidget;
        auto *both = new QHBoxLayout(line);
        both->setContentsMargins(0, 0, 0, 0);
        form->removeWidget(a);
        both->addWidget(a, 1);
        both->addWidget(b, 1);
        form->setWidget(row, QFormLayout::FieldRole, line);
    };
    pair("ttp_postcode_van", "ttp_huisnummer_van", s("Postcode / huisnummer van"));
    pair("ttp_postcode_naar", "ttp_huisnummer_naar", s("Postcode / huisnummer naar"));
    pair("ttp_van_lat", "ttp_van_long", s("Latitude / longitude van"));
    pair("ttp_naar_lat", "ttp_naar_long", s("Latitude / longitude naar"));
    editor(s("ttp_bedrag"))->setToolTip(s("Voer het bedrag in voor deze combinatie"));
    auto *buttons = new QHBoxLayout;
    for (const bool pickup : {true, false}) {
        auto *location = new QPushButton(pickup ? s("LOCATIE van") : s("LOCATIE naar"), this);
        connect(location, &QPushButton::clicked, this, [this, pickup] { checkLocation(pickup); });
        auto *fixed = new QPushButton(pickup ? s("VAST ADRES van") : s("VAST ADRES naar"), this);
        connect(fixed, &QPushButton::clicked, this, [this, pickup] { fixedAddress(pickup); });
        buttons->addWidget(location);
        buttons->addWidget(fixed);
    }
    sideLayout()->insertLayout(1, buttons);
}

void TFTarievenPerLocaties::fixedAddress(bool pickup)
{
    const QString sql = s("select vas_id, vas_bdr_id, vas_straat, vas_nummer, vas_postcode, vas_stad, vas_opmerking,"
                          " vas_toevoeging, vas_land, vas_zone, vas_poi, vas_taxizone, vas_toelichting, vas_latitude,"
                          " vas_longitude from vasteadressen where vas_bdr_id = :bdr and vas_actief = 1"
                          " order by vas_opmerking");
    const std::optional<int> chosen = showFixedAddressSearch(this, m_db, sql, shell::session().company());
    if (!chosen)
        return;
    QSqlQuery q = m_db.exec(s("select vas_nummer, vas_postcode, vas_latitude, vas_longitude from vasteadressen"
                              " where vas_id = :id and vas_bdr_id = :bdr"),
                            {{s(":id"), *chosen}, {s(":bdr"), shell::session().company()}});
    if (!q.next())
        return;
    const QString side = pickup ? s("van") : s("naar");
    platform::setEditorValue(editor(s("ttp_huisnummer_") + side), q.value(0));
    platform::setEditorValue(editor(s("ttp_postcode_") + side), q.value(1));
    // A coordinate is taken only where the fixed address has one.
    if (!q.value(2).toString().trimmed().isEmpty())
        platform::setEditorValue(editor(s("ttp_") + side + s("_lat")), q.value(2));
    if (!q.value(3).toString().trimmed().isEmpty())
        platform::setEditorValue(editor(s("ttp_") + side + s("_long")), q.value(3));
}

void TFTarievenPerLocaties::checkLocation(bool pickup)
{
    auto *postcode = qobject_cast<QLineEdit *>(editor(pickup ? s("ttp_postcode_van") : s("ttp_postcode_naar")));
    auto *number = qobject_cast<QLineEdit *>(editor(pickup ? s("ttp_huisnummer_van") : s("ttp_huisnummer_naar")));
    if (!postcode || !number)
        return;
    const PostcodeInput in = parsePostcode(postcode->text(), number->text());
    if (!in.valid()) {
        platform::warning(this, invalidPostcodeText());
        return;
    }
    StreetRow row;
    if (findStreetByPostcode(m_db, in.digits, in.letters, in.number, row)) {
        postcode->setText(in.digits + QLatin1Char(' ') + in.letters);
        return;
    }
    if (!shell::session().Zorvan.Online)
        return;
    const webservices::ZorvanWebservicesPostcode found = webservices::ZoekWebservicesPostcode(
        this, in.digits + in.letters + QString::number(in.number), in.number % 2 == 1);
    if (found.comstatus == QLatin1String("OK"))
        postcode->setText(in.digits + QLatin1Char(' ') + in.letters);
}

} // namespace intake::tariffs
