#include "zonequeue.h"

#include <platform/atomicfile.h>
#include <platform/db.h>

#include <QFile>
#include <QTextStream>

namespace vehiclecomm {

const QStringList &zoneOptionCaptions()
{
    static const QStringList captions{QStringLiteral("Onderweg naar klant"), QStringLiteral("Onderweg naar bestemming"),
                                      QStringLiteral("Voertuig in pauze"), QStringLiteral("Verplaatsingen"),
                                      QStringLiteral("Vrije wagens"), QStringLiteral("Loos (wagens die loos gemeld zijn)"),
                                      QStringLiteral("Toegewezen aan route"), QStringLiteral("GPS kaart tonen")};
    return captions;
}

QList<ZoneEntry> readZoneQueue(platform::Db &db, int company, const ZoneOptions &options)
{
    static const char *const letters[] = {"T", "K", "P", "M", "B", "L", "R"};
    // The queues are those of the active company, as every other list of the program.
    QString sql = QStringLiteral("select lsn_taxizone, lsn_wag_id, lsn_actie, wag_kavri from ritstaten join wagens on"
                                 " wag_id = lsn_wag_id where lsn_status = 0 and lsn_taxizone <> 0 and lsn_bdr_id = :c");
    for (int i = 0; i < 7; ++i)
        if (!options[i])
            sql += QStringLiteral(" and coalesce(lsn_actie, '') <> '%1'").arg(QLatin1String(letters[i]));
    sql += QStringLiteral(" order by lsn_taxizone, lsn_taxizone_tijd");
    QList<ZoneEntry> rows;
    QSqlQuery q = db.read(sql, {{QStringLiteral(":c"), company}});
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(3).toInt(), q.value(2).toString()});
    return rows;
}

QList<QPair<QString, QString>> loadZoneNames(const QString &file)
{
    QList<QPair<QString, QString>> names;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            names.append({line.left(eq), line.mid(eq + 1)});
    }
    return names;
}

void saveZoneNames(const QString &file, const QList<QPair<QString, QString>> &names)
{
    QString text;
    for (const auto &n : names)
        text += n.first + u'=' + n.second + u'\n';
    if (const QString failure = platform::writeFileAtomically(file, text.toUtf8()); !failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
}

void ZoneQueueModel::setQueue(const QList<ZoneEntry> &entries, const QMap<QString, QString> &names)
{
    QList<Column> columns;
    int rows = 2;
    int zone = -1;
    for (const ZoneEntry &e : entries) {
        if (e.zone != zone) {
            zone = e.zone;
            const QString number = QString::number(zone);
            columns.append({names.contains(number) ? names.value(number) : number, {}});
        }
        columns.last().vehicles.append(e);
        rows = std::max(rows, int(columns.last().vehicles.size()) + 1);
    }
    const bool sameShape = rows == m_rows && std::max<qsizetype>(1, columns.size()) == std::max<qsizetype>(1, m_columns.size());
    if (!sameShape)
        beginResetModel();
    m_columns = std::move(columns);
    m_rows = rows;
    if (!sameShape)
        endResetModel();
    else
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

QPair<QColor, QColor> zoneCellColours(const QString &a)
{
    switch (a.isEmpty() ? char16_t(0) : a.at(0).unicode()) {
    case 'B': return {Qt::green, Qt::black};
    case 'K': return {Qt::red, Qt::white};
    case 'L': return {Qt::yellow, Qt::black};
    case 'M': return {Qt::gray, Qt::white};
    case 'P': return {QColor(0x800080), Qt::white};
    case 'R': return {Qt::black, Qt::white};
    case 'T': return {Qt::blue, Qt::white};
    default: return {};
    }
}

QVariant ZoneQueueModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const Column &c = m_columns[index.column()];
    if (index.row() == 0)
        return role == Qt::DisplayRole ? QVariant(c.heading) : role == Qt::TextAlignmentRole ? QVariant(Qt::AlignCenter) : QVariant();
    const int i = index.row() - 1;
    if (i >= c.vehicles.size())
        return {};
    const ZoneEntry &e = c.vehicles[i];
    switch (role) {
    case Qt::DisplayRole: return e.wag_kavri;
    case Qt::TextAlignmentRole: return QVariant(Qt::AlignCenter);
    case Qt::BackgroundRole: {
        const QColor b = zoneCellColours(e.lsn_actie).first;
        return b.isValid() ? QVariant(b) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor t = zoneCellColours(e.lsn_actie).second;
        return t.isValid() ? QVariant(t) : QVariant();
    }
    default: return {};
    }
}

} // namespace vehiclecomm
