// Two workstations on one database open the same row; the other one saves first. The save of
// the first one finds the row changed since it read it: nothing is written over, the user is
// told in Dutch (who and when, where the database keeps it) and reads the row again when he
// chooses to. The windows are opened as a user opens them; the other workstation has a
// connection of its own.
#include "../intake/request/requestfixture.h"

#include <fleet/frmWagens.h>
#include <intake/request/frmRitaanvraagVerkort.h>
#include <intake/tariffs/frmBedrijfsTarieven.h>
#include <invoicing/debtors/frmDebiteuren.h>
#include <orders/processing/frmOrderverwerking.h>
#include <personnel/frmPersoneel.h>
#include <personnel/interruptions/frmOnderbrekingenPersoneel.h>
#include <shell/mainwindow/frmHoofdscherm.h>
#include <tripsheets/screen/cashpanel.h>
#include <tripsheets/frmRitstaatExtras.h>
#include <tripsheets/screen/frmRitstaten.h>
#include <tripsheets/sheetstore.h>

#include <platform/money.h>
#include <platform/rowchange.h>
#include <platform/ui/formkit.h>
#include <platform/ui/maintenanceform.h>

#include <stubhttpserver.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

using platform::Button;
using platform::RowChange;

class TwoWorkstationsTest : public RequestTest {
protected:
    // Nothing leaves the machine: the map services the ride's save may ask answer here.
    testsupport::StubHttpServer server;
    std::unique_ptr<shell::THoofdscherm> window;
    // The other workstation: a connection of its own to the same database.
    std::optional<platform::Db> other;

    void SetUp() override
    {
        RequestTest::SetUp();
        window = std::make_unique<shell::THoofdscherm>(shell::StartOptions{program.folder(), {}});
        program.restoreSession();
        shell::Session &s = shell::session();
        s.settings() = shell::WorkstationSettings(program.folder(), QDate::currentDate());
        s.settings().setValue("googleMapsAdres", server.baseUrl());
        other.emplace(db().clone());
    }

    void TearDown() override
    {
        window->closeOtherForms();
        window.reset();
    }

    QVariant stored(const char *table, const char *key, const QVariant &id, const char *column)
    {
        return db().scalar(QStringLiteral("select %1 from %2 where %3 = :id")
                               .arg(QLatin1String(column), QLatin1String(table), QLatin1String(key)),
                           {{":id", id}});
    }

    // The other workstation writes a column of the row.
    void changeElsewhere(const char *table, const char *key, const QVariant &id, const char *column,
                         const QVariant &value)
    {
        other->exec(QStringLiteral("update %1 set %2 = :v where %3 = :id")
                        .arg(QLatin1String(table), QLatin1String(column), QLatin1String(key)),
                    {{":v", value}, {":id", id}});
    }

    void expectToldChanged(const RowChange &change = {})
    {
        ASSERT_FALSE(program.prompts.messages.empty());
        const platform::MessageRequest &told = program.prompts.messages.back();
        EXPECT_EQ(told.text, platform::changedElsewhereText(change));
        EXPECT_EQ(told.caption, "Gegevens gewijzigd");
        EXPECT_EQ(told.defaultButton, Button::No);
    }
};

// ---- the maintenance forms of the form kit ---------------------------------------------------------

class KitFormsTest : public TwoWorkstationsTest {
public:
    int addDebtorRow() { return addDebtor("Pietersen", "Dam"); }
    int addTariffRow() { return addTariff(8, 2.10, 5.00, 20); }
    int addVehicleRow()
    {
        return int(db().insert("insert into wagens (wag_bdr_id, wag_kavri, wag_omschrijving, wag_kenteken, wag_apk,"
                               " wag_kmstand) values (:c, 7, 'Taxi', 'AB-12-CD', :apk, 1000) returning wag_id",
                               {{":c", program.company()}, {":apk", QDateTime::currentDateTime().addYears(1)}}));
    }
    int addDriverRow()
    {
        return int(db().insert("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam, chf_voornaam, chf_zoeknaam,"
                               " chf_vergunning) values (:c, 31, 'Vries', 'Anna', 'Vries', :v) returning chf_id",
                               {{":c", program.company()}, {":v", QDateTime::currentDateTime().addYears(1)}}));
    }
};

