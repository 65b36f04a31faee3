#pragma once

#include <QColor>
#include <QFlags>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

// Every question and message the program puts to the user goes through one prompt service:
// the message boxes, task dialogs, text and choice questions and the file choosers. The
// program installs the real dialogs (platform_ui); tests install a PromptRecorder, which
// records the exact texts and answers from queues, so no modal dialog ever waits. Rules and
// stores never prompt; only forms and the handlers behind commands do.

enum class MessageKind { Information, Warning, Error, Question };

// The buttons of a message box, with the values of the dialog layer's standard buttons.
enum class Button : int {
    NoButton = 0x0,
    Ok = 0x400,
    Save = 0x800,
    Yes = 0x4000,
    No = 0x10000,
    Abort = 0x40000,
    Retry = 0x80000,
    Ignore = 0x100000,
    Cancel = 0x400000,
    Discard = 0x800000,
};
Q_DECLARE_FLAGS(Buttons, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(Buttons)

struct MessageRequest {
    MessageKind kind = MessageKind::Information;
    QString caption;
    QString text;
    Buttons buttons = Button::Ok;
    Button defaultButton = Button::NoButton;
    // Custom captions of the buttons, where the box names them ("Opslaan", "Verwerpen").
    QList<QPair<Button, QString>> buttonTexts;
};

// A task dialog: a title, a main instruction, a content line and a longer explanation
// behind an expand button.
enum class TaskIcon { Information, Warning, Error };

struct TaskDialogRequest {
    TaskIcon icon = TaskIcon::Warning;
    QString title;
    QString mainText;
    QString content;
    QString expandedText;
    QString expandButtonText;
};

// One line of text asked for; `secret` masks the input. A message (`multiLine`) takes several
// lines under a line of its own (`content`), with a longer explanation behind "Meer informatie"
// and buttons of its own captions.
struct TextRequest {
    QString caption;
    QString prompt;
    QString initial;
    bool secret = false;
    bool multiLine = false;
    QString content;
    QString expandedText;
    QString acceptText;   // empty: "OK"
    QString rejectText;   // empty: "Annuleren"
};

// One of a list of items, optionally typed over when `editable`. Items may read the same (two
// customers of one name in one city): a caller that needs the row behind the choice asks for
// the row (askItemRow), never finds it again by its text.
struct ItemRequest {
    QString caption;
    QString prompt;
    QStringList items;
    int current = 0;
    bool editable = false;
};

enum class FileMode { Open, Save, Folder };

struct FileRequest {
    FileMode mode = FileMode::Open;
    QString caption;
    QString folder;     // start folder or file
    QString filter;     // "PDF (*.pdf)"; empty for a folder
};

// A colour, starting at `start`.
struct ColourRequest {
    QString caption;
    QColor start;
};

// The service itself. The dialog layer and the recorder implement it.
class Prompts {
public:
    virtual ~Prompts() = default;
    virtual Button message(QWidget *parent, const MessageRequest &request) = 0;
    virtual void taskDialog(QWidget *parent, const TaskDialogRequest &request) = 0;
    // Nothing when the user cancelled.
    virtual std::optional<QString> text(QWidget *parent, const TextRequest &request) = 0;
    virtual std::optional<QString> item(QWidget *parent, const ItemRequest &request) = 0;
    // The row of the chosen item in a list the user cannot type over; nothing when cancelled.
    virtual std::optional<qsizetype> itemRow(QWidget *parent, const ItemRequest &request) = 0;
    // The chosen path, empty when cancelled.
    virtual QString file(QWidget *parent, const FileRequest &request) = 0;
    // Nothing when the user cancelled.
    virtual std::optional<QColor> colour(QWidget *parent, const ColourRequest &request) = 0;
};

// Installs a service (not owned) and returns the previous one. Without any, a prompt is
// written to the log and answered with its default, so a rule run without a user interface
// never blocks.
Prompts *setPrompts(Prompts *prompts);
Prompts *currentPrompts();

// ---- the calls the forms use -------------------------------------------------------------

Button showMessage(QWidget *parent, const MessageRequest &request);
void information(QWidget *parent, const QString &text, const QString &caption = QStringLiteral("Informatie"));
void warning(QWidget *parent, const QString &text, const QString &caption = QStringLiteral("Waarschuwing"));
void error(QWidget *parent, const QString &text, const QString &caption = QStringLiteral("Fout"));
// The refusal of a store check: a warning with the caption "Controle gegevens".
void checkFailed(QWidget *parent, const QString &text);
// Yes/No question; the default button is No unless said otherwise.
bool askYesNo(QWidget *parent, const QString &text, const QString &caption = QStringLiteral("Bevestiging"),
              bool defaultYes = false);
// Tells the user plainly that a function of a part of the program that is not there yet
// cannot be used; returns false so callers can `return serviceNotAvailable(...)`. Only for a
// function the user asked for: the program's own calls use noteServiceNotAvailable.
bool serviceNotAvailable(QWidget *parent, const QString &service);
QString serviceNotAvailableText(const QString &service);
// The same fact for a call the program makes by itself (at start, on a timer, after an
// error): written to the log once per run, never shown.
void noteServiceNotAvailable(const QString &service);

void showTaskDialog(QWidget *parent, const TaskDialogRequest &request);

std::optional<QString> askText(QWidget *parent, const QString &caption, const QString &prompt,
                               const QString &initial = {});
std::optional<QString> askText(QWidget *parent, const TextRequest &request);
std::optional<QString> askItem(QWidget *parent, const ItemRequest &request);
std::optional<qsizetype> askItemRow(QWidget *parent, const ItemRequest &request);
QString askOpenFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);
QString askSaveFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);
QString askFolder(QWidget *parent, const QString &caption, const QString &folder);
std::optional<QColor> askColour(QWidget *parent, const QColor &start, const QString &caption = {});

