#include "workorder.h"

#include "funeralorders.h"
#include "funeralrules.h"

#include <invoicing/services.h>

#include <platform/db.h>
#include <platform/report/frmPreview.h>
#include <platform/report/layout.h>
#include <platform/report/render.h>
#include <platform/report/run.h>

#include <QSqlQuery>

namespace orders::funeral {

namespace {

using namespace platform::report;

// A caption with its value beside it, on one line of a band.
void labelled(QList<Element> &out, double top, const QString &caption, const QString &value, double left = 0,
              double captionWidth = 40, double valueWidth = 140)
{
    out << textElement(left, top, captionWidth, caption, true) << textElement(left + captionWidth, top, valueWidth, value);
}

// A rule to write on, from `left` to `right` at `top`.
Element rule(double left, double right, double top)
{
    Element e = lineElement(top, right);
    e.left = left;
    return e;
}

Element box(double left, double top, double size) { return boxElement(left, top, size, size); }

QString dateText(const QVariant &value, const QString &format)
{
    const QDateTime moment = value.toDateTime();
    if (!moment.isValid() || moment.date() == QDate(1899, 12, 30))
        return {};
    return moment.toString(format);
}

QString joined(const QVariantMap &row, std::initializer_list<const char *> columns)
{
    QStringList parts;
    for (const char *c : columns)
        parts << rowText(row, c);
    return parts.join(QLatin1Char(' '));
}

QString placeText(int location)
{
    static const QStringList places{QStringLiteral("Onbekend"), QStringLiteral("PMA"), QStringLiteral("Rouwcentrum"),
                                    QStringLiteral("Thuis"), QStringLiteral("In orde")};
    return places.value(location);
}

// The tasks of the range with their action; the ride and the lines follow each task.
const QString kTasks = QStringLiteral(
    "select uiw_id, uiw_ritnummer, uiw_begintijd_uitvoering, uiw_beschrijving, rac_omschrijving,"
    " case when uiw_toewijzing_status = 0 then '[  ]' else '[X]' end as afgevinkt"
    " from uitvaartwerkzaamheden inner join rouwdienstenacties on rac_id = uiw_code"
    " where uiw_uit_id = :Opdracht and uiw_id between :start and :einde"
    " order by uiw_toewijzing_status, uiw_begintijd_uitvoering desc, uiw_id desc");
const QString kRide = QStringLiteral(
    "select coalesce(pla_ophstraat, '') || ' ' || coalesce(pla_ophnummer, '') || ' ' || coalesce(pla_ophnummertoe, '')"
    " as van_straat, coalesce(pla_ophpostcode, '') || ' ' || coalesce(pla_ophstad, '') as van_stad,"
    " coalesce(pla_besstraat, '') || ' ' || coalesce(pla_bestnummer, '') || ' ' || coalesce(pla_bestnummertoe, '')"
    " as naar_straat, coalesce(pla_bestpostcode, '') || ' ' || coalesce(pla_beststad, '') as naar_stad,"
    " pla_oph_syn, pla_bes_syn, v1.vas_toelichting as van_toelichting, v2.vas_toelichting as naar_toelichting"
    " from planning left join vasteadressen v1 on v1.vas_id = pla_vast_oph_id"
    " left join vasteadressen v2 on v2.vas_id = pla_vast_best_id where pla_id = :uiw_ritnummer");
const QString kLines = QStringLiteral(
    "select reg_tekst, art_nummer, reg_aantal from opdrachtregels left join artikelen on art_id = reg_code"
    " where reg_rou_sub = :uiw_id order by reg_id");

} // namespace

std::optional<Layout> workOrderLayout(platform::Db &db, int company, const WorkOrderRequest &request)
{
    const QVariantMap order = readOrder(db, request.uitId);
    if (order.isEmpty())
        return std::nullopt;
    const QVariantMap client =
        invoicing::debtorForRide(db, company, rowInt(order, "uit_opdrachtgever")).value_or(QVariantMap{});
    const QString user = db.scalar(QStringLiteral("select por_naam from portaal where por_id = :id"),
                                   {{QStringLiteral(":id"), rowInt(order, "uit_invoer")}})
                             .toString();
    const QString department = db.scalar(QStringLiteral("select sub_omschrijving from subcentrales where sub_id = :id"),
                                         {{QStringLiteral(":id"), rowInt(order, "uit_subcentrale")}})
                                   .toString();
    // The location of the deceased: the destination of the newest ride of the order's tasks.
    QString locStraat, locStad;
    QSqlQuery location = db.exec(
        QStringLiteral("select pla_besstraat, pla_bestnummer, pla_bestnummertoe, pla_bestpostcode, pla_beststad"
                       " from uitvaartwerkzaamheden inner join planning on pla_id = uiw_ritnummer"
                       " where uiw_uit_id = :uit and length(pla_besstraat) > 0 order by pla_id desc")
            + db.dialect().limit(1),
        {{QStringLiteral(":uit"), request.uitId}});
    if (location.next()) {
        locStraat = QStringList{location.value(0).toString(), location.value(1).toString(), location.value(2).toString()}
                        .join(QLatin1Char(' '));
        locStad = location.value(3).toString() + QLatin1Char(' ') + location.value(4).toString();
    }

    Layout l;
    l.title = QStringLiteral("Overzicht order");
    l.previewFitsPage = true;
    l.caption = QStringLiteral("Afdrukken rouworder");
    const double w = l.page.sizeMm.width() - l.page.left - l.page.right;

    QList<Element> header;
    labelled(header, 0, QStringLiteral("Ordernummer:"), QString::number(rowInt(order, "uit_ordernummer")));
    labelled(header, 0, QStringLiteral("Ingevoerd door:"), user, 100, 30, 60);
    labelled(header, 5, QStringLiteral("Afdeling:"), department);
    labelled(header, 5, QStringLiteral("Datum uitvoer order:"), request.uitvoer, 100, 40, 50);
    header << lineElement(11, w) << textElement(0, 12, 120, QStringLiteral("Handelingen"), true)
           << textElement(150, 12, 40, QStringLiteral("Datum"), true) << lineElement(17.5, w);
    l.bands << band(BandKind::PageHeader, 19, header);

    QList<Element> title;
    double y = 0;
    const auto line = [&](const QString &caption, const QString &value) {
        labelled(title, y, caption, value);
        y += 5;
    };
    line(QStringLiteral("Opdrachtgever:"), rowText(client, "rei_bedrijfsnaam"));
    line(QString(), joined(client, {"adr_straat", "adr_huisnummer", "adr_toevoeging"}));
    line(QString(), joined(client, {"adr_postcode", "adr_stad"}));
    line(QString(), rowText(client, "adr_telefoon"));
    Element remarks = textElement(40, y, 140, rowText(order, "uit_bijzonderheden"));
    remarks.wrap = true;
    remarks.height = 10;
    title << textElement(0, y, 40, QStringLiteral("Bijzonderheden:"), true) << remarks;
    y += 11;
    line(QStringLiteral("Naam overledene:"), workOrderName(deceasedOf(order)));
    line(QStringLiteral("Geboortedatum:"), dateText(order.value(QStringLiteral("uit_geboortedatum")), QStringLiteral("dd-MM-yyyy")));
    line(QStringLiteral("Datum overlijden:"), dateText(order.value(QStringLiteral("uit_overleden")), QStringLiteral("dd-MM-yyyy")));
    line(QStringLiteral("Definitieve melding:"),
         dateText(order.value(QStringLiteral("uit_tijdstip_melding")), QStringLiteral("dd-MM-yyyy HH:mm")));
    line(QStringLiteral("Locatie overledene:"), locStraat);
    line(QString(), locStad);
    line(QStringLiteral("Plaats overlijden:"),
         joined(order, {"uit_overlijden_straat", "uit_overlijden_huisnummer", "uit_overlijden_huisnummer_toe"}));
    line(QString(), joined(order, {"uit_overlijden_postcode", "uit_overlijden_stad"}));
    line(QString(), rowText(order, "uit_opmerking_1"));
    const auto check = [&](const QString &caption, bool ticked, const QString &date, const QString &where) {
        title << textElement(0, y, 40, caption, true) << box(40, y + 0.5, 4)
              << textElement(40, y, 4, ticked ? QStringLiteral("X") : QString(), true, Align::Center)
              << textElement(50, y, 40, date) << textElement(95, y, 60, where);
        y += 6;
    };
    check(QStringLiteral("Foto aanwezig:"), rowInt(order, "uit_foto") == 1,
          dateText(order.value(QStringLiteral("uit_tijdstip_foto")), QStringLiteral("d-M-yyyy")),
          rowInt(order, "uit_foto_locatie") <= 3 ? placeText(rowInt(order, "uit_foto_locatie")) : QString());
    check(QStringLiteral("Kleding:"), rowInt(order, "uit_kleding") > 0,
          dateText(order.value(QStringLiteral("uit_tijdstip_kleding")), QStringLiteral("d-M-yyyy")),
          placeText(rowInt(order, "uit_kleding_locatie")));
    check(QStringLiteral("Geschouwd:"), rowInt(order, "uit_geschouwd") == 1,
          dateText(order.value(QStringLiteral("uit_tijdstip_schouwing")), QStringLiteral("dd-MM-yyyy HH:mm")), QString());
    l.bands << band(BandKind::Title, y + 3, title);

    Dataset tasks{QStringLiteral("Werkzaamheden"), kTasks, {}, {}};
    tasks.parameters = {{QStringLiteral("Opdracht"), QStringLiteral("integer"), request.uitId},
                        {QStringLiteral("start"), QStringLiteral("integer"), request.start},
                        {QStringLiteral("einde"), QStringLiteral("integer"), request.end}};
    // The ride and the lines follow the task through its columns of the same name.
    l.datasets << tasks
               << Dataset{QStringLiteral("Rit"), kRide, QStringLiteral("Werkzaamheden"),
                          {{QStringLiteral("uiw_ritnummer"), QStringLiteral("integer"), 0}}}
               << Dataset{QStringLiteral("Regels"), kLines, QStringLiteral("Werkzaamheden"),
                          {{QStringLiteral("uiw_id"), QStringLiteral("integer"), 0}}};
    Element what = fieldElement(0, 0, 100, QStringLiteral("rac_omschrijving"));
    Element particulars = fieldElement(0, 5, 190, QStringLiteral("uiw_beschrijving"));
    particulars.wrap = true;
    particulars.height = 10;
    l.bands << band(BandKind::Detail, 16,
                    {what, fieldElement(110, 0, 12, QStringLiteral("afgevinkt")),
                     fieldElement(150, 0, 40, QStringLiteral("uiw_begintijd_uitvoering"), QStringLiteral("dd-MM-yyyy HH:mm")),
                     particulars},
                    QStringLiteral("Werkzaamheden"));
    l.bands << band(BandKind::SubDetail, 22,
                    {textElement(5, 0, 25, QStringLiteral("Vervoer van:"), true), fieldElement(30, 0, 70, QStringLiteral("van_straat")),
                     fieldElement(30, 5, 70, QStringLiteral("van_stad")), fieldElement(30, 10, 70, QStringLiteral("pla_oph_syn")),
                     fieldElement(30, 15, 70, QStringLiteral("van_toelichting")),
                     textElement(105, 0, 15, QStringLiteral("Naar:"), true), fieldElement(120, 0, 70, QStringLiteral("naar_straat")),
                     fieldElement(120, 5, 70, QStringLiteral("naar_stad")), fieldElement(120, 10, 70, QStringLiteral("pla_bes_syn")),
                     fieldElement(120, 15, 70, QStringLiteral("naar_toelichting"))},
                    QStringLiteral("Rit"));
    l.bands << band(BandKind::SubDetail, 5,
                    {fieldElement(10, 0, 110, QStringLiteral("reg_tekst")), fieldElement(125, 0, 35, QStringLiteral("art_nummer")),
                     fieldElement(165, 0, 25, QStringLiteral("reg_aantal"), QStringLiteral("#,##0.##"), {}, Align::Right)},
                    QStringLiteral("Regels"));

    QList<Element> summary{lineElement(2, w), textElement(0, 4, 80, QStringLiteral("Controle 2e werk"), true),
                           textElement(0, 11, 45, QStringLiteral("Kist klaargezet door:")), rule(45, 105, 15.5),
                           textElement(110, 11, 15, QStringLiteral("Datum:")), rule(125, 170, 15.5)};
    double checkTop = 19;
    for (const char *item : {"Kist in orde", "Bekleding in orde", "Sluitschroeven compleet", "Geurfilter / Hoes / Kruis / etc."}) {
        summary << box(0, checkTop + 0.5, 4) << textElement(7, checkTop, 100, QString::fromUtf8(item));
        checkTop += 6;
    }
    for (const char *caption : {"Gecontroleerd door:", "Datum:", "Gesproken met:"}) {
        checkTop += 2;
        summary << textElement(0, checkTop, 45, QString::fromUtf8(caption)) << rule(45, 150, checkTop + 4.5);
        checkTop += 6;
    }
    l.bands << band(BandKind::Summary, checkTop + 4, summary);

    Element printedOn = sysDataElement(w - 70, 1, 70, SysDataKind::DateTime, QStringLiteral("Afgedrukt op: "), Align::Right);
    printedOn.mask = QStringLiteral("dd-MM-yyyy HH:mm");
    l.bands << band(BandKind::PageFooter, 8,
                    {lineElement(0, w), textElement(0, 1, 80, QStringLiteral("Kavri Zorvan Business Suite")),
                     sysDataElement(85, 1, 20, SysDataKind::PageNumber, QStringLiteral("Pagina "), Align::Center),
                     printedOn});
    return l;
}

bool previewWorkOrder(QWidget *parent, platform::Db &db, int company, const WorkOrderRequest &request)
{
    return previewOrTell(parent, db, [&] {
        std::optional<Layout> layout = workOrderLayout(db, company, request);
        if (!layout)
            throw ReportError(QStringLiteral("Rouworder niet gevonden"));
        return *layout;
    });
}

void writeWorkOrderPdf(platform::Db &db, int company, const WorkOrderRequest &request, const QString &path)
{
    std::optional<Layout> layout = workOrderLayout(db, company, request);
    if (!layout)
        throw ReportError(QStringLiteral("Rouworder niet gevonden"));
    ReportRun run(std::move(*layout), db);
    writePdf(run, path);
}

} // namespace orders::funeral
