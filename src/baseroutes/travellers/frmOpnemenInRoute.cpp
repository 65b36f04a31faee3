#include "frmOpnemenInRoute.h"

#include "../formhelpers.h"
#include "../places/frmPlaceForm.h"

#include <shell/host/ownerservices.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/gridkit.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<baseroutes::TFOpnemenInRoute> FOpnemenInRoute;

namespace baseroutes {

namespace {
QString o(const char *text) { return QString::fromUtf8(text); }
} // namespace

TFOpnemenInRoute::TFOpnemenInRoute(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(o("FOpnemenInRoute"));
    setWindowTitle(o("Reizigers in route plaatsen"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    const auto button = [this](QHBoxLayout *row, const char *caption, const char *hint, auto slot) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setToolTip(QString::fromUtf8(hint));
        connect(b, &QPushButton::clicked, this, slot);
        row->addWidget(b);
        return b;
    };
    top->addWidget(new QLabel(o("Route:"), this));
    Route = new platform::ValueCombo(this);
    Route->setObjectName(o("Route"));
    const int c = company;
    QList<platform::LookupItem> routes =
        platform::readLookup(db, o("select roo_id, roo_omschrijving from roosters where roo_xmltag = :c order by roo_omschrijving"),
                             {{o(":c"), c}});
    for (const platform::LookupItem &item : routes)
        Route->addChoice(item.key, item.text);
    top->addWidget(Route);
    top->addWidget(new QLabel(o("Subcentrale:"), this));
    CheckBox1 = new QCheckBox(this);
    top->addWidget(CheckBox1);
    Subcentrale = new platform::ValueCombo(this);
    platform::fillLookup(Subcentrale, shell::sessionLookup(&shell::OwnerServices::subcentrals, "subcentrales"));
    top->addWidget(Subcentrale);
    CheckBox2 = new QCheckBox(this);
    top->addWidget(CheckBox2);
    DebFilter = new QComboBox(this);
    DebFilter->addItem(QString());
    for (char l = 'A'; l <= 'Z'; ++l)
        DebFilter->addItem(QString(QLatin1Char(l)));
    for (char l = '0'; l <= '9'; ++l)
        DebFilter->addItem(QString(QLatin1Char(l)));
    top->addWidget(DebFilter);
    button(top, "Filteren", "Filter op subcentrale", &TFOpnemenInRoute::Filteren);
    button(top, "Filters uitschakelen", "Filter uitschakelen", &TFOpnemenInRoute::FiltersUitschakelen);
    top->addStretch();
    layout->addLayout(top);

    Reizigers = new QTableWidget(this);
    Reizigers->setObjectName(o("Reizigers"));
    platform::setupListGrid(Reizigers,
                            {o("Geselecteerd"), o("Naam"), o("Stad"), o("Straat"), o("Huisnummer"), o("Telefoon")});
    connect(Reizigers, &QTableWidget::cellDoubleClicked, this, &TFOpnemenInRoute::Markeren);
    layout->addWidget(Reizigers, 1);

    auto *lower = new QHBoxLayout;
    ZoekMenu = new QMenu(this);
    for (int i = 0; i < 10; ++i) {
        ZoekMenu->addAction(QString::fromUtf8(kTravellerSearches[i].caption), this, [this, i] { Zoeken(i); });
        if (i == 0)
            ZoekMenu->addSeparator();
    }
    button(lower, "Zoeken reiziger", "Zoeken reiziger", [this] { ZoekMenu->popup(QCursor::pos()); });
    button(lower, "Alles selecteren", "Alles reizigers selecteren", &TFOpnemenInRoute::AllesSelecteren);
    button(lower, "Selectie uitschakelen", "Selectie reizigers uitschakelen", &TFOpnemenInRoute::SelectieUitschakelen);
    button(lower, "Betalende instantie", "Selecteer betalende instantie", &TFOpnemenInRoute::BetalendeInstantie);
    button(lower, "Routes aanmaken voor selectie", "Inplannen van de routes", &TFOpnemenInRoute::RoutesAanmaken)
        ->setObjectName(o("BtnOK"));
    layout->addLayout(lower);

    auto *bottom = new QHBoxLayout;
    platform::addListMoves(this, bottom, Reizigers);
    Voortgang = new QProgressBar(this);
    bottom->addWidget(Voortgang, 1);
    button(bottom, "Sluiten", "Sluit venster", &QDialog::accept);
    layout->addLayout(bottom);
    openen();
}

void TFOpnemenInRoute::openen()
{
    try {
        m_rows = placeableTravellers(m_db, m_company, m_filter);
    } catch (...) {
        platform::handleException(this);
        m_rows = {};
    }
    fillList(Reizigers, m_rows,
             {o("rei_id"), o("rei_zoeknaam"), o("adr_stad"), o("adr_straat"), o("adr_huisnummer"), o("adr_telefoon")});
    showMarks();
    if (Reizigers->rowCount() > 0)
        Reizigers->setCurrentCell(0, 0);
}

void TFOpnemenInRoute::showMarks()
{
    for (int r = 0; r < Reizigers->rowCount(); ++r)
        Reizigers->item(r, 0)->setText(m_marks.contains(m_rows.value(r, o("rei_id")).toInt()) ? o("Ja") : o("Nee"));
}

int TFOpnemenInRoute::currentTraveller() const
{
    const int row = Reizigers->currentRow();
    return row >= 0 && row < m_rows.rows.size() ? m_rows.value(row, o("rei_id")).toInt() : 0;
}

void TFOpnemenInRoute::Filteren()
{
    m_filter = {};
    if (CheckBox1->isChecked() && Subcentrale->value().toInt() > 0)
        m_filter.subcentral = Subcentrale->value().toInt();
    if (CheckBox2->isChecked())
        m_filter.letter = DebFilter->currentText();
    openen();
}

void TFOpnemenInRoute::FiltersUitschakelen()
{
    m_filter = {};
    openen();
}

void TFOpnemenInRoute::BetalendeInstantie()
{
    try {
        const std::optional<int> chosen =
            pickRow(this, o("Zoeken naar betalende instantie of vervoerscontract"), o("Voer de naam in"),
                    payingAgencies(m_db, m_company));
        if (!chosen)
            return;
        m_filter = {.payingAgency = *chosen};
        openen();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFOpnemenInRoute::Zoeken(int search)
{
    try {
        const TravellerSearch &s = kTravellerSearches[search];
        const std::optional<int> chosen =
            pickRow(this, o("Zoeken debiteur"), QString::fromUtf8(s.prompt), searchTravellers(m_db, m_company, s));
        if (!chosen)
            return;
        for (int r = 0; r < m_rows.rows.size(); ++r)
            if (m_rows.value(r, o("rei_id")).toInt() == *chosen)
                return Reizigers->setCurrentCell(r, 0);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFOpnemenInRoute::Markeren()
{
    const int traveller = currentTraveller();
    if (traveller == 0)
        return;
    if (!m_marks.remove(traveller))
        m_marks.insert(traveller);
    showMarks();
}

void TFOpnemenInRoute::AllesSelecteren()
{
    for (int r = 0; r < m_rows.rows.size(); ++r)
        m_marks.insert(m_rows.value(r, o("rei_id")).toInt());
    openen();
}

void TFOpnemenInRoute::SelectieUitschakelen()
{
    m_marks.clear();
    openen();
}

void TFOpnemenInRoute::RoutesAanmaken()
{
    const int route = Route->value().toInt();
    if (route == 0) {
        platform::showMessage(this, {platform::MessageKind::Warning, o("Controle route"), kChooseValidRoute,
                                     platform::Button::Ok, platform::Button::Ok});
        return;
    }
    if (platform::showMessage(this, {platform::MessageKind::Warning, o("Inplannen route"), placeQuestion(Route->currentText()),
                                     platform::Button::Yes | platform::Button::No, platform::Button::No})
        != platform::Button::Yes)
        return;
    // The listed travellers that are marked, each once, in the order of the list.
    QList<int> chosen;
    Voortgang->setRange(0, int(m_rows.rows.size()));
    for (int r = 0; r < m_rows.rows.size(); ++r) {
        Voortgang->setValue(r + 1);
        const int traveller = m_rows.value(r, o("rei_id")).toInt();
        if (m_marks.contains(traveller) && !chosen.contains(traveller))
            chosen << traveller;
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        placeTravellers(m_db, m_company, route, chosen);
    } catch (...) {
        platform::handleException(this);
        return;
    }
    Voortgang->setValue(0);
    platform::showMessage(this, {platform::MessageKind::Information, o("Route controle"), kPlacingDone, platform::Button::Ok,
                                 platform::Button::Ok});
    accept();
}

} // namespace baseroutes
