#pragma once

// The bar chart of the current year's refused ride requests per month.
#include <QDialog>
#include <QPointer>

class QAction;
class QChart;
class QChartView;
namespace platform { class Db; }

namespace rideadmin {

class TFGrafiefPerMaandWeigeren final : public QDialog {
    Q_OBJECT
public:
    TFGrafiefPerMaandWeigeren(platform::Db &db, QWidget *parent = nullptr);

    // Reads the counts again and draws the bars.
    void Openen();
    // Prints the chart in landscape, keeping its proportions.
    void Afdrukken();

    QChart *chart() const;
    QAction *actAfdrukken = nullptr;
    QAction *actSluiten = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::Db &m_db;
    QChartView *m_view = nullptr;
};

extern QPointer<TFGrafiefPerMaandWeigeren> FGrafiefPerMaandWeigeren;

} // namespace rideadmin
