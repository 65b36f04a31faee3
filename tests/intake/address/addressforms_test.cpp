// The address block of the ride request and the address windows, as a user drives them.
#include <intake/address/frmAddressDialogs.h>
#include <intake/address/frmAddressEntry.h>
#include <intake/address/frmVia.h>
#include <intake/address/frmMapWindows.h>
#include <intake/request/frmRitaanvraagVerkort.h>

#include <shell/services.h>

#include <platform/db.h>

#include <programfixture.h>
#include <stubhttpserver.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::StubResponse;

namespace {

class AddressFormTest : public testsupport::ProgramTest {
protected:
    QPointer<intake::TFRitaanvraagVerkort> form;
    intake::AddressEntry *entry = nullptr;

    void SetUp() override
    {
        shell::session().Zorvan.Online = true;
    }
    void TearDown() override { delete form; }

    void setConstant(const char *column, const QVariant &value)
    {
        db().exec(QStringLiteral("update constanten set %1 = :v where con_bdr_id = :c").arg(QLatin1String(column)),
                  {{":v", value}, {":c", program.company()}});
        program.switchCompany(program.company());
    }
    void openForm()
    {
        form = new intake::TFRitaanvraagVerkort(db(), program.company());
        form->newRide();
        form->Openen();
        form->show();
        entry = form->findChild<intake::AddressEntry *>();
        ASSERT_NE(entry, nullptr);
    }
    QLineEdit *box(const char *column) { return qobject_cast<QLineEdit *>(form->editor(QLatin1String(column))); }
    void type(const char *column, const QString &text)
    {
        box(column)->clear();
        QTest::keyClicks(box(column), text);
    }
    // The country choice of a side: "Belgie", "Nederland" or "Duitsland".
    void choose(const char *column, const QString &code)
    {
        auto *country = qobject_cast<QComboBox *>(form->editor(QLatin1String(column)));
        ASSERT_NE(country, nullptr);
        const int at = country->findData(code);
        ASSERT_GE(at, 0) << code.toStdString();
        country->setCurrentIndex(at);
    }
    QString value(const char *column) { return form->ride().value(QLatin1String(column)).toString(); }
    int fixed(int code, const QString &description)
    {
        return int(db().insert("insert into vasteadressen (vas_bdr_id, vas_code, vas_opmerking, vas_straat, vas_nummer,"
                               " vas_postcode, vas_stad, vas_land, vas_zone, vas_taxizone) values (:b, :c, :o,"
                               " 'Stationsplein', '1', '3511 CE', 'Utrecht', 'NL', 7, 8) returning vas_id",
                               {{":b", program.company()}, {":c", code}, {":o", description}}));
    }
    void street(const QString &name, const QString &city, const QString &digits, const QString &letters, int from,
                int to, const QString &series)
    {
        db().exec("insert into straten (str_straatnaam, str_plaatsnaam, str_wijkcode, str_lettercombinatie,"
                  " str_huisnr_van, str_huisnr_tm, str_reeksindicatie, str_taxizone, str_zone) values (:s, :c, :d, :l,"
                  " :f, :t, :r, 4, 5)",
                  {{":s", name}, {":c", city}, {":d", digits}, {":l", letters}, {":f", from}, {":t", to},
                   {":r", series}});
    }
};

TEST_P(AddressFormTest, PrefixCodesFillThePickupOnlyWhenTheSettingIsOn)
{
    fixed(12, "Station Centraal");
    openForm();
    type("pla_ophstraat", "-12");
    EXPECT_TRUE(entry->streetLeft(intake::pickupSide()));
    EXPECT_EQ(box("pla_ophstraat")->text(), "-12");   // setting off: as typed

    setConstant("con_oph_straat", 1);
    type("pla_opmerking", "Rolstoel");
    EXPECT_TRUE(entry->streetLeft(intake::pickupSide()));
    EXPECT_EQ(box("pla_ophstraat")->text(), "Stationsplein");
    EXPECT_EQ(box("pla_ophpostcode")->text(), "3511 CE");
    EXPECT_EQ(value("pla_zone_van"), "7");
    EXPECT_EQ(value("pla_oph_syn"), "Station Centraal");
    EXPECT_EQ(box("pla_opmerking")->text(), "Rolstoel*Station Centraal");

    type("pla_ophstraat", "'s-Gravendijkwal, zijde");
    EXPECT_TRUE(entry->streetLeft(intake::pickupSide()));
    EXPECT_EQ(box("pla_ophstraat")->text(), "'s-Gravendijkwal, zijde");   // no code: kept as typed

    type("pla_ophstraat", "-ab");
    EXPECT_FALSE(entry->streetLeft(intake::pickupSide()));
    EXPECT_EQ(program.prompts.lastText(), "Ongeldige code vast adres, probeer opnieuw");
    EXPECT_EQ(box("pla_ophstraat")->text(), "-ab");
}

TEST_P(AddressFormTest, StreetCodesOfferTheRegisterAndTakeTheChosenStreet)
{
    street("Kerkstraat", "Utrecht", "3511", "AA", 1, 99, "0");
    street("Kerkweg", "Zeist", "3701", "BB", 1, 99, "0");
    setConstant("con_best_straat", 1);
    openForm();
    type("pla_besstraat", "=kerk utr");
    program.prompts.itemAnswers.push_back(QStringLiteral("Kerkstraat | Utrecht | 3511 AA 1-99"));
    EXPECT_TRUE(entry->streetLeft(intake::destinationSide()));
    ASSERT_EQ(program.prompts.items.size(), 1u);
    EXPECT_EQ(program.prompts.items.back().items.size(), 1);
    EXPECT_EQ(box("pla_besstraat")->text(), "Kerkstraat");
    EXPECT_EQ(box("pla_bestpostcode")->text(), "3511 AA");
    EXPECT_EQ(value("pla_bes_taxizone"), "4");

    type("pla_besstraat", "+Kerk");
    type("pla_beststad", "Zeist");
    program.prompts.itemAnswers.push_back(std::nullopt);   // cancelled: the box stays as typed
    entry->streetLeft(intake::destinationSide());
    EXPECT_EQ(box("pla_besstraat")->text(), "+Kerk");
}

TEST_P(AddressFormTest, EnterOpensTheStreetSearchAndABelgianPostcodeKeepsItsDigits)
{
    openForm();
    QString askedStreet;
    entry->streetDialog = [&](QWidget *, const QString &straat, const QString &) {
        askedStreet = straat;
        intake::StreetHit s;
        s.str_straatnaam = "Veldstraat";
        s.str_plaatsnaam = "Gent";
        s.str_wijkcode = "9000";
        s.str_lettercombinatie = "XX";
        return std::optional(s);
    };
    choose("pla_oph_land", "BE");
    type("pla_ophstraat", "Veld");
    QTest::keyClick(box("pla_ophstraat"), Qt::Key_Return);
    EXPECT_EQ(askedStreet, "Veld");
    EXPECT_EQ(box("pla_ophstraat")->text(), "Veldstraat");
    EXPECT_EQ(box("pla_ophpostcode")->text(), "9000");
}

TEST_P(AddressFormTest, PostcodeDoubleClickFindsTheStreetOrRefusesBadInput)
{
    street("Evenstraat", "Utrecht", "1234", "AB", 2, 98, "1");
    openForm();
    entry->postcodeService = [](const QString &, bool) { return std::nullopt; };
    type("pla_ophpostcode", "1234ab");
    type("pla_ophnummer", "12");
    QTest::mouseDClick(box("pla_ophpostcode"), Qt::LeftButton);
    EXPECT_EQ(box("pla_ophstraat")->text(), "Evenstraat");
    EXPECT_EQ(box("pla_ophpostcode")->text(), "1234 AB");
    EXPECT_EQ(box("pla_ophstad")->text(), "Utrecht");

    struct Bad { const char *postcode, *number, *land, *message; };
    const Bad cases[] = {{"1234", "12", "NL", "Ongeldige combinatie postcode / huisnummer"},
                         {"1234AB", "a12", "NL", "Ongeldige combinatie postcode / huisnummer"},
                         {"", "12", "DE", "Ongeldige postcode, probeer opnieuw"}};
    for (const Bad &b : cases) {
        choose("pla_best_land", b.land);
        type("pla_bestpostcode", b.postcode);
        type("pla_bestnummer", b.number);
        type("pla_besstraat", "Zoals getypt");
        QTest::mouseDClick(box("pla_bestpostcode"), Qt::LeftButton);
        EXPECT_EQ(program.prompts.lastText(), b.message) << b.postcode;
        EXPECT_EQ(box("pla_besstraat")->text(), "Zoals getypt");
    }
    // An odd number on the even side's postcode: the service is asked, its failure changes nothing.
    choose("pla_best_land", "NL");
    type("pla_bestpostcode", "1234AB");
    type("pla_bestnummer", "13");
    QTest::mouseDClick(box("pla_bestpostcode"), Qt::LeftButton);
    EXPECT_EQ(box("pla_besstraat")->text(), "Zoals getypt");
}

TEST_P(AddressFormTest, CallBusBoardingChainsToAlighting)
{
    const int tariff = int(db().insert("insert into bedrijfstarieven (bta_bdr_id, bta_omschrijving, bta_soort, bta_actief)"
                                       " values (:c, 'Belbus', 12, 1) returning bta_id",
                                       {{":c", program.company()}}));
    const QDate day = QDate::currentDate();
    const auto stop = [&](int trip, const char *start, const char *syn) {
        db().exec("insert into belbus (bel_bdr_id, bel_route, bel_block, bel_trip, bel_isstop, bel_start, bel_start_syn,"
                  " bel_start_omschrijving, bel_straatnaam, bel_plaatsnaam, bel_postcode, bel_ma, bel_di, bel_wo, bel_do,"
                  " bel_vr, bel_za, bel_zo, bel_zomer) values (:c, 5, 1, :t, 1, :s, :y, :y, :y, 'Zeist', '3701 AA',"
                  " 1, 1, 1, 1, 1, 1, 1, :z)",
                  {{":c", program.company()}, {":t", trip},
                   {":s", QDateTime(QDate(1899, 12, 30), QTime::fromString(start, "hh:mm"))}, {":y", syn},
                   {":z", day.dayOfWeek() <= 5 ? 1 : 0}});
    };
    stop(1, "09:10", "Markt");
    stop(1, "09:35", "Station");
    stop(2, "10:00", "Anders");
    openForm();
    form->ride().insert("pla_tarief_bedrijf", tariff);
    form->ride().insert("pla_datum", day);
    entry->updateButtons();
    EXPECT_FALSE(entry->BelBusKnop->isHidden());
    form->thefocus = 0;
    program.prompts.itemAnswers.push_back(QStringLiteral("Route 5 | 09:10 | Markt | stop"));
    program.prompts.itemAnswers.push_back(QStringLiteral("Route 5 | 09:35 | Station | stop"));
    QTest::mouseClick(entry->BelBusKnop, Qt::LeftButton);
    ASSERT_EQ(program.prompts.items.size(), 2u);
    EXPECT_EQ(program.prompts.items[0].caption, "Opstaplocatie van de reiziger");
    EXPECT_EQ(program.prompts.items[1].caption, "Uitstaplocatie van de reiziger");
    EXPECT_EQ(program.prompts.items[1].items.size(), 2);   // only the boarding trip
    EXPECT_EQ(value("pla_minuten"), "25");
    EXPECT_EQ(value("pla_km_sqr"), "-2");
    EXPECT_EQ(box("pla_ophstraat")->text(), "Markt");
    EXPECT_EQ(box("pla_besstraat")->text(), "Station");
    EXPECT_EQ(form->thefocus, 1);

    // A cancelled alighting choice keeps the boarding stop.
    form->thefocus = 0;
    program.prompts.itemAnswers.push_back(QStringLiteral("Route 5 | 10:00 | Anders | stop"));
    program.prompts.itemAnswers.push_back(std::nullopt);
    QTest::mouseClick(entry->BelBusKnop, Qt::LeftButton);
    EXPECT_EQ(box("pla_ophstraat")->text(), "Anders");
    EXPECT_EQ(value("pla_km_sqr"), "-2");
}

// ---- via points ---------------------------------------------------------------------------------

class ViaFormTest : public testsupport::ProgramTest {
protected:
    intake::RideValues ride{{"pla_ophstraat", "Kerkstraat"}, {"pla_ophstad", "Utrecht"}, {"pla_oph_land", "NL"},
                            {"pla_besstraat", "Markt"},      {"pla_beststad", "Zeist"},  {"pla_best_land", "NL"},
                            {"pla_datum", QDate(2025, 3, 10)},
                            {"pla_tijdstip", QDateTime(QDate(2025, 3, 10), QTime(9, 0))},
                            {"pla_tijdstip_locatie", QDateTime(QDate(2025, 3, 10), QTime(9, 30))}};
    std::unique_ptr<intake::TFVia> via;
    QStringList legs;

