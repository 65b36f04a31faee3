#include "run.h"

#include "render.h"

#include "barcode.h"
#include "format.h"

#include <platform/db.h>
#include <platform/log.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

#include <cmath>
#include <limits>

namespace platform::report {

DatasetParameters::DatasetParameters(const QString &dataset, QList<Parameter> &parameters)
    : m_dataset(dataset), m_parameters(parameters)
{
}

bool DatasetParameters::hasParameter(const QString &name) const
{
    for (const Parameter &p : m_parameters)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool DatasetParameters::setParameter(const QString &name, const QVariant &value)
{
    for (Parameter &p : m_parameters)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
            p.value = value;
            return true;
        }
    return false;
}

QVariant DatasetParameters::parameter(const QString &name) const
{
    for (const Parameter &p : m_parameters)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return p.value;
    return {};
}

namespace {

struct DatasetState {
    const Dataset *def = nullptr;
    QList<Parameter> parameters;
    QStringList placeholders;   // as spelled in the statement
    bool announced = false;
    std::unique_ptr<QSqlQuery> query;
    QSqlRecord columns;         // names only; the values of the row are in `current`
    QVariantList current;
    bool hasRow = false;
    QList<DatasetState *> children;
    QHash<QString, int> positions;

    // A column's position by name, as the record finds it (without regard to case, or as
    // "table.column"), looked up once: every field of every row asks again.
    int indexOf(const QString &name)
    {
        const auto known = positions.constFind(name);
        if (known != positions.cend())
            return *known;
        const int index = columns.indexOf(name);
        positions.insert(name, index);
        return index;
    }

    // The row's values are read into the list the previous row left (see step()), so a row
    // allocates nothing but its values' own data.
    void readRow()
    {
        const int n = columns.count();
        current.resize(n);
        for (int i = 0; i < n; ++i)
            current[i] = query->value(i);
    }
};

enum class Scope { Report, Page, Group };

struct Accumulator {
    Scope scope = Scope::Report;
    int level = 0;
    const DatasetState *state = nullptr;   // the dataset it sums, once the datasets are prepared
    int index = -2;                        // the column's position, once looked up
    double sum = 0;
    qint64 count = 0;
    double min = std::numeric_limits<double>::quiet_NaN();
    double max = std::numeric_limits<double>::quiet_NaN();
    // A ratio's two sums, exact.
    int divisorIndex = -2;
    Decimal exact, exactDivisor;

    void reset()
    {
        sum = 0;
        exact = exactDivisor = Decimal();
        count = 0;
        min = max = std::numeric_limits<double>::quiet_NaN();
    }
};

} // namespace

struct ReportRun::Impl {
    // Const, so that pages and sums may point into it: nothing ever detaches its lists.
    const Layout layout;
    Db &db;
    BeforeOpenDataset beforeOpen;
    QDateTime started = QDateTime::currentDateTime();
    QString folder;

    QHash<QString, DatasetState *> datasets;
    std::vector<std::unique_ptr<DatasetState>> owned;
    DatasetState *main = nullptr;
    QHash<const Element *, Accumulator> accumulators;
    QHash<QString, QImage> images;

    QList<Page> pages;
    Page current;
    bool pageOpen = false;
    bool pageFresh = true;
    double y = 0;
    bool started_ = false;
    bool finished = false;
    qint64 detailNumber = 0;
    QVariantList previousMain;
    bool useprevious = false;
    QVariantList groupValues;

    Impl(Layout l, Db &database, BeforeOpenDataset before)
        : layout(std::move(l)), db(database), beforeOpen(std::move(before))
    {
        folder = layout.fileName.isEmpty() ? QDir::currentPath() : QFileInfo(layout.fileName).absolutePath();
    }

    [[noreturn]] void datasetFailed(const DatasetState &s, const QString &why) const
    {
        throw ReportError(QStringLiteral("Fout in dataset \"%1\" van het rapport: %2").arg(s.def->name, why));
    }

