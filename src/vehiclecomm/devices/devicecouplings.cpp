#include "devicecouplings.h"

#include <platform/db.h>

#include <QSqlQuery>
#include <QVariant>

namespace vehiclecomm {

namespace {

QString k(const char *name) { return QString::fromLatin1(name); }

// The rows a statement changed: a write checks it, so a row that went meanwhile is refused.
int affected(platform::Db &db, const QString &sql, const QVariantMap &binds)
{
    return db.exec(sql, binds).numRowsAffected();
}

QList<CouplingChoice> choices(QSqlQuery q)
{
    QList<CouplingChoice> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

} // namespace

QStringList uncoupledDevices(platform::Db &db, int company)
{
    // The position reports come with the positions module; until their table is there no
    // device has reported.
    if (!db.tableExists(k("gps")))
        return {};
    QSqlQuery q = db.exec(k("select distinct gps_imei from gps g where g.gos_bdr_id = :c and g.gps_imei is not null"
                            " and not exists (select 1 from wagens w where w.wag_imei = g.gps_imei)"
                            " order by gps_imei"),
                          {{k(":c"), company}});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

CouplingRefusal coupleDeviceToVehicle(platform::Db &db, int company, const QString &imei, int wagId)
{
    const QString id = imei.trimmed();
    if (id.isEmpty())
        return k("Er is geen IMEI nummer gekozen om te koppelen");
    platform::Transaction tx(db);
    const int changed = affected(db, k("update wagens set wag_imei = :imei where wag_id = :w and wag_bdr_id = :c"),
                                        {{k(":imei"), id}, {k(":w"), wagId}, {k(":c"), company}});
    if (changed != 1)
        return k("Deze wagen bestaat niet (meer) in deze administratie");
    tx.commit();
    return std::nullopt;
}

QList<CouplingChoice> phoneVehicles(platform::Db &db, int company)
{
    return choices(db.exec(k("select wag_id, wag_kavri, wag_imei from wagens where wag_actief = 1 and wag_bdr_id = :c"
                             " and wag_dat_id in (4, 15) order by wag_kavri"),
                           {{k(":c"), company}}));
}

QList<CouplingChoice> activeTerminals(platform::Db &db, int company)
{
    return choices(db.exec(k("select ter_id, ter_omschrijving, ter_code from terminals where ter_bdr_id = :c"
                             " and ter_actief = 1 order by ter_omschrijving"),
                           {{k(":c"), company}}));
}

QList<CouplingChoice> reportingPhones(platform::Db &db)
{
    QList<CouplingChoice> out;
    QSqlQuery q = db.exec(k("select soa_computer, soa_installatiecode from soapactiviteit"
                            " where soa_computer is not null and soa_computer <> '' order by soa_computer"));
    while (q.next())
        out.append({0, q.value(0).toString(), q.value(1).toString()});
    return out;
}

QList<CouplingChoice> portalDrivers(platform::Db &db, int company)
{
    return choices(db.exec(k("select chf_id, chf_zoeknaam, chf_kavri from portaal inner join chauffeurs"
                             " on chf_id = por_chauffeur and por_actief = 1 and por_bedrijf = :c"
                             " where chf_bdr_id = :c order by chf_naam"),
                           {{k(":c"), company}}));
}

CouplingRefusal couplePhoneToVehicle(platform::Db &db, int company, const QString &installationCode, int wagId,
                                     int terId)
{
    const QString code = installationCode.trimmed();
    if (code.isEmpty() || wagId <= 0 || terId <= 0)
        return k("Controleer de instellingen en selecteer in alle kolommen");
    platform::Transaction tx(db);
    // The terminal first: a terminal of another kind must not leave the vehicle coupled halfway.
    const QVariantMap t{{k(":t"), terId}, {k(":c"), company}};
    if (db.scalar(k("select count(*) from terminals where ter_id = :t and ter_bdr_id = :c and ter_soort = 2"), t).toInt() != 1)
        return k("De gekozen terminal is geen iPhone terminal; er werd niets gekoppeld");
    db.exec(k("update wagens set wag_imei = '' where wag_imei = :code and wag_bdr_id = :c"),
            {{k(":code"), code}, {k(":c"), company}});
    if (affected(db, k("update wagens set wag_imei = :code where wag_id = :w and wag_bdr_id = :c"),
                        {{k(":code"), code}, {k(":w"), wagId}, {k(":c"), company}})
        != 1)
        return k("Deze wagen bestaat niet (meer) in deze administratie");
    db.exec(k("update terminals set ter_wagen = 0 where ter_wagen = :w and ter_soort = 2 and ter_bdr_id = :c"),
            {{k(":w"), wagId}, {k(":c"), company}});
    if (affected(db, k("update terminals set ter_wagen = :w where ter_soort = 2 and ter_id = :t and ter_bdr_id = :c"),
                        {{k(":w"), wagId}, {k(":t"), terId}, {k(":c"), company}})
        != 1)
        return k("De gekozen terminal is geen iPhone terminal; er werd niets gekoppeld");
    tx.commit();
    return std::nullopt;
}

CouplingRefusal coupleDriverToPhone(platform::Db &db, int company, int chfId, int terId)
{
    if (chfId <= 0 || terId <= 0)
        return k("Controleer de instellingen en selecteer in alle kolommen");
    platform::Transaction tx(db);
    const QVariant number = db.scalar(k("select chf_kavri from chauffeurs where chf_id = :d and chf_bdr_id = :c"),
                                      {{k(":d"), chfId}, {k(":c"), company}});
    if (!number.isValid() || number.isNull())
        return k("Deze chauffeur bestaat niet (meer) in deze administratie");
    db.exec(k("update terminals set ter_chauffeur = 0 where ter_chauffeur = :d and ter_soort = 2 and ter_bdr_id = :c"),
            {{k(":d"), chfId}, {k(":c"), company}});
    // The portal keeps only a hash of the driver's password, so the terminal keeps its own.
    if (affected(db, k("update terminals set ter_chauffeur = :d, ter_inlognaam = :login"
                          " where ter_soort = 2 and ter_id = :t and ter_bdr_id = :c"),
                        {{k(":d"), chfId}, {k(":login"), number.toString().left(10)}, {k(":t"), terId}, {k(":c"), company}})
        != 1)
        return k("De gekozen terminal is geen iPhone terminal; er werd niets gekoppeld");
    tx.commit();
    return std::nullopt;
}

QList<ActivityRow> workstationActivity(platform::Db &db)
{
    QSqlQuery q = db.exec(k("select soa_id, soa_installatiecode, soa_computer, soa_gebruiker, soa_versie, soa_module,"
                            " soa_actie, soa_blokkeren, soa_datum from soapactiviteit"
                            " order by soa_blokkeren, soa_datum desc"));
    QList<ActivityRow> out;
    while (q.next()) {
        ActivityRow r;
        r.soa_id = q.value(0).toString();
        r.soa_installatiecode = q.value(1).toString();
        r.soa_computer = q.value(2).toString();
        r.soa_gebruiker = q.value(3).toString();
        r.soa_versie = q.value(4).toString();
        r.soa_module = q.value(5).toInt();
        r.soa_actie = q.value(6).toInt();
        r.soa_blokkeren = q.value(7).toInt();
        r.soa_datum = q.value(8).toDateTime();
        out.append(r);
    }
    return out;
}

void deleteActivity(platform::Db &db, const QString &soa_id)
{
    db.exec(k("delete from soapactiviteit where soa_id = :id"), {{k(":id"), soa_id}});
}

ActivityStatus activityStatus(int actie, const QDateTime &datum, const QDateTime &now)
{
    const QColor black(Qt::black), white(Qt::white), red(Qt::red), maroon(0x80, 0, 0);
    ActivityStatus s{QString::number(actie), white, black};
    switch (actie) {
    case 1: s = {k("Ingelogd"), QColor(Qt::yellow), black}; break;
    case 2: s = {k("Uitgelogd"), QColor(0x80, 0, 0x80), white}; break;
    case 3: s = {k("LiveUpdate"), maroon, white}; break;
    case 100: s = {k("Normaal"), QColor(0, 0xff, 0), black}; break;
    case 101: s = {k("Normaal !"), red, white}; break;
    case 102: s = {k("Normaal !!"), red, white}; break;
    case 103: s = {k("Brandstof"), QColor(0x80, 0x80, 0), white}; break;
    case 104: s = {k("GPS update"), maroon, white}; break;
    case 105: s = {k("Pauze"), maroon, white}; break;
    case 106: s = {k("Einde pauze"), maroon, white}; break;
    case 107: s = {k("Alarm"), red, white}; break;
    case 108: s = {k("Spraak"), red, white}; break;
    default: break;
    }
    const QDateTime yesterday(now.date().addDays(-1), QTime(0, 0));
    if (actie == 0 || !datum.isValid() || datum < yesterday)
        s = {k("Niet actief"), black, white};
    if (actie == 5)
        s = {k("Uitgeschakeld"), black, QColor(Qt::yellow)};
    if (actie == 21)
        s = {k("Zone verplaatsing"), QColor(Qt::yellow), black};
    return s;
}

QString activityPackage(int module)
{
    return module == 1 ? k("Kavri Zorvan Soap Terminal") : k("Kavri Zorvan Business Suite");
}

} // namespace vehiclecomm
