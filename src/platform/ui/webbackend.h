#pragma once
// What the web view asks of the browser engine's module. The module is built against the same
// compiler and Qt as the program and is loaded by WebView only; nothing here names the engine.
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QPrinter;
class QWidget;

namespace platform::ui {

struct WebViewEvents {
    std::function<void(bool)> loadFinished;
    std::function<void(bool)> printFinished;
    std::function<void(const QString &)> consoleMessage;   // a line the page's script logged
};

class WebBackend {
public:
    virtual ~WebBackend() = default;
    // The engine's own widget, a child of the parent the backend was made for.
    virtual QWidget *widget() = 0;
    virtual void setHtml(const QString &html, const QUrl &baseUrl) = 0;
    virtual void setUrl(const QUrl &url) = 0;
    virtual QUrl url() const = 0;
    virtual void runJavaScript(const QString &script, std::function<void(const QVariant &)> done) = 0;
    virtual void print(QPrinter *printer) = 0;
    virtual void setLocalContentAccess(bool files, bool remoteUrls) = 0;
};

// The module's one exported function: `extern "C" WebBackend *zorvanCreateWebBackend(...)`.
using CreateWebBackend = WebBackend *(*)(QWidget *parent, WebViewEvents events);
inline constexpr char kWebBackendFactory[] = "zorvanCreateWebBackend";
inline constexpr char kWebEngineModule[] = "zorvan_webengine";

} // namespace platform::ui
