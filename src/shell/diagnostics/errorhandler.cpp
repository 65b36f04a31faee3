#include "errorhandler.h"

#include "activitylog.h"


#include <platform/dberror.h>
#include <platform/failuretext.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/textlimits.h>

#include <QCoreApplication>
#include <QMetaObject>

namespace shell {

namespace {

const QString kTitle = QStringLiteral("Kavri Zorvan® Business Suite");
const QString kMoreInfo = QStringLiteral("Meer informatie over deze fout");

// How a provider words each failure kind; the cases below were written against these.
QString providerWording(const platform::DbError &error)
{
    using platform::DbFailure;
    switch (error.kind()) {
    case DbFailure::ConnectionBroken:
        return QStringLiteral("[DBNETLIB] verbinding verbroken");
    case DbFailure::DuplicateKey:
        return QStringLiteral("Cannot insert duplicate key");
    case DbFailure::ForeignKeyOnDelete:
        return QStringLiteral("The DELETE statement conflicted with the REFERENCE constraint");
    case DbFailure::ForeignKeyOnInsert:
        return QStringLiteral("The INSERT statement conflicted with the FOREIGN KEY constraint");
    case DbFailure::ForeignKeyOnUpdate:
        // PostgreSQL says on which side of the key the update went wrong: a changed key
        // that rows still refer to, or a reference to a row that does not exist.
        if (error.message().contains(QLatin1String("update or delete on table"), Qt::CaseInsensitive))
            return QStringLiteral("The UPDATE statement conflicted with the REFERENCE constraint");
        return QStringLiteral("The UPDATE statement conflicted with the FOREIGN KEY constraint");
    case DbFailure::NotNull:
        return QStringLiteral("Cannot insert the value NULL; column does not allow nulls");
    case DbFailure::Deadlock:
        return QStringLiteral("Transaction was deadlocked on lock resources with another process");
    case DbFailure::Timeout:
        return QStringLiteral("Time-out voor query is verstreken");
    case DbFailure::InvalidNumber:
        return QStringLiteral("is not a valid floating point value");
    case DbFailure::InvalidDate:
        return QStringLiteral("could not convert variant into type (Date)");
    case DbFailure::Other:
        break;
    }
    return error.message();
}

// What a case shows.
enum class Show { Nothing, Task, Fout, Warning, Popup };
// What a case does besides showing and logging.
enum class Effect { None, ReconnectAndLogOut, Reconnect, MessengerStatus };

struct Rule {
    int order;
    QStringList patterns;        // upper case, except for the exact cases
    bool exact;                  // searched in the unchanged message
    Show show;
    ExceptionHandler::Task task; // Show::Task
    QString title, text, more;   // Fout: main/content/expanded; Popup: title/text; Warning: text
    QString logPrefix;           // logged as prefix + message; empty: nothing logged
    Effect effect = Effect::None;
};

const QString kNetTitle = QStringLiteral("Kavri Zorvan netwerkdiensten");

QList<Rule> rules(const QString &soapAddress)
{
    using T = ExceptionHandler::Task;
    const QString serviceMain = QStringLiteral("Oproepen dienst foutief");
    const QString serviceContent =
        QStringLiteral("De aangeroepen dienst is momenteel niet beschikaar, controleer de DNS of de netwerkverbinding.");
    const QString serviceMore = QStringLiteral("Dienst niet beschikbaar: ");
    const QString asInsert = QStringLiteral("Invoeren of wijzigen data mislukt: ");
    const QString fout = QStringLiteral("Foutmelding: ");
    const QString messenger = QStringLiteral("Controleer instellingen Kavri Zorvan Messenger.");

    QStringList silent{QStringLiteral("RECEIVED CONTENT OF"), QStringLiteral("ER HEEFT EEN TIME-OUT")};
    if (!soapAddress.trimmed().isEmpty())
        silent << QStringLiteral("URL:") + soapAddress.trimmed().toUpper();
    silent << QStringLiteral("TIME-OUT VOOR QUERY IS VERSTREKEN") << QStringLiteral("NOT ENOUGH TIMERS")
           << QStringLiteral("INVALID POINTER OPERATION");

    auto task = [](int order, const char *pattern, T t, const QString &prefix) {
        return Rule{order, {QString::fromUtf8(pattern)}, false, Show::Task, t, {}, {}, {}, prefix};
    };
    auto foutDialog = [](int order, const char *pattern, const char *main, const char *content, const char *more,
                         const QString &prefix) {
        return Rule{order, {QString::fromUtf8(pattern)}, false, Show::Fout, T::Access,
                    QString::fromUtf8(main), QString::fromUtf8(content), QString::fromUtf8(more), prefix};
    };
    auto pop = [](int order, const char *pattern, const QString &title, const QString &text,
                  const QString &prefix = {}, Effect effect = Effect::None) {
        return Rule{order, {QString::fromUtf8(pattern)}, false, Show::Popup, T::Access, title, text, {}, prefix, effect};
    };

    return {
        Rule{1, {QStringLiteral("[DBNETLIB]")}, true, Show::Nothing, T::Access, {}, {}, {}, {}, Effect::ReconnectAndLogOut},
        Rule{2, {QStringLiteral("Verbindingsfout")}, true, Show::Nothing, T::Access, {}, {}, {}, {}, Effect::Reconnect},
        task(3, "THE DELETE STATEMENT CONFLICTED", T::VerwijderenXP, QStringLiteral("Verwijderen mislukt: ")),
        foutDialog(4, "NOT IN EDIT OR INSERT MODE", "Aanpassen van gegevens is mislukt",
                   "U probeert gegevens aan te passen op een record wat zich niet in wijzigen status bevind.",
                   "Deze fout treedt op wanneer u gegevens op het basisrecord probeert te wijzigen zonder dat dit record"
                   " in aanpassen of toevoegen status staat.",
                   QStringLiteral("Aanpassen van gegevens is mislukt: ")),
        foutDialog(5, "ONVOLDOENDE OPSLAGRUIMTE", "Bijwerken gegevens is mislukt",
                   "U probeert gegevens op te slaan maar heeft onvoldoende rechten.",
                   "Deze fout treedt op wanneer u gegevens probeert te verwerken zonder voldoende schrijfrechten,"
                   " controleer uw beveiligingsrechten.",
                   QStringLiteral("Opslagruimte: ")),
        foutDialog(6, "NO ROUTE TO HOST", "Verbinding externe computer is mislukt",
                   "U probeert een verbinding op te bouwen met een externe computer of het Internet.",
                   "Deze fout treedt op wanneer u een verbinding probeert op te bouwen met een externe comnputer maar er"
                   " is geen geldige DNS route gevonden. Controleer de netwerk instellingen, router of Internet verbinding.",
                   QStringLiteral("Netwerkstoring: ")),
        foutDialog(7, "KAN DE BIJ TE WERKEN RIJ NIET VINDEN", "Opzoeken gegevens is mislukt",
                   "U probeert gegevens op te zoeken die ondertussen werden bijgewerkt.",
                   "Deze fout treedt op wanneer u gegevens probeert probeert bij te werken of op te zoeken die"
                   " ondertussen werden aangepast in de database.",
                   fout),
        Rule{8, {QStringLiteral("ACCESS VIOLATION")}, false, Show::Nothing, T::Access, {}, {}, {},
             QStringLiteral("Beschermingsfout: ")},
        task(9, "DEADLOCKED", T::Deadlock, fout),
        Rule{10, {QStringLiteral("KLASSE IS NIET GEREGISTREERD")}, false, Show::Warning, T::Access, {},
             QStringLiteral("U probeert een onderdeel te starten wat niet aanwezig is."), {}, {}},
        Rule{11, silent, false, Show::Nothing, T::Access, {}, {}, {}, {}},
        task(12, "COLUMN DOES NOT ALLOW NULLS", T::Invoeren, fout),
        task(13, "UPDATE STATEMENT CONFLICTED WITH THE FOREIGN KEY", T::Opslaan, asInsert),
        task(14, "INSERT STATEMENT CONFLICTED WITH THE FOREIGN KEY", T::Opslaan, asInsert),
        task(15, "IS NOT A VALID FLOATING POINT VALUE", T::Floating, asInsert),
        task(16, "NOT A VALID BCD", T::Floating, asInsert),
        task(17, "ACCES VIOLATION AT ADDRESS", T::Access, fout),
        task(18, "THE UPDATE STATEMENT CONFLICTED WITH THE REFERENCE", T::Update, fout),
        Rule{19, {QStringLiteral("SERVICE UNAVAILABLE")}, false, Show::Fout, T::Access, serviceMain, serviceContent,
             serviceMore, QStringLiteral("Dienst niet beschikbaar: ")},
        pop(20, "WAS DEADLOCKED ON LOCK RESOURCES", QStringLiteral("Kavri Zorvan SQL monitor"),
            QStringLiteral("Er is een SQL database deadlock opgetreden."), QStringLiteral("SQL fout: ")),
        pop(21, "MINIMUM VALIDITY CHECK FAILED", QStringLiteral("Kavri Zorvan monitor"),
            QStringLiteral("Minimumwaarde is niet toerijkend of te klein."), QStringLiteral("Component fout: ")),
        pop(22, "OUT OF MEMORY", QStringLiteral("Kavri Zorvan monitor"),
            QStringLiteral("Onvoldoende vrij geheugen of schrijfrechten."), QStringLiteral("Geheugen fout: ")),
        pop(23, "MAXIMUM VALIDITY CHECK FAILED", QStringLiteral("Kavri Zorvan monitor"),
            QStringLiteral("Maximumwaarde is niet toerijkend of te groot."), QStringLiteral("Component fout: ")),
        foutDialog(24, "CANNOT INSERT DUPLICATE KEY", "Opslaan gegevens mislukt.",
                   "Sleutelwaarde bestaat reeds in de database.",
                   "Deze fout treed op wanneer u een item probeert toe te voegen in de database met een zelfde"
                   " sleutelwaarde als een eerder ingevoerd item.",
                   QStringLiteral("Opslaan gegevens mislukt - ")),
        pop(25, "10013", kNetTitle, QStringLiteral("Controleer de firewall of uw netwerk instellingen.")),
        foutDialog(26, "PRINTER INDEX OUT OF RANGE", "Afdrukken mislukt.", "De gekozen printer is niet beschikbaar.",
                   "Deze fout treed op wanneer u een printer selecteert die niet meer beschikbaar is in de printerlijst.",
                   QStringLiteral("Afdrukken mislukt - ")),
        foutDialog(27, "V2HMNALC.AVR", "Geheugen of schijf probleem.", "Er is een geheugen probleem opgetreden.",
                   "Deze fout treed op wanneer er onvoldoende schijfruimte of intern geheugen beschikbaar is tijdens uw"
                   " sessie, raadpleeg hiervoor uw systeembeheerder.",
                   QStringLiteral("Geheugen of schijf probleem - ")),
        foutDialog(28, "INTO TYPE (DATE)", "Verkeerde waarde ingevoerd.", "Er is een invoer probleem opgetreden.",
                   "Deze fout treed op wanneer u een waarde probeert in te voeren die niet geschikt is voor het"
                   " betreffende datumveld.",
                   QStringLiteral("Verkeerde waarde ingevoerd - ")),
        pop(29, "10050", kNetTitle, QStringLiteral("Het netwerk is niet beschikbaar = 10050")),
        pop(30, "10051", kNetTitle, QStringLiteral("Het netwerk is onbereikbaar - 10051")),
        pop(31, "10053", kNetTitle, QStringLiteral("Hostcomputer heeft een verbinding verbroken - 10053")),
        pop(32, "10054", kNetTitle, QStringLiteral("Hostcomputer heeft een verbinding verbroken - 10054")),
        pop(33, "10060", kNetTitle, messenger, {}, Effect::MessengerStatus),
        pop(34, "10061", kNetTitle, messenger, {}, Effect::MessengerStatus),
        pop(35, "10065", kNetTitle, QStringLiteral("Geen route naar de host computer - 10065")),
        pop(36, "GESELECTEERDE PRINTER IS ONGELDIG", QStringLiteral("Kavri Zorvan printerprobleem"),
            QStringLiteral("Geselecteerde printer is ongeldig")),
        pop(37, "SERVER KAN DE AANVRAAG NIET UITVOEREN", kNetTitle,
            QStringLiteral("Kavri Zorvan Soap diensten tijdelijk niet beschikbaar")),
        pop(38, "11004", kNetTitle, QStringLiteral("Controleer geldigheid DNS server (MX/A) - 11004")),
        pop(39, "11001", kNetTitle, QStringLiteral("Controleer host verbinding - 11001")),
        Rule{40, {QStringLiteral("KAN GEEN VERBINDING MET DE SERVER MAKEN")}, false, Show::Fout, T::Access, serviceMain,
             serviceContent, serviceMore, QStringLiteral("Dienst niet beschikbaar: ")},
    };
}

QString messageOf(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const platform::DbError *>(&e))
        return db->message();
    return QString::fromUtf8(e.what());
}


QString unexpectedText(const QString &message)
{
    return QStringLiteral("Er is een onverwachte fout opgetreden:\n\n") + message;
}

// The engines word their failures in English, and may quote the values of the statement: the
// user and the log read what happened in Dutch, the log with the engine's code; the engine's
// own words go to the debug output.
const QString kDatabaseFailure = QStringLiteral("De database kon de opdracht niet uitvoeren.\n\n"
                                                "De foutcode van de database is bewaard in het logboek.");

// What describeException marks in the text a case is matched by: input refused before it
// was sent (its message is the Dutch refusal), and a failure of the database, whose engine
// words are logged but not shown. No pattern of a case contains these.
const QString kRefusedMark = QStringLiteral("\u0001invoer geweigerd\u0001");
// A database another writer kept busy (SQLite): no fault of the program, but the action did not go
// through, which the user must hear.
const QString kBusyMark = QStringLiteral("\u0001database bezet\u0001");
const QString kDatabaseMark = QStringLiteral("\u0001database\u0001");

} // namespace

