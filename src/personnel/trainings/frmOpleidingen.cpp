#include "frmOpleidingen.h"

#include "trainings.h"

#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<personnel::TFOpleidingen> FOpleidingen;
QPointer<personnel::TFOpleidingOnderhoud> FOpleidingOnderhoud;

namespace personnel {

namespace {

using platform::FieldSpec;
const QList<QPair<QVariant, QString>> kNoYes = {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}};
const QString kDate = QStringLiteral("dd-MM-yyyy");

QVariant shownDate(const platform::RecordView &row, const char *column)
{
    return row.value(QLatin1String(column)).toDate().toString(kDate);
}

} // namespace

// ---- TFOpleidingen --------------------------------------------------------------------------------

TFOpleidingen::TFOpleidingen(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("opleidingen"), QStringLiteral("opd_id"), QStringLiteral("opd_bdr_id"),
                       QStringLiteral("opd_omschrijving, opd_id")},
                      company, QStringLiteral("Opleidingen"), {}, parent)
{
    setObjectName(QStringLiteral("FOpleidingen"));
    addField(platform::textField(QStringLiteral("opd_omschrijving"), QStringLiteral("Omschrijving"), 50))
        ->setToolTip(QStringLiteral("Voer de omschrijving in"));
    addField(platform::choice(QStringLiteral("opd_actief"), QStringLiteral("Opleiding beschikbaar"), kNoYes))
        ->setToolTip(QStringLiteral("Geef aan of de opleiding actief is"));
    addField(platform::choice(QStringLiteral("opd_verplicht"), QStringLiteral("Opleiding verplicht"), kNoYes))
        ->setToolTip(QStringLiteral("Geef aan of de opleiding verplicht is"));
    setColumns({{QStringLiteral("opd_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("opd_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    if (BtnZoeken)
        BtnZoeken->setToolTip(QStringLiteral("Zoeken naar opleidingen"));
    Openen();
}

QVariantMap TFOpleidingen::newRow() const
{
    return newTrainingTypeRow();
}

std::optional<platform::StoreRefusal> TFOpleidingen::checkRow(QVariantMap &row)
{
    if (const std::optional<QString> refusal = trainingTypeRefusal(row))
        return platform::StoreRefusal{*refusal, platform::MessageKind::Warning,
                                      QStringLiteral("Controleren gegevens")};
    return std::nullopt;
}

// ---- TFOpleidingOnderhoud ------------------------------------------------------------------------

TFOpleidingOnderhoud::TFOpleidingOnderhoud(platform::Db &db, int company, int ID, int chfId, QWidget *parent)
    : RecordDialog(ID == 0 ? newTrainingRow(chfId, QDate::currentDate()) : trainingRow(db, company, ID), parent,
                   Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FOpleidingOnderhoud"));
    setWindowTitle(QStringLiteral("Onderhoud opleiding"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    addEditor(platform::field(FieldSpec::DateTime, "opc_datum_behaald", "Datum behaald"), form);
    addEditor(platform::lookupField(QStringLiteral("opc_opd_id"), QStringLiteral("Opleiding"),
                                    [&db, company] { return availableTrainingTypes(db, company); }),
              form, QStringLiteral("Selecteer de opleiding"));
    addEditor(platform::field(FieldSpec::DateTime, "opc_vervaldatum", "Vervaldatum"), form,
              QStringLiteral("Vervaldatum van de opleiding"));
    addEditor(platform::field(FieldSpec::Text, "opc_opmerking", "Opmerking", 50), form,
              QStringLiteral("Voer de opmerking in"));
    addEditor(platform::field(FieldSpec::Text, "opc_instituut", "Instituut / opleider", 50), form,
              QStringLiteral("Voer de naam in van het instituut / opleider"));
    addEditor(platform::field(FieldSpec::Text, "opc_telefoon", "Telefoonnummer", 50), form,
              QStringLiteral("Voer het telefoonnummer in van het instituut / opleider"));
    addEditor(platform::choice(QStringLiteral("opc_actief"), QStringLiteral("Opleiding actief controleren"), kNoYes),
              form, QStringLiteral("Wenst u deze opleiding actief te controleren?"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnOpslaan = new QPushButton(QStringLiteral("Opslaan "), this);
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    BtnSluiten->setToolTip(QStringLiteral("Sluit venster en annuleer de toewijzing"));
    buttons->addWidget(BtnOpslaan);
    buttons->addWidget(BtnSluiten);
    layout->addLayout(buttons);
    connect(BtnOpslaan, &QPushButton::clicked, this, &TFOpleidingOnderhoud::OpslaanClick);
    connect(BtnSluiten, &QPushButton::clicked, this, &QDialog::reject);
    showRecord();
}

TFOpleidingOnderhoud::~TFOpleidingOnderhoud() = default;

void TFOpleidingOnderhoud::OpslaanClick()
{
    storeAndClose(QStringLiteral("opc_id"), [this](const QVariantMap &row) { return storeTraining(m_db, m_company, row); });
}

// ---- TrainingsPage -------------------------------------------------------------------------------

TrainingsPage::TrainingsPage(platform::Db &db, int company, QWidget *parent)
    : ListPage(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("Opleidingen"));
    setColumns({{QStringLiteral("opd_omschrijving"), QStringLiteral("Omschrijving"), {}},
                {QStringLiteral("opc_datum_behaald"), QStringLiteral("Behaald"),
                 [](const platform::RecordView &r) { return shownDate(r, "opc_datum_behaald"); }},
                {QStringLiteral("opc_vervaldatum"), QStringLiteral("Vervaldatum"),
                 [](const platform::RecordView &r) { return shownDate(r, "opc_vervaldatum"); }},
                {QStringLiteral("opc_opmerking"), QStringLiteral("Opmerking"), {}},
                {QStringLiteral("opc_instituut"), QStringLiteral("Instituut / Opleider"), {}},
                {QStringLiteral("opc_telefoon"), QStringLiteral("Telefoon"), {}}});
    addButton(QStringLiteral("Toevoegen"), {}, [this] { Toevoegen(); });
    BtnWijzigen = addButton(QStringLiteral("Wijzigen"), {}, [this] { Wijzigen(); });
    BtnVerwijderen = addButton(QStringLiteral("Verwijderen"), {}, [this] { Verwijderen(); });
    connect(this, &ListPage::activated, this, &TrainingsPage::Wijzigen);
    connect(this, &ListPage::currentChanged, this, [this] {
        BtnWijzigen->setEnabled(currentRow() >= 0);
        BtnVerwijderen->setEnabled(currentRow() >= 0);
    });
    showStaff(0);
}

void TrainingsPage::showStaff(int chfId)
{
    m_chfId = chfId;
    reload();
}

void TrainingsPage::reload(const QVariant &keep)
{
    try {
        setRecords(m_chfId ? trainingsOf(m_db, m_company, m_chfId) : platform::RecordSet{},
                   QStringLiteral("opc_id"), keep);
    } catch (...) {
        platform::handleException(this);
    }
}

void TrainingsPage::Toevoegen()
{
    if (m_chfId == 0)
        return;
    FOpleidingOnderhoud = new TFOpleidingOnderhoud(m_db, m_company, 0, m_chfId, this);
    FOpleidingOnderhoud->exec();
    const int made = FOpleidingOnderhoud->opcId();
    delete FOpleidingOnderhoud.data();
    reload(made);
}

void TrainingsPage::Wijzigen()
{
    const int id = value(QStringLiteral("opc_id")).toInt();
    if (id == 0)
        return;
    FOpleidingOnderhoud = new TFOpleidingOnderhoud(m_db, m_company, id, m_chfId, this);
    FOpleidingOnderhoud->exec();
    delete FOpleidingOnderhoud.data();
    reload(id);
}

void TrainingsPage::Verwijderen()
{
    const int id = value(QStringLiteral("opc_id")).toInt();
    if (id == 0 || !platform::askYesNo(this, QStringLiteral("Wenst u deze opleiding te verwijderen?"),
                                       QStringLiteral("Verwijderen opleiding")))
        return;
    try {
        deleteTraining(m_db, m_company, id);
    } catch (...) {
        platform::handleException(this);
    }
    reload();
}

} // namespace personnel
