#pragma once

// Orders and quotes are kept alike: a header with lines, open until it is made final, priced
// by the same rule and printed the same way. What differs between the two is named here, once,
// so every store, rule and window serves both.
#include <QString>

namespace orders {

enum class Kind { Order, Quote };

struct DocumentKind {
    Kind kind;
    // The header table and its columns.
    QString headerTable, headerKey, number, debtor, date, open, prefix;
    // The line table: its key, the column that points to the header, and the column prefix.
    QString lineTable, lineKey, lineHeader, linePrefix;

    QString header(const char *column) const { return prefix + QLatin1String(column); }
    QString line(const char *column) const { return linePrefix + QLatin1String(column); }
    bool isOrder() const { return kind == Kind::Order; }
    // Lines of orders belong to a company, warehouse and funeral task; lines of quotes do not.
    bool linesHaveCompany() const { return isOrder(); }
};

const DocumentKind &orderKind();
const DocumentKind &quoteKind();
const DocumentKind &documentKind(Kind kind);

} // namespace orders
