#include "workstationsettings.h"

#include <platform/serveraddress.h>
#include <platform/storedboolean.h>

#include <shell/start/programfolder.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace shell {

namespace {

SettingDef check(const QString &page, const QString &name, bool on, const QString &caption, bool stored = true)
{
    SettingDef d;
    d.name = name;
    d.kind = SettingKind::Check;
    d.page = page;
    d.caption = caption;
    d.defaultValue = on;
    d.stored = stored;
    return d;
}

SettingDef text(const QString &page, const QString &name, const QString &value, const QString &caption,
                bool folder = false)
{
    SettingDef d;
    d.name = name;
    d.kind = SettingKind::Text;
    d.page = page;
    d.caption = caption;
    d.defaultValue = value;
    d.folder = folder;
    return d;
}

SettingDef choice(const QString &page, const QString &name, int index, const QStringList &items,
                  const QString &caption)
{
    SettingDef d;
    d.name = name;
    d.kind = SettingKind::Choice;
    d.page = page;
    d.caption = caption;
    d.defaultValue = index;
    d.choices = items;
    return d;
}

} // namespace

const QStringList &settingPages()
{
    static const QStringList pages{"Parameters", "Database", "Netwerk", "Geluid / SIP", "Rittenscherm",
                                   "Locaties", "Systeemtaken", "?", "Passen", "Helpdesk", "Rouwvervoer", "SQL"};
    return pages;
}

