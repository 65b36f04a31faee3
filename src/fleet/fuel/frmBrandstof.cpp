#include "frmBrandstof.h"

#include "fuel.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/exportfile.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/workbook.h>

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

QPointer<fleet::TFBrandstof> FBrandstof;
QPointer<fleet::TFBrandstofExport> FBrandstofExport;

namespace fleet {

FillUpList::FillUpList(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("brandstof"), QStringLiteral("bra_id"), QStringLiteral("bra_bdr_id"),
                           QStringLiteral("bra_datum desc, bra_id desc")},
                      company, QStringLiteral("Tankbeurt"), {.window = false}, parent),
      m_company(company)
{
    using platform::FieldSpec;
    addField(platform::field(FieldSpec::DateTime, "bra_datum", "Datum transactie"));
    addField(platform::lookupField(QStringLiteral("bra_chf_id"), QStringLiteral("Chauffeur"), [&db, company] {
        return platform::readLookup(db, QStringLiteral("select chf_id, chf_zoeknaam from chauffeurs where chf_bdr_id = :c order by chf_naam"),
                                    {{QStringLiteral(":c"), company}});
    }));
    addField(platform::field(FieldSpec::Decimal, "bra_liters", "Aantal liters brandstof"));
    addField(platform::field(FieldSpec::Decimal, "bra_odometer_huidig", "Huidige kilometerstand"));
    addField(platform::field(FieldSpec::Decimal, "bra_odometer_vorig", "Vorige kilometerstand"));
    addField(platform::field(FieldSpec::Decimal, "bra_bedrag", "Bedrag"));
    addField(platform::choice(QStringLiteral("bra_afrekening"), QStringLiteral("Afrekening"),
                              {{0, QStringLiteral("Contant")}, {1, QStringLiteral("Pin")}, {2, QStringLiteral("Kredietkaart")},
                               {3, QStringLiteral("Op rekening")}, {4, QStringLiteral("Overig")}}));
    readAlso({QStringLiteral("bra_odometer_verschil"), QStringLiteral("bra_verbruik"), QStringLiteral("bra_wag_id")});
    setColumns({{QStringLiteral("bra_datum"), QStringLiteral("Datum"),
                 [](const platform::RecordView &r) {
                     return QVariant(r.value(QStringLiteral("bra_datum")).toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm")));
                 }},
                {QStringLiteral("bra_odometer_verschil"), QStringLiteral("Kilometers"), {}},
                {QStringLiteral("bra_verbruik"), QStringLiteral("Verbruik per 100/KM"),
                 [](const platform::RecordView &r) {
                     return QVariant(platform::Decimal::fromVariant(r.value(QStringLiteral("bra_verbruik"))).toString(2, u','));
                 }}});
    auto *search = new QPushButton(QStringLiteral("Zoeken"), this);
    search->setToolTip(QStringLiteral("Chauffeur opzoeken"));
    connect(search, &QPushButton::clicked, this, &FillUpList::ZoekChauffeur);
    toolLayout()->insertWidget(0, search);
    setVehicle(0);
}

void FillUpList::setVehicle(int wagId)
{
    m_vehicle = wagId;
    store().setFilter(QStringLiteral("bra_wag_id = :wag"), {{QStringLiteral(":wag"), wagId}});
    Sluiten();
    Openen();
}

QVariantMap FillUpList::newRow() const { return newFillUp(m_db, m_company, m_vehicle, QDate::currentDate()); }

void FillUpList::ZoekChauffeur()
{
    if (state() == State::Browse && currentIndex() < 0)
        return;
    QList<QPair<QString, QVariantMap>> rows;
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select c.chf_id, c.chf_zoeknaam from chauffeurs c inner join wagens w"
                                               " on w.wag_bdr_id = c.chf_bdr_id where w.wag_id = :w order by c.chf_naam"),
                                {{QStringLiteral(":w"), m_vehicle}});
        while (q.next())
            rows.append({q.value(1).toString(), {{QStringLiteral("chf_id"), q.value(0)}}});
    } catch (...) {
        platform::handleException(this);
        return;
    }
    const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de naam in"), rows);
    if (!chosen.isEmpty())
        platform::setEditorValue(editor(QStringLiteral("bra_chf_id")), chosen.value(QStringLiteral("chf_id")));
}

