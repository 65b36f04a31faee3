#include "frmTerminalLocaties.h"

#include "terminalaccounts.h"

#include "../linkapp/linkapp.h"
#include "../push.h"
#include "../services.h"

#include <messaging/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/lookup.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

namespace vehiclecomm {

QPointer<TFTerminalLocaties> FTerminalLocaties;

using platform::FieldSpec;

namespace {

const QString kMailCaption = QStringLiteral("Accountgegevens verzenden per email");

QPushButton *formButton(QWidget *parent, const char *name, const char *text)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

TFTerminalLocaties::TFTerminalLocaties(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("terminals"), QStringLiteral("ter_id"), QStringLiteral("ter_bdr_id"),
                           QStringLiteral("ter_omschrijving, ter_id")},
                      company, QStringLiteral("Terminal locaties"), {}, parent),
      m_company(company)
{
    setObjectName(QStringLiteral("FTerminalLocaties"));
    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    sideLayout()->insertWidget(0, Tabs, 1);
    const auto page = [this](const char *caption) {
        auto *w = new QWidget(Tabs);
        auto *f = new QFormLayout(w);
        Tabs->addTab(w, QString::fromUtf8(caption));
        return f;
    };

    QFormLayout *info = page("Informatie");
    addField(platform::field(FieldSpec::Text, "ter_code", "Code", 3), info);
    addField(platform::field(FieldSpec::Text, "ter_omschrijving", "Omschrijving", 40), info);
    addField(platform::field(FieldSpec::Text, "ter_straat", "Straat", 50), info);
    addField(platform::field(FieldSpec::Text, "ter_nummer", "Nummer", 10), info);
    addField(platform::field(FieldSpec::Text, "ter_huisnummer_toevoeging", "Toevoeging", 6), info);
    addField(platform::field(FieldSpec::Text, "ter_postcode", "Postcode", 10), info);
    addField(platform::field(FieldSpec::Text, "ter_stad", "Stad", 50), info);
    addField(platform::field(FieldSpec::Text, "ter_land", "Land", 2), info);
    addField(platform::field(FieldSpec::Integer, "ter_debiteur", "Debiteurnummer"), info);
    BtnZoekenDebiteur = formButton(this, "BtnZoekenDebiteur", "Zoeken");
    info->addRow(QString(), BtnZoekenDebiteur);
    addField(platform::field(FieldSpec::Text, "ter_inlognaam", "Inlognaam", 10), info);
    addField(platform::field(FieldSpec::Secret, "ter_paswoord", "Wachtwoord", 10), info);
    addField(platform::lookupField(QStringLiteral("ter_wagen"), QStringLiteral("Wagen"),
                                   [&db, company] {
                                       return platform::readLookup(db, QStringLiteral("select wag_id, wag_zoeker from wagens"
                                                                                      " where wag_bdr_id = :c order by wag_kavri"),
                                                                   {{QStringLiteral(":c"), company}});
                                   }),
             info);
    addField(platform::lookupField(QStringLiteral("ter_chauffeur"), QStringLiteral("Chauffeur"),
                                   [&db, company] {
                                       return platform::readLookup(db, QStringLiteral("select chf_id, chf_zoeknaam from chauffeurs"
                                                                                      " where chf_bdr_id = :c order by chf_naam"),
                                                                   {{QStringLiteral(":c"), company}});
                                   }),
             info);
    Imei = new QLabel(this);
    Imei->setObjectName(QStringLiteral("Imei"));
    info->addRow(QStringLiteral("IMEI"), Imei);
    BtnPincode = formButton(this, "BtnPincode", "GENEREER INSTALLATIE PINCODE");
    info->addRow(BtnPincode);
    addField(platform::field(FieldSpec::ReadOnly, "ter_pincode", "Pincode"), info);
    BtnVerzenden = formButton(this, "BtnVerzenden", "Verzenden");
    info->addRow(BtnVerzenden);

    QFormLayout *comm = page("Communicatie");
    addField(platform::choice(QStringLiteral("ter_soort"), QStringLiteral("Soort terminal account"),
                              {{0, QStringLiteral("Standaard terminal (geen specificaties)")},
                               {1, QStringLiteral("Kavri Zorvan Soap account")},
                               {2, QStringLiteral("Kavri Zorvan iPhone / iPad ")},
                               {3, QStringLiteral("Kavri Zorvan voor Android")},
                               {4, QStringLiteral("Kavri Zorvan voor Windows Phone")},
                               {5, QStringLiteral("Kavri Zorvan Mirelta")}}),
             comm);
    addField(platform::field(FieldSpec::Text, "ter_soapserver", "SOAP adres", 254), comm);

    QFormLayout *status = page("Status");
    addField(platform::field(FieldSpec::ReadOnly, "ter_apparaatcode", "Apparaatcode"), status);
    addField(platform::field(FieldSpec::ReadOnly, "ter_token", "Token"), status);
    addField(platform::field(FieldSpec::ReadOnly, "ter_android_token", "Android token"), status);
    addField(platform::field(FieldSpec::ReadOnly, "ter_id", "Referentiesleutel"), status);
    addField(platform::field(FieldSpec::ReadOnly, "ter_android_url", "Link URL"), status);
    addField(platform::choice(QStringLiteral("ter_actief"), QStringLiteral("Terminal beschikbaar voor gebruik"),
                              {{0, QStringLiteral("Nee")}, {1, QStringLiteral("Ja")}}),
             status);
    Testbericht = new QLineEdit(QStringLiteral("Testbericht vanuit de software"), this);
    Testbericht->setObjectName(QStringLiteral("Testbericht"));
    status->addRow(QStringLiteral("Testbericht"), Testbericht);
    BtnPush = formButton(this, "BtnPush", "PUSH NOTIFICATION TEST");
    status->addRow(BtnPush);

    QFormLayout *mirelta = page("Mirelta");
    addField(platform::lookupField(QStringLiteral("ter_sub_id"), QStringLiteral("Subcentrale"),
                                   [&db, company] { return subcentrals(db, company); }),
             mirelta);
    // The account's log-in as the Mirelta user gets it; it is edited on "Informatie".
    const auto mirror = [this, mirelta](const char *caption, bool secret) {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        if (secret)
            e->setEchoMode(QLineEdit::Password);
        mirelta->addRow(QString::fromUtf8(caption), e);
        return e;
    };
    MireltaInlognaam = mirror("Inlognaam", false);
    MireltaWachtwoord = mirror("Wachtwoord", true);
    MireltaTerminal = mirror("Terminalcode", false);
    addField(platform::field(FieldSpec::Text, "ter_email_mirelta", "Email adres", 254), mirelta);
    BtnMirelta = formButton(this, "BtnMirelta", "STUUR KAVRI ZORVAN MIRELTA GEGEVENS NAAR GEBRUIKER");
    mirelta->addRow(BtnMirelta);

    QFormLayout *access = page("Toegang");
    addField(platform::field(FieldSpec::ReadOnly, "ter_account_token", "Toegangssleutel"), access);
    BtnVernieuwen = formButton(this, "BtnVernieuwen", "Vernieuwen");
    access->addRow(BtnVernieuwen);

    StandaardEmail = new QComboBox(this);
    StandaardEmail->setObjectName(QStringLiteral("StandaardEmail"));
    StandaardEmail->addItem(QString(), 0);
    for (const platform::LookupItem &t : messaging::emailTemplatesOfKind(db, company, 16))
        StandaardEmail->addItem(t.text, t.key);
    BtnAlleMirelta = formButton(this, "BtnAlleMirelta", "Stuur account gegevens naar alle Mirelta accounts");
    toolLayout()->addWidget(new QLabel(QStringLiteral("Standaard email"), this));
    toolLayout()->addWidget(StandaardEmail);
    toolLayout()->addWidget(BtnAlleMirelta);

    readAlso({QStringLiteral("ter_bdr_id")});
    setColumns({{QStringLiteral("ter_code"), QStringLiteral("Code"), {}}});
    setSearch(QStringLiteral("ter_omschrijving"), QStringLiteral("Voer de omschrijving in"));

    connect(BtnZoekenDebiteur, &QPushButton::clicked, this, &TFTerminalLocaties::ZoekenDebiteur);
    connect(BtnPincode, &QPushButton::clicked, this, &TFTerminalLocaties::GenereerPincode);
    connect(BtnPush, &QPushButton::clicked, this, &TFTerminalLocaties::PushTest);
    connect(BtnVernieuwen, &QPushButton::clicked, this, &TFTerminalLocaties::Vernieuwen);
    connect(BtnVerzenden, &QPushButton::clicked, this, &TFTerminalLocaties::VerzendenChauffeur);
    connect(BtnMirelta, &QPushButton::clicked, this, &TFTerminalLocaties::VerzendenMirelta);
    connect(BtnAlleMirelta, &QPushButton::clicked, this, &TFTerminalLocaties::VerzendenAlleMirelta);
    if (QWidget *driver = editor(QStringLiteral("ter_chauffeur")))
        platform::whenEdited(driver, this, [this] {
            BtnVerzenden->setEnabled(!driverEmail(platform::editorValue(editor(QStringLiteral("ter_chauffeur"))).toInt()).isEmpty());
        });
    // A new account takes no blocked vehicle or driver: the choice is refused at once.
    for (const char *column : {"ter_wagen", "ter_chauffeur"})
        if (QWidget *e = editor(QLatin1String(column)))
            platform::whenEdited(e, this, [this, column = QString::fromLatin1(column)] { linkChosen(column); });
    for (const char *column : {"ter_inlognaam", "ter_paswoord", "ter_code"})
        if (QWidget *e = editor(QLatin1String(column)))
            platform::whenEdited(e, this, [this] { showMirelta(); });
    // A double click on the street or the city opens the street search.
    for (const char *column : {"ter_straat", "ter_stad"})
        if (QWidget *e = editor(QLatin1String(column)))
            e->installEventFilter(this);
    Openen();
}

void TFTerminalLocaties::linkChosen(const QString &column)
{
    QWidget *e = editor(column);
    if (loading() || !e)
        return;
    const QVariant chosen = platform::editorValue(e);
    if (isInserting() && blockedForNewAccount(m_db, m_company, {{column, chosen}})) {
        showBlocked();
        platform::setEditorValue(e, m_acceptedLinks.value(column));
        return;
    }
    m_acceptedLinks.insert(column, chosen);
}

void TFTerminalLocaties::showBlocked()
{
    platform::showTaskDialog(this, {platform::TaskIcon::Warning, QStringLiteral("AANDACHT"),
                                    QStringLiteral("Dit nummer staat geblokkeerd en kan niet gebruikt worden"), QString(),
                                    QStringLiteral("Deze melding wil zeggen dat de administratie dit nummer heeft geblokkeerd"),
                                    QStringLiteral("Meer informatie over deze waarschuwing")});
}

void TFTerminalLocaties::showMirelta()
{
    const auto text = [this](const char *column) {
        QWidget *e = editor(QLatin1String(column));
        return e ? platform::editorValue(e).toString() : QString();
    };
    MireltaInlognaam->setText(text("ter_inlognaam"));
    MireltaWachtwoord->setText(text("ter_paswoord"));
    MireltaTerminal->setText(text("ter_code"));
}

bool TFTerminalLocaties::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == editor(QStringLiteral("ter_straat")) || watched == editor(QStringLiteral("ter_stad"))))
        ZoekenStraat();
    return MaintenanceForm::eventFilter(watched, event);
}