QList<SettingDef> settingDefinitions(const QString &programFolder, const QDate &today)
{
    const QDir root(programFolder);
    const auto under = [&](const QString &sub) { return QDir::toNativeSeparators(root.filePath(sub)); };
    const QString par = QStringLiteral("Parameters"), db = QStringLiteral("Database"),
                  net = QStringLiteral("Netwerk"), snd = QStringLiteral("Geluid / SIP"),
                  rit = QStringLiteral("Rittenscherm"), loc = QStringLiteral("Locaties"),
                  sys = QStringLiteral("Systeemtaken"), misc = QStringLiteral("?"), pas = QStringLiteral("Passen"),
                  help = QStringLiteral("Helpdesk"), rouw = QStringLiteral("Rouwvervoer");

    QList<SettingDef> defs;
    // The embedded database needs no set-up, so a new workstation connects at once.
    defs << check(par, "P_AUTOMAAT", true, "Automatisch verbinding maken met de standaard database")
         << check(par, "iZorvan", false, "Tablet app gebruiken na inloggen")
         << check(par, "LandInstellingen", false, "Landinstellingen automatisch instellen voor Kavri Zorvan gebruik")
         << choice(par, "Standaardland", 0, {"Nederland", "Belgie"}, "Standaard land");

    defs << choice(db, "P_ENGINE", kEngineSQLite, {"SQLite (databasebestand)", "PostgreSQL (server)"}, "Database")
         << text(db, "P_DATABASEBESTAND", under("zorvan.sqlite"), "Databasebestand", true)
         << text(db, "P_SQLSERVER", QString(), "SQL server")
         << text(db, "P_DATABASE", QString(), "Database naam")
         << text(db, "P_INLOGNAAM", "sa", "Inlognaam");
    SettingDef password = text(db, "P_PASWOORD", QString(), "Wachtwoord");
    password.kind = SettingKind::Password;
    defs << password << text(db, "P_YOSID", QString(), "YOS ID") << text(db, "P_PINCODE", QString(), "PIN code");

    defs << check(net, "P_POPUP", true, "POP-UP berichten tonen in linker bovenhoek")
         << check(net, "MessengerActief", true, "Kavri Zorvan Messenger gebruiken")
         << check(net, "AutoVerbergen", true, "Automatisch verbergen POP-UP bericht na 10 seconden")
         << check(net, "AlarmBerichten", false, "Alarm SMS berichten verzenden vanaf deze computer")
         << check(net, "chkDienstOpmerking", false, "Opmerking meesturen met dienst SMS (werktijden)")
         << check(net, "chkDienstWagen", true, "Wagennummer meesturen met dienst SMS (werktijden)")
         << text(net, "googleMapsAdres", "http://maps.googleapis.com", "Adres kaartdiensten (afstand, geocodering)")
         << text(net, "bingMapsAdres", "http://dev.virtualearth.net", "Adres Bing Maps diensten")
         << text(net, "SoapAdres", QString(), "Adres centrale SOAP dienst")
         << text(net, "kaartTegels", QString(), "Adres kaarttegels ({z}/{x}/{y})")
         << text(net, "verkeersinformatie", "https://www.anwb.nl/verkeer", "Adres verkeersinformatie")
         << text(net, "verkeersinformatieBE", "https://www.verkeerscentrum.be/verkeersinfo", "Adres verkeersinformatie (BE)")
         << text(net, "PortaalAdres", QString(), "Adres Tivor+ portaal")
         << text(net, "PortaalBrowser", "firefox", "Browser voor het portaal (kioskmodus)");
    SettingDef geocoderKey = text(net, "oudeGeocoderSleutel", QString(), "Sleutel geocodeerdienst (oud)");
    geocoderKey.kind = SettingKind::Password;
    defs << geocoderKey;
    SettingDef nsPassword = text(net, "nsWachtwoord", QString(), "Wachtwoord NS reisinformatie");
    nsPassword.kind = SettingKind::Password;
    defs << text(net, "nsAdres", QString(), "Adres NS reisinformatie (https)")
         << text(net, "nsGebruiker", QString(), "Gebruikersnaam NS reisinformatie") << nsPassword;

    defs << check(snd, "P_SPRAAK", false, "Spraaktechnologie inschakelen")
         << check(snd, "Geluid", true, "Geluidssignalen inschakelen")
         << check(snd, "chkAanvaarden", false, "Lijn opnemen tijdens aanvaarding");

    SettingDef perScreen;
    perScreen.name = "std_rittenperscherm";
    perScreen.kind = SettingKind::Number;
    perScreen.page = rit;
    perScreen.caption = "Standaard ritregels per scherm";
    perScreen.defaultValue = 100;
    perScreen.minimum = 10;
    perScreen.maximum = 999;
    defs << perScreen
         << check(rit, "std_actiefBedrijf", false, "Enkel ritten tonen voor het actieve bedrijf")
         << check(rit, "std_infopaneel", true, "Toon informatiepaneel in het rittenscherm")
         << check(rit, "Toonwagens", true, "Toon kolom planning wagens in rittenscherm")
         << check(rit, "Toonchauffeurs", false, "Toon kolom planning chauffeurs in rittenscherm")
         << check(rit, "WaarschuwenToewijzenTeVroeg", true, "Waarschuwen bij te vroeg toewijzen van een rit aan wagen")
         << check(rit, "VrijmeldingenInschakelen", false,
                  "Bij vrijmelden wagen mogelijkheid adressen aanpassen inschakelen")
         << check(rit, "BestemmenInschakelen", false, "Bij bestemmen wagen mogelijkheid adressen aanpassen inschakelen")
         << check(rit, "AutoRouteActiveren", true, "Route automatisch activeren na bepalen startpunt")
         << check(rit, "PuntBestemmingen", true, "Controle puntbestemmingen inschakelen voor collectief vervoer")
         << check(rit, "ToonActieveWagen", true, "Toon kolom actieve wagen in rittenscherm")
         << check(rit, "PlanningStatus", false, "Toon status automatische planning in rittenscherm")
         << check(rit, "AutoToewijzen", false, "Toon status automatische toewijzing in rittenscherm")
         << choice(rit, "StandaardPeriode", 0, {"24 uur", "48 uur", "7 dagen", "14 dagen", "1 maand", "Alle ritten"},
                   "Standaard periode bij openen rittenscherm")
         << check(rit, "VolleBreedte", false, "Ritkleur tonen over de volle breedte van de ritopdracht")
         << check(rit, "ControleDienst", true, "Controleren op diensttijden tijdens de toewijzing van een rit")
         << check(rit, "Zomerregeling", true, "Zomerregeling actief voor belbuslijnen")
         << check(rit, "LoosMeteen", true, "Loosmelden meteen doorsturen aan externe koppeling")
         << check(rit, "Overschrijding", true, "Waarschuwen in wagentabel bij overschreiding diensttijd")
         << check(rit, "psh", true, "Gebruik maken van push notificaties voor iPhone / iPad")
         << check(rit, "SMSWerktelefoon", false,
                  "Bij in dienst nemen van een wagen chauffeur werktelefoon als SMS gebruiken")
         << check(rit, "GeenActiviteit", true, "Automaat mag rittenscherm geforceerd aanpassen indien geen activiteit")
         << check(rit, "Chauffeursnaam", true, "Toon chauffeursnaam in rittenscherm in plaats van chauffeursnummer")
         << check(rit, "LatLong", false, "Latitude en longitude opzoeken bij aanmaken nieuwe ritaanvraag")
         << check(rit, "Dubbels", true, "Controleren op aanwezige ritopdrachten reiziger tijdens ritaanvraag")
         << check(rit, "PopupVoorWagens", true, "Pop-up berichten tonen voor wagens")
         << check(rit, "Iconenbalk", false, "Iconen balk in rittenscherm uitschakelen")
         << check(rit, "DataComGewenst", false, "Vraag stellen of datacommunicatie gewenst is bij toewijzen")
         << check(rit, "chkSubcentrale", false, "Ritkleur subcentrale over volledige breedte gebruiken")
         << check(rit, "chkChatBox", true, "Toon chatbox venster voor datacommunicatie");

    defs << text(loc, "P_ODBCDSN", "ZorvanSQL", "ODBC DSN")
         << text(loc, "PDFFacturen", under("PDF/Facturen"), "Locatie PDF facturen", true)
         << text(loc, "PDFOrders", under("PDF/Orders"), "Locatie PDF orders", true)
         << text(loc, "PDFTaxibonnen", under("PDF/Taxibon"), "Locatie PDF Taxibonnen", true)
         << text(loc, "PDFOffertes", under("PDF/Offertes"), "Locatie PDF offertes", true)
         << text(loc, "Vektis", under("Export"), "Locatie Vektis declaraties", true)
         << text(loc, "VektisLeverancier", "000000", "Code informatiesysteem (leverancierscode Vektis)")
         << check(loc, "PZNXML", false, "Ritacties voor PZN ritten verzenden via XML")
         << text(loc, "PZNFolder", under("PZN/UIT"), "Locatie XML berichten", true)
         << check(loc, "PZNBackup", true, "Backup maken van de verzonden bestanden")
         << check(loc, "PostmasterKopie", false, "Altijd een kopie van uitgaande email naar postmaster verzenden");

    defs << text(sys, "UpdateLocatie", under("ForcedUpdates"), "Update locatie netwerk", true)
         << text(sys, "UpdateServer", QString(), "Adres live update server (https)")
         << text(sys, "UpdateProxy", QString(), "Proxy server live update (leeg: geen)")
         << text(sys, "UpdateProxyPoort", "80", "Poort proxy server live update")
         << text(sys, "HelpdeskProgramma", QString(), "Programma voor helpdesk assistentie")
         << check(sys, "RitKostenFactuur", false,
                  "Automatisch controleren op extra ritkosten bij definief maken maken factuur")
         << check(sys, "AutoBetaling", true, "Automatisch bevestigingsemail verzenden na ontvangst betaling factuur");

    defs << check(misc, "AfrondenNaarBoven", false, "Automatisch kilometer berekening afronden naar boven")
         << check(misc, "ZoekPostcode", true, "Automatisch postcode zoeken bij opslaan ritaanvraag")
         << check(misc, "StandaardDebiteur", true,
                  "Automatisch standaard gegevens vullen bij nieuwe ritaanvraag (contant debiteur)")
         << check(misc, "MateriaalSoort", true, "Controleren op materiaalsoort in ritaanvraag (bus, rolstoelbus)")
         << check(misc, "VraagsStellenkm", true,
                  "Vraag stellen om kilometerstand uit wagenbestand over te nemen bij aanvang dienst")
         << check(misc, "CursorStart", false, "Bij nieuwe ritaanvraag cursor in stad ophaaladres plaatsen")
         << check(misc, "HuisnummerControle", true, "Huisnummer controleren op geldigheid bij ritaanvraag")
         << check(misc, "MemoMeezenden", false,
                  "Bij verzenden van een email bevestiging aan de klant de memo uit de rit meesturen")
         << check(misc, "KilometersBijwerken", true,
                  "Vraag stellen om kilometerstand wagen bij te werken bij afsluiten van een ritstaat")
         << check(misc, "GeenNL", true, "Landcode niet vullen indien Nederland tijdens aanmaken exportbestand")
         << check(misc, "OutlookTonen", true, "Toon aangemaakt item uit Outlook na aanmaken agenda item")
         << check(misc, "OutlookVerzenden", true, "Outlook item verzenden indien e-mail adres bekend in ritaanvraag",
                  false)
         << check(misc, "Loskoppelen", true, "Vensters tonen als losgekoppelde vensters")
         << check(misc, "Afronden", false, "Kilometers altijd afronden in de ritaanvraag")
         << check(misc, "Aanrijden", true, "Aanrijden automatisch uitrekenen vanuit bedrijfslocatie")
         << check(misc, "RouteberekeningBewaren", false,
                  "Berekeningen van de routes met de adressen van de reizigers bewaren in de logboeken")
         << check(misc, "AutoAfwijkendTarief", false, "Automatisch afwijkend tarief klanten overnemen in orders");

    SettingDef expiry;
    expiry.name = "Luhnvervaldatum";
    expiry.kind = SettingKind::Date;
    expiry.page = pas;
    expiry.caption = "Vervaldatum";
    expiry.defaultValue = QDate(today.year() + 1, 12, 31);
    defs << check(pas, "Lunhcode", true, "Luhn code toevoegen achter pasnummer")
         << text(pas, "Luhnvoorloop", "91227700", "Voorloopcijfers")
         << check(pas, "Luhnvoorloopcijfers", true, "Voorloopcijfers toevoegen aan pasnummer")
         << check(pas, "Luhnvervaldatumtoevoegen", true, "Vervaldatum toevoegen aan pasnummer") << expiry
         << text(pas, "Luhndatumformaat", "yymmdd", "Formaat")
         << check(pas, "Luhnscheidingsteken", true, "= teken als scheidingsteken gebruiken")
         << check(pas, "LuhnASC", true, "Luhncode als 1 ASCII byte formeren")
         << check(pas, "VPNWijzigen", false, "Toestaan om VPN pas transacties te wijzigen");

    defs << check(help, "StuurEmail", true, "Storingen in de software doorsturen naar de Kavri Zorvan Helpdesk");
    // The helpdesk's mail account: the ticket and the error report go out through it.
    SettingDef helpdeskPassword = text(help, "HelpdeskWachtwoord", QString(), "Wachtwoord helpdesk mailbox");
    helpdeskPassword.kind = SettingKind::Password;
    SettingDef helpdeskPort = text(help, "HelpdeskPoort", QString(), "SMTP poort helpdesk");
    helpdeskPort.kind = SettingKind::Number;
    helpdeskPort.defaultValue = 25;
    helpdeskPort.minimum = 1;
    helpdeskPort.maximum = 65535;
    defs << text(help, "HelpdeskServer", QString(), "SMTP server helpdesk") << helpdeskPort
         << check(help, "HelpdeskTLS", true, "Beveiligde verbinding (TLS) met de SMTP server helpdesk")
         << text(help, "HelpdeskSoftwareEmail", QString(), "Software mailbox helpdesk (afzender en inlognaam)")
         << text(help, "HelpdeskEmail", QString(), "Email adres helpdesk") << helpdeskPassword;
    defs << choice(rouw, "StaatsieControle", 1, {"Enkel vervoer controleren", "Alle handelingen controleren"},
                   "Standaard controle tijd planbord");
    return defs;
}

