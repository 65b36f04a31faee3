// The ride request's save: the checks before the ride is written, the write itself and the
// hand-over of the saved ride.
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
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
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

// The save's wait for the road distance: the wait window stays while the distance service
// asks the web (the windows keep painting meanwhile) and closes when the answer is in.
bool TFRitaanvraagVerkort::distanceWithWaitWindow()
{
    // The window shows only while the distance service is asked: a distance from the cache
    // is there at once, and a window drawn for it would cost more than the whole save.
    QPointer<platform::TFEvengeduld> wait;
    geo().setOutsideQueryNotice([this, &wait] {
        if (wait)
            return;
        wait = new platform::TFEvengeduld(this);
        wait->Status->setText(QStringLiteral("Berekening werkelijke afstand"));
        wait->show();
    });
    const auto done = qScopeGuard([&wait] {
        geo().setOutsideQueryNotice({});
        if (wait)
            wait->close();
    });
    return distance(true);
}

bool TFRitaanvraagVerkort::Opslaan()
{
    readEditors();
    const QDateTime moment = pickupMoment(m_ride);
    if (setting("Dubbels") && isNew()) {
        if (const auto duplicate = findDuplicateBooking(m_db, m_company, intOf(m_ride, "pla_reiziger"), moment))
            if (!askQuestion(this, duplicate->question, kDuplicateCaption, false))
                return false;
    }
    if (intOf(m_ride, "pla_kopie_ritten") > 1) {
        Noteerrit->setChecked(false);
        AutoToewijzen->setChecked(false);
    }
    if (AutoToewijzen->isChecked() && intOf(m_ride, "pla_planning_kavri") == 0) {
        showRefusal(this, {QStringLiteral("Selecteer een wagen om automatisch toe te wijzen"), QStringLiteral("Controle gegevens"),
                    platform::MessageKind::Information});
        return false;
    }
    Pagina->setCurrentIndex(0);
    if (QWidget *number = editor(QStringLiteral("pla_ophnummer")))
        number->setFocus();
    const QStringList outside = regionRefusals(m_db, m_company, intOf(m_ride, "pla_tarief_bedrijf"),
                                               textOf(m_ride, "pla_ophpostcode"), textOf(m_ride, "pla_bestpostcode"));
    for (const QString &text : outside)
        showRefusal(this, {text, kRegionCaption, platform::MessageKind::Warning});
    if (!outside.isEmpty())
        return false;
    if (setting("ZoekPostcode")) {
        // A postcode found in the street register reprices the ride; the same inputs give
        // the same price, so an unchanged postcode is not priced again.
        const auto complete = [this](const char *country, const char *street, const char *number, const char *city,
                                     const char *postcode) {
            if (textOf(m_ride, country) != QLatin1String("NL"))
                return;
            const auto found = postcodeFromStreets(m_db, textOf(m_ride, street), textOf(m_ride, number), textOf(m_ride, city));
            if (!found || *found == textOf(m_ride, postcode))
                return;
            put(m_ride, postcode, *found);
            showRide();
            UpdateTarief();
        };
        complete("pla_oph_land", "pla_ophstraat", "pla_ophnummer", "pla_ophstad", "pla_ophpostcode");
        complete("pla_best_land", "pla_besstraat", "pla_bestnummer", "pla_beststad", "pla_bestpostcode");
    }
    if (textOf(m_ride, "pla_ophstraat").trimmed().isEmpty() || textOf(m_ride, "pla_ophstad").trimmed().isEmpty()) {
        showRefusal(this, {kNoPickupText, kSaveCaption, platform::MessageKind::Information});
        return false;
    }
    const bool autoDistance = constant("con_auto_afstand") == 1;
    const bool open = intOf(m_ride, "pla_mut") == 1;
    if (open && numberOf(m_ride, "pla_km_sqr") == -1 && autoDistance)
        put(m_ride, "pla_km_sqr", 0);
    const bool waitForDistance = open && numberOf(m_ride, "pla_km_sqr") == 0 && autoDistance;
    if (waitForDistance && session().Zorvan.Online && intOf(m_ride, "pla_bloktijd") == 0) {
        // The distance service answers before it returns; a failed answer leaves -1, which
        // the next save asks again.
        if (!distanceWithWaitWindow())
            return false;
    }
    putMinutesFromTimes(m_ride);
    // Kilometres or minutes typed after the tariff was chosen are priced before storing.
    if (pricingInputs() != m_pricedFor)
        priceRide();
    if (textOf(m_ride, "pla_soortvervoer") == QLatin1String("C") && !computeZoneFare())
        return false;
    if (!waitForDistance && intOf(m_ride, "pla_bloktijd") == 0)
        put(m_ride, "pla_tijdstip_locatie", pickupMoment(m_ride).addSecs(qint64(intOf(m_ride, "pla_minuten")) * 60));
    if (!post())
        return false;
    accept();
    return true;
}