TFBrandstof::TFBrandstof(platform::Db &db, int company, const QString &programFolder, QWidget *parent)
    : ModuleWindow(QStringLiteral("Brandstof"), parent), m_db(db), m_company(company), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("FBrandstof"));
    shell::helpPageWhileActive(this, 182);
    auto *tools = new QHBoxLayout;
    const auto tool = [&](const QString &caption, const QString &hint, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
    };
    tool(QStringLiteral("Zoek wagen"), QString(), [this] { ZoekWagen(); });
    tool(QStringLiteral("Zoek kenteken"), QString(), [this] { ZoekKenteken(); });
    tool(QStringLiteral("Importeren"), QStringLiteral("Importeren gegevens vanuit Excel bestand"), [this] { Importeren(); });
    tool(QStringLiteral("Exporteren"), QStringLiteral("Exporteren gegevens conform Perfecqt formaat"), [this] { Exporteren(); });
    tools->addStretch();
    body()->addLayout(tools);

    ImportPanel = new QWidget(this);
    auto *import = new QFormLayout(ImportPanel);
    ImportBestand = new QLabel(QStringLiteral("..."), ImportPanel);
    import->addRow(QStringLiteral("Bestand"), ImportBestand);
    Werkbladen = new QComboBox(ImportPanel);
    import->addRow(QStringLiteral("Werkblad"), Werkbladen);
    ImportStatus = new QLabel(QStringLiteral("..."), ImportPanel);
    import->addRow(ImportStatus);
    Voortgang = new QProgressBar(ImportPanel);
    import->addRow(Voortgang);
    auto *process = new QPushButton(QStringLiteral("VERWERKEN"), ImportPanel);
    process->setToolTip(QStringLiteral("Gegevens inlezen en verwerken"));
    connect(process, &QPushButton::clicked, this, [this] { Verwerken(); });
    import->addRow(process);
    ImportPanel->hide();
    body()->addWidget(ImportPanel);

    auto *split = new QSplitter(this);
    Wagens = new QTableWidget(0, 3, split);
    Wagens->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Omschrijving"), QStringLiteral("Kenteken")});
    Wagens->setSelectionBehavior(QAbstractItemView::SelectRows);
    Wagens->setSelectionMode(QAbstractItemView::SingleSelection);
    Wagens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Wagens->horizontalHeader()->setStretchLastSection(true);
    connect(Wagens, &QTableWidget::currentCellChanged, this, &TFBrandstof::vehicleChanged);
    auto *right = new QWidget(split);
    auto *rl = new QVBoxLayout(right);
    Tankbeurten = new FillUpList(m_db, m_company, right);
    rl->addWidget(Tankbeurten, 2);
    Verbruik = new QChartView(right);
    Verbruik->setMinimumHeight(180);
    rl->addWidget(Verbruik, 1);
    body()->addWidget(split, 1);
    connect(Tankbeurten->model(), &QAbstractItemModel::modelReset, this, &TFBrandstof::showChart);
    Openen();
}

void TFBrandstof::Openen()
{
    m_vehicles.clear();
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select wag_id, wag_kavri, wag_omschrijving, wag_kenteken, wag_zoeker from wagens"
                                               " where wag_bdr_id = :c and wag_actief = 1 order by wag_kavri"),
                                {{QStringLiteral(":c"), m_company}});
        while (q.next())
            m_vehicles.append({{QStringLiteral("wag_id"), q.value(0)}, {QStringLiteral("wag_kavri"), q.value(1)},
                               {QStringLiteral("wag_omschrijving"), q.value(2)}, {QStringLiteral("wag_kenteken"), q.value(3)},
                               {QStringLiteral("wag_zoeker"), q.value(4)}});
    } catch (...) {
        platform::handleException(this);
    }
    const QSignalBlocker block(Wagens);
    Wagens->setRowCount(int(m_vehicles.size()));
    for (int r = 0; r < m_vehicles.size(); ++r) {
        Wagens->setItem(r, 0, new QTableWidgetItem(m_vehicles[r].value(QStringLiteral("wag_kavri")).toString()));
        Wagens->setItem(r, 1, new QTableWidgetItem(m_vehicles[r].value(QStringLiteral("wag_omschrijving")).toString()));
        Wagens->setItem(r, 2, new QTableWidgetItem(m_vehicles[r].value(QStringLiteral("wag_kenteken")).toString()));
    }
    Wagens->setCurrentCell(m_vehicles.isEmpty() ? -1 : 0, 0);
    vehicleChanged();
}

