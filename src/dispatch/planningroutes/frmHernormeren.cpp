#include "frmHernormeren.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace dispatch {

QPointer<TFHernormeren> FHernormeren;

using planningroutes::Address;
using planningroutes::RouteMode;

TFSelecteerVertrekplaats::TFSelecteerVertrekplaats(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FSelecteerVertrekplaats"));
    setWindowTitle(QStringLiteral("Selecteer de vertrekplaats van de route voor aanrijden"));
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(QStringLiteral("Maak uw keuze"), this);
    box->setObjectName(QStringLiteral("DeLocatie"));
    auto *items = new QVBoxLayout(box);
    for (const QString &caption : {QStringLiteral("Locatie bedrijf"), QStringLiteral("Stalling wagen"),
                                   QStringLiteral("Huisadres chauffeur"), QStringLiteral("Vast adres")}) {
        auto *b = new QRadioButton(caption, box);
        items->addWidget(b);
        DeLocatie << b;
    }
    DeLocatie.first()->setChecked(true);
    layout->addWidget(box);
    SpeedButton1 = new QPushButton(QStringLiteral("DOORGAAN"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    layout->addWidget(SpeedButton1);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFSelecteerVertrekplaats::SpeedButton1Click);
}

void TFSelecteerVertrekplaats::SpeedButton1Click()
{
    int choice = 0;
    for (int i = 0; i < DeLocatie.size(); ++i)
        if (DeLocatie[i]->isChecked())
            choice = i;
    Address a;
    try {
        if (choice == 3) {
            const int vas = shell::openWindow(shell::WindowIds::ZoekVastAdres, QStringLiteral("opzoeken vast adres"), this).toInt();
            const std::optional<Address> fixed = vas > 0 ? planningroutes::fixedAddress(m_db, m_company, vas) : std::nullopt;
            if (!fixed)
                return platform::warning(this, QStringLiteral("Geen vast adres bekend op deze route, normeren kan niet!"));
            a = *fixed;
        } else {
            const planningroutes::StartPoint p =
                planningroutes::startingPoint(m_db, m_company, planningroutes::StartChoice(choice), wagen, chauffeur);
            if (!p.refusal.isEmpty())
                return platform::warning(this, p.refusal);
            a = p.address.value_or(Address{});
        }
    } catch (...) {
        platform::handleException(this);
        return;
    }
    straat = a.straat;
    nummer = a.nummer;
    postcode = a.postcode;
    stad = a.stad;
    land = a.land;
    accept();
}

TFHernormeren::TFHernormeren(platform::Db &db, int company, const planningroutes::AddressLeg &leg, std::function<bool(int)> norm,
                             QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_leg(leg), m_norm(std::move(norm))
{
    setObjectName(QStringLiteral("FHernormeren"));
    setWindowTitle(QStringLiteral("(her)normeren routes"));
    auto *layout = new QVBoxLayout(this);
    const auto button = [&](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        layout->addWidget(b);
        return b;
    };
    const auto label = [&](const QString &text) { layout->addWidget(new QLabel(text, this)); };
    label(QStringLiteral("Enkel van toepassing voor standaard routes"));
    A1 = button(QStringLiteral("A1"), QStringLiteral("NORMEREN TIJDEN  VANAF EERSTE OPHAALTIJDSTIP"));
    A2 = button(QStringLiteral("A2"), QStringLiteral("NORMEREN TIJDEN NAAR LAATSTE TIJDSTIP OP LOCATIE"));
    const QStringList captions{QStringLiteral("NORMEREN TIJDEN  VANAF EERSTE OPHAALTIJDSTIP INCLUSIEF AANRIJDEN"),
                               QStringLiteral("NORMEREN TIJDEN  VANAF EERSTE OPHAALTIJDSTIP INCLUSIEF AFRIJDEN"),
                               QStringLiteral("NORMEREN TIJDEN  VANAF EERSTE OPHAALTIJDSTIP INCLUSIEF AAN- EN AFRIJDEN"),
                               QStringLiteral("NORMTIJDEN HANDHAVEN - AANRIJDEN HERNORMEREN"),
                               QStringLiteral("NORMTIJDEN HANDHAVEN - AFRIJDEN HERNORMEREN"),
                               QStringLiteral("NORMTIJDEN HANDHAVEN - AAN- EN AFRIJDEN HERNORMEREN"),
                               QStringLiteral("NORMTIJDEN HANDHAVEN - AAN- EN AFRIJDEN VERWIJDEREN"),
                               QStringLiteral("ONBELADEN KILOMETERS BEREKENEN  - ROUTE"),
                               QStringLiteral("ONBELADEN KILOMETERS BEREKENEN - RIT")};
    for (int i = 0; i < 9; ++i) {
        if (i == 0)
            label(QStringLiteral("Enkel van toepassing voor groepsvervoer opdrachten (in- en uitstap herberekenen)"));
        if (i == 3)
            label(QStringLiteral("Enkel van toepassing voor groepsvervoer opdrachten (in- en uitstap respecteren)"));
        if (i == 7)
            label(QStringLiteral("Enkel van toepassing voor Mirelta ritten"));
        N[i] = button(QStringLiteral("N%1").arg(i + 1), captions[i]);
        N[i]->setEnabled(false);
        connect(N[i], &QPushButton::clicked, this, [this, i] { runMode(i + 1); });
    }
    N[7]->setToolTip(QStringLiteral("LUCHTHAVENVERVOER - ONBELADEN KILOMETERS BEREKENEN"));
    status = new QLabel(QStringLiteral("EVEN GEDULD"), this);
    status->setObjectName(QStringLiteral("status"));
    status->hide();
    layout->addWidget(status);
    SpeedButton5 = button(QStringLiteral("SpeedButton5"), QStringLiteral("SLUITEN"));
    connect(SpeedButton5, &QPushButton::clicked, this, &QDialog::reject);
    connect(A1, &QPushButton::clicked, this, [this] { runStandard(0); });
    connect(A2, &QPushButton::clicked, this, [this] { runStandard(1); });
    askPoint = [this](const QString &caption) -> std::optional<Address> {
        TFSelecteerVertrekplaats dialog(m_db, m_company, this);
        dialog.setWindowTitle(caption);
        dialog.wagen = wagen;
        dialog.chauffeur = chauffeur;
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.address();
    };
}

void TFHernormeren::prepare()
{
    const planningroutes::RenormButtons b = planningroutes::renormButtons(m_db, m_company, routenummer, ritnummer);
    A1->setEnabled(b.standard);
    A2->setEnabled(b.standard);
    for (int i = 0; i < 7; ++i)
        N[i]->setEnabled(b.groupModes);
    N[7]->setEnabled(b.airport);
    N[8]->setEnabled(b.single);
}

void TFHernormeren::log(const QString &buttonName)
{
    shell::LogTransactie(m_db, shell::session().userId(), 0, xritnummer, 0, 0, 704, buttonName);
}

void TFHernormeren::runStandard(int normtype)
{
    m_norm(normtype);
    log(normtype == 0 ? QStringLiteral("A1") : QStringLiteral("A2"));
    accept();
}

void TFHernormeren::runMode(int n)
{
    const QString name = QStringLiteral("N%1").arg(n);
    const QString startCaption = QStringLiteral("Selecteer vertrekplaats chauffeur voor route");
    const QString endCaption = QStringLiteral("Selecteer het eindpunt chauffeur na de route");
    // A point the user did not give stops the mode: legs from an empty address mean nothing.
    Address start, end;
    const bool wantsStart = n >= 8 || (n <= 7 && planningroutes::needsStart(RouteMode(n - 1)));
    const bool wantsEnd = n >= 8 || (n <= 7 && planningroutes::needsEnd(RouteMode(n - 1)));
    if (wantsStart) {
        const auto p = askPoint(startCaption);
        if (!p)
            return;
        start = *p;
    }
    if (wantsEnd) {
        const auto p = askPoint(endCaption);
        if (!p)
            return;
        end = *p;
    }
    status->show();
    struct Hide {
        QLabel *l;
        ~Hide() { l->hide(); }
    } hide{status};
    try {
        if (n == 8) {
            if (!planningroutes::unloadedRoute(m_db, m_company, routenummer, start, end, m_leg))
                return;
        } else if (n == 9) {
            if (!planningroutes::unloadedRide(m_db, m_company, ritnummer, start, end, m_leg))
                return;
        } else {
            const RouteMode mode = RouteMode(n - 1);
            if (planningroutes::normsFirst(mode) && !m_norm(0))
                return;
            if (planningroutes::applyRouteMode(m_db, m_company, routenummer, mode, start, end, chauffeursnaam, m_leg)
                    == planningroutes::ModeResult::NoFirstMember
                && mode != RouteMode::N7)
                return;
        }
    } catch (...) {
        platform::handleException(this);
        return;
    }
    log(name);
    accept();
}

} // namespace dispatch
