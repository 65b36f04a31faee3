#include "frmBevestigingen.h"

#include <messaging/services.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/screenfit.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

QPointer<messaging::TFVerzendenBevestigingen> FVerzendenChauffeursBevestigingen;
QPointer<messaging::TFVerzendenBevestigingen> FVerzendenKlantenBevestigingen;

namespace messaging {

TFVerzendenBevestigingen::TFVerzendenBevestigingen(platform::Db &db, ConfirmTarget target, MailSettings settings,
                                                   FillContext context, QWidget *parent)
    : QDialog(parent), m_db(db), m_target(target), m_settings(std::move(settings)), m_context(std::move(context))
{
    const bool drivers = target == ConfirmTarget::Drivers;
    setObjectName(drivers ? QStringLiteral("FVerzendenChauffeursBevestigingen")
                          : QStringLiteral("FVerzendenKlantenBevestigingen"));
    setWindowTitle(drivers ? QStringLiteral("Verzenden email bevestigingen naar chauffeurs")
                           : QStringLiteral("Verzenden email bevestigingen naar klanten"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Template = new QComboBox(this);
    Template->setToolTip(QStringLiteral("Selecteer een standaard email bericht"));
    form->addRow(QStringLiteral("Standaard email"), Template);
    DatumTot = new QDateEdit(QDate::currentDate(), this);
    DatumTot->setDisplayFormat(QStringLiteral("dddd d MMMM yyyy"));
    DatumTot->setCalendarPopup(true);
    form->addRow(QStringLiteral("Datum tot"), DatumTot);
    TijdTot = new QTimeEdit(QTime(23, 59), this);
    TijdTot->setDisplayFormat(QStringLiteral("HH:mm"));
    form->addRow(QStringLiteral("Tijdstip tot"), TijdTot);
    auto *kind = new QHBoxLayout;
    Vervoersvorm = new QComboBox(this);
    Chk = new QCheckBox(QStringLiteral("Filter"), this);
    kind->addWidget(Vervoersvorm, 1);
    kind->addWidget(Chk);
    form->addRow(QString(), kind);
    auto *letter = new QHBoxLayout;
    Filter = new QLineEdit(this);
    Filter->setMaxLength(1);
    Filter->setToolTip(QStringLiteral("Gebruik deze filter om bijvoorbeeld de taal in te stellen"));
    ChkTaal = new QCheckBox(QStringLiteral("Filter"), this);
    letter->addWidget(Filter, 1);
    letter->addWidget(ChkTaal);
    form->addRow(QString(), letter);
    layout->addLayout(form);
    auto *lists = new QHBoxLayout;
    RzToolButton1 = new QPushButton(QStringLiteral("TOON ONBEVESTIGDE RITTEN"), this);
    RzToolButton2 = new QPushButton(drivers ? QStringLiteral("TOON INGEPLANDE RITTEN")
                                            : QStringLiteral("TOON BESCHIKBARE RITTEN"),
                                    this);
    lists->addWidget(RzToolButton1);
    lists->addWidget(RzToolButton2);
    layout->addLayout(lists);
    Grid = new QTableWidget(0, 3, this);
    Grid->setHorizontalHeaderLabels({drivers ? QStringLiteral("Chauffeur") : QStringLiteral("Reiziger"),
                                     QStringLiteral("Tijdstip"), QStringLiteral("Verzenden vanaf")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid, 1);
    auto *nav = new QHBoxLayout;
    BtnFirst = new QPushButton(QStringLiteral("|<"), this);
    BtnPrior = new QPushButton(QStringLiteral("<"), this);
    BtnNext = new QPushButton(QStringLiteral(">"), this);
    BtnLast = new QPushButton(QStringLiteral(">|"), this);
    for (QPushButton *b : {BtnFirst, BtnPrior, BtnNext, BtnLast})
        nav->addWidget(b);
    nav->addStretch();
    layout->addLayout(nav);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1, 1);
    BtzVerzenden = new QPushButton(QStringLiteral("VERZENDEN EMAIL BERICHTEN"), this);
    BtzVerzenden->setToolTip(QStringLiteral("Plaats de emailberichten in de wachtrij van de emailserver"));
    BtzVerzenden->setEnabled(false);
    layout->addWidget(BtzVerzenden);
    auto *bottom = new QHBoxLayout;
    Progress = new QProgressBar(this);
    Progress->setValue(0);
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluiten->setToolTip(QStringLiteral("Sluit venster"));
    bottom->addWidget(Progress, 1);
    bottom->addWidget(BtnSluiten);
    layout->addLayout(bottom);
    platform::fitToScreen(this, QSize(640, 720));

    const int company = m_settings.company;
    for (const platform::LookupItem &t : emailTemplatesOfKind(db, company, bulkTemplateKind(target)))
        Template->addItem(t.text, t.key);
    QSqlQuery kinds = db.read(QStringLiteral("select vor_id, vor_omschrijving from vervoersvormen order by vor_omschrijving"));
    while (kinds.next())
        Vervoersvorm->addItem(kinds.value(1).toString(), kinds.value(0));

    connect(RzToolButton1, &QPushButton::clicked, this, [this] { list(true); });
    connect(RzToolButton2, &QPushButton::clicked, this, [this] { list(false); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { showPreview(); });
    const auto move = [this](int row) {
        if (row >= 0 && row < Grid->rowCount())
            Grid->setCurrentCell(row, 0);
    };
    connect(BtnFirst, &QPushButton::clicked, this, [move] { move(0); });
    connect(BtnPrior, &QPushButton::clicked, this, [this, move] { move(Grid->currentRow() - 1); });
    connect(BtnNext, &QPushButton::clicked, this, [this, move] { move(Grid->currentRow() + 1); });
    connect(BtnLast, &QPushButton::clicked, this, [this, move] { move(Grid->rowCount() - 1); });
    connect(BtzVerzenden, &QPushButton::clicked, this, &TFVerzendenBevestigingen::Verzenden);
    connect(BtnSluiten, &QPushButton::clicked, this, &QDialog::reject);
}

void TFVerzendenBevestigingen::list(bool marked)
{
    Memo1->clear();
    if (Template->currentIndex() < 0) {
        platform::warning(this, QStringLiteral("Selecteer eerst een emailbericht om te verzenden"),
                          QStringLiteral("Controle gegevens"));
        return;
    }
    m_rides.clear();
    Grid->setRowCount(0);
    BtzVerzenden->setEnabled(false);
    QSqlQuery t = m_db.read(QStringLiteral("select ema_omschrijving, ema_tekst from email where ema_id = :id"
                                           " and ema_bdr_id = :c"),
                            {{QStringLiteral(":id"), Template->currentData()},
                             {QStringLiteral(":c"), m_settings.company}});
    if (!t.next())
        return;
    m_subject = t.value(0).toString();
    m_text = t.value(1).toString();
    BulkFilter f;
    f.target = m_target;
    f.marked = marked;
    f.until = QDateTime(DatumTot->date(), QTime(TijdTot->time().hour(), TijdTot->time().minute()));
    if (Chk->isChecked() && Vervoersvorm->currentIndex() >= 0)
        f.transportKind = Vervoersvorm->currentData().toString();
    if (ChkTaal->isChecked())
        f.filterLetter = Filter->text();
    m_rides = listBulkRides(m_db, m_settings.company, f);
    Grid->setRowCount(int(m_rides.size()));
    const QString nameColumn =
        m_target == ConfirmTarget::Drivers ? QStringLiteral("chf_zoeknaam") : QStringLiteral("pla_naam_reiziger");
    for (int i = 0; i < m_rides.size(); ++i) {
        const BulkRide &r = m_rides.at(i);
        Grid->setItem(i, 0, new QTableWidgetItem(r.row.text(nameColumn)));
        Grid->setItem(i, 1, new QTableWidgetItem(formatDateTime(r.row.value(QStringLiteral("pla_datumtijd")))));
        Grid->setItem(i, 2, new QTableWidgetItem(formatDateTime(r.sendFrom)));
    }
    BtzVerzenden->setEnabled(!m_rides.isEmpty());
    if (!m_rides.isEmpty())
        Grid->setCurrentCell(0, 0);
}

void TFVerzendenBevestigingen::showPreview()
{
    const int row = Grid->currentRow();
    if (row < 0 || row >= m_rides.size() || m_rides.at(row).id() == 0)
        return;
    Memo1->setPlainText(bulkPreview(m_text, m_rides.at(row), m_context));
}

void TFVerzendenBevestigingen::Verzenden()
{
    Progress->setMaximum(int(m_rides.size()));
    Progress->setValue(0);
    BtzVerzenden->setEnabled(false);
    BtnSluiten->setEnabled(false);
    const BulkOutcome out = queueBulkConfirmations(m_db, m_settings.company, m_target, m_settings, m_subject, m_text,
                                                   m_rides, m_context, [this](int done) {
                                                       Progress->setValue(done);
                                                       if (done - 1 < Grid->rowCount())
                                                           Grid->setCurrentCell(done - 1, 0);
                                                       QApplication::processEvents();
                                                   });
    Progress->setValue(0);
    BtnSluiten->setEnabled(true);
    if (out.complete() && out.skipped == 0)
        platform::warning(this, bulkOutcomeText(out), QStringLiteral("Status verzenden"));
    else
        platform::error(this, bulkOutcomeText(out), QStringLiteral("Status verzenden"));
}

} // namespace messaging
