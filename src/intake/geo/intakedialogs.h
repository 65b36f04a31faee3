#pragma once

#include <QString>

#include <optional>

class QWidget;
namespace platform {
class Db;
}

namespace intake {

// The ride intake's address dialogs that the geo forms open. They belong to the ride
// request forms and are reached through these calls until those forms are in.

struct StreetChoice {
    QString str_straatnaam, str_plaatsnaam, str_wijkcode, str_lettercombinatie;
    int str_taxizone = 0;
};

// TFZoekenStraat ("Zoeken straat"): the chosen street, nothing when the user chose none.
std::optional<StreetChoice> showStreetSearch(QWidget *parent, platform::Db &db, const QString &straat,
                                             const QString &stad);

// TFLocatiebepaling: the map window with its centre and the point it geocodes and marks.
void showLocationMap(QWidget *parent, const QString &caption, const QString &centerPoint,
                     const QString &calculationPoint);

// TFzoekvastadres ("Opzoeken vast adres"): the vas_id the user chose from the statement's rows.
std::optional<int> showFixedAddressSearch(QWidget *parent, platform::Db &db, const QString &sql, int company);

} // namespace intake
