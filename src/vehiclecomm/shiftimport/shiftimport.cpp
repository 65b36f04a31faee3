#include "shiftimport.h"

#include <platform/atomicfile.h>
#include <platform/db.h>
#include <platform/http.h>
#include <platform/procedures.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vehiclecomm::shiftimport {

namespace {

const QString kSection = QStringLiteral("TFHttpAuthenBSA");

struct OptionName { const char *name; bool ImportOptions::*field; };
const OptionName kOptionNames[] = {
    {"Beveiligd", &ImportOptions::secure},
    {"Backup", &ImportOptions::backup},
    {"Verwerken", &ImportOptions::process},
    {"BSN", &ImportOptions::useBsn},
};

QString key(int server, const QString &ritstaat)
{
    return QStringLiteral("TER-%1_%2").arg(server).arg(ritstaat);
}

int toInt(const QString &text, const char *what)
{
    if (text.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw ImportError(QStringLiteral("'%1' is geen geldig geheel getal (%2)").arg(text, QLatin1String(what)));
    return v;
}

double toDecimal(const QString &text, const char *what)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw ImportError(QStringLiteral("'%1' is geen geldig getal (%2)").arg(text, QLatin1String(what)));
    return v;
}

QString pointed(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

} // namespace

RegionServer regionServer(platform::Db &db, int company, int number)
{
    const QString s = number == 2 ? QStringLiteral("b") : QString();
    QSqlQuery q = db.read(QStringLiteral("select con_regio_server%1, con_regio_inlognaam%1, con_regio_wachtwoord%1,"
                                         " con_regio_debiteur%1, con_regio_tarief%1 from constanten where con_bdr_id = :c")
                              .arg(s),
                          {{QStringLiteral(":c"), company}});
    RegionServer r;
    r.number = number;
    if (q.next()) {
        r.url = q.value(0).toString();
        r.login = q.value(1).toString();
        r.password = q.value(2).toString();
        r.debtor = q.value(3).toInt();
        r.tariff = q.value(4).toInt();
    }
    return r;
}

ImportOptions loadOptions(const QString &file)
{
    ImportOptions o;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return o;
    QXmlStreamReader xml(&f);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        for (const OptionName &n : kOptionNames)
            if (xml.name() == QLatin1String(n.name))
                o.*n.field = xml.readElementText() == QLatin1String("1");
    }
    return o;
}

