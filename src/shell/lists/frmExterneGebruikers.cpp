#include "frmExterneGebruikers.h"

#include "listrules.h"

#include <shell/host/messaginghooks.h>
#include <shell/host/ownerservices.h>

#include <platform/db.h>
#include <platform/lookup.h>
#include <platform/passwords.h>
#include <platform/prompts.h>
#include <platform/utils/textfilters.h>

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<shell::TFExterneGebruikers> FExterneGebruikers;

namespace shell {

using platform::FieldSpec;
using platform::StoreRefusal;

namespace {

StoreRefusal refusal(const QString &text)
{
    return {text, platform::MessageKind::Information, QStringLiteral("Controle gegevens")};
}

QString yesWhen(bool on) { return on ? QStringLiteral("Ja") : QStringLiteral("Nee"); }

} // namespace

ExternalUsers::ExternalUsers(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("portaalextern"), QStringLiteral("poe_id"), QStringLiteral("poe_bdr_id"),
                           QStringLiteral("poe_naam, poe_id")},
                      company, QStringLiteral("Externe gebruikers"),
                      platform::MaintenanceOptions{.window = false, .askBeforeDelete = false}, parent)
{
    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    sideLayout()->insertWidget(0, Tabs, 1);
    auto *data = new QWidget(Tabs);
    auto *f = new QFormLayout(data);
    Tabs->addTab(data, QStringLiteral("Gegevens"));
    addField(platform::textField(QStringLiteral("poe_voornaam"), QStringLiteral("Voornaam"), 50), f);
    addField(platform::textField(QStringLiteral("poe_tussenvoegsel"), QStringLiteral("Tussenvoegsel"), 20), f);
    addField(platform::textField(QStringLiteral("poe_naam"), QStringLiteral("Naam"), 50), f);
    addField(platform::textField(QStringLiteral("poe_inlognaam"), QStringLiteral("Inlognaam"), 20), f);
    Wachtwoord = new QLineEdit(data);
    Wachtwoord->setObjectName(QStringLiteral("Wachtwoord"));
    Wachtwoord->setEchoMode(QLineEdit::Password);
    Wachtwoord->setPlaceholderText(QStringLiteral("ongewijzigd"));
    f->addRow(QStringLiteral("Wachtwoord"), Wachtwoord);
    platform::whenEdited(Wachtwoord, this, [this] { markEdited(); });
    WachtwoordGetoond = new QLabel(data);
    WachtwoordGetoond->setObjectName(QStringLiteral("WachtwoordGetoond"));
    WachtwoordGetoond->setTextInteractionFlags(Qt::TextSelectableByMouse);
    f->addRow(QString(), WachtwoordGetoond);
    addField(platform::textField(QStringLiteral("poe_emailadres"), QStringLiteral("Email adres"), 100), f);
    QWidget *phone = addField(platform::textField(QStringLiteral("poe_telefoon"), QStringLiteral("Telefoon"), 20), f);
    QWidget *gsm = addField(platform::textField(QStringLiteral("poe_gsm"), QStringLiteral("GSM nummer"), 20), f);
    addField(platform::textField(QStringLiteral("poe_personeelsnummer"), QStringLiteral("Personeelsnummer"), 20), f);
    addField(platform::choice(QStringLiteral("poe_actief"), QStringLiteral("Status account"),
                              {{0, QStringLiteral("Niet actief")}, {1, QStringLiteral("Actief")}}),
             f);
    addField(platform::choice(QStringLiteral("poe_groep"), QStringLiteral("Groep"),
                              {{0, QStringLiteral("Standaard groep")}, {1, QStringLiteral("Beheergroep")}}),
             f);
    for (auto [editor, column] : {std::pair{phone, QStringLiteral("poe_telefoon")}, {gsm, QStringLiteral("poe_gsm")}})
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            connect(line, &QLineEdit::editingFinished, this, [this, column] { TelefoonExit(column); });
    setColumns({{QStringLiteral("poe_actief"), QStringLiteral("Actief"),
                 [](const platform::RecordView &r) -> QVariant { return yesWhen(r.value(QStringLiteral("poe_actief")).toInt() == 1); }},
                {QStringLiteral("poe_voornaam"), QStringLiteral("Voornaam"), {}},
                {QStringLiteral("poe_tussenvoegsel"), QStringLiteral("Tussenvoegsel"), {}},
                {QStringLiteral("poe_naam"), QStringLiteral("Naam"), {}}});
    setSearch(QStringLiteral("poe_naam"), QStringLiteral("Voer de naam in"));
    if (BtnZoeken)
        BtnZoeken->setText(QStringLiteral("Zoeken op naam"));
    Openen();
}

QVariantMap ExternalUsers::newRow() const
{
    return {{QStringLiteral("poe_groep"), 0},
            {QStringLiteral("poe_actief"), 1},
            {QStringLiteral("poe_voornaam"), QString()},
            {QStringLiteral("poe_tussenvoegsel"), QString()},
            {QStringLiteral("poe_naam"), QString()},
            {QStringLiteral("poe_gsm"), QString()},
            {QStringLiteral("poe_telefoon"), QString()},
            {QStringLiteral("poe_personeelsnummer"), QString()},
            {QStringLiteral("poe_inlognaam"), newExternalLogin(QDate::currentDate())}};
}

