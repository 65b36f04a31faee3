#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

#include <array>

namespace platform { class Db; }

namespace vehiclecomm {

// The options of the zone screen: the first seven each keep one vehicle state in the
// queues; the eighth shows the map.
constexpr int kZoneOptions = 8;
const QStringList &zoneOptionCaptions();
using ZoneOptions = std::array<bool, kZoneOptions>;

// One vehicle waiting in a zone, in its order of arrival.
struct ZoneEntry {
    int zone = 0, wag_id = 0, wag_kavri = 0;
    QString lsn_actie;
};
// The company's open trip sheets in a zone, by zone and time of arrival.
QList<ZoneEntry> readZoneQueue(platform::Db &db, int company, const ZoneOptions &options);

// The zone names file: "number=name" lines.
QList<QPair<QString, QString>> loadZoneNames(const QString &file);
void saveZoneNames(const QString &file, const QList<QPair<QString, QString>> &names);

// The queue grid: a column per zone headed by its name (or number), its vehicles below in
// arrival order; at least two rows. A refill of the same shape changes cells in place.
class ZoneQueueModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setQueue(const QList<ZoneEntry> &entries, const QMap<QString, QString> &names);

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : std::max(1, int(m_columns.size())); }
    QVariant data(const QModelIndex &index, int role) const override;

    struct Column {
        QString heading;
        QList<ZoneEntry> vehicles;
    };
    const QList<Column> &columns() const { return m_columns; }

private:
    QList<Column> m_columns;
    int m_rows = 2;
};

// The cell colours of a vehicle state's first letter; invalid: not coloured.
QPair<QColor, QColor> zoneCellColours(const QString &lsn_actie);

} // namespace vehiclecomm
