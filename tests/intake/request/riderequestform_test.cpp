// The ride request form as a user meets it: opened from the main window, a debtor picked,
// addresses typed, the distance asked, priced and saved.
#include "requestfixture.h"

#include <intake/address/frmAddressEntry.h>
#include <intake/request/formcommands.h>
#include <intake/request/formhooks.h>
#include <intake/request/frmRitaanvraagVerkort.h>
#include <intake/geo/frmStraten.h>
#include <intake/geo/frmZoekenNaarBedrijf.h>
#include <intake/rideactions/frmKopieRitten.h>
#include <intake/tariffs/frmAfstanden.h>
#include <platform/ui/frmEvengeduld.h>
#include <shell/mainwindow/frmHoofdscherm.h>

#include <platform/ui/formkit.h>
#include <platform/ui/webview.h>

#include <stubhttpserver.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTableWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using testsupport::StubResponse;

namespace {

QByteArray matrix(qint64 metres, qint64 seconds)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DistanceMatrixResponse><status>OK</status>"
           "<origin_address>A</origin_address><destination_address>B</destination_address><row><element>"
           "<status>OK</status><duration><value>"
           + QByteArray::number(seconds) + "</value></duration><distance><value>" + QByteArray::number(metres)
           + "</value></distance></element></row></DistanceMatrixResponse>\n";
}

class RideRequestFormTest : public RequestTest {
protected:
    testsupport::StubHttpServer server;
    std::unique_ptr<shell::THoofdscherm> window;

    void SetUp() override
    {
        RequestTest::SetUp();
        db().exec("insert into vervoersvormen (vor_id, vor_omschrijving) values ('P', 'Particulier'),"
                  " ('K', 'Koerier')");
        server.route("/maps/api/distancematrix/xml", StubResponse::xml(matrix(33500, 1500)));
    }

    void TearDown() override { window.reset(); }

    // The main window over the fixture's session, the workstation's settings pointing the
    // distance service at the stub.
    void build()
    {
        window = std::make_unique<shell::THoofdscherm>(shell::StartOptions{program.folder(), {}});
        shell::Session &s = shell::session();
        s.setConnection(&db());
        program.switchCompany(program.company());
        s.Zorvan.Ingelogd = true;
        s.Zorvan.Online = true;
        s.Gebruiker.Gebruiker = program.user();
        s.Gebruiker.Actief = true;
        s.settings() = shell::WorkstationSettings(program.folder(), QDate::currentDate());
        s.settings().setValue("googleMapsAdres", server.baseUrl());
    }

    // Runs `step` on the form once the command has shown it modally.
    void whenShown(std::function<void(intake::TFRitaanvraagVerkort &)> step)
    {
        QTimer::singleShot(0, [step] {
            ASSERT_TRUE(FRitaanvraagVerkort);
            step(*FRitaanvraagVerkort);
            if (FRitaanvraagVerkort && FRitaanvraagVerkort->isVisible())
                FRitaanvraagVerkort->reject();
        });
    }

    static void type(intake::TFRitaanvraagVerkort &form, const char *column, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(form.editor(QLatin1String(column)));
        ASSERT_NE(edit, nullptr) << column;
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // The day or the time typed as digits after a click in its box, as a user types them.
    static void typeMoment(intake::TFRitaanvraagVerkort &form, const char *column, const QString &digits)
    {
        auto *box = qobject_cast<QDateTimeEdit *>(form.editor(QLatin1String(column)));
        ASSERT_NE(box, nullptr) << column;
        QLineEdit *text = box->findChild<QLineEdit *>();
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 3, text->height() / 2));
        QTest::keyClicks(box, digits);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    // A pickup and a destination, the tariff and 12 km typed, as for a ride the distance
    // service does not price.
    static void typeAddressesAndTariff(intake::TFRitaanvraagVerkort &form, int tariff)
    {
        type(form, "pla_ophstraat", "Neude");
        type(form, "pla_ophstad", "Utrecht");
        type(form, "pla_besstraat", "Stationsplein");
        type(form, "pla_beststad", "Utrecht");
        qobject_cast<platform::ValueCombo *>(form.editor("pla_tarief_bedrijf"))->setValue(tariff);
        qobject_cast<QDoubleSpinBox *>(form.editor("pla_km_sqr"))->setValue(12);
    }

    static QAction *searchAction(intake::TFRitaanvraagVerkort &form, const QString &caption)
    {
        for (QAction *a : form.Zoeken->menu()->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
};

} // namespace

TEST_P(RideRequestFormTest, ANewRideIsPickedTypedPricedAndSavedFromTheMainWindow)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    const int debtor = addDebtor("Jansen", "Stationsplein");
    addTransportForm(debtor, "P", tariff);
    build();
    bool saved = false;
    QString shownPrice;
    const QDate rideDay = QDate::currentDate().addDays(QDate::currentDate().day() < 20 ? 3 : -3);
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        // The button "Zoeken" itself searches by name, like the first item of its menu.
        QTest::mouseClick(form.Zoeken, Qt::LeftButton, {}, QPoint(4, form.Zoeken->height() / 2));
        ASSERT_EQ(program.prompts.items.size(), 1u);
        EXPECT_EQ(program.prompts.items[0].prompt, "Voer de naam in");
        program.prompts.items.clear();
        program.prompts.itemAnswers = {QStringLiteral("Jansen | Jansen | Stationsplein 12 Amsterdam")};
        QAction *byName = searchAction(form, "Zoeken op naam");
        ASSERT_NE(byName, nullptr);
        byName->trigger();
        ASSERT_EQ(program.prompts.items.size(), 1u);
        EXPECT_EQ(program.prompts.items[0].caption, "Zoeken debiteur");
        EXPECT_EQ(program.prompts.items[0].prompt, "Voer de naam in");
        EXPECT_EQ(qobject_cast<QLineEdit *>(form.editor("pla_ophstraat"))->text(), "Stationsplein");
        EXPECT_EQ(form.KlantPagina->currentIndex(), 1);   // the attention note
        EXPECT_EQ(intake::intOf(form.ride(), "pla_tarief_bedrijf"), tariff);

