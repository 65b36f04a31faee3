#include "frmVasteAdressen.h"

#include "fixedaddresses.h"
#include "frmSteden.h"
#include "frmZoekenNaarBedrijf.h"
#include "intakedialogs.h"
#include "services.h"

#include <webservices/services.h>

#include <platform/db.h>
#include <platform/prompts.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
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
    : ListForm(db, QStringLiteral("Vaste adressen"), parent), m_geo(geo), m_company(std::move(company))
{
    askPoiFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Selecteer POI bestand"), QString(),
                                            QStringLiteral("Kavri Zorvan POI bestand (*.asc)"));
    };
    pause = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    };

    auto *pages = new QTabWidget(this);
    auto *ident = new QWidget(pages);
    auto *form = new QFormLayout(ident);
    auto *code = new QSpinBox(ident);
    code->setRange(0, 99999999);
    numbers.insert(QStringLiteral("vas_code"), code);
    form->addRow(QStringLiteral("Zoekcode"), code);
    for (const TextField &f : kTexts) {
        auto *e = new QLineEdit(ident);
        e->setMaxLength(f.width);
        texts.insert(QLatin1String(f.name), e);
        form->addRow(QString::fromUtf8(f.caption), e);
    }
    for (const char *f : {"vas_straat", "vas_stad", "vas_telefoon"})
        texts.value(QLatin1String(f))->installEventFilter(this);
    vas_land = new QComboBox(ident);
    form->addRow(QStringLiteral("Land"), vas_land);
    auto *zone = new QSpinBox(ident);
    zone->setRange(0, 999999);
    numbers.insert(QStringLiteral("vas_zone"), zone);
    form->addRow(QStringLiteral("Zonenummer (OV)"), zone);
    auto *taxizone = new QSpinBox(ident);
    taxizone->setRange(0, 999999);
    numbers.insert(QStringLiteral("vas_taxizone"), taxizone);
    form->addRow(QStringLiteral("Taxizone"), taxizone);
    vas_actief = new QComboBox(ident);
    vas_actief->addItems({QStringLiteral("Nee"), QStringLiteral("Ja")});
    form->addRow(QStringLiteral("Actief adres"), vas_actief);
    vas_online = new QCheckBox(QStringLiteral("Actief adres op het webportaal"), ident);
    form->addRow(QString(), vas_online);
    vas_poi = new QCheckBox(QStringLiteral("POI import adres"), ident);
    form->addRow(QString(), vas_poi);
    auto *kinds = new QGroupBox(QStringLiteral("Soort Point Of Interest"), ident);
    auto *kindGrid = new QGridLayout(kinds);
    vas_groep = new QButtonGroup(this);
    const QStringList kindNames = fixedAddressKinds();
    for (int i = 0; i < kindNames.size(); ++i) {
        auto *r = new QRadioButton(kindNames[i], kinds);
        vas_groep->addButton(r, i);
        kindGrid->addWidget(r, i / 3, i % 3);
    }
    form->addRow(kinds);
    pages->addTab(ident, QStringLiteral("Identificatie"));
    vas_toelichting = new QPlainTextEdit(pages);
    pages->addTab(vas_toelichting, QStringLiteral("Toelichting"));
    sideLayout()->insertWidget(0, pages);

    auto *buttons = new QGridLayout;
    const auto button = [&](const QString &caption, int row, int col, void (TFVasteAdressen::*slot)()) {
        auto *b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b, row, col);
        return b;
    };
    button(QStringLiteral("Opzoeken via postcode / huisnummer combinatie"), 0, 0,
           &TFVasteAdressen::Button5Click);
    button(QStringLiteral("?"), 0, 1, &TFVasteAdressen::CompanySearch);
    button(QStringLiteral("Zoek locatie via Google Maps"), 1, 0, &TFVasteAdressen::MapClick);
    button(QStringLiteral("Import POI"), 2, 0, &TFVasteAdressen::ImportPOI);
    button(QStringLiteral("GPS update"), 2, 1, &TFVasteAdressen::GPSUpdate);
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
    // "Zoeken" of this form is the fixed-address search dialog.
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->text() == QLatin1String("Zoeken")) {
            b->disconnect();
            connect(b, &QPushButton::clicked, this, &TFVasteAdressen::Zoeken);
        }
    fillCountries(m_db, vas_land);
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
    Openen();
}

