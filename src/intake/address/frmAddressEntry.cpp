#include "frmAddressEntry.h"

#include "frmAddressDialogs.h"
#include "addresswindows.h"
#include "frmVia.h"
#include "../geo/services.h"
#include "../request/formhooks.h"
#include "../request/frmRitaanvraagVerkort.h"

#include <webservices/services.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/utils/textfilters.h>

#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace intake {

namespace {

shell::Session &session() { return shell::session(); }

void warn(QWidget *parent, const QString &text)
{
    platform::MessageRequest m;
    m.kind = platform::MessageKind::Warning;
    m.caption = QStringLiteral("Waarschuwing");
    m.text = text;
    m.buttons = platform::Button::Ok;
    platform::showMessage(parent, m);
}

bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

AddressEntry::AddressEntry(TFRitaanvraagVerkort *form, platform::Db &db, int company)
    : QObject(form), m_form(form), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("AddressEntry"));
    streetDialog = [this](QWidget *parent, const QString &straat, const QString &stad) {
        return runStreetSearch(parent, m_db, straat, stad);
    };
    postcodeService = [this](const QString &postcode, bool odd) -> std::optional<std::pair<QString, QString>> {
        const webservices::ZorvanWebservicesPostcode r = webservices::ZoekWebservicesPostcode(m_form, postcode, odd);
        if (r.comstatus != QLatin1String("OK"))
            return std::nullopt;
        return std::pair(r.straatnaam, r.gemeentenaam);
    };
    online = [] { return geoSettings().Online; };
    viaDialog = [this](QWidget *parent, int ride, RideValues &values) { runVia(parent, m_db, ride, values); };

    for (const char *c : {"pla_ophstraat", "pla_besstraat", "pla_ophstad", "pla_beststad", "pla_ophnummer",
                          "pla_bestnummer", "pla_ophpostcode", "pla_bestpostcode", "pla_referentie",
                          "pla_naam_bestemming"})
        if (QWidget *w = box(c))
            w->installEventFilter(this);
    if (QWidget *w = box("pla_ophstraat"))
        w->setToolTip(QStringLiteral("Straatnaam ophaaladres (dubbelklik voor zoekvenster)"));

    BelBusKnop = new QPushButton(QStringLiteral("BELBUS ROUTE"));
    BelBusKnop->setObjectName(QStringLiteral("BelBusKnop"));
    BelBusKnop->setAutoDefault(false);
    connect(BelBusKnop, &QPushButton::clicked, this, &AddressEntry::BelBusKnopClick);
    // The call-bus button sits under the destination address; the via points have the form's
    // own button.
    if (QWidget *land = box("pla_best_land"))
        if (auto *layout = qobject_cast<QFormLayout *>(land->parentWidget()->layout())) {
            auto *row = new QHBoxLayout;
            row->addWidget(BelBusKnop);
            layout->addRow(row);
        }
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &AddressEntry::updateButtons);
    timer->start(500);
    updateButtons();
}

QWidget *AddressEntry::box(const char *column) const { return m_form->editor(QLatin1String(column)); }

const RideSide *AddressEntry::sideOfStreet(QObject *w) const
{
    if (w == box("pla_ophstraat") || w == box("pla_ophstad"))
        return &pickupSide();
    if (w == box("pla_besstraat") || w == box("pla_beststad") || w == box("pla_referentie") ||
        w == box("pla_naam_bestemming"))
        return &destinationSide();
    return nullptr;
}

void AddressEntry::refresh() { m_form->showRide(); }

bool AddressEntry::prefixOn(const RideSide &side) const
{
    const char *setting = &side == &pickupSide() ? "con_oph_straat" : "con_best_straat";
    return session().constants().integer(QLatin1String(setting)) == 1;
}

int AddressEntry::tariffKind() const
{
    const int tariff = intOf(m_form->ride(), "pla_tarief_bedrijf");
    if (tariff == 0)
        return -1;
    // The buttons are refreshed twice a second; the tariff's kind is read only when it changed.
    if (tariff == m_kindOf.first)
        return m_kindOf.second;
    const QVariant kind = m_db.scalar(QStringLiteral("select bta_soort from bedrijfstarieven where bta_id = :id"
                                                     " and bta_bdr_id = :company"),
                                      {{QStringLiteral(":id"), tariff}, {QStringLiteral(":company"), m_company}});
    m_kindOf = {tariff, kind.isValid() ? kind.toInt() : -1};
    return m_kindOf.second;
}