void saveOptions(const QString &file, const ImportOptions &options)
{
    platform::AtomicFile f(file);
    if (!f.begin().isEmpty())
        return;
    QXmlStreamWriter xml(&f);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Configuration"));
    xml.writeStartElement(kSection);
    for (const OptionName &n : kOptionNames)
        xml.writeTextElement(QLatin1String(n.name), options.*n.field ? QStringLiteral("1") : QStringLiteral("0"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    if (!xml.hasError())
        f.commit();
}

QList<QPair<QString, QString>> loadTranslations(const QString &file)
{
    QList<QPair<QString, QString>> pairs;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return pairs;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            pairs.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return pairs;
}

void saveTranslations(const QString &file, const QList<QPair<QString, QString>> &pairs)
{
    QString text;
    for (const auto &p : pairs)
        text += p.first + u'=' + p.second + u'\n';
    platform::writeFileAtomically(file, text.toUtf8());
}

Folders::Folders(const QString &programFolder)
    : root(QDir(programFolder).filePath(QStringLiteral("ZVXMLBS"))),
      backup(QDir(root).filePath(QStringLiteral("XML"))),
      incoming(QDir(root).filePath(QStringLiteral("ZORVAN"))),
      errors(QDir(root).filePath(QStringLiteral("ERRORS")))
{
}

void Folders::create() const
{
    for (const QString &d : {root, backup, incoming, errors})
        QDir().mkpath(d);
}

QString incomingFileName(int server, const QDateTime &at)
{
    // Two-digit year to second, then the month and the second again without leading zero.
    return QStringLiteral("IN_%1_%2%3%4.XML")
        .arg(server)
        .arg(at.toString(QStringLiteral("yyMMddHHmmss")))
        .arg(at.date().month())
        .arg(at.time().second());
}

int serverOfFile(const QString &fileName)
{
    static const QRegularExpression re(QStringLiteral("^IN_([12])_"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(QFileInfo(fileName).fileName());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString download(const RegionServer &server, const ImportOptions &options, const Folders &folders, QString *storedAs)
{
    if (server.url.trimmed().isEmpty())
        throw ImportError(QStringLiteral("Geen adres van de regio server ingesteld"));
    platform::HttpRequest request;
    request.url = server.url.trimmed();
    request.userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    request.headers = {{"Accept", "text/html, */*"},
                       {"Referer", "ZORVAN"},
                       {"Date", QLocale::c()
                                    .toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"))
                                    .toLatin1()}};
    const QByteArray authorization =
        "Basic " + (server.login + QLatin1Char(':') + server.password).toUtf8().toBase64();
    if (options.secure)
        request.headers.append({"Authorization", authorization});
    platform::HttpResponse answer = platform::httpRequest(request);
    if (answer.ok && answer.status == 401 && !options.secure) {
        // The server asks for the log-in: the same request again, now with it.
        request.headers.append({"Authorization", authorization});
        answer = platform::httpRequest(request);
    }
    if (!answer.success())
        throw ImportError(QStringLiteral("Opvragen gegevens regio server mislukt: %1").arg(answer.describe()));

    const QString text = QString::fromUtf8(answer.body);
    folders.create();
    const QString name = incomingFileName(server.number, QDateTime::currentDateTime());
    auto write = [&](const QString &path) {
        if (const QString failure = platform::writeFileAtomically(path, answer.body); !failure.isEmpty())
            throw ImportError(failure);
    };
    write(QDir(folders.incoming).filePath(name));
    if (options.backup)
        write(QDir(folders.backup).filePath(incomingFileName(server.number, QDateTime::currentDateTime())));
    if (storedAs)
        *storedAs = name;
    return text;
}

QStringList splitPackages(const QString &text, bool *incomplete)
{
    static const QString open = QStringLiteral("<diensten>"), close = QStringLiteral("</diensten>");
    QStringList packages;
    QString rest = text;
    *incomplete = false;
    while (rest.contains(open)) {
        const qsizetype from = rest.indexOf(open);
        const qsizetype to = rest.indexOf(close, from);
        if (to < 0) {
            *incomplete = true;
            break;
        }
        const QString package = rest.mid(from, to + close.size() - from);
        packages.append(package);
        rest.replace(package, QString());
    }
    return packages;
}

QDateTime blockTime(const QString &twelveDigits)
{
    const QDateTime t = QDateTime::fromString(twelveDigits.trimmed(), QStringLiteral("yyyyMMddHHmm"));
    if (!t.isValid())
        throw ImportError(QStringLiteral("'%1' is geen geldige datum en tijd").arg(twelveDigits));
    return t;
}

QList<Service> parsePackage(const QString &package)
{
    QList<Service> services;
    QXmlStreamReader xml(package);
    Service *service = nullptr;
    TimeBlock *block = nullptr;
    Pause *pause = nullptr;
    bool timesSeen = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("dienst")) {
                services.append(Service{});
                service = &services.last();
                block = nullptr;
                pause = nullptr;
            } else if (!service) {
                continue;
            } else if (name == QLatin1String("tijden")) {
                timesSeen = false;
            } else if (name == QLatin1String("tijd")) {
                timesSeen = true;
                service->tijden.append(TimeBlock{});
                block = &service->tijden.last();
                pause = nullptr;
            } else if (name == QLatin1String("pauze") && block) {
                block->pauzes.append(Pause{});
                pause = &block->pauzes.last();
            } else if (name == QLatin1String("pauzes")) {
                continue;
            } else if (pause && (name == QLatin1String("start") || name == QLatin1String("einde"))) {
                (name == QLatin1String("start") ? pause->start : pause->einde) = xml.readElementText();
            } else if (block && !pause) {
                const QString v = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                QString *field = name == QLatin1String("start_tijd")  ? &block->start_tijd
                                 : name == QLatin1String("eind_tijd") ? &block->eind_tijd
                                 : name == QLatin1String("start_km")  ? &block->start_km
                                 : name == QLatin1String("eind_km")   ? &block->eind_km
                                 : name == QLatin1String("start_lat") ? &block->start_lat
                                 : name == QLatin1String("start_lon") ? &block->start_lon
                                 : name == QLatin1String("eind_lat")  ? &block->eind_lat
                                 : name == QLatin1String("eind_lon")  ? &block->eind_lon
                                                                      : nullptr;
                if (field && field->isEmpty())
                    *field = v;
            } else if (!block) {
                struct F { const char *n; QString Service::*f; };
                static const F fields[] = {
                    {"ritstaat", &Service::ritstaat}, {"wagennr", &Service::wagennr}, {"BSN", &Service::BSN},
                    {"chauffeur", &Service::chauffeur}, {"kenteken", &Service::kenteken},
                    {"contant", &Service::contant}, {"treintaxi", &Service::treintaxi}, {"km1", &Service::km1},
                    {"km2", &Service::km2}, {"km3", &Service::km3}, {"tol1", &Service::tol1},
                    {"tol2", &Service::tol2}, {"tanken", &Service::tanken}, {"regio", &Service::regio}};
                for (const F &f : fields)
                    if (name == QLatin1String(f.n)) {
                        QString &target = service->*f.f;
                        const QString v = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                        if (target.isEmpty())
                            target = v;
                    }
            }
        } else if (xml.isEndElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("pauze"))
                pause = nullptr;
            else if (name == QLatin1String("tijd"))
                block = nullptr;
            else if (name == QLatin1String("tijden") && service && !timesSeen)
                service->emptyTimes = true;
            else if (name == QLatin1String("dienst"))
                service = nullptr;
        }
    }
    if (xml.hasError())
        throw ImportError(QStringLiteral("Ongeldig XML pakket: %1").arg(xml.errorString()));
    return services;
}

ShiftProcessor::ShiftProcessor(platform::Db &db, int company, ImportOptions options, QMap<int, int> translations,
                               ReverseGeocoder geocoder, ImportLog &log)
    : m_db(db), m_company(company), m_options(options), m_translations(std::move(translations)),
      m_geocoder(std::move(geocoder)), m_log(log)
{
}

bool ShiftProcessor::processPackage(const QString &package, const QString &fileName)
{
    const QList<Service> services = parsePackage(package);
    // The server comes from the file's own name, so a file is booked under the server it
    // was fetched from, whatever this dialog downloaded last.
    const int server = serverOfFile(fileName);
    platform::Transaction tx(m_db);
    bool success = true;
    for (qsizetype i = 0; i < services.size(); ++i) {
        bool laterEmpty = false;
        for (qsizetype j = i; j < services.size(); ++j)
            laterEmpty = laterEmpty || services[j].emptyTimes;
        success = processService(services[i], laterEmpty, server, fileName) && success;
    }
    tx.commit();
    return success;
}

bool ShiftProcessor::processService(const Service &s, bool laterEmptyTimes, int server, const QString &fileName)
{
    m_log.status = QStringLiteral("Verwerking dienstgegevens ritstaat ") + s.ritstaat;
    bool safe = true;

    int n = toInt(s.wagennr, "wagennr");
    if (m_translations.contains(n))
        n = m_translations.value(n);
    struct { int id = 0, company = 0; QString type; } vehicle;
    {
        QSqlQuery q = m_db.read(QStringLiteral("select wag_id, wag_bdr_id, wag_type from wagens where wag_actief = 1"
                                               " and wag_kavri = :n and wag_bdr_id = :c"),
                                {{QStringLiteral(":n"), n}, {QStringLiteral(":c"), m_company}});
        if (q.next()) {
            vehicle.id = q.value(0).toInt();
            vehicle.company = q.value(1).toInt();
            vehicle.type = q.value(2).toString();
        }
    }
    if (!vehicle.id) {
        m_log.cfLog << QStringLiteral("Wagen %1 bestaat niet").arg(n);
        m_log.logboek << QStringLiteral("Fout: wagen %1 bestaat niet %2").arg(n).arg(fileName);
        safe = false;
    }
    if (laterEmptyTimes) {
        m_log.cfLog << QStringLiteral("Geen tijden gevonden");
        m_log.logboek << QStringLiteral("Geen tijden gevonden in ") + fileName;
        safe = false;
    }

    int driver = 0;
    {
        // Without a BSN in the service there is nothing to search by: an empty number would
        // match whichever driver has none recorded.
        const QString bsn = s.BSN.size() < 10 ? s.BSN.trimmed() : s.BSN.mid(1, 9);
        const bool byBsn = m_options.useBsn;
        const QString value = byBsn ? bsn : s.chauffeur.trimmed();
        if (!value.isEmpty())
            driver = m_db.scalar(QStringLiteral("select chf_id from chauffeurs where chf_actief = 1 and chf_bdr_id = :c and %1 = :v"
                                                " order by chf_id")
                                     .arg(byBsn ? QStringLiteral("chf_bsn") : QStringLiteral("chf_pasnummer")),
                                 {{QStringLiteral(":c"), m_company}, {QStringLiteral(":v"), value}})
                         .toInt();
    }
    if (!driver) {
        m_log.cfLog << QStringLiteral("Chauffeur ") + s.chauffeur + QStringLiteral(" bestaat niet");
        m_log.logboek << QStringLiteral("Fout: chauffeur ") + s.chauffeur + QStringLiteral(" bestaat niet ") + fileName;
        safe = false;
    }

    m_log.log << QStringLiteral("Ritstaat: ") + s.ritstaat << QStringLiteral("Wagen: ") + s.wagennr
              << QStringLiteral("Chaufeur: ") + s.chauffeur << QStringLiteral("Kenteken: ") + s.kenteken
              << QStringLiteral("Contant: ") + s.contant << QStringLiteral("Treintaxi: ") + s.treintaxi
              << QStringLiteral("Klant KM wmo: ") + s.km1 << QStringLiteral("Klant KM buitengebied: ") + s.km2
              << QStringLiteral("Overige KM: ") + s.km3 << QStringLiteral("Bezet door tol: ") + s.tol1
              << QStringLiteral("Onbezet door tol: ") + s.tol2 << QStringLiteral("Brandstof: ") + s.tanken;

    const QString sheetKey = key(server, s.ritstaat);
    // The sheets this service made before: a later package updates them block by block.
    QList<int> existing;
    {
        QSqlQuery q = m_db.read(QStringLiteral("select lsn_id from ritstaten where lsn_omschrijving = :k and lsn_bdr_id = :c"
                                               " order by lsn_id"),
                                {{QStringLiteral(":k"), sheetKey}, {QStringLiteral(":c"), m_company}});
        while (q.next())
            existing.append(q.value(0).toInt());
    }
    const int liters = toInt(s.tanken, "tanken");
    bool fuelPending = safe && liters > 0;
    const RegionServer region = server == 1 || server == 2 ? regionServer(m_db, m_company, server) : RegionServer{};

    m_log.log << QStringLiteral("---- TIJDEN -----");
    for (qsizetype b = 0; b < s.tijden.size(); ++b) {
        const TimeBlock &t = s.tijden[b];
        m_log.log << QStringLiteral("Starttijd: ") + t.start_tijd << QStringLiteral("KM aanvang: ") + t.start_km
                  << QStringLiteral("LAT aanvang: ") + t.start_lat << QStringLiteral("LONG aanvang: ") + t.start_lon
                  << QStringLiteral("Eindtijd: ") + t.eind_tijd << QStringLiteral("KM einde: ") + t.eind_km
                  << QStringLiteral("LAT einde: ") + t.eind_lat << QStringLiteral("LONG einde: ") + t.eind_lon
                  << QStringLiteral("Regio: ") + s.regio;
        const QDateTime start = blockTime(t.start_tijd), end = blockTime(t.eind_tijd);
        const double kmStart = toInt(t.start_km, "start_km") / 1000.0, kmEnd = toInt(t.eind_km, "eind_km") / 1000.0;
        int lsnId = 0;
        if (safe) {
            if (fuelPending) {
                m_db.exec(QStringLiteral("insert into brandstof (bra_wag_id, bra_chf_id, bra_liters, bra_bedrag, bra_bdr_id,"
                                         " bra_datum, bra_odometer_vorig, bra_odometer_huidig)"
                                         " values (:w, :d, :l, 0, :c, :t, :v, :h)"),
                          {{QStringLiteral(":w"), vehicle.id}, {QStringLiteral(":d"), driver}, {QStringLiteral(":l"), liters},
                           {QStringLiteral(":c"), vehicle.company}, {QStringLiteral(":t"), start},
                           {QStringLiteral(":v"), kmStart}, {QStringLiteral(":h"), kmEnd}});
                fuelPending = false;
            }
            const QVariantMap values{{QStringLiteral("lsn_bdr_id"), vehicle.company},
                                     {QStringLiteral("lsn_chf_id"), driver},
                                     {QStringLiteral("lsn_wag_id"), vehicle.id},
                                     {QStringLiteral("lsn_actie"), QStringLiteral("E")},
                                     {QStringLiteral("lsn_tijd_stempel"), 0},
                                     {QStringLiteral("lsn_zorg"), 1},
                                     {QStringLiteral("lsn_status"), 1},
                                     {QStringLiteral("lsn_omschrijving"), sheetKey},
                                     {QStringLiteral("lsn_treintaxi"), toInt(s.treintaxi, "treintaxi")},
                                     {QStringLiteral("lsn_xml_km1"), toDecimal(s.km1, "km1")},
                                     {QStringLiteral("lsn_xml_km2"), toDecimal(s.km2, "km2")},
                                     {QStringLiteral("lsn_xml_km3"), toDecimal(s.km3, "km3")},
                                     {QStringLiteral("lsn_xml_tol1"), toInt(s.tol1, "tol1")},
                                     {QStringLiteral("lsn_xml_tol2"), toInt(s.tol2, "tol2")},
                                     {QStringLiteral("lsn_kilometerstand_aanvang"), kmStart},
                                     {QStringLiteral("lsn_kilometerstand_einde"), kmEnd},
                                     {QStringLiteral("lsn_aanvang"), start},
                                     {QStringLiteral("lsn_einde"), end}};
            // Each time block keeps a sheet of its own, so its ride and pauses land on it.
            // The column names are this function's own; only the values come from the file.
            QStringList columns, sets, marks;
            QVariantMap binds;
            for (auto it = values.begin(); it != values.end(); ++it) {
                columns << it.key();
                marks << QLatin1Char(':') + it.key();
                sets << it.key() + QStringLiteral(" = :") + it.key();
                binds.insert(QLatin1Char(':') + it.key(), it.value());
            }
            if (b < existing.size()) {
                lsnId = existing[b];
                binds.insert(QStringLiteral(":id"), lsnId);
                m_db.exec(QStringLiteral("update ritstaten set ") + sets.join(QStringLiteral(", ")) +
                              QStringLiteral(" where lsn_id = :id"),
                          binds);
            } else {
                lsnId = int(m_db.insert(QStringLiteral("insert into ritstaten (") + columns.join(QStringLiteral(", ")) +
                                            QStringLiteral(") values (") + marks.join(QStringLiteral(", ")) +
                                            QStringLiteral(") returning lsn_id"),
                                        binds));
            }
            m_log.log << QStringLiteral("---- PAUZES ----- voor ritstaat %1").arg(lsnId);

            const Address from = m_geocoder ? m_geocoder(pointed(t.start_lat) + QLatin1Char(',') + pointed(t.start_lon)) : Address{};
            const Address to = m_geocoder ? m_geocoder(pointed(t.eind_lat) + QLatin1Char(',') + pointed(t.eind_lon)) : Address{};
            m_db.exec(
                QStringLiteral(
                    "insert into planning (pla_eigenaar, pla_extern_kostenplaats, pla_bdr_id, pla_datum, pla_tijdstip,"
                    " pla_tijdstip_locatie, pla_oph_latitude, pla_oph_longitude, pla_best_latitude, pla_best_longitude,"
                    " pla_ophstraat, pla_ophnummer, pla_ophpostcode, pla_ophstad, pla_besstraat, pla_bestnummer,"
                    " pla_bestpostcode, pla_beststad, pla_opmerking, pla_naam_reiziger, pla_soortwagen, pla_soortrit,"
                    " pla_filter, pla_status, pla_wagen, pla_lsn, pla_bedrag, pla_km_sqr, pla_minuten,"
                    " pla_tarief_bedrijf, pla_reiziger, pla_rc)"
                    " values ('000', :regio, :c, :start, :start, :end, :olat, :olon, :blat, :blon, :os, :on, :op, :oc,"
                    " :bs, :bn, :bp, :bc, :opm, :naam, :soort, 'S', :filter, 'V', :wagen, :lsn, :bedrag, :km, :min,"
                    " :tarief, :reiziger, 0)"),
                {{QStringLiteral(":regio"), s.regio.left(20)},
                 {QStringLiteral(":c"), vehicle.company},
                 {QStringLiteral(":start"), start},
                 {QStringLiteral(":end"), end},
                 {QStringLiteral(":olat"), toDecimal(t.start_lat, "start_lat")},
                 {QStringLiteral(":olon"), toDecimal(t.start_lon, "start_lon")},
                 {QStringLiteral(":blat"), toDecimal(t.eind_lat, "eind_lat")},
                 {QStringLiteral(":blon"), toDecimal(t.eind_lon, "eind_lon")},
                 {QStringLiteral(":os"), from.street.left(40)},
                 {QStringLiteral(":on"), from.number.left(10)},
                 {QStringLiteral(":op"), from.postcode.left(10)},
                 {QStringLiteral(":oc"), from.city.left(40)},
                 {QStringLiteral(":bs"), to.street.left(40)},
                 {QStringLiteral(":bn"), to.number.left(10)},
                 {QStringLiteral(":bp"), to.postcode.left(10)},
                 {QStringLiteral(":bc"), to.city.left(40)},
                 {QStringLiteral(":opm"), (QStringLiteral("XML-") + s.regio).left(50)},
                 {QStringLiteral(":naam"), fileName.left(50)},
                 {QStringLiteral(":soort"), vehicle.type.left(1)},
                 {QStringLiteral(":filter"), QString::number(server)},
                 {QStringLiteral(":wagen"), vehicle.id},
                 {QStringLiteral(":lsn"), lsnId},
                 {QStringLiteral(":bedrag"), toInt(s.contant, "contant") / 100.0},
                 {QStringLiteral(":km"), kmEnd - kmStart},
                 {QStringLiteral(":min"), int(start.secsTo(end) / 60)},
                 {QStringLiteral(":tarief"), region.tariff},
                 {QStringLiteral(":reiziger"), region.debtor}});
        }
        for (const Pause &p : t.pauzes) {
            m_log.log << QStringLiteral("Starttijd: ") + p.start << QStringLiteral("Eindtijd: ") + p.einde;
            if (!safe)
                continue;
            try {
                platform::Transaction pauseScope(m_db);
                m_db.exec(QStringLiteral("insert into pauzes (pau_lsn_id, pau_start, pau_einde) values (:l, :s, :e)"),
                          {{QStringLiteral(":l"), lsnId}, {QStringLiteral(":s"), blockTime(p.start)},
                           {QStringLiteral(":e"), blockTime(p.einde)}});
                pauseScope.commit();
            } catch (const std::exception &e) {
                m_log.logboek << QStringLiteral("Fout: ") + QString::fromUtf8(e.what()) + QStringLiteral(" in ") + fileName;
                safe = false;
            }
        }
        m_log.log << QStringLiteral("---- EINDE PAUZES -----");
        if (lsnId)   // BIJWERKENLSN: the sheet's totals follow its ride and pauses
            platform::callProcedure(m_db, QStringLiteral("BIJWERKENLSN"),
                                    {{QStringLiteral("lsn_id"), lsnId}, {QStringLiteral("lsn_bdr_id"), vehicle.company}});
    }
    m_log.log << QStringLiteral("---- EINDE TIJDEN -----");
    return safe;
}

void ShiftProcessor::processFile(const QString &path, const Folders &folders)
{
    const QString name = QFileInfo(path).fileName();
    QString text;
    try {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw ImportError(f.errorString());
        text = QString::fromUtf8(f.readAll());
        f.close();
        const QString copy = QDir(folders.errors).filePath(name);
        QFile::remove(copy);
        if (!QFile::copy(path, copy))
            throw ImportError(QStringLiteral("kopie in ERRORS mislukt"));
        QFile::remove(path);
    } catch (const std::exception &e) {
        m_log.logboek << QStringLiteral("Fout: ") + QString::fromUtf8(e.what()) + QStringLiteral(" in ") + name;
        return;
    }
    if (!text.contains(QLatin1String("<diensten>")) || !text.contains(QLatin1String("</diensten>"))) {
        m_log.status = QStringLiteral("Ongeldig pakket record ontvangen - ") + name;
        return;
    }
    bool incomplete = false;
    const QStringList packages = splitPackages(text, &incomplete);
    bool all = !packages.isEmpty();
    for (const QString &package : packages) {
        bool ok = false;
        try {
            ok = processPackage(package, name);
        } catch (const std::exception &e) {
            m_log.logboek << QStringLiteral("Fout: ") + QString::fromUtf8(e.what()) + QStringLiteral(" in ") + name;
        }
        m_log.status = ok ? QStringLiteral("Verwerking dienstgegevens ") + name
                          : QStringLiteral("Verwerking dienstgegevens is mislukt");
        all = all && ok;
    }
    if (incomplete) {
        m_log.status = QStringLiteral("Ongeldig pakket record ontvangen - ") + name;
        all = false;
    }
    // The copy is the only place the failed data is kept, so it goes only when nothing failed.
    if (all)
        QFile::remove(QDir(folders.errors).filePath(name));
}

void ShiftProcessor::processIncoming(const Folders &folders, const std::function<void()> &between)
{
    folders.create();
    const QFileInfoList files =
        QDir(folders.incoming).entryInfoList({QStringLiteral("*.XML"), QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QFileInfo &f : files) {
        processFile(f.absoluteFilePath(), folders);
        if (between)
            between();
    }
}

} // namespace vehiclecomm::shiftimport
