#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPrinter;
namespace platform::ui { class WebView; }

namespace intake {

// The address taken over from the company search page (the main window's fields
// googleSynoniem, googleStraat, googleHuisnummer, googlePostcode, googleProvincie,
// googleStad and googleLand).
struct CompanySearchResult {
    QString googleSynoniem, googleStraat, googleHuisnummer, googlePostcode, googleProvincie, googleStad,
        googleLand;
};

// What "OVERNEMEN" makes of the page's fields.
CompanySearchResult takeOverPlace(const QString &location, const QString &route, const QString &streetNumber,
                                  const QString &postalCode, const QString &locality, const QString &country);

// The search page for a search method ("Alles", "Adressen", "Bedrijf of locatie",
// "Geocode"); the map script comes from `mapAddress` (the map services' base address).
QString companySearchPage(int method, const QString &mapAddress);

// "Zoeken adresgegevens": find a company or place by name and hand its address over.
class TFZoekenNaarBedrijf final : public QDialog {
    Q_OBJECT
public:
    explicit TFZoekenNaarBedrijf(const QString &mapAddress, QWidget *parent = nullptr);
    ~TFZoekenNaarBedrijf() override;

    bool doorgaan = false;
    CompanySearchResult result;

    void OPNIEUW();
    void OVERNEMEN();
    // Reads the page's input fields into the read-only boxes.
    void readPage();

    QButtonGroup *SA = nullptr;
    QLineEdit *edtlocation = nullptr;
    QLineEdit *edtroute = nullptr;
    QLineEdit *edstreet_number = nullptr;
    QLineEdit *edtlocality = nullptr;
    QLineEdit *edtpostal_code = nullptr;
    QLineEdit *edtcountry = nullptr;
    platform::ui::WebView *WebBrowser1 = nullptr;

private:
    QString m_mapAddress;
};

// Shows the search window modally; the result when the user took a place over. Without
// a network the window refuses to open.
std::optional<CompanySearchResult> showCompanySearch(QWidget *parent, bool online, const QString &mapAddress);

// "Routebeschrijving": a driving route between two addresses on a map, printable.
class TFRoutebeschrijving final : public QDialog {
    Q_OBJECT
public:
    explicit TFRoutebeschrijving(QWidget *parent = nullptr);
    ~TFRoutebeschrijving() override;

    // The route page with its centre ("lat,lng") and the two addresses filled in.
    static QString routePage(const QString &centerPoint, const QString &from, const QString &to,
                             const QString &mapAddress);
    void load(const QString &html);

    platform::ui::WebView *WebBrowser1 = nullptr;

private:
    std::unique_ptr<QPrinter> m_printer;
};

// Shows the route between two addresses modally, with the caller's caption.
void showRouteDescription(QWidget *parent, const QString &caption, const QString &centerPoint,
                          const QString &from, const QString &to, const QString &mapAddress);

// Shows the terms of use of the map service modally.
void showMapTerms(QWidget *parent);

// "Algemene voorwaarden voor het gebruik van Google Maps": the terms of use of the maps.
class TFGoogleMaps final : public QDialog {
    Q_OBJECT
public:
    explicit TFGoogleMaps(QWidget *parent = nullptr);
    ~TFGoogleMaps() override;
};

} // namespace intake

extern intake::TFZoekenNaarBedrijf *FZoekenNaarBedrijf;
extern intake::TFRoutebeschrijving *FRoutebeschrijving;
extern intake::TFGoogleMaps *FGoogleMaps;
