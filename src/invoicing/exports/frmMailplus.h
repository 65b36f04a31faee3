#pragma once

#include "mailinglist.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace platform { class Db; }

namespace invoicing {

// "Aanmaken export bestand  Mailplus": debtors or staff of the active company, with the columns
// the user checks, to a file for the mailing program, in four steps.
class TFMailplus final : public QDialog {
    Q_OBJECT
public:
    TFMailplus(platform::Db &db, int company, const QString &programFolder, QWidget *parent = nullptr);

    void Selecteer();       // step 1: the group's field names, unchecked, and the file name
    void AllesAan();        // "...": check every field name
    void ToonGegevens();    // step 2: the selection in the grid
    bool Exporteren();      // step 3: the file; true when it was written

    QComboBox *Tabel = nullptr, *Mailsoort = nullptr;
    QListWidget *Veldnamen = nullptr;
    QLineEdit *Filterveld = nullptr, *Bestandsnaam = nullptr;
    QCheckBox *GebruikFilter = nullptr;
    QPushButton *btnSelecteer = nullptr, *btnAlles = nullptr, *btnToon = nullptr, *btnExporteer = nullptr;
    QTableView *Grid = nullptr;
    QProgressBar *Voortgang = nullptr;

private:
    exports::MailGroup group() const;
    void checksChanged();

    platform::Db &m_db;
    int m_company;
    QString m_programFolder;
    QStandardItemModel *m_model = nullptr;
    exports::MailingRows m_rows;
};

} // namespace invoicing

extern QPointer<invoicing::TFMailplus> FMailplus;