QString senderClassOf(const QObject *sender)
{
    if (!sender)
        return {};
    const QString name = QString::fromLatin1(sender->metaObject()->className());
    return name.section(QStringLiteral("::"), -1);
}

CaughtException describeException(std::exception_ptr e, const QString &senderClass)
{
    CaughtException c;
    c.senderClass = senderClass;
    try {
        if (e)
            std::rethrow_exception(e);
        c.message = QStringLiteral("Onbekende fout");
        c.matchText = c.message;
    } catch (const platform::InputRefused &refused) {
        c.message = refused.message();
        c.matchText = kRefusedMark;
    } catch (const platform::DbError &db) {
        c.message = db.message();
        c.matchText = platform::isBusyDatabase(db) ? kBusyMark : kDatabaseMark + providerWording(db);
        c.logText = platform::failureText(db);
    } catch (const std::exception &other) {
        c.message = messageOf(other);
        c.matchText = c.message;
    } catch (...) {
        c.message = QStringLiteral("Onbekende fout");
        c.matchText = c.message;
    }
    return c;
}

QString matchTextOf(const CaughtException &e)
{
    return e.matchText.isNull() ? e.message : e.matchText;
}

ExceptionHandler::ExceptionHandler(ExceptionHandlerHooks hooks) : m_hooks(std::move(hooks)) {}

