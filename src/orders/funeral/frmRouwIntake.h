#pragma once

// "Invoeren en onderhoud order": one funeral order, new or stored. The first save of a new order
// takes its ride and stores the order with its order header, first task and priced line.
#include "editorset.h"

#include <QDialog>
#include <QPointer>
#include <QVariantMap>

class QLineEdit;
class QPushButton;

namespace platform { class Db; }

namespace orders::funeral {

class TFRouwIntake final : public QDialog {
    Q_OBJECT
public:
    TFRouwIntake(platform::Db &db, int company, QWidget *parent = nullptr);

    // A new order; its number is taken at once (an order never saved leaves the number unused).
    void newOrder();
    // A stored order; false when it is not there.
    bool editOrder(int uitId);
    bool isNew() const { return m_new; }
    // The order as the editors hold it.
    QVariantMap order() const;
    // The stored order's key (after a save of a new order too).
    int storedId() const { return m_stored; }

    // "Zoeken": the client search; a chosen client fills the order.
    void Zoeken();
    void chooseClient(int debtor);
    // "Opslaan": checks, stores and closes; false when it was refused or failed.
    bool OpslaanGegevensClick();
    void AfdrukkenGegevensClick();
    void BtnSluitClick() { reject(); }
    // The address functions; `side` 0 is the place of death, 1 the location of the deceased.
    void VastAdres();
    void WisselAdres();
    void AdresZoeken(int side);
    void StraatZoeken(int side);
    void StadZoeken();
    void PostcodeZoeken();
    // Leaving a field of the place of death.
    void placeOfDeathLeft();

    QPushButton *Button1 = nullptr;   // the client
    QPushButton *BtnVastAdres = nullptr, *BtnWisselAdres = nullptr, *BtnAfdrukken = nullptr, *BtnOpslaan = nullptr,
                *BtnSluit = nullptr, *BtnPostcode = nullptr, *BtnAdres1 = nullptr, *BtnAdres2 = nullptr;
    // The time of the inspection ("Tijdstip schouwing"); its date is the editor of the column.
    platform::DateTimeField *TijdstipSchouwing = nullptr;
    // 0 when the place of death's street was entered last, 1 the location's.
    int thefocus = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void showValues(const QVariantMap &values);
    void set(const QVariantMap &values);
    QLineEdit *line(const char *column) const;

    platform::Db &m_db;
    int m_company;
    EditorSet m_editors;
    QVariantMap m_order, m_before;
    bool m_new = true;
    int m_stored = 0;
};

} // namespace orders::funeral

extern QPointer<orders::funeral::TFRouwIntake> FRouwIntake;
