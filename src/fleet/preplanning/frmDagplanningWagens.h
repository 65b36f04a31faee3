#pragma once

#include "../fleetui.h"
#include "preplanimport.h"
#include "preplanning.h"
#include "preplanreports.h"

#include <platform/workbook.h>

#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

namespace platform {
class Db;
class PlannerCalendar;
class PlannerView;
} // namespace platform

namespace fleet {

// " Dagplanning wagens": the pre-planning of the company's vehicles on the planner, from the
// calendar's day on, with the filters, the block actions, the period actions and the import.
class TFDagplanningWagens final : public ModuleWindow {
    Q_OBJECT
public:
    TFDagplanningWagens(platform::Db &db, int company, const QString &programFolder, QWidget *parent = nullptr);

    void Openen();
    void Sluiten();
    void UpdateHeaders();
    // The calendar's day chosen: the board from that day, the period that day and the next.
    void chooseDay(const QDate &day);
    QDate day() const { return m_day; }
    preplan::Period period() const;
    void setPeriod(const QDate &start, const QDate &end);
    const QList<preplan::BoardRow> &rows() const { return m_rows; }
    int current() const { return m_current; }
    void setCurrent(int vpwId);
    preplan::BoardFilter &filter() { return m_filter; }

    void Nieuw();
    void Wijzigen();
    void Verwijder();
    void VerwijderPlanning();
    void Kopieer(bool nextDay);
    void VervangChauffeur();
    void VervangWagen();
    void Rooster();
    void Maandoverzicht();
    // The filters: chosen through the look-up dialog, or cleared.
    void kiesChauffeur();
    void kiesWagen();
    void kiesWagensoort();
    void kiesSubcentrale();
    // "TAAKPLANNER": the period's blocks into working times, hour rosters and trip sheets.
    void WerktijdenAanvullen();
    void SynchroniseerUurroosters();
    void MaakTijdsverantwoordingen();
    // "EXPORT PLANNING": the month of `Start` as a semicolon-separated file; its path, empty
    // when nothing was written.
    QString Exporteren();
    // "AFDRUKKEN": a print of the period in the preview.
    bool Afdrukken(preplan::PrintKind kind);
    // "EMAIL PLANNING": each driver picked gets his roster of the period picked as a PDF (the
    // week roster, or with `withPauses` the roster per vehicle with pauses). The drivers whose
    // mail the server took.
    QStringList MailRoosters(bool withPauses);
    // The mails themselves, after the two dialogs: `picked` is the driver picker's answer.
    QStringList sendRosters(bool withPauses, const QVariantMap &picked, const QString &subject, const QString &text);
    QString rosterPdfPath(int chfKavri, const QDate &start) const;
    // A bar dropped at new times.
    void moveBlock(int vpwId, const QDateTime &start, const QDateTime &end);

    // "Importeren": the workbook chosen, its sheets offered; "IMPORTEREN": the chosen sheet.
    bool openWorkbook(const QString &path);
    void Importeren();
    QString logPath() const;

    platform::PlannerCalendar *PlannerCalendar1 = nullptr;
    platform::PlannerView *DBPlanner1 = nullptr;
    QSpinBox *SpinEdit1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QDateEdit *Start = nullptr, *Einde = nullptr;
    QCheckBox *Knipperen = nullptr, *Zieken = nullptr;
    QPushButton *BtnInsertRecord = nullptr, *BtnEditRecord = nullptr, *BtnDeleteRecord = nullptr, *BtnRecycle = nullptr,
                *BtnExport = nullptr, *RzToolButton1 = nullptr, *BtnRefresh = nullptr, *BtnRooster = nullptr;
    QToolButton *BtnAfdrukken = nullptr, *Taakplanner = nullptr, *EmailPlanning = nullptr;
    QPushButton *ExportPlanning = nullptr;
    QFrame *Excelvenster = nullptr;
    QComboBox *cb_sheet = nullptr;
    QPushButton *SpeedButton7 = nullptr;
    QPlainTextEdit *Logboek = nullptr;

private:
    void showBars();
    void updateButtons();
    bool guards();
    // A choice from a pick list in the look-up dialog ("Zoeken" with the prompt); its key.
    std::optional<QVariant> pickKey(const QList<platform::LookupItem> &items, const QString &prompt);
    std::optional<int> pick(const QList<platform::LookupItem> &items, const QString &prompt);

    platform::Db &m_db;
    int m_company;
    QString m_programFolder;
    QDate m_day;
    int m_current = 0;
    preplan::BoardFilter m_filter;
    QList<preplan::BoardRow> m_rows;
    std::optional<platform::Workbook> m_workbook;
};

} // namespace fleet

extern QPointer<fleet::TFDagplanningWagens> FDagplanningWagens;
