#include "frmWebservicesKenteken.h"

#include "kenteken.h"

#include <shell/services.h>

#include <platform/prompts.h>

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

QPointer<webservices::TFWebservicesKenteken> FWebservicesKenteken;

namespace webservices {

namespace {

const char *const kCaptions[] = {"Kenteken", "Kleuren", "Merk", "Handelsbenaming", "Voertuigsoort", "Aantal cylinders",
                                 "Cylinderinhoud", "Aantal zitplaatsen", "Aantal staanplaatsen", "Vervaldatum APK",
                                 "Datum aanvang tenaamstelling", "Datum eerste toelating", "Brandstof", "CO2 emissie", "BPM",
                                 "Vermogen", "Catalogprijs", "Datum eerste afgifte", "Verzekerd WA", "Inrichting",
                                 "Zuinigheidslabel", "Verbruik buitenweg", "Verbruik stad", "Verbruik",
                                 "Milieu classificatie", "Retrofit roetfilter", "Massa rijklaar", "Massa leeg voertuig",
                                 "Wacht op keuring", "G3 installatie"};

} // namespace

TFWebservicesKenteken::TFWebservicesKenteken(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FWebservicesKenteken"));
    setWindowTitle(QStringLiteral("Kenteken gegevens opzoeken bij Rijksdienst voor Wegverkeer"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    const QStringList &keys = rdwKeys();
    for (int i = 0; i < keys.size(); ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(keys[i]);
        if (i > 0)
            edit->setReadOnly(true);
        fields.insert(keys[i], edit);
        grid->addWidget(new QLabel(QString::fromUtf8(kCaptions[i]), this), i % 15, (i / 15) * 2);
        grid->addWidget(edit, i % 15, (i / 15) * 2 + 1);
    }
    Kenteken = fields.value(QStringLiteral("Kenteken"));
    auto *status = new QHBoxLayout;
    status->addWidget(new QLabel(QStringLiteral("Communicatie"), this));
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    Melding = new QLabel(this);
    Melding->setObjectName(QStringLiteral("Melding"));
    status->addWidget(Status);
    status->addWidget(Melding, 1);
    layout->addLayout(status);
    Overschrijven = new QCheckBox(QStringLiteral("Aantal zitplaatsen overschrijven met RDW gegevens"), this);
    Overschrijven->setObjectName(QStringLiteral("Overschrijven"));
    Overschrijven->setToolTip(QStringLiteral("Wenst u de aanwezige gegevens in de stamgegevens te overschrijven"));
    layout->addWidget(Overschrijven);
    Voortgang = new QProgressBar(this);
    Voortgang->setObjectName(QStringLiteral("Voortgang"));
    Voortgang->setValue(0);
    layout->addWidget(Voortgang);
    auto *tools = new QHBoxLayout;
    Zoeken = new QPushButton(QStringLiteral("ZOEK"), this);
    Zoeken->setObjectName(QStringLiteral("Zoeken"));
    AllesZoeken = new QPushButton(QStringLiteral("ALLE WAGENS"), this);
    AllesZoeken->setObjectName(QStringLiteral("AllesZoeken"));
    BtnSluit = new QPushButton(QStringLiteral("Sluiten venster"), this);
    BtnSluit->setObjectName(QStringLiteral("BtnSluit"));
    tools->addWidget(Zoeken);
    tools->addWidget(AllesZoeken);
    tools->addStretch();
    tools->addWidget(BtnSluit);
    layout->addLayout(tools);
    connect(Zoeken, &QPushButton::clicked, this, &TFWebservicesKenteken::ZoekenClick);
    connect(AllesZoeken, &QPushButton::clicked, this, &TFWebservicesKenteken::AllesZoekenClick);
    connect(BtnSluit, &QPushButton::clicked, this, &QDialog::reject);
}

void TFWebservicesKenteken::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Kenteken->setFocus();
}

bool TFWebservicesKenteken::UpdateZorvanKenteken(const QString &plate)
{
    const QString caption = QStringLiteral("RDW MELDING - ") + Kenteken->text().toUpper();
    try {
        const std::optional<RdwAnswer> answer = requestPlate(plate);
        if (!answer)
            return true;
        Status->setText(answer->status);
        Melding->setText(answer->message);
        if (answer->status != QLatin1String("OK"))
            shell::host().ZorvanPOPUP(caption, answer->message);
        if (!answer->resource)
            return true;
        for (const auto &[key, value] : *answer->resource)
            fields.value(key)->setText(value);
        // What the answer held before a missing key stays on screen; nothing is stored.
        if (!answer->resourceError.isEmpty())
            throw std::runtime_error(answer->resourceError.toStdString());
        if (!answer->value(QStringLiteral("Merk")).isEmpty())
            storeVehicleFromRegister(m_db, m_company, *answer, Overschrijven->isChecked());
    } catch (const RdwNotAnObject &) {
        throw;
    } catch (const std::exception &e) {
        shell::host().ZorvanPOPUP(caption, QString::fromUtf8(e.what()));
    }
    return true;
}

void TFWebservicesKenteken::ZoekenClick()
{
    UpdateZorvanKenteken(Kenteken->text());
}

void TFWebservicesKenteken::AllesZoekenClick()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u alle actieve wagens te controleren?"),
                            QStringLiteral("Controle gegevens")))
        return;
    // The run covers the active company's vehicles, the only ones a look-up updates.
    const QStringList plates = activePlates(m_db, m_company);
    Voortgang->setMaximum(qMax(1, int(plates.size())));
    try {
        for (const QString &plate : plates) {
            Voortgang->setValue(Voortgang->value() + 1);
            Kenteken->setText(plate);
            UpdateZorvanKenteken(plate);
            QApplication::processEvents();
        }
    } catch (...) {
        // An error that ends the run still leaves the bar at rest.
        Voortgang->setValue(0);
        throw;
    }
    Voortgang->setValue(0);
}

} // namespace webservices
