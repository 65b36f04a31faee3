#include "sheetgrids.h"

#include <tripsheets/tripsheet.h>

#include <platform/ui/standardicon.h>

#include <QFont>
#include <QMimeData>

namespace tripsheets {

namespace {

QString sheetMoment(const QDateTime &m) { return m.isValid() ? m.toString(QStringLiteral("dd-MM hh:mm")) : QString(); }
QString clockTime(const QDateTime &m) { return m.isValid() ? m.toString(QStringLiteral("hh:mm")) : QString(); }

// Sheet grid: title and field; an empty field is a calculated column.
struct Column {
    const char *title;
    const char *field;
};
const Column kSheetColumns[] = {
    {"S", "lsn_status"}, {"D", "lsn_actie"}, {"Z", "lsn_zorg"}, {"K", "lsn_kosten_stempel"}, {"V", "lsn_valys"},
    {"A", ""}, {"Online", ""}, {"Wagen", "wag_kavri"}, {"C", ""}, {"Chauffeur", "chf_zoeknaam"}, {"", ""},
    {"Meldingen", ""}, {"Aanvang", "lsn_aanvang"}, {"Einde", "lsn_einde"}, {"Gewerkt", "lsn_gewerkt"},
    {"Pauze", "lsn_pauze"}, {"Ritten", "lsn_ritten"}, {"Loos", "lsn_loos"}, {"NS", "lsn_treintaxi"},
    {"KM", "lsn_kilometers"}, {"KML", "lsn_km_loos"}, {"KMW", ""}, {"Contant", "lsn_bedrag_contant"},
    {"Rekening", "lsn_bedrag_rc"}, {"Totaal", "lsn_bedrag_totaal"}, {"Afgedragen", "lsn_bedrag_afgedragen"},
    {"Verschil", "lsn_bedrag_verschil"}, {"Kosten", "lsn_kosten"}, {"Af te dragen", "lsn_bedrag_verschil_kosten"},
    {"Ritstaat", "lsn_id"}, {"Chauffeur", "chf_kavri"}, {"T", "lsn_ok"}, {"OND", "lsn_bedrag_onder"},
    {"OPD", "lsn_bedrag_opd"}};
constexpr int kSheetColumnCount = int(sizeof(kSheetColumns) / sizeof(kSheetColumns[0]));

// Ride grid: title and the field it sorts by; the date and time sort by the ride's moment ("").
const Column kRideColumns[] = {
    {"", "pla_mut"}, {"C", ""}, {"S", "pla_status"}, {"V", "pla_soortvervoer"}, {"1", "pla_chf_niet_vandaag"},
    {"2", "pla_chf_uit_route"}, {"~", "pla_retour_rbs"}, {"F", "pla_filter"}, {"+", ""}, {"", "pla_rc"},
    {"Melding", ""}, {"Passagier", "pla_naam_reiziger"}, {"Datum", ""}, {"Klant", ""},
    {"Locatie", "pla_tijdstip_locatie"}, {"TT", "pla_tijdstip_toewijzen"}, {"TB", "pla_tijdstip_bestemmen"},
    {"VT", "pla_tijdstip_vrijmelden"}, {"Bedrag", "pla_bedrag"}, {"Meterbedrag", "pla_bedrag_1"},
    {"Ritnummer", "pla_id"}, {"Route", "pla_route"}, {"Ophaaladres", "pla_ophstraat"}, {"Huisnr.", "pla_ophnummer"},
    {"", "pla_ophnummertoe"}, {"Postcode", "pla_ophpostcode"}, {"Stad", "pla_ophstad"},
    {"Bestemming", "pla_besstraat"}, {"Huisnr.", "pla_bestnummer"}, {"", "pla_bestnummertoe"},
    {"Postcode", "pla_bestpostcode"}, {"Stad", "pla_beststad"}, {"KM", "pla_km_sqr"}, {"Eigenaar", "pla_eigenaar"},
    {"Distributie", "pla_distributie"}};
static_assert(sizeof(kRideColumns) / sizeof(kRideColumns[0]) == RideListModel::ColumnCount);

// The roles of a cell's tint; a tint without a fill or text colour leaves the row's.
QVariant tintRole(CellTint cell, const CellTint &row, int role)
{
    if (cell.fill == Tint::None)
        cell.fill = row.fill;
    if (role == Qt::BackgroundRole)
        return tintColour(cell.fill);
    if (role == Qt::ForegroundRole && cell.text != Tint::None)
        return tintColour(cell.text);
    return {};
}

QVariant analysisIcon(AnalysisPicture picture)
{
    switch (picture) {
    case AnalysisPicture::None: return {};
    case AnalysisPicture::Analysed: {
        static const QIcon analysed = platform::standardIconOnUse(QStyle::SP_DialogApplyButton);
        return analysed;
    }
    case AnalysisPicture::Warning: {
        static const QIcon warning = platform::standardIconOnUse(QStyle::SP_MessageBoxWarning);
        return warning;
    }
    }
    return {};
}

} // namespace

QColor tintColour(Tint t)
{
    switch (t) {
    case Tint::None: return {};
    case Tint::White: return QColor(Qt::white);
    case Tint::Cream: return QColor(0xFF, 0xFB, 0xF0);
    case Tint::Yellow: return QColor(0xFF, 0xFF, 0x00);
    case Tint::Red: return QColor(0xFF, 0x00, 0x00);
    case Tint::Lime: return QColor(0x00, 0xFF, 0x00);
    case Tint::MoneyGreen: return QColor(0xC0, 0xDC, 0xC0);
    case Tint::SkyBlue: return QColor(0xA6, 0xCA, 0xF0);
    case Tint::Purple: return QColor(0x80, 0x00, 0x80);
    case Tint::Olive: return QColor(0x80, 0x80, 0x00);
    case Tint::Blue: return QColor(0x00, 0x00, 0xFF);
    case Tint::Green: return QColor(0x00, 0x80, 0x00);
    case Tint::Black: return QColor(Qt::black);
    case Tint::Aqua: return QColor(0x00, 0xFF, 0xFF);
    case Tint::Maroon: return QColor(0x80, 0x00, 0x00);
    case Tint::Silver: return QColor(0xC0, 0xC0, 0xC0);
    }
    return {};
}

// ---- sheet list -------------------------------------------------------------------------------

void SheetListModel::setSheets(QList<ScreenSheet> sheets)
{
    beginResetModel();
    m_sheets = std::move(sheets);
    endResetModel();
}

QString SheetListModel::field(int column)
{
    return column >= 0 && column < kSheetColumnCount ? QLatin1String(kSheetColumns[column].field) : QString();
}

int SheetListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_sheets.size()); }
int SheetListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kSheetColumnCount; }

