#include "frmRitstaten.h"

#include "distribution.h"
#include "frmKasafdracht.h"
#include "frmRitstaatExtras.h"
#include "frmRitstaatRapporten.h"
#include "services.h"
#include "sheetactions.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/lookup.h>
#include <platform/prompts.h>
#include <platform/ui/maintenanceform.h>

#include <QCheckBox>
#include <QDropEvent>
#include <QMimeData>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tripsheets {

QPointer<TFRitstaten> FRitstaten;

namespace {

const QStringList kMonths = {QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Maart"),
                             QStringLiteral("April"),   QStringLiteral("Mei"),      QStringLiteral("Juni"),
                             QStringLiteral("Juli"),    QStringLiteral("Augustus"), QStringLiteral("September"),
                             QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("December"),
                             QStringLiteral("Alles")};

QString money(double v) { return QLocale(QLocale::Dutch).toString(v, 'f', 2); }
QString sheetMoment(const QDateTime &m) { return m.isValid() ? m.toString(QStringLiteral("dd-MM hh:mm")) : QString(); }
QString clockTime(const QDateTime &m) { return m.isValid() ? m.toString(QStringLiteral("hh:mm")) : QString(); }

// A look-up of the company's rows (key, text) by the given statement (":c" is the company):
// the chosen row's key, nothing when the user chose none.
std::optional<int> pickKey(QWidget *parent, platform::Db &db, int company, const QString &sql, const QString &caption,
                           const QString &prompt, QString *text = nullptr)
{
    const QList<platform::LookupItem> rows = platform::readLookup(db, sql, {{QStringLiteral(":c"), company}});
    platform::ItemRequest req{caption, prompt, {}, 0, false};
    for (const platform::LookupItem &r : rows)
        req.items.append(r.text);
    const std::optional<QString> chosen = platform::askItem(parent, req);
    const qsizetype i = chosen ? req.items.indexOf(*chosen) : -1;
    if (i < 0)
        return std::nullopt;
    if (text)
        *text = *chosen;
    return rows[i].key.toInt();
}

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

const char *const kRideColumns[] = {"", "C", "S", "V", "~", "+", "", "Melding", "Passagier", "Datum", "Klant",
                                    "Locatie", "TT", "TB", "VT", "Bedrag", "Meterbedrag", "Ritnummer", "Route",
                                    "Ophaaladres", "Stad", "Bestemming", "Stad", "KM", "Eigenaar", "Distributie"};
constexpr int kRideColumnCount = int(sizeof(kRideColumns) / sizeof(kRideColumns[0]));
// The ride grid's data fields by column; calculated columns and the date and time sort by the moment.
const char *const kRideFields[] = {"pla_mut", "", "pla_status", "pla_soortvervoer", "pla_retour_rbs", "", "pla_rc", "",
                                   "pla_naam_reiziger", "", "", "pla_tijdstip_locatie", "pla_tijdstip_toewijzen",
                                   "pla_tijdstip_bestemmen", "pla_tijdstip_vrijmelden", "pla_bedrag", "pla_bedrag_1", "pla_id",
                                   "pla_route", "pla_ophstraat", "pla_ophstad", "pla_besstraat", "pla_beststad", "pla_km_sqr",
                                   "pla_eigenaar", "pla_distributie"};

QVariant cellRole(const CellTint &t, int role, bool selected)
{
    if (selected)
        return {};
    if (role == Qt::BackgroundRole && t.fill != Tint::None)
        return tintColour(t.fill);
    if (role == Qt::ForegroundRole && t.text != Tint::None)
        return tintColour(t.text);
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
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < kSheetColumnCount)
        return QString::fromUtf8(kSheetColumns[section].title);
    return {};
}

QVariant SheetListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_sheets.size())
        return {};
    const ScreenSheet &s = m_sheets[index.row()];
    const int col = index.column();
    const CellTint row{index.row() % 2 == 0 ? Tint::White : Tint::Cream, Tint::None, true};
    CellTint cell = row;
    QVariant text;
    switch (col) {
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
    case 19: text = s.lsn_kilometers; break;
    case 20: text = s.lsn_km_loos; break;
    case 21: text = int(s.check.calcKilometers); break;
    case 22: text = money(s.lsn_bedrag_contant); break;
    case 23: text = money(s.lsn_bedrag_rc); break;
    case 24: text = money(s.check.lsn_bedrag_totaal); break;
    case 25: text = money(s.lsn_bedrag_afgedragen); break;
    case 26: text = money(s.lsn_bedrag_verschil); break;
    case 27: text = money(s.lsn_kosten); break;
    case 28: text = money(s.lsn_bedrag_verschil_kosten); break;
    case 29: text = s.lsn_id; break;
    case 30: text = s.chf_kavri; break;
    case 31: text = s.lsn_ok; break;
    case 32: text = money(s.lsn_bedrag_onder); break;
    case 33: text = money(s.lsn_bedrag_opd); break;
    default: break;
    }
    if (role == Qt::DisplayRole)
        return cell.showText ? text : QVariant();
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
        if (cell.fill == Tint::None)
            cell.fill = row.fill;
        return cellRole(cell, role, false);
    }
    if (role == Qt::UserRole)
        return s.lsn_id;
    return {};
}

// ---- ride list --------------------------------------------------------------------------------

void RideListModel::setRides(QList<ScreenRide> rides, const SheetCheck &costs)
{
    beginResetModel();
    m_rides = std::move(rides);
    m_costs = costs;
    endResetModel();
}

int RideListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rides.size()); }
int RideListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kRideColumnCount; }

QVariant RideListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < kRideColumnCount)
        return QString::fromUtf8(kRideColumns[section]);
    return {};
}

QVariant RideListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rides.size())
        return {};
    const ScreenRide &r = m_rides[index.row()];
    const RideCheck &k = r.check;
    const bool distribution = r.pla_distributie == 1;
    CellTint cell{index.row() % 2 == 0 ? Tint::White : Tint::Cream, Tint::None, true};
    if (distribution)
        cell = {Tint::White, Tint::Silver, true};
    QVariant text;
    switch (index.column()) {
    case 0: cell = mutationTint(k.pla_status, k.pla_mut); break;
    case 1: text = r.pla_tx_opmerking.isEmpty() ? QStringLiteral(" ") : QStringLiteral("!"); break;
    case 2:
        cell = rideStatusTint(k.pla_status);
        text = k.pla_status;
        break;
    case 3: text = k.pla_soortvervoer; break;
    case 4: cell = feedbackTint(k, {}, r.pla_retour_rbs); break;
    case 5:
        if (r.pla_tussenstops == 1)
            cell = {Tint::Blue, Tint::None, false};
        break;
    case 6: text = k.pla_rc == 1 ? QStringLiteral("R") : QStringLiteral("C"); break;
    case 7: text = rideWarning(k); break;
    case 8: text = r.pla_naam_reiziger; break;
    case 9: text = r.pla_datum.date().toString(QStringLiteral("dd-MM-yyyy")); break;
    case 10: text = clockTime(r.pla_tijdstip); break;
    case 11: text = clockTime(k.pla_tijdstip_locatie); break;
    case 12:
        if (!distribution)
            cell = assignedTint(k);
        text = clockTime(k.pla_tijdstip_toewijzen);
        break;
    case 13: text = clockTime(k.pla_tijdstip_bestemmen); break;
    case 14: text = clockTime(k.pla_tijdstip_vrijmelden); break;
    case 15: text = money(k.pla_bedrag); break;
    case 16: text = money(r.pla_bedrag_1); break;
    case 17: text = r.pla_id; break;
    case 18: text = r.pla_route; break;
    case 19: text = r.pla_ophstraat; break;
    case 20: text = r.pla_ophstad; break;
    case 21: text = r.pla_besstraat; break;
    case 22: text = r.pla_beststad; break;
    case 23: text = k.pla_km_sqr; break;
    case 24: text = k.pla_eigenaar; break;
    case 25: text = r.pla_distributie; break;
    default: break;
    }
    if (role == Qt::DisplayRole)
        return cell.showText ? text : QVariant();
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole)
        return cellRole(cell, role, false);
    if (role == Qt::FontRole && distribution) {
        QFont f;
        f.setItalic(true);
        return f;
    }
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

// ---- the screen -------------------------------------------------------------------------------

