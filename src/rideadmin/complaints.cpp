#include "complaints.h"

#include <platform/db.h>

namespace rideadmin {

const QList<ComplaintGroup> &complaintGroups()
{
    static const QList<ComplaintGroup> groups = {
        {1, "Communicatie met vervoerder", "kla_web_communicatie_klacht"},
        {2, "Chauffeur", "kla_web_chauffeur_klacht"},
        {3, "Begeleider", "kla_web_begeleider_klacht"},
        {4, "Vervoermiddel", "kla_webr_wagen_klacht"},
        {5, "Opstap-, overstap en uitstapplaatsen", "kla_web_opstap_klacht"},
        {6, "Reistijden (duur, ophalen en afzetten", "kla_web_reis_klacht"},
        {7, "Medepassagiers", "kla_web_mede_klacht"},
        {8, "Veiligheid", "kla_web_veilig_klacht"},
    };
    return groups;
}

QList<QPair<QVariant, QString>> complaintStatusChoices()
{
    return {{0, QStringLiteral("Openstaand (geregistreerd)")},
            {1, QStringLiteral("In behandeling genomen")},
            {2, QStringLiteral("Wacht op gegevens")},
            {3, QStringLiteral("Afgewerkt")}};
}

QString complaintStatusText(int kla_status)
{
    for (const auto &[value, text] : complaintStatusChoices())
        if (value.toInt() == kla_status)
            return text;
    return {};
}

platform::TableSpec complaintTable()
{
    return {QStringLiteral("klachten"), QStringLiteral("kla_id"), QStringLiteral("kla_bdr_id"),
            QStringLiteral("kla_datum desc, kla_id desc")};
}

ListCondition complaintVisibility(int userGroup, int userId)
{
    if (userGroup == kAdministrationGroup)
        return {};
    return {QStringLiteral("kla_verantwoordelijke = :handler"), {{QStringLiteral(":handler"), userId}}};
}

QVariantMap newComplaint(int company, int handler, const QDateTime &moment)
{
    return {{QStringLiteral("kla_bdr_id"), company},
            {QStringLiteral("kla_datum"), moment},
            {QStringLiteral("kla_status"), 0},
            {QStringLiteral("kla_debiteur"), 0},
            {QStringLiteral("kla_rit"), 0},
            {QStringLiteral("kla_verantwoordelijke"), handler}};
}

QVariantMap newRegisterComplaint(int company, int handler, const QDate &today)
{
    QVariantMap row = newComplaint(company, handler, QDateTime(today, QTime(0, 0)));
    for (const char *zero : {"kla_web_subcentrale", "kla_web_klager", "kla_web_geslacht", "kla_web_school",
                             "kla_web_routenummer", "kla_web_contact"})
        row.insert(QLatin1String(zero), 0);
    for (const ComplaintGroup &g : complaintGroups())
        row.insert(QLatin1String(g.column), 0);
    row.insert(QStringLiteral("kla_web_datum_voorval"), QDateTime(today, QTime(0, 0)));
    return row;
}

std::optional<platform::StoreRefusal> checkComplaint(const QVariantMap &row)
{
    if (row.value(QStringLiteral("kla_omschrijving")).toString().trimmed().isEmpty())
        return platform::StoreRefusal{QStringLiteral("Voer minimaal een omschrijving in voor de klacht"),
                                      platform::MessageKind::Warning, QStringLiteral("Controle gegevens")};
    return std::nullopt;
}

int insertComplaint(platform::Db &db, int company, const QVariantMap &values)
{
    platform::TableStore store(db, complaintTable(), company);
    return store.insert(values).toInt();
}

QList<platform::LookupItem> complaintHandlers(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select por_id, por_naam from portaal where por_groep > :above"
                                               " and por_bedrijf = :company order by por_naam"),
                                {{QStringLiteral(":above"), kHandlerGroupAbove}, {QStringLiteral(":company"), company}});
}

QList<platform::LookupItem> complaintCategories(platform::Db &db, int group)
{
    return platform::readLookup(db,
                                QStringLiteral("select kls_id, kls_omschrijving from klachtensoorten"
                                               " where kls_klg_id = :group order by kls_omschrijving"),
                                {{QStringLiteral(":group"), group}});
}

QList<platform::LookupItem> complainantKinds(platform::Db &db, int company)
{
    return platform::readLookup(db,
                                QStringLiteral("select klp_id, klp_omschrijving from klachtenportaal"
                                               " where klp_bdr_id = :company order by klp_id"),
                                {{QStringLiteral(":company"), company}});
}

} // namespace rideadmin
