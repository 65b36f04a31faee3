// The shell's small maintenance lists: their new rows, their store checks and what they show,
// on the program's own tables.
#include <shell/lists/frmAnywhere.h>
#include <shell/lists/frmExterneGebruikers.h>
#include <shell/lists/frmHtmlOnderhoud.h>
#include <shell/lists/frmPortaalInstellingen.h>
#include <shell/lists/listrules.h>
#include <shell/lists/frmMaintenanceLists.h>

#include <programfixture.h>

#include <platform/db.h>
#include <platform/passwords.h>
#include <platform/ui/formkit.h>
#include <platform/ui/webview.h>
#include <shell/host/messaginghooks.h>

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabWidget>
#include <gtest/gtest.h>

using testsupport::ProgramTest;

namespace {

class ListsTest : public ProgramTest {
protected:
    void set(platform::MaintenanceForm &form, const char *column, const QVariant &value)
    {
        platform::setEditorValue(form.editor(QString::fromLatin1(column)), value);
    }
    QVariant value(platform::MaintenanceForm &form, const char *column)
    {
        return platform::editorValue(form.editor(QString::fromLatin1(column)));
    }
    QString lastMessage() const { return program.prompts.lastText(); }
    int count(const QString &sql) { return db().scalar(sql).toInt(); }
};

} // namespace

TEST_P(ListsTest, AStandardRemarkNeedsADescriptionAndATextAndTakesTheDescriptionAsText)
{
    shell::TFOpmerkingen form(db());
    ASSERT_TRUE(form.insertRow());
    EXPECT_EQ(value(form, "opm_omschrijving").toString(), QString());
    EXPECT_FALSE(form.post());
    EXPECT_EQ(lastMessage(), "Voer een geldige omschrijving in voor dit bericht");
    EXPECT_EQ(program.prompts.messages.back().caption, "Informatie");
    set(form, "opm_omschrijving", QStringLiteral("Rolstoel"));
    set(form, "opm_tekst", QString());
    EXPECT_FALSE(form.post());
    EXPECT_EQ(lastMessage(), "Voer een geldige tekst in voor dit bericht");
    EXPECT_TRUE(form.isInserting());   // the refused row stays as typed
    form.OmschrijvingExit();
    EXPECT_EQ(value(form, "opm_tekst").toString(), "Rolstoel");
    ASSERT_TRUE(form.post());
    EXPECT_EQ(count("select count(*) from opmerkingen where opm_tekst = 'Rolstoel'"), 1);
}

TEST_P(ListsTest, AWorkBookletNeedsANumberAndBelongsToTheActiveCompany)
{
    const int other = program.addCompany(QStringLiteral("Ander bedrijf"));
    db().exec(QStringLiteral("insert into werkmappen (wer_bdr_id, wer_mapnummer) values (:b, 'VREEMD')"),
              {{QStringLiteral(":b"), other}});
    shell::TFWerkmappen form(db(), program.company());
    EXPECT_EQ(form.rowCount(), 0);
    ASSERT_TRUE(form.insertRow());
    EXPECT_EQ(value(form, "wer_registratie").toDate(), QDate::currentDate());
    EXPECT_EQ(value(form, "wer_uitgiftedatum").toDate(), QDate::currentDate());
    EXPECT_FALSE(form.post());
    EXPECT_EQ(lastMessage(), "Voer geldig nummer in voor het werkboekje en probeer opnieuw");
    EXPECT_EQ(program.prompts.messages.back().caption, "Onderhoud werkmap");
    set(form, "wer_mapnummer", QStringLiteral("WB-17"));
    form.MapnummerExit();
    EXPECT_EQ(value(form, "wer_map_omschrijving").toString(), "WB-17");
    ASSERT_TRUE(form.post());
    EXPECT_EQ(form.currentRow().value("wer_mapnummer").toString(), "WB-17");
    EXPECT_EQ(count(QStringLiteral("select wer_bdr_id from werkmappen where wer_mapnummer = 'WB-17'")),
              program.company());
}

TEST_P(ListsTest, ANewScreenFilterIsTheActiveStandardFilter)
{
    shell::TFSchermfilters form(db(), program.company(), program.user());
    ASSERT_TRUE(form.insertRow());
    EXPECT_EQ(value(form, "rfi_omschrijving").toString(), "Standaardfilter");
    EXPECT_EQ(value(form, "rfi_tekst").toString(), "(pla_combineren=1)");
    EXPECT_EQ(value(form, "rfi_actief").toInt(), 1);
    ASSERT_TRUE(form.post());
    EXPECT_EQ(count("select count(*) from ritfilters where rfi_actief = 1 and rfi_tekst = '(pla_combineren=1)'"), 1);
}

