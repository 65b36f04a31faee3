#pragma once

// The vehicles' pre-planning (`voorplanningwagens`): planned blocks of a vehicle with its
// driver, activity, colour, picture and two pauses. The table has no company column: a block
// belongs to the company of its vehicle, and every read and write here goes through the
// company's vehicles.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform { class Db; }

namespace fleet::preplan {

// One block, by its columns.
struct Block {
    int vpw_id = 0;
    int vpw_wag_id = 0;
    QDateTime vpw_aanvang, vpw_einde;
    int vpw_opdrachtgever = 0, vpw_chauffeur = 0, vpw_stalling_vertrek = 0, vpw_stalling_einde = 0;
    int vpw_ritnummer = 0, vpw_tarief = 0;
    QString vpw_omschrijving, vpw_toelichting;
    int vpw_dienstsoort = 0, vpw_subcentrale = 0;
    QString vpw_soortvervoer = QStringLiteral("P");
    int vpw_weeknummer = 0;
    int vpw_kleur = 65535;
    int vpw_afbeelding = 0;
    QString vpw_referentie;
    int vpw_rooster = 0, vpw_werktijden = 0, vpw_groepsvervoer = 0;
    int vpw_pauze = 0;
    QDateTime vpw_aanvang_pauze, vpw_einde_pauze;
    int vpw_ritstaat = 0;
    QDateTime vpw_aanvang_ori, vpw_einde_ori;
    QDateTime vpw_aanvang_pauze_2, vpw_einde_pauze_2;
    int vpw_pauze_2 = 0;
    int vpw_ntr = 0, vpw_ntr_ontkoppeld = 0;

    QVariantMap toMap() const;
    static Block fromMap(const QVariantMap &row);
};

// The picture a block of a sick driver or a driver's interruption shows.
inline constexpr int kWarningPicture = 5;
// A colour value as stored (blue, green, red bytes from high to low) and back.
QColor colourOf(int value);
int colourValue(const QColor &colour);

// A new block on a day: 08:00 to 17:00 with both pauses on the same times, no driver,
// vehicle or activity, transport form "P", yellow.
Block newBlock(const QDate &day);

// What the save of the editor refuses, in the order it checks; nothing when the block may be
// stored. Equal times pass.
std::optional<QString> checkBlock(const Block &block);

// ---- the board ------------------------------------------------------------------------------
struct BoardFilter {
    int chauffeur = 0;      // chf_id, 0 all
    int wagen = 0;          // wag_id, 0 all
    QString wagensoort;     // wag_type, empty all
    int sub = 0;            // wag_subcentrale, 0 all
    bool zieken = false;    // only blocks of drivers reported sick
};

struct BoardRow {
    Block block;
    QString wag_kenteken, wag_zoeker;
    int wag_kavri = 0;
    bool hasDriver = false;   // the block's driver was found
    int chf_isziek = 0;
    QString chf_zoeknaam;
    int obc = 0;              // the driver's interruption at the block's start; 0 none
    QString obc_reden;
};
// The blocks of the company's active vehicles from a day on, by fleet number and start.
QList<BoardRow> boardRows(platform::Db &db, int company, const BoardFilter &filter, const QDate &from);

// How the board draws a block.
struct BarLook {
    QColor captionTo;   // the caption background runs from white into this colour
    QColor colour;      // the bar runs from white into this colour
    int picture = 0;
    bool flashing = false;
    QString caption;
};
BarLook barLook(const BoardRow &row, bool flashOnProblem);

// ---- changes --------------------------------------------------------------------------------
// The company's block; nothing when it is not there (or its vehicle is another company's).
std::optional<Block> readBlock(platform::Db &db, int company, int vpwId);
// Stores a new block (vpw_id 0: the original times are its times now) or a changed one (its
// original times stay); its key, 0 when the vehicle is not an active vehicle of the company or
// the block is no longer there.
int storeBlock(platform::Db &db, int company, const Block &block);
// Appends the block as it stands (the caller checked its vehicle); its key.
int insertBlock(platform::Db &db, const Block &block);
// A block dragged on the board: new times written only while the block still has the times
// the board showed. The refusal when it changed meanwhile or is gone.
std::optional<QString> moveBlock(platform::Db &db, int company, int vpwId, const QDateTime &shownStart,
                                 const QDateTime &shownEnd, const QDateTime &start, const QDateTime &end);
QString blockChangedElsewhere();
// "Kopieer" / "Kopieer 1+": a copy on the same day or one day later (every time moved), linked
// to no roster, trip sheet or noted ride; its key, 0 when the block is gone.
int copyBlock(platform::Db &db, int company, int vpwId, bool nextDay);
void deleteBlock(platform::Db &db, int company, int vpwId);
// The period of the period actions: blocks starting on or after `start` 00:00 and ending on or
// before the day after `end`, 00:00.
struct Period {
    QDate start, end;
    QDateTime from() const { return QDateTime(start, QTime(0, 0)); }
    QDateTime until() const { return QDateTime(end.addDays(1), QTime(0, 0)); }
};
// "Verwijder planning": the blocks of the period of the company's vehicles; how many.
int deletePeriod(platform::Db &db, int company, const Period &period);
// "VERVANG CHAUFFEUR": the period's blocks of one driver go to another, whose name becomes
// their remark; how many.
int replaceDriver(platform::Db &db, int company, const Period &period, int from, int to);
// "VERVANG WAGEN": the period's blocks of one vehicle go to another of the company; how many.
int replaceVehicle(platform::Db &db, int company, const Period &period, int from, int to);

// "MAANDOVERZICHT": the first and last day of the day's month.
Period monthOf(const QDate &day);
// The question texts of the period actions ("dd-mm-yyyy").
QString periodText(const Period &period);

} // namespace fleet::preplan
