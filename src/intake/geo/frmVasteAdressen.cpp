#include "frmVasteAdressen.h"

#include "fixedaddresses.h"
#include "frmZoekenNaarBedrijf.h"
#include "intakedialogs.h"
#include "services.h"

#include <webservices/services.h>

#include <intake/services.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/wraprow.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

intake::TFVasteAdressen *FVasteAdressen = nullptr;

namespace intake {

namespace {

struct TextField {
    const char *name;
    const char *caption;
    int width;
};
const TextField kTexts[] = {
    {"vas_zoekcode", "Naamcode", 10},
    {"vas_opmerking", "Omschrijving", 50},
    {"vas_straat", "Straat", 50},
    {"vas_nummer", "Huisnummer", 10},
    {"vas_toevoeging", "Toevoeging", 6},
    {"vas_postcode", "Postcode", 10},
    {"vas_stad", "Stad", 50},
    {"vas_telefoon", "Telefoon", 20},
    {"vas_latitude", "Latitude", 20},
    {"vas_longitude", "Longitude", 20},
};

} // namespace

TFVasteAdressen::TFVasteAdressen(platform::Db &db, GeoServices &geo, FixedAddressCompany company,
                                 QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("vasteadressen"), QStringLiteral("vas_id"), QStringLiteral("vas_bdr_id"),
                       QStringLiteral("vas_opmerking, vas_id")},
                      company.company, QStringLiteral("Vaste adressen"), {}, parent),
      m_geo(geo), m_company(std::move(company))
{
    using platform::FieldSpec;
    pause = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    };

    auto *pages = new QTabWidget(this);
    auto *ident = new QWidget(pages);
    auto *form = new QFormLayout(ident);
    const auto number = [&](const char *column, const char *caption, int top) {
        auto *spin = qobject_cast<QSpinBox *>(addField({QLatin1String(column), QString::fromUtf8(caption), FieldSpec::Integer}, form));
        spin->setRange(0, top);
        numbers.insert(QLatin1String(column), spin);
    };
    number("vas_code", "Zoekcode", 99999999);
    for (const TextField &f : kTexts)
        texts.insert(QLatin1String(f.name),
                     qobject_cast<QLineEdit *>(addField(platform::textField(QLatin1String(f.name), QString::fromUtf8(f.caption), f.width), form)));
    for (const char *f : {"vas_straat", "vas_stad", "vas_telefoon"})
        texts.value(QLatin1String(f))->installEventFilter(this);
    vas_land = qobject_cast<platform::ValueCombo *>(
        addField(platform::lookupField(QStringLiteral("vas_land"), QStringLiteral("Land"), [&db] { return countries(db); }), form));
    number("vas_zone", "Zonenummer (OV)", 999999);
    number("vas_taxizone", "Taxizone", 999999);
    vas_actief = qobject_cast<QComboBox *>(addField(platform::yesNo(QStringLiteral("vas_actief"), QStringLiteral("Actief adres")), form));
    vas_online = qobject_cast<QCheckBox *>(
        addField({QStringLiteral("vas_online"), QStringLiteral("Actief adres op het webportaal"), FieldSpec::Check}, form));
    vas_poi = qobject_cast<QCheckBox *>(addField({QStringLiteral("vas_poi"), QStringLiteral("POI import adres"), FieldSpec::Check}, form));
    auto *kinds = new QGroupBox(QStringLiteral("Soort Point Of Interest"), ident);
    auto *kindGrid = new QGridLayout(kinds);
    vas_groep = new QButtonGroup(this);
    const QStringList kindNames = fixedAddressKinds();
    for (int i = 0; i < kindNames.size(); ++i) {
        auto *r = new QRadioButton(kindNames[i], kinds);
        vas_groep->addButton(r, i);
        kindGrid->addWidget(r, i / 3, i % 3);
    }
    connect(vas_groep, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            markEdited();
    });
    readAlso({QStringLiteral("vas_groep")});
    form->addRow(kinds);
    pages->addTab(ident, QStringLiteral("Identificatie"));
    auto *notes = new QWidget(pages);
    auto *notesForm = new QFormLayout(notes);
    vas_toelichting = qobject_cast<QPlainTextEdit *>(
        addField({QStringLiteral("vas_toelichting"), QString(), FieldSpec::Memo}, notesForm));
    pages->addTab(notes, QStringLiteral("Toelichting"));
    sideLayout()->insertWidget(0, pages);
    setColumns({{QStringLiteral("vas_opmerking"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("vas_straat"), QStringLiteral("Straat"), {}},
                {QStringLiteral("vas_stad"), QStringLiteral("Stad"), {}}});

    // The look-up buttons go on on a next line where the detail is narrow.
    auto *buttons = new platform::WrapRow;
    const auto button = [&](const QString &caption, void (TFVasteAdressen::*slot)()) {
        auto *b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button(QStringLiteral("Opzoeken via postcode / huisnummer combinatie"), &TFVasteAdressen::Button5Click);
    button(QStringLiteral("?"), &TFVasteAdressen::CompanySearch);
    button(QStringLiteral("Zoek locatie via Google Maps"), &TFVasteAdressen::MapClick);
    button(QStringLiteral("Import POI"), &TFVasteAdressen::ImportPOI);
    button(QStringLiteral("GPS update"), &TFVasteAdressen::GPSUpdate);
    sideLayout()->insertLayout(1, buttons);
    progress = new QProgressBar(this);
    sideLayout()->insertWidget(2, progress);

    Filterbox = new QComboBox(this);
    Filterbox->addItems(kindNames);
    Filterbox->setCurrentIndex(-1);
    connect(Filterbox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_settingFilter && index >= 0)
            setFilter(index);
    });
    toolLayout()->insertWidget(0, Filterbox);
    auto *noFilter = new QPushButton(QStringLiteral("Geen filter"), this);
    connect(noFilter, &QPushButton::clicked, this, [this] { setFilter(-1); });
    toolLayout()->insertWidget(1, noFilter);
}

