#include "frmTravellerPages.h"

#include "planning.h"
#include "../formhelpers.h"
#include "../weekdays.h"

#include <shell/host/commands.h>
#include <shell/host/ownerservices.h>
#include <shell/host/session.h>
#include <shell/host/windowids.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/ui/formkit.h>

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace baseroutes {

namespace {
using platform::FieldSpec;
QString p(const char *text) { return QString::fromUtf8(text); }

void lamp(QLabel *label, bool lit)
{
    label->setProperty("lit", lit);
    label->setStyleSheet(lit ? p("background: red; border-radius: 6px;") : p("background: maroon; border-radius: 6px;"));
}

} // namespace

TravellerPages::TravellerPages(platform::Db &db, int company, Options options, QWidget *parent)
    : QTabWidget(parent), m_db(db), m_company(company)
{
    setObjectName(p("TravellerPages"));
    const auto page = [this](const char *caption) {
        auto *w = new QWidget(this);
        addTab(w, QString::fromUtf8(caption));
        return w;
    };
    auto *settings = new QFormLayout(page("Instellingen"));
    if (options.routeAndTariff) {
        const int c = company;
        settings->addRow(p("Route"), add(p("ver_roo_id"), platform::createEditor(platform::lookupField(
                                                              p("ver_roo_id"), {}, [this, c] {
                                                                  return platform::readLookup(
                                                                      m_db, p("select roo_id, roo_omschrijving from roosters"
                                                                              " where roo_xmltag = :c order by roo_omschrijving"),
                                                                      {{p(":c"), c}});
                                                              }))));
        QWidget *tariff = add(p("ver_tar_id"), platform::createEditor(platform::lookupField(
                                                  p("ver_tar_id"), {}, [this, c] {
                                                      return platform::readLookup(
                                                          m_db, p("select bta_id, bta_omschrijving from bedrijfstarieven"
                                                                  " where bta_bdr_id = :c and bta_actief = 1 order by bta_omschrijving"),
                                                          {{p(":c"), c}});
                                                  })));
        tariff->setToolTip(p("Tarief reiziger van toepassing op de subrit"));
        settings->addRow(p("Tarief route / reiziger"), tariff);
    }
    settings->addRow(p("Startdatum"), add(p("ver_start"), platform::createEditor(platform::field(FieldSpec::DateTime, "ver_start", ""))));
    settings->addRow(p("Einddatum"), add(p("ver_einde"), platform::createEditor(platform::field(FieldSpec::DateTime, "ver_einde", ""))));
    settings->addRow(p("Actief"),
                     add(p("ver_actief"), platform::createEditor(platform::choice(p("ver_actief"), {}, {{0, p("Nee")}, {1, p("Ja")}}))));
    settings->addRow(p("Afwijking"), add(p("ver_afwijking"), platform::createEditor(platform::choice(
                                                                  p("ver_afwijking"), {}, {{1, p("Geen")}, {2, p("Ziek")}}))));
    if (options.routeAndTariff)
        settings->addRow(p("Referentie"), add(p("ver_id"), platform::createEditor({p("ver_id"), {}, FieldSpec::ReadOnly})));

    auto *days = new QFormLayout(page("Dagen"));
    for (int d = 0; d < kWeekdays; ++d) {
        auto *row = new QHBoxLayout;
        row->addWidget(add(travellerColumn(d), platform::createEditor(platform::choice(travellerColumn(d), {},
                                                                                        {{0, p("Nee")}, {1, p("Ja")}}))));
        row->addWidget(new QLabel(p("Tijdstip reiziger"), this));
        QWidget *time = add(travellerColumn(d, "_tijd"), platform::createEditor({travellerColumn(d, "_tijd"), {}, FieldSpec::Time}));
        time->setToolTip(p("Tijdstip"));
        time->setWhatsThis(p("Gebruik rechtse muisknop voor instellen van de minuten, de linker muisknop voor instellen van de uren"));
        row->addWidget(time);
        days->addRow(dayName(d), row);
    }

    auto *addressPage = page("Adressen");
    auto *grid = new QGridLayout(addressPage);
    grid->addWidget(new QLabel(p("Opmerking"), this), 0, 0);
    QWidget *remark = add(p("ver_opmerking"), platform::createEditor(platform::field(FieldSpec::Text, "ver_opmerking", "", 50)));
    remark->setToolTip(p("Verkorte opmerking voor rittenscherm"));
    grid->addWidget(remark, 0, 1, 1, 6);
    auto *addressHead = new QLabel(p("Adres reiziger"), this);
    addressHead->setToolTip(p("Selecteer adres van de reiziger"));
    auto *locationHead = new QLabel(p("Adres locatie"), this);
    locationHead->setToolTip(p("Selecteer locatie of school"));
    grid->addWidget(addressHead, 1, 1, 1, 3);
    grid->addWidget(locationHead, 1, 4, 1, 3);
    for (int d = 0; d < kWeekdays; ++d) {
        const int r = d + 2;
        grid->addWidget(new QLabel(dayName(d), this), r, 0);
        const auto button = [this, grid, r, d](int column, const char *caption, const char *hint, const char *name,
                                               void (TravellerPages::*act)(int)) {
            auto *b = new QPushButton(QString::fromUtf8(caption), this);
            b->setToolTip(QString::fromUtf8(hint));
            b->setObjectName(QString::fromUtf8(name) + dayCode(d));
            connect(b, &QPushButton::clicked, this, [this, act, d] { (this->*act)(d); });
            grid->addWidget(b, r, column);
            return b;
        };
        button(1, "Aanpassen", "Aanpassen adres", "BtnAdres", &TravellerPages::chooseAddress);
        AddressMaps[d] = button(2, "Kaart", "Zoek adres op kaart", "BtnAdresKaart", &TravellerPages::showAddress);
        button(4, "Aanpassen", "Aanpassen adres", "BtnLocatie", &TravellerPages::chooseLocation);
        LocationMaps[d] = button(5, "Kaart", "Zoek adres op kaart", "BtnLocatieKaart", &TravellerPages::showLocation);
        for (auto [lamps, column] : {std::pair{&AddressLamps, 3}, std::pair{&LocationLamps, 6}}) {
            auto *l = new QLabel(this);
            l->setFixedSize(12, 12);
            l->setObjectName((column == 3 ? p("LampAdres") : p("LampLocatie")) + dayCode(d));
            (*lamps)[d] = l;
            lamp(l, false);
            grid->addWidget(l, r, column);
        }
    }

    if (options.details) {
        auto *details = new QGridLayout(page("Details"));
        const char *heads[] = {"KM", "Minuten", "Instappen", "Uitstappen"};
        const char *suffixes[] = {"_km", "_min", "_pos", "_pos_uit"};
        for (int c = 0; c < 4; ++c)
            details->addWidget(new QLabel(QString::fromUtf8(heads[c]), this), 0, c + 1);
        for (int d = 0; d < kWeekdays; ++d) {
            details->addWidget(new QLabel(dayName(d), this), d + 1, 0);
            for (int c = 0; c < 4; ++c) {
                const QString column = travellerColumn(d, suffixes[c]);
                details->addWidget(add(column, platform::createEditor({column, {}, c == 0 ? FieldSpec::Decimal : FieldSpec::Integer})),
                                   d + 1, c + 1);
            }
        }
        details->addWidget(new QLabel(p("In-uitstaptijd"), this), 8, 0);
        QWidget *boarding = add(p("ver_opteltijd"), platform::createEditor(platform::field(FieldSpec::Integer, "ver_opteltijd", "")));
        boarding->setToolTip(p("Gemiddelde in-of uitstaptijd"));
        details->addWidget(boarding, 8, 1);
    }

    auto *memoPage = new QVBoxLayout(page("Toelichting"));
    QWidget *memo = add(p("ver_tekst"), platform::createEditor(platform::field(FieldSpec::Memo, "ver_tekst", "")));
    memoPage->addWidget(memo);
}

QWidget *TravellerPages::add(const QString &column, QWidget *editor)
{
    editor->setObjectName(column);
    m_editors.insert(column, editor);
    platform::whenEdited(editor, this, [this] {
        if (m_loading)
            return;
        m_edited = true;
        emit edits();
    });
    return editor;
}

void TravellerPages::setRow(const QVariantMap &row, int primaryAddress, int routeLocation)
{
    m_loading = true;
    m_row = row;
    m_primary = primaryAddress;
    m_location = routeLocation;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        platform::setEditorValue(it.value(), row.value(it.key()));
    m_edited = false;
    m_loading = false;
    updateLamps();
}

QVariantMap TravellerPages::row() const
{
    QVariantMap out;
    out.insert(p("ver_id"), m_row.value(p("ver_id")));
    for (int d = 0; d < kWeekdays; ++d)
        for (const char *suffix : {"_adres", "_locatie"})
            out.insert(travellerColumn(d, suffix), m_row.value(travellerColumn(d, suffix)));
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        if (it.key() != p("ver_id"))
            out.insert(it.key(), platform::editorValue(it.value()));
    return out;
}

void TravellerPages::updateLamps()
{
    for (int d = 0; d < kWeekdays; ++d) {
        const QVariant address = m_row.value(travellerColumn(d, "_adres"));
        const QVariant location = m_row.value(travellerColumn(d, "_locatie"));
        lamp(AddressLamps[d], dayDeviates(address, m_primary));
        lamp(LocationLamps[d], dayDeviates(location, m_location));
        AddressMaps[d]->setEnabled(address.toInt() >= 1);
        LocationMaps[d]->setEnabled(location.toInt() >= 1);
    }
}

void TravellerPages::setDayValue(const QString &column, int value)
{
    m_row.insert(column, value);
    m_edited = true;
    emit edits();
}

void TravellerPages::chooseAddress(int day)
{
    try {
        const auto chosen = pickRow(this, p("Zoeken adres"), p("Selecteer de straat"),
                                    addressChoices(m_db, m_company, m_row.value(p("ver_rei_id")).toInt()));
        if (chosen)
            setDayValue(travellerColumn(day, "_adres"), *chosen);
    } catch (...) {
        platform::handleException(this);
    }
}

void TravellerPages::chooseLocation(int day)
{
    try {
        const auto chosen = pickRow(this, p("Zoeken"), p("Selecteer de locatie"),
                                    routeLocationChoices(m_db, m_company, m_row.value(p("ver_roo_id")).toInt()));
        if (chosen)
            setDayValue(travellerColumn(day, "_locatie"), *chosen);
    } catch (...) {
        platform::handleException(this);
    }
}

namespace {
void showOnMap(QWidget *parent, const std::optional<MapAddress> &address)
{
    shell::Session &s = shell::session();
    shell::openWindow(shell::WindowIds::LocatieKaart, p("Locatie van een adres"), parent,
                      QStringList{address ? address->caption : p("Locatie"), s.constants().text(p("con_map_center")),
                                  address ? address->searched : QString()});
}
} // namespace

void TravellerPages::showAddress(int day)
{
    if (!shell::session().Zorvan.Online)
        return;
    try {
        showOnMap(this, addressOnMap(m_db, m_company, m_row.value(travellerColumn(day, "_adres")).toInt()));
    } catch (...) {
        platform::handleException(this);
    }
}

void TravellerPages::showLocation(int day)
{
    if (!shell::session().Zorvan.Online)
        return;
    try {
        showOnMap(this, locationOnMap(m_db, m_company, m_row.value(travellerColumn(day, "_locatie")).toInt()));
    } catch (...) {
        platform::handleException(this);
    }
}

} // namespace baseroutes
