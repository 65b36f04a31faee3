#pragma once

// A funeral department as the funeral tests need it: sub-centrals, actions with their articles,
// vehicles, staff, a client, and the ride request window played by a stub that saves the ride
// it is given (with a destination) and announces it, as the real form does.
#include "orders_support.h"

#include <orders/funeral/funeralorders.h>
#include <orders/funeral/funeralrules.h>
#include <orders/funeral/funeraltasks.h>

#include <intake/services.h>
#include <shell/services.h>

#include <QDateTime>
#include <QVariantList>

namespace orderstest {

class FuneralTest : public OrdersTest {
protected:
    int client = 0, sub = 0, vehicleArticle = 0, transport = 0;
    // The rides the stub saved, with the values it was opened with; and the rides opened for change.
    QList<QVariantMap> ridesTaken;
    QList<int> ridesOpened;
    bool saveRides = true;

    void SetUp() override
    {
        vat("H", "21");
        client = debtor("Uitvaart Jansen", {{"rei_bedrijfsnaam", "Uitvaartzorg Jansen BV"}, {"rei_email", "info@jansen.nl"},
                                            {"rei_aanhefnaam", "Fam. Jansen"}});
        sub = subcentral("Rouwcentrum Noord");
        db().exec("update reizigers set rei_subcentrale = :s where rei_id = :r", {{":s", sub}, {":r", client}});
        vehicleArticle = article("RV1", "150.00", "H", {{"art_omschrijving", "Rouwauto"}, {"art_tonen_werkbriefjes", 1},
                                                        {"art_std_minuten", 45}});
        transport = action("Overbrengen", orders::funeral::kVehicleTask, vehicleArticle);
        db().exec("update constanten set con_rouw_handeling = :a, con_vertrekstraat = 'Garageweg', con_vertreknummer = '1',"
                  " con_vertrekpostcode = '8000 AA', con_vertrekstad = 'Zwolle' where con_bdr_id = :c",
                  {{":a", transport}, {":c", company()}});
        shell::session().reloadConstants();
        shell::commandRegistry().addWindow({.id = shell::WindowIds::NieuweRitaanvraag, .open = [this](QWidget *, const QVariant &v) {
            QVariantMap values = v.toList().value(1).toMap();
            const bool handBack = v.toList().value(2).toBool();
            ridesTaken << values;
            if (!saveRides)
                return handBack ? QVariant(QVariantMap()) : QVariant(true);
            values.insert("pla_bdr_id", company());
            values.insert("pla_besstraat", values.value("pla_besstraat").toString().isEmpty() ? QStringLiteral("Kerkhoflaan")
                                                                                           : values.value("pla_besstraat"));
            values.insert("pla_beststad", "Zwolle");
            // The intake's first ride comes back completed, for the intake to store with the order.
            if (handBack)
                return QVariant(values);
            const int ride = intake::insertRide(db(), values);
            emit shell::session().ridesChanged(ride);
            return QVariant(true);
        }});
        shell::commandRegistry().addWindow({.id = shell::WindowIds::Ritaanvraag, .open = [this](QWidget *, const QVariant &v) {
            ridesOpened << v.toInt();
            return QVariant(true);
        }});
    }

    int subcentral(const QString &name, const QString &colour = {})
    {
        return insert("subcentrales", "sub_id",
                      {{"sub_bdr_id", company()}, {"sub_omschrijving", name}, {"sub_actief", 1}, {"sub_kleur", colour}});
    }

    int action(const QString &name, int kind, int art = 0, const QVariantMap &extra = {})
    {
        QVariantMap v{{"rac_omschrijving", name}, {"rac_type", kind}, {"rac_artikel", art}, {"rac_actief", 1}};
        v.insert(extra);
        return insert("rouwdienstenacties", "rac_id", v);
    }

    int vehicle(int number, const QString &plate, const QString &kind = "R")
    {
        return insert("wagens", "wag_id",
                      {{"wag_bdr_id", company()}, {"wag_kavri", number}, {"wag_kenteken", plate}, {"wag_omschrijving", "Rouwauto"},
                       {"wag_actief", 1}, {"wag_type", kind}});
    }

    int staff(int number, const QString &name, const QString &phone = {})
    {
        return insert("chauffeurs", "chf_id",
                      {{"chf_bdr_id", company()}, {"chf_kavri", number}, {"chf_naam", name}, {"chf_zoeknaam", name},
                       {"chf_actief", 1}, {"chf_werktelefoon", phone}});
    }

    // A funeral order as the intake's first save stores it; with its ride when saveRides.
    orders::funeral::FirstSave newOrder(const QString &naam = "Jansen", int geslacht = 0,
                                        const QDateTime &now = QDateTime(QDate(2026, 3, 15), QTime(10, 0)))
    {
        QVariantMap order = orders::funeral::newOrderValues(orders::funeral::takeOrderNumber(db(), company()), program.user(), now);
        order.insert(orders::funeral::clientValues(db(), company(), client)->order);
        order.insert("uit_naam", naam);
        order.insert("uit_geslacht", geslacht);
        order.insert("uit_overlijden_straat_loc", "Ziekenhuisweg");
        order.insert("uit_overlijden_stad_loc", "Zwolle");
        const QVariantMap ride = orders::funeral::firstRideValues(order, shell::session().constants().values(),
                                                                  orders::funeral::rideMarker(now));
        QVariantMap completed;
        if (saveRides) {
            completed = ride;
            completed.insert("pla_bdr_id", company());
        }
        orders::funeral::FirstSaveContext c;
        c.company = company();
        c.user = program.user();
        c.payTermDays = 14;
        c.defaultAction = transport;
        c.today = now.date();
        c.now = now;
        return orders::funeral::storeNewOrder(db(), c, order, completed);
    }

    QVariantMap orderRow(int uitId) { return orders::funeral::readOrder(db(), uitId); }
    orders::funeral::TaskScreenOrder screen(int uitId) { return orders::funeral::screenOrderOf(orderRow(uitId)); }

    // A stored task of the order.
    int task(int uitId, int racId, int kind, const QDateTime &start, const QVariantMap &extra = {})
    {
        QVariantMap t = orders::funeral::newTaskValues(screen(uitId), program.user(), start);
        t.insert("uiw_code", racId);
        t.insert("uiw_status", kind);
        t.insert("uiw_aantal", 1);
        t.insert(extra);
        return orders::funeral::insertTask(db(), t);
    }
};

} // namespace orderstest