QVariant SheetListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kSheetColumnCount)
        return QString::fromUtf8(kSheetColumns[section].title);
    return {};
}

QVariant SheetListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_sheets.size())
        return {};
    const ScreenSheet &s = m_sheets[index.row()];
    if (role == Qt::UserRole)
        return s.lsn_id;
    const CellTint row{index.row() % 2 == 0 ? Tint::White : Tint::Cream, Tint::None, true};
    CellTint cell = row;
    QVariant text;
    switch (index.column()) {
    case 0: cell = sheetStatusTint(s.lsn_status); break;
    case 1: cell = actionTint(s.lsn_actie); break;
    case 2: cell = stampTint(s.lsn_zorg); break;
    case 3: cell = stampTint(s.lsn_kosten_stempel); break;
    case 4: cell = stampTint(s.lsn_valys); break;
    case 5: text = s.lsn_ana < 2 ? QStringLiteral(" ") : QStringLiteral("!"); break;
    case 6:
        cell = onlineTint(s.lsn_online, s.driverExplained, s.lsn_tijd_stempel);
        text = s.lsn_online == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee");
        break;
    case 7: text = s.wag_kavri; break;
    case 8: text = s.driverExplained ? QStringLiteral("!") : QStringLiteral(" "); break;
    case 9: text = s.chf_zoeknaam; break;
    case 10: {
        const QString mark = marginMark(s.check);
        if (!mark.isEmpty())
            cell = {Tint::White, Tint::Black, true};
        text = mark;
        break;
    }
    case 11: text = sheetWarning(s.check); break;
    case 12: text = sheetMoment(s.check.lsn_aanvang); break;
    case 13: text = sheetMoment(s.check.lsn_einde); break;
    case 14: text = clockTime(s.lsn_gewerkt); break;
    case 15: text = s.check.lsn_pauze; break;
    case 16: text = s.lsn_ritten; break;
    case 17: text = s.lsn_loos; break;
    case 18: text = s.lsn_treintaxi; break;
    case 19: text = decimalText(s.lsn_kilometers); break;
    case 20: text = decimalText(s.lsn_km_loos); break;
    case 21: text = decimalText(s.check.calcKilometers); break;
    case 22: text = moneyText(s.lsn_bedrag_contant); break;
    case 23: text = moneyText(s.lsn_bedrag_rc); break;
    case 24: text = moneyText(s.check.lsn_bedrag_totaal); break;
    case 25: text = moneyText(s.lsn_bedrag_afgedragen); break;
    case 26: text = moneyText(s.lsn_bedrag_verschil); break;
    case 27: text = moneyText(s.lsn_kosten); break;
    case 28: text = moneyText(s.lsn_bedrag_verschil_kosten); break;
    case 29: text = s.lsn_id; break;
    case 30: text = s.chf_kavri; break;
    case 31: text = s.lsn_ok; break;
    case 32: text = moneyText(s.lsn_bedrag_onder); break;
    case 33: text = moneyText(s.lsn_bedrag_opd); break;
    default: break;
    }
    if (role == Qt::DisplayRole)
        return cell.showText ? text : QVariant();
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole)
        return tintRole(cell, row, role);
    if (role == Qt::DecorationRole && index.column() == 5)
        return analysisIcon(analysisPicture(s.lsn_ana));
    return {};
}

