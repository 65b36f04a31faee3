#include "frmAfstanden.h"

#include <intake/geo/frmZoekenNaarBedrijf.h>
#include <intake/geo/intakedialogs.h>
#include <intake/geo/services.h>
#include <intake/request/frmRitaanvraagVerkort.h>

#include <shell/services.h>
#include <webservices/services.h>

#include <platform/atomicfile.h>
#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/exceptions.h>
#include <platform/programfolder.h>
#include <platform/ui/maintenanceform.h>
#include <platform/utils/textfilters.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

QPointer<intake::tariffs::TFAfstanden> FAfstanden;

namespace intake::tariffs {

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

QLineEdit *edit(QWidget *parent, const char *name, bool readOnly = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(s(name));
    e->setReadOnly(readOnly);
    return e;
}

QString money(double amount) { return QString::number(amount, 'f', 2); }

const char *kAddressCheck = "Opzoeken adressen";

} // namespace

TFAfstanden::TFAfstanden(platform::Db &db, GeoServices &geo, Company company, QWidget *parent)
    : QWidget(parent), m_db(db), m_geo(geo), m_company(std::move(company))
{
    setObjectName(s("FAfstanden"));
    setWindowTitle(s("Afstanden"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);

    auto *tools = new QHBoxLayout;
    RzToolButton2 = new QPushButton(s("Afstand"), this);
    RzToolButton1 = new QPushButton(s("Locatie ophaaladres"), this);
    RzToolButton6 = new QPushButton(s("Toon via locatie"), this);
    RzToolButton3 = new QPushButton(s("Locatie bestemming"), this);
    RzToolButton4 = new QPushButton(s("Route beschrijving"), this);
    RzToolButton5 = new QPushButton(s("Maak ritaanvraag"), this);
    for (QPushButton *b : {RzToolButton2, RzToolButton1, RzToolButton6, RzToolButton3, RzToolButton4, RzToolButton5})
        tools->addWidget(b);
    tools->addStretch();
    outer->addLayout(tools);

    auto *body = new QHBoxLayout;
    auto *addresses = new QVBoxLayout;
    const auto group = [this, addresses](const QString &title, const char *colour, QLineEdit *&street, QLineEdit *&number,
                                         QLineEdit *&postcode, QLineEdit *&city, const char *names[4]) {
        auto *box = new QGroupBox(title, this);
        box->setStyleSheet(s("QGroupBox { color: %1; }").arg(QLatin1String(colour)));
        auto *form = new QFormLayout(box);
        street = edit(box, names[0]);
        number = edit(box, names[1]);
        postcode = edit(box, names[2]);
        city = edit(box, names[3]);
        form->addRow(s("Straat"), street);
        form->addRow(s("Huisnummer"), number);
        form->addRow(s("Postcode"), postcode);
        form->addRow(s("Stad"), city);
        addresses->addWidget(box);
        return form;
    };
    const char *pickupNames[4] = {"edtOphaaladres", "edtHuisnummer", "edtPostcode", "edtStad"};
    const char *viaNames[4] = {"edtViastraat", "edtViaNummer", "edtViapostcode", "edtViaStad"};
    const char *destNames[4] = {"edtBestemming", "edtHuisnummerBestemming", "edtPostcodeBestemming", "edtStadBestemming"};
    group(s("Ophaaladres"), "green", edtOphaaladres, edtHuisnummer, edtPostcode, edtStad, pickupNames);
    QFormLayout *via = group(s("Via"), "maroon", edtViastraat, edtViaNummer, edtViapostcode, edtViaStad, viaNames);
    ViaPunt = new QCheckBox(s("Via locatie gebruiken"), this);
    via->insertRow(0, ViaPunt);
    group(s("Bestemmingsadres"), "red", edtBestemming, edtHuisnummerBestemming, edtPostcodeBestemming, edtStadBestemming,
          destNames);

    auto *search = new QGridLayout;
    Ophaalpostcode = edit(this, "Ophaalpostcode");
    Ophaalhuisnummer = edit(this, "Ophaalhuisnummer");
    Button5 = new QPushButton(s("Zoek ophaaladres op postcode / huisnummer"), this);
    Bestemmingspostcode = edit(this, "Bestemmingspostcode");
    Bestemmingshuisnummer = edit(this, "Bestemmingshuisnummer");
    Button1 = new QPushButton(s("Zoek bestemming op postcode / huisnummer"), this);
    for (QLineEdit *e : {Ophaalpostcode, Bestemmingspostcode})
        e->setPlaceholderText(s("Postcode"));
    for (QLineEdit *e : {Ophaalhuisnummer, Bestemmingshuisnummer})
        e->setPlaceholderText(s("Huisnummer"));
    search->addWidget(Ophaalpostcode, 0, 0);
    search->addWidget(Ophaalhuisnummer, 0, 1);
    search->addWidget(Button5, 0, 2);
    search->addWidget(Bestemmingspostcode, 1, 0);
    search->addWidget(Bestemmingshuisnummer, 1, 1);
    search->addWidget(Button1, 1, 2);
    addresses->addLayout(search);
    body->addLayout(addresses, 3);

    auto *right = new QVBoxLayout;
    auto *result = new QFormLayout;
    edtAfstand = edit(this, "edtAfstand", true);
    edtReistijd = edit(this, "edtReistijd", true);
    result->addRow(s("Afstand (km)"), edtAfstand);
    result->addRow(s("Reistijd "), edtReistijd);
    right->addLayout(result);
    right->addWidget(new QLabel(s("Gekozen tarief"), this));
    DBLookupListBox1 = new QListWidget(this);
    DBLookupListBox1->setObjectName(s("DBLookupListBox1"));
    right->addWidget(DBLookupListBox1, 1);
    auto *price = new QFormLayout;
    RitPrijs = edit(this, "RitPrijs", true);
    Toeslag = edit(this, "Toeslag", true);
    UurTarief = edit(this, "UurTarief", true);
    TeBetalen = edit(this, "TeBetalen", true);
    TeBetalen->setStyleSheet(s("background: yellow;"));
    price->addRow(s("Basis:"), RitPrijs);
    price->addRow(s("Toeslag"), Toeslag);
    price->addRow(s("Uurtarief"), UurTarief);
    price->addRow(s("Ritprijs"), TeBetalen);
    right->addLayout(price);
    body->addLayout(right, 2);
    // The addresses and the price scroll, so the window fits a 1366x768 display.
    auto *bodyWidget = new QWidget;
    bodyWidget->setLayout(body);
    auto *bodyScroll = new QScrollArea(this);
    bodyScroll->setWidget(bodyWidget);
    bodyScroll->setWidgetResizable(true);
    bodyScroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(bodyScroll, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    m_docking = new platform::DockButtons(this, {});
    BtnDock = m_docking->BtnDock;
    BtnUnDock = m_docking->BtnUnDock;
    BtnSluit = new QPushButton(s("Sluiten"), this);
    bottom->addWidget(BtnDock);
    bottom->addWidget(BtnUnDock);
    bottom->addWidget(BtnSluit);
    outer->addLayout(bottom);

    connect(RzToolButton2, &QPushButton::clicked, this, &TFAfstanden::AfstandClick);
    connect(RzToolButton1, &QPushButton::clicked, this, [this] { LocatieClick(0); });
    connect(RzToolButton6, &QPushButton::clicked, this, [this] { LocatieClick(1); });
    connect(RzToolButton3, &QPushButton::clicked, this, [this] { LocatieClick(2); });
    connect(RzToolButton4, &QPushButton::clicked, this, &TFAfstanden::RouteClick);
    connect(RzToolButton5, &QPushButton::clicked, this, &TFAfstanden::MaakRitaanvraagClick);
    connect(Button5, &QPushButton::clicked, this, [this] { ZoekPostcode(true); });
    connect(Button1, &QPushButton::clicked, this, [this] { ZoekPostcode(false); });
    connect(DBLookupListBox1, &QListWidget::itemClicked, this, [this] { TariefClick(); });
    connect(BtnSluit, &QPushButton::clicked, this, &QWidget::close);
    for (QLineEdit *e : {edtOphaaladres, edtStad, edtViastraat, edtViaStad, edtBestemming, edtStadBestemming}) {
        e->installEventFilter(this);
        // Leaving a street or city box cleans its text.
        connect(e, &QLineEdit::editingFinished, this,
                [e] { e->setText(platform::ZorvanFilter_string(e->text())); });
    }
    loadCities();
}

TFAfstanden::~TFAfstanden() { saveCities(); }

QString TFAfstanden::settingsFile()
{
    return QDir(programFolder()).filePath(s("ZorvanAfstanden.xml"));
}

void TFAfstanden::loadCities()
{
    QFile f(settingsFile());
    if (!f.open(QIODevice::ReadOnly))
        return;
    QXmlStreamReader xml(&f);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Configuration"))
            continue;
        if (xml.name() == QLatin1String("FAfstanden")) {
            const QXmlStreamAttributes a = xml.attributes();
            edtStad->setText(a.value(QLatin1String("edtStad")).toString());
            edtStadBestemming->setText(a.value(QLatin1String("edtStadBestemming")).toString());
            edtViaStad->setText(a.value(QLatin1String("edtViaStad")).toString());
        }
        xml.skipCurrentElement();
    }
}

void TFAfstanden::saveCities() const
{
    platform::AtomicFile f(settingsFile());
    if (!f.begin().isEmpty())
        return;
    QXmlStreamWriter xml(&f);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(s("Configuration"));
    xml.writeStartElement(s("FAfstanden"));
    xml.writeAttribute(s("edtStad"), edtStad->text());
    xml.writeAttribute(s("edtStadBestemming"), edtStadBestemming->text());
    xml.writeAttribute(s("edtViaStad"), edtViaStad->text());
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    if (!xml.hasError())
        f.commit();
}

void TFAfstanden::Openen()
{
    m_tariffs = calculatorTariffs(m_db, m_company.id);
    DBLookupListBox1->clear();
    for (const QPair<int, QString> &t : calculatorTariffNames(m_db, m_company.id)) {
        auto *item = new QListWidgetItem(t.second, DBLookupListBox1);
        item->setData(Qt::UserRole, t.first);
    }
}

void TFAfstanden::Sluiten()
{
    m_tariffs.clear();
    DBLookupListBox1->clear();
}

void TFAfstanden::setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }
void TFAfstanden::Dock() { m_docking->dock(); }

