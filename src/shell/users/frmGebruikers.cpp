#include "frmGebruikers.h"
#include <platform/ui/formkit.h>

#include "frmBeveiliging.h"
#include <shell/host/session.h>
#include <shell/mainwindow/frmHoofdscherm.h>
#include "users.h"

#include <platform/db.h>
#include <platform/prompts.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace shell {

using platform::addFields;
using platform::DateTimeField;
using platform::DecimalField;
using platform::FieldSpec;
using platform::IntField;
using platform::pickFromList;
using platform::ValueCombo;
using platform::yesNo;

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

QComboBox *choice(QWidget *parent, const QString &name, const QList<QPair<int, QString>> &items)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    for (const auto &[value, text] : items)
        c->addItem(text, value);
    return c;
}

void selectValue(QComboBox *c, const QVariant &value)
{
    const int i = c->findData(value.toInt());
    c->setCurrentIndex(i < 0 ? 0 : i);
}

std::optional<int> lookupRow(QWidget *parent, const QString &caption, const QList<QPair<int, QString>> &rows)
{
    QList<QPair<QString, QVariantMap>> items;
    for (const auto &[key, text] : rows)
        items.append({text, {{QStringLiteral("key"), key}}});
    const QVariantMap chosen = pickFromList(parent, caption, items);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.value(QStringLiteral("key")).toInt();
}

} // namespace

