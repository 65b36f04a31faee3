#pragma once

#include "frmCodeTable.h"

#include <QPointer>

namespace intake::tariffs {

// The code-table windows. Each is a code-table form over its own table.
#define ZORVAN_CODE_TABLE(Name)                                                                                        \
    class Name final : public CodeTableForm {                                                                          \
    public:                                                                                                            \
        Name(platform::Db &db, int company, QWidget *parent = nullptr);                                               \
    };
ZORVAN_CODE_TABLE(TFWagensoorten)
ZORVAN_CODE_TABLE(TFVervoerSoorten)
ZORVAN_CODE_TABLE(TFHulpstukken)
ZORVAN_CODE_TABLE(TFIndicaties)
ZORVAN_CODE_TABLE(TFPrestatiecodes)
ZORVAN_CODE_TABLE(TFVerwijzers)
ZORVAN_CODE_TABLE(TFZones)
ZORVAN_CODE_TABLE(TFZonetarieven)
ZORVAN_CODE_TABLE(TFPuntbestemmingen)
ZORVAN_CODE_TABLE(TFVPNTranscodes)
ZORVAN_CODE_TABLE(TFVPNBlokkeringen)
#undef ZORVAN_CODE_TABLE

// "Luchthavens": the airports, each with its tariffs per vehicle kind (page "Wagensoorten ").
class TFLuchthavens final : public CodeTableForm {
    Q_OBJECT
public:
    TFLuchthavens(platform::Db &db, int company, QWidget *parent = nullptr);
    // "x": the airport's standard tariff is removed.
    void VerwijderTarief();
    // "?": the address search; the place found fills synonym, street, number, postcode and city.
    void ZoekAdres();
    CodeTableForm *Wagensoorten = nullptr;
};

// "Belbus": the call-bus timetable, with the street look-ups of its start and end points.
class TFBelbus final : public CodeTableForm {
    Q_OBJECT
public:
    TFBelbus(platform::Db &db, int company, QWidget *parent = nullptr);
    void ZoekStartStraat();   // the street search of the ride request
    void ZoekEindStraat();    // the streets of the city whose name holds the typed text
};

// "Stations": the company's railway stations, found again by their code.
class TFStations final : public CodeTableForm {
    Q_OBJECT
public:
    TFStations(platform::Db &db, int company, QWidget *parent = nullptr);

protected:
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
};

// "Zone matrix": only the rows leaving the zone chosen through "Zoeken" (none at first).
class TFZoneMatrix final : public CodeTableForm {
    Q_OBJECT
public:
    TFZoneMatrix(platform::Db &db, int company, QWidget *parent = nullptr);
    void search() override;
    void chooseZone(int zone);
    int zone() const { return m_zone; }

private:
    int m_zone = 0;
};

// The admitted postcodes of a kind-15 tariff ("Regio toelatingstabel").
class TFToelatingstabel final : public CodeTableForm {
    Q_OBJECT
public:
    TFToelatingstabel(platform::Db &db, int tarief, QWidget *parent = nullptr);
    const int tarief;
};

// The fixed prices between locations of a kind-20 tariff ("Onderhoud tarieven tussen locaties").
class TFTarievenPerLocaties final : public CodeTableForm {
    Q_OBJECT
public:
    TFTarievenPerLocaties(platform::Db &db, int tariefID, QWidget *parent = nullptr);
    const int tariefID;
    // "LOCATIE": checks the typed postcode and house number of one side (true: pickup) and
    // writes the postcode as digits, a space and letters when the street register knows it.
    void checkLocation(bool pickup);
    // "VAST ADRES": number, postcode and coordinates of one side from a fixed address.
    void fixedAddress(bool pickup);
};

// "Rekenregels": the price agreements with the principals of group transport. Only the
// agreements whose principal belongs to the active company are listed and written.
class TFRekenregels final : public CodeTableForm {
    Q_OBJECT
public:
    TFRekenregels(platform::Db &db, int company, QWidget *parent = nullptr);

protected:
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;
    void removeRow(const QVariant &key) override;

private:
    bool companyPrincipal(const QVariant &principal) const;
    bool companyAgreement(const QVariant &key) const;
};

// A choice of the letters "A" to "Z" (and "0" to "9" for tariff letters).
QList<QPair<QVariant, QString>> letterChoices(bool withDigits = false);

} // namespace intake::tariffs

extern QPointer<intake::tariffs::TFWagensoorten> FWagensoorten;
extern QPointer<intake::tariffs::TFVervoerSoorten> FVervoerSoorten;
extern QPointer<intake::tariffs::TFHulpstukken> FHulpstukken;
extern QPointer<intake::tariffs::TFIndicaties> FIndicaties;
extern QPointer<intake::tariffs::TFPrestatiecodes> FPrestatiecodes;
extern QPointer<intake::tariffs::TFVerwijzers> FVerwijzers;
extern QPointer<intake::tariffs::TFZones> FZones;
extern QPointer<intake::tariffs::TFZoneMatrix> FZoneMatrix;
extern QPointer<intake::tariffs::TFZonetarieven> FZonetarieven;
extern QPointer<intake::tariffs::TFPuntbestemmingen> FPuntbestemmingen;
extern QPointer<intake::tariffs::TFStations> FStations;
extern QPointer<intake::tariffs::TFVPNTranscodes> FVPNTranscodes;
extern QPointer<intake::tariffs::TFVPNBlokkeringen> FVPNBlokkeringen;
extern QPointer<intake::tariffs::TFBelbus> FBelbus;
extern QPointer<intake::tariffs::TFLuchthavens> FLuchthavens;
extern QPointer<intake::tariffs::TFRekenregels> FRekenregels;
