#pragma once

#include "dayreports.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QSpinBox;

namespace platform { class Db; }

namespace timeregistration {

// "Afdrukken analyse rapporten": the ranges of the analysis per sheet (SoortRapport 0) or of
// the transport per day (1).
class TFAnaChauffeurs final : public QDialog {
    Q_OBJECT
public:
    TFAnaChauffeurs(platform::Db &db, int company, int SoortRapport, QWidget *parent = nullptr);
    ~TFAnaChauffeurs() override;

    int SoortRapport = 0;

    DayReportSelection selection() const;
    void ZoekChauffeur(bool both);
    void ZoekDebiteur(bool both);
    bool DoorgaanClick();

    QSpinBox *ReeksStart = nullptr, *ReeksEinde = nullptr, *WAG1 = nullptr, *WAG2 = nullptr;
    QDateEdit *DatumVanaf = nullptr, *DatumTot = nullptr;
    QPushButton *DebiteurVanaf = nullptr, *DebiteurTot = nullptr;
    QCheckBox *Details = nullptr, *Reizigers = nullptr, *Openstaand = nullptr, *Bedragen = nullptr;

private:
    platform::Db &m_db;
    int m_company;
    int m_travellerFrom = 0, m_travellerTo = 9999999;
};

extern QPointer<TFAnaChauffeurs> FAnaChauffeurs;

} // namespace timeregistration
