#pragma once

#include "rental.h"

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace platform { class Db; }

namespace fleet {

class RecordEditors;

// What the contract form takes of the session.
struct RentalFormContext {
    int company = 0, user = 0;
    int payTermDays = 0;       // the company's payment term (facVervaldagen)
    bool objectRental = false; // opened from funeral transport: no renter, driver or vehicle pages
    QString programFolder;
};

// "Onderhoud verhuur": one rental contract with its renter, driver, vehicle, order and lines,
// and on an existing contract the chain rental.
class TFReserverenWagen final : public QDialog {
    Q_OBJECT
public:
    enum class State { Browse, Edit, Insert };

    TFReserverenWagen(platform::Db &db, RentalFormContext context, QWidget *parent = nullptr);
    ~TFReserverenWagen() override;

    bool Openen();                 // a new contract
    bool HerOpenen(int resId);     // an existing contract, in edit

    // The buttons of the form.
    bool Opslaan();
    bool MaakDefinitief();
    void Afdrukken();
    void NieuweRegel();
    void WijzigenRegel();
    void VerwijderenRegel();
    // The renter search ("Zoeken" and its variants) and the driver from the own staff.
    void ZoekenHuurder(const QString &column = QStringLiteral("rei_naam"));
    void ZoekenBestuurder();
    void KiesArtikel(int artId);
    // Chain rental.
    void PeriodeAanmaken();
    void AllesVerwijderen();
    void ReserveringenAanmaken();

    State contractState() const { return m_contract; }
    State orderState() const { return m_order; }
    int resId() const { return m_resId; }
    int orderId() const { return m_opdId; }
    RecordEditors *contractFields() const { return m_res; }
    RecordEditors *orderFields() const { return m_opd; }
    const QList<QPair<QDateTime, QDateTime>> &chainPeriodList() const { return m_periods; }

    QTabWidget *pages = nullptr;
    QPushButton *BtnOpslaan = nullptr, *BtnDefinitief = nullptr, *BtnAfdrukken = nullptr, *BtnSluiten = nullptr;
    QPushButton *BtnNieuweRegel = nullptr, *BtnWijzigenRegel = nullptr, *BtnVerwijderenRegel = nullptr;
    QTableWidget *Regels = nullptr;
    QLabel *LeeftijdLabel = nullptr, *Ordernummer = nullptr, *Totalen = nullptr, *WagenInfo = nullptr;
    QDateEdit *StartDatum = nullptr, *Einddatum = nullptr;
    QCheckBox *Weekdagen[7] = {};
    QTableWidget *Perioden = nullptr;
    // The period that is current in the list, as it is edited.
    QDateTimeEdit *PeriodeAanvang = nullptr, *PeriodeEinde = nullptr;
    QPushButton *BtnPeriodeInvoegen = nullptr, *BtnPeriodeVerwijderen = nullptr;
    // The pages beside the lines: the current line's text and its ledger accounts.
    QPlainTextEdit *RegelTekst = nullptr;
    QLabel *Grootboek = nullptr, *BtwRekening = nullptr;
    QProgressBar *Voortgang = nullptr;
    QWidget *TabKettingPlus = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void velden();
    void updateButtons();
    void contractEdited(const QString &column);
    void orderEdited();
    void showAge();
    void showVehicle(int wagId);
    void loadOrder();
    void showRefusal(const RentalRefusal &r);
    bool vehicleRented() const;
    QVariantMap contractValues() const;
    void fillRenter(const QVariantMap &debtor);
    QString layoutFile(const char *column) const;
    void showPeriods();
    void periodChosen(int row);
    void periodEdited();
    void lineChosen(int row);

    platform::Db &m_db;
    RentalFormContext m_context;
    RecordEditors *m_res = nullptr;
    RecordEditors *m_opd = nullptr;
    QButtonGroup *m_status = nullptr;
    State m_contract = State::Browse, m_order = State::Browse;
    int m_resId = 0, m_opdId = 0;
    QVariantMap m_loaded;   // the contract as read (columns without an editor)
    QList<RentalArticle> m_articles;
    QList<QPair<QDateTime, QDateTime>> m_periods;
    QList<QVariantMap> m_lines;
    QTimer *m_buttons = nullptr;
    bool m_closing = false;
};

} // namespace fleet

extern QPointer<fleet::TFReserverenWagen> FReserverenWagen;