        type(form, "pla_besstraat", "Neude");
        type(form, "pla_bestnummer", "1");
        type(form, "pla_bestpostcode", "3512 AD");
        type(form, "pla_beststad", "Utrecht");
        // The day and the time typed as digits, after a click anywhere in their boxes.
        for (const char *name : {"pla_datum", "pla_tijdstip"}) {
            auto *box = qobject_cast<QDateTimeEdit *>(form.editor(QString::fromLatin1(name)));
            ASSERT_NE(box, nullptr) << name;
            QLineEdit *text = box->findChild<QLineEdit *>();
            QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 3, text->height() / 2));
            QTest::keyClicks(box, name == QLatin1String("pla_datum") ? rideDay.toString("ddMMyyyy") : QString("1430"));
            QTest::keyClick(box, Qt::Key_Tab);
        }
        QTest::mouseClick(form.Afstandberekenen, Qt::LeftButton);
        EXPECT_EQ(form.Afstandberekenen->text(), "Naar locatie");
        shownPrice = form.Bedrag->text();
        QTest::mouseClick(form.BtnOpslaan, Qt::LeftButton);
        saved = !form.isVisible();
    });
    window->runCommand("actRitaanvraag");
    EXPECT_TRUE(saved);
    EXPECT_EQ(shownPrice, "33,35");
    EXPECT_TRUE(program.prompts.messages.empty()) << program.prompts.lastText().toStdString();

    QSqlQuery q = db().exec("select pla_id, pla_reiziger, pla_bedrag, pla_netto, pla_totaal, pla_km_sqr, pla_minuten,"
                            " pla_beststad, pla_status, pla_datumtijd, pla_tijdstip_locatie from planning");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), debtor);
    EXPECT_NEAR(q.value(2).toDouble(), 33.35, 1e-9);
    EXPECT_NEAR(q.value(3).toDouble(), 33.35 / 1.09, 1e-3);
    EXPECT_NEAR(q.value(4).toDouble(), 33.35, 1e-9);
    EXPECT_NEAR(q.value(5).toDouble(), 33.5, 1e-9);
    EXPECT_EQ(q.value(6).toInt(), 25);
    EXPECT_EQ(q.value(7).toString(), "Utrecht");
    EXPECT_EQ(q.value(8).toString(), "W");
    // Exactly as typed: no seconds of the moment the form opened.
    EXPECT_EQ(q.value(9).toDateTime(), QDateTime(rideDay, QTime(14, 30)));
    EXPECT_EQ(q.value(9).toDateTime().secsTo(q.value(10).toDateTime()), 25 * 60);
    EXPECT_EQ(logCodes(q.value(0).toInt()), QList<int>{1});
    EXPECT_FALSE(q.next());
}

TEST_P(RideRequestFormTest, WithoutADistanceServiceTypedKilometresStayAndTheTimeTakesTypedDigits)
{
    build();
    shell::session().settings().setValue("googleMapsAdres", QString());
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        type(form, "pla_ophstraat", "Neude");
        type(form, "pla_ophstad", "Utrecht");
        type(form, "pla_besstraat", "Stationsplein");
        type(form, "pla_beststad", "Utrecht");
        auto *km = qobject_cast<QDoubleSpinBox *>(form.editor("pla_km_sqr"));
        ASSERT_NE(km, nullptr);
        km->setValue(12);
        program.prompts.messages.clear();
        QTest::mouseClick(form.Afstandberekenen, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(km->value(), 12);
        ASSERT_EQ(program.prompts.messages.size(), 1u);
        EXPECT_EQ(program.prompts.messages.back().caption, "Controle afstandberekening");
        EXPECT_TRUE(program.prompts.lastText().contains("De ingevoerde kilometers en minuten blijven staan"));

        // One click on the hour, then the digits: 14:30, not the click's cursor mixing them.
        auto *time = qobject_cast<QDateTimeEdit *>(form.editor("pla_tijdstip"));
        ASSERT_NE(time, nullptr);
        QLineEdit *text = time->findChild<QLineEdit *>();
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(3, text->height() / 2));
        QCoreApplication::processEvents();
        QTest::keyClicks(time, "1430");
        EXPECT_EQ(time->time().toString("HH:mm"), "14:30");
    });
    window->runCommand("actRitaanvraag");
}

// A ride and its return typed for another day than today: the time at the customer, shown
// without its day, is stored on the ride's day, and the return's time on the return's day;
// "Tijdstip op locatie" follows the pickup and its travel minutes while they are typed.
TEST_P(RideRequestFormTest, ARideTypedForAnotherDayIsStoredOnThatDay)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    build();
    shell::session().settings().setValue("googleMapsAdres", QString());
    const QDate rideDay = QDate::currentDate().addDays(4);
    QDateTime shownAtLocation;
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        typeAddressesAndTariff(form, tariff);
        qobject_cast<QSpinBox *>(form.editor("pla_minuten"))->setValue(20);
        typeMoment(form, "pla_datum", rideDay.toString("ddMMyyyy"));
        typeMoment(form, "pla_tijdstip", "1000");
        typeMoment(form, "pla_isretour_tijdstip", "1700");
        shownAtLocation = qobject_cast<QDateTimeEdit *>(form.editor("pla_tijdstip_locatie"))->dateTime();
        QTest::mouseClick(form.BtnOpslaan, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible()) << program.prompts.lastText().toStdString();
    });
    window->runCommand("actRitaanvraag");
    EXPECT_EQ(shownAtLocation, QDateTime(rideDay, QTime(10, 20)));
    QSqlQuery q = db().exec("select pla_datum, pla_tijdstip, pla_datumtijd, pla_tijdstip_locatie, pla_isretour_datum,"
                            " pla_isretour_tijdstip from planning");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDateTime().date(), rideDay);
    EXPECT_EQ(q.value(1).toDateTime(), QDateTime(rideDay, QTime(10, 0)));
    EXPECT_EQ(q.value(2).toDateTime(), QDateTime(rideDay, QTime(10, 0)));
    EXPECT_EQ(q.value(3).toDateTime(), QDateTime(rideDay, QTime(10, 20)));
    EXPECT_EQ(q.value(4).toDateTime().date(), rideDay);
    EXPECT_EQ(q.value(5).toDateTime(), QDateTime(rideDay, QTime(17, 0)));
}

namespace {

// The office in Amsterdam, from before the program's connection is made (a session takes the
// program's zone when it opens).
struct InAmsterdam {
    platform::ScopedTimeZones zones{"Europe/Amsterdam", "UTC"};
};

class SpringForwardFormTest : private InAmsterdam, public RideRequestFormTest {};

} // namespace

// The clocks go forward at 02:00 on 28 March 2027: a ride typed at 02:30 that day goes at 03:00
// and is stored so, its pickup moment too, never empty and never as a moment that reads back as
// none.
TEST_P(SpringForwardFormTest, ARideTypedInTheSkippedHourGoesAtTheFirstMinuteAfter)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    db().exec("insert into periodes (per_bdr_id, per_jaar, per_maand, per_status) values (:b, 2027, 3, 0)",
              {{":b", program.company()}});
    build();
    shell::session().settings().setValue("googleMapsAdres", QString());
    const QDate day(2027, 3, 28);
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        typeAddressesAndTariff(form, tariff);
        typeMoment(form, "pla_datum", day.toString("ddMMyyyy"));
        typeMoment(form, "pla_tijdstip", "0230");
        EXPECT_EQ(qobject_cast<QDateTimeEdit *>(form.editor("pla_tijdstip"))->time(), QTime(3, 0));
        QTest::mouseClick(form.BtnOpslaan, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible()) << program.prompts.lastText().toStdString();
    });
    window->runCommand("actRitaanvraag");
    QSqlQuery q = db().exec("select pla_tijdstip, pla_datumtijd from planning");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDateTime(), QDateTime(day, QTime(3, 0)));
    EXPECT_EQ(q.value(1).toDateTime(), QDateTime(day, QTime(3, 0)));
}

INSTANTIATE_TEST_SUITE_P(Engines, SpringForwardFormTest, testsupport::engines(), testsupport::engineName);

