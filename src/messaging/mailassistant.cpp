#include "mailassistant.h"

#include <platform/atomicfile.h>
#include <platform/db.h>

#include <QFile>
#include <QSqlQuery>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace messaging {

namespace {

const QString kNode = QStringLiteral("TFAssistent");

QString joinedTrimmed(const SourceRow &r, std::initializer_list<const char *> names)
{
    QStringList parts;
    for (const char *n : names)
        parts << r.text(QLatin1String(n)).trimmed();
    return parts.join(QLatin1Char(' '));
}

} // namespace

AssistantSettings loadAssistantSettings(const QString &file)
{
    AssistantSettings s;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return s;
    QXmlStreamReader x(&f);
    while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("Configuration"))
            continue;
        if (x.name() != kNode) {
            x.skipCurrentElement();
            continue;
        }
        while (x.readNextStartElement()) {
            const QString name = x.name().toString();
            const QString v = x.readElementText();
            const bool on = v == QLatin1String("1");
            if (name == QLatin1String("EmailOntvanger"))
                s.email = v;
            else if (name == QLatin1String("SMSOntvanger"))
                s.sms = v;
            else if (name == QLatin1String("ControleAan"))
                s.on = on;
            else if (name == QLatin1String("ComMethode"))
                s.method = v.toInt() == 1 ? 1 : 0;
            else if (name == QLatin1String("AantalDagen"))
                s.days = std::clamp(v.toInt(), 1, 7);
            else if (name == QLatin1String("chkSelecteer"))
                s.selectKinds = on;
            else if (name == QLatin1String("chkP"))
                s.kindP = on;
            else if (name == QLatin1String("chkZ"))
                s.kindZ = on;
            else if (name == QLatin1String("chkL"))
                s.kindL = on;
            else if (name == QLatin1String("chkC"))
                s.kindC = on;
        }
    }
    if (x.hasError())
        return {};
    return s;
}

bool saveAssistantSettings(const QString &file, const AssistantSettings &s)
{
    platform::AtomicFile f(file);
    if (!f.begin().isEmpty())
        return false;
    QXmlStreamWriter x(&f);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("Configuration"));
    x.writeStartElement(kNode);
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    x.writeTextElement(QStringLiteral("EmailOntvanger"), s.email);
    x.writeTextElement(QStringLiteral("SMSOntvanger"), s.sms);
    x.writeTextElement(QStringLiteral("ControleAan"), flag(s.on));
    x.writeTextElement(QStringLiteral("ComMethode"), QString::number(s.method));
    x.writeTextElement(QStringLiteral("AantalDagen"), QString::number(s.days));
    x.writeTextElement(QStringLiteral("chkSelecteer"), flag(s.selectKinds));
    x.writeTextElement(QStringLiteral("chkP"), flag(s.kindP));
    x.writeTextElement(QStringLiteral("chkZ"), flag(s.kindZ));
    x.writeTextElement(QStringLiteral("chkL"), flag(s.kindL));
    x.writeTextElement(QStringLiteral("chkC"), flag(s.kindC));
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return !x.hasError() && f.commit().isEmpty();
}

