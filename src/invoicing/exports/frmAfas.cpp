#include "frmAfas.h"

#include "afasexport.h"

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
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<invoicing::TfAfas> fAfas;

namespace invoicing {

namespace {
QString afasText(const char *text) { return QString::fromUtf8(text); }
} // namespace

TfAfas::TfAfas(platform::Db &db, int company, const QString &programFolder, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(afasText("fAfas"));
    setWindowTitle(afasText("Exporteren naar Afas boekhouding"));
    platform::keepTitleWhole(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::copyBasislogo(this));
    auto *form = new QFormLayout;
    DateEdit1 = new QDateEdit(QDate::currentDate().addDays(-30), this);
    DateEdit2 = new QDateEdit(QDate::currentDate(), this);
    auto *period = new QHBoxLayout;
    for (QDateEdit *e : {DateEdit1, DateEdit2}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(afasText("dd-MM-yyyy"));
        period->addWidget(e);
    }
    form->addRow(afasText("Periode"), period);
    const QString stamp = QDate::currentDate().toString(afasText("ddMMyyyy"));
    const QDir folder(QDir(programFolder).filePath(afasText("EXPORT")));
    FilenameEdit1 = new QLineEdit(folder.filePath(afasText("EXPORTAFAS_") + stamp + afasText(".txt")), this);
    FilenameEdit2 = new QLineEdit(folder.filePath(afasText("EXPORTAFASDEB_") + stamp + afasText(".txt")), this);
    form->addRow(afasText("Journaalposten"), FilenameEdit1);
    form->addRow(afasText("Debiteuren"), FilenameEdit2);
    layout->addLayout(form);
    cbDefinitief = new QCheckBox(afasText("Definitief exporteren van de gegevens"), this);
    layout->addWidget(cbDefinitief);
    layout->addWidget(new QLabel(afasText("Logboek"), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1);
    Voortgang = new QProgressBar(this);
    layout->addWidget(Voortgang);
    auto *buttons = new QHBoxLayout;
    auto *run = new QPushButton(afasText("EXPORTEER GEGEVENS"), this);
    connect(run, &QPushButton::clicked, this, [this] { Exporteren(); });
    auto *close = new QPushButton(afasText("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(run);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void TfAfas::Exporteren()
{
    Memo1->clear();
    const QDate from = DateEdit1->date(), to = DateEdit2->date();
    if (!from.isValid() || !to.isValid() || from > to) {
        Memo1->appendPlainText(afasText("Ongeldig datuminterval opgegeven"));
        return;
    }
    const QString journal = FilenameEdit1->text().trimmed();
    if (journal.isEmpty()) {
        Memo1->appendPlainText(afasText("Kies aub een uitvoerbestand"));
        return;
    }
    if (QFile::exists(journal)) {
        platform::MessageRequest ask{platform::MessageKind::Information, afasText("Informatie"),
                                     afasText("Bestand bestaat reeds en zal worden overschreven!"),
                                     platform::Button::Ok | platform::Button::Cancel, platform::Button::Ok, {}};
        if (platform::showMessage(this, ask) != platform::Button::Ok) {
            Memo1->appendPlainText(afasText("Export afgebroken door gebruiker"));
            return;
        }
    }
    try {
        QDir().mkpath(QFileInfo(journal).absolutePath());
        QDir().mkpath(QFileInfo(FilenameEdit2->text()).absolutePath());
        const exports::AfasRun r =
            exports::runAfas(m_db, m_company, from, to, journal, FilenameEdit2->text(), cbDefinitief->isChecked(),
                             QDateTime::currentDateTime(), QLocale().decimalPoint().at(0));
        Voortgang->setRange(0, std::max(1, int(r.files.journalLines.size())));
        Voortgang->setValue(Voortgang->maximum());
        if (!r.error.isEmpty()) {
            Memo1->appendPlainText(r.error);
            return;
        }
        for (const QString &line : r.files.journalLines)
            Memo1->appendPlainText(line);
        if (r.files.debtorLines.isEmpty())
            platform::information(this, exports::kAfasNoDebtors, afasText("Informatie"));
        Memo1->appendPlainText(afasText("Bestand \"") + journal + afasText("\" is opgeslagen"));
    } catch (...) {
        platform::handleException(this);
    }
}

} // namespace invoicing
