#include "frmImporterenLuchthavenritten.h"

#include "rowgrid.h"

#include <intake/geo/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rideadmin {

QPointer<TFImportLuchthavenRitten> FImportLuchthavenRitten;
QPointer<TFGenereerTemplate> FGenereerTemplate;

ImportGeo programImportGeo()
{
    ImportGeo g;
    g.geocode = [](const QString &street, const QString &number, const QString &postcode,
                   const QString &city) -> std::optional<GeoPosition> {
        intake::GeoServices &geo = intake::geo();
        intake::myLatLong p;
        if (geo.settings().isBing) {
            p = geo.OpvragenLatLongBing(street + QLatin1Char(' ') + number, postcode, city, QString());
        } else {
            QStringList parts;
            for (QString part : {street, number, postcode, city})
                parts << part.remove(QLatin1Char('\'')).remove(QLatin1Char('"')).trimmed();
            p = geo.OpvragenLatLong(parts.join(QLatin1Char(' ')));
        }
        return GeoPosition{double(p.Latitude), double(p.Longitude)};
    };
    g.distance = [](const QVariantMap &ride) {
        intake::ZorvanAfstandVia r;
        const auto text = [&ride](const char *c) { return ride.value(QLatin1String(c)).toString(); };
        r.oph_straat = text("pla_ophstraat");
        r.oph_nummer = text("pla_ophnummer");
        r.oph_postcode = text("pla_ophpostcode");
        r.oph_stad = text("pla_ophstad");
        r.oph_land = text("pla_oph_land");
        r.best_straat = text("pla_besstraat");
        r.best_nummer = text("pla_bestnummer");
        r.best_postcode = text("pla_bestpostcode");
        r.best_stad = text("pla_beststad");
        r.best_land = text("pla_best_land");
        const intake::ZorvanAfstandVia answer = intake::geo().AfstandsberekeningVia(r, false);
        return std::make_pair(answer.Afstand, answer.Minuten);
    };
    return g;
}

