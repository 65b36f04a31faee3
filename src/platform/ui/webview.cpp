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
        // Kept loaded to the end: the engine cannot be unloaded once it ran.
        auto *library = new QLibrary(file);
        if (auto create = reinterpret_cast<CreateWebBackend>(library->resolve(kWebBackendFactory)))
            return {create, {}};
        failures << library->errorString();
        delete library;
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
    WebViewEvents events;
    events.loadFinished = [this](bool ok) { emit loadFinished(ok); };
    events.printFinished = [this](bool ok) { emit printFinished(ok); };
    events.consoleMessage = [this](const QString &message) { emit consoleMessage(message); };
    m_backend.reset(e.create(this, std::move(events)));
    layout->addWidget(m_backend->widget());
    setFocusProxy(m_backend->widget());
}

WebView::~WebView()
{
    // The engine's widget goes first, so nothing it reports on its way out reaches a view
    // that is half gone.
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
    if (m_backend)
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
