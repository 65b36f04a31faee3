#include <app/programschema.h>

#include <shell/mainwindow/frmHoofdscherm.h>
#include <shell/diagnostics/errorhandler.h>

#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/schema.h>
#include <platform/log.h>

#include <testsupport.h>

#include <QDialog>
#include <QTemporaryDir>

#include <stdexcept>
#include <gtest/gtest.h>

using platform::DbError;
using platform::DbFailure;

namespace {

const QString kSoapAddress = QStringLiteral("https://central.example.test/soap/zorvan");

// Records everything the handler does through its hooks.
class HandlerTest : public testing::Test {
protected:
    platform::PromptRecorder boxes;
    QStringList logs;
    QList<std::pair<QString, QString>> popups;
    QStringList events;
    QList<std::tuple<int, int, QString>> statuses;
    QList<std::pair<QString, QString>> reports;
    bool stuurEmail = false;
    bool reportHook = true;
    std::function<void()> onOpen = [] {};
    std::function<void()> onProcessEvents = [] {};
    std::function<void()> onPopup = [] {};

    shell::ExceptionHandlerHooks hooks()
    {
        shell::ExceptionHandlerHooks h;
        h.Loggen = [this](const QString &t) { logs << t; return true; };
        h.ZorvanPOPUP = [this](const QString &k, const QString &b) { popups.append({k, b}); onPopup(); return true; };
        h.closeOtherForms = [this] { events << QStringLiteral("close forms"); };
        h.closeConnection = [this] { events << QStringLiteral("close connection"); };
        h.processEvents = [this] { events << QStringLiteral("process events"); onProcessEvents(); };
        h.openConnection = [this] { events << QStringLiteral("open connection"); onOpen(); };
        h.logOut = [this] { events << QStringLiteral("log out"); };
        h.retrySeconds = [] { return 5; };
        h.Berichtmaken = [this](int s, int t, const QString &x) { statuses.append({s, t, x}); };
        h.userName = [] { return QStringLiteral("Jansen"); };
        h.soapServiceAddress = [] { return kSoapAddress; };
        h.stuurEmail = [this] { return stuurEmail; };
        if (reportHook)
            h.StuurEmailToBugHelpdesk = [this](const QString &b, const QString &l) { reports.append({b, l}); return true; };
        return h;
    }
    shell::ExceptionHandler handler{hooks()};

