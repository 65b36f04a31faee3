// The windows around a ride as a user meets them: the buttons of the ride request, the
// waiting times and courier windows, the copies, the deletion and the customer's archive.
#include "../request/requestfixture.h"

#include <intake/request/frmRitaanvraagVerkort.h>
#include <intake/rideactions/frmFreightPage.h>
#include <intake/rideactions/frmArchiefPerKlant.h>
#include <intake/rideactions/frmKopieRitten.h>
#include <intake/rideactions/frmVerwijderenRitopdracht.h>
#include <intake/rideactions/frmZitplaats.h>
#include <intake/rideactions/frmwachtTijden.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

using intake::RideValues;

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

class RideActionsFormTest : public RequestTest {
protected:
    int addRide(QVariantMap values)
    {
        values.insert("pla_bdr_id", program.company());
        if (!values.contains("pla_datum"))
            values.insert("pla_datum", at(2025, 3, 10));
        if (!values.contains("pla_tijdstip"))
            values.insert("pla_tijdstip", at(2025, 3, 10, 10, 0));
        return intake::insertRide(db(), values);
    }

    QVariant column(int ride, const QString &name)
    {
        return db().scalar(QStringLiteral("select ") + name + QStringLiteral(" from planning where pla_id = :id"),
                           {{":id", ride}});
    }

    static QPushButton *button(QWidget *w, const char *name)
    {
        auto *b = w->findChild<QPushButton *>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
};

TEST_P(RideActionsFormTest, WaitingTimesGiveTheMinutesOnlyWhenSaved)
{
    RideValues ride;
    intake::TFwachtTijden dialog(ride);
    dialog.startWacht.date->setDate(QDate(2025, 3, 10));
    dialog.startWacht.time->setTime(QTime(23, 50));
    dialog.eindWacht.date->setDate(QDate(2025, 3, 11));
    dialog.eindWacht.time->setTime(QTime(0, 20));
    QTest::mouseClick(button(&dialog, "BtnSluiten"), Qt::LeftButton);
    EXPECT_EQ(intake::momentOf(ride, "pla_eind_wacht"), at(2025, 3, 11, 0, 20));
    EXPECT_FALSE(ride.contains("pla_wachttijd_minuten"));
    QTest::mouseClick(button(&dialog, "BtnOpslaan"), Qt::LeftButton);
    EXPECT_EQ(intake::intOf(ride, "pla_wachttijd_minuten"), 30);
}

TEST_P(RideActionsFormTest, CourierWindowInTheWeekendIsMovedOnlyOnYes)
{
    for (const platform::Button answer : {platform::Button::No, platform::Button::Yes}) {
        RideValues ride{{"pla_datumtijd_best_vanaf", at(2025, 3, 15, 10)}, {"pla_datumtijd_best_tot", at(2025, 3, 15, 12)}};
        intake::TFTijdsvenstersKoerier dialog(ride);
        program.prompts.messages.clear();
        program.prompts.answers = {answer};
        QTest::mouseClick(button(&dialog, "BtnSluiten"), Qt::LeftButton);
        ASSERT_EQ(program.prompts.messages.size(), 1u);
        const platform::MessageRequest &m = program.prompts.messages[0];
        EXPECT_EQ(m.text, "Bezorging valt in weekend, aanpassen naar volgende werkdag?");
        EXPECT_EQ(m.defaultButton, platform::Button::No);
        const QDate day = answer == platform::Button::Yes ? QDate(2025, 3, 17) : QDate(2025, 3, 15);
        EXPECT_EQ(intake::momentOf(ride, "pla_datumtijd_best_vanaf"), QDateTime(day, QTime(10, 0)));
        EXPECT_EQ(intake::momentOf(ride, "pla_datumtijd_best_tot"), QDateTime(day, QTime(12, 0)));
    }
}

TEST_P(RideActionsFormTest, CopiesRefuseAnEarlyArrivalAndCombineAndDissolveTheRoute)
{
    const int first = addRide({{"pla_minuten", 20}, {"pla_tijdstip_locatie", at(2025, 3, 10, 10, 20)},
                               {"pla_naam_reiziger", "Jansen"}});
    intake::updateRide(db(), first, {{"pla_vervoer", first}});
    const int second = intake::copyRide(db(), first, program.company());
    intake::TFKopieRitten dialog(db(), program.company(), first);
    dialog.refresh();
    ASSERT_EQ(dialog.rowCount(), 2);
    dialog.Lijst->setCurrentCell(1, 0);

    dialog.NaamReiziger->setText("Pietersen");
    Q_EMIT dialog.NaamReiziger->textEdited("Pietersen");
    dialog.Locatie->setDateTime(at(2025, 3, 10, 9, 0));
    QTest::mouseClick(dialog.BtnOpslaan, Qt::LeftButton);
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.messages[0].text, "Tijdstip op locatie ligt op of voor ophaaltijd bij klant");
    EXPECT_EQ(program.prompts.messages[0].caption, "Controle gegevens");
    EXPECT_EQ(column(second, "pla_naam_reiziger").toString(), "Jansen");

