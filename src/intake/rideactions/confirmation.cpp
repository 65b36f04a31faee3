#include "confirmation.h"

#include <platform/db.h>

#include <QDir>
#include <QFile>
#include <QLocale>

namespace intake {

namespace {

QString trimmed(const RideValues &ride, const char *column) { return textOf(ride, column).trimmed(); }

QString timeText(const RideValues &ride) { return momentOf(ride, "pla_tijdstip").toString(QStringLiteral("hh:mm")); }

// An amount as a plain number: a point, no thousands separator, only the decimals needed.
QString amountText(const RideValues &ride) { return QString::number(numberOf(ride, "pla_bedrag"), 'g', 15); }

QString rideNumber(const RideValues &ride) { return QString::number(intOf(ride, "pla_id")); }

QString pinText(const RideValues &ride) { return rideNumber(ride).right(3); }

QString addressLine(const RideValues &ride, const char *street, const char *number, const char *addition,
                    const char *city)
{
    return textOf(ride, street) + QLatin1Char(' ') + textOf(ride, number) + textOf(ride, addition)
           + QLatin1Char(' ') + textOf(ride, city);
}

} // namespace

QString fillTemplatePlaceholders(QString text, const RideValues &ride)
{
    const QList<QPair<const char *, QString>> values{
        {"[OPHSTRAAT]", trimmed(ride, "pla_ophstraat")},     {"[OPHNUMMER]", trimmed(ride, "pla_ophnummer")},
        {"[OPHSTAD]", trimmed(ride, "pla_ophstad")},         {"[OPHPOSTCODE]", trimmed(ride, "pla_ophpostcode")},
        {"[BESTSTRAAT]", trimmed(ride, "pla_besstraat")},    {"[BESTNUMMER]", trimmed(ride, "pla_bestnummer")},
        {"[BESTSTAD]", trimmed(ride, "pla_beststad")},       {"[BESTPOSTCODE]", trimmed(ride, "pla_bestpostcode")},
        {"[OPMERKING]", trimmed(ride, "pla_opmerking")},     {"[TIJDSTIP]", timeText(ride)},
        {"[BEDRAG]", amountText(ride)},                      {"[RIT]", rideNumber(ride)},
        {"[PIN]", pinText(ride)}};
    for (const auto &[placeholder, value] : values)
        text.replace(QLatin1String(placeholder), value);
    return text;
}

QString fillEditedPlaceholders(QString text, const RideValues &ride, bool withPin)
{
    QList<QPair<const char *, QString>> values{
        {"[0]", textOf(ride, "pla_opmerking")},
        {"[1]", rideNumber(ride)},
        {"[2]", QString::number(intOf(ride, "pla_route"))},
        {"[3]", textOf(ride, "pla_naam_reiziger")},
        {"[4]", addressLine(ride, "pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe", "pla_ophstad")},
        {"[5]", addressLine(ride, "pla_besstraat", "pla_bestnummer", "pla_bestnummertoe", "pla_beststad")},
        {"[6]", amountText(ride)},
        {"[7]", QString::number(intOf(ride, "pla_lopers"))},
        {"[8]", QString::number(intOf(ride, "pla_rollers"))},
        {"[9]", timeText(ride)},
        {"[A]", textOf(ride, "pla_extern_ritnummer")},
        {"[B]", momentOf(ride, "pla_datum").toString(QStringLiteral("dd-MM-yyyy"))}};
    if (withPin)
        values.append({"[C]", pinText(ride)});
    for (const auto &[placeholder, value] : values)
        text.replace(QLatin1String(placeholder), value);
    return text;
}

QString fixedConfirmationText(const RideValues &ride)
{
    QString t = QStringLiteral("Bevestiging ritopdracht van ");
    for (const char *c : {"pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe", "pla_ophpostcode", "pla_ophstad"})
        t += trimmed(ride, c) + QLatin1Char(' ');
    t += QStringLiteral(" naar ");
    for (const char *c : {"pla_besstraat", "pla_bestnummer", "pla_bestnummertoe"})
        t += textOf(ride, c) + QLatin1Char(' ');
    t += textOf(ride, "pla_bestpostcode") + QLatin1Char(' ') + textOf(ride, "pla_beststad");
    t += QStringLiteral(" - op ") + momentOf(ride, "pla_datum").toString(QStringLiteral("dd-MM-yyyy"));
    t += QStringLiteral(" om ") + timeText(ride);
    t += QStringLiteral(" voor ") + textOf(ride, "pla_naam_reiziger");
    t += QStringLiteral(" - bedrag: ") + QString::number(numberOf(ride, "pla_bedrag"), 'f', 2);
    t += QStringLiteral(" - personen: ") + QString::number(intOf(ride, "pla_lopers") + intOf(ride, "pla_rollers"));
    return t;
}

QString smsOutgoingText(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char('\n'));
    out.remove(QLatin1Char('\r'));
    return out.toLower();
}

SmsOutcome confirmBySms(const RideValues &ride, const QString &programFolder, const SmsConfirmationSteps &steps)
{
    const QDir standard(QDir(programFolder).filePath(kStandardFolder));
    if (!standard.exists())
        return SmsOutcome::NoFolder;
    QFile file(standard.filePath(kSmsTemplateFile));
    SmsDraft draft;
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return SmsOutcome::NothingToSend;
        const QString text = fillTemplatePlaceholders(QString::fromUtf8(file.readAll()), ride);
        draft = steps.edit(text, textOf(ride, "pla_smsnummer"));
        draft.text = fillEditedPlaceholders(draft.text, ride, true);
    } else {
        if (textOf(ride, "pla_smsnummer").isEmpty()) {
            steps.inform(kNoSmsNumberText);
            return SmsOutcome::NoNumber;
        }
        draft = steps.edit(fixedConfirmationText(ride), textOf(ride, "pla_smsnummer"));
        draft.text = fillEditedPlaceholders(draft.text, ride, false);
    }
    if (draft.text.isEmpty())
        return SmsOutcome::NothingToSend;
    // Only a message the gateway took counts as a confirmation.
    if (!steps.send(smsOutgoingText(draft.text), draft.number))
        return SmsOutcome::Refused;
    steps.logSent(intOf(ride, "pla_id"), draft.number);
    return SmsOutcome::Sent;
}

MailOutcome confirmByEmail(const RideValues &ride, int rideId, const MailConfirmationSteps &steps)
{
    const MailDraft mail = steps.compose(rideId, textOf(ride, "pla_email"));
    if (!mail.Verzenden)
        return MailOutcome::NotSent;
    if (mail.address.isEmpty()) {
        steps.inform(kNoEmailText);
        if (steps.showCommunication)
            steps.showCommunication();
        return MailOutcome::NoAddress;
    }
    if (!steps.send(mail, textOf(ride, "pla_naam_reiziger"), rideId))
        return MailOutcome::Refused;
    if (rideId > 0 && steps.markSent)
        steps.markSent(rideId);
    return MailOutcome::Sent;
}

void markCustomerMailed(platform::Db &db, int company, int rideId)
{
    db.exec(QStringLiteral("update planning set pla_klant_email = 1 where pla_id = :id and pla_bdr_id = :company"),
            {{QStringLiteral(":id"), rideId}, {QStringLiteral(":company"), company}});
}

} // namespace intake