    bool handleText(const QString &message, const QString &sender = {})
    {
        return handler.handle({sender, message, message});
    }
};

struct Case {
    const char *name;
    const char *message;
    std::vector<int> cases;
    const char *taskContent;   // content line of the task dialog shown, if any
    const char *popup;         // text of the pop-up shown, if any
    const char *box;           // text of the message box shown, if any
    std::vector<const char *> logs;   // "%m" stands for the message
};

const Case kCases[] = {
    {"c01_provider_network", "[DBNETLIB][ConnectionWrite (send()).]General network error.", {1}, nullptr, nullptr,
     "De verbinding met de databaseserver werd verbroken. U werd afgemeld; meld u opnieuw aan.",
     {"SQL verbinding wordt afgesloten wegens een storing", "SQL verbinding wordt heropend"}},
    {"c02_connection_text", "Verbindingsfout: server reageert niet", {2}, nullptr, nullptr, nullptr,
     {"SQL verbinding wordt afgesloten wegens een storing", "SQL verbinding wordt heropend"}},
    {"c03_delete_conflict", "The DELETE statement conflicted with the REFERENCE constraint \"FK_pla\".", {3},
     "U probeert gegevens te verwijderen in de database die gebruikt worden door andere tabellen.", nullptr, nullptr,
     {"Verwijderen mislukt: %m"}},
    {"c04_not_in_edit_mode", "Dataset not in edit or insert mode", {4},
     "U probeert gegevens aan te passen op een record wat zich niet in wijzigen status bevind.", nullptr, nullptr,
     {"Aanpassen van gegevens is mislukt: %m"}},
    {"c05_storage", "Onvoldoende opslagruimte om deze opdracht te verwerken", {5},
     "U probeert gegevens op te slaan maar heeft onvoldoende rechten.", nullptr, nullptr, {"Opslagruimte: %m"}},
    {"c06_no_route", "Socket Error: No route to host.", {6},
     "U probeert een verbinding op te bouwen met een externe computer of het Internet.", nullptr, nullptr,
     {"Netwerkstoring: %m"}},
    {"c07_row_not_found", "Kan de bij te werken rij niet vinden. Sommige waarden zijn gewijzigd.", {7},
     "U probeert gegevens op te zoeken die ondertussen werden bijgewerkt.", nullptr, nullptr, {"Foutmelding: %m"}},
    {"c08_access_violation", "Access violation at address 004F2A1C in module 'KavriZorvan.exe'.", {8}, nullptr,
     nullptr, nullptr, {"Beschermingsfout: %m"}},
    {"c09_deadlocked", "Process 61 deadlocked", {9},
     "U probeert gegevens aan te passen op een record waar iemand anders ook aanpassingen op uitvoert.", nullptr,
     nullptr, {"Foutmelding: %m"}},
    {"c10_class_not_registered", "Klasse is niet geregistreerd", {10}, nullptr, nullptr,
     "U probeert een onderdeel te starten wat niet aanwezig is.", {}},
    {"c11_received_content", "Received content of invalid Content-Type setting", {11}, nullptr, nullptr, nullptr, {}},
    {"c11_time_out", "Er heeft een time-out plaatsgevonden", {11}, nullptr, nullptr, nullptr, {}},
    {"c11_soap_address", "Error reading URL:https://central.example.test/soap/zorvan", {11}, nullptr, nullptr, nullptr,
     {}},
    {"c11_query_time_out", "Time-out voor query is verstreken", {11}, nullptr, nullptr, nullptr, {}},
    {"c11_timers", "Not enough timers available", {11}, nullptr, nullptr, nullptr, {}},
    {"c11_pointer", "Invalid pointer operation", {11}, nullptr, nullptr, nullptr, {}},
    {"c12_not_null", "Cannot insert the value NULL into column 'x'; column does not allow nulls. INSERT fails.", {12},
     "U probeert gegevens in te voeren in de database maar heeft een sleutelveld vergeten selecteren.", nullptr,
     nullptr, {"Foutmelding: %m"}},
    {"c13_update_fk", "The UPDATE statement conflicted with the FOREIGN KEY constraint \"FK_x\".", {13},
     "U probeert gegevens in te voeren in de database maar heeft een sleutelveld vergeten invoeren.", nullptr, nullptr,
     {"Invoeren of wijzigen data mislukt: %m"}},
    {"c14_insert_fk", "The INSERT statement conflicted with the FOREIGN KEY constraint \"FK_x\".", {14},
     "U probeert gegevens in te voeren in de database maar heeft een sleutelveld vergeten invoeren.", nullptr, nullptr,
     {"Invoeren of wijzigen data mislukt: %m"}},
    {"c15_float", "'' is not a valid floating point value", {15},
     "U probeert gegevens in te voeren in de database maar u heeft geen waarde geplaatst in een numeriek veld waar dit"
     " verplicht is",
     nullptr, nullptr, {"Invoeren of wijzigen data mislukt: %m"}},
    {"c16_bcd", "'1,2,3' is not a valid BCD value", {16},
     "U probeert gegevens in te voeren in de database maar u heeft geen waarde geplaatst in een numeriek veld waar dit"
     " verplicht is",
     nullptr, nullptr, {"Invoeren of wijzigen data mislukt: %m"}},
    {"c17_acces_violation", "Acces violation at address 00401234", {17},
     "Onze excuses voor dit ongemak, er is een beschermingsfout opgetreden in de software.", nullptr, nullptr,
     {"Foutmelding: %m"}},
    {"c18_update_reference", "The UPDATE statement conflicted with the REFERENCE constraint \"FK_x\".", {18},
     "De gegevens die u probeert op te slaan bestaan reeds", nullptr, nullptr, {"Foutmelding: %m"}},
    {"c19_service_unavailable", "HTTP/1.1 503 Service Unavailable", {19},
     "De aangeroepen dienst is momenteel niet beschikaar, controleer de DNS of de netwerkverbinding.", nullptr, nullptr,
     {"Dienst niet beschikbaar: %m"}},
    {"c09_c20_deadlock_victim",
     "Transaction (Process ID 52) was deadlocked on lock resources with another process and has been chosen as the"
     " deadlock victim. Rerun the transaction.",
     {9, 20}, "U probeert gegevens aan te passen op een record waar iemand anders ook aanpassingen op uitvoert.",
     "Er is een SQL database deadlock opgetreden.", nullptr, {"Foutmelding: %m", "SQL fout: %m"}},
    {"c21_minimum", "Minimum validity check failed", {21}, nullptr, "Minimumwaarde is niet toerijkend of te klein.",
     nullptr, {"Component fout: %m"}},
    {"c22_memory", "Out of memory", {22}, nullptr, "Onvoldoende vrij geheugen of schrijfrechten.", nullptr,
     {"Geheugen fout: %m"}},
    {"c23_maximum", "Maximum validity check failed", {23}, nullptr, "Maximumwaarde is niet toerijkend of te groot.",
     nullptr, {"Component fout: %m"}},
    {"c24_duplicate", "Violation of PRIMARY KEY constraint 'PK_x'. Cannot insert duplicate key in object 'dbo.x'.", {24},
     "Sleutelwaarde bestaat reeds in de database.", nullptr, nullptr, {"Opslaan gegevens mislukt - %m"}},
    {"c25_10013", "Socket Error # 10013", {25}, nullptr, "Controleer de firewall of uw netwerk instellingen.", nullptr,
     {}},
    {"c26_printer_index", "Printer index out of range", {26}, "De gekozen printer is niet beschikbaar.", nullptr,
     nullptr, {"Afdrukken mislukt - %m"}},
    {"c27_memory_module", "Fout in module V2HMNALC.AVR", {27}, "Er is een geheugen probleem opgetreden.", nullptr,
     nullptr, {"Geheugen of schijf probleem - %m"}},
    {"c28_date", "Could not convert variant of type (UnicodeString) into type (Date)", {28},
     "Er is een invoer probleem opgetreden.", nullptr, nullptr, {"Verkeerde waarde ingevoerd - %m"}},
    {"c29_10050", "Socket Error # 10050", {29}, nullptr, "Het netwerk is niet beschikbaar = 10050", nullptr, {}},
    {"c30_10051", "Socket Error # 10051", {30}, nullptr, "Het netwerk is onbereikbaar - 10051", nullptr, {}},
    {"c31_10053", "Socket Error # 10053", {31}, nullptr, "Hostcomputer heeft een verbinding verbroken - 10053", nullptr,
     {}},
    {"c32_10054", "Socket Error # 10054", {32}, nullptr, "Hostcomputer heeft een verbinding verbroken - 10054", nullptr,
     {}},
    {"c33_10060", "Socket Error # 10060", {33}, nullptr, "Controleer instellingen Kavri Zorvan Messenger.", nullptr, {}},
    {"c34_10061", "Socket Error # 10061 Connection refused.", {34}, nullptr,
     "Controleer instellingen Kavri Zorvan Messenger.", nullptr, {}},
    {"c35_10065", "Socket Error # 10065", {35}, nullptr, "Geen route naar de host computer - 10065", nullptr, {}},
    {"c36_invalid_printer", "Geselecteerde printer is ongeldig", {36}, nullptr, "Geselecteerde printer is ongeldig",
     nullptr, {}},
    {"c37_server_request", "De server kan de aanvraag niet uitvoeren", {37}, nullptr,
     "Kavri Zorvan Soap diensten tijdelijk niet beschikbaar", nullptr, {}},
    {"c38_11004", "Socket Error # 11004", {38}, nullptr, "Controleer geldigheid DNS server (MX/A) - 11004", nullptr, {}},
    {"c39_11001", "Socket Error # 11001", {39}, nullptr, "Controleer host verbinding - 11001", nullptr, {}},
    {"c40_no_server", "Kan geen verbinding met de server maken", {40},
     "De aangeroepen dienst is momenteel niet beschikaar, controleer de DNS of de netwerkverbinding.", nullptr, nullptr,
     {"Dienst niet beschikbaar: %m"}},
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class HandlerCases : public HandlerTest, public testing::WithParamInterface<Case> {};

} // namespace

TEST_P(HandlerCases, ShowsAndLogsWhatTheCaseSays)
{
    const Case &c = GetParam();
    const QString message = QString::fromUtf8(c.message);
    EXPECT_TRUE(handleText(message));
    EXPECT_EQ(handler.appliedCases(), QList<int>(c.cases.begin(), c.cases.end()));
    EXPECT_EQ(handler.FoutenTeller(), 0);

    if (c.taskContent) {
        ASSERT_EQ(boxes.taskDialogs.size(), 1u);
        EXPECT_EQ(boxes.taskDialogs[0].content, QString::fromUtf8(c.taskContent));
        EXPECT_EQ(boxes.taskDialogs[0].title, QStringLiteral("Kavri Zorvan® Business Suite"));
        EXPECT_EQ(boxes.taskDialogs[0].expandButtonText, QStringLiteral("Meer informatie over deze fout"));
    } else {
        EXPECT_TRUE(boxes.taskDialogs.empty());
    }
    if (c.popup) {
        ASSERT_EQ(popups.size(), 1);
        EXPECT_EQ(popups[0].second, QString::fromUtf8(c.popup));
    } else {
        EXPECT_TRUE(popups.empty());
    }
    if (c.box) {
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0].kind, platform::MessageKind::Warning);
        EXPECT_EQ(boxes.messages[0].text, QString::fromUtf8(c.box));
    } else {
        EXPECT_TRUE(boxes.messages.empty());
    }
    QStringList expectedLogs;
    for (const char *l : c.logs)
        expectedLogs << QString::fromUtf8(l).replace(QStringLiteral("%m"), message);
    EXPECT_EQ(logs, expectedLogs);
}