    void prepareDatasets()
    {
        for (const Dataset &d : layout.datasets) {
            auto s = std::make_unique<DatasetState>();
            s->def = &d;
            s->parameters = d.parameters;
            s->placeholders = statementParameters(d.sql);
            datasets.insert(d.name, s.get());
            owned.push_back(std::move(s));
        }
        for (auto &s : owned)
            if (!s->def->master.isEmpty())
                datasets.value(s->def->master)->children << s.get();
        if (!layout.mainDataset().isEmpty())
            main = datasets.value(layout.mainDataset());
    }

    // A layout is a file that anyone may hand in: its queries read and never write. SQLite
    // refuses every write while query_only is set; on PostgreSQL the query runs in a read-only
    // transaction (a savepoint inside the caller's), left by rolling back, so the caller's
    // own transaction stays writable. The result is whole on the client by then.
    void execReadOnly(QSqlQuery &query)
    {
        if (db.engine() == Engine::SQLite) {
            QSqlQuery on(db.handle());
            if (!on.exec(QStringLiteral("pragma query_only = 1")))
                db.fail(on.lastError(), on.lastQuery());
            const auto off = qScopeGuard([this] { QSqlQuery(db.handle()).exec(QStringLiteral("pragma query_only = 0")); });
            db.exec(query);
            return;
        }
        Transaction readOnly(db);
        QSqlQuery mode(db.handle());
        if (!mode.exec(QStringLiteral("set transaction read only")))
            db.fail(mode.lastError(), mode.lastQuery());
        db.exec(query);
    }

    void open(DatasetState &s)
    {
        if (!s.announced) {
            s.announced = true;
            if (beforeOpen) {
                DatasetParameters p(s.def->name, s.parameters);
                beforeOpen(p);
            }
        }
        if (!s.def->master.isEmpty()) {
            DatasetState *master = datasets.value(s.def->master);
            for (Parameter &p : s.parameters) {
                const int index = master->indexOf(p.name);
                if (index >= 0)
                    p.value = master->hasRow ? master->current.value(index) : QVariant();
            }
        }
        try {
            s.query = std::make_unique<QSqlQuery>(db.prepare(s.def->sql));
            // PostgreSQL streams a forward-only result row by row and loses it as soon as
            // another statement runs on the connection (a detail query, a lookup, a timer of
            // the main window while the preview is open); there the whole result is fetched.
            if (db.engine() == Engine::PostgreSQL)
                s.query->setForwardOnly(false);
            for (const QString &placeholder : s.placeholders)
                for (const Parameter &p : s.parameters)
                    if (p.name.compare(placeholder, Qt::CaseInsensitive) == 0)
                        s.query->bindValue(QLatin1Char(':') + placeholder, p.value);
            execReadOnly(*s.query);
        } catch (const DbError &e) {
            datasetFailed(s, e.message());
        }
        // The same statement gives the same columns each time a detail reopens.
        if (s.columns.isEmpty()) {
            s.columns = s.query->record();
            s.positions.clear();
        }
        s.hasRow = false;
        next(s);
    }

    // Moves a dataset to its next row and reopens the datasets that hang on it.
    void next(DatasetState &s)
    {
        s.hasRow = s.query->next();
        if (s.hasRow)
            s.readRow();
        else if (s.query->lastError().isValid())
            datasetFailed(s, s.query->lastError().text());
        for (DatasetState *child : s.children)
            open(*child);
    }

    // --- evaluation -------------------------------------------------------------------

    // Where an element's column comes from: its dataset and the column's position there,
    // found by name for the element's first value and kept for every row after.
    struct Source {
        DatasetState *state = nullptr;
        int index = -1;
    };
    QHash<const Element *, Source> sources;

    // The dataset an element reads: its own, else its band's, else the report's main one.
    QString datasetName(const QString &dataset, const Band &band) const
    {
        const QString name = dataset.isEmpty() ? band.dataset : dataset;
        return name.isEmpty() ? layout.mainDataset() : name;
    }

