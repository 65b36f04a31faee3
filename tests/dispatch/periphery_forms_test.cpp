#include "dispatchfixture.h"

#include <dispatch/frmFOverzichtritopdracht.h>
#include <dispatch/frmRittenscherm.h>
#include <dispatch/periphery/frmFlows.h>
#include <dispatch/periphery/frmKwaliteit.h>
#include <dispatch/periphery/frmOverzichten.h>
#include <dispatch/periphery/prints.h>
#include <dispatch/periphery/services.h>
#include <platform/report/frmPreview.h>
#include <platform/report/render.h>
#include <platform/report/run.h>

#include <messaging/services.h>
#include <shell/services.h>

#include <smtpserver.h>
#include <stubhttpserver.h>

#include <platform/ui/frmDocumentsPanel.h>
#include <platform/ui/plannerview.h>

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QProcess>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

using namespace dispatch;

namespace {

class PeripheryFlows : public DispatchTest {
protected:
    void SetUp() override
    {
        // The SMS preview and the mail dialog answer as the test says.
        shell::commandRegistry().addWindow({.id = shell::WindowIds::SmsBewerken, .open = [this](QWidget *, const QVariant &v) {
            const QStringList proposed = v.toStringList();
            smsProposed << proposed.value(0);
            return QVariant::fromValue(smsAnswer ? *smsAnswer : messaging::SmsDraft{proposed.value(0), proposed.value(1)});
        }});
        shell::commandRegistry().addWindow({.id = shell::WindowIds::EmailOpstellen, .open = [this](QWidget *, const QVariant &v) {
            messaging::ComposedMail m = mail;
            if (m.address.isEmpty())
                m.address = v.toList().value(1).toString();
            return QVariant::fromValue(m);
        }});
    }
    void TearDown() override
    {
        if (FRittenscherm)
            delete FRittenscherm.data();
    }

