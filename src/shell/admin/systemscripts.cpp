#include "systemscripts.h"

#include <platform/db.h>
#include <platform/sqlreach.h>
#include <platform/sqltext.h>
#include <platform/utils/base64.h>

#include <QSqlQuery>

QList<platform::SchemaFile> adminSchemaFiles();

namespace shell::admin {

platform::SchemaComponent schema()
{
    // Version 2: who stored a script and for which company. Scripts stored before are run only
    // once a user who may maintain them stores them again.
    platform::Migration v2;
    v2.version = 2;
    v2.sql = QStringLiteral("alter table systeemscripts add column sys_por_id integer not null default 0;\n"
                            "alter table systeemscripts add column sys_bdr_id integer not null default 0;");
    // Version 3: each script's time limit.
    platform::Migration v3;
    v3.version = 3;
    v3.sql = QStringLiteral("alter table systeemscripts add column sys_tijdslimiet integer not null default %1;")
                 .arg(kDefaultScriptSeconds);
    return {QStringLiteral("admin"), adminSchemaFiles(), {v2, v3}};
}

const QList<QPair<QVariant, QString>> &scriptIntervals()
{
    static const QList<QPair<QVariant, QString>> intervals = {
        {0, QStringLiteral("Taak uitvoeren elke minuut")},
        {1, QStringLiteral("Taak uitvoeren om de 5 minuten")},
        {2, QStringLiteral("Taak uitvoeren om de 15 minuten")},
        {3, QStringLiteral("Taak uitvoeren om de 30 minuten")},
        {4, QStringLiteral("Taak uitvoeren om het  uur")},
        {5, QStringLiteral("Taak uitvoeren om de 2 uur")},
        {6, QStringLiteral("Taak uitvoeren om de 24 uur")},
        {7, QStringLiteral("Taak uitvoeren om de week")},
        {9, QStringLiteral("Taak uitvoeren om de 2 weken")},
        {10, QStringLiteral("Taak uitvoeren elke maand")},
        {8, QStringLiteral("Taak eenmalig uitvoeren")},
    };
    return intervals;
}

QString scriptScopeText()
{
    return QStringLiteral("Een script werkt op de hele database: op de gegevens van alle bedrijven, niet alleen van het"
                          " actieve bedrijf. Het mag alleen tabellen lezen en wijzigen; een opdracht die buiten de database"
                          " reikt (bestanden of programma's van de server, een andere database, programmacode, gebruikers"
                          " en rechten, instellingen van de verbinding, een eigen transactie) wordt geweigerd, bij het"
                          " opslaan en bij het uitvoeren. Een uitvoering die langer duurt dan de tijdslimiet van het script"
                          " wordt afgebroken en teruggedraaid.");
}

QVariantMap newScriptRow(const QDateTime &now)
{
    return {{QStringLiteral("sys_startdatum"), now},
            {QStringLiteral("sys_einddatum"), QDateTime(now.date().addDays(7), QTime(0, 0))},
            {QStringLiteral("sys_omschrijving"),
             QStringLiteral("Systeemscript ") + now.toString(QStringLiteral("HHmm"))},
            {QStringLiteral("sys_soort"), 9},
            {QStringLiteral("sys_actief"), 0},
            {QStringLiteral("sys_opdracht"), QString()},
            {QStringLiteral("sys_logboek"), QString()},
            {QStringLiteral("sys_toelichting"), QString()},
            {QStringLiteral("sys_volgende"), now},
            {QStringLiteral("sys_laatste"), now},
            {QStringLiteral("sys_tijdslimiet"), kDefaultScriptSeconds}};
}

ScriptStatements scriptStatements(const QString &script, platform::Engine engine)
{
    const auto refused = [](const QString &why) {
        return ScriptStatements{{}, QStringLiteral("Het script is geweigerd: %1. Een systeemscript mag alleen de tabellen"
                                                   " van de database lezen en wijzigen.")
                                        .arg(why)};
    };
    const platform::SqlStatements read = platform::sqlStatements(script, engine);
    if (!read.fault.isEmpty())
        return {{}, QStringLiteral("Het script is geweigerd: %1.").arg(read.fault.left(1).toLower() + read.fault.mid(1))};
    for (qsizetype i = 0; i < read.statements.size(); ++i)
        if (const QString reach = platform::reachOutsideTheDatabase(read.statements.at(i), engine); !reach.isEmpty())
            return refused(QStringLiteral("opdracht %1: %2").arg(i + 1).arg(reach));
    return {read.statements, {}};
}

std::optional<platform::StoreRefusal> checkScriptRow(QVariantMap &row, const QString &script, int user, int company,
                                                    platform::Engine engine)
{
    const auto refused = [](const QString &text, platform::MessageKind kind = platform::MessageKind::Information) {
        return platform::StoreRefusal{text, kind, QStringLiteral("Controle gegevens")};
    };
    if (row.value(QStringLiteral("sys_actief")).toInt() == 1 && script.isEmpty())
        return refused(
            QStringLiteral("Opslaan gegevens afgebroken, leeg actief script opslaan niet mogelijk."));
    if (row.value(QStringLiteral("sys_omschrijving")).toString().trimmed().isEmpty())
        return refused(QStringLiteral("Opslaan gegevens afgebroken, voer eengeldige omschrijving in."));
    if (const QString refusal = scriptStatements(script, engine).refusal; !refusal.isEmpty())
        return refused(refusal, platform::MessageKind::Warning);
    row.insert(QStringLiteral("sys_opdracht"), encodeScript(script));
    row.insert(QStringLiteral("sys_por_id"), user);
    row.insert(QStringLiteral("sys_bdr_id"), company);
    return std::nullopt;
}

bool mayMaintainScripts(platform::Db &db, int user)
{
    QSqlQuery q = db.exec(QStringLiteral("select por_actief, por_beheersoftware, por_groep from portaal"
                                         " where por_id = :id"),
                          {{QStringLiteral(":id"), user}});
    if (!q.next() || q.value(0).toInt() != 1 || q.value(1).toInt() != 1 || q.value(2).toInt() == 100)
        return false;
    return db.scalar(QStringLiteral("select count(*) from beveiliging where bev_por_id = :id"
                                    " and bev_naam_component = 'actSysteemscripts'"
                                    " and (bev_visible = 0 or bev_enabled = 0)"),
                     {{QStringLiteral(":id"), user}})
               .toInt()
           == 0;
}

QString decodeScript(const QString &stored)
{
    return platform::DecodeString(stored);
}
QString encodeScript(const QString &script)
{
    return platform::EncodeString(script);
}

} // namespace shell::admin
