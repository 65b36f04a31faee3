#pragma once

#include <platform/ui/maintenanceform.h>

class QFormLayout;
class QPushButton;

namespace baseroutes {

// The address columns of a maintenance form of group transport's places.
struct AddressColumns {
    const char *street, *number, *postcode, *city;
};

// What the location, client and residence screens share: reading and writing their editors,
// the postcode and house-number look-up and the street search over their address columns.
class PlaceForm : public platform::MaintenanceForm {
    Q_OBJECT
public:
    // The postcode look-up: the street register, then (online) the postcode register service.
    void PostcodeZoeken();
    // The street search with the typed street and city; a chosen street fills street, city
    // and postcode.
    void StraatZoeken();

protected:
    PlaceForm(platform::Db &db, platform::TableSpec table, int company, const QString &caption,
              AddressColumns address, QWidget *parent, platform::MaintenanceOptions options = {});

    QString text(const char *column) const;
    void setValue(const char *column, const QVariant &value);
    // A button "X" (hint "Wissen") that empties a cost centre while the row is edited.
    QPushButton *clearButton(const char *column);
    // The rows "Huisnummer / toevoeging" (the number and `addition`) and "Postcode" with the
    // look-up button beside it (hint "Opzoeken via postcode / huisnummer combinatie").
    void addNumberAndPostcode(QFormLayout *form, const char *addition);
    // Double clicks on the editor start the street search.
    void searchStreetOn(const char *column);
    // Double clicks on the editor start the postcode look-up.
    void lookupPostcodeOn(const char *column);
    bool eventFilter(QObject *watched, QEvent *event) override;

    int m_company;

private:
    AddressColumns m_address;
    QList<QObject *> m_streetEditors, m_postcodeEditors;
};

} // namespace baseroutes

class QTableWidget;
namespace platform { struct RecordSet; }

namespace baseroutes {
// Fills a read-only list with the given fields of the rows; those of `days` show as "dd-MM-yyyy".
void fillList(QTableWidget *grid, const platform::RecordSet &rows, const QStringList &fields,
              const QStringList &days = {});
} // namespace baseroutes
