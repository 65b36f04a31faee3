#include "frmStatusRit.h"

#include <platform/db.h>

#include <QPushButton>

QPointer<dispatch::TFStatusRit> FStatusRit;

namespace dispatch {

TFStatusRit::TFStatusRit(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("ritstatus"), QStringLiteral("sta_id"), QString(),
                       QStringLiteral("sta_omschrijving, sta_id"), false},
                      0, QStringLiteral("Status rit"), {}, parent)
{
    setObjectName(QStringLiteral("FStatusRit"));
    QWidget *code = addField(platform::textField(QStringLiteral("sta_id"), QStringLiteral("Code"), 1));
    code->setToolTip(QStringLiteral("Voer de code in"));
    QWidget *text = addField(platform::textField(QStringLiteral("sta_omschrijving"), QStringLiteral("Omschrijving"), 50));
    text->setToolTip(QStringLiteral("Voer de omschrijving in"));
    setColumns({{QStringLiteral("sta_id"), QStringLiteral("Code"), {}},
                {QStringLiteral("sta_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("sta_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    if (BtnZoeken)
        BtnZoeken->setToolTip(QStringLiteral("Zoeken naar informatie"));
    Openen();
}

std::optional<platform::StoreRefusal> TFStatusRit::checkRow(QVariantMap &row)
{
    // The letter is the key the rides refer to by pla_status.
    if (row.value(QStringLiteral("sta_id")).toString().trimmed().isEmpty())
        return platform::StoreRefusal{QStringLiteral("Voer de code in")};
    return std::nullopt;
}

} // namespace dispatch
