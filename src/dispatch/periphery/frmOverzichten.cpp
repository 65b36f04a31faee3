#include "frmOverzichten.h"
#include "services.h"

#include <dispatch/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/plannerview.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

QPointer<dispatch::TFVrachtsoorten> FVrachtsoorten;
QPointer<dispatch::TFRittenRooster> FRittenRooster;
QPointer<dispatch::TFKlantenRittenscherm> FKlantenRittenscherm;

namespace dispatch {

// ---- freight kinds ---------------------------------------------------------------------------------------

TFVrachtsoorten::TFVrachtsoorten(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("palletsoorten"), QStringLiteral("pal_id"), QString(), QStringLiteral("pal_omschrijving, pal_id")},
                      0, QStringLiteral("Onderhoud vrachtsoorten"), {}, parent)
{
    setObjectName(QStringLiteral("FVrachtsoorten"));
    using K = platform::FieldSpec::Kind;
    addField(platform::textField(QStringLiteral("pal_omschrijving"), QStringLiteral("Omschrijving"), 50));
    addField(platform::field(K::Integer, "pal_lengte", "Lengte"));
    addField(platform::field(K::Integer, "pal_breedte", "Breedte"));
    addField(platform::field(K::Integer, "pal_hoogte", "Hoogte"));
    addField(platform::choice(QStringLiteral("pal_actief"), QStringLiteral("Vrachtsoort beschikbaar voor gebruik"),
                              {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}));
    setColumns({{QStringLiteral("pal_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("pal_lengte"), QStringLiteral("L"), {}}, {QStringLiteral("pal_breedte"), QStringLiteral("B"), {}},
                {QStringLiteral("pal_hoogte"), QStringLiteral("H"), {}}});
    setSearch(QStringLiteral("pal_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    Openen();
}

QVariantMap TFVrachtsoorten::newRow() const
{
    return {{QStringLiteral("pal_actief"), 1}, {QStringLiteral("pal_omschrijving"), QStringLiteral("Standaard pallet")},
            {QStringLiteral("pal_lengte"), 0}, {QStringLiteral("pal_breedte"), 0}, {QStringLiteral("pal_hoogte"), 0}};
}

void TFVrachtsoorten::afterInsert()
{
    if (QWidget *e = editor(QStringLiteral("pal_omschrijving")))
        e->setFocus();
}

// ---- docked windows -----------------------------------------------------------------------------------------

DockedWindow::DockedWindow(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_buttons = new QWidget(this);
    auto *row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    m_docking = new platform::DockButtons(this, {});
}

void DockedWindow::addButtons()
{
    auto *row = static_cast<QHBoxLayout *>(m_buttons->layout());
    row->addStretch();
    m_docking->BtnDock->setToolTip(QStringLiteral("Koppelen in docking station"));
    m_docking->BtnUnDock->setToolTip(QStringLiteral("Ontkoppelen uit docking station"));
    row->addWidget(m_docking->BtnDock);
    row->addWidget(m_docking->BtnUnDock);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), m_buttons);
    close->setObjectName(QStringLiteral("BtnSluit"));
    close->setToolTip(QStringLiteral("Sluit venster"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(close);
}

void DockedWindow::setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }
void DockedWindow::Dock() { m_docking->dock(); }
void DockedWindow::UnDock() { m_docking->undock(); }

// ---- ride requests per hour ---------------------------------------------------------------------------------

TFRittenRooster::TFRittenRooster(platform::Db &db, int company, QWidget *parent)
    : DockedWindow(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FRittenRooster"));
    setWindowTitle(QStringLiteral("Overzicht ritaanvragen"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Tijdsblokken"), this));
    Tijdsblokken = new QComboBox(this);
    Tijdsblokken->setObjectName(QStringLiteral("Tijdsblokken"));
    Tijdsblokken->addItems({"5", "10", "15", "20", "30", "60"});
    Tijdsblokken->setCurrentText(QStringLiteral("15"));
    bar->addWidget(Tijdsblokken);
    bar->addStretch();
    layout->addLayout(bar);
    Planner = new platform::PlannerView(this);
    Planner->setObjectName(QStringLiteral("Planner"));
    Planner->setTitle(QStringLiteral("Ritaanvragen per uur"));
    Planner->model().setDayCaptionFormat(QStringLiteral("dd/MM/yyyy"));
    Planner->model().setDayCaptionOnOneDay(true);
    layout->addWidget(Planner, 1);
    addButtons();
    layout->addWidget(buttonRow());
    connect(Tijdsblokken, &QComboBox::currentTextChanged, this, [this](const QString &minutes) {
        platform::planner::SlotSettings timeAxis = Planner->model().slotSettings();
        timeAxis.blockMinutes = minutes.toInt();
        timeAxis.visibleFrom = 0;
        timeAxis.visibleTo = timeAxis.slotsPerDay();
        timeAxis.activeFrom = 0;
        timeAxis.activeTo = timeAxis.slotsPerDay();
        Planner->model().setSlots(timeAxis);
        Planner->modelChanged();
    });
    connect(Planner, &platform::PlannerView::itemEnter, this, [this](qint64 id) {
        if (const platform::planner::Bar *b = Planner->model().barById(id))
            Planner->setToolTip(b->start.toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ")
                                + b->end.toString(QStringLiteral("HH:mm")) + QLatin1Char('\n') + b->text);
    });
    UpdateScherm = new QTimer(this);
    UpdateScherm->setInterval(60000);
    connect(UpdateScherm, &QTimer::timeout, this, &TFRittenRooster::refresh);
    Tijdsblokken->currentTextChanged(Tijdsblokken->currentText());
    refresh();
    UpdateScherm->start();
}

void TFRittenRooster::refresh()
{
    try {
        const QDate today = QDate::currentDate();
        platform::planner::PlannerModel &m = Planner->model();
        m.setFirstDay(today);
        m.setDays(1);
        m.setResources({{0, QString()}});   // the day's caption heads the one position
        m.clearBars();
        for (const OverviewItem &item : overviewItems(m_db, m_company, today)) {
            platform::planner::Bar b;
            b.id = item.pla_id;
            b.resource = 0;
            b.start = item.start;
            b.end = item.stop;
            b.caption = item.text;
            b.text = item.text;
            static const QHash<QString, QColor> colours{{QStringLiteral("T"), Qt::blue}, {QStringLiteral("B"), QColor(0x80, 0, 0)},
                                                        {QStringLiteral("R"), Qt::yellow}, {QStringLiteral("L"), Qt::white}};
            if (colours.contains(item.soortwagen)) {
                b.color = colours.value(item.soortwagen);
                b.fontColor = item.soortwagen == QLatin1String("T") || item.soortwagen == QLatin1String("B") ? Qt::white : Qt::black;
            }
            m.addBar(b);
        }
        Planner->modelChanged();
        Planner->scrollToCurrentTime();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFRittenRooster::closeEvent(QCloseEvent *event)
{
    UpdateScherm->stop();
    event->accept();
}

// ---- the customer's ride list -------------------------------------------------------------------------------

QString statusWord(const QString &s)
{
    static const QHash<QString, QString> words{{"W", "Wachtend"}, {"V", "Vrijgemeld"}, {"T", "Toegewezen"},
                                               {"K", "Onderweg"},  {"L", "Loos"},       {"D", "Vervallen"}};
    return words.value(s, s);
}

namespace {

struct CustomerColumn {
    const char *title, *column, *format;
};
const QList<CustomerColumn> &customerColumns()
{
    static const QList<CustomerColumn> columns{
        {"Status", "pla_status", ""}, {"W", "pla_soortwagen", ""}, {"#", "pla_soortrit", ""}, {"V", "pla_soortvervoer", ""},
        {"Rol", "pla_rollers", ""}, {"Pers", "pla_lopers", ""}, {"Rolstoel", "pla_rolstoel", ""}, {"Rit", "pla_id", ""},
        {"Datum", "pla_datum", "dd-MM-yyyy"}, {"Tijd", "pla_tijdstip", "HH:mm"}, {"Ophaaladres", "pla_ophstraat", ""},
        {"Huisnr.", "pla_ophnummer", ""}, {"Postcode", "pla_ophpostcode", ""}, {"Stad", "pla_ophstad", ""},
        {"Bestemming", "pla_besstraat", ""}, {"Huisnr.", "pla_bestnummer", ""}, {"Postcode", "pla_bestpostcode", ""},
        {"Stad", "pla_beststad", ""}, {"Opmerking", "pla_opmerking", ""}, {"Naam reiziger", "pla_naam_reiziger", ""},
        {"Wagen", "pla_wagen", ""}, {"Chauffeur", "pla_chauffeur", ""}, {"KM", "pla_km_sqr", ""}, {"Map", "pla_km_map", ""},
        {"Ritstaat", "pla_lsn", ""}, {"TT", "pla_tijdstip_toewijzen", "HH:mm"}, {"TB", "pla_tijdstip_bestemmen", "HH:mm"},
        {"TV", "pla_tijdstip_vrijmelden", "HH:mm"}, {"Netto", "pla_netto", "money"}, {"BTW %", "pla_btw_perc", "money"},
        {"BTW", "pla_btw", "money"}, {"Totaal", "pla_totaal", "money"}};
    return columns;
}

QString shown(const CustomerColumn &c, const QVariant &v)
{
    const QString format = QLatin1String(c.format);
    if (v.isNull())
        return {};
    if (format == QLatin1String("money"))
        return platform::dutchLocale().toString(v.toDouble(), 'f', 2);
    if (!format.isEmpty())
        return v.toDateTime().toString(format);
    if (qstrcmp(c.column, "pla_status") == 0)
        return statusWord(v.toString());
    if (qstrcmp(c.column, "pla_rolstoel") == 0)
        return v.toInt() == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee");
    return v.toString();
}

} // namespace

TFKlantenRittenscherm::TFKlantenRittenscherm(platform::Db &db, int user, QWidget *parent)
    : DockedWindow(parent), m_db(db), m_user(user)
{
    setObjectName(QStringLiteral("FKlantenRittenscherm"));
    setWindowTitle(QStringLiteral("Rittenscherm"));
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    auto *search = new QPushButton(QStringLiteral("Zoeken"), this);
    search->setObjectName(QStringLiteral("RzToolButton2"));
    search->setToolTip(QStringLiteral("Zoeken naar informatie"));
    auto *refresh = new QPushButton(QStringLiteral("Vernieuwen"), this);
    refresh->setObjectName(QStringLiteral("DBNavigator1"));
    tools->addWidget(search);
    tools->addWidget(refresh);
    tools->addStretch();
    layout->addLayout(tools);
    Jaartal = new QTabBar(this);
    Jaartal->setObjectName(QStringLiteral("Jaartal"));
    Maand = new QTabBar(this);
    Maand->setObjectName(QStringLiteral("Maand"));
    for (int m = 1; m <= 12; ++m)
        Maand->addTab(platform::dutchLocale().standaloneMonthName(m).left(1).toUpper()
                      + platform::dutchLocale().standaloneMonthName(m).mid(1));
    Maand->addTab(QStringLiteral("Alles"));
    layout->addWidget(Jaartal);
    layout->addWidget(Maand);
    DBGrid2 = new QTableWidget(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setColumnCount(int(customerColumns().size()));
    QStringList titles;
    for (const CustomerColumn &c : customerColumns())
        titles << QString::fromUtf8(c.title);
    DBGrid2->setHorizontalHeaderLabels(titles);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->verticalHeader()->hide();
    layout->addWidget(DBGrid2, 1);
    addButtons();
    layout->addWidget(buttonRow());

    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openRow(row); });
    connect(search, &QPushButton::clicked, this, [this] {
        const std::optional<QString> date = platform::askText(this, QStringLiteral("Zoeken op datum"), QStringLiteral("Voer de datum in"));
        if (!date || date->trimmed().isEmpty())
            return;
        for (int r = 0; r < DBGrid2->rowCount(); ++r)
            if (DBGrid2->item(r, 8) && DBGrid2->item(r, 8)->text().startsWith(date->trimmed()))
                return DBGrid2->selectRow(r);
    });
    connect(refresh, &QPushButton::clicked, this, [this] { Openen(); });

    // The year tabs run from the traveller's first ride (or this year) to this year.
    const int thisYear = QDate::currentDate().year();
    QSqlQuery p = m_db.exec(QStringLiteral("select por_leerling from portaal where por_id = :u"), {{QStringLiteral(":u"), m_user}});
    m_traveller = p.next() ? p.value(0).toInt() : 0;
    const QVariant first = m_traveller > 0 ? m_db.scalar(QStringLiteral("select min(pla_datum) from planning where pla_reiziger = :r"),
                                                         {{QStringLiteral(":r"), m_traveller}})
                                           : QVariant();
    const int firstYear = first.toDateTime().isValid() ? qMin(first.toDateTime().date().year(), thisYear) : thisYear;
    for (int y = firstYear; y <= thisYear; ++y)
        Jaartal->addTab(QString::number(y));
    Jaartal->addTab(QStringLiteral("Alles"));
    Jaartal->setCurrentIndex(thisYear - firstYear);
    Maand->setCurrentIndex(QDate::currentDate().month() - 1);
    connect(Maand, &QTabBar::currentChanged, this, [this] { formateerRitstaatSQL(); });
    connect(Jaartal, &QTabBar::currentChanged, this, [this] { formateerRitstaatSQL(); });
    Openen();
}

void TFKlantenRittenscherm::Openen() { formateerRitstaatSQL(); }

void TFKlantenRittenscherm::formateerRitstaatSQL()
{
    try {
        DBGrid2->setRowCount(0);
        if (m_traveller <= 0)
            return;
        const int month = Maand->currentIndex() < 12 ? Maand->currentIndex() + 1 : 0;
        const int year = Jaartal->tabText(Jaartal->currentIndex()).toInt();
        const platform::Dialect &d = m_db.dialect();
        QString sql = QStringLiteral("select * from planning where pla_reiziger = :rei");
        QVariantMap binds{{QStringLiteral(":rei"), m_traveller}};
        if (month > 0) {
            sql += QStringLiteral(" and ") + d.datePart(platform::Dialect::Part::Month, QStringLiteral("pla_datum")) + QStringLiteral(" = :m");
            binds.insert(QStringLiteral(":m"), month);
        }
        if (year > 0) {
            sql += QStringLiteral(" and ") + d.datePart(platform::Dialect::Part::Year, QStringLiteral("pla_datum")) + QStringLiteral(" = :y");
            binds.insert(QStringLiteral(":y"), year);
        }
        QSqlQuery q = m_db.exec(sql + QStringLiteral(" order by pla_datum desc, pla_id desc"), binds);
        while (q.next()) {
            const int row = DBGrid2->rowCount();
            DBGrid2->insertRow(row);
            const QSqlRecord rec = q.record();
            for (int c = 0; c < customerColumns().size(); ++c) {
                const CustomerColumn &col = customerColumns().at(c);
                auto *item = new QTableWidgetItem(shown(col, q.value(rec.indexOf(QLatin1String(col.column)))));
                if (c == 0) {
                    item->setData(Qt::UserRole, q.value(rec.indexOf(QStringLiteral("pla_id"))));
                    item->setData(Qt::UserRole + 1, q.value(rec.indexOf(QStringLiteral("pla_status"))));
                }
                DBGrid2->setItem(row, c, item);
            }
        }
    } catch (...) {
        platform::handleException(this);
    }
}

void TFKlantenRittenscherm::openRow(int row)
{
    QTableWidgetItem *item = DBGrid2->item(row, 0);
    if (!item)
        return;
    const int ride = item->data(Qt::UserRole).toInt();
    shell::HandOver &h = shell::session().handOver;
    h.isHistorieRit = false;
    h.isInstapritRit = false;
    if (item->data(Qt::UserRole + 1).toString() != QLatin1String("W")) {
        ToonRitopdracht(ride);
        return;
    }
    shell::openWindow(shell::WindowIds::Ritaanvraag, QStringLiteral("ritaanvraag"), this, ride);
    formateerRitstaatSQL();
}

} // namespace dispatch
