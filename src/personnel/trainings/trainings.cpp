#include "trainings.h"

#include <personnel/staff.h>

#include <platform/db.h>

namespace personnel {

namespace {

const QStringList kTrainingColumns = {QStringLiteral("opc_opd_id"),        QStringLiteral("opc_chf_id"),
                                      QStringLiteral("opc_datum_behaald"), QStringLiteral("opc_vervaldatum"),
                                      QStringLiteral("opc_actief"),        QStringLiteral("opc_opmerking"),
                                      QStringLiteral("opc_instituut"),     QStringLiteral("opc_telefoon")};

} // namespace

QVariantMap newTrainingTypeRow()
{
    return {{QStringLiteral("opd_actief"), 1}, {QStringLiteral("opd_verplicht"), 1}};
}

std::optional<QString> trainingTypeRefusal(const QVariantMap &row)
{
    if (row.value(QStringLiteral("opd_omschrijving")).toString().trimmed().isEmpty())
        return QStringLiteral("Voer een geldige omschrijving in voor deze opleiding");
    return std::nullopt;
}

QVariantMap newTrainingRow(int chfId, const QDate &today)
{
    return {{QStringLiteral("opc_chf_id"), chfId},
            {QStringLiteral("opc_datum_behaald"), QDateTime(today, QTime(0, 0))},
            {QStringLiteral("opc_vervaldatum"), QDateTime(today.addDays(365), QTime(0, 0))},
            {QStringLiteral("opc_actief"), 1}};
}

QList<platform::LookupItem> availableTrainingTypes(platform::Db &db, int company)
{
    return platform::readLookup(
        db,
        QStringLiteral("select opd_id, opd_omschrijving from opleidingen where opd_bdr_id = :company"
                       " and opd_actief = 1 order by opd_omschrijving, opd_id"),
        {{QStringLiteral(":company"), company}});
}

platform::RecordSet trainingsOf(platform::Db &db, int company, int chfId)
{
    return platform::readRecords(
        db,
        QStringLiteral(
            "select opc_id, opd_omschrijving, opc_datum_behaald, opc_vervaldatum, opc_actief, opc_opmerking,"
            " opc_instituut, opc_telefoon, opd_verplicht from opleidingenperchauffeur"
            " inner join chauffeurs on chf_id = opc_chf_id"
            " left join opleidingen on opd_id = opc_opd_id"
            " where opc_chf_id = :chf and chf_bdr_id = :company order by opc_vervaldatum, opc_id"),
        {{QStringLiteral(":chf"), chfId}, {QStringLiteral(":company"), company}});
}

QVariantMap trainingRow(platform::Db &db, int company, int opcId)
{
    const platform::RecordSet set = platform::readRecords(
        db,
        QStringLiteral("select opc_id, ") + kTrainingColumns.join(QStringLiteral(", ")) +
            QStringLiteral(" from opleidingenperchauffeur inner join chauffeurs on chf_id = opc_chf_id"
                           " where opc_id = :id and chf_bdr_id = :company"),
        {{QStringLiteral(":id"), opcId}, {QStringLiteral(":company"), company}});
    return set.map(0);
}

int storeTraining(platform::Db &db, int company, const QVariantMap &row)
{
    const int id = row.value(QStringLiteral("opc_id")).toInt();
    if (!staffOfCompany(db, company, row.value(QStringLiteral("opc_chf_id")).toInt())
        || (id != 0 && trainingRow(db, company, id).isEmpty()))
        return 0;
    return storeStaffRow(db, QStringLiteral("opleidingenperchauffeur"), QStringLiteral("opc_id"), kTrainingColumns, row);
}

void deleteTraining(platform::Db &db, int company, int opcId)
{
    db.exec(QStringLiteral("delete from opleidingenperchauffeur where opc_id = :id and opc_chf_id in"
                           " (select chf_id from chauffeurs where chf_bdr_id = :company)"),
            {{QStringLiteral(":id"), opcId}, {QStringLiteral(":company"), company}});
}

} // namespace personnel