void AddressEntry::updateButtons()
{
    try {
        // Offered for a call-bus tariff, and on a saved ride that holds a call-bus booking (until
        // its price is computed by another tariff, which clears the booking).
        BelBusKnop->setVisible(tariffKind() == 12 || (!m_form->isNew() && intOf(m_form->ride(), "pla_belbus") > 0));
    } catch (...) {
        BelBusKnop->setVisible(false);
    }
}

bool AddressEntry::eventFilter(QObject *watched, QEvent *event)
{
    const auto is = [&](const char *c) { return watched == box(c); };
    if (m_busy)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (is("pla_ophstraat"))
            m_form->thefocus = 0;
        else if (is("pla_besstraat") || is("pla_referentie"))
            m_form->thefocus = 1;
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            break;
        const bool forward = reason == Qt::TabFocusReason;
        // Dialogs do not open inside a focus change: the handler runs right after it.
        QPointer<QObject> w = watched;
        QTimer::singleShot(0, this, [this, w, forward] {
            if (!w || m_busy)
                return;
            const auto was = [&](const char *c) { return w == box(c); };
            try {
                if (was("pla_ophstraat") || was("pla_besstraat")) {
                    if (!streetLeft(*sideOfStreet(w)))
                        qobject_cast<QWidget *>(w.data())->setFocus();
                } else if (was("pla_ophstad")) {
                    if (forward && m_form->isNew())
                        box("pla_ophstraat")->setFocus();
                } else if (was("pla_ophnummer")) {
                    houseNumberLeft(pickupSide());
                    if (forward)
                        box("pla_besstraat")->setFocus();
                } else if (was("pla_bestnummer")) {
                    houseNumberLeft(destinationSide());
                }
            } catch (...) {
                platform::handleException(m_form);
            }
        });
        break;
    }
    case QEvent::KeyPress:
        if (isEnter(event) && (is("pla_ophstraat") || is("pla_ophstad") || is("pla_besstraat") || is("pla_beststad"))) {
            const bool pickup = is("pla_ophstraat") || is("pla_ophstad");
            streetSearch(pickup ? pickupSide() : destinationSide());
            return pickup; // consumed on the pickup side, passed on at the destination
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (is("pla_ophpostcode") || is("pla_bestpostcode")) {
            postcodeLookup(is("pla_ophpostcode") ? pickupSide() : destinationSide());
            return true;
        }
        if (const RideSide *side = sideOfStreet(watched)) {
            streetSearch(*side, !is("pla_beststad"));
            return true;
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

bool AddressEntry::streetLeft(const RideSide &side)
{
    // Typed addresses keep their quotes and commas ('s-Hertogenbosch): every search binds them.
    RideValues &ride = m_form->ride();
    if (!prefixOn(side))
        return true;
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    const auto pickStreet = [&](const QList<StreetHit> &rows) {
        QList<QPair<QString, QVariantMap>> items;
        for (int i = 0; i < rows.size(); ++i)
            items.append({rows.at(i).str_straatnaam + QStringLiteral(" | ") + rows.at(i).str_plaatsnaam +
                              QStringLiteral(" | ") + rows.at(i).rangeText(),
                          {{QStringLiteral("i"), i}}});
        const QVariantMap chosen =
            platform::pickFromList(m_form, QStringLiteral("Voer de straatnaam in"), items, textOf(ride, side.straat));
        if (chosen.isEmpty())
            return;
        putPrefixStreet(ride, side, rows.at(chosen.value(QStringLiteral("i")).toInt()));
        refresh();
    };
    using K = PrefixCode::Kind;
    // Each code reads the box again, so a search that changed it can be followed by another.
    for (const K kind : {K::StreetAndCity, K::StreetInCity, K::StreetStart, K::FixedByCode, K::FixedByDescription}) {
        const PrefixCode code = parsePrefixCode(textOf(ride, side.straat), textOf(ride, side.stad));
        if (code.kind != kind)
            continue;
        switch (kind) {
        case K::StreetAndCity:
        case K::StreetInCity:
        case K::StreetStart: pickStreet(streetsForPrefix(m_db, code)); break;
        case K::FixedByCode: {
            const std::optional<FixedAddress> a = fixedAddressByCode(m_db, m_company, code.code);
            if (!a) {
                warn(m_form, QStringLiteral("Ongeldige code vast adres, probeer opnieuw"));
                return false;
            }
            putFixedAddress(ride, side, *a);
            refresh();
            break;
        }
        case K::FixedByDescription: {
            const QList<FixedAddress> rows = fixedAddressesDescribed(m_db, m_company, code.text);
            QList<QPair<QString, QVariantMap>> items;
            for (int i = 0; i < rows.size(); ++i)
                items.append({rows.at(i).vas_opmerking + QStringLiteral(" | ") + rows.at(i).vas_straat +
                                  QLatin1Char(' ') + rows.at(i).vas_nummer + QStringLiteral(" | ") + rows.at(i).vas_stad,
                              {{QStringLiteral("i"), i}}});
            const QVariantMap chosen = platform::pickFromList(m_form, QStringLiteral("Opzoeken vast adres"), items);
            if (chosen.isEmpty())
                break;
            putFixedAddress(ride, side, rows.at(chosen.value(QStringLiteral("i")).toInt()));
            refresh();
            if (&side == &pickupSide())
                if (QWidget *next = box("pla_besstraat"))
                    next->setFocus();
            break;
        }
        default: break;
        }
    }
    return true;
}

void AddressEntry::streetSearch(const RideSide &side, bool focusNumber)
{
    if (m_busy || !streetDialog)
        return;
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    RideValues &ride = m_form->ride();
    const std::optional<StreetHit> s = streetDialog(m_form, textOf(ride, side.straat), textOf(ride, side.stad));
    if (s) {
        putStreet(ride, side, *s);
        refresh();
    }
    if (focusNumber)
        if (QWidget *number = box(side.nummer))
            number->setFocus();
}

void AddressEntry::postcodeLookup(const RideSide &side)
{
    RideValues &ride = m_form->ride();
    try {
        if (sideCountry(ride, side) == QLatin1String("NL")) {
            const DutchPostcode p = splitDutchPostcode(textOf(ride, side.postcode));
            const int number = leadingHouseNumber(textOf(ride, side.nummer));
            if (number == 0 || !p.complete() || p.digits.size() < 4) {
                warn(m_form, QStringLiteral("Ongeldige combinatie postcode / huisnummer"));
                return;
            }
            const PostcodeStreet found = lookUpPostcode(m_db, p, number, online && online(), postcodeService);
            if (!found.found)
                return;
            put(ride, side.postcode, found.postcode);
            put(ride, side.stad, found.plaatsnaam);
            put(ride, side.straat, found.straatnaam);
            if (found.fromRegister)
                put(ride, side.taxizone, found.str_taxizone);
            refresh();
            return;
        }
        const QString postcode = textOf(ride, side.postcode);
        if (postcode.isEmpty()) {
            warn(m_form, QStringLiteral("Ongeldige postcode, probeer opnieuw"));
            return;
        }
        if (const std::optional<CityRow> city = cityByPostcode(m_db, postcode)) {
            put(ride, side.postcode, city->ste_postcode);
            put(ride, side.stad, city->ste_stad);
            put(ride, side.land, city->ste_land);
            refresh();
        }
    } catch (...) {
        platform::handleException(m_form);
    }
}

void AddressEntry::houseNumberLeft(const RideSide &side)
{
    if (!session().settings().isOn(QStringLiteral("HuisnummerControle")))
        return;
    RideValues &ride = m_form->ride();
    const QString cleaned = platform::ZorvanNummer_Check(textOf(ride, side.nummer));
    if (cleaned != textOf(ride, side.nummer)) {
        put(ride, side.nummer, cleaned);
        refresh();
    }
}

void AddressEntry::BelBusKnopClick()
{
    try {
        RideValues &ride = m_form->ride();
        belbusuitstap = m_form->thefocus != 0;
        const QDate day = ride.value(QStringLiteral("pla_datum")).toDate();
        const std::optional<CallBusTrip> trip =
            belbusuitstap ? std::optional(CallBusTrip{belroute, belblok, beltrip}) : std::nullopt;
        const QList<CallBusRow> rows = callBusRows(m_db, m_company, day.isValid() ? day : QDate::currentDate(),
                                                   session().settings().isOn(QStringLiteral("Zomerregeling")), trip);
        QList<QPair<QString, QVariantMap>> items;
        for (int i = 0; i < rows.size(); ++i)
            items.append({rows.at(i).listText(), {{QStringLiteral("i"), i}}});
        const QVariantMap chosen = platform::pickFromList(
            m_form,
            belbusuitstap ? QStringLiteral("Uitstaplocatie van de reiziger") : QStringLiteral("Opstaplocatie van de reiziger"),
            items);
        if (chosen.isEmpty())
            return;
        const CallBusRow &row = rows.at(chosen.value(QStringLiteral("i")).toInt());
        if (row.bel_isstop == 0) {
            applyCallBusTrip(ride, row);
            refresh();
            m_form->UpdateTarief();
        } else if (!belbusuitstap) {
            belroute = row.bel_route;
            belblok = row.bel_block;
            beltrip = row.bel_trip;
            applyCallBusBoarding(ride, row);
            refresh();
            m_form->thefocus = 1;
            if (QWidget *street = box("pla_besstraat"))
                street->setFocus();
            BelBusKnopClick();
        } else {
            belroute = row.bel_route;
            applyCallBusAlighting(ride, row);
            refresh();
            m_form->UpdateTarief();
        }
    } catch (...) {
        platform::handleException(m_form);
    }
}

void AddressEntry::ViaClick()
{
    if (m_form->isNew() || !viaDialog)
        return;
    try {
        viaDialog(m_form, m_form->rideId(), m_form->ride());
    } catch (...) {
        platform::handleException(m_form);
    }
    refresh();
    updateButtons();
}

void registerAddressHooks()
{
    RequestFormHooks &hooks = requestFormHooks();
    const auto entryOf = [](QWidget *parent) { return parent ? parent->findChild<AddressEntry *>() : nullptr; };
    if (!hooks.viaPoints)
        hooks.viaPoints = [entryOf](QWidget *parent, RideValues &ride, int rideId) {
            if (AddressEntry *entry = entryOf(parent))
                entry->ViaClick();
            else
                runVia(parent, session().db(), rideId, ride);
        };
    if (!hooks.postcodeSearch)
        hooks.postcodeSearch = [entryOf](QWidget *parent, RideValues &, bool destination) {
            if (AddressEntry *entry = entryOf(parent))
                entry->postcodeLookup(destination ? destinationSide() : pickupSide());
        };
    if (!hooks.authorisationAddress)
        hooks.authorisationAddress = [](QWidget *parent, int mac_id) -> std::optional<QVariantMap> {
            const std::optional<AuthorisationAddress> a =
                runAuthorisationAddresses(parent, session().db(), mac_id, true);
            if (!a)
                return std::nullopt;
            return QVariantMap{{QStringLiteral("apm_id"), a->apm_id},
                               {QStringLiteral("apm_mac_id"), a->apm_mac_id},
                               {QStringLiteral("apm_type"), a->apm_type},
                               {QStringLiteral("apm_straat"), a->apm_straat},
                               {QStringLiteral("apm_huisnummer"), a->apm_huisnummer},
                               {QStringLiteral("apm_huisnummerextra"), a->apm_huisnummerextra},
                               {QStringLiteral("apm_postcode"), a->apm_postcode},
                               {QStringLiteral("apm_stad"), a->apm_stad},
                               {QStringLiteral("apm_land"), a->apm_land},
                               {QStringLiteral("apm_omschrijving"), a->apm_omschrijving},
                               {QStringLiteral("apm_poi"), a->apm_poi},
                               {QStringLiteral("apm_municipality"), a->apm_municipality},
                               {QStringLiteral("apm_region"), a->apm_region},
                               {QStringLiteral("apm_country"), a->apm_country}};
        };
    if (!hooks.railwayDepartures)
        hooks.railwayDepartures = [](QWidget *parent, const QString &nss_code) {
            openRailwayTimetable(parent, nss_code);
        };
}

AddressEntry *attachAddressEntry(TFRitaanvraagVerkort *form, platform::Db &db, int company)
{
    registerAddressHooks();
    return new AddressEntry(form, db, company);
}

} // namespace intake
