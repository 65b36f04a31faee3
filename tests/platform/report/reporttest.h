#pragma once

#include <platform/db.h>
#include <platform/report/layout.h>

#include <QString>
#include <QStringList>

namespace reporttest {

// The text of a PDF as pdftotext reads it, one entry per page.
QStringList pdfPages(const QString &path);
// The page size of a PDF's first page in points, from pdfinfo.
QSizeF pdfPageSize(const QString &path);

// A small invoice fixture:
//   fixture_opdrachten: company 1 invoices 100..104 and orders 500..504, company 2 invoice 100
//   fixture_regels: two lines per invoice
//   fixture_coupons: vouchers "TB-001" .. "TB-003"
void makeFixture(platform::Db &db);

// Writes text to a file in `dir` and gives its full path.
QString writeFile(const QString &dir, const QString &name, const QString &text);

// A list of `rows` rows in groups of `groupSize` (table fixture_lijst: lst_id, lst_groep, lst_naam, lst_bedrag),
// amounts 1.25 per row id.
void makeList(platform::Db &db, int rows, int groupSize);
// A grouped list layout on fixture_lijst with group sums, page numbers and a grand total.
QString listLayout();

} // namespace reporttest
