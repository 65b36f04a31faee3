#include "cashimport.h"

#include "sheetstore.h"
#include "tripsheet.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exportfile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tripsheets {

namespace {

QString commaAmount(platform::Decimal v) { return decimalText(v); }

QDateTime parseMoment(const QString &text)
{
    for (const char *f : {"dd-MM-yyyy hh:mm:ss", "dd-MM-yyyy hh:mm", "d-M-yyyy hh:mm:ss", "d-M-yyyy h:mm:ss", "d-M-yyyy h:mm",
                          "yyyy-MM-dd hh:mm:ss", "dd/MM/yyyy hh:mm:ss"}) {
        const QDateTime m = QDateTime::fromString(text, QLatin1String(f));
        if (m.isValid())
            return m;
    }
    return {};
}

} // namespace

QString Deposit::line() const
{
    return moment.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")) + QLatin1Char(';') + card + QLatin1Char(';')
           + commaAmount(amount);
}

QString Deposit::text() const { return QStringLiteral("Pas: %1 €: %2").arg(card, commaAmount(amount)); }

QString DepositSheet::text() const
{
    return QStringLiteral("Ritstaat: %1 Verschil: %2").arg(lsn_id).arg(commaAmount(lsn_bedrag_verschil));
}

TerminalFile parseTerminalFile(const QByteArray &data, const QString &path)
{
    TerminalFile f;
    f.path = path;
    if (data.size() > kMaxTerminalFile) {
        f.badLine = 1;
        f.error = QStringLiteral("het bestand is groter dan %1 MB en is geen bestand van de chauffeurszuil").arg(kMaxTerminalFile >> 20);
        return f;
    }
    const QStringList lines = QString::fromLatin1(data).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        line.remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty() && i == lines.size() - 1)
            break;   // the newline after the last line
        const QStringList fields = line.split(QLatin1Char(';'));
        const auto bad = [&](const QString &why) {
            f.deposits.clear();
            f.badLine = i + 1;
            f.error = why;
            return f;
        };
        if (fields.size() < 3)
            return bad(QStringLiteral("minder dan drie velden"));
        Deposit d;
        d.moment = parseMoment(fields[0].trimmed());
        if (!d.moment.isValid())
            return bad(QStringLiteral("ongeldige datum \"%1\"").arg(fields[0].trimmed().left(40)));
        d.card = fields[1].trimmed().left(40);
        // The terminal writes a decimal comma and no thousands.
        QString amount = fields[2].trimmed();
        amount.replace(QLatin1Char(','), QLatin1Char('.'));
        const std::optional<platform::Decimal> value = amount.count(QLatin1Char('.')) <= 1
                                                           ? platform::Decimal::parse(amount)
                                                           : std::nullopt;
        if (value)
            d.amount = *value;
        else
            return bad(QStringLiteral("ongeldig bedrag \"%1\"").arg(fields[2].trimmed().left(40)));
        f.deposits.append(d);
    }
    return f;
}

QList<TerminalFile> readTerminalFolder(const QString &folder, bool backup, const QString &backupFolder, const QDateTime &now)
{
    QList<TerminalFile> files;
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.CSV"), QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    QStringList seen;
    for (const QString &name : names) {
        if (seen.contains(name, Qt::CaseInsensitive))
            continue;
        seen << name;
        const QString path = dir.filePath(name);
        QFile file(path);
        TerminalFile read;
        if (QFileInfo(path).size() > kMaxTerminalFile) {
            read = parseTerminalFile(QByteArray(int(kMaxTerminalFile) + 1, ' '), path);
        } else if (!file.open(QIODevice::ReadOnly)) {
            read.path = path;
            read.badLine = 0;
            read.error = QStringLiteral("het bestand kan niet gelezen worden: %1").arg(file.errorString());
        } else {
            const QByteArray data = file.readAll();
            if (backup) {
                QDir().mkpath(backupFolder);
                QFile::copy(path, QDir(backupFolder).filePath(now.toString(QStringLiteral("ddMMyyhhmmzzz_")) + name));
            }
            read = parseTerminalFile(data, path);
        }
        files.append(read);
    }
    return files;
}

