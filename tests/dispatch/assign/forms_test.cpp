#include "assignfixture.h"

#include <dispatch/assign/frmAssignDialogs.h>
#include <dispatch/assign/frmToewijzenRit.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace dispatch;

namespace {

class AssignForms : public AssignTest {};

TEST_P(AssignForms, SendingFromTheDialogMovesTheRideToTheChosenVehicle)
{
    const int other = addVehicle(5);
    addSheet(other);
    const int wag = addVehicle(6);
    const int lsn = addSheet(wag);
    const int rit = addRide({{"pla_planning_kavri", 5}});
    shell::session().handOver.Toewijswagen = wag;

    TFToewijzenRit dialog(db(), company());
    dialog.Openen(rit);
    EXPECT_EQ(shell::session().handOver.Toewijswagen, 0);
    EXPECT_EQ(dialog.Wagens->count(), 2);
    EXPECT_EQ(dialog.Wagens->currentItem()->text(), QStringLiteral("6 - MERCEDES - AB-12-CD"));

    // The planned vehicle differs: No keeps everything as it was.
    program.prompts.answers.push_back(platform::Button::No);
    QTest::mouseClick(dialog.NuToewijzen, Qt::LeftButton);
    EXPECT_TRUE(program.prompts.contains(QStringLiteral("Toewijzen aan 6 wijkt af van planning 5, doorgaan?")));
    EXPECT_EQ(ride(rit, "pla_status").toString(), QStringLiteral("W"));
    EXPECT_TRUE(dialog.NuToewijzen->isEnabled());

    program.prompts.answers.push_back(platform::Button::Yes);
    QTest::mouseClick(dialog.NuToewijzen, Qt::LeftButton);
    EXPECT_TRUE(dialog.assigned());
    EXPECT_EQ(ride(rit, "pla_status").toString(), QStringLiteral("T"));
    EXPECT_EQ(ride(rit, "pla_wagen").toInt(), wag);
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("T"));
    EXPECT_EQ(queueRows(QStringLiteral("bbo_pla_id = :r and bbo_actie = 1"), {{":r", rit}}), 1);
}

// The customer's link app hears of the assignment: the message goes at once, to the
// customer's link account, without the dialog when the dispatcher did not ask to see it.
TEST_P(AssignForms, TheCustomersLinkAccountHearsOfTheAssignment)
{
    const int wag = addVehicle(8);
    addSheet(wag);
    const int klant = int(db().insert(QStringLiteral("insert into reizigers (rei_bdr_id, rei_naam, rei_actief, rei_zorvanlink)"
                                                     " values (:c, 'Jansen', 1, 'jansen01') returning rei_id"),
                                      {{":c", company()}}));
    const int rit = addRide({{"pla_reiziger", klant}});
    TFToewijzenRit dialog(db(), company());
    dialog.Openen(rit);
    ASSERT_TRUE(dialog.chooseVehicle(wag));
    ASSERT_TRUE(dialog.NuToewijzenClick());
    EXPECT_FALSE(program.prompts.contains(QStringLiteral("Voer een ontvanger in en probeer opnieuw")));
    // No plug-in library here: the bridge's answer tells that the message was handed to it.
    ASSERT_FALSE(program.host.popups.isEmpty()) << program.prompts.lastText().toStdString();
    EXPECT_EQ(program.host.popups.last().first, QStringLiteral("SOAP bericht:"));
    EXPECT_TRUE(program.host.popups.last().second.contains(QStringLiteral("bibliotheek kan niet geladen worden")));
}