bool TFRitaanvraagVerkort::post()
{
    BeforePostInputs in;
    in.inserting = isNew();
    in.now = QDateTime::currentDateTime();
    in.autoAssign = AutoToewijzen->isChecked();
    in.noteRide = Noteerrit->isChecked();
    in.approachSetting = setting("Aanrijden");
    if (in.approachSetting) {
        in.companyAddress = ownAddress();
        in.roadDistance = roadLeg;
    }
    in.periodOpen = shell::CheckPeriode(m_db, m_company, momentOf(m_ride, "pla_datum").date());
    if (auto *entry = findChild<AddressEntry *>()) {
        entry->updateButtons();
        in.callBusVisible = !entry->BelBusKnop->isHidden();
    }
    in.periodExists = in.periodOpen || shell::periodExists(m_db, m_company, momentOf(m_ride, "pla_datum").date());
    if (intOf(m_ride, "pla_tarief_bedrijf") == 0)
        in.companyHasTariffs = m_db.scalar(QStringLiteral("select count(*) from bedrijfstarieven where bta_bdr_id = :bedrijf"),
                                           {{QStringLiteral(":bedrijf"), m_company}})
                                   .toInt()
                               > 0;
    in.isSubCentrale = session().handOver.isSubCentrale;
    in.isSubCentraleMutatie = session().handOver.isSubCentraleMutatie;
    in.materialSetting = setting("MateriaalSoort");
    in.geenbus = geenbus;
    in.latLongSetting = setting("LatLong");
    in.geocode = [](const QString &street, const QString &number, const QString &postcode, const QString &city,
                    const QString &country) {
        GeoServices &services = geo();
        const myLatLong p = services.settings().isBing
                                ? services.OpvragenLatLongBing(street + QLatin1Char(' ') + number, postcode, city, country)
                                : services.OpvragenLatLong(QStringList{street, number, postcode, city}.join(QLatin1Char(' ')));
        return std::pair<double, double>(double(p.Latitude), double(p.Longitude));
    };
    const BeforePostResult checked = checkBeforePost(m_ride, in);
    if (checked.notice)
        showRefusal(this, *checked.notice);
    if (checked.refusal) {
        showRefusal(this, *checked.refusal);
        showRide();
        return false;
    }
    if (checked.needsAuthorisation) {
        const QList<invoicing::Authorisation> valid =
            invoicing::validAuthorisations(m_db, intOf(m_ride, "pla_reiziger"), momentOf(m_ride, "pla_datum").date());
        std::optional<invoicing::Authorisation> chosen;
        if (valid.size() == 1) {
            chosen = valid.first();
        } else if (valid.size() > 1) {
            platform::ItemRequest request;
            request.caption = QStringLiteral("Zoeken van een machtiging");
            request.prompt = QStringLiteral("Voer de machtiging in");
            for (const invoicing::Authorisation &a : valid)
                request.items << a.mac_omschrijving;
            if (const std::optional<qsizetype> at = platform::askItemRow(this, request))
                chosen = valid.at(*at);
        }
        if (chosen)
            applyAuthorisation(*chosen);
        if (textOf(m_ride, "pla_machtiging").isEmpty()
            && !askQuestion(this, kNoAuthorisationText, kNoAuthorisationCaption, false, platform::MessageKind::Warning)) {
            showRide();
            return false;
        }
        putOwnContribution(m_ride);
    }
    finishBeforePost(m_ride, in);
    if (Noteerrit->isChecked() && isNew())
        Noteerrit->setChecked(false);

    if (m_handBack && isNew()) {
        // The caller writes the ride in its own transaction; what follows a save here is its.
        m_completed = m_ride;
        return true;
    }
    SaveRequest request;
    request.ride = m_ride;
    if (!isNew()) {
        // A changed ride writes what changed in this opening only: the columns the database
        // derives and what others changed meanwhile stay as they are.
        request.ride.clear();
        for (auto it = m_ride.cbegin(); it != m_ride.cend(); ++it)
            if (!m_original.contains(it.key()) || m_original.value(it.key()) != it.value())
                request.ride.insert(it.key(), it.value());
    }
    request.rideId = m_rideId;
    request.read = m_original;
    request.company = m_company;
    request.con_aanvraag_verzenden = constant("con_aanvraag_verzenden");
    SaveOutcome outcome;
    try {
        outcome = saveRide(m_db, request);
    } catch (...) {
        // Nothing of the ride was written; the form stays open with what was typed.
        platform::handleException(this);
        showRide();
        return false;
    }
    if (outcome.check == platform::RowCheck::Changed) {
        // Nothing was written; the ride is read again only when the user chooses to, and what
        // he typed stays in the form until then.
        const platform::RowChange change =
            shell::lastLoggedChange(m_db, 0, m_rideId, m_readAt, session().userId());
        if (platform::askReloadChanged(this, change))
            editRide(m_rideId);
        else
            showRide();
        return false;
    }
    if (outcome.check == platform::RowCheck::Gone) {
        platform::tellRowGone(this);
        return false;
    }
    afterPost(outcome);
    return true;
}