// The condition is SQL the dispatch screen runs: an administrator may change it, to a
// condition that prepares on the ride table; nobody else changes it.
TEST_P(ListsTest, OnlyAnAdministratorChangesAFilterConditionAndOnlyToOneThatPrepares)
{
    struct Case {
        const char *condition;
        bool stored;
    };
    const Case cases[] = {{"(pla_combineren=1) and pla_bedrag > 10", true},
                          {"pla_bestaatniet = 1", false},
                          {"1=1); delete from planning; --", false},
                          {"pla_combineren = 1 or", false},
                          {"", false}};
    shell::TFSchermfilters admin(db(), program.company(), program.user());
    ASSERT_TRUE(admin.mayEditCondition());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.condition);
        program.prompts.messages.clear();
        ASSERT_TRUE(admin.insertRow());
        set(admin, "rfi_tekst", QString::fromLatin1(c.condition));
        EXPECT_EQ(admin.post(), c.stored);
        EXPECT_EQ(program.prompts.messages.size(), c.stored ? 0u : 1u);
        admin.cancel();
    }
    EXPECT_EQ(count("select count(*) from ritfilters"), 1);

    db().exec(QStringLiteral("update portaal set por_beheersoftware = 0 where por_id = :id"),
              {{QStringLiteral(":id"), program.user()}});
    shell::TFSchermfilters user(db(), program.company(), program.user());
    EXPECT_FALSE(user.mayEditCondition());
    EXPECT_TRUE(qobject_cast<QPlainTextEdit *>(user.editor("rfi_tekst"))->isReadOnly());
    ASSERT_EQ(user.rowCount(), 1);
    user.moveTo(0);
    set(user, "rfi_tekst", QStringLiteral("(1=1)"));
    EXPECT_FALSE(user.post());
    EXPECT_EQ(lastMessage(), "Alleen een beheerder kan het filter van het rittenscherm wijzigen");
    user.cancel();
    set(user, "rfi_omschrijving", QStringLiteral("Duurdere ritten"));
    EXPECT_TRUE(user.post());
    EXPECT_EQ(count("select count(*) from ritfilters where rfi_omschrijving = 'Duurdere ritten'"
                    " and rfi_tekst = '(pla_combineren=1) and pla_bedrag > 10'"),
              1);
}