QString TFVasteAdressen::selectSql() const
{
    return QStringLiteral("select * from vasteadressen where vas_bdr_id = :b") +
           (m_filter >= 0 ? QStringLiteral(" and vas_groep = :g") : QString()) +
           QStringLiteral(" order by vas_opmerking, vas_id");
}

QVariantMap TFVasteAdressen::selectBinds() const
{
    QVariantMap b{{QStringLiteral(":b"), m_company.company}};
    if (m_filter >= 0)
        b.insert(QStringLiteral(":g"), m_filter);
    return b;
}

QList<ListForm::Column> TFVasteAdressen::columns() const
{
    return {{QStringLiteral("vas_opmerking"), QStringLiteral("Omschrijving")},
            {QStringLiteral("vas_straat"), QStringLiteral("Straat")},
            {QStringLiteral("vas_stad"), QStringLiteral("Stad")}};
}

void TFVasteAdressen::showRow(const QVariantMap &row)
{
    for (auto it = texts.begin(); it != texts.end(); ++it)
        it.value()->setText(row.value(it.key()).toString());
    for (auto it = numbers.begin(); it != numbers.end(); ++it)
        it.value()->setValue(row.value(it.key()).toInt());
    const QString land = row.value(QStringLiteral("vas_land")).toString();
    const int at = vas_land->findData(land);
    if (at < 0 && !land.isEmpty())
        vas_land->addItem(land, land);
    vas_land->setCurrentIndex(land.isEmpty() ? -1 : vas_land->findData(land));
    vas_actief->setCurrentIndex(row.value(QStringLiteral("vas_actief")).toInt() == 1 ? 1 : 0);
    vas_online->setChecked(row.value(QStringLiteral("vas_online")).toInt() == 1);
    vas_poi->setChecked(row.value(QStringLiteral("vas_poi")).toInt() == 1);
    if (QAbstractButton *b = vas_groep->button(row.value(QStringLiteral("vas_groep")).toInt()))
        b->setChecked(true);
    vas_toelichting->setPlainText(row.value(QStringLiteral("vas_toelichting")).toString());
}

QVariantMap TFVasteAdressen::editedRow() const
{
    QVariantMap row;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        row.insert(it.key(), it.value()->text());
    for (auto it = numbers.begin(); it != numbers.end(); ++it)
        row.insert(it.key(), it.value()->value());
    row.insert(QStringLiteral("vas_land"), vas_land->currentData().toString());
    row.insert(QStringLiteral("vas_actief"), vas_actief->currentIndex() == 1 ? 1 : 0);
    row.insert(QStringLiteral("vas_online"), vas_online->isChecked() ? 1 : 0);
    row.insert(QStringLiteral("vas_poi"), vas_poi->isChecked() ? 1 : 0);
    row.insert(QStringLiteral("vas_groep"), std::max(0, vas_groep->checkedId()));
    row.insert(QStringLiteral("vas_toelichting"), vas_toelichting->toPlainText());
    return row;
}

QVariantMap TFVasteAdressen::newRow() const
{
    return {{QStringLiteral("vas_bdr_id"), m_company.company},
            {QStringLiteral("vas_actief"), 1},
            {QStringLiteral("vas_online"), 1},
            {QStringLiteral("vas_poi"), 0},
            {QStringLiteral("vas_groep"), m_filter >= 0 ? m_filter : 0},
            {QStringLiteral("vas_taxizone"), 0},
            {QStringLiteral("vas_stad"), m_company.con_stad},
            {QStringLiteral("vas_land"),
             m_company.con_land.isEmpty() ? QStringLiteral("NL") : m_company.con_land},
            {QStringLiteral("vas_code"), nextFixedAddressCode(m_db, m_company.company)}};
}

