// The debtor screen and the debtor search as a user meets them: opened from the main window's
// command, driven offscreen, every message read back.
#include <invoicing/debtors/frmDebiteuren.h>
#include <invoicing/debtors/frmDossiers.h>
#include <invoicing/debtors/frmZoekenDebiteur.h>
#include <invoicing/debtors/tabs/frmDebtorHistoryPages.h>
#include <invoicing/services.h>

#include <shell/services.h>

#include <platform/db.h>
#include <platform/ui/formkit.h>

#include <programfixture.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace invoicing;

namespace {

class DebtorScreenTest : public testsupport::ProgramTest {
protected:
    void TearDown() override
    {
        if (FDebiteuren)
            delete FDebiteuren.data();
    }

    TFDebiteuren &open()
    {
        const shell::Command *command = shell::commandRegistry().find("actStamDebiteuren");
        EXPECT_TRUE(command);
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        command->open(context);
        EXPECT_TRUE(FDebiteuren);
        return *FDebiteuren;
    }

    void type(TFDebiteuren &screen, const char *column, const QVariant &value)
    {
        platform::setEditorValue(screen.editor(QLatin1String(column)), value);
    }

    // A new debtor made on the screen; its key.
    int make(TFDebiteuren &screen, const QString &name)
    {
        EXPECT_TRUE(screen.insertRow());
        type(screen, "rei_naam", name);
        EXPECT_TRUE(screen.post()) << qPrintable(program.prompts.lastText());
        return screen.currentKey().toInt();
    }

