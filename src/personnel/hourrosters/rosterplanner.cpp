#include "rosterplanner.h"

#include "../rosters/rosterpictures.h"
#include "../rosters/rosterstore.h"

#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/plannerview.h>
#include <platform/utils/colorutils.h>

#include <QIcon>
#include <QMenu>
#include <QPixmap>

namespace personnel {

namespace {
int field(const QVariantMap &entry, const char *column) { return entry.value(QLatin1String(column)).toInt(); }
} // namespace

platform::ValueCombo *pictureChoice(QWidget *parent)
{
    auto *combo = new platform::ValueCombo(parent);
    const QList<QImage> pictures = rosterPictures();
    const QStringList names = rosterPictureNames();
    for (int i = 0; i < pictures.size(); ++i)
        combo->addItem(QIcon(QPixmap::fromImage(pictures[i])), QStringLiteral("%1 %2").arg(i).arg(names.value(i)), i);
    return combo;
}

RosterPlannerEditing::RosterPlannerEditing(platform::PlannerView *view, platform::Db &db, int company,
                                           std::function<QVariantMap(qint64)> entry, std::function<void()> reload)
    : QObject(view), m_view(view), m_db(db), m_company(company), m_entry(std::move(entry)), m_reload(std::move(reload))
{
    view->setEditable(true);
    view->setPictures(rosterPictures());
    connect(view, &platform::PlannerView::itemChanged, this,
            [this](qint64 id, int, const QDateTime &start, const QDateTime &end) { moveItem(id, start, end); });
    connect(view, &platform::PlannerView::itemPictureClicked, this, [this](qint64 id, int index) {
        // Only the first picture of an item toggles.
        if (index == 0)
            togglePicture(id);
    });
    connect(view, &platform::PlannerView::itemMenuRequested, this, &RosterPlannerEditing::showMenu);
}

void RosterPlannerEditing::moveItem(qint64 id, const QDateTime &start, const QDateTime &end)
{
    const QVariantMap e = m_entry(id);
    if (e.isEmpty())
        return;
    try {
        // The item keeps its staff member: a drop on another row moves it in time only.
        if (!moveEntry(m_db, m_company, int(id), field(e, "uur_chf_id"), e.value(QStringLiteral("uur_aanvang")).toDateTime(),
                       e.value(QStringLiteral("uur_einde")).toDateTime(), start, end))
            platform::warning(m_view, entryChangedMeanwhile(), QStringLiteral("Controle gegevens"));
    } catch (...) {
        platform::handleException(m_view);
    }
    m_reload();
}

void RosterPlannerEditing::storeLook(const QVariantMap &e, int kleur, int actief, int afbeelding)
{
    try {
        if (!storeEntryLook(m_db, m_company, field(e, "uur_id"), kleur, actief, afbeelding))
            platform::warning(m_view, entryChangedMeanwhile(), QStringLiteral("Controle gegevens"));
    } catch (...) {
        platform::handleException(m_view);
    }
    m_reload();
}

void RosterPlannerEditing::togglePicture(qint64 id)
{
    const QVariantMap e = m_entry(id);
    if (!e.isEmpty())
        storeLook(e, field(e, "uur_kleur"), field(e, "uur_actief"), toggledPicture(field(e, "uur_afbeelding")));
}

void RosterPlannerEditing::chooseColour(qint64 id)
{
    const QVariantMap e = m_entry(id);
    if (e.isEmpty())
        return;
    const std::optional<QColor> c =
        platform::askColour(m_view, platform::colourFromWindowsValue(field(e, "uur_kleur")));
    if (c)
        storeLook(e, platform::windowsColourValue(*c), field(e, "uur_actief"), field(e, "uur_afbeelding"));
}

void RosterPlannerEditing::toggleCaption(qint64 id)
{
    const QVariantMap e = m_entry(id);
    if (!e.isEmpty())
        storeLook(e, field(e, "uur_kleur"), field(e, "uur_actief") == 1 ? 0 : 1, field(e, "uur_afbeelding"));
}

void RosterPlannerEditing::showMenu(qint64 id, const QPoint &globalPos)
{
    QMenu menu(m_view);
    menu.addAction(QStringLiteral("Color"), this, [this, id] { chooseColour(id); });
    menu.addAction(QStringLiteral("Caption"), this, [this, id] { toggleCaption(id); });
    menu.exec(globalPos);
}

} // namespace personnel
