#pragma once

// "Gedetalleerd zoeken naar artikelen op diensten": picks an active article of the company by
// group and free text, for the line editors and the tariff lists.
#include "articlestore.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace platform {
class Db;
class ValueCombo;
} // namespace platform

namespace orders {

class TFDetailZoekenArtikelen final : public QDialog {
    Q_OBJECT
public:
    TFDetailZoekenArtikelen(platform::Db &db, int company, QWidget *parent = nullptr);

    // Read by the caller after the dialog closed: the chosen article (0: none) and its price,
    // standard kilometres and minutes. `rouworder` is set by the line editors and not read.
    int Artikelnummer = 0;
    Decimal Bedrag;
    int std_km = 0, std_minuten = 0;
    bool rouworder = false;

    // "Zoeken" (also Enter in the search field), "Selecteren" (also a double click), "Sluiten".
    void Zoeken();
    void Selecteren();
    void Sluiten();

    platform::ValueCombo *Artikelgroep = nullptr;
    QLineEdit *Zoekwaarde = nullptr;
    QTableWidget *Resultaat = nullptr;
    QPlainTextEdit *Tekst = nullptr;
    QPushButton *BtnZoeken = nullptr, *BtnSelecteren = nullptr, *BtnSluiten = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showText();

    platform::Db &m_db;
    int m_company;
    QList<FoundArticle> m_found;
};

// The calling protocol of the line editors and the tariff lists: the dialog made, shown
// modally and freed; the chosen article, nothing when none was chosen.
std::optional<FoundArticle> searchArticle(QWidget *parent, platform::Db &db, int company, bool rouworder = false);

} // namespace orders

extern QPointer<orders::TFDetailZoekenArtikelen> FDetailZoekenArtikelen;