    void addAddress(TFDebiteuren &screen, const QString &street, const QString &phone)
    {
        ASSERT_TRUE(screen.adressen->insertRow());
        platform::setEditorValue(screen.adressen->editor("adr_straat"), street);
        platform::setEditorValue(screen.adressen->editor("adr_stad"), QStringLiteral("Utrecht"));
        platform::setEditorValue(screen.adressen->editor("adr_telefoon"), phone);
        ASSERT_TRUE(screen.adressen->post()) << qPrintable(program.prompts.lastText());
    }
};

TEST_P(DebtorScreenTest, NewDebtorIsNumberedStoredAndFoundAgain)
{
    TFDebiteuren &screen = open();
    bool movements = false;
    for (const QPushButton *b : screen.findChildren<QPushButton *>())
        if (b->text() == "Vervoersbewegingen")
            movements = b->toolTip() == "Vervoersbewegingen per reiziger";
    EXPECT_TRUE(movements) << "the button names the transport movements per traveller";
    const int first = make(screen, "Vermeulen");
    EXPECT_EQ(screen.currentRow().value("rei_kavri").toInt(), 1);
    EXPECT_EQ(screen.currentRow().value("rei_zoeknaam").toString(), "Vermeulen");
    EXPECT_EQ(db().scalar("select rei_p from reizigers where rei_id = :r", {{":r", first}}).toInt(), 1);
    const int second = make(screen, "Aalbers");
    EXPECT_EQ(screen.currentKey().toInt(), second);
    EXPECT_EQ(screen.currentRow().value("rei_kavri").toInt(), 2);

    // A name of blanks is refused in the box the checks use, and the row stays new.
    ASSERT_TRUE(screen.insertRow());
    type(screen, "rei_naam", "   ");
    EXPECT_FALSE(screen.post());
    ASSERT_FALSE(program.prompts.messages.empty());
    EXPECT_EQ(program.prompts.messages.back().text, "Voer een geldige debiteurnaam in en probeer opnieuw");
    EXPECT_EQ(program.prompts.messages.back().caption, "Controle gegevens");
    EXPECT_TRUE(screen.isInserting());
    screen.cancel();

    // Leaving the name editor of a new debtor fills search code and salutation, once.
    ASSERT_TRUE(screen.insertRow());
    type(screen, "rei_naam", "Vermeulen");
    screen.NaamVerlaten();
    EXPECT_EQ(screen.text("rei_zoekcode"), "Verme");
    EXPECT_EQ(screen.text("rei_aanhefnaam"), "Vermeulen");
    type(screen, "rei_naam", "Anders");
    screen.NaamVerlaten();
    EXPECT_EQ(screen.text("rei_aanhefnaam"), "Vermeulen");
    screen.cancel();
}

// A debtor that invoices or rides still name is kept; one that nothing names is deleted.
TEST_P(DebtorScreenTest, ADebtorWithAnInvoiceOrARideIsNotDeleted)
{
    TFDebiteuren &screen = open();
    const int billed = make(screen, "Vermeulen");
    db().exec("insert into opdrachten (opd_bdr_id, opd_reiziger, opd_factuur_mut, opd_order_mut) values (:c, :r, 0, 0)",
              {{":c", program.company()}, {":r", billed}});
    const int driven = make(screen, "Aalbers");
    db().exec("insert into planning (pla_bdr_id, pla_reiziger) values (:c, :r)",
              {{":c", program.company()}, {":r", driven}});
    const int unused = make(screen, "Claassen");
    const auto count = [this](int rei) {
        return db().scalar("select count(*) from reizigers where rei_id = :r", {{":r", rei}}).toInt();
    };
    for (const int rei : {billed, driven, unused}) {
        ASSERT_TRUE(screen.locateKey(rei));
        program.prompts.answers.push_back(platform::Button::Yes);
        screen.deleteRow();
        EXPECT_EQ(count(rei), rei == unused ? 0 : 1);
        EXPECT_EQ(program.prompts.lastText(), rei == unused ? QString("Wenst u deze debiteur te verwijderen in de database?")
                                                            : kDebtorInUse);
    }
}

// Deleting the home and invoice address hands both to the address left; deleting that one too
// leaves the debtor without, never pointing at an address that is gone.
TEST_P(DebtorScreenTest, ADeletedAddressIsNoLongerTheDebtorsHomeOrInvoiceAddress)
{
    TFDebiteuren &screen = open();
    const int rei = make(screen, "Vermeulen");
    addAddress(screen, "Markt", "");
    addAddress(screen, "Kerkstraat", "");
    const auto pointers = [&] {
        QSqlQuery q = db().exec("select rei_primair, rei_secundair from reizigers where rei_id = :r", {{":r", rei}});
        return q.next() ? std::pair{q.value(0).toInt(), q.value(1).toInt()} : std::pair{-1, -1};
    };
    const int second = db().scalar("select max(adr_id) from adressen where adr_rei_id = :r", {{":r", rei}}).toInt();
    const int first = pointers().first;
    ASSERT_NE(first, second);
    ASSERT_TRUE(screen.adressen->locateKey(first));
    program.prompts.answers.push_back(platform::Button::Yes);
    screen.adressen->deleteRow();
    EXPECT_EQ(pointers(), (std::pair{second, second}));
    EXPECT_EQ(screen.currentRow().value("rei_primair").toInt(), second);

    ASSERT_TRUE(screen.adressen->locateKey(second));
    program.prompts.answers.push_back(platform::Button::Yes);
    screen.adressen->deleteRow();
    EXPECT_EQ(pointers(), (std::pair{0, 0}));
    // Storing the debtor afterwards does not bring the deleted address back.
    type(screen, "rei_naam", "Vermeulen-de Vries");
    ASSERT_TRUE(screen.post()) << qPrintable(program.prompts.lastText());
    EXPECT_EQ(pointers(), (std::pair{0, 0}));
}

TEST_P(DebtorScreenTest, TheListReadsItsOwnColumnsAndEachDebtorIsShownWhole)
{
    TFDebiteuren &screen = open();
    const int first = make(screen, "Aalbers");
    const int second = make(screen, "Bakker");
    db().exec("update reizigers set rei_email = 'a@klant.nl' where rei_id = :r", {{":r", first}});
    db().exec("update reizigers set rei_email = 'b@klant.nl' where rei_id = :r", {{":r", second}});
    screen.Actualiseren();
    EXPECT_FALSE(screen.model()->records().fields.contains("rei_email")) << "the list reads only what it shows";
    ASSERT_TRUE(screen.locateKey(first));
    EXPECT_EQ(screen.text("rei_email"), "a@klant.nl");
    ASSERT_TRUE(screen.locateKey(second));
    EXPECT_EQ(screen.text("rei_email"), "b@klant.nl");
    EXPECT_EQ(screen.currentRow().value("rei_naam").toString(), "Bakker");

    // What the screen stores is what it shows afterwards, and the other debtor keeps its own.
    type(screen, "rei_email", "nieuw@klant.nl");
    ASSERT_TRUE(screen.post()) << qPrintable(program.prompts.lastText());
    EXPECT_EQ(screen.currentRow().value("rei_email").toString(), "nieuw@klant.nl");
    ASSERT_TRUE(screen.locateKey(first));
    EXPECT_EQ(screen.text("rei_email"), "a@klant.nl");
}

// The pages beside the list are made when the user first chooses them, and then show the
// debtor the list stands on, also after moving to another.
TEST_P(DebtorScreenTest, APageBesideTheListIsMadeWhenChosenAndFollowsTheCurrentDebtor)
{
    TFDebiteuren &screen = open();
    const int moving = make(screen, "Aalbers");
    const int still = make(screen, "Bakker");
    db().exec("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id, vpd_actief, vpd_combineren,"
              " vpd_begeleiding, vpd_oprekening) values (:r, 'P', 1, 0, 0, 0)",
              {{":r", moving}});
    screen.show();
    ASSERT_TRUE(screen.locateKey(still));
    EXPECT_TRUE(screen.findChildren<TransportModeList *>().isEmpty()) << "a page not chosen is not made";
    EXPECT_TRUE(screen.findChildren<RidesPage *>().isEmpty());
    ASSERT_TRUE(screen.locateKey(moving));

    const auto choose = [](QTabWidget *tabs, const QString &caption) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == caption)
                tabs->setCurrentIndex(i);
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()), caption);
    };
    choose(screen.info, "Vervoersvormen");
    const QList<TransportModeList *> made = screen.findChildren<TransportModeList *>();
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made.front()->isVisible());
    EXPECT_EQ(made.front()->rowCount(), 1) << "made on the debtor the list stands on";
    ASSERT_TRUE(screen.locateKey(still));
    EXPECT_EQ(made.front()->rowCount(), 0);
    ASSERT_TRUE(screen.locateKey(moving));
    EXPECT_EQ(made.front()->rowCount(), 1);
    EXPECT_EQ(screen.vervoersvormen(), made.front()) << "made once";

    // A page asked for before it is chosen is made on the current debtor too.
    EXPECT_EQ(screen.machtigingen()->rowCount(), 0);
    choose(screen.pages, "Machtigingen");
    EXPECT_TRUE(screen.machtigingen()->isVisible());
    EXPECT_TRUE(screen.findChildren<RidesPage *>().isEmpty());

    // A page that cannot be made says so, the screen stays, and the page is made when it is
    // chosen again.
    db().execScript("alter table contactenperreiziger rename to contacten_weg");
    const size_t told = program.prompts.messages.size();
    choose(screen.pages, "Informatie");
    choose(screen.info, "Contactpersonen");
    db().execScript("alter table contacten_weg rename to contactenperreiziger");
    EXPECT_GT(program.prompts.messages.size(), told) << "the failure is told";
    EXPECT_EQ(screen.currentKey().toInt(), moving);
    choose(screen.info, "Gegevens");
    choose(screen.info, "Contactpersonen");
    ASSERT_EQ(screen.findChildren<ContactList *>().size(), 1);
    EXPECT_TRUE(screen.findChildren<ContactList *>().front()->isVisible());
}

