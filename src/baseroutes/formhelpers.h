#pragma once

#include <platform/prompts.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

class QWidget;

namespace baseroutes {

// The search dialogs of the base-route forms: a list to choose a row from, shown by its text,
// with the form's caption and prompt. Nothing when the user cancelled.
template <typename T>
std::optional<T> pickRow(QWidget *parent, const QString &caption, const QString &prompt,
                         const QList<QPair<QString, T>> &rows)
{
    platform::ItemRequest request;
    request.caption = caption;
    request.prompt = prompt;
    for (const auto &r : rows)
        request.items << r.first;
    const std::optional<qsizetype> at = platform::askItemRow(parent, request);
    if (!at)
        return std::nullopt;
    return rows.at(*at).second;
}

// The information box "Controle gegevens" of the base-route forms.
inline void controlMessage(QWidget *parent, const QString &text,
                           platform::MessageKind kind = platform::MessageKind::Information)
{
    platform::showMessage(parent, {kind, QStringLiteral("Controle gegevens"), text, platform::Button::Ok, platform::Button::Ok});
}

// A Yes/No question of the base-route forms with No as its default.
inline bool askQuestion(QWidget *parent, const QString &text, const QString &caption)
{
    return platform::showMessage(parent, {platform::MessageKind::Question, caption, text,
                                          platform::Button::Yes | platform::Button::No, platform::Button::No})
        == platform::Button::Yes;
}

} // namespace baseroutes
