#include "barcode.h"

#include <zint.h>

#include <memory>

namespace platform::report {

bool encodeBarcode(const QString &type, const QString &data, BarcodeShape *shape, QString *error)
{
    static const std::pair<const char *, int> symbologies[] = {
        {"code128", BARCODE_CODE128}, {"code39", BARCODE_CODE39}, {"ean13", BARCODE_EANX},
        {"qrcode", BARCODE_QRCODE},   {"datamatrix", BARCODE_DATAMATRIX}, {"itf", BARCODE_C25INTER}};
    int symbology = 0;
    for (const auto &[name, s] : symbologies)
        if (type == QLatin1String(name))
            symbology = s;
    if (symbology == 0) {
        *error = QStringLiteral("onbekende barcodesoort %1").arg(type);
        return false;
    }
    if (data.isEmpty()) {
        *error = QStringLiteral("geen gegevens voor de barcode");
        return false;
    }
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) {
        *error = QStringLiteral("geen geheugen voor de barcode");
        return false;
    }
    symbol->symbology = symbology;
    symbol->show_hrt = 0;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray bytes = data.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                                                     int(bytes.size()), 0);
    if (rc >= ZINT_ERROR || !symbol->vector) {
        *error = QString::fromLatin1(symbol->errtxt);
        return false;
    }
    shape->size = QSizeF(symbol->vector->width, symbol->vector->height);
    shape->twoDimensional = symbology == BARCODE_QRCODE || symbology == BARCODE_DATAMATRIX;
    shape->bars.clear();
    for (const zint_vector_rect *r = symbol->vector->rectangles; r; r = r->next)
        if (r->colour == -1 || r->colour == 7)
            shape->bars << QRectF(r->x, r->y, r->width, r->height);
    return true;
}

} // namespace platform::report
