#pragma once

// A new office as its first user meets it, on one engine: the first start (on the embedded
// database, or on an empty server database chosen in the settings window), its first user
// logged in through the log-in dialog, and the first day's road driven through the windows: a
// tariff, a vehicle and a driver, the service started, a ride taken, assigned, boarded and
// completed from the dispatch screen.
#include <app/programschema.h>
#include <app/registration.h>
#include <dispatch/assign/frmToewijzenRit.h>
#include <dispatch/frmRittenscherm.h>
#include <dispatch/listmodel.h>
#include <fleet/frmWagens.h>
#include <intake/request/frmRitaanvraagVerkort.h>
#include <intake/tariffs/frmBedrijfsTarieven.h>
#include <personnel/frmPersoneel.h>
#include <shell/mainwindow/frmHoofdscherm.h>
#include <shell/services.h>
#include <shell/settings/datamodule.h>
#include <shell/settings/frmInstellingen.h>
#include <shell/settings/workstationsettings.h>
#include <shell/start/startup.h>
#include <tripsheets/frmIndienstnemen.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <testsupport.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

class NewOfficeTest : public testing::TestWithParam<platform::Engine> {
protected:
    QTemporaryDir dir;
    platform::PromptRecorder prompts;
    std::optional<shell::FirstStartInput> firstStartAnswer;

    void TearDown() override { shell::endProgram(); }

    void start()
    {
        shell::StartHooks hooks;
        hooks.prepareMainWindow = [this](shell::THoofdscherm &w) {
            w.firstStartPrompt = [this] { return firstStartAnswer; };
        };
        app::registerProgram();
        shell::startProgram({dir.path(), {}}, app::programSchema(), hooks);
    }

    // An empty database on the test server, as the office's administrator makes it.
    static QString emptyServerDatabase()
    {
        const QString name = QStringLiteral("zt_firstday_%1_%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRandomGenerator::global()->generate() & 0xffffff);
        platform::Db admin = platform::Db::open(platform::testServerSettings());
        admin.execScript(QStringLiteral("create database %1;").arg(name));
        platform::dropTestDatabaseAtExit(name);
        return name;
    }

    // The settings window's Database page set to the server database, kept with "Bewaren".
    void chooseServer(const QString &database)
    {
        const platform::DbSettings server = platform::testServerSettings();
        FInstellingen->setValue("P_ENGINE", int(shell::kEnginePostgreSQL));
        FInstellingen->setValue("P_SQLSERVER", QStringLiteral("%1:%2").arg(server.host).arg(server.port));
        FInstellingen->setValue("P_DATABASE", database);
        FInstellingen->setValue("P_INLOGNAAM", server.user);
        FInstellingen->setValue("P_PASWOORD", server.password);
        prompts.answers = {platform::Button::Yes};
        prompts.textAnswers = {QStringLiteral("kantoor")};
        FInstellingen->BtnSaveClick();
    }

    platform::Db &db() { return DM->ADO(); }
    int number(const char *sql, const QVariantMap &binds = {}) { return db().scalar(QString::fromUtf8(sql), binds).toInt(); }

    static bool select(QTableView *grid, dispatch::ListModel *model, const char *column, int value)
    {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->row(r).integer(QString::fromLatin1(column)) == value) {
                grid->setCurrentIndex(model->index(r, 0));
                return true;
            }
        return false;
    }

