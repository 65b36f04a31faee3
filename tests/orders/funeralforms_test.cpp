// The funeral windows offscreen: an order taken through the intake and its tasks up to its
// rides, work order and planning board; the task screen's refusals; the board's warnings; the
// overview, documents and catalogue; and the commands of the main window.
#include "funeral_support.h"

#include <orders/funeral/frmBegrafenisondernemers.h>
#include <orders/funeral/frmDagplanningRouw.h>
#include <orders/funeral/frmDocumentenRouwvervoer.h>
#include <orders/funeral/frmHandelingen.h>
#include <orders/funeral/frmRouwIntake.h>
#include <orders/funeral/frmRouwOverzicht.h>
#include <orders/funeral/frmRouwSubregels.h>
#include <orders/funeral/workorder.h>

#include <dispatch/ridelist.h>

#include <platform/report/frmPreview.h>
#include <platform/report/run.h>
#include <platform/ui/formkit.h>
#include <platform/ui/frmDocumentsPanel.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orderstest;
namespace fun = orders::funeral;

namespace {

class FuneralFormsTest : public FuneralTest {
protected:
    void setEditor(QWidget *form, const char *column, const QVariant &value)
    {
        QWidget *e = form->findChild<QWidget *>(QLatin1String(column));
        ASSERT_NE(e, nullptr) << column;
        platform::setEditorValue(e, value);
    }

    // The rides the dispatch screen's list of waiting rides shows.
    QList<int> dispatchRides()
    {
        dispatch::RideListState s;
        s.company = company();
        s.period = dispatch::Period::All;
        const dispatch::BuiltQuery q = dispatch::buildRideList(s, db().dialect(), db().columns("planning"));
        QSqlQuery r = db().exec(q.sql, q.binds);
        QList<int> out;
        while (r.next())
            out << r.value(0).toInt();
        return out;
    }

    // Every text the pages of a layout hold.
    QStringList printed(platform::report::Layout layout)
    {
        platform::report::ReportRun run(std::move(layout), db());
        QStringList texts;
        for (int p = 0; p < run.pageCount(); ++p)
            for (const platform::report::PageItem &item : run.page(p).items)
                texts << item.text;
        return texts;
    }

