#pragma once

#include "addressstore.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace intake {

// "Zoeken straat": the street register searched by street, place, postcode or municipality;
// Enter in a field searches by that field, "ZOEKEN" by the last one. The list shows its first
// rows at once and reads the rest as it is scrolled, up to 5000 streets.
class TFZoekenStraat final : public QDialog {
    Q_OBJECT
public:
    TFZoekenStraat(platform::Db &db, const QString &companyCity, QWidget *parent = nullptr);
    ~TFZoekenStraat() override;

    QLineEdit *Straat = nullptr;
    QLineEdit *Stad = nullptr;
    QLineEdit *Cijfers = nullptr;
    QLineEdit *Letters = nullptr;
    QLineEdit *Gemeente = nullptr;
    QTableWidget *Grid = nullptr;
    bool verwerken = false;

    void search(int method);
    void ZOEKEN() { search(m_method); }
    // Reads the next rows of the list when there are more.
    void fetchMore();
    int method() const { return m_method; }
    const QList<StreetHit> &rows() const { return m_rows; }
    std::optional<StreetHit> current() const;
    void Selecteren();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::Db &m_db;
    QString m_companyCity;
    QList<StreetHit> m_rows;
    StreetSearch m_search;
    bool m_more = false;
    int m_method = 0;

    void appendRows(const QList<StreetHit> &rows);
};

// "Opzoeken vast adres": the company's fixed addresses, searched by description, search
// code or street; "?" adds a place found on the web.
class TFzoekvastadres final : public QDialog {
    Q_OBJECT
public:
    TFzoekvastadres(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFzoekvastadres() override;

    QLineEdit *Zoeksleutel = nullptr;
    QTableWidget *Grid = nullptr;
    bool gekozen = false;

    // The list the opener gives: the company's active fixed addresses.
    void showAll();
    void ZOEKEN();
    // "?": the web address search; a place taken over becomes a fixed address (once).
    void WebZoeken();
    void showRows(const QList<FixedAddress> &rows, int selectId = 0);
    std::optional<FixedAddress> current() const;

    // The web search the "?" opens; the program's map search by default.
    std::function<std::optional<WebPlace>(QWidget *parent)> webSearch;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::Db &m_db;
    int m_company = 0;
    QList<FixedAddress> m_rows;
    QString m_lastKey;
};

// "Adressen per machtiging": the addresses of one authorisation, kept in place; in choice
// mode "Adres overnemen op ritaanvraag" hands one over.
class TFAdressenPerMachtiging final : public QDialog {
    Q_OBJECT
public:
    TFAdressenPerMachtiging(platform::Db &db, int machtiging, bool choose, QWidget *parent = nullptr);
    ~TFAdressenPerMachtiging() override;

    int machtiging = 0;
    int adressleutel = 0;
    QTableWidget *Grid = nullptr;
    QPushButton *BtnOvernemen = nullptr;

    void Openen();
    void Toevoegen();
    void Opslaan();
    void Annuleren();
    void Verwijderen();
    void Overnemen();
    QMap<QString, QLineEdit *> edits;

private:
    void showCurrent();
    platform::Db &m_db;
    QList<AuthorisationAddress> m_rows;
    int m_editing = -1;   // row being edited, -2 for a new one
};

// The modal runs of the dialogs; nothing when the user chose none.
std::optional<StreetHit> runStreetSearch(QWidget *parent, platform::Db &db, const QString &straat, const QString &stad);
std::optional<FixedAddress> runFixedAddressSearch(QWidget *parent, platform::Db &db, int company);
std::optional<AuthorisationAddress> runAuthorisationAddresses(QWidget *parent, platform::Db &db, int machtiging,
                                                              bool choose);

} // namespace intake

extern QPointer<intake::TFZoekenStraat> FZoekenStraat;
extern QPointer<intake::TFzoekvastadres> Fzoekvastadres;
extern QPointer<intake::TFAdressenPerMachtiging> FAdressenPerMachtiging;