    int count(const QString &sql, const QVariantMap &binds = {}) { return db().scalar(sql, binds).toInt(); }
    QString remark(int code, int rit)
    {
        return db().scalar("select tra_opmerking from transacties where tra_code = :c and tra_rit = :r", {{":c", code}, {":r", rit}})
            .toString();
    }
    int transactions(int code, int rit)
    {
        return count("select count(*) from transacties where tra_code = :c and tra_rit = :r", {{":c", code}, {":r", rit}});
    }
    void useGateway(testsupport::StubHttpServer &gateway)
    {
        gateway.setHandler([](const testsupport::StubRequest &) {
            testsupport::StubResponse r;
            r.contentType = "text/plain";
            r.body = "ID: 4711";
            return r;
        });
        db().exec("update constanten set con_sms_gateway = 0, con_sms_server = :s, con_sms_actie = '/send?' where con_bdr_id = :c",
                  {{":s", gateway.baseUrl()}, {":c", company()}});
        QDir(program.folder()).mkpath("Standaard");
    }
    void writeTemplate(const QString &name, const QString &text)
    {
        QFile f(QDir(program.folder()).filePath("Standaard/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    TFRittenscherm *openScreen()
    {
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        shell::commandRegistry().find("actRittenscherm")->open(context);
        return FRittenscherm.data();
    }
    void run(const char *command)
    {
        const shell::Command *c = shell::commandRegistry().find(command);
        ASSERT_NE(c, nullptr) << command;
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        c->open(context);
    }

    QStringList smsProposed;
    std::optional<messaging::SmsDraft> smsAnswer;
    messaging::ComposedMail mail{.Verzenden = true, .address = {}, .subject = "Uw rit", .body = "Tot straks<br>", .sender = 0};
};

TEST_P(PeripheryFlows, CustomerSmsReachesTheGatewayAndIsLoggedOnlyWhenSent)
{
    testsupport::StubHttpServer gateway;
    useGateway(gateway);
    const int rit = addRide(QDateTime(QDate(2024, 3, 12), QTime(8, 5)),
                            {{"pla_telefoon", "0612345678"}, {"pla_bedrag", 12.5}, {"pla_lopers", 1}, {"pla_rollers", 1}});
    // The dispatcher adds the ride number by its placeholder in the preview.
    smsAnswer = messaging::SmsDraft{"Rit [1]\nOK", "0612345678"};
    EXPECT_TRUE(smsToCustomer(nullptr, rit));
    ASSERT_EQ(gateway.requestCount(), 1);
    EXPECT_EQ(gateway.lastRequest().queryValue("text"), QString("rit %1ok").arg(rit));
    EXPECT_TRUE(smsProposed.last().startsWith("Bevestiging ritopdracht van "));
    EXPECT_EQ(remark(81, rit), "0612345678");

    smsAnswer = messaging::SmsDraft{};   // "AFBREKEN"
    EXPECT_FALSE(smsToCustomer(nullptr, rit));
    EXPECT_EQ(gateway.requestCount(), 1);
    EXPECT_EQ(transactions(81, rit), 1);

    // The customer's template takes the named placeholders only.
    writeTemplate("StandaardKLANTSMS.txt", "Rit [RIT] pin [PIN] en [1]");
    smsAnswer.reset();
    EXPECT_TRUE(smsToCustomer(nullptr, rit));
    EXPECT_EQ(gateway.lastRequest().queryValue("text"), QString("rit %1 pin %2 en [1]").arg(rit).arg(pinOf(rit)));

    // Without a phone number and without template nothing goes out.
    QFile::remove(QDir(program.folder()).filePath("Standaard/StandaardKLANTSMS.txt"));
    const int silent = addRide(QDateTime::currentDateTime());
    EXPECT_FALSE(smsToCustomer(nullptr, silent));
    EXPECT_TRUE(program.prompts.contains("Geen telefoonnummer bekend bij deze ritaanvraag"));
    EXPECT_EQ(gateway.requestCount(), 2);
}

TEST_P(PeripheryFlows, DriverSmsGoesToTheMobileWhenThereIsNoWorkPhone)
{
    testsupport::StubHttpServer gateway;
    useGateway(gateway);
    const int chf = addDriver(7, "Bakker");
    db().exec("update chauffeurs set chf_actief = 1, chf_werktelefoon = '', chf_mobiel = '0687654321' where chf_id = :c", {{":c", chf}});
    const int rit = addRide(QDateTime::currentDateTime(), {{"pla_planning_chauffeur", 7}, {"pla_bedrag", 20}});
    program.prompts.itemAnswers = {QString("Bakker")};
    EXPECT_TRUE(smsToDriver(nullptr, rit));
    EXPECT_EQ(program.prompts.items.back().items.value(program.prompts.items.back().current), "Bakker");   // the planned driver first
    EXPECT_EQ(gateway.lastRequest().queryValue("gsm"), "0687654321");
    EXPECT_TRUE(gateway.lastRequest().queryValue("text").startsWith(QString("rit:%1-").arg(rit)));
    EXPECT_EQ(count("select tra_chauffeur from transacties where tra_code = 81 and tra_rit = :r", {{":r", rit}}), chf);
}

TEST_P(PeripheryFlows, MailIsLoggedAndMarkedOnlyWhenItLeft)
{
    testsupport::LoopbackSmtpServer smtp(testsupport::LoopbackSmtpServer::Mode::Plain);
    ASSERT_TRUE(smtp.started());
    db().exec("update bedrijven set bdr_smtp_server = '127.0.0.1', bdr_smtp_web_poort = :p, bdr_tls = 0, bdr_smtp_inloggen = 0,"
              " bdr_postmaster = 'centrale@taxi-test.nl' where bdr_id = :c",
              {{":p", smtp.port()}, {":c", company()}});
    program.switchCompany(company());
    const int rit = addRide(QDateTime::currentDateTime(), {{"pla_email", "klant@taxi-test.nl"}});
    const auto marked = [&] { return count("select pla_klant_email from planning where pla_id = :r", {{":r", rit}}); };

    program.prompts.answers = {platform::Button::No};   // "Wenst u het emailbericht nu te verzenden?"
    EXPECT_FALSE(emailToCustomer(nullptr, rit));
    EXPECT_EQ(transactions(110, rit), 0);
    EXPECT_EQ(marked(), 0);

    program.prompts.answers = {platform::Button::Yes};
    EXPECT_TRUE(emailToCustomer(nullptr, rit));
    ASSERT_EQ(smtp.messages().size(), 1);
    EXPECT_TRUE(QString::fromUtf8(smtp.raw(0)).contains("klant@taxi-test.nl"));
    EXPECT_EQ(remark(110, rit), "klant@taxi-test.nl");
    EXPECT_EQ(marked(), 1);

    // A server that does not answer: nothing logged for the driver mail.
    db().exec("update bedrijven set bdr_smtp_web_poort = 1 where bdr_id = :c", {{":c", company()}});
    program.switchCompany(company());
    const int chf = addDriver(8, "Smit");
    db().exec("update chauffeurs set chf_actief = 1, chf_email = 'smit@taxi-test.nl' where chf_id = :c", {{":c", chf}});
    program.prompts.itemAnswers = {QString("Smit")};
    program.prompts.answers = {platform::Button::Yes};
    EXPECT_FALSE(emailToDriver(nullptr, rit));
    EXPECT_EQ(transactions(111, rit), 0);
    EXPECT_EQ(count("select pla_chauffeur_email from planning where pla_id = :r", {{":r", rit}}), 0);

    mail.address = " ";
    program.prompts.answers = {};
    EXPECT_FALSE(emailToCustomer(nullptr, rit));
    EXPECT_TRUE(program.prompts.contains("Geen emailadres bekend in deze ritaanvraag"));
}

TEST_P(PeripheryFlows, SickReportIsMailedWhenTheCompanyWantsIt)
{
    testsupport::LoopbackSmtpServer smtp(testsupport::LoopbackSmtpServer::Mode::Plain);
    ASSERT_TRUE(smtp.started());
    db().exec("update bedrijven set bdr_smtp_server = '127.0.0.1', bdr_smtp_web_poort = :p, bdr_tls = 0, bdr_smtp_inloggen = 0,"
              " bdr_postmaster = 'centrale@taxi-test.nl' where bdr_id = :c",
              {{":p", smtp.port()}, {":c", company()}});
    db().exec("update constanten set con_ziek_email = 1, con_ziek_email_adressen = 'chef@taxi-test.nl', con_beter_email = 0"
              " where con_bdr_id = :c",
              {{":c", company()}});
    program.switchCompany(company());
    const int chf = addDriver(5, "Pietersen");
    db().exec("update chauffeurs set chf_actief = 1 where chf_id = :c", {{":c", chf}});

    program.prompts.itemAnswers = {QString("Pietersen")};
    program.prompts.answers = {platform::Button::No};
    reportSickness(nullptr, true);
    EXPECT_EQ(count("select count(*) from ziekmeldingen"), 0);

    program.prompts.itemAnswers = {QString("Pietersen")};
    program.prompts.answers = {platform::Button::Yes};
    reportSickness(nullptr, true);
    EXPECT_EQ(count("select count(*) from ziekmeldingen where zie_chf_id = :c and zie_status = 0", {{":c", chf}}), 1);
    ASSERT_EQ(smtp.messages().size(), 1);
    EXPECT_TRUE(QString::fromUtf8(smtp.raw(0)).contains("Ziekmelding - Pietersen"));

    program.prompts.itemAnswers = {QString("Pietersen")};
    program.prompts.answers = {platform::Button::Yes};
    reportSickness(nullptr, false);
    EXPECT_EQ(count("select chf_isziek from chauffeurs where chf_id = :c", {{":c", chf}}), 0);
    EXPECT_EQ(smtp.messages().size(), 1);   // no mail for the better report
    program.prompts.itemAnswers = {QString("Pietersen")};
    program.prompts.answers = {platform::Button::Yes};
    reportSickness(nullptr, false);
    EXPECT_TRUE(program.prompts.contains("Deze persoon staat niet ziek gemeld in het systeem"));
}

TEST_P(PeripheryFlows, ScreenQueuesTerminalCommandsAndChatLines)
{
    const int wag = addVehicle(31, {{"wag_dat_id", 6}});
    TFRittenscherm *s = openScreen();
    ASSERT_NE(s, nullptr);
    auto *datacom = s->findChild<QMenu *>("PopupDatacom");
    ASSERT_NE(datacom, nullptr);
    QAction *logout = nullptr;
    for (QAction *sub : datacom->actions())
        if (sub->menu() && sub->text() == "Cabman CS")
            for (QAction *a : sub->menu()->actions())
                if (a->text() == "Geforceerd uitloggen")
                    logout = a;
    ASSERT_NE(logout, nullptr);
    program.prompts.textAnswers = {std::nullopt};
    logout->trigger();
    program.prompts.textAnswers = {QString("31")};
    program.prompts.answers = {platform::Button::No};
    logout->trigger();
    EXPECT_EQ(count("select count(*) from berichtenbox"), 0);
    program.prompts.textAnswers = {QString("31")};
    program.prompts.answers = {platform::Button::Yes};
    logout->trigger();
    EXPECT_EQ(program.prompts.messages.back().text, "Wenst u geforceerd uit te loggen in wagen 31?");
    // The submenu's kind, whatever the vehicle's own terminal.
    EXPECT_EQ(count("select count(*) from berichtenbox where bbo_soort = 7 and bbo_actie = 9 and bbo_wag_id = :w", {{":w", wag}}), 1);

    auto *edit = s->findChild<QLineEdit *>("edtChat");
    ASSERT_NE(edit, nullptr);
    edit->setText("Bel de centrale");
    s->action("btnChatButton")->trigger();
    if (s->vehicles->rowCount() == 0) {
        EXPECT_TRUE(program.prompts.contains("Selecteer rechts geldig wagennummer voor dit bericht"));
    }
    EXPECT_TRUE(sendChatLine(s, wag, "Bel de centrale"));
    EXPECT_FALSE(sendChatLine(s, wag, ""));
    EXPECT_TRUE(program.prompts.contains("Voer meer tekst in voor dit chatbericht"));
    EXPECT_EQ(count("select count(*) from berichtenbox where bbo_actie = 99 and bbo_soort = 6"), 1);

    // The periphery's menus and side buttons are on the screen.
    for (const char *name : {"SpeedSMSVerzenden", "SpeedButton7", "SpeedButton5", "SpeedButton17", "SpeedKwaliteit", "SpeedVisueel"})
        EXPECT_NE(s->findChild<QToolButton *>(name), nullptr) << name;
    EXPECT_NE(s->findChild<QMenu *>("Communicatie1"), nullptr);
}

// "Klant niet gevonden bij ophaaladres" of the link menu: the message to the traveller's link
// app, shown for the dispatcher to send, with the pickup written in lower case.
TEST_P(PeripheryFlows, CustomerNotFoundGoesToTheTravellersLinkApp)
{
    QList<QVariantMap> messages;
    shell::commandRegistry().addWindow({.id = shell::WindowIds::ZorvanLinkBericht, .open = [&messages](QWidget *, const QVariant &v) {
        messages << v.toMap();
        return QVariant(true);
    }});
    const int rei = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam, rei_zorvanlink) values (:c, 'Klant', 'ZL-9')"
                                    " returning rei_id",
                                    {{":c", company()}}));
    addRide(QDateTime::currentDateTime().addSecs(600), {{"pla_reiziger", rei}, {"pla_ophstraat", "Oude Gracht"}, {"pla_ophnummer", "12A"},
                                                       {"pla_ophstad", "Utrecht"}});
    TFRittenscherm *s = openScreen();
    ASSERT_NE(s, nullptr);
    auto *link = s->findChild<QMenu *>("AdvPopupZorvanLink");
    ASSERT_NE(link, nullptr);
    QAction *notFound = nullptr;
    for (QAction *a : link->actions())
        if (a->text() == "Klant niet gevonden bij ophaaladres")
            notFound = a;
    ASSERT_NE(notFound, nullptr);
    notFound->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].value("Bestemming").toString(), "ZL-9");
    EXPECT_EQ(messages[0].value("MessageKind").toInt(), 2);
    EXPECT_EQ(messages[0].value("Subject").toString(), "Contact opnemen met centrale");
    EXPECT_EQ(messages[0].value("Body").toString(), "Onze chauffeur heeft geen reiziger aangetroffen op de locatie oude gracht 12a"
                                                     " te utrecht, gelieve contact op te nemen met onze centrale.");
    EXPECT_TRUE(messages[0].value("show", true).toBool());
}

