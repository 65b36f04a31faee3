#pragma once

#include <platform/db.h>

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>

class QRadioButton;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace webservices {

// "Overzicht niet aangeboden Achmea ritten": the company's insurer rides not yet settled with
// the insurer, and what can be done with each at the insurer.
class TFAchmeaErrors final : public QDialog {
    Q_OBJECT
public:
    TFAchmeaErrors(platform::Db &db, int company, QWidget *parent = nullptr);

    void Laden();
    int currentRide() const;
    bool moveToRide(int ride);
    int rowCount() const;

    void Aanbieden();   // "AANBIEDEN BIJ ACHMEA"
    void Wijzigen();    // "WIJZIGEN BIJ ACHMEA"
    void Verwijderen(); // "VERWIJDEREN BIJ ACHMEA" of the selected ride
    void Ontkoppelen(); // "ONTKOPPELEN"
    void BetaalbaarStellen();
    void VerwijderenNummer(); // "VERWIJDEREN BIJ ACHMEA" of a typed number
    void RitopdrachtWijzigen();
    void Transacties();
    // What "ONTKOPPELEN" says when the insurer did not take the cancellation.
    static QString notUnlinkedText();

    QRadioButton *Afgesloten = nullptr, *Openstaand = nullptr;
    QTableView *Grid = nullptr;
    QPushButton *ToonRitten = nullptr, *BtnAanbieden = nullptr, *BtnWijzigen = nullptr, *BtnVerwijderen = nullptr,
                *BtnRitopdracht = nullptr, *BtnTransacties = nullptr, *BtnOntkoppelen = nullptr, *BtnBetaalbaar = nullptr,
                *BtnVerwijderenNummer = nullptr, *BtnSluit = nullptr;

private:
    QString currentOwner() const;
    void insurerAction(int task, const QString &question, const QString &caption, bool unlink);

    platform::Db &m_db;
    int m_company;
    QStandardItemModel *m_model = nullptr;
    QList<QPair<int, QString>> m_rows; // ride and owner of each row
};

} // namespace webservices

extern QPointer<webservices::TFAchmeaErrors> FAchmeaErrors;
