#include "frmPuntenOverzicht.h"

#include <platform/ui/logo.h>

#include <QDateTime>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<personnel::TFPuntenOverzicht> FPuntenOverzicht;

namespace personnel {

PointsLedger::PointsLedger(platform::Db &db, int chauffeur, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("chauffeurspunten"), QStringLiteral("chp_id"), QString(),
                       QStringLiteral("chp_datum desc, chp_id desc")},
                      0, QStringLiteral("Puntenoverzicht chauffeur"),
                      {.window = false, .askBeforeDelete = false, .search = false}, parent),
      m_chauffeur(chauffeur)
{
    using platform::FieldSpec;
    addField(platform::field(FieldSpec::DateTime, "chp_datum", "Datum"));
    addField(platform::field(FieldSpec::ReadOnly, "chp_rit", "Rit"));
    addField(platform::field(FieldSpec::Integer, "chp_waarde", "Punten"));
    addField(platform::field(FieldSpec::Text, "chp_omschrijving", "Omschrijving", 50));
    setColumns(
        {{QStringLiteral("chp_datum"), QStringLiteral("Datum"),
          [](const platform::RecordView &r) {
              return r.value(QStringLiteral("chp_datum"))
                  .toDateTime()
                  .toString(QStringLiteral("dd-MM-yyyy hh:mm"));
          }},
         {QStringLiteral("chp_rit"), QStringLiteral("Rit"), {}},
         {QStringLiteral("chp_waarde"), QStringLiteral("Punten"),
          [](const platform::RecordView &r) {
              return QLocale(QLocale::Dutch).toString(r.value(QStringLiteral("chp_waarde")).toLongLong());
          }},
         {QStringLiteral("chp_omschrijving"), QStringLiteral("Omschrijving"), {}}});
    readAlso({QStringLiteral("chp_chf_id")});
    store().setFilter(QStringLiteral("chp_chf_id = :chf"), {{QStringLiteral(":chf"), chauffeur}});
    Openen();
}

QVariantMap PointsLedger::newRow() const
{
    return {{QStringLiteral("chp_datum"), QDateTime::currentDateTime()},
            {QStringLiteral("chp_waarde"), 0},
            {QStringLiteral("chp_omschrijving"), QStringLiteral("Handmatig aangepast")},
            {QStringLiteral("chp_chf_id"), m_chauffeur}};
}

std::optional<platform::StoreRefusal> PointsLedger::checkRow(QVariantMap &row)
{
    // The ride is shown, never typed: a booking keeps the ride it was made for.
    row.remove(QStringLiteral("chp_rit"));
    row.insert(QStringLiteral("chp_chf_id"), m_chauffeur);
    return std::nullopt;
}

void PointsLedger::removeRow(const QVariant &key)
{
    store().writer().remove(key, {{QStringLiteral("chp_chf_id"), m_chauffeur}});
}

TFPuntenOverzicht::TFPuntenOverzicht(platform::Db &db, int chauffeur, QWidget *parent)
    : QDialog(parent), Chauffeur(chauffeur)
{
    setObjectName(QStringLiteral("FPuntenOverzicht"));
    setWindowTitle(QStringLiteral("Puntenoverzicht chauffeur"));
    resize(760, 480);
    auto *layout = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    ledger = new PointsLedger(db, Chauffeur, this);
    body->addWidget(ledger, 1);
    body->addWidget(platform::copyBasislogo(this), 0, Qt::AlignTop);
    layout->addLayout(body, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

} // namespace personnel
