#include "frmVia.h"

#include "frmAddressDialogs.h"
#include "addresswindows.h"
#include "../geo/frmZoekenNaarBedrijf.h"
#include "../geo/services.h"

#include <webservices/services.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/utils/timeutils.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

QPointer<intake::TFVia> FVia;

namespace intake {

namespace {

const char *const kTextColumns[][3] = {
    {"plv_straat", "Straat", "50"},       {"plv_huisnummer", "Huisnummer", "10"},
    {"plv_toevoeging", "Toevoeging", "10"}, {"plv_postcode", "Postcode", "10"},
    {"plv_stad", "Stad", "50"},           {"plv_opmerking", "Opmerking", "50"},
    {"plv_naam_reiziger", "Reiziger", "50"}, {"plv_telefoon", "Telefoon", "40"}};
const char *const kNumberColumns[][2] = {{"plv_volgorde", "Volgorde"},     {"plv_km", "Kilometers"},
                                         {"plv_minuten", "Minuten"},       {"plv_wachtminuten", "Wachtminuten"},
                                         {"plv_toeslag", "Toeslag"},       {"plv_lopers", "Lopers"},
                                         {"plv_rollers", "Rollers"}};

void warnOk(QWidget *parent, const QString &text)
{
    platform::MessageRequest m;
    m.kind = platform::MessageKind::Warning;
    m.caption = QStringLiteral("Waarschuwing");
    m.text = text;
    platform::showMessage(parent, m);
}

} // namespace

TFVia::TFVia(platform::Db &db, RideValues &ride, QWidget *parent) : QDialog(parent), m_db(db), m_ride(ride)
{
    setObjectName(QStringLiteral("FVia"));
    setWindowTitle(QStringLiteral("Onderhoud via punten ritaanvraag"));
    resize(1100, 700);
    auto *root = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    const auto button = [&](const QString &caption, auto slot, QLayout *into) {
        auto *b = new QPushButton(caption);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, slot] {
            try {
                (this->*slot)();
            } catch (...) {
                platform::handleException(this);
            }
        });
        into->addWidget(b);
        return b;
    };
    BtnToevoegen = button(QStringLiteral("Toevoegen"), &TFVia::Toevoegen, tools);
    BtnWijzigen = button(QStringLiteral("Wijzigen"), &TFVia::Wijzigen, tools);
    BtnVerwijderen = button(QStringLiteral("Verwijderen"), &TFVia::Verwijderen, tools);
    BtnOpslaan = button(QStringLiteral("Opslaan"), &TFVia::Opslaan, tools);
    tools->addStretch();
    root->addLayout(tools);

    Grid = new QTableWidget(0, 10);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Volgorde"), QStringLiteral("Type"), QStringLiteral("Tijdstip"),
                                     QStringLiteral("Straat"), QStringLiteral("Huisnummer"), QStringLiteral("Toevoeging"),
                                     QStringLiteral("Postcode"), QStringLiteral("Stad"), QStringLiteral("Opmerking"),
                                     QStringLiteral("Reiziger")});
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] {
        if (m_mode == Mode::Browse)
            showEditors();
        enableButtons();
    });
    root->addWidget(Grid, 1);

    auto *fields = new QGridLayout;
    int at = 0;
    const auto place = [&](const QString &caption, QWidget *w) {
        fields->addWidget(new QLabel(caption), at / 3, (at % 3) * 2);
        fields->addWidget(w, at / 3, (at % 3) * 2 + 1);
        ++at;
    };
    for (const auto &c : kTextColumns) {
        auto *e = new QLineEdit;
        e->setObjectName(QLatin1String(c[0]));
        e->setMaxLength(QByteArray(c[2]).toInt());
        e->installEventFilter(this);
        texts.insert(QLatin1String(c[0]), e);
        place(QLatin1String(c[1]), e);
    }
    for (const auto &c : kNumberColumns) {
        auto *s = new QDoubleSpinBox;
        s->setObjectName(QLatin1String(c[0]));
        s->setRange(-99999, 99999);
        s->setDecimals(QByteArray(c[0]) == "plv_km" || QByteArray(c[0]) == "plv_minuten" ||
                               QByteArray(c[0]) == "plv_toeslag"
                           ? 2
                           : 0);
        s->installEventFilter(this);
        if (QLineEdit *inner = s->findChild<QLineEdit *>())
            inner->installEventFilter(this);
        numbers.insert(QLatin1String(c[0]), s);
        place(QLatin1String(c[1]), s);
    }
    Land = new QComboBox;
    Land->addItem(QStringLiteral("Belgie"), QStringLiteral("BE"));
    Land->addItem(QStringLiteral("Nederland"), QStringLiteral("NL"));
    Land->addItem(QStringLiteral("Duitsland"), QStringLiteral("DE"));
    place(QStringLiteral("Land"), Land);
    Soort = new QComboBox;
    Soort->addItem(QStringLiteral("Viapunt"), 0);
    Soort->addItem(QStringLiteral("Startadres"), 1);
    Soort->addItem(QStringLiteral("Eindadres"), 2);
    Soort->addItem(QStringLiteral("Via/Wachtpunt"), 3);
    place(QStringLiteral("Type"), Soort);
    Datum = new QDateEdit;
    Datum->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    Datum->setCalendarPopup(true);
    place(QStringLiteral("Datum vervoer"), Datum);
    Tijd = new QTimeEdit;
    Tijd->setDisplayFormat(QStringLiteral("hh:mm"));
    place(QStringLiteral("Tijdstip bij de klant"), Tijd);
    root->addLayout(fields);

    auto *aids = new QHBoxLayout;
    button(QStringLiteral("ZOEK POSTCODE"), &TFVia::PostcodeLookup, aids);
    button(QStringLiteral("VAST ADRES SELECTEREN - KLIK HIER"), &TFVia::FixedAddress, aids);
    button(QStringLiteral("?"), &TFVia::WebSearch, aids);
    aids->addStretch();
    aids->addWidget(new QLabel(QStringLiteral("Afstand:")));
    LabAfstand = new QLabel(QStringLiteral("0.00"));
    LabAfstand->setObjectName(QStringLiteral("LabAfstand"));
    aids->addWidget(LabAfstand);
    aids->addWidget(new QLabel(QStringLiteral("Reistijd:")));
    LabReistijd = new QLabel(QStringLiteral("00:00"));
    LabReistijd->setObjectName(QStringLiteral("LabReistijd"));
    aids->addWidget(LabReistijd);
    root->addLayout(aids);

    auto *bottom = new QHBoxLayout;
    button(QStringLiteral("HERBEREKENEN AFSTANDEN"), &TFVia::Herberekenen, bottom);
    bottom->addStretch();
    button(QStringLiteral("Overnemen"), &TFVia::Overnemen, bottom);
    button(QStringLiteral("Sluiten"), &TFVia::Sluiten, bottom);
    root->addLayout(bottom);

    leg = [](const ZorvanAfstandVia &request) {
        GeoServices &g = geo();
        g.GoogleDistance = 0;
        g.GoogleSeconds = 0;
        return g.AfstandsberekeningVia(request, false);
    };
    streetDialog = [this](QWidget *p, const QString &straat, const QString &stad) {
        return runStreetSearch(p, m_db, straat, stad);
    };
    fixedAddressDialog = [this](QWidget *p) {
        return runFixedAddressSearch(p, m_db, shell::session().company());
    };
    webSearch = [](QWidget *p) -> std::optional<WebPlace> {
        const GeoSettings g = geoSettings();
        const std::optional<CompanySearchResult> r = showCompanySearch(p, g.Online, g.googleMapsAdres);
        if (!r)
            return std::nullopt;
        return WebPlace{r->googleSynoniem, r->googleStraat, r->googleHuisnummer, r->googlePostcode, r->googleStad,
                        r->googleLand};
    };
    postcodeService = [this](const QString &postcode, bool odd) -> std::optional<std::pair<QString, QString>> {
        const webservices::ZorvanWebservicesPostcode r = webservices::ZoekWebservicesPostcode(this, postcode, odd);
        if (r.comstatus != QLatin1String("OK"))
            return std::nullopt;
        return std::pair(r.straatnaam, r.gemeentenaam);
    };
    online = [] { return geoSettings().Online; };
    enableButtons();
}

