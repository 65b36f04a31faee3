#include "frmGebruikers.h"

#include <shell/lists/frmExterneGebruikers.h>

#include "frmBeveiliging.h"
#include "users.h"

#include <shell/host/messaginghooks.h>
#include <shell/host/ownerservices.h>
#include <shell/lists/frmExterneGebruikers.h>
#include <shell/mainwindow/frmHoofdscherm.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

using platform::FieldSpec;

namespace {

struct Switch {
    const char *column;
    const char *caption;
};

const QList<Switch> kAccess = {
    {"por_exporteren", "Exporteren bestanden"},   {"por_beheersoftware", "Beheer software"},
    {"por_groepsvervoer", "Groepsvervoer"},      {"por_declaraties", "Declaraties"},
    {"por_incasso", "Automatische incasso"},     {"por_koppelingen", "Externe koppelingen"},
    {"por_noteerritten", "Onderhoud noteeritten"}, {"por_parameters", "Instellen parameters"},
    {"por_stambestanden", "Onderhoud stambestanden"}, {"por_tabellen", "Onderhoud tabellen"},
    {"por_uurroosters", "Onderhoud uurroosters"}, {"por_webservices", "Gebruik webservices"},
    {"por_tijdsverantwoording", "Tijdsverantwoording"}, {"por_ritstaten", "Onderhoud ritstaten"},
    {"por_facturatie", "Onderhoud facturatie"},  {"por_rittenscherm", "Toegang rittenscherm"},
    {"por_ritaanvraag", "Toegang ritaanvraag"},  {"por_macros", "Toegang macro's"},
    {"por_budgetten", "Onderhoud budgetbeheer"}, {"por_periodes", "Onderhoud periodes"},
    {"por_rouwvervoer", "Toegang rouwvervoer"},  {"por_personeelsdossier", "Personeelsdossier zichtbaar"},
    {"por_rouwvervoer_alarm", "Toegang rouwvervoer alarmen"}, {"por_anywhere", "Toegang anywhere"},
    {"por_anywhere_gps", "Toegang anywhere GPS"}, {"por_anywhere_master", "Toegang anywhere master"},
};

const QList<Switch> kChecks = {
    {"por_con_wag_apk", "Controle op APK keuringen"},
    {"por_con_wag_vergunning", "Controle op wagen vergunningen"},
    {"por_con_wag_onderhoud", "Controle op wagen onderhoud"},
    {"por_con_wag_taxameter", "Controle op taxameter en RUD keuring"},
    {"por_con_per_vergunning", "Controle op vergunning chauffeurs"},
    {"por_con_per_documenten", "Controle op documenten"},
    {"por_con_per_opleiding", "Controle op opleidingen"},
    {"por_con_per_contract", "Controle op vervaldata contracten"},
    {"por_con_klachten", "Controle op klachten"},
};

const QList<QPair<int, const char *>> kGroups = {
    {0, "Geen rechten - 0"},
    {1, "Kavri Zorvan Tivor+ account - 1"},
    {100, "Klant (bedrijfsportaal  / taxi) - 100"},
    {101, "Klant (bedrijfsportaal  / rouwdiensten) - 101"},
    {102, "Personeel (bedrijfsportaal  / rouwdiensten) -102"},
    {103, "Administratie (bedrijfsportaal  / rouwdiensten) -103"},
    {500, "Administratie (beperkte rechten) - 500"},
    {501, "Administratie (volledige rechten)"},
    {600, "Chauffeur (bedrijfsportaal) - 600"},
    {601, "Schipper (bedrijfsportaal) - 601"},
    {602, "Taxi bedrijf (subcentrale) - 602"},
    {800, "Opdrachtgever (bedrijfsportaal) - 800"},
    {900, "Subcentrale (onderaannemer) - 900"},
    {901, "Subcentrale met mutatierecht (onderaannemer) - 901"},
    {999, "Webmaster (bedrijfsportaal) - 999"},
};

const QList<QPair<QVariant, QString>> kAccessChoices = {{0, QStringLiteral("Geen toegang")}, {1, QStringLiteral("Toegang")}};
const QList<QPair<QVariant, QString>> kVisibleChoices = {{0, QStringLiteral("Niet zichtbaar")},
                                                         {1, QStringLiteral("Zichtbaar")}};

platform::MaintenanceOptions usersPage()
{
    platform::MaintenanceOptions o;
    o.window = false;
    return o;
}

} // namespace

