#include <shell/company/companylists.h>
#include <shell/company/frmBedrijf.h>
#include <shell/company/frmConstanten.h>
#include <shell/host/messaginghooks.h>
#include <shell/services.h>
#include <shell/users/frmGebruikers.h>
#include <shell/users/rights.h>

#include <platform/passwords.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <programfixture.h>

#include <QComboBox>
#include <QTabWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QLineEdit>
#include <QLocale>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QApplication>
#include <QScopeGuard>
#include <gtest/gtest.h>

using namespace shell;

namespace {

class CompanyFormsTest : public testsupport::ProgramTest {
protected:
    platform::PromptRecorder &messages = program.prompts;

    // A second company, active in the session, with an address for its reports.
    int filiaal()
    {
        const int id = program.addCompany("Filiaal");
        db().exec("update bedrijven set bdr_email = 'info@x.nl' where bdr_id = :b", {{":b", id}});
        program.switchCompany(id);
        return id;
    }
    static void set(platform::MaintenanceForm *form, const char *column, const QVariant &value)
    {
        QWidget *editor = form->editor(column);
        ASSERT_NE(editor, nullptr) << column;
        platform::setEditorValue(editor, value);
    }
};

} // namespace

TEST_P(CompanyFormsTest, ConstantsRowIsMadeOnceAndServicePasswordsAreMasked)
{
    const int company = filiaal();
    db().exec("delete from constanten where con_bdr_id = :b", {{":b", company}});
    {
        TFConstanten form;
        form.FormShow();
        EXPECT_EQ(form.value("con_sms_afzender").toString(), "ZORVAN");
        for (const char *secret : {"con_sms_wachtwoord", "con_achmea_wachtwoord", "con_regio_wachtwoord",
                                   "con_regio_wachtwoordb", "con_vindola_paswoord"}) {
            auto *edit = qobject_cast<QLineEdit *>(form.editor(secret));
            ASSERT_NE(edit, nullptr) << secret;
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << secret;
        }
    }
    TFConstanten again;
    again.FormShow();
    EXPECT_EQ(db().scalar("select count(*) from constanten where con_bdr_id = :b", {{":b", company}}).toInt(), 1);
    EXPECT_EQ(db().scalar("select count(*) from constanten").toInt(), 2);
}

TEST_P(CompanyFormsTest, MapCentreIsGeocodedAndPostedWithPoints)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QString asked;
    shell::owners().geocode = [&](const QString &address) -> std::optional<std::pair<double, double>> {
        asked = address;
        return std::pair<double, double>(52.37, 4.89);
    };
    TFConstanten form;
    form.FormShow();
    messages.textAnswers = {QString("Dam 1 Amsterdam")};
    form.BtnZoekenCentreClick();
    QLocale::setDefault(previous);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0].caption, "Opzoeken centreerpunt");
    EXPECT_EQ(messages.texts[0].prompt, "Adres:");
    EXPECT_EQ(asked, "Dam+1+Amsterdam");
    EXPECT_EQ(db().scalar("select con_map_center from constanten where con_bdr_id = :b", {{":b", program.company()}})
                  .toString(),
              "52.37,4.89");
    EXPECT_EQ(session().constants().text("con_map_center"), "52.37,4.89") << "the session reads the posted row";
}

TEST_P(CompanyFormsTest, RosterColourIsStoredOnlyWhileEditing)
{
    TFConstanten form;
    form.FormShow();
    program.prompts.colourAnswers = {QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)};
    form.pickRosterColour("con_standaard_kleur");
    EXPECT_TRUE(form.value("con_standaard_kleur").isNull());
    form.edit();
    form.pickRosterColour("con_standaard_kleur");
    ASSERT_TRUE(form.post());
    EXPECT_EQ(program.prompts.colours.size(), 2u);
    EXPECT_EQ(db().scalar("select con_standaard_kleur from constanten where con_bdr_id = :b", {{":b", program.company()}})
                  .toInt(),
              0x563412) << "red in the lowest byte, as the roster tables keep colours";
}

TEST_P(CompanyFormsTest, GaragePostcodeNeedsDigitsLettersAndANumber)
{
    TFConstanten form;
    form.FormShow();
    form.setValue("con_vertrekpostcode", "1234");
    form.setValue("con_vertreknummer", "12");
    form.OphaalpostcodeDblClick();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Ongeldige combinatie postcode / huisnummer");
    EXPECT_EQ(messages.messages[0].caption, "Informatie");
}