INSTANTIATE_TEST_SUITE_P(ErrorTexts, HandlerCases, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(HandlerTest, TaskDialogsCarryTheirFullTexts)
{
    handleText(QStringLiteral("The DELETE statement conflicted with the REFERENCE constraint"));
    handleText(QStringLiteral("The UPDATE statement conflicted with the REFERENCE constraint"));
    handleText(QStringLiteral("Cannot insert duplicate key"));
    ASSERT_EQ(boxes.taskDialogs.size(), 3u);
    const platform::TaskDialogRequest &del = boxes.taskDialogs[0];
    EXPECT_EQ(del.icon, platform::TaskIcon::Warning);
    EXPECT_EQ(del.mainText, QStringLiteral("Verwijderen van gegevens is mislukt"));
    EXPECT_EQ(del.expandedText,
              QStringLiteral("U probeert gegevens te verwijderen uit de database die de hoofdgegevens zijn van andere"
                             " tabellen. Aangezien dit niet toegestaan is werd het verwijderen afgebroken."));
    EXPECT_EQ(boxes.taskDialogs[1].icon, platform::TaskIcon::Error);
    EXPECT_EQ(boxes.taskDialogs[1].mainText, QStringLiteral("Fout waargenomen bij opslaan gegevens"));
    EXPECT_EQ(boxes.taskDialogs[2].mainText, QStringLiteral("Opslaan gegevens mislukt."));
    EXPECT_EQ(boxes.taskDialogs[2].expandedText,
              QStringLiteral("Deze fout treed op wanneer u een item probeert toe te voegen in de database met een zelfde"
                             " sleutelwaarde als een eerder ingevoerd item."));
}

TEST_F(HandlerTest, PopUpsCarryTheirTitles)
{
    handleText(QStringLiteral("Socket Error # 10054"));
    handleText(QStringLiteral("Out of memory"));
    handleText(QStringLiteral("Geselecteerde printer is ongeldig"));
    ASSERT_EQ(popups.size(), 3);
    EXPECT_EQ(popups[0].first, QStringLiteral("Kavri Zorvan netwerkdiensten"));
    EXPECT_EQ(popups[1].first, QStringLiteral("Kavri Zorvan monitor"));
    EXPECT_EQ(popups[2].first, QStringLiteral("Kavri Zorvan printerprobleem"));
}

TEST_F(HandlerTest, TheFirstTwoCasesAreCaseSensitive)
{
    EXPECT_FALSE(handleText(QStringLiteral("[dbnetlib] general network error")));
    EXPECT_FALSE(handleText(QStringLiteral("VERBINDINGSFOUT")));
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(handler.FoutenTeller(), 2);
}

TEST_F(HandlerTest, AMessengerTimeOutWritesStatusMessage4003)
{
    handleText(QStringLiteral("Socket Error # 10061 Connection refused."), QString::fromLatin1(shell::kMessengerSocketClass));
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_EQ(statuses[0], std::make_tuple(4003, 1, QStringLiteral("Kavri Zorvan Messenger Jansen wellicht foutief ingesteld")));
}

TEST_F(HandlerTest, ABrokenConnectionIsReopenedAndTheUserLoggedOut)
{
    EXPECT_TRUE(handleText(QStringLiteral("[DBNETLIB][ConnectionRead (recv()).]General network error.")));
    EXPECT_EQ(events, (QStringList{"close forms", "close connection", "process events", "open connection", "log out"}));
    EXPECT_FALSE(handler.reconnecting());

    // The program's own connection error reopens without logging out.
    events.clear();
    EXPECT_TRUE(handleText(QStringLiteral("Verbindingsfout")));
    EXPECT_EQ(events, (QStringList{"close connection", "process events", "open connection"}));
}

TEST_F(HandlerTest, AFailedReopenIsLoggedLogsOutAndIsLeftToTheHeartbeat)
{
    int opens = 0;
    onOpen = [&] {
        ++opens;
        throw DbError(DbFailure::ConnectionBroken, QStringLiteral("could not connect to server: Connection refused"));
    };
    EXPECT_TRUE(handleText(QStringLiteral("[DBNETLIB]General network error.")));
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(events.contains(QStringLiteral("log out"))) << "restored later by the heartbeat, the user is logged out";
    EXPECT_TRUE(logs.contains(
        QStringLiteral("SQL verbinding kon niet worden heropend: could not connect to server: Connection refused")));
    EXPECT_FALSE(handler.reconnecting());
    EXPECT_EQ(handler.FoutenTeller(), 0);
    // The user hears it once, with the reason, not only the daily log.
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.lastText().startsWith(QStringLiteral("De verbinding met de databaseserver werd verbroken.")))
        << boxes.lastText().toStdString();
    EXPECT_TRUE(boxes.lastText().endsWith(
        QStringLiteral("De server is nog niet bereikbaar: het programma probeert de verbinding elke 5 seconden opnieuw.")))
        << boxes.lastText().toStdString();

    // The next failure (the heartbeat's next tick, say) tries once more, again not nested,
    // and says nothing new.
    EXPECT_TRUE(handleText(QStringLiteral("[DBNETLIB]General network error.")));
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(boxes.messages.size(), 1u);

    // The reopen that brings the server back adds nothing; a later loss is told again.
    onOpen = [] {};
    EXPECT_TRUE(handleText(QStringLiteral("[DBNETLIB]General network error.")));
    EXPECT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(handleText(QStringLiteral("[DBNETLIB]General network error.")));
    EXPECT_EQ(boxes.messages.size(), 2u);
}

