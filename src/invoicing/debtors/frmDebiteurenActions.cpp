// The actions of the debtor screen on the current debtor: editor handlers, generated values,
// the dialogs of other parts, the search menu, the portal account and the link code.
#include "frmDebiteuren.h"

#include "debtorstore.h"
#include "tabs/debtortabstore.h"
#include "../invoices/invoicerules.h"

#include <invoicing/services.h>
#include <messaging/services.h>
#include <personnel/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/utils/iban.h>
#include <platform/utils/idchecks.h>

#include <QCoreApplication>
#include <QDir>
#include <QProgressBar>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>

namespace invoicing {

namespace {

using literals::s;

bool yes(QWidget *parent, const char *text, const char *caption)
{
    return platform::askYesNo(parent, QString::fromUtf8(text), QString::fromUtf8(caption));
}

} // namespace

// ---- editor handlers -------------------------------------------------------------------------------

void TFDebiteuren::NaamVerlaten()
{
    if (!editing() || !text(s("rei_zoekcode")).isEmpty())
        return;
    const QVariantMap set = namesFromName(text(s("rei_naam")), text(s("rei_zoekcode")), text(s("rei_aanhefnaam")));
    for (auto it = set.cbegin(); it != set.cend(); ++it)
        setValue(it.key(), it.value());
}

void TFDebiteuren::EmailVerlaten()
{
    if (editing() && text(s("rei_email_2")).isEmpty())
        setValue(s("rei_email_2"), text(s("rei_email")));
}

void TFDebiteuren::BsnVerlaten()
{
    const QString bsn = text(s("rei_bsn")).trimmed();
    // A text that is no number is no BSN either (read as 0, it would pass the check).
    bool number = false;
    const int value = bsn.toInt(&number);
    if (!bsn.isEmpty() && (!number || !platform::CheckBSN(value)))
        platform::warning(this, s("BSN nummer is waarschijnlijk foutief"));
}

void TFDebiteuren::BtwVerlaten()
{
    if (!platform::ZorvanBTWcheck(text(s("rei_btwnummer"))))
        platform::warning(this, s("Opgelet: ingevoerd BTW nummer is wellicht niet geldig"));
}

void TFDebiteuren::IbanVerlaten()
{
    const QString iban = text(s("rei_bank"));
    if (iban.isEmpty() || !editing())
        return;
    setValue(s("rei_bank"), iban.toUpper());
    QString message;
    if (!platform::ValidateIBAN(iban.toUpper(), message))
        platform::warning(this, message);
}

void TFDebiteuren::GenereerPin()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    try {
        setValue(s("rei_horeca"), newHospitalityPin(m_db, m_context.company));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFDebiteuren::GenereerAanhef()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    setValue(s("rei_aanhefnaam"), salutationName(platform::editorValue(editor(s("re_geslacht"))).toInt(),
                                                 text(s("rei_voorletters")), text(s("rei_tussenvoegsel")),
                                                 text(s("rei_naam"))));
}

void TFDebiteuren::GenereerSpaarpas()
{
    if (currentIndex() < 0 || isInserting())
        return;
    setValue(s("rei_spaarpas"), savingsCardNumber(currentRow().value(s("rei_kavri")).toInt()));
}

void TFDebiteuren::IbanBerekenen()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    const std::optional<QString> bic = platform::askText(this, s("Voer BIC code in"), s("BIC CODE:"));
    if (!bic)
        return;
    QString message;
    if (!platform::ValidateBIC(*bic, message))
        return platform::warning(this, message);
    const std::optional<QString> account = platform::askText(this, s("Voer rekeningnummer in"), s("Rekeningnummer:"));
    if (!account)
        return;
    QString iban;
    if (platform::CalculateIBAN(*account, *bic, iban))
        setValue(s("rei_bank"), iban.toUpper());
    else
        platform::warning(this, s("Ongeldige BIC of rekeningnummer"));
}

void TFDebiteuren::BetalendeZoeken()
{
    if (currentIndex() < 0)
        return;
    try {
        QList<QPair<QString, QVariantMap>> rows;
        for (const auto &[id, text] : payingBodyCandidates(m_db, m_context.company))
            rows.append({text, {{s("rei_id"), id}}});
        const QVariantMap chosen = platform::pickFromList(this, s("Zoeken betalende instantie"), rows);
        if (chosen.isEmpty())
            return;
        setValue(s("rei_betalende"), chosen.value(s("rei_id")));
        markEdited();
        post();
    } catch (...) {
        platform::handleException(this);
    }
}

