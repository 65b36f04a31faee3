// The commands of the debtor screen as a user gives them: the screen opened by its menu command,
// docked, each button or menu entry clicked, and what it stores and says read back.
#include <invoicing/debtors/frmDebiteuren.h>
#include <invoicing/debtors/tabs/frmDebtorHistoryPages.h>

#include <intake/request/frmRitaanvraagVerkort.h>
#include <intake/request/ridevalues.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/ui/formkit.h>

#include <programfixture.h>

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace invoicing;
using platform::Button;

namespace {

class DebtorActionsTest : public testsupport::ProgramTest {
protected:
    void TearDown() override { delete FDebiteuren.data(); }

    TFDebiteuren &open()
    {
        EXPECT_EQ(shell::commandRegistry().find("actStamDebiteuren")->shortcut, QStringLiteral("Ctrl+Alt+D"));
        program.openDocked(QStringLiteral("actStamDebiteuren"));
        EXPECT_TRUE(FDebiteuren && program.host.docked.contains(FDebiteuren.data()));
        return *FDebiteuren;
    }

    int addDebtor(const QString &name, const QVariantMap &columns = {})
    {
        QStringList names{QStringLiteral("rei_bdr_id"), QStringLiteral("rei_naam"), QStringLiteral("rei_actief")};
        QVariantMap binds{{":rei_bdr_id", program.company()}, {":rei_naam", name}, {":rei_actief", 1}};
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            if (!names.contains(it.key()))
                names << it.key();
            binds.insert(QLatin1Char(':') + it.key(), it.value());
        }
        QStringList values;
        for (const QString &n : names)
            values << QLatin1Char(':') + n;
        return int(db().insert(QStringLiteral("insert into reizigers (%1) values (%2) returning rei_id")
                                   .arg(names.join(QLatin1String(", ")), values.join(QLatin1String(", "))),
                               binds));
    }

    // An address of the debtor; the first becomes its home and invoice address.
    int addAddress(int rei, const QString &street, const QString &land = QStringLiteral("NL"), bool home = true)
    {
        const int adr = int(db().insert("insert into adressen (adr_rei_id, adr_straat, adr_huisnummer, adr_postcode, adr_stad,"
                                        " adr_land, adr_telefoon, adr_actief) values (:r, :s, '12', '1234 AB', 'Utrecht', :l,"
                                        " '030-1234567', 1) returning adr_id",
                                        {{":r", rei}, {":s", street}, {":l", land}}));
        if (home)
            db().exec("update reizigers set rei_primair = :a, rei_secundair = :a where rei_id = :r", {{":a", adr}, {":r", rei}});
        return adr;
    }

    QVariant stored(int rei, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from reizigers where rei_id = :r").arg(QLatin1String(column)), {{":r", rei}});
    }

    // The push button with the caption (and hint, when given) on the screen or one of its pages.
    QPushButton *button(const QString &caption, const QString &hint = {}, QWidget *within = nullptr)
    {
        QPushButton *found = nullptr;
        for (QPushButton *b : (within ? within : FDebiteuren.data())->findChildren<QPushButton *>())
            if (b->text() == caption && (hint.isEmpty() || b->toolTip() == hint)) {
                EXPECT_FALSE(found) << "two buttons " << caption.toStdString();
                found = b;
            }
        EXPECT_TRUE(found) << caption.toStdString();
        return found;
    }
    // A page beside the list chosen by its tab, as the user chooses it.
    void choosePage(const QString &caption)
    {
        QTabWidget *pages = FDebiteuren->pages;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == caption)
                pages->setCurrentIndex(i);
        EXPECT_EQ(pages->tabText(pages->currentIndex()), caption);
    }
    // The button with the caption in the row of a column's editor.
    QPushButton *beside(const char *column, const QString &caption)
    {
        QWidget *editor = FDebiteuren->editor(QLatin1String(column));
        for (QHBoxLayout *row : FDebiteuren->findChildren<QHBoxLayout *>())
            if (editor && row->indexOf(editor) >= 0)
                for (int i = 0; i < row->count(); ++i)
                    if (auto *b = qobject_cast<QPushButton *>(row->itemAt(i)->widget()); b && b->text() == caption)
                        return b;
        ADD_FAILURE() << caption.toStdString() << " beside " << column;
        return nullptr;
    }
    void click(QPushButton *b)
    {
        if (b)
            QTest::mouseClick(b, Qt::LeftButton);
    }
    void triggerSearch(const QString &caption)
    {
        for (QAction *a : FDebiteuren->ZoekMenu->actions())
            if (a->text() == caption)
                return a->trigger();
        ADD_FAILURE() << caption.toStdString();
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, DebtorActionsTest, testsupport::engines(), testsupport::engineName);

