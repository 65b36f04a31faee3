#pragma once

#include <QColor>

#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

// The colour dialog of the forms, started at `start`; nothing when the user cancelled. The
// prompt service asks no colours, so the kit keeps this one question and its test answers.
std::optional<QColor> askColour(QWidget *parent, const QColor &start);

// For tests: while it lives, colour questions are recorded and answered from the queue,
// front first; an empty queue answers as a cancel.
class ColourAnswers {
public:
    ColourAnswers();
    ~ColourAnswers();
    ColourAnswers(const ColourAnswers &) = delete;
    ColourAnswers &operator=(const ColourAnswers &) = delete;

    std::deque<std::optional<QColor>> answers;
    std::vector<QColor> asked;   // the start colour of every question

private:
    ColourAnswers *m_previous = nullptr;
};

} // namespace platform
