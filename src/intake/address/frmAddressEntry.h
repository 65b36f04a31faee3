#pragma once

#include "addressstore.h"
#include "callbus.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace intake {

class TFRitaanvraagVerkort;

// The address block of the ride request: prefix codes in the street boxes, the street search
// on Enter or a double click, postcode to street on a double click of the postcode box,
// house-number cleaning, and the buttons of the via points and the call bus.
class AddressEntry final : public QObject {
    Q_OBJECT
public:
    AddressEntry(TFRitaanvraagVerkort *form, platform::Db &db, int company);

    // Leaving a street box: the prefix codes of the side, when its setting is on. False when
    // an unknown fixed-address code was refused (the focus stays in the box).
    bool streetLeft(const RideSide &side);
    // The street search dialog for a side; the focus then goes to the side's house number
    // (not after a double click on the destination city).
    void streetSearch(const RideSide &side, bool focusNumber = true);
    // Postcode and house number to street, or a foreign postcode to its place.
    void postcodeLookup(const RideSide &side);
    // Leaving a house-number box.
    void houseNumberLeft(const RideSide &side);

    // "BELBUS ROUTE".
    void BelBusKnopClick();
    bool belbusuitstap = false;
    int belroute = 0, belblok = 0, beltrip = 0;

    // The via points of the saved ride (the form's button "GEEN VIA LOCATIES" / "VIA LOCATIES ACTIEF").
    void ViaClick();
    // Shows the call-bus button: for a call-bus tariff, and for a call-bus booking on a saved
    // ride.
    void updateButtons();

    QPushButton *BelBusKnop = nullptr;

    // What the handlers ask outside the form; tests replace them.
    std::function<std::optional<StreetHit>(QWidget *parent, const QString &straat, const QString &stad)> streetDialog;
    PostcodeService postcodeService;
    std::function<bool()> online;
    // The via dialog of the saved ride; the ride's values are changed in place.
    std::function<void(QWidget *parent, int ride, RideValues &values)> viaDialog;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const RideSide *sideOfStreet(QObject *w) const;
    QWidget *box(const char *column) const;
    void refresh();
    bool prefixOn(const RideSide &side) const;
    int tariffKind() const;

    TFRitaanvraagVerkort *m_form;
    platform::Db &m_db;
    int m_company = 0;
    bool m_busy = false;
    mutable std::pair<int, int> m_kindOf{0, -1};   // tariff and its kind
};

// Fills the ride request's side-window entries this block provides (via points, postcode
// search, authorisation addresses, railway departures); entries already set stay.
void registerAddressHooks();
// Hooks the address block into the ride request form.
AddressEntry *attachAddressEntry(TFRitaanvraagVerkort *form, platform::Db &db, int company);

} // namespace intake
