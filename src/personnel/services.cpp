#include "services.h"

#include "freefieldswindow.h"

#include "sickness.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/procedures.h>

QList<platform::SchemaFile> personnelSchemaFiles();
QList<platform::SchemaFile> personnelSchemaFilesV2();
QList<platform::SchemaFile> personnelSchemaFilesV3();
QList<platform::SchemaFile> personnelSchemaFilesV4();
QList<platform::SchemaFile> personnelSchemaFilesV5();
QList<platform::SchemaFile> personnelRecordsSchemaFiles();

namespace personnel {

platform::SchemaComponent schema()
{
    registerProcedures();
    // Version 2: sick periods, roster entries and holidays, interruptions, signals and free
    // fields, for databases made before they existed.
    platform::Migration v2;
    v2.version = 2;
    for (const platform::SchemaFile &f : personnelSchemaFilesV2())
        v2.sql += f.sql + QStringLiteral("\n");
    // Version 3: the employers.
    platform::Migration v3;
    v3.version = 3;
    for (const platform::SchemaFile &f : personnelSchemaFilesV3())
        v3.sql += f.sql + QStringLiteral("\n");
    // Version 4: the training types and the staff's trainings.
    platform::Migration v4;
    v4.version = 4;
    for (const platform::SchemaFile &f : personnelSchemaFilesV4())
        v4.sql += f.sql + QStringLiteral("\n");
    // Version 5: the shared document list.
    platform::Migration v5;
    v5.version = 5;
    for (const platform::SchemaFile &f : personnelSchemaFilesV5())
        v5.sql += f.sql + QStringLiteral("\n");
    return {QStringLiteral("personnel"),
            personnelSchemaFiles() + personnelSchemaFilesV2() + personnelSchemaFilesV3() + personnelSchemaFilesV4()
                + personnelSchemaFilesV5(),
            {v2, v3, v4, v5}};
}

platform::SchemaComponent recordsSchema()
{
    return {QStringLiteral("personnel_records"), personnelRecordsSchemaFiles(), {}};
}


bool PuntenSaldo(platform::Db &db, int rit, int punten, int chauffeur, const QString &omschrijving)
{
    try {
        db.exec(QStringLiteral("insert into chauffeurspunten (chp_rit, chp_waarde, chp_omschrijving, chp_chf_id)"
                               " values (:rit, :punten, :oms, :chf)"),
                {{QStringLiteral(":rit"), rit}, {QStringLiteral(":punten"), punten},
                 {QStringLiteral(":oms"), omschrijving}, {QStringLiteral(":chf"), chauffeur}});
        return true;
    } catch (...) {
        shell::handleException();
        return false;
    }
}

bool MupperControle(platform::Db &db, int Nummer)
{
    const QVariant type = db.scalar(QStringLiteral("select chf_type_contract from chauffeurs where chf_id = :id"),
                                    {{QStringLiteral(":id"), Nummer}});
    return type.isValid() && type.toInt() == 2;
}

void SignalenPersoneel(platform::Db &db, const std::function<void(const QString &, const QString &)> &popup)
{
    const QString kop = QStringLiteral("Signalen");
    if (popup)
        popup(kop, QStringLiteral("Huidige signalen voor chauffeurs worden bijgewerkt"));
    try {
        rebuildStaffSignals(db);
    } catch (...) {
        if (popup)
            popup(kop, QStringLiteral("Signalen werden gecontroleerd"));
        throw;
    }
    if (popup)
        popup(kop, QStringLiteral("Signalen werden gecontroleerd"));
}

QList<platform::LookupItem> activities(platform::Db &db)
{
    return platform::readLookup(
        db, QStringLiteral("select act_id, act_omschrijving from activiteiten order by act_omschrijving"));
}

QList<platform::LookupItem> baseRosters(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select bas_id, bas_onderwerp from basisuurroosters where bas_bdr_id = :company"
                                               " order by bas_onderwerp"),
                                {{QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> activeDrivers(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select chf_id, chf_naam from chauffeurs where chf_actief = 1"
                                               " and chf_bdr_id = :company order by chf_naam"),
                                {{QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> vehicleInterruptionReasons(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select reo_id, reo_omschrijving from redenenonderbrekingen"
                                               " where reo_bdr_id = :company and reo_soort = 0 order by reo_omschrijving"),
                                {{QStringLiteral(":company"), company}});
}

namespace {

const QString kStaffColumns = QStringLiteral(
    "select chf_id, chf_kavri, chf_naam, chf_zoeknaam, chf_email, chf_mobiel, chf_werktelefoon, chf_actief,"
    " chf_isziek, chf_functie, chf_subcentrale, chf_crediteur, chf_percentage, chf_ritstaat_perc, chf_loonkost"
    " from chauffeurs where chf_bdr_id = :company and ");

std::optional<StaffMember> readStaff(QSqlQuery q)
{
    if (!q.next())
        return std::nullopt;
    StaffMember s;
    s.chf_id = q.value(0).toInt();
    s.chf_kavri = q.value(1).toInt();
    s.chf_naam = q.value(2).toString();
    s.chf_zoeknaam = q.value(3).toString();
    s.chf_email = q.value(4).toString();
    s.chf_mobiel = q.value(5).toString();
    s.chf_werktelefoon = q.value(6).toString();
    s.chf_actief = q.value(7).toInt() == 1;
    s.chf_isziek = q.value(8).toInt() == 1;
    s.chf_functie = q.value(9).toInt();
    s.chf_subcentrale = q.value(10).toInt();
    s.chf_crediteur = q.value(11).toInt();
    s.chf_percentage = q.value(12).toDouble();
    s.chf_ritstaat_perc = q.value(13).toInt();
    s.chf_loonkost = q.value(14).toDouble();
    return s;
}

} // namespace

std::optional<StaffMember> staffMember(platform::Db &db, int company, int chfId)
{
    return readStaff(db.exec(kStaffColumns + QStringLiteral("chf_id = :id"),
                             {{QStringLiteral(":company"), company}, {QStringLiteral(":id"), chfId}}));
}

std::optional<StaffMember> staffMemberByNumber(platform::Db &db, int company, int kavri)
{
    // Numbers are not enforced unique: the first staff member (by key) with it.
    return readStaff(db.exec(kStaffColumns + QStringLiteral("chf_kavri = :nr order by chf_id"),
                             {{QStringLiteral(":company"), company}, {QStringLiteral(":nr"), kavri}}));
}

FreeFieldsPanel createFreeFields(platform::Db &db, int bron, std::function<bool()> ownerInserting, QWidget *parent)
{
    const FreeFieldsRequest request{&db, bron, std::move(ownerInserting)};
    return shell::openWindow(shell::WindowIds::VrijeVelden, QStringLiteral("vrije velden"), parent,
                             QVariant::fromValue(request))
        .value<FreeFieldsPanel>();
}

} // namespace personnel
