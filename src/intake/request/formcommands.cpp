#include "formcommands.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/dberror.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace intake {

namespace {

// The six parts of an address, pickup then destination, in the same order.
const char *const kPickup[] = {"pla_ophstraat",   "pla_ophnummer", "pla_ophnummertoe",
                               "pla_ophpostcode", "pla_ophstad",   "pla_oph_land"};
const char *const kDestination[] = {"pla_besstraat",    "pla_bestnummer", "pla_bestnummertoe",
                                    "pla_bestpostcode", "pla_beststad",   "pla_best_land"};

// One place's columns: address parts, synonym, taxi zone, zone, fixed address.
struct Place {
    const char *const *address;
    const char *syn, *taxizone, *zone, *fixed;
};
const Place kPickupPlace{kPickup, "pla_oph_syn", "pla_oph_taxizone", "pla_zone_van", "pla_vast_oph_id"};
const Place kDestinationPlace{kDestination, "pla_bes_syn", "pla_bes_taxizone", "pla_zone_naar",
                              "pla_vast_best_id"};

const Place &place(bool destination)
{
    return destination ? kDestinationPlace : kPickupPlace;
}

void putAddress(RideValues &ride, bool destination, const QStringList &parts)
{
    const Place &p = place(destination);
    for (int i = 0; i < 6; ++i)
        put(ride, p.address[i], parts.value(i));
}

QString text(const QVariantMap &row, const char *column)
{
    return row.value(QLatin1String(column)).toString();
}

} // namespace

void clearColumns(RideValues &ride, const QStringList &columns)
{
    for (const QString &c : columns) {
        const QVariant v = ride.value(c);
        const int type = v.typeId();
        if (type == QMetaType::QDateTime || type == QMetaType::QDate ||
            c.contains(QLatin1String("tijdstip")) || c == QLatin1String("pla_eta") ||
            c == QLatin1String("pla_etd"))
            ride.insert(c, QVariant(QMetaType::fromType<QDateTime>()));
        else if (type == QMetaType::QString)
            ride.insert(c, QString());
        else
            ride.insert(c, 0);
    }
}

void clearSynonym(RideValues &ride, bool destination)
{
    const Place &p = place(destination);
    put(ride, p.syn, QString());
    put(ride, p.fixed, 0);
}

void swapAddresses(RideValues &ride)
{
    const auto swap = [&ride](const char *a, const char *b) {
        const QVariant first = ride.value(QLatin1String(a));
        ride.insert(QLatin1String(a), ride.value(QLatin1String(b)));
        ride.insert(QLatin1String(b), first);
    };
    for (int i = 0; i < 6; ++i)
        swap(kPickup[i], kDestination[i]);
    swap(kPickupPlace.syn, kDestinationPlace.syn);
    swap(kPickupPlace.taxizone, kDestinationPlace.taxizone);
    swap(kPickupPlace.zone, kDestinationPlace.zone);
}

void putAlarmMoment(RideValues &ride)
{
    const qint64 minutes = intOf(ride, "pla_alarm_minuten");
    const qint64 offset = (intOf(ride, "pla_alarm_trigger") == 1 ? minutes : -minutes) * 60;
    const QDateTime alarm = pickupMoment(ride).addSecs(offset);
    put(ride, "pla_tijdstip_toewijzer", alarm);
    put(ride, "pla_tijdstip_aanrijden", alarm);
}