TFRitstaten::TFRitstaten(platform::Db &db, int company, QWidget *parent) : QWidget(parent), m_db(db), m_company(company)
{
    setWindowTitle(QStringLiteral("Ritstaten"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);

    // Upper toolbar.
    // Two rows of tool buttons, so the screen fits a small display.
    auto *tools = new QHBoxLayout;
    auto *lowerTools = new QHBoxLayout;
    QHBoxLayout *row = tools;
    auto button = [&](const QString &text, const QString &hint, std::function<void()> f = {}) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(hint);
        if (f)
            connect(b, &QToolButton::clicked, this, [this, f] { act(f); });
        row->addWidget(b);
        return b;
    };
    auto menuButton = [&](const QString &text, const QString &hint, QMenu *menu) {
        QToolButton *b = button(text, hint);
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        return b;
    };
    auto item = [this](QMenu *menu, const QString &text, std::function<void()> f) {
        QAction *a = menu->addAction(text);
        connect(a, &QAction::triggered, this, [this, f] { act(f); });
        return a;
    };

    MenuZoeken = new QMenu(this);
    item(MenuZoeken, QStringLiteral("Filter op niet afgesloten ritstaten"), [this] { filterBy(SheetFilter::NotClosed); });
    item(MenuZoeken, QStringLiteral("Filter op afgesloten ritstaten"), [this] { filterBy(SheetFilter::Closed); });
    item(MenuZoeken, QStringLiteral("Filter op openstaande diensten"), [this] { filterBy(SheetFilter::Running); });
    item(MenuZoeken, QStringLiteral("Filter op afgesloten diensten"), [this] { filterBy(SheetFilter::Ended); });
    item(MenuZoeken, QStringLiteral("Filter open ritstaten zonder zorgstempel"),
         [this] { filterBy(SheetFilter::EndedWithoutCare); });
    item(MenuZoeken, QStringLiteral("Filter op ritstaten met opmerkingen chauffeur"),
         [this] { filterBy(SheetFilter::DriverRemarks); });
    item(MenuZoeken, QStringLiteral("Filter op specifieke dag"), [this] {
        const std::optional<QString> day = platform::askText(this, QStringLiteral("Selecteer een datum"),
                                                             QStringLiteral("Dag van de maand"),
                                                             QString::number(QDate::currentDate().day()));
        bool ok = false;
        const int d = day ? day->trimmed().toInt(&ok) : 0;
        if (!ok || d < 1 || d > 31)
            return;
        selection.day = d;
        filterBy(SheetFilter::Day);
    });
    item(MenuZoeken, QStringLiteral("Alle filters uitschakelen"), [this] {
        selection.vehicle = selection.driver = selection.debtor = selection.subcentral = 0;
        filterBy(SheetFilter::None);
    });
    MenuZoeken->addSeparator();
    item(MenuZoeken, QStringLiteral("Zoeken op wagennummer"), [this] { ZoekWagen(); });
    item(MenuZoeken, QStringLiteral("Zoeken op chauffeursnaam"), [this] { ZoekChauffeur(); });
    item(MenuZoeken, QStringLiteral("Zoeken op ritstaatnummer"), [this] { ZoekRitstaat(); });
    item(MenuZoeken, QStringLiteral("Zoeken op intern ritnummer"), [this] { ZoekRitnummer(); });
    item(MenuZoeken, QStringLiteral("Zoeken op extern ritnummer"), [this] { ZoekRitnummer(RideNumber::External); });
    item(MenuZoeken, QStringLiteral("Zoeken extern ritnummer Achmea"), [this] { ZoekRitnummer(RideNumber::Achmea); });
    item(MenuZoeken, QStringLiteral("Zoeken op debiteur"), [this] { ZoekDebiteur(); })
        ->setToolTip(QStringLiteral("Zoeken ritten per debiteur op ritstaten"));
    item(MenuZoeken, QStringLiteral("Filter ritstaten op subcentrale"), [this] { FilterSubcentrale(); });
    menuButton(QStringLiteral("Zoeken"), QStringLiteral("Zoeken naar ritstaten"), MenuZoeken);
    button(QStringLiteral("Nieuwe ritstaat"), QStringLiteral("Invoeren nieuwe ritstaat"), [this] { NieuweRitstaat(); });
    BtnNieuweRit = button(QStringLiteral("Nieuwe rit"), QStringLiteral("Invoeren nieuwe rit"), [this] { NieuweRit(); });

    MenuAfsluiten = new QMenu(this);
    actMaakdefinitief = item(MenuAfsluiten, QStringLiteral("Ritstaat definitief maken"), [this] { Maakdefinitief(); });
    actSelectiedefinitief =
        item(MenuAfsluiten, QStringLiteral("Selectie definitief maken"), [this] { Selectiedefinitiefmaken(); });
    BtnAfsluiten = menuButton(QStringLiteral("Maak definitief"), QStringLiteral("Ritstaat definitief maken"), MenuAfsluiten);

    MenuStempelen = new QMenu(this);
    actZorg = item(MenuStempelen, QStringLiteral("Zorg afstempelen"), [this] { Afstempelen(Stamp::Care); });
    actValys = item(MenuStempelen, QStringLiteral("Valys afstempelen"), [this] { Afstempelen(Stamp::Valys); });
    actKosten = item(MenuStempelen, QStringLiteral("Kosten afstempelen"), [this] { Afstempelen(Stamp::Costs); });
    actContant = item(MenuStempelen, QStringLiteral("Contant afstempelen"), [this] { Afstempelen(Stamp::Cash); });
    BtnStempelen = menuButton(QStringLiteral("Afstempelen"), QStringLiteral("Afstempelen van subtaken"), MenuStempelen);

    MenuActies = new QMenu(this);
    actMeterHuidige = item(MenuActies, QStringLiteral("Meterbedragen overnemen (taxameter) voor huidige ritstaat"),
                           [this] { Meterbedragenovernemen(false); });
    item(MenuActies, QStringLiteral("Meterbedragen overnemen (taxameter) voor de huidige selectie"),
         [this] { Meterbedragenovernemen(true); });
    actWagen = item(MenuActies, QStringLiteral("Ritstaat omzetten naar andere wagen"), [this] { OmzettenWagen(); });
    actWagen->setToolTip(QStringLiteral("De ritstaat omzetten naar een andere wagen"));
    actChauffeur = item(MenuActies, QStringLiteral("Ritstaat omzetten naar andere chauffeur"), [this] { OmzettenChauffeur(); });
    actChauffeur->setToolTip(QStringLiteral("De ritstaat omzetten naar een andere chauffeur"));
    MenuActies->addSeparator();
    actEindeDienst = item(MenuActies, QStringLiteral("Einde dienst"), [this] { EindeDienst(false); });
    actGeforceerd = item(MenuActies, QStringLiteral("Dienst geforceerd afsluiten"), [this] { EindeDienst(true); });
    item(MenuActies, QStringLiteral("Online status wijzigen"), [this] { OnlineStatus(); });
    item(MenuActies, QStringLiteral("Verwijderen van deze ritstaat"), [this] { VerwijderenRitstaat(); });
    item(MenuActies, QStringLiteral("Afdrukken van de ritstaat"), [this] { AfdrukkenRitstaat(); })
        ->setToolTip(QStringLiteral("Afdrukken van de betreffende ritstaat"));
    MenuActies->addSeparator();
    item(MenuActies, QStringLiteral("Materiaalritten aanmaken voor huidige ritstaat"), [this] { Materiaalritten(false); });
    item(MenuActies, QStringLiteral("Materiaalritten aanmaken voor de huidige selectie"), [this] { Materiaalritten(true); });
    actAlleAfstanden = item(MenuActies, QStringLiteral("Herberekenen van alle afstanden"), [this] { HerberekenAfstand(true); });
    actAlleAfstanden->setToolTip(QStringLiteral("Herberekenen alle afstanden"));
    item(MenuActies, QStringLiteral("Herberekenen van de ritstaten"), [this] { HerberekenRitstaten(); })
        ->setToolTip(QStringLiteral("Herberekenen ritstaten voor de betreffende selectie"));
    actTijdsvensters = item(MenuActies, QStringLiteral("Tijdsvensters ritstaat bijwerken"), [this] { Tijdsvensters(); });
    actTijdsvensters->setToolTip(QStringLiteral("Ritstaat samenvatting tijdsvensters"));
    MenuActies->addSeparator();
    item(MenuActies, QStringLiteral("Toelichtingen ritstaat"), [this] { Toelichtingen(); });
    actRealiteit = item(MenuActies, QStringLiteral("Realiteitsvelden koppeling aanpassen"), [this] { Realiteitsvelden(); });
    actRealiteit->setToolTip(QStringLiteral("Onderhoud realiteitsvelden van de ritstaat"));
    item(MenuActies, QStringLiteral("Transacties van de ritstaat"), [this] { TransactiesRitstaat(); });
    menuButton(QStringLiteral("Acties"), QStringLiteral("Ritstaat acties uitvoeren"), MenuActies);
    row = lowerTools;
    PauzeStartenBtn = button(QStringLiteral("Pauze starten"), QStringLiteral("Chauffeur in pauze plaatsen"),
                             [this] { PauzeStarten(); });
    PauzeStoppenBtn = button(QStringLiteral("Pauze stoppen"), QStringLiteral("Pauze stoppen van deze chauffeur"),
                             [this] { PauzeStoppen(); });
    button(QStringLiteral("Extra activiteiten"), QStringLiteral("Invoeren extra activiteiten"), [this] { ExtraActiviteiten(); });
    MenuDistributie = new QMenu(this);
    actDistributieReistijd = item(MenuDistributie, QStringLiteral("Distributie ritten aanmaken en tijdblokken vullen met reistijd"),
                                  [this] { DistributieAanmaken(1); });
    actDistributieWachttijd = item(MenuDistributie, QStringLiteral("Distributie ritten aanmaken en wachttijden vullen"),
                                   [this] { DistributieAanmaken(2); });
    MenuDistributie->addSeparator();
    actDistributieBeide = item(MenuDistributie, QStringLiteral("Distributie ritten aanmaken met reistijd en wachttijden"),
                               [this] { DistributieAanmaken(3); });
    MenuDistributie->addSeparator();
    item(MenuDistributie, QStringLiteral("Distributie facturatie - splitsen van facturatie"), [this] { DistributieFacturatie(); });
    MenuDistributie->addSeparator();
    actDistributieVerwijderen = item(MenuDistributie, QStringLiteral("Verwijderen alle aangemaakte distributieritten"),
                                     [this] { DistributieVerwijderen(); });
    MenuDistributie->addSeparator();
    item(MenuDistributie, QStringLiteral("Distributie ritten aanmaken voor huidige selectie"), [this] { DistributieSelectie(); });
    menuButton(QStringLiteral("Distributie ritten"), QStringLiteral("Distributie ritten"), MenuDistributie);
    button(QStringLiteral("Afdrukken"), QStringLiteral("Afdrukken ritstaat"), [this] { AfdrukkenRitstaat(); });
    QMenu *charts = new QMenu(this);
    const struct { const char *caption; const char *title; int column; bool vehicle; } chartItems[] = {
        {"Totaal omzet per chauffeur per maand", "Totaal omzet per chauffeur per maand", 0, false},
        {"Totaal contactwerk per chauffeur per maand", "Totaal contantwerk per chauffeur per maand", 1, false},
        {"Totaal rekeningwerk per chauffeur per maand", "Totaal rekeningwerk per chauffeur per maand", 2, false},
        {"Totaal kosten per chauffeur per maand", "Totaal kosten per chauffeur per maand", 3, false},
        {"Totaal kilometers per chauffeur per maand", "Totaal kilometers per chauffeur per maand", 4, false},
        {"Totaal ritten per chauffeur per maand", "Totaal ritten per chauffeur per maand", 5, false},
        {"Totaal omzet per wagen per maand", "Totaal omzet per wagen per maand", 0, true},
        {"Totaal contactwerk per wagen per maand", "Totaal contactwerk per wagen per maand", 1, true},
        {"Totaal rekeningwerk per wagen per maand", "Totaal rekeningwerk per wagen per maand", 2, true},
        {"Totaal kosten per kosten per maand", "Totaal kosten per kosten per maand", 3, true},
        {"Totaal kilometers per wagen per maand", "Totaal kilometers per wagen per maand", 4, true},
        {"Totaal ritten per wagen per maand", "Totaal ritten per wagen per maand", 5, true}};
    for (const auto &c : chartItems) {
        const QString title = QString::fromUtf8(c.title), column = QLatin1String(kChartColumns[c.column]);
        const bool vehicle = c.vehicle;
        item(charts, QString::fromUtf8(c.caption), [this, title, column, vehicle] { Grafiek(title, column, vehicle); });
    }
    menuButton(QStringLiteral("Grafieken"), QStringLiteral("Grafieken"), charts);
    QMenu *overviews = new QMenu(this);
    item(overviews, QStringLiteral("Overzicht ritstaten huidige chauffeur op alle wagens per maand "),
         [this] { OverzichtPerMaand(true, false); });
    item(overviews, QStringLiteral("Overzicht ritstaten alle chauffeurs op huidige wagen per maand"),
         [this] { OverzichtPerMaand(false, true); });
    item(overviews, QStringLiteral("Overzicht ritstaten alle chauffeurs op deze wagen per maand"),
         [this] { OverzichtPerMaand(false, true); });
    item(overviews, QStringLiteral("Overzicht ritstaten alle chauffeurs op alle wagens per maand"),
         [this] { OverzichtPerMaand(false, false); });
    item(overviews, QStringLiteral("Overzicht ritstaten huidige chauffeur op huidige wagen per maand"),
         [this] { OverzichtPerMaand(true, true); });
    item(overviews, QStringLiteral("Overzicht huidige ritstaat"), [this] { AfdrukkenRitstaat(); });
    item(overviews, QStringLiteral("Overzicht ritten per debiteur per periode"), [this] {
        AnalyseWindow(shell::WindowIds::RittenPerDebiteur, QStringLiteral("Afdrukken ritten per debiteur"));
    });
    item(overviews, QStringLiteral("Ritstaat analyse / bezettingsrapport"), [this] {
        AnalyseWindow(shell::WindowIds::RouteTijden, QStringLiteral("Analyse ritopdrachten"));
    })->setToolTip(QStringLiteral("Produceren ritstaat analyse"));
    menuButton(QStringLiteral("Overzicht"), QStringLiteral("Ritstaat afdrukken"), overviews);
    QMenu *analyses = new QMenu(this);
    item(analyses, QStringLiteral("Dag analyse huidige ritstaat"), [this] {
        AnalyseWindow(shell::WindowIds::AnalyseTijden, QStringLiteral("Analyse tijdsverantwoording"));
    });
    item(analyses, QStringLiteral("Visualisatie planning ritstaat"), [this] {
        AnalyseWindow(shell::WindowIds::VisualisatiePlanningRitstaat, QStringLiteral("Visualisatie planning per dag"));
    });
    item(analyses, QStringLiteral("Afdrukken analyse rapport"), [this] {
        AnalyseWindow(shell::WindowIds::RapportAnalyse, QStringLiteral("Overzicht analyse"));
    })->setToolTip(QStringLiteral("Afdrukken analyse voor huidige selectie"));
    item(analyses, QStringLiteral("Periode analyse huidige selectie (theoretisch)"), [this] { PeriodeAnalyse(false); });
    item(analyses, QStringLiteral("Periode analyse huidige selectie (realiteit)"), [this] { PeriodeAnalyse(true); });
    menuButton(QStringLiteral("Daganalyse"), QStringLiteral("Analyse tijdsverantwoording"), analyses);
    BtnHeropenen = button(QStringLiteral("Heropenen"), QStringLiteral("Heropenen van een afgesloten ritstaat"),
                          [this] { Heropenen(); });
    button(QStringLiteral("Kasafdrachten"), QStringLiteral("Overzicht openstaande kasafdrachten"), [this] { Kasafdrachten(); });
    button(QStringLiteral("Vernieuwen informatie"), QStringLiteral("Vernieuwen informatie"), [this] { Sluiten(); Openen(); });
    tools->addStretch();
    lowerTools->addStretch();
    m_dock = new platform::DockButtons(this, [](QWidget *form) { shell::host().dockForm(form); });
    tools->addWidget(m_dock->BtnUnDock);
    tools->addWidget(m_dock->BtnDock);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    tools->addWidget(close);
    layout->addLayout(tools);
    layout->addLayout(lowerTools);

    // Month tabs over the lists, year tabs at the right.
    Maand = new QTabBar(this);
    for (const QString &m : kMonths)
        Maand->addTab(m);
    layout->addWidget(Maand);
    AanHetSluiten = new QLabel(QStringLiteral("VOORBEREIDING RITSTATEN AFSLUITEN"), this);
    AanHetSluiten->setStyleSheet(QStringLiteral("background: green; color: yellow; font-weight: bold; padding: 4px"));
    AanHetSluiten->setVisible(false);
    layout->addWidget(AanHetSluiten);
    Voortgang = new QProgressBar(this);
    Voortgang->setVisible(false);
    layout->addWidget(Voortgang);

    auto *body = new QHBoxLayout;
    auto *split = new QSplitter(Qt::Vertical, this);
    sheetModel = new SheetListModel(this);
    DBGrid1 = new QTableView(split);
    DBGrid1->setModel(sheetModel);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->verticalHeader()->hide();
    split->addWidget(DBGrid1);

    auto *lower = new QWidget(split);
    auto *lowerLayout = new QHBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    PanelAfdrachten = new QWidget(lower);
    auto *cash = new QFormLayout(PanelAfdrachten);
    auto edit = [&](const QString &label, const QString &hint) {
        auto *e = new QLineEdit(PanelAfdrachten);
        e->setToolTip(hint);
        cash->addRow(label, e);
        return e;
    };
    KmAanvang = edit(QStringLiteral("Km aanvang"), {});
    KmEinde = edit(QStringLiteral("Km einde"), {});
    Afgedragen = edit(QStringLiteral("Afgedragen"), QStringLiteral("Afgedragen door de chauffeur"));
    Kosten = edit(QStringLiteral("Kosten"), QStringLiteral("Voer de gemaakte kosten in uit de afdracht"));
    Afstort = edit(QStringLiteral("Afgestort"), QStringLiteral("Voer hier het afgestort bedrag in"));
    auto *save = new QPushButton(QStringLiteral("Opslaan"), PanelAfdrachten);
    connect(save, &QPushButton::clicked, this, [this] { act([this] { AfdrachtOpslaan(); }); });
    auto *recompute = new QPushButton(QStringLiteral("Herberekenen"), PanelAfdrachten);
    recompute->setToolTip(QStringLiteral("Herberekenen ritstaat"));
    connect(recompute, &QPushButton::clicked, this, [this] { act([this] { Herberekenen(); }); });
    cash->addRow(save, recompute);
    auto *countPaid = new QPushButton(QStringLiteral("€ afgedragen"), PanelAfdrachten);
    countPaid->setToolTip(QStringLiteral("Biljetten verzamelen"));
    connect(countPaid, &QPushButton::clicked, this, [this] { act([this] { Biljetten(false); }); });
    auto *countCosts = new QPushButton(QStringLiteral("€ kosten"), PanelAfdrachten);
    countCosts->setToolTip(QStringLiteral("Biljetten verzamelen"));
    connect(countCosts, &QPushButton::clicked, this, [this] { act([this] { Biljetten(true); }); });
    cash->addRow(countPaid, countCosts);
    lowerLayout->addWidget(PanelAfdrachten);

    rideModel = new RideListModel(this);
    dbAgenda = new QTableView(lower);
    dbAgenda->setModel(rideModel);
    dbAgenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbAgenda->setSelectionMode(QAbstractItemView::SingleSelection);
    dbAgenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbAgenda->verticalHeader()->setDefaultSectionSize(20);
    dbAgenda->verticalHeader()->hide();
    dbAgenda->setContextMenuPolicy(Qt::CustomContextMenu);
    lowerLayout->addWidget(dbAgenda, 1);
    split->addWidget(lower);
    body->addWidget(split, 1);
    // The state letters and marks are narrow colour cells; the selected row is yellow with black text.
    for (int c : {0, 1, 2, 3, 4, 5, 8, 10})
        DBGrid1->horizontalHeader()->resizeSection(c, 24);
    DBGrid1->horizontalHeader()->resizeSection(6, 48);
    for (int c : {0, 1, 2, 3, 4, 5, 6})
        dbAgenda->horizontalHeader()->resizeSection(c, 24);
    dbAgenda->horizontalHeader()->resizeSection(7, 140);
    DBGrid1->horizontalHeader()->resizeSection(11, 160);
    for (QTableView *grid : {DBGrid1, dbAgenda})
        grid->setStyleSheet(QStringLiteral("QTableView { selection-background-color: yellow; selection-color: black; }"));
    // A ride dragged from the ride grid onto another ended sheet of the list moves there.
    dbAgenda->setDragDropMode(QAbstractItemView::DragOnly);
    DBGrid1->setAcceptDrops(true);
    DBGrid1->viewport()->setAcceptDrops(true);
    DBGrid1->viewport()->installEventFilter(this);

    InfoPaneel = new QWidget(this);
    auto *info = new QVBoxLayout(InfoPaneel);
    InfoRitstaat = new QLabel(InfoPaneel);
    InfoRit = new QLabel(InfoPaneel);
    PeriodeAfgesloten = new QLabel(QStringLiteral("PERIODE AFGESLOTEN"), InfoPaneel);
    PeriodeAfgesloten->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    info->addWidget(PeriodeAfgesloten);
    info->addWidget(InfoRitstaat);
    info->addWidget(InfoRit);
    PauzeAanmakenBtn = new QPushButton(QStringLiteral("PAUZE AANMAKEN VAN DEZE RIT"), InfoPaneel);
    PauzeAanmakenBtn->setToolTip(QStringLiteral("Pauze aanmaken voor deze ritopdracht"));
    connect(PauzeAanmakenBtn, &QPushButton::clicked, this, [this] { act([this] { PauzeAanmaken(); }); });
    info->addWidget(PauzeAanmakenBtn);
    const auto infoButton = [&](const QString &text, const QString &hint, std::function<void()> f) {
        auto *b = new QPushButton(text, InfoPaneel);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, [this, f] { act(f); });
        info->addWidget(b);
    };
    infoButton(QStringLiteral("Afgelopen 3 dagen"), QStringLiteral("Rapport GPS informatie ritstaat opvragen"),
               [this] { AnalyseWindow(shell::WindowIds::RapportGPS, QStringLiteral("Overzicht GPS per wagen")); });
    infoButton(QStringLiteral("Historie ouder dan 3 dagen"), QStringLiteral("Rapport GPS informatie ritstaat opvragen vanuit de historie"),
               [this] { AnalyseWindow(shell::WindowIds::RapportGPS, QStringLiteral("Overzicht GPS per wagen"), true); });
    infoButton(QStringLiteral("TOON VROEGSTE ROUTE INFORMATIE"), QStringLiteral("Overzicht route"),
               [this] { AnalyseWindow(shell::WindowIds::PaarsInfo, QStringLiteral("Overzicht groepsvervoer route")); });
    RitVrijmeldenBtn = new QPushButton(QStringLiteral("Ritopdracht vrij melden"), InfoPaneel);
    connect(RitVrijmeldenBtn, &QPushButton::clicked, this, [this] { act([this] { RitVrijmelden(); }); });
    info->addWidget(RitVrijmeldenBtn);
    TrajectTonenBtn = new QPushButton(QStringLiteral("TRAJECT TONEN VOOR DEZE RIT"), InfoPaneel);
    TrajectTonenBtn->setToolTip(QStringLiteral("Traject tonen voor deze opdracht"));
    connect(TrajectTonenBtn, &QPushButton::clicked, this, [this] { act([this] { TrajectTonen(); }); });
    info->addWidget(TrajectTonenBtn);
    info->addStretch();
    body->addWidget(InfoPaneel);
    Jaartal = new QTabBar(this);
    Jaartal->setShape(QTabBar::RoundedEast);
    body->addWidget(Jaartal);
    layout->addLayout(body, 1);

    auto *bottom = new QHBoxLayout;
    Informatie = new QCheckBox(QStringLiteral("Informatie"), this);
    Informatie->setChecked(true);
    connect(Informatie, &QCheckBox::toggled, InfoPaneel, &QWidget::setVisible);
    TijdsverantwoordingSynchroniseren =
        new QCheckBox(QStringLiteral("Tijdsverantwoording meteen synchroniseren na opslaan ritstaat"), this);
    TijdsverantwoordingSynchroniseren->setToolTip(
        QStringLiteral("Indien de tijdsverantwoording open staat worden de gegevens meteen bijgewerkt"));
    bottom->addWidget(Informatie);
    bottom->addWidget(TijdsverantwoordingSynchroniseren);
    auto *windows = new QToolButton(this);
    windows->setText(QStringLiteral("Tijdsvensters"));
    windows->setToolTip(QStringLiteral("Ritstaat samenvatting tijdsvensters"));
    connect(windows, &QToolButton::clicked, this, [this] {
        if (actTijdsvensters->isEnabled())
            actTijdsvensters->trigger();
    });
    bottom->addWidget(windows);
    bottom->addStretch();
    layout->addLayout(bottom);

    // The ride menu: the grid's context menu.
    MenuRitten = new QMenu(this);
    actWijzigen = item(MenuRitten, QStringLiteral("Wijzigen rit"), [this] { WijzigenRit(); });
    item(MenuRitten, QStringLiteral("Verkenner"), [this] {
        AnalyseWindow(shell::WindowIds::OnderhoudRitopdrachten, QStringLiteral("Onderhoud ritopdrachten"));
    })->setToolTip(QStringLiteral("Onderhoud ritopdrachten"));
    actKopie = item(MenuRitten, QStringLiteral("Kopieer"), [this] { KopieRetour(false); });
    actRetour = item(MenuRitten, QStringLiteral("Retour"), [this] { KopieRetour(true); });
    actVerwijderenRit = item(MenuRitten, QStringLiteral("Verwijderen rit"), [this] { VerwijderenRit(); });
    actVerwijderenRit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actMeterbedrag = item(MenuRitten, QStringLiteral("Meterbedrag"), [this] { Meterbedrag(); });
    actExtraKosten = item(MenuRitten, QStringLiteral("Extra kosten"), [this] { ExtraKosten(); });
    actMatNaar = item(MenuRitten, QStringLiteral("Materiaalrit naar ophaaladres"), [this] { MateriaalritHandmatig(true); });
    actMatVanuit = item(MenuRitten, QStringLiteral("Materiaalrit vanuit bestemming"), [this] { MateriaalritHandmatig(false); });
    MenuRitten->addSeparator();
    actRitVerplaatsen = item(MenuRitten, QStringLiteral("Rit verplaatsen op andere ritstaat"), [this] { RitVerplaatsen(0); });
    actRouteVerplaatsen =
        item(MenuRitten, QStringLiteral("Route verplaatsen naar andere ritstaat"), [this] { RitVerplaatsen(1); });
    actAlleRitten = item(MenuRitten, QStringLiteral("Alle ritten verplaatsen op andere ritstaat"), [this] { RitVerplaatsen(2); });
    actRitHeropenen = item(MenuRitten, QStringLiteral("Rit heropenen voor mutatie"), [this] { RitHeropenenVoorMutatie(); });
    actVektis = item(MenuRitten, QStringLiteral("Ontkoppelen Vektis declaratie"), [this] { OntkoppelenVektis(); });
    actRitAfsluiten = item(MenuRitten, QStringLiteral("Rit afsluiten voor mutaties"), [this] { RitAfsluitenVoorMutaties(); });
    item(MenuRitten, QStringLiteral("Heraanbieden slottijden bij opdrachtgever"), [this] { Heraanbieden(); });
    item(MenuRitten, QStringLiteral("Transacties ritopdracht"), [this] { TransactiesRit(); });
    QMenu *achmea = MenuRitten->addMenu(QStringLiteral("Achmea verwerking ritopdracht"));
    const struct { const char *caption; const char *question; int task; } achmeaItems[] = {
        {"Aanmaken van de ritopdracht", "Wenst u de ritopdracht aan te maken bij Achmea?", 2},
        {"Wijzigen van de ritopdracht", "Wenst u de ritopdracht te wijzigen bij Achmea?", 3},
        {"Verwijderen van de ritopdracht", "Wenst u de ritopdracht te verwijderen bij Achmea?", 4}};
    for (const auto &a : achmeaItems) {
        const QString question = QString::fromUtf8(a.question);
        const int task = a.task;
        item(achmea, QString::fromUtf8(a.caption), [this, question, task] {
            const ScreenRide *r = currentRide();
            if (!r || r->check.pla_eigenaar != QLatin1String("018")
                || !platform::askYesNo(this, question, QStringLiteral("Achmea debiteur"), true))
                return;
            shell::openWindow(shell::WindowIds::AchmeaKoppeling, QStringLiteral("Achmea koppeling VAIS2 server"), this,
                              QVariantMap{{QStringLiteral("taak"), task}, {QStringLiteral("ritnummer"), r->pla_id}});
        });
    }
    item(MenuRitten, QStringLiteral("Afdrukken ritopdracht"), [this] {
        if (const ScreenRide *r = currentRide())
            shell::openWindow(shell::WindowIds::AfdrukRitHistorie, QStringLiteral("Afdrukken ritopdracht"), this, r->pla_id);
    })->setToolTip(QStringLiteral("Afdrukken van de ritbon"));
    item(MenuRitten, QStringLiteral("Herbereken de afstand"), [this] { HerberekenAfstand(false); });
    QMenu *vpn = MenuRitten->addMenu(QStringLiteral("VPN PAS verwerking"));
    actVpnAfboeken = item(vpn, QStringLiteral("Ritbedrag afboeken op VPN pas"), [this] { VpnAfboeken(); });
    actVpnZones = item(vpn, QStringLiteral("Aantal zones afboeken op VPN pas"), [this] { VpnZones(); });
    item(vpn, QStringLiteral("VPN pas saldo opvragen"), [this] { VpnSaldo(); });
    QMenu *portal = MenuRitten->addMenu(QStringLiteral("Portaalstatus chaufeur ritopdracht"));
    item(portal, QStringLiteral("Uit de route halen verwijderen"), [this] { Portaalmarkering(true, false); });
    item(portal, QStringLiteral("Uit de route halen plaatsen"), [this] { Portaalmarkering(true, true); });
    item(portal, QStringLiteral("Vandaag niet meereizen verwijderen"), [this] { Portaalmarkering(false, false); });
    item(portal, QStringLiteral("Vandaag niet meereizen plaatsen"), [this] { Portaalmarkering(false, true); });
    actDistributie = item(MenuRitten, QStringLiteral("Distributie facturatie - splitsen van facturatie"),
                          [this] { DistributieFacturatie(); });
    connect(dbAgenda, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { MenuRitten->popup(dbAgenda->viewport()->mapToGlobal(p)); });

    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrentSheet(); });
    connect(dbAgenda->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrentRide(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { act([this, c] { sortByColumn(c); }); });
    connect(Maand, &QTabBar::currentChanged, this, [this] { periodChanged(); });
    connect(dbAgenda->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c < 0 || c >= kRideColumnCount)
            return;
        const QString field = QLatin1String(kRideFields[c]);
        if (c == 9 || c == 10)
            m_rideOrder.clear();   // date and time: the ride's moment
        else if (!field.isEmpty())
            m_rideOrder = field;
        else
            return;
        act([this] { showCurrentSheet(); });
    });
    // The grid's delete key deletes the sheet whole (rides, breaks, activities), never the row alone.
    auto *deleteKey = new QAction(DBGrid1);
    deleteKey->setShortcut(QKeySequence::Delete);
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    DBGrid1->addAction(deleteKey);
    connect(deleteKey, &QAction::triggered, this, [this] { act([this] { VerwijderenRitstaat(); }); });
    connect(Jaartal, &QTabBar::currentChanged, this, [this] { periodChanged(); });

    // The years from the company's first sheet to this one; the screen opens on the ended
    // sheets of this month, newest first.
    m_years = sheetYears(m_db, m_company);
    m_forceSearch = false;
    for (int y : m_years)
        Jaartal->addTab(QString::number(y));
    Jaartal->addTab(QStringLiteral("Alles"));
    m_forceSearch = true;
    const QDate today = QDate::currentDate();
    selection.month = today.month();
    selection.year = today.year();
    showPeriod(selection.month, selection.year);
    Openen();
    resize(1280, 760);
}

