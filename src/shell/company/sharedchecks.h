#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace platform { class Db; }

namespace shell {

// True only when the booking period of the date's month exists for the company and is open.
bool CheckPeriode(platform::Db &db, int company, const QDate &Datum);

// The same for the active company.
bool CheckPeriode(const QDateTime &Datum);

// Whether the company has a booking period (open or closed) for the date's month.
bool periodExists(platform::Db &db, int company, const QDate &date);

// The task-event file for an outside ride-ordering party.
struct PznSettings {
    bool PZNXML = false;       // "Ritacties voor PZN ritten verzenden via XML"
    QString PZNFolder;         // "Locatie XML uitgaande berichten"
    bool PZNBackup = false;    // "Backup maken van de verzonden bestanden"
    QString programFolder;
};

// The file's text in ISO 8859-1, one element per line; values are escaped.
QByteArray taskEventXml(const QString &trip, const QString &code, const QString &wagen, const QString &lat,
                        const QString &lon, const QDateTime &now);
// "Kavri_" + code + "_" + trip + "_" + seconds, month, seconds + ".xml"; characters that could
// leave the folder are replaced by "_".
QString taskEventFileName(const QString &code, const QString &trip, const QDateTime &now);

class TaskEventFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the task-event file when PZNXML is on (and its backup when PZNBackup is on);
// does nothing otherwise. A missing outgoing folder throws TaskEventFileError. Returns
// whether a file was written.
bool StatusXMLPZN(const PznSettings &settings, const QString &trip, const QString &code, const QString &wagen,
                  const QString &lat, const QString &lon, const QDateTime &now = QDateTime::currentDateTime());

// The same with the workstation's settings.
bool StatusXMLPZN(const QString &trip, const QString &code, const QString &wagen, const QString &lat,
                  const QString &lon);

// Where each line of a printed list goes: the page (from 0) and the vertical position.
// A line that would start at or beyond the page height starts a new page at the top.
struct PrintedLine {
    int page = 0;
    int y = 0;
};
QList<PrintedLine> printLayout(int lineCount, int lineHeight, int pageHeight);

} // namespace shell