void ExternalUsers::afterInsert()
{
    // The generated password is shown now, while it is known; the table keeps only its hash.
    m_pending = newExternalPassword();
    Wachtwoord->setText(m_pending);
    WachtwoordGetoond->setText(QStringLiteral("Wachtwoord: ") + m_pending);
    Tabs->setCurrentIndex(0);
    if (QWidget *e = editor(QStringLiteral("poe_voornaam")))
        e->setFocus();
}

void ExternalUsers::showRow(const QVariantMap &row)
{
    MaintenanceForm::showRow(row);
    if (!isInserting()) {
        const QSignalBlocker quiet(Wachtwoord);
        Wachtwoord->clear();
        WachtwoordGetoond->clear();
    }
}

void ExternalUsers::TelefoonExit(const QString &column)
{
    QWidget *e = editor(column);
    const QString number = platform::editorValue(e).toString();
    if (number.isEmpty())
        return;
    const QString international = platform::ZorvanTelefoonNummercheck(number, isoLand);
    if (international != number)
        platform::setEditorValue(e, international);
}

std::optional<StoreRefusal> ExternalUsers::checkRow(QVariantMap &row)
{
    const QString password = Wachtwoord->text();
    if (const std::optional<QString> why =
            checkExternalUser(row.value(QStringLiteral("poe_inlognaam")).toString(), password, isInserting(),
                              row.value(QStringLiteral("poe_emailadres")).toString(),
                              row.value(QStringLiteral("poe_naam")).toString()))
        return refusal(*why);
    row.remove(QStringLiteral("poe_wachtwoord"));
    if (!password.isEmpty())
        row.insert(QStringLiteral("poe_wachtwoord"), platform::hashPassword(password));
    m_pending = password;
    return std::nullopt;
}

QVariant ExternalUsers::storeRow(const QVariantMap &row, const QVariant &key)
{
    const QVariant stored = MaintenanceForm::storeRow(row, key);
    if (stored.isValid() && !m_pending.isEmpty())
        rememberPassword(stored, m_pending);
    m_pending.clear();
    return stored;
}

// ---- location rights ---------------------------------------------------------------------------------

ExternalUserLocations::ExternalUserLocations(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("woonhuizenportaalextern"), QStringLiteral("wpe_id"), QString(),
                           QStringLiteral("wpe_start, wpe_id")},
                      0, QStringLiteral("Locatierechten"),
                      platform::MaintenanceOptions{.window = false, .askBeforeDelete = false, .search = false}, parent)
{
    const QVariantMap binds{{QStringLiteral(":bedrijf"), company}};
    // The locations belong to group transport; without its tables there is nothing to choose.
    const platform::LookupSource locations = [&db, binds]() -> QList<platform::LookupItem> {
        if (!db.tableExists(QStringLiteral("woonhuizen")) || !db.tableExists(QStringLiteral("locatiesoorten")))
            return {};
        return platform::readLookup(db,
                                    QStringLiteral("select loc_id, loc_omschrijving || ' - ' || los_omschrijving"
                                                   " from woonhuizen join locatiesoorten on los_id = loc_locatiesoortid"
                                                   " where loc_bdr_id = :bedrijf order by loc_omschrijving"),
                                    binds);
    };
    addField(platform::lookupField(QStringLiteral("wpe_loc_id"), QStringLiteral("Locatie"), locations));
    addField({QStringLiteral("wpe_start"), QStringLiteral("Aanvang"), FieldSpec::DateTime});
    addField({QStringLiteral("wpe_einde"), QStringLiteral("Einde"), FieldSpec::DateTime});
    addField(platform::choice(QStringLiteral("wpe_actief"), QStringLiteral("Status locatie"),
                              {{0, QStringLiteral("Niet actief")}, {1, QStringLiteral("Actief")}}));
    readAlso({QStringLiteral("wpe_poe_id")});
    setColumns({{QStringLiteral("wpe_actief"), QStringLiteral("Actief"),
                 [](const platform::RecordView &r) -> QVariant { return yesWhen(r.value(QStringLiteral("wpe_actief")).toInt() != 0); }},
                {QStringLiteral("wpe_loc_id"), QStringLiteral("Omschrijving"), {}}});
    setUser(0);
}

void ExternalUserLocations::setUser(const QVariant &poe_id)
{
    m_user = poe_id.isValid() ? poe_id : QVariant(0);
    store().setFilter(QStringLiteral("wpe_poe_id = :poe"), {{QStringLiteral(":poe"), m_user}});
    Openen();
}

QVariantMap ExternalUserLocations::newRow() const
{
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    return {{QStringLiteral("wpe_start"), today}, {QStringLiteral("wpe_einde"), today.addDays(30)},
            {QStringLiteral("wpe_actief"), 1}, {QStringLiteral("wpe_poe_id"), m_user}, {QStringLiteral("wpe_loc_id"), 0}};
}

