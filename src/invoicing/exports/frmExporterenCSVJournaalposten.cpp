#include "frmExporterenCSVJournaalposten.h"

#include <shell/settings/settingsfile.h>

#include <platform/exceptions.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/ui/logo.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<invoicing::TFExporterenCSVJournaalposten> FExporterenCSVJournaalposten;

namespace invoicing {

namespace {
const QString kCsvForm = QStringLiteral("FExporterenCSVJournaalposten");
QString csvText(const char *text) { return QString::fromUtf8(text); }
} // namespace

TFExporterenCSVJournaalposten::TFExporterenCSVJournaalposten(platform::Db &db, int company, const QString &programFolder,
                                                             QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_programFolder(programFolder)
{
    setObjectName(kCsvForm);
    setWindowTitle(csvText("Exporteren journaalposten in CSV formaat"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(platform::copyBasislogo(this));
    auto *pages = new QTabWidget(this);
    layout->addWidget(pages);

    auto *settings = new QWidget(pages);
    auto *sl = new QVBoxLayout(settings);
    auto *periode = new QGroupBox(csvText("Periode"), settings);
    auto *pf = new QFormLayout(periode);
    DatumVanaf = new QDateEdit(QDate::currentDate().addDays(-30), periode);
    DatumTM = new QDateEdit(QDate::currentDate(), periode);
    for (QDateEdit *e : {DatumVanaf, DatumTM}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(csvText("dd-MM-yyyy"));
    }
    pf->addRow(csvText("Vanaf"), DatumVanaf);
    pf->addRow(csvText("t/m"), DatumTM);
    sl->addWidget(periode);
    auto *form = new QFormLayout;
    edit_separator = new QLineEdit(csvText(","), settings);
    edit_dateformat = new QLineEdit(csvText("dd-mm-yyyy"), settings);
    form->addRow(csvText("Separator:"), edit_separator);
    form->addRow(csvText("Datum format:"), edit_dateformat);
    sl->addLayout(form);
    TABGebruiken = new QCheckBox(csvText("TAB als separator gebruiken"), settings);
    sl->addWidget(TABGebruiken);
    auto *opties = new QGroupBox(csvText("Opties"), settings);
    auto *ol = new QVBoxLayout(opties);
    Opties = new QButtonGroup(this);
    const char *models[] = {"Standaard export model 1 - journaalposten - opdrachten",
                            "Standaard export model 2 - journaalposten - opdrachten en opdrachtregels",
                            "Standaard export model 3 - journaalposten - opdrachten - opdrachtregels - rit en wagen"};
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(csvText(models[i]), opties);
        Opties->addButton(radio, i);
        ol->addWidget(radio);
    }
    Opties->button(0)->setChecked(true);
    sl->addWidget(opties);
    cbDefinitief = new QCheckBox(csvText("Definitief exporteren"), settings);
    Kolomnamen = new QCheckBox(csvText("Veldnamen exporteren"), settings);
    Kolomnamen->setChecked(true);
    sl->addWidget(cbDefinitief);
    sl->addWidget(Kolomnamen);
    pages->addTab(settings, csvText("Instellingen"));

    auto *exclusions = new QWidget(pages);
    auto *el = new QVBoxLayout(exclusions);
    el->addWidget(new QLabel(csvText("Voer hier de grootboeknummers in die u niet wenst te exporteren"), exclusions));
    Uitzonderingen = new QPlainTextEdit(exclusions);
    el->addWidget(Uitzonderingen);
    pages->addTab(exclusions, csvText("Uitsluitingen"));

    Voortgang = new QProgressBar(this);
    layout->addWidget(Voortgang);
    auto *buttons = new QHBoxLayout;
    auto *run = new QPushButton(csvText("&Exporteren"), this);
    run->setDefault(true);
    connect(run, &QPushButton::clicked, this, [this] { Exporteren(); });
    auto *close = new QPushButton(csvText("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(run);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    readSettings();
    connect(this, &QDialog::finished, this, [this] {
        if (const QString failure = writeSettings(); !failure.isEmpty())
            platform::logLine(failure);
    });
}

exports::CsvOptions TFExporterenCSVJournaalposten::options() const
{
    exports::CsvOptions o;
    o.model = Opties->checkedId() + 1;
    o.separator = TABGebruiken->isChecked() ? csvText("\t") : edit_separator->text();
    o.dateFormat = edit_dateformat->text();
    o.columnNames = Kolomnamen->isChecked();
    o.exclusions = Uitzonderingen->toPlainText().split(QLatin1Char('\n'));
    o.exclusions.removeAll(QString());
    return o;
}

QString TFExporterenCSVJournaalposten::Exporteren()
{
    QString written;
    const exports::CsvOptions o = options();
    if (platform::askYesNo(this, csvText("Gegevens exporteren?"))) {
        const QString folder = QDir(m_programFolder).filePath(csvText("Export"));
        QDir().mkpath(folder);
        QString file = platform::askSaveFile(this, csvText("Exporteren Kavri Zorvan gegevens"), folder,
                                             csvText("Zorvan CSV exportbestanden (*.csv)"));
        if (!file.isEmpty()) {
            if (QFileInfo(file).suffix().isEmpty())
                file += csvText(".xls");
            try {
                const exports::CsvRun r = exports::runCsv(m_db, m_company, DatumVanaf->date(), DatumTM->date(), o, file,
                                                          cbDefinitief->isChecked(), QDateTime::currentDateTime());
                Voortgang->setRange(0, std::max(1, int(r.file.lines.size())));
                Voortgang->setValue(Voortgang->maximum());
                if (r.error.isEmpty())
                    written = file;
                else
                    platform::error(this, r.error);
            } catch (...) {
                platform::handleException(this);
            }
        }
    }
    accept();
    return written;
}

QString TFExporterenCSVJournaalposten::settingsPath() const
{
    return QDir(m_programFolder).filePath(csvText("ZRExportCSV.xml"));
}

void TFExporterenCSVJournaalposten::readSettings()
{
    const shell::SettingsFileContents c = shell::readSettingsFile(settingsPath(), kCsvForm);
    if (!c.ok)
        return;
    const auto on = [&c](const QString &key, QCheckBox *box) {
        if (c.entries.contains(key))
            box->setChecked(c.entries.value(key) == csvText("True"));
    };
    if (c.entries.contains(csvText("edit_separator.Text")))
        edit_separator->setText(c.entries.value(csvText("edit_separator.Text")));
    if (c.entries.contains(csvText("edit_dateformat.Text")))
        edit_dateformat->setText(c.entries.value(csvText("edit_dateformat.Text")));
    on(csvText("TABGebruiken.Checked"), TABGebruiken);
    on(csvText("cbDefinitief.Checked"), cbDefinitief);
    on(csvText("Kolomnamen.Checked"), Kolomnamen);
    if (QAbstractButton *b = Opties->button(c.entries.value(csvText("Opties.ItemIndex"), csvText("0")).toInt()))
        b->setChecked(true);
    if (c.entries.contains(csvText("Uitzonderingen.Lines")))
        Uitzonderingen->setPlainText(c.entries.value(csvText("Uitzonderingen.Lines")));
}

QString TFExporterenCSVJournaalposten::writeSettings() const
{
    const auto flag = [](const QCheckBox *box) { return box->isChecked() ? csvText("True") : csvText("False"); };
    return shell::writeSettingsFile(settingsPath(), kCsvForm,
                                    {{csvText("edit_separator.Text"), edit_separator->text()},
                                     {csvText("edit_dateformat.Text"), edit_dateformat->text()},
                                     {csvText("TABGebruiken.Checked"), flag(TABGebruiken)},
                                     {csvText("cbDefinitief.Checked"), flag(cbDefinitief)},
                                     {csvText("Kolomnamen.Checked"), flag(Kolomnamen)},
                                     {csvText("Opties.ItemIndex"), QString::number(Opties->checkedId())},
                                     {csvText("Uitzonderingen.Lines"), Uitzonderingen->toPlainText()}});
}

} // namespace invoicing
