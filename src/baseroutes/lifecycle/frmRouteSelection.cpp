#include "frmRouteSelection.h"

#include "activation.h"

#include "../routes/lookups.h"

#include <shell/services.h>

#include <platform/exceptions.h>
#include <platform/ui/formkit.h>
#include <platform/ui/logo.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

QPointer<baseroutes::TFRoutesActiveren> FRoutesActiveren;
QPointer<baseroutes::TFRoutesDeActiveren> FRoutesDeActiveren;
QPointer<baseroutes::TFRoutesDoorzetten> FRoutesDoorzetten;
QPointer<baseroutes::TFRoutesNormeren> FRoutesNormeren;

namespace baseroutes {

// ---- the working list ---------------------------------------------------------------------------

RouteSelectionModel::RouteSelectionModel(const QString &markTitle, bool withDates, QObject *parent)
    : QAbstractTableModel(parent), m_markTitle(markTitle), m_withDates(withDates)
{
}

void RouteSelectionModel::setRoutes(QList<ListedRoute> routes)
{
    beginResetModel();
    m_routes = std::move(routes);
    endResetModel();
}

void RouteSelectionModel::setMark(int row, int mark)
{
    if (row < 0 || row >= m_routes.size())
        return;
    m_routes[row].mark = mark;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void RouteSelectionModel::setAllMarks(int mark)
{
    for (int r = 0; r < m_routes.size(); ++r)
        setMark(r, mark);
}

int RouteSelectionModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_routes.size()); }
int RouteSelectionModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : (m_withDates ? 5 : 2); }

QVariant RouteSelectionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_routes.size())
        return {};
    const ListedRoute &r = m_routes.at(index.row());
    if (role == Qt::TextAlignmentRole && index.column() != 1)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    const QString date = QStringLiteral("dd-MM-yyyy");
    switch (index.column()) {
    case 0: return r.mark != 0 ? QStringLiteral("Ja") : QStringLiteral("Nee");
    case 1: return r.roo_omschrijving;
    case 2: return r.roo_start.toString(date);
    case 3: return r.roo_einde.toString(date);
    case 4: return r.roo_verwerkingsdatum.toString(date);
    default: return {};
    }
}

QVariant RouteSelectionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::FontRole && section == 0) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role != Qt::DisplayRole)
        return {};
    static const char *const titles[] = {"", "Omschrijving", "Startdatum", "Einddatum", "Verwerkingsdatum"};
    return section == 0 ? m_markTitle : QString::fromLatin1(titles[section]);
}

// ---- the dialog pattern ---------------------------------------------------------------------------

TRouteSelection::TRouteSelection(platform::Db &db, int company, Options options, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_options(std::move(options))
{
    setWindowTitle(m_options.caption);
    resize(760, 560);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_inputs = new QVBoxLayout;
    top->addLayout(m_inputs, 1);
    top->addWidget(platform::copyBasislogo(this), 0, Qt::AlignRight | Qt::AlignTop);
    layout->addLayout(top);
    auto *keyCaption = new QLabel(QStringLiteral("Zoeksleutel"), this);
    QFont bold = keyCaption->font();
    bold.setBold(true);
    keyCaption->setFont(bold);
    layout->addWidget(keyCaption);
    Zoeksleutel = new QLineEdit(this);
    Zoeksleutel->setObjectName(QStringLiteral("Zoeksleutel"));
    layout->addWidget(Zoeksleutel);
    JvRoutes = new RouteSelectionModel(m_options.markTitle, m_options.withDates, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(JvRoutes);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { toggleMark(i.row()); });
    layout->addWidget(DBGrid1, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);

    auto *tools = new QHBoxLayout;
    const auto button = [&](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, platform::guardedSlot(this, slot));
        tools->addWidget(b);
        return b;
    };
    if (m_options.subcentralFilter) {
        FilterOpSubcentrale = new QCheckBox(QStringLiteral("Filter op subcentrale"), this);
        FilterOpSubcentrale->setToolTip(QStringLiteral("Filter op subcentrale"));
        DBLookupComboBox1 = new platform::ValueCombo(this);
        for (const platform::LookupItem &i : subcentralChoices(db, company))
            DBLookupComboBox1->addChoice(i.key, i.text);
        tools->addWidget(FilterOpSubcentrale);
        tools->addWidget(DBLookupComboBox1);
        SpeedButton1 = button(QStringLiteral("?"), QStringLiteral("Activeer de filter"), [this] { BtnZoomInClick(); });
    }
    BtnZoomIn = button(m_options.zoomCaption, m_options.zoomHint, [this] { BtnZoomInClick(); });
    BtnOK = button(QStringLiteral("Alles selecteren"), QStringLiteral("Alles selecteren"), [this] { BtnOKClick(); });
    BtnCancel = button(QStringLiteral("Selectie uitschakelen"), QStringLiteral("Selectie uitschakelen"),
                       [this] { BtnCancelClick(); });
    tools->addStretch();
    BtnFinish = button(m_options.finishCaption, m_options.finishHint, [this] { BtnFinishClick(); });
    BtnSluit = button(QStringLiteral("Sluiten"), QStringLiteral("Sluit venster"), [this] { reject(); });
    layout->addLayout(tools);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    Timer1Timer();
}

