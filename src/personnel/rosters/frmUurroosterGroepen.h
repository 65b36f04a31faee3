#pragma once

// The roster code tables: the staff groups ("Personeelsgroepen"), the roster and wage activities
// ("Roosteractiviteiten") and the holidays of one staff member ("Vakanties").
#include <platform/ui/maintenanceform.h>

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

namespace personnel {

class TFUurroosterGroepen final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFUurroosterGroepen(platform::Db &db, QWidget *parent = nullptr);

protected:
    void afterInsert() override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
};

class TFRoosterActiviteiten final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFRoosterActiviteiten(platform::Db &db, QWidget *parent = nullptr);

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
};

// The holidays of one staff member, by start; every change rebuilds the staff signals.
class HolidayList final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    HolidayList(platform::Db &db, int chfId, QWidget *parent = nullptr);

protected:
    QVariantMap newRow() const override;
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;
    void removeRow(const QVariant &key) override;
    // A typed start date finds the first holiday that starts on or after it.
    int findRow(const QString &text) const override;

private:
    int m_chfId;
};

class TFVakanties final : public QDialog {
    Q_OBJECT
public:
    // The holidays of a staff member of the company; none when he is not the company's.
    TFVakanties(platform::Db &db, int company, int chfId, QWidget *parent = nullptr);

    QLabel *Personeelslid = nullptr;
    HolidayList *Vakanties = nullptr;
    QPushButton *BtnKoppelen = nullptr;
    QPushButton *BtnSluiten = nullptr;
};

} // namespace personnel

extern QPointer<personnel::TFUurroosterGroepen> FUurroosterGroepen;
extern QPointer<personnel::TFRoosterActiviteiten> FRoosterActiviteiten;
extern QPointer<personnel::TFVakanties> FVakanties;
