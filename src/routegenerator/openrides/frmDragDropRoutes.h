#pragma once

// "Samenstellen van routes" (moving travellers): a traveller's ride is dragged from the list of
// its route onto another open route of the period.

#include <QDialog>
#include <QPointer>
#include <QVariantMap>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace platform {
class Db;
}

namespace routegenerator {

class TFRoutesVerplaatsenDragDrop final : public QDialog {
    Q_OBJECT
public:
    TFRoutesVerplaatsenDragDrop(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFRoutesVerplaatsenDragDrop() override;

    QDateEdit *Start = nullptr, *Einde = nullptr;
    QPushButton *BtnOK = nullptr, *BtnCancel = nullptr, *Button1 = nullptr, *Button2 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    QTableWidget *DBGrid2 = nullptr; // source routes
    QTableWidget *DBGrid3 = nullptr; // travellers of the source route
    QTableWidget *DBGrid1 = nullptr; // target routes
    QLabel *Kenteken = nullptr, *Lopers = nullptr, *Rollers = nullptr;

    int bronrit = 0, bronroute = 0, doelrit = 0, doelroute = 0;

    void openen();
    void sluiten();
    void zoekDoelroute();   // "ZOEK" over the target routes
    void zoekReiziger();    // "ZOEK" over the travellers
    // The current traveller dropped on the current target route.
    void dropOnTarget();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSources();
    void showTravellers();
    void showTargets();
    void sourceChanged();
    void travellerChanged();
    void targetChanged();
    platform::Db &m_db;
    int m_company;
    QList<QVariantMap> m_sources, m_travellers, m_targets;
};

extern QPointer<TFRoutesVerplaatsenDragDrop> FRoutesVerplaatsenDragDrop;

} // namespace routegenerator
