#include "frmExact.h"

#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/report/layout.h>
#include <platform/report/run.h>
#include <platform/dberror.h>
#include <platform/ui/logo.h>
#include <platform/ui/screenfit.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

QPointer<invoicing::TfExact> FExact;
QPointer<invoicing::TFBDO> FBDO;

namespace invoicing {

using exports::ExactVariant;

TfExact::TfExact(platform::Db &db, int company, const QString &programFolder, ExactVariant variant, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_programFolder(programFolder), m_variant(variant)
{
    const bool bdo = variant == ExactVariant::Bdo;
    setObjectName(bdo ? QStringLiteral("FBDO") : QStringLiteral("fExact"));
    setWindowTitle(bdo ? QStringLiteral("Exporteren gegevens naar BDO") : QStringLiteral("Exporteren gegevens naar Exact"));
    // The settings scroll up and down where the screen is less high than the form; the list of
    // skipped rows, the progress and the buttons stay in view below them.
    auto *outer = new QVBoxLayout(this);
    auto *settingsPage = new QWidget(this);
    auto *layout = new QVBoxLayout(settingsPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(platform::copyBasislogo(this));

    auto *periode = new QGroupBox(QStringLiteral("Periode"), this);
    auto *pf = new QFormLayout(periode);
    DatumVanaf = new QDateEdit(periode);
    DatumTM = new QDateEdit(periode);
    for (QDateEdit *e : {DatumVanaf, DatumTM}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    }
    pf->addRow(QStringLiteral("Vanaf"), DatumVanaf);
    pf->addRow(QStringLiteral("t/m"), DatumTM);
    edit_periode = new QLineEdit(periode);
    pf->addRow(QStringLiteral("Periode nummer:"), edit_periode);
    layout->addWidget(periode);

    auto *dagboek = new QGroupBox(QStringLiteral("Dagboek"), this);
    auto *df = new QFormLayout(dagboek);
    edit_dagboek = new QLineEdit(dagboek);
    df->addRow(QStringLiteral("Nummer:"), edit_dagboek);
    layout->addWidget(dagboek);

    auto *files = new QGroupBox(QStringLiteral("Export bestanden"), this);
    auto *ff = new QFormLayout(files);
    RegelsBestand = new QLineEdit(files);
    DebiteurenBestand = new QLineEdit(files);
    ff->addRow(QStringLiteral("Journaalposten"), RegelsBestand);
    ff->addRow(QStringLiteral("Debiteuren"), DebiteurenBestand);
    layout->addWidget(files);

    auto *opties = new QGroupBox(QStringLiteral("Opties"), this);
    auto *ol = new QVBoxLayout(opties);
    Opties = new QButtonGroup(this);
    const QStringList captions{QStringLiteral("Bij reeds bestaande bestanden &aanvullen"),
                               QStringLiteral("Bij reeds bestaande bestanden &overschrijven"),
                               QStringLiteral("Bij reeds bestaande bestanden a&fbreken")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *radio = new QRadioButton(captions.at(i), opties);
        Opties->addButton(radio, i);
        ol->addWidget(radio);
    }
    Opties->button(1)->setChecked(true);
    layout->addWidget(opties);

    cbDefinitief = new QCheckBox(QStringLiteral("Definitief exporteren"), this);
    WxlFormaat = new QCheckBox(QStringLiteral("Exporteren naar het Globe formaat"), this);
    Veldlengte = new QCheckBox(QStringLiteral("Geen veldlengte controleren"), this);
    Veldlengte->setToolTip(QStringLiteral("Controle op veldlengte nummers uitschakelen"));
    chkDatumFormaat = new QCheckBox(QStringLiteral("Datum formaat als ddmmyyyy"), this);
    layout->addWidget(cbDefinitief);
    for (QCheckBox *c : {WxlFormaat, Veldlengte, chkDatumFormaat}) {
        c->setVisible(!bdo);
        layout->addWidget(c);
    }

    auto *settingsArea = new QScrollArea(this);
    settingsArea->setFrameShape(QFrame::NoFrame);
    settingsArea->setWidget(settingsPage);
    platform::scrollDownwardsOnly(settingsArea);
    outer->addWidget(settingsArea);

    OvergeslagenGroep = new QGroupBox(QStringLiteral("Overgeslagen (0)"), this);
    auto *gl = new QVBoxLayout(OvergeslagenGroep);
    Overgeslagen = new QListWidget(OvergeslagenGroep);
    gl->addWidget(Overgeslagen);
    outer->addWidget(OvergeslagenGroep, 1);

    Voortgang = new QProgressBar(this);
    outer->addWidget(Voortgang);
    auto *buttons = new QHBoxLayout;
    btnExporteren = new QPushButton(QStringLiteral("&Exporteren"), this);
    btnExporteren->setDefault(true);
    connect(btnExporteren, &QPushButton::clicked, this, [this] { Exporteren(); });
    btnVerslag = new QPushButton(QStringLiteral("Verslag weergeven"), this);
    connect(btnVerslag, &QPushButton::clicked, this, [this] { showReport(); });
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(btnExporteren);
    buttons->addWidget(btnVerslag);
    buttons->addStretch();
    buttons->addWidget(close);
    outer->addLayout(buttons);

    DatumVanaf->setDate(QDate::currentDate().addDays(-30));
    DatumTM->setDate(QDate::currentDate());
    setFileNames();
    platform::fitToScreen(this, platform::sizeShowingWholePage(this, settingsArea));
}

void TfExact::setFileNames()
{
    const QString stamp = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    const QDir folder(QDir(m_programFolder).filePath(QStringLiteral("EXPORT")));
    RegelsBestand->setText(folder.filePath(QStringLiteral("fmuta_") + stamp + QStringLiteral(".csv")));
    DebiteurenBestand->setText(folder.filePath(QStringLiteral("debitr_") + stamp + QStringLiteral(".csv")));
}

void TfExact::showEvent(QShowEvent *event)
{
    setFileNames();
    QDialog::showEvent(event);
}

void TfExact::Exporteren()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de gegevens te exporteren?"),
                            QStringLiteral("Exporteren gegevens")))
        return;
    m_report.clear();
    Overgeslagen->clear();
    OvergeslagenGroep->setTitle(QStringLiteral("Overgeslagen (0)"));
    exports::ExactOptions o;
    o.variant = m_variant == ExactVariant::Bdo ? ExactVariant::Bdo
                : WxlFormaat->isChecked()      ? ExactVariant::Globe
                                               : ExactVariant::Exact;
    o.periode = edit_periode->text();
    o.dagboek = edit_dagboek->text();
    o.noLengthCheck = Veldlengte->isChecked();
    o.longDates = chkDatumFormaat->isChecked();
    const exports::ExistingFile existing = Opties->checkedId() == 0   ? exports::ExistingFile::Append
                                           : Opties->checkedId() == 2 ? exports::ExistingFile::Abort
                                                                      : exports::ExistingFile::Overwrite;
    try {
        QDir().mkpath(QFileInfo(DebiteurenBestand->text()).absolutePath());
        QDir().mkpath(QFileInfo(RegelsBestand->text()).absolutePath());
        const exports::ExactRun run =
            exports::runExact(m_db, m_company, DatumVanaf->date(), DatumTM->date(), o, DebiteurenBestand->text(),
                              RegelsBestand->text(), existing, cbDefinitief->isChecked(), QDateTime::currentDateTime());
        Voortgang->setRange(0, std::max(1, run.selected));
        Voortgang->setValue(std::max(1, run.selected));
        m_report = run.files.report;
        m_written = run.files.written;
        m_reportPeriode = o.periode;
        m_reportDagboek = o.dagboek;
        m_reportDefinitief = cbDefinitief->isChecked();
        m_reportFrom = DatumVanaf->date();
        m_reportTo = DatumTM->date();
        Overgeslagen->addItems(run.files.skipped);
        OvergeslagenGroep->setTitle(QStringLiteral("Overgeslagen (%1)").arg(run.files.skipped.size()));
        if (!run.error.isEmpty() && run.written)
            platform::information(this, run.error);
        else if (!run.error.isEmpty())
            platform::information(this, QStringLiteral("Fout tijdens het openen / sluiten van de bestanden: \r\n") + run.error);
    } catch (...) {
        platform::handleException(this);
    }
}