struct KitCase {
    const char *name;
    const char *command;
    std::function<platform::MaintenanceForm *()> form;   // the window the command opened
    const char *table, *key;
    int (KitFormsTest::*add)();                          // the row both workstations read
    const char *typed;                                   // the user types over this column
    QVariant typedValue;
    const char *changed;                                 // the other workstation changes this one
    QVariant changedValue;
};

template <typename Form>
std::function<platform::MaintenanceForm *()> opened(const QPointer<Form> &form)
{
    return [&form] { return static_cast<platform::MaintenanceForm *>(form.data()); };
}

const KitCase kKitCases[] = {
    {"debtors", "actStamDebiteuren", opened(FDebiteuren), "reizigers", "rei_id", &KitFormsTest::addDebtorRow,
     "rei_aanhefnaam", QStringLiteral("Dhr. Pietersen"), "rei_naam", QStringLiteral("Pieters")},
    {"staff", "actStamPersoneel", opened(Fpersoneel), "chauffeurs", "chf_id", &KitFormsTest::addDriverRow,
     "chf_voornaam", QStringLiteral("Anne"), "chf_naam", QStringLiteral("de Vries")},
    {"vehicles", "actWagens", opened(FWagens), "wagens", "wag_id", &KitFormsTest::addVehicleRow,
     "wag_omschrijving", QStringLiteral("Taxi 7"), "wag_kenteken", QStringLiteral("AB-34-CD")},
    {"tariffs", "actTarieven", opened(FBedrijfsTarieven), "bedrijfstarieven", "bta_id", &KitFormsTest::addTariffRow,
     "bta_omschrijving", QStringLiteral("Taxi dag"), "bta_extra", 6.5},
};

// Each form writes every column it shows: a column the other workstation changed is refused
// also when the user did not touch it, and the typed value stays until the user reads again.
TEST_P(KitFormsTest, EachMaintenanceFormKeepsTheOtherWorkstationsChange)
{
    for (const KitCase &c : kKitCases) {
        SCOPED_TRACE(c.name);
        program.prompts.messages.clear();
        const int id = (this->*c.add)();
        window->runCommand(QLatin1String(c.command));
        platform::MaintenanceForm *form = c.form();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->locateKey(id));
        const QVariant before = stored(c.table, c.key, id, c.typed);

        platform::setEditorValue(form->editor(QLatin1String(c.typed)), c.typedValue);
        changeElsewhere(c.table, c.key, id, c.changed, c.changedValue);
        EXPECT_FALSE(form->post());
        expectToldChanged();
        EXPECT_EQ(form->state(), platform::MaintenanceForm::State::Edit);
        EXPECT_EQ(platform::editorValue(form->editor(QLatin1String(c.typed))), c.typedValue)
            << "what was typed stays";
        EXPECT_EQ(stored(c.table, c.key, id, c.typed), before);
        EXPECT_TRUE(platform::sameStoredValue(c.changedValue, stored(c.table, c.key, id, c.changed)));

        // Read again, the form shows the other workstation's change, and the user's own save
        // goes through beside it.
        program.prompts.answers = {Button::Yes};
        EXPECT_FALSE(form->post());
        EXPECT_EQ(form->state(), platform::MaintenanceForm::State::Browse);
        const QVariant shown = platform::editorValue(form->editor(QLatin1String(c.changed)));
        EXPECT_TRUE(platform::sameStoredValue(c.changedValue, shown));
        platform::setEditorValue(form->editor(QLatin1String(c.typed)), c.typedValue);
        EXPECT_TRUE(form->post()) << qPrintable(program.prompts.lastText());
        EXPECT_TRUE(platform::sameStoredValue(c.typedValue, stored(c.table, c.key, id, c.typed)));
        EXPECT_TRUE(platform::sameStoredValue(c.changedValue, stored(c.table, c.key, id, c.changed)));
        window->closeOtherForms();
    }
}