QString storedProperty(SettingKind kind)
{
    switch (kind) {
    case SettingKind::Check: return QStringLiteral("Checked");
    case SettingKind::Text:
    case SettingKind::Password: return QStringLiteral("Text");
    case SettingKind::Choice: return QStringLiteral("ItemIndex");
    case SettingKind::Number: return QStringLiteral("Value");
    case SettingKind::Date: return QStringLiteral("Date");
    }
    return {};
}

QString settingKey(const SettingDef &def) { return def.name + QLatin1Char('.') + storedProperty(def.kind); }

WorkstationSettings::WorkstationSettings(const QString &programFolder, const QDate &today)
    : m_defs(settingDefinitions(programFolder, today))
{
    for (const SettingDef &d : m_defs)
        m_values.insert(d.name, d.defaultValue);
}

const SettingDef *WorkstationSettings::definition(const QString &name) const
{
    for (const SettingDef &d : m_defs)
        if (d.name == name)
            return &d;
    return nullptr;
}

QVariant WorkstationSettings::value(const QString &name) const
{
    Q_ASSERT_X(m_values.contains(name), "WorkstationSettings::value", qPrintable(name));
    return m_values.value(name);
}

QString WorkstationSettings::text(const QString &name) const
{
    const QString t = value(name).toString();
    return t.isNull() ? QStringLiteral("") : t;
}

