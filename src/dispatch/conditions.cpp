#include "ridelist.h"
#include "services.h"

#include <platform/db.h>
#include <platform/textlimits.h>

namespace dispatch {

namespace {

// A stored condition runs at every refresh of every workstation's ride list, so it may only
// compare the ride list's own columns with fixed values: no function (a sleep, a lock, a
// setting), no subquery (another table), no parameter. The grammar:
//   expr      := and { OR and }
//   and       := not { AND not }
//   not       := NOT not | primary
//   primary   := '(' expr ')' | operand rest
//   rest      := compare operand | [NOT] IN '(' value { ',' value } ')' | [NOT] LIKE operand
//              | IS [NOT] NULL | [NOT] BETWEEN operand AND operand
//   operand   := column | value
//   value     := 'text' | number | '-' number | NULL
// A column is one of the ride list's tables' (by its prefix, optionally with the table's
// name before it) and never one that holds a secret.
struct Token {
    enum Kind { Word, Text, Number, Parameter, Symbol, End } kind = End;
    QString text;
};

const QStringList &rideTables()
{
    static const QStringList tables{QStringLiteral("planning"), QStringLiteral("kleurenpervervoersvorm"),
                                    QStringLiteral("kleurenperfilter"), QStringLiteral("kleurenperwagensoort"),
                                    QStringLiteral("subcentrales"), QStringLiteral("wagens"), QStringLiteral("chauffeurs")};
    return tables;
}

bool isRideColumn(const QString &name)
{
    static const QStringList prefixes{QStringLiteral("pla_"), QStringLiteral("kpv_"), QStringLiteral("kpf_"),
                                      QStringLiteral("kpw_"), QStringLiteral("sub_"), QStringLiteral("wag_"),
                                      QStringLiteral("chf_")};
    for (const QString &p : prefixes)
        if (name.startsWith(p) && name.size() > p.size())
            return !platform::isSecretColumn(name);
    return false;
}

class ConditionParser {
public:
    ConditionParser(const QString &text, const QStringList &parameters) : m_text(text), m_parameters(parameters) {}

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
            : QStringLiteral("De voorwaarde mag alleen kolommen van de ritten vergelijken met vaste waarden"
                             " (=, <>, <, >, IN, LIKE, IS NULL, BETWEEN, AND, OR, NOT); niet toegestaan: %1")
                  .arg(at);
        return false;
    }

    bool expr()
    {
        if (++m_depth > 100)
            return fail(QStringLiteral("te diep genest"));
        bool ok = conjunction();
        while (ok && accept("or"))
            ok = conjunction();
        --m_depth;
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
        if (accept("not"))
            return negation();
        return primary();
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
                if (!rideTables().contains(name))
                    return fail(name + QLatin1Char('.'));
                ++m_pos;
                if (peek().kind != Token::Word)
                    return fail(peek().text);
                name = next().text;
            }
            // A word followed by "(" is a function call.
            if (isSymbol("("))
                return fail(name + QLatin1Char('('));
            return isRideColumn(name) || fail(name);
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
        if (peek().kind == Token::Parameter && m_parameters.contains(peek().text)) {
            ++m_pos;
            return true;
        }
        return fail(peek().text);
    }

    QString m_text;
    QStringList m_parameters;
    QList<Token> m_tokens;
    qsizetype m_pos = 0;
    int m_depth = 0;
    QString m_refusal;
};

} // namespace

std::optional<QString> conditionShapeRefusal(const QString &condition, const QStringList &parameters)
{
    return ConditionParser(condition, parameters).refusal();
}

std::optional<QString> checkRideCondition(platform::Db &db, const QString &condition)
{
    const QString text = condition.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Voer een voorwaarde in voor de ritten");
    if (const std::optional<QString> refusal = conditionShapeRefusal(text))
        return refusal;
    platform::Transaction tx(db);   // never committed: nothing of the check stays
    try {
        db.scalar(QStringLiteral("select count(*)") + rideListFrom() + QStringLiteral(" where (") + text
                  + QStringLiteral(") and 1 = 0"));
    } catch (const platform::DbError &e) {
        return QStringLiteral("De voorwaarde is geen geldige voorwaarde op de ritten: ") + e.message();
    }
    return std::nullopt;
}

} // namespace dispatch