TFRitstaten::~TFRitstaten()
{
    if (FRitstaten == this)
        FRitstaten = nullptr;
}

template <typename F>
void TFRitstaten::act(F f)
{
    try {
        f();
    } catch (const SheetRefused &r) {
        platform::warning(this, r.message(), QStringLiteral("Controle ritstaat"));
        Sluiten();
        Openen();
    } catch (...) {
        platform::handleException(this);
    }
}

SheetActor TFRitstaten::actor() { return {m_db, m_company, shell::session().userId()}; }

QList<int> TFRitstaten::listedSheets() const
{
    QList<int> ids;
    for (const ScreenSheet &x : sheetModel->sheets())
        ids.append(x.lsn_id);
    return ids;
}

void TFRitstaten::withProgress(const QList<int> &items, bool shown, const std::function<bool(int)> &step)
{
    Voortgang->setRange(0, int(items.size()));
    Voortgang->setValue(0);
    Voortgang->setVisible(shown);
    // The bar goes when the run ends, also by an error.
    struct Hide {
        QProgressBar *bar;
        ~Hide() { bar->setVisible(false); }
    } hide{Voortgang};
    int n = 0;
    for (int item : items) {
        if (!step(item))
            break;
        Voortgang->setValue(++n);
    }
}

void TFRitstaten::showPeriod(int month, int year)
{
    const bool force = m_forceSearch;
    m_forceSearch = false;
    Maand->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : 12);
    const int y = m_years.indexOf(year);
    Jaartal->setCurrentIndex(y >= 0 ? int(y) : Jaartal->count() - 1);
    m_forceSearch = force;
}

