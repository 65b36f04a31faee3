#pragma once

// What the roster planners share: the picture choice of the roster pictures, and the editing of
// hour-roster entries in a planner. Dragging an entry or its edges writes its new times (only
// when nobody changed it meanwhile), clicking its picture toggles the to-do pair, and its menu
// changes its colour or whether its caption shows the time; each change is written at once and
// the planner reads its entries again.
#include <QObject>
#include <QPoint>
#include <QVariantMap>

#include <functional>

class QWidget;

namespace platform {
class Db;
class PlannerView;
class ValueCombo;
} // namespace platform

namespace personnel {

// A choice of the roster pictures by number, each with its picture.
platform::ValueCombo *pictureChoice(QWidget *parent);

class RosterPlannerEditing final : public QObject {
    Q_OBJECT
public:
    // `entry` gives the entry an item stands for as the planner read it (uur_id, uur_chf_id,
    // uur_aanvang, uur_einde, uur_kleur, uur_actief, uur_afbeelding), empty when unknown;
    // `reload` reads and draws the entries again.
    RosterPlannerEditing(platform::PlannerView *view, platform::Db &db, int company,
                         std::function<QVariantMap(qint64 id)> entry, std::function<void()> reload);

    // The planner's gestures, also callable by themselves.
    void moveItem(qint64 id, const QDateTime &start, const QDateTime &end);
    void togglePicture(qint64 id);
    void chooseColour(qint64 id);
    void toggleCaption(qint64 id);
    // The item's menu: "Color" and "Caption".
    void showMenu(qint64 id, const QPoint &globalPos);

private:
    void storeLook(const QVariantMap &entry, int kleur, int actief, int afbeelding);
    platform::PlannerView *m_view;
    platform::Db &m_db;
    int m_company;
    std::function<QVariantMap(qint64)> m_entry;
    std::function<void()> m_reload;
};

} // namespace personnel