void TFAfstanden::closeEvent(QCloseEvent *event)
{
    Sluiten();
    QWidget::closeEvent(event);
}

bool TFAfstanden::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == edtOphaaladres || watched == edtStad)
            ZoekStraat(0);
        else if (watched == edtViastraat || watched == edtViaStad)
            ZoekStraat(1);
        else if (watched == edtBestemming || watched == edtStadBestemming)
            ZoekStraat(2);
    }
    return QWidget::eventFilter(watched, event);
}

void TFAfstanden::ZoekStraat(int group)
{
    QLineEdit *street[3] = {edtOphaaladres, edtViastraat, edtBestemming};
    QLineEdit *city[3] = {edtStad, edtViaStad, edtStadBestemming};
    QLineEdit *postcode[3] = {edtPostcode, edtViapostcode, edtPostcodeBestemming};
    const std::optional<StreetChoice> c = showStreetSearch(this, m_db, street[group]->text(), city[group]->text());
    if (!c)
        return;
    street[group]->setText(c->str_straatnaam);
    city[group]->setText(c->str_plaatsnaam);
    postcode[group]->setText(c->str_wijkcode + QLatin1Char(' ') + c->str_lettercombinatie);
}

void TFAfstanden::ZoekPostcode(bool pickup)
{
    const PostcodeInput in = pickup ? parsePostcode(Ophaalpostcode->text(), Ophaalhuisnummer->text())
                                    : parsePostcode(Bestemmingspostcode->text(), Bestemmingshuisnummer->text());
    if (!in.valid()) {
        platform::information(this, invalidPostcodeText(), s("Informatie"));
        return;
    }
    QLineEdit *street = pickup ? edtOphaaladres : edtBestemming;
    QLineEdit *city = pickup ? edtStad : edtStadBestemming;
    QLineEdit *postcode = pickup ? edtPostcode : edtPostcodeBestemming;
    QLineEdit *number = pickup ? edtHuisnummer : edtHuisnummerBestemming;
    const QString numberText = pickup ? Ophaalhuisnummer->text() : Bestemmingshuisnummer->text();
    StreetRow row;
    if (findStreetByPostcode(m_db, in.digits, in.letters, in.number, row)) {
        street->setText(row.str_straatnaam);
        city->setText(row.str_plaatsnaam);
        postcode->setText(row.str_wijkcode + QLatin1Char(' ') + row.str_lettercombinatie);
        number->setText(numberText);
        return;
    }
    if (!m_company.online)
        return;
    const webservices::ZorvanWebservicesPostcode found = webservices::ZoekWebservicesPostcode(
        this, in.digits + in.letters + QString::number(in.number), in.number % 2 == 1);
    if (found.comstatus == QLatin1String("OK")) {
        street->setText(found.straatnaam);
        city->setText(found.gemeentenaam);
        postcode->setText(in.digits + QLatin1Char(' ') + in.letters);
        number->setText(numberText);
    }
}

