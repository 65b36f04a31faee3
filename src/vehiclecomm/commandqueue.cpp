#include "commandqueue.h"

#include <platform/db.h>

#include <QStringList>

namespace vehiclecomm {

namespace {

QVariant opt(const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)); }
QVariant opt(const std::optional<QString> &v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::QString)); }
QVariant opt(const std::optional<QDateTime> &v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::QDateTime));
}

} // namespace

QDateTime notProcessed() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

qint64 queueCommand(platform::Db &db, const CommandRow &r)
{
    return db.insert(
        QStringLiteral("insert into berichtenbox (bbo_datum, bbo_soort, bbo_bdr_id, bbo_wag_id, bbo_verwerkt,"
                       " bbo_pakket, bbo_verwerking, bbo_pla_id, bbo_actie, bbo_activitycode, bbo_starttime,"
                       " bbo_endtime, bbo_comment, bbo_secorcode, bbo_canceled, bbo_waarde_1, bbo_waarde_2,"
                       " bbo_waarde_3) values (:datum, :soort, :bdr, :wag, :verwerkt, :pakket, :verwerking, :pla,"
                       " :actie, :activity, :start, :end, :comment, :secor, :canceled, :w1, :w2, :w3)"
                       " returning bbo_id"),
        {{QStringLiteral(":datum"), r.bbo_datum.isValid() ? r.bbo_datum : QDateTime::currentDateTime()},
         {QStringLiteral(":soort"), r.bbo_soort},
         {QStringLiteral(":bdr"), r.bbo_bdr_id},
         {QStringLiteral(":wag"), r.bbo_wag_id},
         {QStringLiteral(":verwerkt"), opt(r.bbo_verwerkt)},
         {QStringLiteral(":pakket"), opt(r.bbo_pakket)},
         {QStringLiteral(":verwerking"), notProcessed()},
         {QStringLiteral(":pla"), r.bbo_pla_id},
         {QStringLiteral(":actie"), r.bbo_actie},
         {QStringLiteral(":activity"), opt(r.bbo_activitycode)},
         {QStringLiteral(":start"), opt(r.bbo_starttime)},
         {QStringLiteral(":end"), opt(r.bbo_endtime)},
         {QStringLiteral(":comment"), opt(r.bbo_comment)},
         {QStringLiteral(":secor"), opt(r.bbo_secorcode)},
         {QStringLiteral(":canceled"), opt(r.bbo_canceled)},
         {QStringLiteral(":w1"), opt(r.bbo_waarde_1)},
         {QStringLiteral(":w2"), opt(r.bbo_waarde_2)},
         {QStringLiteral(":w3"), opt(r.bbo_waarde_3)}});
}

qint64 queueSubcentralStatus(platform::Db &db, int ride, int subcentral, int type)
{
    return db.insert(QStringLiteral("insert into subcentralestatus (sus_pla_id, sus_sub_id, sus_status, sus_type,"
                                    " sus_datum_invoer) values (:r, :s, 0, :t, :now) returning sus_id"),
                     {{QStringLiteral(":r"), ride}, {QStringLiteral(":s"), subcentral}, {QStringLiteral(":t"), type},
                      {QStringLiteral(":now"), QDateTime::currentDateTime()}});
}

int assignmentQueueKind(int k)
{
    switch (k) {
    case kind::AndroidApp:
    case kind::AppleApp:
        return kind::AppleApp;
    case kind::BoardComputer: case kind::GoBox: case kind::Qim: case kind::CabmanCs: case kind::Tim:
    case kind::Next: case kind::Dc50: case kind::QGate: case kind::Mobitab: case kind::Connect:
    case kind::RbsLink:
        return k;
    default:
        return 0;
    }
}

bool removesRideOnUndo(int k, bool route)
{
    switch (k) {
    case kind::BoardComputer: case kind::GoBox: case kind::Qim: case kind::CabmanCs: case kind::Tim:
    case kind::Next: case kind::Dc50: case kind::QGate: case kind::Mobitab: case kind::Connect:
        return true;
    case kind::RbsLink:
        return !route;
    default:
        return false;
    }
}

CommandRow textCommand(int company, int wagDatId, int wagId, const QString &text)
{
    CommandRow r;
    r.bbo_bdr_id = company;
    r.bbo_soort = wagDatId;
    r.bbo_wag_id = wagId;
    r.bbo_pla_id = 0;
    r.bbo_actie = action::Text;
    r.bbo_pakket = text;
    return r;
}

QStringList pauseLocations()
{
    return {QStringLiteral("Thuis"), QStringLiteral("Zaak"), QStringLiteral("Huidige locatie"),
            QStringLiteral("Anders")};
}

CommandRow pauseCommand(const PauseRequest &p)
{
    CommandRow r;
    r.bbo_bdr_id = p.company;
    r.bbo_soort = p.wagDatId;
    r.bbo_wag_id = p.wagId;
    r.bbo_pla_id = 0;
    r.bbo_actie = action::Pause;
    r.bbo_verwerkt = 0;
    r.bbo_pakket = QString();
    r.bbo_starttime = p.start;
    r.bbo_endtime = p.end;
    r.bbo_comment = p.remark;
    r.bbo_secorcode = p.location;
    r.bbo_canceled = 0;
    r.bbo_waarde_1 = p.minutes;
    r.bbo_waarde_2 = 0;
    r.bbo_waarde_3 = 0;
    return r;
}