void TFTerminalLocaties::ZoekenStraat()
{
    QWidget *street = editor(QStringLiteral("ter_straat")), *city = editor(QStringLiteral("ter_stad")),
            *postcode = editor(QStringLiteral("ter_postcode"));
    if (!street || !city || !postcode)
        return;
    try {
        const QList<shell::StreetSegment> segments = shell::required(shell::owners().streetsInCity, "streetsInCity")(
            m_db, platform::editorValue(city).toString());
        QList<QPair<QString, QVariantMap>> rows;
        for (int i = 0; i < segments.size(); ++i) {
            const shell::StreetSegment &seg = segments[i];
            rows.append({QStringLiteral("%1  %2 %3  %4").arg(seg.straatnaam, seg.wijkcode, seg.lettercombinatie, seg.plaatsnaam),
                         {{QStringLiteral("at"), i}}});
        }
        const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken straat"), rows,
                                                          platform::editorValue(street).toString());
        if (chosen.isEmpty())
            return;
        const shell::StreetSegment seg = segments.value(chosen.value(QStringLiteral("at")).toInt());
        platform::setEditorValue(street, seg.straatnaam);
        platform::setEditorValue(city, seg.plaatsnaam);
        platform::setEditorValue(postcode, seg.wijkcode + QLatin1Char(' ') + seg.lettercombinatie);
    } catch (...) {
        platform::handleException(this);
    }
}