bool TFAfstanden::checkStreets(bool pickup, bool destination, bool via)
{
    const auto refuse = [this](const char *text) {
        platform::warning(this, s(text), s(kAddressCheck));
        return false;
    };
    if (destination && edtBestemming->text().isEmpty())
        return refuse("Voer een geldig bestemmingsadres in");
    if (pickup && edtOphaaladres->text().isEmpty())
        return refuse("Voer een geldig ophaaladres in");
    if (via && edtViastraat->text().isEmpty())
        return refuse("Voer een geldige via locatie in");
    return true;
}

void TFAfstanden::AfstandClick()
{
    if (!checkStreets(true, true, ViaPunt->isChecked()))
        return;
    RzToolButton2->setEnabled(false);
    RzToolButton2->setText(s("Even geduld"));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    edtAfstand->clear();
    edtReistijd->clear();
    ZorvanAfstandVia r;
    // House number and postcode of pickup and destination come from the postcode search
    // boxes, not from the address groups.
    r.oph_straat = edtOphaaladres->text();
    r.oph_nummer = Ophaalhuisnummer->text();
    r.oph_postcode = Ophaalpostcode->text();
    r.oph_stad = edtStad->text();
    r.via_straat = edtViastraat->text();
    r.via_nummer = edtViaNummer->text();
    r.via_postcode = edtViapostcode->text();
    r.via_stad = edtViaStad->text();
    r.best_straat = edtBestemming->text();
    r.best_nummer = Bestemmingshuisnummer->text();
    r.best_postcode = Bestemmingspostcode->text();
    r.best_stad = edtStadBestemming->text();
    r.ViaPunt = ViaPunt->isChecked();
    r.Afronden = false;
    const ZorvanAfstandVia out = m_geo.AfstandsberekeningVia(r, false);
    RzToolButton2->setEnabled(true);
    RzToolButton2->setText(s("Afstand"));
    if (out.Afstand > 0) {
        edtAfstand->setText(QString::number(out.Afstand, 'f', 2));
        edtReistijd->setText(s("%1:%2").arg(out.Minuten / 60, 2, 10, QLatin1Char('0')).arg(out.Minuten % 60, 2, 10, QLatin1Char('0')));
        chooseTariff(m_company.con_tarief);
        TariefClick();
    }
    m_geo.GoogleDistance = 0;
    m_geo.GoogleSeconds = 0;
}

