#include "layout.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace platform::report {

ReportError::ReportError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

const Band *Layout::band(BandKind kind) const
{
    for (const Band &b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

const Dataset *Layout::dataset(const QString &name) const
{
    for (const Dataset &d : datasets)
        if (d.name == name)
            return &d;
    return nullptr;
}

QString Layout::mainDataset() const
{
    const Band *detail = band(BandKind::Detail);
    return detail ? detail->dataset : QString();
}

QList<std::pair<QString, QSizeF>> pageSizes()
{
    return {
        {QStringLiteral("A3"), {297, 420}},
        {QStringLiteral("A4"), {210, 297}},
        {QStringLiteral("A5"), {148, 210}},
        {QStringLiteral("A6"), {105, 148}},
        {QStringLiteral("Letter"), {215.9, 279.4}},
        {QStringLiteral("Envelope-DL"), {110, 220}},
        // Address and shipping labels of the common label printers.
        {QStringLiteral("Label89x36"), {89, 36}},
        {QStringLiteral("Label89x28"), {89, 28}},
        {QStringLiteral("Label54x25"), {54, 25}},
        {QStringLiteral("Label62x29"), {62, 29}},
        {QStringLiteral("Label101x54"), {101, 54}},
        {QStringLiteral("Label102x152"), {102, 152}},
    };
}

QStringList statementParameters(const QString &sql)
{
    QStringList names;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        if (c == u'-' && i + 1 < sql.size() && sql.at(i + 1) == u'-') {   // comment to the line's end
            while (i < sql.size() && sql.at(i) != u'\n')
                ++i;
            continue;
        }
        if (c != u':')
            continue;
        if (i + 1 < sql.size() && sql.at(i + 1) == u':') {   // a PostgreSQL cast
            ++i;
            continue;
        }
        if (i > 0 && (sql.at(i - 1).isLetterOrNumber() || sql.at(i - 1) == u'_'))
            continue;
        qsizetype j = i + 1;
        while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_'))
            ++j;
        if (j > i + 1) {
            const QString name = sql.mid(i + 1, j - i - 1);
            bool seen = false;
            for (const QString &n : names)
                seen = seen || n.compare(name, Qt::CaseInsensitive) == 0;
            if (!seen)
                names << name;
        }
        i = j - 1;
    }
    return names;
}

namespace {

class Parser {
public:
    Parser(const QString &text, const QString &fileName) : m_xml(text) { m_layout.fileName = fileName; }

    Layout parse()
    {
        if (!m_xml.readNextStartElement())
            fail(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("leeg bestand"));
        if (m_xml.name() != u"report")
            fail(QStringLiteral("het hoofdelement moet <report> zijn, niet <%1>").arg(m_xml.name()));
        m_layout.title = attr(u"title");
        const QString preview = attr(u"preview");
        if (preview == u"fitpage")
            m_layout.previewFitsPage = true;
        else if (!preview.isEmpty())
            fail(QStringLiteral("onbekende waarde voor preview: %1").arg(preview));
        while (m_xml.readNextStartElement()) {
            const auto name = m_xml.name();
            if (name == u"page")
                readPage();
            else if (name == u"font") {
                m_layout.font = readFont(m_layout.font);
                m_xml.skipCurrentElement();
            } else if (name == u"datasets")
                readDatasets();
            else if (name == u"band") {
                Band b = readBand();
                if (b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter)
                    fail(QStringLiteral("een groepsband hoort binnen <group>"));
                for (const Band &other : m_layout.bands)
                    if (other.kind == b.kind && b.kind != BandKind::SubDetail)
                        fail(QStringLiteral("deze band komt twee keer voor"));
                m_layout.bands << b;
            } else if (name == u"group")
                readGroup();
            else
                unknown();
        }
        if (m_xml.hasError())
            fail(m_xml.errorString());
        m_xml.readNext();
        while (!m_xml.atEnd()) {
            if (m_xml.tokenType() == QXmlStreamReader::StartElement)
                fail(QStringLiteral("tekst na het einde van <report>"));
            m_xml.readNext();
        }
        if (m_xml.hasError() && m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            fail(m_xml.errorString());
        check();
        return m_layout;
    }

private:
    [[noreturn]] void fail(const QString &why, qint64 line = -1, qint64 column = -1)
    {
        if (line < 0) {
            line = m_xml.lineNumber();
            column = m_xml.columnNumber();
        }
        const QString file = m_layout.fileName.isEmpty() ? QStringLiteral("Rapport")
                                                         : QStringLiteral("Rapport %1").arg(m_layout.fileName);
        throw ReportError(QStringLiteral("%1 is ongeldig, regel %2, kolom %3: %4").arg(file).arg(line).arg(column).arg(why));
    }

    [[noreturn]] void unknown() { fail(QStringLiteral("onbekend element <%1>").arg(m_xml.name())); }

    QString attr(QStringView name, const QString &fallback = {}) const
    {
        const QXmlStreamAttributes a = m_xml.attributes();
        const QString n = name.toString();
        return a.hasAttribute(n) ? a.value(n).toString() : fallback;
    }

    double number(QStringView name, double fallback = 0)
    {
        const QString text = attr(name);
        if (text.isEmpty())
            return fallback;
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok || v < -10000 || v > 10000)
            fail(QStringLiteral("%1=\"%2\" is geen geldig getal").arg(name).arg(text));
        return v;
    }

    bool flag(QStringView name, bool fallback)
    {
        const QString text = attr(name).toLower();
        if (text.isEmpty())
            return fallback;
        if (text == u"true" || text == u"1" || text == u"yes")
            return true;
        if (text == u"false" || text == u"0" || text == u"no")
            return false;
        fail(QStringLiteral("%1=\"%2\" moet true of false zijn").arg(name).arg(text));
    }

    QColor colour(QStringView name, const QColor &fallback)
    {
        const QString text = attr(name);
        if (text.isEmpty())
            return fallback;
        const QColor c = QColor::fromString(text);
        if (!c.isValid())
            fail(QStringLiteral("%1=\"%2\" is geen kleur").arg(name).arg(text));
        return c;
    }

    FontSpec readFont(FontSpec f)
    {
        f.family = attr(u"family", f.family);
        f.size = number(u"size", f.size);
        if (f.size < 0 || f.size > 200)
            fail(QStringLiteral("ongeldige lettergrootte"));
        f.bold = flag(u"bold", f.bold);
        f.italic = flag(u"italic", f.italic);
        return f;
    }

    void readPage()
    {
        PageSetup &p = m_layout.page;
        p.size = attr(u"size", QStringLiteral("A4"));
        bool found = false;
        if (p.size.compare(u"custom", Qt::CaseInsensitive) == 0) {
            p.sizeMm = QSizeF(number(u"width"), number(u"height"));
            found = true;
        } else {
            for (const auto &[name, size] : pageSizes())
                if (name.compare(p.size, Qt::CaseInsensitive) == 0) {
                    p.sizeMm = size;
                    found = true;
                }
        }
        if (!found)
            fail(QStringLiteral("onbekend papierformaat \"%1\"").arg(p.size));
        if (p.sizeMm.width() < 10 || p.sizeMm.height() < 10)
            fail(QStringLiteral("het papierformaat is te klein"));
        const QString orientation = attr(u"orientation", QStringLiteral("portrait"));
        if (orientation != u"portrait" && orientation != u"landscape")
            fail(QStringLiteral("orientation moet portrait of landscape zijn"));
        p.landscape = orientation == u"landscape";
        if (p.landscape)
            p.sizeMm.transpose();
        const double all = number(u"margins", 10);
        p.left = number(u"left", all);
        p.top = number(u"top", all);
        p.right = number(u"right", all);
        p.bottom = number(u"bottom", all);
        if (p.left < 0 || p.top < 0 || p.right < 0 || p.bottom < 0 || p.left + p.right >= p.sizeMm.width() ||
            p.top + p.bottom >= p.sizeMm.height())
            fail(QStringLiteral("de marges laten geen ruimte over op de pagina"));
        m_xml.skipCurrentElement();
    }

    void readDatasets()
    {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"dataset")
                unknown();
            Dataset d;
            d.name = attr(u"name");
            d.master = attr(u"master");
            if (d.name.isEmpty())
                fail(QStringLiteral("een dataset heeft een naam nodig"));
            if (m_layout.dataset(d.name))
                fail(QStringLiteral("dataset \"%1\" komt twee keer voor").arg(d.name));
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() == u"sql") {
                    d.sql = m_xml.readElementText().trimmed();
                } else if (m_xml.name() == u"param") {
                    Parameter p;
                    p.name = attr(u"name");
                    p.type = attr(u"type", QStringLiteral("string"));
                    const QString text = m_xml.readElementText();
                    if (p.name.isEmpty())
                        fail(QStringLiteral("een parameter heeft een naam nodig"));
                    p.value = paramValue(p.type, text);
                    d.parameters << p;
                } else {
                    unknown();
                }
            }
            if (d.sql.isEmpty())
                fail(QStringLiteral("dataset \"%1\" heeft geen <sql>").arg(d.name));
            for (const QString &name : statementParameters(d.sql)) {
                bool declared = false;
                for (const Parameter &p : d.parameters)
                    declared = declared || p.name.compare(name, Qt::CaseInsensitive) == 0;
                if (!declared)
                    d.parameters << Parameter{name, QStringLiteral("string"), QVariant()};
            }
            m_layout.datasets << d;
        }
    }

    QVariant paramValue(const QString &type, const QString &text)
    {
        if (text.isEmpty())
            return {};
        bool ok = true;
        QVariant v;
        if (type == u"integer")
            v = text.toLongLong(&ok);
        else if (type == u"float")
            v = text.toDouble(&ok);
        else if (type == u"date") {
            v = QDate::fromString(text, Qt::ISODate);
            ok = v.toDate().isValid();
        } else if (type == u"datetime") {
            v = QDateTime::fromString(text, Qt::ISODate);
            ok = v.toDateTime().isValid();
        } else if (type == u"string")
            v = text;
        else
            fail(QStringLiteral("onbekend parametertype \"%1\"").arg(type));
        if (!ok)
            fail(QStringLiteral("\"%1\" is geen geldige waarde van type %2").arg(text, type));
        return v;
    }

    static std::optional<BandKind> bandKind(const QString &kind)
    {
        static const std::pair<const char *, BandKind> kinds[] = {
            {"pageheader", BandKind::PageHeader}, {"title", BandKind::Title},
            {"groupheader", BandKind::GroupHeader}, {"detail", BandKind::Detail},
            {"subdetail", BandKind::SubDetail}, {"groupfooter", BandKind::GroupFooter},
            {"summary", BandKind::Summary}, {"pagefooter", BandKind::PageFooter}};
        for (const auto &[name, k] : kinds)
            if (kind == QLatin1String(name))
                return k;
        return std::nullopt;
    }

    Band readBand()
    {
        Band b;
        const auto kind = bandKind(attr(u"kind"));
        if (!kind)
            fail(QStringLiteral("onbekende bandsoort \"%1\"").arg(attr(u"kind")));
        b.kind = *kind;
        b.height = number(u"height", -1);
        if (b.height < 0 || b.height > 1000)
            fail(QStringLiteral("een band heeft een hoogte nodig"));
        b.dataset = attr(u"dataset");
        b.newPage = flag(u"newpage", false);
        if ((b.kind == BandKind::Detail || b.kind == BandKind::SubDetail) && b.dataset.isEmpty())
            fail(QStringLiteral("een detailband heeft een dataset nodig"));
        while (m_xml.readNextStartElement())
            b.elements << readElement();
        return b;
    }

    void readGroup()
    {
        Group g;
        g.name = attr(u"name");
        g.column = attr(u"column");
        if (g.column.isEmpty())
            fail(QStringLiteral("een groep heeft een kolom nodig"));
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"band")
                unknown();
            Band b = readBand();
            if (b.kind == BandKind::GroupHeader && !g.hasHeader) {
                g.header = b;
                g.hasHeader = true;
            } else if (b.kind == BandKind::GroupFooter && !g.hasFooter) {
                g.footer = b;
                g.hasFooter = true;
            } else {
                fail(QStringLiteral("een groep heeft alleen een groupheader en een groupfooter"));
            }
        }
        m_layout.groups << g;
    }

    Element readElement()
    {
        static const std::pair<const char *, ElementKind> kinds[] = {
            {"text", ElementKind::Text}, {"field", ElementKind::Field}, {"calc", ElementKind::Calc},
            {"sysdata", ElementKind::SysData}, {"line", ElementKind::Line}, {"box", ElementKind::Box},
            {"image", ElementKind::Image}, {"barcode", ElementKind::Barcode}};
        Element e;
        bool known = false;
        for (const auto &[name, k] : kinds)
            if (m_xml.name() == QLatin1String(name)) {
                e.kind = k;
                known = true;
            }
        if (!known)
            unknown();
        const qint64 line = m_xml.lineNumber(), column = m_xml.columnNumber();
        e.left = number(u"left", number(u"x1"));
        e.top = number(u"top", number(u"y1"));
        e.width = number(u"width");
        e.height = number(u"height", 5);
        e.x2 = number(u"x2", e.left);
        e.y2 = number(u"y2", e.top);
        e.text = attr(u"prefix");
        e.suffix = attr(u"suffix");
        e.dataset = attr(u"dataset");
        e.column = attr(u"column");
        e.mask = attr(u"mask");
        e.grow = flag(u"grow", false);
        e.wrap = e.grow || flag(u"wrap", false);
        e.font = readFont(FontSpec{});
        e.penWidth = number(u"pen", e.kind == ElementKind::Box || e.kind == ElementKind::Line ? 0.2 : 0);
        e.color = colour(u"color", Qt::black);
        e.fill = colour(u"fill", QColor());
        e.file = attr(u"file");
        e.keepRatio = flag(u"keepratio", true);
        e.barcodeType = attr(u"type", QStringLiteral("code128")).toLower();
        e.showText = flag(u"showtext", true);
        const QString align = attr(u"align", QStringLiteral("left"));
        if (align == u"left")
            e.align = Align::Left;
        else if (align == u"center")
            e.align = Align::Center;
        else if (align == u"right")
            e.align = Align::Right;
        else
            fail(QStringLiteral("align moet left, center of right zijn"));

        if (e.kind == ElementKind::Calc) {
            const QString func = attr(u"func", QStringLiteral("sum"));
            static const std::pair<const char *, CalcFunc> funcs[] = {
                {"sum", CalcFunc::Sum}, {"count", CalcFunc::Count}, {"avg", CalcFunc::Avg},
                {"min", CalcFunc::Min}, {"max", CalcFunc::Max}, {"ratio", CalcFunc::Ratio}};
            bool ok = false;
            for (const auto &[name, f] : funcs)
                if (func == QLatin1String(name)) {
                    e.func = f;
                    ok = true;
                }
            if (!ok)
                fail(QStringLiteral("onbekende functie \"%1\"").arg(func));
            if (e.func == CalcFunc::Ratio) {
                e.divisor = attr(u"divisor");
                e.zeroText = attr(u"zerotext");
                const QString factor = attr(u"factor", QStringLiteral("1"));
                const std::optional<Decimal> f = Decimal::parse(factor);
                if (!f)
                    fail(QStringLiteral("factor \"%1\" is geen getal").arg(factor));
                e.factor = *f;
                if (e.divisor.isEmpty())
                    fail(QStringLiteral("een verhouding heeft een deler (divisor) nodig"), line, column);
            }
        }
        if (e.kind == ElementKind::SysData) {
            const QString kind = attr(u"kind", QStringLiteral("pagenumber"));
            static const std::pair<const char *, SysDataKind> sys[] = {
                {"pagenumber", SysDataKind::PageNumber}, {"date", SysDataKind::Date}, {"time", SysDataKind::Time},
                {"datetime", SysDataKind::DateTime}, {"detailnumber", SysDataKind::DetailNumber},
                {"title", SysDataKind::Title}};
            bool ok = false;
            for (const auto &[name, s] : sys)
                if (kind == QLatin1String(name)) {
                    e.sys = s;
                    ok = true;
                }
            if (!ok)
                fail(QStringLiteral("onbekende systeemwaarde \"%1\"").arg(kind));
        }
        if (e.kind == ElementKind::Text) {
            e.text = m_xml.readElementText();
        } else {
            if (m_xml.readNextStartElement())
                fail(QStringLiteral("<%1> bevat geen elementen").arg(m_xml.name()));
        }
        if (e.kind == ElementKind::Field && e.column.isEmpty())
            fail(QStringLiteral("een veld heeft een kolom nodig"), line, column);
        if (e.kind == ElementKind::Calc && e.column.isEmpty() && e.func != CalcFunc::Count)
            fail(QStringLiteral("een berekening heeft een kolom nodig"), line, column);
        if (e.kind == ElementKind::Image && e.file.isEmpty() && e.column.isEmpty())
            fail(QStringLiteral("een afbeelding heeft een bestand of een kolom nodig"), line, column);
        if (e.kind == ElementKind::Barcode) {
            static const char *types[] = {"code128", "code39", "ean13", "qrcode", "datamatrix", "itf"};
            bool ok = false;
            for (const char *t : types)
                ok = ok || e.barcodeType == QLatin1String(t);
            if (!ok)
                fail(QStringLiteral("onbekende barcodesoort \"%1\"").arg(e.barcodeType), line, column);
            if (e.column.isEmpty() && e.text.isEmpty())
                e.text = attr(u"value");
        }
        if (e.kind != ElementKind::Line && (e.width <= 0 || e.height <= 0))
            fail(QStringLiteral("<%1> heeft een breedte en een hoogte nodig")
                     .arg(QLatin1String(kinds[static_cast<int>(e.kind)].first)),
                 line, column);
        return e;
    }

    void checkElementData(const Element &e, const Band &b)
    {
        const QString ds = e.dataset.isEmpty() ? b.dataset : e.dataset;
        const bool needsData = e.kind == ElementKind::Field || e.kind == ElementKind::Calc ||
                               (e.kind == ElementKind::Image && !e.column.isEmpty()) ||
                               (e.kind == ElementKind::Barcode && !e.column.isEmpty());
        if (!needsData)
            return;
        if (ds.isEmpty() && m_layout.mainDataset().isEmpty())
            throw ReportError(QStringLiteral("Rapport %1 is ongeldig: kolom \"%2\" heeft geen dataset")
                                  .arg(m_layout.fileName, e.column));
        if (!ds.isEmpty() && !m_layout.dataset(ds))
            throw ReportError(QStringLiteral("Rapport %1 is ongeldig: onbekende dataset \"%2\"").arg(m_layout.fileName, ds));
    }

    void check()
    {
        for (const Dataset &d : m_layout.datasets) {
            if (!d.master.isEmpty() && !m_layout.dataset(d.master))
                throw ReportError(QStringLiteral("Rapport %1 is ongeldig: dataset \"%2\" heeft een onbekende master \"%3\"")
                                      .arg(m_layout.fileName, d.name, d.master));
            if (d.master == d.name)
                throw ReportError(QStringLiteral("Rapport %1 is ongeldig: dataset \"%2\" is zijn eigen master")
                                      .arg(m_layout.fileName, d.name));
        }
        const QString main = m_layout.mainDataset();
        if (!main.isEmpty()) {
            const Dataset *d = m_layout.dataset(main);
            if (!d)
                throw ReportError(QStringLiteral("Rapport %1 is ongeldig: onbekende dataset \"%2\"").arg(m_layout.fileName, main));
            if (!d->master.isEmpty())
                throw ReportError(QStringLiteral("Rapport %1 is ongeldig: de detailband kan geen dataset met master gebruiken")
                                      .arg(m_layout.fileName));
        } else if (!m_layout.groups.isEmpty()) {
            throw ReportError(QStringLiteral("Rapport %1 is ongeldig: groepen hebben een detailband nodig").arg(m_layout.fileName));
        }
        for (const Band &b : m_layout.bands) {
            if (b.kind == BandKind::SubDetail) {
                const Dataset *d = m_layout.dataset(b.dataset);
                if (!d || d->master != main || main.isEmpty())
                    throw ReportError(QStringLiteral("Rapport %1 is ongeldig: subdetail \"%2\" moet een dataset met master \"%3\" hebben")
                                          .arg(m_layout.fileName, b.dataset, main));
            }
            for (const Element &e : b.elements)
                checkElementData(e, b);
        }
        for (const Group &g : m_layout.groups) {
            for (const Element &e : g.header.elements)
                checkElementData(e, g.header);
            for (const Element &e : g.footer.elements)
                checkElementData(e, g.footer);
        }
        const Band *header = m_layout.band(BandKind::PageHeader);
        const Band *footer = m_layout.band(BandKind::PageFooter);
        const double room = m_layout.page.sizeMm.height() - m_layout.page.top - m_layout.page.bottom -
                            (header ? header->height : 0) - (footer ? footer->height : 0);
        auto tooHigh = [&](const Band &b) {
            if (b.height > room)
                throw ReportError(QStringLiteral("Rapport %1 is ongeldig: een band is hoger dan de ruimte op de pagina")
                                      .arg(m_layout.fileName));
        };
        for (const Band &b : m_layout.bands)
            if (b.kind != BandKind::PageHeader && b.kind != BandKind::PageFooter)
                tooHigh(b);
        for (const Group &g : m_layout.groups) {
            tooHigh(g.header);
            tooHigh(g.footer);
        }
    }

    QXmlStreamReader m_xml;
    Layout m_layout;
};

} // namespace

