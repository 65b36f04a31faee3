#include "sqlcondition.h"

#include <platform/db.h>
#include <platform/sqltext.h>
#include <platform/textlimits.h>

#include <QRegularExpression>

#include <QList>

#include <algorithm>

namespace platform {

namespace {

struct Token {
    enum Kind { Word, Text, Number, Parameter, Symbol, End } kind = End;
    QString text;
};

class ConditionParser {
public:
    ConditionParser(const QString &text, const SqlConditionRules &rules) : m_text(text), m_rules(rules) {}

    std::optional<QString> refusal()
    {
        if (!tokenize())
            return m_refusal;
        m_pos = 0;
        if (!expr())
            return m_refusal;
        if (peek().kind != Token::End) {
            fail(peek().text);
            return m_refusal;
        }
        return std::nullopt;
    }

private:
    // The condition is read as the engines read it (platform/sqltext), PostgreSQL's reading
    // being the stricter: a character beyond ASCII belongs to the name it touches (a no-break
    // space, an Arabic-Indic digit), a run of operator characters is one operator. What the two
    // engines would read apart, or differently from this check, is refused here.
    bool tokenize()
    {
        SqlTokens read = sqlTokens(m_text, Engine::PostgreSQL);
        if (!read.fault.isEmpty()) {
            m_refusal = QStringLiteral("De voorwaarde kan niet gelezen worden (%1)")
                            .arg(read.fault.left(1).toLower() + read.fault.mid(1));
            return false;
        }
        static const QRegularExpression plainNumber(QStringLiteral("^[0-9]+(\\.[0-9]*)?$"));
        for (const SqlToken &t : std::as_const(read.tokens)) {
            switch (t.kind) {
            case SqlToken::Kind::Word:
                m_tokens.append(Token{Token::Word, t.value});
                break;
            case SqlToken::Kind::Parameter:
                m_tokens.append(Token{Token::Parameter, t.text});
                break;
            case SqlToken::Kind::Text:
                // Only a plain quoted text: E'..', $$..$$ and the like read differently per engine.
                if (!t.text.startsWith(QLatin1Char('\'')))
                    return fail(t.text.left(2));
                m_tokens.append(Token{Token::Text, t.value});
                break;
            case SqlToken::Kind::Number:
                if (!plainNumber.match(t.text).hasMatch())
                    return fail(t.text);
                m_tokens.append(Token{Token::Number, t.text});
                break;
            case SqlToken::Kind::Symbol:
                m_tokens.append(Token{Token::Symbol, t.text});
                break;
            case SqlToken::Kind::QuotedName:
            case SqlToken::Kind::Comment:
                return fail(t.text.left(1));
            }
        }
        m_tokens.append(Token{Token::End, {}});
        return true;
    }

