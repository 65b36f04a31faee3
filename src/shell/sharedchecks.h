#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class QWebEngineView;

namespace platform { class Db; }

namespace shell {

// Books driver points for a ride (`ChauffeursPunten`). False when the row could not be
// written; the error has then gone to the application's exception handler.
bool PuntenSaldo(platform::Db &db, int rit, int punten, int chauffeur, const QString &omschrijving);

// True when the driver exists and has contract type 2.
bool MupperControle(platform::Db &db, int Nummer);

// The traveller's indications and then his aids, alphabetically, one per line, headed by
// "Indicaties / kenmerken reiziger:"; empty when he has neither.
QString CheckKenmerkenPerReiziger(platform::Db &db, int reiziger);

// The vehicle's fleet number, or "Onbekende wagen".
QString ZoekWagen(platform::Db &db, const QString &y);

// Recomputes the staff signals (PROC_SIGNALEN) between two pop-ups; the second one shows
// also when the procedure failed, whose error is then passed on.
void SignalenPersoneel(platform::Db &db, const std::function<void(const QString &kop, const QString &bericht)> &popup);

// The parts of the main window that logging out and in switch.
struct MainWindowSwitches {
    QLabel *LaatsteBericht = nullptr;
    QWebEngineView *Startbrowser = nullptr;
    QToolBar *Hoofdschermknoppenbalk = nullptr;
    QPlainTextEdit *myLog = nullptr;
    QList<QAction *> beheerActions;   // actConstanten, actKwaliteitsnormen, actBedrijf, Portaalinstellingen1
    QAction *actSysteemscripts = nullptr;
    QMenu *Beheer = nullptr;
    QList<QMenu *> mainMenus;          // "&Stamgegevens" ... "&Verhuur"
    QMenu *Datacommunicatie = nullptr;
};
void Uitschakelen(const MainWindowSwitches &w);
void Inschakelen(const MainWindowSwitches &w, bool ingelogd);

// True only when the booking period of the date's month exists for the company and is open.
bool CheckPeriode(platform::Db &db, int company, const QDate &Datum);

// The Luhn sum of a card number typed with or without spaces: digits from the right,
// every second one doubled and a two-digit double counted as the sum of its digits.
// A number passes when the sum is a multiple of 10.
int CalCulateLuhn(const QString &CCNo);
bool CheckLuhn(const QString &CCNo);      // the complete test; spaces are not removed
bool CBnum_Verif(const QString &Numero);  // the same test, for at least one character

// Hexadecimal helpers. HexToAsc and MasterHexToInt throw ConversionError on a character
// that is no hexadecimal digit ("Geen HEX waarde" for MasterHexToInt).
QString HexToAsc(const QString &strData);
QString MasterStringToHex(const QString &S);
int MasterHexToInt(const QString &s);
int MasterT2_SYS_HEX2DEC(const QString &Hex);
QString MasterT2_SYS_HEX2STR(const QString &str);

// True when the system's default locale (not the user's) writes "." as decimal separator.
bool DecimalIsPunt();

// Shows generated HTML in an embedded browser.
void loadStringHtml(QWebEngineView *WebBrowser, const QString &HTMLCode);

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

// Where each line of a printed list goes: the page (from 0) and the vertical position.
// A line that would start at or beyond the page height starts a new page at the top.
struct PrintedLine {
    int page = 0;
    int y = 0;
};
QList<PrintedLine> printLayout(int lineCount, int lineHeight, int pageHeight);

// Prints the lines on the default printer in one job.
void PrintTStrings(const QStringList &Lst);

} // namespace shell
