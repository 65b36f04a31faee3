#include "frmKilometers.h"
#include "frmSteden.h"
#include "frmStraten.h"
#include "frmVasteAdressen.h"
#include "services.h"

#include <shell/services.h>

namespace intake {

namespace {

// Every maintenance form docks into the main window's docking station through the host; a
// newly made one is docked at once, as the menu commands open it.
template <typename Form>
void showForm(Form *form, bool created)
{
    form->setDocking([](QWidget *f) { shell::host().dockForm(f); });
    if (created) {
        form->setWindowFlag(Qt::Window);
        form->show();
        form->Dock();
    } else {
        form->show();
        form->raise();
    }
}

} // namespace

void showKilometers(platform::Db &db, int company, QWidget *parent)
{
    const bool created = !FKilometers;
    if (created) {
        FKilometers = new TFKilometers(db, company, parent);
        FKilometers->Openen();
    }
    showForm(FKilometers, created);
}

void showStraten(platform::Db &db, const QString &con_stad, QWidget *parent)
{
    const bool created = !FStraten;
    if (created) {
        FStraten = new TFStraten(db, con_stad, parent);
        FStraten->Openen();
    }
    showForm(FStraten, created);
}

void showSteden(platform::Db &db, QWidget *parent)
{
    const bool created = !FSteden;
    if (created)
        FSteden = new TFSteden(db, parent);
    showForm(FSteden, created);
}

void showLanden(platform::Db &db, QWidget *parent)
{
    const bool created = !FLanden;
    if (created)
        FLanden = new TFLanden(db, parent);
    showForm(FLanden, created);
}

void showVasteAdressen(platform::Db &db, GeoServices &geo, int company, const QString &con_stad,
                       const QString &con_land, const QString &con_map_center, QWidget *parent)
{
    const bool created = !FVasteAdressen;
    if (created) {
        FVasteAdressen = new TFVasteAdressen(db, geo, {company, con_stad, con_land, con_map_center}, parent);
        FVasteAdressen->Openen();
    }
    showForm(FVasteAdressen, created);
}

} // namespace intake