TFVasteAdressen::~TFVasteAdressen()
{
    if (FVasteAdressen == this)
        FVasteAdressen = nullptr;
}

QString TFVasteAdressen::text(const char *field) const
{
    return texts.value(QLatin1String(field))->text();
}

void TFVasteAdressen::setText(const char *field, const QString &value)
{
    QLineEdit *e = texts.value(QLatin1String(field));
    e->setText(value.left(e->maxLength()));
}

void TFVasteAdressen::setFilter(int kind)
{
    m_filter = kind;
    m_settingFilter = true;
    Filterbox->setCurrentIndex(kind);
    m_settingFilter = false;
    if (kind >= 0)
        store().setFilter(QStringLiteral("vas_groep = :g"), {{QStringLiteral(":g"), kind}});
    else
        store().setFilter({});
    Openen();
}

void TFVasteAdressen::showRow(const QVariantMap &row)
{
    MaintenanceForm::showRow(row);
    // Without a kind the previous choice stays, as the radio group keeps one button checked.
    if (QAbstractButton *b = vas_groep->button(row.value(QStringLiteral("vas_groep")).toInt()))
        b->setChecked(true);
}

QVariantMap TFVasteAdressen::editedRow() const
{
    QVariantMap row = MaintenanceForm::editedRow();
    row.insert(QStringLiteral("vas_groep"), std::max(0, vas_groep->checkedId()));
    return row;
}

QVariantMap TFVasteAdressen::newRow() const
{
    return {{QStringLiteral("vas_actief"), 1},
            {QStringLiteral("vas_online"), 1},
            {QStringLiteral("vas_poi"), 0},
            {QStringLiteral("vas_groep"), m_filter >= 0 ? m_filter : 0},
            {QStringLiteral("vas_taxizone"), 0},
            {QStringLiteral("vas_stad"), m_company.con_stad},
            {QStringLiteral("vas_land"), m_company.con_land.isEmpty() ? QStringLiteral("NL") : m_company.con_land},
            {QStringLiteral("vas_code"), m_proposedCode = nextFixedAddressCode(m_db, m_company.company)}};
}

