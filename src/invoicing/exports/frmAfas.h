#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;

namespace platform { class Db; }

namespace invoicing {

// "Exporteren naar Afas boekhouding": the active company's journal of a period as AFAS's journal
// file and debtor file; every written line also goes to the log.
class TfAfas final : public QDialog {
    Q_OBJECT
public:
    TfAfas(platform::Db &db, int company, const QString &programFolder, QWidget *parent = nullptr);

    // "EXPORTEER GEGEVENS".
    void Exporteren();

    QDateEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QLineEdit *FilenameEdit1 = nullptr, *FilenameEdit2 = nullptr;
    QCheckBox *cbDefinitief = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QProgressBar *Voortgang = nullptr;

private:
    platform::Db &m_db;
    int m_company;
};

} // namespace invoicing

extern QPointer<invoicing::TfAfas> fAfas;
