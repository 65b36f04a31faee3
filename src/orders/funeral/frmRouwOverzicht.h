#pragma once

// "Rouwvervoer": the funeral orders of the company by state, sub-central and search, with their
// intake, tasks, ride, order, work order, documents, labels and SMS, and the moves between open,
// closed and deleted.
#include "funeralorders.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QMenu;
class QPushButton;
class QTableWidget;

namespace platform {
class Db;
class DockButtons;
class ValueCombo;
} // namespace platform

namespace orders::funeral {

class TFRouwOverzicht final : public QWidget {
    Q_OBJECT
public:
    TFRouwOverzicht(platform::Db &db, int company, QWidget *parent = nullptr);

    // Reads the list again and goes to the order `keep` when it is listed (0: the first row).
    bool Openen();
    bool Sluiten();
    void refresh(int keep = 0);
    void setDocking(std::function<void(QWidget *)> dock);
    void Dock();

    int rowCount() const { return int(m_rows.size()); }
    QVariantMap currentRow() const;
    int currentId() const;
    bool locate(int uitId);
    const OverviewState &state() const { return m_state; }

    // "Selecteer de orders", "Filter op subcentrale" with its choice and its "?".
    void chooseSelection(OrderSelection selection);
    void filterSubcentral(bool on, int subcentral);
    // The search menu.
    void ZoekenOrdernummer();
    void ZoekenNaam();
    void ZoekenDossier();
    void ZoekenOpdrachtgever();
    void FiltersUitschakelen();
    // The actions on the current order.
    // "Wijzigen" and a double click on the list: the intake over the current open order, its
    // client button captioned with the client's company name or (double click) search name.
    void Wijzigen(bool doubleClick = false);
    void Handelingen();
    void Ritopdracht();
    void Order();
    void Werkorder();
    void Documenten();
    void DymoLabel();
    void BrotherTape();
    void Sms();
    void Afsluiten();
    void Heropenen();
    void Verwijderen();

    QButtonGroup *Selectie = nullptr;
    QCheckBox *SubFilter = nullptr;
    platform::ValueCombo *Subcentrale = nullptr;
    QTableWidget *Lijst = nullptr;
    QPushButton *BtnWijzigen = nullptr, *BtnHandelingen = nullptr, *BtnRitopdracht = nullptr, *BtnOrder = nullptr,
                *BtnWerkorder = nullptr, *BtnDocumenten = nullptr, *BtnDymo = nullptr, *BtnBrother = nullptr,
                *BtnSms = nullptr, *BtnZoeken = nullptr, *BtnVerwijderen = nullptr, *BtnSluit = nullptr;
    QMenu *MenuZoeken = nullptr, *Popup = nullptr;
    QAction *actAfsluiten = nullptr, *actHeropenen = nullptr, *actVerwijderen = nullptr, *actHandelingen = nullptr,
            *actRitopdracht = nullptr, *actOrder = nullptr;

private:
    void build();
    void fill();
    void enableActions();
    // Runs an action that may change the order, then reads the list again on the same order.
    void changed(int uitId);
    // The current order in state `from` moves by the action.
    void move(int from, bool (*action)(platform::Db &, int));

    platform::Db &m_db;
    int m_company;
    platform::DockButtons *m_docking = nullptr;
    OverviewState m_state;
    QList<QVariantMap> m_rows;
    bool m_filling = false;
};

} // namespace orders::funeral

extern QPointer<orders::funeral::TFRouwOverzicht> FRouwOverzicht;
