#include "ridechecks.h"

#include "../pricing.h"
#include "../ridestore.h"

namespace intake {

namespace {

int minutesBetween(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    return int(from.secsTo(to) / 60);
}

bool blank(const RideValues &ride, const char *column) { return textOf(ride, column).trimmed().isEmpty(); }

Refusal refusal(const QString &text, const QString &caption, platform::MessageKind kind)
{
    return Refusal{text, caption, kind};
}

} // namespace

void putMinutesFromTimes(RideValues &ride)
{
    if (intOf(ride, "pla_bloktijd") == 2)
        put(ride, "pla_minuten", minutesBetween(pickupMoment(ride), momentOf(ride, "pla_tijdstip_locatie")));
}

std::optional<Refusal> checkDistanceAddresses(const RideValues &ride)
{
    if (blank(ride, "pla_ophstraat") || blank(ride, "pla_ophstad"))
        return refusal(kNoPickupText, kSaveCaption, platform::MessageKind::Information);
    if (intOf(ride, "pla_via") == 1 && (blank(ride, "pla_viastraat") || blank(ride, "pla_viastad")))
        return refusal(kNoViaText, kSaveCaption, platform::MessageKind::Information);
    return std::nullopt;
}

ZorvanAfstandVia distanceRequest(const RideValues &ride, bool withVia, bool roundSetting)
{
    ZorvanAfstandVia r;
    r.oph_straat = textOf(ride, "pla_ophstraat");
    r.oph_nummer = textOf(ride, "pla_ophnummer");
    r.oph_postcode = textOf(ride, "pla_ophpostcode");
    r.oph_stad = textOf(ride, "pla_ophstad");
    r.oph_land = textOf(ride, "pla_oph_land");
    r.best_straat = textOf(ride, "pla_besstraat");
    r.best_nummer = textOf(ride, "pla_bestnummer");
    r.best_postcode = textOf(ride, "pla_bestpostcode");
    r.best_stad = textOf(ride, "pla_beststad");
    r.best_land = textOf(ride, "pla_best_land");
    if (withVia) {
        // The via address goes along; the direct distance is asked (the via legs are the
        // via points' own computation).
        r.via_straat = textOf(ride, "pla_viastraat");
        r.via_nummer = textOf(ride, "pla_vianummer");
        r.via_postcode = textOf(ride, "pla_viapostcode");
        r.via_stad = textOf(ride, "pla_viastad");
        r.via_land = textOf(ride, "pla_oph_land");
    }
    r.Afronden = textOf(ride, "pla_soortvervoer") == QLatin1String("Z") || roundSetting;
    return r;
}

namespace {

void putAnswer(RideValues &ride, const ZorvanAfstandVia &answer)
{
    put(ride, "pla_km_map", answer.Afstand);
    put(ride, "pla_km_sqr", answer.Afstand);
    if (intOf(ride, "pla_bloktijd") == 0)
        put(ride, "pla_minuten", answer.Minuten);
}

} // namespace

void putDistanceTowards(RideValues &ride, const ZorvanAfstandVia &answer)
{
    putAnswer(ride, answer);
    const QDateTime moment = pickupMoment(ride);
    const int minutes = intOf(ride, "pla_minuten");
    if (intOf(ride, "pla_bloktijd") == 0)
        put(ride, "pla_tijdstip_locatie", moment.addSecs(qint64(minutes) * 60));
    put(ride, "pla_aankomst", moment.addSecs(qint64(minutes) * 60));
    put(ride, "pla_beladen_minuten", minutes);
    put(ride, "pla_beladen_km", numberOf(ride, "pla_km_sqr"));
}

void putDistanceFrom(RideValues &ride, const ZorvanAfstandVia &answer)
{
    putAnswer(ride, answer);
    const int minutes = intOf(ride, "pla_minuten");
    const QDateTime pickup = momentOf(ride, "pla_tijdstip_locatie").addSecs(-qint64(minutes) * 60);
    put(ride, "pla_tijdstip", pickup);
    put(ride, "pla_datum", pickup);
    put(ride, "pla_aankomst", pickup.addSecs(qint64(minutes) * 60));
}

BeforePostResult checkBeforePost(RideValues &ride, const BeforePostInputs &in)
{
    BeforePostResult result;
    if (textOf(ride, "pla_status") == QLatin1String("W")) {
        if (intOf(ride, "pla_mirelta_status") == 1)
            put(ride, "pla_mirelta_status", 0);
        if (in.approachSetting && in.roadDistance) {
            const QString pickup = addressText(textOf(ride, "pla_ophstraat"), textOf(ride, "pla_ophnummer"),
                                               textOf(ride, "pla_ophpostcode"), textOf(ride, "pla_ophstad"));
            const RoadLeg leg = in.roadDistance(in.companyAddress, pickup);
            put(ride, "pla_onbeladen_minuten", leg.minutes);
            put(ride, "pla_onbeladen_km", leg.km);
            const QDateTime approach = pickupMoment(ride).addSecs(-qint64(leg.minutes + 5) * 60);
            put(ride, "pla_tijdstip_aanrijden", approach);
            const qint64 alarm = qint64(intOf(ride, "pla_alarm_minuten")) * 60;
            put(ride, "pla_tijdstip_toewijzer",
                approach.addSecs(intOf(ride, "pla_alarm_trigger") == 1 ? alarm : -alarm));
        }
        if (in.autoAssign) {
            put(ride, "pla_tijdstip_toewijzer", in.now);
            put(ride, "pla_tijdstip_aanrijden", in.now);
            put(ride, "pla_auto_toewijzen", 1);
        }
    }
    if (intOf(ride, "pla_is_materiaal") == 1) {
        put(ride, "pla_lopers", 0);
        put(ride, "pla_rollers", 0);
    }
    if (intOf(ride, "pla_beladen_minuten") == 0)
        put(ride, "pla_beladen_minuten", intOf(ride, "pla_minuten"));
    if (numberOf(ride, "pla_beladen_km") == 0)
        put(ride, "pla_beladen_km", numberOf(ride, "pla_km_sqr"));
    if (!in.periodOpen && !in.periodExists) {
        result.refusal = refusal(QStringLiteral("Er is geen boekingsperiode voor de maand van deze rit. Voeg de periode"
                                                " toe met Tabellen > Overige tabellen > Instellen boekingsperiodes."),
                                 QStringLiteral("Controle periode"), platform::MessageKind::Warning);
        return result;
    }
    if (!in.periodOpen) {
        result.refusal = refusal(QStringLiteral("Boekingsperiode werd reeds afgesloten"),
                                 QStringLiteral("Controle periode"), platform::MessageKind::Warning);
        return result;
    }
    // The pickup moment, not the raw time: a ride moved to another day keeps the day it was
    // taken in pla_tijdstip.
    if (in.callBusVisible && pickupMoment(ride) > momentOf(ride, "pla_tijdstip_locatie")) {
        result.refusal = refusal(QStringLiteral("Tijdstip op locatie ligt voor de vertrektijd!"),
                                 QStringLiteral("Controle belbus informatie"), platform::MessageKind::Warning);
        return result;
    }
    put(ride, "pla_opmerking", textOf(ride, "pla_opmerking").left(kRemarkLength));
    if (in.isSubCentrale && !in.isSubCentraleMutatie) {
        result.refusal = refusal(QStringLiteral("U bent niet gemachtigd om deze rit te wijzigen."),
                                 QStringLiteral("Controle subcentrale"), platform::MessageKind::Warning);
        return result;
    }
    if (intOf(ride, "pla_tarief_bedrijf") == 0) {
        // With no tariff to choose from, the user is told where tariffs are made.
        result.refusal = refusal(in.companyHasTariffs
                                     ? QStringLiteral("Selecteer een tariefcode voor deze aanvraag")
                                     : QStringLiteral("Selecteer een tariefcode voor deze aanvraag. Dit bedrijf heeft nog"
                                                      " geen tarief: maak er een met Stamgegevens > Tarieven."),
                                 kSaveCaption, platform::MessageKind::Information);
        return result;
    }
    if (blank(ride, "pla_soortvervoer")) {
        result.refusal = refusal(QStringLiteral("Selecteer een soort vervoer voor deze aanvraag"), kSaveCaption,
                                 platform::MessageKind::Information);
        return result;
    }
    const QString vehicleKind = textOf(ride, "pla_soortwagen");
    if (in.inserting && in.materialSetting && in.geenbus == 0
        && (vehicleKind == QLatin1String("B") || vehicleKind == QLatin1String("R")))
        result.notice = refusal(QStringLiteral("U koos een bus maar dit is niet toegestaan bij deze debiteur"),
                                QStringLiteral("Controle gegevens"), platform::MessageKind::Information);
    if (blank(ride, "pla_ophstraat") || blank(ride, "pla_ophstad")) {
        result.refusal = refusal(kNoPickupText, kSaveCaption, platform::MessageKind::Information);
        return result;
    }
    result.needsAuthorisation = in.inserting && textOf(ride, "pla_soortvervoer") == QLatin1String("Z")
                                && textOf(ride, "pla_machtiging").isEmpty();
    return result;
}

void putOwnContribution(RideValues &ride)
{
    if (intOf(ride, "pla_rc") == 0)
        put(ride, "pla_bedrag_3", numberOf(ride, "pla_bedrag"));
}

void finishBeforePost(RideValues &ride, const BeforePostInputs &in)
{
    if (in.inserting) {
        if (in.noteRide || intOf(ride, "pla_ntr_route") == 1)
            put(ride, "pla_soortrit", QStringLiteral("#"));
        put(ride, "pla_txtext_vanaf", pickupMoment(ride));
        put(ride, "pla_tvtext_verwacht", pickupMoment(ride));
    }
    const QDateTime pickup = pickupMoment(ride);
    if (!(pickup < momentOf(ride, "pla_tijdstip_locatie"))) {
        if (intOf(ride, "pla_minuten") == 0 && numberOf(ride, "pla_km_sqr") > 0 && intOf(ride, "pla_bloktijd") == 0)
            put(ride, "pla_minuten", int(numberOf(ride, "pla_km_sqr") * 2 / 3));
        if (intOf(ride, "pla_minuten") > 0 && intOf(ride, "pla_bloktijd") == 0)
            put(ride, "pla_tijdstip_locatie", pickup.addSecs(qint64(intOf(ride, "pla_minuten")) * 60));
    }
    const bool waiting = textOf(ride, "pla_status") == QLatin1String("W");
    if (in.latLongSetting && in.geocode && (in.inserting || waiting)) {
        const auto [oLat, oLng] = in.geocode(textOf(ride, "pla_ophstraat"), textOf(ride, "pla_ophnummer"),
                                             textOf(ride, "pla_ophpostcode"), textOf(ride, "pla_ophstad"),
                                             textOf(ride, "pla_oph_land"));
        put(ride, "pla_oph_latitude", oLat);
        put(ride, "pla_oph_longitude", oLng);
        const auto [bLat, bLng] = in.geocode(textOf(ride, "pla_besstraat"), textOf(ride, "pla_bestnummer"),
                                             textOf(ride, "pla_bestpostcode"), textOf(ride, "pla_beststad"),
                                             textOf(ride, "pla_best_land"));
        put(ride, "pla_best_latitude", bLat);
        put(ride, "pla_best_longitude", bLng);
    }
    const bool returnRide = intOf(ride, "pla_isretour") == 1 && textOf(ride, "pla_eigenaar") != QLatin1String("018");
    if (in.inserting && (returnRide || intOf(ride, "pla_kopie_ritten") > 1)) {
        // Copies and return rides must not all be planned on the same vehicle.
        for (const char *c : {"pla_planning", "pla_planning_kavri", "pla_planning_chauffeur", "pla_begeleider",
                              "pla_auto_toewijzen", "pla_alarm_soort"})
            put(ride, c, 0);
    }
}

} // namespace intake
