#pragma once

#include "deletion.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace platform { class Db; }

namespace intake {

// "Verwijderen ritopdracht": marks one ride (and on request its open return ride) deleted,
// with a reason. Frees itself when it closes.
class TFVerwijderenRitopdracht final : public QDialog {
    Q_OBJECT
public:
    TFVerwijderenRitopdracht(platform::Db &db, int company, int rideId, const QString &programFolder,
                             QWidget *parent = nullptr);
    ~TFVerwijderenRitopdracht() override;

    QComboBox *RedenVerwijderen = nullptr;
    QLineEdit *Reden = nullptr;
    QWidget *RetourPanel = nullptr;
    QCheckBox *OokRetour = nullptr;
    QPushButton *BtnInfo = nullptr, *BtnVerwijderen = nullptr, *BtnAfbreken = nullptr;

    bool found() const { return m_target.pla_id > 0; }
    void Verwijderen();

private:
    platform::Db &m_db;
    int m_company;
    DeletionTarget m_target;
};

// Opens the deletion dialog for a ride of the active company, modally.
void openRideDeletion(QWidget *parent, int rideId);

} // namespace intake

extern QPointer<intake::TFVerwijderenRitopdracht> FVerwijderenRitopdracht;
