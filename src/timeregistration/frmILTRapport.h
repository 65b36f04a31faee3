#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QSpinBox;

namespace platform { class Db; }

namespace timeregistration {

// "Afdrukken ILT rapport": the drivers' services of a period checked against the break and
// rest rules of the labour inspection, previewed as one of three reports.
class TFILTRapport final : public QDialog {
    Q_OBJECT
public:
    TFILTRapport(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFILTRapport() override;

    int rapport = 1;
    int ritstaten = 2;
    int uren = 11;

    void ZoekenClick();
    // False when a check refused the selection.
    bool BekijkenClick();

    QSpinBox *WerknemerVanaf = nullptr;
    QSpinBox *WerknemerTot = nullptr;
    QDateEdit *PeriodeVanaf = nullptr;
    QDateEdit *PeriodeTot = nullptr;
    QComboBox *Subcentrale = nullptr;
    QCheckBox *FilterSubcentrale = nullptr;

private:
    platform::Db &m_db;
    int m_company;
};

extern QPointer<TFILTRapport> FILTRapport;

} // namespace timeregistration
