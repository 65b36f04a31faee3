#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace intake {

class GeoServices;

// The main window's side panel "ZeruRurere": distance and travel time between two
// postcodes from the route planner.
class ZeruRurerePanel final : public QWidget {
    Q_OBJECT
public:
    ZeruRurerePanel(GeoServices &geo, QWidget *parent = nullptr);

    // Shows what the planner left in the geo services' panel state.
    void refresh();

    QLineEdit *Vanaf = nullptr;
    QLineEdit *Naar = nullptr;
    QComboBox *EasySoortWeg = nullptr;
    QComboBox *EasyDetail = nullptr;
    QPushButton *BtnZeruRurere = nullptr;
    QLabel *labAfstand = nullptr;
    QLabel *labReistijd = nullptr;
    QLabel *labRoutebeschrijving = nullptr;
    QListWidget *RouteBeschrijving = nullptr;

private:
    GeoServices &m_geo;
};

} // namespace intake
