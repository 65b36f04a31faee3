#pragma once

// "Onderhoud handelingen": the catalogue of funeral actions, with their follow-up actions, extra
// articles and forms; and "Onderhoud formulieren": the forms themselves.
#include <platform/ui/maintenanceform.h>

#include <QDialog>
#include <QPointer>

namespace orders::funeral {

// The forms linked to the selected action ("Standaard formulieren").
class TFActieFormulieren final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFActieFormulieren(platform::Db &db, QWidget *parent = nullptr);
    // Lists the forms of an action (0: none, nothing can be added).
    void setAction(int racId);

protected:
    QVariantMap newRow() const override;
    bool mayInsert() override { return m_action > 0; }
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool confirmDelete() override;

private:
    int m_action = 0;
};

// The actions.
class TFHandelingenLijst final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFHandelingenLijst(platform::Db &db, int company, QWidget *parent = nullptr);
    TFActieFormulieren *Formulieren = nullptr;

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool confirmDelete() override;
};

class TFHandelingen final : public QDialog {
    Q_OBJECT
public:
    TFHandelingen(platform::Db &db, int company, QWidget *parent = nullptr);
    TFHandelingenLijst *Lijst = nullptr;
};

// The forms: a report layout or a PDF file each.
class TFRouwFormilierenLijst final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit TFRouwFormilierenLijst(platform::Db &db, QWidget *parent = nullptr);
    // "??": the form's file.
    void ZoekenFormulier();

protected:
    QVariantMap newRow() const override;
    bool confirmDelete() override;
};

class TFRouwFormilieren final : public QDialog {
    Q_OBJECT
public:
    TFRouwFormilieren(platform::Db &db, QWidget *parent = nullptr);
    TFRouwFormilierenLijst *Lijst = nullptr;
};

} // namespace orders::funeral

extern QPointer<orders::funeral::TFHandelingen> FHandelingen;
extern QPointer<orders::funeral::TFRouwFormilieren> FRouwFormilieren;
