// The browser engine behind platform::ui::WebView, in a module of its own: the engine's
// libraries are loaded when the first page opens, not when the program starts.
#include <platform/ui/webbackend.h>

#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

class Page final : public QWebEnginePage {
public:
    Page(QObject *parent, std::function<void(const QString &)> console)
        : QWebEnginePage(parent), m_console(std::move(console))
    {
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int, const QString &) override
    {
        if (m_console)
            m_console(message);
    }

private:
    std::function<void(const QString &)> m_console;
};

class Backend final : public platform::ui::WebBackend {
public:
    Backend(QWidget *parent, platform::ui::WebViewEvents events) : m_view(new QWebEngineView(parent))
    {
        m_view->setPage(new Page(m_view, std::move(events.consoleMessage)));
        if (events.loadFinished)
            QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, std::move(events.loadFinished));
        if (events.printFinished)
            QObject::connect(m_view, &QWebEngineView::printFinished, m_view, std::move(events.printFinished));
    }

    QWidget *widget() override { return m_view; }
    void setHtml(const QString &html, const QUrl &baseUrl) override { m_view->setHtml(html, baseUrl); }
    void setUrl(const QUrl &url) override { m_view->setUrl(url); }
    QUrl url() const override { return m_view->url(); }

    void runJavaScript(const QString &script, std::function<void(const QVariant &)> done) override
    {
        if (done)
            m_view->page()->runJavaScript(script, [done = std::move(done)](const QVariant &v) { done(v); });
        else
            m_view->page()->runJavaScript(script);
    }

    void print(QPrinter *printer) override { m_view->print(printer); }

    void setLocalContentAccess(bool files, bool remoteUrls) override
    {
        m_view->page()->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, files);
        m_view->page()->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, remoteUrls);
    }

private:
    QWebEngineView *m_view;   // owned by its parent widget
};

} // namespace

// The engine's own set-up of the graphics context it shares with the widgets, for an engine
// loaded after the application object was made (exported by the engine, declared in its
// private headers). Without it the first page ends the program.
namespace QtWebEngineCore {
Q_DECL_IMPORT void initialize();
}

extern "C" Q_DECL_EXPORT platform::ui::WebBackend *zorvanCreateWebBackend(QWidget *parent,
                                                                         platform::ui::WebViewEvents events)
{
    static const bool initialized = [] {
        QtWebEngineCore::initialize();
        return true;
    }();
    Q_UNUSED(initialized);
    return new Backend(parent, std::move(events));
}
