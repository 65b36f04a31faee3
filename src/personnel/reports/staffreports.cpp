#include "staffreports.h"

namespace personnel {

namespace {

QString codeText(const QVariant &code, const QStringList &texts)
{
    if (code.isNull())
        return {};
    const int value = code.toInt();
    return value >= 0 && value < texts.size() ? texts.at(value) : QString();
}

QString joined(const QVariantMap &row, std::initializer_list<const char *> columns)
{
    QStringList parts;
    for (const char *c : columns)
        parts << row.value(QLatin1String(c)).toString().trimmed();
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString txContract(const QVariant &code)
{
    return codeText(code, {QStringLiteral("Onbepaalde tijd"), QStringLiteral("Bepaalde tijd"),
                           QStringLiteral("MUP kracht"), QStringLiteral("Bepaalde tijd > 3"),
                           QStringLiteral("Overig"), QStringLiteral("Uitzendovereenkomst"),
                           QStringLiteral("Vervangingscontract")});
}

// The function and the civil state follow the master file's lists, which the print once
// shortened (a bearer printed as "Overig", an attendant not at all).
QString txFunction(const QVariant &code)
{
    return codeText(code,
                    {QStringLiteral("Chauffeur"), QStringLiteral("Centralist"), QStringLiteral("Telefonist"),
                     QStringLiteral("Onderhoud"), QStringLiteral("Administratie"), QStringLiteral("Drager"),
                     QStringLiteral("Begeleider"), QStringLiteral("Overig")});
}

QString txCivilState(const QVariant &code)
{
    return codeText(code,
                    {QStringLiteral("Gehuwd"), QStringLiteral("Ongehuwd"), QStringLiteral("Samenwonend"),
                     QStringLiteral("Duurzaam gescheiden leven"), QStringLiteral("Overig")});
}

QStringList addressLabelLines(const QVariantMap &staff)
{
    QVariantMap row = staff;
    if (row.value(QStringLiteral("chf_voorletters")).toString().trimmed().isEmpty())
        row.insert(QStringLiteral("chf_voorletters"), row.value(QStringLiteral("chf_voornaam")));
    return {joined(row, {"chf_voorletters", "chf_tussenvoegsel", "chf_naam"}),
            joined(row, {"chf_straat", "chf_huisnummer"}), joined(row, {"chf_postcode", "chf_stad"})};
}

} // namespace personnel