ExceptionHandler::~ExceptionHandler()
{
    if (m_installed)
        setApplicationExceptionHandler(std::move(m_previous));
}

void ExceptionHandler::installAsApplicationHandler()
{
    ApplicationExceptionHandler previous = setApplicationExceptionHandler(
        [this](const QObject *sender, std::exception_ptr e) { apEventsException(sender, e); });
    if (!m_installed)
        m_previous = std::move(previous);
    m_installed = true;
}

platform::TaskDialogRequest ExceptionHandler::taskDialog(Task task)
{
    using platform::TaskIcon;
    const QString insertFailed = QStringLiteral("Invoeren van gegevens is mislukt");
    switch (task) {
    case Task::VerwijderenXP:
        return {TaskIcon::Warning, kTitle, QStringLiteral("Verwijderen van gegevens is mislukt"),
                QStringLiteral("U probeert gegevens te verwijderen in de database die gebruikt worden door andere tabellen."),
                QStringLiteral("U probeert gegevens te verwijderen uit de database die de hoofdgegevens zijn van andere"
                               " tabellen. Aangezien dit niet toegestaan is werd het verwijderen afgebroken."),
                kMoreInfo};
    case Task::Invoeren:
        return {TaskIcon::Warning, kTitle, insertFailed,
                QStringLiteral("U probeert gegevens in te voeren in de database maar heeft een sleutelveld vergeten"
                               " selecteren."),
                QStringLiteral("U probeert gegevens in te voeren in de database maar u vergat een keuze te maken uit een"
                               " belangrijk sleutelveld. De data kan niet worden opgeslagen omdat dit sleutelveld eerst"
                               " moet geselecteerd worden."),
                kMoreInfo};
    case Task::Opslaan:
        return {TaskIcon::Warning, kTitle, insertFailed,
                QStringLiteral("U probeert gegevens in te voeren in de database maar heeft een sleutelveld vergeten"
                               " invoeren."),
                QStringLiteral("U probeert gegevens in te voeren in de database maar u vergat een belangrijk sleutelveld"
                               " in te vullen. De data kan niet worden opgeslagen omdat dit sleutelveld eerst moet"
                               " ingevuld worden. Wenst u de gegevens niet op te slaan, annuleer de invoer dan met de X."),
                kMoreInfo};
    case Task::Floating:
        return {TaskIcon::Warning, kTitle, insertFailed,
                QStringLiteral("U probeert gegevens in te voeren in de database maar u heeft geen waarde geplaatst in een"
                               " numeriek veld waar dit verplicht is"),
                QStringLiteral("U probeert gegevens in te voeren in de database maar vergat een waarde in te vullen in een"
                               " veld waar een getal wordt verwacht. Pas dit veld aan met een waarde of een nul en sla de"
                               " gegevens opnieuw op."),
                kMoreInfo};
    case Task::Access:
        return {TaskIcon::Warning, kTitle, QStringLiteral("Beschermingsfout aangetroffen"),
                QStringLiteral("Onze excuses voor dit ongemak, er is een beschermingsfout opgetreden in de software."),
                QStringLiteral("Wilt u de Kavri Zorvan Helpdesk laten weten waar in de software deze fout optrad? Zo kan"
                               " de oorzaak worden opgespoord en verholpen."),
                kMoreInfo};
    case Task::Update:
        return {TaskIcon::Error, kTitle, QStringLiteral("Fout waargenomen bij opslaan gegevens"),
                QStringLiteral("De gegevens die u probeert op te slaan bestaan reeds"),
                QStringLiteral("U probeert gegevens op te slaan in de database voorzien van een sleutelveld dat reeds"
                               " bestaat of u heeft geen sleutelveld ingevoerd. Controleer de gegevens en probeer opnieuw"
                               " op te slaan."),
                kMoreInfo};
    case Task::Deadlock:
        return {TaskIcon::Warning, kTitle, QStringLiteral("Aanpassen van gegevens is mislukt"),
                QStringLiteral("U probeert gegevens aan te passen op een record waar iemand anders ook aanpassingen op"
                               " uitvoert."),
                QStringLiteral("Wanneer twee gebruikers tegelijk hetzelfde record aanpassen, breekt de database een van"
                               " beide aanpassingen af om te voorkomen dat ze op elkaar blijven wachten. Uw aanpassing werd"
                               " afgebroken; voer ze opnieuw uit."),
                kMoreInfo};
    }
    return {};
}

