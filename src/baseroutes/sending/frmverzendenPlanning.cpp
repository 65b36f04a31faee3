#include "frmverzendenPlanning.h"

#include "../routes/lookups.h"
#include "../weekdays.h"

#include <messaging/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/report/render.h>
#include <platform/report/run.h>
#include <platform/ui/formkit.h>
#include <platform/ui/logo.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

QPointer<baseroutes::TFverzendenPlanningChauffeurs> FverzendenPlanningChauffeurs;
QPointer<baseroutes::TFverzendenPlanningBegeleiders> FverzendenPlanningBegeleiders;

namespace baseroutes {

PlanningSendDialog::PlanningSendDialog(platform::Db &db, int company, bool escorts, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_escorts(escorts)
{
    setWindowTitle(escorts ? QStringLiteral("Verzenden planning begeleiders") : QStringLiteral("Verzenden planning chauffeurs"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::copyBasislogo(this));
    auto *tools = new QHBoxLayout;
    BtnZoomIn = new QPushButton(escorts ? QStringLiteral("Toon beschikbare begeleiders") : QStringLiteral("Toon beschikbare chauffeurs"), this);
    BtnZoomIn->setToolTip(QStringLiteral("Toon actieve routes"));
    auto *again = new QPushButton(QStringLiteral("?"), this);
    BtnOK = new QPushButton(QStringLiteral("Alles selecteren"), this);
    BtnCancel = new QPushButton(QStringLiteral("Selectie uitschakelen"), this);
    BtnFinish = new QPushButton(QStringLiteral("Planning opbouwen en verzenden"), this);
    BtnSluit = new QPushButton(QStringLiteral("Sluiten"), this);
    for (QPushButton *b : {BtnZoomIn, again, BtnOK, BtnCancel, BtnFinish})
        tools->addWidget(b);
    tools->addStretch();
    tools->addWidget(BtnSluit);
    layout->addLayout(tools);
    auto *period = new QHBoxLayout;
    Start = new QDateEdit(QDate::currentDate(), this);
    Tot = new QDateEdit(QDate::currentDate().addDays(7), this);
    for (QDateEdit *e : {Start, Tot}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    }
    period->addWidget(new QLabel(QStringLiteral("Start"), this));
    period->addWidget(Start);
    period->addWidget(new QLabel(QStringLiteral("T/M"), this));
    period->addWidget(Tot);
    FilterOpSubcentrale = new QCheckBox(QStringLiteral("Filter op subcentrale"), this);
    Subcentrale = new platform::ValueCombo(this);
    for (const platform::LookupItem &i : subcentralChoices(db, company))
        Subcentrale->addChoice(i.key, i.text);
    period->addWidget(FilterOpSubcentrale);
    period->addWidget(Subcentrale, 1);
    layout->addLayout(period);
    DBGrid1 = new QTableWidget(0, 2, this);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Verzenden"), QStringLiteral("Naam")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(DBGrid1, 1);
    auto *bcc = new QFormLayout;
    ExtraBCC = new QLineEdit(this);
    bcc->addRow(QStringLiteral("Kopie BCC zenden aan: "), ExtraBCC);
    layout->addLayout(bcc);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);

    connect(BtnZoomIn, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { BtnZoomInClick(); }));
    connect(again, &QPushButton::clicked, BtnZoomIn, &QPushButton::click);
    connect(BtnOK, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { BtnOKClick(); }));
    connect(BtnCancel, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { BtnCancelClick(); }));
    connect(BtnFinish, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { BtnFinishClick(); }));
    connect(BtnSluit, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { DBGrid1DblClick(row); });
    // Marking and sending wait for a search.
    for (QPushButton *b : {BtnOK, BtnCancel, BtnFinish})
        b->setEnabled(false);
    resize(600, 600);
}

void PlanningSendDialog::showRows()
{
    DBGrid1->setRowCount(int(JvRoutes.size()));
    for (int i = 0; i < JvRoutes.size(); ++i) {
        auto *mark = new QTableWidgetItem(JvRoutes.at(i).marked ? QStringLiteral("Ja") : QStringLiteral("Nee"));
        mark->setTextAlignment(Qt::AlignCenter);
        DBGrid1->setItem(i, 0, mark);
        DBGrid1->setItem(i, 1, new QTableWidgetItem(JvRoutes.at(i).chf_zoeknaam));
    }
}

