#pragma once

#include "archive.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace platform { class Db; }

namespace intake {

// "Boekingen per klant": the rides of one debtor, newest first; hands one back through the
// main window's OvergenomenRit.
class TFArchiefPerKlant final : public QDialog {
    Q_OBJECT
public:
    TFArchiefPerKlant(platform::Db &db, int company, ArchiveMode mode, QWidget *parent = nullptr);

    int debiteur = 0;
    QLineEdit *Zoeken = nullptr;
    QTableWidget *Lijst = nullptr;
    QPushButton *BtnVerleden = nullptr, *BtnToekomst = nullptr, *BtnAlles = nullptr, *BtnZoeken = nullptr,
                *BtnOvernemen = nullptr, *BtnSluiten = nullptr;
    QAction *ActLoskoppelen = nullptr, *ActVerwijderen = nullptr;

    void open(ArchiveFilter filter);
    int rowCount() const { return int(m_rows.size()); }
    void setCurrentRide(int rideId);
    // The choices and commands on the current ride.
    void OvernemenClick();
    void choose(bool byDoubleClick);
    void Loskoppelen();
    void VerwijderenRit();

private:
    void currentChanged();
    const RideValues *current() const;

    platform::Db &m_db;
    int m_company;
    ArchiveMode m_mode;
    ArchiveFilter m_filter = ArchiveFilter::Newest100;
    QList<RideValues> m_rows;
};

// Opens the rides of the debtor; gives the chosen ride (also in OvergenomenRit), 0 for none.
int openArchivePerCustomer(QWidget *parent, int debtor, ArchiveMode mode);

} // namespace intake

extern QPointer<intake::TFArchiefPerKlant> FArchiefPerKlant;
