// The ride request's price and who pays it: tariffs, vouchers, the debtor and passenger searches,
// the cost centre, the distances, the zone fare and the authorisation.
#include "frmRitaanvraagVerkort.h"
#include "frmRitaanvraagVerkortSupport.h"

#include "debtorfill.h"
#include "formhooks.h"
#include "ridechecks.h"
#include "ridedefaults.h"
#include "ridesave.h"
#include "../address/frmAddressEntry.h"
#include "../geo/services.h"
#include "../pricing.h"
#include "../rideactions/frmInstall.h"
#include "../services.h"

#include <vehiclecomm/services.h>
#include <webservices/services.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/frmEvengeduld.h>
#include <platform/utils/textfilters.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace intake {

using namespace requestform;

namespace {

// A task dialog headed "AANDACHT" with its explanation behind "Meer informatie".
void showAttention(QWidget *parent, platform::TaskIcon icon, const QString &content, const QString &explanation)
{
    platform::TaskDialogRequest t;
    t.icon = icon;
    t.title = QApplication::applicationName();
    t.mainText = QStringLiteral("AANDACHT");
    t.content = content;
    t.expandButtonText = QStringLiteral("Meer informatie over deze waarschuwing");
    t.expandedText = explanation;
    platform::showTaskDialog(parent, t);
}

void showBlocked(QWidget *parent)
{
    showAttention(parent, platform::TaskIcon::Information,
                  QStringLiteral("Deze reiziger of debiteur staat geblokkeerd in het systeem en kan niet worden"
                                 " gebruikt voor het invoeren van een nieuwe ritaanvraag."),
                  QStringLiteral("Deze melding wil zeggen dat de administratie het aanvragen van ritten heeft"
                                 " geblokkeerd."));
}

void showAuthorisationWarning(QWidget *parent)
{
    showAttention(parent, platform::TaskIcon::Warning,
                  QStringLiteral("De datum van de ritaanvraag valt buiten de machtigingsperiode afgegeven door de"
                                 " zorgverzekeraar."),
                  QStringLiteral("Deze melding wil zeggen dat de ritdatum niet binnen de periode ligt van de"
                                 " vervoersmachtiging of het aantal toegestane ritten overschreden is."));
}

} // namespace

namespace {

// Vouchers are offered up to the day after they expire, whatever the time of day: one that
// expired yesterday still counts today.
QDateTime vouchersValidFrom() { return QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)); }

} // namespace

void TFRitaanvraagVerkort::showVoucherLabel()
{
    const QVariant found = m_db.scalar(
        QStringLiteral("select cou_id from coupons where cou_actief = 1 and cou_bdr_id = :company"
                       " and cou_debiteur = :debtor and cou_vervaldatum >= :since")
            + m_db.dialect().limit(1),
        {{QStringLiteral(":company"), m_company},
         {QStringLiteral(":debtor"), intOf(m_ride, "pla_reiziger")},
         {QStringLiteral(":since"), vouchersValidFrom()}});
    Taxibon->setVisible(found.isValid());
}

void TFRitaanvraagVerkort::UpdateTarief()
{
    readEditors();
    priceRide();
    showRide();
}

void TFRitaanvraagVerkort::priceRide()
{
    PricingContext context;
    context.companyAddress = ownAddress();
    context.roadDistance = roadLeg;
    const PriceResult price = priceRideWithLookups(m_db, rideRowOf(m_ride, isNew()), context);
    putPrice(m_ride, price);
    m_pricedFor = pricingInputs();
}

QString TFRitaanvraagVerkort::ownAddress()
{
    // The company's own address, where the approach starts: read once while the form is open.
    if (!m_companyAddress)
        m_companyAddress = companyAddress(m_db, m_company);
    return *m_companyAddress;
}

