#include "fixedaddresses.h"

#include "services.h"

#include <platform/db.h>
#include <platform/rowwriter.h>

namespace intake {

QStringList fixedAddressKinds()
{
    return {QStringLiteral("Algemeen / niet specifiek"),
            QStringLiteral("Cafe / Bistro"),
            QStringLiteral("Camping"),
            QStringLiteral("Hotel"),
            QStringLiteral("Museum"),
            QStringLiteral("Theater / Bioskoop"),
            QStringLiteral("Restaurant"),
            QStringLiteral("Station / Bushalte"),
            QStringLiteral("Windmolen"),
            QStringLiteral("Ziekenhuis / Medische instelling"),
            QStringLiteral("Haven / Terminal"),
            QStringLiteral("School"),
            QStringLiteral("Crematorium"),
            QStringLiteral("Kerk"),
            QStringLiteral("Mortuarium"),
            QStringLiteral("UItvaartverzorging"),
            QStringLiteral("Verzorgingshuis / Bejaardenhuis"),
            QStringLiteral("Begraafplaats")};
}

int nextFixedAddressCode(platform::Db &db, int company)
{
    return db.scalar(
                 QStringLiteral("select max(vas_code) as aantal from vasteadressen where vas_bdr_id = :b"),
                 {{QStringLiteral(":b"), company}})
               .toInt() +
           1;
}

namespace {
// Taking the highest code and writing the next one are one step per company: held until the
// transaction ends. SQLite has one writer at a time, and a write (even of no row) makes this
// transaction that writer before it reads the highest code; PostgreSQL lets writers run side
// by side, so an advisory lock of the company's codes serialises them.
void lockCodes(platform::Db &db, int company)
{
    if (db.engine() == platform::Engine::PostgreSQL)
        db.exec(QStringLiteral("select pg_advisory_xact_lock(hashtext('vasteadressen.vas_code'), :b)"),
                {{QStringLiteral(":b"), company}});
    else
        db.exec(QStringLiteral("update vasteadressen set vas_code = vas_code where 1 = 0"));
}
} // namespace

qint64 insertFixedAddress(platform::Db &db, int company, QVariantMap row)
{
    platform::Transaction tx(db);
    lockCodes(db, company);
    row.insert(QStringLiteral("vas_bdr_id"), company);
    row.insert(QStringLiteral("vas_code"), nextFixedAddressCode(db, company));
    row.remove(QStringLiteral("vas_id"));
    const qint64 id = platform::RowWriter(db, QStringLiteral("vasteadressen"), QStringLiteral("vas_id")).insert(row).toLongLong();
    tx.commit();
    return id;
}

QString fixedAddressRefusal(const QVariantMap &row)
{
    if (row.value(QStringLiteral("vas_code")).toInt() == 0)
        return QStringLiteral("Voer een geldige identificatie in en probeer opnieuw");
    if (row.value(QStringLiteral("vas_opmerking")).toString().isEmpty())
        return QStringLiteral("Voer geldige omschrijving in en probeer opnieuw");
    return {};
}

QStringList poiFields(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field.trimmed();
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field.trimmed();
    return fields;
}

PoiImport importPoiLines(platform::Db &db, int company, const QStringList &lines,
                         const std::function<void(int)> &progress)
{
    PoiImport result;
    platform::Transaction tx(db);
    lockCodes(db, company);
    int n = nextFixedAddressCode(db, company) - 1;
    for (int i = 0; i < lines.size(); ++i) {
        ++n;
        const QStringList f = poiFields(lines[i]);
        const QString name = f.value(2);
        if (name.isEmpty()) {
            ++result.skipped;
        } else {
            db.exec(QStringLiteral(
                        "insert into vasteadressen (vas_bdr_id, vas_actief, vas_code, vas_land, vas_poi, "
                        "vas_groep,"
                        " vas_taxizone, vas_stad, vas_longitude, vas_latitude, vas_opmerking, vas_online)"
                        " values (:b, 1, :code, 'NL', 1, 0, 0, '', :lon, :lat, :name, 1)"),
                    {{QStringLiteral(":b"), company},
                     {QStringLiteral(":code"), n},
                     {QStringLiteral(":lon"), f.value(0).left(20)},
                     {QStringLiteral(":lat"), f.value(1).left(20)},
                     {QStringLiteral(":name"), name.left(50)}});
            ++result.stored;
        }
        if (progress)
            progress(i + 1);
    }
    tx.commit();
    return result;
}

GpsUpdate gpsUpdateFixedAddresses(platform::Db &db, int company, const QList<QVariantMap> &rows,
                                  GeoServices &geo, const std::function<void(int)> &pause,
                                  const std::function<void(int)> &progress)
{
    GpsUpdate result;
    // An empty answer must store an empty text, not NULL: the clean-up below looks for
    // streets of length 0.
    const auto clean = [](const QString &s, int width) {
        const QString v = QString(s).replace(QLatin1Char('\''), QLatin1Char(' ')).trimmed().left(width);
        return v.isNull() ? QString::fromLatin1("") : v;
    };
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantMap &row = rows[i];
        if (progress)
            progress(i + 1);
        const QString lat = row.value(QStringLiteral("vas_latitude")).toString();
        const QString lon = row.value(QStringLiteral("vas_longitude")).toString();
        if (row.value(QStringLiteral("vas_poi")).toInt() != 1 || lat.isEmpty() || lon.isEmpty() ||
            !row.value(QStringLiteral("vas_stad")).toString().isEmpty() ||
            !row.value(QStringLiteral("vas_straat")).toString().isEmpty())
            continue;
        const QString position = QString(lat).replace(QLatin1Char(','), QLatin1Char('.')) + QLatin1Char(',') +
                                 QString(lon).replace(QLatin1Char(','), QLatin1Char('.'));
        const TmyGoogleAddressRecordV3 a = geo.GoogleLatLongToORAddressXMLV3(position, QString());
        ++result.looked;
        if (geo.aborted()) {
            result.aborted = true;
            return result;
        }
        db.exec(
            QStringLiteral(
                "update vasteadressen set vas_straat = :s, vas_stad = :c, vas_postcode = :p, vas_nummer = :n"
                " where vas_id = :id and vas_bdr_id = :b"),
            {{QStringLiteral(":s"), clean(a.ThoroughfareName, 50)},
             {QStringLiteral(":c"), clean(a.LocalityName, 50)},
             {QStringLiteral(":p"), clean(a.PostalCodeNumber, 10)},
             {QStringLiteral(":n"), clean(a.StreetNumber, 10)},
             {QStringLiteral(":id"), row.value(QStringLiteral("vas_id"))},
             {QStringLiteral(":b"), company}});
        if (pause)
            pause(1000);
    }
    QSqlQuery q =
        db.exec(QStringLiteral("delete from vasteadressen where vas_poi = 1 and length(trim(vas_straat)) = 0"
                               " and vas_bdr_id = :b"),
                {{QStringLiteral(":b"), company}});
    result.deleted = q.numRowsAffected();
    return result;
}

} // namespace intake
