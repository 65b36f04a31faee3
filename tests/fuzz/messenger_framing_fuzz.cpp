// Feeds arbitrary reads to the messenger's reception buffer and decodes every packet cut from
// it: nothing may crash, and the buffer never passes its cap.
#include <vehiclecomm/messenger/framing.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vehiclecomm::MessengerFraming framing;
    // The first byte splits the input into reads of that size, so packets cross read ends.
    const size_t chunk = size > 0 ? size_t(data[0] % 64) + 1 : 1;
    for (size_t at = size > 0 ? 1 : 0; at < size; at += chunk) {
        const size_t n = at + chunk <= size ? chunk : size - at;
        const QList<QString> packets =
            framing.feed(QByteArray(reinterpret_cast<const char *>(data + at), qsizetype(n)));
        for (const QString &p : packets) {
            if (p.contains(QChar(2)) || p.contains(QChar(3)))
                std::abort();
            (void)vehiclecomm::decodeMessengerPacket(p);
        }
        if (framing.buffer().size() > vehiclecomm::MessengerFraming::kMaxBuffer)
            std::abort();
    }
    (void)vehiclecomm::HexToAsc(QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
