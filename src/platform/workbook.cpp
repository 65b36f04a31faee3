#include "workbook.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtEndian>

#include <freexl.h>
#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace platform {

namespace {

// ---- the zip container of an .xlsx ------------------------------------------------------------

// A workbook is outside input: what it declares is checked before it is believed, and what
// it unpacks to is counted while it unpacks, so a damaged or hostile file is refused with a
// reason instead of exhausting the workstation's memory.
constexpr qint64 kMaxEntryBytes = qint64(64) << 20;   // one part of the workbook, unpacked
constexpr qint64 kMaxTotalBytes = qint64(192) << 20;  // every part read, unpacked
constexpr int kMaxRows = 1048576;                     // Excel's own limits
constexpr int kMaxColumns = 16384;
constexpr qint64 kMaxCells = 4000000;                 // every cell of every sheet, empty ones too

class Refused {
public:
    QString reason;
};

const QString kUnreadable = QStringLiteral("Het bestand is geen leesbare Excel werkmap");

QString tooLarge(const QString &what)
{
    return QStringLiteral("Het bestand is te groot om te lezen (%1)").arg(what);
}

// The zip archive in memory, as minizip reads it through its file functions.
struct MemoryArchive {
    const QByteArray *data = nullptr;
    qint64 at = 0;
};

voidpf ZCALLBACK archiveOpen(voidpf opaque, const void *, int) { return opaque; }

uLong ZCALLBACK archiveRead(voidpf, voidpf stream, void *buffer, uLong size)
{
    auto *a = static_cast<MemoryArchive *>(stream);
    const qint64 n = qBound<qint64>(0, a->data->size() - a->at, qint64(size));
    std::memcpy(buffer, a->data->constData() + a->at, size_t(n));
    a->at += n;
    return uLong(n);
}

uLong ZCALLBACK archiveWrite(voidpf, voidpf, const void *, uLong) { return 0; }

ZPOS64_T ZCALLBACK archiveTell(voidpf, voidpf stream) { return ZPOS64_T(static_cast<MemoryArchive *>(stream)->at); }

long ZCALLBACK archiveSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto *a = static_cast<MemoryArchive *>(stream);
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = a->at;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = a->data->size();
    if (offset > ZPOS64_T(a->data->size()) || base + qint64(offset) > a->data->size())
        return -1;
    a->at = base + qint64(offset);
    return 0;
}

int ZCALLBACK archiveClose(voidpf, voidpf) { return 0; }
int ZCALLBACK archiveError(voidpf, voidpf) { return 0; }

// The parts of a zip archive, unpacked one at a time within the bounds above. The archive is
// read by minizip, the library the workbook writer already loads (QuaZip carries a copy of
// minizip's functions under the same names, so the two cannot share a process).
class ZipParts {
public:
    explicit ZipParts(const QByteArray &data) : m_archive{&data, 0}
    {
        zlib_filefunc64_def io{};
        io.zopen64_file = archiveOpen;
        io.zread_file = archiveRead;
        io.zwrite_file = archiveWrite;
        io.ztell64_file = archiveTell;
        io.zseek64_file = archiveSeek;
        io.zclose_file = archiveClose;
        io.zerror_file = archiveError;
        io.opaque = &m_archive;
        m_zip = unzOpen2_64("workbook", &io);
    }
    ~ZipParts()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    ZipParts(const ZipParts &) = delete;
    ZipParts &operator=(const ZipParts &) = delete;

    bool isOpen() const { return m_zip != nullptr; }

