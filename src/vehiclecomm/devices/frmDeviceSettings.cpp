#include "frmDeviceSettings.h"

#include <platform/db.h>
#include <platform/lookup.h>
#include <platform/ui/formkit.h>

namespace vehiclecomm {

QPointer<TFDeviceSettings> FGobox;
QPointer<TFDeviceSettings> FQIM;

namespace {

struct Setting {
    const char *column;   // after the prefix
    const char *caption;
    QList<QPair<int, const char *>> choices;
};

const QList<Setting> &settings()
{
    static const QList<Setting> list{
        {"taximeter", "Taximeter indicator", {{0, "Niet beschikbaar"}, {1, "Beschikbaar stellen"}}},
        {"ontvangstbewijs", "Bon layout", {{0, "00"}, {1, "01"}, {2, "02"}, {3, "03"}, {4, "04"}, {5, "05"}, {6, "06"}}},
        {"betaalinfo", "Betaalinformatie vragen", {{0, "Niet vragen"}, {1, "Bij aanvang rit"}, {4, "Bij einde rit"}}},
        {"printinfo", "Printer menu tonen", {{0, "Niet vragen"}, {1, "Bij aanvang rit"}, {2, "Bij einde rit"}}},
        {"autoprint", "Automatisch printen",
         {{0, "Niet automatisch printen"}, {1, "Printen bij aanvang rit"}, {2, "Printen bij einde rit"}}},
        {"reserved1", "Passagiers vragen", {{0, "Niet vragen"}, {1, "Bij aanvang rit"}, {2, "Bij einde rit"}}},
        {"reserved2", "Vragen om bon", {{0, "Niet vragen"}, {1, "Bij aanvang rit"}, {2, "Bij einde rit"}}},
    };
    return list;
}

} // namespace

const DeviceSettingsKind &goboxSettings()
{
    static const DeviceSettingsKind kind{QStringLiteral("goboxinstellingen"), QStringLiteral("gobox_"),
                                         QStringLiteral("Gobox"), QStringLiteral("FGobox"), 1};
    return kind;
}

const DeviceSettingsKind &qimSettings()
{
    static const DeviceSettingsKind kind{QStringLiteral("qiminstellingen"), QStringLiteral("qim_"), QStringLiteral("QIM"),
                                         QStringLiteral("FQIM"), 2};
    return kind;
}

QString deviceChoice(const DeviceSettingsKind &kind, int value)
{
    return QStringLiteral("%1").arg(value, kind.digits, 10, QLatin1Char('0'));
}

QVariantMap newDeviceSettingsRow(const DeviceSettingsKind &kind, int company)
{
    QVariantMap row{{kind.prefix + QStringLiteral("bdr_id"), company}, {kind.prefix + QStringLiteral("rc"), 0}};
    for (const Setting &s : settings())
        row.insert(kind.prefix + QString::fromLatin1(s.column), deviceChoice(kind, 0));
    return row;
}

TFDeviceSettings::TFDeviceSettings(platform::Db &db, int company, const DeviceSettingsKind &kind, QWidget *parent)
    : MaintenanceForm(db, {kind.table, kind.prefix + QStringLiteral("id"), kind.prefix + QStringLiteral("bdr_id"),
                           kind.prefix + QStringLiteral("vor_id, ") + kind.prefix + QStringLiteral("id")},
                      company, kind.caption, platform::MaintenanceOptions{.search = false}, parent),
      m_kind(kind), m_company(company)
{
    setObjectName(kind.objectName);
    const QString vor = kind.prefix + QStringLiteral("vor_id");
    addField(platform::lookupField(vor, QStringLiteral("Vervoersvorm"), [&db] {
        return platform::readLookup(db, QStringLiteral("select vor_id, vor_omschrijving from vervoersvormen"
                                                       " order by vor_omschrijving"));
    }));
    for (const Setting &s : settings()) {
        QList<QPair<QVariant, QString>> choices;
        for (const auto &[value, text] : s.choices)
            choices.append({deviceChoice(kind, value), QString::fromUtf8(text)});
        addField(platform::choice(kind.prefix + QString::fromLatin1(s.column), QString::fromUtf8(s.caption), choices));
    }
    addField(platform::choice(kind.prefix + QStringLiteral("rc"), QStringLiteral("Betaalwijze vragen"),
                              {{0, QStringLiteral("Niet op rekening")}, {1, QStringLiteral("Op rekening")}}));
    setColumns({{vor, QStringLiteral("Vervoer"), {}}});
    Openen();
}

std::optional<platform::StoreRefusal> TFDeviceSettings::checkRow(QVariantMap &row)
{
    const QVariant vor = row.value(m_kind.prefix + QStringLiteral("vor_id"));
    // The look-up's empty choice holds 0.
    if (vor.isNull() || vor.toString().trimmed().isEmpty() || vor.toString() == QStringLiteral("0"))
        return platform::StoreRefusal{QStringLiteral("Selecteer een vervoersvorm en probeer opnieuw"),
                                      platform::MessageKind::Warning, QStringLiteral("Waarschuwing")};
    return std::nullopt;
}

} // namespace vehiclecomm
