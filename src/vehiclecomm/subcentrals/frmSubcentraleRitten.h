#pragma once

// The company's rides placed with sub-centrals and sub-contractors: how far the
// sub-contractor's app took each, and the actions to move, take back, split and resend.
#include "subcentralrides.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;
namespace platform {
class Db;
class DockButtons;
} // namespace platform

namespace vehiclecomm {

class TFSubcentraleRitten final : public QWidget {
    Q_OBJECT
public:
    TFSubcentraleRitten(platform::Db &db, int company, std::function<void(QWidget *)> dock, QWidget *parent = nullptr);

    void Openen();
    void Sluiten();
    void refresh();
    // The statement of the list from the current filter and status choice.
    void formateerHistorieSQL();

    void VernieuwenClick();
    void ZoekClick();
    void ZoekInternClick();
    void ZoekExternClick();
    void ZoekWagenClick();
    void OmzettenNaar(int subId);
    void WachtendClick();
    void WeghalenClick();
    void WeghalenOpheffenClick();
    void SplitsenClick();
    void HerzendenClick();

    int currentRide() const;
    int currentRoute() const;
    int rowCount() const;
    const RidesFilter &filter() const { return m_filter; }

    QDateEdit *Startdatum = nullptr, *Einddatum = nullptr;
    QPushButton *BtnVernieuwen = nullptr, *BtnZoek = nullptr;
    QLineEdit *Zoeksleutel = nullptr;
    QButtonGroup *Zoekactie = nullptr, *StatusOnderaannemer = nullptr;
    QCheckBox *OnbevestigdKlanten = nullptr, *AutomatischVerversen = nullptr;
    QPushButton *BtnZoekIntern = nullptr, *BtnZoekExtern = nullptr, *BtnZoekWagen = nullptr, *BtnTransacties = nullptr,
                *BtnWijzigen = nullptr, *BtnRoute = nullptr, *BtnAanAfrij = nullptr, *BtnRitinformatie = nullptr,
                *BtnAfdrukken = nullptr, *BtnSluiten = nullptr;
    QToolButton *BtnActies = nullptr;
    QMenu *Acties = nullptr, *SubcentraleMenu = nullptr;
    QTableWidget *Grid = nullptr;
    QProgressBar *Voortgang = nullptr;
    QList<QLabel *> Iconen;
    QTimer *Verversen = nullptr;
    platform::DockButtons *docking = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fill();
    void buildSubcentralMenu();
    void currentChanged();
    bool ask(const QString &question, const QString &caption);
    void refused(const Refusal &r);
    RideScope scope() const;

    platform::Db &m_db;
    int m_company;
    RidesFilter m_filter;
    QString QOpdrachten;
    QVariantMap m_binds;
    int loc = 0;
    bool m_shown = false;
};

} // namespace vehiclecomm

extern QPointer<vehiclecomm::TFSubcentraleRitten> FSubcentraleRitten;
