#pragma once

#include <platform/ui/maintenanceform.h>

class QPlainTextEdit;
class QTabWidget;

namespace messaging {

// "Formulieren": the company's standard e-mail texts with their kinds and examples.
class TFEmailformulieren final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    TFEmailformulieren(platform::Db &db, int company, QWidget *parent = nullptr);
    ~TFEmailformulieren() override;

    QPlainTextEdit *Tekst = nullptr;
    QTabWidget *Paginas = nullptr;

    // Fills an example template into the row being edited, or into a new one.
    void fillExample(int index);
    // Puts a placeholder where the caret stands.
    void insertPlaceholder(const QString &placeholder);

protected:
    void showEvent(QShowEvent *event) override;
    QVariantMap newRow() const override;
    void showRow(const QVariantMap &row) override;
    QVariantMap editedRow() const override;
    std::optional<platform::StoreRefusal> checkRow(QVariantMap &row) override;

private:
    int m_company;
};

} // namespace messaging

extern messaging::TFEmailformulieren *FEmailformulieren;