// The report of the last export ("Exportverslag"): per written line of the headers file the
// invoice number and total of a header, or the amount of a booking under "Sub-bedragen".
platform::report::Layout TfExact::reportLayout() const
{
    using namespace platform::report;
    const auto s = [](const char *t) { return QString::fromUtf8(t); };
    const QString money = s("#,##0.00");
    QStringList ids;
    for (int id : m_written)
        ids << QString::number(id);
    Layout l;
    l.title = s("Exportverslag");
    l.previewFitsPage = true;
    l.datasets << Dataset{s("regels"),
                          s("select case when jou_soort = 'K' then jou_factuur end as factuurnr, jou_grootboek,"
                            " case when jou_soort = 'K' then jou_bedrag end as totaal,"
                            " case when jou_soort = 'K' then null else jou_bedrag end as sub"
                            " from journaalposten where jou_id in (") +
                              ids.join(QLatin1Char(',')) + s(") order by jou_factuur, jou_id"),
                          {},
                          {}};
    l.bands << band(BandKind::PageHeader, 8,
                    {textElement(0, 0, 100, s("Exportverslag"), true),
                     sysDataElement(110, 0, 80, SysDataKind::DateTime, {}, Align::Right)});
    const QString exportTo = m_variant == ExactVariant::Bdo ? s("BDO") : s("Exact Win");
    l.bands << band(BandKind::Title, 44,
                    {textElement(0, 0, 40, s("Factuurregels")), textElement(45, 0, 60, QString::number(m_report.size())),
                     textElement(0, 5, 40, s("Periode")), textElement(45, 5, 60, m_reportPeriode),
                     textElement(0, 10, 40, s("Dagboeknr")), textElement(45, 10, 60, m_reportDagboek),
                     textElement(0, 15, 40, s("Definitief")), textElement(45, 15, 60, m_reportDefinitief ? s("Ja") : s("Nee")),
                     textElement(0, 20, 40, s("Factuurdatum")),
                     textElement(45, 20, 80, s("van ") + m_reportFrom.toString(s("dd-MM-yyyy")) + s(" t/m ") +
                                                 m_reportTo.toString(s("dd-MM-yyyy"))),
                     textElement(0, 25, 40, s("Export naar")), textElement(45, 25, 60, exportTo),
                     textElement(0, 35, 40, s("Factuurnr"), true), textElement(45, 35, 40, s("Grootboeknr"), true),
                     textElement(90, 35, 40, s("Totaal bedrag"), true, Align::Right),
                     textElement(140, 35, 40, s("Sub-bedragen"), true, Align::Right), lineElement(41, 190)});
    l.bands << band(BandKind::Detail, 5,
                    {fieldElement(0, 0, 40, s("factuurnr")), fieldElement(45, 0, 40, s("jou_grootboek")),
                     fieldElement(90, 0, 40, s("totaal"), money, {}, Align::Right),
                     fieldElement(140, 0, 40, s("sub"), money, {}, Align::Right)},
                    s("regels"));
    l.bands << band(BandKind::PageFooter, 6, {sysDataElement(0, 0, 60, SysDataKind::PageNumber, s("Pagina "))});
    return l;
}

void TfExact::showReport()
{
    if (m_report.isEmpty())
        return;
    const QString failure = QStringLiteral("Fout tijdens aanmaken van het exportverslag: \r\n");
    try {
        platform::report::ReportRun run(reportLayout(), m_db);
        platform::report::showPreview(run, this);
    } catch (const platform::report::ReportError &e) {
        platform::information(this, failure + e.message());
    } catch (const platform::DbError &e) {
        platform::information(this, failure + e.message());
    }
}

} // namespace invoicing
