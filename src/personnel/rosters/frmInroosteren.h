#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace platform {
class Db;
class RecordModel;
} // namespace platform

namespace personnel {

// "Inroosteren personeel": the rostering run of one staff group over a period, for the active
// staff in a range of staff numbers, with the working times and the vehicles' pre-planning.
class TFInroosteren final : public QWidget {
    Q_OBJECT
public:
    TFInroosteren(platform::Db &db, int company, QWidget *parent = nullptr);

    // "DOORGAAN": the checks, the question, the run, the closing message.
    void Doorgaan();
    // The "..." buttons: a staff member's number into `Vanaf` or `tm`.
    void KiesVanaf();
    void KiesTm();
    // The chosen group (0 none) and its name.
    int groupId() const;
    QString groupName() const;

    QDateEdit *Startdatum = nullptr;
    QDateEdit *Einddatum = nullptr;
    QLineEdit *Vanaf = nullptr;
    QLineEdit *tm = nullptr;
    QTableView *DBGrid1 = nullptr;
    QCheckBox *Zieken = nullptr;
    QCheckBox *AllesVerwijderen = nullptr;
    QCheckBox *wt = nullptr;
    QCheckBox *dp = nullptr;
    QPushButton *BtnDoorgaan = nullptr;
    QLabel *StatusLabel = nullptr;
    QLabel *Status = nullptr;
    QProgressBar *Voortgang = nullptr;

private:
    void chooseNumber(QLineEdit *into);
    platform::Db &m_db;
    int m_company;
    platform::RecordModel *m_groups = nullptr;
};

} // namespace personnel

extern QPointer<personnel::TFInroosteren> FInroosteren;
