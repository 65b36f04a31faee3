#pragma once

#include <QString>
#include <QStringList>

namespace messaging {

// The kinds of template (ema_soort 0..21): the caption of the choice and of the list.
QStringList templateKindChoices();
QString templateKindListCaption(int kind);

// An example template of the maintenance screen.
struct ExampleTemplate {
    QString button, description;
    int kind = 0;
    QString body; // with line breaks, each line followed by one
};
QList<ExampleTemplate> exampleTemplates();

} // namespace messaging
