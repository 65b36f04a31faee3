#include <vehiclecomm/devices/devicecouplings.h>
#include <vehiclecomm/devices/frmKoppelingen.h>
#include <vehiclecomm/devices/frmSoapStatus.h>
#include <vehiclecomm/devices/choicegrid.h>

#include <shell/services.h>

#include <platform/db.h>

#include <programfixture.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using vehiclecomm::activityStatus;

struct StatusCase {
    const char *name;
    int actie;
    int daysAgo;
    const char *text;
    QColor background;
};

const StatusCase kStatuses[] = {
    {"logged_in_today", 1, 0, "Ingelogd", Qt::yellow},
    {"gps_update_two_days_ago", 104, 2, "Niet actief", Qt::black},
    {"yesterday_still_counts", 100, 1, "Normaal", QColor(0, 0xff, 0)},
    {"zero_just_now", 0, 0, "Niet actief", Qt::black},
    {"switched_off_long_ago", 5, 2, "Uitgeschakeld", Qt::black},
    {"zone_move_long_ago", 21, 9, "Zone verplaatsing", Qt::yellow},
    {"unknown_value_shows_number", 42, 0, "42", Qt::white},
};

class ActivityStatusTable : public testing::TestWithParam<StatusCase> {};

TEST_P(ActivityStatusTable, ShowsTheLastActionOrNotActive)
{
    const StatusCase &c = GetParam();
    const QDateTime now(QDate(2026, 12, 15), QTime(10, 0));
    const vehiclecomm::ActivityStatus s = activityStatus(c.actie, now.addDays(-c.daysAgo).addSecs(-60), now);
    EXPECT_EQ(s.text, QString::fromLatin1(c.text));
    EXPECT_EQ(s.background, c.background);
}

INSTANTIATE_TEST_SUITE_P(Activity, ActivityStatusTable, testing::ValuesIn(kStatuses),
                         [](const auto &info) { return std::string(info.param.name); });

class DeviceCouplingsTest : public testsupport::ProgramTest {
protected:
    int vehicle(int kavri, int datId = 4, int company = 0)
    {
        return int(db().insert(QStringLiteral("insert into wagens (wag_bdr_id, wag_kavri, wag_actief, wag_dat_id, wag_zoeker)"
                                              " values (:c, :k, 1, :d, :z) returning wag_id"),
                               {{QStringLiteral(":c"), company ? company : program.company()}, {QStringLiteral(":k"), kavri},
                                {QStringLiteral(":d"), datId}, {QStringLiteral(":z"), QStringLiteral("wagen %1").arg(kavri)}}));
    }
    int terminal(int soort, const QString &name)
    {
        return int(db().insert(QStringLiteral("insert into terminals (ter_bdr_id, ter_code, ter_omschrijving, ter_soort, ter_actief,"
                                              " ter_wagen, ter_chauffeur, ter_inlognaam, ter_paswoord)"
                                              " values (:c, 'T', :n, :s, 1, 0, 0, 'oud', 'geheim') returning ter_id"),
                               {{QStringLiteral(":c"), program.company()}, {QStringLiteral(":n"), name}, {QStringLiteral(":s"), soort}}));
    }
    QVariant value(const QString &sql, int id) { return db().scalar(sql, {{QStringLiteral(":id"), id}}); }
    void activity(const QString &id, const QString &computer, const QString &code)
    {
        db().exec(QStringLiteral("insert into soapactiviteit (soa_id, soa_installatiecode, soa_computer, soa_actie, soa_datum)"
                                 " values (:id, :code, :pc, 100, :d)"),
                  {{QStringLiteral(":id"), id}, {QStringLiteral(":code"), code}, {QStringLiteral(":pc"), computer},
                   {QStringLiteral(":d"), QDateTime::currentDateTime()}});
    }
};

TEST_P(DeviceCouplingsTest, APhoneMovesFromVehicleToVehicleWithItsTerminal)
{
    const int a = vehicle(11), b = vehicle(12), other = vehicle(13, 4, program.addCompany(QStringLiteral("Ander")));
    const int phone = terminal(2, QStringLiteral("iPhone 1"));
    db().exec(QStringLiteral("update wagens set wag_imei = 'PHONE-1' where wag_id = :id"), {{QStringLiteral(":id"), other}});

    EXPECT_FALSE(vehiclecomm::couplePhoneToVehicle(db(), program.company(), QStringLiteral("PHONE-1"), a, phone));
    EXPECT_FALSE(vehiclecomm::couplePhoneToVehicle(db(), program.company(), QStringLiteral("PHONE-1"), b, phone));
    EXPECT_EQ(value(QStringLiteral("select wag_imei from wagens where wag_id = :id"), a).toString(), QString());
    EXPECT_EQ(value(QStringLiteral("select wag_imei from wagens where wag_id = :id"), b).toString(), QStringLiteral("PHONE-1"));
    EXPECT_EQ(value(QStringLiteral("select ter_wagen from terminals where ter_id = :id"), phone).toInt(), b);
    // Another company's vehicle is not touched.
    EXPECT_EQ(value(QStringLiteral("select wag_imei from wagens where wag_id = :id"), other).toString(), QStringLiteral("PHONE-1"));
}