// The "Genereer", "KZL" and clear buttons fill the debtor's editors; the save stores what they show.
TEST_P(DebtorActionsTest, TheGenerateAndClearButtonsFillWhatTheSaveStores)
{
    db().exec("insert into tarieflijst (tal_omschrijving, tal_actief) values ('Standaard', 1)");
    const int list = db().scalar("select tal_id from tarieflijst").toInt();
    const int ledger = int(db().insert("insert into grootboeken (gro_bdr_id, gro_grootboek, gro_omschrijving) values (:c, '8000',"
                                       " 'Omzet') returning gro_id",
                                       {{":c", program.company()}}));
    const int sub = int(db().insert("insert into subcentrales (sub_bdr_id, sub_omschrijving, sub_actief) values (:c, 'Noord', 1)"
                                    " returning sub_id",
                                    {{":c", program.company()}}));
    const int rei = addDebtor("Jansen", {{"rei_kavri", 123}, {"re_geslacht", 2}, {"rei_voorletters", "A.B."},
                                         {"rei_zorvanlink", "4711"}, {"rei_tal_id", list}, {"rei_tal_id_volgend", list},
                                         {"rei_grootboek", ledger}, {"rei_subcentrale", sub}});
    TFDebiteuren &screen = open();
    ASSERT_TRUE(screen.locateKey(rei));
    struct Case {
        const char *what;
        std::function<QPushButton *()> button;
        const char *column;
        QVariant expected;
    };
    const Case cases[] = {
        {"salutation", [&] { return beside("rei_aanhefnaam", "Genereer"); }, "rei_aanhefnaam", "Mevrouw A.B. Jansen"},
        {"savings card", [&] { return button("GENEREER"); }, "rei_spaarpas", "000000000123"},
        {"link code as PIN", [&] { return button("KZL", "Gebruik Kavri Zorvan Link "); }, "rei_horeca", 4711},
        {"price list A", [&] { return beside("rei_tal_id", "X"); }, "rei_tal_id", 0},
        {"price list B", [&] { return beside("rei_tal_id_volgend", "X"); }, "rei_tal_id_volgend", 0},
        {"ledger", [&] { return beside("rei_grootboek", "..."); }, "rei_grootboek", 0},
        {"sub-central", [&] { return button("-", "Wis subcentrale"); }, "rei_subcentrale", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        click(c.button());
        EXPECT_TRUE(screen.editing());
        ASSERT_TRUE(screen.post()) << qPrintable(program.prompts.lastText());
        EXPECT_EQ(stored(rei, c.column).toString(), c.expected.toString());
    }
    // The card's code follows its number when the debtor is stored.
    EXPECT_FALSE(stored(rei, "rei_luhnpas").toString().isEmpty());
    // A generated PIN has five digits and is no other debtor's.
    const int other = addDebtor("Bakker", {{"rei_horeca", 10000}});
    ASSERT_GT(other, 0);
    click(beside("rei_horeca", "Genereer"));
    ASSERT_TRUE(screen.post());
    const int pin = stored(rei, "rei_horeca").toInt();
    EXPECT_TRUE(pin >= 10000 && pin <= 99999 && pin != 4711) << pin;
    EXPECT_EQ(db().scalar("select count(*) from reizigers where rei_horeca = :p", {{":p", pin}}).toInt(), 1);
}

// Leaving the BSN, VAT and IBAN editors warns of a number that fails its check and keeps it;
// "IBAN BEREKENEN" makes the IBAN from the BIC and the account, or says why not and changes nothing.
TEST_P(DebtorActionsTest, TheNumberChecksWarnAndTheIbanIsCalculatedFromBicAndAccount)
{
    const int rei = addDebtor("Jansen");
    TFDebiteuren &screen = open();
    ASSERT_TRUE(screen.locateKey(rei));
    const auto leave = [&](const char *column, const QString &typed) {
        auto *line = qobject_cast<QLineEdit *>(screen.editor(QLatin1String(column)));
        EXPECT_TRUE(line) << column;
        if (!line)
            return;
        line->setFocus();
        line->clear();
        QTest::keyClicks(line, typed);
        QTest::keyClick(line, Qt::Key_Return);
    };
    const struct {
        const char *column, *typed, *shown, *warning;
    } cases[] = {
        {"rei_bsn", "123456782", "123456782", nullptr},
        {"rei_bsn", "123456789", "123456789", "BSN nummer is waarschijnlijk foutief"},
        {"rei_bsn", "12345678a", "12345678a", "BSN nummer is waarschijnlijk foutief"},   // no number at all
        {"rei_btwnummer", "NL123456782B01", "NL123456782B01", nullptr},
        {"rei_btwnummer", "NL12345", "NL12345", "Opgelet: ingevoerd BTW nummer is wellicht niet geldig"},
        {"rei_bank", "nl91abna0417164300", "NL91ABNA0417164300", nullptr},
        {"rei_bank", "nl91abna0417164301", "NL91ABNA0417164301", ""},   // ValidateIBAN's own reason
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        program.prompts.messages.clear();
        leave(c.column, QString::fromLatin1(c.typed));
        EXPECT_EQ(screen.text(QLatin1String(c.column)), QLatin1String(c.shown));
        if (!c.warning) {
            EXPECT_TRUE(program.prompts.messages.empty()) << qPrintable(program.prompts.lastText());
            continue;
        }
        ASSERT_EQ(program.prompts.messages.size(), 1u);
        EXPECT_EQ(program.prompts.messages.back().kind, platform::MessageKind::Warning);
        if (*c.warning)
            EXPECT_EQ(program.prompts.lastText(), QLatin1String(c.warning));
        else
            EXPECT_FALSE(program.prompts.lastText().isEmpty());
    }
    ASSERT_TRUE(screen.post()) << "a number that fails its check is stored as typed";
    EXPECT_EQ(stored(rei, "rei_bsn").toString(), "12345678a");
    EXPECT_EQ(stored(rei, "rei_bank").toString(), "NL91ABNA0417164301");

    // Leaving the home e-mail copies it to the invoice e-mail while that is empty, not after.
    leave("rei_email", "jansen@example.org");
    EXPECT_EQ(screen.text("rei_email_2"), "jansen@example.org");
    leave("rei_email", "ander@example.org");
    EXPECT_EQ(screen.text("rei_email_2"), "jansen@example.org");

    const struct {
        const char *what;
        std::optional<QString> bic, account;
        const char *iban, *warning;
    } calculations[] = {
        {"a Dutch bank", QStringLiteral("ABNANL2A"), QStringLiteral("417164300"), "NL91ABNA0417164300", nullptr},
        {"a BIC of six characters", QStringLiteral("ABNANL"), std::nullopt, "NL00", ""},
        {"an account of three digits", QStringLiteral("ABNANL2A"), QStringLiteral("123"), "NL00",
         "Ongeldige BIC of rekeningnummer"},
        {"the BIC cancelled", std::nullopt, std::nullopt, "NL00", nullptr},
        {"the account cancelled", QStringLiteral("ABNANL2A"), std::nullopt, "NL00", nullptr},
    };
    for (const auto &c : calculations) {
        SCOPED_TRACE(c.what);
        platform::setEditorValue(screen.editor("rei_bank"), QStringLiteral("NL00"));
        program.prompts.messages.clear();
        program.prompts.texts.clear();
        program.prompts.textAnswers = {c.bic};
        if (c.bic && c.account)
            program.prompts.textAnswers.push_back(c.account);
        click(button("IBAN BEREKENEN"));
        ASSERT_FALSE(program.prompts.texts.empty());
        EXPECT_EQ(program.prompts.texts.front().caption, "Voer BIC code in");
        EXPECT_EQ(program.prompts.texts.front().prompt, "BIC CODE:");
        EXPECT_EQ(screen.text("rei_bank"), QLatin1String(c.iban));
        if (!c.warning) {
            EXPECT_TRUE(program.prompts.messages.empty()) << qPrintable(program.prompts.lastText());
        } else {
            ASSERT_EQ(program.prompts.messages.size(), 1u);
            if (*c.warning) {
                EXPECT_EQ(program.prompts.lastText(), QLatin1String(c.warning));
            }
        }
    }
}

// Each entry of the search menu lists every debtor of the company by its column, whatever the
// list's filters; the address entries ask for a part of the street first.
TEST_P(DebtorActionsTest, TheSearchMenuListsEveryDebtorByItsColumn)
{
    const int kerk = addDebtor("Aalbers", {{"rei_bsn", "222"}, {"rei_bedrijfsnaam", "Zorg BV"}});
    addAddress(kerk, "Kerkstraat");
    const int invoiced = addDebtor("Bakker", {{"rei_bsn", "111"}});
    const int home = addAddress(invoiced, "Markt");
    db().exec("update reizigers set rei_secundair = :a where rei_id = :r",
              {{":a", addAddress(invoiced, "Hoge Kerkweg", "NL", false)}, {":r", invoiced}});
    ASSERT_GT(home, 0);
    const int inactive = addDebtor("Claassen", {{"rei_actief", 0}, {"rei_bsn", "333"}});
    addAddress(inactive, "Kerkplein");
    addDebtor("Dekker", {{"rei_bsn", "444"}});   // no address
    const int other = program.addCompany(QStringLiteral("Buren"));
    db().exec("insert into reizigers (rei_bdr_id, rei_naam, rei_bsn) values (:c, 'Elders', '000')", {{":c", other}});
    TFDebiteuren &screen = open();
    ASSERT_TRUE(screen.locateKey(invoiced));

    const struct {
        const char *entry, *prompt;
        std::optional<QString> street;
        QStringList names;
    } cases[] = {
        {"Zoeken op referentie sleutel", "Voer de referentiesleutel in", {}, {"Aalbers", "Bakker", "Claassen", "Dekker"}},
        {"Zoeken op BSN nummer", "Voer het BSN nummer in", {}, {"Bakker", "Aalbers", "Claassen", "Dekker"}},
        {"Zoeken op woonadres", "Voer de straatnaam in", QStringLiteral("KERK"), {"Claassen", "Aalbers"}},
        {"Zoeken op factuuradres", "Voer de straatnaam in", QStringLiteral("kerk"), {"Bakker", "Claassen", "Aalbers"}},
        {"Zoeken op woonadres", nullptr, std::nullopt, {}},   // the street question cancelled
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + (c.street ? c.street->toStdString() : "-"));
        program.prompts.items.clear();
        program.prompts.texts.clear();
        const bool address = QLatin1String(c.entry).contains(QLatin1String("adres"));
        if (address)
            program.prompts.textAnswers = {c.street};
        triggerSearch(QLatin1String(c.entry));
        if (address) {
            ASSERT_EQ(program.prompts.texts.size(), 1u);
            EXPECT_EQ(program.prompts.texts.back().caption, "Zoeken op woonadres");
            EXPECT_EQ(program.prompts.texts.back().prompt, "Straatnaam (wildcard): ");
        }
        if (!c.prompt) {
            EXPECT_TRUE(program.prompts.items.empty());
            continue;
        }
        ASSERT_EQ(program.prompts.items.size(), 1u);
        EXPECT_EQ(program.prompts.items.back().caption, QLatin1String(c.prompt));
        QStringList names;
        for (const QString &item : program.prompts.items.back().items)
            names << item.section(QStringLiteral(" | "), 1, 1);
        EXPECT_EQ(names.join('|').toStdString(), c.names.join('|').toStdString());
        EXPECT_EQ(screen.currentKey().toInt(), invoiced) << "nothing chosen, the list stays";
    }

    // A choice moves the list to the debtor; one that the list's filter leaves out does not.
    program.prompts.textAnswers = {QStringLiteral("kerk")};
    program.prompts.itemAnswers = {QStringLiteral("Kerkstraat 12 Utrecht | Aalbers | Kerkstraat 12 Utrecht")};
    triggerSearch(QStringLiteral("Zoeken op woonadres"));
    EXPECT_EQ(screen.currentKey().toInt(), kerk);
    program.prompts.itemAnswers = {QStringLiteral("333 | Claassen | Kerkplein 12 Utrecht")};
    triggerSearch(QStringLiteral("Zoeken op BSN nummer"));
    EXPECT_EQ(screen.currentKey().toInt(), kerk);
}

