#pragma once

#include <shell/company/companies.h>
#include <shell/reports/reports.h>

#include <QString>

#include <optional>

class QObject;
class QWidget;

namespace shell {

struct Command;

// The guards a module action runs before it opens its form, in this order: somebody logged
// in, a company connected, and the user's right (the named action or menu item enabled, or
// visible when said so). `rightFirst` tests the right also before the log-in.
struct ModuleGuards {
    bool logIn = true;
    bool company = true;
    QString right;
    bool rightVisible = false;
    bool rightFirst = false;
};

// The guards a command's fields ask for.
ModuleGuards moduleGuards(const Command &command);

// The services that every part of the program calls on the main window, under their own
// names: the logs and notifications, the module guards and the docking station, the report
// calls. The running program's main window is the host; before it exists, and in tests
// without one, the base class serves: it writes the database logs for real and sends what
// needs a window to the daily log.
class Host {
public:
    virtual ~Host();

    // The window that dialogs are put over; none without a main window.
    virtual QWidget *mainWidget() { return nullptr; }
    // The user has not touched keyboard or mouse for a while (the main window's NietsDoen);
    // automatic refreshes wait for it. Never idle without a main window.
    virtual bool userIdle() const { return false; }

    // ---- logs and notifications ------------------------------------------------------------
    // One line in the daily log; true when it reached the file.
    virtual bool Loggen(const QString &tekst);
    // A `transacties` row for the logged-in user; false when it was not written.
    virtual bool LogTransactie(int ritstaat, int rit, int wagen, int chauffeur, int code, const QString &opmerking);
    // A status message row for the connected company (relayed to the other workstations).
    virtual bool Berichtmaken(int Status, int BerichtType, const QString &Tekst);
    // The same with type 1, the only type this system writes.
    bool StatusMeldingen(int Status, const QString &Tekst) { return Berichtmaken(Status, 1, Tekst); }
    // The first line of the on-screen log (page "Logboek").
    virtual void InvoegenLogboek(const QString &Bericht);
    virtual bool ZorvanPOPUP(const QString &kop, const QString &bericht);
    virtual bool KavriPlay(const QString &SND);
    virtual void ZorvanSpeak(const QString &text);
    // The alert window at the screen's edge.
    virtual void showAlert(const QString &text);
    // The distance panel of the status bar: its animation and image while a distance is fetched.
    virtual void showDistanceActivity(bool animated, int imageIndex);
    // The bottom bar `LaatsteBericht`: the last message line (a vehicle's event, a ride handed
    // over to a sub-central); an empty text clears it.
    virtual void showLastMessage(const QString &text) { m_lastMessage = text; }
    virtual QString lastMessage() const { return m_lastMessage; }
    // The messenger's panel of the status bar: dark for a moment whenever data arrive.
    virtual void showMessengerActivity() {}

    // ---- modules ---------------------------------------------------------------------------------
    // False when the module must not open; each guard has said why, except a cancelled log-in.
    virtual bool passModuleGuards(const ModuleGuards &guards);
    // The one check every way of running a command goes through (its menu item, a query file
    // on the command line, the hint panel, tablet mode, a window opened by its id): the log-in
    // and company it needs and the user's right to it. Tells the user when it refuses.
    virtual bool mayRunCommand(const Command &command);
    // The log-in of a module action when nobody is logged in; true when somebody is logged in.
    virtual bool InloggenModule();
    // Puts a module form as a tab page into the docking station.
    virtual void dockForm(QWidget *form);
    // Closes every open module form and window but the main window.
    virtual void closeOtherForms() {}
    // The help number of the active module form (0 when none).
    virtual void setWikinummer(int nummer) { m_wikinummer = nummer; }
    int Wikinummer() const { return m_wikinummer; }
    // Opens the connection (closing an open one first); true when it is open afterwards.
    virtual bool MaakDatabaseKoppeling();

    // ---- what the data module asks the user ------------------------------------------------------
    // The lookup dialog "Selecteer bedrijf" over the given companies: the chosen bdr_id.
    virtual std::optional<qint64> chooseCompany(const QList<CompanyRow> &rows);
    // The first-start dialog of a database without company or user.
    virtual std::optional<FirstStartInput> askFirstStart() { return std::nullopt; }

    // ---- reports -----------------------------------------------------------------------------------
    // A module sets the report kind and ranges here right before it calls a report method.
    ReportFields &reportFields() { return m_reportFields; }
    // The context of a report call: the connection, the folders, the company and the fields.
    virtual ReportContext reportContext();
    // Rebuilds the report submenus for the active company.
    virtual bool RapportenMenu() { return false; }
    virtual bool DoShowReport(const QString &Filename);
    virtual bool DoShowInvoice(const QString &Filename);
    virtual bool DoShowRouwRapport(const QString &Filename);
    virtual bool DoPrintInvoice(const QString &Filename);
    virtual bool DoShowInvoiceAsPDF(const QString &Filename, int nummer, int klant);
    virtual bool DoShowOrderAsPDF(const QString &Filename, int nummer, int klant);
    virtual bool DoShowOfferteAsPDF(const QString &Filename, int nummer, int klant);
    virtual bool DoShowPlanningAsPDF(const QString &Filename, int nummer, int chauffeur);
    virtual QString DoShowTaxibonAsPDF(const QString &Filename, int nummer, int klant);

private:
    int m_wikinummer = 0;
    QString m_lastMessage;
    ReportFields m_reportFields;
};

// The host of the running program: the main window once it exists.
Host &host();
// Installs a host (not owned); returns the previous one. Null goes back to the base class.
Host *setHost(Host *host);

// The main window's help page follows the form: `number` while the form is the active window
// (a window of its own, or the current page of the active main window's docking station, which
// tells its pages so), none once it stops being the active window.
void helpPageWhileActive(QObject *form, int number);

} // namespace shell