TFImportLuchthavenRitten::TFImportLuchthavenRitten(platform::Db &db, int company, int user,
                                                   const QString &programFolder, QWidget *parent)
    : QDialog(parent), geo(programImportGeo()), m_db(db), m_company(company), m_programFolder(programFolder)
{
    setWindowTitle(QStringLiteral("Importeren van een Excel bestand"));
    auto *outer = new QVBoxLayout(this);
    Button6 = new QPushButton(QStringLiteral("SELECTEER EXCEL BESTAND"), this);
    connect(Button6, &QPushButton::clicked, this, &TFImportLuchthavenRitten::Button6Click);
    outer->addWidget(Button6);

    ExcelBlad = new QWidget(this);
    auto *sheetRow = new QHBoxLayout(ExcelBlad);
    sheetRow->addWidget(new QLabel(QStringLiteral("Selecteer Excel blad"), ExcelBlad));
    cb_sheet = new QComboBox(ExcelBlad);
    connect(cb_sheet, &QComboBox::activated, this, &TFImportLuchthavenRitten::cb_sheetChange);
    sheetRow->addWidget(cb_sheet, 1);
    ExcelBlad->hide();
    outer->addWidget(ExcelBlad);

    Voorwaarden = new QWidget(this);
    auto *conditions = new QVBoxLayout(Voorwaarden);
    AfstandEnReistijd = new QCheckBox(QStringLiteral("Afstanden en reistijd berekenen van de ritopdrachten"), Voorwaarden);
    conditions->addWidget(AfstandEnReistijd);
    auto *kinds = new QGroupBox(QStringLiteral("Soort vervoer"), Voorwaarden);
    auto *kindRow = new QHBoxLayout(kinds);
    const char *const letters[] = {"P", "L", "C", "K", "Z"};
    for (int i = 0; i < 5; ++i) {
        SV[i] = new QRadioButton(QLatin1String(letters[i]), kinds);
        kindRow->addWidget(SV[i]);
    }
    SV[0]->setChecked(true);
    conditions->addWidget(kinds);
    Locatie = new QCheckBox(QStringLiteral("Aangeboden tijden zijn tijden op bestemming"), Voorwaarden);
    conditions->addWidget(Locatie);
    Voorwaarden->hide();
    outer->addWidget(Voorwaarden);

    auto *method = new QGroupBox(QStringLiteral("Import methode"), this);
    auto *methodRow = new QVBoxLayout(method);
    Nieuw = new QRadioButton(QStringLiteral("Importeren van nieuwe records"), method);
    Aanpassen = new QRadioButton(QStringLiteral("Aanpassen van bestaande records"), method);
    Nieuw->setChecked(true);
    methodRow->addWidget(Nieuw);
    methodRow->addWidget(Aanpassen);
    outer->addWidget(method);

    PanelUpdate = new QGroupBox(QStringLiteral("Selecteer het sleutelveld uit de tabel voor aanpassing"), this);
    auto *update = new QHBoxLayout(PanelUpdate);
    SpeedButton1 = new QPushButton(QStringLiteral("TOON VELDNAMEN"), PanelUpdate);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFImportLuchthavenRitten::SpeedButton1Click);
    Sleutelveld = new QComboBox(PanelUpdate);
    IsKarakter = new QCheckBox(QStringLiteral("Sleutelwaarde is een karakterveld"), PanelUpdate);
    update->addWidget(SpeedButton1);
    update->addWidget(Sleutelveld, 1);
    update->addWidget(IsKarakter);
    PanelUpdate->hide();
    outer->addWidget(PanelUpdate);

    auto *run = new QHBoxLayout;
    SpeedButton2 = new QPushButton(QStringLiteral("IMPORTEER DE GEGEVENS"), this);
    SpeedButton2->setToolTip(QStringLiteral("Gegevens inlezen en verwerken"));
    connect(SpeedButton2, &QPushButton::clicked, this, &TFImportLuchthavenRitten::SpeedButton2Click);
    run->addWidget(SpeedButton2);
    run->addWidget(new QLabel(QStringLiteral("Extra label"), this));
    ExtraFilter = new QLineEdit(this);
    ExtraFilter->setMaxLength(3);
    ExtraFilter->setText(QString::number(user).left(3));
    run->addWidget(ExtraFilter);
    outer->addLayout(run);
    voortgang = new WalkProgress(this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(voortgang->bar, 1);
    bar->addWidget(voortgang->cancel);
    outer->addLayout(bar);
    Status = new QLabel(this);
    outer->addWidget(Status);
    Logboek = new QPlainTextEdit(this);
    Logboek->setReadOnly(true);
    outer->addWidget(Logboek, 1);

    auto *bottom = new QHBoxLayout;
    BtnHelp = new QPushButton(QStringLiteral("Genereer import template"), this);
    connect(BtnHelp, &QPushButton::clicked, this, &TFImportLuchthavenRitten::BtnHelpClick);
    Sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(Sluiten, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(BtnHelp);
    bottom->addStretch();
    bottom->addWidget(Sluiten);
    outer->addLayout(bottom);
    resize(700, 600);
}

void TFImportLuchthavenRitten::Button6Click()
{
    const QString path = platform::askOpenFile(this, QStringLiteral("Selecteer Excel bestand"),
                                               QDir(m_programFolder).filePath(QStringLiteral("Import")),
                                               QStringLiteral("Excel 2007 bestanden (*.xls);;Excel 2010 bestanden (*.xlsx)"));
    if (!path.isEmpty())
        openWorkbook(path);
}

bool TFImportLuchthavenRitten::openWorkbook(const QString &path)
{
    QString error;
    m_book = readWorkbook(path, &error);
    if (!m_book) {
        platform::error(this, QStringLiteral("Niet mogelijk Excel te openen, zorg dat ") + path + QStringLiteral(" bestaat!\n") +
                                  error);
        return false;
    }
    setWindowTitle(QFileInfo(path).fileName());
    cb_sheet->clear();
    for (const Worksheet &s : m_book->sheets)
        cb_sheet->addItem(s.name + QLatin1Char('$'));
    cb_sheet->setCurrentIndex(-1);
    ExcelBlad->show();
    return true;
}

const Worksheet *TFImportLuchthavenRitten::sheet() const
{
    const int i = cb_sheet->currentIndex();
    return m_book && i >= 0 && i < m_book->sheets.size() ? &m_book->sheets[i] : nullptr;
}

void TFImportLuchthavenRitten::cb_sheetChange()
{
    const Worksheet *s = sheet();
    Voorwaarden->setVisible(s && targetTable(s->name) == QLatin1String("planning"));
    PanelUpdate->setVisible(Aanpassen->isChecked());
}

void TFImportLuchthavenRitten::SpeedButton1Click()
{
    Sleutelveld->clear();
    if (const Worksheet *s = sheet())
        Sleutelveld->addItems(s->columns);
}

void TFImportLuchthavenRitten::SpeedButton2Click()
{
    Logboek->clear();
    if (Aanpassen->isChecked() && Sleutelveld->currentText().isEmpty()) {
        platform::information(this, QStringLiteral("Selecteer eerst een geldig sleutelveld"),
                              QStringLiteral("Controle gegevens"));
        return;
    }
    const Worksheet *s = sheet();
    if (!s) {
        platform::information(this, QStringLiteral("Selecteer eerst een geldig werkblad om te importeren"),
                              QStringLiteral("Controle gegevens"));
        return;
    }
    ImportOptions o;
    o.update = Aanpassen->isChecked();
    o.keyColumn = Sleutelveld->currentText();
    o.computeDistances = AfstandEnReistijd->isChecked();
    for (QRadioButton *b : SV)
        if (b->isChecked())
            o.transportKind = b->text();
    o.timesAtDestination = Locatie->isChecked();
    o.extraLabel = ExtraFilter->text();
    ImportResult r;
    try {
        r = importWorksheet(m_db, importCompany(m_db, m_company), *s, o, geo, voortgang->progress(),
                            [this](const QString &line) { Status->setText(line); });
    } catch (...) {
        voortgang->reset();
        platform::handleException(this);
        return;
    }
    voortgang->reset();
    Logboek->setPlainText(r.log.join(QLatin1Char('\n')));
    if (!r.error.isEmpty()) {
        Status->setText(QString());
        platform::error(this, r.error);
        return;
    }
    if (r.cancelled) {
        Status->setText(QStringLiteral("Importeren afgebroken; er werd niets geïmporteerd"));
        return;
    }
    Status->setText(QStringLiteral("Importeren afgewerkt"));
}

void TFImportLuchthavenRitten::BtnHelpClick()
{
    FGenereerTemplate = new TFGenereerTemplate(m_db, m_programFolder, this);
    FGenereerTemplate->exec();
    delete FGenereerTemplate;
}

// ---- the import template ------------------------------------------------------------------------

TFGenereerTemplate::TFGenereerTemplate(platform::Db &db, const QString &programFolder, QWidget *parent)
    : QDialog(parent), m_db(db), m_programFolder(programFolder)
{
    setWindowTitle(QStringLiteral("Aanmaken import template"));
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(QStringLiteral("Selecteer tabel voor deze template"), this));
    Tabellen = new QComboBox(this);
    for (const QString &t : importableTables())
        if (m_db.tableExists(t))
            Tabellen->addItem(t);
    outer->addWidget(Tabellen);
    Aanmaken = new QPushButton(QStringLiteral("AANMAKEN IMPORT TEMPLATE"), this);
    Aanmaken->setEnabled(Tabellen->count() > 0);
    connect(Aanmaken, &QPushButton::clicked, this, &TFGenereerTemplate::AanmakenClick);
    Sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(Sluiten, &QPushButton::clicked, this, &QDialog::reject);
    outer->addWidget(Aanmaken);
    outer->addWidget(Sluiten);
}

void TFGenereerTemplate::AanmakenClick()
{
    const QString table = Tabellen->currentText();
    QString file = platform::askSaveFile(this, QStringLiteral("Bewaar template als..."),
                                         QDir(m_programFolder).filePath(QStringLiteral("Import/") + table +
                                                                        QStringLiteral(".csv")),
                                         QStringLiteral("CSV bestanden (*.csv)"));
    if (!file.isEmpty()) {
        // The dialog's default extension.
        if (QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".csv");
        try {
            if (const QString failure = writeTemplate(file, templateColumns(m_db, table)); !failure.isEmpty())
                platform::error(this, failure);
            else
                platform::information(this, QStringLiteral("Template opgeslagen als: ") + file,
                                      QStringLiteral("Bestand opgeslagen"));
        } catch (...) {
            platform::handleException(this);
        }
    }
    accept();
}

} // namespace rideadmin