// For tests: records every prompt while it lives and answers from the queues, front first.
// An empty queue answers with the request's default button, the cancel of a text, item or
// colour question, and no file. A row question takes its answer from `itemRowAnswers`, or,
// when that is empty, from `itemAnswers`: the first row that reads as the answer.
class PromptRecorder final : public Prompts {
public:
    PromptRecorder();
    ~PromptRecorder() override;
    PromptRecorder(const PromptRecorder &) = delete;
    PromptRecorder &operator=(const PromptRecorder &) = delete;

    std::vector<MessageRequest> messages;
    std::vector<TaskDialogRequest> taskDialogs;
    std::vector<TextRequest> texts;
    std::vector<ItemRequest> items;
    std::vector<FileRequest> files;
    std::vector<ColourRequest> colours;

    std::deque<Button> answers;
    std::deque<std::optional<QString>> textAnswers;
    std::deque<std::optional<QString>> itemAnswers;
    std::deque<std::optional<qsizetype>> itemRowAnswers;
    std::deque<QString> fileAnswers;
    std::deque<std::optional<QColor>> colourAnswers;

    QString lastText() const { return messages.empty() ? QString() : messages.back().text; }
    // True when a message box text contains the given text.
    bool contains(const QString &text) const;

    Button message(QWidget *parent, const MessageRequest &request) override;
    void taskDialog(QWidget *parent, const TaskDialogRequest &request) override;
    std::optional<QString> text(QWidget *parent, const TextRequest &request) override;
    std::optional<QString> item(QWidget *parent, const ItemRequest &request) override;
    std::optional<qsizetype> itemRow(QWidget *parent, const ItemRequest &request) override;
    QString file(QWidget *parent, const FileRequest &request) override;
    std::optional<QColor> colour(QWidget *parent, const ColourRequest &request) override;

private:
    Prompts *m_previous = nullptr;
};

} // namespace platform
