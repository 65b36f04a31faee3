#pragma once

// The complaint register of the company: the complaints a user may see, their details, the
// complainant's portal data and objections, and the printed complaint form.
#include <platform/ui/maintenanceform.h>

#include <QPointer>

class QPushButton;
class QTabWidget;

namespace rideadmin {

class ComplaintDocuments;

class TFKlachten final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    // `userGroup` and `user` decide which complaints are listed and who may choose the handler.
    TFKlachten(platform::Db &db, int company, int user, int userGroup, const QString &programFolder,
               QWidget *parent = nullptr);

    // The objection of group 1..8 cleared (the "X" beside it); starts an edit.
    void clearCategory(int group);
    // "Zoeken" beside "Debiteur".
    void searchDebtor();
    // "Klachtenformulier".
    void printComplaintForm();

    QTabWidget *pages = nullptr;
    QPushButton *BtnKlachtenformulier = nullptr;
    QPushButton *BtnZoekenDebiteur = nullptr;
    QList<QPushButton *> clearButtons;
    ComplaintDocuments *documents = nullptr;

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    int findRow(const QString &text) const override;
    // After a post the register stands on its first (newest) complaint.
    void showAfterPost(const QVariant &key) override;

private:
    int m_company;
    int m_user;
    QString m_programFolder;
};

extern QPointer<TFKlachten> FKlachten;

} // namespace rideadmin