QString TFRitaanvraagVerkort::pricingInputs() const
{
    QStringList parts;
    for (const char *column : {"pla_tarief_bedrijf", "pla_km_sqr", "pla_minuten", "pla_datum", "pla_tijdstip",
                               "pla_soortvervoer", "pla_reiziger", "pla_wachttijd_minuten"})
        parts << m_ride.value(QString::fromLatin1(column)).toString();
    return parts.join(QLatin1Char('|'));
}

bool TFRitaanvraagVerkort::blockedDebtor(const invoicing::DebtorValues &debtor)
{
    if (isNew() && debtor.value(QStringLiteral("rei_actief")).toInt() == 0) {
        showBlocked(this);
        return true;
    }
    return false;
}

void TFRitaanvraagVerkort::VulDebiteurInfo(const invoicing::DebtorValues &debtor)
{
    if (blockedDebtor(debtor))
        return;
    readEditors();
    const bool takeAddress = hasHomeAddress(debtor)
                             && (textOf(m_ride, "pla_ophstraat").isEmpty()
                                 || askQuestion(this, kAddressTakeOverText, kAddressTakeOverCaption, false));
    const bool takeRemarks = !isNew() && !debtor.value(QStringLiteral("rei_toelichting")).toString().isEmpty()
                             && askQuestion(this, kRemarksTakeOverText, kRemarksTakeOverCaption, false);
    putDebtor(m_ride, debtor, isNew(), takeAddress, takeRemarks);
    geenbus = debtor.value(QStringLiteral("rei_geenbus")).toInt();
    RetourPanel->setVisible(isNew() && textOf(m_ride, "pla_eigenaar") != QLatin1String("018")
                            && !session().handOver.isRouwRit);
    showVoucherLabel();
    showRide();
}

void TFRitaanvraagVerkort::UpdateDebiteur()
{
    fillTransportForms();
    putTransportForm(m_ride, m_forms.isEmpty() ? std::nullopt : std::optional(m_forms.first()),
                     constant("con_tarief"));
    const QVariantMap debtor{{QStringLiteral(":debtor"), intOf(m_ride, "pla_reiziger")}};
    put(m_ride, "pla_hulpstukken",
        m_db.scalar(QStringLiteral("select count(*) from hulpstukkenperdebiteur where hpd_rei_id = :debtor"), debtor)
                .toInt() > 0 ? 1 : 0);
    put(m_ride, "pla_indicaties",
        m_db.scalar(QStringLiteral("select count(*) from indicatiesperdebiteur where ipd_rei_id = :debtor"), debtor)
                .toInt() > 0 ? 1 : 0);
    showRide();
    UpdateTarief();
    showAttention();
}

void TFRitaanvraagVerkort::applyDebtorValues(const invoicing::DebtorValues &debtor)
{
    VulDebiteurInfo(debtor);
    if (intOf(m_ride, "pla_reiziger") == debtor.value(QStringLiteral("rei_id")).toInt())
        UpdateDebiteur();
}

void TFRitaanvraagVerkort::searchDebtor(invoicing::DebtorSearch field)
{
    using S = invoicing::DebtorSearch;
    struct Search {
        const char *column;
        const char *prompt;
        bool activeWhileNew;
    };
    static const QHash<int, Search> searches = {
        {int(S::Name), {"naam", "Voer de naam in", true}},
        {int(S::Number), {"rei_kavri", "Voer het Kavri debiteurnummer in", true}},
        {int(S::CompanyName), {"rei_bedrijfsnaam", "Voer de bedrijfsnaam in", false}},
        {int(S::Bsn), {"rei_bsn", "Voer het BSN nummer in", false}},
        {int(S::External), {"rei_extern", "Voer extern nummer in", false}},
        {int(S::BirthDate), {"rei_gebdatum", "Voer de geboortedatum in in", false}},
        {int(S::Postcode), {"adr_postcode", "Voer de postcode in", false}},
        {int(S::Reference), {"rei_id", "Voer de referentie in", false}},
        {int(S::CareNumber), {"rei_zf_nummer", "Voer het zorgverlenersnummer in", false}}};
    const Search s = searches.value(int(field));
    const QList<invoicing::DebtorValues> rows = invoicing::debtorsForRide(m_db, m_company, s.activeWhileNew && isNew());
    platform::ItemRequest request;
    request.caption = QStringLiteral("Zoeken debiteur");
    request.prompt = QLatin1String(s.prompt);
    for (const invoicing::DebtorValues &d : rows) {
        QVariant key = d.value(QLatin1String(s.column));
        if (key.typeId() == QMetaType::QDateTime)
            key = key.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
        request.items << QStringLiteral("%1 | %2 | %3")
                             .arg(key.toString(), d.value(QStringLiteral("naam")).toString(),
                                  d.value(QStringLiteral("adresregel")).toString());
    }
    if (const std::optional<qsizetype> at = platform::askItemRow(this, request))
        applyDebtorValues(rows.at(*at));
}