QVariantMap TFTerminalLocaties::newRow() const { return newTerminalAccount(m_company, centralSoapHost()); }

void TFTerminalLocaties::afterInsert()
{
    Tabs->setCurrentIndex(0);
    if (QWidget *e = editor(QStringLiteral("ter_code")))
        e->setFocus();
}

void TFTerminalLocaties::showRow(const QVariantMap &row)
{
    MaintenanceForm::showRow(row);
    showMirelta();
    for (const QString &column : {QStringLiteral("ter_wagen"), QStringLiteral("ter_chauffeur")})
        m_acceptedLinks.insert(column, row.value(column));
    const int wagId = row.value(QStringLiteral("ter_wagen")).toInt();
    Imei->setText(wagId > 0 ? m_db.scalar(QStringLiteral("select wag_imei from wagens where wag_id = :w and wag_bdr_id = :c"),
                                          {{QStringLiteral(":w"), wagId}, {QStringLiteral(":c"), m_company}})
                                  .toString()
                            : QString());
    const bool stored = row.value(QStringLiteral("ter_id")).toInt() > 0;
    BtnVernieuwen->setEnabled(stored);
    BtnVerzenden->setEnabled(!driverEmail(row.value(QStringLiteral("ter_chauffeur")).toInt()).isEmpty());
}

