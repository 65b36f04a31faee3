#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Db;
}

namespace shell {

// A registered report layout (table rapportenbeheer).
struct ReportRow {
    int rap_id = 0;
    QString rap_omschrijving;
    QString rap_locatie;
    int rap_bdr_id = 0;
    int rap_soort = 10;
};

// The fifteen groups of layouts: the window's caption, the submenu of "Rapporte&n" and
// the three-letter code in the file names of standard layouts.
struct ReportGroup {
    int rap_soort;
    QString caption;
    QString submenu;
    QString code;
};
const QList<ReportGroup> &reportGroups();
// The group of a file code; 10 ("Overige rapporten") for any unknown code.
int groupOfCode(const QString &code);

// A standard layout's file name: "zrv" + any character + the group code + "_" + the
// title with "_" for spaces (zrv_exp_Omzet_per_maand). Empty when the name does not
// follow that convention.
struct StandardLayoutName {
    int rap_soort = 10;
    QString description;
};
std::optional<StandardLayoutName> parseStandardLayoutName(const QString &baseName);

// The caption of a ready-made PDF report file (zrv_pdf_Omzet_per_maand.pdf -> Omzet per maand).
QString pdfReportCaption(const QString &fileName);

// Data access. `soort` 0 lists every group.
QList<ReportRow> reportRows(platform::Db &db, int company, int soort = 0);
std::optional<ReportRow> reportRow(platform::Db &db, int rap_id);
int insertReport(platform::Db &db, const ReportRow &row);
void updateReport(platform::Db &db, const ReportRow &row);
void deleteReport(platform::Db &db, int rap_id);

// The refusal of a row without a description, or empty when the row may be stored.
QString checkReportRow(const ReportRow &row);

// Registers the standard layouts (*.qr3 following the naming convention) of `folder` for
// the company, skipping any path already registered for any company. With
// `removeFirst` the company's earlier standard layouts (a location containing "zrv_")
// are removed first. Returns the number of rows added. One transaction.
int importStandardLayouts(platform::Db &db, int company, const QString &folder, bool removeFirst);

} // namespace shell
