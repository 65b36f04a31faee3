#pragma once

#include "terminalview.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
namespace platform { class Db; }

namespace vehiclecomm {

// "Actuele informatie dataterminal voertuig": the rides the vehicle's terminal holds; one on
// its way can be taken back out.
class TFDataterminal final : public QDialog {
public:
    TFDataterminal(platform::Db &db, int company, int wagen, QWidget *parent = nullptr);
    void Openen();
    void WissenInTerminal();
    const QList<TerminalRide> &rides() const { return m_rides; }
    // The cell colours of a ride's status and communication status (background, text).
    static QPair<QColor, QColor> statusColours(const QString &status);
    static QColor communicationColour(int comStatus);

    QTableWidget *Ritten = nullptr;
    QLabel *Ritnummer = nullptr, *Datum = nullptr, *Ophaaladres = nullptr, *Bestemming = nullptr,
           *Telefoonnummer = nullptr;
    QPlainTextEdit *Opmerking = nullptr;
    QPushButton *BtnWissen = nullptr, *BtnSluiten = nullptr;

private:
    void showCurrent();

    platform::Db &m_db;
    int m_company, m_wagen;
    QList<TerminalRide> m_rides;
};

extern QPointer<TFDataterminal> FDataterminal;

} // namespace vehiclecomm