TEST_P(CompanyFormsTest, GarageStreetIsPickedFromTheCitysStreets)
{
    for (const char *street : {"Neude", "Oudegracht"})
        db().exec("insert into straten (str_straatnaam, str_wijkcode, str_lettercombinatie, str_plaatsnaam,"
                  " str_huisnr_van, str_huisnr_tm) values (:s, '3512', 'AD', 'Utrecht', 1, 99)",
                  {{":s", street}});
    db().exec("insert into straten (str_straatnaam, str_plaatsnaam) values ('Damrak', 'Amsterdam')");
    TFConstanten form;
    form.FormShow();
    form.setValue("con_vertrekstad", "utrecht");
    form.setValue("con_vertrekstraat", "Oude");
    messages.itemAnswers = {QString("Oudegracht  3512 AD  1-99")};
    form.OphaaladresDblClick();
    ASSERT_EQ(messages.items.size(), 1u);
    EXPECT_EQ(messages.items[0].items, (QStringList{"Neude  3512 AD  1-99", "Oudegracht  3512 AD  1-99"}))
        << "only the streets of the city, compared without regard to case";
    EXPECT_EQ(messages.items[0].current, 1) << "the row of the street typed";
    EXPECT_EQ(form.value("con_vertrekstad").toString(), "Utrecht");
    EXPECT_EQ(form.value("con_vertrekpostcode").toString(), "3512 AD");
}

TEST_P(CompanyFormsTest, ComplaintCategoryRefusalsAndSave)
{
    const int company = filiaal();
    const qint64 chef = db().insert("insert into portaal (por_inlogcode, por_paswoord, por_naam, por_groep, por_bedrijf)"
                                    " values ('chef', 'x', 'Chef', 500, :b) returning por_id",
                                    {{":b", company}});
    db().exec("insert into portaal (por_inlogcode, por_paswoord, por_naam, por_groep, por_bedrijf)"
              " values ('ander', 'x', 'Ander bedrijf', 500, :b)",
              {{":b", program.company()}});
    TFConstanten form;
    form.FormShow();
    ComplaintCategories *c = form.complaints();
    ASSERT_NE(c, nullptr);
    auto *receivers = qobject_cast<QComboBox *>(c->editor("klp_ontvanger"));
    ASSERT_EQ(receivers->count(), 2) << "the empty choice and the company's own responsible user";

    ASSERT_TRUE(c->insertRow());
    set(c, "klp_omschrijving", "Bejegening");
    set(c, "klp_ontvanger", chef);
    EXPECT_FALSE(c->post());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Voer een geldige ID in en probeer opnieuw");
    EXPECT_EQ(messages.messages[0].caption, "Controle gegevens");
    EXPECT_EQ(messages.messages[0].kind, platform::MessageKind::Information);
    set(c, "klp_id", 4);
    set(c, "klp_ontvanger", 0);
    EXPECT_FALSE(c->post());
    EXPECT_EQ(messages.lastText(), "Voer een geldige verantwoordelijke in en probeer opnieuw");
    set(c, "klp_ontvanger", chef);
    ASSERT_TRUE(c->post());
    EXPECT_EQ(c->rowCount(), 1);
    EXPECT_EQ(c->model()->index(0, 3).data().toString(), "Chef");
    EXPECT_EQ(db().scalar("select klp_bdr_id from klachtenportaal where klp_id = 4").toInt(), company);
}

TEST_P(CompanyFormsTest, ColourRuleTakesTheChosenColourAsHex)
{
    TFConstanten form;
    form.FormShow();
    ColourRules *filters = form.colourRules(1);
    ASSERT_NE(filters, nullptr);
    ASSERT_TRUE(filters->insertRow());
    set(filters, "kpf_vor_id", "P");
    program.prompts.colourAnswers = {QColor(0xff, 0x80, 0x00)};
    filters->pickColour(false);
    ASSERT_TRUE(filters->post());
    platform::expectColumns(db(), "kleurenperfilter", "kpf_vor_id = 'P'", {},
                            {{"kpf_code", "ff8000"}, {"kpf_tekst", ""}, {"kpf_regel", 0}});
}

