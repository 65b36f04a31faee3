#pragma once

#include <platform/ui/maintenanceform.h>

#include <QDialog>
#include <QPointer>

class QTabWidget;
namespace platform::ui { class WebView; }

namespace shell {

// The list of standard HTML texts inside "Onderhoud HTML".
class HtmlTexts final : public platform::MaintenanceForm {
    Q_OBJECT
public:
    explicit HtmlTexts(platform::Db &db, QWidget *parent = nullptr);
    QTabWidget *Pages = nullptr;
    platform::ui::WebView *Browser = nullptr;
    // Selecting the page "Browser" loads the current text into the browser.
    void showBrowser();
    QString browserHtml() const { return m_loaded; }

protected:
    QVariantMap newRow() const override;

private:
    QString m_loaded;
};

// "Onderhoud HTML": the standard HTML texts, shown modally.
class TFHtmlOnderhoud final : public QDialog {
    Q_OBJECT
public:
    explicit TFHtmlOnderhoud(platform::Db &db, QWidget *parent = nullptr);
    HtmlTexts *texts() const { return m_texts; }

private:
    HtmlTexts *m_texts;
};

} // namespace shell

extern QPointer<shell::TFHtmlOnderhoud> FHtmlOnderhoud;
