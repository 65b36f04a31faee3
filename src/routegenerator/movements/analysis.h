#pragma once

// The analyses of transport: the driven routes of a paying agency, the group-transport
// movements of its travellers per weekday, and the transport analysis workbook with its pivot
// sheets.

#include "movements.h"

#include <platform/xlsx.h>

#include <QDate>
#include <QSet>

namespace routegenerator {

// ---- driven routes ---------------------------------------------------------------------------

struct RouteLine : MovementEnds {
    int veb_rei_id = 0;
    platform::Decimal veb_afstand;
    int veb_minuten = 0;
    QString veb_naam;
    int veb_pla_id = 0;
    int veb_lsn_id = 0;
    QString veb_oph_postcodes, veb_bes_postcodes, veb_namen; // the route's other rides, "/"-separated
    int veb_lopers = 0;
    int veb_rollers = 0;
    QString veb_soortwagen, veb_start, veb_einde;
    QDateTime veb_datum;
    QString veb_sv;
    int veb_route = 0;
};

// The rides of the selection (only the head rides of routes with `onlyRoutes`), each with the
// postcodes and names of its route's rides but the head, in stop order.
QList<RouteLine> drivenRoutes(platform::Db &db, int company, const RideSelection &s, bool onlyRoutes);
// The lines as a table, one column per field titled with the field's name.
platform::XlsxTable routeLinesTable(const QList<RouteLine> &lines);

// ---- group transport per paying agency -------------------------------------------------------

// "Maandag" .. "Zondag": 0 .. 6.
// The company's active base-route memberships of the paying agency's travellers on the
// weekday, with route, time and kind at the location, traveller, mobility, pick-up,
// direction, location and destination.
platform::XlsxTable groupTransport(platform::Db &db, int company, int payingAgency, int weekday);

// ---- transport analysis workbook ------------------------------------------------------------

// The report check boxes, in the form's order.
inline const QStringList kAnalysisReports{
    QStringLiteral("Vervoersprestaties"),           QStringLiteral("VervoersprestatiesPerWoonhuis"),
    QStringLiteral("VervoersprestatiesPerReiziger"), QStringLiteral("VervoersBedragenPerReiziger"),
    QStringLiteral("VervoersKMPerReiziger"),         QStringLiteral("BeladentijdPerReiziger"),
    QStringLiteral("ZonesPerReiziger"),              QStringLiteral("Rolstoelvervoer"),
    QStringLiteral("VervoerPerRoute"),               QStringLiteral("VervoerPerWagen"),
    QStringLiteral("InzetWagens")};

// The owner whose travellers live in residences.
inline const QString kResidenceOwner = QStringLiteral("015");

struct AnalysisChoice {
    QDate from = QDate::currentDate(), to = QDate::currentDate();
    QString owner;          // ebr_code; empty: none chosen
    int kind = 0;           // 0 driven, 1 quality norms, 2 travel-pass transactions, 3 booking transactions
    int restriction = 0;    // 0 owner, 1 debtor, 2 paying agency, 3 none
    std::optional<int> debtor; // rei_id chosen in the look-up
    int statuses = 0;       // 0 'V', 1 'V' unchanged, 2 'L', 3 'L' or 'V', 4 'L', 'V' or 'D'
    QSet<QString> reports;  // of kAnalysisReports
    bool all = false;       // "Selecteer draaitabellen export"
    bool charts = false;    // "Produceer grafieken bij de informatie"
    bool combine = false;   // "Weergeven in percentage combineren"
    bool excludeGroup = false, looseAndShared = false, looseOnly = false, withUnloadedTime = false,
         withLoadedTime = false, withLoadedKm = false, withUnloadedKm = false, distribution = false;
};

struct Refusal {
    QString text, caption;
};
std::optional<Refusal> checkAnalysis(const AnalysisChoice &c);

// Residences are analysed for the residence owner without a further restriction.
bool withResidences(const AnalysisChoice &c);

// The rides of the choice in the company, one row per ride (per transaction for kinds 2 and
// 3), with the result columns of the kind.
struct AnalysisData {
    QStringList columns;
    QList<QVariantList> rows;
};
AnalysisData analysisData(platform::Db &db, int company, const AnalysisChoice &c);

// A pivot table: rows by the row fields, columns by the column fields' values, cells the sum
// (a count for a text field) of each data field, with grand totals ("Eindtotaal").
struct PivotSpec {
    QString sheet;
    QStringList rows, columns, pages, data;
    QString numberFormat;
};
QList<PivotSpec> pivotSpecs(const AnalysisChoice &c);
platform::XlsxSheet pivotSheet(const AnalysisData &data, const PivotSpec &spec, bool percentOfTotal = false);

// The sheet "Data" (hidden) and a sheet per pivot table of the choice.
QList<platform::XlsxSheet> analysisWorkbook(const AnalysisData &data, const AnalysisChoice &c);

// "A" .. "Z", "AA" ..: the letters of a 1-based column; "A1" a cell.
QString columnLetters(int column);
QString cellReference(int column, int row);

} // namespace routegenerator