    void open()
    {
        via = std::make_unique<intake::TFVia>(db(), ride);
        via->Rit = 501;
        via->datum = QDateTime(QDate(2025, 3, 10), QTime(9, 0));
        via->leg = [this](const intake::ZorvanAfstandVia &r) {
            legs << r.oph_straat + ">" + r.best_straat;
            intake::ZorvanAfstandVia a = r;
            a.Afstand = 10.5;
            a.Minuten = 12;
            return a;
        };
        via->Openen();
        via->show();
    }
};

TEST_P(ViaFormTest, AddAStopBetweenStartAndEndAndTakeTheTotalsOver)
{
    open();
    ASSERT_EQ(via->stops().size(), 2);
    EXPECT_EQ(via->Grid->item(0, 1)->text(), "Instap locatie");
    EXPECT_EQ(via->Grid->item(1, 1)->text(), "Uitstap locatie");
    via->setCurrentIndex(0);
    QTest::mouseClick(via->BtnToevoegen, Qt::LeftButton);
    EXPECT_TRUE(via->BtnOpslaan->isEnabled());
    EXPECT_FALSE(via->BtnWijzigen->isEnabled());
    QTest::keyClicks(via->texts.value("plv_straat"), "Tussenweg");
    QTest::keyClicks(via->texts.value("plv_stad"), "De Bilt");
    QTest::mouseClick(via->BtnOpslaan, Qt::LeftButton);
    ASSERT_EQ(via->stops().size(), 3);
    EXPECT_EQ(via->stops()[1].plv_straat, "Tussenweg");
    EXPECT_EQ(via->stops()[1].plv_volgorde, 2);
    EXPECT_EQ(legs, (QStringList{"Kerkstraat>Tussenweg", "Tussenweg>Markt"}));
    EXPECT_EQ(via->totalKmText(), "21.00");
    EXPECT_EQ(via->totalMinutesText(), "00:24");
    EXPECT_FALSE(ride.contains("pla_tussenstops"));   // recalculation alone takes nothing over

    via->Overnemen();
    EXPECT_EQ(ride.value("pla_tussenstops").toInt(), 1);
    EXPECT_DOUBLE_EQ(ride.value("pla_km_sqr").toDouble(), 21.0);
    EXPECT_EQ(ride.value("pla_minuten").toInt(), 24);
    EXPECT_EQ(ride.value("pla_via").toInt(), 1);
    EXPECT_FALSE(via->isVisible());
}

TEST_P(ViaFormTest, ATakeOverWaitsForAnAddressAndAnUnsavedEditIsDropped)
{
    open();
    via->setCurrentIndex(0);
    via->Wijzigen();
    via->texts.value("plv_straat")->setText("   ");
    via->Opslaan();   // stored blank, then the recalculation stops at the message
    EXPECT_EQ(program.prompts.lastText(), "Voer minimaal een adres in voor deze via locatie");
    EXPECT_EQ(program.prompts.messages.back().caption, "Controle gegevens");
    via->Overnemen();
    EXPECT_TRUE(via->isVisible());
    EXPECT_TRUE(via->doorzetten);
    EXPECT_FALSE(ride.contains("pla_tussenstops"));

    via->Wijzigen();
    via->texts.value("plv_straat")->setText("Kerkstraat");
    via->Opslaan();   // the next complete recalculation carries the waiting take-over
    EXPECT_EQ(ride.value("pla_tussenstops").toInt(), 0);
    EXPECT_FALSE(via->doorzetten);

    via->Wijzigen();
    via->texts.value("plv_straat")->setText("Niet bewaard");
    via->Herberekenen();
    EXPECT_EQ(via->stops()[0].plv_straat, "Kerkstraat");
}

TEST_P(ViaFormTest, ALegWithoutADistanceIsNotTakenOverIntoTheRide)
{
    ride.insert("pla_km_sqr", 7.0);
    ride.insert("pla_minuten", 9);
    open();
    via->setCurrentIndex(0);
    via->Toevoegen();
    via->texts.value("plv_straat")->setText("Tussenweg");
    via->texts.value("plv_stad")->setText("De Bilt");
    // The service finds the first leg and not the second: -1, the mark of no distance.
    via->leg = [](const intake::ZorvanAfstandVia &r) {
        intake::ZorvanAfstandVia a = r;
        a.Afstand = r.best_straat == "Tussenweg" ? 10.5 : -1;
        a.Minuten = r.best_straat == "Tussenweg" ? 12 : 0;
        return a;
    };
    via->Opslaan();
    EXPECT_EQ(via->totalKmText(), "onbekend");
    EXPECT_EQ(via->totalMinutesText(), "onbekend");

    via->Overnemen();
    EXPECT_TRUE(via->isVisible());
    EXPECT_FALSE(via->doorzetten);
    EXPECT_EQ(program.prompts.messages.back().caption, "Controle afstandberekening");
    EXPECT_TRUE(program.prompts.lastText().startsWith("Van 1 van de 2 trajecten werd geen afstand gevonden"));
    EXPECT_DOUBLE_EQ(ride.value("pla_km_sqr").toDouble(), 7.0);
    EXPECT_EQ(ride.value("pla_minuten").toInt(), 9);
    EXPECT_FALSE(ride.contains("pla_tussenstops"));
    EXPECT_FALSE(ride.contains("pla_bloktijd"));

    // Found again, the legs are taken over.
    via->leg = [](const intake::ZorvanAfstandVia &r) {
        intake::ZorvanAfstandVia a = r;
        a.Afstand = 10.5;
        a.Minuten = 12;
        return a;
    };
    via->Overnemen();
    EXPECT_FALSE(via->isVisible());
    EXPECT_DOUBLE_EQ(ride.value("pla_km_sqr").toDouble(), 21.0);
    EXPECT_EQ(ride.value("pla_minuten").toInt(), 24);
}

TEST_P(ViaFormTest, PostcodeOfAStopFromTheRegister)
{
    db().exec("insert into straten (str_straatnaam, str_plaatsnaam, str_wijkcode, str_lettercombinatie, str_huisnr_van,"
              " str_huisnr_tm, str_reeksindicatie) values ('Oneven', 'Utrecht', '3511', 'AB', 1, 99, '0')");
    open();
    via->postcodeService = [](const QString &, bool) { return std::nullopt; };
    via->setCurrentIndex(0);
    via->Toevoegen();
    via->texts.value("plv_postcode")->setText("3511ab");
    via->texts.value("plv_huisnummer")->setText("13a");
    via->PostcodeLookup();
    EXPECT_EQ(via->texts.value("plv_straat")->text(), "Oneven");
    EXPECT_EQ(via->texts.value("plv_postcode")->text(), "3511 AB");
    via->texts.value("plv_huisnummer")->setText("a13");
    via->PostcodeLookup();
    EXPECT_EQ(program.prompts.lastText(), "Ongeldige combinatie postcode / huisnummer");
}

// ---- search dialogs ------------------------------------------------------------------------------

TEST_P(AddressFormTest, StreetSearchStartsInTheCompanyCityAndSearchesByTheFieldOfTheEnter)
{
    street("Kerkstraat", "Utrecht", "3511", "AA", 1, 99, "0");
    street("Kerkweg", "Zeist", "3701", "BB", 1, 99, "0");
    intake::TFZoekenStraat d(db(), "Zeist");
    d.show();
    EXPECT_EQ(d.Stad->text(), "Zeist");
    EXPECT_EQ(d.rows().size(), 1);
    d.Cijfers->setText("35");
    QTest::keyClick(d.Letters, Qt::Key_Return);
    EXPECT_EQ(d.method(), 2);
    ASSERT_EQ(d.rows().size(), 1);
    EXPECT_EQ(d.Grid->item(0, 0)->text(), "3511 AA 1-99");
    QTest::keyClick(d.Grid, Qt::Key_Return);
    EXPECT_TRUE(d.verwerken);
    EXPECT_EQ(d.current()->str_straatnaam, "Kerkstraat");
}

TEST_P(AddressFormTest, StreetSearchListsAScreenfulAndReadsTheRestAsItIsScrolled)
{
    {
        platform::Transaction tx(db());
        for (int i = 1; i <= 250; ++i)   // same name, so only the postcode and the key order them
            street("Brink", "Brinkdorp", QString::number(7000 + i % 7), "AA", i, i, "0");
        tx.commit();
    }
    const QList<intake::StreetHit> whole = intake::searchStreets(db(), {1, "", "brinkdorp", "", "", ""});
    ASSERT_EQ(whole.size(), 250);
    intake::TFZoekenStraat d(db(), "Brinkdorp");
    d.resize(600, 400);
    d.show();
    ASSERT_EQ(d.rows().size(), intake::kStreetSearchPage);
    QScrollBar *bar = d.Grid->verticalScrollBar();
    while (d.rows().size() < whole.size()) {
        const qsizetype before = d.rows().size();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > bar->value(); }));   // the new rows laid out
        bar->setValue(bar->maximum());
        ASSERT_GT(d.rows().size(), before);
    }
    d.fetchMore();   // the list is whole: nothing more is read
    ASSERT_EQ(d.rows().size(), whole.size());
    EXPECT_EQ(d.Grid->rowCount(), 250);
    for (int i = 0; i < whole.size(); ++i)
        EXPECT_EQ(d.rows().at(i).str_id, whole.at(i).str_id) << i;
    EXPECT_EQ(d.Grid->item(249, 0)->text(), whole.last().rangeText());
}

