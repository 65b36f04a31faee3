#pragma once

#include <platform/db.h>

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace shell {

// The kinds of setting control; each stores one property in the settings file.
enum class SettingKind { Check, Text, Password, Choice, Number, Date };

// One setting of the workstation: a control of the settings form, named as the setting.
struct SettingDef {
    QString name;
    SettingKind kind = SettingKind::Check;
    QString page;
    QString caption;
    QVariant defaultValue;       // bool, QString, int (choice index or number), QDate
    bool stored = true;          // loaded from and saved to the settings file
    QStringList choices;         // Choice
    int minimum = 0;             // Number
    int maximum = 0;
    bool folder = false;         // an empty value in the file gets the default
};

// The pages of the settings form in their order.
const QStringList &settingPages();

// Every setting with its default for a program folder and a day (the card expiry date
// defaults to 31 December of the next year).
QList<SettingDef> settingDefinitions(const QString &programFolder, const QDate &today);

// The property a kind stores ("Checked", "Text", "ItemIndex", "Value", "Date") and the key
// of a setting in the settings file: name + "." + property.
QString storedProperty(SettingKind kind);
QString settingKey(const SettingDef &def);

// The current values of all settings, by name.
class WorkstationSettings {
public:
    WorkstationSettings() = default;
    WorkstationSettings(const QString &programFolder, const QDate &today);

    const QList<SettingDef> &definitions() const { return m_defs; }
    const SettingDef *definition(const QString &name) const;

    bool isOn(const QString &name) const { return value(name).toBool(); }
    QString text(const QString &name) const;   // never a null text
    int number(const QString &name) const { return value(name).toInt(); }   // also a choice's index
    QDate date(const QString &name) const { return value(name).toDate(); }
    QVariant value(const QString &name) const;
    void setValue(const QString &name, const QVariant &value);

    // Takes the stored entries of a settings file (key -> text). An entry that does not
    // parse keeps the setting's current value; an empty folder setting gets its default.
    void applyEntries(const QMap<QString, QString> &entries);
    // The stored settings as entries of the settings file.
    QMap<QString, QString> entries() const;

private:
    QList<SettingDef> m_defs;
    QMap<QString, QVariant> m_values;
};

// The form whose name the settings file keeps the settings under.
inline const QString kSettingsFormName = QStringLiteral("FInstellingen");

// The database engine chosen on the page "Database".
enum { kEngineSQLite = 0, kEnginePostgreSQL = 1 };

// Where the connection goes, from the settings; nothing when there is nothing to connect to
// (a PostgreSQL server left empty), so the connect ends silently.
std::optional<platform::DbSettings> connectionSettings(const WorkstationSettings &settings);

// The administrations of the list file ZRMulticentrales.txt: BDR1..BDR5 captions and
// BDR1PATH..BDR5PATH settings files; one is offered only when both values are filled.
struct Administration {
    int number = 0;
    QString caption;
    QString path;
};
QList<Administration> parseAdministrations(const QString &listText);

// Which settings file a start uses. The list-file case asks `choose` (the administration
// chooser), which returns the chosen path or an empty text; then no file is loaded.
struct SettingsFileChoice {
    QString path;          // empty: no file, the defaults stay
    QString missing;       // a .yos file the arguments named that is not there (the choice went on without it)
};
SettingsFileChoice chooseSettingsFile(const QString &programFolder, const QStringList &arguments,
                                      const std::function<QString(const QList<Administration> &)> &choose);

// The file of a named configuration: YOS/<name trimmed and lower-cased>.yos; empty for an empty name.
QString namedConfigurationPath(const QString &programFolder, const QString &name);

} // namespace shell