TEST_P(ListsTest, TheTaskPlannerListsTheLatestExecutionFirstWithItsStatus)
{
    db().exec(QStringLiteral("insert into taakplanner (taa_omschrijving, taa_actief, taa_uitvoeren)"
                             " values ('oud', 0, :oud), ('nieuw', 1, :nieuw)"),
              {{QStringLiteral(":oud"), QDateTime(QDate(2026, 1, 1), QTime(8, 0))},
               {QStringLiteral(":nieuw"), QDateTime(QDate(2026, 3, 1), QTime(8, 0))}});
    shell::TFTaakplanner form(db(), program.user());
    ASSERT_EQ(form.rowCount(), 2);
    EXPECT_EQ(form.model()->value(0, "taa_omschrijving").toString(), "nieuw");
    EXPECT_EQ(form.model()->index(0, 0).data().toString(), "Wachtend");
    EXPECT_EQ(form.model()->index(1, 0).data().toString(), "Afgewerkt");
    ASSERT_TRUE(form.insertRow());
    ASSERT_TRUE(form.post());
    QSqlQuery q = db().exec(QStringLiteral("select taa_interval, taa_herhalen, taa_gebruiker, taa_soort, taa_actief, taa_rit"
                                           " from taakplanner where taa_omschrijving = 'Standaard taak'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_EQ(q.value(2).toInt(), program.user());
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_EQ(q.value(5).toInt(), 0);
}

TEST_P(ListsTest, TheSystemLogIsReadOnlyAndColoursItsTypes)
{
    const int other = program.addCompany(QStringLiteral("Ander bedrijf"));
    db().exec(QStringLiteral("insert into berichten (ber_bedrijf, ber_omschrijving, ber_type) values"
                             " (:eigen, 'fout', 1), (:ander, 'elders', 0)"),
              {{QStringLiteral(":eigen"), program.company()}, {QStringLiteral(":ander"), other}});
    shell::TFLogboekSysteem form(db(), program.company());
    EXPECT_EQ(form.rowCount(), 1);
    EXPECT_FALSE(form.insertRow());
    EXPECT_EQ(shell::TFLogboekSysteem::typeColour(1), QColor(Qt::red));
    EXPECT_FALSE(shell::TFLogboekSysteem::typeColour(2).isValid());
    EXPECT_EQ(shell::TFLogboekSysteem::typeColour(6), QColor(Qt::yellow));
}

TEST_P(ListsTest, AWebPageShowsItsHtmlAndUndockingGivesAMaximisedWindow)
{
    db().exec(QStringLiteral("insert into webpagina (web_omschrijving, web_tekst) values ('A', '<p>een</p>'),"
                             " ('B', '<p>twee</p>')"));
    QWidget host;
    auto *form = new shell::TFhtml(db());
    form->setDocking([&host](QWidget *f) { f->setParent(&host); });
    form->moveTo(1);
    EXPECT_EQ(form->shownHtml(), "<p>twee</p>");
    form->Dock();
    EXPECT_FALSE(form->BtnDock->isEnabled());
    EXPECT_TRUE(form->BtnUnDock->isEnabled());
    form->UnDock();
    EXPECT_TRUE(form->isMaximized() || form->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_TRUE(form->BtnDock->isEnabled());
    delete form;
}

TEST_P(ListsTest, ANewHtmlTextIsDutchAndTheBrowserShowsIt)
{
    shell::TFHtmlOnderhoud dialog(db());
    shell::HtmlTexts *texts = dialog.texts();
    ASSERT_TRUE(texts->insertRow());
    EXPECT_EQ(value(*texts, "htm_taal").toString(), "nl");
    set(*texts, "htm_omschrijving", QStringLiteral("Welkom"));
    set(*texts, "htm_tekst", QStringLiteral("<h1>Welkom</h1>"));
    ASSERT_TRUE(texts->post());
    texts->Pages->setCurrentWidget(texts->Browser);
    EXPECT_EQ(texts->browserHtml(), "<h1>Welkom</h1>");
    EXPECT_EQ(count("select count(*) from html where htm_taal = 'nl'"), 1);
}

TEST_P(ListsTest, TheMobileAppSettingsOfACompanyStartOnceWithTheirDefaults)
{
    const QVariantMap row = shell::anywhereRow(db(), program.company());
    EXPECT_EQ(row.value("any_geo_timer_lokaal").toInt(), 15);
    EXPECT_EQ(row.value("any_geo_timer_netwerk").toInt(), 60);
    EXPECT_EQ(row.value("any_ritaanvraag").toInt(), 1);
    EXPECT_EQ(row.value("any_inplannen").toInt(), 1);
    EXPECT_EQ(row.value("any_luchthavens").toInt(), 0);
    EXPECT_EQ(shell::anywhereRow(db(), program.company()).value("any_id"), row.value("any_id"));
    EXPECT_EQ(count("select count(*) from anywhere"), 1);

    // A change is kept with "SLUITEN"; closing the window otherwise drops it.
    {
        shell::TFAnywhere dialog(db(), program.company());
        dialog.editor("any_luchthavens")->setCurrentIndex(dialog.editor("any_luchthavens")->findData(1));
        dialog.reject();
    }
    EXPECT_EQ(count("select any_luchthavens from anywhere"), 0);
    shell::TFAnywhere dialog(db(), program.company());
    dialog.editor("any_geo_timer_netwerk")->setCurrentIndex(dialog.editor("any_geo_timer_netwerk")->findData(300));
    dialog.SluitenClick();
    EXPECT_EQ(count("select any_geo_timer_netwerk from anywhere"), 300);
    EXPECT_EQ(count("select count(*) from anywhere"), 1);
}

TEST_P(ListsTest, PortalSettingsAreStoredOnlyWithOpslaan)
{
    // Also for a company whose constants were never opened.
    db().exec(QStringLiteral("delete from constanten where con_bdr_id = :b"), {{QStringLiteral(":b"), program.company()}});
    shell::TFPortaalInstellingen form(db(), program.company(), program.folder());
    platform::setEditorValue(form.editor("con_portaal_titel"), QStringLiteral("Boek uw taxi"));
    platform::setEditorValue(form.editor("con_portaal_actief"), 1);
    form.Annuleren();
    EXPECT_FALSE(form.isEditing());
    EXPECT_NE(platform::editorValue(form.editor("con_portaal_titel")).toString(), "Boek uw taxi");
    platform::setEditorValue(form.editor("con_portaal_titel"), QStringLiteral("Boek uw taxi"));
    platform::setEditorValue(form.editor("con_portaal_actief"), 1);
    ASSERT_TRUE(form.Opslaan());
    EXPECT_EQ(count(QStringLiteral("select count(*) from constanten where con_portaal_titel = 'Boek uw taxi'"
                                   " and con_portaal_actief = 1 and con_bdr_id = %1").arg(program.company())),
              1);
}

// The flight service's API key is a secret like its password: masked on the page.
TEST_P(ListsTest, PortalSettingsMaskTheKeysAndPasswords)
{
    shell::TFPortaalInstellingen form(db(), program.company(), program.folder());
    for (const char *column : {"con_flightaware_api", "con_flightaware_paswoord", "con_portaal_payment_wachtwoord"}) {
        auto *edit = qobject_cast<QLineEdit *>(form.editor(column));
        ASSERT_NE(edit, nullptr) << column;
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << column;
    }
    EXPECT_EQ(qobject_cast<QLineEdit *>(form.editor("con_flightaware_user"))->echoMode(), QLineEdit::Normal);
}

TEST_P(ListsTest, APortalPageButtonOffersTheActivePagesOfItsLanguage)
{
    db().exec(QStringLiteral("insert into html (htm_omschrijving, htm_taal, htm_actief) values"
                             " ('Home', 'uk', 1), ('Thuis', 'nl', 1), ('Old', 'uk', 0)"));
    shell::TFPortaalInstellingen form(db(), program.company(), program.folder());
    program.prompts.itemAnswers.push_back(std::nullopt);
    form.choosePage(QStringLiteral("con_portaal_uk_item_m1"), QStringLiteral("uk"));
    ASSERT_EQ(program.prompts.items.size(), 1u);
    EXPECT_EQ(program.prompts.items[0].items, QStringList{"Home"});
    EXPECT_FALSE(form.isEditing());
    program.prompts.itemAnswers.push_back(QStringLiteral("Home"));
    form.choosePage(QStringLiteral("con_portaal_uk_item_m1"), QStringLiteral("uk"));
    const QString key = db().scalar(QStringLiteral("select htm_id from html where htm_omschrijving = 'Home'")).toString();
    EXPECT_EQ(platform::editorValue(form.editor("con_portaal_uk_item_m1")).toString(), key);
    EXPECT_TRUE(form.isEditing());
}

// A new external user needs only a name and an address: login and password are generated, the
// password from a secure source, shown once and stored as a hash.
TEST_P(ListsTest, ANewExternalUserGetsAGeneratedLoginAndAHashedPassword)
{
    shell::TFExterneGebruikers form(db(), program.company());
    shell::ExternalUsers &users = *form.users();
    ASSERT_TRUE(users.insertRow());
    const QString login = value(users, "poe_inlognaam").toString();
    const QString password = users.Wachtwoord->text();
    EXPECT_TRUE(login.startsWith("EXTG"));
    EXPECT_GE(login.size(), 5);
    EXPECT_TRUE(login.endsWith(QStringLiteral("%1").arg(QDate::currentDate().day(), 2, 10, QLatin1Char('0'))));
    EXPECT_GE(password.size(), 5);
    EXPECT_TRUE(users.WachtwoordGetoond->text().contains(password));
    EXPECT_NE(shell::newExternalPassword(), shell::newExternalPassword());

    EXPECT_FALSE(users.post());
    EXPECT_EQ(lastMessage(), "Voer een geldig email adres in en probeer opnieuw");
    set(users, "poe_emailadres", QStringLiteral("a@b.nl"));
    EXPECT_FALSE(users.post());
    EXPECT_EQ(lastMessage(), "Voer een geldige naam in en probeer opnieuw");
    set(users, "poe_naam", QStringLiteral("Jansen"));
    ASSERT_TRUE(users.post());
    const QString stored = db().scalar("select poe_wachtwoord from portaalextern where poe_naam = 'Jansen'").toString();
    EXPECT_TRUE(platform::isPasswordHash(stored));
    EXPECT_TRUE(platform::verifyPassword(stored, password));
    EXPECT_TRUE(users.WachtwoordGetoond->text().isEmpty()) << "shown once";
    EXPECT_EQ(users.knownPassword(users.currentKey()), password);

    // A short login name, or a short new password, is refused; an empty one keeps the stored hash.
    set(users, "poe_inlognaam", QStringLiteral("abcd"));
    EXPECT_FALSE(users.post());
    EXPECT_EQ(lastMessage(), "Voer een geldige inlognaam in en probeer opnieuw");
    set(users, "poe_inlognaam", QStringLiteral("jansen"));
    users.Wachtwoord->setText(QStringLiteral("1234"));
    EXPECT_FALSE(users.post());
    EXPECT_EQ(lastMessage(), "Voer een geldig wachtwoord in en probeer opnieuw");
    users.Wachtwoord->clear();
    ASSERT_TRUE(users.post());
    EXPECT_EQ(db().scalar("select poe_wachtwoord from portaalextern where poe_naam = 'Jansen'").toString(), stored);
}

// The account data go out with a new password, which replaces the stored one only once the
// SMS or the mail went out: a message that failed never locks the user out.
TEST_P(ListsTest, AccountDataChangeThePasswordOnlyOnceTheyWentOut)
{
    const QString oldHash = platform::hashPassword(QStringLiteral("Oud-Wachtwoord-1"));
    const qint64 id = db().insert(
        "insert into portaalextern (poe_bdr_id, poe_naam, poe_inlognaam, poe_wachtwoord, poe_emailadres, poe_gsm)"
        " values (:b, 'Jansen', 'jansen1', :h, 'Jansen@Voorbeeld.NL', '0612345678') returning poe_id",
        {{":b", program.company()}, {":h", oldHash}});
    const auto stored = [&] {
        return db().scalar("select poe_wachtwoord from portaalextern where poe_id = :id", {{":id", id}}).toString();
    };
    shell::MessagingHooks &hooks = shell::messagingHooks();
    const shell::MessagingHooks saved = hooks;
    const auto restore = qScopeGuard([&] { hooks = saved; });
    bool goesOut = false;
    QStringList texts;
    QList<shell::MessagingHooks::AccountMail> mails;
    hooks.VerzendenSMSViaGateway = [&](const QString &text, const QString &) {
        texts << text;
        return goesOut;
    };
    hooks.sendAccountMail = [&](QWidget *, const shell::MessagingHooks::AccountMail &m) -> std::optional<QString> {
        mails << m;
        return goesOut ? std::optional(m.address) : std::nullopt;
    };
    shell::TFExterneGebruikers form(db(), program.company());

    program.prompts.answers.push_back(platform::Button::Yes);
    form.VerzendenSMSClick();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(stored(), oldHash) << "a refused SMS changed the password";
    form.VerzendenEmailClick();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].externalUser, id);
    EXPECT_EQ(mails[0].address, QStringLiteral("Jansen@Voorbeeld.NL"));
    EXPECT_FALSE(mails[0].password.isEmpty());
    EXPECT_EQ(stored(), oldHash) << "a mail not sent changed the password";

    goesOut = true;
    form.VerzendenEmailClick();
    ASSERT_EQ(mails.size(), 2);
    EXPECT_TRUE(platform::verifyPassword(stored(), mails[1].password));
    EXPECT_EQ(lastMessage(), QStringLiteral("De gegevens werden verzonden per email aan jansen@voorbeeld.nl"));

    // Now known in this window, the same password goes by SMS and the stored one stays.
    const QString hash = stored();
    program.prompts.answers.push_back(platform::Button::Yes);
    form.VerzendenSMSClick();
    EXPECT_TRUE(texts.last().contains(mails[1].password));
    EXPECT_EQ(stored(), hash);
}

TEST_P(ListsTest, ALocationRightNeedsALocationAndRunsThirtyDays)
{
    db().exec(QStringLiteral("insert into portaalextern (poe_bdr_id, poe_naam, poe_inlognaam) values (:b, 'Jansen', 'jansen')"),
              {{QStringLiteral(":b"), program.company()}});
    shell::TFExterneGebruikers form(db(), program.company());
    shell::ExternalUserLocations &rights = *form.locations();
    ASSERT_TRUE(rights.insertRow());
    EXPECT_EQ(value(rights, "wpe_start").toDate(), QDate::currentDate());
    EXPECT_EQ(value(rights, "wpe_einde").toDate(), QDate::currentDate().addDays(30));
    EXPECT_FALSE(rights.post());
    EXPECT_EQ(lastMessage(), "Voer een geldige locatie in en probeer opnieuw");

    // Deleting the user asks nothing; the rights stay in their table.
    db().exec(QStringLiteral("insert into woonhuizenportaalextern (wpe_poe_id, wpe_loc_id) values (:p, 5)"),
              {{QStringLiteral(":p"), form.users()->currentKey()}});
    program.prompts.messages.clear();
    form.users()->deleteRow();
    EXPECT_TRUE(program.prompts.messages.empty());
    EXPECT_EQ(count("select count(*) from portaalextern"), 0);
    EXPECT_EQ(count("select count(*) from woonhuizenportaalextern"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ListsTest, testsupport::engines(), testsupport::engineName);
