#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace platform {

// A task dialog: a title, a main instruction, a content line and a longer explanation
// behind an expand button. Shown through a swappable handler, like the message boxes,
// so tests record the exact texts and no modal dialog waits.

enum class TaskIcon { Information, Warning, Error };

struct TaskDialogRequest {
    TaskIcon icon = TaskIcon::Warning;
    QString title;
    QString mainText;
    QString content;
    QString expandedText;
    QString expandButtonText;
};

using TaskDialogHandler = std::function<void(QWidget *parent, const TaskDialogRequest &)>;

// Replaces the handler; returns the previous one. An empty handler restores the real dialog.
TaskDialogHandler setTaskDialogHandler(TaskDialogHandler handler);

void showTaskDialog(QWidget *parent, const TaskDialogRequest &request);

// For tests: records every task dialog shown while it lives.
class TaskDialogRecorder {
public:
    TaskDialogRecorder();
    ~TaskDialogRecorder();
    TaskDialogRecorder(const TaskDialogRecorder &) = delete;
    TaskDialogRecorder &operator=(const TaskDialogRecorder &) = delete;

    std::vector<TaskDialogRequest> dialogs;

private:
    TaskDialogHandler m_previous;
};

} // namespace platform