// A list of the form kit that stores its rows itself, a staff member's interruptions, keeps
// the other workstation's change as well.
TEST_P(KitFormsTest, AnInterruptionChangedElsewhereIsNotWrittenOver)
{
    const int chf = addDriverRow();
    const QDateTime from(QDate::currentDate(), QTime(0, 0));
    const QVariant obc = db().insert("insert into onderbrekingenchauffeurs (obw_chf_id, obc_aanvang, obc_einde,"
                                     " obc_reden, obc_actief) values (:chf, :s, :e, 'Griep', 1) returning obc",
                                     {{":chf", chf}, {":s", from}, {":e", from.addDays(1)}});
    window->runCommand("actStamPersoneel");
    ASSERT_TRUE(Fpersoneel);
    ASSERT_TRUE(Fpersoneel->locateKey(chf));
    const QDateTime later = from.addDays(3);
    int shown = 0;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(::FonderbrekingenPersoneel);
        platform::MaintenanceForm &list = *::FonderbrekingenPersoneel->list;
        ++shown;
        ASSERT_TRUE(list.locateKey(obc));
        platform::setEditorValue(list.editor("obc_reden"), QStringLiteral("Ziek"));
        changeElsewhere("onderbrekingenchauffeurs", "obc", obc, "obc_einde", later);
        EXPECT_FALSE(list.post());
        expectToldChanged();
        EXPECT_EQ(platform::editorValue(list.editor("obc_reden")).toString(), "Ziek");
        EXPECT_EQ(stored("onderbrekingenchauffeurs", "obc", obc, "obc_reden").toString(), "Griep");
        EXPECT_EQ(stored("onderbrekingenchauffeurs", "obc", obc, "obc_einde").toDateTime(), later);
        ::FonderbrekingenPersoneel->reject();
    });
    Fpersoneel->AfwijkingenClick();
    EXPECT_EQ(shown, 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, KitFormsTest, testsupport::engines(), testsupport::engineName);

// ---- the orders -------------------------------------------------------------------------------------

// A payment booked on an order while its header is being changed: the header's save would have
// written the amount paid back as it was read.
TEST_P(TwoWorkstationsTest, AnOrderHeaderSavedAfterAPaymentBookedElsewhereLeavesThePayment)
{
    const int rei = addDebtor("Jansen", "Dam");
    window->runCommand("Actorders");
    ASSERT_TRUE(FOrderverwerking);
    orders::TFOrderverwerking &screen = *FOrderverwerking;
    screen.NieuweOrder();
    screen.chooseDebtor(rei);
    ASSERT_TRUE(screen.Opslaan()) << qPrintable(program.prompts.lastText());
    const int order = screen.currentId();

    screen.WijzigenOrder();
    screen.Betreft->setText("Busreis");
    changeElsewhere("opdrachten", "opd_id", order, "opd_betaald", "10.0000");
    EXPECT_FALSE(screen.Opslaan());
    expectToldChanged();
    EXPECT_EQ(screen.editState(), orders::TFOrderverwerking::EditState::Edit);
    EXPECT_EQ(screen.Betreft->text(), "Busreis");
    EXPECT_EQ(platform::Decimal::fromVariant(stored("opdrachten", "opd_id", order, "opd_betaald")),
              platform::Decimal::fromInt(10));
    EXPECT_EQ(stored("opdrachten", "opd_id", order, "opd_betreft").toString(), "");

    program.prompts.answers = {Button::Yes};
    EXPECT_FALSE(screen.Opslaan());
    EXPECT_EQ(screen.editState(), orders::TFOrderverwerking::EditState::Browse);
    EXPECT_EQ(platform::Decimal::fromVariant(screen.currentRow().value("opd_betaald")), platform::Decimal::fromInt(10));
    screen.WijzigenOrder();
    screen.Betreft->setText("Busreis");
    EXPECT_TRUE(screen.Opslaan()) << qPrintable(program.prompts.lastText());
    EXPECT_EQ(stored("opdrachten", "opd_id", order, "opd_betreft").toString(), "Busreis");
    EXPECT_EQ(platform::Decimal::fromVariant(stored("opdrachten", "opd_id", order, "opd_betaald")),
              platform::Decimal::fromInt(10));
}

// ---- the trip sheets --------------------------------------------------------------------------------

class TripSheetsTest : public TwoWorkstationsTest {
public:
    // An open sheet of today.
    int addSheet()
    {
        const QDateTime start(QDate::currentDate(), QTime(0, 1));
        const int wag = int(db().insert("insert into wagens (wag_bdr_id, wag_kavri, wag_kenteken)"
                                        " values (:c, 3, 'ab-1') returning wag_id",
                                        {{":c", program.company()}}));
        const int chf = int(db().insert("insert into chauffeurs (chf_bdr_id, chf_kavri, chf_naam)"
                                        " values (:c, 10, 'Jansen') returning chf_id",
                                        {{":c", program.company()}}));
        return tripsheets::insertSheet(db(), {{"lsn_bdr_id", program.company()}, {"lsn_wag_id", wag},
                                              {"lsn_chf_id", chf}, {"lsn_aanvang", start},
                                              {"lsn_einde", start.addSecs(3600)}, {"lsn_status", 1},
                                              {"lsn_actie", "E"}});
    }
};

