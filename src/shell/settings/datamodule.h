#pragma once

#include <shell/company/companies.h>

#include <platform/db.h>
#include <platform/schema.h>

#include <QObject>
#include <QSet>

#include <optional>

namespace shell {

// The data module: owns the one database connection of the program (DM.ADO) and chooses
// the active company after every connect.
class TDM final : public QObject {
    Q_OBJECT
public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    bool connected() const;
    // The open connection; throws DbError when there is none.
    platform::Db &ADO();

    // The connect command: closes an open connection, builds the connection from the
    // workstation settings and opens it, brings the schema up to date and chooses the
    // company. Nothing happens when the settings name no database. Throws DbError.
    void connectDatabase();
    // Closes the connection (shutdown, network recovery).
    void closeDatabase();

    // The tables of every subsystem of the program; a new or older database gets them at connect.
    void setSchemaComponents(const QList<platform::SchemaComponent> &components) { m_components = components; }

    // Open while the company form is open: a connect then leaves the company alone.
    bool ADOBedrijfOpen = false;

signals:
    void connectionChanged(bool connected);

private:
    std::optional<platform::DbSettings> ADOBeforeConnect() const;
    void ADOAfterConnect();
    void ADOAfterDisconnect();
    void ADOWillExecute(const QString &statement);
    void firstStartWhenEmpty();
    void warnOfSuperuser();

    std::optional<platform::Db> m_db;
    QList<platform::SchemaComponent> m_components;
    // The superuser logins the user was warned of in this run of the program.
    QSet<QString> m_superusersTold;
};

} // namespace shell

extern shell::TDM *DM;