TEST_P(CompanyFormsTest, CompanyFormEditsTheActiveCompany)
{
    const int company = filiaal();
    TFBedrijf form;
    EXPECT_EQ(form.value("bdr_bedrijfsnaam").toString(), "Filiaal");
    auto *password = qobject_cast<QLineEdit *>(form.editor("bdr_smtp_web_paswoord1"));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);

    form.setValue("bdr_bedrijfsnaam", "");
    EXPECT_FALSE(form.saveCompany());
    EXPECT_EQ(messages.lastText(), "Voer een geldige bedrijfsnaam in");
    EXPECT_EQ(messages.messages.back().caption, "Informatie");
    form.setValue("bdr_bedrijfsnaam", "Filiaal Zuid");
    form.setValue("bdr_smtp_server", "smtp.filiaal.nl");
    form.setValue("bdr_vervaldagen", 14);
    ASSERT_TRUE(form.saveCompany());
    // The session mails and bills with what was saved, without a new log-in.
    EXPECT_EQ(session().mailAccount(1).smtpServer, "smtp.filiaal.nl");
    EXPECT_EQ(session().companyRow().bdr_bedrijfsnaam, "Filiaal Zuid");
    EXPECT_EQ(session().facVervaldagen, 14);
    EXPECT_EQ(db().scalar("select bdr_bedrijfsnaam from bedrijven where bdr_id = :b", {{":b", company}}).toString(),
              "Filiaal Zuid");
    EXPECT_EQ(db().scalar("select bdr_bedrijfsnaam from bedrijven where bdr_id = :b", {{":b", program.company()}})
                  .toString(),
              "Taxi Centrale");
    ASSERT_NE(form.users(), nullptr);
    EXPECT_EQ(form.users()->rowCount(), 0) << "the users tab lists the active company's users only";
}

TEST_P(CompanyFormsTest, IbanIsUpperCasedAndAnInvalidOneWarned)
{
    TFBedrijf form;
    form.setValue("bdr_bankrelatie", "nl92abna0417164300");
    form.ibanExit();
    EXPECT_EQ(form.value("bdr_bankrelatie").toString(), "NL92ABNA0417164300");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].kind, platform::MessageKind::Warning);
    EXPECT_EQ(messages.messages[0].text, "Ongeldig IBAN. Controlenummer komt niet overeen.");
}

TEST_P(CompanyFormsTest, ReportParametersWaitForTheSavedReport)
{
    filiaal();
    TFBedrijf form;
    TransparencyReports *reports = form.reports();
    ASSERT_NE(reports, nullptr);
    ASSERT_TRUE(reports->insertRow());
    EXPECT_FALSE(form.newParameter());
    ASSERT_TRUE(reports->post());
    ASSERT_EQ(db().scalar("select count(*) from transparantie").toInt(), 1);
    EXPECT_EQ(db().scalar("select tra_email_1 from transparantie").toString(), "info@x.nl");
    EXPECT_EQ(db().scalar("select tra_dagen from transparantie").toInt(), 7);
    set(reports, "tra_dagen", 14);
    EXPECT_FALSE(form.newParameter()) << "not while the report is being edited";
    ASSERT_TRUE(reports->post());
    EXPECT_TRUE(form.newParameter());
    ASSERT_TRUE(form.parameters()->post());
    EXPECT_EQ(db().scalar("select count(*) from transparantieparams").toInt(), 1);

    messages.answers = {platform::Button::Yes};
    reports->deleteRow();
    EXPECT_EQ(messages.lastText(), "Wenst u deze gegevens te verwijderen in de database?");
    EXPECT_EQ(messages.messages.back().caption, "Verwijderen gegevens");
    EXPECT_EQ(db().scalar("select count(*) from transparantie").toInt(), 0);
    EXPECT_EQ(db().scalar("select count(*) from transparantieparams").toInt(), 0);
}

TEST_P(CompanyFormsTest, BookingClientWithoutTariffIsRefused)
{
    TFBedrijf form;
    BookingClients *clients = form.clients();
    ASSERT_TRUE(clients->insertRow());
    set(clients, "tcl_sleutel", "KEY");
    EXPECT_FALSE(clients->post());
    EXPECT_EQ(messages.lastText(), "Voer een geldige tariefcode in en probeer opnieuw");
    EXPECT_EQ(messages.messages.back().caption, "Controle gegevens");
    EXPECT_TRUE(clients->isInserting()) << "the refused row stays in edit";
    set(clients, "tcl_tariefcode", 3);
    set(clients, "tcl_debiteur", 9);
    ASSERT_TRUE(clients->post());
    EXPECT_EQ(db().scalar("select tcl_tekst_type from kavrinetclient").toInt(), 1);
    EXPECT_EQ(db().scalar("select tcl_debiteur from kavrinetclient").toInt(), 9);
}