// ---- ride list --------------------------------------------------------------------------------

void RideListModel::setRides(QList<ScreenRide> rides)
{
    beginResetModel();
    m_rides = std::move(rides);
    endResetModel();
}

QString RideListModel::field(int column)
{
    return column >= 0 && column < ColumnCount ? QLatin1String(kRideColumns[column].field) : QString();
}

int RideListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rides.size()); }
int RideListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant RideListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(kRideColumns[section].title);
    return {};
}

QVariant RideListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rides.size())
        return {};
    const ScreenRide &r = m_rides[index.row()];
    const RideCheck &k = r.check;
    // A distribution ride the screen made itself is silver italic on white, without the
    // punctuality colours.
    const bool distribution = r.pla_distributie == 1;
    const CellTint row = distribution ? CellTint{Tint::White, Tint::Silver, true}
                                      : CellTint{index.row() % 2 == 0 ? Tint::White : Tint::Cream, Tint::None, true};
    CellTint cell = row;
    QVariant text;
    switch (index.column()) {
    case Mutation: cell = mutationTint(k.pla_status, k.pla_mut); break;
    case Remark: text = r.pla_tx_opmerking.isEmpty() ? QStringLiteral(" ") : QStringLiteral("!"); break;
    case Status:
        cell = rideStatusTint(k.pla_status);
        text = k.pla_status;
        break;
    case 3: text = k.pla_soortvervoer; break;
    case NotToday: text = r.pla_chf_niet_vandaag; break;
    case OutOfRoute: text = r.pla_chf_uit_route; break;
    case Feedback: cell = feedbackTint(k, r.norm, r.pla_retour_rbs); break;
    case 7: text = r.pla_filter; break;
    case Via:
        if (r.pla_tussenstops == 1)
            cell = {Tint::Blue, Tint::None, false};
        break;
    case 9: text = k.pla_rc == 1 ? QStringLiteral("R") : QStringLiteral("C"); break;
    case Warning: text = rideWarning(k); break;
    case 11: text = r.pla_naam_reiziger; break;
    case Date: text = r.pla_datum.date().toString(QStringLiteral("dd-MM-yyyy")); break;
    case Time: text = clockTime(r.pla_tijdstip); break;
    case 14: text = clockTime(k.pla_tijdstip_locatie); break;
    case Assigned:
        if (!distribution)
            cell = assignedTint(k);
        text = clockTime(k.pla_tijdstip_toewijzen);
        break;
    case Boarded:
        if (!distribution)
            cell = boardingTint(k, r.norm);
        text = clockTime(k.pla_tijdstip_bestemmen);
        break;
    case Released:
        if (!distribution)
            cell = completionTint(k, r.norm);
        text = clockTime(k.pla_tijdstip_vrijmelden);
        break;
    case 18: text = moneyText(k.pla_bedrag); break;
    case 19: text = moneyText(r.pla_bedrag_1); break;
    case 20: text = r.pla_id; break;
    case 21: text = r.pla_route; break;
    case 22: text = r.pla_ophstraat; break;
    case 23: text = r.pla_ophnummer; break;
    case 24: text = r.pla_ophnummertoe; break;
    case 25: text = r.pla_ophpostcode; break;
    case 26: text = r.pla_ophstad; break;
    case 27: text = r.pla_besstraat; break;
    case 28: text = r.pla_bestnummer; break;
    case 29: text = r.pla_bestnummertoe; break;
    case 30: text = r.pla_bestpostcode; break;
    case 31: text = r.pla_beststad; break;
    case 32: text = decimalText(k.pla_km_sqr); break;
    case 33: text = k.pla_eigenaar; break;
    case 34: text = r.pla_distributie; break;
    default: break;
    }
    if (role == Qt::DisplayRole)
        return cell.showText ? text : QVariant();
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole)
        return tintRole(cell, row, role);
    if (role == Qt::FontRole && distribution) {
        QFont f;
        f.setItalic(true);
        return f;
    }
    if (role == Qt::UserRole)
        return r.pla_id;
    return {};
}

Qt::ItemFlags RideListModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}

QStringList RideListModel::mimeTypes() const { return {kRideMime}; }

QMimeData *RideListModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty() || indexes.first().row() >= m_rides.size())
        return nullptr;
    const ScreenRide &r = m_rides[indexes.first().row()];
    auto *mime = new QMimeData;
    mime->setData(kRideMime, QByteArray::number(r.pla_id));
    return mime;
}

} // namespace tripsheets
