#include "geofixture.h"

#include <intake/geo/fixedaddresses.h>
#include <intake/geo/frmKilometers.h>
#include <intake/geo/frmSteden.h>
#include <intake/geo/frmStraten.h>
#include <intake/geo/frmVasteAdressen.h>
#include <intake/geo/frmZoekenNaarBedrijf.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <platform/ui/maintenanceform.h>
#include <platform/ui/webview.h>

using testsupport::StubResponse;

class FormsTest : public GeoFixture {};

TEST_P(FormsTest, HandMadeDistanceIsStoredWithoutSpacesAndFoundByTheService)
{
    db.exec("insert into vastekilometers (vki_postcode_van, vki_postcode_naar, vki_kilometers, vki_minuten, "
            "vki_bdr_id)"
            " values ('9999AA', '9999BB', 1, 1, 2)");
    intake::TFKilometers form(db, 1);
    form.Openen();
    EXPECT_EQ(form.rowCount(), 0);

    form.insertRow();
    form.PostcodeVan->setText(" 1234 xy");
    form.PostcodeNaar->setText("");
    form.Kilometers->setValue(12.5);
    EXPECT_FALSE(form.post());
    EXPECT_EQ(boxes.lastText(), "Controleer de ingevoerde postcodes van / naar");
    EXPECT_EQ(count("vastekilometers"), 1);

    form.PostcodeNaar->setText("5678 pq");
    form.Minuten->setValue(20);
    ASSERT_TRUE(form.post());
    EXPECT_EQ(form.rowCount(), 1);
    EXPECT_EQ(form.currentRow().value("vki_postcode_van").toString(), "1234XY");
    EXPECT_EQ(form.currentRow().value("vki_zoeksleutel").toString(), "1234XY5678PQ");
    EXPECT_EQ(form.model()->index(0, 0).data().toString(), "1234XY5678PQ");

    geo->settings().cor_afstand = 10;
    intake::ZorvanAfstandVia r;
    r.oph_postcode = "1234 XY";
    r.best_postcode = "5678PQ";
    const intake::ZorvanAfstandVia out = geo->AfstandsberekeningVia(r, false);
    EXPECT_NEAR(out.Afstand, 13.75, 1e-9);
    EXPECT_EQ(out.Minuten, 20);
    EXPECT_EQ(server.requestCount(), 0);

    form.Kilometers->setValue(14);
    ASSERT_TRUE(form.post());
    EXPECT_DOUBLE_EQ(db.scalar("select vki_kilometers from vastekilometers where vki_bdr_id = 1").toDouble(),
                     14);

    boxes.textAnswers = {QStringLiteral("1234xy")};
    form.search();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0].prompt, "Voer de postcode combinatie in");
    EXPECT_EQ(form.currentIndex(), 0);

    boxes.answers = {platform::Button::Yes};
    form.deleteRow();
    EXPECT_EQ(form.rowCount(), 0);
    EXPECT_EQ(count("vastekilometers"), 1);
}

TEST_P(FormsTest, StreetRegisterFiltersByCityAndCompletesSpellings)
{
    for (const char *place : {"Utrecht", "Nieuwegein bij Utrecht", "Amsterdam"})
        db.exec("insert into straten (str_straatnaam, str_plaatsnaam) values ('Straat', :p)",
                {{":p", place}});
    db.exec("insert into steden (ste_stad, ste_actief) values ('Amsterdam', 1)");
    intake::TFStraten form(db, " Utrecht ");
    form.Openen();
    EXPECT_EQ(form.rowCount(), 2);

    form.insertRow();
    EXPECT_EQ(form.texts["str_toelichting"]->text(),
              "Handmatig aangemaakt op " + QDate::currentDate().toString("dd-MM-yyyy"));
    form.texts["str_straatnaam"]->setText("Neude");
    form.texts["str_plaatsnaam"]->setText("Utrecht");
    form.texts["str_lettercombinatie"]->setText("ad");
    form.numbers["str_huisnr_van"]->setValue(1);
    ASSERT_TRUE(form.post());
    QSqlQuery q =
        db.exec("select str_straatnaam_ptt, str_straatnaam_nen, str_plaatsnaam_ptt, str_gemeentenaam,"
                " str_lettercombinatie, str_huisnr_tm from straten where str_straatnaam = 'Neude'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Neude");
    EXPECT_EQ(q.value(1).toString(), "Neude");
    EXPECT_EQ(q.value(2).toString(), "Utrecht");
    EXPECT_EQ(q.value(3).toString(), "Utrecht");
    EXPECT_EQ(q.value(4).toString(), "AD");
    EXPECT_EQ(q.value(5).toInt(), 0);
    EXPECT_EQ(form.currentRow().value("str_straatnaam").toString(), "Neude");

    boxes.textAnswers = {QStringLiteral("amst")};
    form.ZoekStad();
    EXPECT_EQ(form.cityFilter(), "Amsterdam");
    EXPECT_EQ(form.rowCount(), 1);
    EXPECT_TRUE(form.exportText(';').startsWith("Straat;Plaats\nStraat;Amsterdam\n"));
}