TEST_P(PeripheryFlows, QualityNormsKeepTheirRulesWhenSaved)
{
    run("actKwaliteitsnormen");
    TFKwaliteitsnormen *f = FKwaliteitsnormen.data();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->insertRow());
    EXPECT_EQ(platform::editorValue(f->editor("ebk_tb_min")).toInt(), 15);
    EXPECT_FALSE(f->post());
    EXPECT_TRUE(program.prompts.contains("Voer een geldige eigenaar in en probeer opnieuw"));
    db().exec("insert into externebronnen (ebr_id, ebr_code, ebr_omschrijving) values ('x1', 'ABC', 'Zorgkantoor')");
    delete f;
    run("actKwaliteitsnormen");
    f = FKwaliteitsnormen.data();
    ASSERT_TRUE(f->insertRow());
    platform::setEditorValue(f->editor("ebk_eigenaar"), "ABC");
    EXPECT_FALSE(f->post());
    EXPECT_TRUE(program.prompts.contains("Voer een geldige vervoersvorm in en probeer opnieuw"));
    platform::setEditorValue(f->editor("ebk_vor_id"), "Z");
    platform::setEditorValue(f->editor("ebk_tv_extra"), 20);
    platform::setEditorValue(f->editor("ebk_tv_extra_duur"), 1.5);
    ASSERT_TRUE(f->post());
    EXPECT_EQ(db().scalar("select ebk_tv_extra_duur from externebronnenkwaliteit").toDouble(), 0.0);

    program.prompts.answers = {platform::Button::No};
    f->deleteRow();
    EXPECT_EQ(count("select count(*) from externebronnenkwaliteit"), 1);
    program.prompts.answers = {platform::Button::Yes};
    f->deleteRow();
    EXPECT_EQ(count("select count(*) from externebronnenkwaliteit"), 0);
    EXPECT_EQ(f->rowCount(), 0);
    delete f;
}