// A street typed into the street register as a new office does it (its name, postcode and
// city only) fills the ride's address: by the street with its house number, and by the postcode.
TEST_P(RideRequestFormTest, AStreetTypedIntoTheRegisterFillsTheRidesAddress)
{
    build();
    window->runCommand("Straten1");
    ASSERT_TRUE(FStraten);
    ASSERT_TRUE(FStraten->insertRow());
    const auto registerType = [](const char *column, const QString &text) {
        QWidget *editor = FStraten->editor(QLatin1String(column));
        ASSERT_NE(editor, nullptr) << column;
        QTest::keyClicks(editor, text);
    };
    registerType("str_straatnaam", "Neude");
    registerType("str_wijkcode", "3512");
    registerType("str_lettercombinatie", "ad");
    registerType("str_plaatsnaam", "Utrecht");
    ASSERT_TRUE(FStraten->post()) << program.prompts.lastText().toStdString();
    window->closeOtherForms();

    bool chosen = false;
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        // The street, then Enter: the search offers it; chosen, postcode and city follow.
        type(form, "pla_ophstraat", "Neude");
        QTimer::singleShot(0, [&] {
            auto *search = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(search, nullptr);
            ASSERT_EQ(search->objectName(), "FZoekenStraat");
            auto *grid = search->findChild<QTableWidget *>();
            ASSERT_NE(grid, nullptr);
            ASSERT_EQ(grid->rowCount(), 1);
            QTest::keyClick(grid, Qt::Key_Return);
            chosen = true;
        });
        QTest::keyClick(form.editor("pla_ophstraat"), Qt::Key_Return);
        EXPECT_TRUE(chosen);
        type(form, "pla_ophnummer", "11");
        EXPECT_EQ(qobject_cast<QLineEdit *>(form.editor("pla_ophpostcode"))->text(), "3512 AD");
        EXPECT_EQ(qobject_cast<QLineEdit *>(form.editor("pla_ophstad"))->text(), "Utrecht");
        EXPECT_EQ(qobject_cast<QLineEdit *>(form.editor("pla_ophnummer"))->text(), "11");

        // The postcode and a house number, then a double click: the street and the city.
        type(form, "pla_bestpostcode", "3512ad");
        type(form, "pla_bestnummer", "4");
        QTest::mouseDClick(form.editor("pla_bestpostcode"), Qt::LeftButton);
        EXPECT_EQ(qobject_cast<QLineEdit *>(form.editor("pla_besstraat"))->text(), "Neude")
            << program.prompts.lastText().toStdString();
        EXPECT_EQ(qobject_cast<QLineEdit *>(form.editor("pla_beststad"))->text(), "Utrecht");
        EXPECT_EQ(qobject_cast<QLineEdit *>(form.editor("pla_bestpostcode"))->text(), "3512 AD");
    });
    window->runCommand("actRitaanvraag");
}

TEST_P(RideRequestFormTest, ARefusedSaveKeepsTheFormOpenAndWritesNothing)
{
    build();
    // No tariff chosen and no period for the ride's month: the first refusal in order is shown.
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        type(form, "pla_ophstraat", "Neude");
        type(form, "pla_ophstad", "Utrecht");
        EXPECT_FALSE(form.Opslaan());
        // The company has no tariff at all: the refusal says where tariffs are made.
        EXPECT_EQ(program.prompts.lastText(), "Selecteer een tariefcode voor deze aanvraag. Dit bedrijf heeft nog geen"
                                              " tarief: maak er een met Stamgegevens > Tarieven.");
        EXPECT_EQ(program.prompts.messages.back().caption, "Opslaan ritaanvraag");
        EXPECT_TRUE(form.isVisible());
        db().exec("delete from periodes");
        EXPECT_FALSE(form.Opslaan());
        EXPECT_TRUE(program.prompts.lastText().startsWith("Er is geen boekingsperiode voor de maand van deze rit"));
        EXPECT_TRUE(program.prompts.lastText().contains("Instellen boekingsperiodes"));
    });
    window->runCommand("actRitaanvraag");
    EXPECT_EQ(count("planning"), 0);
    EXPECT_EQ(count("transacties"), 0);
}

TEST_P(RideRequestFormTest, ARideHandedBackIsCompletedButWrittenOnlyInItsCallersTransaction)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    build();
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        form.ride().insert("pla_tarief_bedrijf", tariff);
        form.showRide();
        type(form, "pla_ophstraat", "Neude");
        type(form, "pla_ophstad", "Utrecht");
        EXPECT_TRUE(form.Opslaan()) << program.prompts.lastText().toStdString();
        EXPECT_FALSE(form.isVisible());
    });
    const QVariantMap ride = intake::completeNewRide(
        window.get(), "Ritaanvraag", {{"pla_temp", "2026315101"}, {"pla_besstraat", "Dam"}, {"pla_beststad", "Amsterdam"}});
    EXPECT_EQ(count("planning"), 0);
    EXPECT_EQ(count("transacties"), 0);
    EXPECT_EQ(ride.value("pla_ophstraat").toString(), "Neude");
    EXPECT_EQ(ride.value("pla_beststad").toString(), "Amsterdam");
    EXPECT_EQ(ride.value("pla_temp").toString(), "2026315101");
    EXPECT_EQ(ride.value("pla_bdr_id").toInt(), program.company());
    {
        // The caller's transaction fails after the ride: the ride and its log go with it.
        platform::Transaction tx(db());
        EXPECT_GT(intake::storeCompletedRide(db(), program.company(), ride), 0);
    }
    EXPECT_EQ(count("planning"), 0);
    EXPECT_EQ(count("transacties"), 0);
    platform::Transaction tx(db());
    const int stored = intake::storeCompletedRide(db(), program.company(), ride);
    tx.commit();
    EXPECT_EQ(logCodes(stored), QList<int>{1});
    EXPECT_EQ(db().scalar("select pla_temp from planning where pla_id = :r", {{":r", stored}}).toString(), "2026315101");

    // Closed without saving: nothing comes back.
    whenShown([](intake::TFRitaanvraagVerkort &) {});
    EXPECT_TRUE(intake::completeNewRide(window.get(), "Ritaanvraag", {}).isEmpty());
}

TEST_P(RideRequestFormTest, ADebtorsAddressReplacesATypedPickupOnlyWhenTheUserAgrees)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    addTransportForm(addDebtor("Jansen", "Stationsplein"), "P", tariff);
    build();
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        type(form, "pla_ophstraat", "Neude");
        program.prompts.itemAnswers = {QStringLiteral("Jansen | Jansen | Stationsplein 12 Amsterdam")};
        program.prompts.answers = {platform::Button::No};
        searchAction(form, "Zoeken op naam")->trigger();
        ASSERT_EQ(program.prompts.messages.size(), 1u);
        EXPECT_EQ(program.prompts.messages[0].text, "Adresgegevens overnemen van deze debiteur?");
        EXPECT_EQ(program.prompts.messages[0].caption, "Opzoeken debiteurgegevens");
        EXPECT_EQ(qobject_cast<QLineEdit *>(form.editor("pla_ophstraat"))->text(), "Neude");
        EXPECT_EQ(intake::textOf(form.ride(), "pla_naam_reiziger"), "Jansen");

        program.prompts.itemAnswers = {QStringLiteral("Jansen | Jansen | Stationsplein 12 Amsterdam")};
        program.prompts.answers = {platform::Button::Yes};
        searchAction(form, "Zoeken op naam")->trigger();
        EXPECT_EQ(qobject_cast<QLineEdit *>(form.editor("pla_ophstraat"))->text(), "Stationsplein");
        EXPECT_EQ(qobject_cast<QLineEdit *>(form.editor("pla_telefoon"))->text(), "020-1234567");
    });
    window->runCommand("actRitaanvraag");
    EXPECT_EQ(count("planning"), 0);   // closed without saving
}

