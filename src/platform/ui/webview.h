#pragma once

#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QPrinter;

namespace platform::ui {

class WebBackend;

// A web page in a widget. The browser engine is large and only some windows show pages, so it
// lives in a module of its own, loaded when the first web view is made. Without the module the
// view says so in its place, and every page it is given fails to load.
class WebView : public QWidget {
    Q_OBJECT
public:
    explicit WebView(QWidget *parent = nullptr);
    ~WebView() override;

    void setHtml(const QString &html, const QUrl &baseUrl = {});
    void setUrl(const QUrl &url);
    QUrl url() const;
    // `done` gets the script's result; it is never called when the engine is missing, nor once
    // the view is being destroyed (a window closed before its page answered).
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> done = {});
    // Prints the page; printFinished follows.
    void print(QPrinter *printer);
    // Whether a page given as text may read local files and fetch from outside.
    void setLocalContentAccess(bool files, bool remoteUrls);

    // The engine's widget, or nullptr without the engine.
    QWidget *engineView() const;

    // Why the engine could not be loaded; empty when it is there. Loads it on the first call.
    static QString engineProblem();

signals:
    void loadFinished(bool ok);
    void printFinished(bool ok);
    // A line the page's script wrote to its console.
    void consoleMessage(const QString &message);

private:
    // What the engine reports (a script's answer, a page loaded) reaches the view only while
    // this lives: the engine answers what is pending as its page goes, when the view that
    // asked, and the window around it, are already half destroyed.
    std::shared_ptr<int> m_answering = std::make_shared<int>();
    std::unique_ptr<WebBackend> m_backend;
};

} // namespace platform::ui
