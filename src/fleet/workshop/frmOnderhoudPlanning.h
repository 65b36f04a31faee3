#pragma once

#include "../fleetui.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QTabWidget;
class QTableWidget;

namespace platform { class Db; }

namespace fleet {

// What the workshop forms take of the session.
struct WorkshopContext {
    int company = 0, user = 0, payTermDays = 0;
    QString programFolder;
};

// "Planning": the company's maintenance jobs per month and year; planning, signing off (with
// the next service), deleting, the work order and its parts list, the paying debtor and the
// pro-forma invoice.
class TFOnderhoudPlanning final : public ModuleWindow {
    Q_OBJECT
public:
    TFOnderhoudPlanning(platform::Db &db, WorkshopContext context, QWidget *parent = nullptr);

    void Openen();
    void Sluiten();
    int rowCount() const { return int(m_rows.size()); }
    const QVariantMap &row(int i) const { return m_rows[i]; }
    int currentJob() const { return m_jobId; }
    bool locate(int jobId);
    bool editing() const { return m_editing; }
    RecordEditors *fields() const { return m_fields; }

    void Inplannen();
    void Wijzigen();
    bool Afmelden();
    bool Opslaan();
    void Annuleren();
    bool Verwijderen();
    void Zoeken(int variant);   // 0 aanmaakdatum, 1 afmelddatum, 2 wagen, 3 kenteken
    void Details();
    void Werkbon();
    void Onderdelen();
    bool Factuur();
    void BetalendeInstantie();

    YearMonthTabs *tabs = nullptr;
    QTabWidget *pages = nullptr;
    QTableWidget *grid = nullptr;
    QWidget *PageOnderhoud = nullptr;
    QLabel *Debiteur = nullptr;
    QPushButton *BtnInplannen = nullptr, *BtnWijzigen = nullptr, *BtnAfmelden = nullptr, *BtnVerwijderen = nullptr;
    QPushButton *BtnDetails = nullptr, *BtnWerkbon = nullptr, *BtnOnderdelen = nullptr, *BtnFactuur = nullptr;
    QPushButton *BtnOpslaan = nullptr;

private:
    void showList();
    void rowChanged();
    void loadJob(int jobId);
    void updateButtons();
    void kindChosen(bool next);

    platform::Db &m_db;
    WorkshopContext m_context;
    QString m_orderBy;
    QList<QVariantMap> m_rows;
    RecordEditors *m_fields = nullptr;
    QVariantMap m_job;       // the job as stored (empty while a new one is planned)
    int m_jobId = 0;
    bool m_editing = false;  // the page "Onderhoud" holds changes
    bool m_inserting = false;
    bool m_signingOff = false;   // "Afmelden" waits for the save
};

// "Details onderhoud": the tasks of a job's kind.
class TFDetailsOnderhoud final : public QDialog {
    Q_OBJECT
public:
    TFDetailsOnderhoud(platform::Db &db, int company, int kindId, QWidget *parent = nullptr);
    QTableWidget *grid = nullptr;
};

} // namespace fleet

extern QPointer<fleet::TFOnderhoudPlanning> FOnderhoudPlanning;
