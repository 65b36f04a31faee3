#include "frmKilometers.h"

#include <platform/ui/dbgridobj.h>

#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

intake::TFKilometers *FKilometers = nullptr;

namespace intake {

TFKilometers::TFKilometers(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db, {QStringLiteral("vastekilometers"), QStringLiteral("vki_id"), QStringLiteral("vki_bdr_id"),
                           QStringLiteral("vki_zoeksleutel")},
                      company, QStringLiteral("Kilometers"), {}, parent)
{
    using platform::FieldSpec;
    PostcodeVan = qobject_cast<QLineEdit *>(addField(platform::textField("vki_postcode_van", "Postcode vanaf", 10)));
    PostcodeNaar = qobject_cast<QLineEdit *>(addField(platform::textField("vki_postcode_naar", "Postcode naar", 10)));
    Kilometers = qobject_cast<QDoubleSpinBox *>(
        addField({QStringLiteral("vki_kilometers"), QStringLiteral("Kilometers"), FieldSpec::Decimal}));
    Kilometers->setRange(0, 99999.99);
    Minuten = qobject_cast<QSpinBox *>(
        addField({QStringLiteral("vki_minuten"), QStringLiteral("Reistijd in minuten"), FieldSpec::Integer}));
    Minuten->setRange(0, 99999);
    setColumns({{QStringLiteral("vki_zoeksleutel"), QStringLiteral("Postcodes"), {}},
                {QStringLiteral("vki_kilometers"), QStringLiteral("KM"),
                 [](const platform::RecordView &row) -> QVariant {
                     return QLocale().toString(row.value(QStringLiteral("vki_kilometers")).toDouble(), 'f', 2);
                 }},
                {QStringLiteral("vki_minuten"), QStringLiteral("Minuten"), {}}});
    setSearch(QStringLiteral("vki_zoeksleutel"), QStringLiteral("Voer de postcode combinatie in"));
    // The two postcodes of a key stand whole; the figures take what they show.
    QHeaderView *header = grid()->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
}

TFKilometers::~TFKilometers()
{
    if (FKilometers == this)
        FKilometers = nullptr;
}

std::optional<platform::StoreRefusal> TFKilometers::checkRow(QVariantMap &row)
{
    for (const char *field : {"vki_postcode_van", "vki_postcode_naar"}) {
        const QString key = QLatin1String(field);
        row.insert(key, row.value(key).toString().toUpper().remove(QLatin1Char(' ')));
    }
    if (row.value(QStringLiteral("vki_postcode_van")).toString().isEmpty()
        || row.value(QStringLiteral("vki_postcode_naar")).toString().isEmpty())
        return platform::StoreRefusal{QStringLiteral("Controleer de ingevoerde postcodes van / naar")};
    return std::nullopt;
}

} // namespace intake