TFGebruikers::TFGebruikers(platform::Db &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("TabGebruikers"));
    setWindowTitle(QStringLiteral("Gebruikers"));
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    StatusGebruikers = choice(this, QStringLiteral("StatusGebruikers"),
                              {{0, QStringLiteral("Alle gebruikers")},
                               {1, QStringLiteral("Actieve gebruikers")},
                               {2, QStringLiteral("Niet actieve gebruikers")}});
    left->addWidget(StatusGebruikers);
    Lijst = new QListWidget(this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    left->addWidget(Lijst);
    auto *nav = new QHBoxLayout;
    const auto button = [this](QPushButton *&b, const char *name, const QString &text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    nav->addWidget(button(BtnZoeken, "BtnZoeken", QStringLiteral("ZOEKEN")));
    nav->addWidget(button(BtnNieuw, "BtnNieuw", QStringLiteral("Nieuw")));
    nav->addWidget(button(BtnOpslaan, "BtnOpslaan", QStringLiteral("Opslaan")));
    nav->addWidget(button(BtnVerwijderen, "BtnVerwijderen", QStringLiteral("Verwijderen")));
    left->addLayout(nav);
    layout->addLayout(left);

    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    layout->addWidget(Tabs, 1);

    auto *info = new QWidget(Tabs);
    auto *infoForm = new QFormLayout(info);
    const auto edit = [&](QLineEdit *&e, const char *name) {
        e = new QLineEdit(info);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    infoForm->addRow(QStringLiteral("Naam"), edit(por_naam, "por_naam"));
    infoForm->addRow(QStringLiteral("Inlogcode"), edit(por_inlogcode, "por_inlogcode"));
    infoForm->addRow(QStringLiteral("Wachtwoord"), edit(por_paswoord, "por_paswoord"));
    por_paswoord->setEchoMode(QLineEdit::Password);
    por_paswoord->setPlaceholderText(QStringLiteral("ongewijzigd"));
    por_actief = choice(info, QStringLiteral("por_actief"), {{0, QStringLiteral("Geen toegang")}, {1, QStringLiteral("Toegang")}});
    infoForm->addRow(QStringLiteral("Status gebruiker"), por_actief);
    por_taal = choice(info, QStringLiteral("por_taal"), {{0, QStringLiteral("Nederlands")}, {1, QStringLiteral("Engels")}});
    infoForm->addRow(QStringLiteral("Standaard taal (portaal)"), por_taal);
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
    BtnVerzenden->setToolTip(QStringLiteral("Verzend de inloggegevens aan de chauffeur per email"));
    Tabs->addTab(info, QStringLiteral("Informatie"));

    const QList<QPair<int, QString>> access = {{0, QStringLiteral("Geen toegang")}, {1, QStringLiteral("Toegang")}};
    auto *toegang = new QWidget(Tabs);
    auto *toegangForm = new QFormLayout(toegang);
    for (const Switch &s : kAccess) {
        QComboBox *c = choice(toegang, QString::fromLatin1(s.column), access);
        Switches.insert(QString::fromLatin1(s.column), c);
        toegangForm->addRow(QString::fromUtf8(s.caption), c);
    }
    Tabs->addTab(toegang, QStringLiteral("Toegang"));

    auto *rol = new QWidget(Tabs);
    auto *rolForm = new QFormLayout(rol);
    QList<QPair<int, QString>> groups;
    for (const auto &[value, text] : kGroups)
        groups.append({value, QString::fromUtf8(text)});
    por_groep = choice(rol, QStringLiteral("por_groep"), groups);
    rolForm->addRow(QStringLiteral("Soort account"), por_groep);
    rolForm->addRow(button(BtnRechten, "BtnRechten", QStringLiteral("Rechten instellen")));
    por_subcentrale = choice(rol, QStringLiteral("por_subcentrale"), {{0, QString()}});
    rolForm->addRow(QStringLiteral("Subcentrale - onderaannemer (optioneel)"), por_subcentrale);
    Tabs->addTab(rol, QStringLiteral("Rol"));

    const QList<QPair<int, QString>> visible = {{0, QStringLiteral("Niet zichtbaar")}, {1, QStringLiteral("Zichtbaar")}};
    auto *berichten = new QWidget(Tabs);
    auto *berichtenForm = new QFormLayout(berichten);
    berichtenForm->addRow(new QLabel(QStringLiteral("Welke controles zijn van toepassing bij inloggen software"), berichten));
    for (const Switch &s : kChecks) {
        QComboBox *c = choice(berichten, QString::fromLatin1(s.column), visible);
        Switches.insert(QString::fromLatin1(s.column), c);
        berichtenForm->addRow(QString::fromUtf8(s.caption), c);
    }
    auto *all = new QHBoxLayout;
    all->addWidget(button(BtnAllesUit, "BtnAllesUit", QStringLiteral("Alles uitschakelen")));
    all->addWidget(button(BtnAllesAan, "BtnAllesAan", QStringLiteral("Alles inschakelen")));
    berichtenForm->addRow(all);
    Tabs->addTab(berichten, QStringLiteral("Berichten"));

    auto *communicatie = new QWidget(Tabs);
    auto *communicatieForm = new QFormLayout(communicatie);
    communicatieForm->addRow(QStringLiteral("Email"), edit(por_email, "por_email"));
    communicatieForm->addRow(QStringLiteral("Telefoon"), edit(por_telefoon, "por_telefoon"));
    Tabs->addTab(communicatie, QStringLiteral("Communicatie"));

    auto *identificatie = new QWidget(Tabs);
    auto *identificatieForm = new QFormLayout(identificatie);
    por_id = new QLabel(identificatie);
    por_id->setObjectName(QStringLiteral("por_id"));
    identificatieForm->addRow(QStringLiteral("Referentiesleutel"), por_id);
    Tabs->addTab(identificatie, QStringLiteral("Identificatie"));

    connect(StatusGebruikers, &QComboBox::activated, this,
            [this] { setStatusFilter(StatusGebruikers->currentData().toInt()); });
    connect(Lijst, &QListWidget::currentRowChanged, this, [this] { rowChanged(); });
    connect(BtnNieuw, &QPushButton::clicked, this, &TFGebruikers::NieuwClick);
    connect(BtnZoeken, &QPushButton::clicked, this, &TFGebruikers::ZoekenClick);
    connect(BtnKoppelDebiteur, &QPushButton::clicked, this, &TFGebruikers::KoppelDebiteurClick);
    connect(BtnKoppelPersoneel, &QPushButton::clicked, this, &TFGebruikers::KoppelPersoneelClick);
    connect(BtnVerzenden, &QPushButton::clicked, this, &TFGebruikers::VerzendenClick);
    askSearchText = [this](const QString &prompt) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, QStringLiteral("Zoeken"), prompt, QLineEdit::Normal, QString(), &ok);
        return ok ? std::optional(text) : std::nullopt;
    };
    chooseRow = [this](const QString &caption, const QList<QPair<int, QString>> &rows) {
        return lookupRow(this, caption, rows);
    };
    openRights = [this](int user, const QString &name) {
        TFBeveiliging form(m_db, this);
        form.Openen(Hoofdscherm ? Hoofdscherm->ActMenus : QList<QAction *>(), user, name, m_company, m_loggedIn);
    };
    connect(BtnOpslaan, &QPushButton::clicked, this, &TFGebruikers::OpslaanClick);
    connect(BtnVerwijderen, &QPushButton::clicked, this, &TFGebruikers::VerwijderenClick);
    connect(BtnAllesUit, &QPushButton::clicked, this, &TFGebruikers::AllesUitschakelenClick);
    connect(BtnAllesAan, &QPushButton::clicked, this, &TFGebruikers::AllesInschakelenClick);
    connect(BtnRechten, &QPushButton::clicked, this, &TFGebruikers::RechtenInstellenClick);
    connect(BtnLeerlingWeg, &QPushButton::clicked, this, [this] {
        m_row.insert(QStringLiteral("por_leerling"), 0);
        por_leerling->setText(QStringLiteral("0"));
    });
    connect(BtnChauffeurWeg, &QPushButton::clicked, this, [this] {
        m_row.insert(QStringLiteral("por_chauffeur"), 0);
        por_chauffeur->setText(QStringLiteral("0"));
    });
}

