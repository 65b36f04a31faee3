#pragma once

#include "renorm.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace platform {
class Db;
}

namespace dispatch {

// "Selecteer vertrekplaats ...": where the driver starts or ends the route.
class TFSelecteerVertrekplaats final : public QDialog {
    Q_OBJECT
public:
    TFSelecteerVertrekplaats(platform::Db &db, int company, QWidget *parent = nullptr);

    int wagen = 0, chauffeur = 0;
    QString straat, nummer, postcode, stad, land;
    QList<QRadioButton *> DeLocatie;   // "Maak uw keuze"
    QPushButton *SpeedButton1 = nullptr;

    void SpeedButton1Click();
    planningroutes::Address address() const { return {straat, nummer, postcode, stad, land}; }

private:
    platform::Db &m_db;
    int m_company;
};

// "(her)normeren routes": norms the route's times and sets its head ride to span the trip,
// with or without the driver's approach and return, or computes unloaded kilometres.
class TFHernormeren final : public QDialog {
    Q_OBJECT
public:
    // `norm` runs the dispatch screen's norming (0 from the first pickup, 1 to the last time
    // on location) and tells whether it finished.
    TFHernormeren(platform::Db &db, int company, const planningroutes::AddressLeg &leg, std::function<bool(int)> norm,
                  QWidget *parent = nullptr);

    int routenummer = 0, ritnummer = 0, wagen = 0, chauffeur = 0, xritnummer = 0;
    QString chauffeursnaam;

    QPushButton *A1 = nullptr, *A2 = nullptr, *N[9] = {}, *SpeedButton5 = nullptr;
    QLabel *status = nullptr;

    // Enables the buttons for the route or ride; call after the fields are set.
    void prepare();
    // Asks a point; nullopt when the user closed the dialog without one.
    std::function<std::optional<planningroutes::Address>(const QString &caption)> askPoint;

    void runMode(int n); // 1 .. 9
    void runStandard(int normtype);

private:
    void log(const QString &button);
    platform::Db &m_db;
    int m_company;
    planningroutes::AddressLeg m_leg;
    std::function<bool(int)> m_norm;
};

extern QPointer<TFHernormeren> FHernormeren;

} // namespace dispatch
