#include "webview.h"

#include "webbackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QVBoxLayout>

namespace platform::ui {

namespace {

struct Engine {
    CreateWebBackend create = nullptr;
    QString problem;
};

// Next to the program, as it is built and installed; the build's own folder serves programs
// that run from elsewhere in the build (the tests).
Engine loadEngine()
{
    QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef ZORVAN_MODULE_DIR
    folders << QStringLiteral(ZORVAN_MODULE_DIR);
#endif
    QStringList failures;
    for (const QString &folder : folders) {
        const QString file = QDir(folder).filePath(QStringLiteral("lib%1.so").arg(QLatin1String(kWebEngineModule)));
        if (!QFile::exists(file))
            continue;
        // The engine cannot be unloaded once it ran: the module stays loaded to the end of the
        // process, after the handle is gone.
        QLibrary library(file);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (auto create = reinterpret_cast<CreateWebBackend>(library.resolve(kWebBackendFactory)))
            return {create, {}};
        failures << library.errorString();
    }
    if (failures.isEmpty())
        failures << QStringLiteral("lib%1.so ontbreekt in %2").arg(QLatin1String(kWebEngineModule), folders.join(QStringLiteral(", ")));
    return {nullptr, failures.join(QStringLiteral("; "))};
}

const Engine &engine()
{
    static const Engine loaded = loadEngine();
    return loaded;
}

} // namespace

WebView::WebView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const Engine &e = engine();
    if (!e.create) {
        auto *label = new QLabel(QStringLiteral("De webweergave is niet beschikbaar: ") + e.problem, this);
        label->setWordWrap(true);
        layout->addWidget(label);
        return;
    }
    const std::weak_ptr<int> answering = m_answering;
    WebViewEvents events;
    events.loadFinished = [this, answering](bool ok) {
        if (!answering.expired())
            emit loadFinished(ok);
    };
    events.printFinished = [this, answering](bool ok) {
        if (!answering.expired())
            emit printFinished(ok);
    };
    events.consoleMessage = [this, answering](const QString &message) {
        if (!answering.expired())
            emit consoleMessage(message);
    };
    m_backend.reset(e.create(this, std::move(events)));
    layout->addWidget(m_backend->widget());
    setFocusProxy(m_backend->widget());
}

WebView::~WebView()
{
    // Whatever the engine reports on its way out goes nowhere: a derived view (a map page) and
    // the window that asked are gone already.
    m_answering.reset();
    if (m_backend)
        delete m_backend->widget();
}

void WebView::setHtml(const QString &html, const QUrl &baseUrl)
{
    if (m_backend)
        m_backend->setHtml(html, baseUrl);
    else
        QMetaObject::invokeMethod(this, [this] { emit loadFinished(false); }, Qt::QueuedConnection);
}

void WebView::setUrl(const QUrl &url)
{
    if (m_backend)
        m_backend->setUrl(url);
    else
        QMetaObject::invokeMethod(this, [this] { emit loadFinished(false); }, Qt::QueuedConnection);
}

QUrl WebView::url() const { return m_backend ? m_backend->url() : QUrl(); }

void WebView::runJavaScript(const QString &script, std::function<void(const QVariant &)> done)
{
    if (!m_backend)
        return;
    if (done)
        done = [answering = std::weak_ptr<int>(m_answering), done = std::move(done)](const QVariant &v) {
            if (!answering.expired())
                done(v);
        };
    m_backend->runJavaScript(script, std::move(done));
}

void WebView::print(QPrinter *printer)
{
    if (m_backend)
        m_backend->print(printer);
    else
        emit printFinished(false);
}

void WebView::setLocalContentAccess(bool files, bool remoteUrls)
{
    if (m_backend)
        m_backend->setLocalContentAccess(files, remoteUrls);
}

QWidget *WebView::engineView() const { return m_backend ? m_backend->widget() : nullptr; }

QString WebView::engineProblem() { return engine().problem; }

} // namespace platform::ui
