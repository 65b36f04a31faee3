#pragma once

#include "jobrunner.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
namespace platform { class Db; }

namespace databaseside {

class JobThread;

// "Databasetaken": the jobs of the database side for the active company, each with its last
// runs and what they made, found done and refused (the refusals' lines of the chosen run below),
// who runs them and how many days ahead rides are made; "Nu uitvoeren" runs the chosen job at
// once on a thread of its own, with its progress and "Annuleren".
class TFDatabasetaken final : public QDialog {
public:
    TFDatabasetaken(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFDatabasetaken() override;

    // The lists read again from the log.
    void Vernieuwen();
    void NuUitvoerenClick();
    void AnnulerenClick();
    void OpslaanClick();

    QTableWidget *Taken = nullptr;
    QTableWidget *Runs = nullptr;
    QPlainTextEdit *Meldingen = nullptr;
    QComboBox *Uitvoerder = nullptr;
    QSpinBox *Horizon = nullptr;
    QProgressBar *Voortgang = nullptr;
    QPushButton *BtnNuUitvoeren = nullptr;
    QPushButton *BtnAnnuleren = nullptr;

    // How many runs of a job the window lists.
    static constexpr int kRunsShown = 20;

protected:
    void reject() override;

private:
    QString currentJob() const;
    void showRuns();
    void showMessages();
    void runFinished();

    platform::Db &m_db;
    int m_company;
    QList<JobRun> m_runs;
    std::unique_ptr<JobThread> m_thread;
};

} // namespace databaseside

extern QPointer<databaseside::TFDatabasetaken> FDatabasetaken;
