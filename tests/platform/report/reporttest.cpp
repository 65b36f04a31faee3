#include "reporttest.h"


#include <platform/schema.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>

namespace reporttest {

QStringList pdfPages(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QSizeF pdfPageSize(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(30000))
        return {};
    static const QRegularExpression re(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

void makeFixture(platform::Db &db)
{
    db.execScript(QStringLiteral(
        "create table fixture_opdrachten (opd_id ${ID}, opd_bdr_id integer, opd_factuur integer, opd_opdracht integer,"
        " opd_reiziger integer, opd_klant varchar(50), opd_bedrag ${MONEY}, opd_datum ${DATETIME});\n"
        "create table fixture_regels (orr_id ${ID}, orr_opd_id integer, orr_omschrijving varchar(50), orr_bedrag ${MONEY});\n"
        "create table fixture_coupons (cou_id ${ID}, cou_referentie varchar(20), cou_waarde ${MONEY});\n"));
    for (int i = 0; i < 5; ++i) {
        const qint64 id = db.insert(
            QStringLiteral("insert into fixture_opdrachten (opd_bdr_id, opd_factuur, opd_opdracht, opd_reiziger, opd_klant,"
                           " opd_bedrag, opd_datum) values (1, :f, :o, :r, :k, :b, :d) returning opd_id"),
            {{":f", 100 + i}, {":o", 500 + i}, {":r", 10 + i}, {":k", QStringLiteral("Klant %1").arg(i)},
             {":b", 100.5 * (i + 1)}, {":d", QDateTime(QDate(2026, 3, 1 + i), QTime(10, 0))}});
        for (int line = 1; line <= 2; ++line)
            db.exec(QStringLiteral("insert into fixture_regels (orr_opd_id, orr_omschrijving, orr_bedrag) values (:o, :t, :b)"),
                    {{":o", id}, {":t", QStringLiteral("Rit %1-%2").arg(100 + i).arg(line)}, {":b", 10.25 * line}});
    }
    db.exec(QStringLiteral("insert into fixture_opdrachten (opd_bdr_id, opd_factuur, opd_opdracht, opd_reiziger, opd_klant,"
                           " opd_bedrag) values (2, 100, 500, 99, 'Ander bedrijf', 1)"));
    for (int i = 1; i <= 3; ++i)
        db.exec(QStringLiteral("insert into fixture_coupons (cou_referentie, cou_waarde) values (:r, :w)"),
                {{":r", QStringLiteral("TB-00%1").arg(i)}, {":w", 12.5 * i}});
}

QString writeFile(const QString &dir, const QString &name, const QString &text)
{
    const QString path = QDir(dir).filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toUtf8());
    return path;
}

void makeList(platform::Db &db, int rows, int groupSize)
{
    db.execScript(QStringLiteral(
        "create table fixture_lijst (lst_id integer primary key, lst_groep integer, lst_naam varchar(40), lst_bedrag ${MONEY});"));
    platform::Transaction tx(db);
    QSqlQuery q = db.prepare(QStringLiteral("insert into fixture_lijst values (:id, :g, :n, :b)"));
    for (int i = 1; i <= rows; ++i) {
        q.bindValue(QStringLiteral(":id"), i);
        q.bindValue(QStringLiteral(":g"), (i - 1) / groupSize + 1);
        q.bindValue(QStringLiteral(":n"), QStringLiteral("Regel %1").arg(i));
        q.bindValue(QStringLiteral(":b"), 1.25 * i);
        db.exec(q);
    }
    tx.commit();
}

QString listLayout()
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Lijst">
  <page size="A4" margins="15"/>
  <datasets>
    <dataset name="Lijst">
      <sql>select lst_id, lst_groep, lst_naam, lst_bedrag from fixture_lijst order by lst_groep, lst_id</sql>
    </dataset>
  </datasets>
  <band kind="pageheader" height="10">
    <text left="0" top="0" width="100" height="6" size="12" bold="true">Lijst</text>
  </band>
  <group name="Groep" column="lst_groep">
    <band kind="groupheader" height="7">
      <field column="lst_groep" prefix="Groep " left="0" top="1" width="60" height="5" bold="true"/>
    </band>
    <band kind="groupfooter" height="7">
      <field column="lst_groep" prefix="Totaal groep " left="0" top="1" width="60" height="5"/>
      <calc func="sum" column="lst_bedrag" mask="#,##0.00" left="100" top="1" width="40" height="5" align="right"/>
      <calc func="count" prefix="regels " left="145" top="1" width="35" height="5"/>
    </band>
  </group>
  <band kind="detail" height="5" dataset="Lijst">
    <field column="lst_naam" left="5" top="0" width="60" height="5"/>
    <field column="lst_bedrag" mask="#,##0.00" left="100" top="0" width="40" height="5" align="right"/>
  </band>
  <band kind="summary" height="8">
    <calc func="sum" column="lst_bedrag" mask="#,##0.00" prefix="Eindtotaal " left="60" top="1" width="80" height="5" align="right"/>
  </band>
  <band kind="pagefooter" height="7">
    <sysdata kind="pagenumber" prefix="Pagina " left="150" top="1" width="30" height="5" align="right"/>
  </band>
</report>
)");
}

} // namespace reporttest
