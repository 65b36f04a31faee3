#pragma once

#include <QDialog>
#include <QPointer>

class QPushButton;
namespace platform { class Db; }

namespace baseroutes {

class TravellerPages;

// "Instellingen per reiziger": one traveller's row of a route, edited in place; closing the
// dialog always saves it and marks the route changed.
class TFinstellingenPerReiziger final : public QDialog {
    Q_OBJECT
public:
    TFinstellingenPerReiziger(platform::Db &db, int company, QWidget *parent = nullptr);

    // Opens the row of the traveller on the route; false when he has none there.
    bool open(int rooId, int reiId);
    // Saves the row; false (the dialog stays) when it could not be saved.
    bool save();

    QString con_map_center;
    int basis = 0;
    int roo_sch_id = 0;
    TravellerPages *Pages = nullptr;
    QPushButton *BtnSluit = nullptr;

protected:
    void done(int result) override;

private:
    platform::Db &m_db;
    int m_company;
    int m_verId = 0;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFinstellingenPerReiziger> FinstellingenPerReiziger;
