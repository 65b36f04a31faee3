#include "frmInvoerenRoosterPerGroep.h"

#include "rosterstore.h"

#include "../hourrosters/rosterplanner.h"
#include "../listpage.h"

#include <personnel/services.h>

#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

QPointer<personnel::TFInvoerenRoosterPerGroep> FInvoerenRoosterPerGroep;

namespace personnel {

namespace {
using platform::FieldSpec;
} // namespace

TFInvoerenRoosterPerGroep::TFInvoerenRoosterPerGroep(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("basisuurroosters"), QStringLiteral("bas_id"), QStringLiteral("bas_bdr_id"),
                       QStringLiteral("bas_onderwerp, bas_id")},
                      company, QStringLiteral("Basisuurroosters"), {}, parent),
      m_company(company)
{
    setObjectName(QStringLiteral("FInvoerenRoosterPerGroep"));
    try {
        m_defaults = rosterDefaults(db, company);
    } catch (...) {
        platform::handleException(this);
    }
    addField(platform::textField(QStringLiteral("bas_onderwerp"), QStringLiteral("Onderwep"), 40));
    addField(platform::lookupField(QStringLiteral("bas_bug_id"), QStringLiteral("Basisgroep personeel"),
                                   [&db] { return staffGroups(db); }));
    addField(platform::lookupField(QStringLiteral("bas_act_id"), QStringLiteral("Activiteit"),
                                   [&db] { return activities(db); }));
    addField(platform::field(FieldSpec::Time, "bas_aanvang", "Aanvang"));
    addField(platform::field(FieldSpec::Time, "bas_einde", "Einde"));
    addField(platform::field(FieldSpec::Memo, "bas_informatie", "Omschrijving"));
    addEditor(QStringLiteral("bas_kleur"), QStringLiteral("Kleur"), new platform::ColourField(QStringLiteral("Kleur"), this));
    addEditor(QStringLiteral("bas_afbeelding"), QStringLiteral("Afbeelding"), pictureChoice(this));
    addField(platform::choice(QStringLiteral("bas_actief"), QStringLiteral("Koptekst tonen"),
                              {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}));
    auto *days = new QGroupBox(QStringLiteral("Dagen van de week"), this);
    auto *dayRow = new QHBoxLayout(days);
    const QStringList letters{QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("W"), QStringLiteral("D"),
                              QStringLiteral("V"), QStringLiteral("Z"), QStringLiteral("Z")};
    for (int day = 1; day <= 7; ++day)
        addEditor(QStringLiteral("bas_%1").arg(day), QString(), new platform::CheckField(letters[day - 1], days), dayRow);
    detailLayout()->addRow(days);
    BtnKopieer = new QPushButton(QStringLiteral("Kopieer rooster"), this);
    detailLayout()->addRow(BtnKopieer);
    setColumns({{QStringLiteral("bas_onderwerp"), QStringLiteral("Onderwerp"), {}}});
    setSearch(QStringLiteral("bas_onderwerp"), QStringLiteral("Voer de omschrijving in in"));
    if (BtnZoeken)
        BtnZoeken->setToolTip(QStringLiteral("Zoeken naar basisroosters"));
    BtnBasisgroep = new QPushButton(QStringLiteral("Basisgroep"), this);
    BtnBasisgroep->setToolTip(QStringLiteral("Filteren roosters op basisgroepen personeel"));
    toolLayout()->insertWidget(toolLayout()->count() - 1, BtnBasisgroep);
    connect(BtnBasisgroep, &QPushButton::clicked, this, &TFInvoerenRoosterPerGroep::Basisgroep);
    connect(BtnKopieer, &QPushButton::clicked, this, &TFInvoerenRoosterPerGroep::KopieerRooster);
    applyGroup();
}

void TFInvoerenRoosterPerGroep::applyGroup()
{
    if (myGroep != 0)
        store().setFilter(QStringLiteral("bas_bug_id = :groep"), {{QStringLiteral(":groep"), myGroep}});
    else
        store().setFilter({});
    Openen();
}

void TFInvoerenRoosterPerGroep::Basisgroep()
{
    QList<platform::LookupItem> groups;
    try {
        groups = staffGroups(m_db);
    } catch (...) {
        return platform::handleException(this);
    }
    const std::optional<platform::LookupItem> chosen = chooseItem(
        this, QStringLiteral("Zoeken naar basisgroepen personeel"), QStringLiteral("Voer de omschrijving in"), groups);
    myGroep = chosen ? chosen->key.toInt() : 0;
    applyGroup();
}

void TFInvoerenRoosterPerGroep::KopieerRooster()
{
    const QVariant source = currentKey();
    if (!source.isValid())
        return;
    try {
        copyBaseRoster(m_db, m_company, source.toInt());
    } catch (...) {
        return platform::handleException(this);
    }
    Openen();
    locateKey(source);
}

QVariantMap TFInvoerenRoosterPerGroep::newRow() const
{
    return newBaseRosterRow(m_defaults, m_company, QDateTime::currentDateTime());
}

std::optional<platform::StoreRefusal> TFInvoerenRoosterPerGroep::checkRow(QVariantMap &row)
{
    const BaseRosterCheck check = checkBaseRoster(row);
    if (check.nightShift)
        platform::warning(this, nightShiftWarning());
    if (check.refusal)
        return platform::StoreRefusal{*check.refusal};
    return std::nullopt;
}

} // namespace personnel
