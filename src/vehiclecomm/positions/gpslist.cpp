#include "gpslist.h"

#include <platform/db.h>

#include <QRegularExpression>

namespace vehiclecomm {

namespace {

const char *const kColumns[] = {"Actief", "Wagen", "Type", "Status", "Chauffeur", "Locatie / Omschrijving",
                                "Extra informatie", "", "Update", "Dienst"};

QString pointText(double v) { return QString::number(v, 'f', 6).remove(QRegularExpression(QStringLiteral("0+$"))).remove(QRegularExpression(QStringLiteral("\\.$"))); }

} // namespace

QString GpsVehicle::FakeTripMode() const
{
    const QString base = wag_statuscode.left(2) != QLatin1String("TT") ? QStringLiteral("Onbekend") : QStringLiteral(" ");
    static const QHash<QString, QString> texts{{QStringLiteral("K"), QStringLiteral("Klant ingestapt")},
                                               {QStringLiteral("L"), QStringLiteral("Loos gemeld")},
                                               {QStringLiteral("R"), QStringLiteral("Bezig met route")},
                                               {QStringLiteral("B"), QStringLiteral("Beschikbaar")},
                                               {QStringLiteral("P"), QStringLiteral("Pauze")},
                                               {QStringLiteral("T"), QStringLiteral("Onderweg naar klant")}};
    return texts.value(lsn_actie, base);
}

QString GpsVehicle::positionText() const { return pointText(wag_latitude) + QLatin1Char(',') + pointText(wag_longitude); }

QList<GpsVehicle> readGpsVehicles(platform::Db &db, int company, const GpsFilter &f, bool withRoute)
{
    QString sql = QStringLiteral("select wag_id, wag_kavri, wag_gps, coalesce(lsn_id, 0), wag_zoeker, wag_kenteken,"
                                 " wag_statuscode, coalesce(lsn_actie, 'B'), coalesce(chf_zoeknaam, ''), %1,"
                                 " wag_locatie1, wag_locatie2, wag_locatie3, wag_latitude, wag_longitude, wag_gps_datum"
                                 " from wagens %2 join ritstaten on lsn_wag_id = wag_id and lsn_status = 0 %3"
                                 " left join chauffeurs on chf_id = lsn_chf_id"
                                 " where wag_latitude <> 0 and wag_longitude <> 0")
                      .arg(withRoute ? QStringLiteral("coalesce(pla_ophstraat, '') || ' ' || coalesce(pla_ophstad, '') || ' > '"
                                                      " || coalesce(pla_besstraat, '') || ' ' || coalesce(pla_beststad, '')")
                                     : QStringLiteral("''"),
                           f.openServicesOnly ? QStringLiteral("inner") : QStringLiteral("left"),
                           withRoute ? QStringLiteral("left join planning on pla_id = lsn_rit") : QString());
    QVariantMap b{{QStringLiteral(":c"), company}};
    if (!f.status.isEmpty()) {
        sql += QStringLiteral(" and wag_statuscode = :status");
        b.insert(QStringLiteral(":status"), f.status);
    }
    if (f.hideStopped && f.status != QLatin1String("TT2"))
        sql += QStringLiteral(" and coalesce(wag_statuscode, '') <> 'TT2'");
    sql += QStringLiteral(" and wag_gps = 1 and wag_actief = 1");
    if (f.subcentrale > 0) {
        sql += QStringLiteral(" and wag_subcentrale = :sub");
        b.insert(QStringLiteral(":sub"), f.subcentrale);
    }
    if (!f.wagensoort.isEmpty()) {
        sql += QStringLiteral(" and wag_type = :soort");
        b.insert(QStringLiteral(":soort"), f.wagensoort);
    }
    sql += QStringLiteral(" and wag_bdr_id = :c order by wag_kavri");
    QList<GpsVehicle> rows;
    QSqlQuery q = db.read(sql, b);
    while (q.next()) {
        GpsVehicle v;
        v.wag_id = q.value(0).toInt();
        v.wag_kavri = q.value(1).toInt();
        v.wag_gps = q.value(2).toInt();
        v.lsn_id = q.value(3).toInt();
        v.wag_zoeker = q.value(4).toString();
        v.wag_kenteken = q.value(5).toString();
        v.wag_statuscode = q.value(6).toString();
        v.lsn_actie = q.value(7).toString();
        v.chf_zoeknaam = q.value(8).toString();
        v.Richting = q.value(9).toString();
        v.wag_locatie1 = q.value(10).toString();
        v.wag_locatie2 = q.value(11).toString();
        v.wag_locatie3 = q.value(12).toString();
        v.wag_latitude = q.value(13).toDouble();
        v.wag_longitude = q.value(14).toDouble();
        v.wag_gps_datum = q.value(15).toDateTime();
        rows.append(v);
    }
    return rows;
}

QStringList gpsStatusCodes(platform::Db &db, int company)
{
    QStringList codes;
    QSqlQuery q = db.read(QStringLiteral("select distinct wag_statuscode from wagens where wag_bdr_id = :c order by wag_statuscode"),
                          {{QStringLiteral(":c"), company}});
    while (q.next())
        if (!q.value(0).toString().trimmed().isEmpty())
            codes << q.value(0).toString();
    return codes;
}

QString mapColour(const QString &a)
{
    static const QHash<QString, QString> colours{{QStringLiteral("T"), QStringLiteral("00FFFF")}, {QStringLiteral("B"), QStringLiteral("99FF00")},
                                                 {QStringLiteral("R"), QStringLiteral("D80000")}, {QStringLiteral("L"), QStringLiteral("FFFF00")},
                                                 {QStringLiteral("P"), QStringLiteral("CC00FF")}, {QStringLiteral("E"), QStringLiteral("FF9966")}};
    return colours.value(a, QStringLiteral("52B552"));
}

CellColours gpsCellColours(const GpsVehicle &v, const QString &column, const QDateTime &now)
{
    if (column == QLatin1String("Status")) {
        static const QHash<QString, CellColours> c{{QStringLiteral("K"), {Qt::red, Qt::white}}, {QStringLiteral("L"), {Qt::yellow, Qt::black}},
                                                   {QStringLiteral("B"), {Qt::green, Qt::black}}, {QStringLiteral("T"), {Qt::blue, Qt::white}},
                                                   {QStringLiteral("P"), {QColor(0x800080), Qt::white}}};
        return c.value(v.lsn_actie, {Qt::white, Qt::black});
    }
    if (column == QLatin1String("Update") && v.wag_gps_datum < now.addSecs(-15 * 60) && v.wag_statuscode != QLatin1String("GESTOPT"))
        return {Qt::red, Qt::white};
    if (column == QLatin1String("Type")) {
        if (v.wag_statuscode == QLatin1String("TT1"))
            return {Qt::green, Qt::black};
        if (v.wag_statuscode == QLatin1String("TT2"))
            return {Qt::red, Qt::yellow};
        if (v.wag_statuscode == QLatin1String("TT3"))
            return {Qt::yellow, Qt::black};
    }
    if (column == QLatin1String("Wagen") && v.wag_statuscode == QLatin1String("TT3"))
        return {Qt::red, Qt::white};
    return {};
}

int toggleGpsSwitch(platform::Db &db, int company, int wagId)
{
    QVariantMap b{{QStringLiteral(":c"), company}};
    QString sql = QStringLiteral("update wagens set wag_gps = case when wag_gps = 0 then 1 else 0 end where wag_bdr_id = :c");
    if (wagId > 0) {
        sql += QStringLiteral(" and wag_id = :w");
        b.insert(QStringLiteral(":w"), wagId);
    }
    return db.exec(sql, b).numRowsAffected();
}

int setGpsSwitch(platform::Db &db, int company, bool on)
{
    return db.exec(QStringLiteral("update wagens set wag_gps = :on where wag_bdr_id = :c"),
                   {{QStringLiteral(":on"), on ? 1 : 0}, {QStringLiteral(":c"), company}})
        .numRowsAffected();
}

int geocodeVehicles(platform::Db &db, int company, const QList<GpsVehicle> &vehicles, const PositionGeocoder &reverse,
                    const std::function<void(int)> &progress)
{
    int written = 0;
    for (int i = 0; i < vehicles.size(); ++i) {
        if (progress)
            progress(i + 1);
        const GpsVehicle &v = vehicles[i];
        if (v.wag_statuscode.left(2) == QLatin1String("TT"))
            continue;
        const std::optional<QStringList> texts = reverse(v.positionText());
        if (!texts)
            continue;
        auto cut = [&texts](int i) { return texts->value(i).left(100).trimmed(); };
        written += db.exec(QStringLiteral("update wagens set wag_locatie1 = :a, wag_locatie2 = :b, wag_locatie3 = :p"
                                          " where wag_id = :w and wag_bdr_id = :c"),
                           {{QStringLiteral(":a"), cut(0)}, {QStringLiteral(":b"), cut(2)}, {QStringLiteral(":p"), cut(4)},
                            {QStringLiteral(":w"), v.wag_id}, {QStringLiteral(":c"), company}})
                       .numRowsAffected();
    }
    return written;
}

void GpsListModel::setVehicles(QList<GpsVehicle> vehicles, const QDateTime &now)
{
    m_now = now;
    bool same = vehicles.size() == m_rows.size();
    for (int i = 0; same && i < vehicles.size(); ++i)
        same = vehicles[i].wag_id == m_rows[i].wag_id;
    if (!same) {
        beginResetModel();
        m_rows = std::move(vehicles);
        endResetModel();
        return;
    }
    m_rows = std::move(vehicles);
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, columnCount() - 1));
}

int GpsListModel::rowOf(int wagId) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].wag_id == wagId)
            return i;
    return -1;
}

int GpsListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(std::size(kColumns)); }

QVariant GpsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return QString::fromUtf8(kColumns[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant GpsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const GpsVehicle &v = m_rows[index.row()];
    const QString column = QString::fromUtf8(kColumns[index.column()]);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return v.FakeGPS();
        case 1: return v.wag_kavri;
        case 2: return v.wag_statuscode;
        case 3: return v.FakeTripMode();
        case 4: return v.chf_zoeknaam;
        case 5: return v.wag_locatie1;
        case 6: return v.wag_locatie2;
        case 7: return v.wag_locatie3;
        case 8: return v.wag_gps_datum.toString(QStringLiteral("dd-MM HH:mm"));
        case 9: return v.FakeDienst();
        default: return {};
        }
    }
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
        const CellColours c = gpsCellColours(v, column, m_now);
        const QColor &colour = role == Qt::BackgroundRole ? c.background : c.text;
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    if (role == Qt::UserRole)
        return v.wag_id;
    return {};
}

} // namespace vehiclecomm
