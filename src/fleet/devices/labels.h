#pragma once

// Labels of the office's label printers: a label is a page of a label's size holding named
// objects (texts, and address blocks with an optional barcode above or below), kept in a
// label file. The label printer dialog and the tape labels fill its objects and print it
// through the system's printing (CUPS) at the label's page size.
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

namespace fleet {

struct LabelObject {
    enum Kind { Text, Address };
    QString name;
    Kind kind = Text;
    bool variable = true;     // filled by the program; a fixed text stays as it is
    QString text;
    QRectF rect;              // millimetres from the label's top-left corner
    double pointSize = 10;
    QString barcode = QStringLiteral("None");   // an address's barcode: "None", "Top", "Bottom"
};

struct LabelDocument {
    QSizeF size{89, 36};      // millimetres
    QList<LabelObject> objects;

    // The names of the objects (the variable ones only when asked) joined by "|".
    QString GetObjectNames(bool variableOnly) const;
    QString GetText(const QString &name) const;
    bool SetField(const QString &name, const QString &text);
    int AddressFieldCount() const;
    // Address object n (1-based).
    bool SetAddress(int n, const QString &text);
    bool PostNet(int n, const QString &position);
};

// The label the dialog starts with: one variable address block over the whole label.
LabelDocument defaultAddressLabel();
// Names joined by "|": each runs up to the next "|", the last is the rest, and a rest that
// starts with "|" is one name as it stands.
QStringList splitObjectNames(const QString &names);

// Label files (XML); nothing when the file cannot be read or is no label.
std::optional<LabelDocument> readLabelFile(const QString &path, QString *error = nullptr);
// Written whole or not at all (platform::writeFileAtomically); empty on success, else why not.
QString writeLabelFile(const LabelDocument &label, const QString &path);

// Draws the label into `page` (device units of the painter), scaled from millimetres.
void paintLabel(QPainter &painter, const LabelDocument &label, const QRectF &page);

// The messages of the label printers.
inline const QString kNoLabelPrinter = QStringLiteral("Geen Dymo ActiveX printer aangetroffen.");
inline const QString kNoAddressField = QStringLiteral("Er is geen adresveld op dit label.");
inline const QString kMaxAddresses = QStringLiteral("Maximum aantal adressen is %s.");
inline const QString kNoBrotherPrinter = QStringLiteral("Kan het Brother component niet vinden.");
inline const QString kNoBrotherLabel = QStringLiteral("Kan KavriZorvanBrother.lbx label niet vinden.");
// The tape label's print option: "KavriZorvanBrother, " and the number of labels.
QString brotherPrintOption(int count);

} // namespace fleet