void TFRitaanvraagVerkort::afterPost(const SaveOutcome &outcome)
{
    shell::HandOver &h = session().handOver;
    const bool noted = textOf(m_ride, "pla_soortrit") == QLatin1String("#");
    const bool insurer = textOf(m_ride, "pla_eigenaar") == QLatin1String("018") && !noted;
    m_rideId = outcome.rideId;
    put(m_ride, "pla_id", outcome.rideId);
    m_original = m_ride;
    emit session().ridesChanged(outcome.rideId);
    if (outcome.wasNew) {
        wasnieuw = false;
        mijnritnummer = outcome.rideId;
        if (insurer && askQuestion(this, QStringLiteral("Wenst u de ritopdracht aan te bieden bij Achmea?"),
                                   QStringLiteral("Achmea debiteur"), false))
            webservices::offerRideToInsurer(this, 2, outcome.rideId);
        h.isVerplaatsingRit = outcome.rideId;
        if (h.isInstapritRit)
            h.isInstapritSleutel = outcome.rideId;
        if (textOf(m_ride, "pla_soortrit") == QLatin1String("S"))
            handOver(outcome.rideId);
    } else if (insurer && askQuestion(this, QStringLiteral("Wenst u de ritopdracht aan te passen bij Achmea?"),
                                      QStringLiteral("Achmea debiteur"), false)) {
        webservices::offerRideToInsurer(this, intOf(m_ride, "pla_extern_ritnummer") != 0 ? 3 : 2, outcome.rideId);
    }
    rideSaved(*this, outcome);
}

void TFRitaanvraagVerkort::handOver(int ride)
{
    const shell::ConstantsRow &c = session().constants();
    if (c.integer(QStringLiteral("con_soap_transfer")) != 1 || !session().Zorvan.Online)
        return;
    HandOverSettings s;
    s.start = c.integer(QStringLiteral("con_soap_transfer_start"));
    s.end = c.integer(QStringLiteral("con_soap_transfer_einde"));
    s.p = c.integer(QStringLiteral("con_soap_transfer_sv_p")) == 1;
    s.z = c.integer(QStringLiteral("con_soap_transfer_sv_z")) == 1;
    s.c = c.integer(QStringLiteral("con_soap_transfer_sv_c")) == 1;
    s.l = c.integer(QStringLiteral("con_soap_transfer_sv_l")) == 1;
    if (!handOverDue(QTime::currentTime(), textOf(m_ride, "pla_soortvervoer"), s))
        return;
    const QString title = QStringLiteral("SOAP bericht:");
    const auto account = webservices::activeWebserviceAccount(m_db, m_company,
                                                              c.integer(QStringLiteral("con_soap_transfer_dienst")));
    if (!account) {
        shell::host().ZorvanPOPUP(title, QStringLiteral("Webdienst niet beschikbaar voor deze aanvraag"));
        return;
    }
    mijnserver = account->web_soapadres;
    if (const QString failure = vehiclecomm::writeSoapServerFile(mijnserver); !failure.isEmpty()) {
        shell::host().ZorvanPOPUP(title, failure);
        return;
    }
    vehiclecomm::SoapBridgeCall call;
    call.server = account->web_soapadres;
    call.terminal = account->web_terminalcode;
    call.login = account->web_inlognaam;
    call.password = account->web_paswoord;
    call.action = 100;
    call.ride = ride;
    call.company = account->web_soap_bedrijf;
    call.debtor = account->web_soap_debiteur;
    const QString answer = vehiclecomm::dll_CheckZorvanSoap(call);
    if (answer == QLatin1String("INSERTED")) {
        shell::host().LogTransactie(0, ride, 0, 0, 86, {});
        shell::host().ZorvanPOPUP(title, QStringLiteral("Ritopdracht met succes verzonden aan subcentrale"));
    } else if (answer == QLatin1String("UPDATED")) {
        shell::host().LogTransactie(0, ride, 0, 0, 86, {});
        shell::host().ZorvanPOPUP(title, QStringLiteral("Ritopdracht met succes aangepast"));
    } else {
        shell::host().ZorvanPOPUP(title, answer);
    }
}

} // namespace intake