// The paying body is chosen with "?" and stored at once, and shown beside it; the paying body's
// page of sub-debtors lists the debtor, goes to it and prints its rides.
TEST_P(DebtorActionsTest, ThePayingBodyIsStoredAtOnceAndListsTheDebtorAsItsSubDebtor)
{
    program.stubWindow(shell::WindowIds::RittenPerDebiteur);
    const int gemeente = addDebtor("Gemeente", {{"rei_bedrijfsnaam", "Gemeente Houten"}});
    addAddress(gemeente, "Raadhuisplein");
    const int rei = addDebtor("Jansen", {{"rei_kavri", 77}});
    addAddress(rei, "Markt");
    TFDebiteuren &screen = open();
    ASSERT_TRUE(screen.locateKey(rei));
    program.prompts.itemAnswers = {QStringLiteral("Gemeente Gemeente Houten Utrecht")};
    click(beside("rei_betalende", "?"));
    ASSERT_FALSE(program.prompts.items.empty());
    EXPECT_EQ(program.prompts.items.back().caption, "Zoeken betalende instantie");
    EXPECT_EQ(stored(rei, "rei_betalende").toInt(), gemeente);
    EXPECT_FALSE(screen.editing());
    EXPECT_EQ(screen.Betalende->text(), "Gemeente\nGemeente Houten\nRaadhuisplein\nUtrecht\n030-1234567");

    ASSERT_TRUE(screen.locateKey(gemeente));
    screen.pages->setCurrentWidget(screen.SubDebiteuren->parentWidget());
    ASSERT_EQ(screen.SubDebiteuren->rowCount(), 1);
    EXPECT_EQ(screen.SubDebiteuren->item(0, 1)->text(), "Jansen");
    QPushButton *find = button("Opzoeken", {}, screen.SubDebiteuren->parentWidget());
    QPushButton *print = button("Afdrukken", {}, screen.SubDebiteuren->parentWidget());
    ASSERT_TRUE(find && print);
    EXPECT_FALSE(find->isEnabled());
    screen.SubDebiteuren->setCurrentCell(0, 0);
    ASSERT_TRUE(print->isEnabled());
    click(print);
    ASSERT_EQ(program.openedWindows.size(), 1);
    EXPECT_EQ(program.openedWindows.back(), (QPair<QString, QVariant>{"RittenPerDebiteur", 77}));
    click(find);
    EXPECT_EQ(screen.currentKey().toInt(), rei);
    EXPECT_EQ(screen.pages->currentIndex(), 0);
}