// A traveller with the link app hears that the ride went to a vehicle: sent at once, or shown
// first when the dispatcher asks for it; without the app, or with the box cleared, nothing.
TEST_P(AssignForms, TheTravellersLinkAppIsToldOfTheAssignment)
{
    QList<QVariantMap> notices;
    shell::commandRegistry().addWindow({.id = shell::WindowIds::ZorvanLinkBericht, .open = [&notices](QWidget *, const QVariant &v) {
        notices << v.toMap();
        return QVariant(true);
    }});
    const int rei = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam, rei_zorvanlink) values (:c, 'Klant', 'ZL-77')"
                                    " returning rei_id",
                                    {{":c", company()}}));
    int number = 30;
    auto send = [&](const QVariantMap &ride, bool notify, bool show) {
        addSheet(addVehicle(++number));
        QVariantMap values = ride;
        values.insert("pla_datum", QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
        values.insert("pla_tijdstip", QDateTime(QDate(2024, 5, 6), QTime(14, 35)));
        const int rit = addRide(values);
        TFToewijzenRit dialog(db(), company());
        dialog.Openen(rit);
        dialog.ZR->setChecked(notify);
        dialog.ZRTonen->setChecked(show);
        dialog.Wagens->setCurrentRow(dialog.Wagens->count() - 1);
        EXPECT_TRUE(dialog.NuToewijzenClick());
    };
    const QVariantMap linked{{"pla_reiziger", rei}, {"pla_ophstraat", "Lange Nieuwstraat"}, {"pla_ophnummer", "4B"},
                             {"pla_ophstad", "UTRECHT"}, {"pla_oph_latitude", 52.09}, {"pla_oph_longitude", 5.12}};
    send(linked, true, false);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].value("Bestemming").toString(), "ZL-77");
    EXPECT_TRUE(notices[0].value("Silent").toBool());
    EXPECT_EQ(notices[0].value("MessageKind").toInt(), 3);
    EXPECT_EQ(notices[0].value("Subject").toString(), "Verzonden naar wagen");
    EXPECT_EQ(notices[0].value("Body").toString(), "Wij verwachten uw wagen om 14:35 op de locatie lange nieuwstraat 4b te utrecht.");
    EXPECT_DOUBLE_EQ(notices[0].value("Latitude").toDouble(), 52.09);
    EXPECT_FALSE(notices[0].value("show").toBool());
    send(linked, true, true);
    ASSERT_EQ(notices.size(), 2);
    EXPECT_TRUE(notices[1].value("show").toBool());
    send(linked, false, false);
    send({}, true, false);
    EXPECT_EQ(notices.size(), 2);
}

TEST_P(AssignForms, ARideTakenMeanwhileIsNotSentAgain)
{
    const int wag = addVehicle(7);
    addSheet(wag);
    const int rit = addRide();
    TFToewijzenRit dialog(db(), company());
    dialog.Openen(rit);
    ASSERT_TRUE(dialog.chooseVehicle(wag));
    // Another workstation assigns it first.
    db().exec(QStringLiteral("update planning set pla_status = 'T' where pla_id = :r"), {{":r", rit}});
    EXPECT_FALSE(dialog.NuToewijzenClick());
    EXPECT_TRUE(program.prompts.contains(QString::fromLatin1(kRideTaken)));
    EXPECT_EQ(queueRows(), 0);
    EXPECT_FALSE(dialog.NuToewijzen->isEnabled());   // reopened: nothing left to send
}

TEST_P(AssignForms, AWaitingRideGoesToTheVehiclesSubCentralAStaleOneDoesNot)
{
    const int wag = addVehicle(18, 18, {{"wag_subcentrale", 9}});
    addSheet(wag);
    const int rit = addRide();
    const int stale = addRide();
    const auto offered = [this](int r) {
        return db().scalar(QStringLiteral("select count(*) from subcentralestatus where sus_pla_id = :r and sus_sub_id = 9"
                                          " and sus_type = 1 and sus_status = 0"),
                           {{":r", r}})
            .toInt();
    };
    {
        TFToewijzenRit dialog(db(), company());
        dialog.Openen(stale);
        ASSERT_TRUE(dialog.chooseVehicle(wag));
        db().exec(QStringLiteral("update planning set pla_status = 'T' where pla_id = :r"), {{":r", stale}});
        EXPECT_FALSE(dialog.NuToewijzenClick());
    }
    EXPECT_EQ(offered(stale), 0);

    TFToewijzenRit dialog(db(), company());
    dialog.Openen(rit);
    ASSERT_TRUE(dialog.chooseVehicle(wag));
    EXPECT_TRUE(dialog.NuToewijzenClick());
    EXPECT_EQ(offered(rit), 1);
}

TEST_P(AssignForms, NoVehicleChosenIsRefused)
{
    const int rit = addRide();
    TFToewijzenRit dialog(db(), company());
    dialog.Openen(rit);
    EXPECT_FALSE(dialog.NuToewijzenClick());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een geldig wagennummer is voor deze rit"));
}

