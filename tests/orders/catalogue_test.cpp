// The article catalogue's rules and window, the tariff lists, the suppliers and warehouses.
#include "orders_support.h"

#include <orders/articles/articlestore.h>
#include <orders/articles/frmArtikelGroepen.h>
#include <orders/articles/frmArtikelen.h>
#include <orders/articles/frmDetailZoekenArtikelen.h>
#include <orders/suppliers/frmLeveranciers.h>
#include <orders/tarifflists/frmTarieflijsten.h>
#include <orders/tarifflists/tarifflists.h>
#include <orders/warehouses/frmMagazijnen.h>

#include <shell/services.h>

#include <platform/ui/formkit.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orderstest;

namespace {

struct PurchaseCase {
    const char *name;
    QList<orders::Purchase> purchases;
    const char *delivered, *last, *average, *value;
    friend void PrintTo(const PurchaseCase &c, std::ostream *os) { *os << c.name; }
};

orders::Purchase bought(const char *quantity, const char *price, int day)
{
    return {money(quantity), money(price), QDateTime(QDate(2026, 3, day), QTime(10, 0))};
}

const PurchaseCase kPurchaseCases[] = {
    {"none", {}, "0", "0", "0", "0"},
    // The average is the plain mean of the prices, not weighted by quantity.
    {"mean_of_prices_not_weighted", {bought("1", "10.00", 1), bought("9", "20.00", 2)}, "10", "20.00", "15.00", "150.00"},
    {"last_price_is_the_newest_purchase", {bought("2", "30.00", 5), bought("1", "10.00", 1)}, "3", "30.00", "20.00", "60.00"},
    {"no_quantity_no_average", {bought("2", "10.00", 1), bought("-2", "12.00", 2)}, "0", "12.00", "0", "0"},
};

class PurchaseTotals : public testing::TestWithParam<PurchaseCase> {};

TEST_P(PurchaseTotals, FollowThePurchases)
{
    const PurchaseCase &c = GetParam();
    const orders::PurchaseTotals t = orders::purchaseTotals(c.purchases);
    EXPECT_EQ(t.art_besteld_aantal, money(c.delivered));
    EXPECT_EQ(t.art_inkoopprijs, money(c.last));
    EXPECT_EQ(t.art_gem_inkoop, money(c.average));
    EXPECT_EQ(t.art_voorraad_waarde, money(c.value));
}

INSTANTIATE_TEST_SUITE_P(Cases, PurchaseTotals, testing::ValuesIn(kPurchaseCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PackagePrices, CountOnlyComponentsWithAVatRow)
{
    const QList<orders::PackageComponent> parts{
        {money("2"), money("10.00"), money("11.00"), money("6.00"), money("21")},
        {money("1"), money("99.00"), money("99.00"), money("50.00"), std::nullopt},
    };
    const orders::PackagePrices p = orders::packagePrices(parts);
    EXPECT_EQ(p.art_pakket, money("20.00"));
    EXPECT_EQ(p.art_pakket_bruto, money("24.20"));
    EXPECT_EQ(p.art_pakket_inkoop, money("12.00"));
    // After a delete the components' current sales prices count, all of them.
    EXPECT_EQ(orders::packagePriceFromSalesPrices(parts), money("121.00"));
}

struct PercentageCase {
    const char *typed;
    int percentage;
};

TEST(TariffListRuns, TakeTheWholeNumberAtTheStartAndDoNotRoundTrip)
{
    const PercentageCase cases[] = {{"10%", 10}, {"7,5", 7}, {"abc", 0}, {"12abc", 12}, {" 3 ", 3}, {"", 0}, {"-5", 0}};
    for (const PercentageCase &c : cases)
        EXPECT_EQ(orders::typedPercentage(QString::fromLatin1(c.typed)), c.percentage) << c.typed;
    const Decimal discounted = orders::adjustedPrice(money("100.00"), 10, false);
    EXPECT_EQ(discounted, money("90.00"));
    EXPECT_EQ(orders::adjustedPrice(discounted, 10, true), money("99.00"));
    EXPECT_EQ(orders::adjustedPrice(money("0.05"), 10, false), money("0.045"));
}

class CatalogueTest : public OrdersTest {
protected:
    void SetUp() override { vat("H", "21"); }
};

TEST_P(CatalogueTest, AnArticleThatALineUsesIsNotDeleted)
{
    const int used = article("U1", "5.00", "H");
    const int free = article("F1", "5.00", "H");
    line(header(debtor("Jansen")), used, "1", "5.00");
    ownPrice(debtor("Pietersen"), free, "4.00", QDate(2026, 1, 1), QDate(2026, 12, 31));
    insert("artikelinkopen", "ari_id", {{"ari_art_id", free}, {"ari_aantal", 1}});
    EXPECT_EQ(orders::deleteArticle(db(), company(), used), orders::kArticleInUse);
    EXPECT_EQ(orders::deleteArticle(db(), company(), free), std::nullopt);
    EXPECT_EQ(db().scalar("select count(*) from artikelen").toInt(), 1);
    EXPECT_EQ(db().scalar("select count(*) from artikelenperklant").toInt(), 0);
    EXPECT_EQ(db().scalar("select count(*) from artikelinkopen").toInt(), 0);
}

TEST_P(CatalogueTest, CustomerPricesAreListedByTheDebtorsSearchName)
{
    const int art = article("K1", "5.00", "H");
    // Entered in another order than the names run; a row without its debtor yet comes first.
    ownPrice(debtor("Zwart"), art, "4.00", QDate(2026, 1, 1), QDate(2026, 12, 31));
    ownPrice(debtor("Akker"), art, "4.50", QDate(2026, 1, 1), QDate(2026, 12, 31));
    ownPrice(0, art, "4.75", QDate(2026, 1, 1), QDate(2026, 12, 31));
    QStringList prices;
    for (const QVariantMap &row : orders::customerPrices(db(), art))
        prices << platform::Decimal::fromVariant(row.value("ard_netto")).toString();
    EXPECT_EQ(prices, (QStringList{"4.75", "4.50", "4.00"}));
}

TEST_P(CatalogueTest, PurchasesAndComponentsWriteTheArticlesDerivedPrices)
{
    const int art = article("V1", "0", "H");
    insert("artikelinkopen", "ari_id", {{"ari_art_id", art}, {"ari_aantal", 1}, {"ari_inkoopprijs", 10},
                                        {"ari_inkoopdatum", QDateTime(QDate(2026, 3, 1), QTime(9, 0))}});
    insert("artikelinkopen", "ari_id", {{"ari_art_id", art}, {"ari_aantal", 9}, {"ari_inkoopprijs", 20},
                                        {"ari_inkoopdatum", QDateTime(QDate(2026, 3, 2), QTime(9, 0))}});
    orders::refreshPurchaseTotals(db(), company(), art);
    platform::expectColumns(db(), "artikelen", "art_id = :a", {{":a", art}},
                            {{"art_besteld_aantal", 10.0}, {"art_inkoopprijs", 20.0}, {"art_gem_inkoop", 15.0},
                             {"art_voorraad_waarde", 150.0}, {"art_voorraad_actueel", 10.0}});
    vat("X", "9");
    const int part = article("P1", "10.00", "H", {{"art_inkoopprijs", 6}});
    const int noVat = article("P2", "99.00", "Q");
    const int pack = article("K1", "0", "H", {{"art_soort", 1}});
    insert("artikelenonderdelen", "aon_id", {{"aon_art_id", pack}, {"aon_sub_art", part}, {"aon_aantal", 2}, {"aon_prijs", 10}});
    insert("artikelenonderdelen", "aon_id", {{"aon_art_id", pack}, {"aon_sub_art", noVat}, {"aon_aantal", 1}, {"aon_prijs", 99}});
    orders::refreshPackagePrices(db(), company(), pack);
    platform::expectColumns(db(), "artikelen", "art_id = :a", {{":a", pack}},
                            {{"art_pakket", 20.0}, {"art_pakket_bruto", 24.2}, {"art_pakket_inkoop", 12.0}});
}

TEST_P(CatalogueTest, TheArticleSearchFindsActiveArticlesOfTheCompanyAnywhereInTheirTexts)
{
    const int group = insert("artikelgroepen", "arg_id", {{"arg_bdr_id", company()}, {"arg_omschrijving", "Vervoer"}});
    article("R1", "1", "H", {{"art_omschrijving", "Rouwauto"}, {"art_tekst", "Met chauffeur 100%"}, {"art_groep", group}});
    article("R2", "1", "H", {{"art_omschrijving", "Rouwwagen"}, {"art_actief", 0}, {"art_groep", group}});
    article("B1", "1", "H", {{"art_omschrijving", "Bloemen"}});
    const int other = program.addCompany("Ander");
    insert("artikelen", "art_id", {{"art_bdr_id", other}, {"art_nummer", "R9"}, {"art_omschrijving", "Rouwauto"},
                                   {"art_gro_id", revenueLedger()}});
    const auto found = [&](std::optional<int> g, const char *text) {
        QStringList names;
        for (const orders::FoundArticle &a : orders::searchArticles(db(), company(), g, QString::fromLatin1(text)))
            names << a.art_omschrijving;
        return names;
    };
    EXPECT_EQ(found(std::nullopt, "rouw"), QStringList({"Rouwauto"}));
    EXPECT_EQ(found(std::nullopt, "CHAUFFEUR 100%"), QStringList({"Rouwauto"}));
    EXPECT_EQ(found(std::nullopt, ""), QStringList({"Bloemen", "Rouwauto"}));
    EXPECT_EQ(found(group, ""), QStringList({"Rouwauto"}));
    EXPECT_EQ(found(std::nullopt, "_"), QStringList());
}

// "+" on a tariff list opens the detailed article search: the first group counts, Enter in the
// search field searches, the current row's text shows below, and "Selecteren" puts the article
// on the list at its price; "Sluiten" adds nothing.
TEST_P(CatalogueTest, TheTariffListsArticleSearchAddsTheChosenArticleAtItsPrice)
{
    const int transport = insert("artikelgroepen", "arg_id", {{"arg_bdr_id", company()}, {"arg_omschrijving", "Vervoer"}});
    article("R1", "45.50", "H", {{"art_omschrijving", "Rouwauto"}, {"art_tekst", "Met chauffeur"}, {"art_groep", transport},
                                 {"art_std_minuten", 60}});
    article("R2", "80.00", "H", {{"art_omschrijving", "Rouwbus"}, {"art_groep", transport}});
    article("B1", "20.00", "H", {{"art_omschrijving", "Rouwboeket"}});   // no group
    const int list = tariffList(QDate(2026, 1, 1), QDate(2026, 12, 31));
    shell::ModuleContext context{nullptr, program.host, shell::session()};
    QPointer<QWidget> window = shell::commandRegistry().find("Tarieflijsten1")->open(context);
    auto *form = qobject_cast<orders::TFTarieflijsten *>(window.data());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->locateKey(list));

    QStringList rows;
    QString text;
    const auto pick = [&](bool select) {
        platform::WhenModal shown("orders::TFDetailZoekenArtikelen", [&](QDialog &dialog) {
            auto *search = static_cast<orders::TFDetailZoekenArtikelen *>(&dialog);
            EXPECT_EQ(search, FDetailZoekenArtikelen.data());
            EXPECT_EQ(search->Artikelgroep->count(), 1);
            search->Zoekwaarde->setText("rouw");
            QTest::keyClick(search->Zoekwaarde, Qt::Key_Return);
            rows.clear();
            for (int r = 0; r < search->Resultaat->rowCount(); ++r)
                rows << search->Resultaat->item(r, 1)->text();
            search->Resultaat->setCurrentCell(1, 0);
            search->Resultaat->setCurrentCell(0, 0);
            text = search->Tekst->toPlainText();
            QTest::mouseClick(select ? search->BtnSelecteren : search->BtnSluiten, Qt::LeftButton);
        });
        QTest::mouseClick(form->findChild<QPushButton *>("BtnArtikelNieuw"), Qt::LeftButton);
        EXPECT_TRUE(shown.ran());
    };
    pick(false);
    EXPECT_EQ(rows, QStringList({"Rouwauto", "Rouwbus"}));   // the group's, not the bouquet
    EXPECT_EQ(text, "Met chauffeur");
    EXPECT_EQ(form->articleRowCount(), 0);
    EXPECT_FALSE(FDetailZoekenArtikelen);   // freed when closed

    pick(true);
    ASSERT_EQ(form->articleRowCount(), 1);
    EXPECT_EQ(form->Artikelen->item(0, 1)->text(), "Rouwauto");
    EXPECT_EQ(form->StdMinuten->value(), 60);
    const QList<orders::ListArticle> stored = orders::listArticles(db(), list);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].apt_bedrag, money("45.50"));
    delete window.data();
}