// The link page: "?" binds a free code after its question, "Update sleutel" sends the debtor's
// name and e-mail to it (quotes kept), "X" frees it; each refusal leaves both as they were.
TEST_P(DebtorActionsTest, TheLinkCodeIsBoundSentAndReleasedFromItsPage)
{
    db().exec("insert into zorvanlink (zrv_link, zrv_code, zrv_sleutel, zrv_naam) values (501, 2, 0, 'Vrij'), (502, 2, 0, '')");
    const int rei = addDebtor("D'Hondt", {{"rei_voornaam", "Els"}, {"rei_email", "els@example.org"}});
    TFDebiteuren &screen = open();
    ASSERT_TRUE(screen.locateKey(rei));
    const auto link = [&](int code) {
        QSqlQuery q = db().exec("select zrv_sleutel, zrv_naam, zrv_voornaam, zrv_email from zorvanlink where zrv_link = :l",
                                {{":l", code}});
        return q.next() ? QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                        : QStringList();
    };
    EXPECT_FALSE(screen.BtnUpdateSleutel->isEnabled());

    program.prompts.itemAnswers = {QStringLiteral("501  Vrij")};
    program.prompts.answers = {Button::No};
    click(button("?", "Zoeken naar Kavri Zorvan Link account"));
    ASSERT_FALSE(program.prompts.items.empty());
    EXPECT_EQ(program.prompts.items.back().caption, "Zoek Kavri Zorvan Link code");
    EXPECT_EQ(program.prompts.items.back().items, (QStringList{"501  Vrij", "502  "}));
    EXPECT_EQ(program.prompts.lastText(), "Aanpassen van de Kavri Zorvan Link code?");
    EXPECT_EQ(program.prompts.messages.back().defaultButton, Button::No);
    EXPECT_EQ(stored(rei, "rei_zorvanlink").toString(), "");
    EXPECT_EQ(link(501).value(0), "0");

    program.prompts.itemAnswers = {QStringLiteral("501  Vrij")};
    program.prompts.answers = {Button::Yes};
    click(button("?", "Zoeken naar Kavri Zorvan Link account"));
    EXPECT_EQ(stored(rei, "rei_zorvanlink").toString(), "501");
    EXPECT_EQ(screen.text("rei_zorvanlink"), "501");
    EXPECT_EQ(link(501).value(0), QString::number(rei));
    EXPECT_TRUE(screen.BtnUpdateSleutel->isEnabled());

    program.prompts.answers = {Button::Yes};
    click(screen.BtnUpdateSleutel);
    EXPECT_EQ(program.prompts.messages.back().caption, "Kavri Zorvan Link");
    EXPECT_EQ(link(501), (QStringList{QString::number(rei), "D'Hondt", "Els", "els@example.org"}));

    program.prompts.answers = {Button::No};
    click(button("X", "Verwijderen"));
    EXPECT_EQ(program.prompts.lastText(), "Kavri Zorvan Link code verwijderen?");
    EXPECT_EQ(stored(rei, "rei_zorvanlink").toString(), "501");
    program.prompts.answers = {Button::Yes};
    click(button("X", "Verwijderen"));
    EXPECT_EQ(stored(rei, "rei_zorvanlink").toString(), "");
    EXPECT_EQ(link(501), (QStringList{"0", "", "", ""}));
    EXPECT_EQ(screen.text("rei_zorvanlink"), "");
    EXPECT_FALSE(screen.BtnUpdateSleutel->isEnabled());
}

