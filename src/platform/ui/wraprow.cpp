#include "wraprow.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

bool isStretch(QLayoutItem *item)
{
    return item->spacerItem() && (item->expandingDirections() & Qt::Horizontal);
}

// The size an item takes in the row: the size it asks, within its own bounds.
QSize wanted(QLayoutItem *item)
{
    return item->sizeHint().expandedTo(item->minimumSize()).boundedTo(item->maximumSize());
}

} // namespace

int WrapRow::gap() const
{
    if (const int s = spacing(); s >= 0)
        return s;
    const QWidget *owner = parentWidget();
    return owner ? owner->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, owner) : 6;
}

QSize WrapRow::sizeHint() const
{
    int width = 0, height = 0, shown = 0;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem *item = itemAt(i);
        if (item->isEmpty() && !item->spacerItem())
            continue;
        if (isStretch(item))
            continue;
        const QSize s = wanted(item);
        width += s.width() + (shown++ ? gap() : 0);
        height = std::max(height, s.height());
    }
    const QMargins m = contentsMargins();
    return QSize(width, height).grownBy(m);
}

QSize WrapRow::minimumSize() const
{
    int width = 0, height = 0;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem *item = itemAt(i);
        if (item->isEmpty())
            continue;
        const QSize s = wanted(item);
        width = std::max(width, s.width());
        height = std::max(height, s.height());
    }
    return QSize(width, height).grownBy(contentsMargins());
}

QSize WrapRow::maximumSize() const { return QSize(QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX); }

Qt::Orientations WrapRow::expandingDirections() const { return Qt::Horizontal; }

bool WrapRow::hasHeightForWidth() const { return true; }

int WrapRow::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

int WrapRow::minimumHeightForWidth(int width) const { return heightForWidth(width); }

void WrapRow::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrapRow::arrange(const QRect &rect, bool place) const
{
    const QMargins m = contentsMargins();
    const QRect inside = rect.marginsRemoved(m);
    const int space = gap();
    struct Line {
        QList<QLayoutItem *> items;
        int width = 0, height = 0;
        int stretchAt = -1;   // the index in `items` a stretch stands before
    };
    QList<Line> lines(1);
    for (int i = 0; i < count(); ++i) {
        QLayoutItem *item = itemAt(i);
        if (isStretch(item)) {
            if (lines.last().stretchAt < 0)
                lines.last().stretchAt = int(lines.last().items.size());
            continue;
        }
        if (item->isEmpty() && !item->spacerItem())
            continue;
        const QSize s = wanted(item);
        Line *line = &lines.last();
        const int needed = line->items.isEmpty() ? s.width() : line->width + space + s.width();
        if (!line->items.isEmpty() && needed > inside.width()) {
            // A stretch that ended the full line pushes the next line's items to the right.
            const bool pushed = line->stretchAt == int(line->items.size());
            lines.append(Line{});
            line = &lines.last();
            if (pushed)
                line->stretchAt = 0;
        }
        line->width = line->items.isEmpty() ? s.width() : line->width + space + s.width();
        line->height = std::max(line->height, s.height());
        line->items << item;
    }
    int y = inside.top();
    bool first = true;
    for (const Line &line : std::as_const(lines)) {
        if (line.items.isEmpty())
            continue;
        if (!first)
            y += space;
        first = false;
        if (place) {
            const int leftOver = std::max(0, inside.width() - line.width);
            int x = inside.left();
            for (int i = 0; i < line.items.size(); ++i) {
                if (i == line.stretchAt)
                    x += leftOver;
                QLayoutItem *item = line.items[i];
                const QSize s = wanted(item);
                item->setGeometry(QRect(x, y + (line.height - s.height()) / 2, s.width(), s.height()));
                x += s.width() + space;
            }
        }
        y += line.height;
    }
    return y - inside.top() + m.top() + m.bottom();
}

} // namespace platform
