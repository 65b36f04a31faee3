#include "screenfit.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

std::optional<ScreenRoom> g_testRoom;

// A title bar and a thin border, for a window shown before any other was framed.
const QMargins kUsualFrame(4, 32, 4, 4);

QMargins frameOf(const QWidget *w)
{
    const QRect inner = w->geometry();
    const QRect outer = w->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

bool framed(const QWidget *w)
{
    const Qt::WindowType type = w->windowType();
    return w->isVisible() && (type == Qt::Window || type == Qt::Dialog) && w->frameGeometry() != w->geometry();
}

} // namespace

void keepOnScreen(QWidget *window);

namespace {

// Keeps a window within its room once the window manager framed it: the frame is known only
// after the window shows, and may come a moment later.
class ScreenFitter final : public QObject {
public:
    explicit ScreenFitter(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || m_settled)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            QTimer::singleShot(0, this, [this] {
                refit();
                // From here on where the window goes is the user's choice.
                m_settled = true;
            });
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_window->isVisible())
                refit();
            break;
        default: break;
        }
        return false;
    }

private:
    void refit()
    {
        if (!m_window || m_refitting || m_window->isMaximized() || m_window->isFullScreen())
            return;
        m_refitting = true;
        keepOnScreen(m_window);
        m_refitting = false;
    }

    QPointer<QWidget> m_window;
    bool m_settled = false;
    bool m_refitting = false;
};

// Keeps a scroll area (its parent) as wide as its page's least width, with the bar beside it,
// whenever the page's layout changes.
class PageWidthKeeper final : public QObject {
public:
    explicit PageWidthKeeper(QScrollArea *area) : QObject(area)
    {
        area->widget()->installEventFilter(this);
        update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            if (const QScrollArea *area = scrollArea(); area && watched == area->widget())
                update();
        return false;
    }

private:
    // Null while the area is taken down: its page may still ask for a layout then.
    QScrollArea *scrollArea() const { return qobject_cast<QScrollArea *>(parent()); }

    void update()
    {
        QScrollArea *area = scrollArea();
        if (!area || !area->widget())
            return;
        const QWidget *page = area->widget();
        const int least = page->minimumSizeHint().expandedTo(page->minimumSize()).width();
        area->setMinimumWidth(least + area->verticalScrollBar()->sizeHint().width() + 2 * area->frameWidth());
    }
};

// Widens a window that would open narrower than its title (keepTitleWhole).
class TitleKeeper final : public QObject {
public:
    explicit TitleKeeper(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange)
            && m_window->isWindow()) {
            const ScreenRoom room = screenRoom(m_window);
            const int inside = room.frame.left() + room.frame.right();
            const int wanted = std::min(titleBarWidth(m_window, room), room.available.width()) - inside;
            if (m_window->width() < wanted)
                m_window->resize(wanted, m_window->height());
        }
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

int titleBarWidth(const QWidget *window, const ScreenRoom &room)
{
    QFont bold = window->font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + 4 * room.frame.top() + 16;
}

void keepTitleWhole(QWidget *window)
{
    if (!window || window->property("zorvanTitleKeeper").toBool())
        return;
    window->setProperty("zorvanTitleKeeper", true);
    new TitleKeeper(window);
}

ScreenRoom screenRoom(const QWidget *window)
{
    if (g_testRoom)
        return *g_testRoom;
    const QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    ScreenRoom room{screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768), kUsualFrame};
    if (window && framed(window)) {
        room.frame = frameOf(window);
        return room;
    }
    // The program's windows all get the same frame: one already framed tells.
    if (const QWidget *active = QApplication::activeWindow(); active && active != window && framed(active)) {
        room.frame = frameOf(active);
        return room;
    }
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w != window && framed(w)) {
            room.frame = frameOf(w);
            break;
        }
    return room;
}

void setScreenRoomForTests(std::optional<ScreenRoom> room) { g_testRoom = room; }

QRect fittedGeometry(QSize wanted, QSize minimum, const ScreenRoom &room, QPoint centre)
{
    const QRect area = room.available.marginsRemoved(room.frame);
    const QSize size = wanted.boundedTo(area.size()).expandedTo(minimum.boundedTo(area.size()));
    QRect r(QPoint(0, 0), size);
    r.moveCenter(centre.isNull() ? area.center() : centre);
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

void keepOnScreen(QWidget *window)
{
    const ScreenRoom room = screenRoom(window);
    if (room.available.contains(window->geometry().marginsAdded(room.frame)))
        return;
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    window->setGeometry(fittedGeometry(window->size(), least, room, window->geometry().center()));
}

void fitToScreen(QWidget *window, QSize wanted)
{
    if (!window)
        return;
    const QWidget *over = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QPoint centre = over && over->isVisible() ? over->geometry().center() : QPoint();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    window->setGeometry(fittedGeometry(wanted, least, screenRoom(window), centre));
    if (!window->property("zorvanScreenFitter").toBool()) {
        window->setProperty("zorvanScreenFitter", true);
        new ScreenFitter(window);
    }
}

QSize sizeShowingWholePage(const QWidget *window, const QScrollArea *area)
{
    const int frame = 2 * area->frameWidth();
    const QSize page = area->widget()->sizeHint() + QSize(area->verticalScrollBar()->sizeHint().width() + frame, frame);
    return window->sizeHint() - area->sizeHint() + page.expandedTo(area->sizeHint());
}

void scrollDownwardsOnly(QScrollArea *area)
{
    Q_ASSERT(area && area->widget());
    if (!area || !area->widget())
        return;
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    new PageWidthKeeper(area);
}

} // namespace platform