QVariant TFVasteAdressen::storeRow(const QVariantMap &row, const QVariant &key)
{
    // The code shown was the next one when the row was begun; another workstation may have
    // taken it since. Left as shown, it is taken again as the row is stored.
    if (!key.isValid() && row.value(QStringLiteral("vas_code")).toInt() == m_proposedCode)
        return insertFixedAddress(m_db, m_company.company, row);
    return MaintenanceForm::storeRow(row, key);
}

void TFVasteAdressen::afterInsert()
{
    texts.value(QStringLiteral("vas_zoekcode"))->setFocus();
}

std::optional<platform::StoreRefusal> TFVasteAdressen::checkRow(QVariantMap &row)
{
    const QString refusal = fixedAddressRefusal(row);
    if (!refusal.isEmpty())
        return platform::StoreRefusal{refusal};
    if (row.value(QStringLiteral("vas_land")).toString().isEmpty())
        row.insert(QStringLiteral("vas_land"), QStringLiteral("NL"));
    return std::nullopt;
}

bool TFVasteAdressen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        StreetSearch();
        return true;
    }
    return MaintenanceForm::eventFilter(watched, event);
}

void TFVasteAdressen::Button5Click()
{
    const QString land = vas_land->currentData().toString().toUpper();
    if (land != QLatin1String("NL")) {
        const QString postcode = text("vas_postcode");
        if (postcode.isEmpty()) {
            platform::warning(this, QStringLiteral("Ongeldige postcode, probeer opnieuw"),
                              QStringLiteral("Controle gegevens"));
            return;
        }
        QSqlQuery q = m_db.exec(
            QStringLiteral("select ste_postcode, ste_stad, ste_land from steden where ste_actief = 1"
                           " and ste_postcode = :p order by ste_id"),
            {{QStringLiteral(":p"), postcode.toUpper()}});
        if (q.next()) {
            setText("vas_postcode", q.value(0).toString());
            setText("vas_stad", q.value(1).toString());
            vas_land->setValue(q.value(2).toString());
        }
        return;
    }
    const QString postcode = text("vas_postcode").toUpper().remove(QLatin1Char(' '));
    const QString digits = postcode.left(4);
    const QString letters = postcode.mid(4, 2);
    const QRegularExpressionMatch lead =
        QRegularExpression(QStringLiteral("^\\s*(\\d+)")).match(text("vas_nummer"));
    const int number = lead.hasMatch() ? lead.captured(1).toInt() : 0;
    if (number == 0 || digits.isEmpty() || letters.isEmpty()) {
        platform::warning(this, QStringLiteral("Ongeldige combinatie postcode / huisnummer"),
                          QStringLiteral("Controle gegevens"));
        return;
    }
    StreetRow street;
    if (findStreetByPostcode(m_db, digits, letters, number, street)) {
        setText("vas_postcode", digits + QLatin1Char(' ') + letters);
        setText("vas_stad", street.str_plaatsnaam);
        setText("vas_straat", street.str_straatnaam);
        numbers.value(QStringLiteral("vas_taxizone"))->setValue(street.str_taxizone);
        return;
    }
    if (!m_geo.settings().Online)
        return;
    const webservices::ZorvanWebservicesPostcode found =
        webservices::ZoekWebservicesPostcode(this, digits + letters + QString::number(number), number % 2 == 1);
    if (found.comstatus == QLatin1String("OK")) {
        setText("vas_postcode", digits + QLatin1Char(' ') + letters);
        setText("vas_stad", found.gemeentenaam);
        setText("vas_straat", found.straatnaam);
    }
}