std::optional<platform::StoreRefusal> TFTerminalLocaties::checkRow(QVariantMap &row)
{
    if (const std::optional<QString> why = checkTerminalAccount(row))
        return platform::StoreRefusal{*why};
    if (isInserting())
        if (const std::optional<QString> why = blockedForNewAccount(m_db, m_company, row))
            return platform::StoreRefusal{*why, platform::MessageKind::Warning, QStringLiteral("AANDACHT")};
    return std::nullopt;
}

QString TFTerminalLocaties::driverEmail(int chfId) const
{
    if (chfId <= 0)
        return {};
    return m_db.scalar(QStringLiteral("select chf_email from chauffeurs where chf_id = :d and chf_bdr_id = :c"),
                       {{QStringLiteral(":d"), chfId}, {QStringLiteral(":c"), m_company}})
        .toString()
        .trimmed();
}

void TFTerminalLocaties::ZoekenDebiteur()
{
    platform::ItemRequest request{QStringLiteral("Zoeken"), QStringLiteral("Voer de naam in"), {}, 0, false};
    QList<QVariantMap> rows;
    QSqlQuery q = m_db.exec(QStringLiteral("select rei_id, rei_naam, rei_actief, adr_straat, adr_huisnummer, adr_toevoeging,"
                                           " adr_postcode, adr_stad, adr_land from reizigers"
                                           " left join adressen on adr_id = rei_primair"
                                           " where rei_bdr_id = :c order by rei_naam"),
                            {{QStringLiteral(":c"), m_company}});
    while (q.next()) {
        request.items << QStringLiteral("%1 (%2)").arg(q.value(1).toString()).arg(q.value(0).toInt());
        rows.append({{QStringLiteral("ter_debiteur"), q.value(0)}, {QStringLiteral("actief"), q.value(2)},
                     {QStringLiteral("ter_straat"), q.value(3)}, {QStringLiteral("ter_nummer"), q.value(4)},
                     {QStringLiteral("ter_huisnummer_toevoeging"), q.value(5)}, {QStringLiteral("ter_postcode"), q.value(6)},
                     {QStringLiteral("ter_stad"), q.value(7)}, {QStringLiteral("ter_land"), q.value(8)}});
    }
    const std::optional<QString> chosen = platform::askItem(this, request);
    const qsizetype at = chosen ? request.items.indexOf(*chosen) : -1;
    if (at < 0)
        return;
    QVariantMap debtor = rows.at(at);
    if (isInserting() && debtor.take(QStringLiteral("actief")).toInt() != 1) {
        showBlocked();
        return;
    }
    debtor.remove(QStringLiteral("actief"));
    for (auto it = debtor.constBegin(); it != debtor.constEnd(); ++it)
        if (QWidget *e = editor(it.key()))
            platform::setEditorValue(e, it.value());
}

void TFTerminalLocaties::GenereerPincode()
{
    const int terId = currentKey().toInt();
    if (terId <= 0)
        return;
    const QString answer = generateInstallationPin(m_db, m_company, terId);
    if (answer == QStringLiteral("SUCCES"))
        Openen();
    else
        shell::host().ZorvanPOPUP(QStringLiteral("SOAP bericht:"), answer);
}

void TFTerminalLocaties::PushTest()
{
    const QVariantMap row = currentRow();
    AppAccount account;
    account.ter_soort = row.value(QStringLiteral("ter_soort")).toInt();
    account.ter_token = row.value(QStringLiteral("ter_token")).toString();
    account.ter_android_token = row.value(QStringLiteral("ter_android_token")).toString();
    const PushTarget target = accountTarget(account);
    const bool phone = account.ter_soort >= terminalkind::Iphone && account.ter_soort <= terminalkind::WindowsPhone;
    const PushResult result = phone && !target.isEmpty() ? sendPush(Testbericht->text(), target) : PushResult{};
    shell::host().ZorvanPOPUP(QStringLiteral("Kavri Zorvan notificatie dienst"),
                              result.delivered ? QStringLiteral("Bericht met succes verzonden")
                                               : QStringLiteral("Fout waargenomen tijdens verzenden bericht"));
}

