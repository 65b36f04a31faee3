#pragma once

// "Analyse ritopdrachten": analyses a trip sheet's completed rides shortly after showing,
// previews the report "Analyse ritstaat" and closes.

#include <platform/report/layout.h>

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;

namespace platform {
class Db;
class Dialect;
}

namespace routegenerator {

// The report of one trip sheet's analysis (parameter "Ritstaatnummer").
platform::report::Layout sheetAnalysisLayout(const platform::Dialect &dialect);

class TFRouteTijden final : public QDialog {
    Q_OBJECT
public:
    TFRouteTijden(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFRouteTijden() override;

    int myritstaat = 0;

    QTabWidget *Pages = nullptr;
    QProgressBar *ProgressRitten = nullptr, *ProgressRoute = nullptr;
    QPlainTextEdit *Logboek = nullptr;
    QPushButton *BtnSluiten = nullptr;
    QTimer *Timer1 = nullptr;

    void Button4Click();                               // the trip-sheet analysis, then the report
    void RitstaatAnalyseAfdrukken(int Ritstaat);

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::Db &m_db;
    int m_company;
};

extern QPointer<TFRouteTijden> FRouteTijden;

} // namespace routegenerator
