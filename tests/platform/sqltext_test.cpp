#include <platform/db.h>
#include <platform/sqltext.h>

#include <gtest/gtest.h>

using platform::Engine;
using Kind = platform::SqlToken::Kind;

namespace {

struct SplitCase {
    const char *name;
    Engine engine;
    QString text;
    QStringList statements;
    bool fault = false;
};

// What each engine would run as separate statements. A ";" inside any quoting or comment
// of the engine is none; a quoting the other engine has is no quoting at all.
const SplitCase kSplitCases[] = {
    {"two_statements", Engine::SQLite, "select 1; delete from planning", {"select 1", "delete from planning"}},
    {"empty_pieces_and_comments_are_none", Engine::PostgreSQL, " ; select 1 ;; -- end;\n/* ; */", {"select 1"}},
    {"semicolon_in_a_text", Engine::SQLite, "select 'a;b'''; select 2", {"select 'a;b'''", "select 2"}},
    {"semicolon_in_a_line_comment", Engine::PostgreSQL, "select 1 -- ; delete\n, 2", {"select 1 -- ; delete\n, 2"}},
    {"comment_ending_the_statement_is_left_off", Engine::SQLite, "select 1 -- rest", {"select 1"}},
    {"quoted_names", Engine::SQLite, "select \"a;\", `b;`, [c;] from t", {"select \"a;\", `b;`, [c;] from t"}},
    {"brackets_are_no_quotes_on_postgresql", Engine::PostgreSQL, "select a[1]; select 2", {"select a[1]", "select 2"}},
    {"escaped_quote_of_an_e_text", Engine::PostgreSQL, "select E'a\\'; delete from x; --'", {"select E'a\\'; delete from x; --'"}},
    {"e_text_is_a_word_and_a_text_on_sqlite", Engine::SQLite, "select E'a\\'; delete from x; --'",
     {"select E'a\\'", "delete from x"}},
    {"dollar_quotes", Engine::PostgreSQL, "select $f$ ; $$ ; $f$; select $$x;$$", {"select $f$ ; $$ ; $f$", "select $$x;$$"}},
    {"dollar_inside_a_name_is_no_quote", Engine::PostgreSQL, "select a$b$; select 2", {"select a$b$", "select 2"}},
    {"dollar_is_a_parameter_on_sqlite", Engine::SQLite, "select $a; select 2$", {"select $a", "select 2$"}},
    {"nested_comment", Engine::PostgreSQL, "select 1 /* a /* b */ ; */ + 1; select 2", {"select 1 /* a /* b */ ; */ + 1", "select 2"}},
    {"comments_do_not_nest_on_sqlite", Engine::SQLite, "select 1 /* a /* b */ ; */", {"select 1", "*/"}},
    {"open_comment_runs_to_the_end_on_sqlite", Engine::SQLite, "select 1; /* ; delete", {"select 1"}},
    {"open_comment_is_a_fault_on_postgresql", Engine::PostgreSQL, "select 1; /* ; delete", {"select 1"}, true},
    {"open_text_is_a_fault", Engine::SQLite, "select 1; select 'a; delete", {"select 1"}, true},
    {"open_dollar_quote_is_a_fault", Engine::PostgreSQL, "select $x$ a; delete", {}, true},
    {"uescape_is_refused", Engine::PostgreSQL, "select U&'!0061' uescape '!'", {}, true},
    {"sqlite_trigger_body", Engine::SQLite,
     "create temp trigger t after insert on a begin update b set c = case when 1 then 2 end; delete from d; end; select 1",
     {"create temp trigger t after insert on a begin update b set c = case when 1 then 2 end; delete from d; end", "select 1"}},
    {"begin_atomic_body", Engine::PostgreSQL, "create function f() returns int language sql begin atomic select 1; end; select 2",
     {"create function f() returns int language sql begin atomic select 1; end", "select 2"}},
    {"begin_of_a_transaction_is_a_statement", Engine::SQLite, "begin; delete from a; commit", {"begin", "delete from a", "commit"}},
};

class SqlTextSplit : public testing::TestWithParam<SplitCase> {};

} // namespace