    // A task planned on the task screen as a user does it: the vehicle action, its start and
    // vehicle, saved; the questions answered with No.
    void planVehicleTask(fun::TFRouwSubregels &tasks, const QDateTime &start)
    {
        tasks.Toevoegen();
        tasks.chooseAction(transport);
        tasks.setTaskValue("uiw_begintijd_uitvoering", start);
        tasks.startLeft();
        tasks.setTaskValue("uiw_toewijzing_wagen", 7);
        ASSERT_TRUE(tasks.Bevestigen()) << program.prompts.lastText().toStdString();
    }
};

TEST_P(FuneralFormsTest, AnOrderWithThreeTasksHasItsRidesWorkOrderAndBoard)
{
    vehicle(7, QStringLiteral("VL-01-AB"));
    QSignalSpy announced(&shell::session(), &shell::Session::ridesChanged);

    fun::TFRouwIntake intake(db(), company());
    intake.newOrder();
    intake.chooseClient(client);
    EXPECT_EQ(intake.Button1->text(), QStringLiteral("Uitvaartzorg Jansen BV"));
    setEditor(&intake, "uit_naam", "Jansen");
    setEditor(&intake, "uit_overlijden_straat", "Ziekenhuisweg");
    setEditor(&intake, "uit_overlijden_stad", "Zwolle");
    intake.placeOfDeathLeft();
    ASSERT_TRUE(intake.OpslaanGegevensClick()) << program.prompts.lastText().toStdString();
    const int uit = intake.storedId();
    ASSERT_EQ(ridesTaken.size(), 1);
    EXPECT_EQ(ridesTaken[0].value("pla_besstraat").toString(), QStringLiteral("Ziekenhuisweg"));

    fun::TFRouwSubregels tasks(db(), company());
    tasks.setOrder(screen(uit));
    tasks.Openen();
    ASSERT_EQ(tasks.taskCount(), 1);
    const QDateTime now = QDateTime::currentDateTime();
    planVehicleTask(tasks, now.addSecs(3600));
    planVehicleTask(tasks, now.addSecs(7200));
    // Each new vehicle task asked for its follow-ups and extra articles, then took its ride.
    EXPECT_EQ(program.prompts.messages.size(), 4u);
    ASSERT_EQ(tasks.taskCount(), 3);
    ASSERT_EQ(ridesTaken.size(), 3);
    EXPECT_EQ(ridesTaken[1].value("pla_planning_kavri").toInt(), 7);

    QList<int> rides;
    for (const QVariantMap &t : fun::tasksOf(db(), uit)) {
        ASSERT_GT(t.value("uiw_ritnummer").toInt(), 0);
        rides << t.value("uiw_ritnummer").toInt();
        // Each task's line carries its ride.
        EXPECT_EQ(db().scalar("select reg_rit from opdrachtregels where reg_id = :r", {{":r", t.value("uiw_reg_id")}}).toInt(),
                  t.value("uiw_ritnummer").toInt());
    }
    for (int ride : rides) {
        EXPECT_TRUE(dispatchRides().contains(ride)) << ride;
        bool heard = false;
        for (const QList<QVariant> &signal : announced)
            heard = heard || signal.value(0).toInt() == ride;
        EXPECT_TRUE(heard) << ride;
    }

    QTemporaryDir out;
    const QString pdf = out.filePath("werkbon.pdf");
    fun::writeWorkOrderPdf(db(), company(), {uit, 1, 999999, {}}, pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "%PDF");
    const QStringList texts = printed(*fun::workOrderLayout(db(), company(), {uit, 1, 999999, QStringLiteral("15-03-2026")}));
    // Each task with its ride and its line: the intake's line names the article, the others the action.
    EXPECT_EQ(texts.count(QStringLiteral("Vervoer van:")), 3);
    EXPECT_EQ(texts.count(QStringLiteral("Overbrengen")), 5);
    EXPECT_EQ(texts.count(QStringLiteral("Rouwauto")), 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("Uitvaartzorg Jansen BV")));
    EXPECT_TRUE(texts.contains(QStringLiteral("15-03-2026")));
    // One task printed alone.
    const int last = tasks.currentTaskId();
    EXPECT_EQ(printed(*fun::workOrderLayout(db(), company(), {uit, last, last, {}})).count(QStringLiteral("Vervoer van:")), 1);

    fun::TFDagplanningRouw board(db(), company());
    board.show();
    board.setDates(now.date(), now.date().addDays(2));
    EXPECT_EQ(board.rowCount(), 3);
    EXPECT_EQ(board.cellText(0, fun::TFDagplanningRouw::ColDienst), QStringLiteral("Rouwauto"));
    // The deceased's name stands on the first of her rows only.
    EXPECT_FALSE(board.cellText(0, fun::TFDagplanningRouw::ColNaam).isEmpty());
    EXPECT_TRUE(board.cellText(1, fun::TFDagplanningRouw::ColNaam).isEmpty());
}