    QVariant columnValue(const Element &e, const Band &band)
    {
        auto source = sources.constFind(&e);
        if (source == sources.cend()) {
            Source found;
            found.state = datasets.value(datasetName(e.dataset, band));
            if (found.state)
                found.index = found.state->indexOf(e.column);
            source = sources.insert(&e, found);
        }
        DatasetState *s = source->state;
        if (!s)
            return {};
        if (source->index < 0)
            throw ReportError(QStringLiteral("Het rapport vraagt kolom \"%1\", die de dataset \"%2\" niet heeft")
                                  .arg(e.column, datasetName(e.dataset, band)));
        // In a group footer or the summary the main dataset shows its previous row, the last printed.
        if (s == main && useprevious)
            return previousMain.value(source->index);
        return s->hasRow ? s->current.value(source->index) : QVariant();
    }

    QString calcText(const Element &e)
    {
        const Accumulator &a = accumulators[&e];
        double v = 0;
        switch (e.func) {
        case CalcFunc::Sum: v = a.sum; break;
        case CalcFunc::Count: return formatValue(QVariant(a.count), e.mask);
        case CalcFunc::Avg: v = a.count ? a.sum / double(a.count) : 0; break;
        case CalcFunc::Min: v = a.min; break;
        case CalcFunc::Max: v = a.max; break;
        case CalcFunc::Ratio: return ratioText(e, a);
        }
        if (std::isnan(v))
            return {};
        v = std::round(v * 1e6) / 1e6;   // sums of stored decimals, without binary dust
        return formatValue(QVariant(v), e.mask);
    }

    static QString ratioText(const Element &e, const Accumulator &a)
    {
        if (a.exactDivisor.isZero())
            return e.zeroText;
        // Rounded once, half to even, straight to the decimals shown.
        const int decimals = maskDecimals(e.mask);
        __int128 scale = 1;
        for (int i = 0; i < decimals; ++i)
            scale *= 10;
        const std::int64_t shown = roundedQuotient(__int128(a.exact.units()) * e.factor.units() * scale,
                                                   __int128(a.exactDivisor.units()) * Decimal::kScale, Rounding::HalfEven);
        return formatValue(QVariant(double(shown) / double(scale)), e.mask);
    }

    // The decimals a number mask shows ("#,##0.00": 2), at most the four a Decimal holds.
    static int maskDecimals(const QString &mask)
    {
        const qsizetype point = mask.indexOf(u'.');
        int decimals = 0;
        for (qsizetype i = point + 1; point >= 0 && i < mask.size() && (mask[i] == u'0' || mask[i] == u'#'); ++i)
            ++decimals;
        return std::min(decimals, 4);
    }

    QString sysText(const Element &e)
    {
        switch (e.sys) {
        case SysDataKind::PageNumber: return QString::number(current.number);
        case SysDataKind::Date: return formatValue(started.date(), e.mask.isEmpty() ? QStringLiteral("dd-MM-yyyy") : e.mask);
        case SysDataKind::Time: return formatValue(started.time(), e.mask.isEmpty() ? QStringLiteral("HH:mm") : e.mask);
        case SysDataKind::DateTime:
            return formatValue(started, e.mask.isEmpty() ? QStringLiteral("dd-MM-yyyy HH:mm") : e.mask);
        case SysDataKind::DetailNumber: return QString::number(detailNumber);
        case SysDataKind::Title: return layout.title;
        }
        return {};
    }

    QImage fileImage(const QString &file)
    {
        const QString path = QDir(folder).absoluteFilePath(file);
        auto it = images.find(path);
        if (it == images.end()) {
            QImage image(path);
            if (image.isNull())
                logLine(QStringLiteral("Rapport %1: afbeelding %2 niet gevonden").arg(layout.fileName, path));
            it = images.insert(path, image);
        }
        return *it;
    }

