#pragma once

#include "cashimport.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace platform { class Db; }

namespace tripsheets {

// "Importeren CZ80 chauffeurszuil informatie": reads the terminal's deposit files, couples
// each deposit to an ended sheet of the card's driver and books the coupled amounts.
class TfChauffeurszuil final : public QDialog {
    Q_OBJECT
public:
    TfChauffeurszuil(platform::Db &db, int company, QWidget *parent = nullptr);

    void Inlezen();
    void Koppel();
    void Ontkoppel();
    // Books the couplings and keeps what was not booked; false when the user declined or
    // the leftovers could not be kept (then nothing was booked).
    bool Verwerken();
    void depositSelected();
    // True while deposits are read and not yet processed.
    bool hasUnprocessed() const { return !deposits.isEmpty() || !couplings.isEmpty(); }

    QLineEdit *Locatie = nullptr;
    QCheckBox *BackupsMaken = nullptr;
    QListWidget *Stortingen = nullptr, *Ritstaten = nullptr, *Koppelingen = nullptr;
    QPlainTextEdit *Logging = nullptr;
    QPushButton *BtnInlezen = nullptr, *BtnVerwerken = nullptr;
    QLabel *StortingDetail = nullptr, *RitstaatDetail = nullptr;

    QList<Deposit> deposits;
    QList<DepositSheet> sheets;
    struct Coupling {
        Deposit deposit;
        DepositSheet sheet;
    };
    QList<Coupling> couplings;

    // Closing with deposits read and not processed asks first; "Annuleren" keeps the window.
    void done(int result) override;

private:
    // "Locatie:" and "Backups maken" as this workstation left them.
    void readSettings();
    void writeSettings() const;
    void log(const QString &text);
    void showLists();
    platform::Db &m_db;
    int m_company;
    QStringList m_readFiles;
};

extern QPointer<TfChauffeurszuil> fChauffeurszuil;

} // namespace tripsheets
