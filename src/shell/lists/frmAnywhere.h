#pragma once

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QVariant>

class QComboBox;

namespace platform { class Db; }

namespace shell {

// The mobile app's settings of one company (table `anywhere`), shown modally from the
// company constants. "SLUITEN" keeps a change; closing the window otherwise drops it.
class TFAnywhere final : public QDialog {
    Q_OBJECT
public:
    TFAnywhere(platform::Db &db, int company, QWidget *parent = nullptr);
    QComboBox *editor(const QString &column) const { return m_editors.value(column); }
    void SluitenClick();

private:
    platform::Db &m_db;
    QVariant m_id;
    QMap<QString, QComboBox *> m_editors;
    QVariantMap m_shown;
};

} // namespace shell

extern QPointer<shell::TFAnywhere> FAnywhere;
