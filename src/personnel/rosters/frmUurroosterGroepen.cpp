#include "frmUurroosterGroepen.h"

#include "rosterrules.h"

#include <personnel/services.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<personnel::TFUurroosterGroepen> FUurroosterGroepen;
QPointer<personnel::TFRoosterActiviteiten> FRoosterActiviteiten;
QPointer<personnel::TFVakanties> FVakanties;

namespace personnel {

namespace {

using platform::FieldSpec;

// The code tables' refusals are information boxes of "Controle gegevens".
std::optional<platform::StoreRefusal> refused(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return platform::StoreRefusal{*text, platform::MessageKind::Information};
}

} // namespace

// ---- TFUurroosterGroepen -------------------------------------------------------------------------

TFUurroosterGroepen::TFUurroosterGroepen(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("basisuurroostergroepen"), QStringLiteral("bug_id"), QString(),
                       QStringLiteral("bug_omschrijving, bug_id")},
                      0, QStringLiteral("Personeelsgroepen"), {}, parent)
{
    setObjectName(QStringLiteral("FUurroosterGroepen"));
    addField(platform::textField(QStringLiteral("bug_omschrijving"), QStringLiteral("Omschrijving"), 40));
    setColumns({{QStringLiteral("bug_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("bug_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    if (BtnZoeken)
        BtnZoeken->setToolTip(QStringLiteral("Zoeken naar indicaties"));
    Openen();
}

void TFUurroosterGroepen::afterInsert()
{
    if (QWidget *name = editor(QStringLiteral("bug_omschrijving")))
        name->setFocus();
}

std::optional<platform::StoreRefusal> TFUurroosterGroepen::checkRow(QVariantMap &row)
{
    return refused(groupRefusal(row));
}

// ---- TFRoosterActiviteiten -----------------------------------------------------------------------

TFRoosterActiviteiten::TFRoosterActiviteiten(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("activiteiten"), QStringLiteral("act_id"), QString(),
                       QStringLiteral("act_omschrijving, act_id")},
                      0, QStringLiteral("Roosteractiviteiten"), {}, parent)
{
    setObjectName(QStringLiteral("FRoosterActiviteiten"));
    addField(platform::textField(QStringLiteral("act_omschrijving"), QStringLiteral("Omschrijving"), 40));
    addField(platform::field(FieldSpec::Integer, "act_normtijd", "Normtijd in minuten"));
    addField(platform::choice(QStringLiteral("act_type"), QStringLiteral("Type activiteit"),
                              {{0, QStringLiteral("Rooster / Verloning")},
                               {1, QStringLiteral("Tijdsverantwoording extra werkzaamheden")}}));
    addField(platform::choice(QStringLiteral("act_telling"), QStringLiteral("Verwerkingsmethode verloning"),
                              {{0, QStringLiteral("Onderdeel tijdsverantwoording")},
                               {1, QStringLiteral("In mindering brengen")}}));
    addField(platform::choice(QStringLiteral("act_actief"), QStringLiteral("Status van de activiteit"),
                              {{0, QStringLiteral("Niet actief")}, {1, QStringLiteral("Actief")}}));
    setColumns({{QStringLiteral("act_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("act_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    if (BtnZoeken)
        BtnZoeken->setToolTip(QStringLiteral("Zoeken naar activiteiten"));
    Openen();
}

QVariantMap TFRoosterActiviteiten::newRow() const { return newActivityRow(); }

std::optional<platform::StoreRefusal> TFRoosterActiviteiten::checkRow(QVariantMap &row)
{
    return refused(activityRefusal(row));
}

// ---- HolidayList ---------------------------------------------------------------------------------

HolidayList::HolidayList(platform::Db &db, int chfId, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("roostervakanties"), QStringLiteral("vak_id"), QString(),
                       QStringLiteral("vak_start, vak_id")},
                      0, QStringLiteral("Vakantieperiode"), {.window = false}, parent),
      m_chfId(chfId)
{
    const QString date = QStringLiteral("dd-MM-yyyy");
    for (const auto &[column, caption] : {std::pair{"vak_start", "Startdatum"}, std::pair{"vak_einde", "Einddatum"}})
        if (auto *edit = qobject_cast<QDateTimeEdit *>(addField(platform::field(FieldSpec::DateTime, column, caption))))
            edit->setDisplayFormat(date);
    const auto shownDate = [date](const char *column) {
        return [date, column](const platform::RecordView &row) {
            return QVariant(row.value(QLatin1String(column)).toDateTime().toString(date));
        };
    };
    setColumns({{QStringLiteral("vak_start"), QStringLiteral("Startdatum"), shownDate("vak_start")},
                {QStringLiteral("vak_einde"), QStringLiteral("Einddatum"), shownDate("vak_einde")}});
    setSearch(QStringLiteral("vak_start"), QStringLiteral("Voer de startdatum in"));
    if (BtnZoeken)
        BtnZoeken->setToolTip(QStringLiteral("Zoeken naar vakanties"));
    readAlso({QStringLiteral("vak_chf_id")});
    store().setFilter(QStringLiteral("vak_chf_id = :chf"), {{QStringLiteral(":chf"), chfId}});
    Openen();
}

QVariantMap HolidayList::newRow() const { return newHolidayRow(m_chfId, QDate::currentDate()); }

QVariant HolidayList::storeRow(const QVariantMap &row, const QVariant &key)
{
    QVariantMap holiday = row;
    holiday.insert(QStringLiteral("vak_chf_id"), m_chfId);
    platform::Transaction tx(m_db);
    const QVariant stored = MaintenanceForm::storeRow(holiday, key);
    rebuildStaffSignals(m_db);
    tx.commit();
    return stored;
}

void HolidayList::removeRow(const QVariant &key)
{
    platform::Transaction tx(m_db);
    MaintenanceForm::removeRow(key);
    rebuildStaffSignals(m_db);
    tx.commit();
}

int HolidayList::findRow(const QString &text) const
{
    QDate day;
    for (const QString &format : {QStringLiteral("d-M-yyyy"), QStringLiteral("d-M-yy"), QStringLiteral("yyyy-MM-dd")})
        if (!day.isValid())
            day = QDate::fromString(text.trimmed(), format);
    if (!day.isValid())
        return -1;
    for (int r = 0; r < rowCount(); ++r)
        if (model()->value(r, QStringLiteral("vak_start")).toDateTime().date() >= day)
            return r;
    return -1;
}

// ---- TFVakanties ---------------------------------------------------------------------------------

TFVakanties::TFVakanties(platform::Db &db, int company, int chfId, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FVakanties"));
    setWindowTitle(QStringLiteral("Vakanties"));
    // Only a staff member of the company has his holidays kept here.
    const std::optional<StaffMember> staff = staffMember(db, company, chfId);
    auto *layout = new QVBoxLayout(this);
    Personeelslid = new QLabel(staff ? staff->chf_naam : QString(), this);
    layout->addWidget(Personeelslid);
    Vakanties = new HolidayList(db, staff ? staff->chf_id : 0, this);
    layout->addWidget(Vakanties, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnKoppelen = new QPushButton(QStringLiteral("Koppelen"), this);
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    buttons->addWidget(BtnKoppelen);
    buttons->addWidget(BtnSluiten);
    layout->addLayout(buttons);
    // The window cannot be docked: both buttons close it.
    connect(BtnKoppelen, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnSluiten, &QPushButton::clicked, this, &QDialog::accept);
    Vakanties->setEnabled(staff.has_value());
}

} // namespace personnel
