// The Excel import's reader of the newer format fed arbitrary bytes: it must refuse or read
// them, never crash, write outside its cells or run out of memory.
#include <platform/workbook.h>

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    platform::readXlsxData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), &error);
    return 0;
}
