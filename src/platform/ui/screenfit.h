#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

class QScrollArea;
class QWidget;

namespace platform {

// The room a window has: the part of its screen that windows may take (without the desktop's
// panels) and the frame the window manager draws around a window (title bar and borders).
struct ScreenRoom {
    QRect available;
    QMargins frame;
};

// The room for `window` on the screen it opens on. The frame is the window's own once the
// window manager framed it, else that of another framed window of the program, else a usual
// title bar and border.
ScreenRoom screenRoom(const QWidget *window);
// Tests give the room of the display they stand for (a 1366x768 screen with a frame).
void setScreenRoomForTests(std::optional<ScreenRoom> room);

// Where a window's inside goes so that the window, frame included, has the wanted size within
// the room: no larger than the room, never smaller than `minimum` unless the room is, and
// centred on `centre` (the room's centre when null) as far as the room allows.
QRect fittedGeometry(QSize wanted, QSize minimum, const ScreenRoom &room, QPoint centre = {});

// Sizes and places a top-level window for `wanted` within its room, and keeps it there when the
// window manager frames it after it shows.
void fitToScreen(QWidget *window, QSize wanted);
// Moves (and where it must, shrinks) a window that lies partly outside its room back into it;
// one within it stays where it is.
void keepOnScreen(QWidget *window);

// The width a window's frame needs for the window manager to show its title whole: the title in
// the title bar's bold type beside the window's icon and its three buttons, each about as wide
// as the bar is high.
int titleBarWidth(const QWidget *window, const ScreenRoom &room);
// Makes `window` open at least as wide as its title needs (as far as its room allows), also
// after its title changed; the user may still make it narrower.
void keepTitleWhole(QWidget *window);

// The size `window` asks to show the whole page of `area`, a scroll area inside it, where the
// screen has the room: the size to give fitToScreen.
QSize sizeShowingWholePage(const QWidget *window, const QScrollArea *area);

// Makes `area` scroll up and down only: it is never narrower than the least width its page
// needs, also after the page changes, so nothing of the page hides beside its view.
void scrollDownwardsOnly(QScrollArea *area);

} // namespace platform
