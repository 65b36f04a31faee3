#include "ridecrediting.h"

#include "declarationstore.h"

#include <shell/host/commands.h>
#include <shell/host/windowids.h>

#include <platform/db.h>
#include <platform/prompts.h>

namespace invoicing::declarations {

bool creditRide(QWidget *parent, platform::Db &db, int company, int rideId, int sheetNumber, RideCopies copies)
{
    const QString question = copies == RideCopies::Credit ? QStringLiteral("Wenst u deze ritopdracht te crediteren?")
                             : copies == RideCopies::CreditAndNew
                                 ? QStringLiteral("Wenst u te crediteren en nieuwe rit aan te maken?")
                                 : QStringLiteral("Wenst u een nieuwe rit aan te maken?");
    if (!platform::askYesNo(parent, question))
        return false;
    if (company <= 0) {
        platform::warning(parent, QStringLiteral("Niet toegestaan: controleer vooraf de instellingen, geen bedrijf actief"));
        return false;
    }
    const int sheet = shell::openWindow(shell::WindowIds::RitstaatVektis, QStringLiteral("Aanmaken van een nieuwe ritstaat"),
                                        parent, sheetNumber)
                          .toInt();
    if (sheet <= 0)
        return false;
    int credit = 0, plain = 0;
    {
        platform::Transaction tx(db);
        if (copies != RideCopies::New && (credit = copyRideOntoSheet(db, company, rideId, sheet, true)) == 0)
            return false;
        if (copies != RideCopies::Credit && (plain = copyRideOntoSheet(db, company, rideId, sheet, false)) == 0)
            return false;
        tx.commit();
    }
    if (credit)
        platform::information(parent, QStringLiteral("Rit werd gecrediteerd op ritstaat"));
    if (plain)
        platform::information(parent, QStringLiteral("Rit kopie gemaakt op ritstaat"));
    return true;
}

} // namespace invoicing::declarations