    // The next day: the destination moment follows.
    dialog.Datum->setDate(QDate(2025, 3, 11));
    Q_EMIT dialog.Datum->editingFinished();
    EXPECT_EQ(dialog.Locatie->dateTime(), at(2025, 3, 11, 10, 20));
    QTest::mouseClick(dialog.BtnOpslaan, Qt::LeftButton);
    EXPECT_EQ(column(second, "pla_naam_reiziger").toString(), "Pietersen");
    EXPECT_EQ(column(second, "pla_datumtijd").toDateTime(), at(2025, 3, 11, 10, 0));
    EXPECT_EQ(column(second, "pla_tijdstip").toDateTime(), at(2025, 3, 11, 10, 0)) << "the time on the copy's own day";

    ASSERT_TRUE(dialog.BtnRoute->isEnabled());
    EXPECT_FALSE(dialog.BtnOntkoppelen->isEnabled());
    QTest::mouseClick(dialog.BtnRoute, Qt::LeftButton);
    EXPECT_EQ(column(second, "pla_van").toInt(), 1);
    EXPECT_EQ(column(first, "pla_van").toInt(), 2);
    EXPECT_TRUE(dialog.BtnOntkoppelen->isEnabled());
    program.prompts.answers = {platform::Button::Yes};
    QTest::mouseClick(dialog.BtnOntkoppelen, Qt::LeftButton);
    EXPECT_EQ(program.prompts.messages.back().text, "Wenst u de combinatie op te heffen?");
    EXPECT_EQ(column(first, "pla_route").toInt(), 0);
    EXPECT_EQ(count("planningroutes"), 0);
}

TEST_P(RideActionsFormTest, DeletionAsksAReasonAndTakesTheReturnAlongWhenTicked)
{
    const int ride = addRide({{"pla_opmerking", "Oud"}});
    const int back = addRide({{"pla_origin", ride}, {"pla_status", "W"}});
    auto *dialog = new intake::TFVerwijderenRitopdracht(db(), program.company(), ride, program.folder());
    QPointer<intake::TFVerwijderenRitopdracht> guard(dialog);
    dialog->show();
    EXPECT_TRUE(dialog->RetourPanel->isVisible());
    QTest::mouseClick(dialog->BtnVerwijderen, Qt::LeftButton);
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.messages[0].text, "Reden waarom u rit wenst te verwijderen");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(column(ride, "pla_status").toString(), "W");

    dialog->RedenVerwijderen->setCurrentIndex(2);
    Q_EMIT dialog->RedenVerwijderen->activated(2);
    EXPECT_EQ(dialog->Reden->text(), "Verkeerde boeking");
    dialog->OokRetour->setChecked(true);
    QTest::mouseClick(dialog->BtnVerwijderen, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
    EXPECT_EQ(column(ride, "pla_status").toString(), "D");
    EXPECT_EQ(column(back, "pla_status").toString(), "D");
    EXPECT_EQ(column(ride, "pla_opmerking").toString(), "Verkeerde boeking");
}

