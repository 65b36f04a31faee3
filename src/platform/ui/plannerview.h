#pragma once

// The planner widget every graphical planner of the program uses: a view over a
// platform::planner::PlannerModel that draws only what lies in the viewport (the scene holds no
// items; the view paints the visible positions and their bars), with the time line, group and
// position headings, the active time, the current time, flashing bars, a completion line per
// position, zoom, turning and scale-to-fit. The view never changes a bar: planners act on double
// clicks through their own handlers, and a planner whose bars may be dragged hears the new times
// of a dragged bar (barMoved), writes them and reloads.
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
    // Bars may be dragged along the time axis (moved, or stretched by their end) and to another
    // day; off by default.
    void setBarsMovable(bool movable) { m_movable = movable; }
    bool barsMovable() const { return m_movable; }

signals:
    void itemEnter(qint64 id);
    void itemExit(qint64 id);
    void itemDoubleClicked(qint64 id);
    // A bar was dropped after a drag: the times the drag gives it.
    void barMoved(qint64 id, const QDateTime &start, const QDateTime &end);
    // The mouse rests on a position heading; the handler may call setHeaderHint.
    void headerHintRequested(int position, const QString &groupCaption);

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void relayout();
    void drawBar(QPainter &p, const planner::Bar &bar, const QRectF &r) const;
    QColor barColor(const planner::Bar &bar) const;
    planner::PlannerModel m_model;
    planner::Geometry m_geometry;
    QString m_title;
    QString m_headerHint;
    bool m_scaleToFit = true;
    bool m_showFooter = true;
    bool m_flashPhase = false;
    qint64 m_focused = 0;
    QTimer m_flash;
    bool m_movable = false;
    struct DragState {
        qint64 id = 0;
        planner::PlannerModel::Drag mode = planner::PlannerModel::Drag::Move;
        QPointF from, to;
    } m_drag;
};

} // namespace platform
