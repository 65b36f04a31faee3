#pragma once

#include <QLineEdit>

namespace platform {

// A text editor takes at most `limit` characters: its column's length from the schema
// (textColumnLimits), so what is typed is what is stored. 0 leaves the editor as it is, and so
// does a read-only editor: the program fills it (a chosen file's path), and a value too long
// must be refused by the store check, never cut without a word.
inline void limitToColumn(QWidget *editor, int limit)
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (line && !line->isReadOnly() && limit > 0 && (line->maxLength() <= 0 || line->maxLength() > limit))
        line->setMaxLength(limit);
}

} // namespace platform
