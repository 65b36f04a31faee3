#include "prompts.h"

#include "log.h"

#include <QSet>

namespace platform {

namespace {

Prompts *&installed()
{
    static Prompts *prompts = nullptr;
    return prompts;
}

// Without a user interface a prompt is logged and takes its default answer.
class LoggingPrompts final : public Prompts {
public:
    Button message(QWidget *, const MessageRequest &r) override
    {
        logLine(QStringLiteral("%1: %2").arg(r.caption, r.text));
        return r.defaultButton != Button::NoButton ? r.defaultButton : Button::Ok;
    }
    void taskDialog(QWidget *, const TaskDialogRequest &r) override
    {
        logLine(QStringLiteral("%1: %2 %3").arg(r.title, r.mainText, r.content));
    }
    std::optional<QString> text(QWidget *, const TextRequest &) override { return std::nullopt; }
    std::optional<QString> item(QWidget *, const ItemRequest &) override { return std::nullopt; }
    std::optional<qsizetype> itemRow(QWidget *, const ItemRequest &) override { return std::nullopt; }
    QString file(QWidget *, const FileRequest &) override { return {}; }
    std::optional<QColor> colour(QWidget *, const ColourRequest &) override { return std::nullopt; }
};

Prompts &prompts()
{
    static LoggingPrompts fallback;
    return installed() ? *installed() : fallback;
}

template <typename T>
T takeFront(std::deque<T> &queue, T whenEmpty)
{
    if (queue.empty())
        return whenEmpty;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

} // namespace

Prompts *setPrompts(Prompts *p)
{
    Prompts *previous = installed();
    installed() = p;
    return previous;
}

Prompts *currentPrompts() { return installed(); }

Button showMessage(QWidget *parent, const MessageRequest &request) { return prompts().message(parent, request); }

void information(QWidget *parent, const QString &text, const QString &caption)
{
    showMessage(parent, {MessageKind::Information, caption, text, Button::Ok, Button::Ok});
}

void warning(QWidget *parent, const QString &text, const QString &caption)
{
    showMessage(parent, {MessageKind::Warning, caption, text, Button::Ok, Button::Ok});
}

void error(QWidget *parent, const QString &text, const QString &caption)
{
    showMessage(parent, {MessageKind::Error, caption, text, Button::Ok, Button::Ok});
}

void checkFailed(QWidget *parent, const QString &text) { warning(parent, text, QStringLiteral("Controle gegevens")); }

bool askYesNo(QWidget *parent, const QString &text, const QString &caption, bool defaultYes)
{
    return showMessage(parent, {MessageKind::Question, caption, text, Button::Yes | Button::No,
                                defaultYes ? Button::Yes : Button::No})
        == Button::Yes;
}

QString serviceNotAvailableText(const QString &service)
{
    return QStringLiteral("Deze functie is nog niet beschikbaar: %1").arg(service);
}

void noteServiceNotAvailable(const QString &service)
{
    static QSet<QString> noted;
    if (noted.contains(service))
        return;
    noted.insert(service);
    logLine(serviceNotAvailableText(service));
}

bool serviceNotAvailable(QWidget *parent, const QString &service)
{
    noteServiceNotAvailable(service);
    information(parent, serviceNotAvailableText(service));
    return false;
}

void showTaskDialog(QWidget *parent, const TaskDialogRequest &request) { prompts().taskDialog(parent, request); }

std::optional<QString> askText(QWidget *parent, const QString &caption, const QString &prompt, const QString &initial)
{
    return prompts().text(parent, {caption, prompt, initial, false});
}

std::optional<QString> askText(QWidget *parent, const TextRequest &request) { return prompts().text(parent, request); }

std::optional<QString> askItem(QWidget *parent, const ItemRequest &request) { return prompts().item(parent, request); }

std::optional<qsizetype> askItemRow(QWidget *parent, const ItemRequest &request)
{
    Q_ASSERT(!request.editable);
    const std::optional<qsizetype> row = prompts().itemRow(parent, request);
    return row && *row >= 0 && *row < request.items.size() ? row : std::nullopt;
}

QString askOpenFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    return prompts().file(parent, {FileMode::Open, caption, folder, filter});
}

QString askSaveFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    return prompts().file(parent, {FileMode::Save, caption, folder, filter});
}

QString askFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    return prompts().file(parent, {FileMode::Folder, caption, folder, {}});
}

std::optional<QColor> askColour(QWidget *parent, const QColor &start, const QString &caption)
{
    return prompts().colour(parent, {caption, start});
}

// ---- PromptRecorder ------------------------------------------------------------------------

PromptRecorder::PromptRecorder() { m_previous = setPrompts(this); }

PromptRecorder::~PromptRecorder() { setPrompts(m_previous); }

bool PromptRecorder::contains(const QString &text) const
{
    for (const MessageRequest &m : messages)
        if (m.text.contains(text))
            return true;
    return false;
}

Button PromptRecorder::message(QWidget *, const MessageRequest &request)
{
    messages.push_back(request);
    return takeFront(answers, request.defaultButton != Button::NoButton ? request.defaultButton : Button::Ok);
}

void PromptRecorder::taskDialog(QWidget *, const TaskDialogRequest &request) { taskDialogs.push_back(request); }

std::optional<QString> PromptRecorder::text(QWidget *, const TextRequest &request)
{
    texts.push_back(request);
    return takeFront(textAnswers, std::optional<QString>());
}

std::optional<QString> PromptRecorder::item(QWidget *, const ItemRequest &request)
{
    items.push_back(request);
    return takeFront(itemAnswers, std::optional<QString>());
}

std::optional<qsizetype> PromptRecorder::itemRow(QWidget *, const ItemRequest &request)
{
    items.push_back(request);
    if (!itemRowAnswers.empty())
        return takeFront(itemRowAnswers, std::optional<qsizetype>());
    const std::optional<QString> text = takeFront(itemAnswers, std::optional<QString>());
    const qsizetype row = text ? request.items.indexOf(*text) : -1;
    return row >= 0 ? std::optional(row) : std::nullopt;
}

QString PromptRecorder::file(QWidget *, const FileRequest &request)
{
    files.push_back(request);
    return takeFront(fileAnswers, QString());
}

std::optional<QColor> PromptRecorder::colour(QWidget *, const ColourRequest &request)
{
    colours.push_back(request);
    return takeFront(colourAnswers, std::optional<QColor>());
}

} // namespace platform
