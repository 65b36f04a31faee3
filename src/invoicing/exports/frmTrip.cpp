#include "frmTrip.h"

#include "tripexport.h"

#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/logo.h>
#include <platform/ui/screenfit.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<invoicing::TfTrip> fTrip;

namespace invoicing {

namespace {
QString tripText(const char *text) { return QString::fromUtf8(text); }
} // namespace

TfTrip::TfTrip(platform::Db &db, int company, const QString &programFolder, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_programFolder(programFolder)
{
    setObjectName(tripText("fTrip"));
    setWindowTitle(tripText("Exporteren gegevens naar Trip"));
    platform::keepTitleWhole(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::copyBasislogo(this));
    auto *periode = new QGroupBox(tripText("Periode"), this);
    auto *pl = new QHBoxLayout(periode);
    DateEdit1 = new QDateEdit(periode);
    DateEdit2 = new QDateEdit(periode);
    for (QDateEdit *e : {DateEdit1, DateEdit2}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(tripText("dd-MM-yyyy"));
        pl->addWidget(e);
    }
    layout->addWidget(periode);
    cbDefinitief = new QCheckBox(tripText("Definitief exporteren"), this);
    layout->addWidget(cbDefinitief);
    auto *form = new QFormLayout;
    FilenameEdit1 = new QLineEdit(this);
    FilenameEdit2 = new QLineEdit(this);
    FilenameEdit3 = new QLineEdit(this);
    form->addRow(tripText("Journaalposten"), FilenameEdit1);
    form->addRow(tripText("Debiteuren"), FilenameEdit2);
    form->addRow(tripText("Facturen"), FilenameEdit3);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tripText("Foutlog:"), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1);
    Voortgang = new QProgressBar(this);
    layout->addWidget(Voortgang);
    auto *buttons = new QHBoxLayout;
    auto *run = new QPushButton(tripText("&Exporteren"), this);
    run->setDefault(true);
    connect(run, &QPushButton::clicked, this, [this] { Exporteren(); });
    auto *close = new QPushButton(tripText("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(run);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    setDefaults();
}

void TfTrip::setDefaults()
{
    const QDate today = QDate::currentDate();
    DateEdit1->setDate(today.addDays(-15));
    DateEdit2->setDate(today.addDays(15));
    const QString stamp = today.toString(tripText("ddMMyyyy"));
    const QDir folder(QDir(m_programFolder).filePath(tripText("EXPORT")));
    FilenameEdit1->setText(folder.filePath(tripText("jp_") + stamp + tripText(".txt")));
    FilenameEdit2->setText(folder.filePath(tripText("deb_") + stamp + tripText(".txt")));
    FilenameEdit3->setText(folder.filePath(tripText("debfac_") + stamp + tripText(".txt")));
}

void TfTrip::showEvent(QShowEvent *event)
{
    setDefaults();
    QDialog::showEvent(event);
}

void TfTrip::Exporteren()
{
    Memo1->clear();
    if (!DateEdit1->date().isValid() || !DateEdit2->date().isValid()) {
        Memo1->appendPlainText(tripText("Ongeldig datuminterval opgegeven"));
        return;
    }
    const QList<QPair<QLineEdit *, QString>> files{
        {FilenameEdit1, tripText("Het uitvoerbestand journaalposten zal worden overschreven")},
        {FilenameEdit2, tripText("Het uitvoerbestand debiteuren zal worden overschreven")},
        {FilenameEdit3, tripText("Het uitvoerbestand facturen worden overschreven")}};
    for (const auto &[edit, question] : files) {
        const QString name = edit->text().trimmed();
        if (name.isEmpty()) {
            Memo1->appendPlainText(tripText("Kies aub een uitvoerbestand"));
            return;
        }
        if (QFile::exists(name)) {
            platform::MessageRequest ask{platform::MessageKind::Warning, tripText("Controle gegevens"), question,
                                         platform::Button::Ok | platform::Button::Cancel, platform::Button::Ok, {}};
            if (platform::showMessage(this, ask) != platform::Button::Ok) {
                Memo1->appendPlainText(tripText("Export afgebroken door gebruiker"));
                return;
            }
        }
        QDir().mkpath(QFileInfo(name).absolutePath());
    }
    try {
        const exports::TripRun r = exports::runTrip(
            m_db, m_company, DateEdit1->date(), DateEdit2->date(), FilenameEdit1->text().trimmed(),
            FilenameEdit2->text().trimmed(), FilenameEdit3->text().trimmed(), cbDefinitief->isChecked(),
            QDateTime(QDate::currentDate(), QTime(0, 0)));
        Voortgang->setRange(0, std::max(1, int(r.files.written.size())));
        Voortgang->setValue(Voortgang->maximum());
        if (!r.error.isEmpty()) {
            Memo1->appendPlainText(r.error);
            return;
        }
        platform::information(this,
                              cbDefinitief->isChecked() ? tripText("Definitief exporteren gegevens afgewerkt")
                                                        : tripText("Proef exporteren gegevens afgewerkt"),
                              tripText("Exporteren"));
    } catch (...) {
        platform::handleException(this);
    }
}

} // namespace invoicing