platform::TaskDialogRequest ExceptionHandler::TaskDialogFout(const QString &main, const QString &content,
                                                             const QString &expanded)
{
    return {platform::TaskIcon::Warning, kTitle, main, content, expanded, kMoreInfo};
}

QWidget *ExceptionHandler::parent() const
{
    return m_hooks.dialogParent ? m_hooks.dialogParent() : nullptr;
}

bool ExceptionHandler::log(const QString &line)
{
    if (m_hooks.Loggen)
        return m_hooks.Loggen(line);
    platform::logLine(line);
    return true;
}

void ExceptionHandler::popup(const QString &kop, const QString &bericht)
{
    if (m_hooks.ZorvanPOPUP)
        m_hooks.ZorvanPOPUP(kop, bericht);
}

void ExceptionHandler::apEventsException(const QObject *Sender, std::exception_ptr E)
{
    handle(describeException(E, senderClassOf(Sender)));
}

bool ExceptionHandler::handle(const CaughtException &e)
{
    ++m_depth;
    bool handled = false;
    try {
        handled = runCases(e);
    } catch (...) {
        failedInsideHandler(std::current_exception(), e);
        handled = true;
    }
    --m_depth;
    return handled;
}

bool ExceptionHandler::runCases(const CaughtException &e)
{
    QList<int> applied;
    const QString exact = matchTextOf(e);
    const QString upper = exact.toUpper();
    bool handled = false;

    for (const Rule &rule : rules(m_hooks.soapServiceAddress ? m_hooks.soapServiceAddress() : QString())) {
        bool applies = false;
        for (const QString &p : rule.patterns)
            applies = applies || (rule.exact ? exact.contains(p) : upper.contains(p));
        if (!applies)
            continue;
        handled = true;
        applied.append(rule.order);

        switch (rule.effect) {
        case Effect::ReconnectAndLogOut: reconnect(e.logged(), true); continue;
        case Effect::Reconnect: reconnect(e.logged(), false); continue;
        default: break;
        }
        switch (rule.show) {
        case Show::Nothing: break;
        case Show::Task: platform::showTaskDialog(parent(), taskDialog(rule.task)); break;
        case Show::Fout: platform::showTaskDialog(parent(), TaskDialogFout(rule.title, rule.text, rule.more)); break;
        case Show::Warning: platform::warning(parent(), rule.text); break;
        case Show::Popup: popup(rule.title, rule.text); break;
        }
        if (!rule.logPrefix.isEmpty())
            log(rule.logPrefix + e.logged());
        if (rule.effect == Effect::MessengerStatus && m_hooks.Berichtmaken)
            m_hooks.Berichtmaken(status::MessengerFailed, 1,
                                 status::messengerFailed(m_hooks.userName ? m_hooks.userName() : QString()));
    }

    m_applied = applied;
    if (e.senderClass == QLatin1String(kMessengerSocketClass))
        handled = true;
    if (!handled)
        unrecognised(e);
    return handled;
}

