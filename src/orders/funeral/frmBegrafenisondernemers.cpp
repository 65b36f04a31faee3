#include "frmBegrafenisondernemers.h"

#include "editorset.h"
#include "planningboard.h"

#include <platform/db.h>
#include <platform/prompts.h>

QPointer<orders::funeral::TFBegrafenisondernemers> FBegrafenisondernemers;

namespace orders::funeral {

TFBegrafenisondernemers::TFBegrafenisondernemers(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("begrafenisondernemersperreiziger"), QStringLiteral("bpr_id"), QString(),
                           QStringLiteral("(select rei_zoeknaam from reizigers where rei_id = bpr_rei_id), bpr_id")},
                      0, QStringLiteral("Begrafenisondernemers per debiteur / opdrachtgever"),
                      {.askBeforeDelete = false, .search = true}, parent)
{
    setObjectName(QStringLiteral("FBegrafenisondernemers"));
    const QList<platform::LookupItem> debtors = platform::readLookup(
        db, QStringLiteral("select rei_id, rei_zoeknaam from reizigers where rei_bdr_id = :company and rei_actief = 1"
                           " order by rei_zoeknaam, rei_id"),
        {{QStringLiteral(":company"), company}});
    QList<platform::LookupItem> directors;
    for (const auto &[id, text] : funeralDirectors(db, company))
        directors.append({id, text});
    for (const platform::LookupItem &d : debtors)
        m_names.insert(d.key.toInt(), d.text);
    addField(platform::lookupField(QStringLiteral("bpr_rei_id"), QStringLiteral("Opdrachtgever / debiteur"),
                                   [debtors] { return debtors; }));
    addField(platform::lookupField(QStringLiteral("bpr_vas_id"), QStringLiteral("Begrafenisondernemer"),
                                   [directors] { return directors; }));
    // Links whose client or director is no longer active stay in the table but are not listed.
    store().setFilter(QStringLiteral("bpr_rei_id in (select rei_id from reizigers where rei_actief = 1 and rei_bdr_id = :company)"
                                     " and bpr_vas_id in (select vas_id from vasteadressen where vas_actief = 1"
                                     " and vas_bdr_id = :company)"),
                      {{QStringLiteral(":company"), company}});
    setColumns({lookupColumn(QStringLiteral("bpr_rei_id"), QStringLiteral("Opdrachtgever / debiteur"), debtors),
                lookupColumn(QStringLiteral("bpr_vas_id"), QStringLiteral("Begrafenisondernemer"), directors)});
    Openen();
}

void TFBegrafenisondernemers::search()
{
    const std::optional<QString> typed = platform::askText(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de naam in"));
    if (!typed || typed->isEmpty())
        return;
    for (int r = 0; r < rowCount(); ++r)
        if (m_names.value(model()->value(r, QStringLiteral("bpr_rei_id")).toInt()).startsWith(*typed, Qt::CaseInsensitive))
            return moveTo(r);
}

std::optional<platform::StoreRefusal> TFBegrafenisondernemers::checkRow(QVariantMap &row)
{
    if (row.value(QStringLiteral("bpr_rei_id")).toInt() <= 0)
        return platform::StoreRefusal{QStringLiteral("Selecteer een opdrachtgever / debiteur")};
    if (row.value(QStringLiteral("bpr_vas_id")).toInt() <= 0)
        return platform::StoreRefusal{QStringLiteral("Selecteer een begrafenisondernemer")};
    return std::nullopt;
}

} // namespace orders::funeral
