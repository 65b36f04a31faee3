#pragma once

// "Onderhoud orderregels": one line of an order or invoice at a time; "Onderhoud
// offerteregels": one line of a quote. The article chosen is priced by the pricing rule.
#include "documentkind.h"
#include "linestore.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace platform {
class Db;
class DateBox;
class DecimalEdit;
class ValueCombo;
} // namespace platform

namespace orders {

class TFOnderhoudOrderRegels : public QDialog {
    Q_OBJECT
public:
    TFOnderhoudOrderRegels(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFOnderhoudOrderRegels() override;

    // Set by the caller before the line is opened.
    int Debiteurnummer = 0;
    bool Wijzigen = true;
    bool rouworder = false;
    bool allVatCodes = false;   // all VAT codes offered, not only the active ones

    // The two ways of opening: a new line of a header (ordinary articles offered), or a stored
    // line (every article of the company offered). False when the line is not there.
    void newLine(int header, const QDate &today);
    bool editLine(int lineId);
    // The line as it stands in the editor; a caller may preset it before showing.
    OrderLine &line() { return m_line; }
    // Fills the controls from the line and runs the editor's opening (the customer price of the
    // current article, the stock and task controls, the focus). Called on show.
    void prepare();
    // The line stored by "Boeken ", 0 when nothing was stored.
    int storedLine() const { return m_stored; }

    // Choosing an article in the article look-up; the detail search "?"; the deviating-tariff
    // button; choosing a VAT code; "Boeken " (false when the line was not stored).
    void chooseArticle(int articleId);
    void DetailZoekenClick();
    void AfwijkendTariefClick();
    void chooseVat(const QString &code);
    bool BtnPostClick();

    QLineEdit *Referentie = nullptr;
    platform::DateBox *Datum = nullptr;
    platform::DecimalEdit *Aantal = nullptr;
    platform::ValueCombo *DBLookupComboBox1 = nullptr;   // "Artikel / dienst"
    QPushButton *DetailZoeken = nullptr;
    QPlainTextEdit *Omschrijving = nullptr;
    platform::DecimalEdit *Prijs = nullptr;
    platform::ValueCombo *DBLookupComboBox2 = nullptr;   // "BTW tarief"
    QButtonGroup *Korting = nullptr;                     // "Factuurkorting indien van toepassing"
    QSpinBox *Volgorde = nullptr;
    QLabel *VoorraadLabel = nullptr, *ActueleVoorraad = nullptr;
    QLabel *MagazijnLabel = nullptr;
    platform::ValueCombo *dbLookupMagazijn = nullptr;
    QPushButton *MagazijnZoeken = nullptr;
    QLabel *HandelingLabel = nullptr;
    platform::ValueCombo *HandelingCombo = nullptr;
    QPushButton *HandelingVerwijderen = nullptr;
    QPushButton *AfwijkendTarief = nullptr;
    QPushButton *Btn = nullptr;       // "Afbreken"
    QPushButton *BtnPost = nullptr;   // "Boeken "

protected:
    TFOnderhoudOrderRegels(platform::Db &db, const DocumentKind &kind, int company, QWidget *parent);
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void fillArticles(bool withPackages);
    void readControls();
    void showLine();
    void showStock();
    void setPrice(Decimal price);
    bool autoTariff() const;
    int currentArticle() const;

    platform::Db &m_db;
    const DocumentKind &m_kind;
    int m_company;
    OrderLine m_line;
    int m_stored = 0;
    bool m_prepared = false;
    bool m_filling = false;
    std::optional<Decimal> m_customerPrice;   // the last customer price found
    QHash<QString, Decimal> m_vatPercentages;
    QList<QWidget *> m_funeralHidden;   // price, VAT and discount with their labels
};

// "Onderhoud offerteregels": the same editor on the quote lines, without warehouse, task and
// stock switching.
class TFOnderhoudOfferteRegels final : public TFOnderhoudOrderRegels {
    Q_OBJECT
public:
    TFOnderhoudOfferteRegels(platform::Db &db, int company, QWidget *parent = nullptr);
};

// What the windows "OnderhoudOrderRegels" and the screens open: the editor over a line of the
// header, shown modally; the stored line's key, 0 when nothing was stored.
struct LineEditorRequest {
    int header = 0, line = 0;
    std::optional<int> debtor;   // default the header's debtor
    bool wijzigen = true, rouworder = false, allVatCodes = false;
    QString refKlant, tekst;     // presets of a new line
    int rit = 0;
    int rouSub = 0;              // a new line of a funeral task: the task and its start
    QDateTime datum;
};
int openLineEditor(QWidget *parent, platform::Db &db, const DocumentKind &kind, int company, const LineEditorRequest &request);

} // namespace orders

extern QPointer<orders::TFOnderhoudOrderRegels> FOnderhoudOrderRegels;
extern QPointer<orders::TFOnderhoudOfferteRegels> FOnderhoudOfferteRegels;
