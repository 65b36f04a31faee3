#pragma once

#include "normedit.h"

#include <QDialog>
#include <QPointer>

class QProgressBar;
class QPushButton;
class QTableWidget;
namespace platform {
class Db;
namespace ui { class MapPage; }
}

namespace baseroutes {

// "Handmatig aanpassen van de normering": the boarding and alighting positions and times of the
// travellers of one route day, edited by hand, drawn on the map in position order and written
// back into the travellers' rows and the route's norm rows.
class TFNormeringAanpassen final : public QDialog {
    Q_OBJECT
public:
    TFNormeringAanpassen(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFNormeringAanpassen() override;

    int rooster = 0;
    int dag = 0;
    // Fills the list with the travellers of the route day.
    void Openen();
    // The list as it stands in the grid, edits included.
    QList<NormEditRow> JvBDERitten() const;

    void BtnFinish1Click();   // "Toon reisweg"
    void BtnFinishClick();    // "Normering opslaan"

    QTableWidget *DBGrid1 = nullptr;
    QPushButton *BtnFinish1 = nullptr, *BtnFinish = nullptr, *BtnSluit = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    platform::ui::MapPage *WebBrowser1 = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    QList<NormEditRow> m_rows;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFNormeringAanpassen> FNormeringAanpassen;