void WorkstationSettings::setValue(const QString &name, const QVariant &value)
{
    Q_ASSERT(m_values.contains(name));
    m_values.insert(name, value);
}

void WorkstationSettings::applyEntries(const QMap<QString, QString> &entries)
{
    for (const SettingDef &d : m_defs) {
        if (!d.stored)
            continue;
        const auto it = entries.constFind(settingKey(d));
        if (it == entries.cend())
            continue;
        const QString raw = it.value();
        switch (d.kind) {
        case SettingKind::Check:
            if (const auto b = platform::parseStoredBoolean(raw))
                m_values.insert(d.name, *b);
            break;
        case SettingKind::Text:
        case SettingKind::Password:
            m_values.insert(d.name, (d.folder && raw.trimmed().isEmpty()) ? d.defaultValue : QVariant(raw));
            break;
        case SettingKind::Choice: {
            bool ok = false;
            const int index = raw.trimmed().toInt(&ok);
            if (ok && index >= 0 && index < d.choices.size())
                m_values.insert(d.name, index);
            break;
        }
        case SettingKind::Number: {
            bool ok = false;
            const int n = raw.trimmed().toInt(&ok);
            if (ok && n >= d.minimum && n <= d.maximum)
                m_values.insert(d.name, n);
            break;
        }
        case SettingKind::Date: {
            const QDate date = QDate::fromString(raw.trimmed(), Qt::ISODate);
            if (date.isValid())
                m_values.insert(d.name, date);
            break;
        }
        }
    }
}