void TFRitstaten::periodChanged()
{
    if (!m_forceSearch)
        return;
    const int m = Maand->currentIndex();
    selection.month = m >= 0 && m < 12 ? m + 1 : 0;
    const int y = Jaartal->currentIndex();
    selection.year = y >= 0 && y < m_years.size() ? m_years[y] : 0;
    act([this] {
        Sluiten();
        Openen();
    });
}

bool TFRitstaten::Openen()
{
    const int keep = currentSheet() ? currentSheet()->lsn_id : 0;
    sheetModel->setSheets(loadScreenSheets(m_db, m_company, selection));
    if (!(keep && selectSheet(keep)) && sheetModel->rowCount() > 0)
        DBGrid1->selectRow(0);
    showCurrentSheet();
    return true;
}

bool TFRitstaten::Sluiten()
{
    rideModel->setRides({}, {});
    sheetModel->setSheets({});
    return true;
}

bool TFRitstaten::selectSheet(int lsnId)
{
    const QList<ScreenSheet> &sheets = sheetModel->sheets();
    for (int r = 0; r < sheets.size(); ++r)
        if (sheets[r].lsn_id == lsnId) {
            DBGrid1->selectRow(r);
            showCurrentSheet();
            return true;
        }
    return false;
}

bool TFRitstaten::selectRide(int plaId)
{
    const QList<ScreenRide> &rides = rideModel->rides();
    for (int r = 0; r < rides.size(); ++r)
        if (rides[r].pla_id == plaId) {
            dbAgenda->selectRow(r);
            showCurrentRide();
            return true;
        }
    return false;
}

const ScreenSheet *TFRitstaten::currentSheet() const
{
    const int r = DBGrid1->currentIndex().row();
    return r >= 0 && r < sheetModel->sheets().size() ? &sheetModel->sheets()[r] : nullptr;
}

const ScreenRide *TFRitstaten::currentRide() const
{
    const int r = dbAgenda->currentIndex().row();
    return r >= 0 && r < rideModel->rides().size() ? &rideModel->rides()[r] : nullptr;
}

void TFRitstaten::showCurrentSheet()
{
    const ScreenSheet *s = currentSheet();
    rideModel->setRides(s ? loadScreenRides(m_db, m_company, s->lsn_id, selection.debtor, m_rideOrder) : QList<ScreenRide>{},
                        s ? s->check : SheetCheck{});
    if (rideModel->rowCount() > 0)
        dbAgenda->selectRow(0);
    if (s) {
        const Coverage c = sheetCoverage(s->check);
        InfoRitstaat->setText(QStringLiteral("Ritstaat %1\n%2\nContant %3\nRekening %4\nTotaal %5\nAfgedragen %6\n"
                                             "Verschil %7\nKosten %8\nAf te dragen %9\nOmzet %10\nDekking %11 (%12 %)")
                                  .arg(s->lsn_id)
                                  .arg(s->lsn_omschrijving, money(s->lsn_bedrag_contant), money(s->lsn_bedrag_rc),
                                       money(s->check.lsn_bedrag_totaal), money(s->lsn_bedrag_afgedragen),
                                       money(s->lsn_bedrag_verschil), money(s->lsn_kosten),
                                       money(s->lsn_bedrag_verschil_kosten))
                                  .arg(money(c.omzet), money(c.dekkingT), money(c.dekkingPercT)));
        KmAanvang->setText(QString::number(s->lsn_kilometerstand_aanvang));
        KmEinde->setText(QString::number(s->lsn_kilometerstand_einde));
        Afgedragen->setText(money(s->lsn_bedrag_afgedragen));
        Kosten->setText(money(s->lsn_kosten));
        Afstort->clear();
    } else {
        InfoRitstaat->clear();
    }
    enableSheetActions();
    showCurrentRide();
}

void TFRitstaten::showCurrentRide()
{
    const ScreenRide *r = currentRide();
    const ScreenSheet *s = currentSheet();
    if (r && s) {
        const Coverage c = rideCoverage(r->check, s->check);
        InfoRit->setText(QStringLiteral("Rit %1\nBedrag %2\nNetto %3\nDekking %4 (%5 %)")
                             .arg(r->pla_id)
                             .arg(money(r->check.pla_bedrag), money(r->check.pla_netto), money(c.dekking),
                                  money(c.dekkingPerc)));
    } else {
        InfoRit->clear();
    }
    enableRideActions();
}

void TFRitstaten::enableSheetActions()
{
    const ScreenSheet *s = currentSheet();
    const bool periodOpen = s && shell::CheckPeriode(m_db, m_company, s->check.lsn_aanvang.date());
    const SheetEnabling e = sheetEnabling(s, periodOpen);
    for (QAction *a : {actMaakdefinitief, actSelectiedefinitief, actWagen, actChauffeur, actMeterHuidige,
                       actDistributieReistijd, actDistributieWachttijd, actDistributieBeide, actDistributieVerwijderen,
                       actAlleAfstanden, actTijdsvensters, actRealiteit})
        a->setEnabled(e.closeSheet);
    BtnAfsluiten->setEnabled(e.closeSheet);
    BtnStempelen->setEnabled(e.closeSheet);
    actContant->setEnabled(e.closeSheet);
    actZorg->setEnabled(e.care);
    actKosten->setEnabled(e.costs);
    actValys->setEnabled(e.valys);
    BtnHeropenen->setEnabled(e.reopen);
    PeriodeAfgesloten->setVisible(s && e.periodClosed);
    PanelAfdrachten->setEnabled(e.cashPanel);
    BtnNieuweRit->setEnabled(e.newRide);
    dbAgenda->setDragEnabled(e.closeSheet);
    const bool running = s && s->lsn_status == kServiceRunning;
    actEindeDienst->setEnabled(running && s->lsn_actie == QLatin1String("B"));
    PauzeStartenBtn->setEnabled(running && s->lsn_actie == QLatin1String("B"));
    PauzeStoppenBtn->setEnabled(running && s->lsn_actie == QLatin1String("P"));
    actGeforceerd->setEnabled(running);
    const QString a = s ? s->lsn_actie : QString();
    RitVrijmeldenBtn->setEnabled(a == QLatin1String("L") || a == QLatin1String("R") || a == QLatin1String("K")
                                 || a == QLatin1String("T"));
}