TEST_P(PeripheryFlows, FreightKindsOverviewAndMonitorOpenFromTheirCommands)
{
    run("Vrachtsoortenkoerierdienst1");
    ASSERT_NE(FVrachtsoorten, nullptr);
    ASSERT_TRUE(FVrachtsoorten->insertRow());
    ASSERT_TRUE(FVrachtsoorten->post());
    QSqlQuery q = db().exec("select pal_omschrijving, pal_actief, pal_lengte, pal_breedte, pal_hoogte from palletsoorten");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Standaard pallet");
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toInt() + q.value(3).toInt() + q.value(4).toInt(), 0);
    delete FVrachtsoorten.data();

    addRide(QDateTime(QDate::currentDate(), QTime(10, 0)), {{"pla_status", "W"}, {"pla_soortwagen", "B"}});
    run("actOverzichtPerUur");
    ASSERT_NE(FRittenRooster, nullptr);
    EXPECT_EQ(FRittenRooster->Planner->model().bars().size(), 1u);
    EXPECT_EQ(FRittenRooster->Planner->model().bars().front().color, QColor(0x80, 0, 0));
    const QDate shown = FRittenRooster->Planner->model().firstDay();
    EXPECT_EQ(FRittenRooster->Planner->headingText(0),
              QString::asprintf("%02d/%02d/%04d", shown.day(), shown.month(), shown.year()));
    delete FRittenRooster.data();

    TFKwaliteitsmonitor monitor(db(), company());
    monitor.refresh();
    EXPECT_EQ(monitor.TT->value(), 0);
    EXPECT_EQ(monitor.TL->text(), "0 / 0");
}