TFVia::~TFVia() = default;

ViaDefaults TFVia::defaults() const { return {Rit, datum, lopers, rollers, telefoon, naam}; }

void TFVia::Openen()
{
    ensureViaStartAndEnd(m_db, m_ride, defaults());
    reopen();
    setCurrentIndex(0);
    showTotals();
}

void TFVia::reopen(int selectId)
{
    const int keep = currentIndex();
    m_stops = viaStops(m_db, Rit);
    m_mode = Mode::Browse;
    Grid->blockSignals(true);
    Grid->setRowCount(m_stops.size());
    int select = std::min(std::max(keep, 0), int(m_stops.size()) - 1);
    for (int i = 0; i < m_stops.size(); ++i) {
        const ViaStop &s = m_stops.at(i);
        const QStringList cells = {QString::number(s.plv_volgorde), viaTypeText(s.plv_type),
                                   s.plv_tijdstip.time().toString(QStringLiteral("hh:mm")), s.plv_straat,
                                   s.plv_huisnummer, s.plv_toevoeging, s.plv_postcode, s.plv_stad, s.plv_opmerking,
                                   s.plv_naam_reiziger};
        for (int c = 0; c < cells.size(); ++c)
            Grid->setItem(i, c, new QTableWidgetItem(cells.at(c)));
        if (selectId != 0 && s.plv_id == selectId)
            select = i;
    }
    Grid->blockSignals(false);
    if (select >= 0)
        Grid->selectRow(select);
    showEditors();
    enableButtons();
}

