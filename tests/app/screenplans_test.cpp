// The windows an office opens all day find what they show through indexes. On an office with a
// year behind it, every statement a window runs while it opens (as its command opens it) is
// planned by the engine itself, and no plan reads all rides, invoices and their lines, journal
// rows or debtors: a full scan is fast in a test and slow at an office.
//
// The engines plan as for large tables: SQLite without statistics of the tables, as the program
// runs it (it then takes every table for a large one); PostgreSQL with its statistics, its reads
// of a whole table and its joins of whole tables priced out (which it would choose for tables
// this small), so that it reads each table through an index and the joins row by row, as it does
// at an office's size: a scan in the plan means that no index serves the statement. The
// statement is also run and its work counted (PostgreSQL's rows each read takes, SQLite's steps
// of its program): an index read that takes most of the history, through a condition that most
// rides meet, fails as a scan does.
#include <dispatch/frmRittenscherm.h>
#include <intake/request/frmRitaanvraagVerkort.h>
#include <invoicing/debtors/frmDebiteuren.h>
#include <invoicing/invoices/frmFactuurverwerking.h>
#include <shell/services.h>

#include <platform/db.h>

#include <officeyear.h>
#include <programfixture.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QStringList kLargeTables{"planning", "opdrachten", "opdrachtregels", "journaalposten", "reizigers"};
// The office's history holds 4,500 done rides and 4,704 invoices; no window shows more than a
// few hundred of them when it opens.
constexpr double kMostRowsRead = 1000;

struct Statement {
    QString sql;
    QVariantMap binds;
};

// The large table a name in a plan stands for: the table itself, or an alias the statement gives it.
QString largeTableOf(const QString &name, const QString &sql)
{
    if (kLargeTables.contains(name))
        return name;
    for (const QString &table : kLargeTables) {
        const QRegularExpression aliased(QStringLiteral("\\b%1\\s+(as\\s+)?%2\\b").arg(table, QRegularExpression::escape(name)),
                                         QRegularExpression::CaseInsensitiveOption);
        if (aliased.match(sql).hasMatch())
            return table;
    }
    return {};
}

// PostgreSQL's plan as JSON, run: the reads of a large table that no condition of an index
// bounds, and those that read more of its rows than any of these windows shows (an index that
// bounds a read by a condition that holds for most rows, such as the state of every done ride,
// reads the history all the same).
void collectPgScans(const QJsonObject &node, QStringList &scans)
{
    const QString type = node.value(QStringLiteral("Node Type")).toString();
    const QString relation = node.value(QStringLiteral("Relation Name")).toString();
    const bool bounded = node.contains(QStringLiteral("Index Cond"));
    const bool scan = type == QLatin1String("Seq Scan")
                      || ((type == QLatin1String("Index Scan") || type == QLatin1String("Index Only Scan")) && !bounded);
    const double read = (node.value(QStringLiteral("Actual Rows")).toDouble()
                         + node.value(QStringLiteral("Rows Removed by Filter")).toDouble())
                        * node.value(QStringLiteral("Actual Loops")).toDouble();
    if (kLargeTables.contains(relation) && (scan || read > kMostRowsRead))
        scans << QStringLiteral("%1 on %2 reading %3 rows").arg(type, relation).arg(read);
    for (const QJsonValue &child : node.value(QStringLiteral("Plans")).toArray())
        collectPgScans(child.toObject(), scans);
}

