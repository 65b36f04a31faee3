#pragma once

#include "placing.h"

#include <QDialog>
#include <QPointer>
#include <QSet>

class QCheckBox;
class QComboBox;
class QMenu;
class QProgressBar;
class QTableWidget;

namespace platform {
class Db;
class ValueCombo;
}

namespace baseroutes {

// "Reizigers in route plaatsen": the company's group-transport travellers, narrowed by filters
// and searches and marked, are placed in the route chosen at the top. The marks are this
// workstation's own and last while the dialog is open.
class TFOpnemenInRoute final : public QDialog {
    Q_OBJECT
public:
    TFOpnemenInRoute(platform::Db &db, int company, QWidget *parent = nullptr);

    void openen();
    void Filteren();
    void FiltersUitschakelen();
    void BetalendeInstantie();
    void Zoeken(int search);
    // Double click: the current traveller's mark changes.
    void Markeren();
    void AllesSelecteren();
    void SelectieUitschakelen();
    // "Routes aanmaken voor selectie".
    void RoutesAanmaken();

    int currentTraveller() const;
    const QSet<int> &marks() const { return m_marks; }

    platform::ValueCombo *Route = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    platform::ValueCombo *Subcentrale = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QComboBox *DebFilter = nullptr;
    QTableWidget *Reizigers = nullptr;
    QMenu *ZoekMenu = nullptr;
    QProgressBar *Voortgang = nullptr;

private:
    void showMarks();

    platform::Db &m_db;
    int m_company;
    PlacingFilter m_filter;
    platform::RecordSet m_rows;
    QSet<int> m_marks;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFOpnemenInRoute> FOpnemenInRoute;
