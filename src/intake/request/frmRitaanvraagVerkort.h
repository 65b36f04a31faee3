#pragma once

#include "ridesave.h"
#include "ridevalues.h"

#include <invoicing/services.h>

#include <QDialog>
#include <QHash>
#include <QMap>
#include <QPointer>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
namespace platform {
class Db;
class ValueCombo;
}

namespace intake {

// The ride request ("Ritaanvraag"): the one screen in which a ride is taken or changed. The
// opener prepares it (newRide() or editRide()), calls Openen() and shows it modally; the
// form reports a save through the session's ridesChanged. Editors are bound to
// ride columns by name: a column's editor is found with editor("pla_...") and parts of the
// form that come later add theirs with bind().
class TFRitaanvraagVerkort final : public QDialog {
    Q_OBJECT
public:
    explicit TFRitaanvraagVerkort(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFRitaanvraagVerkort() override;

    // ---- the opener protocol ----------------------------------------------------------------
    // A new ride with its defaults (the caller's values then replace any of them).
    void newRide();
    // An existing ride of the company, put into edit; false when there is none.
    bool editRide(int rideId);
    void Openen();
    void Sluiten();

    // The ride as it stands in the form.
    RideValues &ride() { return m_ride; }
    int rideId() const { return m_rideId; }
    bool isNew() const { return m_rideId == 0; }
    // Shows the ride's values in the editors again (after the caller changed some).
    void showRide();

    // ---- commands -----------------------------------------------------------------------------
    void UpdateTarief();
    void VulDebiteurInfo(const invoicing::DebtorValues &debtor);
    void UpdateDebiteur();
    void AfstandberekenenClick();    // "Naar locatie"
    void Afstandberekenen2Click();   // "Vanuit locatie"
    // The debtor searches of the search menu, by the field they look in.
    void searchDebtor(invoicing::DebtorSearch field);
    void searchByTransportPass(const QString &transportForm);
    void searchByTravelPass();
    // A double click on the passenger's name: the debtors whose name holds the typed text.
    void ZoekNaamReiziger();
    // "Kostenplaats": the debtor's department into pla_referentie.
    void KostenplaatsClick();
    // "Taxibon": links one of the debtor's valid vouchers to this ride.
    void TaxibonClick();
    // "Opslaan": true when the ride was written (the form then closes).
    bool Opslaan();
    // A new ride that the caller stores itself: "Opslaan" checks and completes the ride as
    // always and hands it back (completedRide) instead of writing it.
    void handBackOnSave() { m_handBack = true; }
    const RideValues &completedRide() const { return m_completed; }

    bool koerierwerk = false;
    int geenbus = 0;
    int thefocus = 0;
    int sipdebiteur = 0;
    int mijnritnummer = 0;
    bool wasnieuw = false;
    QString mijnserver;

    QWidget *editor(const QString &column) const { return m_editors.value(column); }
    void bind(const QString &column, QWidget *editor);

    QTabWidget *Pagina = nullptr;            // "Ritopdracht" first
    QTabWidget *KlantPagina = nullptr;       // "?" debtor data, "!" attention note
    QLabel *DebiteurInfo = nullptr;
    QLabel *Aandacht = nullptr;
    QLabel *Taxibon = nullptr;               // "KLANT BESCHIKT OVER TAXIBON"
    QToolButton *Zoeken = nullptr;
    platform::ValueCombo *Tarieven = nullptr;
    platform::ValueCombo *Vervoersvormen = nullptr;
    QLabel *Bedrag = nullptr;
    QPushButton *Afstandberekenen = nullptr;
    QPushButton *Afstandberekenen2 = nullptr;
    QPushButton *BtnKostenplaats = nullptr;
    QPushButton *BtnTaxibon = nullptr;
    QPushButton *BtnOpslaan = nullptr;
    QPushButton *BtnSluiten = nullptr;
    QCheckBox *OpRekening = nullptr;         // pla_rc "Op rekening"
    QCheckBox *Noteerrit = nullptr;          // "Meteen als noteerrit aanmaken"
    QCheckBox *AutoToewijzen = nullptr;      // "Meteen automatisch toewijzen aan wagen"
    QWidget *RetourPanel = nullptr;
    QGroupBox *KlantPassagier = nullptr;     // "Klant / Passagier", "Opdrachtgever" for a funeral

    // ---- the tabs beside "Ritopdracht" and the commands around the ride ------------------------
    QWidget *tab(const QString &caption) const;   // a page of Pagina by its caption
    void WisselAdresClick();                      // "Wissel adres"
    void WeigerenClick();                         // "Weigeren"
    void AlarmClick();                            // "?" beside the alarm settings
    void RitkleurClick();                         // "Ritkleur"
    void clearSynonymClick(bool destination);     // "X" beside the pickup or the destination
    void DebiteurAdresClick();                    // "Selecteer adres van deze debiteur"
    void DebiteurContactClick();                  // "Selecteer contact van deze debiteur"
    void VastAdresClick();                        // "Vast adres"
    void webAddressClick(bool destination);       // "?" (hint "Zoeken naar adres")
    void mapClick(bool destination);              // "Zoek locatie via Google Maps"
    void VertrektijdenClick();                    // "Actuele vertrektijden"
    void MachtigingZoekenClick();                 // "Zoeken" on the care tab
    void authorisationAddressClick(bool destination); // "Ophaaladres / Bestemming uit machtiging"
    void AandachtVerwijderenClick();              // "AANDACHT VERWIJDEREN"
    void BlokkeerlijstClick();                    // "PLAATS AANVRAGER OP BLOKKEERLIJST (IP / MAC)"
    void standardRemarkChosen();                  // the standard-remark box
    void preferredVehicleChosen();                // "Selecteer eventueel een voorkeurwagen"
    void TransportKindTimer();                    // every second: the tab of the transport kind
    void SeatTransportTimer();                    // every second: "Zitplaatsvervoer"

    QPushButton *BtnWisselAdres = nullptr;
    QPushButton *BtnWeigeren = nullptr;
    QPushButton *BtnViaPunt = nullptr;
    QCheckBox *ViaNaOpslaan = nullptr;            // beside "VIA LOCATIES", new rides only
    QPushButton *BtnZitplaatsvervoer = nullptr;
    QPushButton *BtnWachttijden = nullptr;
    QPushButton *BtnMachtigingOphaal = nullptr;   // "Ophaaladres uit machtiging"
    QPushButton *BtnMachtigingBestemming = nullptr; // "Bestemming uit machtiging"
    platform::ValueCombo *Opmerkingen = nullptr;  // standard remarks
    platform::ValueCombo *Wagens = nullptr;       // preferred vehicle
    QWidget *PakketdienstRegels = nullptr;        // room for the freight lines
    QPushButton *BtnAfdrukkenBon = nullptr, *BtnCmr = nullptr;   // the courier prints
    QTimer *VervoerTimer = nullptr;
    QTimer *ZitplaatsTimer = nullptr;

    // The via button's caption an opener gives a new ride that carries one via address: "VIA*"
    // when the ride goes through it ("Vanuit locatie" then computes through the via address),
    // "VIA" when it does not. Shown instead of the caption of the via points.
    void setViaCaption(const QString &caption) { m_viaCaption = caption; }

    // The close after the save of a new ride with the via box checked: the ride is opened
    // again for its via points instead; true when that happened and the form stays open.
    bool viaStepBeforeClose();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void readEditors();
    void fillTariffs();
    void fillTransportForms();
    void chooseTransportForm();
    void showAttention();
    void showVoucherLabel();
    bool distance(bool towards);
    // Prices the ride as it stands, without reading or showing the editors.
    void priceRide();
    // The inputs the price depends on, as a text; equal texts give equal prices.
    QString pricingInputs() const;
    void applyDebtorValues(const invoicing::DebtorValues &debtor);
    bool blockedDebtor(const invoicing::DebtorValues &debtor);
    bool post();
    void afterPost(const SaveOutcome &outcome);
    void handOver(int ride);
    void buildTabs();
    QWidget *buildPlanningTab();
    QWidget *buildRudTab();
    QWidget *buildCareTab();
    QWidget *buildParcelTab();
    QWidget *buildAirportTab();
    QWidget *buildTrainTab();
    QWidget *buildCollectiveTab();
    QWidget *buildAdministrationTab();
    void fillLists();
    bool distanceWithWaitWindow();
    // The collective fare into the ride; false after a refusal (shown), which stops a save.
    bool computeZoneFare();
    QString ownAddress();
    void applyAuthorisation(const invoicing::Authorisation &a);

    platform::Db &m_db;
    int m_company = 0;
    int m_rideId = 0;
    RideValues m_ride;
    RideValues m_original;   // an existing ride as it was read
    QVariant m_readAt;       // when it was read
    QMap<QString, QWidget *> m_editors;
    // What the form knows of each editor: the value showRide wrote in it or the ride took from it
    // (showRide leaves it alone while the ride holds that value), and the value read from it.
    // The user's change sets both; any other change of the editor forgets both.
    struct EditorState {
        std::optional<QVariant> shown;
        std::optional<QVariant> read;
        bool choice = false;   // a choice box: with nothing chosen it leaves the ride's value
    };
    QHash<const QWidget *, EditorState> m_editorStates;
    QList<invoicing::DebtorTransportForm> m_forms;
    bool m_showing = false;
    QString m_pricedFor;   // pricingInputs() of the last pricing
    bool m_handBack = false;
    RideValues m_completed;
    std::optional<QString> m_companyAddress;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLabel *m_amountLabel = nullptr;
    QList<QVariantMap> m_listRows;   // rows behind the last pick-from-list
    QString m_viaCaption;
};

// A new ride of the distance calculator: its addresses replace the defaults, and the via
// button gets the caller's caption (see setViaCaption); shown modally, the dispatch screen
// refreshed when it was saved.
void openNewRideWithVia(QWidget *parent, const QVariantMap &values, const QString &viaCaption);

} // namespace intake

extern QPointer<intake::TFRitaanvraagVerkort> FRitaanvraagVerkort;