TEST_P(SqlTextSplit, SplitsAsTheEngineReads)
{
    const SplitCase &c = GetParam();
    const platform::SqlStatements split = platform::sqlStatements(c.text, c.engine);
    EXPECT_EQ(split.statements, c.statements);
    EXPECT_EQ(!split.fault.isEmpty(), c.fault) << split.fault.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texts, SqlTextSplit, testing::ValuesIn(kSplitCases),
                         [](const auto &info) { return std::string(info.param.name); });

namespace {

QString kinds(const platform::SqlTokens &read)
{
    QString out;
    for (const platform::SqlToken &t : read.tokens) {
        static const char *const names[] = {"W", "Q", "T", "N", "P", "S", "C"};
        out += QLatin1String(names[int(t.kind)]) + QLatin1Char('[') + t.value + QLatin1String("] ");
    }
    return out.trimmed();
}

struct TokenCase {
    const char *name;
    Engine engine;
    QString text;
    QString tokens;   // kind[value] ...
};

const TokenCase kTokenCases[] = {
    // Every character beyond ASCII belongs to the name it touches, as in both engines.
    {"no_break_space_joins_a_name", Engine::PostgreSQL, QStringLiteral(u"rei_naam\u00a0in (1)"),
     QStringLiteral(u"W[rei_naam\u00a0in] S[(] N[1] S[)]")},
    {"arabic_indic_digits_are_a_name", Engine::SQLite, QStringLiteral(u"a = \u0661\u0662"), QStringLiteral(u"W[a] S[=] W[\u0661\u0662]")},
    {"letters_stuck_to_a_number", Engine::SQLite, "12abc 1.5e3 .5 0x1F", "N[12abc] N[1.5e3] N[.5] N[0x1F]"},
    {"names_fold_case", Engine::SQLite, "Pg_Read_File \"PG_READ_FILE\" [X]", "W[pg_read_file] Q[pg_read_file] Q[x]"},
    {"quoted_names_keep_case_on_postgresql", Engine::PostgreSQL, "\"A\"\"b\" U&\"d\\0061t\\+000061\"", "Q[A\"b] Q[data]"},
    {"texts", Engine::PostgreSQL, "'it''s' E'a\\n\\x41\\'' $t$x'y$t$ X'0F' N'n'", "T[it's] T[a\nA'] T[x'y] T[0F] T[n]"},
    {"parameters_and_casts", Engine::PostgreSQL, "a = :id and b::text = $1", "W[a] S[=] P[:id] W[and] W[b] S[::] W[text] S[=] P[$1]"},
    {"parameters_on_sqlite", Engine::SQLite, "? ?2 :a @b #c $d", "P[?] P[?2] P[:a] P[@b] P[#c] P[$d]"},
    {"postgresql_operators", Engine::PostgreSQL, "a!=-1 b<=-1 c=-1 d*/*x*/", "W[a] S[!=-] N[1] W[b] S[<=] S[-] N[1] W[c] S[=] S[-] N[1] W[d] S[*] C[/*x*/]"},
    {"sqlite_operators", Engine::SQLite, "a!=-1 b||c", "W[a] S[!=] S[-] N[1] W[b] S[||] W[c]"},
    {"comments", Engine::SQLite, "a -- x: 'y\n/* :z */ b", "W[a] C[-- x: 'y] C[/* :z */] W[b]"},
};

class SqlTextTokens : public testing::TestWithParam<TokenCase> {};

} // namespace

TEST_P(SqlTextTokens, ReadsAsTheEngineReads)
{
    const TokenCase &c = GetParam();
    const platform::SqlTokens read = platform::sqlTokens(c.text, c.engine);
    EXPECT_TRUE(read.fault.isEmpty()) << read.fault.toStdString();
    EXPECT_EQ(kinds(read), c.tokens);
}

INSTANTIATE_TEST_SUITE_P(Texts, SqlTextTokens, testing::ValuesIn(kTokenCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SqlText, TokensKnowWhereTheyStand)
{
    const QString text = QStringLiteral("select  'a' /* c */ :p");
    const platform::SqlTokens read = platform::sqlTokens(text, Engine::SQLite);
    ASSERT_EQ(read.tokens.size(), 4);
    for (const platform::SqlToken &t : read.tokens)
        EXPECT_EQ(text.mid(t.position, t.text.size()), t.text);
    EXPECT_EQ(read.tokens.at(3).position, 20);
}
