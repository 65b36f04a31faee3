#include "frmDatacom.h"

#include "vehicles.h"

#include <QPushButton>

QPointer<fleet::TFDatacom> FDatacom;

namespace fleet {

TFDatacom::TFDatacom(platform::Db &db, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("datacom"), QStringLiteral("dat_id"), QString(), QStringLiteral("dat_omschrijving, dat_id")},
                      0, QStringLiteral("Datacom"), {}, parent)
{
    using platform::FieldSpec;
    setObjectName(QStringLiteral("FDatacom"));
    QList<QPair<QVariant, QString>> kinds;
    for (const auto &[type, caption] : terminalKinds())
        kinds.append({type, QString::number(type) + QStringLiteral(" - ") + caption});
    addField(platform::textField(QStringLiteral("dat_omschrijving"), QStringLiteral("Omschrijving"), 40));
    addField(platform::choice(QStringLiteral("dat_type"), QStringLiteral("Type communicatie"), kinds));
    addField({QStringLiteral("dat_actief"), QStringLiteral("Datacommunicatie beschikbaar voor gebruik"), FieldSpec::Check});
    addField(platform::textField(QStringLiteral("dat_ip"), QStringLiteral("Adres"), 40));
    addField({QStringLiteral("dat_poort"), QStringLiteral("Poortnummer"), FieldSpec::Integer});
    setColumns({{QStringLiteral("dat_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    setSearch(QStringLiteral("dat_omschrijving"), QStringLiteral("Voer de omschrijving in"));
    if (BtnZoeken)
        BtnZoeken->setToolTip(QStringLiteral("Zoeken naar informatie"));
    Openen();
}

QVariantMap TFDatacom::newRow() const { return newTerminalKindRow(); }

void TFDatacom::afterInsert()
{
    if (QWidget *e = editor(QStringLiteral("dat_omschrijving")))
        e->setFocus();
}

} // namespace fleet
