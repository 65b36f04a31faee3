#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace platform { class Db; }

namespace vehiclecomm::shiftimport {

// One of the two regional servers of the company's constants (1 = A, 2 = B).
struct RegionServer {
    int number = 0;
    QString url, login, password;
    int debtor = 0, tariff = 0;
};
RegionServer regionServer(platform::Db &db, int company, int number);

// The switches of the dialog, kept between openings in ZVXMLBSA.xml.
struct ImportOptions {
    bool secure = false;    // "Beveiligde verbinding gebruiken (inloggen verplicht)"
    bool backup = true;     // "Backup maken van inkomende bestanden"
    bool process = false;   // "Inkomende pakketten verwerken"
    bool useBsn = true;     // "Gebruik BSN nummer om chauffeur te zoeken"
};
ImportOptions loadOptions(const QString &file);
void saveOptions(const QString &file, const ImportOptions &options);

// The translation of received vehicle numbers into own ones (XMLTRANSLATE.TXT, "a=b" lines).
QList<QPair<QString, QString>> loadTranslations(const QString &file);
void saveTranslations(const QString &file, const QList<QPair<QString, QString>> &pairs);

// The working folders under the program folder: ZVXMLBS and its XML, ZORVAN and ERRORS.
struct Folders {
    QString root, backup, incoming, errors;
    explicit Folders(const QString &programFolder);
    void create() const;
};

// "IN_" + server + "_" + the time as YYMMDDHHNNSSMS + ".XML".
QString incomingFileName(int server, const QDateTime &at);
// The server a file came from, by its name (IN_1_ or IN_2_); 0 when the name says none.
int serverOfFile(const QString &fileName);

class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// Fetches the server's latest data with basic authentication and stores it as an incoming
// file (and a backup when asked). Gives the text; throws ImportError on a transport, HTTP or
// authentication failure, and then writes nothing.
QString download(const RegionServer &server, const ImportOptions &options, const Folders &folders,
                 QString *storedAs = nullptr);

// One pause, time block and service of a package as the region sends them.
struct Pause { QString start, einde; };
struct TimeBlock {
    QString start_tijd, eind_tijd, start_km, eind_km, start_lat, start_lon, eind_lat, eind_lon;
    QList<Pause> pauzes;
};
struct Service {
    QString ritstaat, wagennr, BSN, chauffeur, kenteken, contant, treintaxi, km1, km2, km3, tol1, tol2,
        tanken, regio;
    bool emptyTimes = false;   // "<tijden></tijden>"
    QList<TimeBlock> tijden;
};
// Reads one package ("<diensten>...</diensten>"); throws ImportError when it is not well formed.
QList<Service> parsePackage(const QString &package);
// Splits a file's text into its packages; `incomplete` is set when an opening tag is left
// without its closing tag.
QStringList splitPackages(const QString &text, bool *incomplete);
// "yyyyMMddHHmm" to a moment; throws ImportError for anything else.
QDateTime blockTime(const QString &twelveDigits);

// An address found for a position text "lat,lng".
struct Address { QString street, number, postcode, city; };
using ReverseGeocoder = std::function<Address(const QString &position)>;

// What the processing tells the dialog.
struct ImportLog {
    QStringList log;       // LOG: the package's values as processed
    QStringList cfLog;     // CFLog: short error lines
    QStringList logboek;   // Logboek: error lines with the file name
    QString status;        // the status panel
};

// Turns the packages of the incoming files into trip sheets, rides, pauses and fill-ups of
// the active company. Each package is written in one transaction.
class ShiftProcessor {
public:
    ShiftProcessor(platform::Db &db, int company, ImportOptions options, QMap<int, int> translations,
                   ReverseGeocoder geocoder, ImportLog &log);

    // One package of a file; true when every service of it was stored.
    bool processPackage(const QString &package, const QString &fileName);
    // One incoming file: copied to ERRORS, removed from the incoming folder, its packages
    // processed; the copy goes only when every package succeeded.
    void processFile(const QString &path, const Folders &folders);
    // Every incoming file, in the order the folder lists them.
    void processIncoming(const Folders &folders, const std::function<void()> &between = {});

private:
    bool processService(const Service &s, bool laterEmptyTimes, int server, const QString &fileName);

    platform::Db &m_db;
    int m_company;
    ImportOptions m_options;
    QMap<int, int> m_translations;
    ReverseGeocoder m_geocoder;
    ImportLog &m_log;
};

} // namespace vehiclecomm::shiftimport