void TFRitstaten::enableRideActions()
{
    const ScreenSheet *s = currentSheet();
    const RideEnabling e = rideEnabling(s ? s->lsn_status : -1, s ? currentRide() : nullptr);
    actRitVerplaatsen->setEnabled(e.moveRide);
    actRouteVerplaatsen->setEnabled(e.moveRoute);
    actRitAfsluiten->setEnabled(e.closeForChanges);
    actRitHeropenen->setEnabled(e.reopenForChanges);
    actVektis->setEnabled(e.reopenForChanges && currentRide() && currentRide()->check.pla_vektis > 0);
    actExtraKosten->setEnabled(e.extraCosts);
    actDistributie->setEnabled(e.distribution);
    TrajectTonenBtn->setEnabled(currentRide() != nullptr);
    const ScreenRide *ride = s ? currentRide() : nullptr;
    const QString st = ride ? ride->check.pla_status : QString();
    const bool material = ride && s->lsn_status < kSheetClosed
                          && (st == QLatin1String("D") || st == QLatin1String("L") || st == QLatin1String("V"));
    actMatNaar->setEnabled(material);
    const int sheetStatus = s ? s->lsn_status : 3;
    const int mut = ride ? ride->check.pla_mut : -1;
    actWijzigen->setEnabled(ride && sheetStatus <= kServiceEnded && mut == 1);
    actKopie->setEnabled(ride && st == QLatin1String("V") && sheetStatus < kSheetClosed);
    actRetour->setEnabled(actKopie->isEnabled());
    actMeterbedrag->setEnabled(ride && sheetStatus <= kServiceEnded && ride->pla_bedrag_1 > 0
                               && (st == QLatin1String("D") || st == QLatin1String("L") || st == QLatin1String("V")));
    actVerwijderenRit->setEnabled(ride && mut == 1
                                  && (st == QLatin1String("M") || st == QLatin1String("D") || st == QLatin1String("L")
                                      || st == QLatin1String("V")));
    actVpnAfboeken->setEnabled(ride && ride->check.pla_mut == 1 && (st == QLatin1String("V") || st == QLatin1String("L")));
    actVpnZones->setEnabled(ride && ride->check.pla_mut == 1 && ride->check.pla_soortvervoer == QLatin1String("C"));
    actMatVanuit->setEnabled(material);
    PauzeAanmakenBtn->setEnabled(s && s->lsn_status <= kServiceEnded && currentRide() && currentRide()->check.pla_mut == 1);
}

void TFRitstaten::refresh(int lsnId, int plaId)
{
    Sluiten();
    Openen();
    selectSheet(lsnId);
    if (plaId)
        selectRide(plaId);
    shell::session().sheetChanged(lsnId);
    if (TijdsverantwoordingSynchroniseren->isChecked())
        syncTimeRegistration(lsnId);
}

void TFRitstaten::syncTimeRegistration(int lsnId)
{
    // The time registration refreshes itself on the session's sheetChanged; nothing more to
    // do here when it is not open.
    Q_UNUSED(lsnId);
}

// ---- closing ----------------------------------------------------------------------------------

void TFRitstaten::Maakdefinitief()
{
    const ScreenSheet *s = currentSheet();
    if (!s || !platform::askYesNo(this, QStringLiteral("Wenst u de ritstaat af te sluiten?"), QStringLiteral("Bevestiging"), true))
        return;
    const int lsnId = s->lsn_id;
    AanHetSluiten->setVisible(true);
    struct Reset {
        QLabel *panel;
        ~Reset()
        {
            panel->setVisible(false);
            panel->setText(QStringLiteral("VOORBEREIDING RITSTATEN AFSLUITEN"));
        }
    } reset{AanHetSluiten};
    const SheetToClose sheet = sheetToClose(m_db, m_company, lsnId);
    if (sheet.lsn_bedrag_verschil_kosten != 0
        && !platform::askYesNo(this,
                               QStringLiteral("Kasverschil waargenomen in de afdracht van de chauffeur, doorgaan met "
                                              "definitief afsluiten?"),
                               QStringLiteral("Controle kasgegevens")))
        return;
    bool odometer = false;
    if (shell::session().settings().isOn(QStringLiteral("KilometersBijwerken")))
        odometer = platform::askYesNo(this, QStringLiteral("Wenst u de kilometerstand bij te werken bij de wagen?"),
                                      QStringLiteral("Bijwerken kilometerstand"), true);
    AanHetSluiten->setText(QStringLiteral("RITSTATEN AAN HET AFSLUITEN"));
    closeTripSheet(actor(), lsnId, odometer);
    refresh(lsnId);
    // The credit note of a driver paid a percentage of his sheets.
    const SheetToClose closed = sheetToClose(m_db, m_company, lsnId);
    if (closed.chf_ritstaat_perc == 1
        && platform::askYesNo(this,
                              QStringLiteral("Wenst u een %1 % creditnota aan te maken?")
                                  .arg(QLocale().toString(closed.chf_percentage, 'f', 2)),
                              QStringLiteral("Bevestiging"), true))
        shell::openWindow(shell::WindowIds::CreditnotaRitstaat, QStringLiteral("Orders en facturatie (creditnota's)"), this,
                          QVariantList{closed.lsn_id, closed.chf_crediteur, closed.lsn_omschrijving,
                                       closed.creditLinePrice(), closed.opd_naam});
}

void TFRitstaten::Selectiedefinitiefmaken()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de selectie ritstaten af te sluiten?"), QStringLiteral("Bevestiging"),
                            true))
        return;
    QList<int> ids;
    for (const ScreenSheet &s : sheetModel->sheets())
        ids.append(s.lsn_id);
    AanHetSluiten->setVisible(true);
    AanHetSluiten->setText(QStringLiteral("RITSTATEN AAN HET AFSLUITEN"));
    Voortgang->setRange(0, int(ids.size()));
    Voortgang->setVisible(true);
    struct Reset {
        TFRitstaten *f;
        ~Reset()
        {
            f->AanHetSluiten->setVisible(false);
            f->AanHetSluiten->setText(QStringLiteral("VOORBEREIDING RITSTATEN AFSLUITEN"));
            f->Voortgang->setVisible(false);
        }
    } reset{this};
    closeTripSheets(actor(), ids, shell::session().settings().isOn(QStringLiteral("KilometersBijwerken")),
                    [this](int n) { Voortgang->setValue(n); });
    Sluiten();
    Openen();
}

// ---- reopening and mutations --------------------------------------------------------------------

void TFRitstaten::Heropenen()
{
    const ScreenSheet *s = currentSheet();
    if (!s || !platform::askYesNo(this, QStringLiteral("Wenst u deze ritstaat te heropenen?"),
                                  QStringLiteral("Heropenen van een ritstaat")))
        return;
    const int lsnId = s->lsn_id;
    reopenTripSheet(actor(), lsnId);
    refresh(lsnId);
}

void TFRitstaten::RitAfsluitenVoorMutaties()
{
    const ScreenSheet *s = currentSheet();
    const ScreenRide *r = currentRide();
    if (!s || !r
        || !platform::askYesNo(this,
                               QStringLiteral("Wenst u deze rit om te zetten naar afgehandeld? \r\n\r\nLet op:\r\n\r\n"
                                              "- kan gevolgen hebben voor eerdere definitieve facturen of declaraties"),
                               QStringLiteral("Omzetten ritopdracht"), true))
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    closeRideForChanges(actor(), lsnId, plaId);
    refresh(lsnId, plaId);
}

void TFRitstaten::RitHeropenenVoorMutatie()
{
    const ScreenSheet *s = currentSheet();
    const ScreenRide *r = currentRide();
    if (!s || !r
        || !platform::askYesNo(this,
                               QStringLiteral("Wenst u deze rit om te zetten naar niet afgehandeld? \r\n\r\nLet op:\r\n\r\n"
                                              "- kan gevolgen hebben voor orderegels, definitieve faktuur of declaratie"),
                               QStringLiteral("Omzetten ritopdracht"), true))
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    reopenRideForChanges(actor(), lsnId, plaId);
    refresh(lsnId, plaId);
    if (const ScreenRide *now = currentRide(); now && now->pla_id == plaId && now->check.pla_vektis > 0)
        OntkoppelenVektis();
}

void TFRitstaten::Heraanbieden()
{
    const ScreenRide *r = currentRide();
    if (!r)
        return;
    reofferSlotTimes(actor(), r->pla_id);
    platform::information(this, QStringLiteral("Slottijden werden aangeboden bij opdrachtgever"),
                          QStringLiteral("Communicatie"));
}

void TFRitstaten::OntkoppelenVektis()
{
    const ScreenSheet *s = currentSheet();
    const ScreenRide *r = currentRide();
    if (!s || !r || !platform::askYesNo(this, QStringLiteral("Wenst u de Vektis declaratie te ontkoppelen?")))
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    if (unlinkVektis(actor(), lsnId, plaId))
        refresh(lsnId, plaId);
}

// ---- stamps and meter amounts -------------------------------------------------------------------

void TFRitstaten::Afstempelen(Stamp stamp)
{
    const ScreenSheet *s = currentSheet();
    if (!s || s->lsn_id <= 0)
        return;
    const QString question = stamp == Stamp::Care    ? QStringLiteral("Wenst u de zorgritten goed te keuren op de ritstaat?")
                             : stamp == Stamp::Valys ? QStringLiteral("Wenst u Valys goed te keuren op de ritstaat?")
                             : stamp == Stamp::Costs ? QStringLiteral("Wenst u de kosten goed te keuren op de ritstaat?")
                                                     : QStringLiteral("Wenst u het contantwerk af te sluiten?");
    if (!platform::askYesNo(this, question, QStringLiteral("Bevestiging"), true))
        return;
    const int lsnId = s->lsn_id;
    stampSheet(actor(), lsnId, stamp);
    refresh(lsnId);
}

void TFRitstaten::Meterbedragenovernemen(bool all)
{
    const ScreenSheet *s = currentSheet();
    if (!s && !all)
        return;
    const QString question = all ? QStringLiteral("Meterbedragen overnemen als bedrag voor huidige selectie ritstaten?")
                                 : QStringLiteral("Wenst u de meterbedragen over te nemen als ritbedrag op deze ritstaat?");
    if (!platform::askYesNo(this, question, QStringLiteral("Overname meterbedragen")))
        return;
    const QList<int> ids = all ? listedSheets() : QList<int>{s->lsn_id};
    withProgress(ids, true, [&](int id) {
        takeOverMeterAmounts(actor(), id);
        return true;
    });
    if (!ids.isEmpty())
        refresh(ids.last());
}

void TFRitstaten::Herberekenen()
{
    const ScreenSheet *s = currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id;
    recomputeSheet(m_db, lsnId, m_company);
    refresh(lsnId);
}

void TFRitstaten::AfdrachtOpslaan()
{
    const ScreenSheet *s = currentSheet();
    if (!s)
        return;
    const QLocale nl(QLocale::Dutch);
    auto number = [&](QLineEdit *e, const QString &name) {
        const QString t = e->text().trimmed();
        if (t.isEmpty())
            return 0.0;   // an empty field counts as 0
        bool ok = false;
        double v = nl.toDouble(t, &ok);
        if (!ok)
            v = t.toDouble(&ok);
        if (!ok)
            throw SheetRefused(QStringLiteral("%1 is geen geldig getal: \"%2\".").arg(name, t));
        return v;
    };
    CashEntry c;
    c.lsn_kilometerstand_aanvang = number(KmAanvang, QStringLiteral("Km aanvang"));
    c.lsn_kilometerstand_einde = number(KmEinde, QStringLiteral("Km einde"));
    c.lsn_bedrag_afgedragen = number(Afgedragen, QStringLiteral("Afgedragen"));
    c.lsn_kosten = number(Kosten, QStringLiteral("Kosten"));
    c.lsn_afstortbedrag = number(Afstort, QStringLiteral("Afgestort"));
    const int lsnId = s->lsn_id;
    saveCash(actor(), lsnId, c);
    refresh(lsnId);
}