TEST_F(HandlerTest, AConnectionFailureDuringAReopenDoesNotNest)
{
    // Pending events of other windows fail on the closed connection while it reopens.
    onProcessEvents = [&] {
        handler.handle(shell::describeException(
            std::make_exception_ptr(DbError(DbFailure::ConnectionBroken, QStringLiteral("no connection to the server")))));
    };
    EXPECT_TRUE(handleText(QStringLiteral("[DBNETLIB]General network error.")));
    EXPECT_EQ(events.count(QStringLiteral("close connection")), 1);
    EXPECT_EQ(events.count(QStringLiteral("open connection")), 1);
    EXPECT_TRUE(logs.contains(QStringLiteral("SQL verbinding wordt al heropend: no connection to the server")));
}

TEST_F(HandlerTest, ABrokenConnectionClosesTheOtherWindowsAndCancelsAModalOne)
{
    shell::ExceptionHandlerHooks h = hooks();
    QWidget main;
    QWidget other;
    QDialog modal;
    h.dialogParent = [&] { return &main; };
    h.closeOtherForms = [&] { shell::closeOtherWindows(&main); };
    shell::ExceptionHandler withWindows(h);
    main.show();
    other.show();
    modal.setModal(true);
    modal.show();

    withWindows.handle({{}, QStringLiteral("[DBNETLIB]"), QStringLiteral("[DBNETLIB]")});
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(other.isVisible());
    EXPECT_FALSE(modal.isVisible());
    EXPECT_EQ(modal.result(), QDialog::Rejected);
}