TRouteSelection::~TRouteSelection() = default;

RouteSearch TRouteSelection::search() const
{
    RouteSearch s;
    s.key = Zoeksleutel->text();
    // With the filter on and no choice made, the list's first sub-central counts.
    if (FilterOpSubcentrale && FilterOpSubcentrale->isChecked() && DBLookupComboBox1->count() > 0)
        s.subcentral = (DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->value()
                                                                : DBLookupComboBox1->itemData(0))
                           .toInt();
    return s;
}

void TRouteSelection::BtnZoomInClick()
{
    m_open = false;
    JvRoutes->setRoutes({});
    const QList<ListedRoute> found = searchRoutes(m_db, m_company, currentList(), search());
    ProgressBar1->setMaximum(int(found.size()));
    ProgressBar1->setValue(0);
    QList<ListedRoute> listed;
    for (const ListedRoute &r : found) {
        listed << r;
        ProgressBar1->setValue(ProgressBar1->value() + 1);
    }
    JvRoutes->setRoutes(listed);
    m_open = true;
    ProgressBar1->setValue(0);
    Timer1Timer();
}

void TRouteSelection::toggleMark(int row)
{
    if (row >= 0 && row < JvRoutes->rowCount())
        JvRoutes->setMark(row, JvRoutes->routes().at(row).mark == 0 ? 1 : 0);
}

void TRouteSelection::BtnOKClick() { JvRoutes->setAllMarks(1); }
void TRouteSelection::BtnCancelClick() { JvRoutes->setAllMarks(0); }

void TRouteSelection::Timer1Timer()
{
    BtnOK->setEnabled(m_open);
    BtnCancel->setEnabled(m_open);
    // Acting on no list is refused by the button itself: it waits for a search.
    BtnFinish->setEnabled(m_open);
    BtnZoomIn->setEnabled(m_options.repeatSearch || !m_open);
}

QList<int> TRouteSelection::markedRoutes() const
{
    QList<int> ids;
    for (const ListedRoute &r : JvRoutes->routes())
        if (r.mark == 1)
            ids << r.roo_id;
    return ids;
}

QList<int> TRouteSelection::listedRoutes() const
{
    QList<int> ids;
    for (const ListedRoute &r : JvRoutes->routes())
        ids << r.roo_id;
    return ids;
}

void TRouteSelection::BtnFinishClick()
{
    if (!m_open)
        return;
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximum(JvRoutes->rowCount());
    finish();
    ProgressBar1->setValue(0);
}

// ---- the dialogs ------------------------------------------------------------------------------------

