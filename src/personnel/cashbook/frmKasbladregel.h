#pragma once

#include "cashbook.h"

#include "../listpage.h"

#include <platform/db.h>
#include <platform/report/layout.h>

#include <QDialog>
#include <QPointer>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace platform {
class DecimalField;
class ValueCombo;
} // namespace platform

namespace personnel {

// "Kasbladregel toevoegen": one line of a staff member's cash book. `doorgaan` tells whether
// the line was stored ("OK").
class TFKasbladregel final : public QDialog {
    Q_OBJECT
public:
    // A new line of the staff member, or the company's line `kasId` to change.
    TFKasbladregel(platform::Db &db, int company, int user, int chauffeur, int kasId = 0,
                   QWidget *parent = nullptr);
    ~TFKasbladregel() override;

    int chauffeur = 0;
    bool doorgaan = false;
    int kasId() const { return m_line.kas_id; }

    void NieuwNummer(); // "+"
    void StandaardtekstGekozen(int index);
    void OKClick();
    void AfbrekenClick();

    QDateEdit *Datum = nullptr;
    platform::ValueCombo *Nummer = nullptr;
    QSpinBox *NieuwBlad = nullptr; // the number "+" proposes
    QPushButton *BtnPlus = nullptr;
    QPlainTextEdit *Omschrijving = nullptr;
    platform::DecimalField *Bedrag = nullptr;
    QRadioButton *Bij = nullptr;
    QRadioButton *Af = nullptr;
    platform::ValueCombo *Standaardtekst = nullptr;
    QLabel *Aangemaakt = nullptr;
    QLabel *Bron = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    CashLine m_line;
    QList<CashText> m_texts;
};

// The page "Kasboek" of the staff screen.
class CashBookPage final : public ListPage {
    Q_OBJECT
public:
    CashBookPage(platform::Db &db, int company, int user, QWidget *parent = nullptr);
    void showStaff(int chfId, const QString &zoeknaam);
    void Toevoegen();
    void Wijzigen();
    void Verwijderen();
    void Afdrukken();

private:
    void reload(const QVariant &keep = {});
    platform::Db &m_db;
    int m_company, m_user;
    int m_chfId = 0;
    QString m_zoeknaam;
};

// "Overzicht kasboek": the lines of a staff member by sheet and date with their sums
// (parameters Chauffeur and Bedrijf); the name label holds his search name.
platform::report::Layout cashBookLayout(const platform::Dialect &dialect, const QString &naam);

} // namespace personnel

extern QPointer<personnel::TFKasbladregel> FKasbladregel;