QString leftoversFileName(const QDateTime &now)
{
    return QStringLiteral("p_cs80_") + now.toString(QStringLiteral("ddMMyyyyhhmmsszzz")) + QStringLiteral(".CSV");
}

bool writeLeftovers(const QString &folder, const QList<Deposit> &deposits, const QDateTime &now)
{
    platform::ExportFile file;
    for (const Deposit &d : deposits)
        file.addLine(d.line());
    return file.write(QDir(folder).filePath(leftoversFileName(now))).isEmpty();
}

QList<DepositSheet> depositSheets(platform::Db &db, int company, const QString &card)
{
    QSqlQuery q = db.exec(QStringLiteral("select lsn_id, lsn_aanvang, lsn_omschrijving, chf_kavri, coalesce(lsn_bedrag_verschil, 0)"
                                         " from chauffeurs inner join ritstaten on lsn_chf_id = chf_id"
                                         " where chf_pasnummer = :card and lsn_status = 1 and lsn_bdr_id = :c"
                                         " and chf_bdr_id = :c order by lsn_aanvang, lsn_id"),
                          {{QStringLiteral(":card"), card}, {QStringLiteral(":c"), company}});
    QList<DepositSheet> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toDateTime(), q.value(2).toString(), q.value(3).toInt(),
                    platform::Decimal::fromVariant(q.value(4))});
    return out;
}

int bookedOnSheet(platform::Db &db, const Deposit &d)
{
    return db.scalar(QStringLiteral("select zst_lsn_id from zuilstortingen where zst_moment = :m and zst_pasnummer = :p"
                                    " and zst_bedrag = :b"),
                     {{QStringLiteral(":m"), d.moment}, {QStringLiteral(":p"), d.card},
                      {QStringLiteral(":b"), d.amount.toVariant()}})
        .toInt();
}

QList<QPair<Deposit, int>> takeBooked(platform::Db &db, QList<Deposit> &deposits)
{
    QList<QPair<Deposit, int>> booked;
    for (qsizetype i = deposits.size() - 1; i >= 0; --i)
        if (const int lsnId = bookedOnSheet(db, deposits[i]); lsnId > 0)
            booked.prepend({deposits.takeAt(i), lsnId});
    return booked;
}

void bookDeposit(SheetActor a, int lsnId, const Deposit &d)
{
    platform::Transaction tx(a.db);
    if (const int earlier = bookedOnSheet(a.db, d); earlier > 0)
        throw SheetRefused(QStringLiteral("Storting %1 werd al geboekt op ritstaat %2.").arg(d.line()).arg(earlier));
    if (a.db.exec(QStringLiteral("update ritstaten set lsn_afstortbedrag = coalesce(lsn_afstortbedrag, 0) + :b,"
                                 " lsn_afstortdatum = :m where lsn_id = :id and lsn_bdr_id = :c and lsn_status = 1"),
                  {{QStringLiteral(":b"), d.amount.toVariant()}, {QStringLiteral(":m"), d.moment},
                   {QStringLiteral(":id"), lsnId}, {QStringLiteral(":c"), a.company}})
            .numRowsAffected()
        < 1)
        throw SheetRefused(QStringLiteral("Ritstaat %1 is geen beëindigde dienst van dit bedrijf (meer).").arg(lsnId));
    refreshDerivedColumns(a.db, lsnId);
    // The record of the booking; its unique index refuses a deposit booked meanwhile elsewhere.
    a.db.exec(QStringLiteral("insert into zuilstortingen (zst_bdr_id, zst_moment, zst_pasnummer, zst_bedrag, zst_lsn_id,"
                             " zst_gebruiker) values (:c, :m, :p, :b, :id, :u)"),
              {{QStringLiteral(":c"), a.company}, {QStringLiteral(":m"), d.moment}, {QStringLiteral(":p"), d.card},
               {QStringLiteral(":b"), d.amount.toVariant()}, {QStringLiteral(":id"), lsnId},
               {QStringLiteral(":u"), a.user}});
    shell::LogTransactie(a.db, a.user, lsnId, 0, 0, 0, 502,
                         d.moment.toString(QStringLiteral("dd-MM-yyyy hh:mm")) + QStringLiteral(" - ") + commaAmount(d.amount));
    tx.commit();
}

} // namespace tripsheets