namespace {
const QString kLostConnectionText =
    QStringLiteral("De verbinding met de databaseserver werd verbroken. U werd afgemeld; meld u opnieuw aan.");
const QString kStillAwayText = QStringLiteral("\n\nDe server is nog niet bereikbaar");
} // namespace

QString retryInterval(int seconds)
{
    return seconds == 1 ? QStringLiteral("elke seconde") : QStringLiteral("elke %1 seconden").arg(seconds);
}

// One attempt per failure. While an attempt runs (its events are processed, its reopen
// may fail again), further connection failures only reach the log: the heartbeat of the
// main window retries a closed connection on its own timer, so attempts never nest. The user is
// told once the attempt is over, so the heartbeat goes on retrying while the message is shown.
void ExceptionHandler::reconnect(const QString &message, bool logOut)
{
    if (m_reconnecting) {
        log(QStringLiteral("SQL verbinding wordt al heropend: ") + message);
        return;
    }
    bool reopened = false;
    {
        m_reconnecting = true;
        struct Reset {
            bool &flag;
            ~Reset() { flag = false; }
        } reset{m_reconnecting};

        log(QStringLiteral("SQL verbinding wordt afgesloten wegens een storing"));
        if (logOut) {
            if (m_hooks.closeOtherForms)
                m_hooks.closeOtherForms();
        }
        if (m_hooks.closeConnection)
            m_hooks.closeConnection();
        if (m_hooks.processEvents)
            m_hooks.processEvents();
        else
            QCoreApplication::processEvents();
        log(QStringLiteral("SQL verbinding wordt heropend"));
        try {
            if (m_hooks.openConnection)
                m_hooks.openConnection();
            reopened = true;
        } catch (...) {
            log(QStringLiteral("SQL verbinding kon niet worden heropend: ")
                + describeException(std::current_exception()).logged());
        }
        // Logged out also when the connection stays closed: the heartbeat that opens it later
        // finds nobody logged in, and the next action asks for the log-in again.
        if (logOut && m_hooks.logOut)
            m_hooks.logOut();
    }
    // Said once, not at every retry while the server stays away; a window that went blank
    // without a word leaves the user guessing. The log-in that follows does not say it again.
    if (logOut && !m_lossTold) {
        m_lossTold = true;
        QString text = kLostConnectionText;
        if (!reopened) {
            const int seconds = m_hooks.retrySeconds ? m_hooks.retrySeconds() : 0;
            text += kStillAwayText
                    + (seconds > 0 ? QStringLiteral(": het programma probeert de verbinding %1 opnieuw.").arg(retryInterval(seconds))
                                   : QStringLiteral("."));
        }
        platform::warning(parent(), text,
                          QStringLiteral("Verbinding database"));
    }
    if (reopened)
        m_lossTold = false;
}

