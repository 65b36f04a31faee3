#pragma once

// "Begrafenisondernemers per debiteur / opdrachtgever": which funeral directors work for which
// client. Links whose client or director is no longer active stay stored but are not listed.
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QPushButton;
class QTableWidget;

namespace platform {
class Db;
class DockButtons;
class ValueCombo;
} // namespace platform

namespace orders::funeral {

class TFBegrafenisondernemers final : public QWidget {
    Q_OBJECT
public:
    TFBegrafenisondernemers(platform::Db &db, int company, QWidget *parent = nullptr);

    bool Openen();
    bool Sluiten();
    void setDocking(std::function<void(QWidget *)> dock);
    void Dock();

    int rowCount() const { return int(m_rows.size()); }
    int currentId() const;
    bool locate(int bprId);
    // The navigator: a new link, storing the shown link, cancelling, deleting (at once) and
    // reading the list again; "Zoeken" by the client's search name.
    void Nieuw();
    bool Opslaan();
    void Annuleren();
    void Verwijderen();
    void Zoeken();

    QTableWidget *Lijst = nullptr;
    platform::ValueCombo *Debiteur = nullptr, *Ondernemer = nullptr;
    QPushButton *BtnNieuw = nullptr, *BtnOpslaan = nullptr, *BtnAnnuleren = nullptr, *BtnVerwijderen = nullptr,
                *BtnVernieuwen = nullptr, *BtnZoeken = nullptr, *BtnSluit = nullptr;

private:
    void showCurrent();

    platform::Db &m_db;
    int m_company;
    platform::DockButtons *m_docking = nullptr;
    QList<QVariantMap> m_rows;
    bool m_inserting = false;
};

} // namespace orders::funeral

extern QPointer<orders::funeral::TFBegrafenisondernemers> FBegrafenisondernemers;
