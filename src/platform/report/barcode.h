#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace platform::report {

// A barcode as filled rectangles in the symbol's own units, drawn scaled into its box.
struct BarcodeShape {
    QSizeF size;
    QList<QRectF> bars;
    bool twoDimensional = false;
};

// Encodes `data` as a barcode of `type` (code128, code39, ean13, qrcode, datamatrix, itf).
// Returns false with the encoder's reason when the data does not fit the symbology.
bool encodeBarcode(const QString &type, const QString &data, BarcodeShape *shape, QString *error);

} // namespace platform::report
