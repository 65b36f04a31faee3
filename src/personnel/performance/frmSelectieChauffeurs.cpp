#include "frmSelectieChauffeurs.h"

#include "../listpage.h"

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/lookup.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

QPointer<personnel::TFSelectieChauffeurs> FSelectieChauffeurs;

namespace personnel {

TFSelectieChauffeurs::TFSelectieChauffeurs(platform::Db &db, int company, int user, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company), m_user(user)
{
    setObjectName(QStringLiteral("FSelectieChauffeurs"));
    setWindowTitle(QStringLiteral("Selectie gegevens"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    const auto numberRow = [&](QSpinBox *&box, int value, const QString &caption, bool both) {
        box = new QSpinBox(this);
        box->setRange(0, 99999999);
        box->setValue(value);
        auto *row = new QHBoxLayout;
        row->addWidget(box, 1);
        auto *search = new QPushButton(QStringLiteral("Zoeken"), this);
        connect(search, &QPushButton::clicked, this, [this, both] { Zoeken(both); });
        row->addWidget(search);
        form->addRow(caption, row);
    };
    numberRow(ReeksStart, 0, QStringLiteral("Nummer vanaf"), true);
    numberRow(ReeksEinde, 9999999, QStringLiteral("Nummer t/m"), false);
    DatumVanaf = dateEditor(this, QDate::currentDate().addDays(-30), QStringLiteral("dddd d MMMM yyyy"));
    DatumTot = dateEditor(this, QDate::currentDate(), QStringLiteral("dddd d MMMM yyyy"));
    for (QDateEdit *e : {DatumVanaf, DatumTot})
        e->setLocale(platform::dutchLocale());
    form->addRow(QStringLiteral("Datum vanaf"), DatumVanaf);
    form->addRow(QStringLiteral("Datum t/m"), DatumTot);
    Ritstaten = new QProgressBar(this);
    Ritten = new QProgressBar(this);
    layout->addWidget(Ritstaten);
    layout->addWidget(Ritten);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnDoorgaan = new QPushButton(QStringLiteral("DOORGAAN"), this);
    BtnStoppen = new QPushButton(QStringLiteral("STOPPEN"), this);
    buttons->addWidget(BtnDoorgaan);
    buttons->addWidget(BtnStoppen);
    layout->addLayout(buttons);
    connect(BtnDoorgaan, &QPushButton::clicked, this, &TFSelectieChauffeurs::DoorgaanClick);
    connect(BtnStoppen, &QPushButton::clicked, this, &TFSelectieChauffeurs::StoppenClick);
    ReeksStart->setFocus();
}

TFSelectieChauffeurs::~TFSelectieChauffeurs() = default;

void TFSelectieChauffeurs::Zoeken(bool both)
{
    QList<platform::LookupItem> staff;
    try {
        staff = platform::readLookup(m_db,
                                     QStringLiteral("select chf_kavri, chf_zoeknaam from chauffeurs where chf_bdr_id = :c"
                                                    " and chf_actief = 1 order by chf_naam, chf_id"),
                                     {{QStringLiteral(":c"), m_company}});
    } catch (...) {
        return void(platform::handleException(this));
    }
    const std::optional<platform::LookupItem> chosen =
        chooseItem(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de naam in van de chauffeur"), staff);
    if (!chosen)
        return;
    const int number = chosen->key.toInt();
    if (both)
        ReeksStart->setValue(number);
    ReeksEinde->setValue(number);
}

void TFSelectieChauffeurs::DoorgaanClick()
{
    ProductionRequest r{ReeksStart->value(), ReeksEinde->value(), DatumVanaf->date(), DatumTot->date()};
    if (const std::optional<QString> refusal = productionRangeRefusal(r))
        return void(platform::warning(this, *refusal));
    if (productionWanted(r) &&
        platform::askYesNo(this, QStringLiteral("Wenst u het productiebestand prestaties aan te maken?"),
                           QStringLiteral("Controle gegevens"))) {
        BtnDoorgaan->setEnabled(false);
        BtnStoppen->setEnabled(false);
        const auto step = [](QProgressBar *bar) {
            return [bar](int at, int of) {
                bar->setRange(0, of);
                bar->setValue(at);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            };
        };
        try {
            buildProduction(m_db, m_company, m_user, r, {step(Ritstaten), step(Ritten)});
            platform::information(
                this, QStringLiteral("Productiebestand aangemaakt en beschikbaar voor rapportage"),
                QString());
        } catch (...) {
            platform::handleException(this);
        }
    }
    accept();
}

void TFSelectieChauffeurs::StoppenClick()
{
    ReeksStart->setValue(0);
    ReeksEinde->setValue(0);
    reject();
}

} // namespace personnel