TEST_P(RideRequestFormTest, ASavedRideTakesACostCentreAndAVoucherAndIsSavedAsAChange)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    const int debtor = addDebtor("Bedrijf", "Dam");
    intake::RideValues r = newRide(tariff);
    r.insert("pla_reiziger", debtor);
    r.insert("pla_datum", QDateTime::currentDateTime());
    r.insert("pla_tijdstip", QDateTime::currentDateTime());
    const int ride = intake::saveRide(db(), {r, 0, program.company(), 0}).rideId;
    db().exec("insert into afdelingenperdebiteur (apd_rei_id, apd_code, apd_osmchrijving) values (:d, 'K12', 'Inkoop')",
              {{":d", debtor}});
    db().exec("insert into coupons (cou_bdr_id, cou_referentie, cou_actief, cou_vervaldatum, cou_debiteur)"
              " values (:c, 'BON-1', 1, :v, :d)",
              {{":c", program.company()}, {":v", QDateTime::currentDateTime().addDays(30)}, {":d", debtor}});
    build();
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        EXPECT_FALSE(form.Taxibon->isHidden());
        EXPECT_TRUE(form.BtnTaxibon->isEnabled());
        program.prompts.itemAnswers = {QStringLiteral("K12 | Inkoop"), QStringLiteral("BON-1")};
        form.KostenplaatsClick();
        EXPECT_EQ(program.prompts.items[0].prompt, "Selecteer afdeling");
        form.TaxibonClick();
        EXPECT_EQ(program.prompts.lastText(), "Taxibon werd gekoppeld aan deze ritopdracht");
        EXPECT_TRUE(form.Taxibon->isHidden());
        EXPECT_TRUE(form.Opslaan());
    });
    intake::openRide(window.get(), ride);
    EXPECT_EQ(db().scalar("select pla_referentie from planning where pla_id = :r", {{":r", ride}}).toString(), "K12");
    EXPECT_EQ(db().scalar("select cou_rit from coupons").toInt(), ride);
    EXPECT_EQ(db().scalar("select cou_actief from coupons").toInt(), 0);
    EXPECT_EQ(logCodes(ride), (QList<int>{1, 2}));
}

// Two debtors of one name at one address, two vouchers of one reference: the ride takes the
// debtor and the voucher of the row chosen, not the first that reads the same.
TEST_P(RideRequestFormTest, TheRideTakesTheRowChosenAmongRowsThatReadTheSame)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    addDebtor("Jansen", "Stationsplein");
    const int second = addDebtor("Jansen", "Stationsplein");
    intake::RideValues r = newRide(tariff);
    r.insert("pla_reiziger", second);
    r.insert("pla_datum", QDateTime::currentDateTime());
    r.insert("pla_tijdstip", QDateTime::currentDateTime());
    const int ride = intake::saveRide(db(), {r, 0, program.company(), 0}).rideId;
    QList<int> vouchers;
    for (int i = 0; i < 2; ++i)
        vouchers << int(db().insert("insert into coupons (cou_bdr_id, cou_referentie, cou_actief, cou_vervaldatum, cou_debiteur)"
                                    " values (:c, 'BON-1', 1, :v, :d) returning cou_id",
                                    {{":c", program.company()}, {":v", QDateTime::currentDateTime().addDays(30)}, {":d", second}}));
    build();
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        program.prompts.itemRowAnswers = {1};
        searchAction(form, "Zoeken op naam")->trigger();
        ASSERT_EQ(program.prompts.items.size(), 1u);
        ASSERT_EQ(program.prompts.items[0].items.size(), 2);
        EXPECT_EQ(program.prompts.items[0].items[0], program.prompts.items[0].items[1]);
        EXPECT_EQ(intake::intOf(form.ride(), "pla_reiziger"), second);
    });
    window->runCommand("actRitaanvraag");

    build();
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        program.prompts.itemRowAnswers = {1};
        form.TaxibonClick();
        EXPECT_EQ(program.prompts.items.back().items, QStringList({"BON-1", "BON-1"}));
    });
    intake::openRide(window.get(), ride);
    EXPECT_EQ(db().scalar("select cou_rit from coupons where cou_id = :v", {{":v", vouchers[1]}}).toInt(), ride);
    EXPECT_EQ(db().scalar("select cou_actief from coupons where cou_id = :v", {{":v", vouchers[0]}}).toInt(), 1);
}

TEST_P(RideRequestFormTest, ABlockedDebtorIsRefusedOnANewRide)
{
    addDebtor("Pietersen", "Dam", 0);
    build();
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        program.prompts.itemAnswers = {QStringLiteral("500 | Pietersen | Dam 12 Amsterdam")};
        // A new ride lists active debtors only: the blocked one is not offered by number.
        searchAction(form, "Zoeken op debiteurnummer")->trigger();
        ASSERT_EQ(program.prompts.items.size(), 1u);
        EXPECT_TRUE(program.prompts.items[0].items.isEmpty());
        program.prompts.itemAnswers = {QStringLiteral("Pietersen | Dam 12 Amsterdam")};
        QTest::mouseDClick(form.editor("pla_naam_reiziger"), Qt::LeftButton);
        ASSERT_EQ(program.prompts.taskDialogs.size(), 1u);
        EXPECT_EQ(program.prompts.taskDialogs[0].mainText, "AANDACHT");
        EXPECT_EQ(intake::textOf(form.ride(), "pla_ophstraat"), "");
    });
    window->runCommand("actRitaanvraag");
}

TEST_P(RideRequestFormTest, ACourierOrderWritesItsRideAndOpensWithTheTwoDayWindow)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    const int customer = addDebtor("Pakket BV", "Industrieweg");
    addTransportForm(customer, "K", tariff);
    build();
    program.prompts.itemAnswers = {std::nullopt};
    window->runCommand("actKoerierdienst");
    EXPECT_EQ(count("planning"), 0);   // the look-up was stopped

    program.prompts.itemAnswers = {QStringLiteral("Pakket BV | Amsterdam")};
    intake::RideValues seen;
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        seen = form.ride();
        EXPECT_TRUE(form.koerierwerk);
    });
    window->runCommand("actKoerierdienst");
    EXPECT_TRUE(intake::textOf(seen, "pla_temp").startsWith("K_"));
    EXPECT_EQ(count("planning"), 0) << "an order closed without saving left its ride";
    const QDate today = QDate::currentDate();
    EXPECT_EQ(intake::momentOf(seen, "pla_datumtijd_oph_vanaf"), QDateTime(today, QTime(8, 30)));
    EXPECT_EQ(intake::momentOf(seen, "pla_datumtijd_best_tot"),
              QDateTime(intake::courierDeliveryDay(today), QTime(16, 30)));
    EXPECT_EQ(intake::textOf(seen, "pla_ophstraat"), "Industrieweg");
    EXPECT_EQ(intake::textOf(seen, "pla_soortvervoer"), "K");
    EXPECT_EQ(intake::intOf(seen, "pla_tarief_bedrijf"), tariff);

    // Planned at another workstation while the form was open: the ride is someone's now.
    program.prompts.itemAnswers = {QStringLiteral("Pakket BV | Amsterdam")};
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        db().exec("update planning set pla_planning = 5, pla_status = 'T' where pla_id = :id",
                  {{":id", intake::intOf(form.ride(), "pla_id")}});
    });
    window->runCommand("actKoerierdienst");
    EXPECT_EQ(count("planning"), 1);
}