TEST_P(AddressFormTest, TheWebPlaceOfTheFixedAddressSearchIsAddedOnce)
{
    intake::TFzoekvastadres d(db(), program.company());
    d.webSearch = [](QWidget *) {
        return std::optional(intake::WebPlace{"Museum", "Kamstraat", "3", "6511 AB", "Nijmegen", "NL"});
    };
    d.showAll();
    d.WebZoeken();
    d.WebZoeken();
    EXPECT_EQ(db().scalar("select count(*) from vasteadressen").toInt(), 1);
    ASSERT_TRUE(d.current());
    EXPECT_EQ(d.current()->vas_opmerking, "Museum");
    d.Zoeksleutel->setText("");
    QTest::keyClick(d.Zoeksleutel, Qt::Key_Return);   // an empty key does nothing
    EXPECT_EQ(d.Grid->rowCount(), 1);
}

// ---- map and railway windows ----------------------------------------------------------------------

TEST_P(AddressFormTest, TrafficIncidentsOrTheirFailureAreShown)
{
    testsupport::StubHttpServer server;
    shell::session().settings().setValue("bingMapsAdres", server.baseUrl());
    intake::TFBingRoute w;
    w.geocode = [](const QString &straat, const QString &, const QString &, const QString &) {
        return straat == "A" ? std::pair(52.5, 5.0) : std::pair(51.9, 4.5);
    };
    w.xStraat = "A";
    w.yStraat = "B";
    w.Verkeersinformatie->setChecked(true);
    server.route("/REST/v1/Traffic/Incidents/51.900000,4.500000,52.500000,5.000000",
                 StubResponse::xml("<Response><StatusCode>200</StatusCode><EstimatedTotal>1</EstimatedTotal><Resources>"
                                   "<TrafficIncident><Type>Congestion</Type><Severity>Minor</Severity>"
                                   "<Description>File A2</Description></TrafficIncident></Resources></Response>"));
    w.UPDATE();
    EXPECT_EQ(w.Grid->rowCount(), 1);
    EXPECT_EQ(w.Grid->item(0, 1)->text(), "File");
    EXPECT_EQ(w.LabIncidenten->text(), "INCIDENTEN LANGS DE ROUTE: 1 - RAADPLEEG DE VERKEERSINFORMATIE");
    EXPECT_EQ(server.lastRequest().queryValue("s"), "2");
    EXPECT_TRUE(w.trafficHtml.contains("52.500000"));

    server.route("/REST/v1/Traffic/Incidents/51.900000,4.500000,52.500000,5.000000",
                 StubResponse::xml("<Response><StatusCode>401</StatusCode></Response>", 401));
    w.UPDATE();
    EXPECT_EQ(w.Grid->rowCount(), 0);
    EXPECT_EQ(w.LabIncidenten->text(), "GEEN INCIDENTEN OP DE ROUTE");
    ASSERT_FALSE(program.host.popups.isEmpty());
    EXPECT_EQ(program.host.popups.back().second, "Verkeersinformatie fout: 401");
}