void TFTerminalLocaties::Vernieuwen()
{
    const QVariant key = currentKey();
    if (key.toInt() <= 0)
        return;
    renewAccessKey(m_db, m_company, key.toInt());
    Openen();
    locateKey(key);
}

void TFTerminalLocaties::VerzendenChauffeur()
{
    const QVariantMap row = currentRow();
    const QString email = driverEmail(row.value(QStringLiteral("ter_chauffeur")).toInt());
    if (email.isEmpty())
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u deze accountgegevens nu te verzenden aan de chauffeur?"), kMailCaption))
        return;
    messaging::MailService mail = messaging::mailService(this);
    TerminalMailData data;
    data.sender = mail.settings().profile1.postnaam;
    data.ter_code = row.value(QStringLiteral("ter_code")).toString();
    data.ter_inlognaam = row.value(QStringLiteral("ter_inlognaam")).toString();
    data.ter_paswoord = row.value(QStringLiteral("ter_paswoord")).toString();
    QSqlQuery v = m_db.exec(QStringLiteral("select wag_zoeker, wag_imei from wagens where wag_id = :w and wag_bdr_id = :c"),
                            {{QStringLiteral(":w"), row.value(QStringLiteral("ter_wagen")).toInt()}, {QStringLiteral(":c"), m_company}});
    if (v.next()) {
        data.wag_zoeker = v.value(0).toString();
        data.wag_imei = v.value(1).toString();
    }
    // The success message only after a mail that really went out; a failure is in the log.
    if (mail.sendDocument(0, {email}, QStringLiteral("Accountgegevens Kavri Zorvan Business Suite"), terminalAccountMail(data), {}))
        platform::information(this, QStringLiteral("De gegevens werden verzonden per email aan ") + email.toLower(),
                              QStringLiteral("Status verzenden gegevens"));
    else
        platform::warning(this, QStringLiteral("De gegevens konden niet verzonden worden per email aan ") + email.toLower(),
                          QStringLiteral("Status verzenden gegevens"));
}

std::optional<TFTerminalLocaties::Template> TFTerminalLocaties::chosenTemplate() const
{
    const int id = StandaardEmail->currentData().toInt();
    if (id <= 0)
        return std::nullopt;
    QSqlQuery q = m_db.exec(QStringLiteral("select ema_tekst, ema_omschrijving from email where ema_id = :id and ema_bdr_id = :c"),
                            {{QStringLiteral(":id"), id}, {QStringLiteral(":c"), m_company}});
    if (!q.next())
        return std::nullopt;
    return Template{q.value(0).toString(), q.value(1).toString()};
}

bool TFTerminalLocaties::sendMirelta(const QVariantMap &account, const Template &t, bool silent)
{
    const QString text = fillMireltaTemplate(t.text, account, shell::session().Gebruiker.Gebruikersnaam,
                                             QDateTime::currentDateTime());
    return messaging::mailService(this).StuurEmailMirelta(text, t.subject, account.value(QStringLiteral("ter_email_mirelta")).toString(),
                                                          account.value(QStringLiteral("ter_omschrijving")).toString(), silent);
}

void TFTerminalLocaties::VerzendenMirelta()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de Mirelta accountgegevens te verzenden?"), kMailCaption))
        return;
    const QVariantMap row = currentRow();
    if (row.value(QStringLiteral("ter_email_mirelta")).toString().isEmpty()) {
        platform::checkFailed(this, QStringLiteral("Voer een geldig email adres in voor deze terminal"));
        return;
    }
    if (row.value(QStringLiteral("ter_sub_id")).toInt() <= 0) {
        platform::checkFailed(this, QStringLiteral("Voer een geldige subcentrale in voor deze terminal"));
        return;
    }
    const std::optional<Template> t = chosenTemplate();
    if (!t) {
        platform::checkFailed(this, QStringLiteral("Selecteer een standaard email bericht voor deze terminal"));
        return;
    }
    sendMirelta(row, *t, false);
}

void TFTerminalLocaties::VerzendenAlleMirelta()
{
    if (!platform::askYesNo(this, QStringLiteral("Wenst u iedereen Mirelta accountgegevens te verzenden?"), kMailCaption))
        return;
    const std::optional<Template> t = chosenTemplate();
    if (!t)
        return;
    for (int i = 0; i < rowCount(); ++i) {
        moveTo(i);
        const QVariantMap row = currentRow();
        if (row.value(QStringLiteral("ter_email_mirelta")).toString().isEmpty() || row.value(QStringLiteral("ter_sub_id")).toInt() <= 0)
            continue;
        // A failed mail is reported by the mail service; the others still go.
        sendMirelta(row, *t, true);
    }
}

} // namespace vehiclecomm
