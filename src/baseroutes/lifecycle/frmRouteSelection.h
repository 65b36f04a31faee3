#pragma once

#include "routeselection.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QPointer>
#include <QSet>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;
class QVBoxLayout;
namespace platform {
class Db;
class ValueCombo;
}

namespace baseroutes {

// The working list of a selection dialog: one row per candidate route with its mark.
class RouteSelectionModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    RouteSelectionModel(const QString &markTitle, bool withDates, QObject *parent = nullptr);

    void setRoutes(QList<ListedRoute> routes);
    const QList<ListedRoute> &routes() const { return m_routes; }
    void setMark(int row, int mark);
    void setAllMarks(int mark);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString m_markTitle;
    bool m_withDates;
    QList<ListedRoute> m_routes;
};

// The pattern of the dialogs that act on many base routes at once: a search lists the candidate
// routes (a search key on the description and, where offered, a sub-central of the route's
// vehicle), the user marks rows by double click or all at once, and the finishing button acts
// on the marked rows. Marks live only in the list; a new search starts afresh.
class TRouteSelection : public QDialog {
    Q_OBJECT
public:
    struct Options {
        QString caption;
        RouteList list = RouteList::Activate;
        QString zoomCaption, zoomHint;
        QString markTitle;
        QString finishCaption, finishHint;
        bool subcentralFilter = false;
        bool withDates = false;
        bool repeatSearch = false;   // the search button stays enabled after a search
    };
    TRouteSelection(platform::Db &db, int company, Options options, QWidget *parent = nullptr);
    ~TRouteSelection() override;

    void BtnZoomInClick();          // the search
    void toggleMark(int row);       // double click on a row
    void BtnOKClick();              // "Alles selecteren"
    void BtnCancelClick();          // "Selectie uitschakelen"
    void BtnFinishClick();
    void Timer1Timer();             // the buttons' enabled states follow the list

    bool listOpen() const { return m_open; }
    QList<int> markedRoutes() const;
    QList<int> listedRoutes() const;
    RouteSelectionModel *JvRoutes = nullptr;

    QTableView *DBGrid1 = nullptr;
    QLineEdit *Zoeksleutel = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *BtnZoomIn = nullptr, *BtnOK = nullptr, *BtnCancel = nullptr, *BtnFinish = nullptr, *BtnSluit = nullptr;
    QCheckBox *FilterOpSubcentrale = nullptr;
    platform::ValueCombo *DBLookupComboBox1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    // What the finishing button does with the marked rows; the dialog closes afterwards.
    virtual void finish() = 0;
    // The list searched, and what the search adds beyond the key and sub-central (the person
    // to replace).
    virtual RouteList currentList() const { return m_options.list; }
    virtual RouteSearch search() const;
    // Where a dialog's own inputs go, above the list.
    QVBoxLayout *inputs() const { return m_inputs; }

    platform::Db &m_db;
    int m_company;
    Options m_options;

private:
    QVBoxLayout *m_inputs = nullptr;
    bool m_open = false;
};

// "Routes activeren": switched-off routes whose end date has not passed, switched on for the
// period of "Inschakelen vanaf:" and "Inschakelen tot:".
class TFRoutesActiveren final : public TRouteSelection {
    Q_OBJECT
public:
    TFRoutesActiveren(platform::Db &db, int company, QWidget *parent = nullptr);
    QDateEdit *StartDatum = nullptr, *Einde = nullptr;

protected:
    void finish() override;
};

// "Routes uitschakelen": the switched-on routes, all marked at first.
class TFRoutesDeActiveren final : public TRouteSelection {
    Q_OBJECT
public:
    TFRoutesDeActiveren(platform::Db &db, int company, QWidget *parent = nullptr);
    QCheckBox *Bewaren = nullptr;

protected:
    void finish() override;
};

// "Routes doorzetten tot verwerkingsdatum": the routes of the kind chosen, rewritten from
// "Startdatum" up to "Verwerken tot".
class TFRoutesDoorzetten final : public TRouteSelection {
    Q_OBJECT
public:
    TFRoutesDoorzetten(platform::Db &db, int company, QWidget *parent = nullptr);
    QDateEdit *StartDatum = nullptr, *DateTimePicker1 = nullptr;
    QButtonGroup *SoortRoutes = nullptr;

protected:
    RouteList currentList() const override;
    void finish() override;
};

// "Routes normeren": the routes not blocked whose end lies ahead; the screen norms the marked
// ones after the dialog closes with "Normeren en afsluiten".
class TFRoutesNormeren final : public TRouteSelection {
    Q_OBJECT
public:
    TFRoutesNormeren(platform::Db &db, int company, QWidget *parent = nullptr);
    bool wegaannormeren = false;

protected:
    void finish() override;
};

} // namespace baseroutes

extern QPointer<baseroutes::TFRoutesActiveren> FRoutesActiveren;
extern QPointer<baseroutes::TFRoutesDeActiveren> FRoutesDeActiveren;
extern QPointer<baseroutes::TFRoutesDoorzetten> FRoutesDoorzetten;
extern QPointer<baseroutes::TFRoutesNormeren> FRoutesNormeren;
