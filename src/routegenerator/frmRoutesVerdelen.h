#pragma once

// The distribution dialog: the settings of a run, the run itself and its log.

#include <platform/db.h>

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;

namespace routeengine {
class DistanceProvider;
struct DistributionSettings;
}

namespace routegenerator {

class TFExcelImporteren : public QDialog {
    Q_OBJECT
public:
    TFExcelImporteren(platform::Db &db, int company, int batch, QWidget *parent = nullptr);
    ~TFExcelImporteren() override;

    // "ROUTES OPBOUWEN EN RAPPORTEN BIJWERKEN": the whole run, then the dialog closes. The
    // distances come from the program's services unless a provider is given.
    void btn_openClick(routeengine::DistanceProvider *distances = nullptr);
    routeengine::DistributionSettings runSettings() const;
    // Where the report workbook goes (asked when empty).
    QString reportPath;

    int batch = 0;
    QCheckBox *rouKinderen = nullptr, *rouControleTijden = nullptr, *rouChkExcel = nullptr, *chkSnel = nullptr;
    QLineEdit *rouMaxReistijdExtra = nullptr, *roumaxvertrek = nullptr;
    QSlider *rouMaxAfstand = nullptr, *rouReistijd = nullptr, *rouTijdsmarge = nullptr, *roumaxinuit = nullptr;
    QPushButton *btn_open = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr, *ProgressRoutesVerdelen = nullptr, *Statusbar = nullptr;
    QLabel *ColorPanel = nullptr;

private:
    QString settingsPath() const;
    platform::Db &m_db;
    int m_company;
};

inline QPointer<TFExcelImporteren> FExcelImporteren;

} // namespace routegenerator