TEST_P(PeripheryFlows, RideDetailsKeepTheRidesDocuments)
{
    const int rit = addRide(QDateTime::currentDateTime());
    TFOverzichtritopdracht details(db(), company());
    ASSERT_TRUE(details.Openen(rit));
    platform::DocumentsPanel *docs = details.Documenten;
    docs->insertDocument();
    docs->Omschrijving->setText("Machtiging");
    EXPECT_FALSE(docs->postDocument());
    EXPECT_EQ(program.prompts.lastText(), "Voer een geldige locatie in voor het document");
    docs->Locatie->setText(QDir(program.folder()).filePath("machtiging.pdf"));
    ASSERT_TRUE(docs->postDocument());
    QSqlQuery q = db().exec("select doc_type, doc_nummer, doc_bdr_id from documenten");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), kRideDocumentType);
    EXPECT_EQ(q.value(1).toInt(), rit);
    EXPECT_EQ(q.value(2).toInt(), company());
    TFOverzichtritopdracht other(db(), company());
    ASSERT_TRUE(other.Openen(addRide(QDateTime::currentDateTime())));
    EXPECT_EQ(other.Documenten->records().size(), 0);
    EXPECT_EQ(docs->records().size(), 1);
}

TEST_P(PeripheryFlows, CustomerRideListShowsTheLinkedTravellersRidesByYear)
{
    const int rei = int(db().insert("insert into reizigers (rei_bdr_id, rei_naam) values (:c, 'Klant') returning rei_id", {{":c", company()}}));
    db().exec("update portaal set por_leerling = :r where por_id = :u", {{":r", rei}, {":u", program.user()}});
    const QDate today = QDate::currentDate();
    const int old = addRide(QDateTime(QDate(today.year() - 2, 5, 3), QTime(9, 0)), {{"pla_reiziger", rei}, {"pla_status", "V"}, {"pla_rolstoel", 1}});
    const int now = addRide(QDateTime(today, QTime(9, 0)), {{"pla_reiziger", rei}, {"pla_status", "W"}});
    addRide(QDateTime(today, QTime(9, 0)));   // somebody else's
    run("actKlantenRittenscherm");
    TFKlantenRittenscherm *w = FKlantenRittenscherm.data();
    ASSERT_NE(w, nullptr);
    // The year tabs run from the first ride to this year, and the window opens on today.
    EXPECT_EQ(w->Jaartal->count(), 4);
    EXPECT_EQ(w->Jaartal->tabText(w->Jaartal->currentIndex()), QString::number(today.year()));
    ASSERT_EQ(w->DBGrid2->rowCount(), 1);
    EXPECT_EQ(w->DBGrid2->item(0, 0)->text(), "Wachtend");
    EXPECT_EQ(w->DBGrid2->item(0, 7)->text(), QString::number(now));
    w->Jaartal->setCurrentIndex(w->Jaartal->count() - 1);
    w->Maand->setCurrentIndex(12);
    ASSERT_EQ(w->DBGrid2->rowCount(), 2);   // "Alles": newest first
    EXPECT_EQ(w->DBGrid2->item(1, 7)->text(), QString::number(old));
    EXPECT_EQ(w->DBGrid2->item(1, 0)->text(), "Vrijgemeld");
    EXPECT_EQ(w->DBGrid2->item(1, 6)->text(), "Ja");
    delete w;
}