TEST_P(AssignForms, UndoDialogHandsOverThePickedRide)
{
    const int wag = addVehicle(8);
    const int lsn = addSheet(wag);
    const int rit = addRide();
    ASSERT_EQ(assignRide(db(), request(rit, wag)).status, AssignStatus::Assigned);
    TFongedaanMakenToewijzing dialog(db(), company());
    ASSERT_EQ(dialog.Lijst->rowCount(), 1);
    ASSERT_TRUE(dialog.choose());
    const shell::HandOver &h = shell::session().handOver;
    EXPECT_EQ(h.OngedaanMakenRit, rit);
    EXPECT_EQ(h.OngedaanMakenRitstaat, lsn);
    EXPECT_EQ(h.OngedaanMakenWagen, wag);
    EXPECT_FALSE(h.Single);
}

// The no-show picker narrowed to a vehicle still lists only the active company's rides.
TEST_P(AssignForms, NoShowPickerKeepsToTheCompany)
{
    const int wag = addVehicle(8);
    addSheet(wag);
    const int rit = addRide();
    ASSERT_EQ(assignRide(db(), request(rit, wag)).status, AssignStatus::Assigned);
    const int other = program.addCompany(QStringLiteral("Tweede taxi"));
    addRide({{"pla_status", QStringLiteral("T")}, {"pla_wagen", wag}, {"pla_bdr_id", other}});
    shell::session().handOver.OngedaanMakenWagen = wag;
    TFLoosmelding picker(db(), company());
    ASSERT_EQ(picker.Lijst->rowCount(), 1);
    ASSERT_TRUE(picker.choose());
    EXPECT_EQ(shell::session().handOver.OngedaanMakenRit, rit);
}

TEST_P(AssignForms, ReasonIsRequiredAndHandedOverWithoutQuotes)
{
    const int rit = addRide();
    TFLoosmeldenReden dialog(db(), rit);
    EXPECT_FALSE(dialog.confirm());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Reden waarom u de rit wil loosmelden"));
    dialog.Reden->setText(QStringLiteral("Klant's bel kapot"));
    EXPECT_TRUE(dialog.confirm());
    EXPECT_EQ(shell::session().handOver.redenloosmelden, QStringLiteral("Klants bel kapot"));
    EXPECT_EQ(ride(rit, "pla_redenloosmelden").toString(), QStringLiteral("Klant's bel kapot"));
}

TEST_P(AssignForms, DriverSelectionRangeAndPauseDialog)
{
    TFSelectieChauffeursLeeg selection(db(), company());
    selection.ReeksStart->setValue(15);
    selection.ReeksEinde->setValue(12);
    EXPECT_FALSE(selection.Doorgaan());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Fout: eindwaarde is lager dan de startwaarde"));

    const int wag = addVehicle(9, 7);
    addSheet(wag);
    TFBCTPauze pause(db(), company());
    ASSERT_EQ(pause.Wagens->rowCount(), 1);
    pause.Minuten->setValue(300);
    EXPECT_EQ(pause.Minuten->value(), 240);
    pause.Minuten->setValue(30);
    EXPECT_EQ(pause.Start->dateTime().secsTo(pause.Einde->dateTime()), 30 * 60);
    program.prompts.answers.push_back(platform::Button::Yes);
    ASSERT_TRUE(pause.activate());
    EXPECT_TRUE(program.prompts.contains(QStringLiteral("Wenst u de pauze te verzenden naar wagen 9?")));
    EXPECT_EQ(queueRows(QStringLiteral("bbo_actie = 10 and bbo_soort = 7 and bbo_waarde_1 = 30 and bbo_secorcode = 3"
                                       " and bbo_verwerkt = 0 and bbo_pla_id = 0")),
              1);
}

TEST_P(AssignForms, AnActivityGoesToAVehicleOfTheCompanyWithItsCode)
{
    addVehicle(11, 7);
    const int foreign = addVehicle(12, 7);
    db().exec(QStringLiteral("update wagens set wag_bdr_id = :o where wag_id = :w"),
              {{":o", program.addCompany(QStringLiteral("Tweede taxi"))}, {":w", foreign}});
    TFVerzendenActiviteit dialog(db(), company());
    ASSERT_EQ(dialog.Wagens->rowCount(), 1);
    dialog.Wagens->setCurrentCell(0, 0);
    EXPECT_FALSE(dialog.sendActivity());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Selecteer een activiteit"));
    dialog.Activiteit->button(6)->click();   // "Autowassen"
    ASSERT_TRUE(dialog.sendActivity());
    EXPECT_EQ(queueRows(QStringLiteral("bbo_actie = 13 and bbo_soort = 7 and bbo_activitycode = 8"
                                       " and bbo_comment = 'Autowassen' and bbo_bdr_id = :c"),
                        {{":c", company()}}),
              1);
}