int TFVia::currentIndex() const
{
    const int row = Grid->currentRow();
    return row >= 0 && row < m_stops.size() ? row : -1;
}

void TFVia::setCurrentIndex(int row)
{
    if (row >= 0 && row < m_stops.size())
        Grid->selectRow(row);
}

void TFVia::showTotals()
{
    LabReistijd->setText(QStringLiteral("00:00"));
    LabAfstand->setText(QStringLiteral("0.00"));
    m_totals = viaTotals(m_stops);
    // A sum that misses a leg is no distance of the ride: it is not shown as one.
    const bool unknown = m_totals.unknownLegs > 0;
    LabReistijd->setText(unknown ? QStringLiteral("onbekend") : m_totals.minutesText());
    LabAfstand->setText(unknown ? QStringLiteral("onbekend") : m_totals.kmText());
}

QString TFVia::totalMinutesText() const { return LabReistijd->text(); }
QString TFVia::totalKmText() const { return LabAfstand->text(); }

void TFVia::showEditors()
{
    const int row = currentIndex();
    const ViaStop s = m_mode != Mode::Browse ? m_edit : row >= 0 ? m_stops.at(row) : ViaStop();
    const QString *t[] = {&s.plv_straat, &s.plv_huisnummer, &s.plv_toevoeging, &s.plv_postcode,
                          &s.plv_stad,   &s.plv_opmerking,  &s.plv_naam_reiziger, &s.plv_telefoon};
    for (int i = 0; i < 8; ++i)
        texts.value(QLatin1String(kTextColumns[i][0]))->setText(*t[i]);
    const double n[] = {double(s.plv_volgorde), s.plv_km, s.plv_minuten, double(s.plv_wachtminuten), s.plv_toeslag,
                        double(s.plv_lopers), double(s.plv_rollers)};
    for (int i = 0; i < 7; ++i)
        numbers.value(QLatin1String(kNumberColumns[i][0]))->setValue(n[i]);
    const int land = Land->findData(s.plv_land.toUpper());
    Land->setCurrentIndex(land < 0 ? 1 : land);
    Soort->setCurrentIndex(std::clamp(s.plv_type, 0, 3));
    Datum->setDate(s.plv_tijdstip.date());
    Tijd->setTime(s.plv_tijdstip.time());
    const bool editable = m_mode != Mode::Browse;
    for (QLineEdit *e : std::as_const(texts))
        e->setReadOnly(!editable);
    for (QDoubleSpinBox *e : std::as_const(numbers))
        e->setReadOnly(!editable);
    Land->setEnabled(editable);
    Soort->setEnabled(editable);
    Datum->setReadOnly(!editable);
    Tijd->setReadOnly(!editable);
}

