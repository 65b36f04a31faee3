#pragma once

#include "routerides.h"

#include <QStyledItemDelegate>

#include <functional>

namespace platform {
class RecordModel;
struct ListColumn;
}

namespace baseroutes {

// Draws the cells of the screen's grids: a cell's colours come from a rule over its row's
// record and the field the column shows; nothing from the rule paints the cell as usual.
class RecordColourDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Rule = std::function<std::optional<CellColours>(const QString &field, const QVariantMap &record)>;
    RecordColourDelegate(platform::RecordModel *model, Rule rule, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    platform::RecordModel *m_model;
    Rule m_rule;
};

// The rule of the route list: the status column by the route's processing dates.
std::optional<CellColours> routeListColours(const QString &field, const QVariantMap &route);

// The columns of a list of waiting rides: the routes screen's tab "Ritten", or the traveller's
// rides on the page "Ritten" of the planning screen; each in its own order.
enum class RideList { RoutesScreen, PlanningScreen };
QList<platform::ListColumn> rideListColumns(RideList list);

} // namespace baseroutes
