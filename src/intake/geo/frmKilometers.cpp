#include "frmKilometers.h"

#include <platform/db.h>
#include <platform/prompts.h>

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

intake::TFKilometers *FKilometers = nullptr;

namespace intake {

TFKilometers::TFKilometers(platform::Db &db, int company, QWidget *parent)
    : ListForm(db, QStringLiteral("Kilometers"), parent), m_company(company)
{
    PostcodeVan = new QLineEdit(this);
    PostcodeVan->setMaxLength(10);
    PostcodeNaar = new QLineEdit(this);
    PostcodeNaar->setMaxLength(10);
    Kilometers = new QDoubleSpinBox(this);
    Kilometers->setRange(0, 99999.99);
    Kilometers->setDecimals(2);
    Minuten = new QSpinBox(this);
    Minuten->setRange(0, 99999);
    detailLayout()->addRow(QStringLiteral("Postcode vanaf"), PostcodeVan);
    detailLayout()->addRow(QStringLiteral("Postcode naar"), PostcodeNaar);
    detailLayout()->addRow(QStringLiteral("Kilometers"), Kilometers);
    detailLayout()->addRow(QStringLiteral("Reistijd in minuten"), Minuten);
}

TFKilometers::~TFKilometers()
{
    if (FKilometers == this)
        FKilometers = nullptr;
}

QString TFKilometers::selectSql() const
{
    return QStringLiteral("select * from vastekilometers where vki_bdr_id = :b order by vki_zoeksleutel");
}

QVariantMap TFKilometers::selectBinds() const
{
    return {{QStringLiteral(":b"), m_company}};
}

QList<ListForm::Column> TFKilometers::columns() const
{
    return {{QStringLiteral("vki_zoeksleutel"), QStringLiteral("Postcodes")},
            {QStringLiteral("vki_kilometers"), QStringLiteral("KM")},
            {QStringLiteral("vki_minuten"), QStringLiteral("Minuten")}};
}

QString TFKilometers::gridText(const QString &field, const QVariant &value) const
{
    if (field == QLatin1String("vki_kilometers"))
        return QLocale().toString(value.toDouble(), 'f', 2);
    return value.toString();
}

void TFKilometers::showRow(const QVariantMap &row)
{
    PostcodeVan->setText(row.value(QStringLiteral("vki_postcode_van")).toString());
    PostcodeNaar->setText(row.value(QStringLiteral("vki_postcode_naar")).toString());
    Kilometers->setValue(row.value(QStringLiteral("vki_kilometers")).toDouble());
    Minuten->setValue(row.value(QStringLiteral("vki_minuten")).toInt());
}

QVariantMap TFKilometers::editedRow() const
{
    return {{QStringLiteral("vki_postcode_van"), PostcodeVan->text()},
            {QStringLiteral("vki_postcode_naar"), PostcodeNaar->text()},
            {QStringLiteral("vki_kilometers"), Kilometers->value()},
            {QStringLiteral("vki_minuten"), Minuten->value()}};
}

QVariantMap TFKilometers::newRow() const
{
    return {{QStringLiteral("vki_bdr_id"), m_company}};
}

bool TFKilometers::beforePost(QVariantMap &row)
{
    for (const char *field : {"vki_postcode_van", "vki_postcode_naar"}) {
        const QString key = QLatin1String(field);
        row.insert(key, row.value(key).toString().toUpper().remove(QLatin1Char(' ')));
    }
    if (row.value(QStringLiteral("vki_postcode_van")).toString().isEmpty() ||
        row.value(QStringLiteral("vki_postcode_naar")).toString().isEmpty()) {
        platform::warning(this, QStringLiteral("Controleer de ingevoerde postcodes van / naar"),
                          QStringLiteral("Controle gegevens"));
        return false;
    }
    return true;
}

QVariant TFKilometers::store(const QVariantMap &row, bool inserting)
{
    const QVariantMap binds{{QStringLiteral(":van"), row.value(QStringLiteral("vki_postcode_van"))},
                            {QStringLiteral(":naar"), row.value(QStringLiteral("vki_postcode_naar"))},
                            {QStringLiteral(":km"), row.value(QStringLiteral("vki_kilometers"))},
                            {QStringLiteral(":min"), row.value(QStringLiteral("vki_minuten"))},
                            {QStringLiteral(":b"), m_company}};
    if (inserting)
        return m_db.insert(
            QStringLiteral("insert into vastekilometers (vki_postcode_van, vki_postcode_naar, vki_kilometers,"
                           " vki_minuten, vki_bdr_id) values (:van, :naar, :km, :min, :b) returning vki_id"),
            binds);
    QVariantMap update = binds;
    update.insert(QStringLiteral(":id"), row.value(QStringLiteral("__key")));
    m_db.exec(
        QStringLiteral("update vastekilometers set vki_postcode_van = :van, vki_postcode_naar = :naar,"
                       " vki_kilometers = :km, vki_minuten = :min where vki_id = :id and vki_bdr_id = :b"),
        update);
    return row.value(QStringLiteral("__key"));
}

void TFKilometers::removeRow(const QVariant &key)
{
    m_db.exec(QStringLiteral("delete from vastekilometers where vki_id = :id and vki_bdr_id = :b"),
              {{QStringLiteral(":id"), key}, {QStringLiteral(":b"), m_company}});
}

} // namespace intake
