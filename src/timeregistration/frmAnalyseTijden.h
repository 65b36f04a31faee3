#pragma once

#include "minutegrid.h"

#include <QDialog>
#include <QMap>
#include <QPointer>

class QCheckBox;
class QLabel;
class QTableWidget;

namespace platform { class Db; }

namespace timeregistration {

// "Analyse tijdsverantwoording": one sheet's service, breaks and rides laid over the minutes of
// a day, counted into time totals and revenue per hour, and stored on the sheet.
class TFAnalyseTijden final : public QDialog {
    Q_OBJECT
public:
    TFAnalyseTijden(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFAnalyseTijden() override;

    int Ritstaat = 0;
    int Periode = 0;

    void TheoretischeAnalyseClick() { analyse(AnalysisKind::Theoretical); }
    void RealiteitAnalyseClick() { analyse(AnalysisKind::Reality); }
    void AfdrukkenClick();

    QTableWidget *Werktijd = nullptr;
    QCheckBox *FlagPRNWin = nullptr;
    // The value labels by caption ("Pauze:", "Beladen tijd:", ...).
    QMap<QString, QLabel *> values;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void analyse(AnalysisKind kind);
    void showSheet();
    void showGrid(const MinuteAnalysis &a);

    platform::Db &m_db;
    int m_company;
    QLabel *m_header = nullptr;
};

extern QPointer<TFAnalyseTijden> FAnalyseTijden;

// Shows the analysis of one sheet modally.
void openAnalysis(QWidget *parent, platform::Db &db, int company, int lsnId);

} // namespace timeregistration
