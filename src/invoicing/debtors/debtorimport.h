#pragma once

// The import of debtors from another database of the same schema: the active debtors of a
// company there, each with its home address and a standard transport mode, into the active
// company here. Debtors whose number the company already has are left alone.
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace platform { class Db; }

namespace invoicing {

// The other database as the import screen names it: a server reached through ODBC with the
// FreeTDS driver.
struct ImportServer {
    QString server, user, password, database;
};
// The ODBC connection text of that server; the password goes with the connection only.
QString importConnectionString(const ImportServer &server);
// The name of the ODBC driver the connection asks for.
inline const QString kImportOdbcDriver = QStringLiteral("FreeTDS");

// The source company, found by its installation id and PIN.
struct SourceCompany {
    int bdr_id = 0;
    QString bdr_bedrijfsnaam;
};
std::optional<SourceCompany> findSourceCompany(QSqlDatabase source, const QString &yosid, const QString &pin);

struct ImportOutcome {
    bool companyFound = false;
    QString companyName;
    int imported = 0, skipped = 0;
};
// What the screen shows while it works: the status line and the current step.
using ImportProgress = std::function<void(const QString &status, const QString &actueel)>;

// Copies the source company's active debtors that have a home address, by name. Each debtor is
// written in a transaction of its own (the debtor, its address as home and invoice address, the
// transport mode), so a failure leaves no half debtor; debtors written before it stay. Database
// failures of either side throw the db layer's error.
ImportOutcome importDebtors(QSqlDatabase source, platform::Db &target, int company, const QString &yosid,
                            const QString &pin, const ImportProgress &progress = {});

} // namespace invoicing