std::optional<StoreRefusal> ExternalUserLocations::checkRow(QVariantMap &row)
{
    if (row.value(QStringLiteral("wpe_loc_id")).toInt() == 0)
        return refusal(QStringLiteral("Voer een geldige locatie in en probeer opnieuw"));
    row.insert(QStringLiteral("wpe_poe_id"), m_user);
    return std::nullopt;
}

// ---- the window ----------------------------------------------------------------------------------------

TFExterneGebruikers::TFExterneGebruikers(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("FExterneGebruikers"));
    setWindowTitle(QStringLiteral("Externe gebruikers"));
    resize(1000, 650);
    auto *layout = new QVBoxLayout(this);
    m_users = new ExternalUsers(db, company, this);
    layout->addWidget(m_users, 2);
    auto *rightsCaption = new QLabel(QStringLiteral("Locatierechten"), this);
    layout->addWidget(rightsCaption);
    m_locations = new ExternalUserLocations(db, company, this);
    layout->addWidget(m_locations, 1);
    auto *buttons = new QHBoxLayout;
    auto *email = new QPushButton(QStringLiteral("Verzenden per email"), this);
    email->setObjectName(QStringLiteral("BtnVerzendenEmail"));
    auto *sms = new QPushButton(QStringLiteral("Verzenden per SMS"), this);
    sms->setObjectName(QStringLiteral("BtnVerzendenSMS"));
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    close->setObjectName(QStringLiteral("BtnSluiten"));
    buttons->addWidget(email);
    buttons->addWidget(sms);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(email, &QPushButton::clicked, this, &TFExterneGebruikers::VerzendenEmailClick);
    connect(sms, &QPushButton::clicked, this, &TFExterneGebruikers::VerzendenSMSClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_users, &platform::MaintenanceForm::currentChanged, m_locations,
            [this] { m_locations->setUser(m_users->currentKey()); });
    m_locations->setUser(m_users->currentKey());
}

TFExterneGebruikers::OutgoingPassword TFExterneGebruikers::outgoingPassword(const QVariant &key) const
{
    // Only a hash is stored: a password no longer known here is replaced by a new one, which
    // goes out in the message and nowhere else.
    const QString known = m_users->knownPassword(key);
    if (!known.isEmpty())
        return {known, false};
    return {newExternalPassword(), true};
}

void TFExterneGebruikers::keepPassword(const QVariant &key, const OutgoingPassword &p)
{
    if (!p.isNew)
        return;
    m_db.exec(QStringLiteral("update portaalextern set poe_wachtwoord = :hash where poe_id = :id and poe_bdr_id = :company"),
              {{QStringLiteral(":hash"), platform::hashPassword(p.password)},
               {QStringLiteral(":id"), key},
               {QStringLiteral(":company"), m_users->store().company()}});
    m_users->rememberPassword(key, p.password);
}

void TFExterneGebruikers::VerzendenEmailClick()
{
    const QVariantMap row = m_users->currentRow();
    const QString address = row.value(QStringLiteral("poe_emailadres")).toString().trimmed();
    if (address.isEmpty()) {
        platform::checkFailed(this, QStringLiteral("Voer een geldig email adres in en probeer opnieuw"));
        return;
    }
    const auto &send = required(messagingHooks().sendAccountMail, "accountgegevens per email");
    const QVariant key = m_users->currentKey();
    const OutgoingPassword password = outgoingPassword(key);
    const std::optional<QString> sentTo =
        send(this, {key.toInt(), address, row.value(QStringLiteral("poe_naam")).toString(), password.password});
    if (!sentTo)
        return;
    keepPassword(key, password);
    platform::information(this, QStringLiteral("De gegevens werden verzonden per email aan ") + sentTo->toLower(),
                          QStringLiteral("Status verzenden gegevens"));
}

void TFExterneGebruikers::VerzendenSMSClick()
{
    const QVariantMap row = m_users->currentRow();
    const QString gsm = row.value(QStringLiteral("poe_gsm")).toString().trimmed();
    if (gsm.isEmpty()) {
        platform::checkFailed(this, QStringLiteral("Voer een geldig GSM nummer in en probeer opnieuw"));
        return;
    }
    if (platform::showMessage(this, {platform::MessageKind::Question, QStringLiteral("Accountgegevens verzenden per email"),
                                     QStringLiteral("Wenst u deze accountgegevens per SMS te verzenden?"),
                                     platform::Button::Yes | platform::Button::No, platform::Button::No})
        != platform::Button::Yes)
        return;
    const auto &sendSms = required(messagingHooks().VerzendenSMSViaGateway, "SMS via de gateway");
    const QVariant key = m_users->currentKey();
    const OutgoingPassword password = outgoingPassword(key);
    // The gateway reports its own outcome; a message it did not take changes nothing here.
    if (sendSms(externalAccountSms(row.value(QStringLiteral("poe_inlognaam")).toString(), password.password), gsm))
        keepPassword(key, password);
}

} // namespace shell