void TFAfstanden::chooseTariff(int bta_id)
{
    for (int i = 0; i < DBLookupListBox1->count(); ++i)
        if (DBLookupListBox1->item(i)->data(Qt::UserRole).toInt() == bta_id)
            DBLookupListBox1->setCurrentRow(i);
}

void TFAfstanden::TariefClick()
{
    bool isNumber = false;
    double km = edtAfstand->text().toDouble(&isNumber);
    if (!isNumber || int(km) == 0) {
        edtAfstand->setText(s("0"));
        km = 0;
    }
    for (QLineEdit *e : {Toeslag, RitPrijs, TeBetalen, UurTarief})
        e->clear();
    const QListWidgetItem *item = DBLookupListBox1->currentItem();
    if (!item)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    const auto tariff = std::find_if(m_tariffs.cbegin(), m_tariffs.cend(), [id](const TariffRow &t) { return t.bta_id == id; });
    if (tariff == m_tariffs.cend())
        return;
    const QString time = edtReistijd->text();
    const int minutes = time.mid(0, 2).toInt() * 60 + time.mid(3, 2).toInt();
    std::optional<int> travellers;
    if (tariff->bta_soort == 1) {
        if (const std::optional<QString> n = platform::askText(this, s("Prijs per reiziger"), s("Aantal reizgers: ")))
            travellers = n->trimmed().toInt();
    }
    const CalculatorPrice p = calculatorPrice(m_db, *tariff, km, minutes, travellers);
    if (!p.priced)
        return;
    Toeslag->setText(money(p.toeslag));
    RitPrijs->setText(money(p.ritPrijs));
    if (p.uurTarief)
        UurTarief->setText(money(*p.uurTarief));
    if (p.teBetalen)
        TeBetalen->setText(money(*p.teBetalen));
}

