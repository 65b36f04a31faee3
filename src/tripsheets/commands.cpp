// The trip sheets' commands of the main window.
#include "services.h"

#include "frmDienstgegevens.h"
#include "frmDoorzettenRitstaten.h"
#include "frmChauffeurszuil.h"
#include "frmIndienstnemen.h"
#include "frmPlanningRitstaten.h"
#include "frmRitstaatExtras.h"
#include "frmRitstaatRapporten.h"
#include "screen/sheetscreen.h"
#include "frmWeekstaat.h"
#include "screen/frmRitstaten.h"

#include <shell/services.h>

#include <platform/log.h>
#include <platform/prompts.h>

namespace tripsheets {

void registerCommands(shell::CommandRegistry &r)
{
    using shell::Show;
    const QString owner = QStringLiteral("tripsheets");
    const QString diensten = QStringLiteral("&Diensten");
    r.addMenu({.path = diensten, .objectName = QStringLiteral("AdvDiensten1"), .order = 4});
    r.add({.objectName = QStringLiteral("actDienstgegevens"), .menu = diensten, .caption = QStringLiteral("Dienstgegevens"),
           .category = QStringLiteral("Diensten"), .shortcut = QStringLiteral("F5"), .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FDienstgegevens = new TFDienstgegevens(c.db(), c.company(), c.parent);
               return FDienstgegevens;
           },
           .toolbar = true, .toolbarCaption = QStringLiteral("Diensten"), .owner = owner, .order = 10});
    r.add({.objectName = QStringLiteral("actIndienstnemen"), .menu = diensten, .caption = QStringLiteral("In dienst nemen"),
           .category = QStringLiteral("Diensten"), .shortcut = QStringLiteral("F6"), .show = Show::Run,
           .open = [](shell::ModuleContext &c) {
               actIndienstnemenExecute(c.parent);
           },
           .owner = owner, .order = 20});
    // "In dienst nemen" for the windows of other parts (the dispatch screen, the assignment).
    r.addWindow({.id = shell::WindowIds::Indienstnemen, .open = [](QWidget *parent, const QVariant &) {
        actIndienstnemenExecute(parent);
        return QVariant(true);
    }, .owner = owner, .command = QStringLiteral("actIndienstnemen")});
    // "Aanmaken van een nieuwe ritstaat voor Vektis creditering": the value is the number the sheet
    // is made or chosen for; the answer the made or chosen sheet's lsn_id, 0 when none.
    r.addWindow({.id = shell::WindowIds::RitstaatVektis, .open = [](QWidget *parent, const QVariant &value) {
        shell::HandOver &h = shell::session().handOver;
        h.VektisRitstaat = true;
        h.VektisRitstaatNummer = value.toInt();
        int sheet = 0;
        try {
            openNewOfficeSheet(parent);
            sheet = h.VektisRitstaatNummer;
        } catch (...) {
            h.VektisRitstaat = false;
            h.VektisRitstaatNummer = 0;
            throw;
        }
        h.VektisRitstaat = false;
        h.VektisRitstaatNummer = 0;
        return QVariant(sheet);
    }, .owner = owner, .command = QStringLiteral("actNieuweRitstaat")});
    // The value: the ride to book; the answer: whether it was booked, and on which sheet.
    r.addWindow({.id = shell::WindowIds::BoekenRit, .open = [](QWidget *parent, const QVariant &value) {
        int lsnId = 0;
        const bool booked = openBookRideWindow(parent, value.value<RideToBook>(), &lsnId);
        return QVariant(QVariantList{booked, lsnId});
    }, .owner = owner, .noRight = shell::NoRight::Detail});
    // The office's sheets made after the fact, and the choice of a sheet not closed yet (which
    // other parts open by its id to move or link rides); both need the trip sheets' right.
    r.add({.objectName = QStringLiteral("actNieuweRitstaat"), .menu = diensten, .caption = QStringLiteral("Nieuwe ritstaat"),
           .category = QStringLiteral("Diensten"), .hint = QStringLiteral("Aanmaken van een nieuwe ritstaat"),
           .right = QStringLiteral("actRitstaten"), .show = Show::Run,
           .open = [](shell::ModuleContext &c) {
               shell::session().handOver.VektisRitstaat = false;
               openNewOfficeSheet(c.parent);
           },
           .owner = owner, .order = 30});
    r.add({.objectName = QStringLiteral("actOpenstaandeRitstaten"), .caption = QStringLiteral("Selecteer openstaande ritstaat"),
           .category = QStringLiteral("Diensten"), .right = QStringLiteral("actRitstaten"), .show = Show::Run,
           .open = [](shell::ModuleContext &c) { chooseOpenSheet(c.parent); }, .visible = false, .owner = owner,
           .order = 31});
    // The same picker for other screens: answers {ritstaat, wagen, chauffeur} of the chosen open
    // sheet, or nothing when none was chosen.
    r.addWindow({.id = shell::WindowIds::OpenstaandeRitstaten,
                 .open = [](QWidget *parent, const QVariant &) -> QVariant {
                     const shell::HandOver &h = shell::session().handOver;
                     chooseOpenSheet(parent);
                     if (h.OpenstaandeRitstaat <= 0)
                         return {};
                     return QVariantList{h.OpenstaandeRitstaat, h.OpenstaandeRitstaatWagen,
                                         h.OpenstaandeRitstaatChauffeur};
                 },
                 .owner = owner, .command = QStringLiteral("actOpenstaandeRitstaten")});
    // "Open ritstaat" of other screens: the trip-sheet screen, made anew and docked, on a period
    // and at a sheet and ride. Value {ritstaat, rit, maand, jaar}; 0 month or year is "Alles".
    r.addWindow({.id = shell::WindowIds::OpenRitstaat, .open = [](QWidget *, const QVariant &value) {
        const QVariantMap v = value.toMap();
        shell::Session &s = shell::session();
        if (FRitstaten) {
            FRitstaten->close();
            delete FRitstaten.data();
        }
        FRitstaten = new TFRitstaten(s.db(), s.company(), shell::host().mainWidget());
        shell::host().dockForm(FRitstaten);
        FRitstaten->showPeriod(v.value(QStringLiteral("maand")).toInt(), v.value(QStringLiteral("jaar")).toInt());
        FRitstaten->refresh(v.value(QStringLiteral("ritstaat")).toInt(), v.value(QStringLiteral("rit")).toInt());
        return QVariant(bool(FRitstaten));
    }, .owner = owner, .command = QStringLiteral("actRitstaten")});
    // The trip-sheet screen: the office checks, prices, closes and reopens the sheets here.
    r.add({.objectName = QStringLiteral("actRitstaten"), .menu = diensten, .caption = QStringLiteral("Ritstaatverwerking"),
           .category = QStringLiteral("Diensten"), .shortcut = QStringLiteral("Ctrl+W"),
           .right = QStringLiteral("actRitstaten"), .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FRitstaten = new TFRitstaten(c.db(), c.company(), c.parent);
               return FRitstaten;
           },
           .toolbar = true, .toolbarCaption = QStringLiteral("Ritstaten"), .owner = owner, .order = 11});
    // The deposits of the drivers' terminal column.
    r.add({.objectName = QStringLiteral("actAfstorten"), .menu = QStringLiteral("&Koppelingen"),
           .caption = QStringLiteral("Afstortkluis"), .category = QStringLiteral("Incasso"), .show = Show::ModalCloseFirst,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               fChauffeurszuil = new TfChauffeurszuil(c.db(), c.company(), c.parent);
               return fChauffeurszuil;
           },
           .owner = owner});
    // "Overzicht ritstaten per maand" for the personnel screen: the value is the month (0: the whole
    // year), the year (0: every year) and the ranges of drivers (chf_id) and vehicles (wag_id).
    r.addWindow({.id = shell::WindowIds::RapportRitstaten, .open = [](QWidget *parent, const QVariant &value) {
        const QVariantList v = value.toList();
        shell::Session &s = shell::session();
        const int month = v.value(0).toInt(), year = v.value(1).toInt();
        const QDate from = year == 0 ? QDate(1900, 1, 1) : QDate(year, month == 0 ? 1 : month, 1);
        const QDate to = year == 0 ? QDate(9999, 1, 1) : month == 0 ? from.addYears(1) : from.addMonths(1);
        previewSheetOverview(parent, s.db(), s.company(), from, to,
                             {v.value(2).toInt(), v.value(3).toInt(), v.value(4).toInt(), v.value(5).toInt()});
        return QVariant(true);
    }, .owner = owner, .noRight = shell::NoRight::Print});
    // A driver's week statements, for the personnel screen's "Weekstaten": the value is the driver.
    r.addWindow({.id = shell::WindowIds::Weekstaat, .open = [](QWidget *parent, const QVariant &driver) {
        shell::Session &s = shell::session();
        TFWeekstaat form(s.db(), s.company(), driver.toInt(), parent);
        form.exec();
        return QVariant(true);
    }, .owner = owner, .noRight = shell::NoRight::Detail});
    // A sheet's extra activities, explanations and transactions, for the time registration: the
    // value is the sheet ({sheet, lsn_tijd_stempel, lsn_aanvang} for the activities).
    r.addWindow({.id = shell::WindowIds::ExtraActiviteiten, .open = [](QWidget *parent, const QVariant &value) {
        const QVariantList v = value.toList();
        shell::Session &s = shell::session();
        FExtraActiviteiten = new TFExtraActiviteiten(s.db(), s.company(), v.value(0).toInt(), v.value(1).toInt(),
                                                     v.value(2).toDateTime(), parent);
        FExtraActiviteiten->exec();
        delete FExtraActiviteiten.data();
        return QVariant(true);
    }, .owner = owner, .noRight = shell::NoRight::Detail});
    r.addWindow({.id = shell::WindowIds::RitstaatToelichtingen, .open = [](QWidget *parent, const QVariant &value) {
        shell::Session &s = shell::session();
        if (value.toInt() <= 0)
            return QVariant(false);
        TFRitstaatToelichtingen form(s.db(), s.company(), value.toInt(), parent);
        form.exec();
        return QVariant(true);
    }, .owner = owner, .noRight = shell::NoRight::Detail});
    r.addWindow({.id = shell::WindowIds::TransactiesPerRitstaat, .open = [](QWidget *parent, const QVariant &value) {
        shell::Session &s = shell::session();
        s.handOver.TransactiesRitstaat = value.toInt();
        TFTransactiesPerRitstaat form(s.db(), s.company(), value.toInt(), parent);
        form.exec();
        return QVariant(true);
    }, .owner = owner, .noRight = shell::NoRight::Detail});
    // The driver's worked hours per day of a month; the value: the driver and a moment of the month.
    r.addWindow({.id = shell::WindowIds::GrafiefPerMaand, .open = [](QWidget *parent, const QVariant &value) {
        const QVariantList v = value.toList();
        shell::Session &s = shell::session();
        const int driver = v.value(0).toInt();
        const QDate month = v.value(1).toDateTime().date();
        const QString name = s.db().scalar(QStringLiteral("select chf_zoeknaam from chauffeurs where chf_id = :d and chf_bdr_id = :c"),
                                           {{QStringLiteral(":d"), driver}, {QStringLiteral(":c"), s.company()}}).toString();
        FGrafiefPerMaand = new TFGrafiefPerMaand(
            {QStringLiteral("Overzicht uren per maand"), name, QStringLiteral("Periode %1/%2").arg(month.month()).arg(month.year())},
            workedHoursChart(s.db(), s.company(), driver, month.month(), month.year()), parent);
        FGrafiefPerMaand->exec();
        delete FGrafiefPerMaand.data();
        return QVariant(true);
    }, .owner = owner, .noRight = shell::NoRight::Print});
    // The day's ended services awaiting approval of their time registration.
    r.add({.objectName = QStringLiteral("actAgenda"), .menu = QStringLiteral("&Planning"), .caption = QStringLiteral("Diensttijden"),
           .category = QStringLiteral("Werktijden"), .shortcut = QStringLiteral("F10"), .right = QStringLiteral("actRitaanvraag"),
           .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FPlanningRitstaten = new TFPlanningRitstaten(c.db(), c.company(), c.parent);
               return FPlanningRitstaten;
           },
           .owner = owner});
}

} // namespace tripsheets
