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

// "Exporteren gegevens naar Trip": the active company's journal of a period as Trip's journal,
// debtor and invoice files.
class TfTrip final : public QDialog {
    Q_OBJECT
public:
    TfTrip(platform::Db &db, int company, const QString &programFolder, QWidget *parent = nullptr);

    // "&Exporteren".
    void Exporteren();

    QDateEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QCheckBox *cbDefinitief = nullptr;
    QLineEdit *FilenameEdit1 = nullptr, *FilenameEdit2 = nullptr, *FilenameEdit3 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QProgressBar *Voortgang = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setDefaults();

    platform::Db &m_db;
    int m_company;
    QString m_programFolder;
};

} // namespace invoicing

extern QPointer<invoicing::TfTrip> fTrip;
