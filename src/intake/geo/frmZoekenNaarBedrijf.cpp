#include "frmZoekenNaarBedrijf.h"

#include <platform/prompts.h>

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <platform/ui/webview.h>

intake::TFZoekenNaarBedrijf *FZoekenNaarBedrijf = nullptr;
intake::TFRoutebeschrijving *FRoutebeschrijving = nullptr;
intake::TFGoogleMaps *FGoogleMaps = nullptr;

namespace intake {

namespace {

const char *const kCompanyPage = R"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Kavri Zorvan Portaal</title>
<link href="https://fonts.googleapis.com/css?family=Roboto:300,400,500" rel="stylesheet">
<script src="[ZorvanMapScript]/maps/api/js?v=3.22&libraries=places"></script>
<style>body{font-family:Roboto,sans-serif;margin:8px}#autocomplete{width:95%;font-size:15px;padding:4px}</style>
<script>
var autocomplete;
var componentForm = {street_number:'short_name', route:'long_name', locality:'long_name',
  administrative_area_level_1:'short_name', country:'long_name', postal_code:'short_name'};
function initialize() {
  autocomplete = new google.maps.places.Autocomplete(document.getElementById('autocomplete'), {types: ##});
  google.maps.event.addListener(autocomplete, 'place_changed', fillInAddress);
}
function fillInAddress() {
  var place = autocomplete.getPlace();
  for (var component in componentForm) { document.getElementById(component).value = ''; }
  for (var i = 0; i < place.address_components.length; i++) {
    var type = place.address_components[i].types[0];
    if (componentForm[type]) {
      document.getElementById(type).value = place.address_components[i][componentForm[type]];
    }
  }
}
</script></head>
<body onload="initialize()">
<input id="autocomplete" placeholder="Voer naam bedrijf of locatie in" type="text">
<input type="hidden" id="street_number"><input type="hidden" id="route"><input type="hidden" id="locality">
<input type="hidden" id="administrative_area_level_1"><input type="hidden" id="country"><input type="hidden" id="postal_code">
</body></html>
)html";

const char *const kRoutePage = R"html(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Kavri Zorvan Maps</title>
<style>html,body,#map{height:100%;margin:0;padding:0}</style>
<script src="[ZorvanMapScript]/maps/api/js?v=3"></script>
<script>
function initialize() {
  var map = new google.maps.Map(document.getElementById('map'), {zoom: 7,
    center: new google.maps.LatLng([ZorvanCenterPoint]), mapTypeId: google.maps.MapTypeId.ROADMAP,
    mapTypeControlOptions: {style: google.maps.MapTypeControlStyle.DROPDOWN_MENU}});
  var display = new google.maps.DirectionsRenderer();
  display.setMap(map);
  var points = [[ZorvanCalculationPoint]];
  new google.maps.DirectionsService().route({origin: points[0], destination: points[1],
    travelMode: google.maps.TravelMode.DRIVING}, function(result, status) {
      if (status == google.maps.DirectionsStatus.OK) { display.setDirections(result); }
    });
}
</script></head>
<body onload="initialize()"><div id="map"></div></body></html>
)html";

const char *const kReadInputs =
    R"js((function(){var r={};var ids=['autocomplete','route','street_number','locality','postal_code','country'];
var inputs=document.body?document.body.getElementsByTagName('input'):[];
for(var i=0;i<inputs.length;i++){var id=(inputs[i].id||'').toLowerCase();if(ids.indexOf(id)>=0){r[id]=inputs[i].value;}}
return JSON.stringify(r);})())js";

// The pages are secure pages: a script fetched over plain HTTP would be blocked as mixed
// content, so the map service's scripts always come over HTTPS.
QString mapBase(QString address)
{
    address = address.trimmed();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    if (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        address = QStringLiteral("https://") + address.mid(7);
    else if (!address.contains(QLatin1String("://")))
        address = QStringLiteral("https://") + address;
    return address.toHtmlEscaped();
}

QString quoteFree(QString s)
{
    return s.remove(QLatin1Char('\''));
}

} // namespace

CompanySearchResult takeOverPlace(const QString &location, const QString &route, const QString &streetNumber,
                                  const QString &postalCode, const QString &locality, const QString &country)
{
    CompanySearchResult r;
    const qsizetype comma = location.indexOf(QLatin1Char(','));
    r.googleSynoniem = comma < 0 ? QString() : quoteFree(location.left(comma));
    r.googleStraat = quoteFree(route);
    r.googleHuisnummer = streetNumber;
    r.googlePostcode = postalCode;
    r.googleProvincie.clear();
    r.googleStad = quoteFree(locality);
    if (country.startsWith(QLatin1String("Ned")))
        r.googleLand = QStringLiteral("NL");
    else if (country.startsWith(QLatin1String("Bel")))
        r.googleLand = QStringLiteral("BE");
    else if (country.startsWith(QLatin1String("Ger")))
        r.googleLand = QStringLiteral("DE");   // Germany's code in every address of the program ("GE" is Georgia)
    return r;
}

