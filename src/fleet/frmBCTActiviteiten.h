#pragma once

#include <QDateTime>
#include <QDialog>
#include <QPointer>

class QCalendarWidget;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace platform { class Db; }

namespace fleet {

// "Overzicht activiteiten RUD": a vehicle's board-computer activities and messages of a day,
// the odometer range, the speeds and the data delay.
class TFBCTActiviteiten final : public QDialog {
    Q_OBJECT
public:
    TFBCTActiviteiten(platform::Db &db, int company, QWidget *parent = nullptr);

    int wagen = 0;
    int supplier = 0;
    QDateTime datum_start, datum_einde;

    void Openen();
    void Sluiten();
    void BEREKENEN();
    void GpsLocatie();

    QTableWidget *Activiteiten = nullptr, *Meldingen = nullptr;
    QPlainTextEdit *Log = nullptr;
    QLabel *Start = nullptr, *Stop = nullptr, *Totaal = nullptr, *Hoogste = nullptr, *Gemiddeld = nullptr,
           *Dataverkeer = nullptr, *Bsn = nullptr, *Chauffeur = nullptr;
    QCalendarWidget *Dag = nullptr;
    QPushButton *BtnGpsLocatie = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::Db &m_db;
    int m_company;
    QList<QVariantMap> m_activities;
    QList<QVariantMap> m_messages;
};

} // namespace fleet

extern QPointer<fleet::TFBCTActiviteiten> FBCTActiviteiten;