TEST_P(CatalogueTest, ImportingAListTwiceAddsEachArticleOnce)
{
    article("A1", "12.50", "H", {{"art_std_minuten", 30}});
    article("A2", "8.00", "H", {{"art_actief", 0}});
    article("P1", "0", "H", {{"art_soort", 1}});
    const int other = program.addCompany("Ander");
    insert("artikelen", "art_id", {{"art_bdr_id", other}, {"art_nummer", "Z1"}, {"art_omschrijving", "Z"},
                                   {"art_gro_id", revenueLedger()}});
    const int list = tariffList(QDate(2026, 1, 1), QDate(2026, 12, 31));
    EXPECT_EQ(orders::importArticles(db(), company(), list), 1);
    EXPECT_EQ(orders::importArticles(db(), company(), list), 0);
    const QList<orders::ListArticle> rows = orders::listArticles(db(), list);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].apt_bedrag, money("12.50"));
    EXPECT_EQ(rows[0].apt_std_minuten, 30);
    orders::adjustListPrices(db(), list, 10, false);
    EXPECT_EQ(orders::listArticles(db(), list)[0].apt_bedrag, money("11.25"));
}

TEST_P(CatalogueTest, TheCatalogueRefusesAnArticleWithoutLedgerCodeOrDescriptionInThatOrder)
{
    orders::TFArtikelen form(db(), company(), QString());
    ASSERT_TRUE(form.insertRow());
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.messages.back().text, QStringLiteral("Selecteer eerst een grootboekrekening"));
    EXPECT_EQ(program.prompts.messages.back().caption, QStringLiteral("Controle"));
    EXPECT_EQ(program.prompts.messages.back().kind, platform::MessageKind::Error);
    platform::setEditorValue(form.editor("art_gro_id"), revenueLedger());
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een geldig artikelnummer in"));
    platform::setEditorValue(form.editor("art_nummer"), "N1");
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een geldige omschrijving in"));
    platform::setEditorValue(form.editor("art_omschrijving"), "Nieuw");
    ASSERT_TRUE(form.post());
    platform::expectColumns(db(), "artikelen", "art_nummer = 'N1'", {},
                            {{"art_bdr_id", company()}, {"art_actief", 1}, {"art_korting", 1}, {"art_std_magazijn", 1}});
    // The package page shows only for a composite package.
    EXPECT_FALSE(form.Pages->isTabVisible(form.Pages->indexOf(form.TabPakket)));
}

