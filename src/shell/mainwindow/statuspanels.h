#pragma once

// The main window's status bar panels that its source files address by number.

namespace shell {
namespace {

constexpr int kPanelCount = 22;
constexpr int kPanelHint = 0, kPanelOnline = 6, kPanelIdle = 11, kPanelDownload = 13, kPanelMessenger = 14,
              kPanelMemory = 16, kPanelPageFile = 17, kPanelDistance = 19;

} // namespace
} // namespace shell
