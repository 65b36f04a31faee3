#pragma once

// The three dialogs that tie devices to vehicles and drivers.
#include <QDialog>
#include <QPointer>

class QPushButton;
namespace platform { class Db; }

namespace vehiclecomm {

class ChoiceGrid;

// "Overzicht niet gekoppelde IMEI apparaten": device identifiers that reported positions but
// belong to no vehicle; each can be given to a vehicle.
class TFImeiKoppelingen final : public QDialog {
public:
    TFImeiKoppelingen(platform::Db &db, int company, QWidget *parent = nullptr);
    void Openen();
    void Sluiten();
    void KoppelenAanWagen();

    ChoiceGrid *Apparaten = nullptr;
    QPushButton *BtnKoppelen = nullptr;

private:
    platform::Db &m_db;
    int m_company;
};

// "Koppel telefoon aan een wagen (enkel wagens met Soap koppeling)".
class TFiPhoneKoppelingIMEI final : public QDialog {
public:
    TFiPhoneKoppelingIMEI(platform::Db &db, int company, QWidget *parent = nullptr);
    void Openen();
    void KoppelToestel();

    ChoiceGrid *Wagens = nullptr, *Terminals = nullptr, *Telefoons = nullptr;
    QPushButton *BtnKoppel = nullptr;

private:
    platform::Db &m_db;
    int m_company;
};

// "Koppel chauffeur aan een iPhone (enkel chauffeurs met portaal account)".
class TFiPhoneKoppeling final : public QDialog {
public:
    TFiPhoneKoppeling(platform::Db &db, int company, QWidget *parent = nullptr);
    void Openen();
    void KoppelChauffeur();

    ChoiceGrid *Chauffeurs = nullptr, *Terminals = nullptr;
    QPushButton *BtnKoppel = nullptr;

private:
    platform::Db &m_db;
    int m_company;
};

extern QPointer<TFImeiKoppelingen> FImeiKoppelingen;
extern QPointer<TFiPhoneKoppelingIMEI> FiPhoneKoppelingIMEI;
extern QPointer<TFiPhoneKoppeling> FiPhoneKoppeling;

} // namespace vehiclecomm