void TFDebiteuren::FactuurLayoutKiezen()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    const QString file = platform::askOpenFile(this, s("Factuur layout"), QDir(m_context.programFolder).filePath(s("Rapporten")),
                                               s("Factuur bestanden (*.qr3)"));
    if (!file.isEmpty())
        setValue(s("rei_factuurlayout"), file);
}

void TFDebiteuren::FotoKiezen()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    const QString file = platform::askOpenFile(
        this, s("Selecteer document"), QDir(m_context.programFolder).filePath(s("Export")),
        s("Alle bestanden (*);;Adobe bestanden (*.pdf);;Afbeeldingen (*.jpg);;Word documenten (*.doc);;"
          "Word 2007 documenten (*.docx)"));
    if (!file.isEmpty())
        setValue(s("rei_foto"), QFileInfo(file).fileName());
}

void TFDebiteuren::KvkUpdate()
{
    if (currentIndex() < 0 || !m_context.online)
        return;
    const int rei = currentDebtor();
    const QString kvk = text(s("rei_kvk"));
    Sluiten();
    shell::openWindow(shell::WindowIds::WebdienstKVK, s("KvK gegevens"), this, kvk);
    reloadAt(rei);
}

void TFDebiteuren::Wissen(const QString &column)
{
    if (currentIndex() < 0 && !isInserting())
        return;
    setValue(column, 0);
}

void TFDebiteuren::KzlAlsPin()
{
    if (currentIndex() < 0 && !isInserting())
        return;
    setValue(s("rei_horeca"), linkCodeOf(text(s("rei_zorvanlink"))).value_or(0));
}

// ---- dialogs of other parts --------------------------------------------------------------------------

void TFDebiteuren::Vervoersbewegingen()
{
    if (currentIndex() < 0)
        return;
    shell::openWindow(shell::WindowIds::VervoerPerReiziger, s("Onderhoud vervoersbewegingen per reiziger"), this, currentDebtor());
}

void TFDebiteuren::DistributieInstellingen()
{
    if (currentIndex() < 0 || editing())
        return;
    shell::openWindow(shell::WindowIds::DistributieInstellingen, s("Onderhoud distributie ritten"), this, currentDebtor());
}

void TFDebiteuren::LocatiesEnWoonhuizen()
{
    if (currentIndex() < 0)
        return;
    shell::openWindow(shell::WindowIds::Dagbestedingen, s("Overzicht dagbestedingen en woonhuizen"), this, currentDebtor());
}

void TFDebiteuren::VpnPassen()
{
    if (currentIndex() < 0)
        return;
    shell::openWindow(shell::WindowIds::VPNPasInfo, s("Overzicht VPN pasinformatie"), this,
                      QVariantList{currentDebtor(), currentRow().value(s("rei_zoeknaam"))});
}

void TFDebiteuren::UitAlleVervoer()
{
    if (currentIndex() < 0)
        return;
    shell::openWindow(shell::WindowIds::Overleden, s("Verwijderen van een reiziger uit alle vervoersvormen"), this,
                      currentDebtor());
    reloadAt(currentDebtor());
}

void TFDebiteuren::Afwijkingen()
{
    shell::openWindow(shell::WindowIds::Onderbrekingen, s("Onderbrekingen per reiziger"), this, currentDebtor());
}

void TFDebiteuren::DymoEtiket()
{
    const QVariantMap address = adressen->currentRow();
    const auto a = [&address](const char *column) { return address.value(QLatin1String(column)).toString(); };
    QList<platform::LookupItem> countries;
    try {
        countries = shell::lookupList(shell::owners().countries, m_db, m_context.company, "landen");
    } catch (...) {
        platform::handleException(this);
    }
    const QStringList lines = labelLines({text(s("rei_bedrijfsnaam")), text(s("rei_aanhefnaam")), a("adr_straat"),
                                          a("adr_huisnummer"), a("adr_toevoeging"), a("adr_postcode"), a("adr_stad"),
                                          a("adr_land")},
                                         [&countries](const QString &code) {
                                             for (const platform::LookupItem &c : countries)
                                                 if (c.key.toString().compare(code, Qt::CaseInsensitive) == 0)
                                                     return c.text;
                                             return code;
                                         });
    shell::openWindow(shell::WindowIds::DymoMain, s("DYMO etiketten"), this, lines);
}

