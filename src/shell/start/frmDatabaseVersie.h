#pragma once

#include <QDialog>

class QLabel;

namespace shell {

// "Kavri Zorvan database controle": the caller makes one of its two notices visible and
// shows it; closing hides both again.
class TFDatabaseVersie final : public QDialog {
    Q_OBJECT
public:
    explicit TFDatabaseVersie(QWidget *parent = nullptr);
    ~TFDatabaseVersie() override;

    QLabel *VersieMelding = nullptr;
    QLabel *BackupMelding = nullptr;

protected:
    void hideEvent(QHideEvent *event) override;
};

} // namespace shell

extern shell::TFDatabaseVersie *FDatabaseVersie;