namespace {

QDateEdit *dateEdit(QWidget *parent, const QDate &date, const QString &format)
{
    auto *e = new QDateEdit(date, parent);
    e->setCalendarPopup(true);
    e->setDisplayFormat(format);
    return e;
}

void progress(QProgressBar *bar)
{
    bar->setValue(bar->value() + 1);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TFRoutesActiveren::TFRoutesActiveren(platform::Db &db, int company, QWidget *parent)
    : TRouteSelection(db, company,
                      {.caption = QStringLiteral("Routes activeren"), .list = RouteList::Activate,
                       .zoomCaption = QStringLiteral("Toon beschikbare routes"), .zoomHint = QStringLiteral("Toon beschikbare routes"),
                       .markTitle = QStringLiteral("Activeren"), .finishCaption = QStringLiteral("Inschakelen en afsluiten"),
                       .finishHint = QStringLiteral("Routes inschakelen en afsluiten"), .subcentralFilter = true},
                      parent)
{
    setObjectName(QStringLiteral("FRoutesActiveren"));
    auto *form = new QFormLayout;
    StartDatum = dateEdit(this, QDate::currentDate(), QStringLiteral("dd/MM/yyyy"));
    Einde = dateEdit(this, QDate::currentDate().addDays(14), QStringLiteral("dd/MM/yyyy"));
    form->addRow(QStringLiteral("Inschakelen vanaf:"), StartDatum);
    form->addRow(QStringLiteral("Inschakelen tot:"), Einde);
    inputs()->addLayout(form);
}

void TFRoutesActiveren::finish()
{
    activateRoutes(m_db, m_company, markedRoutes(), StartDatum->date(), Einde->date(), [this](int) { progress(ProgressBar1); });
    shell::host().ZorvanPOPUP(QStringLiteral("Groepsvervoer"), QStringLiteral("Route(s) werden ingeschakeld"));
    accept();
}

TFRoutesDeActiveren::TFRoutesDeActiveren(platform::Db &db, int company, QWidget *parent)
    : TRouteSelection(db, company,
                      {.caption = QStringLiteral("Routes uitschakelen"), .list = RouteList::Deactivate,
                       .zoomCaption = QStringLiteral("Toon actieve routes"), .zoomHint = QStringLiteral("Toon actieve routes"),
                       .markTitle = QStringLiteral("Uitschakelen"), .finishCaption = QStringLiteral("Uitschakelen en afsluiten"),
                       .finishHint = QStringLiteral("Geselecteerde routes uitschakelen en afsluiten"), .subcentralFilter = true},
                      parent)
{
    setObjectName(QStringLiteral("FRoutesDeActiveren"));
    Bewaren = new QCheckBox(QStringLiteral("Planning chauffeurs groene planning bewaren"), this);
    Bewaren->setChecked(true);
    inputs()->addWidget(Bewaren);
}

void TFRoutesDeActiveren::finish()
{
    const QList<int> marked = markedRoutes();
    deactivateRoutes(m_db, m_company, listedRoutes(), QSet<int>(marked.cbegin(), marked.cend()), Bewaren->isChecked(),
                     [this](int) { progress(ProgressBar1); });
    shell::host().ZorvanPOPUP(QStringLiteral("Groepsvervoer"), QStringLiteral("Route(s) werden uitgeschakeld"));
    accept();
}

TFRoutesDoorzetten::TFRoutesDoorzetten(platform::Db &db, int company, QWidget *parent)
    : TRouteSelection(db, company,
                      {.caption = QStringLiteral("Routes doorzetten tot verwerkingsdatum"), .list = RouteList::ContinueActive,
                       .zoomCaption = QStringLiteral("Toon beschikbare routes"), .zoomHint = QStringLiteral("Toon beschikbare routes"),
                       .markTitle = QStringLiteral("Activeren"), .finishCaption = QStringLiteral("Doorzetten en afsluiten"),
                       .finishHint = QStringLiteral("Routes inschakelen en afsluiten"), .withDates = true,
                       .repeatSearch = true},
                      parent)
{
    setObjectName(QStringLiteral("FRoutesDoorzetten"));
    auto *form = new QFormLayout;
    StartDatum = dateEdit(this, QDate::currentDate(), QStringLiteral("dd-MM-yyyy"));
    DateTimePicker1 = dateEdit(this, QDate::currentDate().addDays(14), QStringLiteral("dd-MM-yyyy"));
    form->addRow(QStringLiteral("Startdatum"), StartDatum);
    form->addRow(QStringLiteral("Verwerken tot"), DateTimePicker1);
    inputs()->addLayout(form);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(new QLabel(QStringLiteral("Soort routes"), this));
    SoortRoutes = new QButtonGroup(this);
    const char *const items[] = {"Niet actieve routes", "Actieve routes", "Gewijzigde routes"};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(QString::fromUtf8(items[i]), this);
        SoortRoutes->addButton(b, i);
        kinds->addWidget(b);
    }
    SoortRoutes->button(1)->setChecked(true);
    inputs()->addLayout(kinds);
}

RouteList TFRoutesDoorzetten::currentList() const
{
    switch (SoortRoutes->checkedId()) {
    case 0: return RouteList::ContinueInactive;
    case 2: return RouteList::ContinueChanged;
    default: return RouteList::ContinueActive;
    }
}

void TFRoutesDoorzetten::finish()
{
    QHash<int, QString> names;
    for (const ListedRoute &r : JvRoutes->routes())
        names.insert(r.roo_id, r.roo_omschrijving);
    continueRoutes(m_db, m_company, markedRoutes(), SoortRoutes->checkedId(), StartDatum->date(), DateTimePicker1->date(),
                   [&](int rooId) {
                       shell::host().ZorvanPOPUP(kRouteStatusCaption, names.value(rooId) + QStringLiteral(" werd ingeschakeld"));
                       progress(ProgressBar1);
                   });
    shell::host().ZorvanPOPUP(QStringLiteral("Groepsvervoer"), QStringLiteral("Route(s) werden doorgezet en ingeschakeld"));
    accept();
}

TFRoutesNormeren::TFRoutesNormeren(platform::Db &db, int company, QWidget *parent)
    : TRouteSelection(db, company,
                      {.caption = QStringLiteral("Routes normeren"), .list = RouteList::Norming,
                       .zoomCaption = QStringLiteral("Toon te normeren routes"), .zoomHint = QStringLiteral("Toon actieve routes"),
                       .markTitle = QStringLiteral("Normeren"), .finishCaption = QStringLiteral("Normeren en afsluiten"),
                       .finishHint = QStringLiteral("Geselecteerde routes normeren en afsluiten")},
                      parent)
{
    setObjectName(QStringLiteral("FRoutesNormeren"));
}

void TFRoutesNormeren::finish()
{
    Timer1->stop();
    wegaannormeren = true;
    accept();
}

} // namespace baseroutes
