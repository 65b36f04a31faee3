#pragma once

#include "addressstore.h"
#include "viapoints.h"

#include <QDialog>
#include <QMap>
#include <QPointer>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimeEdit;

namespace intake {

// "Onderhoud via punten ritaanvraag": the stops of a saved ride, the legs between them and
// the take-over of the totals into the ride being edited.
class TFVia final : public QDialog {
    Q_OBJECT
public:
    TFVia(platform::Db &db, RideValues &ride, QWidget *parent = nullptr);
    ~TFVia() override;

    // Set by the opener before Openen().
    int Rit = 0;
    QDateTime datum;
    int lopers = 0, rollers = 0;
    QString telefoon, naam;

    int Waarde = 0;
    bool doorzetten = false;

    // Shows the list; a ride without stops gets its start and end address first.
    void Openen();
    void Toevoegen();
    void Wijzigen();
    void Verwijderen();
    void Opslaan();
    // "HERBEREKENEN AFSTANDEN"; false when it stopped before computing, or when the take-over
    // it carried was refused for a leg without a distance.
    bool Herberekenen();
    void Overnemen();
    void Sluiten();
    void StreetSearch(bool appendNew);
    void PostcodeLookup();
    void FixedAddress();
    void WebSearch();

    const QList<ViaStop> &stops() const { return m_stops; }
    int currentIndex() const;
    void setCurrentIndex(int row);
    bool editing() const { return m_mode != Mode::Browse; }
    QString totalMinutesText() const;
    QString totalKmText() const;

    // One leg of the road distance service; tests replace it.
    ViaLeg leg;
    std::function<std::optional<StreetHit>(QWidget *, const QString &straat, const QString &stad)> streetDialog;
    std::function<std::optional<intake::FixedAddress>(QWidget *)> fixedAddressDialog;
    std::function<std::optional<WebPlace>(QWidget *)> webSearch;
    PostcodeService postcodeService;
    std::function<bool()> online;

    QTableWidget *Grid = nullptr;
    QMap<QString, QLineEdit *> texts;
    QMap<QString, QDoubleSpinBox *> numbers;
    QComboBox *Land = nullptr;
    QComboBox *Soort = nullptr;
    QDateEdit *Datum = nullptr;
    QTimeEdit *Tijd = nullptr;
    QLabel *LabAfstand = nullptr;
    QLabel *LabReistijd = nullptr;
    QPushButton *BtnToevoegen = nullptr, *BtnWijzigen = nullptr, *BtnVerwijderen = nullptr, *BtnOpslaan = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Mode { Browse, Edit, Insert };
    void reopen(int selectId = 0);
    void showTotals();
    void showEditors();
    void readEditors();
    void beginInsert();
    void enableButtons();
    ViaDefaults defaults() const;

    platform::Db &m_db;
    RideValues &m_ride;
    QList<ViaStop> m_stops;
    ViaStop m_edit;
    Mode m_mode = Mode::Browse;
    ViaTotals m_totals;
};

// Opens the via dialog of a saved ride modally; the ride's values get pla_via and, on
// "Overnemen", the totals.
void runVia(QWidget *parent, platform::Db &db, int ride, RideValues &values);

} // namespace intake

extern QPointer<intake::TFVia> FVia;