TFGebruikers::~TFGebruikers() = default;

void TFGebruikers::Openen(int bdr_id, int loggedIn)
{
    m_company = bdr_id;
    m_loggedIn = loggedIn;
    por_subcentrale->clear();
    por_subcentrale->addItem(QString(), 0);
    if (m_db.tableExists(QStringLiteral("subcentrales"))) {
        QSqlQuery q = m_db.exec(QStringLiteral("select sub_id, sub_omschrijving from subcentrales where sub_bdr_id = :bdr_id"
                                               " order by sub_omschrijving"),
                                {{QStringLiteral(":bdr_id"), bdr_id}});
        while (q.next())
            por_subcentrale->addItem(q.value(1).toString(), q.value(0).toInt());
    }
    reload();
}

void TFGebruikers::setStatusFilter(int status)
{
    m_status = status;
    selectValue(StatusGebruikers, status);
    reload(currentId());
}

void TFGebruikers::reload(qint64 keep)
{
    m_rows = companyUsers(m_db, m_company, m_status);
    const QSignalBlocker block(Lijst);
    Lijst->clear();
    int current = m_rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        Lijst->addItem(m_rows[i].value(QStringLiteral("por_naam")).toString());
        if (m_rows[i].value(QStringLiteral("por_id")).toLongLong() == keep && keep != 0)
            current = i;
    }
    Lijst->setCurrentRow(current);
    showRow(current < 0 ? QVariantMap() : m_rows[current]);
}

void TFGebruikers::rowChanged()
{
    const int i = Lijst->currentRow();
    showRow(i < 0 || i >= m_rows.size() ? QVariantMap() : m_rows[i]);
}

void TFGebruikers::showRow(const QVariantMap &row)
{
    m_row = row;
    por_naam->setText(row.value(QStringLiteral("por_naam")).toString());
    por_inlogcode->setText(row.value(QStringLiteral("por_inlogcode")).toString());
    por_paswoord->clear();
    selectValue(por_actief, row.value(QStringLiteral("por_actief")));
    selectValue(por_taal, row.value(QStringLiteral("por_taal")));
    selectValue(por_groep, row.value(QStringLiteral("por_groep")));
    selectValue(por_subcentrale, row.value(QStringLiteral("por_subcentrale")));
    por_leerling->setText(QString::number(row.value(QStringLiteral("por_leerling")).toInt()));
    por_chauffeur->setText(QString::number(row.value(QStringLiteral("por_chauffeur")).toInt()));
    por_email->setText(row.value(QStringLiteral("por_email")).toString());
    por_telefoon->setText(row.value(QStringLiteral("por_telefoon")).toString());
    por_id->setText(row.value(QStringLiteral("por_id")).toString());
    for (auto it = Switches.cbegin(); it != Switches.cend(); ++it)
        selectValue(it.value(), row.value(it.key()));
    // Nobody sets his own per-action rights.
    BtnRechten->setEnabled(currentId() != 0 && currentId() != m_loggedIn);
}

QVariantMap TFGebruikers::currentRow() const
{
    QVariantMap row = m_row;
    row.insert(QStringLiteral("por_naam"), por_naam->text());
    row.insert(QStringLiteral("por_inlogcode"), por_inlogcode->text());
    row.insert(QStringLiteral("por_actief"), por_actief->currentData());
    row.insert(QStringLiteral("por_taal"), por_taal->currentData());
    row.insert(QStringLiteral("por_groep"), por_groep->currentData());
    row.insert(QStringLiteral("por_subcentrale"), por_subcentrale->currentData());
    row.insert(QStringLiteral("por_email"), por_email->text());
    row.insert(QStringLiteral("por_telefoon"), por_telefoon->text());
    for (auto it = Switches.cbegin(); it != Switches.cend(); ++it)
        row.insert(it.key(), it.value()->currentData());
    row.remove(QStringLiteral("por_paswoord"));
    return row;
}

