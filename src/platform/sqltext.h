#pragma once

// SQL text as each engine reads it: where its quoted texts, quoted names, comments, parameters
// and statements begin and end. A check of typed or stored SQL reads the text through here, so
// it sees what the engine will see: a ";" inside a text is no second statement, a ":name" in a
// comment no place for a value, and a word the engine reads as one (an identifier may hold any
// character beyond ASCII, a no-break space included) is one word here too.
//
// SQLite: '...' texts and X'...' blobs; "...", `...` and [...] names; -- and /* */ comments (not
// nested; one left open runs to the end); parameters ?, ?NNN, :name, @name, #name and $name.
// PostgreSQL: '...', E'...', B'...', X'...', N'...', U&'...' and $tag$...$tag$ texts; "..." and
// U&"..." names; -- and nested /* */ comments; parameters :name (the driver's) and $1; operators
// as the server groups their characters ("!=-" is one operator).
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

enum class Engine;   // db.h

struct SqlToken {
    enum class Kind {
        Word,        // a keyword or a name: select, pla_id, pg_read_file
        QuotedName,  // "Name", `name`, [name]
        Text,        // a quoted text or blob, whatever its quoting
        Number,      // 12, 1.5, 1e3, 0x1F; letters glued to it stay in the token ("12abc")
        Parameter,   // :name, ?, ?1, $1, @name, $name
        Symbol,      // ( ) , ; . :: an operator, or a character no SQL knows
        Comment,     // -- to the end of the line, /* ... */
    };
    Kind kind = Kind::Symbol;
    // As written, quotes, prefixes and markers included.
    QString text;
    // Word: in lower case. QuotedName: the name the quotes hold (in lower case on SQLite, whose
    // names know no case). Text: the text it stands for (escapes read; a blob's hex digits as
    // written). Others: as written.
    QString value;
    // Where the token begins in the text that was read.
    qsizetype position = 0;
};

struct SqlTokens {
    QList<SqlToken> tokens;   // white space left out, comments kept
    QString fault;            // why the text cannot be read to its end, in Dutch; empty when it can
};

// The tokens of `text` as `engine` reads them. A fault ends them where it lies.
SqlTokens sqlTokens(const QString &text, Engine engine);

struct SqlStatements {
    // Each statement from its first to its last token that is no comment, without the ";";
    // a piece of nothing but white space and comments is none.
    QStringList statements;
    QString fault;            // as in SqlTokens: the statements before it are given
};

// The statements of `text`: the pieces between the semicolons outside texts, names and comments.
// The body of an SQLite trigger (BEGIN ... END) and of a PostgreSQL function in BEGIN ATOMIC ...
// END belongs to its statement, semicolons and all.
SqlStatements sqlStatements(const QString &text, Engine engine);

} // namespace platform