// Two courier customers read the same in the list (one search name, one city): the order is
// written and opened for the one chosen, not for the first of that text.
TEST_P(RideRequestFormTest, ACourierOrderIsForTheCustomerChosenAmongTwoThatReadTheSame)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    const int first = addDebtor("Pakket BV", "Industrieweg");
    const int second = addDebtor("Pakket BV", "Havenweg");
    for (const int customer : {first, second})
        addTransportForm(customer, "K", tariff);
    build();
    program.prompts.itemRowAnswers = {1};
    intake::RideValues seen;
    whenShown([&](intake::TFRitaanvraagVerkort &form) { seen = form.ride(); });
    window->runCommand("actKoerierdienst");
    ASSERT_EQ(program.prompts.items.size(), 1u);
    EXPECT_EQ(program.prompts.items[0].items, QStringList({"Pakket BV | Amsterdam", "Pakket BV | Amsterdam"}));
    EXPECT_EQ(intake::intOf(seen, "pla_reiziger"), second);
    EXPECT_EQ(intake::textOf(seen, "pla_ophstraat"), "Havenweg");
}

// The call bus: a ride with a call-bus tariff shows its button and may not arrive before it
// leaves; a saved ride of another tariff shows the button only while it holds a call-bus booking.
TEST_P(RideRequestFormTest, TheCallBusButtonAndItsTimeCheck)
{
    const int tariff = addTariff(12, 10.0, 0.0);
    const int kilometres = addTariff(9, 2.0, 3.0);
    build();
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        auto *button = form.findChild<QPushButton *>("BelBusKnop");
        ASSERT_TRUE(button);
        intake::RideValues &r = form.ride();
        intake::put(r, "pla_tarief_bedrijf", tariff);
        intake::put(r, "pla_bloktijd", 1);
        const QDateTime pickup(QDate::currentDate().addDays(1), QTime(10, 0));
        intake::put(r, "pla_datum", pickup);
        intake::put(r, "pla_tijdstip", pickup);
        intake::put(r, "pla_tijdstip_locatie", pickup.addSecs(-30 * 60));
        intake::put(r, "pla_ophstraat", QStringLiteral("Neude"));
        intake::put(r, "pla_ophstad", QStringLiteral("Utrecht"));
        form.showRide();
        EXPECT_FALSE(form.Opslaan());
        EXPECT_EQ(program.prompts.lastText(), "Tijdstip op locatie ligt voor de vertrektijd!");
        EXPECT_FALSE(button->isHidden());
    });
    window->runCommand("actRitaanvraag");
    EXPECT_EQ(count("planning"), 0);

    intake::RideValues saved = newRide(kilometres);
    const int ride = intake::saveRide(db(), {saved, 0, program.company(), 0}).rideId;
    const auto shownFor = [&](int tariffId, int belbus) {
        db().exec("update planning set pla_belbus = :b, pla_tarief_bedrijf = :t where pla_id = :id",
                  {{":b", belbus}, {":t", tariffId}, {":id", ride}});
        bool shown = false;
        whenShown([&](intake::TFRitaanvraagVerkort &form) {
            form.findChild<intake::AddressEntry *>()->updateButtons();
            shown = !form.findChild<QPushButton *>("BelBusKnop")->isHidden();
        });
        intake::openRide(window.get(), ride);
        return shown;
    };
    EXPECT_FALSE(shownFor(kilometres, 0));
    EXPECT_TRUE(shownFor(kilometres, 4));
    // A saved ride changed to the call-bus tariff can be booked on the call bus.
    EXPECT_TRUE(shownFor(tariff, 0));
}

// A voucher is offered up to the day after it expired, whatever the hour.
TEST_P(RideRequestFormTest, AVoucherThatExpiredYesterdayIsStillOffered)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    const int debtor = addDebtor("Bedrijf", "Dam");
    intake::RideValues r = newRide(tariff);
    r.insert("pla_reiziger", debtor);
    const int ride = intake::saveRide(db(), {r, 0, program.company(), 0}).rideId;
    build();
    for (const int daysAgo : {1, 2}) {
        db().exec("delete from coupons");
        db().exec("insert into coupons (cou_bdr_id, cou_referentie, cou_actief, cou_vervaldatum, cou_debiteur)"
                  " values (:c, 'BON-1', 1, :v, :d)",
                  {{":c", program.company()}, {":v", QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(0, 0))},
                   {":d", debtor}});
        bool offered = false;
        whenShown([&](intake::TFRitaanvraagVerkort &form) { offered = !form.Taxibon->isHidden(); });
        intake::openRide(window.get(), ride);
        EXPECT_EQ(offered, daysAgo == 1) << daysAgo;
    }
}

TEST_P(RideRequestFormTest, ThePagesFollowTheTransportKindAndHistory)
{
    build();
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        const auto visible = [&form](const char *caption) {
            return form.Pagina->isTabVisible(form.Pagina->indexOf(form.tab(QLatin1String(caption))));
        };
        EXPECT_TRUE(visible("Planning"));
        EXPECT_TRUE(visible("RUD"));
        EXPECT_FALSE(visible("Administratie"));   // not opened from history
        EXPECT_FALSE(form.BtnWachttijden->isEnabled());
        EXPECT_FALSE(form.BtnViaPunt->isEnabled());   // a new ride has no via points yet
        EXPECT_TRUE(form.VervoerTimer->isActive());
        const std::pair<const char *, const char *> kinds[] = {
            {"Z", "Zorgvervoer"}, {"K", "Pakketdienst"}, {"L", "Luchthavenvervoer"}, {"T", "Treintaxi"},
            {"C", "Collectief vervoer"}};
        for (const auto &[kind, page] : kinds) {
            form.Vervoersvormen->setValue(QString::fromLatin1(kind));
            form.TransportKindTimer();
            for (const QString &other : intake::kTransportKindTabs)
                EXPECT_EQ(visible(other.toLatin1().constData()), other == QLatin1String(page)) << kind << " " << page;
            EXPECT_EQ(!form.BtnMachtigingOphaal->isHidden(), QLatin1String(kind) == QLatin1String("Z"));
        }
        form.Noteerrit->setChecked(true);
        form.SeatTransportTimer();
        EXPECT_FALSE(form.BtnZitplaatsvervoer->isEnabled());
    });
    window->runCommand("actRitaanvraag");

    // From history: the administration, the waiting times and the distribution choice.
    intake::RideValues r = newRide(addTariff(8, 2.10, 5.00, 20));
    const int ride = intake::saveRide(db(), {r, 0, program.company(), 0}).rideId;
    shell::session().handOver.isHistorieRit = true;
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        EXPECT_TRUE(form.Pagina->isTabVisible(form.Pagina->indexOf(form.tab("Administratie"))));
        EXPECT_TRUE(form.BtnWachttijden->isEnabled());
        EXPECT_FALSE(form.editor("pla_distributie")->isHidden());
        EXPECT_TRUE(form.BtnViaPunt->isEnabled());
        EXPECT_TRUE(form.ViaNaOpslaan->isHidden());
    });
    intake::openRide(window.get(), ride);
    shell::session().handOver.isHistorieRit = false;
}

