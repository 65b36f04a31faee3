#include "reports.h"

#include "dayreports.h"
#include "ilt.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/report/layout.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

static void initTimeregistrationReports() { Q_INIT_RESOURCE(timeregistrationreports); }

namespace timeregistration {

namespace {

using platform::report::DatasetParameters;

QString layoutFile(const QString &file)
{
    static const bool resources = (initTimeregistrationReports(), true);
    Q_UNUSED(resources);
    const QString own = QDir(shell::session().programFolder()).filePath(QStringLiteral("Rapporten/") + file);
    return QFileInfo::exists(own) ? own : QStringLiteral(":/rapporten/") + file;
}

platform::report::Layout layoutWith(const QString &file, const QList<QPair<QString, QString>> &parts,
                                    bool withoutAmounts = false)
{
    const QString path = layoutFile(file);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw platform::report::ReportError(QStringLiteral("Het rapport %1 kan niet gelezen worden").arg(path));
    QString text = QString::fromUtf8(f.readAll());
    if (withoutAmounts) {
        QStringList lines = text.split(QLatin1Char('\n'));
        lines.removeIf([](const QString &line) { return line.contains(QLatin1String("<!--A-->")); });
        text = lines.join(QLatin1Char('\n'));
    }
    for (const auto &[marker, value] : parts)
        text.replace(marker, value);
    return platform::report::parseLayout(text, path);
}

platform::report::Layout layoutWithStatement(const QString &file, const QString &sql)
{
    return layoutWith(file, {{QStringLiteral("@SQL@"), QString(sql).toHtmlEscaped()}});
}

bool preview(QWidget *parent, platform::Db &db, const std::function<platform::report::Layout()> &layout,
             std::function<void(DatasetParameters &)> fill)
{
    return platform::report::previewOrTell(parent, db, layout, std::move(fill));
}

} // namespace

platform::report::Layout hourReportLayout(platform::Db &db)
{
    return layoutWithStatement(QStringLiteral("zrv_lsn_Tijdsverantwoordingsrapport.qr3"), hourReportQuery(db.dialect()).sql);
}

platform::report::Layout analysisOverviewLayout(const ListQuery &query)
{
    return layoutWithStatement(QStringLiteral("zrv_lsn_Overzicht_analyse.qr3"), query.sql);
}

platform::report::Layout iltLayout(platform::Db &db, const IltSelection &s)
{
    const platform::Dialect &d = db.dialect();
    const QString title = iltTitle(s.rapport, s.ritstaten, s.uren).toHtmlEscaped();
    if (s.rapport == 2)
        return layoutWith(QStringLiteral("zrv_ilt_Rusttijden.qr3"),
                          {{QStringLiteral("@SQL@"), iltRestCheckQuery(d, s.subcentral > 0).sql.toHtmlEscaped()},
                           {QStringLiteral("@TITEL@"), title}});
    QString dataset, band;
    if (s.rapport == 3) {
        dataset = QStringLiteral("<dataset name=\"ADOPauzes\" master=\"ADOILT\"><sql>%1</sql></dataset>")
                      .arg(iltBreakDetailQuery(d).sql.toHtmlEscaped());
        band = QStringLiteral(
            "<band kind=\"subdetail\" height=\"4.5\" dataset=\"ADOPauzes\">"
            "<field column=\"PauzeStart\" mask=\"dd-MM-yyyy\" left=\"18\" top=\"0\" width=\"22\" height=\"4\" italic=\"true\"/>"
            "<field column=\"PauzeStart\" mask=\"HH:mm\" left=\"42\" top=\"0\" width=\"11\" height=\"4\" italic=\"true\"/>"
            "<text left=\"53\" top=\"0\" width=\"3\" height=\"4\">-</text>"
            "<field column=\"PauzeEinde\" mask=\"HH:mm\" left=\"56\" top=\"0\" width=\"11\" height=\"4\" italic=\"true\"/>"
            "<field column=\"PauzeUren\" left=\"70\" top=\"0\" width=\"14\" height=\"4\" align=\"right\" italic=\"true\"/>"
            "<field column=\"PauzeStatus\" left=\"104\" top=\"0\" width=\"50\" height=\"4\" italic=\"true\"/></band>");
    }
    return layoutWith(QStringLiteral("zrv_ilt_Pauzes.qr3"),
                      {{QStringLiteral("@SQL@"), iltBreakCheckQuery(d, s.subcentral > 0).sql.toHtmlEscaped()},
                       {QStringLiteral("@TITEL@"), title},
                       {QStringLiteral("@PAUZESDATASET@"), dataset},
                       {QStringLiteral("@PAUZESBAND@"), band}});
}

void fillIlt(DatasetParameters &d, int company, const IltSelection &s)
{
    d.setParameter(QStringLiteral("Bedrijf"), company);
    d.setParameter(QStringLiteral("V"), s.from);
    d.setParameter(QStringLiteral("T"), s.to);
    d.setParameter(QStringLiteral("F"), QDateTime(s.firstDay, QTime(0, 0)));
    d.setParameter(QStringLiteral("E"), QDateTime(s.lastDay.addDays(1), QTime(0, 0)));
    d.setParameter(QStringLiteral("status"), s.ritstaten);
    d.setParameter(QStringLiteral("uren"), s.uren);
    d.setParameter(QStringLiteral("sub"), s.subcentral);
}

bool showIltReport(QWidget *parent, platform::Db &db, int company, const IltSelection &s)
{
    return preview(parent, db, [&] { return iltLayout(db, s); }, [&](DatasetParameters &d) { fillIlt(d, company, s); });
}

platform::report::Layout dayReportLayout(platform::Db &db, const DayReportSelection &s)
{
    const platform::Dialect &d = db.dialect();
    const auto dataset = [&](const char *name) {
        return QStringLiteral("<dataset name=\"%1\" master=\"ADOLSN\"><sql>%2</sql></dataset>")
            .arg(QLatin1String(name), dayReportRidesQuery(d).sql.toHtmlEscaped());
    };
    const auto field = [](const char *column, double left, double width, const char *extra = "", double top = 0) {
        return QStringLiteral("<field column=\"%1\" left=\"%2\" top=\"%5\" width=\"%3\" height=\"3.8\" size=\"6.5\" %4/>")
            .arg(QLatin1String(column)).arg(left).arg(width).arg(QLatin1String(extra)).arg(top);
    };
    const QString amount = s.amounts ? field("Bedrag", 200, 14, "mask=\"#,##0.00\" align=\"right\"") : QString();
    // Each ride with, on its second line, the norm of its base route and how far the ride was off.
    const QString rides = QStringLiteral("<band kind=\"subdetail\" height=\"8\" dataset=\"ADOPlanning\">")
                          + field("Rit", 4, 14) + field("Naam", 19, 40) + field("Traject", 60, 70)
                          + field("TK", 131, 10, "mask=\"HH:mm\"") + field("TL", 142, 10, "mask=\"HH:mm\"")
                          + field("Vorm", 153, 5) + field("Distributie", 159, 5) + amount + field("L", 215, 5, "align=\"right\"")
                          + field("R", 221, 5, "align=\"right\"") + field("TB", 228, 10, "mask=\"HH:mm\"")
                          + field("TV", 239, 10, "mask=\"HH:mm\"") + field("RitKM", 250, 14, "mask=\"#,##0.0\" align=\"right\"")
                          + field("NaamRoute", 19, 40, "italic=\"true\"", 4) + field("NTK", 131, 10, "", 4)
                          + field("NTL", 142, 10, "", 4) + field("AFWS", 160, 10, "align=\"right\"", 4)
                          + field("TekenStart", 171, 3, "", 4) + field("AFWE", 176, 10, "align=\"right\"", 4)
                          + field("TekenEind", 187, 3, "", 4) + field("AFW", 191, 8, "align=\"right\"", 4)
                          + QStringLiteral("</band>");
    const auto total = [](const char *caption, const char *column, double left, double top) {
        return QStringLiteral("<text left=\"%3\" top=\"%4\" width=\"44\" height=\"3.8\" size=\"6.5\" bold=\"true\">%1</text>"
                              "<field column=\"%2\" mask=\"#,##0.00\" left=\"%5\" top=\"%4\" width=\"16\" height=\"3.8\" size=\"6.5\" align=\"right\"/>")
            .arg(QLatin1String(caption), QLatin1String(column)).arg(left).arg(top).arg(left + 44);
    };
    const QString rideTotals = QStringLiteral("<band kind=\"subdetail\" height=\"12\" dataset=\"ADORitTotalen\">")
                               + total("Aantal rolstoelen totaal:", "Rolstoelen", 4, 0) + total("Aantal lopers totaal:", "Lopers", 4, 4)
                               + total("Totaal KM:", "TotaalKM", 4, 8) + total("Afwijking op de uren norm:", "Afwijking", 70, 0)
                               + total("Totaal tijd onderdelen:", "Onderdelen", 70, 4)
                               + total("Totaal tijd distributie:", "Distributietijd", 70, 8)
                               + total("Totaal tijd onbeladen:", "Onbeladen", 136, 0) + total("Totaal wachttijd:", "Wachttijd", 136, 4)
                               + total("Totaal verloning:", "Verloning", 136, 8) + QStringLiteral("</band>");
    const QString rideCaptions = QStringLiteral(
        "<band kind=\"subdetail\" height=\"4\" dataset=\"ADOKop\">"
        "<text left=\"4\" top=\"0\" width=\"14\" height=\"3.8\" size=\"6.5\" bold=\"true\">Rit</text>"
        "<text left=\"19\" top=\"0\" width=\"40\" height=\"3.8\" size=\"6.5\" bold=\"true\">Reiziger / Opdrachtgever</text>"
        "<text left=\"60\" top=\"0\" width=\"70\" height=\"3.8\" size=\"6.5\" bold=\"true\">Route / Omschrijving</text>"
        "<text left=\"131\" top=\"0\" width=\"10\" height=\"3.8\" size=\"6.5\" bold=\"true\">TK / NTK</text>"
        "<text left=\"142\" top=\"0\" width=\"10\" height=\"3.8\" size=\"6.5\" bold=\"true\">TL / NTL</text>"
        "<text left=\"153\" top=\"0\" width=\"5\" height=\"3.8\" size=\"6.5\" bold=\"true\">T</text>"
        "<text left=\"160\" top=\"0\" width=\"14\" height=\"3.8\" size=\"6.5\" bold=\"true\">D AFWS</text>"
        "<text left=\"176\" top=\"0\" width=\"14\" height=\"3.8\" size=\"6.5\" bold=\"true\">AFWE</text>"
        "<text left=\"191\" top=\"0\" width=\"8\" height=\"3.8\" size=\"6.5\" bold=\"true\">AFW</text>")
        + (s.amounts ? QStringLiteral("<text left=\"200\" top=\"0\" width=\"14\" height=\"3.8\" size=\"6.5\" bold=\"true\" align=\"right\">Bedrag</text>")
                     : QString())
        + QStringLiteral("<text left=\"215\" top=\"0\" width=\"5\" height=\"3.8\" size=\"6.5\" bold=\"true\">L</text>"
                         "<text left=\"221\" top=\"0\" width=\"5\" height=\"3.8\" size=\"6.5\" bold=\"true\">R</text>"
                         "<text left=\"228\" top=\"0\" width=\"10\" height=\"3.8\" size=\"6.5\" bold=\"true\">TB</text>"
                         "<text left=\"239\" top=\"0\" width=\"10\" height=\"3.8\" size=\"6.5\" bold=\"true\">TV</text>"
                         "<text left=\"250\" top=\"0\" width=\"14\" height=\"3.8\" size=\"6.5\" bold=\"true\" align=\"right\">Rit KM</text></band>");
    const QString travellers = QStringLiteral("<band kind=\"subdetail\" height=\"4\" dataset=\"ADOPersonen\">")
                               + field("Naam", 4, 50, "italic=\"true\"") + field("Debiteur", 55, 16) + field("RC", 72, 8)
                               + field("Traject", 81, 110) + (s.amounts ? field("Bedrag", 200, 14, "mask=\"#,##0.00\" align=\"right\"") : QString())
                               + field("L", 215, 5, "align=\"right\"") + field("R", 221, 5, "align=\"right\"")
                               + QStringLiteral("</band>");
    QList<QPair<QString, QString>> parts{
        {QStringLiteral("@SQL@"), dayReportSheetsQuery(d).sql.toHtmlEscaped()},
        {QStringLiteral("@RITTENDATASET@"),
         s.details ? QStringLiteral("<dataset name=\"ADOKop\" master=\"ADOLSN\"><sql>select 1 as kop</sql></dataset>")
                         + dataset("ADOPlanning")
                         + QStringLiteral("<dataset name=\"ADORitTotalen\" master=\"ADOLSN\"><sql>%1</sql></dataset>")
                               .arg(dayReportRideTotalsQuery(d).sql.toHtmlEscaped())
                   : QString()},
        {QStringLiteral("@PERSONENDATASET@"), s.travellers ? dataset("ADOPersonen") : QString()},
        {QStringLiteral("@RITTENBAND@"), s.details ? rideCaptions + rides + rideTotals : QString()},
        {QStringLiteral("@PERSONENBAND@"), s.travellers ? travellers : QString()}};
    platform::report::Layout layout = layoutWith(QStringLiteral("zrv_lsn_Rapport_per_dag.qr3"), parts, !s.amounts);
    return layout;
}

platform::report::Layout transportPerDayLayout(platform::Db &db)
{
    return layoutWithStatement(QStringLiteral("zrv_lsn_Vervoer_per_dag.qr3"), transportPerDayQuery(db.dialect()).sql);
}

void fillDayReport(DatasetParameters &d, const DayReportSelection &s, int company)
{
    const QVariantMap values = dayReportParameters(s, company);
    for (auto it = values.begin(); it != values.end(); ++it)
        d.setParameter(it.key(), it.value());
}

bool showDayReport(QWidget *parent, platform::Db &db, int company, const DayReportSelection &s, bool transport)
{
    return preview(parent, db, [&] { return transport ? transportPerDayLayout(db) : dayReportLayout(db, s); },
                   [&](DatasetParameters &d) { fillDayReport(d, s, company); });
}

void fillHourReport(DatasetParameters &d, int company, int year, int month, int from, int to)
{
    d.setParameter(QStringLiteral("Bedrijf"), company);
    d.setParameter(QStringLiteral("Jaar"), year);
    d.setParameter(QStringLiteral("Maand"), month);
    d.setParameter(QStringLiteral("chf_van"), from);
    d.setParameter(QStringLiteral("chf_tot"), to);
}

bool showHourReport(QWidget *parent, platform::Db &db, int company, int year, int month, int from, int to)
{
    return preview(parent, db, [&] { return hourReportLayout(db); },
                   [=](DatasetParameters &d) { fillHourReport(d, company, year, month, from, to); });
}

bool showAnalysisOverview(QWidget *parent, platform::Db &db, const ListQuery &query)
{
    return preview(parent, db, [&] { return analysisOverviewLayout(query); }, [&](DatasetParameters &d) {
        for (auto it = query.binds.begin(); it != query.binds.end(); ++it)
            d.setParameter(it.key().mid(1), it.value());
    });
}

} // namespace timeregistration
