#pragma once

#include "plannerdata.h"
#include "frmPlannerFrame.h"

class QComboBox;
class QTableWidget;

namespace planningviews {

// "Visualisatie planning chauffeurs per dag": the waiting rides planned on the drivers of one
// department, their absences and the drivers without a ride on the last day.
class TFvisplanningchauffeurs final : public PlannerFrame {
    Q_OBJECT
public:
    TFvisplanningchauffeurs(platform::Db &db, int company, QWidget *parent = nullptr);

    // The department every query uses: the combo box's choice, or the first by description;
    // 0 when there is none.
    int department() const;
    // "Zoeken": a driver of the department to filter on.
    void BtnNextRecordClick();

    QComboBox *Afdeling = nullptr;
    QTableWidget *dbAgenda = nullptr;
    const DriverDay &lastDay() const { return m_day; }

protected:
    void load() override;

private:
    void fillUnplanned();
    DriverDay m_day;
};

extern QPointer<TFvisplanningchauffeurs> Fvisplanningchauffeurs;

} // namespace planningviews
