#pragma once

#include <QString>

namespace platform {

// The lead-ins of the line that tells a mail's reader whom to call.
inline const QString kCallUsWithQuestions = QStringLiteral("Voor vragen bel ons dan tijdens de kantooruren via ");
inline const QString kStillQuestionsCallUs =
    QStringLiteral("Heeft u nog vragen? Bel ons dan tijdens de kantooruren via ");

// The line a mail the program writes on its own ends with: that replies are not read, then
// `callUs` and the company's telephone. A company without a telephone gets the first sentence
// alone, rather than a sentence that breaks off.
QString automaticMailNotice(const QString &telephone, const QString &callUs = kCallUsWithQuestions);

} // namespace platform