    // A wrapped text breaks its lines where the data does ("\r\n" in stored texts).
    static QString wrappedText(const Element &e, QString text)
    {
        if (e.wrap)
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return text;
    }

    QString fieldText(const Element &e, const Band &band)
    {
        return wrappedText(e, e.text + formatValue(columnValue(e, band), e.mask) + e.suffix);
    }

    // The height of an element that grows with its text; its own height at least.
    double grownHeight(const Element &e, const Band &band)
    {
        const QString text = e.kind == ElementKind::Field ? fieldText(e, band) : wrappedText(e, e.text);
        return std::max(e.height, textHeightMm(e, layout.font, text));
    }

    // The band's height on the page: more than its own where a growing text needs it.
    double bandHeight(const Band &band)
    {
        double height = band.height;
        for (const Element &e : band.elements)
            if (e.grow && (e.kind == ElementKind::Field || e.kind == ElementKind::Text))
                height = std::max(height, e.top + grownHeight(e, band));
        return height;
    }

    void place(const Band &band, double top)
    {
        for (const Element &e : band.elements) {
            PageItem item;
            item.element = &e;
            item.rect = QRectF(layout.page.left + e.left, top + e.top, e.width, e.height);
            if (e.grow && (e.kind == ElementKind::Field || e.kind == ElementKind::Text))
                item.rect.setHeight(grownHeight(e, band));
            switch (e.kind) {
            case ElementKind::Text:
                item.text = wrappedText(e, e.text);
                break;
            case ElementKind::Field:
                item.text = fieldText(e, band);
                break;
            case ElementKind::Calc:
                item.text = e.text + calcText(e) + e.suffix;
                break;
            case ElementKind::SysData:
                item.text = e.text + sysText(e) + e.suffix;
                break;
            case ElementKind::Line:
                item.kind = PageItem::Kind::Line;
                item.line = QLineF(layout.page.left + e.left, top + e.top, layout.page.left + e.x2, top + e.y2);
                break;
            case ElementKind::Box:
                item.kind = PageItem::Kind::Box;
                break;
            case ElementKind::Image:
                item.kind = PageItem::Kind::Image;
                if (!e.column.isEmpty()) {
                    const QVariant v = columnValue(e, band);
                    if (!v.isNull())
                        item.image = QImage::fromData(v.toByteArray());
                } else {
                    item.image = fileImage(e.file);
                }
                if (item.image.isNull())
                    continue;
                break;
            case ElementKind::Barcode: {
                item.kind = PageItem::Kind::Barcode;
                item.text = e.column.isEmpty() ? e.text : formatValue(columnValue(e, band), e.mask);
                auto shape = std::make_shared<BarcodeShape>();
                QString why;
                if (!encodeBarcode(e.barcodeType, item.text, shape.get(), &why)) {
                    logLine(QStringLiteral("Rapport %1: barcode \"%2\" niet te maken: %3").arg(layout.fileName, item.text, why));
                    continue;
                }
                item.barcode = shape;
                break;
            }
            }
            current.items << item;
        }
    }

    // --- pagination ---------------------------------------------------------------------

    double footerHeight() const
    {
        const Band *f = layout.band(BandKind::PageFooter);
        return f ? f->height : 0;
    }

    double limit() const { return layout.page.sizeMm.height() - layout.page.bottom - footerHeight(); }

    void startPage()
    {
        current = Page{};
        current.number = int(pages.size()) + 1;
        pageOpen = true;
        y = layout.page.top;
        for (Accumulator &a : accumulators)
            if (a.scope == Scope::Page)
                a.reset();
        if (const Band *h = layout.band(BandKind::PageHeader)) {
            place(*h, y);
            y += h->height;
        }
        pageFresh = true;
    }

