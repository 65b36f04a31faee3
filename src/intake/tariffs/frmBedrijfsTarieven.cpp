#include "frmBedrijfsTarieven.h"

#include "frmCodeTable.h"
#include "frmCodeTables.h"
#include "tariffrules.h"

#include <intake/services.h>

#include <invoicing/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/lookup.h>
#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>
#include <platform/ui/screenfit.h>

#include <QButtonGroup>
#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<intake::tariffs::TFBedrijfsTarieven> FBedrijfsTarieven;

namespace intake::tariffs {

namespace {

using platform::FieldSpec;

QString s(const char *text) { return QString::fromUtf8(text); }

FieldSpec amount(const QString &column, const QString &caption) { return {column, caption, FieldSpec::Decimal}; }

QList<QPair<QVariant, QString>> available()
{
    return {{0, s("Niet beschikbaar")}, {1, s("Vrij te gebruiken")}};
}

// A page of the tariff's tabs; it scrolls up and down, so the window fits a small screen, and
// the detail is as wide as its widest page, so no field hides beside it.
QWidget *scrolled(QTabWidget *tabs, QWidget *content, const QString &title)
{
    auto *area = new QScrollArea(tabs);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    platform::scrollDownwardsOnly(area);
    tabs->addTab(area, title);
    return area;
}

QFormLayout *page(QTabWidget *tabs, const QString &title, QWidget **out = nullptr)
{
    auto *w = new QWidget;
    auto *form = new QFormLayout(w);
    QWidget *area = scrolled(tabs, w, title);
    if (out)
        *out = area;
    return form;
}

} // namespace

TariffPeriods::TariffPeriods(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {s("bedrijfstarievenperiodes"), s("btp_id"), {}, s("btp_startdatum desc, btp_id")}, 0,
                      s("Afwijkingen"), {.window = false, .search = false}, parent)
{
    addField({s("btp_startdatum"), s("Startdatum"), FieldSpec::DateTime});
    addField({s("btp_einddatum"), s("Einddatum"), FieldSpec::DateTime});
    addField(platform::choice(s("btp_actief"), s("Status"), available()));
    for (const char *a : {"bedrag", "extra", "km_grens", "wachttarief"})
        addField(amount(s("btp_") + QLatin1String(a), QString::fromLatin1(a)));
    for (const char *a : {"bedrag_opdracht", "extra_opdracht", "km_grens_opdracht", "wachttarief_opdracht",
                          "bedrag_onder", "extra_onder", "km_grens_onder", "wachttarief_onder"})
        addField(amount(s("btp_") + QLatin1String(a), QString::fromLatin1(a).replace(QLatin1Char('_'), QLatin1Char(' '))));
    setColumns({{s("btp_startdatum"), s("Van"),
                 [](const platform::RecordView &r) -> QVariant {
                     return r.value(s("btp_startdatum")).toDate().toString(s("dd-MM-yyyy"));
                 }},
                {s("btp_einddatum"), s("Tot en met"),
                 [](const platform::RecordView &r) -> QVariant {
                     return r.value(s("btp_einddatum")).toDate().toString(s("dd-MM-yyyy"));
                 }},
                {s("btp_bedrag"), s("Bedrag"), {}}});
    setTariff({});
}

void TariffPeriods::setTariff(const QVariantMap &tariff)
{
    m_tariff = tariff;
    store().setFilter(s("btp_bta_id = :tariff and btp_rei_id = 0 and btp_betalende = 0"),
                      {{s(":tariff"), tariff.value(s("bta_id"), 0)}});
    Openen();
}

void TariffPeriods::setAmountCaptions(const QString &bedrag, const QString &extra)
{
    const QString captions[2] = {bedrag, extra};
    const char *columns[2] = {"btp_bedrag", "btp_extra"};
    for (int i = 0; i < 2; ++i)
        if (auto *label = qobject_cast<QLabel *>(detailLayout()->labelForField(editor(s(columns[i])))))
            label->setText(captions[i].isEmpty() ? s(columns[i]).mid(4) : captions[i]);
}

QVariantMap TariffPeriods::newRow() const { return newPeriodValues(m_tariff, QDate::currentDate()); }

TariffBands::TariffBands(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {s("staffels"), s("sta_id"), {}, s("sta_vanaf, sta_id")}, 0, s("Staffels"),
                      {.window = false, .search = false}, parent)
{
    addField(amount(s("sta_vanaf"), s("Kilometers vanaf")));
    addField(amount(s("sta_tm"), s("Kilometers t/m")));
    addField(amount(s("sta_bedrag"), s("Te betalen bedrag")));
    setColumns({{s("sta_vanaf"), s("Vanaf"), {}}, {s("sta_tm"), s("T/m"), {}}, {s("sta_bedrag"), s("Bedrag"), {}}});
    setTariff({});
}

void TariffBands::setTariff(const QVariant &tariffId)
{
    m_tariff = tariffId;
    store().setFilter(s("sta_bta_id = :tariff"), {{s(":tariff"), tariffId.isValid() ? tariffId : QVariant(0)}});
    Openen();
}

QVariantMap TariffBands::newRow() const
{
    return {{s("sta_bta_id"), m_tariff}, {s("sta_vanaf"), 1.0}, {s("sta_tm"), 9999.0}, {s("sta_bedrag"), 0.0}};
}

TFBedrijfsTarieven::TFBedrijfsTarieven(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {s("bedrijfstarieven"), s("bta_id"), s("bta_bdr_id"), s("bta_omschrijving, bta_id")}, company,
                      s("Tarieven"), {}, parent),
      m_company(company)
{
    setObjectName(s("FBedrijfsTarieven"));
    setColumns({{s("bta_omschrijving"), s("Omschrijving"), {}}});
    setSearch(s("bta_omschrijving"), s("Voer de omschrijving in"));

    PageControl = new QTabWidget(this);
    sideLayout()->insertWidget(0, PageControl, 1);
    PageControl->setUsesScrollButtons(true);

    QFormLayout *tarief = page(PageControl, s("Tarief"), &TabTarief);
    addField(platform::textField(s("bta_omschrijving"), s("Omschrijving"), 50), tarief);
    addField(platform::choice(s("bta_actief"), s("Status tarief"), available()), tarief);
    addField(platform::lookupField(s("bta_btw_id"), s("BTW"), [&db] { return invoicing::activeVatCodes(db); }), tarief);
    addField(platform::lookupField(s("bta_sub_id"), s("Onderaannemer / subcentrale"),
                                   [&db, company] {
                                       return platform::readLookup(
                                           db,
                                           s("select sub_id, sub_omschrijving from subcentrales where sub_actief = 1"
                                             " and sub_bdr_id = :bdr order by sub_omschrijving"),
                                           {{s(":bdr"), company}});
                                   }),
             tarief);
    addField(amount(s("bta_marge"), s("Marge / Fee")), tarief);
    addField({s("bta_index_datum_huidig"), s("Huidige indexering"), FieldSpec::DateTime}, tarief);
    addField({s("bta_index_datum_volgend"), s("Volgende indexering"), FieldSpec::DateTime}, tarief);
    addField(platform::textField(s("bta_index_opmerking"), s("Opmerking indexering"), 50), tarief);

    // The kind and its amounts.
    auto *units = new QWidget;
    TabEenheden = scrolled(PageControl, units, s("Eenheden"));
    auto *unitsLayout = new QVBoxLayout(units);
    auto *kinds = new QGroupBox(s("Soort tarief (prijsberekening)"), units);
    auto *grid = new QGridLayout(kinds);
    bta_soort = new QButtonGroup(this);
    // One under the other: the kinds' names are long, two side by side would not fit beside the list.
    const QList<TariffKind> &all = tariffKinds();
    for (int i = 0; i < all.size(); ++i) {
        auto *radio = new QRadioButton(all[i].name, kinds);
        radio->setObjectName(s("bta_soort_%1").arg(all[i].kind));
        bta_soort->addButton(radio, all[i].kind);
        grid->addWidget(radio, i, 0);
    }
    unitsLayout->addWidget(kinds);
    unitsLayout->addWidget(new QLabel(s("G = kunnen gebruikt worden in de groepsvervoer module"), units));
    AmountPanel = new QGroupBox(units);
    auto *amounts = new QFormLayout(AmountPanel);
    const char *amountColumns[4] = {"bta_bedrag", "bta_extra", "bta_km_grens", "bta_wachttarief"};
    for (int i = 0; i < 4; ++i) {
        amountEditors[i] = addField(amount(s(amountColumns[i]), s(amountColumns[i])), amounts);
        amountLabels[i] = qobject_cast<QLabel *>(amounts->labelForField(amountEditors[i]));
    }
    unitsLayout->addWidget(AmountPanel);
    auto *dialogs = new QHBoxLayout;
    BtnToelating = new QPushButton(s("POSTCODE TOELATINGSTABEL"), units);
    BtnLocaties = new QPushButton(s("VASTE LOCATIE TARIEVEN"), units);
    dialogs->addWidget(BtnToelating);
    dialogs->addWidget(BtnLocaties);
    unitsLayout->addLayout(dialogs);
    unitsLayout->addStretch();
    connect(BtnToelating, &QPushButton::clicked, this, &TFBedrijfsTarieven::openToelatingstabel);
    connect(BtnLocaties, &QPushButton::clicked, this, &TFBedrijfsTarieven::openTarievenPerLocaties);
    connect(bta_soort, &QButtonGroup::idClicked, this, [this](int kind) {
        markEdited();
        UpdateLabels(kind);
    });

    // The principal's and the subcontractor's calculations.
    QList<QPair<QVariant, QString>> secondary;
    for (const auto &k : secondaryTariffKinds())
        secondary.append({k.first, k.second});
    for (const char *who : {"opdracht", "onder"}) {
        QFormLayout *p = page(PageControl, QLatin1String(who) == QLatin1String("opdracht") ? s("Opdrachtgever")
                                                                                           : s("Onderaannemer"));
        const QString suffix = QLatin1Char('_') + QLatin1String(who);
        addField(platform::choice(s("bta_soort") + suffix, s("Soort tarief"), secondary), p);
        addField(amount(s("bta_bedrag") + suffix, s("Bedrag per eenheid")), p);
        addField(amount(s("bta_extra") + suffix, s("Start / extra bedrag")), p);
        addField(amount(s("bta_km_grens") + suffix, s("KM begrenzing")), p);
        addField(amount(s("bta_wachttarief") + suffix, s("Uurtarief")), p);
    }

    QFormLayout *online = page(PageControl, s("Online"));
    addField(platform::choice(s("bta_webtarief"), s("Online status"), available()), online);
    addField(platform::textField(s("bta_web_omschrijving"), s("Omschrijving online"), 100), online);
    addField(platform::choice(
                 s("bta_web_koppeling"), s("Koppelingsmethode"),
                 {{0, s("Kavrinet en opslaan centrale planning")},
                  {1, s("Kavrinet en automatisch ontvangen van een email met ritopdracht")},
                  {2, s("Kavrinet en automatisch ontvangen van een SMS en email met ritopdracht")},
                  {3, s("Kavrinet en doorkoppelen aan externe software via Rozororaz")},
                  {4, s("Kavrinet en doorkoppelen via een TCP/IP dienst")},
                  {5, s("Kavrinet en doorkoppelen aan de Kavri POP diensten (XML formaat)")}}),
             online);
    addField(platform::choice(s("bta_web_adressen"), s("Boekingsmethode vaste adressen"),
                              {{0, s("Vrij in te voeren adressen door de klant")},
                               {1, s("Ophaaladres blokkeren en vullen met onderstaande gegevens")},
                               {2, s("Bestemmingsadres blokkeren en vullen met onderstaande gegevens")}}),
             online);
    addField(platform::textField(s("bta_vast_omschrijving"), s("Omschrijving vast adres"), 50), online);
    addField(platform::textField(s("bta_straat"), s("Straat"), 50), online);
    addField(platform::textField(s("bta_nummer"), s("Huisnummer"), 10), online);
    addField(platform::textField(s("bta_postcode"), s("Postcode"), 10), online);
    addField(platform::textField(s("bta_stad"), s("Stad"), 50), online);
    addField(platform::lookupField(s("bta_land"), s("Land"), [&db] { return countries(db); }), online);
    addField(platform::textField(s("bta_stad_extra"), s("Instellen op vaste stad"), 50), online);
    addField(platform::lookupField(s("bta_web_soortvervoer"), s("Vervoersvorm"), [&db] { return transportForms(db); }),
             online);
    addField(platform::lookupField(s("bta_air_iata"), s("Luchthaven"),
                                   [&db] {
                                       return platform::readLookup(db, s("select air_iata, air_omschrijving from luchthavens"
                                                                         " where air_actief = 1 order by air_omschrijving"));
                                   }),
             online);
    addField(platform::textField(s("bta_web_ip"), s("Server"), 40), online);
    addField({s("bta_web_poort"), s("Poort"), FieldSpec::Integer}, online);
    addField(platform::textField(s("bta_web_email"), s("Email centrale"), 150), online);
    addField(platform::textField(s("bta_web_sms"), s("SMS centrale"), 20), online);
    addField(platform::choice(s("bta_web_logo"), s("Logo website"),
                              {{0, s("Geen logo gebruiken")}, {1, s("Logo gebruiken op boekingspagina")}}),
             online);
    addField(platform::textField(s("bta_web_redirect"), s("Terugkeer adres"), 254), online);
    addField(platform::choice(s("bta_verwijder"), s("Archief online"),
                              {{0, s("Ritaanvraag online bewaren in database")},
                               {1, s("Ritaanvraag online verwijderen na transportmethode")}}),
             online);
    addField({s("bta_toelichting_tarief"), s("Toelichting"), FieldSpec::Memo}, online);

    QFormLayout *reference = page(PageControl, s("Referentie"));
    addField({s("bta_id"), s("Referentiesleutel"), FieldSpec::ReadOnly}, reference);

    Periodes = new TariffPeriods(db, PageControl);
    TabAfwijkingen = Periodes;
    PageControl->addTab(Periodes, s("Afwijkingen"));
    Staffels = new TariffBands(db, PageControl);
    TabStaffels = Staffels;
    PageControl->addTab(Staffels, s("Staffels"));
    PageControl->setTabVisible(PageControl->indexOf(TabStaffels), false);

    // The bottom tool bar: copy and the list filter.
    BtnKopieer = new QPushButton(s("Kopieer"), this);
    BtnKopieer->setToolTip(s("Export"));
    BtnRapport = new QPushButton(s("Rapport"), this);
    BtnActief = new QPushButton(s("Actief"), this);
    BtnNietActief = new QPushButton(s("Niet actief"), this);
    BtnAlles = new QPushButton(s("Alles"), this);
    auto *bottom = new QHBoxLayout;
    for (QPushButton *b : {BtnKopieer, BtnRapport, BtnActief, BtnNietActief, BtnAlles})
        bottom->addWidget(b);
    bottom->addStretch();
    sideLayout()->addLayout(bottom);
    connect(BtnKopieer, &QPushButton::clicked, this, &TFBedrijfsTarieven::Kopieer);
    connect(BtnRapport, &QPushButton::clicked, this, &TFBedrijfsTarieven::Rapport);
    connect(BtnActief, &QPushButton::clicked, this, [this] { setFilter(Filter::Actief); });
    connect(BtnNietActief, &QPushButton::clicked, this, [this] { setFilter(Filter::NietActief); });
    connect(BtnAlles, &QPushButton::clicked, this, [this] { setFilter(Filter::Alles); });

    connect(this, &MaintenanceForm::currentChanged, this, &TFBedrijfsTarieven::rowChanged);
    readAlso({s("bta_soort")});
    shell::helpPageWhileActive(this, 63);
}

TFBedrijfsTarieven::~TFBedrijfsTarieven()
{
    shell::host().setWikinummer(0);
}

void TFBedrijfsTarieven::setFilter(Filter filter)
{
    m_filter = filter;
    switch (filter) {
    case Filter::Actief: store().setFilter(s("bta_actief = 1")); break;
    case Filter::NietActief: store().setFilter(s("bta_actief = 0")); break;
    case Filter::Alles: store().setFilter({}); break;
    }
    Openen();
}

int TFBedrijfsTarieven::shownKind() const { return bta_soort->checkedId() < 0 ? 0 : bta_soort->checkedId(); }

void TFBedrijfsTarieven::UpdateLabels(int kind)
{
    const TariffKind &k = tariffKind(kind);
    BtnToelating->setEnabled(kind == 15);
    BtnLocaties->setEnabled(kind == 20);
    PageControl->setTabVisible(PageControl->indexOf(TabStaffels), kind == 22);
    PageControl->setTabVisible(PageControl->indexOf(TabAfwijkingen), kind != 22);
    AmountPanel->setVisible(k.amountsShown());
    for (int i = 0; i < 4; ++i) {
        const bool shown = !k.captions[i].isEmpty();
        amountLabels[i]->setText(k.captions[i]);
        amountLabels[i]->setVisible(shown);
        amountEditors[i]->setVisible(shown);
    }
    Periodes->setAmountCaptions(k.captions[0], k.captions[1]);
}

void TFBedrijfsTarieven::rowChanged()
{
    const QVariantMap row = currentRow();
    Periodes->setTariff(row);
    Staffels->setTariff(row.value(s("bta_id")));
    UpdateLabels(row.value(s("bta_soort")).toInt());
}

void TFBedrijfsTarieven::showRow(const QVariantMap &row)
{
    MaintenanceForm::showRow(row);
    const int kind = row.value(s("bta_soort")).toInt();
    if (QAbstractButton *b = bta_soort->button(kind))
        b->setChecked(true);
    UpdateLabels(kind);
}

QVariantMap TFBedrijfsTarieven::editedRow() const
{
    QVariantMap row = MaintenanceForm::editedRow();
    row.remove(s("bta_id"));
    row.insert(s("bta_soort"), shownKind());
    return row;
}

QVariantMap TFBedrijfsTarieven::newRow() const { return newTariffValues(m_company, QDate::currentDate()); }

void TFBedrijfsTarieven::afterInsert()
{
    PageControl->setCurrentWidget(TabTarief);
    Periodes->setTariff({});
    Staffels->setTariff({});
    if (QWidget *e = editor(s("bta_omschrijving")))
        e->setFocus();
}

std::optional<platform::StoreRefusal> TFBedrijfsTarieven::checkRow(QVariantMap &row) { return checkTariff(row); }

void TFBedrijfsTarieven::Kopieer()
{
    const QVariant source = currentKey();
    if (!source.isValid())
        return;
    if (!platform::askYesNo(this, s("Wenst u een kopie te maken van deze stamkaart?"), s("Kopieer gegevens")))
        return;
    // Also after a failed copy the list is read again and returns to the tariff copied.
    struct Return {
        TFBedrijfsTarieven *form;
        QVariant key;
        ~Return()
        {
            form->Openen();
            form->locateKey(key);
        }
    } back{this, source};
    copyTariff(m_db, m_company, source.toInt());
}

QString TFBedrijfsTarieven::reportLayout() const
{
    // The listed tariffs: the list's filter is one of the program's own conditions.
    const QString filter = m_filter == Filter::Actief      ? s(" and bta_actief = 1")
                           : m_filter == Filter::NietActief ? s(" and bta_actief = 0")
                                                            : QString();
    QString xml = s("<report title=\"Overzicht tarieven\"><page size=\"A4\" orientation=\"landscape\" margins=\"12\"/>"
                    "<font family=\"DejaVu Sans\" size=\"8\"/><datasets><dataset name=\"Tarieven\"><sql>"
                    "select bta_omschrijving, bta_bedrag, bta_extra, bta_wachttarief, bta_km_grens, bta_bedrag_onder,"
                    " bta_extra_onder, bta_wachttarief_onder, bta_km_grens_onder, bta_bedrag_opdracht, bta_extra_opdracht,"
                    " bta_wachttarief_opdracht, bta_km_grens_opdracht from bedrijfstarieven where bta_bdr_id = :Bedrijf");
    xml += filter;
    xml += s(" order by bta_omschrijving</sql><param name=\"Bedrijf\" type=\"integer\">0</param></dataset></datasets>"
             "<band kind=\"pageheader\" height=\"16\"><sysdata kind=\"title\" left=\"0\" top=\"0\" width=\"150\""
             " height=\"7\" size=\"12\" bold=\"true\"/>");
    const char *groups[3] = {"Standaard", "Onderaannemer", "Opdrachtgever"};
    const char *captions[4] = {"Bedrag", "Extra", "Wacht", "KM"};
    for (int g = 0; g < 3; ++g) {
        xml += s("<text left=\"%1\" top=\"7\" width=\"64\" height=\"4\" bold=\"true\">%2</text>")
                   .arg(75 + g * 66)
                   .arg(QLatin1String(groups[g]));
        for (int c = 0; c < 4; ++c)
            xml += s("<text left=\"%1\" top=\"11\" width=\"16\" height=\"4\" align=\"right\">%2</text>")
                       .arg(75 + g * 66 + c * 16)
                       .arg(QLatin1String(captions[c]));
    }
    xml += s("<line x1=\"0\" y1=\"15.5\" x2=\"273\" y2=\"15.5\" pen=\"0.2\"/></band>"
             "<band kind=\"detail\" height=\"5\" dataset=\"Tarieven\">"
             "<field column=\"bta_omschrijving\" left=\"0\" top=\"0\" width=\"74\" height=\"4\"/>");
    const char *suffix[3] = {"", "_onder", "_opdracht"};
    const char *columns[4] = {"bta_bedrag", "bta_extra", "bta_wachttarief", "bta_km_grens"};
    for (int g = 0; g < 3; ++g)
        for (int c = 0; c < 4; ++c)
            xml += s("<field column=\"%1%2\" mask=\"#,##0.00\" left=\"%3\" top=\"0\" width=\"16\" height=\"4\""
                     " align=\"right\"/>")
                       .arg(QLatin1String(columns[c]), QLatin1String(suffix[g]))
                       .arg(75 + g * 66 + c * 16);
    xml += s("</band><band kind=\"pagefooter\" height=\"6\"><sysdata kind=\"pagenumber\" prefix=\"Pagina \" left=\"0\""
             " top=\"1\" width=\"273\" height=\"4\" align=\"right\"/></band></report>");
    return xml;
}

void TFBedrijfsTarieven::Rapport()
{
    platform::report::ReportRun run(platform::report::parseLayout(reportLayout()), m_db,
                                    [this](platform::report::DatasetParameters &p) {
                                        p.setParameter(s("Bedrijf"), m_company);
                                    });
    platform::report::showPreview(run, this);
}

void TFBedrijfsTarieven::openToelatingstabel()
{
    if (!currentKey().isValid())
        return;
    auto *form = new TFToelatingstabel(m_db, currentKey().toInt());
    showCodeTableDialog(this, form, s("Regio toelatingstabel"));
}

void TFBedrijfsTarieven::openTarievenPerLocaties()
{
    if (!currentKey().isValid())
        return;
    auto *form = new TFTarievenPerLocaties(m_db, currentKey().toInt());
    showCodeTableDialog(this, form, s("Onderhoud tarieven tussen locaties"));
}

} // namespace intake::tariffs