    // Logs in through the log-in dialog as a user types it, however long the dialog takes to
    // come up.
    void logIn(const QString &name, const QString &password)
    {
        bool typed = false;
        QPointer<QDialog> first;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QLatin1String("FfrmLoginForm"))
                return;
            if (first && dialog != first)
                ADD_FAILURE() << "a second log-in dialog opened over the first";
            if (typed) {   // refused: the dialog would wait for another try
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
                return;
            }
            typed = true;
            first = dialog;
            // On a busy machine the start-up's own log-in comes while this dialog is open: it
            // waits, instead of opening a second dialog over this one.
            Hoofdscherm->FirsttimeTimer();
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("edtInlognaam")), name);
            auto *secret = dialog->findChild<QLineEdit *>(QStringLiteral("edtWachtwoord"));
            QTest::keyClicks(secret, password);
            QTest::keyClick(secret, Qt::Key_Return);
        });
        poll.start();
        Hoofdscherm->runCommand(QStringLiteral("actInloggen"));
        poll.stop();
        QCoreApplication::processEvents();
        EXPECT_TRUE(typed) << "no log-in dialog";
    }

    static void type(QWidget *editor, const QString &text)
    {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->clear();
        QTest::keyClicks(editor, text);
    }

    // A new office on the engine of the test: the first start (on the embedded database, or on
    // an empty server database chosen in the settings window), and its first user logged in.
    void openNewOffice()
    {
        const shell::FirstStartInput office{QStringLiteral("Taxi Noord"), QStringLiteral("beheer"),
                                            QStringLiteral("Geheim-123"), QStringLiteral("Geheim-123")};
        if (GetParam() == platform::Engine::SQLite) {
            firstStartAnswer = office;
            start();
        } else {
            // The first start offers an embedded database: "Annuleren". The server is then chosen
            // on the settings window's Database page and kept with "Bewaren".
            start();
            ASSERT_FALSE(DM->connected() && shell::companyCount(db()) > 0);
            firstStartAnswer = office;
            chooseServer(emptyServerDatabase());
        }
        ASSERT_TRUE(DM && DM->connected()) << prompts.lastText().toStdString();
        ASSERT_EQ(db().engine(), GetParam());
        ASSERT_EQ(shell::companyCount(db()), 1);
        ASSERT_GT(shell::session().company(), 0);
        logIn(office.loginName, office.password);
        ASSERT_TRUE(shell::session().Zorvan.Ingelogd) << prompts.lastText().toStdString();
        prompts.messages.clear();
    }

    // A tariff "Taxi" in its window: 2,00 a kilometre and 5,00 to start, at the low VAT rate,
    // which the VAT list offers among the current Dutch rates.
    void addTaxiTariff()
    {
        shell::THoofdscherm &window = *Hoofdscherm;
        window.runCommand(QStringLiteral("actTarieven"));
        ASSERT_TRUE(FBedrijfsTarieven);
        intake::tariffs::TFBedrijfsTarieven &tariffs = *FBedrijfsTarieven;
        ASSERT_TRUE(tariffs.insertRow());
        platform::setEditorValue(tariffs.editor(QStringLiteral("bta_omschrijving")), QStringLiteral("Taxi"));
        tariffs.bta_soort->button(8)->click();
        auto *vat = qobject_cast<QComboBox *>(tariffs.editor(QStringLiteral("bta_btw_id")));
        ASSERT_NE(vat, nullptr);
        ASSERT_GE(vat->findText(QStringLiteral("BTW laag 9%")), 0);
        vat->setCurrentIndex(vat->findText(QStringLiteral("BTW laag 9%")));
        platform::setEditorValue(tariffs.editor(QStringLiteral("bta_bedrag")), 2.0);
        platform::setEditorValue(tariffs.editor(QStringLiteral("bta_extra")), 5.0);
        platform::setEditorValue(tariffs.editor(QStringLiteral("bta_km_grens")), 0.0);
        ASSERT_TRUE(tariffs.post()) << prompts.lastText().toStdString();
        window.closeOtherForms();
    }

    // Vehicle 7 and driver 31, whose licence runs another year, in their windows.
    void addVehicleAndDriver()
    {
        shell::THoofdscherm &window = *Hoofdscherm;
        window.runCommand(QStringLiteral("actWagens"));
        ASSERT_TRUE(FWagens);
        ASSERT_TRUE(FWagens->insertRow());
        FWagens->setValue(QStringLiteral("wag_kavri"), 7);
        FWagens->setValue(QStringLiteral("wag_omschrijving"), QStringLiteral("Taxi"));
        FWagens->setValue(QStringLiteral("wag_kenteken"), QStringLiteral("AB-12-CD"));
        ASSERT_TRUE(FWagens->post()) << prompts.lastText().toStdString();
        window.closeOtherForms();
        window.runCommand(QStringLiteral("actStamPersoneel"));
        ASSERT_TRUE(Fpersoneel);
        ASSERT_TRUE(Fpersoneel->insertRow());
        Fpersoneel->setValue(QStringLiteral("chf_kavri"), 31);
        Fpersoneel->setValue(QStringLiteral("chf_naam"), QStringLiteral("Vries"));
        Fpersoneel->setValue(QStringLiteral("chf_voornaam"), QStringLiteral("Anna"));
        Fpersoneel->setValue(QStringLiteral("chf_vergunning"), QDateTime(QDate::currentDate().addYears(1), QTime(0, 0)));
        ASSERT_TRUE(Fpersoneel->post()) << prompts.lastText().toStdString();
        window.closeOtherForms();
    }

    // The office's only vehicle and driver into service for a working day; `sheet` is its sheet.
    void takeIntoService(int &sheet)
    {
        bool started = false;
        QTimer::singleShot(0, [&started] {
            ASSERT_TRUE(tripsheets::FIndienstnemen);
            tripsheets::TFIndienstnemen &form = *tripsheets::FIndienstnemen;
            const auto closeAfter = qScopeGuard([&form] {
                if (form.isVisible())
                    form.reject();
            });
            ASSERT_EQ(form.Wagens->count(), 1);
            ASSERT_EQ(form.Chauffeurs->count(), 1);
            EXPECT_GT(form.Aanvang->dateTime().secsTo(form.Einde->dateTime()), 0);
            form.chooseVehicle(form.Wagens->item(0)->data(Qt::UserRole).toInt());
            form.chooseDriverInList(form.Chauffeurs->item(0)->data(Qt::UserRole).toInt());
            QTest::mouseClick(form.BtnDienstStarten, Qt::LeftButton);
            started = !form.isVisible();
        });
        Hoofdscherm->runCommand(QStringLiteral("actIndienstnemen"));
        ASSERT_TRUE(started) << prompts.lastText().toStdString();
        sheet = number("select lsn_id from ritstaten where lsn_status = 0");
        ASSERT_GT(sheet, 0);
    }

    // A ride in the ride request form: `first` on the new form (a debtor chosen, say), then the
    // addresses typed, the tariff "Taxi" chosen and 12 km typed; priced before saving. `ride` is
    // the saved ride, `shownPrice` the price the form showed.
    void takeRide(int &ride, QString &shownPrice, const std::function<void(intake::TFRitaanvraagVerkort &)> &first = {})
    {
        bool saved = false;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(FRitaanvraagVerkort);
            intake::TFRitaanvraagVerkort &form = *FRitaanvraagVerkort;
            const auto closeAfter = qScopeGuard([&form] {
                if (form.isVisible())
                    form.reject();
            });
            if (first)
                first(form);
            type(form.editor(QStringLiteral("pla_naam_reiziger")), QStringLiteral("Jansen"));
            type(form.editor(QStringLiteral("pla_ophstraat")), QStringLiteral("Neude"));
            type(form.editor(QStringLiteral("pla_ophnummer")), QStringLiteral("11"));
            type(form.editor(QStringLiteral("pla_ophstad")), QStringLiteral("Utrecht"));
            type(form.editor(QStringLiteral("pla_besstraat")), QStringLiteral("Stationsplein"));
            type(form.editor(QStringLiteral("pla_beststad")), QStringLiteral("Utrecht"));
            const int choice = form.Tarieven->findText(QStringLiteral("Taxi"), Qt::MatchStartsWith);
            ASSERT_GE(choice, 0) << "the new tariff is offered";
            form.Tarieven->setCurrentIndex(choice);
            emit form.Tarieven->activated(choice);
            auto *km = qobject_cast<QDoubleSpinBox *>(form.editor(QStringLiteral("pla_km_sqr")));
            ASSERT_NE(km, nullptr);
            km->setFocus();
            km->selectAll();
            QTest::keyClicks(km, QStringLiteral("12"));
            QTest::keyClick(km, Qt::Key_Tab);
            shownPrice = form.Bedrag->text();
            QTest::mouseClick(form.BtnOpslaan, Qt::LeftButton);
            saved = !form.isVisible();
        });
        Hoofdscherm->runCommand(QStringLiteral("actRitaanvraag"));
        ASSERT_TRUE(saved) << prompts.lastText().toStdString();
        ride = number("select max(pla_id) from planning");
        ASSERT_GT(ride, 0);
    }

    QString rideState(int ride)
    {
        return db().scalar("select pla_status from planning where pla_id = :r", {{":r", ride}}).toString();
    }

    // The dispatch screen: the ride assigned to the vehicle of the sheet.
    void assignRide(int ride, int sheet)
    {
        shell::session().settings().setValue(QStringLiteral("WaarschuwenToewijzenTeVroeg"), false);
        Hoofdscherm->runCommand(QStringLiteral("actRittenscherm"));
        ASSERT_TRUE(FRittenscherm);
        dispatch::TFRittenscherm &screen = *FRittenscherm;
        screen.setView(0);
        ASSERT_TRUE(select(screen.dbAgenda, screen.rides, "pla_id", ride));
        const int vehicle = number("select lsn_wag_id from ritstaten where lsn_id = :l", {{":l", sheet}});
        ASSERT_TRUE(select(screen.DBGridWagens, screen.vehicles, "wag_id", vehicle));
        QTimer::singleShot(0, [] {
            ASSERT_TRUE(dispatch::FToewijzenRit);
            QTest::mouseClick(dispatch::FToewijzenRit->NuToewijzen, Qt::LeftButton);
        });
        screen.action(QStringLiteral("Toewijzenrit"))->trigger();
        ASSERT_EQ(rideState(ride), QStringLiteral("T")) << prompts.lastText().toStdString();
    }

    // The dispatch screen: the assigned ride's customer on board, then the ride completed; it
    // stays on the sheet.
    void boardAndComplete(int ride, int sheet)
    {
        ASSERT_TRUE(FRittenscherm);
        dispatch::TFRittenscherm &screen = *FRittenscherm;
        screen.setView(1);
        ASSERT_TRUE(select(screen.dbAgenda, screen.rides, "pla_id", ride));
        QTest::keyClick(screen.dbAgenda, Qt::Key_B);
        ASSERT_EQ(rideState(ride), QStringLiteral("K")) << prompts.lastText().toStdString();
        const int vehicle = number("select lsn_wag_id from ritstaten where lsn_id = :l", {{":l", sheet}});
        ASSERT_TRUE(select(screen.DBGridWagens, screen.vehicles, "wag_id", vehicle));
        screen.action(QStringLiteral("Ritvrijmelden"))->trigger();
        EXPECT_EQ(rideState(ride), QStringLiteral("V")) << prompts.lastText().toStdString();
        EXPECT_EQ(number("select pla_lsn from planning where pla_id = :r", {{":r", ride}}), sheet);
    }
};
