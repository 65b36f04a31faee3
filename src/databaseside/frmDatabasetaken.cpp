#include "frmDatabasetaken.h"

#include "jobsettings.h"
#include "jobthread.h"
#include "services.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/gridkit.h>
#include <platform/ui/screenfit.h>

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

QPointer<databaseside::TFDatabasetaken> FDatabasetaken;

namespace databaseside {

namespace {

const QString kCaption = QStringLiteral("Databasetaken");
const QString kMoment = QStringLiteral("dd-MM-yyyy hh:mm:ss");

QTableWidget *table(const QStringList &headers, QWidget *parent)
{
    auto *t = new QTableWidget(parent);
    platform::setupListGrid(t, headers);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void put(QTableWidget *t, int row, int column, const QString &text) { t->setItem(row, column, platform::gridCell(text)); }

QString interval(int minutes)
{
    if (minutes % 60 == 0)
        return minutes == 60 ? QStringLiteral("elk uur") : QStringLiteral("elke %1 uur").arg(minutes / 60);
    return minutes == 1 ? QStringLiteral("elke minuut") : QStringLiteral("elke %1 minuten").arg(minutes);
}

} // namespace

TFDatabasetaken::TFDatabasetaken(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    FDatabasetaken = this;
    setObjectName(QStringLiteral("FDatabasetaken"));
    setWindowTitle(kCaption);
    auto *layout = new QVBoxLayout(this);

    // The company's settings on one line, so the lists below have the height.
    auto *settings = new QGroupBox(QStringLiteral("Instellingen van het bedrijf"), this);
    auto *row = new QHBoxLayout(settings);
    Uitvoerder = new QComboBox(settings);
    Uitvoerder->addItems(runnerCaptions());
    Uitvoerder->setToolTip(QStringLiteral("Wie voert de databasetaken van dit bedrijf uit"));
    row->addWidget(new QLabel(QStringLiteral("Uitvoeren door"), settings));
    row->addWidget(Uitvoerder);
    Horizon = new QSpinBox(settings);
    Horizon->setRange(kMinHorizonDays, kMaxHorizonDays);
    Horizon->setSuffix(QStringLiteral(" dagen"));
    Horizon->setToolTip(QStringLiteral("Tot hoeveel dagen vooruit ritten uit noteerritten en basisroutes worden gemaakt"));
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Ritten vooruit plannen"), settings));
    row->addWidget(Horizon);
    auto *save = new QPushButton(QStringLiteral("Opslaan"), settings);
    row->addSpacing(12);
    row->addWidget(save);
    row->addStretch();
    connect(save, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { OpslaanClick(); }));
    layout->addWidget(settings);

    // Every job in view at once above; the runs of the chosen job and the messages of the chosen
    // run side by side below, with the rest of the height.
    const auto pane = [](QSplitter *in, const QString &caption, QWidget *shown) {
        auto *w = new QWidget(in);
        auto *v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(new QLabel(caption, w));
        shown->setParent(w);
        v->addWidget(shown, 1);
        in->addWidget(w);
    };
    auto *panes = new QSplitter(Qt::Vertical, this);
    panes->setChildrenCollapsible(false);
    Taken = table({QStringLiteral("Taak"), QStringLiteral("Uitvoeren"), QStringLiteral("Laatste start"),
                   QStringLiteral("Uitkomst"), QStringLiteral("Gemaakt"), QStringLiteral("Al gedaan"),
                   QStringLiteral("Geweigerd")},
                  this);
    pane(panes, QStringLiteral("Taken"), Taken);
    auto *below = new QSplitter(Qt::Horizontal, panes);
    below->setChildrenCollapsible(false);
    Runs = table({QStringLiteral("Start"), QStringLiteral("Einde"), QStringLiteral("Uitkomst"), QStringLiteral("Gemaakt"),
                  QStringLiteral("Al gedaan"), QStringLiteral("Geweigerd"), QStringLiteral("Uitgevoerd door")},
                 this);
    pane(below, QStringLiteral("Laatste uitvoeringen van de gekozen taak"), Runs);
    Meldingen = new QPlainTextEdit(this);
    Meldingen->setReadOnly(true);
    pane(below, QStringLiteral("Meldingen van de gekozen uitvoering"), Meldingen);
    below->setStretchFactor(0, 3);
    below->setStretchFactor(1, 2);
    panes->addWidget(below);
    panes->setStretchFactor(0, 0);
    panes->setStretchFactor(1, 1);
    layout->addWidget(panes, 1);