void TFRitaanvraagVerkort::searchByTransportPass(const QString &transportForm)
{
    const QList<invoicing::DebtorValues> rows = invoicing::debtorsByTransportPass(m_db, m_company, transportForm);
    platform::ItemRequest request;
    request.caption = QStringLiteral("Zoeken debiteur");
    request.prompt = transportForm == QLatin1String("C") ? QStringLiteral("Voer het WMO pasnummer in")
                                                         : QStringLiteral("Voer het zorgpasnummer in");
    for (const invoicing::DebtorValues &d : rows)
        request.items << QStringLiteral("%1 | %2").arg(d.value(QStringLiteral("vpd_pasnummer")).toString(),
                                                       d.value(QStringLiteral("naam")).toString());
    const std::optional<qsizetype> at = platform::askItemRow(this, request);
    if (!at)
        return;
    if (const auto d = invoicing::debtorForRide(m_db, m_company, rows.at(*at).value(QStringLiteral("rei_id")).toInt()))
        applyDebtorValues(*d);
}

void TFRitaanvraagVerkort::searchByTravelPass()
{
    QSqlQuery q = m_db.exec(QStringLiteral("select vpn_pasnummer, vpn_rei_id from vpnpas where vpn_bdr_id = :company"
                                           " and vpn_blokkeren = 0 order by vpn_pasnummer"),
                            {{QStringLiteral(":company"), m_company}});
    QList<int> debtors;
    platform::ItemRequest request;
    request.caption = QStringLiteral("Zoeken debiteur");
    request.prompt = QStringLiteral("Voer het pasnummer in");
    while (q.next()) {
        request.items << q.value(0).toString();
        debtors << q.value(1).toInt();
    }
    const std::optional<qsizetype> at = platform::askItemRow(this, request);
    if (!at)
        return;
    const auto d = invoicing::debtorForRide(m_db, m_company, debtors.at(*at));
    if (!d)
        return;
    if (blockedDebtor(*d))
        return;
    if (isNew()) {
        // A pass names its traveller: his address is taken without asking.
        readEditors();
        putDebtor(m_ride, *d, true, true, false);
        geenbus = d->value(QStringLiteral("rei_geenbus")).toInt();
        UpdateDebiteur();
    } else {
        put(m_ride, "pla_reiziger", debtors.at(*at));
        showAttention();
    }
}

void TFRitaanvraagVerkort::ZoekNaamReiziger()
{
    const QString typed = qobject_cast<QLineEdit *>(editor(QStringLiteral("pla_naam_reiziger")))->text();
    const QList<invoicing::DebtorValues> rows = invoicing::debtorsWithNameLike(m_db, m_company, typed);
    platform::ItemRequest request;
    request.caption = QStringLiteral("Zoeken debiteur");
    request.prompt = QStringLiteral("Voer de naam in");
    for (const invoicing::DebtorValues &d : rows)
        request.items << QStringLiteral("%1 | %2").arg(d.value(QStringLiteral("naam")).toString(),
                                                       d.value(QStringLiteral("adresregel")).toString());
    if (const std::optional<qsizetype> at = platform::askItemRow(this, request))
        applyDebtorValues(rows.at(*at));
}

