#pragma once

// The queue rows of one ride for its sub-central, newest first, with the reset that offers
// the ride again.
#include "handover.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTableWidget;
namespace platform { class Db; }

namespace vehiclecomm {

class TFSubcentraleTransacties final : public QDialog {
    Q_OBJECT
public:
    TFSubcentraleTransacties(platform::Db &db, int company, int ride, QWidget *parent = nullptr);

    void Openen();
    // "Reset de status bij subcentrale".
    void ResetClick();

    int rit = 0;
    QTableWidget *Grid = nullptr;
    QLabel *Subcentrale = nullptr;
    QPushButton *BtnReset = nullptr, *BtnCancel = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    QList<SubcentralStatusRow> m_rows;
};

} // namespace vehiclecomm

extern QPointer<vehiclecomm::TFSubcentraleTransacties> FSubcentraleTransacties;
