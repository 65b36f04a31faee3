#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace platform {
class Db;
}

namespace personnel {

// "Afdrukken roosters werknemers": the period and range of staff numbers of the roster prints,
// and the choice of the overview per group.
class TFSelectieRoostersAfdrukken final : public QDialog {
    Q_OBJECT
public:
    TFSelectieRoostersAfdrukken(platform::Db &db, int company, QWidget *parent = nullptr);

    // "DOORGAAN": checks, shows the chosen print and closes.
    void Doorgaan();

    QLineEdit *Startwaarde = nullptr;
    QLineEdit *Eindwaarde = nullptr;
    QDateEdit *Startdatum = nullptr;
    QDateEdit *Einddatum = nullptr;
    QCheckBox *Globaal = nullptr;
    QPushButton *BtnDoorgaan = nullptr;

private:
    platform::Db &m_db;
    int m_company;
};

} // namespace personnel

extern QPointer<personnel::TFSelectieRoostersAfdrukken> FSelectieRoostersAfdrukken;