void PlanningSendDialog::BtnZoomInClick()
{
    std::optional<int> sub;
    if (FilterOpSubcentrale->isChecked() && Subcentrale->currentIndex() >= 0)
        sub = Subcentrale->value().toInt();
    JvRoutes = planningPersons(m_db, m_company, m_escorts, Start->date(), Tot->date(), sub);
    m_open = true;
    for (QPushButton *b : {BtnOK, BtnCancel, BtnFinish})
        b->setEnabled(true);
    showRows();
}

void PlanningSendDialog::DBGrid1DblClick(int row)
{
    if (row < 0 || row >= JvRoutes.size())
        return;
    JvRoutes[row].marked = !JvRoutes[row].marked;
    showRows();
}

void PlanningSendDialog::BtnOKClick()
{
    for (PlanningPerson &p : JvRoutes)
        p.marked = true;
    showRows();
}

void PlanningSendDialog::BtnCancelClick()
{
    for (PlanningPerson &p : JvRoutes)
        p.marked = false;
    showRows();
}

void PlanningSendDialog::writePlanningPdf(const PlanningPerson &person, const QDate &day, const QString &path)
{
    shell::Session &s = shell::session();
    const QString file = m_escorts ? kEscortPlanningLayout : kDriverPlanningLayout;
    const QString own = QDir(s.programFolder()).filePath(QStringLiteral("Rapporten/") + file);
    platform::report::ReportRun run(platform::report::loadLayout(QFileInfo::exists(own) ? own : QStringLiteral(":/rapporten/") + file),
                                    m_db, [&](platform::report::DatasetParameters &p) {
                                        const QVariantMap values = planningReportParameters(
                                            m_company, day, m_escorts ? person.chd_id : person.chf_kavri);
                                        for (auto it = values.cbegin(); it != values.cend(); ++it)
                                            p.setParameter(it.key(), it.value());
                                    });
    platform::report::writePdf(run, path);
}

void PlanningSendDialog::BtnFinishClick()
{
    if (!m_open)
        return;
    messaging::ComposeRequest request;
    request.Roosters = true;
    const messaging::ComposedMail text = messaging::composeEmail(this, request, QString());
    if (!text.Verzenden) {
        accept();
        return;
    }
    const QString folder = QDir(shell::session().programFolder()).filePath(QStringLiteral("Communicatie/Planning/PDF"));
    QDir().mkpath(folder);
    ProgressBar1->setMaximum(int(JvRoutes.size()));
    ProgressBar1->setValue(0);
    messaging::MailService mail = messaging::mailService(this);
    for (const PlanningPerson &person : std::as_const(JvRoutes)) {
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!person.marked)
            continue;
        for (QDate day = Start->date(); day <= Tot->date(); day = day.addDays(1)) {
            if (plannedRidesOfDay(m_db, m_company, m_escorts, person, day) == 0)
                continue;
            const QString path = QDir(folder).filePath(planningFileName(person.chf_kavri, day));
            writePlanningPdf(person, day, path);
            const QString weekday = dayName(weekdayOf(day)).toLower();
            const bool sent = mail.StuurEmailPlanning(planningSubject(day), planningBody(text.body), person.chf_email,
                                                      person.chf_zoeknaam, path, ExtraBCC->text().trimmed());
            shell::host().ZorvanPOPUP(QStringLiteral("Communicatie"),
                                      QStringLiteral("Planning ") + weekday + (sent ? QStringLiteral(" verzonden aan ")
                                                                                    : QStringLiteral(" niet verzonden aan "))
                                          + person.chf_zoeknaam);
        }
    }
    ProgressBar1->setValue(0);
    accept();
}

TFverzendenPlanningChauffeurs::TFverzendenPlanningChauffeurs(platform::Db &db, int company, const QString &userEmail, QWidget *parent)
    : PlanningSendDialog(db, company, false, parent)
{
    setObjectName(QStringLiteral("FverzendenPlanningChauffeurs"));
    ExtraBCC->setText(userEmail);
    FverzendenPlanningChauffeurs = this;
}

TFverzendenPlanningChauffeurs::~TFverzendenPlanningChauffeurs()
{
    if (FverzendenPlanningChauffeurs == this)
        FverzendenPlanningChauffeurs = nullptr;
}

TFverzendenPlanningBegeleiders::TFverzendenPlanningBegeleiders(platform::Db &db, int company, QWidget *parent)
    : PlanningSendDialog(db, company, true, parent)
{
    setObjectName(QStringLiteral("FverzendenPlanningBegeleiders"));
    FverzendenPlanningBegeleiders = this;
}

TFverzendenPlanningBegeleiders::~TFverzendenPlanningBegeleiders()
{
    if (FverzendenPlanningBegeleiders == this)
        FverzendenPlanningBegeleiders = nullptr;
}

} // namespace baseroutes
