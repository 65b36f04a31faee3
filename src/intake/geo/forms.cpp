#include "frmKilometers.h"
#include "frmSteden.h"
#include "frmStraten.h"
#include "frmVasteAdressen.h"
#include "services.h"

#include <shell/services.h>

namespace intake {

namespace {

// Every maintenance form docks into the main window's docking station through the host.
template <typename Form>
void showForm(Form *form)
{
    form->setDocking([](QWidget *f) { shell::host().dockForm(f); });
    form->show();
    form->raise();
}

} // namespace

void showKilometers(platform::Db &db, int company, QWidget *parent)
{
    if (!FKilometers) {
        FKilometers = new TFKilometers(db, company, parent);
        FKilometers->Openen();
    }
    showForm(FKilometers);
}

void showStraten(platform::Db &db, const QString &con_stad, QWidget *parent)
{
    if (!FStraten) {
        FStraten = new TFStraten(db, con_stad, parent);
        FStraten->Openen();
    }
    showForm(FStraten);
}

void showSteden(platform::Db &db, QWidget *parent)
{
    if (!FSteden)
        FSteden = new TFSteden(db, parent);
    showForm(FSteden);
}

void showLanden(platform::Db &db, QWidget *parent)
{
    if (!FLanden)
        FLanden = new TFLanden(db, parent);
    showForm(FLanden);
}

void showVasteAdressen(platform::Db &db, GeoServices &geo, int company, const QString &con_stad,
                       const QString &con_land, const QString &con_map_center, QWidget *parent)
{
    if (!FVasteAdressen) {
        FVasteAdressen = new TFVasteAdressen(db, geo, {company, con_stad, con_land, con_map_center}, parent);
        FVasteAdressen->Openen();
    }
    showForm(FVasteAdressen);
}

} // namespace intake