TEST_P(RideRequestFormTest, ARefusalIsCountedAndClosesTheFormWithoutTheRide)
{
    build();
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        type(form, "pla_ophstraat", "Neude");
        QTest::mouseClick(form.BtnWeigeren, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible());
    });
    window->runCommand("actRitaanvraag");
    EXPECT_EQ(count("planning"), 0);
    EXPECT_EQ(count("weigeringen"), 1);
    EXPECT_EQ(db().scalar("select tra_code from transacties").toInt(), 99);
}

// A collective ride is priced by its zones before it is written: a refusal of the zone fare
// stops the save, and the zone refusal shows the page "Collectief vervoer".
TEST_P(RideRequestFormTest, ARefusedZoneFareStopsTheSaveOfACollectiveRide)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    build();
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        intake::RideValues &r = form.ride();
        intake::put(r, "pla_tarief_bedrijf", tariff);
        intake::put(r, "pla_soortvervoer", QStringLiteral("C"));
        form.showRide();
        type(form, "pla_ophstraat", "Neude");
        type(form, "pla_ophstad", "Utrecht");
        EXPECT_FALSE(form.Opslaan());
        EXPECT_EQ(program.prompts.lastText(), "Controleer zones, niet beide zones werden ingevuld");
        EXPECT_EQ(form.Pagina->tabText(form.Pagina->currentIndex()), "Collectief vervoer");
        intake::put(r, "pla_zone_van", 3);
        intake::put(r, "pla_zone_naar", 4);
        form.showRide();
        EXPECT_FALSE(form.Opslaan());
        EXPECT_EQ(program.prompts.lastText(), "Controleer de tariefletter van de reiziger");
    });
    window->runCommand("actRitaanvraag");
    EXPECT_EQ(count("planning"), 0);
}

TEST_P(RideRequestFormTest, TheSaveWaitsForTheDistanceBehindTheWaitWindow)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    db().exec("update constanten set con_auto_afstand = 1 where con_bdr_id = :c", {{":c", program.company()}});
    db().exec("insert into opmerkingen (opm_omschrijving, opm_tekst) values ('Rolstoel', 'Rolstoel meenemen')");
    const int vehicle = int(db().insert("insert into wagens (wag_bdr_id, wag_kavri, wag_omschrijving, wag_kenteken,"
                                        " wag_actief) values (:c, 17, 'Mercedes', 'ab-12-cd', 1) returning wag_id",
                                        {{":c", program.company()}}));
    build();
    QString waitText;
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        form.Tarieven->setValue(tariff);
        form.ride().insert("pla_tarief_bedrijf", tariff);
        type(form, "pla_ophstraat", "Neude");
        type(form, "pla_ophstad", "Utrecht");
        type(form, "pla_besstraat", "Dam");
        type(form, "pla_beststad", "Amsterdam");
        form.Opmerkingen->setCurrentIndex(form.Opmerkingen->findText("Rolstoel"));
        emit form.Opmerkingen->activated(form.Opmerkingen->currentIndex());
        EXPECT_EQ(intake::textOf(form.ride(), "pla_tekst"), "Rolstoel meenemen");
        form.Wagens->setCurrentIndex(form.Wagens->findText("17 - MERCEDES - AB-12-CD"));
        emit form.Wagens->activated(form.Wagens->currentIndex());
        // Runs whenever events are processed, so also while the save waits for the distance.
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&waitText] {
            if (FEvengeduld && FEvengeduld->isVisible())
                waitText = FEvengeduld->Status->text();
        });
        watch.start();
        EXPECT_TRUE(form.Opslaan()) << program.prompts.lastText().toStdString();
    });
    window->runCommand("actRitaanvraag");
    EXPECT_EQ(waitText, "Berekening werkelijke afstand");
    EXPECT_EQ(FEvengeduld, nullptr);
    QSqlQuery q = db().exec("select pla_km_sqr, pla_minuten, pla_tekst, pla_planning, pla_planning_kavri from planning");
    ASSERT_TRUE(q.next());
    EXPECT_NEAR(q.value(0).toDouble(), 33.5, 1e-9);
    EXPECT_EQ(q.value(1).toInt(), 25);
    EXPECT_EQ(q.value(2).toString(), "Rolstoel meenemen");
    EXPECT_EQ(q.value(3).toInt(), vehicle);
    EXPECT_EQ(q.value(4).toInt(), 17);
}

TEST_P(RideRequestFormTest, ANewRideWithTheViaBoxIsOpenedAgainForItsViaPoints)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    build();
    int viaRide = -1;
    intake::requestFormHooks().viaPoints = [&viaRide](QWidget *, intake::RideValues &ride, int rideId) {
        viaRide = rideId;
        ride.insert("pla_tussenstops", 2);
    };
    bool stayedOpen = false, closedAfterSecondSave = false;
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        form.ride().insert("pla_tarief_bedrijf", tariff);
        form.showRide();
        type(form, "pla_ophstraat", "Neude");
        type(form, "pla_ophstad", "Utrecht");
        form.ViaNaOpslaan->setChecked(true);
        EXPECT_TRUE(form.Opslaan());
        stayedOpen = form.isVisible();
        EXPECT_FALSE(form.isNew());
        EXPECT_TRUE(form.ViaNaOpslaan->isHidden());
        EXPECT_EQ(form.BtnViaPunt->text(), "VIA LOCATIES ACTIEF");
        EXPECT_TRUE(form.Opslaan());
        closedAfterSecondSave = !form.isVisible();
    });
    window->runCommand("actRitaanvraag");
    intake::requestFormHooks().viaPoints = nullptr;
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(closedAfterSecondSave);
    QSqlQuery q = db().exec("select pla_id, pla_via, pla_tussenstops from planning");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(viaRide, q.value(0).toInt());
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toInt(), 2);
    EXPECT_EQ(logCodes(q.value(0).toInt()), (QList<int>{1, 2}));
    EXPECT_FALSE(q.next());
}

TEST_P(RideRequestFormTest, AFuneralTransportShowsTheDeceasedAndNoAmountRefusalOrPass)
{
    build();
    shell::session().handOver.isRouwRit = true;
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        const auto shown = [&form](const char *name) {
            QWidget *w = form.findChild<QWidget *>(QLatin1String(name));
            return w && !w->isHidden();
        };
        bool deceased = false;
        for (QLabel *l : form.findChildren<QLabel *>())
            deceased = deceased || l->text() == "Naam overledene";
        EXPECT_TRUE(deceased);
        EXPECT_EQ(form.KlantPassagier->title(), "Opdrachtgever");
        EXPECT_TRUE(form.Bedrag->isHidden());
        EXPECT_TRUE(form.BtnWeigeren->isHidden());
        EXPECT_TRUE(form.RetourPanel->isHidden());
        EXPECT_TRUE(form.Noteerrit->isHidden());
        EXPECT_FALSE(shown("pla_pasnummer"));
        EXPECT_FALSE(shown("pla_rollers"));
        EXPECT_TRUE(shown("BtnWisselAdres"));
    });
    window->runCommand("actRitaanvraag");
    shell::session().handOver.isRouwRit = false;
}