QString rideColour(const QColor &colour)
{
    return QStringLiteral("%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toLower();
}

int quarterBlock(const QTime &time)
{
    return time.minute() / 15 + 1;
}

void putStandardRemark(RideValues &ride, const QString &opm_tekst)
{
    const QString current = textOf(ride, "pla_tekst");
    put(ride, "pla_tekst", current.isEmpty() ? opm_tekst : current + QStringLiteral(" - ") + opm_tekst);
}

void putPreferredVehicle(RideValues &ride, int wag_id, int wag_kavri)
{
    put(ride, "pla_planning", wag_id);
    put(ride, "pla_planning_kavri", wag_kavri);
}

void putDebtorAddress(RideValues &ride, bool destination, const QVariantMap &adressen)
{
    putAddress(ride, destination,
               {text(adressen, "adr_straat"), text(adressen, "adr_huisnummer"),
                text(adressen, "adr_toevoeging"), text(adressen, "adr_postcode"), text(adressen, "adr_stad"),
                text(adressen, "adr_land")});
    const Place &p = place(destination);
    put(ride, p.zone, 0);
    put(ride, p.syn, QString());
    put(ride, p.taxizone, 0);
    put(ride, "pla_telefoon", text(adressen, "adr_telefoon"));
    put(ride, "pla_smsnummer", text(adressen, "adr_gsm"));
}

void putContact(RideValues &ride, const DebtorContact &contact)
{
    put(ride, "pla_email", contact.email);
    put(ride, "pla_telefoon", contact.mobiel);
    put(ride, "pla_naam_reiziger", contact.naam);
    put(ride, "pla_referentie", contact.afdeling);
}

void putFixedAddress(RideValues &ride, bool destination, const QVariantMap &vasteadressen)
{
    putAddress(ride, destination,
               {text(vasteadressen, "vas_straat"), text(vasteadressen, "vas_nummer"),
                text(vasteadressen, "vas_toevoeging"), text(vasteadressen, "vas_postcode"),
                text(vasteadressen, "vas_stad"), text(vasteadressen, "vas_land")});
    const QString remark = text(vasteadressen, "vas_opmerking");
    // The save cuts the remark to its column's width.
    put(ride, "pla_opmerking", textOf(ride, "pla_opmerking").trimmed() + QLatin1Char('*') + remark);
    const Place &p = place(destination);
    put(ride, p.zone, vasteadressen.value(QStringLiteral("vas_zone")).toInt());
    put(ride, p.syn, remark);
    put(ride, p.taxizone, vasteadressen.value(QStringLiteral("vas_taxizone")).toInt());
    put(ride, p.fixed, vasteadressen.value(QStringLiteral("vas_id")).toInt());
}

void putWebAddress(RideValues &ride, bool destination, const WebAddress &a)
{
    const Place &p = place(destination);
    put(ride, p.syn, a.synoniem);
    put(ride, p.address[0], a.straat);
    put(ride, p.address[1], a.huisnummer);
    put(ride, p.address[3], a.postcode);
    put(ride, p.address[4], a.stad);
    put(ride, p.address[5], a.land);
}

void putAuthorisationAddress(RideValues &ride, bool destination, const QVariantMap &apm)
{
    const QString country = text(apm, "apm_land");
    putAddress(ride, destination,
               {text(apm, "apm_straat"), text(apm, "apm_huisnummer"), text(apm, "apm_huisnummerextra"),
                text(apm, "apm_postcode"), text(apm, "apm_stad"),
                country.isEmpty() ? QStringLiteral("NL") : country});
    put(ride, place(destination).syn, text(apm, "apm_poi"));
    put(ride, destination ? "pla_tomunicipality" : "pla_frommunicipality", text(apm, "apm_municipality"));
    put(ride, destination ? "pla_toregion" : "pla_fromregion", text(apm, "apm_region"));
}

QString tabOfTransportKind(const QString &kind)
{
    static const QMap<QString, QString> tabs = {{QStringLiteral("K"), QStringLiteral("Pakketdienst")},
                                                {QStringLiteral("Z"), QStringLiteral("Zorgvervoer")},
                                                {QStringLiteral("L"), QStringLiteral("Luchthavenvervoer")},
                                                {QStringLiteral("T"), QStringLiteral("Treintaxi")},
                                                {QStringLiteral("C"), QStringLiteral("Collectief vervoer")}};
    return tabs.value(kind);
}

bool seatTransportEnabled(const QString &pla_soortrit, bool noteRideChecked)
{
    return pla_soortrit == QLatin1String("S") && !noteRideChecked;
}

void recordRefusal(platform::Db &db, int company, int user, const QDateTime &now)
{
    platform::Transaction tx(db);
    db.exec(QStringLiteral(
                "insert into weigeringen (wei_bdr_id, wei_gebruiker, wei_registratie, wei_jaar, wei_maand,"
                " wei_dag, wei_uur, wei_minutenblok, wei_reden)"
                " values (:company, :user, :now, :year, :month, :day, :hour, :block, '')"),
            {{QStringLiteral(":company"), company},
             {QStringLiteral(":user"), user},
             {QStringLiteral(":now"), now},
             {QStringLiteral(":year"), now.date().year()},
             {QStringLiteral(":month"), now.date().month()},
             {QStringLiteral(":day"), now.date().day()},
             {QStringLiteral(":hour"), now.time().hour()},
             {QStringLiteral(":block"), quarterBlock(now.time())}});
    if (!shell::host().LogTransactie(0, 0, 0, 0, 99, {}))
        throw platform::DbError(platform::DbFailure::Other,
                                QStringLiteral("Transactielog van de weigering niet geschreven"));
    tx.commit();
}

void blockRequester(platform::Db &db, const QString &reason, const QString &key)
{
    db.exec(QStringLiteral(
                "insert into zwartelijst (zwa_reden, zwa_sleutel, zwa_datum) values (:reason, :key, %1)")
                .arg(db.dialect().now()),
            {{QStringLiteral(":reason"), reason}, {QStringLiteral(":key"), key.trimmed()}});
}

void clearAttention(platform::Db &db, int company, int debtor)
{
    db.exec(QStringLiteral(
                "update reizigers set rei_aandacht = '' where rei_id = :debtor and rei_bdr_id = :company"),
            {{QStringLiteral(":debtor"), debtor}, {QStringLiteral(":company"), company}});
}

QList<ListItem> preferredVehicles(platform::Db &db, int company)
{
    QSqlQuery q =
        db.exec(QStringLiteral("select wag_id, wag_kavri, wag_omschrijving, wag_kenteken from wagens"
                               " where wag_actief = 1 and wag_bdr_id = :company order by wag_kavri"),
                {{QStringLiteral(":company"), company}});
    QList<ListItem> items;
    while (q.next())
        items.append({q.value(0),
                      QStringLiteral("%1 - %2 - %3")
                          .arg(q.value(1).toString(), q.value(2).toString().toUpper(),
                               q.value(3).toString().toUpper()),
                      q.value(1)});
    return items;
}

QList<ListItem> preferredStaff(platform::Db &db, int company, bool escorts)
{
    QSqlQuery q =
        db.exec(QStringLiteral("select chf_id, chf_zoeknaam, chf_kavri from chauffeurs where chf_actief = 1"
                               " and chf_bdr_id = :company") +
                    (escorts ? QStringLiteral(" and chf_begeleider = 1") : QString()) +
                    QStringLiteral(" order by chf_zoeknaam"),
                {{QStringLiteral(":company"), company}});
    QList<ListItem> items;
    while (q.next())
        items.append({q.value(0), q.value(1).toString(), q.value(2)});
    return items;
}

QList<ListItem> standardRemarks(platform::Db &db)
{
    QSqlQuery q = db.exec(QStringLiteral("select opm_id, opm_omschrijving, opm_tekst from opmerkingen"
                                         " order by opm_omschrijving, opm_id"));
    QList<ListItem> items;
    while (q.next())
        items.append({q.value(0), q.value(1).toString(), q.value(2)});
    return items;
}

QList<ListItem> codeTable(platform::Db &db, const QString &table, const QString &keyColumn,
                          const QString &textColumn, const QString &companyColumn, int company,
                          const QString &activeColumn)
{
    QList<ListItem> items;
    if (!db.tableExists(table))
        return items;
    // Table and column names are the program's own constants, never typed text.
    QString sql = QStringLiteral("select %1, %2 from %3 where 1 = 1").arg(keyColumn, textColumn, table);
    QVariantMap binds;
    if (!companyColumn.isEmpty()) {
        sql += QStringLiteral(" and %1 = :company").arg(companyColumn);
        binds.insert(QStringLiteral(":company"), company);
    }
    if (!activeColumn.isEmpty())
        sql += QStringLiteral(" and %1 = 1").arg(activeColumn);
    QSqlQuery q = db.exec(sql + QStringLiteral(" order by %1").arg(textColumn), binds);
    while (q.next())
        items.append({q.value(0), q.value(1).toString(), {}});
    return items;
}

QList<QVariantMap> debtorAddresses(platform::Db &db, int company, int debtor)
{
    QSqlQuery q =
        db.exec(QStringLiteral("select adressen.* from adressen inner join reizigers on rei_id = adr_rei_id"
                               " where adr_rei_id = :debtor and adr_actief = 1 and rei_bdr_id = :company"
                               " order by adr_straat, adr_id"),
                {{QStringLiteral(":debtor"), debtor}, {QStringLiteral(":company"), company}});
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i).toLower(), r.value(i));
        rows.append(row);
    }
    return rows;
}

