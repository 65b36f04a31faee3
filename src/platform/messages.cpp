#include "messages.h"

#include <QApplication>

namespace platform {

namespace {
MessageHandler &handlerSlot()
{
    static MessageHandler handler;
    return handler;
}

QMessageBox::StandardButton showReal(QWidget *parent, const MessageRequest &r)
{
    QMessageBox box(parent);
    box.setWindowTitle(r.caption);
    box.setText(r.text);
    box.setStandardButtons(r.buttons);
    if (r.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(r.defaultButton);
    switch (r.kind) {
    case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageKind::Question: box.setIcon(QMessageBox::Question); break;
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
} // namespace

MessageHandler setMessageHandler(MessageHandler handler)
{
    MessageHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}

QMessageBox::StandardButton showMessage(QWidget *parent, const MessageRequest &request)
{
    if (handlerSlot())
        return handlerSlot()(parent, request);
    return showReal(parent, request);
}

void information(QWidget *parent, const QString &text, const QString &caption)
{
    showMessage(parent, {MessageKind::Information, caption, text, QMessageBox::Ok, QMessageBox::Ok});
}

void warning(QWidget *parent, const QString &text, const QString &caption)
{
    showMessage(parent, {MessageKind::Warning, caption, text, QMessageBox::Ok, QMessageBox::Ok});
}

void error(QWidget *parent, const QString &text, const QString &caption)
{
    showMessage(parent, {MessageKind::Error, caption, text, QMessageBox::Ok, QMessageBox::Ok});
}

void checkFailed(QWidget *parent, const QString &text)
{
    warning(parent, text, QStringLiteral("Controle gegevens"));
}

bool askYesNo(QWidget *parent, const QString &text, const QString &caption, bool defaultYes)
{
    return showMessage(parent, {MessageKind::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                                defaultYes ? QMessageBox::Yes : QMessageBox::No})
        == QMessageBox::Yes;
}

QString serviceNotAvailableText(const QString &service)
{
    return QStringLiteral("Deze functie is nog niet beschikbaar: %1").arg(service);
}

bool serviceNotAvailable(QWidget *parent, const QString &service)
{
    information(parent, serviceNotAvailableText(service));
    return false;
}

MessageRecorder::MessageRecorder()
{
    m_previous = setMessageHandler([this](QWidget *, const MessageRequest &r) {
        messages.push_back(r);
        if (!answers.empty()) {
            const auto answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        }
        return r.defaultButton != QMessageBox::NoButton ? r.defaultButton : QMessageBox::Ok;
    });
}

MessageRecorder::~MessageRecorder() { setMessageHandler(std::move(m_previous)); }

bool MessageRecorder::contains(const QString &text) const
{
    for (const MessageRequest &m : messages)
        if (m.text.contains(text))
            return true;
    return false;
}

} // namespace platform
