#include "frmKilometers.h"
#include "frmSteden.h"
#include "frmStraten.h"
#include "frmVasteAdressen.h"
#include "services.h"

namespace intake {

void showKilometers(platform::Db &db, int company, QWidget *parent)
{
    if (!FKilometers) {
        FKilometers = new TFKilometers(db, company, parent);
        FKilometers->Openen();
    }
    FKilometers->show();
    FKilometers->raise();
}

void showStraten(platform::Db &db, const QString &con_stad, QWidget *parent)
{
    if (!FStraten) {
        FStraten = new TFStraten(db, con_stad, parent);
        FStraten->Openen();
    }
    FStraten->show();
    FStraten->raise();
}

void showSteden(platform::Db &db, QWidget *parent)
{
    if (!FSteden)
        FSteden = new TFSteden(db, parent);
    FSteden->show();
    FSteden->raise();
}

void showLanden(platform::Db &db, QWidget *parent)
{
    if (!FLanden)
        FLanden = new TFLanden(db, parent);
    FLanden->show();
    FLanden->raise();
}

void showVasteAdressen(platform::Db &db, GeoServices &geo, int company, const QString &con_stad,
                       const QString &con_land, const QString &con_map_center, QWidget *parent)
{
    if (!FVasteAdressen) {
        FVasteAdressen = new TFVasteAdressen(db, geo, {company, con_stad, con_land, con_map_center}, parent);
        FVasteAdressen->Openen();
    }
    FVasteAdressen->show();
    FVasteAdressen->raise();
}

} // namespace intake