    // The part's bytes; empty when the archive has no such part. Throws Refused for a part
    // that is damaged or larger than allowed.
    QByteArray read(const QString &name)
    {
        if (name.isEmpty() || unzLocateFile(m_zip, name.toUtf8().constData(), 1) != UNZ_OK)
            return {};
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            throw Refused{kUnreadable};
        const qint64 declared = qint64(qMin<ZPOS64_T>(info.uncompressed_size, ZPOS64_T(kMaxTotalBytes) + 1));
        if (declared > kMaxEntryBytes || m_total + declared > kMaxTotalBytes)
            throw Refused{tooLarge(name)};
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            throw Refused{kUnreadable};
        QByteArray out;
        out.reserve(qsizetype(declared));
        char chunk[65536];
        for (;;) {
            const int n = unzReadCurrentFile(m_zip, chunk, sizeof chunk);
            if (n < 0) {
                unzCloseCurrentFile(m_zip);
                throw Refused{kUnreadable};
            }
            if (n == 0)
                break;
            // A part that unpacks to more than it declared is not believed any further.
            if (out.size() + n > declared) {
                unzCloseCurrentFile(m_zip);
                throw Refused{tooLarge(name)};
            }
            out.append(chunk, n);
        }
        if (unzCloseCurrentFile(m_zip) != UNZ_OK)
            throw Refused{kUnreadable};
        m_total += out.size();
        return out;
    }

private:
    MemoryArchive m_archive;
    unzFile m_zip = nullptr;
    qint64 m_total = 0;
};

// ---- the worksheets of an .xlsx ----------------------------------------------------------------

// The column of a cell reference ("B7" is 1): its letters, at most three (XFD is the last
// column). -1 for a reference that names no column Excel has.
int columnOfReference(QStringView ref)
{
    int col = 0, letters = 0;
    for (QChar c : ref) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        if (++letters > 3)
            return -1;
        col = col * 26 + (u - u'A' + 1);
    }
    return letters == 0 || col > kMaxColumns ? -1 : col - 1;
}

bool isDateFormat(int id, const QString &code)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    if (code.isEmpty())
        return false;
    QString c = code;
    c.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]")));
    return c.contains(QRegularExpression(QStringLiteral("[dmyhs]"), QRegularExpression::CaseInsensitiveOption));
}

