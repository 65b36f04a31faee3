#pragma once

// The dialog that fetches the regional shift data and, while open, turns the incoming files
// into trip sheets.
#include "shiftimport.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;
namespace platform { class Db; }

namespace vehiclecomm {

class TFHttpAuthenBSA final : public QDialog {
    Q_OBJECT
public:
    TFHttpAuthenBSA(platform::Db &db, int company, const QString &programFolder, QWidget *parent = nullptr);
    ~TFHttpAuthenBSA() override;

    // "Opvragen gegevens regio server A" / "B".
    void opvragen(int server);
    // One step of the processing timer.
    void VerwerkerTimer();

    QPushButton *BtnServerA = nullptr, *BtnServerB = nullptr, *BtnSluiten = nullptr;
    QCheckBox *Beveiligd = nullptr, *Backup = nullptr, *Verwerken = nullptr, *GebruikBSN = nullptr;
    QTableWidget *Vertaler = nullptr;
    QPlainTextEdit *LOG = nullptr, *CFLog = nullptr, *Logboek = nullptr;
    QLabel *Statusmelding = nullptr, *Indicator = nullptr;
    QTimer *Verwerker = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    shiftimport::ImportOptions options() const;
    QMap<int, int> translations() const;
    void indicator(bool on);
    void status(const QString &text);

    platform::Db &m_db;
    int m_company;
    QString m_folder;
    shiftimport::Folders m_folders;
};

// The "XML ritstaten" command's dialog, shown modally.
QDialog *makeShiftImportDialog(platform::Db &db, int company, QWidget *parent);

} // namespace vehiclecomm

extern QPointer<vehiclecomm::TFHttpAuthenBSA> FHttpAuthenBSA;
