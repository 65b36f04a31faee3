#pragma once

#include <QString>

#include <functional>

namespace platform {

// One line for the daily log. Layers below the shell write here; the shell installs
// the daily log file as the sink at start-up. Until then lines go to the debug output.
void logLine(const QString &line);

using LogSink = std::function<void(const QString &line)>;
// Replaces the sink; returns the previous one. An empty sink restores the debug output.
LogSink setLogSink(LogSink sink);

} // namespace platform