QString serialToText(double serial)
{
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    const qint64 ms = qRound64(serial * 86400.0) * 1000;
    const QDateTime t = base.addMSecs(ms);
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString numberText(double v)
{
    return QString::number(v, 'g', 15);
}

Workbook readXlsxParts(ZipParts &parts)
{
    const QByteArray workbookXml = parts.read(QStringLiteral("xl/workbook.xml"));
    if (workbookXml.isEmpty())
        throw Refused{QStringLiteral("Het bestand is geen Excel werkmap")};
    // Shared strings.
    QStringList shared;
    {
        QXmlStreamReader x(parts.read(QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inSi = false, inRun = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                inSi = true;
                current.clear();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                inSi = false;
                shared << current;
            } else if (x.isStartElement() && x.name() == QLatin1String("rPh")) {
                inRun = true;   // phonetic hints are no part of the text
            } else if (x.isEndElement() && x.name() == QLatin1String("rPh")) {
                inRun = false;
            } else if (inSi && !inRun && x.isStartElement() && x.name() == QLatin1String("t")) {
                current += x.readElementText();
            }
        }
    }
    // Which cell styles show dates.
    QList<bool> dateStyles;
    {
        QHash<int, QString> formats;
        QXmlStreamReader x(parts.read(QStringLiteral("xl/styles.xml")));
        bool inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
                formats.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                               x.attributes().value(QLatin1String("formatCode")).toString());
            else if (x.isStartElement() && x.name() == QLatin1String("cellXfs"))
                inXfs = true;
            else if (x.isEndElement() && x.name() == QLatin1String("cellXfs"))
                inXfs = false;
            else if (inXfs && x.isStartElement() && x.name() == QLatin1String("xf")) {
                const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                dateStyles << isDateFormat(id, formats.value(id));
            }
        }
    }
    // The sheets in the workbook's order, with their parts.
    QHash<QString, QString> targets;
    {
        QXmlStreamReader x(parts.read(QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("Relationship")) {
                QString t = x.attributes().value(QLatin1String("Target")).toString();
                if (t.startsWith(QLatin1Char('/')))
                    t = t.mid(1);
                else
                    t = QStringLiteral("xl/") + t;
                targets.insert(x.attributes().value(QLatin1String("Id")).toString(), t);
            }
        }
    }
    Workbook book;
    qint64 cells = 0;
    const auto count = [&cells](qint64 more) {
        cells += more;
        if (cells > kMaxCells)
            throw Refused{tooLarge(QStringLiteral("meer dan %1 cellen").arg(kMaxCells))};
    };
    QXmlStreamReader wb(workbookXml);
    while (!wb.atEnd()) {
        wb.readNext();
        if (!wb.isStartElement() || wb.name() != QLatin1String("sheet"))
            continue;
        Worksheet sheet;
        sheet.name = wb.attributes().value(QLatin1String("name")).toString();
        QString rid;
        for (const QXmlStreamAttribute &a : wb.attributes())
            if (a.name() == QLatin1String("id"))
                rid = a.value().toString();
        QXmlStreamReader x(parts.read(targets.value(rid)));
        QList<QStringList> grid;
        QStringList row;
        int col = 0;
        QString type;
        int style = 0;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("row")) {
                row.clear();
                col = 0;
                const QStringView number = x.attributes().value(QLatin1String("r"));
                const int r = number.toInt();
                if (!number.isEmpty() && (r < 1 || r > kMaxRows))
                    throw Refused{QStringLiteral("Werkblad %1: rij %2 bestaat niet in Excel").arg(sheet.name, number)};
                if (r - 1 > grid.size())
                    count(r - 1 - grid.size());
                while (r > 0 && grid.size() < r - 1)
                    grid << QStringList();
            } else if (x.isEndElement() && x.name() == QLatin1String("row")) {
                if (grid.size() >= kMaxRows)
                    throw Refused{tooLarge(QStringLiteral("werkblad %1 heeft meer dan %2 rijen").arg(sheet.name).arg(kMaxRows))};
                count(1);
                grid << row;
            } else if (x.isStartElement() && x.name() == QLatin1String("c")) {
                const QStringView ref = x.attributes().value(QLatin1String("r"));
                if (!ref.isEmpty()) {
                    col = columnOfReference(ref);
                    if (col < 0)
                        throw Refused{QStringLiteral("Werkblad %1: cel %2 bestaat niet in Excel").arg(sheet.name, ref)};
                } else if (col >= kMaxColumns) {
                    throw Refused{tooLarge(QStringLiteral("werkblad %1 heeft meer dan %2 kolommen").arg(sheet.name).arg(kMaxColumns))};
                }
                type = x.attributes().value(QLatin1String("t")).toString();
                style = x.attributes().value(QLatin1String("s")).toInt();
                if (row.size() <= col)
                    count(col + 1 - row.size());
                while (row.size() <= col)
                    row << QString();
            } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
                ++col;
            } else if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
                const QString v = x.readElementText();
                QString text = v;
                if (type == QLatin1String("s"))
                    text = shared.value(v.toInt());
                else if (type == QLatin1String("b"))
                    text = v == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
                else if (type.isEmpty() || type == QLatin1String("n"))
                    text = dateStyles.value(style) ? serialToText(v.toDouble()) : numberText(v.toDouble());
                if (col < row.size())
                    row[col] += text;
            }
        }
        if (!grid.isEmpty()) {
            for (const QString &c : grid.takeFirst())
                sheet.columns << c.trimmed();
            count(qint64(grid.size()) * sheet.columns.size());
            for (QStringList &r : grid) {
                while (r.size() < sheet.columns.size())
                    r << QString();
                r = r.mid(0, sheet.columns.size());
                sheet.rows << r;
            }
        }
        book.sheets << sheet;
    }
    return book;
}

std::optional<Workbook> readXlsxBytes(const QByteArray &data, QString *error)
{
    try {
        ZipParts parts(data);
        if (!parts.isOpen())
            throw Refused{kUnreadable};
        return readXlsxParts(parts);
    } catch (const Refused &r) {
        if (error)
            *error = r.reason;
    } catch (const std::bad_alloc &) {
        if (error)
            *error = tooLarge(QStringLiteral("onvoldoende geheugen"));
    }
    return std::nullopt;
}

// ---- the worksheets of an .xls -----------------------------------------------------------------

