#pragma once

#include <platform/ui/maintenanceform.h>

#include <QMap>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QSpinBox;

namespace platform { class ValueCombo; }

namespace intake {

class GeoServices;

// What the fixed-address form takes of the company's constants.
struct FixedAddressCompany {
    int company = 0;
    QString con_stad;
    QString con_land;
    QString con_map_center;
};

// "Vaste adressen": the company's fixed addresses and points of interest.
class TFVasteAdressen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFVasteAdressen(platform::Db &db, GeoServices &geo, FixedAddressCompany company,
                    QWidget *parent = nullptr);
    ~TFVasteAdressen() override;

    // The kind chosen in the filter box, -1 for none.
    void setFilter(int kind);
    int filter() const { return m_filter; }

    void Button5Click();  // "Opzoeken via postcode / huisnummer combinatie"
    void StreetSearch();  // double-click on the street, city or telephone box
    void CompanySearch(); // "?"
    void MapClick();      // "Zoek locatie via Google Maps"
    void Zoeken();        // "Zoeken": the fixed-address search dialog
    void search() override { Zoeken(); }
    void ImportPOI(); // asks the file, then importPoiFile
    void importPoiFile(const QString &path);
    void GPSUpdate();

    // Waits between the reverse look-ups of the GPS update.
    std::function<void(int ms)> pause;

    QMap<QString, QLineEdit *> texts;
    QMap<QString, QSpinBox *> numbers;
    platform::ValueCombo *vas_land = nullptr;
    QComboBox *vas_actief = nullptr;
    QCheckBox *vas_online = nullptr;
    QCheckBox *vas_poi = nullptr;
    QButtonGroup *vas_groep = nullptr;
    QPlainTextEdit *vas_toelichting = nullptr;
    QComboBox *Filterbox = nullptr;
    QProgressBar *progress = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showRow(const QVariantMap &row) override;
    QVariantMap editedRow() const override;
    QVariantMap newRow() const override;
    void afterInsert() override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;
    QString deleteQuestion() const override
    {
        return QStringLiteral("Wenst u dit vast adres te verwijderen?");
    }

private:
    QString text(const char *field) const;
    void setText(const char *field, const QString &value);

    GeoServices &m_geo;
    FixedAddressCompany m_company;
    int m_filter = -1;
    bool m_settingFilter = false;
    mutable int m_proposedCode = 0;   // the code a new row was shown with
};

} // namespace intake

extern intake::TFVasteAdressen *FVasteAdressen;