TEST_P(CatalogueTest, TheSettingsPageOffersTheFirstSevenUnitsAndWritesThroughTheProductPage)
{
    orders::TFArtikelen form(db(), company(), QString());
    ASSERT_TRUE(form.insertRow());
    auto *units = qobject_cast<platform::ValueCombo *>(form.editor("art_eenheid"));
    platform::ValueCombo *settings = form.EenheidInstellingen;
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->count(), 12);
    ASSERT_EQ(settings->count(), 7);
    EXPECT_EQ(settings->itemText(3), QStringLiteral("Uurprijs"));
    units->setValue(3);
    EXPECT_EQ(settings->currentText(), QStringLiteral("Uurprijs"));
    // A unit the settings page does not offer leaves it empty, and the column as it is.
    units->setValue(9);
    EXPECT_EQ(settings->currentIndex(), -1);
    EXPECT_EQ(units->value().toInt(), 9);
    settings->setCurrentIndex(1);
    emit settings->activated(1);
    EXPECT_EQ(units->value().toInt(), 1);
}

TEST_P(CatalogueTest, WarehousesAndSuppliersNeedANameAndASupplierANumber)
{
    orders::TFMagazijnen warehouses(db());
    ASSERT_TRUE(warehouses.insertRow());
    EXPECT_FALSE(warehouses.post());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer geldige naam in voor dit magazijn"));

    orders::TFLeveranciers suppliers(db(), company());
    ASSERT_TRUE(suppliers.insertRow());
    EXPECT_FALSE(suppliers.post());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer geldige naam in voor deze leverancier"));
    platform::setEditorValue(suppliers.editor("lev_omschrijving"), "Bloemist");
    EXPECT_FALSE(suppliers.post());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een leveranciernummer in"));
    platform::setEditorValue(suppliers.editor("lev_kavri"), 12);
    platform::setEditorValue(suppliers.editor("lev_actief"), 1);
    platform::setEditorValue(suppliers.editor("lev_stad"), "Zwolle");
    ASSERT_TRUE(suppliers.post());
    platform::expectColumns(db(), "leveranciers", "lev_kavri = 12", {},
                            {{"lev_bdr_id", company()}, {"lev_land", "NL"}, {"lev_zoeker", "Bloemist Zwolle"}});
    // A house number that is no number cannot be looked up.
    platform::setEditorValue(suppliers.editor("lev_postcode"), "8011AB");
    platform::setEditorValue(suppliers.editor("lev_huisnummer"), "7a");
    suppliers.PostcodeZoeken();
    EXPECT_EQ(program.prompts.lastText(), shell::kInvalidPostcodeCombination);
}