TEST_P(RideRequestFormTest, ASaveWithCopiesOpensTheCopyDatesOfTheSetOnce)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    build();
    int opened = 0, first = 0;
    // Every showing of the copies dialog is counted and closed.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (FKopieRitten && FKopieRitten->isVisible()) {
            ++opened;
            first = shell::session().handOver.isVerplaatsingRit;
            FKopieRitten->reject();
        }
    });
    watch.start(20);
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        form.ride().insert("pla_tarief_bedrijf", tariff);
        form.ride().insert("pla_kopie_ritten", 3);
        form.showRide();
        type(form, "pla_ophstraat", "Neude");
        type(form, "pla_ophstad", "Utrecht");
        EXPECT_TRUE(form.Opslaan());
    });
    // The lists hear of the set again once its copies have their dates.
    QList<int> announced;
    QObject::connect(&shell::session(), &shell::Session::ridesChanged, &watch, [&](int ride) { announced << ride; });
    window->runCommand("actRitaanvraag");
    watch.stop();
    ASSERT_FALSE(announced.isEmpty());
    EXPECT_EQ(announced.last(), 0);
    EXPECT_EQ(opened, 1);
    ASSERT_GT(first, 0);
    EXPECT_EQ(db().scalar("select count(*) from planning where pla_vervoer = :f", {{":f", first}}).toInt(), 3);
}

// "Maak ritaanvraag" of the distance calculator: its addresses in a new ride whose via button
// says "VIA*", so that the pickup time computed back from the destination goes through the via
// address; the save is announced to the lists.
TEST_P(RideRequestFormTest, TheCalculatorsRideIsComputedBackThroughItsViaAddress)
{
    const int tariff = addTariff(9, 2.0, 3.0);
    build();
    window->runCommand("actAfstanden");
    ASSERT_TRUE(FAfstanden);
    FAfstanden->edtOphaaladres->setText("Neude");
    FAfstanden->edtStad->setText("Utrecht");
    FAfstanden->ViaPunt->setChecked(true);
    FAfstanden->edtViastraat->setText("Markt");
    FAfstanden->edtViaStad->setText("Zeist");
    FAfstanden->edtBestemming->setText("Dam");
    FAfstanden->edtStadBestemming->setText("Amsterdam");
    QList<int> announced;
    QObject listener;
    QObject::connect(&shell::session(), &shell::Session::ridesChanged, &listener,
                     [&](int ride) { announced << ride; });
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        EXPECT_EQ(form.BtnViaPunt->text(), "VIA*");
        EXPECT_EQ(intake::textOf(form.ride(), "pla_viastraat"), "Markt");
        intake::RideValues &r = form.ride();
        intake::put(r, "pla_tarief_bedrijf", tariff);
        const QDateTime wanted(QDate::currentDate().addDays(1), QTime(12, 0));
        intake::put(r, "pla_tijdstip_locatie", wanted);
        form.showRide();
        const int before = server.requestCount();
        QTest::mouseClick(form.Afstandberekenen2, Qt::LeftButton);
        // Two legs, pickup to via and via to destination, each 33.5 km and 25 minutes.
        EXPECT_EQ(server.requestCount() - before, 2);
        EXPECT_DOUBLE_EQ(intake::numberOf(r, "pla_km_sqr"), 67.0);
        EXPECT_EQ(intake::momentOf(r, "pla_tijdstip"), wanted.addSecs(-50 * 60));
        EXPECT_TRUE(form.Opslaan());
    });
    QTest::mouseClick(FAfstanden->RzToolButton5, Qt::LeftButton);
    ASSERT_FALSE(announced.isEmpty());
    EXPECT_EQ(db().scalar("select pla_viastraat from planning where pla_id = :id", {{":id", announced.first()}})
                  .toString(),
              "Markt");

    // Without the via box the caption is "VIA" and the ride is computed directly.
    FAfstanden->ViaPunt->setChecked(false);
    whenShown([&](intake::TFRitaanvraagVerkort &form) { EXPECT_EQ(form.BtnViaPunt->text(), "VIA"); });
    FAfstanden->MaakRitaanvraagClick();
    FAfstanden->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "Route beschrijving" of the distance calculator shows the driving route between its two
