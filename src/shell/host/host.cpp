#include "host.h"

#include <shell/diagnostics/activitylog.h>
#include <shell/host/commands.h>
#include <shell/host/session.h>

#include <platform/log.h>

#include <QEvent>

namespace shell {

namespace {

Host *&installed()
{
    static Host *host = nullptr;
    return host;
}

// Without a main window nothing can be shown or printed: the call says so in the log.
bool noWindow(const QString &what)
{
    platform::logLine(QStringLiteral("Geen hoofdscherm: %1").arg(what));
    return false;
}

} // namespace

Host::~Host()
{
    if (installed() == this)
        installed() = nullptr;
}

bool Host::Loggen(const QString &tekst)
{
    platform::logLine(tekst);
    return true;
}

bool Host::LogTransactie(int ritstaat, int rit, int wagen, int chauffeur, int code, const QString &opmerking)
{
    Session &s = session();
    if (!s.connected())
        return false;
    return shell::LogTransactie(s.db(), s.userId(), ritstaat, rit, wagen, chauffeur, code, opmerking);
}

bool Host::Berichtmaken(int Status, int BerichtType, const QString &Tekst)
{
    Session &s = session();
    if (!s.connected())
        return false;
    return shell::Berichtmaken(s.db(), s.Zorvan.Bedrijf, Status, BerichtType, Tekst);
}

void Host::InvoegenLogboek(const QString &Bericht) { platform::logLine(Bericht); }

bool Host::ZorvanPOPUP(const QString &kop, const QString &bericht)
{
    platform::logLine(kop + QStringLiteral(": ") + bericht);
    return false;
}

bool Host::KavriPlay(const QString &) { return false; }

void Host::ZorvanSpeak(const QString &) {}

void Host::showAlert(const QString &text) { platform::logLine(text); }

void Host::showDistanceActivity(bool, int) {}

bool Host::passModuleGuards(const ModuleGuards &guards)
{
    const Session &s = session();
    if (guards.logIn && !s.loggedIn())
        return false;
    return s.connected();
}

ModuleGuards moduleGuards(const Command &command)
{
    ModuleGuards guards;
    guards.logIn = command.guards.testFlag(Guard::LogIn);
    guards.company = command.guards.testFlag(Guard::Company);
    guards.right = command.right;
    guards.rightVisible = command.rightVisible;
    guards.rightFirst = command.rightFirst;
    return guards;
}

bool Host::mayRunCommand(const Command &command)
{
    const ModuleGuards guards = moduleGuards(command);
    const bool guarded = guards.logIn || guards.company || !guards.right.isEmpty();
    return !guarded || passModuleGuards(guards);
}

bool Host::InloggenModule() { return session().loggedIn(); }

void Host::dockForm(QWidget *) { noWindow(QStringLiteral("geen dockingstation")); }

bool Host::MaakDatabaseKoppeling() { return session().connected(); }

std::optional<qint64> Host::chooseCompany(const QList<CompanyRow> &) { return std::nullopt; }

ReportContext Host::reportContext()
{
    Session &s = session();
    ReportContext c;
    c.db = s.dbOrNull();
    c.programFolder = s.programFolder();
    c.StandaardBedrijf = s.company();
    c.fields = m_reportFields;
    const WorkstationSettings &w = s.settings();
    if (!w.definitions().isEmpty()) {
        c.PDFFacturen = w.text(QStringLiteral("PDFFacturen"));
        c.PDFOrders = w.text(QStringLiteral("PDFOrders"));
        c.PDFOffertes = w.text(QStringLiteral("PDFOffertes"));
        c.PDFTaxibonnen = w.text(QStringLiteral("PDFTaxibonnen"));
    }
    c.parent = mainWidget();
    return c;
}

bool Host::DoShowReport(const QString &Filename) { return noWindow(Filename); }
bool Host::DoShowInvoice(const QString &Filename) { return noWindow(Filename); }
bool Host::DoShowRouwRapport(const QString &Filename) { return noWindow(Filename); }
bool Host::DoPrintInvoice(const QString &Filename) { return noWindow(Filename); }
bool Host::DoShowInvoiceAsPDF(const QString &Filename, int, int) { return noWindow(Filename); }
bool Host::DoShowOrderAsPDF(const QString &Filename, int, int) { return noWindow(Filename); }
bool Host::DoShowOfferteAsPDF(const QString &Filename, int, int) { return noWindow(Filename); }
bool Host::DoShowPlanningAsPDF(const QString &Filename, int, int) { return noWindow(Filename); }
QString Host::DoShowTaxibonAsPDF(const QString &Filename, int, int)
{
    noWindow(Filename);
    return {};
}

Host &host()
{
    static Host headless;
    return installed() ? *installed() : headless;
}

Host *setHost(Host *h)
{
    Host *previous = installed();
    installed() = h;
    return previous;
}

namespace {
class HelpPage final : public QObject {
public:
    HelpPage(QObject *form, int number) : QObject(form), m_number(number) { form->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            host().setWikinummer(m_number);
        else if (event->type() == QEvent::WindowDeactivate)
            host().setWikinummer(0);
        return QObject::eventFilter(watched, event);
    }

private:
    int m_number;
};
} // namespace

void helpPageWhileActive(QObject *form, int number) { new HelpPage(form, number); }

} // namespace shell
