// The roster commands of the main window and the roster windows other screens open.
#include "rostercommands.h"

#include "frmInroosteren.h"
#include "frmInvoerenRoosterPerGroep.h"
#include "frmUurroosterGroepen.h"

#include "../hourrosters/frmInvoerenRooster.h"
#include "../hourrosters/frmSelectieRoostersAfdrukken.h"
#include "../hourrosters/frmUurroosters.h"

#include <shell/host/docking.h>
#include <shell/services.h>

#include <platform/prompts.h>

#include <QDateEdit>
#include <QLineEdit>

namespace personnel {

namespace {

const QString kRight = QStringLiteral("AdvRoosterplanning1");

// The print selection with its dates and range of staff numbers, made for the one who opens it.
TFSelectieRoostersAfdrukken *printSelection(QWidget *parent, const QDate &start, const QDate &end, const QString &from,
                                            const QString &to)
{
    shell::Session &s = shell::session();
    FSelectieRoostersAfdrukken = new TFSelectieRoostersAfdrukken(s.db(), s.company(), parent);
    FSelectieRoostersAfdrukken->Startdatum->setDate(start);
    FSelectieRoostersAfdrukken->Einddatum->setDate(end);
    FSelectieRoostersAfdrukken->Startwaarde->setText(from);
    FSelectieRoostersAfdrukken->Eindwaarde->setText(to);
    return FSelectieRoostersAfdrukken;
}

// The window "SelectieRoostersAfdrukken". The value: a list of the start date, the end date and
// the first and last staff number. Answers whether a print was shown.
QVariant openPrintSelection(QWidget *parent, const QVariant &value)
{
    const QVariantList v = value.toList();
    TFSelectieRoostersAfdrukken *dialog =
        printSelection(parent, v.value(0).toDate(), v.value(1).toDate(), v.value(2).toString(), v.value(3).toString());
    const bool shown = dialog->exec() == QDialog::Accepted;
    delete dialog;
    return shown;
}

// The window "InvoerenRooster". The value: the uur_id of the entry to change, 0 for a new entry.
// Answers the stored entry's uur_id, 0 when nothing was stored.
QVariant openEntry(QWidget *parent, const QVariant &value)
{
    shell::Session &s = shell::session();
    FInvoerenRooster = new TFInvoerenRooster(s.db(), s.company(), value.toInt(), parent);
    int stored = 0;
    if (!FInvoerenRooster->found())
        platform::warning(parent, QStringLiteral("Dit record bestaat niet meer"), QStringLiteral("Controle gegevens"));
    else if (FInvoerenRooster->exec() == QDialog::Accepted)
        stored = FInvoerenRooster->uurId();
    delete FInvoerenRooster.data();
    return stored;
}

// The window "Vakanties". The value: the chf_id of the staff member.
QVariant openHolidays(QWidget *parent, const QVariant &value)
{
    shell::Session &s = shell::session();
    FVakanties = new TFVakanties(s.db(), s.company(), value.toInt(), parent);
    FVakanties->exec();
    delete FVakanties.data();
    return {};
}

} // namespace

void registerRosterCommands(shell::CommandRegistry &r)
{
    const QString owner = QStringLiteral("personnel");
    const QString rosters = QStringLiteral("&Roosters"), tables = QStringLiteral("&Tabellen > Rooster tabellen");
    const QString category = QStringLiteral("Diensten");
    r.add({.objectName = QStringLiteral("actGroepsroosters"), .menu = rosters, .caption = QStringLiteral("Basisroosters"),
           .category = category, .shortcut = QStringLiteral("Ctrl+Alt+M"),
           .hint = QStringLiteral("Onderhoud basisroosters per groep"), .right = kRight, .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FInvoerenRoosterPerGroep, c,
                                        new TFInvoerenRoosterPerGroep(c.db(), c.company(), c.parent));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actUurroosters"), .menu = rosters, .caption = QStringLiteral("Uurroosters"),
           .category = category, .shortcut = QStringLiteral("Ctrl+Alt+O"),
           .hint = QStringLiteral("Onderhoud uurroosters personeel"), .right = kRight, .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FUurroosters, c, new TFUurroosters(c.db(), c.company(), c.parent));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actRoostersVerwerken"), .menu = rosters, .caption = QStringLiteral("Inroosteren"),
           .category = category, .hint = QStringLiteral("Verwerken van de dienstrooster voor een periode"), .right = kRight,
           .show = shell::Show::Floating,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FInroosteren = new TFInroosteren(c.db(), c.company(), c.parent);
               return FInroosteren;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actAfdrukkenRoosters"), .menu = rosters, .caption = QStringLiteral("Afdrukken"),
           .category = category, .shortcut = QStringLiteral("Ctrl+X"), .hint = QStringLiteral("Afdrukken roosters werknemers"),
           .show = shell::Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               const QDate today = QDate::currentDate();
               return printSelection(c.parent, today, today.addDays(7), QStringLiteral("1"), QStringLiteral("999999"));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actRoosterActiviteiten"), .menu = tables,
           .caption = QStringLiteral("Activiteiten verloning"), .category = category, .shortcut = QStringLiteral("Ctrl+Alt+R"),
           .hint = QStringLiteral("Onderhoud loon- en rooster activiteiten"), .right = kRight, .show = shell::Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FRoosterActiviteiten, c, new TFRoosterActiviteiten(c.db(), c.parent));
           },
           .owner = owner});
    shell::Command groups{.objectName = QStringLiteral("actUurroostergroepen"), .menu = tables,
                          .caption = QStringLiteral("Groepen"), .category = category,
                          .hint = QStringLiteral("Onderhoud uurrooster basisgroepen"), .right = kRight,
                          .show = shell::Show::Docked,
                          .open = [](shell::ModuleContext &c) -> QWidget * {
                              return shell::dockedForm(FUurroosterGroepen, c, new TFUurroosterGroepen(c.db(), c.parent));
                          },
                          .owner = owner};
    groups.menuCaption = QStringLiteral("Basisgroepen roosters");
    r.add(std::move(groups));

    r.addWindow({.id = shell::WindowIds::SelectieRoostersAfdrukken, .open = openPrintSelection, .owner = owner, .noRight = shell::NoRight::Print});
    r.addWindow({.id = shell::WindowIds::InvoerenRooster, .open = openEntry, .owner = owner, .noRight = shell::NoRight::Detail});
    r.addWindow({.id = shell::WindowIds::Vakanties, .open = openHolidays, .owner = owner, .noRight = shell::NoRight::Detail});
}

} // namespace personnel
