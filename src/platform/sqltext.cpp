#include "sqltext.h"

#include "db.h"

namespace platform {

namespace {

using Kind = SqlToken::Kind;

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isHexDigit(char16_t c) { return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
// Both engines take every character beyond ASCII into a name: a no-break space or an
// Arabic-Indic digit is part of the word it touches, not a space or a number.
bool isWordStart(char16_t c) { return isAsciiLetter(c) || c == u'_' || c >= 0x80; }
bool isWordChar(char16_t c) { return isWordStart(c) || isAsciiDigit(c) || c == u'$'; }
bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
// What Qt's drivers take after ":" as the name of a placeholder.
bool isPlaceholderChar(char16_t c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == u'_'; }
bool isPgOperatorChar(char16_t c)
{
    return QStringView(u"+-*/<>=~!@#%^&|`?").contains(QChar(c));
}

const QString kOpenText = QStringLiteral("Een tekst tussen aanhalingstekens sluit niet");
const QString kOpenName = QStringLiteral("Een naam tussen aanhalingstekens sluit niet");
const QString kOpenComment = QStringLiteral("Een commentaar (/* */) sluit niet");
const QString kBadEscape = QStringLiteral("Een tekst of naam bevat een ongeldige escape");
const QString kUescape = QStringLiteral("Een naam of tekst met UESCAPE wordt niet gelezen");

class Lexer {
public:
    Lexer(const QString &text, Engine engine) : m_t(text), m_n(text.size()), m_pg(engine == Engine::PostgreSQL) {}

    SqlTokens run()
    {
        while (m_fault.isEmpty()) {
            while (m_i < m_n && isSpace(at(m_i)))
                ++m_i;
            if (m_i >= m_n)
                break;
            next();
        }
        return {std::move(m_tokens), std::move(m_fault)};
    }

private:
    char16_t at(qsizetype i) const { return i < m_n ? m_t.at(i).unicode() : u'\0'; }

    void add(Kind kind, qsizetype from, QString value)
    {
        m_tokens.append(SqlToken{kind, m_t.mid(from, m_i - from), std::move(value), from});
    }
    void add(Kind kind, qsizetype from) { add(kind, from, m_t.mid(from, m_i - from)); }
    void fail(const QString &why) { m_fault = why; }

    void next()
    {
        const qsizetype from = m_i;
        const char16_t c = at(m_i);
        const char16_t d = at(m_i + 1);
        if (c == u'-' && d == u'-') {
            while (m_i < m_n && at(m_i) != u'\n')
                ++m_i;
            add(Kind::Comment, from);
        } else if (c == u'/' && d == u'*') {
            blockComment(from);
        } else if (c == u'\'') {
            quotedText(from, m_i, false);
        } else if (c == u'"') {
            quotedName(from, u'"', false);
        } else if (!m_pg && c == u'`') {
            quotedName(from, u'`', false);
        } else if (!m_pg && c == u'[') {
            const qsizetype close = m_t.indexOf(u']', m_i + 1);
            if (close < 0)
                return fail(kOpenName);
            m_i = close + 1;
            add(Kind::QuotedName, from, m_t.mid(from + 1, close - from - 1).toLower());
        } else if (isAsciiDigit(c) || (c == u'.' && isAsciiDigit(d))) {
            number(from);
        } else if (isWordStart(c)) {
            word(from);
        } else if (c == u':' && d == u':') {
            m_i += 2;
            add(Kind::Symbol, from);
        } else if (c == u':' && isPlaceholderChar(d)) {
            ++m_i;
            while (isPlaceholderChar(at(m_i)))
                ++m_i;
            add(Kind::Parameter, from);
        } else if (c == u'$' && m_pg) {
            dollar(from);
        } else if (!m_pg && (c == u'@' || c == u'#' || c == u'$') && isWordChar(d)) {
            ++m_i;
            while (isWordChar(at(m_i)))
                ++m_i;
            add(Kind::Parameter, from);
        } else if (!m_pg && c == u'?') {
            ++m_i;
            while (isAsciiDigit(at(m_i)))
                ++m_i;
            add(Kind::Parameter, from);
        } else if (m_pg && isPgOperatorChar(c)) {
            pgOperator(from);
        } else {
            symbol(from);
        }
    }

    void blockComment(qsizetype from)
    {
        m_i += 2;
        int depth = 1;
        while (depth > 0) {
            if (m_i >= m_n) {
                // SQLite ends an open comment at the end of the text; PostgreSQL refuses it.
                if (m_pg)
                    return fail(kOpenComment);
                break;
            }
            if (at(m_i) == u'*' && at(m_i + 1) == u'/') {
                --depth;
                m_i += 2;
            } else if (m_pg && at(m_i) == u'/' && at(m_i + 1) == u'*') {
                ++depth;
                m_i += 2;
            } else {
                ++m_i;
            }
        }
        add(Kind::Comment, from);
    }

    // A text from the quote at `quote` on; `escapes`: a backslash escapes (E'...').
    void quotedText(qsizetype from, qsizetype quote, bool escapes)
    {
        QString value;
        m_i = quote + 1;
        for (;;) {
            if (m_i >= m_n)
                return fail(kOpenText);
            const char16_t c = at(m_i);
            if (c == u'\'') {
                if (at(m_i + 1) == u'\'') {
                    value += u'\'';
                    m_i += 2;
                    continue;
                }
                ++m_i;
                break;
            }
            if (escapes && c == u'\\') {
                if (m_i + 1 >= m_n)
                    return fail(kOpenText);
                if (!backslashEscape(value))
                    return fail(kBadEscape);
                continue;
            }
            value += QChar(c);
            ++m_i;
        }
        add(Kind::Text, from, value);
    }

    // E'...': the escape at m_i (a backslash) read into `value`.
    bool backslashEscape(QString &value)
    {
        const char16_t e = at(m_i + 1);
        m_i += 2;
        const auto hex = [&](int most) {
            uint code = 0;
            int digits = 0;
            while (digits < most && isHexDigit(at(m_i))) {
                const char16_t h = at(m_i);
                code = code * 16 + (isAsciiDigit(h) ? h - u'0' : (h | 0x20) - u'a' + 10);
                ++m_i;
                ++digits;
            }
            return std::pair{code, digits};
        };
        switch (e) {
        case u'b': value += u'\b'; return true;
        case u'f': value += u'\f'; return true;
        case u'n': value += u'\n'; return true;
        case u'r': value += u'\r'; return true;
        case u't': value += u'\t'; return true;
        case u'x': {
            const auto [code, digits] = hex(2);
            if (digits == 0)
                return false;
            value += QChar(code);
            return true;
        }
        case u'u':
        case u'U': {
            const int wanted = e == u'u' ? 4 : 8;
            const auto [code, digits] = hex(wanted);
            if (digits != wanted || code > 0x10FFFF || code == 0)
                return false;
            value += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
            return true;
        }
        default:
            break;
        }
        if (e >= u'0' && e <= u'7') {
            uint code = e - u'0';
            for (int k = 0; k < 2 && at(m_i) >= u'0' && at(m_i) <= u'7'; ++k, ++m_i)
                code = code * 8 + (at(m_i) - u'0');
            value += QChar(code & 0xFF);
            return true;
        }
        value += QChar(e);
        return true;
    }

    void quotedName(qsizetype from, char16_t quote, bool unicode)
    {
        QString value;
        m_i = m_t.indexOf(QChar(quote), from) + 1;
        for (;;) {
            if (m_i >= m_n)
                return fail(kOpenName);
            if (at(m_i) == quote) {
                if (at(m_i + 1) == quote) {
                    value += QChar(quote);
                    m_i += 2;
                    continue;
                }
                ++m_i;
                break;
            }
            value += m_t.at(m_i++);
        }
        if (unicode && !unicodeEscapes(value))
            return fail(kBadEscape);
        add(Kind::QuotedName, from, m_pg ? value : value.toLower());
    }

    // U&"..." and U&'...': \XXXX, \+XXXXXX and \\ read with the default escape character.
    static bool unicodeEscapes(QString &value)
    {
        QString out;
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value.at(i) != u'\\') {
                out += value.at(i);
                continue;
            }
            if (i + 1 < value.size() && value.at(i + 1) == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
            const bool wide = i + 1 < value.size() && value.at(i + 1) == u'+';
            const qsizetype start = i + (wide ? 2 : 1);
            const int digits = wide ? 6 : 4;
            bool ok = start + digits <= value.size();
            const uint code = ok ? value.mid(start, digits).toUInt(&ok, 16) : 0;
            if (!ok || code == 0 || code > 0x10FFFF)
                return false;
            out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
            i = start + digits - 1;
        }
        value = out;
        return true;
    }

    void number(qsizetype from)
    {
        if (at(m_i) == u'0' && (at(m_i + 1) == u'x' || at(m_i + 1) == u'X') && isHexDigit(at(m_i + 2))) {
            m_i += 2;
        } else {
            while (isAsciiDigit(at(m_i)))
                ++m_i;
            if (at(m_i) == u'.' && at(m_i + 1) != u'.') {
                ++m_i;
                while (isAsciiDigit(at(m_i)))
                    ++m_i;
            }
            const char16_t e = at(m_i);
            if ((e == u'e' || e == u'E')
                && (isAsciiDigit(at(m_i + 1)) || ((at(m_i + 1) == u'+' || at(m_i + 1) == u'-') && isAsciiDigit(at(m_i + 2))))) {
                m_i += 2;
            }
        }
        // Whatever sticks to a number is read with it: the engines refuse it or read it apart,
        // never as the number alone.
        while (isWordChar(at(m_i)))
            ++m_i;
        add(Kind::Number, from);
    }

    void word(qsizetype from)
    {
        while (isWordChar(at(m_i)))
            ++m_i;
        const qsizetype length = m_i - from;
        const char16_t first = at(from) | 0x20;
        if (length == 1 && at(m_i) == u'\'') {
            // A prefixed text: X'..' on both engines; E, B and N on PostgreSQL.
            if (first == u'x' || (m_pg && (first == u'b' || first == u'n')))
                return quotedText(from, m_i, false);
            if (m_pg && first == u'e')
                return quotedText(from, m_i, true);
        }
        if (m_pg && length == 1 && first == u'u' && at(m_i) == u'&' && (at(m_i + 1) == u'\'' || at(m_i + 1) == u'"')) {
            const qsizetype quote = m_i + 1;
            if (at(quote) == u'"') {
                quotedName(from, u'"', true);
            } else {
                quotedText(from, quote, false);
                if (m_fault.isEmpty() && !unicodeEscapes(m_tokens.last().value))
                    fail(kBadEscape);
            }
            if (m_fault.isEmpty())
                refuseUescape();
            return;
        }
        add(Kind::Word, from, m_t.mid(from, length).toLower());
    }

    // A UESCAPE clause changes the escape character of the U& token before it.
    void refuseUescape()
    {
        qsizetype j = m_i;
        while (j < m_n && isSpace(at(j)))
            ++j;
        if (QStringView(m_t).mid(j).startsWith(u"uescape", Qt::CaseInsensitive) && !isWordChar(at(j + 7)))
            fail(kUescape);
    }

    // After "$" on PostgreSQL: $1, a dollar-quoted text, or a lone "$".
    void dollar(qsizetype from)
    {
        qsizetype j = m_i + 1;
        if (isAsciiDigit(at(j))) {
            while (isAsciiDigit(at(j)))
                ++j;
            m_i = j;
            return add(Kind::Parameter, from);
        }
        if (isWordStart(at(j)))
            while (isWordStart(at(j)) || isAsciiDigit(at(j)))
                ++j;
        if (at(j) != u'$') {
            ++m_i;
            return add(Kind::Symbol, from);
        }
        const QString tag = m_t.mid(from, j + 1 - from);
        const qsizetype close = m_t.indexOf(tag, j + 1);
        if (close < 0)
            return fail(kOpenText);
        m_i = close + tag.size();
        add(Kind::Text, from, m_t.mid(j + 1, close - j - 1));
    }

    // PostgreSQL reads a run of operator characters as one operator, up to a comment, and drops
    // a "+" or "-" at its end unless the run holds one of ~ ! @ # % ^ & | ` ?.
    void pgOperator(qsizetype from)
    {
        qsizetype j = m_i;
        while (j < m_n && isPgOperatorChar(at(j))) {
            if (j > m_i && ((at(j) == u'-' && at(j + 1) == u'-') || (at(j) == u'/' && at(j + 1) == u'*')))
                break;
            ++j;
        }
        const QStringView run = QStringView(m_t).mid(m_i, j - m_i);
        bool special = false;
        for (QChar c : run)
            special = special || QStringView(u"~!@#%^&|`?").contains(c);
        qsizetype length = run.size();
        if (!special)
            while (length > 1 && (run.at(length - 1) == u'+' || run.at(length - 1) == u'-'))
                --length;
        m_i += length;
        add(Kind::Symbol, from);
    }

    void symbol(qsizetype from)
    {
        static const char16_t *const composed[] = {u"->>", u"->", u"||", u"<=", u">=", u"==", u"!=", u"<>", u"<<", u">>", u":="};
        for (const char16_t *s : composed) {
            const QStringView v(s);
            if (QStringView(m_t).mid(m_i).startsWith(v) && (!m_pg || v == u":=")) {
                m_i += v.size();
                return add(Kind::Symbol, from);
            }
        }
        m_i += QChar::isHighSurrogate(at(m_i)) && QChar::isLowSurrogate(at(m_i + 1)) ? 2 : 1;
        add(Kind::Symbol, from);
    }

    const QString &m_t;
    const qsizetype m_n;
    const bool m_pg;
    qsizetype m_i = 0;
    QList<SqlToken> m_tokens;
    QString m_fault;
};

bool isWord(const SqlToken &t, QStringView word) { return t.kind == Kind::Word && t.value == word; }

} // namespace

SqlTokens sqlTokens(const QString &text, Engine engine)
{
    return Lexer(text, engine).run();
}

SqlStatements sqlStatements(const QString &text, Engine engine)
{
    SqlTokens read = sqlTokens(text, engine);
    SqlStatements result;
    result.fault = std::move(read.fault);
    // The tokens of the statement being read, comments left out.
    QList<const SqlToken *> current;
    int depth = 0;           // BEGIN/CASE ... END inside a body
    bool body = false;       // a trigger (SQLite) or a BEGIN ATOMIC function (PostgreSQL)
    const auto finish = [&] {
        if (!current.isEmpty()) {
            const SqlToken &first = *current.first();
            const SqlToken &last = *current.last();
            result.statements << text.mid(first.position, last.position + last.text.size() - first.position);
        }
        current.clear();
        depth = 0;
        body = false;
    };
    for (const SqlToken &t : std::as_const(read.tokens)) {
        if (t.kind == Kind::Comment)
            continue;
        if (t.kind == Kind::Symbol && t.text == u";" && depth == 0) {
            finish();
            continue;
        }
        current.append(&t);
        if (engine == Engine::SQLite && current.size() <= 4 && isWord(t, u"trigger") && isWord(*current.first(), u"create"))
            body = true;
        if (engine == Engine::PostgreSQL && isWord(t, u"atomic") && current.size() > 1
            && isWord(*current.at(current.size() - 2), u"begin")) {
            body = true;
            ++depth;
            continue;
        }
        if (!body)
            continue;
        if ((engine == Engine::SQLite && isWord(t, u"begin")) || isWord(t, u"case"))
            ++depth;
        else if (isWord(t, u"end") && depth > 0)
            --depth;
    }
    // A statement cut off by a fault is not given.
    if (result.fault.isEmpty())
        finish();
    return result;
}

} // namespace platform
