#pragma once

// "Vektis retour informatie": the return information of the company's last return file with the
// explanation of its codes; rows are marked handled, filtered, deleted, and refused rides are
// credited. "Vektis retourbestand inlezen" reads a return file into it.
#include "declarationstore.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace platform { class Db; class DockButtons; }

namespace invoicing::declarations {

class TFRetourBestand final : public QDialog {
    Q_OBJECT
public:
    TFRetourBestand(platform::Db &db, int company, QWidget *parent = nullptr);

    void ImporterenClick();

    QLineEdit *ImportVektis = nullptr;
    QPushButton *Importeren = nullptr;
    QProgressBar *Voortgang = nullptr;

private:
    platform::Db &m_db;
    int m_company;
};

class TFRetourInfo final : public QWidget {
    Q_OBJECT
public:
    TFRetourInfo(platform::Db &db, int company, QWidget *parent = nullptr);

    void setDocking(std::function<void(QWidget *)> dock);
    void Dock();
    void Openen();
    void Sluiten();

    int rowCount() const { return int(m_rows.size()); }
    void moveTo(int row);
    const ReturnInfoRow *current() const;

    void Zoeken();
    void ImporterenClick();
    void Ritinfo();
    void Verwerkt();
    void FilterBSN();
    void FilterCode();
    void FiltersUitschakelen();
    void Verwijderen();
    void Crediteren();
    void CrediterenNieuw();
    void NieuweRit();

    QTableWidget *Lijst = nullptr;
    QPlainTextEdit *Toelichting1 = nullptr, *Toelichting2 = nullptr, *Toelichting3 = nullptr;
    QPushButton *BtnZoeken = nullptr, *BtnImporteren = nullptr, *BtnRitinfo = nullptr, *BtnVerwerkt = nullptr,
                *BtnCrediteren = nullptr, *BtnCrediterenNieuw = nullptr, *BtnNieuweRit = nullptr,
                *BtnVernieuwen = nullptr, *BtnVerwijderen = nullptr, *BtnSluit = nullptr;
    QMenu *Filters = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fill();
    void rowChanged();
    void crediting(int copies);

    platform::Db &m_db;
    int m_company;
    platform::DockButtons *m_docking = nullptr;
    QList<ReturnInfoRow> m_rows;
    qint64 m_bsnFilter = 0;
    int m_codeFilter = 0;
    bool m_filling = false;
};

} // namespace invoicing::declarations

extern QPointer<invoicing::declarations::TFRetourInfo> FRetourInfo;
extern QPointer<invoicing::declarations::TFRetourBestand> FRetourBestand;
