#include "frmRoutesMaken.h"

#include <intake/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/gridkit.h>

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

namespace dispatch {

QPointer<TFRoutesMaken> FRoutesMaken;
QPointer<TFRoutesOpzoeken> FRoutesOpzoeken;

namespace {

const QStringList kSortItems{QStringLiteral("Op datum en tijdstip"), QStringLiteral("Op postcode ophaaladres"),
                             QStringLiteral("Op postcode bestemmingsadres"), QStringLiteral("Op stad ophaaladres"),
                             QStringLiteral("Op stad bestemming")};

QPushButton *button(QWidget *owner, QBoxLayout *row, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, owner);
    b->setObjectName(QString::fromLatin1(name));
    row->addWidget(b);
    return b;
}

void addFilters(QWidget *owner, QBoxLayout *row, platform::Db &db, RouteListFilters &f, const QString &checkCaption)
{
    f.DBLookupComboBox2 = new QComboBox(owner);
    f.DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    QSqlQuery q = db.exec(QStringLiteral("select vor_id, vor_omschrijving from vervoersvormen order by vor_omschrijving"));
    while (q.next())
        f.DBLookupComboBox2->addItem(q.value(1).toString(), q.value(0));
    f.VV = new QCheckBox(checkCaption, owner);
    f.VV->setObjectName(QStringLiteral("VV"));
    f.VV->setToolTip(QStringLiteral("Vervoersvormen betrekken in selectie"));
    f.sorteer = new QComboBox(owner);
    f.sorteer->setObjectName(QStringLiteral("sorteer"));
    f.sorteer->setToolTip(QStringLiteral("Sorteer methode"));
    f.sorteer->addItems(kSortItems);
    row->addWidget(f.DBLookupComboBox2);
    row->addWidget(f.VV);
    row->addWidget(new QLabel(QStringLiteral("Sorteer methode"), owner));
    row->addWidget(f.sorteer);
}

void fill(QTableWidget *grid, const QList<QStringList> &rows)
{
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid->setItem(r, c, platform::gridCell(rows[r][c]));
}

QStringList cells(const planningroutes::Candidate &c)
{
    return {c.pla_datumtijd.toString(QStringLiteral("dd-MM HH:mm")), c.pla_soortvervoer, QString::number(c.pla_lopers),
            QString::number(c.pla_rollers), c.pla_ophstraat, c.pla_besstraat, c.pla_naam_reiziger, c.pla_opmerking};
}

} // namespace

std::optional<QString> RouteListFilters::form() const
{
    if (!VV->isChecked() || DBLookupComboBox2->count() == 0)
        return std::nullopt;
    return DBLookupComboBox2->currentData().toString();
}

planningroutes::SortBy RouteListFilters::sort() const
{
    return planningroutes::SortBy(qBound(0, sorteer->currentIndex(), 4));
}

TFRoutesMaken::TFRoutesMaken(platform::Db &db, int company, QWidget *parent) : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FRoutesMaken"));
    setWindowTitle(QStringLiteral("Routes samenstellen vanuit de planning"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Selectiedatum"), this));
    DateTimePicker1 = new QDateEdit(QDate::currentDate(), this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setToolTip(QStringLiteral("Selecteer de datum"));
    top->addWidget(DateTimePicker1);
    BtnZoomIn = button(this, top, "BtnZoomIn", QStringLiteral("Toon beschikbare ritten"));
    BtnOK = button(this, top, "BtnOK", QStringLiteral("Alles selecteren"));
    BtnCancel = button(this, top, "BtnCancel", QStringLiteral("Selectie uitschakelen"));
    BtnPost = button(this, top, "BtnPost", QStringLiteral("Selecteer"));
    addFilters(this, top, db, filters, QString());
    layout->addLayout(top);
    progress = new QProgressBar(this);
    layout->addWidget(progress);
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    platform::setupListGrid(DBGrid1, {QStringLiteral(" "), QStringLiteral("Activeren"), QStringLiteral("Tijdstip klant"),
                                      QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("R"),
                                      QStringLiteral("Ophaaladres"), QStringLiteral("Bestemming"), QStringLiteral("Reiziger"),
                                      QStringLiteral("Opmerking")});
    DBGrid1->setColumnWidth(0, 22);
    layout->addWidget(DBGrid1, 1);
    auto *bottom = new QHBoxLayout;
    BtnFinish = button(this, bottom, "BtnFinish", QStringLiteral("Combineren van de geselecteerde ritten"));
    BtnFinish1 = button(this, bottom, "BtnFinish1", QStringLiteral("Startpunt route"));
    bottom->addStretch();
    BtnSluit = button(this, bottom, "BtnSluit", QStringLiteral("Sluiten"));
    layout->addLayout(bottom);
    resize(1000, 600);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    auto enable = [this] {
        for (QPushButton *b : {BtnOK, BtnCancel, BtnPost, BtnFinish1, BtnFinish})
            b->setEnabled(listOpen);
    };
    connect(Timer1, &QTimer::timeout, this, enable);
    Timer1->start();
    enable();
    connect(BtnZoomIn, &QPushButton::clicked, this, &TFRoutesMaken::BtnZoomInClick);
    connect(filters.sorteer, &QComboBox::currentIndexChanged, this, [this] {
        if (listOpen)
            BtnZoomInClick();
    });
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        list.selectAll(true);
        showRows();
    });
    connect(BtnCancel, &QPushButton::clicked, this, [this] {
        list.selectAll(false);
        showRows();
    });
    auto toggle = [this] {
        list.toggle(currentRow());
        showRows();
    };
    connect(BtnPost, &QPushButton::clicked, this, toggle);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, toggle);
    connect(BtnFinish1, &QPushButton::clicked, this, [this] {
        list.markStart(currentRow());
        showRows();
    });
    connect(BtnFinish, &QPushButton::clicked, this, &TFRoutesMaken::BtnFinishClick);
    connect(BtnSluit, &QPushButton::clicked, this, &QDialog::reject);
}