TEST_P(AddressFormTest, RailwayFailuresLeaveTheStationsAndTheMessageSaysWhy)
{
    testsupport::StubHttpServer server;
    db().exec("insert into stations (nss_bdr_id, nss_code, nss_alias, nss_omschrijving, nss_actief) values"
              " (:c, 'UT1', 'UT', 'Utrecht', 1)",
              {{":c", program.company()}});
    intake::TFNS w(db(), program.company());
    w.account = {server.baseUrl(), "u@example.org", "p", 1500};
    server.route("/ns-api-avt", StubResponse::xml(
                                    "<ActueleVertrekTijden><VertrekkendeTrein><RitNummer>1</RitNummer>"
                                    "<VertrekSpoor wijziging=\"true\">4</VertrekSpoor></VertrekkendeTrein>"
                                    "</ActueleVertrekTijden>"));
    w.Openen();
    ASSERT_EQ(w.departures().size(), 1);
    EXPECT_EQ(w.Grid->item(0, 5)->text(), "4 *");

    server.route("/ns-api-stations", StubResponse::hang());
    program.prompts.answers.push_back(platform::Button::Yes);
    w.StationsBijwerken();
    EXPECT_TRUE(program.prompts.lastText().startsWith("De NS reisinformatie is niet bereikbaar"));
    EXPECT_EQ(db().scalar("select count(*) from stations where nss_bdr_id = :c", {{":c", program.company()}}).toInt(), 1);

    program.prompts.answers.push_back(platform::Button::No);
    w.StationsBijwerken();
    EXPECT_EQ(program.prompts.messages.back().caption, "Stations bijwerken");
}

