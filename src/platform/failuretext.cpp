#include "failuretext.h"

#include <QDebug>

namespace platform {

EngineError::EngineError(DbFailure kind, const QSqlError &error, const QString &statement)
    : DbError(kind, error.text(), error.nativeErrorCode(), statement)
{
}

namespace {

// The Dutch of an engine's failure, by its kind and, for failures of no kind of their own,
// by the engine's code.
QString dutchOf(const DbError &e)
{
    switch (e.kind()) {
    case DbFailure::ConnectionBroken: return QStringLiteral("De verbinding met de database werd verbroken");
    case DbFailure::DuplicateKey: return QStringLiteral("De database weigerde een sleutelwaarde die al bestaat");
    case DbFailure::ForeignKeyOnDelete:
        return QStringLiteral("De database weigerde het verwijderen: andere gegevens verwijzen ernaar");
    case DbFailure::ForeignKeyOnInsert:
    case DbFailure::ForeignKeyOnUpdate:
        return QStringLiteral("De database weigerde een verwijzing naar gegevens die niet bestaan");
    case DbFailure::NotNull: return QStringLiteral("De database weigerde een leeg verplicht veld");
    case DbFailure::Deadlock:
        return QStringLiteral("De database brak de opdracht af: een andere gebruiker wijzigde dezelfde gegevens");
    case DbFailure::Timeout: return QStringLiteral("De database antwoordde niet op tijd");
    case DbFailure::InvalidNumber: return QStringLiteral("De database weigerde een ongeldig getal");
    case DbFailure::InvalidDate: return QStringLiteral("De database weigerde een ongeldige datum");
    case DbFailure::Other: break;
    }
    const QString code = e.nativeCode();
    if (code == QLatin1String("42501"))
        return QStringLiteral("De databasegebruiker heeft hiervoor onvoldoende rechten");
    if (code == QLatin1String("25006"))
        return QStringLiteral("De database staat op deze verbinding alleen lezen toe");
    if (code == QLatin1String("42P01"))
        return QStringLiteral("Een tabel ontbreekt in de database");
    if (code == QLatin1String("42703"))
        return QStringLiteral("Een kolom ontbreekt in de database");
    if (code.startsWith(QLatin1String("28")))
        return QStringLiteral("De databaseserver weigerde de aanmelding");
    if (code.startsWith(QLatin1String("08")))
        return QStringLiteral("De verbinding met de database werd verbroken");
    return QStringLiteral("De database kon de opdracht niet uitvoeren");
}

} // namespace

QString failureCode(const DbError &e)
{
    const QString code = e.nativeCode().trimmed();
    if (code.isEmpty())
        return {};
    // PostgreSQL's codes are five characters (SQLSTATE, often all digits); SQLite's (extended)
    // result codes are numbers below 10000.
    return code.size() == 5 ? QStringLiteral("SQLSTATE %1").arg(code) : QStringLiteral("SQLite %1").arg(code);
}

QString failureText(const std::exception &e)
{
    const auto *db = dynamic_cast<const DbError *>(&e);
    if (!db)
        return QString::fromUtf8(e.what());
    QString text = db->message();
    if (dynamic_cast<const EngineError *>(db)) {
        qWarning().noquote() << "database:" << db->message();
        text = dutchOf(*db);
    }
    const QString code = failureCode(*db);
    return code.isEmpty() || text.contains(code) ? text : QStringLiteral("%1 (%2)").arg(text, code);
}

} // namespace platform
