#pragma once

#include <platform/ui/maintenanceform.h>

namespace shell { class CommandRegistry; }

namespace personnel {

// The free fields of one record of a debtor, vehicle or staff member, kept in the record's
// page: their names and values, each required.
class FreeFields final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    FreeFields(platform::Db &db, int bron, std::function<bool()> ownerInserting, QWidget *parent = nullptr);

    // The record whose fields are listed.
    void showOwner(int key);
    // "Vernieuwen" reads the owner's screen again (which lists the fields anew) instead of
    // the fields alone.
    void setOwnerRefresh(std::function<void()> refreshOwner) { m_refreshOwner = std::move(refreshOwner); }
    void refresh() override;

protected:
    QVariantMap newRow() const override;
    bool mayInsert() override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool confirmDelete() override;

private:
    int m_bron;
    std::function<bool()> m_ownerInserting;
    std::function<void()> m_refreshOwner;
    int m_owner = 0;
};

// The panel as the window "VrijeVelden" that createFreeFields opens.
void registerFreeFieldsWindow(shell::CommandRegistry &registry);

} // namespace personnel
