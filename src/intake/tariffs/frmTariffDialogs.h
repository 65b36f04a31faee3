#pragma once

#include "frmCodeTable.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;

namespace platform { class ValueCombo; }

namespace intake::tariffs {

// "Extra kosten per ritopdracht": the extra cost lines of one ride of the company.
class TFExtraKosten final : public CodeTableForm {
    Q_OBJECT
public:
    TFExtraKosten(platform::Db &db, int company, int rideId, QWidget *parent = nullptr);
    // An article chosen for the line being edited: its price, texts, discount flag and VAT code.
    void takeArticle(const QVariant &artId);
    void takeVatCode(const QString &btwId);
    // "Sluiten": with a line in edit, asks whether to save first; false keeps the dialog open.
    bool mayClose();

private:
    int m_company;
};

// "Overzicht VPN pasinformatie": the travel passes of one traveller and their transactions.
class TFVPNPasInfo final : public QWidget {
    Q_OBJECT
public:
    TFVPNPasInfo(platform::Db &db, int company, int Debiteur, const QString &Naamklant, QWidget *parent = nullptr);
    void Openen();
    // "Toon ritopdracht": the ride of the current transaction.
    void ToonRitopdracht();
    // "Afdrukken transacties" (all of the pass) and "Afdrukken borderel" (the current one): the
    // report's layout text, and its preview.
    QString transactionsLayout(bool currentOnly) const;
    void AfdrukkenTransacties(bool currentOnly);

    const int Debiteur;
    const QString Naamklant;
    CodeTableForm *Passen = nullptr;
    CodeTableForm *Transacties = nullptr;
    // The pass page's masked "Pincode": never bound to the pass number (nor to any column).
    QLineEdit *Pincode = nullptr;

private:
    platform::Db &m_db;
    int m_company;
};

// "Onderhoud distributie ritten": the distribution settings of one debtor.
class TFDistributieInstellingen final : public CodeTableForm {
    Q_OBJECT
public:
    TFDistributieInstellingen(platform::Db &db, int company, int Debiteur, QWidget *parent = nullptr);
    const int Debiteur;
};

// "Overzicht facturatie distributie rit": the invoice lines of one distribution ride.
class TFDistributieRitten final : public CodeTableForm {
    Q_OBJECT
public:
    struct Ride {
        int Rit = 0, Route = 0, Debiteur = 0, Minuten = 0, Tarief = 0;
        double Km = 0, Bedrag = 0;
    };
    TFDistributieRitten(platform::Db &db, int company, Ride ride, QWidget *parent = nullptr);
    const Ride ride;
};

// "Invoeren nieuw hulpstuk" / "Invoeren nieuwe indicatie": links an aid or an indication to a
// debtor. `indication` chooses which.
class TFKoppelenAanDebiteur final : public QDialog {
    Q_OBJECT
public:
    TFKoppelenAanDebiteur(platform::Db &db, int reiId, bool indication, QWidget *parent = nullptr);
    // "Koppelen": stores the link and closes; without a choice it warns and stays open.
    bool Koppelen();
    platform::ValueCombo *Keuze = nullptr;

private:
    platform::Db &m_db;
    int m_reiId;
    bool m_indication;
};

// The openers other parts call (the debtor form and the trip sheets).
void showExtraKosten(QWidget *parent, platform::Db &db, int company, int rideId);
void showVPNPasInfo(QWidget *parent, platform::Db &db, int company, int debiteur, const QString &naamklant);
void showDistributieInstellingen(QWidget *parent, platform::Db &db, int company, int debiteur);
void showDistributieRitten(QWidget *parent, platform::Db &db, int company, const TFDistributieRitten::Ride &ride);
// True when a link was stored.
bool addAidToDebtor(QWidget *parent, platform::Db &db, int reiId);
bool addIndicationToDebtor(QWidget *parent, platform::Db &db, int reiId);

} // namespace intake::tariffs
