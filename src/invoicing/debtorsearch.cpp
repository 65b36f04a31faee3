#include "services.h"

#include <shell/services.h>

namespace invoicing {

std::optional<DebtorChoice> ZoekenDebiteur(QWidget *parent, platform::Db &db, int company)
{
    Q_UNUSED(db);
    Q_UNUSED(company);
    // The dialog is a form of this part: the core reaches it by its window id.
    const QVariant answer =
        shell::openWindow(shell::WindowIds::ZoekenDebiteur, QStringLiteral("zoeken naar debiteur"), parent);
    if (answer.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap v = answer.toMap();
    DebtorChoice choice;
    choice.rei_id = v.value(QStringLiteral("rei_id")).toInt();
    if (v.contains(QStringLiteral("rei_primair")))
        choice.rei_primair = v.value(QStringLiteral("rei_primair")).toInt();
    if (v.contains(QStringLiteral("rei_zoeknaam")))
        choice.rei_zoeknaam = v.value(QStringLiteral("rei_zoeknaam")).toString();
    return choice;
}

int Zoeknaardebiteur(int waarde)
{
    shell::HandOver &h = shell::session().handOver;
    h.ZoekDebiteurResultaat = waarde;
    shell::Session &s = shell::session();
    if (!s.connected())
        return h.ZoekDebiteurResultaat;
    if (const std::optional<DebtorChoice> chosen = ZoekenDebiteur(shell::host().mainWidget(), s.db(), s.company())) {
        h.ZoekDebiteurResultaat = chosen->rei_id;
        if (chosen->rei_primair)
            h.ZoekDebiteurAdresResultaat = *chosen->rei_primair;
        if (chosen->rei_zoeknaam)
            h.ZoekDebiteurNaamResultaat = *chosen->rei_zoeknaam;
    }
    return h.ZoekDebiteurResultaat;
}

} // namespace invoicing
