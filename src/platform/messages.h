#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace platform {

// The recurring message boxes of the program. Every form shows its boxes through
// these functions, so tests can swap the real dialogs for a recorder and check the
// exact text without a modal box waiting.

enum class MessageKind { Information, Warning, Error, Question };

struct MessageRequest {
    MessageKind kind = MessageKind::Information;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

using MessageHandler = std::function<QMessageBox::StandardButton(QWidget *parent, const MessageRequest &)>;

// Replaces the handler; returns the previous one. An empty handler restores the real dialogs.
MessageHandler setMessageHandler(MessageHandler handler);

QMessageBox::StandardButton showMessage(QWidget *parent, const MessageRequest &request);

void information(QWidget *parent, const QString &text, const QString &caption = QStringLiteral("Informatie"));
void warning(QWidget *parent, const QString &text, const QString &caption = QStringLiteral("Waarschuwing"));
void error(QWidget *parent, const QString &text, const QString &caption = QStringLiteral("Fout"));
// The refusal of a store check: a warning with the caption "Controle gegevens".
void checkFailed(QWidget *parent, const QString &text);
// Yes/No question; the default button is No unless said otherwise.
bool askYesNo(QWidget *parent, const QString &text, const QString &caption = QStringLiteral("Bevestiging"),
              bool defaultYes = false);
// Tells the user plainly that a function of a part of the program that is not there yet
// cannot be used; returns false so callers can `return serviceNotAvailable(...)`.
bool serviceNotAvailable(QWidget *parent, const QString &service);
QString serviceNotAvailableText(const QString &service);

// For tests: records every box and answers questions from a queue (default: the
// request's default button, or Ok).
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    std::vector<MessageRequest> messages;
    std::vector<QMessageBox::StandardButton> answers;   // taken from the front

    QString lastText() const { return messages.empty() ? QString() : messages.back().text; }
    bool contains(const QString &text) const;

private:
    MessageHandler m_previous;
};

} // namespace platform