// The tool bar and the pages open the windows of other parts with the current debtor, and take
// back what those stored.
TEST_P(DebtorActionsTest, TheWindowsOfOtherPartsOpenForTheCurrentDebtor)
{
    using W = shell::WindowIds;
    for (const shell::WindowId id : {W::VervoerPerReiziger, W::Dagbestedingen, W::Onderbrekingen, W::DymoMain, W::Overleden})
        program.stubWindow(id);
    db().exec("insert into landen (lan_alpha2, lan_omschrijving) values ('BE', ' België ')");
    const int rei = addDebtor("Jansen", {{"rei_bedrijfsnaam", "Jansen BV"}, {"rei_aanhefnaam", "Dhr. Jansen"}});
    addAddress(rei, "Markt");
    const int abroad = addAddress(rei, "Grote Markt", "be", false);
    TFDebiteuren &screen = open();
    ASSERT_TRUE(screen.locateKey(rei));
    const struct {
        const char *caption, *window;
        QVariant value;
    } cases[] = {
        {"Vervoersbewegingen", "VervoerPerReiziger", rei},
        {"ONDERHOUD LOCATIES EN WOONHUIZEN", "Dagbestedingen", rei},
        {"Afwijkingen", "Onderbrekingen", rei},
        {"DYMO etiket", "DymoMain", QStringList{"Jansen BV", "Dhr. Jansen", "Markt 12 ", "1234 AB Utrecht"}},
        {"Reiziger uit alle vervoer halen", "Overleden", rei},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        program.openedWindows.clear();
        click(button(QLatin1String(c.caption)));
        ASSERT_EQ(program.openedWindows.size(), 1);
        EXPECT_EQ(program.openedWindows.back().first, QLatin1String(c.window));
        EXPECT_EQ(program.openedWindows.back().second, c.value) << qPrintable(program.openedWindows.back().second.toStringList().join('|'));
        EXPECT_EQ(screen.currentKey().toInt(), rei);
    }
    // The label of an address abroad ends with its country's name. (The street line keeps the
    // space before an empty addition, as the label always printed it.)
    ASSERT_TRUE(screen.adressen->locateKey(abroad));
    program.openedWindows.clear();
    click(button("DYMO etiket"));
    ASSERT_EQ(program.openedWindows.size(), 1);
    EXPECT_EQ(program.openedWindows.back().second.toStringList().join('|').toStdString(), "Jansen BV|Dhr. Jansen|Grote Markt 12 |1234 AB Utrecht|België");
}