TEST_P(AssignForms, PastPauseIsRegisteredOnTheFoundService)
{
    db().exec(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri, chf_zoeknaam, chf_actief, chf_id)"
                             " values (:c, 'Pietersen', 31, 'PIETERSEN', 1, 901)"),
              {{":c", company()}});
    const int wag = addVehicle(31);
    const int lsn = addSheet(wag, QStringLiteral("T"), 901);
    // Another company's service is neither listed nor written to.
    const int other = program.addCompany(QStringLiteral("Tweede taxi"));
    const int foreign = addSheet(addVehicle(32));
    db().exec(QStringLiteral("update ritstaten set lsn_bdr_id = :o where lsn_id = :l"), {{":o", other}, {":l", foreign}});
    EXPECT_EQ(registerPause(db(), company(), foreign, QDateTime::currentDateTime(), QDateTime::currentDateTime()), 0);
    TFPauzeRegistreren dialog(db(), company());
    ASSERT_EQ(dialog.Diensten->rowCount(), 1);
    dialog.Zoeknaam->setText(QStringLiteral("Piet"));
    EXPECT_EQ(dialog.Diensten->currentRow(), 0);
    ASSERT_TRUE(dialog.registreren());
    EXPECT_EQ(count(QStringLiteral("select count(*) from pauzes where pau_lsn_id = :l and pau_einde > pau_start"),
                    {{":l", lsn}}),
              1);
    EXPECT_EQ(sheet(lsn, "lsn_actie").toString(), QStringLiteral("T"));
}

// The main window's assignment commands that ask for a ride number open their dialogs on the
// ride typed, and what the dialog does lands on that ride.
class AssignCommands : public AssignTest {
protected:
    void run(const char *name, std::optional<QString> typed = std::nullopt)
    {
        const shell::Command *command = shell::commandRegistry().find(QString::fromLatin1(name));
        ASSERT_NE(command, nullptr) << name;
        if (typed)
            program.prompts.textAnswers.push_back(*typed);
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        command->open(context);
    }
    // Runs `step` on the dialog of type W once the next statement shows it; `seen` says it did.
    template<typename W>
    void whenShown(std::function<void(W *)> step)
    {
        seen.clear();
        QTimer::singleShot(0, [this, step] {
            W *w = shown<W>();
            ASSERT_NE(w, nullptr) << "the dialog did not show";
            seen = w->windowTitle();
            step(w);
            if (w->isVisible())
                w->reject();
        });
    }
    QString seen;
};

TEST_P(AssignCommands, TheRideIsSentAgainToTheVehicleItIsAssignedTo)
{
    const int wag = addVehicle(12, 12);
    addSheet(wag);
    const int rit = addRide();
    ASSERT_EQ(assignRide(db(), request(rit, wag, 12)).status, AssignStatus::Assigned);
    const QString sent = QStringLiteral("bbo_pla_id = :r and bbo_actie = 1 and bbo_wag_id = :w");
    const int before = queueRows(sent, {{":r", rit}, {":w", wag}});
    whenShown<TFNazendenRit>([](TFNazendenRit *d) {
        ASSERT_EQ(d->Wagens->rowCount(), 1);
        EXPECT_EQ(d->Wagens->item(0, 0)->text(), QStringLiteral("12 - MERCEDES - AB-12-CD"));
        EXPECT_EQ(d->Wagens->currentRow(), 0) << "the ride's own vehicle is chosen";
        QTest::mouseClick(d->Nazenden, Qt::LeftButton);
    });
    run("actNazenden", QString::number(rit));
    EXPECT_EQ(seen, QStringLiteral("Nazenden van een ritopdracht"));
    EXPECT_EQ(queueRows(sent, {{":r", rit}, {":w", wag}}), before + 1);
}