TEST_F(HandlerTest, AnUnrecognisedExceptionIsCountedLoggedAndShown)
{
    QObject sender;
    handler.apEventsException(&sender, std::make_exception_ptr(std::runtime_error("iets onverwachts")));
    EXPECT_EQ(handler.FoutenTeller(), 1);
    EXPECT_EQ(logs, QStringList{QStringLiteral("iets onverwachts")});
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(boxes.messages[0].text, QStringLiteral("Er is een onverwachte fout opgetreden:\n\niets onverwachts"));
    EXPECT_TRUE(reports.isEmpty());   // StuurEmail off

    stuurEmail = true;
    handler.apEventsException(&sender, std::make_exception_ptr(std::runtime_error("nog een")));
    EXPECT_EQ(handler.FoutenTeller(), 2);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], std::make_pair(QStringLiteral("nog een"), QStringLiteral("QObject")));
}

TEST_F(HandlerTest, WithoutTheMailServiceOnlyTheErrorIsShown)
{
    reportHook = false;
    stuurEmail = true;
    shell::ExceptionHandler bare(hooks());
    bare.handle({{}, QStringLiteral("raar"), QStringLiteral("raar")});
    bare.handle({{}, QStringLiteral("raar"), QStringLiteral("raar")});
    ASSERT_EQ(boxes.messages.size(), 2u) << "one box per error, nothing stacked on it";
    for (const auto &box : boxes.messages)
        EXPECT_FALSE(box.text.contains(QStringLiteral("nog niet beschikbaar"))) << box.text.toStdString();
}