TEST_P(FormsTest, CitiesAndCountries)
{
    db.exec(
        "insert into landen (lan_alpha2, lan_alpha3, lan_omschrijving) values ('NL', 'NLD', 'Nederland')");
    intake::TFSteden steden(db);
    steden.show();
    steden.insertRow();
    EXPECT_EQ(steden.ste_land->currentData().toString(), "NL");
    EXPECT_TRUE(steden.ste_actief->isChecked());
    steden.ste_stad->setText("Gent");
    ASSERT_TRUE(steden.post());
    EXPECT_EQ(db.scalar("select ste_land from steden where ste_stad = 'Gent'").toString(), "NL");
    EXPECT_EQ(db.scalar("select ste_actief from steden where ste_stad = 'Gent'").toInt(), 1);

    intake::TFLanden landen(db);
    landen.show();
    ASSERT_EQ(landen.rowCount(), 1);
    landen.lan_alpha2->setText("NE");
    ASSERT_TRUE(landen.post());
    EXPECT_EQ(db.scalar("select lan_omschrijving from landen where lan_alpha2 = 'NE'").toString(),
              "Nederland");
    EXPECT_EQ(count("landen"), 1);
}

TEST_P(FormsTest, FormsOpenThroughTheirGlobalsAndClearThemOnClose)
{
    intake::showKilometers(db, 1);
    intake::TFKilometers *first = FKilometers;
    ASSERT_NE(first, nullptr);
    intake::showKilometers(db, 1);
    EXPECT_EQ(FKilometers, first);
    EXPECT_EQ(first->windowTitle(), "Kilometers");
    first->BtnSluit->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FKilometers, nullptr);

    intake::showVasteAdressen(db, *geo, 1, "Utrecht", "NL", "52,5");
    ASSERT_NE(FVasteAdressen, nullptr);
    EXPECT_EQ(FVasteAdressen->windowTitle(), "Vaste adressen");
    FVasteAdressen->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FVasteAdressen, nullptr);
}

class FixedAddressTest : public GeoFixture {
protected:
    intake::FixedAddressCompany company{1, "Utrecht", "", "52.09,5.12"};

    void addAddress(int code, int companyId = 1, const char *name = "Hotel")
    {
        db.exec("insert into vasteadressen (vas_bdr_id, vas_code, vas_opmerking) values (:b, :c, :n)",
                {{":b", companyId}, {":c", code}, {":n", name}});
    }
};

TEST_P(FixedAddressTest, NewAddressNumberDefaultsAndChecks)
{
    intake::TFVasteAdressen form(db, *geo, company);
    form.Openen();
    form.insertRow();
    EXPECT_EQ(form.numbers["vas_code"]->value(), 1);
    addAddress(12);
    addAddress(40, 2);
    form.Openen();
    form.setFilter(3);
    form.insertRow();
    EXPECT_EQ(form.numbers["vas_code"]->value(), 13);
    EXPECT_EQ(form.texts["vas_stad"]->text(), "Utrecht");
    EXPECT_EQ(form.vas_groep->checkedId(), 3);
    EXPECT_EQ(form.vas_actief->currentIndex(), 1);

    EXPECT_FALSE(form.post());
    EXPECT_EQ(boxes.lastText(), "Voer geldige omschrijving in en probeer opnieuw");
    form.numbers["vas_code"]->setValue(0);
    form.texts["vas_opmerking"]->setText("Station");
    EXPECT_FALSE(form.post());
    EXPECT_EQ(boxes.lastText(), "Voer een geldige identificatie in en probeer opnieuw");
    form.numbers["vas_code"]->setValue(13);
    ASSERT_TRUE(form.post());
    EXPECT_EQ(db.scalar("select vas_land from vasteadressen where vas_code = 13").toString(), "NL");
    EXPECT_EQ(db.scalar("select vas_groep from vasteadressen where vas_code = 13").toInt(), 3);
    EXPECT_EQ(form.rowCount(), 1); // only kind 3 is listed

    boxes.answers = {platform::Button::No};
    form.deleteRow();
    EXPECT_EQ(boxes.lastText(), "Wenst u dit vast adres te verwijderen?");
    EXPECT_EQ(count("vasteadressen"), 3);
    boxes.answers = {platform::Button::Yes};
    form.deleteRow();
    EXPECT_EQ(count("vasteadressen"), 2);
}

