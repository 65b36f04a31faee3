// The staff screen's side functions: the HR export, the portal account and link code, the
// points history, the interruptions, the prints and reports, and the document mail.
#include "frmPersoneel.h"

#include "documents.h"
#include "services.h"

#include "hr/hrexport.h"
#include "interruptions/frmOnderbrekingenPersoneel.h"
#include "points/frmPuntenOverzicht.h"
#include "portal/staffportal.h"
#include "reports/frmTXPersoneelsRapport.h"
#include "reports/staffreports.h"
#include "workhistory/worklists.h"
#include "workhistory/workpages.h"

#include <messaging/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/mappage.h>

#include <QDir>

namespace personnel {

namespace {
const QString kLink = QStringLiteral("Kavri Zorvan Link");
} // namespace

void TFpersoneel::refreshAt(const QVariant &chfId)
{
    Sluiten();
    Openen();
    locateKey(chfId);
}

QString TFpersoneel::scanFolder() const
{
    return m_context.scanFolder.trimmed().isEmpty()
               ? QDir(m_context.programFolder).filePath(QStringLiteral("Scanner"))
               : m_context.scanFolder;
}

void TFpersoneel::BtnHumannetClick()
{
    if (!platform::askYesNo(this, QStringLiteral("Gegevens personeel exporteren naar Humannet?"),
                            QStringLiteral("Exporteren")))
        return;
    try {
        const QString file = exportHumannet(
            m_db, m_context.company, m_filter,
            QDir(m_context.programFolder).filePath(QStringLiteral("Humannet")), QDate::currentDate());
        // The path as written: on Linux a lower-cased one names another file.
        platform::information(this, QStringLiteral("De export werd geplaatst in ") + file,
                              QStringLiteral("Export gegevens"));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFpersoneel::BtnSecurityClick()
{
    const int chfId = currentKey().toInt();
    if (chfId == 0 || !platform::askYesNo(this, QStringLiteral("Wenst u een inlogaccount aan te maken?")))
        return;
    try {
        const StaffAccount account = createStaffAccount(m_db, m_context.company, chfId);
        if (!account.refusal.isEmpty())
            return void(platform::warning(this, account.refusal));
        // The password is shown this once and kept nowhere in the clear.
        platform::information(
            this, QStringLiteral("Inlogaccount voor deze chauffeur werd aangemaakt\n\nInlogcode: %1\n"
                                 "Wachtwoord: %2")
                      .arg(account.login, account.password));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFpersoneel::ZorvanLinkZoeken()
{
    const int chfId = currentKey().toInt();
    if (chfId == 0 || (editing() && !post()))
        return;
    try {
        const std::optional<platform::LookupItem> chosen =
            platform::pickLookup(this, QStringLiteral("Zoek Kavri Zorvan Link code"), freeLinkCodes(m_db));
        if (!chosen ||
            !platform::askYesNo(this, QStringLiteral("Aanpassen van de Kavri Zorvan Link code?"), kLink))
            return;
        if (!bindLinkCode(m_db, m_context.company, chfId, chosen->key.toInt()))
            platform::warning(this, QStringLiteral("Deze Kavri Zorvan Link code is niet meer vrij"), kLink);
    } catch (...) {
        platform::handleException(this);
    }
    refreshAt(chfId);
}

void TFpersoneel::ZorvanBerichtClick()
{
    const int chfId = currentKey().toInt();
    if (chfId == 0 || !platform::askYesNo(this, QStringLiteral("Kavri Zorvan Link code aanpassen?"), kLink))
        return;
    try {
        if (!updateLinkRow(m_db, m_context.company, chfId))
            platform::warning(this, QStringLiteral("Deze Kavri Zorvan Link code is niet meer vrij"), kLink);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFpersoneel::ZorvanLinkVerwijderen()
{
    const int chfId = currentKey().toInt();
    if (chfId == 0 || (editing() && !post()) ||
        !platform::askYesNo(this, QStringLiteral("Kavri Zorvan Link code verwijderen?"), kLink))
        return;
    try {
        releaseLinkCode(m_db, m_context.company, chfId);
    } catch (...) {
        platform::handleException(this);
    }
    refreshAt(chfId);
}

void TFpersoneel::ToonLocatie()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty() || !m_context.online)
        return;
    const QVariant latitude = row.value(QStringLiteral("chf_latitude")),
                   longitude = row.value(QStringLiteral("chf_longitude"));
    QString caption = QStringLiteral("Locatie ");
    const auto &reverse = shell::owners().reverseGeocode;
    if (!reverse)
        platform::noteServiceNotAvailable(QStringLiteral("Adres bij positie"));
    else if (const std::optional<shell::PositionAddress> address =
                 reverse(positionText(latitude, longitude), false))
        caption += (address->street + QLatin1Char(' ') + address->place).toLower();
    platform::ui::showPointOnMap(this, caption,
                                 {.id = currentKey().toInt(),
                                  .lat = platform::Decimal::fromVariant(latitude).toDouble(),
                                  .lon = platform::Decimal::fromVariant(longitude).toDouble(),
                                  .popup = row.value(QStringLiteral("chf_zoeknaam")).toString(),
                                  .tooltip = caption});
}

void TFpersoneel::PuntenHistorie()
{
    const QVariant chfId = currentKey();
    if (!chfId.isValid())
        return;
    FPuntenOverzicht = new TFPuntenOverzicht(m_db, chfId.toInt(), this);
    FPuntenOverzicht->exec();
    delete FPuntenOverzicht.data();
    refreshAt(chfId);
}

void TFpersoneel::AfwijkingenClick()
{
    const int chfId = currentKey().toInt();
    if (chfId == 0)
        return;
    FonderbrekingenPersoneel =
        new TFonderbrekingenPersoneel(m_db, m_context.company, chfId, m_context.user.userId, this);
    FonderbrekingenPersoneel->exec();
    delete FonderbrekingenPersoneel.data();
}

void TFpersoneel::TXRapportClick()
{
    const bool all = platform::askYesNo(this, QStringLiteral("Wenst u al het personeel af te drukken?"),
                                        QStringLiteral("Selectie rapport"));
    if (!all && !currentKey().isValid())
        return;
    previewTxPersonnel(this, m_db, m_context.company, all, currentKey().toInt());
}

void TFpersoneel::DymoClick()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    shell::openWindow(shell::WindowIds::DymoMain, QStringLiteral("DYMO etiketten"), this,
                      addressLabelLines(row));
}

void TFpersoneel::Richttijden(int which)
{
    QVariantMap request{{QStringLiteral("Startwaarde"), 1}, {QStringLiteral("Eindwaarde"), 99999999}};
    if (which == 0) {
        const QVariantMap row = currentRow();
        if (row.isEmpty())
            return;
        request.insert(QStringLiteral("Startwaarde"), row.value(QStringLiteral("chf_kavri")));
        request.insert(QStringLiteral("Eindwaarde"), row.value(QStringLiteral("chf_kavri")));
    } else if (which == 2) {
        const std::optional<platform::LookupItem> chosen = platform::pickLookup(
            this, QStringLiteral("Zoek subcentrale"),
            shell::lookupList(shell::owners().subcentrals, m_db, m_context.company, "subcentrales"));
        if (!chosen)
            return;
        request.insert(QStringLiteral("Subcentrale"), chosen->key);
        request.insert(QStringLiteral("Titel"),
                       QStringLiteral("Groepsvervoer - normering per chauffeur / per week - ") + chosen->text);
    }
    request.insert(
        QStringLiteral("Routefilter"),
        platform::askText(this, QStringLiteral("Wenst u routes te filteren?"), QStringLiteral("Naam routes:"))
            .value_or(QString())
            .trimmed());
    shell::openWindow(shell::WindowIds::GroepsvervoerNormeringRapport,
                      QStringLiteral("Groepsvervoer normering rapport"), this, request);
}

void TFpersoneel::RitstatenRapport()
{
    const int chfId = currentKey().toInt();
    if (chfId == 0)
        return;
    const WorkPeriod period = Ritstaten->tabs->period();
    shell::openWindow(shell::WindowIds::RapportRitstaten, QStringLiteral("Overzicht ritstaten per maand"),
                      this, QVariantList{period.month, period.year, chfId, chfId, 1, 999999});
}

void TFpersoneel::Daganalyse()
{
    const int chfId = currentKey().toInt();
    if (chfId == 0)
        return;
    QVariantList sheets;
    try {
        const platform::RecordSet rows =
            staffTripSheets(m_db, m_context.company, chfId, Ritstaten->tabs->period());
        for (int r = 0; r < rows.rows.size(); ++r)
            sheets.append(rows.value(r, QStringLiteral("lsn_id")));
    } catch (...) {
        return void(platform::handleException(this));
    }
    shell::openWindow(shell::WindowIds::RapportAnalyse, QStringLiteral("Analyse tijdsverantwoording"), this,
                      sheets);
}

void TFpersoneel::Weekstaten()
{
    const int chfId = currentKey().toInt();
    if (chfId != 0)
        shell::openWindow(shell::WindowIds::Weekstaat, QStringLiteral("Weekstaten"), this, chfId);
}

void TFpersoneel::EmailDocument(const platform::DocumentRecord &document)
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    try {
        QSqlQuery company =
            m_db.exec(QStringLiteral("select bdr_telefoon, bdr_bedrijfsnaam, bdr_stad from bedrijven"
                                     " where bdr_id = :c"),
                      {{QStringLiteral(":c"), m_context.company}});
        company.next();
        messaging::DocumentMail mail;
        mail.DocBijlage = document.location;
        mail.DocSoort = QStringLiteral("DOCUMENT");
        mail.emasoort = 12;
        mail.docbron = 2;
        mail.docsleutel = Documenten->record();
        mail.DocOntvanger = row.value(QStringLiteral("chf_email")).toString();
        mail.DocOnderwerp = document.description;
        mail.DocToelichting = staffDocumentMailText(document.location, company.value(0).toString(),
                                                    company.value(1).toString(), company.value(2).toString());
        shell::openWindow(shell::WindowIds::VerzendenDocument, QStringLiteral("Verzenden document per email"), this,
                          QVariant::fromValue(mail));
    } catch (...) {
        platform::handleException(this);
    }
}

} // namespace personnel