TEST_P(TripSheetsTest, TheCashPanelKeepsCostsTypedOnAnotherWorkstation)
{
    const int sheet = addSheet();
    window->runCommand("actRitstaten");
    ASSERT_TRUE(tripsheets::FRitstaten);
    ASSERT_TRUE(tripsheets::FRitstaten->selectSheet(sheet));
    tripsheets::CashPanel &cash = *tripsheets::FRitstaten->PanelAfdrachten;

    cash.Kosten->setText("7,25");
    changeElsewhere("ritstaten", "lsn_id", sheet, "lsn_kosten", "3.5000");
    cash.BtnOpslaan->click();
    expectToldChanged();
    EXPECT_EQ(cash.Kosten->text(), "7,25");
    EXPECT_EQ(platform::Decimal::fromVariant(stored("ritstaten", "lsn_id", sheet, "lsn_kosten")),
              platform::Decimal::parse(QStringLiteral("3.5")).value());

    program.prompts.answers = {Button::Yes};
    cash.BtnOpslaan->click();
    EXPECT_EQ(cash.Kosten->text(), "3,50");
    // What the other workstation left alone is stored beside its change.
    cash.Afgedragen->setText("20");
    cash.BtnOpslaan->click();
    EXPECT_EQ(platform::Decimal::fromVariant(stored("ritstaten", "lsn_id", sheet, "lsn_bedrag_afgedragen")),
              platform::Decimal::fromInt(20));
    EXPECT_EQ(platform::Decimal::fromVariant(stored("ritstaten", "lsn_id", sheet, "lsn_kosten")),
              platform::Decimal::parse(QStringLiteral("3.5")).value());
}

// A remark typed over on another workstation stays; one the user did not touch is not written
// back as it was read.
TEST_P(TripSheetsTest, TheRemarksKeepWhatAnotherWorkstationTyped)
{
    const int sheet = addSheet();
    const auto remark = [&](const char *column) { return stored("ritstaten", "lsn_id", sheet, column).toString(); };
    int shown = 0;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<tripsheets::TFRitstaatToelichtingen *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        ++shown;
        form->Administratie->setPlainText("Kas klopt");
        changeElsewhere("ritstaten", "lsn_id", sheet, "lsn_toelichting", "Kas telt 5 euro te weinig");
        EXPECT_FALSE(form->OpslaanEnSluiten());
        expectToldChanged();
        EXPECT_EQ(form->Administratie->toPlainText(), "Kas klopt") << "what was typed stays";
        EXPECT_EQ(remark("lsn_toelichting"), "Kas telt 5 euro te weinig");

        program.prompts.answers = {Button::Yes};
        EXPECT_FALSE(form->OpslaanEnSluiten());
        EXPECT_EQ(form->Administratie->toPlainText(), "Kas telt 5 euro te weinig");

        form->Administratie->setPlainText("Kas klopt");
        changeElsewhere("ritstaten", "lsn_id", sheet, "lsn_toelichting_online", "Files op de A2");
        EXPECT_TRUE(form->OpslaanEnSluiten()) << qPrintable(program.prompts.lastText());
        if (form->isVisible())
            form->reject();
    });
    shell::openWindow(shell::WindowIds::RitstaatToelichtingen, "toelichtingen", nullptr, sheet);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(remark("lsn_toelichting"), "Kas klopt");
    EXPECT_EQ(remark("lsn_toelichting_online"), "Files op de A2");
}

INSTANTIATE_TEST_SUITE_P(Engines, TripSheetsTest, testsupport::engines(), testsupport::engineName);

// ---- the ride request --------------------------------------------------------------------------------