TEST_P(FixedAddressTest, WorkstationsAddingAtOnceNeverShareACode)
{
    // Two workstations begin a new address before either stores it: both are shown code 1.
    platform::Db other = db.clone();
    intake::TFVasteAdressen first(db, *geo, company);
    intake::TFVasteAdressen second(other, *geo, company);
    for (intake::TFVasteAdressen *form : {&first, &second}) {
        form->Openen();
        form->insertRow();
        EXPECT_EQ(form->numbers["vas_code"]->value(), 1);
        form->texts["vas_opmerking"]->setText("Station");
    }
    ASSERT_TRUE(first.post());
    ASSERT_TRUE(second.post());
    EXPECT_EQ(db.scalar("select count(distinct vas_code) from vasteadressen").toInt(), 2);
    EXPECT_EQ(db.scalar("select max(vas_code) from vasteadressen").toInt(), 2);

    // Eight connections adding at the same moment.
    constexpr int kWorkers = 8, kEach = 10;
    std::vector<std::thread> workers;
    std::atomic<int> failures{0};
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            try {
                platform::Db own = platform::Db::open(db.settings());
                for (int i = 0; i < kEach; ++i)
                    intake::insertFixedAddress(own, 1, {{"vas_opmerking", QStringLiteral("adres %1.%2").arg(w).arg(i)}});
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what();
                ++failures;
            }
        });
    for (std::thread &t : workers)
        t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(count("vasteadressen"), 2 + kWorkers * kEach);
    EXPECT_EQ(db.scalar("select count(distinct vas_code) from vasteadressen").toInt(), 2 + kWorkers * kEach);
}

TEST_P(FixedAddressTest, PostcodeSearchByCountry)
{
    db.exec("insert into straten (str_wijkcode, str_lettercombinatie, str_huisnr_van, str_huisnr_tm, "
            "str_reeksindicatie,"
            " str_straatnaam, str_plaatsnaam, str_taxizone) values ('3512', 'AD', 2, 20, '1', 'Neude', "
            "'Utrecht', 7)");
    db.exec(
        "insert into steden (ste_stad, ste_postcode, ste_land, ste_actief) values ('Gent', '9000', 'BE', 1)");
    geo->settings().Online = false;
    intake::TFVasteAdressen form(db, *geo, company);
    form.Openen();
    form.insertRow();
    form.texts["vas_postcode"]->setText("3512ad");
    form.texts["vas_nummer"]->setText("5");
    form.Button5Click();
    EXPECT_EQ(form.texts["vas_straat"]->text(), ""); // odd number: the other side of the street
    form.texts["vas_nummer"]->setText("4a");
    form.Button5Click();
    EXPECT_EQ(form.texts["vas_straat"]->text(), "Neude");
    EXPECT_EQ(form.texts["vas_postcode"]->text(), "3512 AD");
    EXPECT_EQ(form.numbers["vas_taxizone"]->value(), 7);
    form.texts["vas_nummer"]->setText("");
    form.Button5Click();
    EXPECT_EQ(boxes.lastText(), "Ongeldige combinatie postcode / huisnummer");

    form.vas_land->addItem("BE", "BE");
    form.vas_land->setCurrentIndex(form.vas_land->findData("BE"));
    form.texts["vas_postcode"]->setText("9000");
    form.Button5Click();
    EXPECT_EQ(form.texts["vas_stad"]->text(), "Gent");
    form.texts["vas_postcode"]->clear();
    form.Button5Click();
    EXPECT_EQ(boxes.lastText(), "Ongeldige postcode, probeer opnieuw");
}