TEST_P(AddressFormTest, TheMapPageShowsTheAddressAndNoMapWithoutANetwork)
{
    intake::TFLocatiebepaling w;
    w.load(intake::TFLocatiebepaling::pageFor("52.09,5.12", "Kerkstraat 1 Utrecht"));
    EXPECT_TRUE(w.html().contains("Kerkstraat 1 Utrecht"));
    EXPECT_TRUE(w.html().contains(intake::noMapText()));

    shell::session().Zorvan.Online = false;
    intake::openRailwayTimetable(nullptr);
    EXPECT_EQ(program.prompts.lastText(), "U bent niet online of verbonden met Internet");
    EXPECT_EQ(program.prompts.messages.back().caption, "Controle netwerk");
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, AddressFormTest, testsupport::engines(), testsupport::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, ViaFormTest, testsupport::engines(), testsupport::engineName);

namespace {

TEST_P(AddressFormTest, AuthorisationAddressesAreKeptAndOneIsHandedOver)
{
    {
        intake::TFAdressenPerMachtiging d(db(), 31, false);
        EXPECT_TRUE(d.BtnOvernemen->isHidden());
        d.Toevoegen();
        EXPECT_EQ(d.edits.value("apm_land")->text(), "NL");
        d.edits.value("apm_straat")->setText("Zorgweg");
        d.edits.value("apm_land")->setText("");
        d.Opslaan();
        ASSERT_EQ(d.Grid->rowCount(), 1);
        d.Overnemen();   // maintenance: the dialog closes, nothing is handed over to a ride
    }
    const int key = db().scalar("select apm_id from adressenpermachtiging where apm_mac_id = 31").toInt();
    intake::TFAdressenPerMachtiging choose(db(), 31, true);
    EXPECT_FALSE(choose.BtnOvernemen->isHidden());
    choose.Grid->selectRow(0);
    choose.Overnemen();
    EXPECT_EQ(choose.adressleutel, key);
    EXPECT_EQ(db().scalar("select count(*) from adressenpermachtiging where apm_mac_id = 32").toInt(), 0);
}

} // namespace
