#include "scanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cstring>
#include <mutex>

namespace fleet {

namespace {

ScanDeviceFactory &scanFactory()
{
    static ScanDeviceFactory factory;
    return factory;
}

// The SANE library: started for each use and ended afterwards, so a scanner plugged in
// meanwhile is found and no device stays claimed between scans.
class SaneDevice final : public ScanDevice {
public:
    SaneDevice()
    {
        SANE_Int version = 0;
        m_started = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    }
    ~SaneDevice() override
    {
        if (m_started)
            sane_exit();
    }
    bool started() const { return m_started; }

    QStringList sources() override
    {
        m_entries.clear();
        const SANE_Device **devices = nullptr;
        if (sane_get_devices(&devices, SANE_TRUE) != SANE_STATUS_GOOD || !devices)
            return {};
        QStringList shown;
        for (int i = 0; devices[i]; ++i) {
            const QString name = QString::fromUtf8(devices[i]->name);
            const QString title = QStringLiteral("%1 %2 (%3)").arg(QString::fromUtf8(devices[i]->vendor),
                                                                    QString::fromUtf8(devices[i]->model), name);
            const QStringList paper = paperSources(name);
            if (paper.isEmpty()) {
                m_entries.append({name, QString()});
                shown << title;
            }
            for (const QString &p : paper) {
                m_entries.append({name, p});
                shown << title + QStringLiteral(" - ") + p;
            }
        }
        return shown;
    }

    bool acquire(int source, const std::function<void(const QImage &)> &page, const std::atomic<bool> &cancelled) override
    {
        if (source < 0 || source >= m_entries.size())
            return false;
        const auto &[name, paper] = m_entries[source];
        SANE_Handle h = nullptr;
        if (sane_open(name.toUtf8().constData(), &h) != SANE_STATUS_GOOD)
            return false;
        const bool feeder = paper.contains(QLatin1String("Feeder"), Qt::CaseInsensitive)
                            || paper.contains(QLatin1String("ADF"), Qt::CaseInsensitive);
        if (!paper.isEmpty())
            setSource(h, paper);
        bool ok = true;
        do {
            const SANE_Status s = sane_start(h);
            if (s == SANE_STATUS_NO_DOCS && feeder)
                break;
            if (s != SANE_STATUS_GOOD) {
                ok = false;
                break;
            }
            const std::optional<QImage> picture = readFrame(h, cancelled);
            if (!picture) {
                ok = false;
                break;
            }
            page(*picture);
        } while (feeder && !cancelled.load());
        sane_cancel(h);
        sane_close(h);
        return ok;
    }

private:
    static int sourceOption(SANE_Handle h)
    {
        SANE_Int count = 0;
        if (sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
            return -1;
        for (int i = 1; i < count; ++i) {
            const SANE_Option_Descriptor *d = sane_get_option_descriptor(h, i);
            if (d && d->name && std::strcmp(d->name, SANE_NAME_SCAN_SOURCE) == 0 && d->type == SANE_TYPE_STRING
                && d->constraint_type == SANE_CONSTRAINT_STRING_LIST)
                return i;
        }
        return -1;
    }

    static QStringList paperSources(const QString &name)
    {
        SANE_Handle h = nullptr;
        if (sane_open(name.toUtf8().constData(), &h) != SANE_STATUS_GOOD)
            return {};
        QStringList out;
        if (const int option = sourceOption(h); option > 0)
            for (const SANE_String_Const *s = sane_get_option_descriptor(h, option)->constraint.string_list; s && *s; ++s)
                out << QString::fromUtf8(*s);
        sane_close(h);
        return out;
    }

    static void setSource(SANE_Handle h, const QString &paper)
    {
        const int option = sourceOption(h);
        if (option <= 0)
            return;
        QByteArray value = paper.toUtf8();
        value.resize(std::max<qsizetype>(value.size() + 1, sane_get_option_descriptor(h, option)->size), '\0');
        SANE_Int info = 0;
        sane_control_option(h, option, SANE_ACTION_SET_VALUE, value.data(), &info);
    }

    static std::optional<QImage> readFrame(SANE_Handle h, const std::atomic<bool> &cancelled)
    {
        SANE_Parameters p{};
        if (sane_get_parameters(h, &p) != SANE_STATUS_GOOD)
            return std::nullopt;
        if (p.format != SANE_FRAME_GRAY && p.format != SANE_FRAME_RGB)
            return std::nullopt;   // three-pass colour is left to the scanner's own software
        QByteArray bytes;
        if (p.lines > 0)
            bytes.reserve(qsizetype(p.bytes_per_line) * p.lines);
        SANE_Byte buffer[32768];
        for (;;) {
            if (cancelled.load()) {
                sane_cancel(h);
                return std::nullopt;
            }
            SANE_Int read = 0;
            const SANE_Status s = sane_read(h, buffer, sizeof buffer, &read);
            if (s == SANE_STATUS_EOF)
                break;
            if (s != SANE_STATUS_GOOD)
                return std::nullopt;
            bytes.append(reinterpret_cast<const char *>(buffer), read);
        }
        const QImage picture = scannedPicture(bytes, p.format == SANE_FRAME_RGB, p.depth, p.pixels_per_line,
                                              p.bytes_per_line, p.lines);
        if (picture.isNull())
            return std::nullopt;
        return picture;
    }

    bool m_started = false;
    QList<std::pair<QString, QString>> m_entries;   // device name and paper source
};

} // namespace

std::unique_ptr<ScanDevice> openScanner()
{
    if (scanFactory())
        return scanFactory()();
    auto device = std::make_unique<SaneDevice>();
    if (!device->started())
        return nullptr;
    return device;
}

ScanDeviceFactory setScanDeviceFactory(ScanDeviceFactory factory)
{
    ScanDeviceFactory previous = std::move(scanFactory());
    scanFactory() = std::move(factory);
    return previous;
}

QImage scannedPicture(const QByteArray &bytes, bool colour, int depth, int pixelsPerLine, int bytesPerLine, int lines)
{
    if (pixelsPerLine <= 0 || bytesPerLine <= 0 || (depth != 1 && depth != 8 && depth != 16) || (colour && depth == 1))
        return {};
    const int available = int(bytes.size() / bytesPerLine);
    const int height = lines < 0 ? available : std::min(lines, available);
    if (height <= 0)
        return {};
    QImage image(pixelsPerLine, height, colour ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const int samples = colour ? 3 : 1;
    for (int y = 0; y < height; ++y) {
        const uchar *in = data + qsizetype(y) * bytesPerLine;
        uchar *out = image.scanLine(y);
        for (int x = 0; x < pixelsPerLine; ++x) {
            for (int c = 0; c < samples; ++c) {
                const int i = x * samples + c;
                uchar v = 0;
                if (depth == 8)
                    v = in[i];
                else if (depth == 16)
                    v = in[i * 2 + 1];   // the high byte of a little-endian sample
                else
                    v = (in[i / 8] >> (7 - i % 8)) & 1 ? 0 : 255;   // line art: a set bit is black
                out[i] = v;
            }
        }
    }
    return image;
}

} // namespace fleet