TEST_P(CatalogueTest, AnInactiveWarehouseIsListedOnlyByItsFiltersAndNotOfferedToArticles)
{
    insert("magazijnen", "mag_id", {{"mag_omschrijving", "Hoofdmagazijn"}, {"mag_actief", 1}});
    insert("magazijnen", "mag_id", {{"mag_omschrijving", "Oude loods"}, {"mag_actief", 0}});
    orders::TFMagazijnen form(db());
    EXPECT_EQ(form.rowCount(), 1);
    form.findChild<QPushButton *>("FilterNietactief")->click();
    EXPECT_EQ(form.rowCount(), 1);
    EXPECT_EQ(form.currentRow().value("mag_omschrijving").toString(), QStringLiteral("Oude loods"));
    form.findChild<QPushButton *>("FilterAlles")->click();
    EXPECT_EQ(form.rowCount(), 2);
    const QList<platform::LookupItem> offered = orders::activeWarehouses(db());
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0].text, QStringLiteral("Hoofdmagazijn"));
}

TEST_P(CatalogueTest, ANewGroupIsAMainGroupOfTheCompanyAndNeedsADescription)
{
    orders::TFArtikelGroepen form(db(), company());
    ASSERT_TRUE(form.insertRow());
    EXPECT_FALSE(form.post());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een geldige omschrijving in voor deze groep"));
    platform::setEditorValue(form.editor("arg_omschrijving"), "Vervoer");
    ASSERT_TRUE(form.post());
    platform::expectColumns(db(), "artikelgroepen", "arg_omschrijving = 'Vervoer'", {},
                            {{"arg_bdr_id", company()}, {"arg_soort", 0}});
}

INSTANTIATE_TEST_SUITE_P(Engines, CatalogueTest, testsupport::engines(), testsupport::engineName);

} // namespace
