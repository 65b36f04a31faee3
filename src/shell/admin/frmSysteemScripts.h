#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QDateTimeEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace shell::admin {

// "Onderhoud systeemscripts": the scripts that the database side runs on their schedule (the
// job "Systeemscripts"); the window keeps them and shows what the runs wrote.
class TFSysteemScripts final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFSysteemScripts(platform::Db &db, QWidget *parent = nullptr);

    bool openen();
    bool sluiten();
    void VerwijderScript();

    QTabWidget *pages = nullptr;
    QPlainTextEdit *ScriptEditor = nullptr;
    QPushButton *BtnVerwijder = nullptr;
    QPushButton *BtnAfsluiten = nullptr;

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool confirmDelete() override;

private:
    void showScript();
    bool m_showing = false;
};

// Shows the window modally over `parent`.
void showSystemScripts(platform::Db &db, QWidget *parent);

} // namespace shell::admin

extern QPointer<shell::admin::TFSysteemScripts> FSysteemScripts;