TEST_P(FixedAddressTest, PoiImportThenGpsUpdate)
{
    addAddress(5);
    db.exec("insert into vasteadressen (vas_bdr_id, vas_code, vas_opmerking, vas_poi, vas_latitude, "
            "vas_longitude, vas_stad)"
            " values (1, 6, 'Al bekend', 1, '51', '4', 'Breda')");
    QFile file(dir.filePath("poi.asc"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("4.8951, 52.3702, Hotel De Brug, 7\n"
               "5.0,52.0,\n"
               "\"5,1\",\"52,1\",\"Kerk \"\"De Hoop\"\"\"\n");
    file.close();

    const QByteArray withStreet =
        "<GeocodeResponse><status>OK</status><result><address_component><long_name>Damrak</long_name>"
        "<short_name>Damrak</short_name><type>route</type></"
        "address_component><address_component><long_name>1</long_name>"
        "<short_name>1</short_name><type>street_number</type></address_component><address_component>"
        "<long_name>Amsterdam</long_name><short_name>A'dam</short_name><type>locality</type></"
        "address_component>"
        "</result></GeocodeResponse>";
    server.setHandler([&](const testsupport::StubRequest &r) {
        if (r.queryValue("latlng") == "52.3702,4.8951")
            return StubResponse::xml(withStreet);
        return StubResponse::xml("<GeocodeResponse><status>ZERO_RESULTS</status></GeocodeResponse>");
    });
    intake::TFVasteAdressen form(db, *geo, company);
    QList<int> waits;
    form.pause = [&](int ms) { waits.append(ms); };
    form.Openen();
    boxes.answers = {platform::Button::Yes, platform::Button::Ok, platform::Button::Yes};
    form.importPoiFile(file.fileName());
    EXPECT_TRUE(boxes.contains("Importeren bestand afgewerkt"));

    QSqlQuery q = db.exec(
        "select vas_code, vas_longitude, vas_latitude, vas_opmerking, vas_groep, vas_straat, vas_nummer,"
        " vas_stad from vasteadressen where vas_poi = 1 order by vas_code");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 6);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_EQ(q.value(1).toString(), "4.8951");
    EXPECT_EQ(q.value(2).toString(), "52.3702");
    EXPECT_EQ(q.value(3).toString(), "Hotel De Brug");
    EXPECT_EQ(q.value(4).toInt(), 0);
    EXPECT_EQ(q.value(5).toString(), "Damrak");
    EXPECT_EQ(q.value(6).toString(), "1");
    EXPECT_EQ(q.value(7).toString(), "Amsterdam");
    EXPECT_FALSE(q.next()); // line 2 had no name (number 8 used up); line 3 found no street and is gone
    EXPECT_EQ(server.requestCount(), 2); // the POI with a city was not looked up
    EXPECT_EQ(waits, (QList<int>{1000, 1000}));
    EXPECT_EQ(server.requests().last().queryValue("latlng"), "52.1,5.1");
}

TEST_P(FixedAddressTest, DailyLimitStopsTheGpsUpdateBeforeDeleting)
{
    intake::importPoiLines(db, 1, {"4.1,52.1,Een", "4.2,52.2,Twee"});
    server.route("/maps/api/geocode/xml",
                 StubResponse::xml("<GeocodeResponse><status>OVER_QUERY_LIMIT</status></GeocodeResponse>"));
    QList<QVariantMap> rows;
    QSqlQuery q = db.exec("select vas_id, vas_poi, vas_latitude, vas_longitude, vas_straat, vas_stad"
                          " from vasteadressen order by vas_code");
    while (q.next())
        rows.append({{"vas_id", q.value(0)}, {"vas_poi", q.value(1)}, {"vas_latitude", q.value(2)},
                     {"vas_longitude", q.value(3)}, {"vas_straat", q.value(4)}, {"vas_stad", q.value(5)}});
    const intake::GpsUpdate r = intake::gpsUpdateFixedAddresses(db, 1, rows, *geo, {});
    EXPECT_TRUE(r.aborted);
    EXPECT_EQ(r.looked, 1);
    EXPECT_EQ(count("vasteadressen"), 2);
}

TEST(CompanySearch, TakingOverAPlace)
{
    struct Case {
        const char *location;
        const char *country;
        const char *name;
        const char *land;
    };
    const Case cases[] = {
        {"Hotel 't Anker, Damrak 1, Amsterdam", "Nederland", "Hotel t Anker", "NL"},
        {"Zonder komma", "België", "", "BE"},
        {"X, Y", "Germany", "X", "DE"},
        {"X, Y", "Frankrijk", "X", ""},
        {"X, Y", "nederland", "X", ""},
    };
    for (const Case &c : cases) {
        const intake::CompanySearchResult r =
            intake::takeOverPlace(c.location, "Dam'rak", "1", "1012 AB", "Amster'dam", c.country);
        EXPECT_EQ(r.googleSynoniem, c.name) << c.location;
        EXPECT_EQ(r.googleLand, c.land) << c.country;
        EXPECT_EQ(r.googleStraat, "Damrak");
        EXPECT_EQ(r.googleStad, "Amsterdam");
        EXPECT_EQ(r.googleProvincie, "");
    }
    EXPECT_TRUE(intake::companySearchPage(2, "http://kaart.test/").contains("{types: ['establishment']}"));
    // The page is a secure page: its scripts come over HTTPS, also from a plain address setting.
    for (const char *setting : {"http://kaart.test", "kaart.test", "https://kaart.test/"}) {
        const QString page = intake::companySearchPage(0, setting);
        EXPECT_TRUE(page.contains("src=\"https://kaart.test/maps/api/js")) << setting;
        EXPECT_FALSE(page.contains("http://")) << setting;
    }
    const QString route =
        intake::TFRoutebeschrijving::routePage("52.09,5.12", "Neude 1 'Utrecht'", "Dam 1", "http://k");
    EXPECT_TRUE(route.contains("LatLng(52.09,5.12)"));
    EXPECT_TRUE(route.contains("['Neude 1 \\'Utrecht\\'','Dam 1']"));
}

// "?" on a fixed address searches a company or place on the map service's page: what the page
// holds shows in the read-only boxes, and "OVERNEMEN" writes it into the address.
TEST_P(FixedAddressTest, TheCompanySearchFillsTheAddressWithThePlaceTakenOver)
{
    geo->settings().Online = true;
    // A map service that refuses at once: the page keeps its fields without the service's script.
    geo->settings().googleMapsAdres = "http://127.0.0.1:1";
    intake::TFVasteAdressen form(db, *geo, company);
    form.Openen();
    form.insertRow();
    QString title, street;
    platform::WhenModal shown("intake::TFZoekenNaarBedrijf", [&](QDialog &dialog) {
        QPointer<intake::TFZoekenNaarBedrijf> search = static_cast<intake::TFZoekenNaarBedrijf *>(&dialog);
        EXPECT_EQ(search.data(), FZoekenNaarBedrijf);
        title = search->windowTitle();
        // The user picks a place: the page's fields get its parts.
        const QString pick = QStringLiteral(
            "(function () { var f = {autocomplete: 'Hotel Krasnapolsky, Dam 9, Amsterdam', route: 'Dam', street_number: '9',"
            " locality: 'Amsterdam', postal_code: '1012 JS', country: 'Nederland'};"
            " for (var id in f) { var e = document.getElementById(id); if (!e) return false; e.value = f[id]; }"
            " return true; })()");
        bool picked = false, asking = false;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            if (search && !asking) {
                asking = true;
                search->WebBrowser1->runJavaScript(pick, [&](const QVariant &v) {
                    picked = v.toBool();
                    asking = false;
                });
            }
            return picked;
        }, 30000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return search && search->edtlocality->text() == "Amsterdam"; }, 30000));
        street = search->edtroute->text();
        QPushButton *take = nullptr;
        for (QPushButton *b : search->findChildren<QPushButton *>())
            if (b->text() == "OVERNEMEN")
                take = b;
        ASSERT_NE(take, nullptr);
        take->click();
    });
    for (QPushButton *b : form.findChildren<QPushButton *>())
        if (b->text() == "?")
            b->click();
    EXPECT_TRUE(shown.ran());
    EXPECT_EQ(FZoekenNaarBedrijf, nullptr);
    EXPECT_EQ(title, "Zoeken adresgegevens");
    EXPECT_EQ(street, "Dam");
    EXPECT_EQ(form.texts["vas_opmerking"]->text(), "Hotel Krasnapolsky");
    EXPECT_EQ(form.texts["vas_straat"]->text(), "Dam");
    EXPECT_EQ(form.texts["vas_nummer"]->text(), "9");
    EXPECT_EQ(form.texts["vas_postcode"]->text(), "1012 JS");
    EXPECT_EQ(form.texts["vas_stad"]->text(), "Amsterdam");
    EXPECT_EQ(form.vas_land->value().toString(), "NL");
}

TEST(CompanySearch, RefusedWhenOffline)
{
    platform::PromptRecorder boxes;
    EXPECT_FALSE(intake::showCompanySearch(nullptr, false, "http://k").has_value());
    EXPECT_EQ(boxes.lastText(), "U bent niet online verbonden, functie afgebroken");
    EXPECT_EQ(boxes.messages.back().caption, "Internet");
    intake::TFGoogleMaps terms;
    EXPECT_EQ(terms.windowTitle(), "Algemene voorwaarden voor het gebruik van Google Maps");
}

INSTANTIATE_TEST_SUITE_P(Engines, FormsTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });
INSTANTIATE_TEST_SUITE_P(Engines, FixedAddressTest, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });
