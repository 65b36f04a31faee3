#pragma once

#include <QWidget>

#include <functional>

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
    // `geo` gives the geo services at the moment they are needed: a reconnect replaces them.
    explicit ZeruRurerePanel(std::function<GeoServices &()> geo, QWidget *parent = nullptr);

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
    std::function<GeoServices &()> m_geo;
};

} // namespace intake