TFRoutesMaken::~TFRoutesMaken() = default;

int TFRoutesMaken::currentRow() const
{
    return DBGrid1->currentRow();
}

void TFRoutesMaken::showRows()
{
    const int row = DBGrid1->currentRow();
    QList<QStringList> rows;
    for (const planningroutes::Candidate &c : list.rows)
        rows << (QStringList{c.FakeStartRit(), c.FakeAktief()} + cells(c));
    fill(DBGrid1, rows);
    if (row >= 0 && row < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(row, 0);
}

void TFRoutesMaken::BtnZoomInClick()
{
    try {
        list = {};
        list.rows = planningroutes::composeCandidates(m_db, m_company, DateTimePicker1->date(), filters.form(), filters.sort());
    } catch (...) {
        platform::handleException(this);
    }
    listOpen = true;
    for (QPushButton *b : {BtnOK, BtnCancel, BtnPost, BtnFinish1, BtnFinish})
        b->setEnabled(true);
    progress->setMaximum(int(list.rows.size()));
    showRows();
    progress->reset();
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
}

void TFRoutesMaken::BtnFinishClick()
{
    const planningroutes::ComposeList::Composition c = list.composition();
    if (!c.refusal.isEmpty()) {
        platform::showMessage(this, {.kind = platform::MessageKind::Information, .caption = QStringLiteral("Controle gegevens"),
                                     .text = c.refusal});
        return;
    }
    try {
        const intake::RouteWrite w = intake::composeRoute(m_db, m_company, c.head, c.members);
        if (!w.ok) {
            platform::warning(this, w.refusal, QStringLiteral("Controle gegevens"));
            BtnZoomInClick();
            return;
        }
    } catch (...) {
        platform::handleException(this);
        return;
    }
    shell::host().ZorvanPOPUP(QStringLiteral("Planning"), QStringLiteral("Route werd aangemaakt en in de agenda geplaatst"));
    progress->reset();
    accept();
}

TFRoutesOpzoeken::TFRoutesOpzoeken(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FRoutesOpzoeken"));
    setWindowTitle(QStringLiteral("Ritopdracht toevoegen aan een route"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    EnkelPlanningWagen = new QCheckBox(QStringLiteral("Enkel voor planning voor dezelfde wagen"), this);
    EnkelPlanningWagen->setObjectName(QStringLiteral("EnkelPlanningWagen"));
    top->addWidget(EnkelPlanningWagen);
    BtnZoomIn = button(this, top, "BtnZoomIn", QStringLiteral("Toon beschikbare routes"));
    BtnPost = button(this, top, "BtnPost", QStringLiteral("Selecteer"));
    addFilters(this, top, db, filters, QStringLiteral("Filter"));
    layout->addLayout(top);
    progress = new QProgressBar(this);
    layout->addWidget(progress);
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    platform::setupListGrid(DBGrid1, {QStringLiteral("Selectie"), QStringLiteral("Wagen"), QStringLiteral("Tijdstip"),
                                      QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("R"),
                                      QStringLiteral("Ophaaladres"), QStringLiteral("Bestemming"),
                                      QStringLiteral("Reiziger / Chauffeur"), QStringLiteral("Opmerking")});
    layout->addWidget(DBGrid1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    BtnSluit = button(this, bottom, "BtnSluit", QStringLiteral("Sluiten"));
    layout->addLayout(bottom);
    resize(1000, 600);
    BtnPost->setEnabled(false);
    connect(BtnZoomIn, &QPushButton::clicked, this, &TFRoutesOpzoeken::BtnZoomInClick);
    connect(BtnPost, &QPushButton::clicked, this, &TFRoutesOpzoeken::BtnPostClick);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFRoutesOpzoeken::BtnPostClick);
    connect(BtnSluit, &QPushButton::clicked, this, &QDialog::reject);
}

TFRoutesOpzoeken::~TFRoutesOpzoeken() = default;

void TFRoutesOpzoeken::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!BtnPost->isEnabled())
        BtnZoomInClick();
}

void TFRoutesOpzoeken::BtnZoomInClick()
{
    try {
        rows = planningroutes::routeHeadsNear(m_db, m_company, datum, EnkelPlanningWagen->isChecked() ? wagen : 0,
                                              filters.form(), filters.sort());
    } catch (...) {
        platform::handleException(this);
    }
    QList<QStringList> shown;
    for (const planningroutes::Candidate &c : rows)
        shown << (QStringList{QString::number(c.pla_route), QString::number(c.pla_planning_kavri)} + cells(c));
    fill(DBGrid1, shown);
    BtnPost->setEnabled(true);
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
}

void TFRoutesOpzoeken::BtnPostClick()
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= rows.size())
        return;
    route = rows[row].pla_route;
    if (route == 0) {
        platform::checkFailed(this, QStringLiteral("Selecteer eerst route om te koppelen"));
        return;
    }
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de rit op te nemen in deze route?"),
                            QStringLiteral("Route onderdeel toevoegen")))
        return;
    try {
        const intake::RouteWrite w = intake::addRideToRoute(m_db, m_company, route, ritnummer, {});
        if (!w.ok) {
            platform::checkFailed(this, w.refusal);
            return;
        }
    } catch (...) {
        platform::handleException(this);
        return;
    }
    shell::host().ZorvanPOPUP(QStringLiteral("Planning"), QStringLiteral("Route werd aangemaakt en in de agenda geplaatst"));
    accept();
}

} // namespace dispatch
