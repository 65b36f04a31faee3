#pragma once

// What the supplier and warehouse windows share: the active/inactive/all filter of their list,
// the address search, the street register search and their three-line address label.
#include <shell/services.h>

#include <QString>
#include <QStringList>

#include <optional>

class QHBoxLayout;

namespace platform { class MaintenanceForm; }

namespace orders {

// The buttons "Actief", "Niet actief" and `allCaption` ("Iedereen", "Alles") that filter the list
// on `column` (1, 0, or not at all); the list starts with the active rows.
void addActiveFilter(platform::MaintenanceForm &form, QHBoxLayout *tools, const QString &column,
                     const QString &allCaption);

// The address search window ("?"): the place chosen, nothing when none.
std::optional<shell::CompanyAddress> searchAddress(QWidget *parent);

// The street register's streets of a city, to pick one from ("Zoeken straat").
std::optional<shell::StreetSegment> searchStreet(QWidget *parent, const QString &street, const QString &city);

// The label of a name and address: the name, street and house number, postcode and city, each
// part trimmed.
QStringList nameAddressLabel(const QString &name, const QString &street, const QString &number,
                             const QString &postcode, const QString &city);
// Prints a label through the label printers' window.
void printLabel(QWidget *parent, const QStringList &lines);

} // namespace orders
