#include "plannerdata.h"

#include "rules.h"

#include <fleet/services.h>
#include <intake/services.h>
#include <invoicing/services.h>
#include <personnel/services.h>
#include <tripsheets/services.h>

#include <platform/db.h>
#include <platform/utils/colorutils.h>

#include <QSet>
#include <QSqlQuery>

namespace planningviews {

using intake::PlannerRide;
using intake::PlannerRideFilter;
using platform::planner::Bar;
using platform::planner::BarShape;
using platform::planner::Resource;

namespace {

PlannerRideFilter waiting(int company, const Period &p)
{
    PlannerRideFilter f;
    f.company = company;
    f.from = p.from();
    f.to = p.to();
    return f;
}

Bar rideBar(const PlannerRide &r, int resource)
{
    Bar b;
    b.id = r.pla_id;
    b.resource = resource;
    b.start = barStart(r);
    b.end = barEnd(r);
    b.flashing = b.end < b.start;
    b.text = notesText(r);
    b.caption = r.pla_opmerking;
    if (const int icon = alarmIcon(r.pla_alarm_soort); icon >= 0)
        b.icons.append(icon);
    return b;
}

// One position per vehicle, headed by its fleet number; the position of each vehicle by wag_id.
QHash<int, int> setVehiclePositions(PlannerModel &model, const QList<fleet::PlannerVehicle> &vehicles)
{
    QList<Resource> resources;
    QHash<int, int> indexOf;
    for (const fleet::PlannerVehicle &v : vehicles) {
        indexOf.insert(v.wag_id, int(resources.size()));
        resources.append({v.wag_id, QString::number(v.wag_kavri)});
    }
    model.setResources(resources);
    return indexOf;
}

bool coversDay(const personnel::StaffAbsence &a, const QDate &day)
{
    return a.sig_aanvang.date() <= day && a.sig_einde.date() >= day;
}

} // namespace

void preparePeriod(PlannerModel &model, const Period &period)
{
    model.clearBars();
    model.setDays(1);
    model.setBlankRows(30);
    model.setDays(platform::planner::daysInRange(period.first, period.last));
    model.setFirstDay(period.first);
}

void loadVehiclePlanner(platform::Db &db, int company, const Period &period, std::optional<int> filter,
                        PlannerModel &model)
{
    preparePeriod(model, period);
    // The waiting rides planned on a vehicle, read once: every one of them makes its vehicle a
    // position, and the ordinary single rides and route heads among them are the bars.
    PlannerRideFilter any = waiting(company, period);
    any.vehiclePlanned = PlannerRideFilter::Planned::Yes;
    if (filter)
        any.vehicleNumber = *filter;
    const QList<PlannerRide> rides = intake::plannerRides(db, any);
    QSet<int> planned;
    for (const PlannerRide &r : rides)
        planned.insert(r.pla_planning);

    // Positions: the active vehicles with any such ride in the period.
    QHash<int, fleet::PlannerVehicle> vehicles;
    QList<fleet::PlannerVehicle> shown;
    for (const fleet::PlannerVehicle &v : fleet::plannerVehicles(db, company)) {
        vehicles.insert(v.wag_id, v);
        if (v.wag_actief && planned.contains(v.wag_id) && (!filter || v.wag_kavri == *filter))
            shown.append(v);
    }
    const QHash<int, int> indexOf = setVehiclePositions(model, shown);

    for (const PlannerRide &r : rides) {
        if (r.pla_soortrit != QLatin1String("S") || r.pla_van > 1)
            continue;
        const auto it = indexOf.constFind(r.pla_planning);
        if (it == indexOf.cend())
            continue;
        const fleet::PlannerVehicle &v = vehicles[r.pla_planning];
        Bar b = rideBar(r, *it);
        b.color = vehicleBarColor(v.wag_rollers, r);
        b.completion = seatCompletion(r, v.wag_rollers, v.wag_lopers);
        model.addBar(b);
    }
}

int DriverDay::absenceKind(int chfId) const
{
    int kind = 0;
    for (int code : {2, 1, 3})
        for (const personnel::StaffAbsence &a : absences)
            if (a.sig_sleutel == chfId && a.sig_code == code)
                kind = code;
    return kind;
}

QColor driverBarColor(const QList<personnel::StaffAbsence> &ofDriver, const QDateTime &start)
{
    QColor c = kLime;
    for (const personnel::StaffAbsence &a : ofDriver) {
        if (a.sig_code == 2) {
            if (a.sig_aanvang <= start && a.sig_einde >= start)
                c = kYellow;
            break;   // only the first interruption found counts
        }
    }
    for (const personnel::StaffAbsence &a : ofDriver)
        if (a.sig_code == 1)
            c = kPurple;
    for (const personnel::StaffAbsence &a : ofDriver)
        if (a.sig_code == 3)
            c = kRed;
    return c;
}

DriverDay loadDriverPlanner(platform::Db &db, int company, const Period &period, int department,
                            std::optional<int> filter, PlannerModel &model)
{
    DriverDay day;
    const QDate last = period.last;
    const QList<personnel::PlannerDriver> drivers = personnel::plannerDrivers(db, company, department);
    QSet<int> ofDepartment;
    for (const personnel::PlannerDriver &d : drivers)
        ofDepartment.insert(d.chf_id);
    for (const personnel::StaffAbsence &a :
         personnel::staffAbsences(db, company, QDateTime(last, QTime(0, 0)), QDateTime(last, QTime(23, 59, 59))))
        if (coversDay(a, last))
            day.absences.append(a);

    PlannerRideFilter ofLastDay = waiting(company, Period{last, last});
    QSet<int> plannedNumbers;
    for (const PlannerRide &r : intake::plannerRides(db, ofLastDay))
        plannedNumbers.insert(r.pla_planning_chauffeur);
    for (const personnel::PlannerDriver &d : drivers)
        if (!plannedNumbers.contains(d.chf_kavri))
            day.unplanned.append(d);

    preparePeriod(model, period);
    PlannerRideFilter f = waiting(company, period);
    f.kind = QStringLiteral("S");
    f.singleOrHead = true;
    f.driverPlanned = PlannerRideFilter::Planned::Yes;
    if (filter)
        f.driverNumber = *filter;

    QList<Resource> resources;
    QHash<int, int> indexByNumber;
    QHash<int, int> idByNumber;
    for (const personnel::PlannerDriver &d : drivers) {
        if (filter && d.chf_kavri != *filter)
            continue;
        if (!indexByNumber.contains(d.chf_kavri)) {
            indexByNumber.insert(d.chf_kavri, int(resources.size()));
            idByNumber.insert(d.chf_kavri, d.chf_id);
        }
        resources.append({d.chf_id, QString::number(d.chf_kavri)});
    }
    model.setResources(resources);
    for (const PlannerRide &r : intake::plannerRides(db, f)) {
        const auto it = indexByNumber.constFind(r.pla_planning_chauffeur);
        if (it == indexByNumber.cend())
            continue;
        Bar b = rideBar(r, *it);
        b.caption = r.pla_opmerking.trimmed() + QLatin1Char('/') + QString::number(r.pla_planning_kavri);
        QList<personnel::StaffAbsence> own;
        for (const personnel::StaffAbsence &a : day.absences)
            if (a.sig_sleutel == idByNumber.value(r.pla_planning_chauffeur))
                own.append(a);
        b.color = driverBarColor(own, b.start);
        model.addBar(b);
    }
    return day;
}

QHash<QString, std::pair<QColor, QColor>> transportFormColours(platform::Db &db)
{
    QHash<QString, std::pair<QColor, QColor>> colours;
    QSqlQuery q = db.exec(QStringLiteral("select kpv_vor_id, kpv_code, kpv_tekst from kleurenpervervoersvorm order by kpv_id"));
    while (q.next())
        if (!colours.contains(q.value(0).toString()))
            colours.insert(q.value(0).toString(), {platform::ZorvanHexToTColor(q.value(1).toString()), platform::ZorvanHexToTColor(q.value(2).toString())});
    return colours;
}

void loadHourPlanner(platform::Db &db, int company, const Period &period, const QDateTime &now, PlannerModel &model)
{
    preparePeriod(model, period);
    PlannerRideFilter f = waiting(company, period);
    f.singleOrHead = true;
    f.kind.clear();
    const QList<PlannerRide> rides = intake::plannerRides(db, f);
    QList<int> hours;
    for (const PlannerRide &r : rides)
        if (!hours.contains(r.pla_datumtijd.time().hour()))
            hours.append(r.pla_datumtijd.time().hour());
    std::sort(hours.begin(), hours.end());
    QList<Resource> resources;
    for (int h : hours)
        resources.append({h, QString::number(h)});
    model.setResources(resources);
    const auto colours = transportFormColours(db);
    for (const PlannerRide &r : rides) {
        const auto colour = colours.constFind(r.pla_soortvervoer);
        if (colour == colours.cend())
            continue;   // a transport form without colours is not shown
        Bar b = rideBar(r, int(hours.indexOf(r.pla_datumtijd.time().hour())));
        b.layer = 1;
        b.flashing = r.pla_tijdstip_locatie.isValid() && now > r.pla_tijdstip_locatie;
        b.completion = passengerCompletion(r);
        b.color = kLime;
        b.gradient = colour->first;
        b.fontColor = colour->second;
        b.caption = r.pla_naam_reiziger;
        b.icons = {15};
        if (const int icon = alarmIcon(r.pla_alarm_soort); icon >= 0)
            b.icons.append(icon);
        model.addBar(b);
    }
}

void loadTripSheetPlanner(platform::Db &db, int company, const Period &period, int lsnId, int chfId,
                          PlannerModel &model)
{
    model.removeLayer(kSheetLayer);
    model.removeLayer(kBreakLayer);
    preparePeriod(model, period);
    // The sheet's driver heads the one position of each day.
    if (const auto driver = personnel::staffMember(db, company, chfId); driver && driver->chf_actief)
        model.setResources({{driver->chf_id, QString::number(driver->chf_kavri)}});
    const auto sheet = tripsheets::readSheet(db, company, lsnId);
    if (!sheet)
        return;   // not the company's sheet
    {
        Bar b;
        b.id = sheet->lsn_id;
        b.start = sheet->lsn_aanvang;
        b.end = sheet->lsn_einde.isValid() ? sheet->lsn_einde : QDateTime(sheet->lsn_aanvang.date(), QTime(23, 59, 59));
        b.caption = sheet->lsn_omschrijving;
        b.text = QStringLiteral("RITSTAAT");
        b.color = kGreen;
        b.gradient = kRed;
        b.layer = kSheetLayer;
        b.shape = BarShape::Rectangle;
        model.addBarAcrossDays(b);
    }
    for (const tripsheets::SheetBreak &p : tripsheets::breaksOfSheet(db, lsnId)) {
        Bar b;
        b.id = p.pau_id;
        b.start = p.pau_start;
        b.end = p.pau_einde.isValid() ? p.pau_einde : p.pau_start;
        b.caption = QStringLiteral("PAUZE ") + QString::number(p.pau_id);
        b.text = QStringLiteral("PAUZE");
        b.color = kPurple;
        b.gradient = kGreen;
        b.layer = kBreakLayer;
        b.shape = BarShape::Rectangle;
        model.addBar(b);
    }
    PlannerRideFilter f = waiting(company, period);
    f.statuses = {QStringLiteral("V"), QStringLiteral("M"), QStringLiteral("L")};
    f.kind = QStringLiteral("S");
    f.tripSheet = lsnId;
    for (const PlannerRide &r : intake::plannerRides(db, f)) {
        if (!r.pla_tijdstip_bestemmen.isValid())
            continue;   // never boarded: nothing to draw
        Bar b = rideBar(r, 0);
        b.start = r.pla_tijdstip_bestemmen;
        b.end = r.pla_tijdstip_vrijmelden;
        b.flashing = !b.end.isValid() || b.end < b.start;
        if (!b.end.isValid())
            b.end = b.start;
        b.color = sheetRideColor(r.pla_van);
        b.caption = r.pla_naam_reiziger;
        model.addBar(b);
    }
}

void loadUrgentPlanner(platform::Db &db, int company, const Period &period, std::optional<int> subcentral,
                       PlannerModel &model)
{
    preparePeriod(model, period);
    PlannerRideFilter f = waiting(company, period);
    f.urgentOnly = true;
    QList<PlannerRide> rides = intake::plannerRides(db, f);
    if (subcentral) {
        const QList<int> debtors = invoicing::debtorsOfSubcentral(db, company, *subcentral);
        const QSet<int> keep(debtors.begin(), debtors.end());
        rides.removeIf([&keep](const PlannerRide &r) { return !keep.contains(r.pla_reiziger); });
    }
    std::sort(rides.begin(), rides.end(), [](const PlannerRide &a, const PlannerRide &b) { return a.pla_id < b.pla_id; });
    QList<Resource> resources;
    for (const PlannerRide &r : rides)
        resources.append({r.pla_id, QString::number(r.pla_id)});
    model.setResources(resources);
    for (int i = 0; i < rides.size(); ++i) {
        const PlannerRide &r = rides[i];
        Bar b = rideBar(r, i);
        b.flashing = removedByOrderer(r);
        b.completion = passengerCompletion(r);
        b.color = urgentBarColor(r);
        b.caption = r.pla_naam_reiziger;
        model.addBar(b);
    }
}

void loadAbsencePlanner(platform::Db &db, int company, const Period &period, std::optional<int> subcentral,
                        std::optional<int> filter, PlannerModel &model)
{
    preparePeriod(model, period);
    QHash<int, fleet::PlannerVehicle> vehicles;
    for (const fleet::PlannerVehicle &v : fleet::plannerVehicles(db, company))
        vehicles.insert(v.wag_id, v);
    QHash<int, personnel::PlannerDriver> byNumber;
    for (const personnel::PlannerDriver &d : personnel::plannerDrivers(db, company))
        if (!subcentral || d.chf_subcentrale == *subcentral)
            if (!byNumber.contains(d.chf_kavri))
                byNumber.insert(d.chf_kavri, d);
    const QList<personnel::StaffAbsence> absences = personnel::staffAbsences(db, company, period.from(), period.to());

    PlannerRideFilter f = waiting(company, period);
    f.kind = QStringLiteral("S");
    f.singleOrHead = true;
    f.vehiclePlanned = PlannerRideFilter::Planned::Yes;
    f.driverPlanned = PlannerRideFilter::Planned::Yes;
    if (filter)
        f.vehicleNumber = *filter;
    struct Conflict {
        PlannerRide ride;
        personnel::PlannerDriver driver;
        personnel::StaffAbsence absence;
    };
    QList<Conflict> conflicts;
    for (const PlannerRide &r : intake::plannerRides(db, f)) {
        const auto d = byNumber.constFind(r.pla_planning_chauffeur);
        if (d == byNumber.cend() || !vehicles.contains(r.pla_planning))
            continue;
        for (const personnel::StaffAbsence &a : absences)
            if (a.sig_sleutel == d->chf_id && a.sig_aanvang <= r.pla_datumtijd && a.sig_einde >= r.pla_datumtijd)
                conflicts.append({r, *d, a});
    }
    QList<fleet::PlannerVehicle> shown;
    for (const Conflict &c : conflicts) {
        const fleet::PlannerVehicle &v = vehicles[c.ride.pla_planning];
        if (v.wag_actief && std::none_of(shown.begin(), shown.end(), [&v](const auto &s) { return s.wag_id == v.wag_id; }))
            shown.append(v);
    }
    std::sort(shown.begin(), shown.end(), [](const auto &a, const auto &b) { return a.wag_kavri < b.wag_kavri; });
    const QHash<int, int> indexOf = setVehiclePositions(model, shown);
    for (const Conflict &c : conflicts) {
        const auto it = indexOf.constFind(c.ride.pla_planning);
        if (it == indexOf.cend())
            continue;
        const fleet::PlannerVehicle &v = vehicles[c.ride.pla_planning];
        Bar b = rideBar(c.ride, *it);
        b.color = vehicleBarColor(v.wag_rollers, c.ride);
        b.completion = seatCompletion(c.ride, v.wag_rollers, v.wag_lopers);
        b.caption = c.absence.sig_opmerking;
        b.text = c.driver.chf_zoeknaam + QLatin1Char('\n') + c.ride.pla_opmerking + QLatin1Char('\n')
                 + c.ride.pla_naam_reiziger;
        model.addBar(b);
    }
}

void loadOccupationDrivers(platform::Db &db, int company, const Period &period, PlannerModel &model)
{
    model.removeLayer(int(OccupationLayer::Interruptions));
    model.removeLayer(int(OccupationLayer::Planning));
    model.setDays(platform::planner::daysInRange(period.first, period.last));
    model.setFirstDay(period.first);
    QList<Resource> resources;
    for (const personnel::PlannerDriver &d : personnel::plannerDrivers(db, company))
        resources.append({d.chf_kavri, QString::number(d.chf_kavri)});
    if (resources.isEmpty())
        model.setBlankRows(30);
    else
        model.setResources(resources);
}

QColor occupationColour(OccupationLayer layer)
{
    switch (layer) {
    case OccupationLayer::Holidays: return kRed;
    case OccupationLayer::Interruptions: return kYellow;
    case OccupationLayer::Sickness: return kPurple;
    case OccupationLayer::Planning: return kLime;
    }
    return kLime;
}

void fillOccupationLayer(platform::Db &db, int company, const Period &period, OccupationLayer layer,
                         PlannerModel &model, const std::function<void(int)> &step)
{
    const int layerNo = int(layer);
    model.removeLayer(layerNo);
    const QDateTime first(period.first, QTime(0, 0)), last(period.last, QTime(0, 0));
    QHash<int, personnel::PlannerDriver> byNumber;
    for (const personnel::PlannerDriver &d : personnel::plannerDrivers(db, company))
        if (!byNumber.contains(d.chf_kavri))
            byNumber.insert(d.chf_kavri, d);
    // Absences are read once for a wide period and sorted out per driver below.
    QList<personnel::StaffAbsence> absences;
    if (layer != OccupationLayer::Planning)
        absences = personnel::staffAbsences(db, company, QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
                                            QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
    const int code = layer == OccupationLayer::Holidays ? 1 : layer == OccupationLayer::Interruptions ? 2 : 3;
    for (int i = 0; i < model.resources().size(); ++i) {
        if (step)
            step(i + 1);
        bool ok = false;
        const int number = model.resources()[i].name.toInt(&ok);
        if (!ok || number <= 0 || !byNumber.contains(number))
            continue;
        const personnel::PlannerDriver &d = byNumber[number];
        auto add = [&](qint64 id, const QDateTime &s, const QDateTime &e, const QString &caption, const QString &text) {
            Bar b;
            b.id = id;
            b.resource = i;
            b.start = s;
            b.end = e;
            b.caption = caption;
            b.text = text;
            b.color = b.gradient = occupationColour(layer);
            b.layer = layerNo;
            b.shape = BarShape::VerticalArrow;
            model.addBarAcrossDays(b);
        };
        if (layer == OccupationLayer::Planning) {
            PlannerRideFilter f;
            f.company = company;
            f.from = first.addDays(-1);
            f.to = last.addDays(1);
            f.singleOrHead = true;
            f.driverNumber = number;
            for (const PlannerRide &r : intake::plannerRides(db, f))
                add(r.pla_id, r.pla_datumtijd, r.pla_tijdstip_locatie, r.pla_naam_reiziger, r.pla_opmerking);
            continue;
        }
        for (const personnel::StaffAbsence &a : absences) {
            if (a.sig_sleutel != d.chf_id || a.sig_code != code)
                continue;
            const bool shown = layer == OccupationLayer::Holidays
                                   ? a.sig_aanvang.addDays(-1) <= first && first <= a.sig_einde.addDays(1)
                                   : a.sig_einde.addDays(1) >= last;
            if (shown)
                add(a.sig_id, a.sig_aanvang, a.sig_einde, a.sig_opmerking, d.chf_zoeknaam);
        }
    }
}

} // namespace planningviews