void TFAfstanden::LocatieClick(int group)
{
    const char *messages[3] = {"Voer een geldig ophaaladres in", "Voer een geldige via locatie in",
                               "Voer een geldig bestemmingsadres in"};
    QLineEdit *street[3] = {edtOphaaladres, edtViastraat, edtBestemming};
    QLineEdit *number[3] = {edtHuisnummer, edtViaNummer, edtHuisnummerBestemming};
    QLineEdit *postcode[3] = {edtPostcode, edtViapostcode, edtPostcodeBestemming};
    QLineEdit *city[3] = {edtStad, edtViaStad, edtStadBestemming};
    if (street[group]->text().isEmpty()) {
        platform::warning(this, s(messages[group]), s(kAddressCheck));
        return;
    }
    const QString address = QStringList{street[group]->text(), number[group]->text(), postcode[group]->text(),
                                        city[group]->text()}
                                .join(QLatin1Char(' '));
    showLocationMap(this, s("Locatie ") + street[group]->text().toLower(), m_company.con_map_center,
                    QLatin1Char('\'') + address + QLatin1Char('\''));
}

void TFAfstanden::RouteClick()
{
    if (!checkStreets(true, true, false))
        return;
    const QString from = QStringList{edtOphaaladres->text(), edtHuisnummer->text(), edtPostcode->text(), edtStad->text()}
                             .join(QLatin1Char(' '));
    const QString to = QStringList{edtBestemming->text(), edtHuisnummerBestemming->text(), edtPostcodeBestemming->text(),
                                   edtStadBestemming->text()}
                           .join(QLatin1Char(' '));
    showRouteDescription(this, s("Routebeschrijving van ") + from.toLower() + s(" naar ") + to.toLower(),
                         m_company.con_map_center, from, to, m_geo.settings().googleMapsAdres);
}

RideValues TFAfstanden::newRideValues() const
{
    const QDateTime now = QDateTime::currentDateTime();
    RideValues r;
    put(r, "pla_status", s("W"));
    put(r, "pla_wagen", 0);
    put(r, "pla_lsn", 0);
    put(r, "pla_bdr_id", shell::session().company());
    put(r, "pla_mut", 1);
    put(r, "pla_tijdstip_toewijzen", now);
    put(r, "pla_tijdstip_bestemmen", now);
    put(r, "pla_tijdstip_vrijmelden", now);
    put(r, "pla_ophstraat", edtOphaaladres->text());
    put(r, "pla_ophnummer", edtHuisnummer->text());
    put(r, "pla_ophstad", edtStad->text());
    put(r, "pla_ophpostcode", edtPostcode->text());
    put(r, "pla_ophnummertoe", QString());
    put(r, "pla_oph_land", s("NL"));
    put(r, "pla_via", ViaPunt->isChecked() ? 1 : 0);
    put(r, "pla_viastraat", edtViastraat->text());
    put(r, "pla_vianummer", edtViaNummer->text());
    put(r, "pla_viastad", edtViaStad->text());
    put(r, "pla_viapostcode", edtViapostcode->text());
    put(r, "pla_vianummertoe", QString());
    put(r, "pla_besstraat", edtBestemming->text());
    put(r, "pla_bestnummer", edtHuisnummerBestemming->text());
    put(r, "pla_beststad", edtStadBestemming->text());
    put(r, "pla_bestpostcode", edtPostcodeBestemming->text());
    put(r, "pla_bestnummertoe", QString());
    put(r, "pla_best_land", s("NL"));
    return r;
}

void TFAfstanden::MaakRitaanvraagClick()
{
    shell::Session &session = shell::session();
    shell::HandOver &h = session.handOver;
    h.isHistorieRit = false;
    h.isInstapritRit = false;
    // The calculator stays open while users log out and the connection goes: the ride asks
    // for both again, as a menu command does.
    if (!session.loggedIn() && !shell::host().InloggenModule())
        return;
    if (session.Zorvan.Bedrijf == 0)
        shell::host().MaakDatabaseKoppeling();
    if (!session.connected() || session.company() == 0) {
        platform::information(this, s("Controleer vooraf de instellingen, geen bedrijf actief"), s("Informatie"));
        return;
    }
    h.isVerplaatsing = false;
    h.isVerplaatsingRit = 0;
    openNewRideWithVia(this, newRideValues(), ViaPunt->isChecked() ? s("VIA*") : s("VIA"));
}

} // namespace intake::tariffs
