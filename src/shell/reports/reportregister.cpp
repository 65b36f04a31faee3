#include "reportregister.h"

#include <platform/db.h>

#include <QDir>
#include <QFileInfo>

namespace shell {

const QList<ReportGroup> &reportGroups()
{
    static const QList<ReportGroup> groups = {
        {1, QStringLiteral("Debiteuren"), QStringLiteral("Debiteuren"), QStringLiteral("rei")},
        {2, QStringLiteral("Personeel"), QStringLiteral("Personeel"), QStringLiteral("chf")},
        {3, QStringLiteral("Wagens"), QStringLiteral("Wagens"), QStringLiteral("wag")},
        {4, QStringLiteral("Ritstaten"), QStringLiteral("Ritstaten"), QStringLiteral("lsn")},
        {5, QStringLiteral("Diensten"), QStringLiteral("Diensten"), QStringLiteral("uur")},
        {6, QStringLiteral("Ritten (planning)"), QStringLiteral("Planning"), QStringLiteral("pla")},
        {7, QStringLiteral("Ritten (historie)"), QStringLiteral("Historie"), QStringLiteral("his")},
        {8, QStringLiteral("Facturen / orders"), QStringLiteral("Facturen"), QStringLiteral("ord")},
        {9, QStringLiteral("Uurroosters"), QStringLiteral("Uurroosters"), QStringLiteral("roo")},
        {10, QStringLiteral("Overige rapporten"), QStringLiteral("Overig"), QString()},
        {11, QStringLiteral("Exporteren"), QStringLiteral("Export"), QStringLiteral("exp")},
        {12, QStringLiteral("Transparantie"), QStringLiteral("Transparantie"), QStringLiteral("tra")},
        {13, QStringLiteral("Rouwvervoer"), QStringLiteral("Rouwvervoer"), QStringLiteral("rou")},
        {14, QStringLiteral("Koerierdienst"), QStringLiteral("Koerier"), QStringLiteral("koe")},
        {15, QStringLiteral("Leveranciers"), QStringLiteral("Leveranciers"), QStringLiteral("lev")},
    };
    return groups;
}

int groupOfCode(const QString &code)
{
    for (const ReportGroup &g : reportGroups())
        if (!g.code.isEmpty() && g.code.compare(code, Qt::CaseInsensitive) == 0)
            return g.rap_soort;
    return 10;
}

std::optional<StandardLayoutName> parseStandardLayoutName(const QString &baseName)
{
    if (baseName.size() < 8 || baseName.left(3).toLower() != u"zrv" || baseName.at(7) != u'_')
        return std::nullopt;
    StandardLayoutName name;
    name.rap_soort = groupOfCode(baseName.mid(4, 3));
    name.description = baseName.mid(8).replace(u'_', u' ');
    return name;
}

QString pdfReportCaption(const QString &fileName)
{
    QString caption = QFileInfo(fileName).completeBaseName();
    caption.replace(QLatin1String("zrv_pdf_"), QString());
    return caption.replace(u'_', u' ');
}

namespace {

ReportRow rowFrom(const QSqlQuery &q)
{
    ReportRow r;
    r.rap_id = q.value(0).toInt();
    r.rap_omschrijving = q.value(1).toString();
    r.rap_locatie = q.value(2).toString();
    r.rap_bdr_id = q.value(3).toInt();
    r.rap_soort = q.value(4).toInt();
    return r;
}

const char *const kColumns = "select rap_id, rap_omschrijving, rap_locatie, rap_bdr_id, rap_soort from rapportenbeheer";

} // namespace

QList<ReportRow> reportRows(platform::Db &db, int company, int soort)
{
    QString sql = QLatin1String(kColumns) + QLatin1String(" where rap_bdr_id = :bedrijf");
    QVariantMap binds{{QStringLiteral(":bedrijf"), company}};
    if (soort > 0) {
        sql += QLatin1String(" and rap_soort = :soort");
        binds.insert(QStringLiteral(":soort"), soort);
    }
    sql += QLatin1String(" order by rap_omschrijving, rap_id");
    QSqlQuery q = db.exec(sql, binds);
    QList<ReportRow> rows;
    while (q.next())
        rows << rowFrom(q);
    return rows;
}

std::optional<ReportRow> reportRow(platform::Db &db, int rap_id)
{
    QSqlQuery q = db.exec(QLatin1String(kColumns) + QLatin1String(" where rap_id = :rapport"),
                          {{QStringLiteral(":rapport"), rap_id}});
    if (!q.next())
        return std::nullopt;
    return rowFrom(q);
}

QString checkReportRow(const ReportRow &row)
{
    if (row.rap_omschrijving.trimmed().isEmpty())
        return QStringLiteral("Voer een geldige omschrijving in voor het rapport");
    return {};
}

int insertReport(platform::Db &db, const ReportRow &row)
{
    return int(db.insert(QStringLiteral("insert into rapportenbeheer (rap_omschrijving, rap_locatie, rap_bdr_id, rap_soort)"
                                        " values (:omschrijving, :locatie, :bedrijf, :soort) returning rap_id"),
                         {{QStringLiteral(":omschrijving"), row.rap_omschrijving},
                          {QStringLiteral(":locatie"), row.rap_locatie},
                          {QStringLiteral(":bedrijf"), row.rap_bdr_id},
                          {QStringLiteral(":soort"), row.rap_soort}}));
}

void updateReport(platform::Db &db, const ReportRow &row)
{
    db.exec(QStringLiteral("update rapportenbeheer set rap_omschrijving = :omschrijving, rap_locatie = :locatie,"
                           " rap_soort = :soort where rap_id = :id"),
            {{QStringLiteral(":omschrijving"), row.rap_omschrijving},
             {QStringLiteral(":locatie"), row.rap_locatie},
             {QStringLiteral(":soort"), row.rap_soort},
             {QStringLiteral(":id"), row.rap_id}});
}

void deleteReport(platform::Db &db, int rap_id)
{
    db.exec(QStringLiteral("delete from rapportenbeheer where rap_id = :id"), {{QStringLiteral(":id"), rap_id}});
}

int importStandardLayouts(platform::Db &db, int company, const QString &folder, bool removeFirst)
{
    platform::Transaction tx(db);
    if (removeFirst) {
        // Compared here rather than with LIKE, where "_" would match any character.
        for (const ReportRow &row : reportRows(db, company))
            if (row.rap_locatie.contains(QLatin1String("zrv_")))
                deleteReport(db, row.rap_id);
    }
    int added = 0;
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.qr3")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        const std::optional<StandardLayoutName> name = parseStandardLayoutName(file.completeBaseName());
        if (!name)
            continue;
        const QString path = file.absoluteFilePath();
        if (db.scalar(QStringLiteral("select count(*) from rapportenbeheer where rap_locatie = :locatie"),
                      {{QStringLiteral(":locatie"), path}})
                .toInt() > 0)
            continue;
        insertReport(db, ReportRow{0, name->description, path, company, name->rap_soort});
        ++added;
    }
    tx.commit();
    return added;
}

} // namespace shell