void TFVasteAdressen::afterInsert()
{
    texts.value(QStringLiteral("vas_zoekcode"))->setFocus();
}

bool TFVasteAdressen::beforePost(QVariantMap &row)
{
    const QString refusal = fixedAddressRefusal(row);
    if (!refusal.isEmpty()) {
        platform::checkFailed(this, refusal);
        return false;
    }
    if (row.value(QStringLiteral("vas_land")).toString().isEmpty())
        row.insert(QStringLiteral("vas_land"), QStringLiteral("NL"));
    return true;
}

QVariant TFVasteAdressen::store(const QVariantMap &row, bool inserting)
{
    static const QStringList kColumns{
        QStringLiteral("vas_code"),       QStringLiteral("vas_zoekcode"), QStringLiteral("vas_opmerking"),
        QStringLiteral("vas_straat"),     QStringLiteral("vas_nummer"),   QStringLiteral("vas_toevoeging"),
        QStringLiteral("vas_postcode"),   QStringLiteral("vas_stad"),     QStringLiteral("vas_land"),
        QStringLiteral("vas_telefoon"),   QStringLiteral("vas_zone"),     QStringLiteral("vas_taxizone"),
        QStringLiteral("vas_actief"),     QStringLiteral("vas_online"),   QStringLiteral("vas_latitude"),
        QStringLiteral("vas_longitude"),  QStringLiteral("vas_poi"),      QStringLiteral("vas_groep"),
        QStringLiteral("vas_toelichting")};
    QVariantMap binds{{QStringLiteral(":vas_bdr_id"), m_company.company}};
    for (const QString &c : kColumns)
        binds.insert(QLatin1Char(':') + c, row.value(c));
    if (inserting) {
        QStringList params;
        for (const QString &c : kColumns)
            params << QLatin1Char(':') + c;
        return m_db.insert(
            QStringLiteral(
                "insert into vasteadressen (vas_bdr_id, %1) values (:vas_bdr_id, %2) returning vas_id")
                .arg(kColumns.join(QLatin1Char(',')), params.join(QLatin1Char(','))),
            binds);
    }
    QStringList sets;
    for (const QString &c : kColumns)
        sets << c + QStringLiteral(" = :") + c;
    binds.insert(QStringLiteral(":id"), row.value(QStringLiteral("__key")));
    m_db.exec(QStringLiteral("update vasteadressen set %1 where vas_id = :id and vas_bdr_id = :vas_bdr_id")
                  .arg(sets.join(QLatin1Char(','))),
              binds);
    return row.value(QStringLiteral("__key"));
}

void TFVasteAdressen::removeRow(const QVariant &key)
{
    m_db.exec(QStringLiteral("delete from vasteadressen where vas_id = :id and vas_bdr_id = :b"),
              {{QStringLiteral(":id"), key}, {QStringLiteral(":b"), m_company.company}});
}

bool TFVasteAdressen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        StreetSearch();
        return true;
    }
    return ListForm::eventFilter(watched, event);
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
            const QString l = q.value(2).toString();
            if (vas_land->findData(l) < 0)
                vas_land->addItem(l, l);
            vas_land->setCurrentIndex(vas_land->findData(l));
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
    if (!r->googleLand.isEmpty()) {
        if (vas_land->findData(r->googleLand) < 0)
            vas_land->addItem(r->googleLand, r->googleLand);
        vas_land->setCurrentIndex(vas_land->findData(r->googleLand));
    }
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
    const QString path = askPoiFile ? askPoiFile() : QString();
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
    progress->setRange(0, int(rows().size()));
    const GpsUpdate result =
        gpsUpdateFixedAddresses(m_db, m_company.company, rows(), m_geo, pause, [this](int row) {
            progress->setValue(row);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    progress->reset();
    if (!result.aborted)
        Openen();
}

} // namespace intake