// addresses, under a caption naming both; the addresses reach the page's script as its strings.
TEST_P(RideRequestFormTest, TheCalculatorsRouteDescriptionShowsTheRouteBetweenItsAddresses)
{
    build();
    // A map service that refuses at once, so the page is whole without its script.
    shell::session().settings().setValue("googleMapsAdres", "http://127.0.0.1:1");
    window->runCommand("actAfstanden");
    ASSERT_TRUE(FAfstanden);
    FAfstanden->edtOphaaladres->setText("'s-Gravendijkwal");
    FAfstanden->edtHuisnummer->setText("12");
    FAfstanden->edtStad->setText("Rotterdam");
    FAfstanden->edtBestemming->setText("Dam");
    FAfstanden->edtHuisnummerBestemming->setText("1");
    FAfstanden->edtStadBestemming->setText("Amsterdam");
    QString caption, page;
    platform::WhenModal shown("intake::TFRoutebeschrijving", [&](QDialog &dialog) {
        QPointer<intake::TFRoutebeschrijving> route = static_cast<intake::TFRoutebeschrijving *>(&dialog);
        EXPECT_EQ(route.data(), FRoutebeschrijving);
        caption = route->windowTitle();
        bool asking = false;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            if (route && !asking) {
                asking = true;
                route->WebBrowser1->runJavaScript("document.documentElement.outerHTML", [&](const QVariant &v) {
                    page = v.toString();
                    asking = false;
                });
            }
            return page.contains("var points");
        }, 30000));
    });
    QTest::mouseClick(FAfstanden->RzToolButton4, Qt::LeftButton);
    EXPECT_TRUE(shown.ran());
    EXPECT_EQ(FRoutebeschrijving, nullptr);
    EXPECT_EQ(caption, "Routebeschrijving van 's-gravendijkwal 12  rotterdam naar dam 1  amsterdam");
    EXPECT_TRUE(page.contains("var points = ['\\'s-Gravendijkwal 12  Rotterdam','Dam 1  Amsterdam'];")) << page.toStdString();
    FAfstanden->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(RideRequestFormTest, AChangedRideLeavesEmptyColumnsThatOthersFilledMeanwhile)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    intake::RideValues r = newRide(tariff);
    r.insert("pla_datum", QDateTime::currentDateTime());
    r.insert("pla_tijdstip", QDateTime::currentDateTime());
    r.insert("pla_ophstad", QStringLiteral("Utrecht"));
    const int ride = intake::saveRide(db(), {r, 0, program.company(), 0}).rideId;
    db().exec("update planning set pla_kleur = null, pla_extern_locatie = null where pla_id = :r", {{":r", ride}});
    build();
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        // Dispatch colours the ride while the form is open.
        db().exec("update planning set pla_kleur = 'ff0000', pla_extern_locatie = 'Hal 3' where pla_id = :r",
                  {{":r", ride}});
        type(form, "pla_naam_reiziger", "Jansen");
        EXPECT_TRUE(form.Opslaan()) << program.prompts.lastText().toStdString();
    });
    intake::openRide(window.get(), ride);
    QSqlQuery q = db().exec("select pla_naam_reiziger, pla_kleur, pla_extern_locatie from planning where pla_id = :r",
                            {{":r", ride}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Jansen");
    EXPECT_EQ(q.value(1).toString(), "ff0000");
    EXPECT_EQ(q.value(2).toString(), "Hal 3");
}

TEST_P(RideRequestFormTest, ThePlanningCommandsClearAlarmAndColourTheRide)
{
    build();
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        intake::RideValues &r = form.ride();
        r.insert("pla_planning", 7);
        r.insert("pla_planning_kavri", 12);
        r.insert("pla_eta", QDateTime(QDate(2025, 3, 10), QTime(9, 55)));
        r.insert("pla_datum", QDateTime(QDate(2025, 3, 10), QTime(0, 0)));
        r.insert("pla_tijdstip", QDateTime(QDate(2025, 3, 10), QTime(10, 0)));
        r.insert("pla_alarm_minuten", 15);
        r.insert("pla_alarm_trigger", 1);
        form.showRide();
        QTest::mouseClick(form.findChild<QPushButton *>("BtnPlanningWissen"), Qt::LeftButton);
        EXPECT_EQ(intake::intOf(form.ride(), "pla_planning"), 0);
        EXPECT_EQ(intake::intOf(form.ride(), "pla_planning_kavri"), 0);
        QTest::mouseClick(form.findChild<QPushButton *>("Wissen_pla_eta"), Qt::LeftButton);
        EXPECT_TRUE(form.ride().value("pla_eta").isNull());
        QTest::mouseClick(form.findChild<QPushButton *>("BtnAlarm"), Qt::LeftButton);
        EXPECT_EQ(intake::momentOf(form.ride(), "pla_tijdstip_toewijzer"), QDateTime(QDate(2025, 3, 10), QTime(10, 15)));
        program.prompts.colourAnswers = {QColor(0x12, 0xab, 0xef)};
        form.RitkleurClick();
        EXPECT_EQ(intake::textOf(form.ride(), "pla_kleur"), "12abef");
        program.prompts.colourAnswers = {std::nullopt};
        form.RitkleurClick();   // cancelled: the colour stays
        EXPECT_EQ(intake::textOf(form.ride(), "pla_kleur"), "12abef");
    });
    window->runCommand("actRitaanvraag");
}

TEST_P(RideRequestFormTest, TheEditorsShowWhatTheRideHoldsHoweverTheyChanged)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    const int debtor = addDebtor("Jansen", "Stationsplein");
    addTransportForm(debtor, "P", tariff);
    addTransportForm(debtor, "K", tariff);   // listed first: "Koerier"
    intake::RideValues r = newRide(tariff);
    r.insert("pla_reiziger", debtor);
    r.insert("pla_soortvervoer", QStringLiteral("P"));
    const int ride = intake::saveRide(db(), {r, 0, program.company(), 0}).rideId;
    build();
    intake::TFRitaanvraagVerkort form(db(), program.company());
    form.Openen();
    form.newRide();
    form.show();
    auto *street = qobject_cast<QLineEdit *>(form.editor("pla_ophstraat"));
    auto *km = qobject_cast<QDoubleSpinBox *>(form.editor("pla_km_sqr"));
    auto *kind = qobject_cast<QComboBox *>(form.editor("pla_soortvervoer"));
    ASSERT_TRUE(street && km && kind);

    // Typed over, then given back the street it showed before.
    form.ride().insert("pla_ophstraat", QStringLiteral("Damrak"));
    form.showRide();
    type(form, "pla_ophstraat", "Neude");
    EXPECT_EQ(intake::textOf(form.ride(), "pla_ophstraat"), "Neude");
    form.ride().insert("pla_ophstraat", QStringLiteral("Damrak"));
    form.showRide();
    EXPECT_EQ(street->text(), "Damrak");

    // Kilometres are read back as the box shows them, also after the box was read before.
    form.UpdateTarief();
    form.ride().insert("pla_km_sqr", 12.346);
    form.showRide();
    form.UpdateTarief();
    EXPECT_DOUBLE_EQ(intake::numberOf(form.ride(), "pla_km_sqr"), km->value());
    EXPECT_DOUBLE_EQ(km->value(), 12.35);

    // The transport form shown, then the box filled again for the ride opened: the ride's own.
    form.ride().insert("pla_reiziger", debtor);
    form.ride().insert("pla_soortvervoer", QStringLiteral("P"));
    form.showRide();
    ASSERT_TRUE(form.editRide(ride));
    EXPECT_EQ(kind->count(), 2);
    EXPECT_EQ(kind->currentData().toString(), "P");
}

// The care codes' empty lists say where they are filled and look again when opened; the
// countries are the three the addresses know, also for an office without a country.
TEST_P(RideRequestFormTest, EmptyCareCodeListsSayWhereTheyAreFilledAndTheCountryListsOnlyCountries)
{
    db().exec("update constanten set con_land = '' where con_bdr_id = :b", {{":b", program.company()}});
    build();
    whenShown([&](intake::TFRitaanvraagVerkort &form) {
        const std::pair<const char *, const char *> lists[] = {
            {"pla_reden", "Geen prestatiecodes: Tabellen > Declaraties zorgverzekeringen > Prestatiecodes"},
            {"pla_verwijzer", "Geen bestemmingscodes: Tabellen > Declaraties zorgverzekeringen > Bestemmingscodes"}};
        for (const auto &[name, hint] : lists) {
            auto *box = form.findChild<platform::ValueCombo *>(QLatin1String(name));
            ASSERT_NE(box, nullptr) << name;
            EXPECT_EQ(box->placeholderText(), QLatin1String(hint));
            EXPECT_EQ(box->toolTip(), QLatin1String(hint));
        }
        db().exec("insert into redenen (red_code, red_omschrijving) values (12, 'Dialyse')");
        auto *reason = form.findChild<platform::ValueCombo *>("pla_reden");
        reason->showPopup();
        reason->hidePopup();
        EXPECT_GE(reason->findText("Dialyse"), 0) << "the list looks again when opened";
        EXPECT_TRUE(reason->placeholderText().isEmpty());

        for (const char *column : {"pla_oph_land", "pla_best_land"}) {
            auto *country = qobject_cast<QComboBox *>(form.editor(QLatin1String(column)));
            ASSERT_NE(country, nullptr) << column;
            QStringList shown;
            for (int i = 0; i < country->count(); ++i)
                shown << country->itemText(i);
            EXPECT_EQ(shown, (QStringList{"Belgie", "Nederland", "Duitsland"})) << column;
        }
    });
    window->runCommand("actRitaanvraag");
}

INSTANTIATE_TEST_SUITE_P(Engines, RideRequestFormTest, testsupport::engines(), testsupport::engineName);