void TFVia::readEditors()
{
    QString *t[] = {&m_edit.plv_straat, &m_edit.plv_huisnummer, &m_edit.plv_toevoeging, &m_edit.plv_postcode,
                    &m_edit.plv_stad,   &m_edit.plv_opmerking,  &m_edit.plv_naam_reiziger, &m_edit.plv_telefoon};
    for (int i = 0; i < 8; ++i)
        *t[i] = texts.value(QLatin1String(kTextColumns[i][0]))->text();
    const auto num = [&](const char *c) { return numbers.value(QLatin1String(c))->value(); };
    m_edit.plv_volgorde = int(num("plv_volgorde"));
    m_edit.plv_km = num("plv_km");
    m_edit.plv_minuten = num("plv_minuten");
    m_edit.plv_wachtminuten = int(num("plv_wachtminuten"));
    m_edit.plv_toeslag = num("plv_toeslag");
    m_edit.plv_lopers = int(num("plv_lopers"));
    m_edit.plv_rollers = int(num("plv_rollers"));
    m_edit.plv_land = Land->currentData().toString();
    m_edit.plv_type = Soort->currentData().toInt();
    m_edit.plv_tijdstip = platform::localMoment(Datum->date(), Tijd->time());
}

void TFVia::enableButtons()
{
    const bool browsing = m_mode == Mode::Browse;
    BtnOpslaan->setEnabled(!browsing);
    BtnWijzigen->setEnabled(browsing && currentIndex() >= 0);
    BtnVerwijderen->setEnabled(browsing && currentIndex() >= 0);
}

void TFVia::beginInsert()
{
    m_edit = newViaStop(defaults(), Waarde);
    m_mode = Mode::Insert;
    showEditors();
    enableButtons();
    texts.value(QStringLiteral("plv_straat"))->setFocus();
}

void TFVia::Toevoegen()
{
    if (const int row = currentIndex(); row >= 0 && m_mode == Mode::Browse) {
        Waarde = m_stops.at(row).plv_volgorde;
        datum = m_stops.at(row).plv_tijdstip;
    }
    beginInsert();
}

void TFVia::Wijzigen()
{
    const int row = currentIndex();
    if (m_mode != Mode::Browse || row < 0)
        return;
    m_edit = m_stops.at(row);
    m_mode = Mode::Edit;
    showEditors();
    enableButtons();
}

void TFVia::Verwijderen()
{
    const int row = currentIndex();
    if (m_mode != Mode::Browse || row < 0)
        return;
    deleteViaStop(m_db, m_stops.at(row).plv_id);
    reopen();
    Herberekenen();
}

void TFVia::Opslaan()
{
    if (m_mode == Mode::Browse)
        return;
    readEditors();
    const int id = saveViaStop(m_db, m_edit);
    reopen(id);
    Herberekenen();
}

