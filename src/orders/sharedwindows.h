#pragma once

// What the maintenance windows of orders share: the search of a list by a typed text, the
// active/inactive/all filter, the address search, the street register search and the
// three-line address label.
#include <shell/services.h>

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class QHBoxLayout;

namespace platform { class MaintenanceForm; }

namespace orders {

// "Zoeken" (caption) with `prompt`: the list goes to the first row whose `column` begins with the
// typed text.
void searchList(platform::MaintenanceForm &form, const QString &column, const QString &prompt);

// The buttons "Actief", "Niet actief" and `allCaption` ("Iedereen", "Alles") that filter the list
// on `column` (1, 0, or not at all); the list starts with the active rows.
void addActiveFilter(platform::MaintenanceForm &form, QHBoxLayout *tools, const QString &column,
                     const QString &allCaption);

// The columns of a name and address in a window's row.
struct AddressColumns {
    const char *name, *street, *number, *postcode, *city;
};
// "?": the address search fills the row's street, house number, postcode and city, and its
// name while that is empty. Nothing without a current or new row.
void takeFoundAddress(platform::MaintenanceForm &form, const AddressColumns &columns);
// "DYMO etiket": the current row's name and address on a label.
void printAddressLabel(platform::MaintenanceForm &form, const AddressColumns &columns);

// A search dialog over rows to pick one from, with its caption and prompt ("Zoeken debiteur",
// "Voer de naam in"); `rows` holds the text shown and the row's values. The chosen row's
// values, empty when cancelled; of rows that read the same, the one the user chose.
QVariantMap pickRow(QWidget *parent, const QString &caption, const QString &prompt,
                    const QList<QPair<QString, QVariantMap>> &rows);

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