    const Token &peek(int ahead = 0) const { return m_tokens.at(std::min<qsizetype>(m_pos + ahead, m_tokens.size() - 1)); }
    Token next() { return m_tokens.at(std::min<qsizetype>(m_pos++, m_tokens.size() - 1)); }
    bool isWord(const char *word, int ahead = 0) const
    {
        return peek(ahead).kind == Token::Word && peek(ahead).text == QLatin1String(word);
    }
    bool isSymbol(const char *symbol) const
    {
        return peek().kind == Token::Symbol && peek().text == QLatin1String(symbol);
    }
    bool accept(const char *symbolOrWord)
    {
        if (isSymbol(symbolOrWord) || isWord(symbolOrWord)) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool fail(const QString &at)
    {
        m_refusal = at.isEmpty()
            ? QStringLiteral("De voorwaarde is onvolledig")
            : QStringLiteral("De voorwaarde mag alleen kolommen %1 vergelijken met vaste waarden"
                             " (=, <>, <, >, IN, LIKE, IS NULL, BETWEEN, AND, OR, NOT); niet toegestaan: %2")
                  .arg(m_rules.subject, at) + lookAlike(at);
        return false;
    }
    // A character that looks like a space or a digit but is read as part of a name is named,
    // or the refusal would name what looks like a sound condition.
    static QString lookAlike(const QString &at)
    {
        for (const QChar c : at)
            if (c.unicode() >= 0x80 && (c.isSpace() || c.isDigit() || !c.isPrint()))
                return QStringLiteral(" (het teken U+%1 is voor de database geen spatie of cijfer)")
                    .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        return {};
    }

    // Brackets and NOTs count towards one depth: a condition nested deeper is refused, as it
    // would be by the database's own parser, before it can use up the stack of whoever checks it.
    static constexpr int kMaxDepth = 100;
    bool deeper(int levels)
    {
        m_depth += levels;
        return m_depth <= kMaxDepth || fail(QStringLiteral("te diep genest"));
    }

    bool expr()
    {
        const bool ok = deeper(1) && disjunction();
        --m_depth;
        return ok;
    }
    bool disjunction()
    {
        bool ok = conjunction();
        while (ok && accept("or"))
            ok = conjunction();
        return ok;
    }
    bool conjunction()
    {
        bool ok = negation();
        while (ok && accept("and"))
            ok = negation();
        return ok;
    }
    bool negation()
    {
        int nots = 0;
        while (accept("not"))
            ++nots;
        const bool ok = deeper(nots) && primary();
        m_depth -= nots;
        return ok;
    }
    bool primary()
    {
        if (accept("(")) {
            if (!expr())
                return false;
            return accept(")") || fail(peek().text);
        }
        if (!operand())
            return false;
        return rest();
    }
    bool rest()
    {
        static const QStringList compare{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="),
                                         QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<="),
                                         QStringLiteral(">=")};
        if (peek().kind == Token::Symbol && compare.contains(peek().text)) {
            ++m_pos;
            return operand();
        }
        if (accept("is")) {
            accept("not");
            return accept("null") || fail(peek().text);
        }
        accept("not");
        if (accept("like"))
            return operand();
        if (accept("between"))
            return operand() && (accept("and") || fail(peek().text)) && operand();
        if (accept("in")) {
            if (!accept("("))
                return fail(peek().text);
            do {
                if (!value())
                    return false;
            } while (accept(","));
            return accept(")") || fail(peek().text);
        }
        return fail(peek().text);
    }
    bool operand()
    {
        if (peek().kind == Token::Word && !isWord("null")) {
            QString name = next().text;
            if (isSymbol(".")) {
                if (!m_rules.isTable || !m_rules.isTable(name))
                    return fail(name + QLatin1Char('.'));
                ++m_pos;
                if (peek().kind != Token::Word)
                    return fail(peek().text);
                name = next().text;
            }
            // A word followed by "(" is a function call.
            if (isSymbol("("))
                return fail(name + QLatin1Char('('));
            // The program's columns are named in ASCII: a word with more in it is no column of
            // theirs, however much it looks like one followed by a space.
            if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() >= 0x80; }))
                return fail(name);
            return (m_rules.isColumn && m_rules.isColumn(name) && !isSecretColumn(name)) || fail(name);
        }
        return value();
    }
    bool value()
    {
        if (accept("null"))
            return true;
        if (isSymbol("-")) {
            ++m_pos;
            return peek().kind == Token::Number ? (++m_pos, true) : fail(QStringLiteral("-"));
        }
        if (peek().kind == Token::Text || peek().kind == Token::Number) {
            ++m_pos;
            return true;
        }
        // Only the values the program binds itself: a stored condition has none.
        if (peek().kind == Token::Parameter && m_rules.parameters.contains(peek().text)) {
            ++m_pos;
            return true;
        }
        return fail(peek().text);
    }

    QString m_text;
    const SqlConditionRules &m_rules;
    QList<Token> m_tokens;
    qsizetype m_pos = 0;
    int m_depth = 0;
    QString m_refusal;
};

} // namespace

std::optional<QString> sqlConditionRefusal(const QString &condition, const SqlConditionRules &rules)
{
    return ConditionParser(condition, rules).refusal();
}

} // namespace platform