TFGebruikers::TFGebruikers(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("portaal"), QStringLiteral("por_id"), QStringLiteral("por_bedrijf"), QStringLiteral("por_naam")},
                      0, QStringLiteral("Gebruikers"), usersPage(), parent)
{
    setObjectName(QStringLiteral("TabGebruikers"));
    setColumns({{QStringLiteral("por_naam"), QStringLiteral("Naam"), {}}});
    setSearch(QStringLiteral("por_naam"), QStringLiteral("Voer de naam in"));
    readAlso({QStringLiteral("por_leerling"), QStringLiteral("por_chauffeur")});

    StatusGebruikers = new QComboBox(this);
    StatusGebruikers->setObjectName(QStringLiteral("StatusGebruikers"));
    StatusGebruikers->addItem(QStringLiteral("Alle gebruikers"), 0);
    StatusGebruikers->addItem(QStringLiteral("Actieve gebruikers"), 1);
    StatusGebruikers->addItem(QStringLiteral("Niet actieve gebruikers"), 2);
    toolLayout()->insertWidget(0, StatusGebruikers);
    BtnZoeken->setText(QStringLiteral("ZOEKEN"));

    const auto button = [this](QPushButton *&b, const char *name, const QString &text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    const auto field = [this](const FieldSpec &f, QFormLayout *into) { return addField(f, into); };

    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    sideLayout()->insertWidget(0, Tabs, 1);

    auto *info = new QWidget(Tabs);
    auto *infoForm = new QFormLayout(info);
    por_naam = qobject_cast<QLineEdit *>(field(platform::textField(QStringLiteral("por_naam"), QStringLiteral("Naam")), infoForm));
    por_inlogcode =
        qobject_cast<QLineEdit *>(field(platform::textField(QStringLiteral("por_inlogcode"), QStringLiteral("Inlogcode")), infoForm));
    por_paswoord = new QLineEdit(info);
    por_paswoord->setObjectName(QStringLiteral("por_paswoord"));
    por_paswoord->setEchoMode(QLineEdit::Password);
    por_paswoord->setPlaceholderText(QStringLiteral("ongewijzigd"));
    infoForm->addRow(QStringLiteral("Wachtwoord"), por_paswoord);
    connect(por_paswoord, &QLineEdit::textEdited, this, [this] { markEdited(); });
    por_actief = qobject_cast<QComboBox *>(
        field(platform::choice(QStringLiteral("por_actief"), QStringLiteral("Status gebruiker"), kAccessChoices), infoForm));
    por_taal = qobject_cast<QComboBox *>(field(platform::choice(QStringLiteral("por_taal"), QStringLiteral("Standaard taal (portaal)"),
                                                                {{0, QStringLiteral("Nederlands")}, {1, QStringLiteral("Engels")}}),
                                               infoForm));
    por_leerling = new QLabel(info);
    por_chauffeur = new QLabel(info);
    auto *leerling = new QHBoxLayout;
    leerling->addWidget(por_leerling);
    leerling->addWidget(button(BtnLeerlingWeg, "BtnLeerlingWeg", QStringLiteral("X")));
    infoForm->addRow(QStringLiteral("Debiteur identificatie sleutel"), leerling);
    auto *chauffeur = new QHBoxLayout;
    chauffeur->addWidget(por_chauffeur);
    chauffeur->addWidget(button(BtnChauffeurWeg, "BtnChauffeurWeg", QStringLiteral("X")));
    infoForm->addRow(QStringLiteral("Personeel identificatie sleutel"), chauffeur);
    auto *links = new QHBoxLayout;
    links->addWidget(button(BtnKoppelDebiteur, "BtnKoppelDebiteur", QStringLiteral("Koppelen aan een debiteur")));
    links->addWidget(button(BtnKoppelPersoneel, "BtnKoppelPersoneel", QStringLiteral("Koppelen aan een personeelslid")));
    infoForm->addRow(links);
    infoForm->addRow(button(BtnVerzenden, "BtnVerzenden", QStringLiteral("Verzenden")));
    infoForm->addRow(button(BtnExterneGebruikers, "BtnExterneGebruikers", QStringLiteral("ONDERHOUD EXTERNE GEBRUIKERS")));
    BtnVerzenden->setToolTip(QStringLiteral("Verzend de inloggegevens aan de chauffeur per email"));
    Tabs->addTab(info, QStringLiteral("Informatie"));

    auto *toegang = new QWidget(Tabs);
    auto *toegangForm = new QFormLayout(toegang);
    for (const Switch &sw : kAccess)
        Switches.insert(QString::fromLatin1(sw.column),
                        qobject_cast<QComboBox *>(field(platform::choice(QString::fromLatin1(sw.column),
                                                                         QString::fromUtf8(sw.caption), kAccessChoices),
                                                        toegangForm)));
    Tabs->addTab(toegang, QStringLiteral("Toegang"));

    auto *rol = new QWidget(Tabs);
    auto *rolForm = new QFormLayout(rol);
    QList<QPair<QVariant, QString>> groups;
    for (const auto &[value, text] : kGroups)
        groups.append({value, QString::fromUtf8(text)});
    por_groep = qobject_cast<QComboBox *>(field(platform::choice(QStringLiteral("por_groep"), QStringLiteral("Soort account"), groups), rolForm));
    rolForm->addRow(button(BtnRechten, "BtnRechten", QStringLiteral("Rechten instellen")));
    por_subcentrale = qobject_cast<platform::ValueCombo *>(field(
        platform::lookupField(QStringLiteral("por_subcentrale"), QStringLiteral("Subcentrale - onderaannemer (optioneel)"), {}),
        rolForm));
    Tabs->addTab(rol, QStringLiteral("Rol"));

    auto *berichten = new QWidget(Tabs);
    auto *berichtenForm = new QFormLayout(berichten);
    berichtenForm->addRow(new QLabel(QStringLiteral("Welke controles zijn van toepassing bij inloggen software"), berichten));
    for (const Switch &sw : kChecks)
        Switches.insert(QString::fromLatin1(sw.column),
                        qobject_cast<QComboBox *>(field(platform::choice(QString::fromLatin1(sw.column),
                                                                         QString::fromUtf8(sw.caption), kVisibleChoices),
                                                        berichtenForm)));
    auto *all = new QHBoxLayout;
    all->addWidget(button(BtnAllesUit, "BtnAllesUit", QStringLiteral("Alles uitschakelen")));
    all->addWidget(button(BtnAllesAan, "BtnAllesAan", QStringLiteral("Alles inschakelen")));
    berichtenForm->addRow(all);
    Tabs->addTab(berichten, QStringLiteral("Berichten"));

    auto *communicatie = new QWidget(Tabs);
    auto *communicatieForm = new QFormLayout(communicatie);
    por_email = qobject_cast<QLineEdit *>(field(platform::textField(QStringLiteral("por_email"), QStringLiteral("Email")), communicatieForm));
    por_telefoon =
        qobject_cast<QLineEdit *>(field(platform::textField(QStringLiteral("por_telefoon"), QStringLiteral("Telefoon")), communicatieForm));
    Tabs->addTab(communicatie, QStringLiteral("Communicatie"));

    auto *identificatie = new QWidget(Tabs);
    auto *identificatieForm = new QFormLayout(identificatie);
    por_id = new QLabel(identificatie);
    por_id->setObjectName(QStringLiteral("por_id"));
    identificatieForm->addRow(QStringLiteral("Referentiesleutel"), por_id);
    Tabs->addTab(identificatie, QStringLiteral("Identificatie"));

    connect(StatusGebruikers, &QComboBox::activated, this,
            [this] { setStatusFilter(StatusGebruikers->currentData().toInt()); });
    connect(BtnKoppelDebiteur, &QPushButton::clicked, this, &TFGebruikers::KoppelDebiteurClick);
    connect(BtnKoppelPersoneel, &QPushButton::clicked, this, &TFGebruikers::KoppelPersoneelClick);
    connect(BtnVerzenden, &QPushButton::clicked, this, &TFGebruikers::VerzendenClick);
    // The external portal users have a window of their own, shown modally and freed after use.
    connect(BtnExterneGebruikers, &QPushButton::clicked, this, [this] {
        FExterneGebruikers = new TFExterneGebruikers(m_db, store().company(), this);
        FExterneGebruikers->users()->isoLand = session().ISOland;
        FExterneGebruikers->exec();
        delete FExterneGebruikers.data();
    });
    openRights = [this](int user, const QString &name) {
        TFBeveiliging form(m_db, this);
        form.Openen(Hoofdscherm ? Hoofdscherm->ActMenus : QList<QAction *>(), user, name, store().company(), m_loggedIn);
    };
    connect(BtnAllesUit, &QPushButton::clicked, this, &TFGebruikers::AllesUitschakelenClick);
    connect(BtnAllesAan, &QPushButton::clicked, this, &TFGebruikers::AllesInschakelenClick);
    connect(BtnRechten, &QPushButton::clicked, this, &TFGebruikers::RechtenInstellenClick);
    connect(BtnLeerlingWeg, &QPushButton::clicked, this, [this] { setLink("por_leerling", 0); });
    connect(BtnChauffeurWeg, &QPushButton::clicked, this, [this] { setLink("por_chauffeur", 0); });
    connect(this, &MaintenanceForm::currentChanged, this, &TFGebruikers::updateRightsButton);
}

TFGebruikers::~TFGebruikers() = default;

void TFGebruikers::Openen(int bdr_id, int loggedIn)
{
    store().setCompany(bdr_id);
    m_loggedIn = loggedIn;
    platform::fillLookup(por_subcentrale,
                         [this, bdr_id] { return lookupList(owners().subcentrals, m_db, bdr_id, "subcentrales"); });
    MaintenanceForm::Openen();
}

void TFGebruikers::setStatusFilter(int status)
{
    m_status = status;
    StatusGebruikers->setCurrentIndex(StatusGebruikers->findData(status));
    if (status == 1)
        store().setFilter(QStringLiteral("por_actief = 1"));
    else if (status == 2)
        store().setFilter(QStringLiteral("por_actief = 0"));
    else
        store().setFilter({});
    MaintenanceForm::Openen();
}

void TFGebruikers::setLink(const char *column, int id)
{
    m_links.insert(QLatin1String(column), id);
    (QLatin1String(column) == QLatin1String("por_leerling") ? por_leerling : por_chauffeur)->setText(QString::number(id));
    markEdited();
}

void TFGebruikers::updateRightsButton()
{
    // Nobody sets his own per-action rights.
    BtnRechten->setEnabled(currentId() != 0 && currentId() != m_loggedIn);
}

void TFGebruikers::showRow(const QVariantMap &row)
{
    MaintenanceForm::showRow(row);
    por_paswoord->clear();
    m_links = {{QStringLiteral("por_leerling"), row.value(QStringLiteral("por_leerling")).toInt()},
               {QStringLiteral("por_chauffeur"), row.value(QStringLiteral("por_chauffeur")).toInt()}};
    por_leerling->setText(QString::number(m_links.value(QStringLiteral("por_leerling")).toInt()));
    por_chauffeur->setText(QString::number(m_links.value(QStringLiteral("por_chauffeur")).toInt()));
    por_id->setText(row.value(QStringLiteral("por_id")).toString());
}

QVariantMap TFGebruikers::editedRow() const
{
    QVariantMap row = MaintenanceForm::editedRow();
    for (auto it = m_links.cbegin(); it != m_links.cend(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

QVariantMap TFGebruikers::newRow() const { return newUserDefaults(store().company()); }

void TFGebruikers::NieuwClick() { insertRow(); }

void TFGebruikers::afterInsert()
{
    updateRightsButton();
    Tabs->setCurrentIndex(0);
}

std::optional<platform::StoreRefusal> TFGebruikers::checkRow(QVariantMap &row)
{
    row.insert(QStringLiteral("por_id"), currentId());
    const QString refusal = checkUserBeforeSave(m_db, row, por_paswoord->text());
    if (refusal.isEmpty())
        return std::nullopt;
    return platform::StoreRefusal{refusal, platform::MessageKind::Warning, QStringLiteral("Controle")};
}

QVariant TFGebruikers::storeRow(const QVariantMap &row, const QVariant &key)
{
    QVariantMap user = row;
    user.insert(QStringLiteral("por_id"), key.isValid() ? key.toLongLong() : 0);
    const qint64 id = saveUser(m_db, user, por_paswoord->text());
    if (id != 0 && !por_paswoord->text().isEmpty())
        m_setPasswords.insert(id, por_paswoord->text());
    return id == 0 ? QVariant() : QVariant(id);
}

bool TFGebruikers::confirmDelete()
{
    return platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Verwijderen gegevens"),
                                        kDeleteUserQuestion, platform::Button::Yes | platform::Button::No,
                                        platform::Button::No})
        == platform::Button::Yes;
}

void TFGebruikers::removeRow(const QVariant &key) { deleteUser(m_db, key.toLongLong()); }

void TFGebruikers::AllesUitschakelenClick()
{
    for (const Switch &sw : kChecks)
        platform::setEditorValue(Switches.value(QString::fromLatin1(sw.column)), 0);
}

void TFGebruikers::AllesInschakelenClick()
{
    for (const Switch &sw : kChecks)
        platform::setEditorValue(Switches.value(QString::fromLatin1(sw.column)), 1);
}

void TFGebruikers::RechtenInstellenClick()
{
    if (currentId() == 0 || currentId() == m_loggedIn || !openRights)
        return;
    openRights(int(currentId()), por_naam->text());
}

void TFGebruikers::search()
{
    const std::optional<QString> text = platform::askText(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de naam in"));
    if (!text)
        return;
    const int row = findRow(*text);
    if (row >= 0)
        moveTo(row);
}

int TFGebruikers::findRow(const QString &text) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (model()->value(r, QStringLiteral("por_naam")).toString().contains(text, Qt::CaseInsensitive))
            return r;
    return -1;
}

void TFGebruikers::KoppelDebiteurClick()
{
    if (!owners().debtorsByName) {
        platform::serviceNotAvailable(this, QStringLiteral("Debiteuren"));
        return;
    }
    QList<QPair<QString, QVariantMap>> rows;
    for (const platform::LookupItem &d : owners().debtorsByName(m_db, store().company()))
        rows.append({d.text, {{QStringLiteral("key"), d.key}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken debiteur"), rows);
    if (!chosen.isEmpty())
        setLink("por_leerling", chosen.value(QStringLiteral("key")).toInt());
}

void TFGebruikers::KoppelPersoneelClick()
{
    if (!owners().activeDrivers) {
        platform::serviceNotAvailable(this, QStringLiteral("Personeel"));
        return;
    }
    QList<QPair<QString, QVariantMap>> rows;
    for (const platform::LookupItem &d : owners().activeDrivers(m_db, store().company()))
        rows.append({d.text, {{QStringLiteral("key"), d.key}}});
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken personeel"), rows);
    if (!chosen.isEmpty())
        setLink("por_chauffeur", chosen.value(QStringLiteral("key")).toInt());
}

void TFGebruikers::VerzendenClick()
{
    if (platform::showMessage(this, {platform::MessageKind::Question, QStringLiteral("Accountgegevens verzenden per email"),
                                     QStringLiteral("Wenst u deze accountgegevens nu te verzenden aan de gebruiker?"),
                                     platform::Button::Yes | platform::Button::No, platform::Button::No})
        != platform::Button::Yes)
        return;
    // The e-mail preview with the account templates and the account mail belong to messaging.
    const auto &send = required(messagingHooks().sendAccountMail, "accountgegevens per email");
    const QVariantMap row = editedRow();
    const qint64 id = currentId();
    MessagingHooks::AccountMail mail;
    mail.account = int(id);
    mail.address = row.value(QStringLiteral("por_email")).toString().trimmed();
    mail.name = row.value(QStringLiteral("por_naam")).toString();
    mail.password = m_setPasswords.value(id);
    const std::optional<QString> sentTo = send(this, mail);
    if (!sentTo)
        return;
    platform::information(this, QStringLiteral("De gegevens werden verzonden per email aan ") + sentTo->toLower(),
                          QStringLiteral("Status verzenden gegevens"));
}

} // namespace shell
