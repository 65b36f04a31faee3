#include "frmGRPBezettingWagens.h"

#include <baseroutes/services.h>

#include <platform/db.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>
#include <platform/ui/screenfit.h>

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace planningviews {

using namespace platform::report;

namespace {
Element text(double left, double top, double width, const QString &t, bool bold = false)
{
    return textElement(left, top, width, t, bold);
}

Element field(double left, double width, const QString &column, const QString &prefix = {}, const QString &mask = {})
{
    Element e = fieldElement(left, 1, width, column, mask);
    e.text = prefix;
    return e;
}

Element line(double top, double width) { return lineElement(top, width); }
} // namespace

Layout occupationReportLayout(const QDate &day)
{
    Layout l;
    l.title = QStringLiteral("Overzicht bezetting wagens groepsvervoer");
    l.previewFitsPage = true;
    l.page.size = QStringLiteral("Letter");
    l.page.sizeMm = QSizeF(215.9, 279.4);
    const double w = l.page.sizeMm.width() - l.page.left - l.page.right;
    Dataset d;
    d.name = QStringLiteral("ADORoosters");
    d.sql = baseroutes::routesOfDayStatement(day);
    d.parameters = {{QStringLiteral("c"), QStringLiteral("integer"), 0},
                    {QStringLiteral("day"), QStringLiteral("datetime"), QDateTime(day, QTime(0, 0))},
                    {QStringLiteral("dayEnd"), QStringLiteral("datetime"), QDateTime(day, QTime(23, 59, 59))}};
    l.datasets.append(d);

    Band header;
    header.kind = BandKind::PageHeader;
    header.height = 20;
    header.elements = {text(0, 2, w, QStringLiteral("Overzicht bezetting wagens per dag - groepsvervoer voor:  ")
                                         + day.toString(QStringLiteral("dd-MM-yyyy")),
                            true),
                       text(0, 12, 30, QStringLiteral("Wagen")), text(32, 12, 28, QStringLiteral("Aanvang")),
                       text(62, 12, 28, QStringLiteral("Einde")), text(92, 12, 100, QStringLiteral("Route / Omschrijving")),
                       line(18, w)};
    Band detail;
    detail.kind = BandKind::Detail;
    detail.dataset = d.name;
    detail.height = 8;
    const QString dayPrefix = day.toString(QStringLiteral("dd-MM "));
    detail.elements = {field(0, 30, QStringLiteral("wag_zoeker")),
                       field(32, 28, QStringLiteral("FakeAanvang"), dayPrefix, QStringLiteral("HH:mm")),
                       field(62, 28, QStringLiteral("FakeEinde"), dayPrefix, QStringLiteral("HH:mm")),
                       field(92, 40, QStringLiteral("roo_omschrijving")), field(134, 30, QStringLiteral("chf_zoeknaam")),
                       field(166, w - 166, QStringLiteral("Richting")), line(7, w)};
    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.height = 10;
    Element printed;
    printed.kind = ElementKind::SysData;
    printed.sys = SysDataKind::DateTime;
    printed.text = QStringLiteral("Afgedrukt op: ");
    printed.left = w - 70;
    printed.top = 2;
    printed.width = 70;
    printed.height = 5;
    printed.align = Align::Right;
    footer.elements = {line(0, w), text(0, 2, 80, QStringLiteral("Kavri Zorvan Business Suite")), printed};
    l.bands = {header, detail, footer};
    return l;
}

void showOccupationReport(QWidget *parent, platform::Db &db, int company, const QDate &day)
{
    ReportRun run(occupationReportLayout(day), db, [company, day](DatasetParameters &p) {
        p.setParameter(QStringLiteral("c"), company);
        p.setParameter(QStringLiteral("day"), QDateTime(day, QTime(0, 0)));
        p.setParameter(QStringLiteral("dayEnd"), QDateTime(day, QTime(23, 59, 59)));
    });
    showPreview(run, parent);
}

void askOccupationReport(QWidget *parent, platform::Db &db, int company)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Selecteer een datum"));
    platform::keepTitleWhole(&dialog);
    auto *layout = new QVBoxLayout(&dialog);
    auto *calendar = new QCalendarWidget(&dialog);
    calendar->setFirstDayOfWeek(Qt::Monday);
    layout->addWidget(calendar);
    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("SELECTEER"), QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted)
        return;
    showOccupationReport(parent, db, company, calendar->selectedDate());
}

} // namespace planningviews
