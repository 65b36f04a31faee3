#include "routegrids.h"

#include <platform/ui/recordmodel.h>

#include <QPainter>

namespace baseroutes {

RecordColourDelegate::RecordColourDelegate(platform::RecordModel *model, Rule rule, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model), m_rule(std::move(rule))
{
}

void RecordColourDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QList<platform::ListColumn> &columns = m_model->columns();
    if (index.column() >= columns.size())
        return QStyledItemDelegate::paint(painter, option, index);
    const std::optional<CellColours> look = m_rule(columns.at(index.column()).field, m_model->record(index.row()));
    if (!look)
        return QStyledItemDelegate::paint(painter, option, index);
    painter->fillRect(option.rect, look->background);
    if (look->hideText)
        return;
    painter->setPen(look->text);
    painter->drawText(option.rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
}

std::optional<CellColours> routeListColours(const QString &field, const QVariantMap &route)
{
    if (field != QLatin1String("fakestatus") || route.value(QStringLiteral("roo_id")).toInt() == 0)
        return std::nullopt;
    switch (statusColour(route, QDate::currentDate())) {
    case StatusColour::Inactive: return CellColours{Qt::white, Qt::black};
    case StatusColour::Active: return CellColours{QColor(0, 0xFF, 0), QColor(0, 0xFF, 0)};
    case StatusColour::Overdue: return CellColours{Qt::red, Qt::white};
    case StatusColour::DueSoon: return CellColours{Qt::yellow, Qt::red};
    case StatusColour::Expired: return CellColours{QColor(0x80, 0, 0x80), QColor(0x80, 0, 0x80)};
    }
    return std::nullopt;
}

} // namespace baseroutes