void TFVasteAdressen::StreetSearch()
{
    const std::optional<StreetChoice> c = showStreetSearch(this, m_db, text("vas_straat"), text("vas_stad"));
    if (!c)
        return;
    setText("vas_straat", c->str_straatnaam);
    setText("vas_stad", c->str_plaatsnaam);
    setText("vas_postcode", c->str_wijkcode + QLatin1Char(' ') + c->str_lettercombinatie);
    numbers.value(QStringLiteral("vas_taxizone"))->setValue(c->str_taxizone);
}

void TFVasteAdressen::CompanySearch()
{
    const std::optional<CompanySearchResult> r =
        showCompanySearch(this, m_geo.settings().Online, m_geo.settings().googleMapsAdres);
    if (!r)
        return;
    setText("vas_opmerking", r->googleSynoniem);
    setText("vas_straat", r->googleStraat);
    setText("vas_nummer", r->googleHuisnummer);
    setText("vas_postcode", r->googlePostcode);
    setText("vas_stad", r->googleStad);
    if (!r->googleLand.isEmpty())
        vas_land->setValue(r->googleLand);
}

void TFVasteAdressen::MapClick()
{
    const QString straat = text("vas_straat");
    if (straat.isEmpty()) {
        platform::warning(this, QStringLiteral("Voer een geldig ophaaladres in"),
                          QStringLiteral("Controle gegevens"));
        return;
    }
    if (!m_geo.settings().Online)
        return;
    const QString stad = text("vas_stad");
    showLocationMap(this, QStringLiteral("Locatie ") + straat.toLower() + QLatin1Char(' ') + stad.toLower(),
                    m_company.con_map_center,
                    QLatin1Char('\'') + straat + QLatin1Char(' ') + stad + QLatin1Char('\''));
}

void TFVasteAdressen::Zoeken()
{
    const QString sql = QStringLiteral(
        "select vas_id, vas_bdr_id, vas_straat, vas_nummer, vas_postcode, vas_stad, vas_opmerking, "
        "vas_toevoeging,\n"
        "vas_land, vas_zone, vas_poi, vas_taxizone, vas_toelichting, vas_latitude, vas_longitude\n"
        "from vasteadressen\n"
        "where vas_bdr_id = :b and vas_actief = 1\n"
        "order by vas_opmerking");
    const std::optional<int> id = showFixedAddressSearch(this, m_db, sql, m_company.company);
    if (id)
        locateKey(*id);
}

void TFVasteAdressen::ImportPOI()
{
    const QString path = platform::askOpenFile(this, QStringLiteral("Selecteer POI bestand"), QString(),
                                               QStringLiteral("Kavri Zorvan POI bestand (*.asc)"));
    if (!path.isEmpty())
        importPoiFile(path);
}

void TFVasteAdressen::importPoiFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        platform::warning(this, QStringLiteral("Bestand kan niet gelezen worden: ") + path);
        return;
    }
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines << in.readLine();
    if (!platform::askYesNo(this, QStringLiteral("Bestand importeren in de vaste adressen?"),
                            QStringLiteral("Controle gegevens")))
        return;
    progress->setRange(0, int(lines.size()));
    importPoiLines(m_db, m_company.company, lines, [this](int line) {
        progress->setValue(line);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    platform::information(this, QStringLiteral("Importeren bestand afgewerkt"),
                          QStringLiteral("Bijwerken gegevens"));
    progress->reset();
    Openen();
    GPSUpdate();
}

void TFVasteAdressen::GPSUpdate()
{
    if (!platform::askYesNo(this, QStringLiteral("Vaste adressen POI/GPS bijwerken?"),
                            QStringLiteral("Controle gegevens")))
        return;
    QList<QVariantMap> rows;
    for (int r = 0; r < rowCount(); ++r)
        rows.append(model()->record(r));
    progress->setRange(0, int(rows.size()));
    const GpsUpdate result =
        gpsUpdateFixedAddresses(m_db, m_company.company, rows, m_geo, pause, [this](int row) {
            progress->setValue(row);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    progress->reset();
    if (!result.aborted)
        Openen();
}

} // namespace intake
