#include "frmLocaties.h"

#include "placerules.h"
#include "../weekdays.h"

#include <shell/host/ownerservices.h>
#include <shell/host/session.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/ui/formkit.h>
#include <platform/ui/gridkit.h>
#include <platform/utils/textfilters.h>

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<baseroutes::TFLocaties> FLocaties;

namespace baseroutes {

namespace {
using platform::FieldSpec;
using placetext::s;
const AddressColumns kLocationAddress{"sch_adres", "sch_huisnummer", "sch_postcode", "sch_stad"};
} // namespace

TFLocaties::TFLocaties(platform::Db &db, int company, QWidget *parent)
    : PlaceForm(db, {s("locaties"), s("sch_id"), s("sch_xmltag"), s("sch_naam, sch_id")}, company,
                s("Locaties / Scholen"), kLocationAddress, parent)
{
    setObjectName(s("FLocaties"));
    Pages = new QTabWidget(this);
    Pages->setObjectName(s("Pages"));
    const auto page = [this](const char *caption) {
        auto *w = new QWidget(Pages);
        Pages->addTab(w, QString::fromUtf8(caption));
        return w;
    };
    auto *settings = new QFormLayout(page("Instellingen"));
    addField(platform::field(FieldSpec::Text, "sch_naam", "Naam", 50), settings);
    addField(platform::field(FieldSpec::Integer, "sch_extern", "Externe referentie"), settings);
    addField(platform::field(FieldSpec::Text, "sch_email", "E-mailadres", 150), settings);
    const int c = company;
    addField(platform::lookupField(s("sch_opd_id"), s("Opdrachtgever"),
                                   [this, c] {
                                       return platform::readLookup(m_db, s("select opd_id, opd_naam from opdrachtgevers"
                                                                           " where opd_bdr_id = :c order by opd_naam"),
                                                                   {{s(":c"), c}});
                                   }),
             settings);
    addField(platform::field(FieldSpec::Text, "sch_adres", "Straat", 50), settings);
    addNumberAndPostcode(settings, "sch_huisnummer_toe");
    addField(platform::field(FieldSpec::Text, "sch_stad", "Stad", 50), settings);
    addField(platform::field(FieldSpec::Text, "sch_telefoon", "Telefoon", 40), settings)->installEventFilter(this);
    addField({s("sch_id"), s("Referentie"), FieldSpec::ReadOnly}, settings);
    auto *cost = new QHBoxLayout;
    addEditor(s("sch_kostenplaats"), QString(),
              platform::createEditor(platform::lookupField(s("sch_kostenplaats"), QString(),
                                                           shell::sessionLookup(&shell::OwnerServices::costCentres,
                                                                                "kostenplaatsen"))),
              cost);
    cost->addWidget(clearButton("sch_kostenplaats"));
    settings->addRow(s("Kostenplaats"), cost);
    searchStreetOn("sch_adres");
    searchStreetOn("sch_stad");
    lookupPostcodeOn("sch_postcode");

    auto *times = new QFormLayout(page("Tijden"));
    for (int day = 0; day < kWeekdays; ++day) {
        auto *row = new QHBoxLayout;
        for (const char *kind : {"sch_aanvang_", "sch_einde_"}) {
            const QString column = QLatin1String(kind) + dayCode(day);
            addEditor(column, QString(), platform::createEditor({column, QString(), FieldSpec::Time}), row);
        }
        times->addRow(dayName(day) + s(" (aanvang / einde)"), row);
    }

    auto *travellers = new QVBoxLayout(page("Reizigers"));
    auto *days = new QHBoxLayout;
    Dag = new QButtonGroup(this);
    for (int day = 0; day < kWeekdays; ++day) {
        auto *b = new QRadioButton(dayName(day), this);
        b->setObjectName(s("Dag") + dayCode(day));
        Dag->addButton(b, day);
        days->addWidget(b);
    }
    Dag->button(0)->setChecked(true);
    travellers->addWidget(new QLabel(s("Selecteer dag van de week"), this));
    travellers->addLayout(days);
    Reizigers = new QTableWidget(this);
    Reizigers->setObjectName(s("Reizigers"));
    platform::setupListGrid(Reizigers, {s("Reizigers"), s("Telefoon"), s("Debiteur"), s("Straat"), s("Huisnummer"),
                                        s("Toevoeging"), s("Postcode"), s("Stad")});
    travellers->addWidget(Reizigers);
    connect(Dag, &QButtonGroup::idClicked, this, &TFLocaties::ToonReizigers);

    auto *holidays = new QVBoxLayout(page("Vakanties"));
    Vakanties = new QTableWidget(this);
    Vakanties->setObjectName(s("Vakanties"));
    platform::setupListGrid(Vakanties, {s("Omschrijving"), s("Aanvang"), s("Einde")});
    holidays->addWidget(Vakanties);

    sideLayout()->insertWidget(0, Pages);
    connect(Pages, &QTabWidget::currentChanged, this, [this] {
        if (Pages->currentIndex() == 2)
            ToonReizigers();
    });
    connect(this, &MaintenanceForm::currentChanged, this, [this] {
        ToonReizigers();
        ToonVakanties();
    });
    setColumns({{s("sch_naam"), s("Naam"), {}}, {s("sch_stad"), s("Stad"), {}}});
    setSearch(s("sch_naam"), s("Voer de omschrijving in"));
    if (BtnZoeken)
        BtnZoeken->setToolTip(s("Zoeken naar locaties"));
    Openen();
}

QVariantMap TFLocaties::newRow() const { return newLocationRow(m_company); }

std::optional<platform::StoreRefusal> TFLocaties::checkRow(QVariantMap &row) { return locationRefusal(row); }

bool TFLocaties::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == editor(s("sch_telefoon")) && state() != State::Browse)
        setValue("sch_telefoon", platform::ZorvanTelefoonNummercheck(text("sch_telefoon"), shell::session().ISOland));
    return PlaceForm::eventFilter(watched, event);
}

void TFLocaties::ToonReizigers()
{
    const int location = currentKey().toInt();
    if (location == 0) {
        Reizigers->setRowCount(0);
        return;
    }
    try {
        fillList(Reizigers, travellersOfLocation(m_db, m_company, location, Dag->checkedId()),
                 {s("rei_zoeknaam"), s("adr_telefoon"), s("rei_kavri"), s("adr_straat"), s("adr_huisnummer"),
                  s("adr_toevoeging"), s("adr_postcode"), s("adr_stad")});
    } catch (...) {
        platform::handleException(this);
    }
}

void TFLocaties::ToonVakanties()
{
    try {
        fillList(Vakanties,
                 platform::readRecords(m_db,
                                       s("select vak_omschrijving, vak_start, vak_einde from vakanties where vak_sch_id = :sch"
                                         " and vak_xmltag = :c order by vak_omschrijving, vak_id"),
                                       {{s(":sch"), currentKey().toInt()}, {s(":c"), m_company}}),
                 {s("vak_omschrijving"), s("vak_start"), s("vak_einde")}, {s("vak_start"), s("vak_einde")});
    } catch (...) {
        platform::handleException(this);
    }
}

} // namespace baseroutes
