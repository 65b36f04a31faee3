#include "constants.h"

#include <platform/db.h>
#include <platform/utils/colorutils.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace shell {

namespace {

const char *counterColumn(Counter counter)
{
    switch (counter) {
    case Counter::Order: return "con_ordernummer";
    case Counter::Invoice: return "con_factuurnummer";
    case Counter::Quote: return "con_offertenummer";
    case Counter::FuneralOrder: return "con_rouworder";
    }
    Q_ASSERT(false);
    return "con_ordernummer";
}

} // namespace

void ensureConstantsRow(platform::Db &db, int company)
{
    db.exec(QStringLiteral("insert into constanten (con_bdr_id) values (:bdr) on conflict (con_bdr_id) do nothing"),
            {{QStringLiteral(":bdr"), company}});
}

QVariantMap constantsRow(platform::Db &db, int company)
{
    QSqlQuery q = db.exec(QStringLiteral("select * from constanten where con_bdr_id = :bdr"),
                          {{QStringLiteral(":bdr"), company}});
    QVariantMap row;
    if (q.next()) {
        const QSqlRecord record = q.record();
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i).toLower(), q.value(i));
    }
    return row;
}

int nextNumber(platform::Db &db, int company, Counter counter, int count)
{
    const QString column = QString::fromLatin1(counterColumn(counter));
    const QString sql = QStringLiteral("update constanten set %1 = coalesce(%1, 0) + :count where con_bdr_id = :bdr"
                                       " returning %1")
                            .arg(column);
    const QVariantMap binds{{QStringLiteral(":bdr"), company}, {QStringLiteral(":count"), count}};
    // One statement in the usual case; a company without its row gets one first.
    if (const QVariant n = db.scalar(sql, binds); n.isValid())
        return n.toInt();
    ensureConstantsRow(db, company);
    return db.updateReturning(sql, binds).toInt();
}

ComplaintCategory newComplaintCategory(int company)
{
    ComplaintCategory c;
    c.klp_bdr_id = company;
    return c;
}

QString checkComplaintCategory(const ComplaintCategory &category)
{
    if (category.klp_id == 0)
        return QStringLiteral("Voer een geldige ID in en probeer opnieuw");
    if (category.klp_omschrijving.isEmpty())
        return QStringLiteral("Voer een omschrijving in en probeer opnieuw");
    if (category.klp_ontvanger == 0)
        return QStringLiteral("Voer een geldige verantwoordelijke in en probeer opnieuw");
    return {};
}

void storeComplaintCategory(platform::Db &db, const ComplaintCategory &c)
{
    db.exec(db.dialect().upsert(QStringLiteral("klachtenportaal"),
                                {QStringLiteral("klp_bdr_id"), QStringLiteral("klp_id")},
                                {QStringLiteral("klp_omschrijving"), QStringLiteral("klp_link"),
                                 QStringLiteral("klp_actief"), QStringLiteral("klp_ontvanger")}),
            {{QStringLiteral(":klp_bdr_id"), c.klp_bdr_id},
             {QStringLiteral(":klp_id"), c.klp_id},
             {QStringLiteral(":klp_omschrijving"), c.klp_omschrijving},
             {QStringLiteral(":klp_link"), c.klp_link},
             {QStringLiteral(":klp_actief"), c.klp_actief},
             {QStringLiteral(":klp_ontvanger"), c.klp_ontvanger}});
}

QColor colourOf(const QString &hex)
{
    return hex.isEmpty() ? QColor(Qt::white) : platform::ZorvanHexToTColor(hex);
}

QString mapCentreText(double latitude, double longitude)
{
    // QString::number never uses the locale, so the separator is always a point.
    return QString::number(latitude, 'g', 15) + QLatin1Char(',') + QString::number(longitude, 'g', 15);
}

GaragePostcode parseGaragePostcode(const QString &postcode, const QString &houseNumber)
{
    QString text = postcode.toUpper();
    text.remove(QLatin1Char(' '));
    GaragePostcode p;
    p.digits = text.left(4);
    p.letters = text.mid(4, 2);
    bool ok = false;
    const int number = houseNumber.trimmed().toInt(&ok);
    p.number = ok ? number : 0;
    return p;
}

} // namespace shell