TEST_P(DeviceCouplingsTest, ATerminalOfAnotherKindChangesNothing)
{
    const int a = vehicle(11);
    const int phone = terminal(2, QStringLiteral("iPhone 1"));
    const int board = terminal(0, QStringLiteral("Boordcomputer"));
    ASSERT_FALSE(vehiclecomm::couplePhoneToVehicle(db(), program.company(), QStringLiteral("P"), a, phone));
    const vehiclecomm::CouplingRefusal why =
        vehiclecomm::couplePhoneToVehicle(db(), program.company(), QStringLiteral("Q"), a, board);
    ASSERT_TRUE(why);
    EXPECT_EQ(value(QStringLiteral("select wag_imei from wagens where wag_id = :id"), a).toString(), QStringLiteral("P"));
    EXPECT_EQ(value(QStringLiteral("select ter_wagen from terminals where ter_id = :id"), phone).toInt(), a);
}

TEST_P(DeviceCouplingsTest, ADriverOnASecondPhoneReleasesTheFirst)
{
    const int driver = int(db().insert(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri, chf_zoeknaam)"
                                                      " values (:c, 'Jansen', 321, 'Jansen J') returning chf_id"),
                                       {{QStringLiteral(":c"), program.company()}}));
    const int first = terminal(2, QStringLiteral("iPhone 1")), second = terminal(2, QStringLiteral("iPhone 2"));
    ASSERT_FALSE(vehiclecomm::coupleDriverToPhone(db(), program.company(), driver, first));
    ASSERT_FALSE(vehiclecomm::coupleDriverToPhone(db(), program.company(), driver, second));
    EXPECT_EQ(value(QStringLiteral("select ter_chauffeur from terminals where ter_id = :id"), first).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select ter_inlognaam from terminals where ter_id = :id"), first).toString(), QStringLiteral("321"));
    EXPECT_EQ(value(QStringLiteral("select ter_chauffeur from terminals where ter_id = :id"), second).toInt(), driver);
    EXPECT_TRUE(vehiclecomm::coupleDriverToPhone(db(), program.company(), driver, terminal(1, QStringLiteral("Soap"))));
}

TEST_P(DeviceCouplingsTest, PhoneDialogRefusesAnIncompleteChoiceAndCouplesAfterYes)
{
    vehicle(11);
    vehicle(12, 2);   // no phone data communication: not offered
    terminal(2, QStringLiteral("iPhone 1"));
    vehiclecomm::TFiPhoneKoppelingIMEI dialog(db(), program.company());
    EXPECT_EQ(dialog.Wagens->rowCount(), 1);
    dialog.BtnKoppel->click();   // no phone reported yet
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Controleer de instellingen en selecteer in alle kolommen"));

    activity(QStringLiteral("{A}"), QStringLiteral("iPhone Piet"), QStringLiteral("INST-9"));
    dialog.Openen();
    program.prompts.answers.push_back(platform::Button::Yes);
    dialog.BtnKoppel->click();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Koppeling met succes uitgevoerd voor deze wagen"));
    EXPECT_EQ(db().scalar(QStringLiteral("select wag_imei from wagens where wag_kavri = 11")).toString(), QStringLiteral("INST-9"));
}