TEST_P(PeripheryFlows, RideMapsAskNothingOfflineAndShowTheWholeRouteOnline)
{
    QList<QVariant> opened;
    for (const shell::WindowId window : {shell::WindowIds::LocatieKaart, shell::WindowIds::Routebeschrijving,
                                         shell::WindowIds::RouteOverzicht})
        shell::commandRegistry().addWindow({.id = window, .open = [&opened, window](QWidget *, const QVariant &v) {
            opened.append(QVariant(QVariantList{window.toString(), v}));
            return QVariant(true);
        }});
    QList<int> route;
    for (int i = 1; i <= 3; ++i)
        route << addRide(QDateTime::currentDateTime(), {{"pla_route", 40}, {"pla_van", i}, {"pla_ophstraat", QString("Van%1").arg(i)},
                                                        {"pla_ophnummer", "1"}, {"pla_ophstad", "Utrecht"}, {"pla_besstraat", "Naar"},
                                                        {"pla_bestnummer", "2"}, {"pla_beststad", "Zeist"}});
    shell::session().Zorvan.Online = false;
    showRideMap(nullptr, route.at(1), RideMap::Pickup);
    EXPECT_TRUE(opened.isEmpty());

    shell::session().Zorvan.Online = true;
    db().exec("update constanten set con_google_bing = 1, con_map_center = '52.1,5.1' where con_bdr_id = :c", {{":c", company()}});
    shell::session().reloadConstants();
    showRideMap(nullptr, route.at(1), RideMap::Pickup);
    showRideMap(nullptr, route.at(1), RideMap::Traffic);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0).toList().at(1).toStringList(),
              QStringList({"Locatie van2 utrecht", "52.1,5.1", "'Van2 Utrecht'"}));
    const QVariantList traffic = opened.at(1).toList().at(1).toList();
    EXPECT_EQ(traffic.at(0).toString(), "Van2 1");
    EXPECT_TRUE(traffic.at(8).toBool());
    EXPECT_EQ(traffic.at(9).toString(), "wp.0=Van1 1 Utrecht&wp.1=Naar 2 Zeist&wp.2=Van2 1 Utrecht&wp.3=Naar 2 Zeist"
                                        "&wp.4=Van3 1 Utrecht&wp.5=Naar 2 Zeist");
    shell::session().Zorvan.Online = false;
}