    void finishPage()
    {
        if (const Band *f = layout.band(BandKind::PageFooter)) {
            const bool keep = useprevious;
            useprevious = false;
            place(*f, layout.page.sizeMm.height() - layout.page.bottom - f->height);
            useprevious = keep;
        }
        pages << std::move(current);
        pageOpen = false;
    }

    template <typename Before>
    void placeBand(const Band &band, Before before)
    {
        if (!pageOpen)
            startPage();
        const double height = bandHeight(band);
        if ((band.newPage && !pageFresh) || y + height > limit() + 1e-9) {
            finishPage();
            startPage();
        }
        before();
        place(band, y);
        y += height;
        // The title heads the first page; a band that asks for a fresh page may still follow it.
        if (band.kind != BandKind::Title)
            pageFresh = false;
    }

    void placeBand(const Band &band)
    {
        placeBand(band, [] {});
    }

    void registerAccumulators(const Band &band, Scope scope, int level)
    {
        for (const Element &e : band.elements)
            if (e.kind == ElementKind::Calc) {
                Accumulator a;
                a.scope = scope;
                a.level = level;
                a.state = datasets.value(datasetName(e.dataset, band));
                accumulators.insert(&e, a);
            }
    }

    void accumulate(DatasetState &s)
    {
        for (auto it = accumulators.begin(); it != accumulators.end(); ++it) {
            Accumulator &a = it.value();
            if (a.state != &s)
                continue;
            const Element &e = *it.key();
            if (e.column.isEmpty()) {
                ++a.count;
                continue;
            }
            if (a.index == -2)
                a.index = s.indexOf(e.column);
            const int index = a.index;
            if (index < 0)
                throw ReportError(QStringLiteral("Het rapport vraagt kolom \"%1\", die de dataset \"%2\" niet heeft")
                                      .arg(e.column, s.def->name));
            if (e.func == CalcFunc::Ratio) {
                if (a.divisorIndex == -2)
                    a.divisorIndex = s.indexOf(e.divisor);
                if (a.divisorIndex < 0)
                    throw ReportError(QStringLiteral("Het rapport vraagt kolom \"%1\", die de dataset \"%2\" niet heeft")
                                          .arg(e.divisor, s.def->name));
                a.exact += Decimal::fromVariant(s.current.value(index));
                a.exactDivisor += Decimal::fromVariant(s.current.value(a.divisorIndex));
                continue;
            }
            const QVariant v = s.current.value(index);
            if (v.isNull())
                continue;
            bool ok = false;
            const double d = v.toDouble(&ok);
            ++a.count;
            if (!ok)
                continue;
            a.sum += d;
            a.min = std::isnan(a.min) ? d : std::min(a.min, d);
            a.max = std::isnan(a.max) ? d : std::max(a.max, d);
        }
    }

    void start()
    {
        started_ = true;
        prepareDatasets();
        for (const Band &b : layout.bands) {
            const Scope scope = b.kind == BandKind::PageHeader || b.kind == BandKind::PageFooter ? Scope::Page : Scope::Report;
            registerAccumulators(b, scope, 0);
        }
        for (int level = 0; level < layout.groups.size(); ++level) {
            registerAccumulators(layout.groups[level].header, Scope::Group, level);
            registerAccumulators(layout.groups[level].footer, Scope::Group, level);
        }
        // Datasets without a master open first, each once, and bring their children along.
        for (auto &s : owned)
            if (s->def->master.isEmpty())
                open(*s);
        startPage();
        if (const Band *title = layout.band(BandKind::Title))
            placeBand(*title);
        if (main && main->hasRow)
            groupHeaders(0);
        else
            end();
    }

    QVariant groupValue(int level)
    {
        const int index = main->indexOf(layout.groups[level].column);
        if (index < 0)
            throw ReportError(QStringLiteral("Het rapport groepeert op kolom \"%1\", die de dataset \"%2\" niet heeft")
                                  .arg(layout.groups[level].column, main->def->name));
        return main->current.value(index);
    }