// A key is a secret wherever it is shown: masked in its editor, whatever kind of field shows
// it, and in the list no more than filled.
TEST_P(CompanyFormsTest, KeysAreMaskedInTheEditorAndTheList)
{
    TFBedrijf form;
    BookingClients *clients = form.clients();
    ASSERT_TRUE(clients->insertRow());
    set(clients, "tcl_sleutel", "KEY");
    set(clients, "tcl_tariefcode", 3);
    set(clients, "tcl_debiteur", 9);
    ASSERT_TRUE(clients->post());
    auto *key = qobject_cast<QLineEdit *>(clients->editor("tcl_sleutel"));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);
    EXPECT_EQ(key->text(), "KEY") << "the value itself is kept for the program";
    const QAbstractItemModel *list = clients->model();
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->headerData(0, Qt::Horizontal).toString(), "Sleutel");
    EXPECT_EQ(list->index(0, 0).data().toString(), QString(6, QChar(0x2022)));
    auto *pin = qobject_cast<QLineEdit *>(form.editor("bdr_pincode"));
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->echoMode(), QLineEdit::Password);
    EXPECT_EQ(qobject_cast<QLineEdit *>(form.editor("bdr_yosid"))->echoMode(), QLineEdit::Normal);
}

TEST_P(CompanyFormsTest, ClosingWithAChangedStreetAsksToSaveOrDiscard)
{
    const auto street = [this] {
        return db().scalar("select bdr_straat from bedrijven where bdr_id = :b", {{":b", program.company()}}).toString();
    };
    const auto typeStreet = [](TFBedrijf *form, const QString &text) {
        auto *edit = qobject_cast<QLineEdit *>(form->editor("bdr_straat"));
        edit->clear();
        QTest::keyClicks(edit, text);
    };
    {   // Unchanged: closes without a question.
        QPointer<TFBedrijf> form = new TFBedrijf;
        form->show();
        EXPECT_TRUE(form->close());
        EXPECT_TRUE(messages.messages.empty());
    }
    QPointer<TFBedrijf> form = new TFBedrijf;
    form->show();
    typeStreet(form, "Stationsplein");
    messages.answers = {platform::Button::Cancel};
    EXPECT_FALSE(form->close());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, kUnsavedQuestion);
    EXPECT_TRUE(form->isVisible()) << "Annuleren keeps the form and what was typed";
    EXPECT_EQ(qobject_cast<QLineEdit *>(form->editor("bdr_straat"))->text(), "Stationsplein");

    messages.answers = {platform::Button::Save};
    EXPECT_TRUE(form->close());
    EXPECT_EQ(street(), "Stationsplein");

    form = new TFBedrijf;
    form->show();
    typeStreet(form, "Ergens anders");
    ASSERT_TRUE(form->blocks()->insertRow());
    messages.answers = {platform::Button::Discard};
    EXPECT_TRUE(form->close());
    EXPECT_EQ(street(), "Stationsplein");
    EXPECT_EQ(db().scalar("select count(*) from zwartelijst").toInt(), 0);
}

TEST_P(CompanyFormsTest, TheIbanWarningComesOnceAndAnEmptyBlockIsRefused)
{
    TFBedrijf form;
    form.setValue("bdr_bankrelatie", "NL92ABNA0417164300");
    form.ibanExit();
    form.ibanExit();   // leaving the BIC, or the focus back from the box
    EXPECT_EQ(messages.messages.size(), 1u);
    form.setValue("bdr_bankrelatie", "NL92ABNA0417164301");
    form.ibanExit();
    EXPECT_EQ(messages.messages.size(), 2u) << "another wrong IBAN is warned about again";

    messages.messages.clear();
    BlockList *blocks = form.blocks();
    ASSERT_TRUE(blocks->insertRow());
    EXPECT_FALSE(blocks->post());
    EXPECT_EQ(messages.lastText(), "Voer een geldige sleutel in en probeer opnieuw");
    EXPECT_EQ(messages.messages.back().caption, "Controle gegevens");
    EXPECT_EQ(db().scalar("select count(*) from zwartelijst").toInt(), 0);
    set(blocks, "zwa_sleutel", "0612345678");
    ASSERT_TRUE(blocks->post());
    EXPECT_EQ(db().scalar("select zwa_sleutel from zwartelijst").toString(), "0612345678");
}