TEST_P(DebtorScreenTest, FirstAddressBecomesHomeAndInvoiceAddressAndCallingNeedsItsPhone)
{
    TFDebiteuren &screen = open();
    // A child row of an unsaved debtor is refused with the task dialog.
    ASSERT_TRUE(screen.insertRow());
    type(screen, "rei_naam", "Jansen");
    EXPECT_FALSE(screen.adressen->insertRow());
    ASSERT_EQ(program.prompts.taskDialogs.size(), 1u);
    EXPECT_EQ(program.prompts.taskDialogs.back().mainText, "Waarschuwing");
    ASSERT_TRUE(screen.post());
    const int rei = screen.currentKey().toInt();

    addAddress(screen, "Kerkstraat", "");
    const int adr = db().scalar("select adr_id from adressen where adr_rei_id = :r", {{":r", rei}}).toInt();
    EXPECT_EQ(db().scalar("select rei_primair from reizigers where rei_id = :r", {{":r", rei}}).toInt(), adr);
    EXPECT_EQ(db().scalar("select rei_secundair from reizigers where rei_id = :r", {{":r", rei}}).toInt(), adr);
    EXPECT_EQ(screen.currentKey().toInt(), rei);

    type(screen, "rei_bellen", 1);
    EXPECT_FALSE(screen.post());
    EXPECT_EQ(program.prompts.lastText(), "Verplicht bellen ingeschakeld maar er is geen telefoonnummer");
}