TEST_F(HandlerTest, TheMessengerSocketsErrorsStaySilent)
{
    EXPECT_TRUE(handleText(QStringLiteral("Asynchronous socket error 10049"), QString::fromLatin1(shell::kMessengerSocketClass)));
    EXPECT_EQ(handler.FoutenTeller(), 0);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(logs.isEmpty());
}

TEST_F(HandlerTest, AnExceptionInsideTheHandlerIsHandledOnceMore)
{
    onPopup = [] { throw std::runtime_error("pop-up kapot"); };
    EXPECT_TRUE(handleText(QStringLiteral("Socket Error # 10054")));
    EXPECT_EQ(handler.FoutenTeller(), 1);
    EXPECT_EQ(logs, QStringList{QStringLiteral("pop-up kapot")});
    EXPECT_EQ(boxes.messages.size(), 1u);

}

TEST_F(HandlerTest, AFailureWhileHandlingAFailureEndsInAPlainBox)
{
    shell::ExceptionHandlerHooks h = hooks();
    h.Loggen = [](const QString &) -> bool { throw std::runtime_error("logboek kapot"); };
    shell::ExceptionHandler broken(h);
    EXPECT_TRUE(broken.handle({{}, QStringLiteral("Out of memory"), QStringLiteral("Out of memory")}));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, QStringLiteral("Er is een onverwachte fout opgetreden:\n\nlogboek kapot"));
}

