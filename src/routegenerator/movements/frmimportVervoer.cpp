// The selection of rides or of a workbook sheet for transport movements.
#include "frmimportVervoer.h"

#include "movementforms.h"

#include <platform/programfolder.h>
#include <platform/prompts.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace routegenerator {

TFimportVervoer::TFimportVervoer(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FimportVervoer"));
    setWindowTitle(QStringLiteral("Importeren gegevens vervoersbewegingen"));
    auto *layout = new QVBoxLayout(this);
    RadioGroup2 = radioBox(this, layout, QStringLiteral("Importgegevens"),
                         {QStringLiteral("Gegevens verzamelen binnen de software"), QStringLiteral("Gegevens importeren vanuit Excel")});

    InternPanel = new QWidget(this);
    InternPanel->setObjectName(QStringLiteral("InternPanel"));
    auto *intern = new QVBoxLayout(InternPanel);
    auto *agencyRow = new QHBoxLayout;
    Betalende = new QLineEdit(InternPanel);
    Betalende->setObjectName(QStringLiteral("Betalende"));
    Betalende->setPlaceholderText(QStringLiteral("Betalende instantie"));
    auto *zoeken = new QPushButton(QStringLiteral("Zoeken"), InternPanel);
    zoeken->setToolTip(QStringLiteral("Zoeken betalende instantie"));
    connect(zoeken, &QPushButton::clicked, this, &TFimportVervoer::Zoeken);
    agencyRow->addWidget(Betalende, 1);
    agencyRow->addWidget(zoeken);
    intern->addLayout(agencyRow);
    SoortAnalyseKeuze = radioBox(InternPanel, intern, QStringLiteral("Soort analyse"),
                               {QStringLiteral("Enkel routes"), QStringLiteral("Alle ritten")}, &SoortAnalyse);
    SoortAnalyse->setToolTip(QStringLiteral("Welke soort analyse wenst u?"));
    QGroupBox *kinds = nullptr;
    RadioGroup1 = radioBox(InternPanel, intern, QStringLiteral("Soort gegevens"),
                         {QStringLiteral("Ritstaatgegevens (afgewerkte ritstaten)"), QStringLiteral("Ritstaatgegevens (afgesloten diensten)"),
                          QStringLiteral("Planningsgegevens (uit te voeren ritten)"), QStringLiteral("Planningsgegevens (uitgevoerde ritten)")},
                         &kinds);
    kinds->setToolTip(QStringLiteral("Welke soort gegevens wenst u te verwerken"));
    Vervoersvormen = new QListWidget(InternPanel);
    Vervoersvormen->setObjectName(QStringLiteral("Vervoersvormen"));
    Vervoersvormen->setFlow(QListView::LeftToRight);
    Vervoersvormen->setWrapping(true);
    Vervoersvormen->setGridSize(QSize(80, 22));
    for (const QString &kind : transportKinds(m_db)) {
        auto *item = new QListWidgetItem(kind, Vervoersvormen);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    intern->addWidget(Vervoersvormen);
    auto *period = new QFormLayout;
    const auto dateEdit = [&](const char *name) {
        auto *e = new QDateEdit(QDate::currentDate(), InternPanel);
        e->setObjectName(QLatin1String(name));
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
        e->setCalendarPopup(true);
        return e;
    };
    const auto timeEdit = [&](const char *name, QTime t) {
        auto *e = new QTimeEdit(t, InternPanel);
        e->setObjectName(QLatin1String(name));
        e->setDisplayFormat(QStringLiteral("HH:mm"));
        return e;
    };
    VanafDatum = dateEdit("VanafDatum");
    TotDatum = dateEdit("TotDatum");
    VanafTijd = timeEdit("VanafTijd", QTime(0, 0));
    TotTijd = timeEdit("TotTijd", QTime(23, 59));
    period->addRow(QStringLiteral("Periode vanaf"), VanafDatum);
    period->addRow(QStringLiteral("Periode tot"), TotDatum);
    period->addRow(QStringLiteral("Tijd vanaf"), VanafTijd);
    period->addRow(QStringLiteral("Tijd tot"), TotTijd);
    intern->addLayout(period);
    Uitsluiten = new QCheckBox(QStringLiteral("Ritten van betalende instantie zelf uitsluiten"), InternPanel);
    Uitsluiten->setObjectName(QStringLiteral("Uitsluiten"));
    Uitsluiten->setChecked(true);
    intern->addWidget(Uitsluiten);
    layout->addWidget(InternPanel);

    ExcelPanel = new QWidget(this);
    ExcelPanel->setObjectName(QStringLiteral("ExcelPanel"));
    auto *excel = new QFormLayout(ExcelPanel);
    auto *importButton = new QPushButton(QStringLiteral("EXCEL BESTAND IMPORTEREN"), ExcelPanel);
    connect(importButton, &QPushButton::clicked, this, &TFimportVervoer::ExcelBestandImporteren);
    excel->addRow(importButton);
    cb_sheet = new QComboBox(ExcelPanel);
    cb_sheet->setObjectName(QStringLiteral("cb_sheet"));
    excel->addRow(QStringLiteral("Excel bladen:"), cb_sheet);
    ExcelPanel->setEnabled(false);
    layout->addWidget(ExcelPanel);
    connect(RadioGroup2, &QButtonGroup::idClicked, this, [this](int id) {
        InternPanel->setEnabled(id == 0);
        ExcelPanel->setEnabled(id == 1);
    });

    auto *buttons = new QHBoxLayout;
    auto *process = new QPushButton(QStringLiteral("VERWERKEN VAN DE GEGEVENS"), this);
    process->setObjectName(QStringLiteral("BtnVerwerken"));
    connect(process, &QPushButton::clicked, this, &TFimportVervoer::Verwerken);
    auto *sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    sluiten->setToolTip(QStringLiteral("Sluit venster"));
    connect(sluiten, &QPushButton::clicked, this, [this] {
        verwerken = false;
        reject();
    });
    buttons->addWidget(process);
    buttons->addStretch();
    buttons->addWidget(sluiten);
    layout->addLayout(buttons);
}

RideSelection TFimportVervoer::selection() const
{
    RideSelection s;
    s.kind = DataKind(RadioGroup1->checkedId());
    for (int i = 0; i < Vervoersvormen->count(); ++i)
        if (Vervoersvormen->item(i)->checkState() == Qt::Checked)
            s.transportKinds << Vervoersvormen->item(i)->text();
    // The period is bounded to the minute: the date of the date picker at the time of day of
    // the time picker.
    const auto minute = [](QTime t) { return QTime(t.hour(), t.minute()); };
    s.from = QDateTime(VanafDatum->date(), minute(VanafTijd->time()));
    s.to = QDateTime(TotDatum->date(), minute(TotTijd->time()));
    s.debtorNumber = Betalende->text();
    s.payingAgency = betalendeInstantie;
    s.excludeAgency = Uitsluiten->isChecked();
    return s;
}

int TFimportVervoer::soortAnalyse() const
{
    return SoortAnalyseKeuze->checkedId();
}

std::optional<platform::Worksheet> TFimportVervoer::chosenSheet() const
{
    if (!m_book)
        return std::nullopt;
    for (const platform::Worksheet &sheet : m_book->sheets)
        if (sheet.name == cb_sheet->currentText())
            return sheet;
    return std::nullopt;
}

void TFimportVervoer::Zoeken()
{
    if (const std::optional<AgencyRow> chosen = chooseAgency(this, m_db, m_company)) {
        Betalende->setText(QString::number(chosen->rei_kavri));
        betalendeInstantie = chosen->rei_id;
    }
}

void TFimportVervoer::ExcelBestandImporteren()
{
    const QString folder = QDir(platform::programFolder()).filePath(QStringLiteral("Import"));
    const QString file = platform::askOpenFile(this, QStringLiteral("Excel bestand importeren"), folder,
                                               QStringLiteral("Excel 2007 bestanden (*.xls);;Excel 2010 bestanden (*.xlsx)"));
    if (file.isEmpty())
        return;
    setWindowTitle(QFileInfo(file).fileName());
    openWorkbook(file);
}

bool TFimportVervoer::openWorkbook(const QString &path)
{
    QString error;
    std::optional<platform::Workbook> book = platform::readWorkbook(path, &error);
    if (!book) {
        platform::error(this, QStringLiteral("Niet mogelijk Excel te openen, zorg dat %1 bestaat!").arg(QFileInfo(path).fileName())
                                  + u'\n' + error);
        return false;
    }
    m_book = std::move(book);
    cb_sheet->clear();
    for (const platform::Worksheet &sheet : m_book->sheets)
        cb_sheet->addItem(sheet.name);
    return true;
}

void TFimportVervoer::Verwerken()
{
    methode = RadioGroup2->checkedId();
    if (methode != 0) {
        if (cb_sheet->currentText().isEmpty()) {
            platform::showMessage(this, {platform::MessageKind::Information, kCheckCaption, kNoSheet});
            return;
        }
    } else if (const std::optional<QString> refusal = checkSelection(selection())) {
        platform::showMessage(this, {platform::MessageKind::Warning, kCheckCaption, *refusal});
        return;
    }
    verwerken = true;
    accept();
}

} // namespace routegenerator
