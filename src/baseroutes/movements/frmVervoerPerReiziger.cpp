#include "frmVervoerPerReiziger.h"

#include "../formhelpers.h"
#include "../weekdays.h"

#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/gridkit.h>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>

QPointer<baseroutes::TFVervoerPerReiziger> FVervoerPerReiziger;

namespace baseroutes {

namespace {

QButtonGroup *radios(QWidget *owner, QFormLayout *form, const QString &caption, const QStringList &items, int firstId)
{
    auto *box = new QGroupBox(owner);
    auto *layout = new QHBoxLayout(box);
    auto *group = new QButtonGroup(owner);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), box);
        group->addButton(b, firstId + i);
        layout->addWidget(b);
    }
    form->addRow(caption, box);
    return group;
}

bool ask(QWidget *parent, const QString &text, const QString &caption)
{
    return platform::askYesNo(parent, text, caption, true);
}

} // namespace

TFVervoerPerReiziger::TFVervoerPerReiziger(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FVervoerPerReiziger"));
    setWindowTitle(QStringLiteral("Onderhoud vervoersbewegingen per reiziger"));
    auto *layout = new QVBoxLayout(this);
    grid = new QTableWidget(0, 7, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Dag"), QStringLiteral("Vervoer"), QStringLiteral("Traject"), QStringLiteral("TK"),
                                     QStringLiteral("Ophaaladres"), QStringLiteral("Bestemming"), QStringLiteral("Actief")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    layout->addWidget(grid, 1);
    auto *tools = new QHBoxLayout;
    const auto tool = [&](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, platform::guardedSlot(this, slot));
        tools->addWidget(b);
        return b;
    };
    platform::addListMoves(this, tools, grid);
    tool(QStringLiteral("+"), QStringLiteral("Invoegen"), [this] { insertClick(); });
    tool(QStringLiteral("Opslaan"), QStringLiteral("Opslaan"), [this] { postClick(); });
    tool(QStringLiteral("Annuleren"), QStringLiteral("Annuleren"), [this] { showCurrent(); });
    tool(QStringLiteral("Vernieuwen"), QStringLiteral("Vernieuwen"), [this] { Openen(); });
    tool(QStringLiteral("KOPIE NAAR ALLE WERKDAGEN"), QStringLiteral("Kopieer vervoer naar alle werkdagen"), [this] { copyWorkdaysClick(); });
    tool(QStringLiteral("KOPIE NAAR ANDERE RICHTING"), QStringLiteral("Kopieer vervoer naar de andere richting"),
         [this] { copyDirectionClick(); });
    tool(QStringLiteral("VERWIJDER"), QStringLiteral("Verwijderen van deze vervoersbeweging"), [this] { deleteClick(); });
    layout->addLayout(tools);
    auto *form = new QFormLayout;
    Vervoersvorm = new platform::ValueCombo(this);
    Huisadres = new platform::ValueCombo(this);
    Locatie = new platform::ValueCombo(this);
    Tijdstip = new QTimeEdit(this);
    Tijdstip->setDisplayFormat(QStringLiteral("HH:mm"));
    form->addRow(QStringLiteral("Vervoersvorm"), Vervoersvorm);
    form->addRow(QStringLiteral("Huisadres"), Huisadres);
    form->addRow(QStringLiteral("Locatie"), Locatie);
    form->addRow(QStringLiteral("Tijdstip"), Tijdstip);
    QStringList days;
    for (int d = 0; d < kWeekdays; ++d)
        days << dayName(d);
    Dag = radios(this, form, QStringLiteral("Dag van de week"), days, 1);
    Reisrichting = radios(this, form, QStringLiteral("Reisrichting"),
                          {QStringLiteral("Naar de locatie"), QStringLiteral("Naar het huisadres")}, 0);
    Status = radios(this, form, QStringLiteral("Status"), {QStringLiteral("Niet actief"), QStringLiteral("Actief")}, 0);
    layout->addLayout(form);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { platform::guarded(this, [&] { showCurrent(); }); });
    resize(900, 600);
}

TFVervoerPerReiziger::~TFVervoerPerReiziger()
{
    if (FVervoerPerReiziger == this)
        FVervoerPerReiziger = nullptr;
}