TEST_P(FuneralFormsTest, TheIntakeShowsItsCaptionsAndTakesTheInspectionAsDayAndTime)
{
    fun::TFRouwIntake intake(db(), company());
    intake.newOrder();
    QStringList captions;
    for (const QLabel *l : intake.findChildren<QLabel *>())
        captions << l->text();
    for (const char *caption : {"Voorl / voorvgsl / roepnaam", "Achternaam / meisjesnaam", "Straat / Huisnr.", "Postcode / Stad",
                                "Datum schouwing", "Tijdstip schouwing"})
        EXPECT_TRUE(captions.contains(QLatin1String(caption))) << caption;
    intake.chooseClient(client);
    setEditor(&intake, "uit_naam", "Jansen");
    setEditor(&intake, "uit_tijdstip_schouwing", QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
    intake.TijdstipSchouwing->setFieldValue(QDateTime(QDate(2000, 1, 1), QTime(9, 30)));
    ASSERT_TRUE(intake.OpslaanGegevensClick()) << program.prompts.lastText().toStdString();
    const int uit = intake.storedId();
    EXPECT_EQ(fun::readOrder(db(), uit).value("uit_tijdstip_schouwing").toDateTime(), QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
    fun::TFRouwIntake again(db(), company());
    ASSERT_TRUE(again.editOrder(uit));
    EXPECT_EQ(again.TijdstipSchouwing->fieldValue().toDateTime().time(), QTime(9, 30));

    // The work order's preview is the report form "Afdrukken rouworder" over the report "Overzicht order".
    QString caption, title;
    const platform::report::PreviewHandler previous =
        platform::report::setPreviewHandler([&](platform::report::ReportRun &run, QWidget *) {
            title = run.layout().title;
            caption = platform::report::ReportPreview(run).windowTitle();
        });
    EXPECT_TRUE(fun::previewWorkOrder(nullptr, db(), company(), {uit, 1, 999999, {}}));
    platform::report::setPreviewHandler(previous);
    EXPECT_EQ(caption, QStringLiteral("Afdrukken rouworder"));
    EXPECT_EQ(title, QStringLiteral("Overzicht order"));
}

TEST_P(FuneralFormsTest, TheIntakesCityLookupAsksForTheCityAndBringsItsPostcode)
{
    insert("steden", "ste_id", {{"ste_stad", "Gent"}, {"ste_postcode", "9000"}, {"ste_land", "BE"}, {"ste_actief", 1}});
    fun::TFRouwIntake intake(db(), company());
    intake.newOrder();
    setEditor(&intake, "uit_overlijden_land", "BE");
    program.prompts.itemAnswers.push_back(QStringLiteral("Gent"));
    intake.StadZoeken();
    ASSERT_FALSE(program.prompts.items.empty());
    EXPECT_EQ(program.prompts.items.back().caption, QStringLiteral("Zoeken"));
    EXPECT_EQ(program.prompts.items.back().prompt, QStringLiteral("Voer de stad in"));
    EXPECT_EQ(intake.order().value("uit_overlijden_stad").toString(), QStringLiteral("Gent"));
    EXPECT_EQ(intake.order().value("uit_overlijden_postcode").toString(), QStringLiteral("9000"));
}

TEST_P(FuneralFormsTest, AnAddressLookedUpTakesItsCountryOnlyWhenTheLookUpKnowsIt)
{
    // The city register: Gent with its country, a row of Luxembourg without one.
    shell::owners().cityByPostcode = [](platform::Db &, const QString &postcode) -> std::optional<shell::CityFound> {
        if (postcode == QLatin1String("9000"))
            return shell::CityFound{"9000", "Gent", "BE"};
        if (postcode == QLatin1String("L-1009"))
            return shell::CityFound{"L-1009", "Luxemburg", ""};
        return std::nullopt;
    };
    std::optional<shell::CompanyAddress> found = shell::CompanyAddress{"", "Kirchstrasse", "4", "52062", "Aachen", "DE"};
    shell::owners().searchCompanyAddress = [&found](QWidget *, bool, const QString &) { return found; };
    fun::TFRouwIntake intake(db(), company());
    intake.newOrder();
    const auto value = [&intake](const char *column) { return intake.order().value(QLatin1String(column)).toString(); };

    // The postcode of a place of death abroad.
    setEditor(&intake, "uit_overlijden_land", "DE");
    setEditor(&intake, "uit_overlijden_postcode", "9000");
    intake.PostcodeZoeken();
    EXPECT_EQ(value("uit_overlijden_stad"), QStringLiteral("Gent"));
    EXPECT_EQ(value("uit_overlijden_land"), QStringLiteral("BE"));
    setEditor(&intake, "uit_overlijden_land", "DE");
    setEditor(&intake, "uit_overlijden_postcode", "l-1009");
    intake.PostcodeZoeken();
    EXPECT_EQ(value("uit_overlijden_stad"), QStringLiteral("Luxemburg"));
    EXPECT_EQ(value("uit_overlijden_postcode"), QStringLiteral("L-1009"));
    EXPECT_EQ(value("uit_overlijden_land"), QStringLiteral("DE"));

    // The address search of the location, then of the place of death.
    intake.AdresZoeken(1);
    EXPECT_EQ(value("uit_overlijden_stad_loc"), QStringLiteral("Aachen"));
    EXPECT_EQ(value("uit_overlijden_land_loc"), QStringLiteral("DE"));
    found = shell::CompanyAddress{"", "Dorpstraat", "1", "8011 AB", "Zwolle", ""};
    setEditor(&intake, "uit_overlijden_land", "BE");
    intake.AdresZoeken(0);
    EXPECT_EQ(value("uit_overlijden_stad"), QStringLiteral("Zwolle"));
    EXPECT_EQ(value("uit_overlijden_land"), QStringLiteral("BE"));
    EXPECT_EQ(value("uit_overlijden_land_loc"), QStringLiteral("DE"));
}

TEST_P(FuneralFormsTest, TheIntakeRefusesAnOrderWithoutSubcentralBeforeWritingAnything)
{
    fun::TFRouwIntake intake(db(), company());
    intake.newOrder();
    EXPECT_FALSE(intake.OpslaanGegevensClick());
    EXPECT_EQ(program.prompts.lastText(), fun::kChooseSubcentral);
    setEditor(&intake, "uit_subcentrale", sub);
    EXPECT_FALSE(intake.OpslaanGegevensClick());
    EXPECT_EQ(program.prompts.lastText(), fun::kChooseClient);
    EXPECT_TRUE(ridesTaken.isEmpty());
    EXPECT_EQ(db().scalar("select count(*) from opdrachten").toInt(), 0);
    EXPECT_EQ(db().scalar("select count(*) from uitvaartorder").toInt(), 0);
}

TEST_P(FuneralFormsTest, TheTaskScreenRefusesWhatItMayNotDo)
{
    const fun::FirstSave first = newOrder();
    fun::TFRouwSubregels tasks(db(), company());
    tasks.setOrder(screen(first.uit_id));
    tasks.Openen();
    ASSERT_TRUE(tasks.locateTask(first.uiw_id));

    // A task with a ride opens that ride and takes none.
    tasks.Ritopdracht();
    EXPECT_EQ(ridesOpened, QList<int>{orderRow(first.uit_id).value("uit_pla_id").toInt()});
    EXPECT_TRUE(ridesTaken.isEmpty());

    // Its lines must go before the task does.
    program.prompts.answers.push_back(platform::Button::Yes);
    tasks.Verwijderen();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Verwijder eerst de orderregels onder aan het scherm"));
    EXPECT_EQ(fun::readTask(db(), first.uiw_id).value("uiw_toewijzing_status").toInt(), fun::kTaskOpen);

    // A refused task stays in edit.
    tasks.Toevoegen();
    EXPECT_FALSE(tasks.Bevestigen());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Selecteer een handeling"));
    EXPECT_EQ(tasks.editState(), fun::TFRouwSubregels::EditState::Insert);
    tasks.Afbreken();

    // A new administrative task asks only for its follow-ups.
    const int papers = action(QStringLiteral("Akte"), fun::kAdministrative);
    program.prompts.messages.clear();
    tasks.Toevoegen();
    tasks.chooseAction(papers);
    ASSERT_TRUE(tasks.Bevestigen());
    ASSERT_EQ(program.prompts.messages.size(), 1u);
    EXPECT_EQ(program.prompts.messages[0].text, QStringLiteral("Wenst u de extra handelingen aan te maken?"));

    // No form of its action: told so; a form whose PDF is not there opens nothing.
    EXPECT_EQ(tasks.Formulieren(), nullptr);
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Geen rapporten aanwezig voor deze handeling"));
    const int form = insert("rouwformulieren", "rof_id", {{"rof_omschrijving", "Akte"}, {"rof_rapport", "/nergens/akte.PDF"},
                                                         {"rof_actief", 0}});
    insert("rouwformulierenperactie", "rfa_id", {{"rfa_rac_id", papers}, {"rfa_rof_id", form}, {"rfa_actief", 0}});
    std::unique_ptr<QMenu> menu(tasks.Formulieren());
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Akte"));
    menu->actions()[0]->trigger();
    EXPECT_EQ(shell::host().reportFields().rap_rouworder, first.uit_id);

    // A closed funeral order takes no new task.
    ASSERT_TRUE(fun::closeOrder(db(), first.uit_id));
    tasks.setOrder(screen(first.uit_id));
    tasks.Toevoegen();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Dit dossier werd reeds afgesloten"));
    EXPECT_EQ(tasks.editState(), fun::TFRouwSubregels::EditState::Browse);
}

TEST_P(FuneralFormsTest, TheBoardWarnsOnceATaskUntilAnsweredAlsoWhenClosed)
{
    const fun::FirstSave first = newOrder();
    const QDateTime start = QDateTime::currentDateTime().addSecs(-600);
    db().exec("update uitvaartwerkzaamheden set uiw_begintijd_uitvoering = :t where uiw_id = :id",
              {{":t", start}, {":id", first.uiw_id}});
    db().exec("update constanten set con_telaat_achtergrond = 'FF0000', con_telaat_tekst = 'FFFFFF' where con_bdr_id = :c",
              {{":c", company()}});
    shell::session().reloadConstants();
    fun::TFDagplanningRouw board(db(), company());
    board.show();
    board.setDates(start.date(), start.date().addDays(1));
    ASSERT_EQ(board.rowCount(), 1);
    EXPECT_EQ(board.Grid->item(0, fun::TFDagplanningRouw::ColAanvang)->background().color(), QColor(0xFF, 0, 0));
    board.close();
    EXPECT_TRUE(board.isHidden());
    EXPECT_TRUE(FDagplanningRouw);

    board.AlarmenTimerTimer();
    board.AlarmenTimerTimer();
    ASSERT_EQ(board.notices().size(), 1);
    fun::TFAlarmmelding *notice = board.notices().first();
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(notice->isModal());
    EXPECT_TRUE(notice->Tekst->text().contains(QStringLiteral("Naam overledene: Jansen")));
    notice->BtnNee->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(board.notices().isEmpty());
    EXPECT_EQ(fun::readTask(db(), first.uiw_id).value("uiw_trigger").toInt(), 0);
    board.AlarmenTimerTimer();
    ASSERT_EQ(board.notices().size(), 1);
    board.notices().first()->BtnJa->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fun::readTask(db(), first.uiw_id).value("uiw_trigger").toInt(), 1);
    board.AlarmenTimerTimer();
    EXPECT_TRUE(board.notices().isEmpty());
    // Unticking "Controle berichten weergeven" stops the warnings.
    db().exec("update uitvaartwerkzaamheden set uiw_trigger = 0 where uiw_id = :id", {{":id", first.uiw_id}});
    board.ControleBerichten->setChecked(false);
    board.AlarmenTimerTimer();
    EXPECT_TRUE(board.notices().isEmpty());
}

TEST_P(FuneralFormsTest, TheOverviewOffersWhatTheOrdersStateAllows)
{
    fun::TFRouwOverzicht overview(db(), company());
    EXPECT_EQ(overview.rowCount(), 0);
    EXPECT_FALSE(overview.BtnWijzigen->isEnabled());
    const int id = newOrder().uit_id;
    overview.refresh(id);
    EXPECT_TRUE(overview.BtnWijzigen->isEnabled());
    EXPECT_TRUE(overview.actAfsluiten->isEnabled());
    EXPECT_TRUE(overview.BtnRitopdracht->isEnabled());
    overview.Afsluiten();
    EXPECT_EQ(overview.rowCount(), 0);
    overview.chooseSelection(fun::OrderSelection::Closed);
    ASSERT_TRUE(overview.locate(id));
    EXPECT_FALSE(overview.BtnWijzigen->isEnabled());
    EXPECT_FALSE(overview.BtnVerwijderen->isEnabled());
    EXPECT_TRUE(overview.actHeropenen->isEnabled());
    overview.Heropenen();
    overview.chooseSelection(fun::OrderSelection::Active);
    ASSERT_TRUE(overview.locate(id));
    overview.Verwijderen();   // answered No
    EXPECT_EQ(orderRow(id).value("uit_status").toInt(), fun::kOrderOpen);
    program.prompts.answers.push_back(platform::Button::Yes);
    overview.Verwijderen();
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Wenst u deze order te verwijderen?"));
    EXPECT_EQ(orderRow(id).value("uit_status").toInt(), fun::kOrderDeleted);
}

TEST_P(FuneralFormsTest, TheOverviewCaptionsTheIntakesClientButtonByHowItOpens)
{
    const int id = newOrder().uit_id;
    fun::TFRouwOverzicht overview(db(), company());
    overview.refresh(id);
    QStringList captions;
    const auto onIntake = [&] {
        QTimer::singleShot(0, [&] {
            auto *intake = qobject_cast<fun::TFRouwIntake *>(QApplication::activeModalWidget());
            ASSERT_NE(intake, nullptr);
            captions << intake->Button1->text();
            intake->done(QDialog::Rejected);
        });
    };
    onIntake();
    overview.Wijzigen(true);   // a double click on the list: the search name
    onIntake();
    overview.Wijzigen();       // the button: the company name
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Uitvaart Jansen"), QStringLiteral("Uitvaartzorg Jansen BV")}));
}

TEST_P(FuneralFormsTest, DocumentsOfADossierWithTheirPicture)
{
    const int uit = newOrder().uit_id;
    fun::TFDocumentenRouwvervoer documents(db(), company());
    documents.dossier = uit;
    documents.show();
    EXPECT_FALSE(documents.BtnScan->isEnabled());
    EXPECT_FALSE(documents.BtnEmail->isEnabled());
    // A row needs only its description: the scanner may give it its file later.
    documents.Documenten->insertDocument();
    documents.Documenten->Omschrijving->setText("Akte");
    ASSERT_TRUE(documents.Documenten->postDocument()) << program.prompts.lastText().toStdString();
    QTemporaryDir files;
    const QString photo = files.filePath("FOTO.JPG");
    QImage(4, 4, QImage::Format_RGB32).save(photo, "JPG");
    documents.Documenten->insertDocument();
    documents.Documenten->Omschrijving->setText("Foto");
    documents.Documenten->Locatie->setText(photo);
    ASSERT_TRUE(documents.Documenten->postDocument());
    EXPECT_TRUE(documents.BtnScan->isEnabled());
    EXPECT_TRUE(documents.Voorbeeld->isVisible());
    EXPECT_EQ(db().scalar("select doc_type from documenten where doc_nummer = :u", {{":u", uit}}).toInt(), fun::kFuneralDocuments);
}

TEST_P(FuneralFormsTest, TheCatalogueChecksActionsAndTheirForms)
{
    fun::TFHandelingen dialog(db(), company());
    fun::TFHandelingenLijst &actions = *dialog.Lijst;
    ASSERT_TRUE(actions.locateKey(transport));
    platform::setEditorValue(actions.editor("rac_omschrijving"), QString());
    EXPECT_FALSE(actions.post());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Voer een omschrijving in voor de handeling"));
    actions.cancel();
    const int flowers = action(QStringLiteral("Bloemen"), fun::kArticleTask);
    db().exec("update rouwdienstenacties set rac_koppel_3 = :f where rac_id = :a", {{":f", flowers}, {":a", transport}});
    actions.refresh();
    ASSERT_TRUE(actions.locateKey(transport));
    actions.findChild<QPushButton *>("Wis_rac_koppel_3")->click();
    ASSERT_TRUE(actions.post());
    EXPECT_EQ(db().scalar("select rac_koppel_3 from rouwdienstenacties where rac_id = :a", {{":a", transport}}).toInt(), 0);

    ASSERT_TRUE(actions.locateKey(transport));
    ASSERT_TRUE(actions.Formulieren->insertRow());
    EXPECT_FALSE(actions.Formulieren->post());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Selecteer een formulier voor de handeling"));
}

TEST_P(FuneralFormsTest, FuneralDirectorsPerClientListOnlyActiveOnes)
{
    const int director = insert("vasteadressen", "vas_id", {{"vas_bdr_id", company()}, {"vas_opmerking", "Uitvaart De Roos"},
                                                            {"vas_stad", "Kampen"}, {"vas_groep", 15}, {"vas_actief", 1}});
    fun::TFBegrafenisondernemers links(db(), company());
    EXPECT_EQ(links.rowCount(), 0);
    links.Nieuw();
    EXPECT_FALSE(links.Opslaan());
    EXPECT_EQ(program.prompts.lastText(), QStringLiteral("Selecteer een opdrachtgever / debiteur"));
    links.Debiteur->setValue(client);
    links.Ondernemer->setValue(director);
    ASSERT_TRUE(links.Opslaan());
    ASSERT_EQ(links.rowCount(), 1);
    EXPECT_EQ(links.Lijst->item(0, 1)->text(), QStringLiteral("Uitvaart De Roos"));
    // An inactive client hides the link, which stays stored.
    db().exec("update reizigers set rei_actief = 0 where rei_id = :r", {{":r", client}});
    links.Sluiten();
    links.Openen();
    EXPECT_EQ(links.rowCount(), 0);
    EXPECT_EQ(db().scalar("select count(*) from begrafenisondernemersperreiziger").toInt(), 1);
    db().exec("update reizigers set rei_actief = 1 where rei_id = :r", {{":r", client}});
    links.Openen();
    links.Verwijderen();
    EXPECT_TRUE(program.prompts.messages.size() == 1u);
    EXPECT_EQ(db().scalar("select count(*) from begrafenisondernemersperreiziger").toInt(), 0);
}

TEST_P(FuneralFormsTest, TheFuneralCommandsOpenTheirWindows)
{
    const QStringList modal{"actRouwIntake", "actHandelingen", "actRouwformulieren", "Opdrachtenpersubcentrale1",
                            "Omzetpersubcentrale1"};
    const QStringList docked{"actRouwOverzicht", "Begrafenisondernemers1", "Planbordwerkzaamheden1"};
    testsupport::RecordingHost &host = program.host;
    for (const QString &name : modal + docked) {
        const shell::Command *c = shell::commandRegistry().find(name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        EXPECT_EQ(c->menu, QStringLiteral("Rouwvervoer"));
        shell::ModuleContext context{nullptr, host, shell::session()};
        std::unique_ptr<QWidget> form(c->open(context));
        ASSERT_TRUE(form) << name.toStdString();
        EXPECT_EQ(qobject_cast<QDialog *>(form.get()) != nullptr, modal.contains(name)) << name.toStdString();
    }
    EXPECT_EQ(shell::commandRegistry().find("actRouwIntake")->menuCaption, QStringLiteral("Aanvraag nieuwe opdracht"));
    // Opening the intake takes the order's number.
    EXPECT_GT(db().scalar("select con_rouworder from constanten where con_bdr_id = :c", {{":c", company()}}).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, FuneralFormsTest, testsupport::engines(), testsupport::engineName);

} // namespace
