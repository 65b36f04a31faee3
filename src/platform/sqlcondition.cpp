#include "sqlcondition.h"

#include <platform/textlimits.h>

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
    bool tokenize()
    {
        const QString &t = m_text;
        qsizetype i = 0;
        while (i < t.size()) {
            const QChar c = t.at(i);
            if (c.isSpace()) {
                ++i;
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                const qsizetype from = i;
                while (i < t.size() && (t.at(i).isLetterOrNumber() || t.at(i) == QLatin1Char('_')))
                    ++i;
                m_tokens.append(Token{Token::Word, t.mid(from, i - from).toLower()});
            } else if (c == QLatin1Char(':') && i + 1 < t.size()
                       && (t.at(i + 1).isLetter() || t.at(i + 1) == QLatin1Char('_'))) {
                const qsizetype from = i++;
                while (i < t.size() && (t.at(i).isLetterOrNumber() || t.at(i) == QLatin1Char('_')))
                    ++i;
                m_tokens.append(Token{Token::Parameter, t.mid(from, i - from)});
            } else if (c.isDigit()) {
                const qsizetype from = i;
                while (i < t.size() && (t.at(i).isDigit() || t.at(i) == QLatin1Char('.')))
                    ++i;
                m_tokens.append(Token{Token::Number, t.mid(from, i - from)});
            } else if (c == QLatin1Char('\'')) {
                QString value;
                ++i;
                for (;;) {
                    if (i >= t.size()) {
                        m_refusal = QStringLiteral("De aanhalingstekens van de voorwaarde sluiten niet");
                        return false;
                    }
                    if (t.at(i) == QLatin1Char('\'')) {
                        if (i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\'')) {
                            value += QLatin1Char('\'');
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    value += t.at(i++);
                }
                m_tokens.append(Token{Token::Text, value});
            } else {
                static const QStringList symbols{QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<="),
                                                 QStringLiteral(">="), QStringLiteral("="), QStringLiteral("<"),
                                                 QStringLiteral(">"), QStringLiteral("("), QStringLiteral(")"),
                                                 QStringLiteral(","), QStringLiteral("."), QStringLiteral("-")};
                QString found;
                for (const QString &s : symbols)
                    if (QStringView(t).mid(i).startsWith(s)) {
                        found = s;
                        break;
                    }
                if (found.isEmpty()) {
                    fail(QString(c));
                    return false;
                }
                m_tokens.append(Token{Token::Symbol, found});
                i += found.size();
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
                  .arg(m_rules.subject, at);
        return false;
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