// ---- moving -----------------------------------------------------------------------------------

MoveTarget TFRitstaten::chooseTarget(const QString &caption)
{
    shell::HandOver &h = shell::session().handOver;
    h.OpenstaandeRitstaat = h.OpenstaandeRitstaatWagen = h.OpenstaandeRitstaatChauffeur = 0;
    chooseOpenSheet(this);
    Q_UNUSED(caption);
    return {h.OpenstaandeRitstaat, h.OpenstaandeRitstaatWagen, h.OpenstaandeRitstaatChauffeur};
}

void TFRitstaten::RitVerplaatsen(int kind)
{
    const ScreenSheet *s = currentSheet();
    const ScreenRide *r = currentRide();
    if (!s || (kind != 2 && !r))
        return;
    const int lsnId = s->lsn_id, plaId = r ? r->pla_id : 0;
    const MoveTarget target = chooseTarget(kind == 2 ? QStringLiteral("Alle ritten verplaatsen naar andere ritstaat") : QString());
    if (target.lsn_id <= 0)
        return;
    if (kind == 0)
        moveRide(actor(), lsnId, plaId, target);
    else if (kind == 1)
        moveRoute(actor(), lsnId, plaId, target);
    else
        moveAllRides(actor(), lsnId, target);
    shell::session().sheetChanged(target.lsn_id);
    refresh(lsnId);
}

void TFRitstaten::OmzettenWagen()
{
    const ScreenSheet *s = currentSheet();
    if (!s)
        return;
    QString chosen;
    const std::optional<int> wagId = pickKey(
        this, m_db, m_company,
        QStringLiteral("select wag_id, cast(wag_kavri as varchar(10)) || ' ' || coalesce(wag_omschrijving, '') || ' '"
                       " || coalesce(wag_kenteken, '') from wagens where wag_bdr_id = :c and wag_actief = 1 order by wag_kavri"),
        QStringLiteral("Zoeken wagen"), QStringLiteral("Voer het wagennummer in"), &chosen);
    if (!wagId)
        return;
    const QString number = chosen.section(QLatin1Char(' '), 0, 0);
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de ritstaat om te zetten naar wagen %1 ?").arg(number),
                            QStringLiteral("Omzetten van een ritstaat")))
        return;
    const int lsnId = s->lsn_id;
    changeSheetVehicle(actor(), lsnId, *wagId);
    refresh(lsnId);
}

void TFRitstaten::OmzettenChauffeur()
{
    const ScreenSheet *s = currentSheet();
    if (!s)
        return;
    QString chosenName;
    const std::optional<int> chfId = pickKey(this, m_db, m_company,
                                             QStringLiteral("select chf_id, upper(coalesce(chf_zoeknaam, '')) from chauffeurs"
                                                            " where chf_bdr_id = :c and chf_actief = 1 order by chf_zoeknaam"),
                                             QStringLiteral("Zoeken chauffeur"),
                                             QStringLiteral("Voer de naam van de chauffeur in"), &chosenName);
    if (!chfId)
        return;
    const std::optional<QString> chosen = chosenName;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de ritstaat om te zetten naar %1 ?").arg(*chosen),
                            QStringLiteral("Omzetten van een ritstaat")))
        return;
    const int lsnId = s->lsn_id;
    changeSheetDriver(actor(), lsnId, *chfId);
    refresh(lsnId);
}

// ---- new sheets and rides, ride actions ---------------------------------------------------------

void TFRitstaten::NieuweRitstaat()
{
    shell::HandOver &h = shell::session().handOver;
    h.VektisRitstaat = false;
    h.VektisRitstaatNummer = 0;
    openNewOfficeSheet(this);
    Sluiten();
    Openen();
}

void TFRitstaten::NieuweRit()
{
    const ScreenSheet *s = currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id;
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime start = s->check.lsn_aanvang;
    shell::openWindow(shell::WindowIds::NieuweRitaanvraag, QStringLiteral("Ritaanvraag"), this,
                      QVariantList{QStringLiteral("Nieuwe rit op ritstaat %1").arg(lsnId),
                                   QVariantMap{{QStringLiteral("pla_lsn"), lsnId},
                                               {QStringLiteral("pla_wagen"), s->lsn_wag_id},
                                               {QStringLiteral("pla_chauffeur"), s->lsn_chf_id},
                                               {QStringLiteral("pla_status"), QStringLiteral("V")},
                                               {QStringLiteral("pla_tijdstip_toewijzen"), now},
                                               {QStringLiteral("pla_tijdstip_bestemmen"), now},
                                               {QStringLiteral("pla_tijdstip_vrijmelden"), now},
                                               {QStringLiteral("pla_datum"), QDateTime(start.date(), QTime(0, 0))},
                                               {QStringLiteral("pla_tijdstip"), start}}});
    recomputeSheet(m_db, lsnId, m_company);
    refresh(lsnId);
}

void TFRitstaten::WijzigenRit()
{
    const ScreenSheet *s = currentSheet();
    const ScreenRide *r = currentRide();
    if (!s || !r)
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    shell::openWindow(shell::WindowIds::Ritaanvraag, QStringLiteral("Ritaanvraag"), this, plaId);
    refresh(lsnId, plaId);
}

void TFRitstaten::KopieRetour(bool returnRide)
{
    const ScreenSheet *s = currentSheet();
    const ScreenRide *r = currentRide();
    if (!s || !r)
        return;
    if (!platform::askYesNo(this,
                            returnRide ? QStringLiteral("Wenst u retour aan te maken van rit?")
                                       : QStringLiteral("Wenst u een kopie aan te maken van de rit?"),
                            returnRide ? QStringLiteral("Retourrit aanmaken") : QStringLiteral("Kopie maken van de rit"), true))
        return;
    const int lsnId = s->lsn_id;
    const int copy = copyRideOnSheet(actor(), lsnId, r->pla_id, returnRide);
    refresh(lsnId, copy);
    WijzigenRit();
}

void TFRitstaten::VerwijderenRit()
{
    const ScreenSheet *s = currentSheet();
    const ScreenRide *r = currentRide();
    if (!s || !r)
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    const int route = r->pla_route;
    QList<QPair<int, int>> routeRides;
    for (const ScreenRide &x : rideModel->rides())
        if (route > 0 && x.pla_route == route)
            routeRides.append({lsnId, x.pla_id});
    if (r->pla_distributie == 1) {
        deleteDistributionRide(actor(), lsnId, plaId);
    } else {
        shell::openWindow(shell::WindowIds::VerwijderenRitopdracht, QStringLiteral("Verwijderen ritopdracht"), this, plaId);
        if (route > 0
            && platform::askYesNo(this, QStringLiteral("Wenst u de volledige route te verwijderen?"),
                                  QStringLiteral("Route verwijderen")))
            deleteRoute(actor(), route, routeRides);
    }
    recomputeSheet(m_db, lsnId, m_company);
    refresh(lsnId);
}

void TFRitstaten::Meterbedrag()
{
    const ScreenSheet *s = currentSheet();
    const ScreenRide *r = currentRide();
    if (!s || !r
        || !platform::askYesNo(this, QStringLiteral("Wenst u het meterbedrag over te nemen?"), QStringLiteral("Overname ritbedrag")))
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    takeOverMeterAmount(actor(), lsnId, plaId);
    refresh(lsnId, plaId);
}

void TFRitstaten::ExtraKosten()
{
    const ScreenSheet *s = currentSheet();
    const ScreenRide *r = currentRide();
    if (!s || !r)
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    shell::openWindow(shell::WindowIds::ExtraKosten, QStringLiteral("Extra kosten per ritopdracht"), this, plaId);
    refresh(lsnId, plaId);
}

void TFRitstaten::DistributieFacturatie()
{
    const ScreenSheet *s = currentSheet();
    const ScreenRide *r = currentRide();
    if (!s || !r)
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    shell::openWindow(shell::WindowIds::DistributieRitten, QStringLiteral("Overzicht facturatie distributie rit"), this,
                      QVariantList{plaId, r->pla_route, r->pla_reiziger, r->check.pla_minuten, r->check.pla_tarief_bedrijf,
                                   r->check.pla_km_sqr, r->check.pla_bedrag});
    refresh(lsnId, plaId);
}

void TFRitstaten::EindeDienst(bool forced)
{
    const ScreenSheet *s = currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id;
    if (forced) {
        forceEndService(actor(), lsnId);
    } else {
        if (!platform::askYesNo(this, QStringLiteral("Wenst u de dienst te stoppen?"), QStringLiteral("Controle diensttijden")))
            return;
        if (!endService(m_db, m_company, lsnId))
            throw SheetRefused(QStringLiteral("De dienst van ritstaat %1 kan niet gestopt worden: de wagen heeft een rit "
                                              "of pauze, of de dienst is al beëindigd.").arg(lsnId));
    }
    refresh(lsnId);
}

void TFRitstaten::OnlineStatus()
{
    const ScreenSheet *s = currentSheet();
    if (!s || !platform::askYesNo(this, QStringLiteral("Wenst u de online status te wijzigen van deze ritstaat?"),
                                  QStringLiteral("Online beschikbaarheid")))
        return;
    const int lsnId = s->lsn_id;
    toggleOnline(actor(), lsnId);
    refresh(lsnId);
}

void TFRitstaten::VerwijderenRitstaat()
{
    const ScreenSheet *s = currentSheet();
    if (!s)
        return;
    platform::MessageRequest q{platform::MessageKind::Warning, QStringLiteral("Verwijderen ritstaat"),
                               QStringLiteral("Definitief deze ritstaat, tijdsverantwoording en alle ritten verwijderen?"),
                               platform::Button::Yes | platform::Button::No, platform::Button::No, {}};
    if (platform::showMessage(this, q) != platform::Button::Yes)
        return;
    const int lsnId = s->lsn_id;
    deleteTripSheet(actor(), lsnId);
    shell::session().sheetChanged(lsnId);
    Sluiten();
    Openen();
}

// ---- distribution rides -----------------------------------------------------------------------


void TFRitstaten::DistributieAanmaken(int kinds)
{
    const ScreenSheet *s = currentSheet();
    if (!s || s->lsn_status != kServiceEnded)
        return;
    const int lsnId = s->lsn_id;
    const int plaId = currentRide() ? currentRide()->pla_id : 0;
    if (kinds & 1) {
        if (m_distributingAll
            || platform::askYesNo(this, QStringLiteral("Wenst u afstand distributie ritten aan te maken voor deze ritstaat?"),
                                  QStringLiteral("Distributie ritten"), true))
            makeDistributionRides(actor(), lsnId, GapKind::Travel, programGapDistance);
    }
    if (kinds & 2) {
        if (m_distributingAll
            || platform::askYesNo(this, QStringLiteral("Wenst u distributie ritten aan te maken voor deze ritstaat?"),
                                  QStringLiteral("Distributie ritten"), true))
            makeDistributionRides(actor(), lsnId, GapKind::Waiting);
    }
    if (!m_distributingAll)
        refresh(lsnId, plaId);
}

void TFRitstaten::DistributieSelectie()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u alle distributie ritten aan te maken voor deze ritstaten?"),
                            QStringLiteral("Distributie ritten"), true))
        return;
    QList<int> ended;
    for (const ScreenSheet &x : sheetModel->sheets())
        if (x.lsn_status == kServiceEnded)
            ended.append(x.lsn_id);
    m_distributingAll = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_distributingAll};
    withProgress(ended, true, [&](int id) {
        makeDistributionRides(actor(), id, GapKind::Travel, programGapDistance);
        makeDistributionRides(actor(), id, GapKind::Waiting);
        return true;
    });
    Sluiten();
    Openen();
}

void TFRitstaten::DistributieVerwijderen()
{
    const ScreenSheet *s = currentSheet();
    if (!s || !platform::askYesNo(this, QStringLiteral("Alle distributieritten verwijderen op deze ritstaat?"),
                                  QStringLiteral("Distributie ritten"), true))
        return;
    const int lsnId = s->lsn_id, plaId = currentRide() ? currentRide()->pla_id : 0;
    removeDistributionRides(actor(), lsnId);
    refresh(lsnId, plaId);
}

