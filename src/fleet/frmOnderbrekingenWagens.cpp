#include "frmOnderbrekingenWagens.h"

#include "vehicles.h"

#include <personnel/services.h>

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace fleet {

VehicleInterruptionList::VehicleInterruptionList(platform::Db &db, int company, int userId, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("onderbrekingenwagens"), QStringLiteral("obw"), QString(),
                       QStringLiteral("obw_aanvang desc, obw desc")},
                      0, QStringLiteral("Onderbrekingen inzetbaarheid wagens"), {.window = false, .search = false},
                      parent),
      m_userId(userId)
{
    using platform::FieldSpec;
    addField({QStringLiteral("obw_aanvang"), QStringLiteral("Aanvang"), FieldSpec::DateTime});
    addField({QStringLiteral("obw_einde"), QStringLiteral("Einde"), FieldSpec::DateTime});
    QWidget *reason = addField(platform::lookupField(QStringLiteral("obw_code"), QStringLiteral("Reden"), [&db, company] {
        return personnel::vehicleInterruptionReasons(db, company);
    }));
    addField(platform::textField(QStringLiteral("obw_reden"), QStringLiteral("Opmerking"), 100));
    addField(platform::textField(QStringLiteral("obw_referentie"), QStringLiteral("Referentie"), 40))
        ->setToolTip(QStringLiteral("Reden van de onderbreking kan vooraf worden gegaan met een # teken"));
    readAlso({QStringLiteral("obw_wag_id"), QStringLiteral("obw_actief"), QStringLiteral("obw_gebruiker"),
              QStringLiteral("obw_aangemaakt")});
    setColumns({{QStringLiteral("obw_code"), QStringLiteral("Code"), {}},
                {QStringLiteral("obw_aanvang"), QStringLiteral("Aanvang"), [](const platform::RecordView &r) {
                     return r.value(QStringLiteral("obw_aanvang")).toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm"));
                 }},
                {QStringLiteral("obw_einde"), QStringLiteral("Einde"), [](const platform::RecordView &r) {
                     return r.value(QStringLiteral("obw_einde")).toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm"));
                 }},
                {QStringLiteral("obw_reden"), QStringLiteral("Opmerking"), {}}});
    platform::whenEdited(reason, this, [this, reason] {
        if (loading())
            return;
        QWidget *remark = editor(QStringLiteral("obw_reden"));
        const QString chosen = static_cast<QComboBox *>(reason)->currentText();
        platform::setEditorValue(remark, remarkAfterReason(platform::editorValue(remark).toString(), chosen));
    });
}

void VehicleInterruptionList::setWagen(int wagId)
{
    m_wagen = wagId;
    store().setFilter(QStringLiteral("obw_wag_id = :wagen"), {{QStringLiteral(":wagen"), wagId}});
    Openen();
}

QVariantMap VehicleInterruptionList::newRow() const
{
    return newVehicleInterruption(m_wagen, m_userId, QDate::currentDate());
}

TFonderbrekingenWagens::TFonderbrekingenWagens(platform::Db &db, int company, int userId, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Onderbrekingen inzetbaarheid wagens"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    list = new VehicleInterruptionList(db, company, userId, this);
    layout->addWidget(list);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(900, 500);
}

void TFonderbrekingenWagens::setWagen(int wagId)
{
    wagen = wagId;
    list->setWagen(wagId);
}

} // namespace fleet
