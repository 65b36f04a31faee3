#pragma once

#include "../money.h"

#include <QColor>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <stdexcept>

namespace platform::report {

// A failure of a report: a layout that does not parse, a query that fails, a file that
// cannot be written. The text is meant for the user's information box.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A report layout: the XML file of a report (extension ".qr3"), held in memory.
// All positions and sizes are millimetres; an element's position is relative to its band.

enum class Align { Left, Center, Right };

struct FontSpec {
    QString family;        // empty: the report's font
    double size = 0;       // points; 0: the report's size
    bool bold = false;
    bool italic = false;
};

enum class ElementKind { Text, Field, Calc, SysData, Line, Box, Image, Barcode };
// Ratio: the sum of `column` times `factor`, divided by the sum of `divisor`, in exact decimals;
// `zeroText` stands where the divisor's sum is zero.
enum class CalcFunc { Sum, Count, Avg, Min, Max, Ratio };
enum class SysDataKind { PageNumber, Date, Time, DateTime, DetailNumber, Title };

struct Element {
    ElementKind kind = ElementKind::Text;
    double left = 0, top = 0, width = 0, height = 0;   // Line: x1 = left, y1 = top, x2, y2
    double x2 = 0, y2 = 0;
    QString text;              // Text: the text; Field/Calc/SysData: prefix
    QString suffix;
    QString dataset;           // Field, Calc, Image, Barcode: empty = the band's dataset
    QString column;
    QString mask;              // display mask of numbers and dates
    CalcFunc func = CalcFunc::Sum;
    QString divisor;           // Calc ratio: the column whose sum divides
    Decimal factor = Decimal::fromInt(1);
    QString zeroText;
    SysDataKind sys = SysDataKind::PageNumber;
    Align align = Align::Left;
    bool wrap = false;
    bool grow = false;         // wraps, and grows with its band to show the whole text
    FontSpec font;
    double penWidth = 0.2;     // Line, Box: mm; 0 draws no border
    QColor color = Qt::black;
    QColor fill;               // Box: invalid = no fill
    QString file;              // Image: file, relative to the layout's folder
    bool keepRatio = true;     // Image
    QString barcodeType;       // Barcode: code128, code39, ean13, qrcode, datamatrix, itf
    bool showText = true;      // Barcode: human-readable text under linear codes
};

enum class BandKind { PageHeader, Title, GroupHeader, Detail, SubDetail, GroupFooter, Summary, PageFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    double height = 0;
    QString dataset;           // Detail, SubDetail
    bool newPage = false;      // start on a fresh page (not on the first band of a page)
    QList<Element> elements;
};

// A group on a column of the main dataset; header and footer are optional.
struct Group {
    QString name;
    QString column;
    bool hasHeader = false, hasFooter = false;
    Band header, footer;
};

struct Parameter {
    QString name;
    QString type = QStringLiteral("string");   // integer, float, string, date, datetime
    QVariant value;                            // the value stored in the layout
};

// A named query. A dataset with a master is reopened for every row of its master;
// its parameters named like a master column take that column's value.
struct Dataset {
    QString name;
    QString sql;
    QString master;
    QList<Parameter> parameters;   // declared ones first, then the rest of the statement's
};

struct PageSetup {
    QString size = QStringLiteral("A4");
    QSizeF sizeMm{210, 297};       // orientation applied
    bool landscape = false;
    double left = 10, top = 10, right = 10, bottom = 10;
};

struct Layout {
    QString fileName;
    QString title;
    QString caption;               // the preview window's caption where the report form has its own; else the title
    bool previewFitsPage = false;  // the preview opens zoomed to show the whole page
    PageSetup page;
    FontSpec font{QStringLiteral("DejaVu Sans"), 9, false, false};
    QList<Dataset> datasets;
    QList<Band> bands;             // every band but the groups', in file order
    QList<Group> groups;           // outermost first

    const Band *band(BandKind kind) const;
    const Dataset *dataset(const QString &name) const;
    // The dataset of the detail band, empty when the layout has no detail band.
    QString mainDataset() const;
};

// The named page sizes a layout may use, in millimetres (portrait).
QList<std::pair<QString, QSizeF>> pageSizes();

// Parses layout text; throws ReportError naming the line and column of the first fault.
Layout parseLayout(const QString &text, const QString &fileName = {});
// Reads and parses a layout file; throws ReportError when it cannot be read or parsed.
Layout loadLayout(const QString &fileName);

// The placeholders (":name") of a statement, in order of first appearance; quoted text
// and "::" casts are skipped.
QStringList statementParameters(const QString &sql);

// Elements of a layout built in code, five millimetres high as the list reports draw them.
Element textElement(double left, double top, double width, const QString &text, bool bold = false,
                    Align align = Align::Left);
Element fieldElement(double left, double top, double width, const QString &column, const QString &mask = {},
                     const QString &dataset = {}, Align align = Align::Left);
// A horizontal rule across `width` millimetres at `top`.
Element lineElement(double top, double width);
// A line from (x1, y1) to (x2, y2), `pen` millimetres wide.
Element lineElement(double x1, double y1, double x2, double y2, double pen);
// A rectangle with a border of `pen` millimetres and no fill (a box to write in, a check box).
Element boxElement(double left, double top, double width, double height, double pen = 0.2);
// A band of a layout built in code: its kind, height, elements and (detail bands) dataset.
Band band(BandKind kind, double height, QList<Element> elements, const QString &dataset = {});
// A column's sum (or count, ...) over the band's rows, right-aligned.
Element calcElement(double left, double top, double width, const QString &column, CalcFunc func = CalcFunc::Sum,
                    const QString &mask = {}, const QString &dataset = {});
// The sum of `column` times `factor` divided by the sum of `divisor` (100 for a percentage of the
// sums), `zeroText` where the divisor sums to zero.
Element ratioElement(double left, double top, double width, const QString &column, const QString &divisor,
                     Decimal factor, const QString &mask = {}, const QString &zeroText = {});
// The page number, the date, the time, ... after a prefix ("Afgedrukt op: ").
Element sysDataElement(double left, double top, double width, SysDataKind kind, const QString &prefix = {},
                       Align align = Align::Left);

} // namespace platform::report
