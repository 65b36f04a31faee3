#include "sqlreach.h"

#include "sqltext.h"

#include <QSet>

#include <algorithm>

namespace platform {

namespace {

const QString kFiles = QStringLiteral("%1 leest of schrijft bestanden of programma's van de databaseserver");
const QString kElsewhere = QStringLiteral("%1 opent een andere database of server");
const QString kCode = QStringLiteral("%1 laadt programmacode in de databaseserver");
const QString kHidden = QStringLiteral("%1 voert code uit die vooraf niet te controleren is");
const QString kRoles = QStringLiteral("%1 wijzigt de databasegebruikers of hun rechten");
const QString kSession = QStringLiteral("%1 wijzigt de instellingen van de verbinding");
const QString kOtherLogin = QStringLiteral("%1 neemt de rechten van een andere databasegebruiker aan");
const QString kTransaction = QStringLiteral("%1 beëindigt of splitst de transactie waarin de opdracht loopt");

// Functions, by name wherever the name stands (a quoted name calls the function as well).
QString functionReach(const QString &name)
{
    static const QSet<QString> files = {
        QStringLiteral("pg_read_file"),       QStringLiteral("pg_read_binary_file"), QStringLiteral("pg_stat_file"),
        QStringLiteral("pg_file_write"),      QStringLiteral("pg_file_rename"),      QStringLiteral("pg_file_unlink"),
        QStringLiteral("pg_file_sync"),       QStringLiteral("pg_logdir_ls"),        QStringLiteral("lo_import"),
        QStringLiteral("lo_export"),
    };
    if (files.contains(name) || name.startsWith(QLatin1String("pg_ls_")))
        return kFiles.arg(name);
    if (name.startsWith(QLatin1String("dblink")))
        return kElsewhere.arg(name);
    if (name == QLatin1String("load_extension"))
        return kCode.arg(name);
    if (name == QLatin1String("set_config"))
        return kSession.arg(name);
    return {};
}

// Objects that CREATE, ALTER or DROP may name, after the words that may stand between. Dropping
// one stays inside the database, except for a login.
QString objectReach(const QString &verb, const QString &object, const QString &shown)
{
    static const QSet<QString> roles = {QStringLiteral("role"), QStringLiteral("user"), QStringLiteral("group"),
                                        QStringLiteral("default")};
    if (roles.contains(object))
        return kRoles.arg(shown);
    if (verb == QLatin1String("drop"))
        return {};
    if (object == QLatin1String("extension") || object == QLatin1String("language"))
        return kCode.arg(shown);
    if (object == QLatin1String("server") || object == QLatin1String("foreign") || object == QLatin1String("subscription"))
        return kElsewhere.arg(shown);
    if (object == QLatin1String("tablespace") || object == QLatin1String("system"))
        return kFiles.arg(shown);
    if (object == QLatin1String("function") || object == QLatin1String("procedure"))
        return kHidden.arg(shown);
    return {};
}

} // namespace

QString reachOutsideTheDatabase(const QString &statement, Engine engine)
{
    QList<SqlToken> words;
    for (const SqlToken &t : sqlTokens(statement, engine).tokens) {
        if (t.kind == SqlToken::Kind::Word || t.kind == SqlToken::Kind::QuotedName) {
            if (const QString reach = functionReach(t.value.toLower()); !reach.isEmpty())
                return reach;
        }
        if (t.kind == SqlToken::Kind::Word)
            words << t;
    }
    if (words.isEmpty())
        return {};
    const QString verb = words.first().value;
    const QString shown = verb.toUpper();
    const auto word = [&words](qsizetype i) { return i < words.size() ? words.at(i).value : QString(); };
    static const QSet<QString> transaction = {
        QStringLiteral("begin"),    QStringLiteral("start"),   QStringLiteral("commit"), QStringLiteral("end"),
        QStringLiteral("rollback"), QStringLiteral("abort"),   QStringLiteral("savepoint"), QStringLiteral("release"),
    };
    if (verb == QLatin1String("copy"))
        return kFiles.arg(shown);
    if (verb == QLatin1String("attach") || verb == QLatin1String("detach"))
        return kElsewhere.arg(shown);
    if (verb == QLatin1String("vacuum")
        && std::any_of(words.cbegin(), words.cend(), [](const SqlToken &t) { return t.value == QLatin1String("into"); }))
        return kFiles.arg(QStringLiteral("VACUUM INTO"));
    if (verb == QLatin1String("load"))
        return kCode.arg(shown);
    if (verb == QLatin1String("do"))
        return kHidden.arg(shown);
    if (verb == QLatin1String("grant") || verb == QLatin1String("revoke") || verb == QLatin1String("reassign"))
        return kRoles.arg(shown);
    if ((verb == QLatin1String("set") || verb == QLatin1String("reset")) && word(1) == QLatin1String("role"))
        return kOtherLogin.arg(shown + QStringLiteral(" ROLE"));
    if ((verb == QLatin1String("set") || verb == QLatin1String("reset")) && word(1) == QLatin1String("session")
        && word(2) == QLatin1String("authorization"))
        return kOtherLogin.arg(shown + QStringLiteral(" SESSION AUTHORIZATION"));
    if (verb == QLatin1String("set") || verb == QLatin1String("reset") || verb == QLatin1String("discard")
        || verb == QLatin1String("pragma"))
        return kSession.arg(shown);
    if (verb == QLatin1String("import") && word(1) == QLatin1String("foreign"))
        return kElsewhere.arg(QStringLiteral("IMPORT FOREIGN SCHEMA"));
    if (transaction.contains(verb) || (verb == QLatin1String("prepare") && word(1) == QLatin1String("transaction")))
        return kTransaction.arg(shown);
    if (verb == QLatin1String("create") || verb == QLatin1String("alter") || verb == QLatin1String("drop")) {
        static const QSet<QString> between = {
            QStringLiteral("or"),      QStringLiteral("replace"),    QStringLiteral("temp"),   QStringLiteral("temporary"),
            QStringLiteral("trusted"), QStringLiteral("procedural"), QStringLiteral("if"),     QStringLiteral("not"),
            QStringLiteral("exists"),
        };
        qsizetype i = 1;
        while (between.contains(word(i)))
            ++i;
        return objectReach(verb, word(i), shown + QLatin1Char(' ') + word(i).toUpper());
    }
    return {};
}

} // namespace platform