QList<DebtorContact> debtorContacts(platform::Db &db, int company, int debtor)
{
    QSqlQuery q =
        db.exec(QStringLiteral(
                    "select cpr_voornaam, cpr_tussenvoegsel, cpr_naam, cpr_telefoon, cpr_mobiel, cpr_email,"
                    " cpr_toelichting, apd_code from contactenperreiziger"
                    " inner join reizigers on rei_id = cpr_rei_id"
                    " left join afdelingenperdebiteur on apd_id = cpr_afdeling"
                    " where cpr_rei_id = :debtor and rei_bdr_id = :company order by cpr_naam, cpr_id"),
                {{QStringLiteral(":debtor"), debtor}, {QStringLiteral(":company"), company}});
    QList<DebtorContact> contacts;
    while (q.next()) {
        QStringList name;
        for (int i = 0; i < 3; ++i)
            if (!q.value(i).toString().trimmed().isEmpty())
                name << q.value(i).toString().trimmed();
        contacts.append({name.join(QLatin1Char(' ')), q.value(3).toString(), q.value(4).toString(),
                         q.value(5).toString(), q.value(7).toString(), q.value(6).toString()});
    }
    return contacts;
}

QString fixedAddressSearchSql()
{
    return QStringLiteral(
        "select vas_id, vas_bdr_id, vas_straat, vas_nummer, vas_postcode, vas_stad, vas_opmerking,"
        " vas_toevoeging, vas_land, vas_zone, vas_poi, vas_taxizone, vas_toelichting, vas_latitude,"
        " vas_longitude from vasteadressen where vas_bdr_id = :b and vas_actief = 1"
        " order by vas_opmerking");
}

std::optional<QVariantMap> fixedAddress(platform::Db &db, int company, int vas_id)
{
    QSqlQuery q =
        db.exec(QStringLiteral("select * from vasteadressen where vas_id = :id and vas_bdr_id = :company"),
                {{QStringLiteral(":id"), vas_id}, {QStringLiteral(":company"), company}});
    if (!q.next())
        return std::nullopt;
    QVariantMap row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i).toLower(), r.value(i));
    return row;
}

} // namespace intake

#include "formhooks.h"

namespace intake {

RequestFormHooks &requestFormHooks()
{
    static RequestFormHooks hooks;
    return hooks;
}

} // namespace intake