Layout parseLayout(const QString &text, const QString &fileName)
{
    return Parser(text, fileName).parse();
}

Layout loadLayout(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Kan het rapport %1 niet openen: %2").arg(fileName, file.errorString()));
    return parseLayout(QString::fromUtf8(file.readAll()), fileName);
}

Element textElement(double left, double top, double width, const QString &text, bool bold, Align align)
{
    Element e;
    e.kind = ElementKind::Text;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = 5;
    e.text = text;
    e.font.bold = bold;
    e.align = align;
    return e;
}

Element fieldElement(double left, double top, double width, const QString &column, const QString &mask,
                     const QString &dataset, Align align)
{
    Element e;
    e.kind = ElementKind::Field;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = 5;
    e.column = column;
    e.mask = mask;
    e.dataset = dataset;
    e.align = align;
    return e;
}

Element lineElement(double top, double width) { return lineElement(0, top, width, top, 0.2); }

Element lineElement(double x1, double y1, double x2, double y2, double pen)
{
    Element e;
    e.kind = ElementKind::Line;
    e.left = x1;
    e.top = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.penWidth = pen;
    return e;
}

Element boxElement(double left, double top, double width, double height, double pen)
{
    Element e;
    e.kind = ElementKind::Box;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = height;
    e.penWidth = pen;
    return e;
}

Band band(BandKind kind, double height, QList<Element> elements, const QString &dataset)
{
    Band b;
    b.kind = kind;
    b.height = height;
    b.elements = std::move(elements);
    b.dataset = dataset;
    return b;
}

Element calcElement(double left, double top, double width, const QString &column, CalcFunc func, const QString &mask,
                    const QString &dataset)
{
    Element e = fieldElement(left, top, width, column, mask, dataset, Align::Right);
    e.kind = ElementKind::Calc;
    e.func = func;
    return e;
}

Element ratioElement(double left, double top, double width, const QString &column, const QString &divisor,
                     Decimal factor, const QString &mask, const QString &zeroText)
{
    Element e = calcElement(left, top, width, column, CalcFunc::Ratio, mask);
    e.divisor = divisor;
    e.factor = factor;
    e.zeroText = zeroText;
    return e;
}

Element sysDataElement(double left, double top, double width, SysDataKind kind, const QString &prefix, Align align)
{
    Element e = textElement(left, top, width, prefix, false, align);
    e.kind = ElementKind::SysData;
    e.sys = kind;
    return e;
}

} // namespace platform::report
