#include "frmVerzendenOpdrachtgever.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/gridkit.h>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>

namespace dispatch {

QPointer<TFVerzendenOpdrachtgever> FVerzendenOpdrachtgever;

TFVerzendenOpdrachtgever::TFVerzendenOpdrachtgever(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FVerzendenOpdrachtgever"));
    setWindowTitle(QStringLiteral("Realiteitsvelden selectie doorsturen aan opdrachtgever"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    const auto date = [this](const char *name, const QDate &day) {
        auto *e = new QDateEdit(day, this);
        e->setObjectName(QString::fromLatin1(name));
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        return e;
    };
    const auto button = [this](QBoxLayout *row, const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    StartDatum = date("StartDatum", QDate::currentDate().addDays(-14));
    DateTimePicker1 = date("DateTimePicker1", QDate::currentDate());
    top->addWidget(new QLabel(QStringLiteral("Startdatum"), this));
    top->addWidget(StartDatum);
    top->addWidget(new QLabel(QStringLiteral("Verwerken tot"), this));
    top->addWidget(DateTimePicker1);
    top->addWidget(new QLabel(QStringLiteral("Opdrachtgever"), this));
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    QSqlQuery q = db.exec(QStringLiteral("select ebr_code, ebr_omschrijving from externebronnen order by ebr_omschrijving"));
    while (q.next())
        DBLookupComboBox1->addItem(q.value(1).toString(), q.value(0));
    top->addWidget(DBLookupComboBox1);
    BtnZoomIn = button(top, "BtnZoomIn", QStringLiteral("Zoek"));
    BtnZoomIn->setToolTip(QStringLiteral("Toon beschikbare ritten"));
    BtnOK = button(top, "BtnOK", QStringLiteral("Alles selecteren"));
    BtnCancel = button(top, "BtnCancel", QStringLiteral("Selectie uitschakelen"));
    BtnOK->setEnabled(false);
    BtnCancel->setEnabled(false);
    layout->addLayout(top);
    auto *choices = new QHBoxLayout;
    // Two radio groups of three items side by side.
    const auto group = [this, choices](const char *name, const QString &caption, const QStringList &items, int checked) {
        auto *box = new QGroupBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        auto *row = new QHBoxLayout(box);
        auto *g = new QButtonGroup(box);
        for (int i = 0; i < items.size(); ++i) {
            auto *b = new QRadioButton(items.at(i), box);
            g->addButton(b, i);
            row->addWidget(b);
        }
        g->button(checked)->setChecked(true);
        choices->addWidget(box);
        return g;
    };
    SoortRitstaten = group("SoortRitstaten", QStringLiteral("Soort ritstaten"),
                           {QStringLiteral("Openstaand"), QStringLiteral("Afgesloten"), QStringLiteral("Alles")}, 0);
    Soortritten = group("Soortritten", QStringLiteral("Soort ritten"),
                        {QStringLiteral("Instaptijden (simulatie)"), QStringLiteral("Uitstaptijden (simulatie)"),
                         QStringLiteral("Administratie")},
                        2);
    choices->addStretch();
    layout->addLayout(choices);
    ProgressBar1 = new QProgressBar(this);
    layout->addWidget(ProgressBar1);
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    platform::setupListGrid(DBGrid1, {QStringLiteral("Activeren"), QStringLiteral("S"), QStringLiteral("Startdatum"),
                                      QStringLiteral("Reiziger"), QStringLiteral("Ophaaladres"), QStringLiteral("Bestemming")});
    layout->addWidget(DBGrid1, 1);
    auto *bottom = new QHBoxLayout;
    BtnFinish = button(bottom, "BtnFinish", QStringLiteral("Verzenden aan opdrachtgever en afsluiten"));
    bottom->addStretch();
    BtnSluit = button(bottom, "BtnSluit", QStringLiteral("Sluiten"));
    layout->addLayout(bottom);
    // Nothing to send before a search.
    BtnFinish->setEnabled(false);
    resize(1000, 600);
    connect(BtnZoomIn, &QPushButton::clicked, this, &TFVerzendenOpdrachtgever::BtnZoomInClick);
    connect(BtnFinish, &QPushButton::clicked, this, &TFVerzendenOpdrachtgever::BtnFinishClick);
    connect(BtnSluit, &QPushButton::clicked, this, &QDialog::reject);
    const auto markAll = [this](bool on) {
        for (planningroutes::ClientRide &r : rows)
            r.roo_actief = on;
        showRows();
    };
    connect(BtnOK, &QPushButton::clicked, this, [markAll] { markAll(true); });
    connect(BtnCancel, &QPushButton::clicked, this, [markAll] { markAll(false); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row >= 0 && row < rows.size()) {
            rows[row].roo_actief = !rows[row].roo_actief;
            showRows();
            DBGrid1->setCurrentCell(row, 0);
        }
    });
}

void TFVerzendenOpdrachtgever::showRows()
{
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const planningroutes::ClientRide &r = rows[i];
        const QStringList cells{r.FakeActief(), r.roo_status, r.roo_start.toString(QStringLiteral("dd-MM-yyyy HH:mm")),
                                r.roo_naam_reiziger, r.roo_van, r.roo_naar};
        for (int c = 0; c < cells.size(); ++c)
            DBGrid1->setItem(i, c, platform::gridCell(cells[c]));
    }
}

void TFVerzendenOpdrachtgever::BtnZoomInClick()
{
    rows.clear();
    try {
        rows = planningroutes::clientRides(m_db, m_company, DBLookupComboBox1->currentData().toString(), StartDatum->date(),
                                           DateTimePicker1->date(), planningroutes::SheetState(SoortRitstaten->checkedId()));
    } catch (...) {
        platform::handleException(this);
    }
    listOpen = true;
    for (QPushButton *b : {BtnOK, BtnCancel, BtnFinish})
        b->setEnabled(true);
    ProgressBar1->setMaximum(int(rows.size()));
    showRows();
    ProgressBar1->reset();
}

void TFVerzendenOpdrachtgever::BtnFinishClick()
{
    if (!listOpen)
        return;
    try {
        planningroutes::sendClientEvents(m_db, rows, planningroutes::EventKind(Soortritten->checkedId()));
    } catch (...) {
        platform::handleException(this);
        return;
    }
    shell::host().ZorvanPOPUP(QStringLiteral("Koppelingen"), QStringLiteral("Ritten werden verzonden aan koppeling"));
    ProgressBar1->reset();
    accept();
}

} // namespace dispatch