quint32 le32(const QByteArray &d, qint64 at)
{
    return at + 4 <= d.size() ? qFromLittleEndian<quint32>(d.constData() + at) : 0xFFFFFFFF;
}

// Why the compound document around an .xls holds no readable workbook stream, as far as its
// sector tables tell; empty when they look sound. FreeXL gives up on such a file without a
// reason (or reads it as a workbook without sheets), so the user learns it here.
QString compoundDocumentProblem(const QByteArray &d)
{
    constexpr quint32 kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF;
    if (d.size() < 512 || !d.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return QStringLiteral("het is geen Excel 97-2003 werkmap");
    const int shift = qFromLittleEndian<quint16>(d.constData() + 30);
    if (shift != 9 && shift != 12)
        return QStringLiteral("de sectorgrootte in de kop van het bestand is ongeldig");
    const qint64 sectorSize = qint64(1) << shift;
    const qint64 sectors = (d.size() + sectorSize - 1) / sectorSize - 1;
    const auto offset = [&](quint32 sector) { return (qint64(sector) + 1) * sectorSize; };
    const QString outside = QStringLiteral("de sectortabel (FAT) verwijst naar een sector buiten het bestand");
    const QString loop = QStringLiteral("de sectortabel (FAT) loopt in een kring");

    // The sectors of the table itself: 109 in the header, the others in a chain of their own.
    QList<quint32> tableSectors;
    for (int i = 0; i < 109; ++i)
        if (const quint32 s = le32(d, 76 + 4 * i); s < kEnd - 3)
            tableSectors << s;
    QSet<quint32> seen;
    for (quint32 s = le32(d, 68); s < kEnd - 3;) {
        if (qint64(s) >= sectors)
            return outside;
        if (seen.contains(s))
            return loop;
        seen.insert(s);
        const qint64 at = offset(s);
        for (qint64 i = 0; i + 1 < sectorSize / 4; ++i)
            if (const quint32 t = le32(d, at + 4 * i); t < kEnd - 3)
                tableSectors << t;
        s = le32(d, at + sectorSize - 4);
    }
    QList<quint32> fat;
    for (const quint32 s : tableSectors) {
        if (qint64(s) >= sectors)
            return outside;
        for (qint64 i = 0; i < sectorSize / 4; ++i)
            fat << le32(d, offset(s) + 4 * i);
    }
    const auto chain = [&](quint32 start, QList<quint32> *out) -> QString {
        QSet<quint32> visited;
        for (quint32 s = start; s != kEnd;) {
            if (s == kFree || qint64(s) >= sectors || s >= quint32(fat.size()))
                return outside;
            if (visited.contains(s))
                return loop;
            visited.insert(s);
            *out << s;
            s = fat[s];
        }
        return {};
    };

    QList<quint32> directory;
    if (const QString problem = chain(le32(d, 48), &directory); !problem.isEmpty())
        return problem;
    for (const quint32 s : directory) {
        for (qint64 e = offset(s); e + 128 <= offset(s) + sectorSize && e + 128 <= d.size(); e += 128) {
            const int nameBytes = qFromLittleEndian<quint16>(d.constData() + e + 64);
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(d.constData() + e),
                                                    std::clamp(nameBytes / 2 - 1, 0, 31));
            if (d.at(e + 66) != 2 || (name != QLatin1String("Workbook") && name != QLatin1String("Book")))
                continue;
            const qint64 size = le32(d, e + 120);
            if (size < 4096)
                return {};   // kept in the small-block stream, which FreeXL checks itself
            QList<quint32> stream;
            if (const QString problem = chain(le32(d, e + 116), &stream); !problem.isEmpty())
                return problem;
            if (qint64(stream.size()) * sectorSize < size)
                return QStringLiteral("de werkmap in het bestand is afgebroken");
            return {};
        }
    }
    return QStringLiteral("het bestand bevat geen werkmap");
}