TEST_P(DebtorScreenTest, AnAddressFoundByThePostcodeRegisterTakesItsPlaceAsTheCity)
{
    TFDebiteuren &screen = open();
    make(screen, "Jansen");
    addAddress(screen, "Kerkstraat", "");
    shell::OwnerServices &o = shell::owners();
    const auto savedStreets = o.streetByPostcode;
    const auto savedService = o.postcodeService;
    o.streetByPostcode = [](platform::Db &, const QString &, const QString &, int) -> std::optional<shell::StreetFound> {
        return std::nullopt;
    };
    QString asked;
    o.postcodeService = [&](QWidget *, const QString &postcode, bool) {
        asked = postcode;
        return shell::PostcodeAnswer{true, "Dorpsstraat", "Houten", "'t Goy"};
    };
    const bool wasOnline = shell::session().Zorvan.Online;
    shell::session().Zorvan.Online = true;
    platform::setEditorValue(screen.adressen->editor("adr_postcode"), "3997mb");
    platform::setEditorValue(screen.adressen->editor("adr_huisnummer"), "7");
    screen.adressen->Postcode();
    shell::session().Zorvan.Online = wasOnline;
    o.streetByPostcode = savedStreets;
    o.postcodeService = savedService;
    EXPECT_EQ(asked, "3997MB7");
    EXPECT_EQ(platform::editorValue(screen.adressen->editor("adr_postcode")).toString(), "3997 MB");
    EXPECT_EQ(platform::editorValue(screen.adressen->editor("adr_straat")).toString(), "Dorpsstraat");
    EXPECT_EQ(platform::editorValue(screen.adressen->editor("adr_stad")).toString(), "'t Goy");
}

TEST_P(DebtorScreenTest, FiltersCombineAndTheSearchMenuFindsInactiveDebtors)
{
    TFDebiteuren &screen = open();
    make(screen, "Bakker");
    const int inactive = make(screen, "Cornelis");
    make(screen, "Dekker");
    db().exec("update reizigers set rei_actief = 0 where rei_id = :r", {{":r", inactive}});
    screen.setActiveFilter(ActiveFilter::Inactive);
    screen.setAlphabetTab(0);   // ABC
    ASSERT_EQ(screen.rowCount(), 1);
    EXPECT_EQ(screen.currentKey().toInt(), inactive);
    screen.setAlphabetTab(9);   // Alles keeps the active filter
    EXPECT_EQ(screen.rowCount(), 1);

    // Searching by number lists every debtor; one that the list leaves out does not move it.
    screen.setActiveFilter(ActiveFilter::Active);
    const int shown = screen.currentKey().toInt();
    program.prompts.itemAnswers.push_back(QStringLiteral("2 | Cornelis | "));
    screen.Zoeken(TFDebiteuren::MenuSearch::Number);
    ASSERT_FALSE(program.prompts.items.empty());
    EXPECT_EQ(program.prompts.items.back().items.size(), 3);
    EXPECT_EQ(screen.currentKey().toInt(), shown);
}

TEST_P(DebtorScreenTest, HealthCareModeNeedsAnInsurerAndIsDiscardedWithout)
{
    TFDebiteuren &screen = open();
    make(screen, "Zorg");
    ASSERT_TRUE(screen.vervoersvormen()->insertRow());
    platform::setEditorValue(screen.vervoersvormen()->editor("vpd_vor_id"), QStringLiteral("Z"));
    EXPECT_FALSE(screen.vervoersvormen()->post());
    EXPECT_EQ(program.prompts.lastText(), "Foutieve vervoersvorm, geen geldige zorgverzekeraar aanwezig");
    EXPECT_FALSE(screen.vervoersvormen()->isInserting());
    EXPECT_EQ(db().scalar("select count(*) from vervoersvormenperdebiteur").toInt(), 0);
}

// A new office has no transport forms yet: the empty list, and the refusal of a mode without
// one, say where they are made; the mode waits in the list until one is chosen.
TEST_P(DebtorScreenTest, AModeWithoutATransportFormSaysWhereTheFormsAreMade)
{
    TFDebiteuren &screen = open();
    make(screen, "Nieuw");
    ASSERT_TRUE(screen.vervoersvormen()->insertRow());
    auto *forms = qobject_cast<QComboBox *>(screen.vervoersvormen()->editor("vpd_vor_id"));
    ASSERT_NE(forms, nullptr);
    EXPECT_EQ(forms->currentIndex() < 0 ? forms->placeholderText() : forms->currentText(), kNoTransportForms);
    EXPECT_FALSE(screen.vervoersvormen()->post());
    EXPECT_EQ(program.prompts.lastText(), kNoTransportMode);
    EXPECT_TRUE(screen.vervoersvormen()->isInserting());
}

