#pragma once

#include <platform/ui/maintenanceform.h>

#include <functional>

class QTabWidget;

namespace shell {

// The lists of the company and constants windows, each a maintenance form of the form kit
// shown on a page of its window: the active company's rows where the table has a company
// column, on the session's connection.

// The parameters of one transparency report (`transparantieparams`). A parameter belongs to
// a stored report: while the report is new or being edited, none is added. Deleting asks
// nothing.
class TransparencyParameters final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    // `reportStored` tells whether the report is stored and not being edited.
    TransparencyParameters(std::function<bool()> reportStored, QWidget *parent = nullptr);
    // The report whose parameters are listed (0: none).
    void setReport(qint64 tra_id);

protected:
    QVariantMap newRow() const override;
    bool mayInsert() override { return m_report > 0 && m_reportStored(); }
    void removeRow(const QVariant &key) override;

private:
    std::function<bool()> m_reportStored;
    qint64 m_report = 0;
};

// The reports the company sends automatically (`transparantie`), with their settings and
// template on two pages beside the list, and their parameters.
class TransparencyReports final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    // `companyEmail` gives the company's address a new report is sent to.
    TransparencyReports(std::function<QString()> companyEmail, QWidget *parent = nullptr);

    TransparencyParameters *parameters() const { return m_parameters; }
    QTabWidget *pages() const { return m_pages; }

protected:
    QVariantMap newRow() const override;
    void afterInsert() override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool confirmDelete() override;
    void removeRow(const QVariant &key) override;

private:
    void pickFile(const QString &column, bool save, const QString &folder, const QString &filter);

    std::function<QString()> m_companyEmail;
    QTabWidget *m_pages = nullptr;
    TransparencyParameters *m_parameters = nullptr;
};

// The outside parties that send rides through a link (`externebronnen`): whether ETA and
// ETD go back to them. Rows are edited here, neither added nor removed.
class OrderingParties final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit OrderingParties(QWidget *parent = nullptr);
};

// The clients of the booking network (`kavrinetclient`). Deleting asks nothing.
class BookingClients final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit BookingClients(QWidget *parent = nullptr);

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    std::function<QVariant(const platform::RecordView &)> lookupText(const QString &column) const;
};

// The block list of requesters (`zwartelijst`).
class BlockList final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit BlockList(QWidget *parent = nullptr);

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    bool confirmDelete() override;
    void removeRow(const QVariant &key) override;
};

// The complaint categories of the company's complaint portal (`klachtenportaal`); the code is
// typed by the user. Deleting asks nothing.
class ComplaintCategories final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit ComplaintCategories(QWidget *parent = nullptr);

protected:
    QVariantMap newRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;
    QVariant storeRow(const QVariantMap &row, const QVariant &key) override;

private:
    QMap<QString, QString> m_receivers;   // por_id -> por_naam
};

// The colour rules of the dispatch screen (`kleurenpervervoersvorm`, `kleurenperfilter`,
// `kleurenperwagensoort`, shared by all companies): "Tekstkleur" and "Achtergrondkleur" write
// the chosen colour as hex RRGGBB into the current row.
class ColourRules final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    enum class Kind { TransportForms, Filters, VehicleKinds };
    explicit ColourRules(Kind kind, QWidget *parent = nullptr);

    // The colour dialog for the text (or background) colour of the current row.
    void pickColour(bool text);

protected:
    QVariantMap newRow() const override;

private:
    Kind m_kind;
    QString m_textColumn, m_backColumn;
};

} // namespace shell
