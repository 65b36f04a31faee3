#include "services.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/procedures.h>

QList<platform::SchemaFile> personnelSchemaFiles();
QList<platform::SchemaFile> personnelSchemaFilesV2();

namespace personnel {

platform::SchemaComponent schema()
{
    // Version 2: the dated hour rosters, for databases that so far held only the base rosters.
    platform::Migration v2;
    v2.version = 2;
    for (const platform::SchemaFile &f : personnelSchemaFilesV2())
        v2.sql += f.sql + QStringLiteral("\n");
    return {QStringLiteral("personnel"), personnelSchemaFiles() + personnelSchemaFilesV2(), {v2}};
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
        platform::callProcedure(db, QStringLiteral("PROC_SIGNALEN"));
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

} // namespace personnel
