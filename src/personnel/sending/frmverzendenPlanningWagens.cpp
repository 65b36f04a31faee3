#include "frmverzendenPlanningWagens.h"

#include "../listpage.h"

#include <shell/services.h>

#include <platform/exceptions.h>
#include <platform/ui/formkit.h>
#include <platform/ui/logo.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

QPointer<personnel::TFverzendenPlanningWagens> FverzendenPlanningWagens;

namespace personnel {

TFverzendenPlanningWagens::TFverzendenPlanningWagens(platform::Db &db, int company, const QString &userEmail,
                                                     QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FverzendenPlanningWagens"));
    setWindowTitle(QStringLiteral("Verzenden planning chauffeurs"));
    resize(720, 520);
    auto *outer = new QHBoxLayout(this);
    auto *layout = new QVBoxLayout;
    outer->addLayout(layout, 1);
    outer->addWidget(platform::copyBasislogo(this), 0, Qt::AlignTop);
    Panel1 = new QWidget(this);
    auto *period = new QFormLayout(Panel1);
    Start = dateEditor(this, QDate::currentDate());
    Tot = dateEditor(this, QDate::currentDate().addDays(7));
    period->addRow(QStringLiteral("Start"), Start);
    period->addRow(QStringLiteral("T/M"), Tot);
    layout->addWidget(Panel1);
    ExtraBCC = new QLineEdit(userEmail, this);
    auto *bcc = new QFormLayout;
    bcc->addRow(QStringLiteral("Kopie BCC zenden aan: "), ExtraBCC);
    layout->addLayout(bcc);
    auto *show = new QPushButton(QStringLiteral("Toon beschikbare chauffeurs"), this);
    layout->addWidget(show);
    grid = new QTableWidget(0, 2, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Verzenden"), QStringLiteral("Naam")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    layout->addWidget(grid, 1);
    Voortgang = new QProgressBar(this);
    Voortgang->setValue(0);
    layout->addWidget(Voortgang);
    auto *filter = new QHBoxLayout;
    FilterSubcentrale = new QCheckBox(QStringLiteral("Filter op subcentrale"), this);
    Subcentrale = new platform::ValueCombo(this);
    auto *rebuild = new QPushButton(QStringLiteral("?"), this);
    filter->addWidget(FilterSubcentrale);
    filter->addWidget(Subcentrale, 1);
    filter->addWidget(rebuild);
    layout->addLayout(filter);
    auto *buttons = new QHBoxLayout;
    BtnAlles = new QPushButton(QStringLiteral("Alles selecteren"), this);
    BtnGeen = new QPushButton(QStringLiteral("Selectie uitschakelen"), this);
    BtnFinish = new QPushButton(QStringLiteral("Planning opbouwen en verzenden"), this);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    buttons->addWidget(BtnAlles);
    buttons->addWidget(BtnGeen);
    buttons->addStretch();
    buttons->addWidget(BtnFinish);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // The company's active sub-centrals.
    Subcentrale->addChoice(0, QString());
    try {
        for (const platform::LookupItem &s : platform::readLookup(
                 db,
                 QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_bdr_id = :c"
                                " and sub_actief = 1 order by sub_omschrijving, sub_id"),
                 {{QStringLiteral(":c"), company}}))
            Subcentrale->addChoice(s.key, s.text);
    } catch (...) {
        platform::handleException(this);
    }

    connect(show, &QPushButton::clicked, this, &TFverzendenPlanningWagens::ToonBeschikbareChauffeurs);
    connect(rebuild, &QPushButton::clicked, this, &TFverzendenPlanningWagens::ToonBeschikbareChauffeurs);
    connect(BtnAlles, &QPushButton::clicked, this, &TFverzendenPlanningWagens::AllesSelecteren);
    connect(BtnGeen, &QPushButton::clicked, this, &TFverzendenPlanningWagens::SelectieUitschakelen);
    connect(BtnFinish, &QPushButton::clicked, this, &TFverzendenPlanningWagens::Finish);
    connect(close, &QPushButton::clicked, this, [this] {
        verzenden = false;
        reject();
    });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row) { toggle(row); });
    // The buttons that need the list follow it once a second, as the list may be built at any time.
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &TFverzendenPlanningWagens::buttonStates);
    m_timer->start(1000);
    buttonStates();
}

TFverzendenPlanningWagens::~TFverzendenPlanningWagens() = default;

void TFverzendenPlanningWagens::buttonStates()
{
    for (QPushButton *b : {BtnAlles, BtnGeen, BtnFinish})
        b->setEnabled(m_built);
}

void TFverzendenPlanningWagens::ToonBeschikbareChauffeurs()
{
    DriverSelection s;
    s.soort = soort;
    s.start = Start->date();
    s.tot = Tot->date();
    s.jaar = jaar;
    s.maand = maand;
    s.subcentrale = FilterSubcentrale->isChecked() ? Subcentrale->value().toInt() : 0;
    try {
        JvRoutes = driverCandidates(m_db, m_company, s);
    } catch (...) {
        platform::handleException(this);
        return;
    }
    m_built = true;
    showRows();
    buttonStates();
}

void TFverzendenPlanningWagens::showRows()
{
    grid->setRowCount(int(JvRoutes.size()));
    Voortgang->setRange(0, std::max(1, int(JvRoutes.size())));
    for (int r = 0; r < JvRoutes.size(); ++r) {
        Voortgang->setValue(r + 1);
        grid->setItem(
            r, 0,
            new QTableWidgetItem(JvRoutes[r].chf_actief == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee")));
        grid->setItem(r, 1, new QTableWidgetItem(JvRoutes[r].chf_zoeknaam));
    }
    Voortgang->setValue(0);
    if (!JvRoutes.isEmpty())
        grid->setCurrentCell(0, 0);
}

void TFverzendenPlanningWagens::AllesSelecteren()
{
    for (DriverCandidate &d : JvRoutes)
        d.chf_actief = 1;
    showRows();
}

void TFverzendenPlanningWagens::SelectieUitschakelen()
{
    for (DriverCandidate &d : JvRoutes)
        d.chf_actief = 0;
    showRows();
}

void TFverzendenPlanningWagens::toggle(int row)
{
    if (row < 0 || row >= JvRoutes.size())
        return;
    JvRoutes[row].chf_actief = JvRoutes[row].chf_actief == 1 ? 0 : 1;
    grid->item(row, 0)->setText(JvRoutes[row].chf_actief == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee"));
}

void TFverzendenPlanningWagens::Finish()
{
    if (!m_built)
        return;
    verzenden = true;
    accept();
}

} // namespace personnel
