#include "systemscripts.h"

#include <platform/utils/base64.h>

QList<platform::SchemaFile> adminSchemaFiles();

namespace shell::admin {

platform::SchemaComponent schema()
{
    return {QStringLiteral("admin"), adminSchemaFiles(), {}};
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
            {QStringLiteral("sys_laatste"), now}};
}

std::optional<platform::StoreRefusal> checkScriptRow(QVariantMap &row, const QString &script)
{
    const auto refused = [](const QString &text) {
        return platform::StoreRefusal{text, platform::MessageKind::Information,
                                      QStringLiteral("Controle gegevens")};
    };
    if (row.value(QStringLiteral("sys_actief")).toInt() == 1 && script.isEmpty())
        return refused(
            QStringLiteral("Opslaan gegevens afgebroken, leeg actief script opslaan niet mogelijk."));
    if (row.value(QStringLiteral("sys_omschrijving")).toString().trimmed().isEmpty())
        return refused(QStringLiteral("Opslaan gegevens afgebroken, voer eengeldige omschrijving in."));
    row.insert(QStringLiteral("sys_opdracht"), encodeScript(script));
    return std::nullopt;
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