void TFDebiteuren::Pasbestand()
{
    if (currentIndex() < 0)
        return;
    if (!platform::askYesNo(this, s("Wenst u een spaarpas te exporteren naar Zebra bestand?"), s("Spaarpassen")))
        return;
    bool added = false;
    try {
        added = addCardToPrintList(m_db, m_context.company, currentDebtor());
    } catch (...) {
        platform::handleException(this);
        return;
    }
    // A debtor without a card number adds nothing, and is told so.
    const QString number = currentRow().value(s("rei_kavri")).toString();
    shell::host().ZorvanPOPUP(s("Informatie"), added ? s(" Pas voor ") + number + s(" werd opgenomen in passenbestand")
                                                     : s(" Geen spaarpas voor ") + number
                                                           + s(", er werd niets opgenomen in passenbestand"));
}

void TFDebiteuren::SpaarpassenGenereren()
{
    const int rei = currentDebtor();
    Voortgang->reset();
    if (rei <= 0 || !platform::askYesNo(this, s("Wenst u spaarpassen te genereren voor alle subdebiteuren?"), s("Spaarpassen")))
        return;
    try {
        Voortgang->setRange(0, int(subDebtors(m_db, m_context.company, rei).size()));
        Voortgang->setValue(0);
        platform::Transaction tx(m_db);
        generateSubDebtorCards(m_db, m_context.company, rei, m_context.card, [this] {
            Voortgang->setValue(Voortgang->value() + 1);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        tx.commit();
    } catch (...) {
        platform::handleException(this);
    }
    Voortgang->reset();
    reloadAt(rei);
}

void TFDebiteuren::SpaarpassenExporteren()
{
    const int rei = currentDebtor();
    if (rei <= 0 || !platform::askYesNo(this, s("Wenst u spaarpassen te exporteren naar Zebra bestand?"), s("Spaarpassen")))
        return;
    try {
        if (platform::askYesNo(this, s("Vorige Zebra bestand eerst verwijderen?"), s("Spaarpassen")))
            clearCardPrintList(m_db, m_context.company);
        Voortgang->setRange(0, int(subDebtors(m_db, m_context.company, rei).size()));
        Voortgang->setValue(0);
        addSubDebtorCardsToPrintList(m_db, m_context.company, rei, [this] {
            Voortgang->setValue(Voortgang->value() + 1);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (...) {
        platform::handleException(this);
    }
    Voortgang->reset();
}

void TFDebiteuren::Rapport(DebtorList which)
{
    // The guide times are printed also without a current debtor (for debtor 0: no client).
    const int rei = currentDebtor();
    if (rei <= 0 && which != DebtorList::NormTimes)
        return;
    showDebtorList(this, m_db, m_context.company, which, rei, rei);
}

void TFDebiteuren::SubDebiteurAfdrukken()
{
    const int row = SubDebiteuren->currentRow();
    const QTableWidgetItem *item = row >= 0 ? SubDebiteuren->item(row, 0) : nullptr;
    if (!item || item->data(Qt::UserRole).toInt() <= 0)
        return;
    shell::openWindow(shell::WindowIds::RittenPerDebiteur, s("Afdrukken ritten per debiteur"), this, item->text().toInt());
}

QString TFDebiteuren::scanFolder() const
{
    return m_context.scanFolder.trimmed().isEmpty() ? QDir(m_context.programFolder).filePath(s("Scanner"))
                                                    : m_context.scanFolder;
}

void TFDebiteuren::EmailDocument(const platform::DocumentRecord &document)
{
    if (currentIndex() < 0)
        return;
    try {
        QSqlQuery company = m_db.exec(s("select bdr_telefoon, bdr_bedrijfsnaam, bdr_stad from bedrijven where bdr_id = :c"),
                                      {{s(":c"), m_context.company}});
        company.next();
        messaging::DocumentMail mail;
        mail.DocBijlage = document.location;
        mail.DocSoort = s("DOCUMENT");
        mail.emasoort = 12;
        mail.docbron = 1;
        mail.docsleutel = Documenten()->record();
        mail.DocOntvanger = text(s("rei_email"));
        mail.DocOnderwerp = document.description;
        mail.DocToelichting = personnel::documentMailText(s("Beste klant,"), document.location, company.value(0).toString(),
                                                          company.value(1).toString(), company.value(2).toString());
        shell::openWindow(shell::WindowIds::VerzendenDocument, s("Verzenden document per email"), this,
                          QVariant::fromValue(mail));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFDebiteuren::Dossierbeheer()
{
    if (currentIndex() < 0)
        return;
    const int rei = currentDebtor();
    const int payer = currentRow().value(s("rei_betalende")).toInt();
    // A debtor without a paying party pays himself.
    shell::openWindow(shell::WindowIds::Dossiers, s("Overzicht dossiers"), this,
                      QVariantMap{{s("debiteur"), rei}, {s("betalende"), payer != 0 ? payer : rei}});
}

void TFDebiteuren::WoonhuisAlsPrimair()
{
    if (currentIndex() < 0)
        return;
    const int rei = currentDebtor();
    try {
        const std::optional<QList<Residence>> residences = debtorResidences(m_db, rei);
        if (!residences)
            return void(platform::serviceNotAvailable(this, s("woonhuizen van groepsvervoer")));
        QList<QPair<QString, QVariantMap>> rows;
        for (const Residence &r : *residences)
            rows.append({r.text, r.location});
        const QVariantMap chosen =
            platform::pickFromList(this, s("Zoek woonhuis als ophaaladres voor deze debiteur (primair adres)"), rows);
        if (chosen.isEmpty())
            return;
        QString shown;
        for (const Residence &r : *residences)
            if (r.location == chosen)
                shown = r.text;
        if (!platform::askYesNo(this, shown + s(" overnemen als primair adres?"), s("Overnemen adresgegevens")))
            return;
        takeResidenceAsHome(m_db, m_context.company, rei, chosen);
    } catch (...) {
        platform::handleException(this);
    }
    reloadAt(rei);
}

void TFDebiteuren::NieuweRit()
{
    shell::Host &host = shell::host();
    if (!host.passModuleGuards({.logIn = true, .company = true}))
        return;
    if (currentIndex() < 0)
        return;
    const int rei = currentDebtor();
    try {
        NewRideSource source;
        QSqlQuery q = m_db.exec(s("select * from reizigers where rei_id = :id and rei_bdr_id = :b"),
                                {{s(":id"), rei}, {s(":b"), m_context.company}});
        if (!q.next())
            return;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            source.debtor.insert(r.fieldName(i).toLower(), q.value(i));
        source.address = adressen->currentRow();
        QSqlQuery mode = m_db.exec(s("select vpd_vor_id, vpd_combineren, vpd_begeleiding, vpd_oprekening"
                                     " from vervoersvormenperdebiteur inner join vervoersvormen on vor_id = vpd_vor_id"
                                     " where vpd_rei_id = :rei and vpd_actief = 1 order by vor_omschrijving, vpd_id"),
                                   {{s(":rei"), rei}});
        if (mode.next())
            source.firstMode = {{s("vpd_vor_id"), mode.value(0)}, {s("vpd_combineren"), mode.value(1)},
                                {s("vpd_begeleiding"), mode.value(2)}, {s("vpd_oprekening"), mode.value(3)}};
        source.hasAids = Hulpstukken->rowCount() > 0;
        source.hasIndications = Indicaties->rowCount() > 0;
        shell::openWindow(shell::WindowIds::NieuweRitaanvraag, s("ritaanvraag"), this,
                          QVariantList{s("Ritaanvraag"), newRideForDebtor(source)});
    } catch (...) {
        platform::handleException(this);
    }
    reloadAt(rei);
}

// ---- indications, aids and authorisations ------------------------------------------------------------

void TFDebiteuren::NieuweIndicatie()
{
    if (!childAllowed())
        return;
    shell::openWindow(shell::WindowIds::IndicatieDebiteur, s("Invoeren nieuwe indicatie"), this, currentDebtor());
    fillKenmerken();
}

void TFDebiteuren::NieuwHulpstuk()
{
    if (!childAllowed())
        return;
    shell::openWindow(shell::WindowIds::HulpstukDebiteur, s("Invoeren nieuw hulpstuk"), this, currentDebtor());
    fillKenmerken();
}

void TFDebiteuren::IndicatieVerwijderen()
{
    const QTableWidgetItem *item = Indicaties->item(Indicaties->currentRow(), 0);
    if (!item || !yes(this, "Wenst u de indicatie te verwijderen?", "Bevestiging"))
        return;
    try {
        m_db.exec(s("delete from indicatiesperdebiteur where ipd_id = :id and ipd_rei_id = :rei"),
                  {{s(":id"), item->data(Qt::UserRole)}, {s(":rei"), currentDebtor()}});
    } catch (...) {
        platform::handleException(this);
    }
    fillKenmerken();
}

void TFDebiteuren::HulpstukVerwijderen()
{
    const QTableWidgetItem *item = Hulpstukken->item(Hulpstukken->currentRow(), 0);
    if (!item || !yes(this, "Wenst u het hulpstuk te verwijderen?", "Bevestiging"))
        return;
    try {
        m_db.exec(s("delete from hulpstukkenperdebiteur where hpd_id = :id and hpd_rei_id = :rei"),
                  {{s(":id"), item->data(Qt::UserRole)}, {s(":rei"), currentDebtor()}});
    } catch (...) {
        platform::handleException(this);
    }
    fillKenmerken();
}

void TFDebiteuren::AdressenMachtiging()
{
    const QVariant mac = machtigingen()->currentKey();
    if (!mac.isValid())
        return;
    shell::openWindow(shell::WindowIds::AdressenPerMachtiging, s("Adressen per machtiging"), this, mac);
}

void TFDebiteuren::MachtigingenBijwerken()
{
    if (currentIndex() < 0)
        return;
    const QVariantMap answer = shell::openWindow(shell::WindowIds::AchmeaKoppeling, s("Achmea koppeling VAIS2 server"), this,
                                                 QVariantMap{{s("taak"), 1}, {s("bsn"), text(s("rei_bsn"))}})
                                   .toMap();
    const int debtor = answer.value(s("debiteur")).toInt();
    if (debtor > 0)
        reloadAt(debtor);
}

// ---- the portal account and the link code ------------------------------------------------------------

void TFDebiteuren::Klantenaccount()
{
    if (currentIndex() < 0)
        return;
    if (!yes(this, "Wenst u een inlogaccount aan te maken?", "Bevestiging"))
        return;
    if (text(s("rei_email")).isEmpty())
        return platform::warning(this, s("Voer eerst een geldig emailadres in voor deze klant"));
    if (!childAllowed())
        return;
    try {
        const PortalAccount account = createPortalAccount(m_db, m_context.company, currentDebtor());
        switch (account.outcome) {
        case PortalAccount::Outcome::NoEmail:
            return platform::warning(this, s("Voer eerst een geldig emailadres in voor deze klant"));
        case PortalAccount::Outcome::Exists:
            return platform::information(this, s("Inlogaccount voor deze klant bestaat reeds"));
        case PortalAccount::Outcome::Made:
            // The password is kept only as its hash: this is the one moment it can be read.
            return platform::information(this, s("Inlogaccount voor deze klant werd aangemaakt\n\nInlogcode: ") +
                                                   account.login + s("\nWachtwoord: ") + account.password);
        }
    } catch (...) {
        platform::handleException(this);
    }
}

void TFDebiteuren::KzlZoeken()
{
    if (currentIndex() < 0)
        return;
    try {
        QList<QPair<QString, QVariantMap>> rows;
        for (const auto &[code, name] : freeLinkCodes(m_db))
            rows.append({QString::number(code) + s("  ") + name, {{s("code"), code}}});
        const QVariantMap chosen = platform::pickFromList(this, s("Zoek Kavri Zorvan Link code"), rows);
        if (chosen.isEmpty() || !yes(this, "Aanpassen van de Kavri Zorvan Link code?", "Kavri Zorvan Link"))
            return;
        // The debtor's own changes are stored first, with their checks.
        if (editing() && !post())
            return;
        const int rei = currentDebtor();
        if (!bindLinkCode(m_db, m_context.company, rei, chosen.value(s("code")).toInt()))
            platform::warning(this, kLinkCodeTaken, s("Kavri Zorvan Link"));
        reloadAt(rei);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFDebiteuren::KzlUpdate()
{
    if (currentIndex() < 0 || !yes(this, "Kavri Zorvan Link code aanpassen?", "Kavri Zorvan Link"))
        return;
    try {
        if (!updateLinkRow(m_db, m_context.company, currentDebtor()))
            platform::warning(this, kLinkCodeTaken, s("Kavri Zorvan Link"));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFDebiteuren::KzlVerwijderen()
{
    if (currentIndex() < 0 || !yes(this, "Kavri Zorvan Link code verwijderen?", "Kavri Zorvan Link"))
        return;
    const int rei = currentDebtor();
    try {
        if (editing() && !post())
            return;
        releaseLinkCode(m_db, m_context.company, rei);
    } catch (...) {
        platform::handleException(this);
    }
    reloadAt(rei);
}

void TFDebiteuren::ToonLocatie()
{
    if (currentIndex() < 0 || !m_context.online)
        return;
    const QVariantMap row = currentRow();
    const QString position = row.value(s("rei_latitude")).toString().replace(QLatin1Char(','), QLatin1Char('.')) + s(",")
                             + row.value(s("rei_longitude")).toString().replace(QLatin1Char(','), QLatin1Char('.'));
    const shell::OwnerServices &o = shell::owners();
    if (!o.reverseGeocode)
        return void(platform::serviceNotAvailable(this, s("Locatie van een adres")));
    const std::optional<shell::PositionAddress> address = o.reverseGeocode(position, false);
    const QString place = address ? address->street + QLatin1Char(' ') + address->place : QString();
    shell::openWindow(shell::WindowIds::LocatieKaart, s("Locatie van een adres"), this,
                      QStringList{(s("Locatie ") + place).toLower(),
                                  shell::session().constants().text(s("con_map_center")), place});
}

// ---- the search menu ---------------------------------------------------------------------------------------

void TFDebiteuren::Zoeken(MenuSearch which)
{
    using S = SearchColumn;
    try {
        if (which == MenuSearch::Name) {
            const int chosen = Zoeknaardebiteur(0);
            if (chosen > 0)
                locateKey(chosen);
            return;
        }
        if (which == MenuSearch::NewInsurerDebtor) {
            const QVariantMap answer = shell::openWindow(shell::WindowIds::AchmeaKoppeling, s("Achmea koppeling VAIS2 server"), this,
                                                         QVariantMap{{s("taak"), 1}})
                                           .toMap();
            const int debtor = answer.value(s("debiteur")).toInt();
            if (debtor <= 0)
                return;
            if (answer.value(s("isnieuw")).toBool())
                reloadAt(debtor);
            else
                locateKey(debtor);
            return;
        }
        struct Entry {
            MenuSearch menu;
            S column;
            const char *prompt;
        };
        static const Entry entries[] = {
            {MenuSearch::Number, S::Number, "Voer het Kavri debiteurnummer in"},
            {MenuSearch::Reference, S::Reference, "Voer de referentiesleutel in"},
            {MenuSearch::HomeAddress, S::HomeAddress, "Voer de straatnaam in"},
            {MenuSearch::InvoiceAddress, S::InvoiceAddress, "Voer de straatnaam in"},
            {MenuSearch::Bsn, S::Bsn, "Voer het BSN nummer in"},
            {MenuSearch::BirthDate, S::BirthDate, "Voer de geboortedatum in"},
            {MenuSearch::CompanyName, S::CompanyName, "Voer de bedrijfsnaam in"},
            {MenuSearch::SearchCode, S::SearchCode, "Voer de zoekcode in"},
            {MenuSearch::Salutation, S::Salutation, "Voer de aanhefnaam in"},
            {MenuSearch::CareNumber, S::CareNumber, "Voer het zorgverlenersnummer in"},
            {MenuSearch::External, S::External, "Voer het extern nummer in"}};
        const Entry *entry = nullptr;
        for (const Entry &e : entries)
            if (e.menu == which)
                entry = &e;
        if (!entry)
            return;
        QString street;
        if (entry->column == S::HomeAddress || entry->column == S::InvoiceAddress) {
            const std::optional<QString> typed = platform::askText(this, s("Zoeken op woonadres"), s("Straatnaam (wildcard): "));
            if (!typed)
                return;
            street = *typed;
        }
        QList<QPair<QString, QVariantMap>> rows;
        for (const SearchHit &h : searchDebtors(m_db, m_context.company, entry->column, street))
            rows.append({h.key + s(" | ") + h.naam + s(" | ") + h.adresregel, {{s("rei_id"), h.rei_id}}});
        const QVariantMap chosen = platform::pickFromList(this, QString::fromUtf8(entry->prompt), rows);
        // A debtor the list's filters leave out does not move the list.
        if (!chosen.isEmpty())
            locateKey(chosen.value(s("rei_id")));
    } catch (...) {
        platform::handleException(this);
    }
}

void TFDebiteuren::SubDebiteurOpzoeken()
{
    const QTableWidgetItem *item = SubDebiteuren->item(SubDebiteuren->currentRow(), 0);
    const int rei = item ? item->data(Qt::UserRole).toInt() : 0;
    if (rei > 0 && locateKey(rei))
        pages->setCurrentIndex(0);
}

} // namespace invoicing
