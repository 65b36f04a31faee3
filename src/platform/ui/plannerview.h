#pragma once

// The planner widget every graphical planner of the program uses: a view over a
// platform::planner::PlannerModel that draws only what lies in the viewport (the scene holds no
// items; the view paints the visible positions and their bars), with the time line, group and
// position headings, the active time, the current time, flashing bars, a completion line per
// position, zoom, turning and scale-to-fit. The view never changes a bar itself: a planner is
// read-only and acts on double clicks through its own handlers, unless its owner makes it
// editable; then dragging a bar (or an edge of it) to other times reports the item's new times,
// and clicking a bar's picture or asking its menu reports that, for the owner to write back and
// redraw.
#include <platform/planner/plannermodel.h>

#include <QGraphicsView>
#include <QTimer>

namespace platform {

class PlannerView final : public QGraphicsView {
    Q_OBJECT
public:
    explicit PlannerView(QWidget *parent = nullptr);

    planner::PlannerModel &model() { return m_model; }
    const planner::PlannerModel &model() const { return m_model; }
    // Redraws after the model changed (positions, bars or slots).
    void modelChanged();

    void setTitle(const QString &title);
    QString title() const { return m_title; }
    void setTimeOnTop(bool onTop);
    bool timeOnTop() const { return m_geometry.timeOnTop; }
    void setScaleToFit(bool fit);
    bool scaleToFit() const { return m_scaleToFit; }
    // Footer captions: the completion of the active time per position (format "%d%%").
    void setShowFooter(bool show);
    // Brings the current time (or the start of the visible day) into view.
    void scrollToCurrentTime();
    const planner::Geometry &geometry() const { return m_geometry; }
    // The bar that has the focus (0 none).
    qint64 focusedBar() const { return m_focused; }
    // Gives a bar the focus as a click does (itemEnter/itemExit).
    void focusBar(qint64 id);
    // Whether flashing bars are now in their flash colour (the view toggles twice a second).
    bool flashPhase() const { return m_flashPhase; }
    // The hint of a heading, answered by the planner's handler of headerHintRequested.
    void setHeaderHint(const QString &hint) { m_headerHint = hint; }
    // The picture of the planner as it is shown (for printing "as shown").
    QImage grabShown();
    // Whether bars can be dragged to other times and resized (off at first).
    void setEditable(bool editable);
    bool editable() const { return m_editable; }
    // The pictures a bar's icon numbers stand for; a number without a picture is drawn as a badge.
    void setPictures(const QList<QImage> &pictures);
    // Whether bars that overlap in time are drawn side by side in their position (off at first:
    // each bar covers its whole position).
    void setOverlap(bool overlap);
    bool overlap() const { return m_model.overlap(); }
    // A text in the corner where the time line meets the position headings, such as the day
    // shown; none at first.
    void setCornerText(const QString &text);
    QString cornerText() const { return m_cornerText; }
    // The text of a position's heading as drawn: the group caption on the first position of a
    // resource, then the position's day caption when the model shows them.
    QString headingText(int position) const;
    // The time line's captions as drawn: where each lies (in scene coordinates, the time line's
    // own edge at 0 across it) and its text. A caption stands at every slot where each fits
    // beside the next; where they do not, at the first longer step that leaves them room (a
    // quarter, half an hour, an hour, two hours, ...).
    struct TimeCaption {
        QRectF rect;
        QString text;
    };
    QList<TimeCaption> timeCaptions() const;

signals:
    void itemEnter(qint64 id);
    void itemExit(qint64 id);
    void itemDoubleClicked(qint64 id);
    // The mouse rests on a position heading; the handler may call setHeaderHint.
    void headerHintRequested(int position, const QString &groupCaption);
    // An editable planner's bar was dragged: the new start and end of its whole item and the
    // resource it was dropped on.
    void itemChanged(qint64 id, int resource, const QDateTime &start, const QDateTime &end);
    // A bar's picture was clicked (`index` into its icons).
    void itemPictureClicked(qint64 id, int index);
    // The menu of a bar was asked for (right button or menu key) at a global position.
    void itemMenuRequested(qint64 id, const QPoint &globalPos);

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void relayout();
    double headingWidth(double most) const;
    QFont captionFont() const;
    void drawBar(QPainter &p, const planner::Bar &bar, const QRectF &r) const;
    QColor barColor(const planner::Bar &bar) const;
    double iconSize() const { return m_pictures.isEmpty() ? 7 : 12; }
    // The picture of a bar under a scene point: its index in the bar's icons, -1 for none.
    int iconAt(const planner::Bar &bar, const QPointF &point) const;
    // The bar being dragged (as it was pressed), what is dragged, where the press was and where
    // the pointer is now; `moved` once the pointer left the press point.
    struct Drag {
        bool active = false;
        planner::Bar bar;
        planner::DragMode mode = planner::DragMode::Move;
        QPointF from, to;
        bool moved = false;
    };
    planner::PlannerModel m_model;
    Drag m_drag;
    bool m_editable = false;
    QList<QImage> m_pictures;
    planner::Geometry m_geometry;
    QString m_title;
    QString m_headerHint;
    QString m_cornerText;
    bool m_scaleToFit = true;
    bool m_showFooter = true;
    bool m_flashPhase = false;
    qint64 m_focused = 0;
    QTimer m_flash;
};

} // namespace platform