void TFVervoerPerReiziger::Openen()
{
    for (auto [combo, choices] : {std::pair{Vervoersvorm, movementTransportForms(m_db, m_company, Debiteur)},
                                  std::pair{Huisadres, movementAddresses(m_db, m_company, Debiteur)},
                                  std::pair{Locatie, movementLocations(m_db, m_company)}}) {
        combo->clear();
        for (const platform::LookupItem &i : choices)
            combo->addChoice(i.key, i.text);
    }
    ADOVervoer = travellerMovements(m_db, m_company, Debiteur);
    const QSignalBlocker block(grid);
    grid->setRowCount(int(ADOVervoer.size()));
    for (int i = 0; i < ADOVervoer.size(); ++i) {
        const Movement &m = ADOVervoer.at(i);
        const QStringList cells{m.FakeDag(), m.vor_omschrijving, m.FakeRichting(), m.vpr_tijdstip.toString(QStringLiteral("HH:mm")),
                                m.FakeOphaaladres(), m.FakeBestemming(), m.FakeActief()};
        for (int c = 0; c < cells.size(); ++c)
            grid->setItem(i, c, new QTableWidgetItem(cells.at(c)));
    }
    grid->setCurrentCell(ADOVervoer.isEmpty() ? -1 : 0, 0);
    showCurrent();
}

int TFVervoerPerReiziger::currentRow() const
{
    const int row = grid->currentRow();
    return row >= 0 && row < ADOVervoer.size() ? row : -1;
}

void TFVervoerPerReiziger::showCurrent()
{
    const int row = currentRow();
    Movement m;
    m.vpr_rei_id = Debiteur;
    if (row >= 0)
        m = ADOVervoer.at(row);
    m_editing = m.vpr_id;
    Vervoersvorm->setValue(m.vpr_vpd_id);
    Huisadres->setValue(m.vpr_adr_id);
    Locatie->setValue(m.vpr_vas_id);
    Tijdstip->setTime(m.vpr_tijdstip);
    if (QAbstractButton *b = Dag->button(m.vpr_dag))
        b->setChecked(true);
    Reisrichting->button(m.vpr_type != 0 ? 1 : 0)->setChecked(true);
    Status->button(m.vpr_actief != 0 ? 1 : 0)->setChecked(true);
}

Movement TFVervoerPerReiziger::edited() const
{
    Movement m;
    m.vpr_id = m_editing;
    m.vpr_rei_id = Debiteur;
    m.vpr_vpd_id = Vervoersvorm->value().toInt();
    m.vpr_adr_id = Huisadres->value().toInt();
    m.vpr_vas_id = Locatie->value().toInt();
    m.vpr_tijdstip = Tijdstip->time();
    m.vpr_dag = qMax(1, Dag->checkedId());
    m.vpr_type = qMax(0, Reisrichting->checkedId());
    m.vpr_actief = qMax(0, Status->checkedId());
    return m;
}

void TFVervoerPerReiziger::insertClick()
{
    grid->clearSelection();
    m_editing = 0;
    Vervoersvorm->setValue(0);
    Huisadres->setValue(0);
    Locatie->setValue(0);
    Tijdstip->setTime(QTime(0, 0));
    Dag->button(1)->setChecked(true);
    Reisrichting->button(0)->setChecked(true);
    Status->button(1)->setChecked(true);
}

bool TFVervoerPerReiziger::postClick()
{
    const int id = saveMovement(m_db, m_company, edited());
    Openen();
    for (int i = 0; i < ADOVervoer.size(); ++i)
        if (ADOVervoer.at(i).vpr_id == id)
            grid->setCurrentCell(i, 0);
    return id > 0;
}

void TFVervoerPerReiziger::copyWorkdaysClick()
{
    // A copy is made of a stored movement, as the list shows it.
    const int row = currentRow();
    if (row < 0 || !ask(this, kCopyToWorkdaysQuestion, QStringLiteral("Aanmaken gegevens")))
        return;
    copyToWorkdays(m_db, m_company, ADOVervoer.at(row));
    Openen();
}

void TFVervoerPerReiziger::copyDirectionClick()
{
    const int row = currentRow();
    if (row < 0 || !ask(this, kCopyOtherDirectionQuestion, QStringLiteral("Aanmaken gegevens")))
        return;
    copyToOtherDirection(m_db, m_company, ADOVervoer.at(row));
    Openen();
}

void TFVervoerPerReiziger::deleteClick()
{
    const int row = currentRow();
    if (row < 0 || !ask(this, kDeleteMovementQuestion, QStringLiteral("Verwijderen gegevens")))
        return;
    deleteMovement(m_db, m_company, ADOVervoer.at(row).vpr_id);
    Openen();
}

} // namespace baseroutes