// B saves 12 km on a waiting ride, then A, who opened it before, saves 11 km: A is told who
// changed it and when, and B's 12 km stay.
TEST_P(TwoWorkstationsTest, ARideSavedElsewhereMeanwhileIsNotWrittenOver)
{
    const int tariff = addTariff(8, 2.10, 5.00, 20);
    intake::RideValues r = newRide(tariff);
    r.insert("pla_km_sqr", 10);
    const int ride = intake::saveRide(db(), {r, 0, program.company(), 0}).rideId;
    const int bert = int(db().insert("insert into portaal (por_inlogcode, por_paswoord, por_naam, por_bedrijf)"
                                     " values ('bert', 'x', 'Bert Bakker', :c) returning por_id",
                                     {{":c", program.company()}}));
    const auto km = [&] { return stored("planning", "pla_id", ride, "pla_km_sqr").toDouble(); };

    int shown = 0;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(FRitaanvraagVerkort);
        intake::TFRitaanvraagVerkort &form = *FRitaanvraagVerkort;
        auto *kmBox = qobject_cast<QDoubleSpinBox *>(form.editor("pla_km_sqr"));
        ASSERT_NE(kmBox, nullptr);
        ++shown;

        // Workstation B, as Bert, saves the ride with 12 km.
        changeElsewhere("planning", "pla_id", ride, "pla_km_sqr", 12);
        ASSERT_TRUE(shell::LogTransactie(*other, bert, 0, ride, 0, 0, 2, {}));
        const QDateTime when = stored("transacties", "tra_gebruiker", bert, "tra_datum").toDateTime();

        kmBox->setValue(11);
        QTest::mouseClick(form.BtnOpslaan, Qt::LeftButton);
        EXPECT_TRUE(form.isVisible()) << "the form stays open";
        expectToldChanged({QStringLiteral("Bert Bakker"), when});
        EXPECT_DOUBLE_EQ(kmBox->value(), 11) << "what was typed stays";
        EXPECT_DOUBLE_EQ(km(), 12);

        // Read again: B's 12 km shown; A's own change then goes through.
        program.prompts.answers = {Button::Yes};
        QTest::mouseClick(form.BtnOpslaan, Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        EXPECT_DOUBLE_EQ(kmBox->value(), 12);
        kmBox->setValue(13);
        QTest::mouseClick(form.BtnOpslaan, Qt::LeftButton);
        EXPECT_FALSE(form.isVisible()) << qPrintable(program.prompts.lastText());
        if (form.isVisible())
            form.reject();
    });
    shell::openWindow(shell::WindowIds::Ritaanvraag, "ritaanvraag", nullptr, ride);
    EXPECT_EQ(shown, 1);
    EXPECT_DOUBLE_EQ(km(), 13);
    EXPECT_EQ(logCodes(ride), (QList<int>{1, 2, 2})) << "B's change and A's own, nothing for the refused save";
}

// A ride that another workstation assigned meanwhile keeps its state: the change of its remark
// is refused as well, though the assignment wrote no column the form writes.
TEST_P(TwoWorkstationsTest, ARideAssignedElsewhereMeanwhileKeepsItsState)
{
    intake::RideValues r = newRide(addTariff(8, 2.10, 5.00, 20));
    const int ride = intake::saveRide(db(), {r, 0, program.company(), 0}).rideId;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(FRitaanvraagVerkort);
        intake::TFRitaanvraagVerkort &form = *FRitaanvraagVerkort;
        auto *remark = qobject_cast<QLineEdit *>(form.editor("pla_opmerking"));
        ASSERT_NE(remark, nullptr);
        remark->setText("Bellen bij aankomst");
        changeElsewhere("planning", "pla_id", ride, "pla_status", "T");
        QTest::mouseClick(form.BtnOpslaan, Qt::LeftButton);
        expectToldChanged();
        form.reject();
    });
    shell::openWindow(shell::WindowIds::Ritaanvraag, "ritaanvraag", nullptr, ride);
    EXPECT_EQ(stored("planning", "pla_id", ride, "pla_status").toString(), "T");
    EXPECT_NE(stored("planning", "pla_id", ride, "pla_opmerking").toString(), "Bellen bij aankomst");

    // A ride deleted meanwhile is told as gone.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(FRitaanvraagVerkort);
        intake::TFRitaanvraagVerkort &form = *FRitaanvraagVerkort;
        qobject_cast<QLineEdit *>(form.editor("pla_opmerking"))->setText("Bellen bij aankomst");
        other->exec("delete from planning where pla_id = :id", {{":id", ride}});
        QTest::mouseClick(form.BtnOpslaan, Qt::LeftButton);
        EXPECT_EQ(program.prompts.lastText(), "Dit record bestaat niet meer");
        form.reject();
    });
    shell::openWindow(shell::WindowIds::Ritaanvraag, "ritaanvraag", nullptr, ride);
    EXPECT_EQ(count("planning"), 0) << "nothing was made instead";
}

INSTANTIATE_TEST_SUITE_P(Engines, TwoWorkstationsTest, testsupport::engines(), testsupport::engineName);

} // namespace