TEST_P(CompanyFormsTest, KavrinetClientsShowCaptionsNamesAndChoiceLists)
{
    const qint64 tariff = db().insert("insert into bedrijfstarieven (bta_bdr_id, bta_omschrijving) values (:b, 'Stadstarief')"
                                      " returning bta_id", {{":b", program.company()}});
    TFBedrijf form;
    BookingClients *clients = form.clients();
    auto *filter = qobject_cast<platform::ValueCombo *>(clients->editor("tcl_filter"));
    ASSERT_NE(filter, nullptr) << "the filter letter is chosen from a list";
    EXPECT_EQ(filter->count(), 2 + 26 + 10);
    for (const char *column : {"tcl_tekst_type", "tcl_actief", "tcl_debiteur", "tcl_tariefcode"})
        EXPECT_NE(qobject_cast<QComboBox *>(clients->editor(column)), nullptr) << column;
    ASSERT_TRUE(clients->insertRow());
    set(clients, "tcl_sleutel", "KEY");
    set(clients, "tcl_filter", "B");
    set(clients, "tcl_tariefcode", tariff);
    set(clients, "tcl_debiteur", 9);
    ASSERT_TRUE(clients->post());
    EXPECT_EQ(db().scalar("select tcl_filter from kavrinetclient").toString(), "B");
    QStringList headers;
    for (int c = 0; c < clients->model()->columnCount(); ++c)
        headers << clients->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Sleutel", "Filter", "Boeken", "Debiteur", "Tarief"}));
    EXPECT_EQ(clients->model()->data(clients->model()->index(0, 4)).toString(), "Stadstarief");
    EXPECT_EQ(clients->model()->data(clients->model()->index(0, 2)).toString(), "Boeken toegestaan");
}

TEST_P(CompanyFormsTest, PercentagesTakeTheDecimalCommaAndPointAlike)
{
    struct Typed { const char *text; double stored; };
    for (const Typed &t : {Typed{"2,5", 2.5}, Typed{"2.5", 2.5}, Typed{"1.234,5", 1234.5}, Typed{"12", 12.0}}) {
        TFConstanten form;
        form.FormShow();
        form.edit();
        auto *field = qobject_cast<platform::DecimalField *>(form.editor("con_cor_perc_km"));
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClicks(field, t.text);
        QTest::keyClick(field, Qt::Key_Tab);
        field->interpretText();
        ASSERT_TRUE(form.post()) << t.text;
        EXPECT_DOUBLE_EQ(db().scalar("select con_cor_perc_km from constanten where con_bdr_id = :b",
                                     {{":b", program.company()}}).toDouble(),
                         t.stored)
            << t.text;
    }
    TFConstanten form;
    form.FormShow();
    auto *field = qobject_cast<platform::DecimalField *>(form.editor("con_cor_perc_km"));
    EXPECT_EQ(field->text(), "12,00") << "shown the Dutch way";

    platform::DateTimeField date;
    date.setFieldValue(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    EXPECT_EQ(date.text(), "14-12-2026 09:30");

    // An empty column shows an empty field, stays empty, and typing starts from today.
    date.setFieldValue(QVariant());
    EXPECT_TRUE(date.text().trimmed().isEmpty()) << date.text().toStdString();
    EXPECT_TRUE(date.fieldValue().isNull());
    QTest::keyClick(&date, Qt::Key_1);
    EXPECT_EQ(date.fieldValue().toDateTime().date().year(), QDate::currentDate().year());
}

TEST_P(CompanyFormsTest, UsersAreAddedOnTheCompanyFormsUsersTab)
{
    QPointer<TFBedrijf> form = showBedrijf();
    TFGebruikers *tab = form->users();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->model()->headerData(0, Qt::Horizontal).toString(), "Naam");
    QStringList pages;
    for (int i = 0; i < tab->Tabs->count(); ++i)
        pages << tab->Tabs->tabText(i);
    EXPECT_EQ(pages, (QStringList{"Informatie", "Toegang", "Rol", "Berichten", "Communicatie", "Identificatie"}));

    tab->NieuwClick();
    QTest::keyClicks(tab->por_naam, "Marieke");
    QTest::keyClicks(tab->por_inlogcode, "marieke");
    QTest::keyClicks(tab->por_paswoord, "Welkom-01");
    ASSERT_TRUE(tab->OpslaanClick()) << messages.lastText().toStdString();
    const QVariantMap row = portaalRow(db(), int(tab->currentId()));
    EXPECT_EQ(row["por_naam"].toString(), "Marieke");
    EXPECT_EQ(row["por_bedrijf"].toInt(), program.company());
    EXPECT_EQ(row["por_actief"].toInt(), 1);
    EXPECT_TRUE(platform::verifyPassword(row["por_paswoord"].toString(), "Welkom-01"));

    // A changed name is saved with the close of the form.
    tab->por_naam->clear();
    QTest::keyClicks(tab->por_naam, "Marieke de Vries");
    messages.answers = {platform::Button::Save};
    EXPECT_TRUE(form->close());
    EXPECT_EQ(portaalRow(db(), row["por_id"].toInt())["por_naam"].toString(), "Marieke de Vries");

    messages.messages.clear();
    TFGebruikers again(db());
    again.Openen(program.company(), program.user());
    QString opened;
    QTimer::singleShot(0, [&opened] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            opened = m->windowTitle();
            m->close();
        }
    });
    again.BtnExterneGebruikers->click();
    EXPECT_EQ(opened, "Externe gebruikers");
}