TEST_F(HandlerTest, WithoutAnInstalledHandlerAnExceptionIsLoggedAndShown)
{
    const auto previous = shell::setApplicationExceptionHandler({});
    try {
        throw std::runtime_error("los");
    } catch (...) {
        shell::handleException();
    }
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.endsWith(QStringLiteral("los")));

    QStringList seen;
    shell::setApplicationExceptionHandler([&](const QObject *, std::exception_ptr e) {
        seen << shell::describeException(e).message;
    });
    try {
        throw DbError(DbFailure::Other, QStringLiteral("engine zegt nee"));
    } catch (...) {
        shell::handleException();
    }
    EXPECT_EQ(seen, QStringList{QStringLiteral("engine zegt nee")});

    {
        shell::ExceptionHandler installed(hooks());
        installed.installAsApplicationHandler();
        try {
            throw std::runtime_error("via de applicatie");
        } catch (...) {
            shell::handleException();
        }
        EXPECT_EQ(installed.FoutenTeller(), 1);
    }
    // Gone with the handler: the one before it is back.
    try {
        throw std::runtime_error("weer terug");
    } catch (...) {
        shell::handleException();
    }
    EXPECT_EQ(seen.last(), QStringLiteral("weer terug"));
    shell::setApplicationExceptionHandler(previous);
}

// Real failures of both engines reach the case written for the same failure.
class HandlerOnEngines : public HandlerTest, public testing::WithParamInterface<platform::Engine> {
protected:
    QTemporaryDir dir;
    platform::Db db = platform::openTestDatabase(GetParam(), dir.path());

    QList<int> casesOf(const QString &sql)
    {
        try {
            db.exec(sql);
        } catch (...) {
            handler.apEventsException(nullptr, std::current_exception());
            return handler.appliedCases();
        }
        ADD_FAILURE() << "statement did not fail: " << sql.toStdString();
        return {};
    }
};

TEST_P(HandlerOnEngines, EngineFailuresReachTheirCases)
{
    db.execScript(QStringLiteral(
        "create table ouder (o_id integer primary key, o_naam varchar(20) not null);\n"
        "create table kind (k_id integer primary key, k_ouder integer not null references ouder (o_id));\n"
        "insert into ouder (o_id, o_naam) values (1, 'a');\n"
        "insert into kind (k_id, k_ouder) values (1, 1);\n"));
    EXPECT_EQ(casesOf(QStringLiteral("insert into ouder (o_id, o_naam) values (1, 'b')")), QList<int>{24});
    EXPECT_EQ(casesOf(QStringLiteral("delete from ouder where o_id = 1")), QList<int>{3});
    EXPECT_EQ(casesOf(QStringLiteral("insert into kind (k_id, k_ouder) values (2, 99)")), QList<int>{14});
    EXPECT_EQ(casesOf(QStringLiteral("update kind set k_ouder = 99")), QList<int>{13});
    EXPECT_EQ(casesOf(QStringLiteral("insert into ouder (o_id, o_naam) values (2, null)")), QList<int>{12});
    EXPECT_EQ(handler.FoutenTeller(), 0);
    // The log keeps what the engine said.
    ASSERT_FALSE(logs.isEmpty());
    EXPECT_TRUE(logs[0].startsWith(QStringLiteral("Opslaan gegevens mislukt - ")));
    EXPECT_FALSE(logs[0].contains(QStringLiteral("Cannot insert duplicate key")));

    // Something the cases do not know stays unrecognised, and is shown.
    EXPECT_TRUE(casesOf(QStringLiteral("select * from bestaat_niet")).isEmpty());
    EXPECT_EQ(handler.FoutenTeller(), 1);
    EXPECT_EQ(boxes.messages.back().kind, platform::MessageKind::Error);
}