    Voortgang = new QProgressBar(this);
    Voortgang->setValue(0);
    layout->addWidget(Voortgang);
    auto *buttons = new QHBoxLayout;
    BtnNuUitvoeren = new QPushButton(QStringLiteral("Nu uitvoeren"), this);
    BtnNuUitvoeren->setToolTip(QStringLiteral("De gekozen taak nu uitvoeren voor het actieve bedrijf"));
    BtnAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    BtnAnnuleren->setEnabled(false);
    auto *refresh = new QPushButton(QStringLiteral("Vernieuwen"), this);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    buttons->addWidget(BtnNuUitvoeren);
    buttons->addWidget(BtnAnnuleren);
    buttons->addStretch();
    buttons->addWidget(refresh);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(BtnNuUitvoeren, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { NuUitvoerenClick(); }));
    connect(BtnAnnuleren, &QPushButton::clicked, this, [this] { AnnulerenClick(); });
    connect(refresh, &QPushButton::clicked, this, platform::guardedSlot(this, [this] { Vernieuwen(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(Taken, &QTableWidget::currentCellChanged, this, platform::guardedSlot(this, [this] { showRuns(); }));
    connect(Runs, &QTableWidget::currentCellChanged, this, [this] { showMessages(); });

    const JobSettings s = jobSettings(m_db, m_company);
    Uitvoerder->setCurrentIndex(int(s.runner));
    Horizon->setValue(s.horizonDays);
    Taken->setRowCount(int(jobs().size()));
    Vernieuwen();
    Taken->setCurrentCell(0, 0);
    // As high as the screen allows, the jobs list as high as its rows.
    const int jobsHeight = Taken->horizontalHeader()->sizeHint().height() + Taken->verticalHeader()->length()
        + 2 * Taken->frameWidth() + panes->widget(0)->layout()->itemAt(0)->sizeHint().height()
        + panes->widget(0)->layout()->spacing();
    panes->setSizes({jobsHeight, panes->sizeHint().height()});
    platform::fitToScreen(this, QSize(1000, 760));
}

TFDatabasetaken::~TFDatabasetaken()
{
    if (FDatabasetaken == this)
        FDatabasetaken = nullptr;
}

QString TFDatabasetaken::currentJob() const
{
    const int row = Taken->currentRow();
    return row >= 0 && row < jobs().size() ? jobs().at(row).name : QString();
}

void TFDatabasetaken::Vernieuwen()
{
    for (int row = 0; row < jobs().size(); ++row) {
        const Job &job = jobs().at(row);
        put(Taken, row, 0, job.caption);
        put(Taken, row, 1, interval(job.intervalMinutes));
        const QList<JobRun> last = recentRuns(m_db, job.name, m_company, 1);
        const JobRun r = last.value(0);
        put(Taken, row, 2, last.isEmpty() ? QStringLiteral("nog niet uitgevoerd") : r.dtr_start.toString(kMoment));
        put(Taken, row, 3, last.isEmpty() ? QString() : statusText(r.dtr_status));
        put(Taken, row, 4, last.isEmpty() ? QString() : QString::number(r.dtr_gemaakt));
        put(Taken, row, 5, last.isEmpty() ? QString() : QString::number(r.dtr_overgeslagen));
        put(Taken, row, 6, last.isEmpty() ? QString() : QString::number(r.dtr_geweigerd));
    }
    Taken->resizeColumnsToContents();
    showRuns();
}

void TFDatabasetaken::showRuns()
{
    const QString job = currentJob();
    m_runs = job.isEmpty() ? QList<JobRun>() : recentRuns(m_db, job, m_company, kRunsShown);
    Runs->setRowCount(int(m_runs.size()));
    for (int row = 0; row < m_runs.size(); ++row) {
        const JobRun &r = m_runs.at(row);
        put(Runs, row, 0, r.dtr_start.toString(kMoment));
        put(Runs, row, 1, r.dtr_einde.isValid() ? r.dtr_einde.toString(kMoment) : QString());
        put(Runs, row, 2, statusText(r.dtr_status));
        put(Runs, row, 3, QString::number(r.dtr_gemaakt));
        put(Runs, row, 4, QString::number(r.dtr_overgeslagen));
        put(Runs, row, 5, QString::number(r.dtr_geweigerd));
        put(Runs, row, 6, r.dtr_uitvoerder);
    }
    Runs->resizeColumnsToContents();
    if (!m_runs.isEmpty())
        Runs->setCurrentCell(0, 0);
    showMessages();
}

void TFDatabasetaken::showMessages()
{
    const int row = Runs->currentRow();
    Meldingen->setPlainText(row >= 0 && row < m_runs.size() ? m_runs.at(row).dtr_meldingen : QString());
}

void TFDatabasetaken::OpslaanClick()
{
    storeJobSettings(m_db, {m_company, Runner(Uitvoerder->currentIndex()), Horizon->value()});
    platform::information(this, QStringLiteral("De instellingen van de databasetaken werden opgeslagen"), kCaption);
}

void TFDatabasetaken::NuUitvoerenClick()
{
    const QString job = currentJob();
    if (job.isEmpty() || m_thread)
        return;
    m_thread = std::make_unique<JobThread>(m_db.settings(), jobs(), RunnerKind::Program);
    connect(m_thread.get(), &JobThread::progressed, this, [this](const QString &, int, int done, int total) {
        Voortgang->setMaximum(std::max(total, 1));
        Voortgang->setValue(done);
    });
    connect(m_thread.get(), &JobThread::finished, this, [this] { runFinished(); });
    BtnNuUitvoeren->setEnabled(false);
    BtnAnnuleren->setEnabled(true);
    Voortgang->setMaximum(0);   // busy until the job knows how much there is
    m_thread->runOne(job, m_company);
}

void TFDatabasetaken::AnnulerenClick()
{
    if (m_thread)
        m_thread->cancel();
    BtnAnnuleren->setEnabled(false);
}

void TFDatabasetaken::runFinished()
{
    // Its own signal is being delivered: it goes once that is done.
    JobThread *thread = m_thread.release();
    thread->deleteLater();
    BtnNuUitvoeren->setEnabled(true);
    BtnAnnuleren->setEnabled(false);
    Voortgang->setMaximum(100);
    Voortgang->setValue(0);
    Vernieuwen();
    if (!thread->error().isEmpty())
        platform::warning(this, QStringLiteral("De taak kon niet worden uitgevoerd: ") + thread->error(), kCaption);
    else if (thread->lockedElsewhere())
        platform::information(this,
                              QStringLiteral("De taak wordt op dit moment al uitgevoerd door een andere werkplek of de"
                                             " databaseservice. Probeer het later opnieuw."),
                              kCaption);
}

void TFDatabasetaken::reject()
{
    // A run in progress stops after its unit of work before the window goes.
    if (m_thread)
        m_thread->cancel();
    m_thread.reset();
    QDialog::reject();
}

} // namespace databaseside