void ExceptionHandler::unrecognised(const CaughtException &e)
{
    const QString match = matchTextOf(e);
    if (match == kRefusedMark) {
        // The user's input, refused in Dutch before anything was sent: a check, not an error.
        platform::warning(parent(), e.message, QStringLiteral("Controle gegevens"));
        return;
    }
    if (match == kBusyMark) {
        log(e.logged());
        platform::warning(parent(), e.message, QStringLiteral("Database bezet"));
        return;
    }
    ++m_foutenTeller;
    log(e.logged());
    // Shown as well: an error nobody sees is an error nobody mends.
    platform::error(parent(), match.startsWith(kDatabaseMark) ? kDatabaseFailure : unexpectedText(e.message), kTitle);
    if (m_hooks.stuurEmail && m_hooks.stuurEmail()) {
        if (m_hooks.StuurEmailToBugHelpdesk)
            m_hooks.StuurEmailToBugHelpdesk(e.message, e.senderClass);
        else
            platform::noteServiceNotAvailable(QStringLiteral("Foutrapport naar de Kavri Zorvan Helpdesk"));
    }
}

// An exception of the handler's own work goes through the handler once more; one
// raised while doing that is logged and shown plainly, so the handler never loops.
void ExceptionHandler::failedInsideHandler(std::exception_ptr inner, const CaughtException &outer)
{
    const CaughtException again = describeException(inner, outer.senderClass);
    if (m_depth == 1) {
        handle(again);
        return;
    }
    try {
        log(again.logged());
    } catch (...) {
        platform::logLine(again.logged());
    }
    platform::error(parent(), unexpectedText(again.message), kTitle);
}

} // namespace shell