// A save that meets an SQLite database another writer keeps busy did not go through: the user
// hears so in Dutch (never the engine's "database is locked"), the log keeps it, and it is no
// fault of the program. A time-out of the server stays the silent case it was.
TEST_F(HandlerTest, ABusyDatabaseIsToldInDutch)
{
    QTemporaryDir dir;
    platform::Db holder = platform::openTestDatabase(platform::Engine::SQLite, dir.path());
    platform::applySchema(holder, app::programSchema());
    platform::Db waiting = holder.clone();
    waiting.execScript(QStringLiteral("pragma busy_timeout = 20;"));
    platform::Transaction held(holder);
    try {
        waiting.exec(QStringLiteral("insert into berichten (ber_bedrijf) values (1)"));
        ADD_FAILURE() << "no failure";
    } catch (...) {
        handler.apEventsException(nullptr, std::current_exception());
    }
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].kind, platform::MessageKind::Warning);
    EXPECT_EQ(boxes.messages[0].text, platform::busyDatabaseText());
    EXPECT_EQ(boxes.messages[0].caption, QStringLiteral("Database bezet"));
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].startsWith(platform::busyDatabaseText())) << logs[0].toStdString();
    EXPECT_EQ(handler.FoutenTeller(), 0);

    handler.apEventsException(nullptr, std::make_exception_ptr(DbError(DbFailure::Timeout,
        QStringLiteral("canceling statement due to statement timeout"), QStringLiteral("57014"))));
    EXPECT_EQ(handler.appliedCases(), QList<int>{11});
    EXPECT_EQ(boxes.messages.size(), 1u);
}

TEST_P(HandlerOnEngines, ClassifiedFailuresReachTheProvidersCases)
{
    const struct {
        DbFailure kind;
        const char *engineText;
        QList<int> cases;
    } rows[] = {
        {DbFailure::ConnectionBroken, "server closed the connection unexpectedly", {1}},
        {DbFailure::Deadlock, "deadlock detected", {9, 20}},
        {DbFailure::Timeout, "canceling statement due to statement timeout", {11}},
        {DbFailure::InvalidNumber, "invalid input syntax for type numeric: \"x\"", {15}},
        {DbFailure::InvalidDate, "invalid input syntax for type date: \"x\"", {28}},
        {DbFailure::ForeignKeyOnUpdate,
         "update or delete on table \"ouder\" violates foreign key constraint \"kind_k_ouder_fkey\" on table \"kind\"",
         {18}},
    };
    for (const auto &r : rows) {
        handler.apEventsException(nullptr, std::make_exception_ptr(DbError(r.kind, QString::fromUtf8(r.engineText))));
        EXPECT_EQ(handler.appliedCases(), r.cases) << r.engineText;
    }
    EXPECT_EQ(handler.FoutenTeller(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, HandlerOnEngines, testing::ValuesIn(platform::testEngines()),
                         [](const auto &info) { return platform::engineTestName(info.param); });

TEST(ServiceNotAvailable, TheProgramsOwnCallIsLoggedOnceAndTheUsersIsAnswered)
{
    QStringList lines;
    const platform::LogSink previous = platform::setLogSink([&lines](const QString &l) { lines << l; });
    platform::PromptRecorder boxes;
    for (int i = 0; i < 3; ++i)
        platform::noteServiceNotAvailable(QStringLiteral("Proefdienst op de achtergrond"));
    EXPECT_EQ(lines, QStringList{platform::serviceNotAvailableText(QStringLiteral("Proefdienst op de achtergrond"))});
    EXPECT_TRUE(boxes.messages.empty());

    lines.clear();
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(platform::serviceNotAvailable(nullptr, QStringLiteral("Proefdienst op verzoek")));
    EXPECT_EQ(boxes.messages.size(), 2u) << "each time the user asks";
    EXPECT_EQ(lines.size(), 1);
    platform::setLogSink(previous);
}