TEST_P(DebtorScreenTest, PortalAccountIsShownOnceAndRefusedTwice)
{
    TFDebiteuren &screen = open();
    make(screen, "Portaal");
    type(screen, "rei_email", "klant@example.org");
    ASSERT_TRUE(screen.post());
    program.prompts.answers = {platform::Button::Yes};
    screen.Klantenaccount();
    EXPECT_TRUE(program.prompts.lastText().startsWith("Inlogaccount voor deze klant werd aangemaakt"));
    EXPECT_TRUE(program.prompts.lastText().contains("Wachtwoord: "));
    program.prompts.answers = {platform::Button::Yes};
    screen.Klantenaccount();
    EXPECT_EQ(program.prompts.lastText(), "Inlogaccount voor deze klant bestaat reeds");
}

TEST_P(DebtorScreenTest, SearchDialogMovesFromTheThirdCharacterAndHandsBackTheChoice)
{
    TFDebiteuren &screen = open();
    const int bakker = make(screen, "Bakker");
    make(screen, "Bakkum");
    const int inactive = make(screen, "Slaper");
    db().exec("update reizigers set rei_actief = 0, rei_bedrijfsnaam = 'Nachtrust BV' where rei_id = :r", {{":r", inactive}});

    TFZoekenDebiteur dialog(db(), program.company());
    dialog.show();
    ASSERT_EQ(dialog.model->rowCount(), 2);
    QTest::keyClicks(dialog.Zoeker, "Bakku");
    EXPECT_EQ(dialog.model->row(dialog.Grid->currentIndex().row()).naam, "Bakkum");
    dialog.Zoeker->clear();
    QTest::keyClicks(dialog.Zoeker, "ba");
    dialog.Grid->setCurrentIndex(dialog.model->index(0, 0));
    dialog.Selecteren();
    EXPECT_EQ(dialog.result().value("rei_id").toInt(), bakker);
    EXPECT_TRUE(dialog.result().contains("rei_primair"));
    EXPECT_FALSE(dialog.result().contains("rei_zoeknaam"));

    TFZoekenDebiteur wildcard(db(), program.company());
    wildcard.show();
    wildcard.Zoeker->setText("nachtrust");
    wildcard.ZoekenWildcard();
    ASSERT_EQ(wildcard.model->rowCount(), 1);
    QTest::keyClick(wildcard.Zoeker, Qt::Key_Return);
    EXPECT_EQ(wildcard.result().value("rei_id").toInt(), inactive);
    EXPECT_EQ(wildcard.result().value("rei_zoeknaam").toString(), "Slaper");

    // Through the main window's service: the window's answer reaches the hand-over fields.
    QTimer::singleShot(0, [] {
        if (FZoekenDebiteur)
            FZoekenDebiteur->Afbreken();
    });
    EXPECT_EQ(Zoeknaardebiteur(7), 0);
    QTimer::singleShot(0, [] {
        if (FZoekenDebiteur)
            FZoekenDebiteur->close();
    });
    EXPECT_EQ(Zoeknaardebiteur(7), 7);
}

TEST_P(DebtorScreenTest, DossiersStartWithTheDebtorsPayingPartyAndCheckTheirTexts)
{
    TFDebiteuren &screen = open();
    const int rei = make(screen, "Dossierhouder");
    TFDossiers dossiers(db(), program.company(), rei, rei);
    ASSERT_TRUE(dossiers.insertRow());
    platform::setEditorValue(dossiers.editor("dos_sub_omschrijving"), QString());
    EXPECT_FALSE(dossiers.post());
    EXPECT_EQ(program.prompts.lastText(), "Het invoeren van een omschrijving is verplicht");
    platform::setEditorValue(dossiers.editor("dos_sub_omschrijving"), QStringLiteral("Verhuizing"));
    ASSERT_TRUE(dossiers.post());
    EXPECT_TRUE(dossiers.currentRow().value("dos_omschrijving").toString().startsWith("ZRV-"));
    EXPECT_EQ(dossiers.currentRow().value("dos_betalende").toInt(), rei);
    EXPECT_FALSE(dossiers.pages->isTabVisible(dossiers.pages->indexOf(dossiers.BetalendePagina)));
}

INSTANTIATE_TEST_SUITE_P(Engines, DebtorScreenTest, testsupport::engines(), testsupport::engineName);

} // namespace
