#pragma once

#include <functional>

class QWidget;

namespace dispatch {

// The windows of the dispatch forms that the widget-free services reach: the forms library
// fills them when it registers its commands, so a part of the program that links only the
// services still opens the ride details or refreshes an open dispatch screen.
struct ScreenHooks {
    std::function<bool(QWidget *, int)> showRideDetails;
    std::function<void(QWidget *, int)> showRideTransactions;
    std::function<void()> updateAgenda;   // does nothing while no screen is open
    std::function<void()> updaterTimer;
};

void setScreenHooks(ScreenHooks hooks);

} // namespace dispatch