void TFBrandstof::Sluiten()
{
    m_vehicles.clear();
    Tankbeurten->Sluiten();
}

bool TFBrandstof::locateVehicle(int wagId)
{
    for (int r = 0; r < m_vehicles.size(); ++r)
        if (m_vehicles[r].value(QStringLiteral("wag_id")).toInt() == wagId) {
            Wagens->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

void TFBrandstof::vehicleChanged()
{
    const int r = Wagens->currentRow();
    Tankbeurten->setVehicle(r >= 0 && r < m_vehicles.size() ? m_vehicles[r].value(QStringLiteral("wag_id")).toInt() : 0);
}

void TFBrandstof::showChart()
{
    auto *series = new QLineSeries;
    series->setName(QStringLiteral("Gemiddeld verbruik"));
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select bra_datum, bra_verbruik from brandstof where bra_wag_id = :w and bra_bdr_id = :c"
                                               " order by bra_datum"),
                                {{QStringLiteral(":w"), Tankbeurten->vehicle()}, {QStringLiteral(":c"), m_company}});
        while (q.next())
            series->append(double(q.value(0).toDateTime().toMSecsSinceEpoch()), platform::Decimal::fromVariant(q.value(1)).toDouble());
    } catch (...) {
        platform::handleException(this);
    }
    auto *chart = new QChart;
    chart->addSeries(series);
    auto *x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("dd-MM-yyyy"));
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto *y = new QValueAxis;
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    QChart *old = Verbruik->chart();
    Verbruik->setChart(chart);
    delete old;
}

void TFBrandstof::ZoekWagen()
{
    QList<QPair<QString, QVariantMap>> rows;
    for (const QVariantMap &v : m_vehicles)
        rows.append({v.value(QStringLiteral("wag_zoeker")).toString(), v});
    const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de omschrijving in"), rows);
    if (!chosen.isEmpty())
        locateVehicle(chosen.value(QStringLiteral("wag_id")).toInt());
}

void TFBrandstof::ZoekKenteken()
{
    QList<QPair<QString, QVariantMap>> rows;
    for (const QVariantMap &v : m_vehicles)
        rows.append({v.value(QStringLiteral("wag_kenteken")).toString(), v});
    const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken"), QStringLiteral("Voer kenteken in"), rows);
    if (!chosen.isEmpty())
        locateVehicle(chosen.value(QStringLiteral("wag_id")).toInt());
}

bool TFBrandstof::Importeren()
{
    const QString file = platform::askOpenFile(this, QStringLiteral("Importeren"), QDir(m_programFolder).filePath(QStringLiteral("Import")),
                                               QStringLiteral("Excel 2007 bestanden (*.xls);;Excel 2010 bestanden (*.xlsx)"));
    if (file.isEmpty())
        return false;
    ImportPanel->show();
    ImportBestand->setText(file);
    Werkbladen->clear();
    QString error;
    const std::optional<platform::Workbook> book = platform::readWorkbook(file, &error);
    if (!book) {
        platform::error(this, QStringLiteral("Niet mogelijk Excel te openen, zorg dat ") + file + QStringLiteral(" bestaat!"));
        closeImport();
        return false;
    }
    m_workbook = file;
    for (const platform::Worksheet &sheet : book->sheets)
        Werkbladen->addItem(sheet.name);
    return true;
}

