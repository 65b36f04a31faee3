#pragma once

// What the transport-movement windows share: the Excel export of a list and the choice of a
// paying agency.

#include "movements.h"

#include <platform/xlsx.h>

#include <optional>

class QButtonGroup;
class QGroupBox;
class QLayout;
class QTableWidget;
class QWidget;

namespace routegenerator {

// Writes the table to a workbook chosen in the save dialog (in the folder "Export"), with the
// footer line of the program's exports, and opens it. A failure is shown; false then, or when
// the user cancelled.
bool exportTableToExcel(QWidget *parent, platform::XlsxTable table);

// A box of radio buttons, the first one checked, added to `into`; the box itself in `box`.
QButtonGroup *radioBox(QWidget *owner, QLayout *into, const QString &caption, const QStringList &items,
                       QGroupBox **box = nullptr);

// Shows the table's rows in a read-only grid; dates as "dd-mm-yyyy hh:nn".
void showTable(QTableWidget *grid, const platform::XlsxTable &table);

// "Zoeken betalende instantie": a debtor of the company; nothing when cancelled.
std::optional<AgencyRow> chooseAgency(QWidget *parent, platform::Db &db, int company);

} // namespace routegenerator