// "Verzenden" sends the user's account data through messaging's account mail, after its question;
// the mail carries the password only when this window set it.
TEST_P(CompanyFormsTest, VerzendenMailsTheAccountDataThroughMessaging)
{
    MessagingHooks &hooks = messagingHooks();
    const MessagingHooks saved = hooks;
    const auto restore = qScopeGuard([&] { hooks = saved; });
    QList<MessagingHooks::AccountMail> mails;
    bool goesOut = false;
    hooks.sendAccountMail = [&](QWidget *, const MessagingHooks::AccountMail &m) -> std::optional<QString> {
        mails << m;
        return goesOut ? std::optional(m.address) : std::nullopt;
    };
    TFGebruikers tab(db());
    tab.Openen(program.company(), program.user());
    tab.NieuwClick();
    QTest::keyClicks(tab.por_naam, "Marieke");
    QTest::keyClicks(tab.por_inlogcode, "marieke");
    QTest::keyClicks(tab.por_paswoord, "Welkom-01");
    QTest::keyClicks(tab.por_email, "Marieke@Taxi.NL");
    ASSERT_TRUE(tab.OpslaanClick()) << messages.lastText().toStdString();
    const int id = int(tab.currentId());

    messages.answers = {platform::Button::No};
    tab.VerzendenClick();
    EXPECT_EQ(messages.lastText(), "Wenst u deze accountgegevens nu te verzenden aan de gebruiker?");
    EXPECT_EQ(messages.messages.back().caption, "Accountgegevens verzenden per email");
    EXPECT_TRUE(mails.isEmpty());

    messages.answers = {platform::Button::Yes};
    tab.VerzendenClick();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].account, id);
    EXPECT_EQ(mails[0].externalUser, 0);
    EXPECT_EQ(mails[0].address, "Marieke@Taxi.NL");
    EXPECT_EQ(mails[0].name, "Marieke");
    EXPECT_EQ(mails[0].password, "Welkom-01");
    EXPECT_EQ(messages.lastText(), "Wenst u deze accountgegevens nu te verzenden aan de gebruiker?") << "nothing went out";

    goesOut = true;
    messages.answers = {platform::Button::Yes};
    tab.VerzendenClick();
    EXPECT_EQ(messages.lastText(), "De gegevens werden verzonden per email aan marieke@taxi.nl");
    EXPECT_EQ(messages.messages.back().caption, "Status verzenden gegevens");

    // Another window never saw the password: the mail carries the login only.
    TFGebruikers other(db());
    other.Openen(program.company(), program.user());
    ASSERT_TRUE(other.locateKey(id));
    messages.answers = {platform::Button::Yes};
    other.VerzendenClick();
    ASSERT_EQ(mails.size(), 3);
    EXPECT_EQ(mails[2].account, id);
    EXPECT_TRUE(mails[2].password.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanyFormsTest, testsupport::engines(), testsupport::engineName);
