#include "colourprompt.h"

#include <QColorDialog>

namespace platform {

namespace {

ColourAnswers *&installed()
{
    static ColourAnswers *answers = nullptr;
    return answers;
}

} // namespace

std::optional<QColor> askColour(QWidget *parent, const QColor &start)
{
    if (ColourAnswers *recorder = installed()) {
        recorder->asked.push_back(start);
        if (recorder->answers.empty())
            return std::nullopt;
        const std::optional<QColor> answer = recorder->answers.front();
        recorder->answers.pop_front();
        return answer;
    }
    const QColor chosen = QColorDialog::getColor(start, parent);
    return chosen.isValid() ? std::optional(chosen) : std::nullopt;
}

ColourAnswers::ColourAnswers() : m_previous(installed()) { installed() = this; }

ColourAnswers::~ColourAnswers() { installed() = m_previous; }

} // namespace platform
