#include "frmInvoerenRooster.h"

#include "rosterplanner.h"

#include "../listpage.h"
#include "../rosters/rosterstore.h"

#include <personnel/services.h>

#include <shell/services.h>

#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<personnel::TFInvoerenRooster> FInvoerenRooster;

namespace personnel {

namespace {

using platform::FieldSpec;

QVariantMap startingRow(platform::Db &db, int company, int uurId)
{
    if (uurId > 0)
        return entryRow(db, company, uurId);
    return newEntryRow(rosterDefaults(db, company), company, QDateTime::currentDateTime());
}

} // namespace

TFInvoerenRooster::TFInvoerenRooster(platform::Db &db, int company, int uurId, QWidget *parent)
    : RecordDialog(startingRow(db, company, uurId), parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_db(db),
      m_company(company)
{
    setObjectName(QStringLiteral("FInvoerenRooster"));
    setWindowTitle(QStringLiteral("Onderhoud rooster"));
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    BtnZoeken = new QPushButton(QStringLiteral("Zoeken"), this);
    BtnZoeken->setToolTip(QStringLiteral("Zoeken naar indicaties"));
    BtnOpslaan = new QPushButton(QStringLiteral("Opslaan"), this);
    BtnOpslaan->setToolTip(QStringLiteral("Opslaan van de gegevens"));
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    tools->addWidget(BtnZoeken);
    tools->addWidget(BtnOpslaan);
    tools->addStretch();
    tools->addWidget(BtnSluiten);
    layout->addLayout(tools);

    auto *pages = new QTabWidget(this);
    auto *page = new QWidget(pages);
    auto *form = new QFormLayout(page);
    pages->addTab(page, QStringLiteral("Roosterdetail"));
    layout->addWidget(pages);

    addEditor(platform::textField(QStringLiteral("uur_onderwerp"), QStringLiteral("Onderwep"), 40), form);
    QWidget *staff = addEditor(platform::lookupField(QStringLiteral("uur_chf_id"), QStringLiteral("Personeelslid"),
                                                     [&db, company] { return entryStaff(db, company); }),
                               form);
    addEditor(platform::lookupField(QStringLiteral("uur_act_id"), QStringLiteral("Activiteit"),
                                    [&db] { return activities(db); }),
              form);
    addEditor(platform::field(FieldSpec::DateTime, "uur_aanvang", "Aanvang"), form);
    addEditor(platform::field(FieldSpec::DateTime, "uur_einde", "Einde"), form);
    addEditor(platform::field(FieldSpec::Memo, "uur_informatie", "Omschrijving"), form);
    addEditor(QStringLiteral("uur_kleur"), QStringLiteral("Kleur"),
              new platform::ColourField(QStringLiteral("Kleur"), this), form);
    addEditor(QStringLiteral("uur_afbeelding"), QStringLiteral("Afbeelding"), pictureChoice(this), form);
    addEditor(platform::lookupField(QStringLiteral("uur_wagen"), QStringLiteral("Wagen"),
                                    shell::sessionLookup(&shell::OwnerServices::activeVehicles, "wagens")),
              form, QStringLiteral("Verwijderen wagen"), true);
    addEditor(platform::choice(QStringLiteral("uur_isziek"), QStringLiteral("Ziek"),
                               {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}),
              form);
    addEditor(platform::choice(QStringLiteral("uur_methode"), QStringLiteral("Methode aanmaken"),
                               {{0, QStringLiteral("Handmatig")}, {1, QStringLiteral("Automatisch")}}),
              form);
    addEditor(platform::choice(QStringLiteral("uur_actief"), QStringLiteral("Koptekst tonen"),
                               {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}),
              form);
    dp = new QCheckBox(QStringLiteral("Dagplanning wagens aanmaken indien van toepassing"), this);
    dp->setChecked(true);
    form->addRow(dp);
    showRecord();

    // Choosing a staff member names him in the information.
    platform::whenEdited(staff, this, [this] { staffChosen(); });
    connect(BtnZoeken, &QPushButton::clicked, this, &TFInvoerenRooster::Zoeken);
    connect(BtnOpslaan, &QPushButton::clicked, this, &TFInvoerenRooster::Opslaan);
    connect(BtnSluiten, &QPushButton::clicked, this, &QDialog::reject);
}

TFInvoerenRooster::~TFInvoerenRooster() = default;

void TFInvoerenRooster::staffChosen()
{
    const int chf = platform::editorValue(editor(QStringLiteral("uur_chf_id"))).toInt();
    if (chf <= 0)
        return;
    try {
        platform::setEditorValue(editor(QStringLiteral("uur_informatie")), staffSearchName(m_db, m_company, chf));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFInvoerenRooster::Zoeken()
{
    QList<platform::LookupItem> staff;
    try {
        staff = entryStaff(m_db, m_company);
    } catch (...) {
        return platform::handleException(this);
    }
    const std::optional<platform::LookupItem> chosen =
        chooseItem(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de naam in"), staff);
    if (!chosen)
        return;
    platform::setEditorValue(editor(QStringLiteral("uur_chf_id")), chosen->key);
    platform::setEditorValue(editor(QStringLiteral("uur_informatie")), chosen->text);
}

void TFInvoerenRooster::Opslaan()
{
    // Checked before anything is written, the vehicles' pre-planning included.
    if (const std::optional<QString> refusal = entryRefusal(editedRecord()))
        return platform::checkFailed(this, *refusal);
    const bool preplanning = dp->isChecked();
    storeAndClose(QStringLiteral("uur_id"), [this, preplanning](const QVariantMap &row) {
        return storeEntry(m_db, m_company, row, preplanning);
    });
}

} // namespace personnel