// The insurer's link answers the debtor it updated or made: the screen goes to that debtor, and
// reads its list again for one the link made.
TEST_P(DebtorActionsTest, TheInsurersLinkTakesTheScreenToTheDebtorItUpdatedOrMade)
{
    QVariantMap answer;
    program.stubWindow(shell::WindowIds::AchmeaKoppeling, [&](const QVariant &) {
        if (answer.value("isnieuw").toBool())
            answer.insert("debiteur", addDebtor("Nieuw"));
        return QVariant(answer);
    });
    const int rei = addDebtor("Jansen", {{"rei_bsn", "123456782"}});
    const int other = addDebtor("Bakker");
    TFDebiteuren &screen = open();
    ASSERT_TRUE(screen.locateKey(rei));

    choosePage("Machtigingen");
    click(button("Machtigingen bijwerken"));
    ASSERT_EQ(program.openedWindows.size(), 1);
    EXPECT_EQ(program.openedWindows.back().second.toMap(), (QVariantMap{{"taak", 1}, {"bsn", "123456782"}}));
    EXPECT_EQ(screen.currentKey().toInt(), rei) << "no debtor answered";
    answer = {{"debiteur", other}};
    click(button("Machtigingen bijwerken"));
    EXPECT_EQ(screen.currentKey().toInt(), other);

    answer = {{"isnieuw", true}};
    triggerSearch(QStringLiteral("Zoeken nieuwe Achmea debiteur"));
    EXPECT_EQ(program.openedWindows.back().second.toMap(), (QVariantMap{{"taak", 1}}));
    const int made = answer.value("debiteur").toInt();
    ASSERT_GT(made, 0);
    EXPECT_EQ(screen.currentKey().toInt(), made);
    EXPECT_EQ(screen.rowCount(), 3);
    answer = {{"debiteur", rei}, {"isnieuw", false}};
    triggerSearch(QStringLiteral("Zoeken nieuwe Achmea debiteur"));
    EXPECT_EQ(screen.currentKey().toInt(), rei);
}