// The full scans of large tables in the engine's plan of the statement.
QStringList fullScans(platform::Db &db, const Statement &s)
{
    QStringList scans;
    if (db.engine() == platform::Engine::SQLite) {
        QSqlQuery plan = db.exec(QStringLiteral("explain query plan ") + s.sql, s.binds);
        static const QRegularExpression step(QStringLiteral("^SCAN (\\S+)"));
        while (plan.next()) {
            const QString detail = plan.value(3).toString();
            const QRegularExpressionMatch m = step.match(detail);
            if (m.hasMatch() && !largeTableOf(m.captured(1), s.sql).isEmpty())
                scans << detail;
        }
        // SQLite counts the steps of its program for each statement (the table sqlite_stmt): a
        // row it gives takes about one a column and a few more, a row it passes by a few. The
        // statement runs on its own, so that its count is its alone.
        const QString text = db.dialect().expand(s.sql);
        db.clearStatementCache();
        QSqlQuery run(db.handle());
        run.setForwardOnly(true);
        EXPECT_TRUE(run.prepare(text)) << run.lastError().text().toStdString();
        platform::bindAll(run, s.binds);
        EXPECT_TRUE(run.exec()) << run.lastError().text().toStdString();
        double rows = 0;
        while (run.next())
            ++rows;
        QSqlQuery steps(db.handle());
        steps.prepare(QStringLiteral("select max(nstep) from sqlite_stmt where sql = :sql"));
        steps.bindValue(QStringLiteral(":sql"), text);
        EXPECT_TRUE(steps.exec() && steps.next()) << steps.lastError().text().toStdString();
        const double passedBy = steps.value(0).toDouble() - rows * (run.record().count() + 40);
        if (passedBy > kMostRowsRead * 20)
            scans << QStringLiteral("%1 steps beyond the %2 rows it gives").arg(passedBy).arg(rows);
        return scans;
    }
    // PostgreSQL explains a prepared statement run with its values, as the driver prepares it.
    QString text = db.dialect().expand(s.sql);
    QStringList values;
    QHash<QString, int> places;
    bool quoted = false;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == u'\'')
            quoted = !quoted;
        if (quoted || text.at(i) != u':' || text.at(i + 1) == u':' || (i > 0 && text.at(i - 1) == u':')
            || !(text.at(i + 1).isLetter() || text.at(i + 1) == u'_'))
            continue;
        qsizetype end = i + 1;
        while (end < text.size() && (text.at(end).isLetterOrNumber() || text.at(end) == u'_'))
            ++end;
        const QString name = text.mid(i, end - i);
        if (!places.contains(name)) {
            places.insert(name, int(values.size()) + 1);
            QSqlField field(QString(), s.binds.value(name).metaType());
            field.setValue(s.binds.value(name));
            values << db.handle().driver()->formatValue(field);
        }
        const QString place = QStringLiteral("$%1").arg(places.value(name));
        text.replace(i, end - i, place);
        i += place.size() - 1;
    }
    QSqlQuery plan(db.handle());
    EXPECT_TRUE(plan.exec(QStringLiteral("prepare zorvan_plan as ") + text)) << plan.lastError().text().toStdString();
    const auto deallocate = qScopeGuard([&db] { QSqlQuery(db.handle()).exec(QStringLiteral("deallocate zorvan_plan")); });
    EXPECT_TRUE(plan.exec(QStringLiteral("explain (analyze, format json) execute zorvan_plan")
                          + (values.isEmpty() ? QString() : QStringLiteral("(%1)").arg(values.join(QLatin1String(", "))))))
        << plan.lastError().text().toStdString();
    if (plan.next())
        for (const QJsonValue &root : QJsonDocument::fromJson(plan.value(0).toString().toUtf8()).array())
            collectPgScans(root.toObject().value(QStringLiteral("Plan")).toObject(), scans);
    return scans;
}

bool isRead(const QString &sql)
{
    const QString start = sql.trimmed().left(6).toLower();
    return start == QLatin1String("select") || start.startsWith(QLatin1String("with"));
}

class ScreenPlansTest : public testsupport::ProgramTest {
protected:
    void SetUp() override
    {
        testsupport::fillOfficeYear(db(), program.company(), testsupport::OfficeYearSize::small(), false);
        if (GetParam() == platform::Engine::PostgreSQL)
            db().execScript(QStringLiteral("analyze;\nset enable_seqscan = off;\nset enable_bitmapscan = off;\n"
                                           "set enable_hashjoin = off;\nset enable_mergejoin = off;"));
    }

    // The statements that the command's window runs while it opens; the window is closed again.
    QList<Statement> opening(const QString &command, const std::function<void()> &close)
    {
        const shell::Command *c = shell::commandRegistry().find(command);
        EXPECT_NE(c, nullptr) << command.toStdString();
        if (!c)
            return {};
        QList<Statement> run;
        db().setStatementObserver([&run](const QString &sql, const QVariantMap &binds) { run.append({sql, binds}); });
        shell::ModuleContext context{nullptr, program.host, shell::session()};
        c->open(context);
        QCoreApplication::processEvents();
        db().setStatementObserver({});
        close();
        QCoreApplication::processEvents();
        return run;
    }
};
INSTANTIATE_TEST_SUITE_P(Engines, ScreenPlansTest, testsupport::engines(), testsupport::engineName);

TEST_P(ScreenPlansTest, TheScreensAnOfficeOpensAllDayReadThroughIndexes)
{
    struct Screen {
        const char *command;
        std::function<void()> close;
        std::function<void()> whileOpen;   // for a window that waits for its user
    };
    const Screen screens[] = {
        {"actfacturen", [] { delete FFactuurverwerking.data(); }, {}},
        {"actStamDebiteuren", [] { delete FDebiteuren.data(); }, {}},
        {"actRittenscherm", [] { delete FRittenscherm.data(); }, {}},
        {"actRitaanvraag", [] {}, [] {
             QTimer::singleShot(0, [] {
                 ASSERT_TRUE(FRitaanvraagVerkort);
                 FRitaanvraagVerkort->reject();
             });
         }},
    };
    for (const Screen &screen : screens) {
        SCOPED_TRACE(screen.command);
        if (screen.whileOpen)
            screen.whileOpen();
        const QList<Statement> statements = opening(QString::fromLatin1(screen.command), screen.close);
        EXPECT_FALSE(statements.isEmpty()) << "the window read nothing";
        for (const Statement &s : statements) {
            if (!isRead(s.sql))
                continue;
            const QStringList scans = fullScans(db(), s);
            EXPECT_TRUE(scans.isEmpty()) << scans.join(QLatin1String("; ")).toStdString() << "\n  in: " << s.sql.toStdString();
        }
    }
}

} // namespace
