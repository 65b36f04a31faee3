#pragma once

#include <platform/ui/maintenanceform.h>

#include <QDialog>
#include <QPointer>

class QComboBox;

namespace fleet {

// The states of an online rental request.
QString onlineRequestStatus(int status);
// The list's condition of a filter item ("Alle gegevens", "In behandeling", "Afgehandeld",
// "Verwijderd"): the state it shows, nothing for all.
std::optional<int> onlineFilterStatus(const QString &item);

// The list of the online rental requests of the company's debtors, edited in place.
class OnlineRequestList final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    OnlineRequestList(platform::Db &db, int company, QWidget *parent = nullptr);
    void setStatusFilter(std::optional<int> status);

private:
    int m_company;
};

// "Online verhuuropdrachten": the requests customers entered outside the program, with their
// state.
class TFOnlineverhuuropdrachten final : public QDialog {
    Q_OBJECT
public:
    TFOnlineverhuuropdrachten(platform::Db &db, int company, QWidget *parent = nullptr);
    OnlineRequestList *list = nullptr;
    QComboBox *Filter = nullptr;
};

} // namespace fleet

extern QPointer<fleet::TFOnlineverhuuropdrachten> FOnlineverhuuropdrachten;
