#pragma once

#include "atomicfile.h"
#include "money.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The export files the program hands to other packages (declarations, accounting, payroll,
// fuel): text in the workstations' code page (Windows-1252) with CR LF after every line, the
// last one included, unless a format says otherwise. The file is written whole or not at all
// (AtomicFile): a failed write leaves an earlier file of the same name as it was, so a caller
// marks rows as exported only after `write` succeeded.
class ExportFile {
public:
    enum class Encoding { Windows1252, Utf8 };
    struct Format {
        Encoding encoding = Encoding::Windows1252;
        QByteArray lineEnd = "\r\n";
        bool endWithLineEnd = true;   // false: no line end after the last line
        bool byteOrderMark = false;   // UTF-8 only
    };

    ExportFile() = default;
    explicit ExportFile(Format format) : m_format(std::move(format)) {}

    void addLine(const QString &line) { m_lines.append(line); }
    // A file's lines handed over whole are shared rather than copied line by line.
    void addLines(const QStringList &lines)
    {
        if (m_lines.isEmpty())
            m_lines = lines;
        else
            m_lines.append(lines);
    }
    qsizetype lineCount() const { return m_lines.size(); }
    const QStringList &lines() const { return m_lines; }

    // The file's bytes as they are written.
    QByteArray bytes() const;
    // Writes the file atomically; an empty text on success, else why not as a Dutch sentence.
    QString write(const QString &path) const;

private:
    Format m_format;
    QStringList m_lines;
};

// One fixed-width record, built field by field from left to right in the kinds the export
// layouts use. `text()` is the record when its fields fill exactly its length.
//
// Widths are counted in the bytes the code page writes: every value goes through
// `codePageField` before it is cut or filled, so a character outside the code page (an emoji
// in a name) takes one position like any other, and a line break or tab typed into a field
// becomes a blank instead of splitting the record.
class FixedRecord {
public:
    explicit FixedRecord(int length) : m_length(length) { m_text.reserve(length); }

    // N: digits right-aligned, filled with "0" on the left; a longer value keeps its rightmost
    // characters.
    FixedRecord &number(qint64 value, int width);
    FixedRecord &number(const QString &digits, int width);
    // A: text left-aligned, filled with blanks on the right, cut to the width.
    FixedRecord &text(const QString &value, int width);
    // Z: text left-aligned, filled with "0" on the right, cut to the width.
    FixedRecord &zeroText(const QString &value, int width);
    // Text right-aligned, filled with blanks on the left; a longer value keeps its rightmost
    // characters.
    FixedRecord &rightText(const QString &value, int width);
    // D: a date as yyyyMMdd (or the given format); an invalid date is written as zeros.
    FixedRecord &date(const QDate &value, const QString &format = QStringLiteral("yyyyMMdd"));
    // C: a fixed value or code, written exactly.
    FixedRecord &code(const QString &value);
    FixedRecord &blanks(int width);
    // An amount as whole cents without sign (the sign is a field of its own), N-formatted.
    FixedRecord &cents(Decimal amount, int width, Rounding rounding = Rounding::HalfEven);

    int position() const { return int(m_text.size()) + 1; }   // 1-based column of the next field
    bool complete() const { return m_text.size() == m_length; }
    // The record; Q_ASSERTs that the fields fill it exactly, and pads or cuts it to its length
    // so a file never carries a record of the wrong width.
    QString text() const;

private:
    int m_length;
    QString m_text;
};

// The text kinds of FixedRecord on their own, for formats that pad fields inside another
// layout (a CSV line of fixed-width fields).
QString fixedText(const QString &value, int width);
QString fixedRightText(const QString &value, int width);

// Reads the fields of a fixed-width record as FixedRecord writes them, by 1-based position
// and width; a field beyond the end of the line is empty.
class FixedLine {
public:
    explicit FixedLine(QString line) : m_line(std::move(line)) {}

    qsizetype length() const { return m_line.size(); }
    // The characters as they stand (A, Z, C fields).
    QString text(int position, int width) const;
    // An N field read as a number: leading blanks skipped, the digits up to the first other
    // character; 0 when there is no digit.
    qint64 number(int position, int width) const;
    // The same for a number that must fit `maximum`: nothing when its digits make a larger one.
    std::optional<qint64> number(int position, int width, qint64 maximum) const;
    // A D field; an invalid date when it holds none.
    QDate date(int position, const QString &format = QStringLiteral("yyyyMMdd")) const;

private:
    QString m_line;
};

// A text read as a number as the export layouts do: leading blanks skipped, the digits up to
// the first other character form the number; 0 when there is no digit.
qint64 leadingNumber(QStringView text);

// An amount with `decimals` places and the given decimal separator, optionally grouped in
// thousands, rounded as asked: (1234.5, 2, ',', '.') -> "1.234,50".
QString formatAmount(Decimal amount, int decimals, QChar decimalSeparator, QChar thousandsSeparator = QChar(),
                     Rounding rounding = Rounding::HalfEven);

// One CSV field: enclosed in double quotes (inner quotes doubled) when `alwaysQuote`, or when it
// holds the separator, a quote or a line break.
QString csvField(const QString &value, QChar separator = QLatin1Char(';'), bool alwaysQuote = false);
QString csvLine(const QStringList &fields, QChar separator = QLatin1Char(';'), bool alwaysQuote = false);

} // namespace platform