void TFGebruikers::NieuwClick()
{
    showRow(newUserDefaults(m_company));
    Lijst->clearSelection();
    Tabs->setCurrentIndex(0);
}

bool TFGebruikers::OpslaanClick()
{
    const QVariantMap row = currentRow();
    const QString refusal = checkUserBeforeSave(m_db, row, por_paswoord->text());
    if (!refusal.isEmpty()) {
        platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Controle"), refusal});
        return false;
    }
    const qint64 id = saveUser(m_db, row, por_paswoord->text());
    reload(id);
    return true;
}

void TFGebruikers::VerwijderenClick()
{
    if (currentId() == 0)
        return;
    if (platform::showMessage(this, {platform::MessageKind::Warning, QStringLiteral("Verwijderen gegevens"),
                                     kDeleteUserQuestion, platform::Button::Yes | platform::Button::No, platform::Button::No})
        != platform::Button::Yes)
        return;
    deleteUser(m_db, currentId());
    reload();
}

void TFGebruikers::AllesUitschakelenClick()
{
    for (const Switch &s : kChecks)
        selectValue(Switches.value(QString::fromLatin1(s.column)), 0);
}

void TFGebruikers::AllesInschakelenClick()
{
    for (const Switch &s : kChecks)
        selectValue(Switches.value(QString::fromLatin1(s.column)), 1);
}

void TFGebruikers::RechtenInstellenClick()
{
    if (currentId() == 0 || currentId() == m_loggedIn || !openRights)
        return;
    openRights(int(currentId()), por_naam->text());
}

void TFGebruikers::ZoekenClick()
{
    const std::optional<QString> text = askSearchText(QStringLiteral("Voer de naam in"));
    if (!text)
        return;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].value(QStringLiteral("por_naam")).toString().contains(*text, Qt::CaseInsensitive)) {
            Lijst->setCurrentRow(i);
            return;
        }
    }
}

void TFGebruikers::KoppelDebiteurClick()
{
    if (!m_db.tableExists(QStringLiteral("reizigers"))) {
        platform::serviceNotAvailable(this, QStringLiteral("Debiteuren"));
        return;
    }
    QList<QPair<int, QString>> rows;
    QSqlQuery q = m_db.exec(QStringLiteral("select rei_id, rei_naam from reizigers where rei_bdr_id = :bedrijf"
                                           " order by rei_naam"),
                            {{QStringLiteral(":bedrijf"), session().company() ? session().company() : m_company}});
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString()});
    if (const std::optional<int> id = chooseRow(QStringLiteral("Zoeken debiteur"), rows)) {
        m_row.insert(QStringLiteral("por_leerling"), *id);
        por_leerling->setText(QString::number(*id));
    }
}

void TFGebruikers::KoppelPersoneelClick()
{
    if (!m_db.tableExists(QStringLiteral("chauffeurs"))) {
        platform::serviceNotAvailable(this, QStringLiteral("Personeel"));
        return;
    }
    QList<QPair<int, QString>> rows;
    QSqlQuery q = m_db.exec(QStringLiteral("select chf_id, chf_naam from chauffeurs where chf_actief = 1"
                                           " and chf_bdr_id = :bedrijf order by chf_naam"),
                            {{QStringLiteral(":bedrijf"), session().company() ? session().company() : m_company}});
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString()});
    if (const std::optional<int> id = chooseRow(QStringLiteral("Zoeken personeel"), rows)) {
        m_row.insert(QStringLiteral("por_chauffeur"), *id);
        por_chauffeur->setText(QString::number(*id));
    }
}

void TFGebruikers::VerzendenClick()
{
    if (platform::showMessage(this, {platform::MessageKind::Question, QStringLiteral("Accountgegevens verzenden per email"),
                                     QStringLiteral("Wenst u deze accountgegevens nu te verzenden aan de gebruiker?"),
                                     platform::Button::Yes | platform::Button::No, platform::Button::No})
        != platform::Button::Yes)
        return;
    // The e-mail preview with the account templates and the account mail belong to messaging.
    platform::serviceNotAvailable(this, QStringLiteral("E-mail"));
}

} // namespace shell
