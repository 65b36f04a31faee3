#pragma once

// "Zoeken naar debiteur": picks one debtor of the active company by name.
#include "debtorsearchmodel.h"

#include <QDialog>
#include <QPointer>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace invoicing {

class TFZoekenDebiteur final : public QDialog {
    Q_OBJECT
public:
    TFZoekenDebiteur(platform::Db &db, int company, QWidget *parent = nullptr);

    // The standard list: the company's active debtors by name.
    void openen();
    void sluiten();
    // "ZOEKEN" (and every change of the search key): from three characters on, the list goes to
    // the first name that begins with the key.
    void Zoeken();
    // "ZOEKEN WILDCARD": every debtor whose name or company name holds the key.
    void ZoekenWildcard();
    // "Selecteren", Enter or a double click, "Afbreken".
    void Selecteren();
    void Kiezen();
    void Afbreken();

    // What the dialog hands back: invalid while closed otherwise, else "rei_id" and, by the way
    // of choosing, "rei_primair" or "rei_zoeknaam".
    QVariantMap result() const { return m_result; }
    bool chosen() const { return m_chosen; }

    QLineEdit *Zoeker = nullptr;
    QTableView *Grid = nullptr;
    QLabel *Naam = nullptr, *Voornaam = nullptr, *Telefoon = nullptr, *Geboren = nullptr;
    QLabel *BetalendeNaam = nullptr, *BetalendeNummer = nullptr, *BetalendeBedrijf = nullptr;
    DebtorSearchModel *model = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int currentRow() const;
    void moveTo(int row);
    void showCurrent();
    void choose(const QVariantMap &result);

    platform::Db &m_db;
    int m_company;
    QVariantMap m_result;
    bool m_chosen = false;
};

} // namespace invoicing

extern QPointer<invoicing::TFZoekenDebiteur> FZoekenDebiteur;