TEST_P(AssignCommands, ARideIsPutIntoTheAutomatonAtOnceOrAtItsPresetTimes)
{
    const int rit = addRide({{"pla_alarm_minuten", 30}});
    whenShown<TFAutomatischeToewijzing>([this, rit](TFAutomatischeToewijzing *d) {
        // Both moments start at the pickup less the alarm minutes.
        const QDateTime pickup = ride(rit, "pla_datumtijd").toDateTime();
        for (const QDateTimeEdit *moment : {d->Toewijzer, d->Aanrijden})
            EXPECT_LE(std::abs(moment->dateTime().secsTo(pickup) - 30 * 60), 1);
        EXPECT_EQ(d->AlarmMinuten->currentText(), QStringLiteral("30"));
        EXPECT_EQ(d->AutoToewijzen->currentText(), QStringLiteral("Nee"));
        d->activateNow();
    });
    const QDateTime asked = QDateTime::currentDateTime().addSecs(-1);
    run("actAutomatischeToewijzing", QString::number(rit));
    EXPECT_EQ(seen, QStringLiteral("Automatische toewijzing ritopdracht"));
    EXPECT_EQ(ride(rit, "pla_auto_toewijzen").toInt(), 1);
    EXPECT_GE(ride(rit, "pla_tijdstip_toewijzer").toDateTime(), asked);
    EXPECT_GE(ride(rit, "pla_tijdstip_aanrijden").toDateTime(), asked);

    // An unknown number opens nothing.
    run("actAutomatischeToewijzing", QStringLiteral("999999"));
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Ongeldig ritnummer voor dit bedrijf"));
}

TEST_P(AssignCommands, ADriverIsPlannedOnTheRideFromTheOverviewOfDrivers)
{
    db().exec(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri, chf_zoeknaam, chf_actief)"
                             " values (:c, 'Pietersen', 41, 'PIETERSEN', 1), (:c, 'Jansen', 42, 'JANSEN', 1)"),
              {{":c", company()}});
    const int planned = addRide({{"pla_planning_chauffeur", 42}});
    const int rit = addRide();
    whenShown<TFPlanningChauffeurs>([this](TFPlanningChauffeurs *d) {
        ASSERT_EQ(d->Chauffeurs->rowCount(), 2);
        program.prompts.textAnswers.push_back(QStringLiteral("42"));
        d->search(true);
        // The driver's own planned rides show beside him.
        ASSERT_EQ(d->Planning->rowCount(), 1);
        QTest::mouseClick(d->Selecteren, Qt::LeftButton);
    });
    run("actPlanningChauffeurs", QString::number(rit));
    EXPECT_EQ(seen, QStringLiteral("Overzicht chauffeurs / planning"));
    EXPECT_EQ(ride(rit, "pla_planning_chauffeur").toInt(), 42);
    EXPECT_EQ(ride(rit, "pla_nooitplannen").toInt(), 1);
    EXPECT_EQ(ride(planned, "pla_planning_chauffeur").toInt(), 42);
}

TEST_P(AssignCommands, AnActivityIsQueuedForTheChosenVehicle)
{
    const int wag = addVehicle(14, 12);
    whenShown<TFVerzendenActiviteit>([this](TFVerzendenActiviteit *d) {
        ASSERT_EQ(d->Wagens->rowCount(), 1);
        d->Wagens->selectRow(0);
        EXPECT_FALSE(d->sendActivity());
        EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Selecteer een activiteit"));
        d->Activiteit->button(5)->setChecked(true);
        EXPECT_TRUE(d->sendActivity());
    });
    run("actActiviteitVerzenden");
    EXPECT_EQ(seen, QStringLiteral("Verzenden activiteit naar RUD voertuig"));
    EXPECT_EQ(queueRows(QStringLiteral("bbo_wag_id = :w and bbo_actie = 13 and bbo_soort = 12 and bbo_activitycode = 6"
                                       " and bbo_bdr_id = :c"),
                        {{":w", wag}, {":c", company()}}),
              1);
}

INSTANTIATE_TEST_SUITE_P(Engines, AssignCommands, testsupport::engines(), testsupport::engineName);

INSTANTIATE_TEST_SUITE_P(Engines, AssignForms, testsupport::engines(), testsupport::engineName);

} // namespace