QString companySearchPage(int method, const QString &mapAddress)
{
    static const char *const kTypes[] = {"[]", "['address']", "['establishment']", "['geocode']"};
    QString page = QString::fromUtf8(kCompanyPage);
    page.replace(QStringLiteral("[ZorvanMapScript]"), mapBase(mapAddress));
    return page.replace(QStringLiteral("##"), QLatin1String(kTypes[std::clamp(method, 0, 3)]));
}

TFZoekenNaarBedrijf::TFZoekenNaarBedrijf(const QString &mapAddress, QWidget *parent)
    : QDialog(parent), m_mapAddress(mapAddress)
{
    setWindowTitle(QStringLiteral("Zoeken adresgegevens"));
    auto *layout = new QVBoxLayout(this);
    auto *methods = new QHBoxLayout;
    methods->addWidget(new QLabel(QStringLiteral("Zoekmethode"), this));
    SA = new QButtonGroup(this);
    const QStringList names{QStringLiteral("Alles"), QStringLiteral("Adressen"),
                            QStringLiteral("Bedrijf of locatie"), QStringLiteral("Geocode")};
    for (int i = 0; i < names.size(); ++i) {
        auto *r = new QRadioButton(names[i], this);
        SA->addButton(r, i);
        methods->addWidget(r);
    }
    SA->button(0)->setChecked(true);
    connect(SA, &QButtonGroup::idClicked, this, [this] { OPNIEUW(); });
    layout->addLayout(methods);
    WebBrowser1 = new platform::ui::WebView(this);
    WebBrowser1->setMinimumSize(600, 300);
    layout->addWidget(WebBrowser1, 1);
    auto *fields = new QFormLayout;
    const auto box = [&](const QString &caption) {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        fields->addRow(caption, e);
        return e;
    };
    edtlocation = box(QStringLiteral("Locatie"));
    edtroute = box(QStringLiteral("Straat"));
    edstreet_number = box(QStringLiteral("Huisnummer"));
    edtpostal_code = box(QStringLiteral("Postcode"));
    edtlocality = box(QStringLiteral("Plaats"));
    edtcountry = box(QStringLiteral("Land"));
    layout->addLayout(fields);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &caption, auto slot) {
        auto *b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(QStringLiteral("OPNIEUW"), [this] { OPNIEUW(); });
    button(QStringLiteral("OVERNEMEN"), [this] { OVERNEMEN(); });
    button(QStringLiteral("AFBREKEN"), [this] { reject(); });
    layout->addLayout(buttons);
    // The page says nothing when the user picks a place; its fields are read while it is shown.
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, &TFZoekenNaarBedrijf::readPage);
    poll->start(500);
}

TFZoekenNaarBedrijf::~TFZoekenNaarBedrijf()
{
    if (FZoekenNaarBedrijf == this)
        FZoekenNaarBedrijf = nullptr;
}

void TFZoekenNaarBedrijf::OPNIEUW()
{
    for (QLineEdit *e : {edtlocation, edtroute, edstreet_number, edtlocality, edtpostal_code, edtcountry})
        e->clear();
    WebBrowser1->setUrl(QUrl(QStringLiteral("about:blank")));
    WebBrowser1->setHtml(companySearchPage(SA->checkedId(), m_mapAddress),
                         QUrl(QStringLiteral("https://localhost/")));
}

void TFZoekenNaarBedrijf::readPage()
{
    WebBrowser1->runJavaScript(QString::fromUtf8(kReadInputs), [this](const QVariant &v) {
        const QJsonObject o = QJsonDocument::fromJson(v.toString().toUtf8()).object();
        if (o.isEmpty())
            return;
        edtlocation->setText(o.value(QStringLiteral("autocomplete")).toString());
        edtroute->setText(o.value(QStringLiteral("route")).toString());
        edstreet_number->setText(o.value(QStringLiteral("street_number")).toString());
        edtlocality->setText(o.value(QStringLiteral("locality")).toString());
        edtpostal_code->setText(o.value(QStringLiteral("postal_code")).toString());
        edtcountry->setText(o.value(QStringLiteral("country")).toString());
    });
}

void TFZoekenNaarBedrijf::OVERNEMEN()
{
    result = takeOverPlace(edtlocation->text(), edtroute->text(), edstreet_number->text(),
                           edtpostal_code->text(), edtlocality->text(), edtcountry->text());
    doorgaan = true;
    accept();
}