namespace {

// The rows of a choice list, by their first cell.
QStringList listed(const vehiclecomm::ChoiceGrid *grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << grid->item(r, 0)->text();
    return rows;
}

// Runs `step` on the modal dialog of type D that the next statement opens.
template<typename D>
void whenOpened(std::function<void(D &)> step)
{
    QTimer::singleShot(0, [step] {
        auto *dialog = dynamic_cast<D *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the window did not open";
        step(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace

// The GPS screen's "IMEI koppelingen": the devices that report positions but are on no vehicle
// of the company; the chosen one is coupled to the vehicle picked and leaves the list.
TEST_P(DeviceCouplingsTest, TheImeiWindowCouplesAReportingDeviceToAVehicle)
{
    vehicle(11);
    const int bus = vehicle(12);
    db().exec(QStringLiteral("update wagens set wag_imei = '111' where wag_kavri = 11"));
    const int other = program.addCompany(QStringLiteral("Ander"));
    for (const auto &[imei, company] : {std::pair{"111", program.company()}, std::pair{"222", program.company()},
                                        std::pair{"333", program.company()}, std::pair{"444", other}})
        db().exec(QStringLiteral("insert into gps (gps_imei, gos_bdr_id, gps_datum) values (:i, :c, :d)"),
                  {{QStringLiteral(":i"), QString::fromLatin1(imei)}, {QStringLiteral(":c"), company},
                   {QStringLiteral(":d"), QDateTime::currentDateTime()}});
    QStringList before, after;
    whenOpened<vehiclecomm::TFImeiKoppelingen>([&](vehiclecomm::TFImeiKoppelingen &w) {
        before = listed(w.Apparaten);
        ASSERT_TRUE(w.Apparaten->selectKey(QStringLiteral("222")));
        program.prompts.itemAnswers.push_back(QStringLiteral("12"));
        program.prompts.answers.push_back(platform::Button::Yes);
        w.BtnKoppelen->click();
        after = listed(w.Apparaten);
    });
    shell::openWindow(shell::WindowIds::IMEIKoppelingen, QStringLiteral("IMEI koppelingen"), nullptr);
    EXPECT_EQ(before, QStringList({QStringLiteral("222"), QStringLiteral("333")}));
    EXPECT_EQ(after, QStringList{QStringLiteral("333")});
    EXPECT_EQ(value(QStringLiteral("select wag_imei from wagens where wag_id = :id"), bus).toString(), QStringLiteral("222"));
}

// The dispatch screen's "Koppelen chauffeur aan telefoon": drivers with a portal account and the
// active terminals; the chosen driver is put on the chosen phone after Yes.
TEST_P(DeviceCouplingsTest, TheDriverWindowPutsAPortalDriverOnAPhone)
{
    const int driver = int(db().insert(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri, chf_zoeknaam)"
                                                      " values (:c, 'Jansen', 321, 'Jansen J') returning chf_id"),
                                       {{QStringLiteral(":c"), program.company()}}));
    db().insert(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri, chf_zoeknaam)"
                               " values (:c, 'Zonder', 322, 'Zonder Z') returning chf_id"),
                {{QStringLiteral(":c"), program.company()}});
    db().exec(QStringLiteral("insert into portaal (por_inlogcode, por_paswoord, por_naam, por_bedrijf, por_chauffeur)"
                             " values ('jansen', 'x', 'Jansen', :c, :d)"),
              {{QStringLiteral(":c"), program.company()}, {QStringLiteral(":d"), driver}});
    const int phone = terminal(2, QStringLiteral("iPhone 1"));
    QStringList drivers;
    whenOpened<vehiclecomm::TFiPhoneKoppeling>([&](vehiclecomm::TFiPhoneKoppeling &w) {
        drivers = listed(w.Chauffeurs);
        ASSERT_TRUE(w.Chauffeurs->selectKey(driver));
        ASSERT_TRUE(w.Terminals->selectKey(phone));
        program.prompts.answers.push_back(platform::Button::Yes);
        w.BtnKoppel->click();
    });
    shell::openWindow(shell::WindowIds::KoppelChauffeurAanTelefoon, QStringLiteral("koppelen chauffeur aan telefoon"), nullptr);
    EXPECT_EQ(drivers, QStringList{QStringLiteral("Jansen J")});
    EXPECT_EQ(value(QStringLiteral("select ter_chauffeur from terminals where ter_id = :id"), phone).toInt(), driver);
}

TEST_P(DeviceCouplingsTest, WorkstationWindowCouplesTheCodeAndDeletesRows)
{
    vehicle(12);
    activity(QStringLiteral("{A}"), QStringLiteral("pc-1"), QStringLiteral("INST-1"));
    activity(QStringLiteral("{B}"), QStringLiteral("pc-2"), QStringLiteral("INST-2"));
    vehiclecomm::TFSoapStatus window(db(), program.company());
    ASSERT_EQ(window.Lijst->rowCount(), 2);
    EXPECT_TRUE(window.AutomatischeUpdate->isChecked());

    window.Lijst->setCurrentCell(0, 0);
    const QString code = window.rows().first().soa_installatiecode;
    program.prompts.itemAnswers.push_back(QStringLiteral("wagen 12"));
    program.prompts.answers.push_back(platform::Button::Yes);
    window.Popup->findChild<QAction *>(QStringLiteral("KoppelInstallatiecode"))->trigger();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("IMEI nummer werd aangepast voor wagen 12"));
    EXPECT_EQ(db().scalar(QStringLiteral("select wag_imei from wagens where wag_kavri = 12")).toString(), code);

    // Unticked, the tick leaves the list as it is; a delete reads it again.
    window.AutomatischeUpdate->setChecked(false);
    activity(QStringLiteral("{C}"), QStringLiteral("pc-3"), QStringLiteral("INST-3"));
    window.timerTick();
    EXPECT_EQ(window.Lijst->rowCount(), 2);
    window.Popup->findChild<QAction *>(QStringLiteral("VerwijderActiviteit"))->trigger();
    EXPECT_EQ(window.Lijst->rowCount(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from soapactiviteit")).toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, DeviceCouplingsTest, testsupport::engines(), testsupport::engineName);

} // namespace