TEST_P(RideActionsFormTest, ArchiveDoubleClickOnADeletedRideStaysOpenAndTheButtonChooses)
{
    const int debtor = addDebtor("Vaste klant", "Dorpsstraat");
    const int kept = addRide({{"pla_reiziger", debtor}, {"pla_soortrit", "S"}, {"pla_datum", at(2025, 3, 1)}});
    const int deleted = addRide({{"pla_reiziger", debtor}, {"pla_status", "D"}, {"pla_datum", at(2025, 3, 5)}});
    intake::TFArchiefPerKlant dialog(db(), program.company(), intake::ArchiveMode::TakeOver);
    dialog.debiteur = debtor;
    dialog.open(intake::ArchiveFilter::Newest100);
    dialog.show();
    ASSERT_EQ(dialog.rowCount(), 2);
    EXPECT_EQ(dialog.Lijst->item(0, 0)->text(), "Vervallen");
    dialog.setCurrentRide(deleted);
    Q_EMIT dialog.Lijst->cellDoubleClicked(dialog.Lijst->currentRow(), 0);
    EXPECT_EQ(program.prompts.lastText(), "Rit is verwijderd, overnemen niet toegestaan");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(shell::session().handOver.OvergenomenRit, 0);

    dialog.Zoeken->setText("dorp");
    QTest::keyClick(dialog.Zoeken, Qt::Key_Return);
    EXPECT_EQ(dialog.rowCount(), 0);
    dialog.Zoeken->clear();
    QTest::keyClick(dialog.Zoeken, Qt::Key_Return);
    dialog.setCurrentRide(kept);
    QTest::mouseClick(dialog.BtnOvernemen, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(shell::session().handOver.OvergenomenRit, kept);
    shell::session().handOver.OvergenomenRit = 0;
}

TEST_P(RideActionsFormTest, TheRideRequestOffersSeatsBookingsAndTheCourierTab)
{
    const int debtor = addDebtor("Vaste klant", "Dorpsstraat");
    const int traveller = addDebtor("Reiziger", "Kerkstraat");
    const int booking = addRide({{"pla_reiziger", debtor}, {"pla_soortrit", "S"}, {"pla_besstraat", "Neude"},
                                 {"pla_beststad", "Utrecht"}, {"pla_km_sqr", 12.5}});
    auto *form = new intake::TFRitaanvraagVerkort(db(), program.company());
    QPointer<intake::TFRitaanvraagVerkort> guard(form);
    form->newRide();
    form->ride().insert("pla_reiziger", debtor);
    form->ride().insert("pla_soortrit", "S");
    form->showRide();
    form->show();
    form->SeatTransportTimer();
    int courierTabs = 0;
    for (int i = 0; i < form->Pagina->count(); ++i)
        courierTabs += form->Pagina->tabText(i) == "Pakketdienst";
    EXPECT_EQ(courierTabs, 1);
    EXPECT_EQ(form->findChildren<QPushButton *>("BtnZitplaatsvervoer").size(), 1);
    EXPECT_FALSE(button(form, "BtnVerwijderenRit")->isEnabled());

    // Seats: one traveller added through the name search.
    program.prompts.itemAnswers = {QStringLiteral("Reiziger | Reiziger | Kerkstraat 12 Amsterdam")};
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(FZitplaats);
        FZitplaats->search(intake::seatSearches()[0]);
        FZitplaats->accept();
    });
    QTest::mouseClick(button(form, "BtnZitplaatsvervoer"), Qt::LeftButton);
    ASSERT_EQ(program.prompts.items.size(), 1u);
    EXPECT_EQ(program.prompts.items[0].prompt, "Voer de naam in");
    EXPECT_EQ(db().scalar("select zit_rei_id from zitplaatsen").toInt(), traveller);
    EXPECT_EQ(intake::intOf(form->ride(), "pla_zitplaats"), 1);
    EXPECT_EQ(qobject_cast<QSpinBox *>(form->editor("pla_lopers"))->value(), 1);

    // A past booking taken over.
    QTimer::singleShot(0, [booking] {
        ASSERT_TRUE(FArchiefPerKlant);
        FArchiefPerKlant->setCurrentRide(booking);
        FArchiefPerKlant->OvernemenClick();
    });
    QTest::mouseClick(button(form, "BtnBoekingen"), Qt::LeftButton);
    EXPECT_EQ(qobject_cast<QLineEdit *>(form->editor("pla_besstraat"))->text(), "Neude");
    EXPECT_DOUBLE_EQ(intake::numberOf(form->ride(), "pla_km_sqr"), 12.5);
    EXPECT_EQ(shell::session().handOver.OvergenomenRit, 0);
    delete guard.data();
}