QString freexlReason(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND: return QStringLiteral("het bestand kan niet worden gelezen");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("er is onvoldoende geheugen");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE: return QStringLiteral("de kop van het bestand is ongeldig");
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR: return QStringLiteral("het bestand is korter dan zijn inhoud aangeeft");
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY: return QStringLiteral("de sectortabel (FAT) van het bestand is beschadigd");
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX: return QStringLiteral("de werkmap in het bestand is beschadigd");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return QStringLiteral("het bestand bevat geen werkmap");
    case FREEXL_CRAFTED_FILE: return QStringLiteral("het bestand is ernstig beschadigd of opzettelijk misvormd");
    default: return QStringLiteral("het bestand is beschadigd (leesfout %1)").arg(code);
    }
}

std::optional<Workbook> readXls(const QString &path, QString *error)
{
    const auto refuse = [&](const QString &reason) {
        if (error)
            *error = kUnreadable + QStringLiteral(": ") + reason + QLatin1Char('.');
        return std::nullopt;
    };
    // The sector tables are checked before FreeXL walks them.
    QFile file(path);
    if (file.size() <= kMaxTotalBytes && file.open(QIODevice::ReadOnly))
        if (const QString problem = compoundDocumentProblem(file.readAll()); !problem.isEmpty())
            return refuse(problem);
    file.close();
    const void *handle = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
    unsigned int count = 0;
    const int counted = opened == FREEXL_OK && handle ? freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count)
                                                      : opened;
    if (counted != FREEXL_OK || count == 0 || !handle) {
        if (handle)
            freexl_close(handle);
        return refuse(counted == FREEXL_OK ? QStringLiteral("de werkmap bevat geen werkblad") : freexlReason(counted));
    }
    Workbook book;
    qint64 cells = 0;
    for (unsigned short s = 0; s < count; ++s) {
        Worksheet sheet;
        const char *name = nullptr;
        freexl_get_worksheet_name(handle, s, &name);
        sheet.name = QString::fromUtf8(name ? name : "");
        unsigned int rows = 0;
        unsigned short cols = 0;
        int selected = freexl_select_active_worksheet(handle, s);
        if (selected == FREEXL_OK)
            selected = freexl_worksheet_dimensions(handle, &rows, &cols);
        if (selected != FREEXL_OK) {
            freexl_close(handle);
            if (error)
                *error = kUnreadable + QStringLiteral(": werkblad %1 kan niet worden gelezen, %2.")
                                           .arg(sheet.name, freexlReason(selected));
            return std::nullopt;
        }
        cells += qint64(rows) * cols;
        if (rows > unsigned(kMaxRows) || cols > kMaxColumns || cells > kMaxCells) {
            freexl_close(handle);
            if (error)
                *error = tooLarge(QStringLiteral("meer dan %1 cellen").arg(kMaxCells));
            return std::nullopt;
        }
        for (unsigned int r = 0; r < rows; ++r) {
            QStringList row;
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                QString text;
                if (freexl_get_cell_value(handle, r, c, &v) == FREEXL_OK) {
                    switch (v.type) {
                    case FREEXL_CELL_INT: text = QString::number(v.value.int_value); break;
                    case FREEXL_CELL_DOUBLE: text = numberText(v.value.double_value); break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME: text = QString::fromUtf8(v.value.text_value); break;
                    default: break;
                    }
                }
                row << text;
            }
            if (r == 0) {
                for (const QString &c : row)
                    sheet.columns << c.trimmed();
            } else {
                sheet.rows << row;
            }
        }
        book.sheets << sheet;
    }
    freexl_close(handle);
    return book;
}

} // namespace

std::optional<Workbook> readWorkbook(const QString &path, QString *error)
{
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("Het bestand bestaat niet");
        return std::nullopt;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    // The newer format is a zip archive; the older one a compound document.
    if (f.peek(2) == "PK") {
        if (f.size() > kMaxTotalBytes) {
            if (error)
                *error = tooLarge(QFileInfo(path).fileName());
            return std::nullopt;
        }
        return readXlsxBytes(f.readAll(), error);
    }
    f.close();
    return readXls(path, error);
}

std::optional<Workbook> readXlsxData(const QByteArray &data, QString *error) { return readXlsxBytes(data, error); }

} // namespace platform