QMap<QString, QString> WorkstationSettings::entries() const
{
    QMap<QString, QString> out;
    for (const SettingDef &d : m_defs) {
        if (!d.stored)
            continue;
        const QVariant v = m_values.value(d.name);
        QString t;
        switch (d.kind) {
        case SettingKind::Check: t = platform::storedBooleanText(v.toBool()); break;
        case SettingKind::Text:
        case SettingKind::Password: t = v.toString(); break;
        case SettingKind::Choice:
        case SettingKind::Number: t = QString::number(v.toInt()); break;
        case SettingKind::Date: t = v.toDate().toString(Qt::ISODate); break;
        }
        out.insert(settingKey(d), t);
    }
    return out;
}

std::optional<platform::DbSettings> connectionSettings(const WorkstationSettings &settings)
{
    platform::DbSettings s;
    if (settings.number(QStringLiteral("P_ENGINE")) == kEngineSQLite) {
        s.engine = platform::Engine::SQLite;
        s.file = settings.text(QStringLiteral("P_DATABASEBESTAND")).trimmed();
        if (s.file.isEmpty())
            return std::nullopt;
        return s;
    }
    return platform::postgresSettings(settings.text(QStringLiteral("P_SQLSERVER")), settings.text(QStringLiteral("P_DATABASE")),
                                      settings.text(QStringLiteral("P_INLOGNAAM")), settings.text(QStringLiteral("P_PASWOORD")));
}

QList<Administration> parseAdministrations(const QString &listText)
{
    QMap<QString, QString> values;
    for (const QString &line : listText.split(QLatin1Char('\n'))) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        values.insert(line.left(eq).trimmed().toUpper(), line.mid(eq + 1).trimmed());
    }
    QList<Administration> out;
    for (int n = 1; n <= 5; ++n) {
        const QString caption = values.value(QStringLiteral("BDR%1").arg(n));
        const QString path = values.value(QStringLiteral("BDR%1PATH").arg(n));
        if (!caption.isEmpty() && !path.isEmpty())
            out.append({n, caption, path});
    }
    return out;
}

SettingsFileChoice chooseSettingsFile(const QString &programFolder, const QStringList &arguments,
                                      const std::function<QString(const QList<Administration> &)> &choose)
{
    const QDir root(programFolder);
    QString missing;
    if (!arguments.isEmpty()) {
        const QString first = arguments.first();
        if (first.toLower().contains(QLatin1String(".yos"))) {
            if (QFileInfo(first).isFile())
                return {first};
            missing = first;
        }
    }
    const QString listFile = root.filePath(QStringLiteral("ZRMulticentrales.txt"));
    if (QFileInfo::exists(listFile)) {
        QFile f(listFile);
        QList<Administration> admins;
        if (f.open(QIODevice::ReadOnly | QIODevice::Text))
            admins = parseAdministrations(QString::fromUtf8(f.readAll()));
        const QString chosen = choose ? choose(admins) : QString();
        if (!chosen.isEmpty() && QFileInfo(chosen).isFile())
            return {chosen, missing};
        return {{}, missing};
    }
    return {root.filePath(QString::fromLatin1(kSettingsFileName)), missing};
}

QString namedConfigurationPath(const QString &programFolder, const QString &name)
{
    const QString clean = name.trimmed().toLower();
    // The name is typed by the user: it names a file inside YOS, never a path elsewhere.
    if (clean.isEmpty() || clean.contains(QLatin1Char('/')) || clean.contains(QLatin1Char('\\'))
        || clean.startsWith(QLatin1Char('.')))
        return {};
    return QDir(programFolder).filePath(QStringLiteral("YOS/") + clean + QStringLiteral(".yos"));
}

} // namespace shell
