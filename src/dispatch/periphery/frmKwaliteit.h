#pragma once

#include <platform/ui/maintenanceform.h>

#include <QDialog>
#include <QPointer>

class QProgressBar;
class QTimer;

namespace platform { class Db; }

namespace dispatch {

// "Kwaliteits monitor": today's completed rides of the company against the quality norms of
// their ordering party and transport form, read again every minute while it is open.
class TFKwaliteitsmonitor final : public QDialog {
    Q_OBJECT
public:
    TFKwaliteitsmonitor(platform::Db &db, int company, QWidget *parent = nullptr);

    void refresh();

    QProgressBar *TT = nullptr;   // "Te laat toegewezen ritten"
    QProgressBar *TV = nullptr;   // "Te vroeg aangekomen bij de klant"
    QProgressBar *TL = nullptr;   // "Te laat aangekomen bij de klant"
    QTimer *Timer = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    platform::Db &m_db;
    int m_company;
};

// "Kwaliteitsnormen": the norms per ordering party and transport form, shared by all companies.
class TFKwaliteitsnormen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFKwaliteitsnormen(platform::Db &db, QWidget *parent = nullptr);

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool confirmDelete() override;
};

} // namespace dispatch

extern QPointer<dispatch::TFKwaliteitsmonitor> FKwaliteitsmonitor;
extern QPointer<dispatch::TFKwaliteitsnormen> FKwaliteitsnormen;
