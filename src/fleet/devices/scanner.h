#pragma once

// Acquiring pages from the office's scanner through SANE, the system's scanner layer: the
// devices with their paper sources, and the pages of one scan as pictures. A source with a
// document feeder delivers every sheet it holds; a flatbed one page.
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace fleet {

class ScanDevice {
public:
    virtual ~ScanDevice() = default;
    // The scanners and their paper sources as the source selection lists them.
    virtual QStringList sources() = 0;
    // Scans from the source of that index: each page as it arrives is handed to `page`;
    // `cancelled` stops between pages. False when the device failed (the pages so far stay).
    virtual bool acquire(int source, const std::function<void(const QImage &)> &page,
                         const std::atomic<bool> &cancelled) = 0;
};

// The system's scanners; nothing when the scanner layer does not start.
std::unique_ptr<ScanDevice> openScanner();
// Tests and machines without the layer put a device of their own behind the same interface.
using ScanDeviceFactory = std::function<std::unique_ptr<ScanDevice>()>;
ScanDeviceFactory setScanDeviceFactory(ScanDeviceFactory factory);

// One frame of the scanner layer as a picture: grey or colour, 1, 8 or 16 bits per sample.
// `lines` below 0 means as many lines as the bytes hold.
QImage scannedPicture(const QByteArray &bytes, bool colour, int depth, int pixelsPerLine, int bytesPerLine, int lines);

} // namespace fleet