// The prints as pdftotext reads them.
class PeripheryPrints : public PeripheryFlows {
protected:
    void SetUp() override
    {
        PeripheryFlows::SetUp();
        previousPreview = platform::report::setPreviewHandler([this](platform::report::ReportRun &run, QWidget *) {
            shown << pdfText(run);
        });
        previousPrint = platform::report::setPrintHandler([this](platform::report::ReportRun &run) {
            printed << pdfText(run);
            return true;
        });
    }
    void TearDown() override
    {
        platform::report::setPreviewHandler(previousPreview);
        platform::report::setPrintHandler(previousPrint);
        PeripheryFlows::TearDown();
    }
    QString pdfText(platform::report::ReportRun &run)
    {
        const QString pdf = QDir(program.folder()).filePath("print.pdf");
        platform::report::writePdf(run, pdf);
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QStringList shown, printed;
    platform::report::PreviewHandler previousPreview;
    platform::report::PrintHandler previousPrint;
};

TEST_P(PeripheryPrints, OrderFormsShowTheEndAddressOfTheWholeOrder)
{
    const int pallet = int(db().insert("insert into palletsoorten (pal_omschrijving) values ('Europallet') returning pal_id"));
    const QDateTime at = QDateTime::currentDateTime().addSecs(3600);
    const int delivery = addRide(at, {{"pla_soortvervoer", "K"}, {"pla_filter", "-"}, {"pla_besstraat", "Havenweg"},
                                      {"pla_bestnummer", "9"}, {"pla_beststad", "Rotterdam"}, {"pla_naam_bestemming", "Klant BV"}});
    const int collection = addRide(at, {{"pla_soortvervoer", "K"}, {"pla_filter", "+"}, {"pla_target", delivery},
                                        {"pla_besstraat", "Magazijnweg"}, {"pla_beststad", "Utrecht"}});
    for (const int n : {2, 3})
        db().exec("insert into planningkoerier (plk_pla_id, plk_pal_id, plk_aantal, plk_laadklep, plk_gewicht) values (:r, :p, :n, 1, 12.5)",
                  {{":r", collection}, {":p", pallet}, {":n", n}});
    previewCourierDocument(nullptr, collection, CourierDocument::OrderForm);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.last().contains("OPHALENDE RIT"));
    EXPECT_TRUE(shown.last().contains("Havenweg 9"));        // the end of the whole order
    EXPECT_TRUE(shown.last().contains("Europallet"));
    EXPECT_TRUE(shown.last().contains("Aantal: 5"));
    EXPECT_TRUE(shown.last().contains("12,50"));
    previewCourierDocument(nullptr, delivery, CourierDocument::ConsignmentNote);
    EXPECT_TRUE(shown.last().contains("VRACHTBRIEF - VERVOERDOCUMENT"));
    EXPECT_TRUE(shown.last().contains("Havenweg 9"));

