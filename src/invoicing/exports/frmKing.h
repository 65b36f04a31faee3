#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace platform { class Db; }

namespace invoicing {

// "Exporteren naar King boekhouding": the journal of a period as King's journal file and master
// data file, as a trial or a definitive export. Its texts live in ZorvanExportKing.xml in the
// program folder.
class Tf_king final : public QDialog {
    Q_OBJECT
public:
    Tf_king(platform::Db &db, int company, const QString &programFolder, QWidget *parent = nullptr);

    // "EXPORTEER GEGEVENS".
    void Exporteren();

    QLineEdit *edit_DagboekCode = nullptr, *edit_BTWRek = nullptr, *edit_bedrijf = nullptr;
    QDateEdit *BoekDatum = nullptr, *VAN = nullptr, *TM = nullptr;
    QCheckBox *cb_BtwSplitsen = nullptr;
    QComboBox *TS = nullptr;   // 0 trial, 1 definitive
    QLineEdit *edit_ExportFile = nullptr, *edit_stamdata = nullptr;
    QLabel *lb_status = nullptr;
    QProgressBar *Voortgang = nullptr;

private:
    QString settingsPath() const;
    void readSettings();
    void writeSettings() const;

    platform::Db &m_db;
    int m_company;
    QString m_programFolder;
};

} // namespace invoicing

extern QPointer<invoicing::Tf_king> f_king;