QString assistantKindsCondition(const AssistantSettings &s)
{
    if (!s.selectKinds)
        return {};
    QStringList kinds;
    // Fixed letters, never typed text: safe to write into the statement.
    const std::pair<bool, const char *> all[] = {{s.kindP, "P"}, {s.kindZ, "Z"}, {s.kindL, "L"}, {s.kindC, "C"}};
    for (const auto &[on, letter] : all)
        if (on)
            kinds << QStringLiteral("(pla_soortvervoer='%1') ").arg(QLatin1String(letter));
    return kinds.isEmpty() ? QString() : QStringLiteral(" AND (") + kinds.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

QList<SourceRow> assistantRides(platform::Db &db, int company, const AssistantSettings &s, const QDateTime &now)
{
    QSqlQuery q = db.read(QStringLiteral("select * from planning where pla_bdr_id = :c and pla_emailassistent = 0 ") +
                              assistantKindsCondition(s) +
                              QStringLiteral("and pla_status = 'W' and pla_datumtijd <= :until"
                                             " order by pla_datumtijd, pla_id"),
                          {{QStringLiteral(":c"), company},
                           {QStringLiteral(":until"), now.addDays(std::clamp(s.days, 1, 7))}});
    QList<SourceRow> rides;
    while (q.next())
        rides << SourceRow::fromQuery(q);
    return rides;
}

QString assistantMailBody(const SourceRow &r, QChar decimalPoint)
{
    QStringList items;
    items << QStringLiteral("<BR><b>Ophaaladres: </b><BR>")
          << joinedTrimmed(r, {"pla_ophstraat", "pla_ophnummer", "pla_ophnummertoe"})
          << joinedTrimmed(r, {"pla_ophpostcode", "pla_ophstad"})
          << QStringLiteral("<BR><b>Bestemming: </b><BR>")
          << joinedTrimmed(r, {"pla_besstraat", "pla_bestnummer", "pla_bestnummertoe"})
          << joinedTrimmed(r, {"pla_bestpostcode", "pla_beststad"})
          << QStringLiteral("<BR><b>Informatie (ritgegevens): </b><BR><BR>");
    const qint64 id = r.value(QStringLiteral("pla_id")).toLongLong();
    if (id > 0)
        items << QStringLiteral("Ritnummer: ") + QString::number(id);
    items << QStringLiteral("Datum: ") + formatDate(r.value(QStringLiteral("pla_datum")))
          << QStringLiteral("Tijdstip: ") + formatTime(r.value(QStringLiteral("pla_tijdstip")))
          << QStringLiteral("Naam reiziger: ") + r.text(QStringLiteral("pla_naam_reiziger"))
          << QStringLiteral("Telefoon klant: ") + r.text(QStringLiteral("pla_telefoon"));
    items << (r.integer(QStringLiteral("pla_combineren")) == 1 ? QStringLiteral("Combineren: toegestaan")
                                                              : QStringLiteral("Combineren: niet toegestaan"));
    if (r.integer(QStringLiteral("pla_rc")) == 1) {
        items << QStringLiteral("Betaalwijze: op rekening");
    } else {
        items << QStringLiteral("Bedrag: ") + fixed2(r.number(QStringLiteral("pla_bedrag")), decimalPoint)
              << QStringLiteral("Betaalwijze: afrekenen chauffeur");
    }
    items << QStringLiteral("Personen: ") + QString::number(r.integer(QStringLiteral("pla_lopers")));
    if (r.integer(QStringLiteral("pla_rollers")) > 0)
        items << QStringLiteral("Rolstoelen: ") + QString::number(r.integer(QStringLiteral("pla_rollers")));
    items << QStringLiteral("Soort vervoer: ") + r.text(QStringLiteral("pla_soortvervoer"))
          << QStringLiteral("Soort wagen: ") + r.text(QStringLiteral("pla_soortwagen"));
    if (r.text(QStringLiteral("pla_soortvervoer")) == QLatin1String("L"))
        items << QStringLiteral("Luchthaven: ") + r.text(QStringLiteral("pla_iata"))
              << QStringLiteral("Vluchttijd: ") + formatTime(r.value(QStringLiteral("pla_vluchttijd")))
              << QStringLiteral("Vlucht: ") + r.text(QStringLiteral("pla_vlucht"));
    QString body;
    for (QString item : items) {
        if (!item.endsWith(QLatin1String("<BR>")))
            item += QStringLiteral("<BR>");
        body += item + QLatin1Char('\n');
    }
    return body;
}

QString assistantSmsText(const SourceRow &r, QChar decimalPoint)
{
    Placeholders p;
    p.addRide(r, decimalPoint);
    QString text = p.apply(QStringLiteral("Ingekomen rit [1] van [4] naar [5] op [B] om [9] voor [3]"));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    return text.toLower();
}

AssistantRun runAssistantCheck(platform::Db &db, int company, const AssistantSettings &s,
                               const AssistantChannels &channels, const QDateTime &now, QSet<int> *told)
{
    AssistantRun run;
    if (!s.on)
        return run;
    const bool bySms = s.method == 1;
    const QString to = (bySms ? s.sms : s.email).trimmed();
    const QList<SourceRow> rides = assistantRides(db, company, s, now);
    if (rides.isEmpty())
        return run;
    if (to.isEmpty()) {
        // Nothing can go out: the rides stay unreported until a recipient is set. The office
        // hears of it once per ride, not at every check.
        bool fresh = told == nullptr;
        for (const SourceRow &ride : rides)
            if (told && !told->contains(ride.integer(QStringLiteral("pla_id")))) {
                told->insert(ride.integer(QStringLiteral("pla_id")));
                fresh = true;
            }
        if (fresh && !bySms && channels.inform)
            channels.inform(QStringLiteral("Geen emailadres bekend in deze ritaanvraag"));
        return run;
    }
    int done = 0;
    for (const SourceRow &ride : rides) {
        const int id = ride.integer(QStringLiteral("pla_id"));
        const QVariantMap key{{QStringLiteral(":id"), id}, {QStringLiteral(":c"), company}};
        QSqlQuery claim = db.exec(QStringLiteral("update planning set pla_emailassistent = 1"
                                                 " where pla_id = :id and pla_bdr_id = :c and pla_emailassistent = 0"),
                                  key);
        if (claim.numRowsAffected() != 1) {
            ++run.skipped;
        } else {
            bool sent = false;
            try {
                sent = bySms ? channels.sms(assistantSmsText(ride, QLatin1Char(',')), to)
                             : channels.mail(assistantMailBody(ride, QLatin1Char(',')), to,
                                             ride.text(QStringLiteral("pla_naam_reiziger")));
            } catch (...) {
                sent = false;
            }
            if (!sent) {
                db.exec(QStringLiteral("update planning set pla_emailassistent = 0"
                                       " where pla_id = :id and pla_bdr_id = :c and pla_emailassistent = 1"),
                        key);
                run.failed = true;
                return run;
            }
            ++run.reported;
            if (channels.log)
                channels.log(id, to, bySms ? kAssistantSmsCode : kAssistantMailCode);
        }
        ++done;
        if (channels.progress)
            channels.progress(done, int(rides.size()));
    }
    return run;
}

int markAllAssistantRides(platform::Db &db, int company)
{
    return db.exec(QStringLiteral("update planning set pla_cloud = 2, pla_emailassistent = 1"
                                  " where pla_emailassistent = 0 and pla_mut = 1 and pla_status = 'W'"
                                  " and pla_bdr_id = :c"),
                   {{QStringLiteral(":c"), company}})
        .numRowsAffected();
}

} // namespace messaging
