#pragma once

#include <QDialog>
#include <QPointer>
#include <QVariantMap>

class QButtonGroup;
class QPushButton;
namespace platform {
class Db;
class ValueCombo;
}

namespace baseroutes {

// "Dagvoorkeuren en instellingen van de route indien afwijkend van de standaard": the settings
// of one weekday of a route where they deviate from the route's own. A new deviation starts
// with the route's settings and is stored only when the user saves it.
class TFDagInstellingen final : public QDialog {
    Q_OBJECT
public:
    TFDagInstellingen(platform::Db &db, int company, QWidget *parent = nullptr);

    int rooster = 0;          // the route
    int geforceerdedag = 0;   // the weekday

    enum class State { Browse, Edit, Insert };
    State state() const { return m_state; }
    const QVariantMap &row() const { return m_row; }

    void open();              // on showing: the weekday's row, or a new one from the route
    void post();
    void cancel();
    void chooseFixedAddress(bool start);   // "SELECTEER VAST ADRES"
    void clear(const QString &what);       // the "Verwijderen" and "X" buttons
    void VerwijderDagvoorkeuren();         // "VERWIJDER DAGVOORKEUREN"

    QPushButton *logdag = nullptr;
    platform::ValueCombo *Wagen = nullptr, *Chauffeur = nullptr, *Begeleiding = nullptr, *AndereRoute = nullptr,
                         *Woning = nullptr;
    QButtonGroup *Vertrek = nullptr, *Einde = nullptr, *Verwerking = nullptr, *AlarmMinuten = nullptr, *AlarmTijdstip = nullptr;
    QPushButton *VastStart = nullptr, *VastEinde = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void show(const QVariantMap &row);
    void gather();
    void edited();

    platform::Db &m_db;
    int m_company;
    QVariantMap m_row;
    State m_state = State::Browse;
    bool m_loading = false;
    bool m_opened = false;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFDagInstellingen> FDagInstellingen;