void TFRitaanvraagVerkort::KostenplaatsClick()
{
    try {
        const QList<platform::LookupItem> departments =
            invoicing::activeDepartments(m_db, intOf(m_ride, "pla_reiziger"));
        platform::ItemRequest request;
        request.caption = QStringLiteral("Kostenplaats");
        request.prompt = QStringLiteral("Selecteer afdeling");
        for (const platform::LookupItem &d : departments)
            request.items << QStringLiteral("%1 | %2").arg(d.key.toString(), d.text);
        const std::optional<qsizetype> at = platform::askItemRow(this, request);
        if (!at)
            return;
        readEditors();
        put(m_ride, "pla_referentie", departments.at(*at).key.toString());
        showRide();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRitaanvraagVerkort::TaxibonClick()
{
    try {
        const platform::Dialect &d = m_db.dialect();
        const QVariantMap binds{{QStringLiteral(":company"), m_company},
                                {QStringLiteral(":debtor"), intOf(m_ride, "pla_reiziger")},
                                {QStringLiteral(":since"), vouchersValidFrom()}};
        QSqlQuery q = m_db.exec(QStringLiteral("select cou_id, cou_referentie from coupons where cou_actief = 1"
                                               " and cou_bdr_id = :company and cou_debiteur = :debtor"
                                               " and cou_vervaldatum >= :since order by cou_referentie, cou_id"),
                                binds);
        QList<int> ids;
        platform::ItemRequest request;
        request.caption = QStringLiteral("Taxibon");
        request.prompt = QStringLiteral("Voer de referentie in");
        while (q.next()) {
            ids << q.value(0).toInt();
            request.items << q.value(1).toString();
        }
        // References may repeat: the voucher is the row chosen.
        const std::optional<qsizetype> at = platform::askItemRow(this, request);
        if (!at || ids.at(*at) <= 0)
            return;
        m_db.exec(QStringLiteral("update coupons set cou_gebruik = %1, cou_actief = 0, cou_rit = :ride,"
                                 " cou_debiteur = :debtor where cou_id = :id and cou_bdr_id = :company")
                      .arg(d.now()),
                  {{QStringLiteral(":ride"), m_rideId}, {QStringLiteral(":debtor"), intOf(m_ride, "pla_reiziger")},
                   {QStringLiteral(":id"), ids.at(*at)}, {QStringLiteral(":company"), m_company}});
        showVoucherLabel();
        showRefusal(this, {QStringLiteral("Taxibon werd gekoppeld aan deze ritopdracht"), QStringLiteral("Koppeling Taxibon"),
                           platform::MessageKind::Warning});
    } catch (...) {
        platform::handleException(this);
    }
}

bool TFRitaanvraagVerkort::distance(bool towards)
{
    readEditors();
    putMinutesFromTimes(m_ride);
    if (const auto refusal = checkDistanceAddresses(m_ride)) {
        showRefusal(this, *refusal);
        return false;
    }
    QPushButton *button = towards ? Afstandberekenen : Afstandberekenen2;
    const QString caption = button->text();
    button->setText(QStringLiteral("Even geduld"));
    Pagina->setCurrentIndex(0);
    if (QWidget *minutes = editor(QStringLiteral("pla_minuten"))) {
        if (session().Gebruiker.Groep == 100)
            minutes->setEnabled(true);
        minutes->setFocus();
    }
    // The button's text is painted by the distance service itself, just before it asks outside.
    const double typedKm = numberOf(m_ride, "pla_km_sqr");
    const int typedMinutes = intOf(m_ride, "pla_minuten");
    put(m_ride, "pla_km_map", 0);
    put(m_ride, "pla_km_sqr", 0);
    if (intOf(m_ride, "pla_bloktijd") == 0)
        put(m_ride, "pla_minuten", 0);
    GeoServices &services = geo();
    services.GoogleDistance = 0;
    services.GoogleSeconds = 0;
    ZorvanAfstandVia request = distanceRequest(m_ride, !towards, setting("Afronden"));
    // A ride handed over with one via address ("VIA*") is computed back through it.
    request.ViaPunt = !towards && BtnViaPunt->text() == QLatin1String("VIA*");
    ZorvanAfstandVia answer = services.AfstandsberekeningVia(request, false);
    if (answer.Afstand <= 0) {
        // No distance found: kilometres the user typed stay, and the user hears why.
        if (typedKm > 0) {
            answer.Afstand = typedKm;
            answer.Minuten = typedMinutes;
        }
        if (session().Zorvan.Online)
            platform::warning(this,
                              typedKm > 0 ? QStringLiteral("Er werd geen afstand gevonden voor deze adressen (is de"
                                                           " afstandsdienst ingesteld?). De ingevoerde kilometers en"
                                                           " minuten blijven staan.")
                                          : QStringLiteral("Er werd geen afstand gevonden voor deze adressen (is de"
                                                           " afstandsdienst ingesteld?)."),
                              QStringLiteral("Controle afstandberekening"));
    }
    if (towards)
        putDistanceTowards(m_ride, answer);
    else
        putDistanceFrom(m_ride, answer);
    button->setText(caption);
    showRide();
    UpdateTarief();
    return true;
}

void TFRitaanvraagVerkort::AfstandberekenenClick()
{
    try {
        distance(true);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRitaanvraagVerkort::Afstandberekenen2Click()
{
    try {
        distance(false);
    } catch (...) {
        platform::handleException(this);
    }
}

namespace {

void putZoneFare(RideValues &ride, const ZoneFare &fare)
{
    if (!fare.refused.isEmpty() || !fare.written)
        return;
    put(ride, "pla_col_tariefletter", fare.pla_col_tariefletter);
    put(ride, "pla_zone_vervoersoort", fare.pla_zone_vervoersoort);
    put(ride, "pla_zone_aantal", fare.pla_zone_aantal);
    put(ride, "pla_zone_gemeente", platform::roundMoney(fare.pla_zone_gemeente));
    put(ride, "pla_zone_begeleiding", platform::roundMoney(fare.pla_zone_begeleiding));
    put(ride, "pla_zone_familie", platform::roundMoney(fare.pla_zone_familie));
    put(ride, "pla_bedrag", platform::roundMoney(fare.pla_bedrag));
    if (!fare.ownerPath) {
        put(ride, "pla_zone_passagier", platform::roundMoney(fare.pla_zone_passagier));
        put(ride, "pla_lopers", fare.pla_lopers);
    }
}

} // namespace

bool TFRitaanvraagVerkort::computeZoneFare()
{
    CollectiveSettings settings;
    settings.companyId = m_company;
    settings.pointDestinations = setting("PuntBestemmingen");
    const ZoneFare fare = collectiveFareWithLookups(m_db, rideRowOf(m_ride, isNew()), settings);
    if (!fare.refused.isEmpty()) {
        platform::warning(this, fare.refused);
        if (fare.toCollectivePage) {
            // The page of a collective ride (its timer may not have shown it yet).
            const int page = Pagina->indexOf(tab(QStringLiteral("Collectief vervoer")));
            Pagina->setTabVisible(page, true);
            Pagina->setCurrentIndex(page);
        }
        return false;
    }
    putZoneFare(m_ride, fare);
    showRide();
    return true;
}

void TFRitaanvraagVerkort::applyAuthorisation(const invoicing::Authorisation &a)
{
    const AuthorisationWarnings w = putAuthorisation(m_ride, a);
    if (w.outsidePeriod)
        showAuthorisationWarning(this);
    if (w.noRidesLeft)
        showAuthorisationWarning(this);
}

} // namespace intake
