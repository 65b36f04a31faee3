#pragma once

// The workshop's reference windows: maintenance kinds with their ordered tasks, the tasks with
// their invoice data and parts, the parts, the workshops, and the twin damage and fault
// registers.
#include "workshop.h"

#include <platform/ui/maintenanceform.h>

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTableWidget;

namespace platform {
class IntField;
class ValueCombo;
class DecimalField;
} // namespace platform

namespace fleet {

// "Onderhoudsoorten": the company's maintenance kinds and the tasks of each in their order.
class TFOnderhoudSoorten final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFOnderhoudSoorten(platform::Db &db, int company, QWidget *parent = nullptr);

    // The task links of the current kind.
    void NieuweTaak();
    bool OpslaanTaak();
    void VerwijderenTaak();
    void showTasks();
    void moveToTask(int row);

    QTableWidget *Taken = nullptr;
    platform::IntField *Volgorde = nullptr;
    platform::ValueCombo *Taak = nullptr;
    QLabel *TaakToelichting = nullptr;

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool confirmDelete() override;
    void removeRow(const QVariant &key) override;

private:
    int m_company;
    QList<QVariantMap> m_tasks;
    int m_link = 0;        // the link being edited; 0 for a new one
    bool m_newLink = false;
};

// "Werkzaamheden": the company's tasks with their invoice data and the parts they need.
class TFOWerkzaamheden final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFOWerkzaamheden(platform::Db &db, int company, QWidget *parent = nullptr);

    void NieuwOnderdeel();
    void WijzigenOnderdeel();
    void VerwijderenOnderdeel();
    void showParts();

    QTableWidget *Onderdelen = nullptr;
    QPushButton *BtnWijzigenOnderdeel = nullptr, *BtnVerwijderenOnderdeel = nullptr;

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    void vatChosen();
    void articleChosen();
    int m_company;
    QList<QVariantMap> m_parts;
};

// "Onderhoud onderdeel": one part of a task and its count.
class TFOnderdeelWijzigen final : public QDialog {
    Q_OBJECT
public:
    TFOnderdeelWijzigen(platform::Db &db, int company, int taskId, int partLink, QWidget *parent = nullptr);
    bool Opslaan();
    platform::ValueCombo *Onderdeel = nullptr;
    platform::DecimalField *Aantal = nullptr;

private:
    platform::Db &m_db;
    int m_task, m_link;
};

// "Onderdelen": the company's parts.
class TFOnderdelen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFOnderdelen(platform::Db &db, int company, QWidget *parent = nullptr);

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
};

// "Werkplaatsen": the company's workshops.
class TFWerkplaatsen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFWerkplaatsen(platform::Db &db, int company, QWidget *parent = nullptr);
    // A double click on the street: the city's streets holding the typed text.
    void StraatZoeken();

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The damage ("Schades") and fault ("Storingen") registers.
class IncidentForm : public platform::MaintenanceForm {
    Q_OBJECT
public:
    IncidentForm(platform::Db &db, int company, const IncidentKind &kind, const QString &programFolder,
                 QWidget *parent = nullptr);
    void Afdrukken();
    void search() override;
    const IncidentKind &kind() const { return m_kind; }

protected:
    QVariantMap newRow() const override;
    bool mayInsert() override;
    bool confirmDelete() override;

private:
    const IncidentKind &m_kind;
    int m_company;
    QString m_programFolder;
    QHash<int, QVariantMap> m_vehicles;
};

class TFSchadeMeldingen final : public IncidentForm {
    Q_OBJECT
public:
    TFSchadeMeldingen(platform::Db &db, int company, const QString &programFolder, QWidget *parent = nullptr)
        : IncidentForm(db, company, damageReports(), programFolder, parent)
    {
        setObjectName(QStringLiteral("FSchadeMeldingen"));
    }
};

class TFStoring final : public IncidentForm {
    Q_OBJECT
public:
    TFStoring(platform::Db &db, int company, const QString &programFolder, QWidget *parent = nullptr)
        : IncidentForm(db, company, faultReports(), programFolder, parent)
    {
        setObjectName(QStringLiteral("FStoring"));
    }
};

} // namespace fleet

extern QPointer<fleet::TFOnderhoudSoorten> FOnderhoudSoorten;
extern QPointer<fleet::TFOWerkzaamheden> FOWerkzaamheden;
extern QPointer<fleet::TFOnderdelen> FOnderdelen;
extern QPointer<fleet::TFWerkplaatsen> FWerkplaatsen;
extern QPointer<fleet::TFSchadeMeldingen> FSchadeMeldingen;
extern QPointer<fleet::TFStoring> FStoring;