bool TFVia::Herberekenen()
{
    if (m_mode != Mode::Browse) {
        m_mode = Mode::Browse;   // unsaved changes of the stop are dropped
        showEditors();
        enableButtons();
    }
    const int row = currentIndex();
    if (row >= 0 && (m_stops.at(row).plv_straat.trimmed().isEmpty() || m_stops.at(row).plv_stad.trimmed().isEmpty())) {
        platform::MessageRequest m;
        m.kind = platform::MessageKind::Information;
        m.caption = QStringLiteral("Controle gegevens");
        m.text = QStringLiteral("Voer minimaal een adres in voor deze via locatie");
        platform::showMessage(this, m);
        return false;
    }
    if (m_stops.size() <= 1) {
        doorzetten = false;
        return true;
    }
    const bool afronden = shell::session().settings().isOn(QStringLiteral("Afronden"));
    QList<ViaStop> computed = m_stops;
    // Each leg is stored as soon as it is known, so the legs before a failure keep their values.
    ViaLeg storing = [&, i = 0](const ZorvanAfstandVia &r) mutable {
        const ZorvanAfstandVia answer = leg(r);
        ++i;
        ViaStop s = computed.at(i);
        s.plv_km = answer.Afstand;
        s.plv_minuten = answer.Minuten;
        saveViaStop(m_db, s);
        return answer;
    };
    recalculateLegs(computed, afronden, storing);
    reopen();
    setCurrentIndex(0);
    showTotals();
    const bool takeOver = doorzetten;
    doorzetten = false;
    if (takeOver) {
        if (const std::optional<QString> refused = takeOverVia(m_ride, m_totals)) {
            platform::warning(this, *refused, QStringLiteral("Controle afstandberekening"));
            return false;   // the dialog stays open with the legs as computed
        }
    }
    setCurrentIndex(0);
    return true;
}

void TFVia::Overnemen()
{
    doorzetten = true;
    // No address at the current stop: the dialog stays and the take-over waits; a leg without
    // a distance: the dialog stays and nothing is taken over.
    if (!Herberekenen())
        return;
    Sluiten();
}

void TFVia::Sluiten()
{
    texts.value(QStringLiteral("plv_straat"))->setFocus();
    close();
}

void TFVia::closeEvent(QCloseEvent *event)
{
    if (!m_stops.isEmpty())
        put(m_ride, "pla_via", 1);
    m_mode = Mode::Browse;
    QDialog::closeEvent(event);
    accept();
}