// ---- release, travel pass, portal marks -------------------------------------------------------------

void TFRitstaten::RitVrijmelden()
{
    const ScreenSheet *s = currentSheet();
    if (!s || !platform::askYesNo(this, QStringLiteral("Wenst u de rit vrij te melden?"), QStringLiteral("Controle ritstatus")))
        return;
    const int lsnId = s->lsn_id;
    releaseVehicleRide(actor(), lsnId);
    shell::session().ridesChanged(0);
    refresh(lsnId);
}

void TFRitstaten::VpnAfboeken()
{
    const ScreenRide *r = currentRide();
    if (!r || !platform::askYesNo(this, QStringLiteral("Wenst u het ritbedrag via VPN pas af te boeken?"),
                                  QStringLiteral("VPN pas controle")))
        return;
    if (!bookRideOffPass(actor(), r->pla_id))
        platform::information(this, QStringLiteral("Het ritbedrag werd niet afgeboekt: de reiziger heeft geen actieve VPN pas "
                                                   "of de rit werd al afgeboekt."),
                              QStringLiteral("VPN pas controle"));
}

void TFRitstaten::VpnZones()
{
    const ScreenRide *r = currentRide();
    if (!r || !platform::askYesNo(this, QStringLiteral("Wenst u de rit zones via VPN pas af te boeken?"),
                                  QStringLiteral("VPN pas controle")))
        return;
    platform::serviceNotAvailable(this, QStringLiteral("Zones afboeken op VPN pas"));
}

void TFRitstaten::VpnSaldo()
{
    const ScreenRide *r = currentRide();
    if (!r || r->pla_reiziger <= 0)
        return;
    shell::openWindow(shell::WindowIds::VPNPasInfo, QStringLiteral("Overzicht VPN pasinformatie"), this,
                      QVariantList{r->pla_reiziger, r->pla_naam_reiziger});
}

void TFRitstaten::Portaalmarkering(bool outOfRoute, bool mark)
{
    const ScreenSheet *s = currentSheet();
    const ScreenRide *r = currentRide();
    if (!s || !r)
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    if (outOfRoute)
        markOutOfRoute(actor(), lsnId, plaId, mark);
    else
        markNotTravellingToday(actor(), lsnId, plaId, mark);
    refresh(lsnId, plaId);
}

// ---- reports, charts and analyses --------------------------------------------------------------

void TFRitstaten::AfdrukkenRitstaat()
{
    const ScreenSheet *s = currentSheet();
    if (s)
        previewPrintedSheet(this, m_db, m_company, s->lsn_id);
}

void TFRitstaten::Grafiek(const QString &caption, const QString &column, bool byVehicle)
{
    const ScreenSheet *s = currentSheet();
    if (!s)
        return;
    const QDate month = s->check.lsn_aanvang.date();
    const QString name = byVehicle
        ? m_db.scalar(QStringLiteral("select wag_zoeker from wagens where wag_id = :w"), {{QStringLiteral(":w"), s->lsn_wag_id}}).toString()
        : s->chf_zoeknaam;
    FGrafiefPerMaand = new TFGrafiefPerMaand(
        {caption, name, QStringLiteral("Periode %1/%2").arg(month.month()).arg(month.year())},
        monthChart(m_db, m_company, column, byVehicle, byVehicle ? s->lsn_wag_id : s->lsn_chf_id, month.month(), month.year()),
        this);
    FGrafiefPerMaand->exec();
    delete FGrafiefPerMaand.data();
}

void TFRitstaten::OverzichtPerMaand(bool currentDriver, bool currentVehicle)
{
    const ScreenSheet *s = currentSheet();
    if (!s)
        return;
    OverviewRange r;
    if (currentDriver)
        r.chauffeurVan = r.chauffeurTot = s->lsn_chf_id;
    if (currentVehicle)
        r.wagenVan = r.wagenTot = s->lsn_wag_id;
    const QDate month = s->check.lsn_aanvang.date();
    previewMonthOverview(this, m_db, m_company, month.month(), month.year(), r);
}

void TFRitstaten::AnalyseWindow(shell::WindowId window, const QString &service, bool olderPositions)
{
    const ScreenSheet *s = currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id, plaId = currentRide() ? currentRide()->pla_id : 0;
    const QDateTime day(s->check.lsn_aanvang.date(), QTime(0, 0));
    QVariant value;
    if (window == shell::WindowIds::AnalyseTijden) {
        value = lsnId;
    } else if (window == shell::WindowIds::RapportAnalyse) {
        // The period, the filter and the sub-central of the list, but not its searches.
        ScreenSelection period = selection;
        period.vehicle = period.driver = period.debtor = 0;
        QVariantList ids;
        for (const ScreenSheet &sheet : loadScreenSheets(m_db, m_company, period))
            ids.append(sheet.lsn_id);
        value = ids;
    } else if (window == shell::WindowIds::RapportGPS) {
        // The sheet's vehicle over the whole days of its service; the history is the same report
        // read from the older positions.
        value = QVariantList{olderPositions, day, QDateTime(s->check.lsn_einde.date(), QTime(0, 0)), s->wag_kavri,
                             s->wag_kavri};
    } else if (window == shell::WindowIds::OnderhoudRitopdrachten) {
        if (plaId == 0)
            return;
        value = QVariantMap{{QStringLiteral("ritstaat"), lsnId}, {QStringLiteral("datum"), day.date()}};
    } else {
        // The sheet, its ride, the period (0: one sheet), the selection's month and year, driver and vehicle.
        value = QVariantList{lsnId, plaId, 0, selection.month, selection.year, s->lsn_chf_id, s->lsn_wag_id};
    }
    shell::openWindow(window, service, this, value);
    if (window == shell::WindowIds::OnderhoudRitopdrachten) {
        recomputeSheet(m_db, lsnId, m_company);
        refresh(lsnId, plaId);
    }
}

void TFRitstaten::PeriodeAnalyse(bool reality)
{
    if (!platform::askYesNo(this,
                            reality ? QStringLiteral("Wenst u de realiteit periode analyse uit te voeren?")
                                    : QStringLiteral("Wenst u de theoretische periode analyse uit te voeren?"),
                            QStringLiteral("Analyseren ritstaten")))
        return;
    const QList<int> ids = listedSheets();
    withProgress(ids, true, [&](int id) {
        // The working-time analysis writes its result to the sheet; a missing part says so once.
        if (!shell::openWindow(shell::WindowIds::AnalyseTijdenPeriode, QStringLiteral("Analyse tijdsverantwoording"), this,
                               QVariantList{id, 1, reality})
                 .toBool())
            return false;
        return true;
    });
    Sluiten();
    Openen();
}

// ---- cash ---------------------------------------------------------------------------------------

void TFRitstaten::Kasafdrachten()
{
    const int keep = currentSheet() ? currentSheet()->lsn_id : 0;
    {
        TFKasafdracht form(m_db, m_company, selection, this);
        form.exec();
    }
    refresh(keep);
}

void TFRitstaten::Biljetten(bool costs)
{
    TFBiljetten counter(this);
    counter.exec();
    // 0 when the user left without taking the amount over; the panel is stored with "Opslaan".
    if (counter.Totaal != 0)
        (costs ? Kosten : Afgedragen)->setText(QLocale(QLocale::Dutch).toString(counter.Totaal, 'f', 2));
}

// ---- material rides ---------------------------------------------------------------------------------

void TFRitstaten::Materiaalritten(bool all)
{
    const ScreenSheet *s = currentSheet();
    if ((!all && !s)
        || !platform::askYesNo(this,
                               all ? QStringLiteral("Wenst u alle materiaalritten aan te maken?")
                                   : QStringLiteral("Wenst u de materiaalrit aan te maken?"),
                               QStringLiteral("Aanvullen gegevens")))
        return;
    const QList<int> ids = all ? listedSheets() : QList<int>{s->lsn_id};
    const int keep = s ? s->lsn_id : 0;
    withProgress(ids, all, [&](int id) {
        makeMaterialRides(actor(), id, programGapDistance);
        return true;
    });
    refresh(keep);
}

void TFRitstaten::MateriaalritHandmatig(bool toPickup)
{
    const ScreenSheet *s = currentSheet();
    const ScreenRide *r = currentRide();
    if (!s || !r)
        return;
    const int lsnId = s->lsn_id;
    QSqlQuery q = m_db.exec(QStringLiteral(
        "select pla_datumtijd, pla_reiziger, pla_naam_reiziger, pla_tarief_bedrijf, pla_soortrit, pla_soortwagen,"
        " pla_ophstraat, pla_ophnummer, pla_ophnummertoe, pla_ophpostcode, pla_ophstad, pla_oph_land,"
        " pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad, pla_best_land"
        " from planning where pla_id = :p and pla_bdr_id = :c"),
        {{QStringLiteral(":p"), r->pla_id}, {QStringLiteral(":c"), m_company}});
    if (!q.next())
        return;
    const QDateTime at = q.value(0).toDateTime();
    QVariantMap v{{QStringLiteral("pla_lsn"), lsnId}, {QStringLiteral("pla_wagen"), s->lsn_wag_id},
                  {QStringLiteral("pla_chauffeur"), s->lsn_chf_id}, {QStringLiteral("pla_status"), QStringLiteral("M")},
                  {QStringLiteral("pla_filter"), toPickup ? QStringLiteral(">") : QStringLiteral("<")},
                  {QStringLiteral("pla_tijdstip_toewijzen"), at}, {QStringLiteral("pla_tijdstip_bestemmen"), at},
                  {QStringLiteral("pla_tijdstip_vrijmelden"), at}, {QStringLiteral("pla_datum"), QDateTime(at.date(), QTime(0, 0))},
                  {QStringLiteral("pla_tijdstip"), at}, {QStringLiteral("pla_tijdstip_locatie"), at},
                  {QStringLiteral("pla_reiziger"), q.value(1)}, {QStringLiteral("pla_naam_reiziger"), q.value(2)},
                  {QStringLiteral("pla_tarief_bedrijf"), q.value(3)}, {QStringLiteral("pla_soortrit"), q.value(4)},
                  {QStringLiteral("pla_soortwagen"), q.value(5)}, {QStringLiteral("pla_opmerking"), QStringLiteral("Materiaalrit")},
                  {QStringLiteral("pla_lopers"), 0}, {QStringLiteral("pla_rollers"), 0}, {QStringLiteral("pla_rolstoel"), 0},
                  {QStringLiteral("pla_rc"), 1}};
    static const char *const oph[] = {"pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe", "pla_ophpostcode", "pla_ophstad",
                                      "pla_oph_land"};
    static const char *const best[] = {"pla_besstraat", "pla_bestnummer", "pla_bestnummertoe", "pla_bestpostcode",
                                       "pla_beststad", "pla_best_land"};
    for (int i = 0; i < 6; ++i) {
        if (toPickup)
            v.insert(QLatin1String(best[i]), q.value(6 + i));   // to the current ride's pickup
        else
            v.insert(QLatin1String(oph[i]), q.value(12 + i));   // from the current ride's destination
    }
    shell::openWindow(shell::WindowIds::NieuweRitaanvraag, QStringLiteral("Ritaanvraag"), this,
                      QVariantList{QStringLiteral("Ritaanvraag"), v});
    recomputeSheet(m_db, lsnId, m_company);
    refresh(lsnId);
}

// ---- distances, recomputing, time windows, route ---------------------------------------------------

void TFRitstaten::HerberekenAfstand(bool all)
{
    const ScreenSheet *s = currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id, current = currentRide() ? currentRide()->pla_id : 0;
    QList<int> rides;
    if (all) {
        for (const ScreenRide &r : rideModel->rides())
            rides.append(r.pla_id);
    } else if (current) {
        rides.append(current);
    }
    withProgress(rides, all, [&](int ride) {
        recalcRideDistance(actor(), lsnId, ride, programGapDistance);
        return true;
    });
    refresh(lsnId, current);
}

