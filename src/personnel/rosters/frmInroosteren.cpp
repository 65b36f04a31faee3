#include "frmInroosteren.h"

#include "rosterstore.h"

#include "../listpage.h"

#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/recordmodel.h>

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
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

QPointer<personnel::TFInroosteren> FInroosteren;

namespace personnel {

TFInroosteren::TFInroosteren(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::Dialog | Qt::WindowStaysOnTopHint), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FInroosteren"));
    setWindowTitle(QStringLiteral("Inroosteren personeel"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    auto *page = new QWidget(pages);
    auto *layout = new QVBoxLayout(page);
    pages->addTab(page, QStringLiteral("Rooster instellingen"));
    outer->addWidget(pages);

    auto *form = new QFormLayout;
    const QDate today = QDate::currentDate();
    Startdatum = dateEditor(page, today.addDays(1));
    Einddatum = dateEditor(page, today.addDays(14));
    form->addRow(QStringLiteral("Startdatum"), Startdatum);
    form->addRow(QStringLiteral("Einddatum"), Einddatum);
    const auto numberRow = [&](QLineEdit *&edit, const QString &caption, void (TFInroosteren::*choose)()) {
        edit = new QLineEdit(page);
        auto *row = new QHBoxLayout;
        row->addWidget(edit, 1);
        auto *pick = new QPushButton(QStringLiteral("..."), page);
        connect(pick, &QPushButton::clicked, this, choose);
        row->addWidget(pick);
        form->addRow(caption, row);
    };
    numberRow(Vanaf, QStringLiteral("Personeelsnummer vanaf"), &TFInroosteren::KiesVanaf);
    numberRow(tm, QStringLiteral("Personeelsnummer t/m"), &TFInroosteren::KiesTm);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Personeelsgroep"), page));
    DBGrid1 = new QTableView(page);
    m_groups = new platform::RecordModel(DBGrid1);
    m_groups->setColumns({{QStringLiteral("bug_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    DBGrid1->setModel(m_groups);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);
    Zieken = new QCheckBox(QStringLiteral("Roosters aanmaken voor zieken (status ziek gemeld)"), page);
    AllesVerwijderen = new QCheckBox(QStringLiteral("Alle bestaande roosters verwijderen voor de toekomst"), page);
    AllesVerwijderen->setChecked(true);
    wt = new QCheckBox(QStringLiteral("Werktijden planning aanpassen tijdens verwerking roosters"), page);
    wt->setChecked(true);
    dp = new QCheckBox(QStringLiteral("Dagplanning wagens aanpassen tijdens verwerking roosters"), page);
    dp->setChecked(true);
    for (QCheckBox *box : {Zieken, AllesVerwijderen, wt, dp})
        layout->addWidget(box);
    BtnDoorgaan = new QPushButton(QStringLiteral("DOORGAAN"), page);
    layout->addWidget(BtnDoorgaan);
    auto *statusRow = new QHBoxLayout;
    StatusLabel = new QLabel(QStringLiteral("Status: "), this);
    Status = new QLabel(this);
    Voortgang = new QProgressBar(this);
    statusRow->addWidget(StatusLabel);
    statusRow->addWidget(Status, 1);
    outer->addLayout(statusRow);
    outer->addWidget(Voortgang);
    for (QWidget *w : std::initializer_list<QWidget *>{StatusLabel, Status, Voortgang})
        w->hide();
    connect(BtnDoorgaan, &QPushButton::clicked, this, &TFInroosteren::Doorgaan);

    // FormShow: the groups, and the company's whole range of active staff numbers.
    try {
        platform::RecordSet groups;
        groups.fields = {QStringLiteral("bug_id"), QStringLiteral("bug_omschrijving")};
        for (const platform::LookupItem &g : staffGroups(db))
            groups.rows.append({g.key, g.text});
        m_groups->setRecords(groups);
        if (m_groups->rowCount() > 0)
            DBGrid1->selectRow(0);
        const auto [low, high] = activeStaffNumbers(db, company);
        Vanaf->setText(QString::number(low));
        tm->setText(QString::number(high));
    } catch (...) {
        platform::handleException(this);
    }
}

int TFInroosteren::groupId() const
{
    const QModelIndex at = DBGrid1->currentIndex();
    return at.isValid() ? m_groups->value(at.row(), QStringLiteral("bug_id")).toInt() : 0;
}

QString TFInroosteren::groupName() const
{
    const QModelIndex at = DBGrid1->currentIndex();
    return at.isValid() ? m_groups->value(at.row(), QStringLiteral("bug_omschrijving")).toString() : QString();
}

void TFInroosteren::chooseNumber(QLineEdit *into)
{
    platform::RecordSet staff;
    try {
        staff = activeStaff(m_db, m_company);
    } catch (...) {
        return platform::handleException(this);
    }
    platform::ItemRequest request{QStringLiteral("Zoeken"), QStringLiteral("Voer de naam in"), {}};
    for (int r = 0; r < staff.rows.size(); ++r)
        request.items << staff.value(r, QStringLiteral("chf_naam")).toString();
    if (const std::optional<qsizetype> at = platform::askItemRow(this, request))
        into->setText(staff.value(int(*at), QStringLiteral("chf_kavri")).toString());
}

void TFInroosteren::KiesVanaf() { chooseNumber(Vanaf); }

void TFInroosteren::KiesTm() { chooseNumber(tm); }

void TFInroosteren::Doorgaan()
{
    rostering::Request r;
    r.Startdatum = Startdatum->date();
    r.Einddatum = Einddatum->date();
    r.Vanaf = Vanaf->text();
    r.tm = tm->text();
    r.bug_id = groupId();
    r.bug_omschrijving = groupName();
    r.Zieken = Zieken->isChecked();
    r.AllesVerwijderen = AllesVerwijderen->isChecked();
    r.wt = wt->isChecked();
    r.dp = dp->isChecked();
    const auto check = [this](const QString &text) {
        platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Controle gegevens"), text,
                                     platform::Button::Ok, platform::Button::Ok});
    };
    if (r.bug_id == 0)
        return check(QStringLiteral("Selecteer eerst geldige personeelsgroep"));
    const rostering::RequestCheck checked = rostering::checkRequest(r, QDate::currentDate());
    for (const QString &w : checked.warnings)
        check(w);
    if (checked.refusal)
        return check(*checked.refusal);
    if (platform::showMessage(this, {platform::MessageKind::Question, QStringLiteral("Controle gegevens"),
                                     rostering::runQuestion(r.bug_omschrijving),
                                     platform::Button::Yes | platform::Button::No, platform::Button::No})
        != platform::Button::Yes)
        return;
    StatusLabel->show();
    Status->show();
    Voortgang->show();
    Voortgang->setValue(0);
    RunProgress progress;
    progress.started = [this](int staff) { Voortgang->setMaximum(std::max(1, staff)); };
    progress.status = [this](const QString &text) { Status->setText(text); };
    progress.advanced = [this](int done) {
        Voortgang->setValue(done);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    try {
        runRostering(m_db, m_company, r, progress);
    } catch (...) {
        // The run is undone as a whole; its progress stays in view and the form stays open.
        return platform::handleException(this);
    }
    StatusLabel->hide();
    Status->hide();
    Voortgang->hide();
    platform::showMessage(this, {platform::MessageKind::Information, QStringLiteral("Status"),
                                 rostering::runDoneMessage(r.bug_omschrijving), platform::Button::Ok,
                                 platform::Button::Ok});
    close();
}

} // namespace personnel