// The indications and aids of the page "Kenmerken" go after their question; a new one is refused
// while the debtor has changes that are not stored.
TEST_P(DebtorActionsTest, IndicationsAndAidsGoAfterTheirQuestion)
{
    db().exec("insert into indicaties (ind_id, ind_omschrijving) values (1, 'Rolstoel'), (2, 'Begeleiding')");
    db().exec("insert into hulpstukken (hul_id, hul_omschrijving) values (1, 'Rollator')");
    const int rei = addDebtor("Jansen");
    const int other = addDebtor("Bakker");
    for (const int r : {rei, other}) {
        db().exec("insert into indicatiesperdebiteur (ipd_rei_id, ipd_ind_id) values (:r, 1), (:r, 2)", {{":r", r}});
        db().exec("insert into hulpstukkenperdebiteur (hpd_rei_id, hpd_hul_id) values (:r, 1)", {{":r", r}});
    }
    TFDebiteuren &screen = open();
    ASSERT_TRUE(screen.locateKey(rei));
    ASSERT_EQ(screen.Indicaties->rowCount(), 2);
    const auto count = [&](const char *table, const char *column, int r) {
        return db().scalar(QStringLiteral("select count(*) from %1 where %2 = :r").arg(QLatin1String(table), QLatin1String(column)),
                           {{":r", r}}).toInt();
    };

    screen.Indicaties->setCurrentCell(1, 0);   // Rolstoel, after Begeleiding
    program.prompts.answers = {Button::No};
    click(button("Indicatie verwijderen"));
    EXPECT_EQ(program.prompts.lastText(), "Wenst u de indicatie te verwijderen?");
    EXPECT_EQ(count("indicatiesperdebiteur", "ipd_rei_id", rei), 2);
    program.prompts.answers = {Button::Yes};
    click(button("Indicatie verwijderen"));
    ASSERT_EQ(screen.Indicaties->rowCount(), 1);
    EXPECT_EQ(screen.Indicaties->item(0, 0)->text(), "Begeleiding");
    EXPECT_EQ(count("indicatiesperdebiteur", "ipd_rei_id", other), 2);

    screen.Hulpstukken->setCurrentCell(0, 0);
    program.prompts.answers = {Button::Yes};
    click(button("Hulpstuk verwijderen"));
    EXPECT_EQ(program.prompts.lastText(), "Wenst u het hulpstuk te verwijderen?");
    EXPECT_EQ(screen.Hulpstukken->rowCount(), 0);
    EXPECT_EQ(count("hulpstukkenperdebiteur", "hpd_rei_id", rei), 0);
    EXPECT_EQ(count("hulpstukkenperdebiteur", "hpd_rei_id", other), 1);

    platform::setEditorValue(screen.editor("rei_naam"), QStringLiteral("Jansen-Smit"));
    ASSERT_TRUE(screen.editing());
    for (const char *caption : {"Nieuwe indicatie", "Nieuw hulpstuk"}) {
        SCOPED_TRACE(caption);
        program.prompts.taskDialogs.clear();
        click(button(QLatin1String(caption)));
        ASSERT_EQ(program.prompts.taskDialogs.size(), 1u);
        EXPECT_EQ(program.prompts.taskDialogs.back().mainText, "Waarschuwing");
    }
}

// "PASBESTAND" puts the debtor's card into the card printer's list after its question, and says
// so; a debtor without a card adds nothing and is told that. A portal account needs an e-mail.
TEST_P(DebtorActionsTest, TheCardListAndThePortalAccountSayWhatTheyDid)
{
    const int card = addDebtor("Jansen", {{"rei_kavri", 12}, {"rei_spaarpas", "000000000012"}});
    const int none = addDebtor("Bakker", {{"rei_kavri", 13}});
    TFDebiteuren &screen = open();
    const auto cards = [&] { return db().scalar("select count(*) from zebra").toInt(); };
    const struct {
        int rei;
        Button answer;
        int cards;
        const char *popup;
    } cases[] = {
        {card, Button::No, 0, nullptr},
        {card, Button::Yes, 1, " Pas voor 12 werd opgenomen in passenbestand"},
        {none, Button::Yes, 1, " Geen spaarpas voor 13, er werd niets opgenomen in passenbestand"},
    };
    for (const auto &c : cases) {
        program.host.popups.clear();
        ASSERT_TRUE(screen.locateKey(c.rei));
        program.prompts.answers = {c.answer};
        click(button("PASBESTAND"));
        EXPECT_EQ(program.prompts.lastText(), "Wenst u een spaarpas te exporteren naar Zebra bestand?");
        EXPECT_EQ(cards(), c.cards);
        if (c.popup)
            EXPECT_EQ(program.host.popups, (QList<QPair<QString, QString>>{{"Informatie", QLatin1String(c.popup)}}));
        else
            EXPECT_TRUE(program.host.popups.isEmpty());
    }

    ASSERT_TRUE(screen.locateKey(none));
    program.prompts.answers = {Button::Yes};
    click(button("Klantenaccount"));
    EXPECT_EQ(program.prompts.lastText(), "Voer eerst een geldig emailadres in voor deze klant");
    EXPECT_EQ(db().scalar("select count(*) from portaal where por_leerling = :r", {{":r", none}}).toInt(), 0);
    program.prompts.answers = {Button::No};
    click(button("Klantenaccount"));
    EXPECT_EQ(program.prompts.lastText(), "Wenst u een inlogaccount aan te maken?");
}