std::optional<CompanySearchResult> showCompanySearch(QWidget *parent, bool online, const QString &mapAddress)
{
    if (!online) {
        platform::warning(parent, QStringLiteral("U bent niet online verbonden, functie afgebroken"),
                          QStringLiteral("Internet"));
        return std::nullopt;
    }
    FZoekenNaarBedrijf = new TFZoekenNaarBedrijf(mapAddress, parent);
    TFZoekenNaarBedrijf *w = FZoekenNaarBedrijf;
    w->OPNIEUW();
    w->exec();
    std::optional<CompanySearchResult> out;
    if (w->doorgaan)
        out = w->result;
    delete w;
    return out;
}

TFRoutebeschrijving::TFRoutebeschrijving(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Routebeschrijving"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    auto *print = new QPushButton(QStringLiteral("Afdrukken"), this);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    tools->addWidget(print);
    tools->addWidget(close);
    tools->addStretch();
    layout->addLayout(tools);
    WebBrowser1 = new platform::ui::WebView(this);
    WebBrowser1->setMinimumSize(700, 500);
    layout->addWidget(WebBrowser1, 1);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, [this] {
        // The view prints asynchronously; the printer lives until the next print or the window.
        m_printer = std::make_unique<QPrinter>();
        QPrintDialog dialog(m_printer.get(), this);
        if (dialog.exec() == QDialog::Accepted)
            WebBrowser1->print(m_printer.get());
    });
}

TFRoutebeschrijving::~TFRoutebeschrijving()
{
    if (FRoutebeschrijving == this)
        FRoutebeschrijving = nullptr;
}

QString TFRoutebeschrijving::routePage(const QString &centerPoint, const QString &from, const QString &to,
                                       const QString &mapAddress)
{
    const auto quoted = [](QString s) {
        return QLatin1Char('\'') +
               s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                   .replace(QLatin1Char('\''), QStringLiteral("\\'"))
                   .replace(QLatin1Char('<'), QStringLiteral("\\x3c")) +
               QLatin1Char('\'');
    };
    QString page = QString::fromUtf8(kRoutePage);
    page.replace(QStringLiteral("[ZorvanMapScript]"), mapBase(mapAddress));
    QString centre = centerPoint;
    centre.remove(QRegularExpression(QStringLiteral("[^0-9.,\\-]")));
    page.replace(QStringLiteral("[ZorvanCenterPoint]"), centre);
    return page.replace(QStringLiteral("[ZorvanCalculationPoint]"),
                        quoted(from) + QLatin1Char(',') + quoted(to));
}

void TFRoutebeschrijving::load(const QString &html)
{
    WebBrowser1->setUrl(QUrl(QStringLiteral("about:blank")));
    WebBrowser1->setHtml(html, QUrl(QStringLiteral("https://localhost/")));
}

void showRouteDescription(QWidget *parent, const QString &caption, const QString &centerPoint,
                          const QString &from, const QString &to, const QString &mapAddress)
{
    if (!FRoutebeschrijving)
        FRoutebeschrijving = new TFRoutebeschrijving(parent);
    TFRoutebeschrijving *w = FRoutebeschrijving;
    w->setWindowTitle(caption);
    w->load(TFRoutebeschrijving::routePage(centerPoint, from, to, mapAddress));
    w->exec();
    delete w;
}

void showMapTerms(QWidget *parent)
{
    if (!FGoogleMaps)
        FGoogleMaps = new TFGoogleMaps(parent);
    TFGoogleMaps *w = FGoogleMaps;
    w->exec();
    delete w;
}

TFGoogleMaps::TFGoogleMaps(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Algemene voorwaarden voor het gebruik van Google Maps"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    auto *Voorwaarden = new QPlainTextEdit(this);
    Voorwaarden->setObjectName(QStringLiteral("Voorwaarden"));
    Voorwaarden->setReadOnly(true);
    Voorwaarden->setPlainText(QStringLiteral(
        "Door gebruik te maken van de kaarten, routes en zoekfuncties in Kavri Zorvan aanvaardt u de "
        "verplichtingen "
        "die horen bij het gebruik van de kaartdienst. De leverancier van de software is niet "
        "verantwoordelijk voor "
        "de licentievoorwaarden van de kaartdienst.\n\n"
        "De kaartdienst mag alleen gebruikt worden volgens de gebruiksvoorwaarden van de aanbieder. "
        "Kaartgegevens, "
        "routes en adressen worden geleverd zoals ze zijn, zonder garantie op juistheid of volledigheid. Het "
        "is niet "
        "toegestaan kaartgegevens in bulk op te slaan buiten het programma, de kaartbeelden te wijzigen of "
        "de "
        "vermelding van de aanbieder te verwijderen. Routes zijn een hulpmiddel: de bestuurder blijft "
        "verantwoordelijk voor het volgen van de verkeersregels en de feitelijke situatie op de weg."));
    layout->addWidget(Voorwaarden, 1);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);
    resize(520, 400);
}

TFGoogleMaps::~TFGoogleMaps()
{
    if (FGoogleMaps == this)
        FGoogleMaps = nullptr;
}

} // namespace intake
