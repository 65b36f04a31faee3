#include "debtorpick.h"

#include "rowgrid.h"

#include <shell/host/ownerservices.h>

namespace rideadmin {

int pickDebtor(QWidget *parent, platform::Db &db, int company, const char *caption)
{
    QList<QPair<QString, QVariantMap>> rows;
    for (const platform::LookupItem &item :
         shell::lookupList(shell::owners().debtorsByName, db, company, "debiteuren"))
        rows.append({item.text, {{QStringLiteral("rei_id"), item.key}}});
    const QVariantMap chosen = pickRow(parent, QString::fromUtf8(caption), QStringLiteral("Voer de naam in"), rows);
    return chosen.value(QStringLiteral("rei_id")).toInt();
}

} // namespace rideadmin
