#pragma once

#include "layout.h"

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {
class Db;
}

namespace platform::report {

struct BarcodeShape;

// What a page holds once its bands are placed: positioned, evaluated items in
// millimetres from the paper's top-left corner. Drawing a page needs nothing else, so
// preview, printer and PDF draw the very same thing.
struct PageItem {
    enum class Kind { Text, Line, Box, Image, Barcode };
    Kind kind = Kind::Text;
    QRectF rect;
    QLineF line;
    QString text;
    const Element *element = nullptr;   // style: font, alignment, colours
    QImage image;
    std::shared_ptr<const BarcodeShape> barcode;
};

struct Page {
    int number = 0;
    QList<PageItem> items;
};

// The parameters of one dataset, handed to the caller just before the dataset first opens.
class DatasetParameters {
public:
    DatasetParameters(const QString &dataset, QList<Parameter> &parameters);

    const QString &datasetName() const { return m_dataset; }
    bool hasParameter(const QString &name) const;
    // Sets a parameter by name (case-insensitive); false when the layout's query lacks it.
    bool setParameter(const QString &name, const QVariant &value);
    QVariant parameter(const QString &name) const;

private:
    QString m_dataset;
    QList<Parameter> &m_parameters;
};

using BeforeOpenDataset = std::function<void(DatasetParameters &)>;

// What a report lists as a table: the columns and rows of its main dataset.
struct DatasetRows {
    QStringList columns;
    QList<QVariantList> rows;
};

// One run of a layout against the database. Pages are laid out on demand and in order,
// reading the rows only as far as the asked page needs, so the first page of a long
// report is there at once. Throws ReportError (a failing query included).
class ReportRun {
public:
    ReportRun(Layout layout, Db &db, BeforeOpenDataset beforeOpen = {});
    ~ReportRun();
    ReportRun(const ReportRun &) = delete;
    ReportRun &operator=(const ReportRun &) = delete;

    const Layout &layout() const;
    // Lays out pages until page `index` (0-based) exists or the report ends; says whether it exists.
    bool ensurePage(int index);
    // Lays out every page and gives their number.
    int pageCount();
    int pagesReady() const;
    bool finished() const;
    // A page that ensurePage has made.
    const Page &page(int index) const;
    // Frees what the pages before `index` hold (about 64 KB a page): a run written straight to a
    // file or printer needs a page only while it is drawn. Those pages stay counted, empty.
    void releasePagesBefore(int index);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    friend DatasetRows mainDatasetRows(Layout layout, Db &db, BeforeOpenDataset beforeOpen);
};

// The rows of the layout's main dataset (its detail band's), with the parameters set and the
// statement read as a run does both, without laying out pages: the report as a spreadsheet.
// Throws ReportError as a run does, and when the layout has no detail band.
DatasetRows mainDatasetRows(Layout layout, Db &db, BeforeOpenDataset beforeOpen = {});

} // namespace platform::report