// Every side window of the ride request has one button, and it opens the window of the part
// that built it rather than telling that the window is not there.
TEST_P(RideActionsFormTest, EachSideWindowButtonOfTheRideRequestOpensItsWindow)
{
    const int debtor = addDebtor("Vaste klant", "Dorpsstraat");
    db().exec("insert into machtigingen (mac_id, mac_rei_id, mac_soort, mac_resterend, mac_omschrijving)"
              " values (41, :debtor, 1, 5, 'Ziekenhuis')",
              {{":debtor", debtor}});
    const int ride = addRide({{"pla_reiziger", debtor}, {"pla_soortrit", "S"}, {"pla_soortvervoer", "K"},
                              {"pla_ophstraat", "Neude"}, {"pla_ophstad", "Utrecht"}});
    shell::session().Zorvan.Online = true;
    shell::session().handOver.isHistorieRit = true;   // waiting times are entered afterwards
    auto *form = new intake::TFRitaanvraagVerkort(db(), program.company());
    QPointer<intake::TFRitaanvraagVerkort> guard(form);
    const bool opened = form->editRide(ride);
    form->show();
    shell::session().handOver.isHistorieRit = false;
    ASSERT_TRUE(opened);
    form->SeatTransportTimer();

    const auto only = [form](const QString &text) -> QPushButton * {
        QList<QPushButton *> found;
        for (QPushButton *b : form->findChildren<QPushButton *>())
            if (b->text() == text && !b->isHidden())
                found.append(b);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.isEmpty() ? nullptr : found.first();
    };
    const std::vector<std::pair<QString, QString>> windows = {
        {"VIA LOCATIES ACTIEF|GEEN VIA LOCATIES", "intake::TFVia"},
        {"Zitplaatsvervoer", "intake::TFZitplaats"},
        {"Wachttijden", "intake::TFwachtTijden"},
        {"TIJDSVENSTERS", "intake::TFTijdsvenstersKoerier"},
        {"Actuele vertrektijden", "intake::TFNS"},
        {"Vast adres", "intake::TFzoekvastadres"},
        {"Kaart", "intake::TFLocatiebepaling"},
        {"Ophaaladres uit machtiging", "intake::TFAdressenPerMachtiging"},
    };
    for (const auto &[caption, dialogClass] : windows) {
        QPushButton *b = nullptr;
        for (const QString &text : caption.split('|'))
            for (QPushButton *c : form->findChildren<QPushButton *>())
                if (c->text() == text && !b)
                    b = c;
        // "Kaart" stands beside each address (the pickup's comes first); the via button's
        // caption follows the ride; the authorisation buttons show for care transport only.
        if (caption != "Kaart" && !caption.contains('|') && !caption.contains("machtiging"))
            b = only(caption);
        ASSERT_NE(b, nullptr) << caption.toStdString();
        program.prompts.itemAnswers = {QStringLiteral("Ziekenhuis")};
        const std::size_t messages = program.prompts.messages.size();
        // The first modal window that shows is noted and closed; a button that opens none
        // leaves the watch to run out.
        QString opened;
        QTimer watch;
        int ticks = 0;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QDialog *d = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog != form && dialog->isVisible())
                    d = dialog;
            if (d) {
                opened = QLatin1String(d->metaObject()->className());
                d->reject();
                watch.stop();
            } else if (++ticks > 300) {
                watch.stop();
            }
        });
        watch.start(10);
        b->click();
        watch.stop();
        EXPECT_EQ(opened, dialogClass) << caption.toStdString();
        for (std::size_t i = messages; i < program.prompts.messages.size(); ++i)
            EXPECT_FALSE(program.prompts.messages[i].text.contains("nog niet beschikbaar")) << caption.toStdString();
    }

    // The postcode search is the address block's: a bad combination is its own warning.
    form->ride().insert("pla_ophpostcode", "");
    form->showRide();
    QPushButton *postcode = nullptr;
    for (QPushButton *c : form->findChildren<QPushButton *>())
        if (c->text() == "Postcode" && !postcode)
            postcode = c;
    ASSERT_NE(postcode, nullptr);
    postcode->click();
    EXPECT_EQ(program.prompts.lastText(), "Ongeldige combinatie postcode / huisnummer");

    // The freight lines of the saved courier ride sit in the form's own page "Pakketdienst",
    // read while that page is shown.
    form->Pagina->setCurrentWidget(form->tab("Pakketdienst"));
    form->TransportKindTimer();
    auto *freight = form->PakketdienstRegels->findChild<intake::FreightPage *>();
    ASSERT_NE(freight, nullptr);
    EXPECT_EQ(freight->rideId(), ride);
    form->Pagina->setCurrentIndex(0);
    form->TransportKindTimer();
    EXPECT_EQ(freight->rideId(), 0);

    // The courier prints are the dispatch's window "Afdrukken koerierdienst", opened on the saved
    // ride with the document asked for; an unsaved or other ride has them disabled.
    static QList<QVariant> printed;
    printed.clear();
    if (!shell::commandRegistry().findWindow(shell::WindowIds::AfdrukkenKoeriers))
        shell::commandRegistry().addWindow({.id = shell::WindowIds::AfdrukkenKoeriers, .open = [](QWidget *, const QVariant &v) {
            printed << v;
            return QVariant(true);
        }});
    QPushButton *bon = only("AFDRUKKEN BON");
    QPushButton *cmr = only("CMR");
    ASSERT_TRUE(bon && cmr);
    EXPECT_TRUE(bon->isEnabled());
    bon->click();
    cmr->click();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[0].toMap(), (QVariantMap{{"Rit", ride}, {"document", "bon"}}));
    EXPECT_EQ(printed[1].toMap(), (QVariantMap{{"Rit", ride}, {"document", "cmr"}}));
    form->ride().insert("pla_soortvervoer", "P");
    form->TransportKindTimer();
    EXPECT_FALSE(bon->isEnabled());
    EXPECT_FALSE(cmr->isEnabled());
    delete guard.data();
}

INSTANTIATE_TEST_SUITE_P(Engines, RideActionsFormTest, testsupport::engines(), testsupport::engineName);

} // namespace
