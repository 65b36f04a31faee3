#include "exportrules.h"

#include <platform/db.h>
#include <platform/exportfile.h>

#include <QFile>
#include <QSqlQuery>

#include <memory>
#include <vector>

namespace invoicing::exports {

QString accountingNumber(const ExportDebtor &d)
{
    return d.rei_boekhouding.isEmpty() ? d.rei_kavri : d.rei_boekhouding;
}

const ExportDebtor *Selection::debtorOf(const JournalRow &row) const
{
    const auto it = debtors.constFind(row.jou_debiteur);
    return it == debtors.constEnd() ? nullptr : &*it;
}

namespace {

ExportAddress address(const QSqlQuery &q, int first)
{
    ExportAddress a;
    a.adr_straat = q.value(first).toString();
    a.adr_huisnummer = q.value(first + 1).toString();
    a.adr_toevoeging = q.value(first + 2).toString();
    a.adr_postcode = q.value(first + 3).toString();
    a.adr_stad = q.value(first + 4).toString();
    a.adr_land = q.value(first + 5).toString();
    a.adr_telefoon = q.value(first + 6).toString();
    a.adr_fax = q.value(first + 7).toString();
    return a;
}

} // namespace

Selection selectJournal(platform::Db &db, int company, const QDate &from, const QDate &to, JournalOrder order)
{
    Selection s;
    s.rows = journalRowsToExport(db, company, from, to, order);
    QSqlQuery q = db.read(
        QStringLiteral(
            "select rei_id, rei_boekhouding, rei_bedrijfsnaam, rei_voornaam, rei_tussenvoegsel, rei_naam, rei_aanhefnaam,"
            " rei_kavri, re_geslacht, rei_gebdatum, rei_btwnummer, rei_bank,"
            " f.adr_straat, f.adr_huisnummer, f.adr_toevoeging, f.adr_postcode, f.adr_stad, f.adr_land, f.adr_telefoon, f.adr_fax,"
            " h.adr_straat, h.adr_huisnummer, h.adr_toevoeging, h.adr_postcode, h.adr_stad, h.adr_land, h.adr_telefoon, h.adr_fax"
            " from reizigers left join adressen f on f.adr_id = rei_secundair left join adressen h on h.adr_id = rei_primair"
            " where rei_bdr_id = :company and rei_id in (select jou_debiteur from journaalposten where jou_bdr_id = :company"
            " and jou_definitief = 0 and jou_datum_factuur >= :from and jou_datum_factuur < :past)"),
        {{QStringLiteral(":company"), company},
         {QStringLiteral(":from"), QDateTime(from, QTime(0, 0))},
         {QStringLiteral(":past"), QDateTime(to.addDays(1), QTime(0, 0))}});
    while (q.next()) {
        ExportDebtor d;
        d.rei_id = q.value(0).toInt();
        d.rei_boekhouding = q.value(1).toString();
        d.rei_bedrijfsnaam = q.value(2).toString();
        d.rei_voornaam = q.value(3).toString();
        d.rei_tussenvoegsel = q.value(4).toString();
        d.rei_naam = q.value(5).toString();
        d.rei_aanhefnaam = q.value(6).toString();
        d.rei_kavri = q.value(7).isNull() ? QString() : QString::number(q.value(7).toLongLong());
        d.re_geslacht = q.value(8).isNull() ? -1 : q.value(8).toInt();
        d.birthDate = q.value(9).toDateTime();
        d.rei_btwnummer = q.value(10).toString();
        d.rei_bank = q.value(11).toString();
        d.invoice = address(q, 12);
        d.home = address(q, 20);
        s.debtors.insert(d.rei_id, d);
    }
    return s;
}

QString existingFileRefusal(const QStringList &paths, const QStringList &messages)
{
    for (qsizetype i = 0; i < paths.size(); ++i)
        if (QFile::exists(paths.at(i)))
            return messages.value(i, QStringLiteral("Bestand bestaat reeds: ") + paths.at(i));
    return {};
}

QString writeExportFiles(const QList<ExportFileSpec> &files, ExistingFile existing, const QStringList &abortMessages)
{
    for (const ExportFileSpec &f : files)
        if (QString refusal = platform::targetRefusal(f.path); !refusal.isEmpty())
            return refusal;
    if (existing == ExistingFile::Abort) {
        QStringList paths;
        for (const ExportFileSpec &f : files)
            paths << f.path;
        if (QString refusal = existingFileRefusal(paths, abortMessages); !refusal.isEmpty())
            return refusal;
    }
    // Every file is written and checked before any takes its place, so a failure changes none
    // of them; the temporary files go with their owners.
    std::vector<std::unique_ptr<platform::AtomicFile>> owned;
    QList<platform::AtomicFile *> written;
    const auto start = existing == ExistingFile::Append ? platform::AtomicFile::Start::WithCurrentContent
                                                        : platform::AtomicFile::Start::Empty;
    for (const ExportFileSpec &f : files) {
        auto file = std::make_unique<platform::AtomicFile>(f.path);
        if (QString failure = file->begin(start); !failure.isEmpty())
            return failure;
        platform::ExportFile content;
        content.addLines(f.lines);
        file->write(content.bytes());
        written << file.get();
        owned.push_back(std::move(file));
    }
    return platform::commitTogether(written);
}

QString finaliseExported(platform::Db &db, int company, const QList<int> &jouIds, const QString &pakket,
                         const QDateTime &moment)
{
    if (jouIds.isEmpty())
        return {};
    const JournalFinal made = markJournalRowsFinal(db, company, jouIds, pakket, moment);
    return made.done ? QString() : (made.refusal.isEmpty() ? kJournalNotFinal : made.refusal);
}

QString formatDelphiDate(const QDateTime &value, const QString &format)
{
    if (!value.isValid())
        return {};
    QString qt;
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i).toLower();
        qsizetype n = 1;
        while (i + n < format.size() && format.at(i + n).toLower() == c)
            ++n;
        QString run(n, c);
        if (c == u'm') {
            run = afterHour ? QString(n, u'm') : QString(n, u'M');
        } else if (c == u'n') {
            run = QString(n, u'm');
        } else if (c == u'y' || c == u'd' || c == u'h' || c == u's') {
            // as Qt writes them
        } else if (c.isLetter()) {
            run = u'\'' + format.mid(i, n) + u'\'';
        } else {
            run = format.mid(i, n);
        }
        if (c.isLetter())
            afterHour = c == u'h';
        qt += run;
        i += n;
    }
    return value.toString(qt);
}

} // namespace invoicing::exports
