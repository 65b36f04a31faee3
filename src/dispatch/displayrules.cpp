#include "displayrules.h"

#include <platform/utils/colorutils.h>
#include <platform/utils/conversionerror.h>

namespace dispatch {

namespace {

bool isSet(const QVariant &v) { return v.isValid() && !v.isNull() && !v.toString().trimmed().isEmpty(); }

// A stored colour text; a text that is no colour is noted for the screen and the rule is skipped.
bool colour(const QVariant &text, QColor &out, QStringList *errors)
{
    try {
        out = platform::ZorvanHexToTColor(text.toString());
        return true;
    } catch (const platform::ConversionError &e) {
        if (errors)
            errors->append(QString::fromUtf8(e.what()));
        return false;
    }
}

// Background and text from two stored colours; both or nothing.
void colours2(const QVariant &bg, const QVariant &fg, CellLook &look, QStringList *errors)
{
    QColor b, f;
    if (colour(bg, b, errors) && colour(fg, f, errors)) {
        look.background = b;
        look.text = f;
    }
}

void pictureOnly(CellLook &look, int slot)
{
    look.picture = slot;
    look.hideText = true;
}

void both(CellLook &look, const QColor &c)
{
    look.background = c;
    look.text = c;
}

// The time columns of the automatic assignment: late, long gone, or still to come.
void timeRule(const QVariant &value, const RideCellContext &c, CellLook &look)
{
    const QDateTime v = value.toDateTime();
    const QDate tenDaysAgo = c.now.date().addDays(-10);
    if (!v.isValid() || v.date() <= tenDaysAgo) {
        if (c.selected)
            both(look, colours::yellow);
        look.hideText = true;
        return;
    }
    if (c.now >= v) {
        if (isSet(c.colours.telaatAchtergrond))
            colours2(c.colours.telaatAchtergrond, c.colours.telaatTekst, look, c.errors);
    } else {
        look.background = colours::green;
        look.text = colours::white;
    }
    if (c.selected) {
        look.background = colours::yellow;
        look.text = colours::black;
    }
}

} // namespace

QDateTime pickupMoment(const RowData &ride)
{
    const QDate day = ride.moment(QStringLiteral("pla_datum")).date();
    const QDateTime time = ride.moment(QStringLiteral("pla_tijdstip"));
    return QDateTime(day, time.isValid() ? time.time() : QTime(0, 0));
}

CellLook rideRowLook(const RowData &ride, int recordNumber, bool selected, const DisplaySettings &settings,
                     QStringList *errors)
{
    CellLook look;
    look.background = recordNumber % 2 == 1 ? colours::white : colours::cream;
    const bool urgent = ride.integer(QStringLiteral("pla_spoed")) == 1;
    if (urgent)
        look.background = colours::red;
    QColor c;
    if (settings.VolleBreedte && isSet(ride.value(QStringLiteral("pla_kleur")))
        && colour(ride.value(QStringLiteral("pla_kleur")), c, errors)) {
        look.background = c;
        look.text = colours::black;
    }
    if (settings.chkSubcentrale && isSet(ride.value(QStringLiteral("sub_kleur")))
        && colour(ride.value(QStringLiteral("sub_kleur")), c, errors)) {
        look.background = c;
        look.text = colours::black;
    }
    if (isSet(ride.value(QStringLiteral("kpf_code"))) && ride.integer(QStringLiteral("kpf_regel")) == 1)
        colours2(ride.value(QStringLiteral("kpf_code")), ride.value(QStringLiteral("kpf_tekst")), look, errors);
    if (urgent && ride.text(QStringLiteral("pla_filter")) == QLatin1String("U"))
        look.background = colours::lime;
    if (selected) {
        look.background = colours::yellow;
        look.text = colours::black;
    }
    return look;
}

void applyRideColumnRule(const QString &field, const RowData &r, const RideCellContext &c, CellLook &look)
{
    const QString status = r.text(QStringLiteral("pla_status"));
    if (field == QLatin1String("pla_temp")) {
        const int timeSlot = pickupMoment(r) <= c.now ? 12 : 10;
        if (c.view == 0) {
            look.picture = timeSlot;
            look.pictureOverText = true;
            return;
        }
        static const QHash<QString, int> slotOf{{"W", 1}, {"T", 2}, {"K", 3}, {"V", 6}, {"L", 4}};
        pictureOnly(look, slotOf.value(status, timeSlot));
    } else if (field == QLatin1String("pla_rolstoel")) {
        pictureOnly(look, r.integer(field) == 1 ? 9 : -1);
    } else if (field == QLatin1String("pla_route")) {
        int slot = r.integer(field) > 0 ? 39 : (r.integer(QStringLiteral("pla_combineren")) == 1 ? 40 : 13);
        if (r.integer(QStringLiteral("pla_belbus")) > 0)
            slot = 46;
        if (r.integer(QStringLiteral("pla_zitplaats")) == 1)
            slot = 48;
        pictureOnly(look, slot);
    } else if (field == QLatin1String("pla_hulpstukken")) {
        const bool unplanned = r.integer(QStringLiteral("pla_planning")) < 1;
        if (r.integer(QStringLiteral("pla_wagenplanner")) == 1)
            pictureOnly(look, unplanned ? 56 : 54);
        else
            pictureOnly(look, unplanned ? 57 : 58);
    } else if (field == QLatin1String("pla_rc")) {
        pictureOnly(look, r.integer(field) == 1 ? 16 : 15);
    } else if (field == QLatin1String("pla_lopers") || field == QLatin1String("pla_rollers")
               || field == QLatin1String("pla_planning_kavri") || field == QLatin1String("pla_planning_chauffeur")) {
        if (r.integer(field) == 0)
            look.hideText = true;
    } else if (field == QLatin1String("pla_planning")) {
        const int kavri = r.integer(QStringLiteral("pla_planning_kavri"));
        const int chauffeur = r.integer(QStringLiteral("pla_planning_chauffeur"));
        const int planning = r.integer(QStringLiteral("pla_planning"));
        const bool automatic = r.integer(QStringLiteral("pla_auto_toewijzen")) == 1;
        int slot = -1;
        if (kavri > 0 || chauffeur > 0)
            slot = r.integer(QStringLiteral("pla_mirelta_status")) != 0 ? 19 : 17;
        if (automatic && kavri > 0) {
            const QDateTime due = r.moment(QStringLiteral("pla_tijdstip_toewijzer"));
            if (due.isValid() && c.now < due)
                slot = 32;
            else if (due.isValid() && due < c.now.addSecs(-120))
                slot = 4;
        }
        if (automatic && planning > 0)
            slot = 50;
        const int alarm = r.integer(QStringLiteral("pla_alarm_soort"));
        if (alarm >= 4 && alarm <= 7 && planning > 0 && chauffeur > 0)
            slot = r.integer(QStringLiteral("pla_alarm_verwerkt")) == 1 && status == QLatin1String("W") ? 51 : 50;
        pictureOnly(look, slot);
    } else if (field == QLatin1String("pla_soortvervoer")) {
        if (isSet(r.value(QStringLiteral("kpv_code"))))
            colours2(r.value(QStringLiteral("kpv_code")), r.value(QStringLiteral("kpv_tekst")), look, c.errors);
    } else if (field == QLatin1String("pla_status")) {
        static const QHash<QString, int> slotOf{{"D", 0}, {"L", 2}, {"T", 5}, {"K", 4}, {"W", 1}, {"V", 7}};
        pictureOnly(look, r.isNull(field) ? -1 : slotOf.value(status, -1));
    } else if (field == QLatin1String("pla_soortrit")) {
        if (r.integer(QStringLiteral("pla_ntr")) > 0)
            both(look, colours::purple);
        QColor own;
        if (isSet(r.value(QStringLiteral("pla_kleur"))) && colour(r.value(QStringLiteral("pla_kleur")), own, c.errors))
            both(look, own);
        look.hideText = true;
    } else if (field == QLatin1String("wag_kavri")) {
        if (status == QLatin1String("M")) {
            look.background = colours::moneyGreen;
            look.text = colours::black;
        } else if (status == QLatin1String("T")) {
            look.background = colours::blue;
            look.text = colours::white;
        } else if (status == QLatin1String("K")) {
            look.background = colours::red;
            look.text = colours::white;
        } else if (status == QLatin1String("L")) {
            look.background = colours::yellow;
            look.text = colours::black;
        } else if (status == QLatin1String("V")) {
            look.background = colours::lime;
            look.text = colours::black;
        } else if (status == QLatin1String("R")) {
            look.background = colours::black;
            look.text = colours::white;
        }
    } else if (field == QLatin1String("pla_nooitplannen")) {
        const int v = r.integer(field);
        if (v == 0)
            both(look, colours::green);
        else if (v == 1)
            both(look, colours::yellow);
        else if (v == 2)
            both(look, colours::red);
        look.hideText = true;
    } else if (field == QLatin1String("fakeVia")) {
        if (r.integer(QStringLiteral("pla_tussenstops")) == 1)
            both(look, colours::blue);
    } else if (field == QLatin1String("pla_com_status")) {
        if (r.isNull(field))
            both(look, colours::maroon);
        else {
            switch (r.integer(field)) {
            case 3: both(look, colours::blue); break;
            case -1: both(look, colours::red); break;
            case 0: both(look, colours::white); break;
            case 1: both(look, colours::green); break;
            case 2: both(look, colours::yellow); break;
            default: break;
            }
        }
        look.hideText = true;
    } else if (field == QLatin1String("pla_filter")) {
        if (isSet(r.value(QStringLiteral("kpf_code"))))
            colours2(r.value(QStringLiteral("kpf_code")), r.value(QStringLiteral("kpf_tekst")), look, c.errors);
    } else if (field == QLatin1String("pla_opmerking")) {
        if (!r.text(field).isEmpty() && isSet(c.colours.opmerkingAchtergrond)) {
            colours2(c.colours.opmerkingAchtergrond, c.colours.opmerkingTekst, look, c.errors);
            look.strike = r.text(field).toUpper().contains(QLatin1String("VERWIJDERD"));
        }
    } else if (field == QLatin1String("pla_soortwagen")) {
        if (isSet(r.value(QStringLiteral("kpw_code"))))
            colours2(r.value(QStringLiteral("kpw_code")), r.value(QStringLiteral("kpw_tekst")), look, c.errors);
    } else if (field == QLatin1String("pla_datum") || field == QLatin1String("pla_tijdstip")) {
        const QDate day = r.moment(QStringLiteral("pla_datum")).date();
        const QTime time = r.moment(QStringLiteral("pla_tijdstip")).time();
        const bool passed = day < c.now.date() || (day == c.now.date() && time <= c.now.time());
        if (passed && isSet(c.colours.telaatAchtergrond))
            colours2(c.colours.telaatAchtergrond, c.colours.telaatTekst, look, c.errors);
    } else if (field == QLatin1String("pla_tijdstip_aanrijden")) {
        timeRule(r.value(field), c, look);
    } else if (field == QLatin1String("pla_tijdstip_toewijzer")) {
        if (r.integer(QStringLiteral("pla_planning_kavri")) > 0 && r.integer(QStringLiteral("pla_auto_toewijzen")) == 1)
            timeRule(r.value(field), c, look);
        else {
            if (c.selected)
                both(look, colours::yellow);
            look.hideText = true;
        }
    } else if (field == QLatin1String("pla_ophstad") || field == QLatin1String("pla_beststad")) {
        const QString area = c.colours.stadsgebied.toString().trimmed().toUpper();
        if (!area.isEmpty() && r.text(field).trimmed().toUpper() != area && isSet(c.colours.stadAchtergrond))
            colours2(c.colours.stadAchtergrond, c.colours.stadTekst, look, c.errors);
    } else if (field == QLatin1String("pla_soap_status")) {
        if (c.routeActief && c.multiSelected)
            both(look, colours::yellow);
    }
}

QString fakeChauffeur(const RowData &ride, bool chauffeursnaam)
{
    if (chauffeursnaam)
        return ride.text(QStringLiteral("chf_naam")).left(5).toUpper();
    const int number = ride.integer(QStringLiteral("pla_planning_chauffeur"));
    return number >= 1 ? QString::number(number) : QString();
}

QString fakePlantijd(const RowData &ride)
{
    const int minutes = ride.integer(QStringLiteral("pla_wagenplanner_minuten"));
    return minutes >= 1 ? QString::number(minutes) : QString();
}

QString fakeEtaEtd(const RowData &ride)
{
    const QString status = ride.text(QStringLiteral("pla_status"));
    QDateTime t;
    if (status == QLatin1String("T"))
        t = ride.moment(QStringLiteral("pla_eta"));
    else if (status == QLatin1String("K"))
        t = ride.moment(QStringLiteral("pla_etd"));
    const QString text = t.isValid() ? t.toString(QStringLiteral("hh:mm")) : QString();
    return text == QLatin1String("00:00") ? QString() : text;
}

Cover coverCalculation(const RowData &ride)
{
    Cover c;
    const QString status = ride.text(QStringLiteral("pla_status"));
    if (ride.text(QStringLiteral("pla_soortvervoer")) == QLatin1String("s")
        || !QStringList{"W", "T", "K", "L"}.contains(status))
        return c;
    const QDateTime moment = ride.moment(QStringLiteral("pla_datumtijd"));
    const QDateTime location = ride.moment(QStringLiteral("pla_tijdstip_locatie"));
    qint64 minutes = moment.isValid() && location.isValid() ? qAbs(moment.secsTo(location)) / 60 : 0;
    if (minutes == 0)
        minutes = ride.integer(QStringLiteral("pla_minuten"));
    const double netto = ride.number(QStringLiteral("pla_netto"));
    c.chf = minutes * ride.number(QStringLiteral("chf_loonkost")) / 60;
    c.omzet = netto;
    c.wgn = ride.number(QStringLiteral("pla_km_sqr")) * ride.number(QStringLiteral("wag_kost_per_km"))
        + ride.number(QStringLiteral("wag_uurkosten")) / 60 * minutes;
    c.dekking = c.omzet - (c.wgn + c.chf);
    c.dekkingPerc = netto != 0 ? 100 / netto * c.dekking : 0;
    return c;
}

QStringList iconBar(const RowData &r, QString *bellenHint)
{
    QStringList out;
    auto on = [&](const char *column) { return r.integer(QLatin1String(column)) == 1; };
    if (on("pla_scootmobiel"))
        out << QStringLiteral("Scootmobiel");
    if (on("pla_rollator"))
        out << QStringLiteral("Rollator");
    if (on("pla_voorin"))
        out << QStringLiteral("Voorin");
    if (on("pla_doof"))
        out << QStringLiteral("Doof");
    if (on("pla_soho"))
        out << QStringLiteral("SOHO");
    if (on("pla_blind"))
        out << QStringLiteral("Blind");
    if (on("pla_inuitassistentie"))
        out << QStringLiteral("Hulp");
    if (on("pla_rolstoel"))
        out << QStringLiteral("Wheelchair");
    if (r.text(QStringLiteral("pla_soortvervoer")) == QLatin1String("L"))
        out << QStringLiteral("Airport");
    if (!r.isNull(QStringLiteral("pla_rc")) && r.integer(QStringLiteral("pla_rc")) == 0)
        out << QStringLiteral("Cash");
    if (on("pla_rc"))
        out << QStringLiteral("Invoice");
    if (on("pla_vip"))
        out << QStringLiteral("VIP");
    if (on("pla_bellen"))
        out << QStringLiteral("Bellen");
    if (bellenHint)
        *bellenHint = on("pla_bellen") ? r.text(QStringLiteral("pla_telefoon")) : QString();
    out << (r.text(QStringLiteral("pla_soortwagen")) == QLatin1String("T") ? QStringLiteral("Taxi") : QStringLiteral("Bus"));
    if (r.integer(QStringLiteral("pla_route")) > 0)
        out << QStringLiteral("Combinatie");
    return out;
}

namespace {
bool shiftEndsSoon(const RowData &v, const QDateTime &now, bool overschrijding)
{
    const QDateTime end = v.moment(QStringLiteral("lsn_einde"));
    return overschrijding && end.isValid() && now > end.addSecs(-600);
}
} // namespace

CellLook vehicleLook(const RowData &v, const QDateTime &now, bool overschrijding)
{
    CellLook look;
    static const QHash<QString, QPair<QColor, QColor>> byState{
        {"B", {colours::lime, colours::black}},   {"M", {colours::moneyGreen, colours::black}},
        {"I", {colours::skyBlue, colours::black}}, {"L", {colours::yellow, colours::red}},
        {"T", {colours::blue, colours::white}},   {"P", {colours::purple, colours::white}},
        {"p", {colours::olive, colours::white}},  {"K", {colours::red, colours::white}},
        {"R", {colours::black, colours::white}}};
    const auto it = byState.constFind(v.text(QStringLiteral("lsn_actie")));
    if (it == byState.constEnd())
        return look;
    look.background = it->first;
    look.text = it->second;
    look.strike = shiftEndsSoon(v, now, overschrijding);
    return look;
}

int vehicleLedSlot(const RowData &v, const QDateTime &now, bool overschrijding)
{
    const QString state = v.text(QStringLiteral("lsn_actie"));
    if (state == QLatin1String("B"))
        return 46;
    if (state == QLatin1String("P"))
        return shiftEndsSoon(v, now, overschrijding) ? 0 : -1;
    int slot = 34;
    const QDateTime due = v.moment(QStringLiteral("pla_datumtijd"));
    const QDateTime location = v.moment(QStringLiteral("pla_tijdstip_locatie"));
    if (state == QLatin1String("T") && due.isValid()) {
        if (due < now.addSecs(-15 * 60))
            slot = 45;
        else if (due < now.addSecs(-5 * 60))
            slot = 52;
    } else if (state == QLatin1String("K") && location.isValid() && due.isValid()) {
        if (QDateTime(location.date(), due.time()) < now.addSecs(-5 * 60))
            slot = 56;
    } else if (state == QLatin1String("R") && location.isValid()) {
        if (location < now.addSecs(-5 * 60))
            slot = 45;
    }
    return slot;
}

CellLook vehicleLook2(const RowData &v)
{
    CellLook look;
    static const QHash<QString, QPair<QColor, QColor>> byState{
        {"B", {colours::lime, colours::black}},   {"L", {colours::yellow, colours::red}},
        {"I", {colours::skyBlue, colours::black}}, {"T", {colours::blue, colours::white}},
        {"P", {colours::purple, colours::white}}, {"K", {colours::red, colours::white}},
        {"R", {colours::black, colours::white}}};
    const auto it = byState.constFind(v.text(QStringLiteral("lsn_actie")));
    if (it != byState.constEnd()) {
        look.background = it->first;
        look.text = it->second;
    }
    return look;
}

CellLook searchRowLook(const RowData &ride, int recordNumber, bool selected)
{
    CellLook look;
    look.background = recordNumber % 2 == 1 ? colours::white : colours::cream;
    static const QHash<QString, QPair<QColor, QColor>> byStatus{
        {"V", {colours::lime, colours::black}},   {"M", {colours::moneyGreen, colours::black}},
        {"I", {colours::skyBlue, colours::black}}, {"L", {colours::yellow, colours::red}},
        {"T", {colours::blue, colours::white}},   {"K", {colours::red, colours::white}},
        {"R", {colours::maroon, colours::white}}, {"D", {colours::black, colours::white}}};
    const auto it = byStatus.constFind(ride.text(QStringLiteral("pla_status")));
    if (it != byStatus.constEnd()) {
        look.background = it->first;
        look.text = it->second;
    }
    if (selected) {
        look.background = colours::yellow;
        look.text = colours::black;
    }
    return look;
}

} // namespace dispatch