bool TFVia::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        try {
            if (watched == texts.value(QStringLiteral("plv_stad"))) {
                StreetSearch(false);
                return true;
            }
            if (watched == texts.value(QStringLiteral("plv_postcode"))) {
                PostcodeLookup();
                return true;
            }
            if (watched == texts.value(QStringLiteral("plv_huisnummer")) ||
                watched == texts.value(QStringLiteral("plv_toevoeging")))
                return QDialog::eventFilter(watched, event);
            StreetSearch(true);
            return true;
        } catch (...) {
            platform::handleException(this);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFVia::StreetSearch(bool appendNew)
{
    if (!streetDialog)
        return;
    const std::optional<StreetHit> s =
        streetDialog(this, QString(), texts.value(QStringLiteral("plv_stad"))->text());
    if (!s)
        return;
    if (m_mode == Mode::Browse) {
        if (appendNew) {
            beginInsert();
        } else {
            if (currentIndex() < 0)
                return;
            Wijzigen();
        }
    }
    texts.value(QStringLiteral("plv_straat"))->setText(s->str_straatnaam);
    texts.value(QStringLiteral("plv_stad"))->setText(s->str_plaatsnaam);
    texts.value(QStringLiteral("plv_postcode"))->setText(s->str_wijkcode + QLatin1Char(' ') + s->str_lettercombinatie);
}

void TFVia::PostcodeLookup()
{
    const QString postcodeText = texts.value(QStringLiteral("plv_postcode"))->text();
    const QString land = m_mode == Mode::Browse && currentIndex() >= 0 ? m_stops.at(currentIndex()).plv_land
                                                                        : Land->currentData().toString();
    if (land.toUpper() == QLatin1String("NL") || land.isEmpty()) {
        const DutchPostcode p = splitDutchPostcode(postcodeText);
        const int number = leadingHouseNumber(texts.value(QStringLiteral("plv_huisnummer"))->text());
        if (number == 0 || !p.complete() || p.digits.size() < 4) {
            warnOk(this, QStringLiteral("Ongeldige combinatie postcode / huisnummer"));
            return;
        }
        const PostcodeStreet found = lookUpPostcode(m_db, p, number, online && online(), postcodeService);
        if (!found.found)
            return;
        const QString nummer = texts.value(QStringLiteral("plv_huisnummer"))->text();
        if (m_mode == Mode::Browse) {
            beginInsert();
            texts.value(QStringLiteral("plv_huisnummer"))->setText(nummer);
        }
        texts.value(QStringLiteral("plv_postcode"))->setText(found.postcode);
        texts.value(QStringLiteral("plv_stad"))->setText(found.plaatsnaam);
        texts.value(QStringLiteral("plv_straat"))->setText(found.straatnaam);
        return;
    }
    if (postcodeText.isEmpty()) {
        warnOk(this, QStringLiteral("Ongeldige postcode, probeer opnieuw"));
        return;
    }
    if (const std::optional<CityRow> city = cityByPostcode(m_db, postcodeText)) {
        if (m_mode == Mode::Browse)
            Wijzigen();
        texts.value(QStringLiteral("plv_postcode"))->setText(city->ste_postcode);
        texts.value(QStringLiteral("plv_stad"))->setText(city->ste_stad);
    }
}

void TFVia::FixedAddress()
{
    if (!fixedAddressDialog)
        return;
    const std::optional<intake::FixedAddress> a = fixedAddressDialog(this);
    if (!a)
        return;
    if (m_mode == Mode::Browse)
        beginInsert();
    texts.value(QStringLiteral("plv_straat"))->setText(a->vas_straat);
    texts.value(QStringLiteral("plv_huisnummer"))->setText(a->vas_nummer);
    texts.value(QStringLiteral("plv_toevoeging"))->setText(a->vas_toevoeging);
    texts.value(QStringLiteral("plv_stad"))->setText(a->vas_stad);
    texts.value(QStringLiteral("plv_postcode"))->setText(a->vas_postcode);
}

void TFVia::WebSearch()
{
    if (!webSearch)
        return;
    const std::optional<WebPlace> p = webSearch(this);
    if (!p)
        return;
    if (m_mode == Mode::Browse) {
        if (currentIndex() < 0)
            return;
        Wijzigen();
    }
    texts.value(QStringLiteral("plv_opmerking"))->setText(p->naam);
    texts.value(QStringLiteral("plv_straat"))->setText(p->straat);
    texts.value(QStringLiteral("plv_huisnummer"))->setText(p->huisnummer);
    texts.value(QStringLiteral("plv_postcode"))->setText(p->postcode);
    texts.value(QStringLiteral("plv_stad"))->setText(p->stad);
    const int land = Land->findData(p->land.toUpper());
    if (land >= 0)
        Land->setCurrentIndex(land);
}

void runVia(QWidget *parent, platform::Db &db, int ride, RideValues &values)
{
    if (!FVia)
        FVia = new TFVia(db, values, parent);
    TFVia *d = FVia;
    d->Rit = ride;
    d->datum = pickupMoment(values);
    d->lopers = intOf(values, "pla_lopers");
    d->rollers = intOf(values, "pla_rollers");
    d->telefoon = textOf(values, "pla_telefoon");
    d->naam = textOf(values, "pla_naam_reiziger");
    d->Openen();
    d->exec();
    delete d;
}

void openViaPoints(QWidget *opener, int rideId, QVariantMap &ride)
{
    runVia(opener, shell::session().db(), rideId, ride);
}

} // namespace intake
