#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QWidget;
namespace platform { class Db; }

namespace baseroutes {

// "Overzicht groepsvervoer route": a base route with its standard vehicle and driver and, for
// each weekday it runs, its time and the figures of its last norming. Read only.
class TFPaarsInfo final : public QDialog {
    Q_OBJECT
public:
    TFPaarsInfo(platform::Db &db, int company, QWidget *parent = nullptr);

    int route = 0;
    void FormShow();

    QLabel *Route = nullptr, *Alias = nullptr, *Routenummer = nullptr, *StandaardWagen = nullptr, *StandaardChauffeur = nullptr;
    QList<QWidget *> dayRows;   // Monday to Sunday
    QList<QList<QLabel *>> dayValues;   // per weekday: time, km, minutes, start, end, approach km and time, return time and km

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::Db &m_db;
    int m_company;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFPaarsInfo> FPaarsInfo;