void TFRitstaten::HerberekenRitstaten()
{
    if (!platform::askYesNo(this, QStringLiteral("Alle ritstaten herberekenen?"), QStringLiteral("Ritstaatverwerking")))
        return;
    const int keep = currentSheet() ? currentSheet()->lsn_id : 0;
    const QList<int> ids = listedSheets();
    withProgress(ids, true, [&](int id) {
        recomputeSheet(m_db, id, m_company);
        return true;
    });
    refresh(keep);
}

void TFRitstaten::Tijdsvensters()
{
    const ScreenSheet *s = currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id, plaId = currentRide() ? currentRide()->pla_id : 0;
    const int wag = s->lsn_wag_id, chf = s->lsn_chf_id;
    // The ride-times editor lists the sheet's driven and loaded rides and answers 1 when the user saved changes.
    if (shell::openWindow(shell::WindowIds::RitstatenSheet, QStringLiteral("Aanpassen ritgegevens en tijdsverantwoording"),
                          this, QVariantList{lsnId, QStringLiteral("VL")})
            .toInt() != 1)
        return;
    shell::LogTransactie(m_db, shell::session().userId(), lsnId, plaId, wag, chf, 24, QStringLiteral("Tijdstippen"));
    recomputeSheet(m_db, lsnId, m_company);
    refresh(lsnId, plaId);
}

void TFRitstaten::TrajectTonen()
{
    const ScreenRide *r = currentRide();
    if (!r || !shell::session().Zorvan.Online)
        return;
    QSqlQuery q = m_db.exec(QStringLiteral("select pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad, pla_oph_land,"
                                           " pla_besstraat, pla_bestnummer, pla_bestpostcode, pla_beststad, pla_best_land"
                                           " from planning where pla_id = :p and pla_bdr_id = :c"),
                            {{QStringLiteral(":p"), r->pla_id}, {QStringLiteral(":c"), m_company}});
    if (!q.next())
        return;
    auto v = [&](int i) { return q.value(i).toString(); };
    shell::openWindow(shell::WindowIds::RouteOverzicht, QStringLiteral("Overzicht route"), this,
                      QVariantList{v(0) + QLatin1Char(' ') + v(1), v(2), v(3), v(4), v(5) + QLatin1Char(' ') + v(6), v(7),
                                   v(8), v(9), false, QString()});
}

bool TFRitstaten::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1->viewport()
        && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop)) {
        auto *drop = static_cast<QDropEvent *>(event);
        const ScreenSheet *s = currentSheet();
        const bool accepted = drop->mimeData()->hasFormat(RideListModel::kRideMime) && s && s->lsn_status == kServiceEnded;
        if (!accepted) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            const int plaId = drop->mimeData()->data(RideListModel::kRideMime).toInt();
            const int row = DBGrid1->indexAt(drop->position().toPoint()).row();
            const int source = s->lsn_id;
            act([this, plaId, source, row] { dropRide(plaId, source, row); });
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFRitstaten::dropRide(int plaId, int sourceLsn, int targetRow)
{
    if (plaId <= 0 || targetRow < 0 || targetRow >= sheetModel->sheets().size())
        return;
    const ScreenSheet target = sheetModel->sheets()[targetRow];
    if (target.lsn_status != kServiceEnded || target.lsn_id == sourceLsn)
        return;
    if (!platform::askYesNo(this, QStringLiteral("Ritnummer %1 verplaatsen naar ritstaat %2").arg(plaId).arg(target.lsn_id),
                            QStringLiteral("Verplaatsen ritopdracht"), true))
        return;
    moveRide(actor(), sourceLsn, plaId, {target.lsn_id, target.lsn_wag_id, target.lsn_chf_id});
    shell::session().sheetChanged(target.lsn_id);
    refresh(sourceLsn);
}

void TFRitstaten::Realiteitsvelden()
{
    const ScreenSheet *s = currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id, plaId = currentRide() ? currentRide()->pla_id : 0;
    const int wag = s->lsn_wag_id, chf = s->lsn_chf_id;
    // The reality-fields form answers true when it was shown.
    if (!shell::openWindow(shell::WindowIds::Realiteit, QStringLiteral("Aanpassen realiteitsvelden"), this, lsnId).toBool())
        return;
    shell::LogTransactie(m_db, shell::session().userId(), lsnId, plaId, wag, chf, 24, QStringLiteral("Externe realiteit"));
    recomputeSheet(m_db, lsnId, m_company);
    refresh(lsnId, plaId);
}

// ---- breaks, activities, remarks, history ------------------------------------------------------

void TFRitstaten::PauzeStarten()
{
    const ScreenSheet *s = currentSheet();
    if (!s || !platform::askYesNo(this, QStringLiteral("Wenst u de pauze te starten?"), QStringLiteral("Controle diensttijden")))
        return;
    const int lsnId = s->lsn_id;
    if (!startBreak(m_db, m_company, lsnId))
        throw SheetRefused(QStringLiteral("De pauze kan niet gestart worden: de wagen van ritstaat %1 is niet vrij of de "
                                          "dienst loopt niet meer.").arg(lsnId));
    refresh(lsnId);
}

void TFRitstaten::PauzeStoppen()
{
    const ScreenSheet *s = currentSheet();
    if (!s || !platform::askYesNo(this, QStringLiteral("Wenst u de pauze te stoppen?"), QStringLiteral("Controle diensttijden")))
        return;
    const int lsnId = s->lsn_id;
    if (!stopBreak(m_db, m_company, lsnId))
        throw SheetRefused(QStringLiteral("Ritstaat %1 heeft geen lopende pauze meer.").arg(lsnId));
    refresh(lsnId);
}

void TFRitstaten::PauzeAanmaken()
{
    const ScreenSheet *s = currentSheet();
    const ScreenRide *r = currentRide();
    if (!s || !r)
        return;
    const int lsnId = s->lsn_id, plaId = r->pla_id;
    makeRideBreak(actor(), lsnId, plaId);
    refresh(lsnId, plaId);
}

void TFRitstaten::ExtraActiviteiten()
{
    const ScreenSheet *s = currentSheet();
    if (!s)
        return;
    const int lsnId = s->lsn_id;
    FExtraActiviteiten = new TFExtraActiviteiten(m_db, m_company, lsnId, s->lsn_tijd_stempel, s->check.lsn_aanvang, this);
    FExtraActiviteiten->exec();
    delete FExtraActiviteiten.data();
    refresh(lsnId);
}

void TFRitstaten::Toelichtingen()
{
    const ScreenSheet *s = currentSheet();
    if (!s || s->lsn_id <= 0)
        return;
    TFRitstaatToelichtingen form(m_db, m_company, s->lsn_id, this);
    form.exec();
}

void TFRitstaten::TransactiesRitstaat()
{
    const ScreenSheet *s = currentSheet();
    if (!s)
        return;
    shell::session().handOver.TransactiesRitstaat = s->lsn_id;
    TFTransactiesPerRitstaat form(m_db, m_company, s->lsn_id, this);
    form.exec();
}

void TFRitstaten::TransactiesRit()
{
    const ScreenRide *r = currentRide();
    if (!r)
        return;
    shell::session().handOver.TransactiesRit = r->pla_id;
    shell::openWindow(shell::WindowIds::TransactiesPerRit, QStringLiteral("Transacties per rit"), this, r->pla_id);
}

// ---- filters, searches, sorting -----------------------------------------------------------------

void TFRitstaten::filterBy(SheetFilter filter)
{
    selection.filter = filter;
    Sluiten();
    Openen();
}

void TFRitstaten::sortByColumn(int column)
{
    const QString f = SheetListModel::field(column);
    if (f.isEmpty())
        return;
    sortBy(selection, f);
    Sluiten();
    Openen();
}

void TFRitstaten::ZoekWagen()
{
    selection.vehicle = selection.driver = 0;
    const std::optional<int> wagId =
        pickKey(this, m_db, m_company,
                QStringLiteral("select wag_id, cast(wag_kavri as varchar(10)) from wagens where wag_bdr_id = :c"
                               " and wag_actief = 1 order by wag_kavri"),
                QStringLiteral("Zoeken wagennummer"), QStringLiteral("Voer het nummer in"));
    if (!wagId)
        return;
    selection.vehicle = *wagId;
    selection.orderBy = QStringLiteral("wag_kavri");
    Sluiten();
    Openen();
}

void TFRitstaten::ZoekChauffeur()
{
    selection.vehicle = selection.driver = 0;
    const std::optional<int> chfId =
        pickKey(this, m_db, m_company,
                QStringLiteral("select chf_id, coalesce(chf_zoeknaam, '') from chauffeurs where chf_bdr_id = :c"
                               " and chf_actief = 1 order by chf_naam"),
                QStringLiteral("Zoeken chauffeur"), QStringLiteral("Voer de naam in"));
    if (!chfId)
        return;
    selection.driver = *chfId;
    selection.orderBy = QStringLiteral("chf_naam");
    Sluiten();
    Openen();
}

void TFRitstaten::ZoekDebiteur()
{
    const int keep = currentSheet() ? currentSheet()->lsn_id : 0;
    selection.debtor = 0;
    selection.debtor = pickKey(this, m_db, m_company,
                               QStringLiteral("select rei_id, coalesce(rei_naam, '') from reizigers where rei_bdr_id = :c"
                                              " order by rei_naam"),
                               QStringLiteral("Zoeken debiteur"), QStringLiteral("Voer de naam in"))
                           .value_or(0);
    Sluiten();
    Openen();
    selectSheet(keep);
}

void TFRitstaten::FilterSubcentrale()
{
    const int keep = currentSheet() ? currentSheet()->lsn_id : 0;
    selection.subcentral = 0;
    selection.subcentral = pickKey(this, m_db, m_company,
                                   QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_actief = 1"
                                                  " and sub_bdr_id = :c order by sub_omschrijving"),
                                   QStringLiteral("Zoeken op subcentrale"), QStringLiteral("Voer de naam in"))
                               .value_or(0);
    Sluiten();
    Openen();
    selectSheet(keep);
}

void TFRitstaten::ZoekRitstaat()
{
    selection.orderBy = QStringLiteral("lsn_id");
    Sluiten();
    Openen();
    const std::optional<QString> text = platform::askText(this, QStringLiteral("Zoeken"), QStringLiteral("Voer het ritstaatnummer in"));
    bool ok = false;
    const int id = text ? text->trimmed().toInt(&ok) : 0;
    if (ok)
        selectSheet(id);
}

void TFRitstaten::ZoekRitnummer(RideNumber kind)
{
    const QString prompt = kind == RideNumber::Internal ? QStringLiteral("Ritnummer: ")
                           : kind == RideNumber::External ? QStringLiteral("Extern ritnummer: ")
                                                          : QStringLiteral("Extern ritnummer Achmea: ");
    const std::optional<QString> text = platform::askText(this, QStringLiteral("Rit zoeken"), prompt);
    bool ok = false;
    const int n = text ? text->trimmed().toInt(&ok) : 0;
    if (!ok || n <= 0)
        return;
    const std::optional<FoundRide> found = findRide(m_db, m_company, n, kind);
    if (!found) {
        if (kind == RideNumber::Internal)
            platform::warning(this, QStringLiteral("Het opgegeven ritnummer werd niet gevonden"), QStringLiteral("Controle ritnummer"));
        else
            platform::warning(this, QStringLiteral("Het opgegeven extern ritnummer werd niet gevonden"),
                              QStringLiteral("Controle extern ritnummer"));
        return;
    }
    if (found->pla_lsn < 1) {
        shell::openWindow(shell::WindowIds::ToonRitopdracht, QStringLiteral("Ritopdracht"), this, found->pla_id);
        return;
    }
    selection.orderBy = QStringLiteral("lsn_id");
    selection.month = found->lsn_aanvang.date().month();
    selection.year = found->lsn_aanvang.date().year();
    showPeriod(selection.month, m_years.contains(selection.year) ? selection.year : 0);
    if (!m_years.contains(selection.year))
        selection.year = 0;
    Sluiten();
    Openen();
    selectSheet(found->pla_lsn);
    selectRide(found->pla_id);
}

} // namespace tripsheets
