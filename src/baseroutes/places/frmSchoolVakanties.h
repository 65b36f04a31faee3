#pragma once

#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QTableWidget;

namespace platform { class DateTimeField; }

namespace baseroutes {

// "Vakanties": the holidays of the company's locations, per active client and active location;
// one period can be added to every listed location of the client, or of every listed client.
class TFSchoolVakanties final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFSchoolVakanties(platform::Db &db, int company, QWidget *parent = nullptr);

    // Reads the client and location lists again (the filters as ticked) and the current
    // location's holidays, returning to the client, location and holiday it was on.
    void Herladen();
    // "Toevoegen aan alle locaties geselecteerde opdrachtgever" / "... van alle opdrachtgevers".
    void ToevoegenOpdrachtgever();
    void ToevoegenAlleOpdrachtgevers();

    int xopd = 0, xloc = 0, xvak = 0;

    QCheckBox *FilterOpdrachtgever = nullptr;
    QLineEdit *edtOpdrachtgever = nullptr;
    QCheckBox *FilterLocatie = nullptr;
    QLineEdit *edtLocatie = nullptr;
    platform::DateTimeField *edtStart = nullptr;
    platform::DateTimeField *edtEinde = nullptr;
    QLineEdit *edtOmschrijving = nullptr;
    QTableWidget *Opdrachtgevers = nullptr;
    QTableWidget *Locaties = nullptr;
    QProgressBar *VoortgangOpdrachtgevers = nullptr;
    QProgressBar *VoortgangLocaties = nullptr;

protected:
    QVariantMap newRow() const override;
    bool mayInsert() override { return xloc != 0; }
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;

private:
    void readClients();
    void readLocations();
    void readHolidays();
    bool askBulk();
    // Adds the period to the listed locations of the current client; false when a row failed.
    void addToListedLocations();

    int m_company;
    QList<int> m_clients, m_locations;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFSchoolVakanties> FSchoolVakanties;