int TFBrandstof::Verwerken()
{
    if (Werkbladen->currentText().isEmpty()) {
        platform::information(this, QStringLiteral("Selecteer eerst een geldig werkblad om te importeren"), QStringLiteral("Controle gegevens"));
        return 0;
    }
    int stored = 0;
    try {
        const std::optional<platform::Workbook> book = platform::readWorkbook(m_workbook);
        const platform::Worksheet *sheet = nullptr;
        for (const platform::Worksheet &s : book ? book->sheets : QList<platform::Worksheet>())
            if (s.name == Werkbladen->currentText())
                sheet = &s;
        const FuelImport import = sheet ? readFuelSheet(*sheet) : FuelImport{{}, QStringLiteral("Regel 1: werkblad niet gevonden")};
        Voortgang->setRange(0, std::max(1, int(import.rows.size())));
        if (!platform::askYesNo(this, QStringLiteral("Wenst u de gegevens nu te importeren in de brandstof tabel?"),
                                QStringLiteral("Importeren gegevens"))) {
            closeImport();
            return 0;
        }
        // A sheet with a row that cannot be read is refused whole, naming the row.
        if (!import.refusal.isEmpty()) {
            platform::warning(this, import.refusal, QStringLiteral("Importeren gegevens"));
            closeImport();
            return 0;
        }
        // Reading the same statement twice would store every fill-up twice.
        if (const int before = fuelRowsStoredBefore(m_db, m_company, import.rows); before > 0
            && !platform::askYesNo(this, QStringLiteral("%1 regels van dit werkblad werden al eerder ingelezen, toch importeren?").arg(before),
                                   QStringLiteral("Importeren gegevens"))) {
            closeImport();
            return 0;
        }
        int done = 0;
        stored = importFuelRows(m_db, m_company, import.rows, [&](const FuelImportRow &r, bool posted) {
            const QString who = QString::number(r.vtg) + QStringLiteral(" - Chauffeur: ") + QString::number(r.chf);
            ImportStatus->setText((posted ? QStringLiteral("Verwerkt wagen: ") : QStringLiteral("Import wagen: ")) + who);
            if (!posted)
                Voortgang->setValue(++done);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (...) {
        platform::handleException(this);
    }
    closeImport();
    return stored;
}

void TFBrandstof::closeImport()
{
    ImportPanel->hide();
    ImportBestand->setText(QStringLiteral("..."));
    ImportStatus->setText(QStringLiteral("..."));
    Voortgang->reset();
    const int vehicle = Tankbeurten->vehicle();
    Sluiten();
    Openen();
    locateVehicle(vehicle);
}

void TFBrandstof::Exporteren()
{
    TFBrandstofExport dialog(m_db, m_company, m_programFolder, this);
    FBrandstofExport = &dialog;
    dialog.exec();
}

TFBrandstofExport::TFBrandstofExport(platform::Db &db, int company, const QString &programFolder, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("FBrandstofExport"));
    setWindowTitle(QStringLiteral("Brandstof export - Perfecqt formaat"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    edit_RapportageGroep = new QLineEdit(QStringLiteral("Binnendienst"), this);
    form->addRow(QStringLiteral("Rapportagegroep"), edit_RapportageGroep);
    edit_RapportageGroepNr = new QLineEdit(QStringLiteral("1"), this);
    form->addRow(QStringLiteral("Groepsnummer"), edit_RapportageGroepNr);
    edit_van = new QDateEdit(QDate::currentDate().addDays(-30), this);
    edit_tm = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit *e : {edit_van, edit_tm}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    }
    form->addRow(QStringLiteral("Vanaf"), edit_van);
    form->addRow(QStringLiteral("Tot"), edit_tm);
    layout->addLayout(form);
    Voortgang = new QProgressBar(this);
    layout->addWidget(Voortgang);
    auto *buttons = new QHBoxLayout;
    auto *run = new QPushButton(QStringLiteral("EXPORTEREN GEGEVENS"), this);
    connect(run, &QPushButton::clicked, this, [this] { Exporteren(); });
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(run);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

QString TFBrandstofExport::Exporteren()
{
    const QString folder = QDir(m_programFolder).filePath(QStringLiteral("Export"));
    QDir().mkpath(folder);
    QString file = platform::askSaveFile(this, QStringLiteral("Voer de naam in van het export bestand"), folder,
                                         QStringLiteral("TCN (*.TCN)"));
    QString written;
    if (!file.isEmpty()) {
        if (QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".TCN");
        try {
            const QList<FuelExportRow> rows = fuelExportRows(m_db, m_company, edit_van->date(), edit_tm->date());
            Voortgang->setRange(0, std::max(1, int(rows.size())));
            platform::ExportFile out;
            for (int i = 0; i < rows.size(); ++i) {
                out.addLine(fuelExportRecord(rows[i], i + 1, edit_RapportageGroepNr->text(), edit_RapportageGroep->text()));
                Voortgang->setValue(i + 1);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
            const QString failure = out.write(file);
            if (failure.isEmpty())
                written = file;
            else
                platform::error(this, failure);
        } catch (...) {
            platform::handleException(this);
        }
    }
    accept();
    return written;
}

} // namespace fleet