    void groupHeaders(int from)
    {
        groupValues.resize(layout.groups.size());
        for (int level = from; level < layout.groups.size(); ++level) {
            groupValues[level] = groupValue(level);
            for (Accumulator &a : accumulators)
                if (a.scope == Scope::Group && a.level >= level)
                    a.reset();
            if (layout.groups[level].hasHeader)
                placeBand(layout.groups[level].header);
        }
    }

    void groupFooters(int downTo)
    {
        useprevious = true;
        for (int level = int(layout.groups.size()) - 1; level >= downTo; --level)
            if (layout.groups[level].hasFooter)
                placeBand(layout.groups[level].footer);
        useprevious = false;
    }

    void end()
    {
        // The summary, like a group footer, shows the main dataset's last row.
        if (const Band *summary = layout.band(BandKind::Summary)) {
            useprevious = true;
            placeBand(*summary);
            useprevious = false;
        }
        if (pageOpen)
            finishPage();
        finished = true;
    }

    // Prints the current main row with its sub-details, then moves on and closes or
    // opens the groups that the next row changes.
    void step()
    {
        if (!started_) {
            start();
            return;
        }
        ++detailNumber;
        placeBand(*layout.band(BandKind::Detail), [&] { accumulate(*main); });
        for (const Band &b : layout.bands) {
            if (b.kind != BandKind::SubDetail)
                continue;
            DatasetState *sub = datasets.value(b.dataset);
            while (sub->hasRow) {
                placeBand(b, [&] { accumulate(*sub); });
                next(*sub);
            }
        }
        // The finished row becomes the previous one; its old list takes the next row.
        previousMain.swap(main->current);
        next(*main);
        if (!main->hasRow) {
            groupFooters(0);
            end();
            return;
        }
        int changed = int(layout.groups.size());
        for (int level = 0; level < layout.groups.size(); ++level)
            if (groupValue(level) != groupValues[level]) {
                changed = level;
                break;
            }
        if (changed < layout.groups.size()) {
            groupFooters(changed);
            groupHeaders(changed);
        }
    }
};

ReportRun::ReportRun(Layout layout, Db &db, BeforeOpenDataset beforeOpen)
    : d(std::make_unique<Impl>(std::move(layout), db, std::move(beforeOpen)))
{
    d->step();
}

ReportRun::~ReportRun() = default;

const Layout &ReportRun::layout() const
{
    return d->layout;
}

bool ReportRun::ensurePage(int index)
{
    while (d->pages.size() <= index && !d->finished)
        d->step();
    return index >= 0 && index < d->pages.size();
}

int ReportRun::pageCount()
{
    while (!d->finished)
        d->step();
    return int(d->pages.size());
}

int ReportRun::pagesReady() const
{
    return int(d->pages.size());
}

bool ReportRun::finished() const
{
    return d->finished;
}

const Page &ReportRun::page(int index) const
{
    Q_ASSERT(index >= 0 && index < d->pages.size());
    return d->pages.at(index);
}

void ReportRun::releasePagesBefore(int index)
{
    for (int i = 0; i < index && i < d->pages.size(); ++i)
        d->pages[i].items = QList<PageItem>();
}

DatasetRows mainDatasetRows(Layout layout, Db &db, BeforeOpenDataset beforeOpen)
{
    ReportRun::Impl run(std::move(layout), db, std::move(beforeOpen));
    run.prepareDatasets();
    if (!run.main)
        throw ReportError(QStringLiteral("Het rapport \"%1\" heeft geen detailband").arg(run.layout.title));
    // The table holds the main rows only: what hangs on them is not read.
    run.main->children.clear();
    run.open(*run.main);
    DatasetRows out;
    for (int i = 0; i < run.main->columns.count(); ++i)
        out.columns << run.main->columns.fieldName(i);
    while (run.main->hasRow) {
        out.rows << run.main->current;
        run.next(*run.main);
    }
    return out;
}

} // namespace platform::report
