#include "frmKing.h"

#include "kingexport.h"

#include <shell/settings/settingsfile.h>

#include <platform/exceptions.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/ui/logo.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<invoicing::Tf_king> f_king;

namespace invoicing {

namespace {
QString kingText(const char *text) { return QString::fromUtf8(text); }
const QString kKingForm = QStringLiteral("f_king");
} // namespace

Tf_king::Tf_king(platform::Db &db, int company, const QString &programFolder, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_programFolder(programFolder)
{
    setObjectName(kKingForm);
    setWindowTitle(kingText("Exporteren naar King boekhouding"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::copyBasislogo(this));
    auto *form = new QFormLayout;
    edit_DagboekCode = new QLineEdit(kingText("VER"), this);
    form->addRow(kingText("Dagboekcode"), edit_DagboekCode);
    BoekDatum = new QDateEdit(QDate::currentDate(), this);
    BoekDatum->setToolTip(kingText("Voer de boekdatum in"));
    form->addRow(kingText("Boekdatum"), BoekDatum);
    edit_BTWRek = new QLineEdit(this);
    form->addRow(kingText("BTW rekening"), edit_BTWRek);
    edit_bedrijf = new QLineEdit(this);
    edit_bedrijf->setReadOnly(true);
    form->addRow(kingText("Bedrijfsnummer"), edit_bedrijf);
    VAN = new QDateEdit(this);
    TM = new QDateEdit(this);
    auto *period = new QHBoxLayout;
    period->addWidget(VAN);
    period->addWidget(new QLabel(kingText("t/m"), this));
    period->addWidget(TM);
    for (QDateEdit *e : {BoekDatum, VAN, TM}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(kingText("dd-MM-yyyy"));
    }
    form->addRow(kingText("Periode export"), period);
    cb_BtwSplitsen = new QCheckBox(kingText("BTW wordt uitgesplitst op sub- regels"), this);
    cb_BtwSplitsen->setVisible(false);
    TS = new QComboBox(this);
    TS->addItems({kingText("Proef exportbestand aanmaken"), kingText("Definitief exportbestand aanmaken")});
    form->addRow(kingText("Soort export"), TS);
    edit_ExportFile = new QLineEdit(this);
    edit_stamdata = new QLineEdit(this);
    form->addRow(kingText("Journaalposten"), edit_ExportFile);
    form->addRow(kingText("Stamgegevens"), edit_stamdata);
    lb_status = new QLabel(kingText("..."), this);
    form->addRow(kingText("Status:"), lb_status);
    layout->addLayout(form);
    Voortgang = new QProgressBar(this);
    layout->addWidget(Voortgang);
    auto *buttons = new QHBoxLayout;
    auto *run = new QPushButton(kingText("EXPORTEER GEGEVENS"), this);
    connect(run, &QPushButton::clicked, this, [this] { Exporteren(); });
    auto *close = new QPushButton(kingText("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(run);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    readSettings();
    // Only the texts and the hidden option carry over: the booking date, the period and the
    // company start afresh, so a file made weeks later is not booked on a forgotten day.
    BoekDatum->setDate(QDate::currentDate());
    VAN->setDate(QDate::currentDate().addDays(-30));
    TM->setDate(QDate::currentDate());
    edit_bedrijf->setText(QString::number(company));
    connect(this, &QDialog::finished, this, [this] { writeSettings(); });
}

QString Tf_king::settingsPath() const
{
    return QDir(m_programFolder).filePath(kingText("ZorvanExportKing.xml"));
}

void Tf_king::readSettings()
{
    const shell::SettingsFileContents c = shell::readSettingsFile(settingsPath(), kKingForm);
    const QMap<QString, QString> e = c.ok ? c.entries : QMap<QString, QString>();
    if (e.contains(kingText("edit_DagboekCode.Text")))
        edit_DagboekCode->setText(e.value(kingText("edit_DagboekCode.Text")));
    edit_BTWRek->setText(e.value(kingText("edit_BTWRek.Text")));
    cb_BtwSplitsen->setChecked(e.value(kingText("cb_BtwSplitsen.Checked")) == kingText("True"));
    const QDir folder(QDir(m_programFolder).filePath(kingText("EXPORT")));
    const QString journal = e.value(kingText("edit_ExportFile.Text")), master = e.value(kingText("edit_stamdata.Text"));
    edit_ExportFile->setText(journal.isEmpty() ? folder.filePath(kingText("King_journaalposten.txt")) : journal);
    edit_stamdata->setText(master.isEmpty() ? folder.filePath(kingText("King_stamgegevens.txt")) : master);
}

void Tf_king::writeSettings() const
{
    const QString failure = shell::writeSettingsFile(
        settingsPath(), kKingForm,
        {{kingText("edit_bedrijf.Text"), edit_bedrijf->text()},
         {kingText("edit_BTWRek.Text"), edit_BTWRek->text()},
         {kingText("edit_DagboekCode.Text"), edit_DagboekCode->text()},
         {kingText("BoekDatum.Date"), BoekDatum->date().toString(Qt::ISODate)},
         {kingText("VAN.Date"), VAN->date().toString(Qt::ISODate)},
         {kingText("TM.Date"), TM->date().toString(Qt::ISODate)},
         {kingText("cb_BtwSplitsen.Checked"), cb_BtwSplitsen->isChecked() ? kingText("True") : kingText("False")},
         {kingText("edit_stamdata.Text"), edit_stamdata->text()},
         {kingText("edit_ExportFile.Text"), edit_ExportFile->text()}});
    if (!failure.isEmpty())
        platform::logLine(failure);
}

void Tf_king::Exporteren()
{
    if (edit_ExportFile->text().trimmed().isEmpty()) {
        platform::warning(this, kingText("Ongeldige bestandsnaam voor exportbestand journaalposten"));
        return;
    }
    if (edit_stamdata->text().trimmed().isEmpty()) {
        platform::warning(this, kingText("Ongeldige bestandsnaam voor exportbestand stamgegevens"));
        return;
    }
    const bool definitive = TS->currentIndex() == 1;
    platform::MessageRequest ask{platform::MessageKind::Question, kingText("Exporteren van de gegevens"),
                                 kingText("Gegevens ") + (definitive ? kingText("als definitief bestand") : kingText("als proefbestand")) +
                                     kingText(" exporteren, doorgaan?"),
                                 platform::Button::Yes | platform::Button::No, platform::Button::No, {}};
    if (platform::showMessage(this, ask) != platform::Button::Yes)
        return;
    try {
        exports::KingOptions o;
        o.dagboekCode = edit_DagboekCode->text();
        o.btwRekening = edit_BTWRek->text();
        o.boekDatum = BoekDatum->date();
        o.btwSplitsen = cb_BtwSplitsen->isChecked();
        lb_status->setText(kingText("Exporteren journaalposten."));
        QDir().mkpath(QFileInfo(edit_ExportFile->text()).absolutePath());
        QDir().mkpath(QFileInfo(edit_stamdata->text()).absolutePath());
        const exports::KingRun r =
            exports::runKing(m_db, edit_bedrijf->text().toInt(), VAN->date(), TM->date(), o, edit_ExportFile->text(),
                             edit_stamdata->text(), definitive, QDateTime(QDate::currentDate(), QTime(0, 0)));
        Voortgang->setRange(0, std::max(1, int(r.files.written.size())));
        Voortgang->setValue(Voortgang->maximum());
        lb_status->setText(kingText("..."));
        if (!r.error.isEmpty()) {
            platform::information(this, r.error);
            return;
        }
        platform::information(this, kingText("Klaar, aantal verwerkte records: ") + QString::number(r.files.written.size()));
    } catch (...) {
        lb_status->setText(kingText("..."));
        platform::handleException(this);
    }
}

} // namespace invoicing