    // The screen selection prints the courier rides only.
    const int taxi = addRide(at, {{"pla_soortvervoer", "P"}});
    EXPECT_EQ(printCourierDocuments({{delivery, "K"}, {taxi, "P"}, {collection, "K"}}, CourierDocument::OrderForm), 2);
    EXPECT_EQ(printCourierDocuments({{taxi, "P"}}, CourierDocument::OrderForm), 0);
    EXPECT_EQ(printed.size(), 2);
}

TEST_P(PeripheryPrints, OpenRidesOfTheWeekAreTheCompanysWaitingRidesFromYesterday)
{
    const QDate today = QDate::currentDate();
    addRide(QDateTime(today.addDays(-1), QTime(9, 0)), {{"pla_status", "W"}, {"pla_soortrit", "S"}, {"pla_naam_reiziger", "Gisteren"}});
    addRide(QDateTime(today.addDays(3), QTime(9, 0)), {{"pla_status", "W"}, {"pla_soortrit", "S"}, {"pla_naam_reiziger", "Straks"}});
    addRide(QDateTime(today.addDays(9), QTime(9, 0)), {{"pla_status", "W"}, {"pla_soortrit", "S"}, {"pla_naam_reiziger", "Later"}});
    addRide(QDateTime(today, QTime(9, 0)), {{"pla_status", "V"}, {"pla_soortrit", "S"}, {"pla_naam_reiziger", "Klaar"}});
    addRide(QDateTime(today, QTime(9, 0)), {{"pla_status", "W"}, {"pla_soortrit", "S"}, {"pla_naam_reiziger", "Ander"}},
            program.addCompany("Ander bedrijf"));
    previewOpenRides(nullptr, {.days = 7});
    ASSERT_EQ(shown.size(), 1);
    const QString text = shown.last();
    EXPECT_TRUE(text.contains("Overzicht openstaande ritten / route"));
    EXPECT_TRUE(text.contains("Gisteren"));
    EXPECT_TRUE(text.contains("Straks"));
    for (const char *absent : {"Later", "Klaar", "Ander"})
        EXPECT_FALSE(text.contains(absent)) << absent;
    previewOpenRides(nullptr, {.days = 7, .kind = "Z"});
    EXPECT_FALSE(shown.last().contains("Straks"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PeripheryPrints, testsupport::engines(), testsupport::engineName);

INSTANTIATE_TEST_SUITE_P(Engines, PeripheryFlows, testsupport::engines(), testsupport::engineName);

} // namespace