const QList<Activity> &activities()
{
    // The codes 7 and 10 are not used by the vehicles' activity lists.
    static const QList<Activity> list = {
        {QStringLiteral("Leeg terug"), 1},        {QStringLiteral("Klant zoeken"), 2},
        {QStringLiteral("Onbeladen rit"), 3},     {QStringLiteral("Standplaats / eerste klant"), 4},
        {QStringLiteral("Van thuis naar bedrijf"), 5}, {QStringLiteral("Tanken"), 6},
        {QStringLiteral("Autowassen"), 8},        {QStringLiteral("Onderhoud"), 9},
        {QStringLiteral("Diverse taxigerelateerd"), 11}, {QStringLiteral("Pakket"), 12},
        {QStringLiteral("Trouw / Rouw"), 13},     {QStringLiteral("Zakelijk"), 14},
        {QStringLiteral("Prive"), 15}};
    return list;
}

std::optional<CommandRow> activityCommand(int company, int wagDatId, int wagId, int index, const QDateTime &from,
                                          const QDateTime &to)
{
    if (index < 0 || index >= activities().size())
        return std::nullopt;
    CommandRow r;
    r.bbo_bdr_id = company;
    r.bbo_soort = wagDatId;
    r.bbo_wag_id = wagId;
    r.bbo_pla_id = 0;
    r.bbo_actie = action::Activity;
    r.bbo_secorcode = 0;
    r.bbo_canceled = 0;
    r.bbo_activitycode = activities().at(index).code;
    r.bbo_comment = activities().at(index).caption;
    r.bbo_starttime = from;
    r.bbo_endtime = to;
    return r;
}

const QList<TerminalCommand> &terminalCommands()
{
    auto c = [](const char *sub, const char *item, const char *input, const char *question, int k, int a,
                bool pause = false) {
        return TerminalCommand{QString::fromUtf8(sub), QString::fromUtf8(item), QString::fromUtf8(input),
                               QString::fromUtf8(question), k, a, pause};
    };
    static const QList<TerminalCommand> list = {
        c("Cabman CS", "Pauzeaanvraag starten", "Pauze starten", "Wenst u 15 minuten pauze te te sturen naar wagen ",
          kind::CabmanCs, action::Pause, true),
        c("Cabman CS", "Pauzeaanvraag weigeren", "Pauzeaanvraag weigeren",
          "Wenst u de pauze aanvraag te weigeren voor wagen ", kind::CabmanCs, action::RefusePause),
        c("Cabman CS", "Pauze accepteren", "Pauze accepteren", "Wenst u de pauze te accepteren voor wagen ",
          kind::CabmanCs, action::Pause),
        c("Cabman CS", "Wis ritten in terminal", "Ritten wissen", "Wenst u de ritten te wissen voor wagen ",
          kind::CabmanCs, action::WipeRides),
        c("Cabman CS", "Geforceerd uitloggen", "Geforceerd uitloggen", "Wenst u geforceerd uit te loggen in wagen ",
          kind::CabmanCs, action::LogOut),
        c("Cabman CS", "Alarm uitschakelen", "Alarm uitschakelen", "Wenst u het alarm uit te schakelen in wagen ",
          kind::CabmanCs, action::AlarmOff),
        c("QIM", "Reset alarm in terminal", "Alarm reset", "Alarm uit schakelen in wagen ", kind::Qim, action::AlarmOff),
        c("QIM", "Reset QIM terminal", "Terminal herstarten", "Wenst u een terminal reset in wagen ", kind::Qim,
          action::Reset),
        c("QIM", "Wis ritten in terminal", "Ritten wissen", "Wenst u de ritten te wissen voor wagen ", kind::Qim,
          action::WipeRides),
        c("QIM", "Geforceerd uitloggen", "Geforceerd uitloggen", "Wenst u uit te loggen in wagen ", kind::Qim,
          action::LogOut),
        c("GoBOX", "Geforceerd uitloggen", "Geforceerd uitloggen", "Wenst u uit te loggen in wagen ", kind::GoBox,
          action::LogOut),
        c("GoBOX", "Bellen naar de centrale", "Bellen naar de centrale", "Bellen naar de centrale afdwingen in wagen ",
          kind::GoBox, action::CallCentral),
        c("GoBOX", "Telefoon ophangen", "Telefoon ophangen", "Ophangen telefoon afdwingen in wagen ", kind::GoBox,
          action::HangUp),
        c("GoBOX", "Vraag kilometerstand", "Vraag kilometerstand", "Kilometerstand opvragen in wagen ", kind::GoBox,
          action::AskOdometer),
    };
    return list;
}

CommandRow terminalCommandRow(const TerminalCommand &command, int company, int wagId, const QDateTime &now)
{
    CommandRow r;
    r.bbo_bdr_id = company;
    r.bbo_soort = command.kind;
    r.bbo_wag_id = wagId;
    r.bbo_pla_id = 0;
    r.bbo_actie = command.action;
    r.bbo_datum = now;
    if (command.pauseRequest) {
        r.bbo_secorcode = 3;
        r.bbo_starttime = now;
        r.bbo_endtime = now.addSecs(15 * 60);
        r.bbo_comment = QString();
        r.bbo_canceled = 0;
    }
    return r;
}

} // namespace vehiclecomm