// "Nieuw" on the rides page opens the ride request on the debtor: the address chosen on the
// addresses page, the wheelchair, the first transport mode and the aids.
TEST_P(DebtorActionsTest, ANewRideStartsFromTheChosenAddressAndTheFirstTransportMode)
{
    db().exec("insert into vervoersvormen (vor_id, vor_omschrijving) values ('Z', 'Zorg'), ('P', 'Particulier')");
    db().exec("insert into hulpstukken (hul_id, hul_omschrijving) values (1, 'Rollator')");
    const int rei = addDebtor("Jansen", {{"rei_rolstoel", 1}, {"rei_aanhefnaam", "Dhr. Jansen"}, {"rei_combineren", 0},
                                         {"rei_toelichting", "Bellen bij aankomst"}});
    addAddress(rei, "Markt");
    const int work = addAddress(rei, "Industrieweg", "NL", false);
    db().exec("insert into vervoersvormenperdebiteur (vpd_rei_id, vpd_vor_id, vpd_actief, vpd_combineren, vpd_begeleiding,"
              " vpd_oprekening) values (:r, 'Z', 1, 0, 0, 0), (:r, 'P', 1, 1, 1, 1)",
              {{":r", rei}});
    db().exec("insert into hulpstukkenperdebiteur (hpd_rei_id, hpd_hul_id) values (:r, 1)", {{":r", rei}});
    TFDebiteuren &screen = open();
    ASSERT_TRUE(screen.locateKey(rei));
    ASSERT_TRUE(screen.adressen->locateKey(work));
    choosePage("Ritten");
    intake::RideValues ride;
    platform::WhenModal form("intake::TFRitaanvraagVerkort", [&](QDialog &dialog) {
        ride = static_cast<intake::TFRitaanvraagVerkort &>(dialog).ride();
        dialog.reject();
    });
    click(screen.Ritten()->BtnNieuw);
    ASSERT_TRUE(form.ran()) << qPrintable(program.prompts.lastText());
    const auto text = [&](const char *c) { return intake::textOf(ride, c); };
    const auto number = [&](const char *c) { return intake::intOf(ride, c); };
    EXPECT_EQ(number("pla_reiziger"), rei);
    EXPECT_EQ(text("pla_ophstraat"), "Industrieweg");
    EXPECT_EQ(text("pla_naam_reiziger"), "Dhr. Jansen");
    EXPECT_EQ(number("pla_rollers"), 1);
    EXPECT_EQ(number("pla_lopers"), 0);
    EXPECT_EQ(text("pla_soortwagen"), "R");
    EXPECT_EQ(text("pla_soortvervoer"), "P");   // "Particulier" before "Zorg"
    EXPECT_EQ(number("pla_combineren"), 1);
    EXPECT_EQ(number("pla_rc"), 1);
    EXPECT_EQ(number("pla_hulpstukken"), 1);
    EXPECT_EQ(number("pla_indicaties"), 0);
    EXPECT_EQ(text("pla_tekst"), "Bellen bij aankomst");
    EXPECT_EQ(screen.currentKey().toInt(), rei);
}

// The sub-central and owner filters ask before they filter and say when there is nothing to
// filter on; "UItschakelen" lists every debtor again.
TEST_P(DebtorActionsTest, TheSubCentralFilterAsksFirstAndIsSwitchedOff)
{
    TFDebiteuren &screen = open();
    const QList<QPushButton *> on = [&] {
        QList<QPushButton *> b;
        for (QPushButton *p : screen.findChildren<QPushButton *>())
            if (p->text() == QLatin1String("Inschakelen"))
                b << p;
        return b;
    }();
    ASSERT_EQ(on.size(), 2);
    click(on.at(0));
    EXPECT_EQ(program.prompts.lastText(), "Selecteer een geldige subcentrale");
    EXPECT_EQ(program.prompts.messages.back().caption, "Controle filter");
    click(on.at(1));
    EXPECT_EQ(program.prompts.lastText(), "Selecteer een geldige eigenaar");
    delete FDebiteuren.data();

    const int noord = int(db().insert("insert into subcentrales (sub_bdr_id, sub_omschrijving, sub_actief) values (:c, 'Noord', 1)"
                                      " returning sub_id",
                                      {{":c", program.company()}}));
    const int zuid = int(db().insert("insert into subcentrales (sub_bdr_id, sub_omschrijving, sub_actief) values (:c, 'Zuid', 1)"
                                     " returning sub_id",
                                     {{":c", program.company()}}));
    addDebtor("Aalbers", {{"rei_subcentrale", noord}});
    const int south = addDebtor("Bakker", {{"rei_subcentrale", zuid}});
    addDebtor("Claassen");
    TFDebiteuren &again = open();
    ASSERT_EQ(again.rowCount(), 3);
    QPushButton *subcentral = nullptr;
    for (QPushButton *p : again.findChildren<QPushButton *>())
        if (p->text() == QLatin1String("Inschakelen") && !subcentral)
            subcentral = p;
    again.SubcentraleFilter->setValue(zuid);
    program.prompts.answers = {Button::No};
    click(subcentral);
    EXPECT_EQ(program.prompts.lastText(), "Filter reizigers voor Zuid?");
    EXPECT_EQ(again.rowCount(), 3);
    again.SubcentraleFilter->setValue(zuid);
    program.prompts.answers = {Button::Yes};
    click(subcentral);
    ASSERT_EQ(again.rowCount(), 1);
    EXPECT_EQ(again.currentKey().toInt(), south);
    click(button("UItschakelen"));
    EXPECT_EQ(again.rowCount(), 3);
}

} // namespace
