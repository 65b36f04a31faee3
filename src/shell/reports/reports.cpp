#include "reports.h"

#include <platform/failuretext.h>
#include <platform/documentstore.h>

#include "reportregister.h"

#include <platform/db.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/report/layout.h>
#include <platform/report/frmPreview.h>
#include <platform/report/render.h>
#include <platform/report/run.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

namespace shell {

using platform::report::BeforeOpenDataset;
using platform::report::DatasetParameters;
using platform::report::ReportError;
using platform::report::ReportRun;

namespace {


// Sets a group of parameters in order; stops at the first one the layout lacks and shows
// that group's message.
void fillGroup(QWidget *parent, DatasetParameters &dataset, const QList<std::pair<QString, QVariant>> &values,
               const QString &message)
{
    for (const auto &[name, value] : values)
        if (!dataset.setParameter(name, value)) {
            platform::error(parent, message);
            return;
        }
}

enum class Output { Preview, Print, Pdf };

// The common steps of every report call: load the layout, run it with the parameter
// filler, send it to its output; every error is shown and gives false.
bool runReport(const ReportContext &context, const QString &file, BeforeOpenDataset filler, Output output,
               const QString &pdf = {}, const QString &errorPrefix = {})
{
    try {
        if (!context.db || !context.db->isOpen())
            throw ReportError(QStringLiteral("Geen databaseverbinding"));
        ReportRun run(platform::report::loadLayout(file), *context.db, std::move(filler));
        switch (output) {
        case Output::Preview:
            platform::report::showPreview(run, context.parent);
            return true;
        case Output::Print:
            return platform::report::printDirect(run);
        case Output::Pdf:
            platform::report::writePdf(run, pdf);
            return true;
        }
    } catch (const ReportError &e) {
        platform::logLine(e.message());
        platform::information(context.parent, errorPrefix + e.message());
    } catch (const platform::DbError &e) {
        platform::logLine(platform::failureText(e));
        platform::information(context.parent, errorPrefix + e.message());
    }
    return false;
}

BeforeOpenDataset invoiceFiller(const ReportContext &context)
{
    return [context](DatasetParameters &dataset) { FrmRappFakBeforeOpenDataset(context, dataset); };
}

bool documentPdf(const ReportContext &context, const QString &file, PdfDocument document, int who, int nummer)
{
    return runReport(context, file, invoiceFiller(context), Output::Pdf, pdfPath(context, document, who, nummer));
}

const QStringList &submenuOrder()
{
    static const QStringList order = {
        QStringLiteral("Debiteuren"), QStringLiteral("Leveranciers"), QStringLiteral("Personeel"),
        QStringLiteral("Wagens"), QStringLiteral("Ritstaten"), QStringLiteral("Diensten"),
        QStringLiteral("Koerier"), QStringLiteral("Rouwvervoer"), QStringLiteral("Planning"),
        QStringLiteral("Historie"), QStringLiteral("Facturen"), QStringLiteral("Uurroosters"),
        QStringLiteral("Export"), QStringLiteral("Transparantie"), QStringLiteral("Overig"),
        QStringLiteral("PDF")};
    return order;
}

} // namespace

void FrmRappFakBeforeOpenDataset(const ReportContext &context, DatasetParameters &dataset)
{
    const ReportFields &f = context.fields;
    QWidget *parent = context.parent;
    const QString name = dataset.datasetName();
    const QString noCompany = QStringLiteral("Ongeldig rapport, bedrijfsparameter afwezig !");
    const std::pair<QString, QVariant> company{QStringLiteral("Bedrijf"), context.StandaardBedrijf};
    switch (f.rap_type) {
    case TZorvanRapport::Facturen:
        if (name != u"Opdrachten")
            return;
        fillGroup(parent, dataset, {company}, noCompany);
        fillGroup(parent, dataset, {{QStringLiteral("Factuurstart"), f.rap_factuur_vanaf}, {QStringLiteral("Factuureinde"), f.rap_factuur_tm}},
                  QStringLiteral("Ongeldig rapport, factuurparameter afwezig !"));
        return;
    case TZorvanRapport::Orders:
        if (name != u"Opdrachten")
            return;
        fillGroup(parent, dataset, {company}, noCompany);
        fillGroup(parent, dataset, {{QStringLiteral("Orderstart"), f.rap_order_vanaf}, {QStringLiteral("Ordereinde"), f.rap_order_tm}},
                  QStringLiteral("Ongeldig rapport, orderparameter afwezig !"));
        return;
    case TZorvanRapport::Offertes:
        if (name != u"Opdrachten")
            return;
        fillGroup(parent, dataset, {company}, noCompany);
        fillGroup(parent, dataset,
                  {{QStringLiteral("Offertestart"), f.rap_order_vanaf}, {QStringLiteral("Offerteeinde"), f.rap_order_tm}},
                  QStringLiteral("Ongeldig rapport, orderparameter afwezig !"));
        return;
    case TZorvanRapport::Ritstaten:
        if (name != u"Ritstaten")
            return;
        fillGroup(parent, dataset, {company}, noCompany);
        fillGroup(parent, dataset, {{QStringLiteral("Ritstaatstart"), f.rap_lsn_vanaf}, {QStringLiteral("Ritstaateinde"), f.rap_lsn_tm}},
                  QStringLiteral("Ongeldig rapport, ritstaatparameter afwezig !"));
        return;
    case TZorvanRapport::Uitvaartorders:
        if (name != u"Uitvaartorder")
            return;
        fillGroup(parent, dataset, {{QStringLiteral("UitvaartID"), f.rap_rouworder}},
                  QStringLiteral("Ongeldig rapport, parameter UitvaartID afwezig !"));
        return;
    case TZorvanRapport::Weekstaten:
    case TZorvanRapport::Weekfactuur:
        if (name != u"Weekstaten")
            return;
        fillGroup(parent, dataset, {{QStringLiteral("Weeknummer"), f.rap_weeknummer}, {QStringLiteral("Chauffeur"), f.rap_chauffeur}},
                  QStringLiteral("Ongeldig rapport, weekstaat parameter afwezig !"));
        return;
    case TZorvanRapport::Wagens:
    case TZorvanRapport::Personeel:
    case TZorvanRapport::Ritten:
        return;
    }
}

void FrmRappTaxibonBeforeOpenDataset(const ReportContext &context, DatasetParameters &dataset)
{
    if (dataset.datasetName() != u"Coupons")
        return;
    fillGroup(context.parent, dataset,
              {{QStringLiteral("Couponstart"), context.fields.rap_coupon_start},
               {QStringLiteral("Couponeinde"), context.fields.rap_coupon_einde}},
              QStringLiteral("Ongeldig Taxibon rapport,Couponstart of Couponeinde parameter afwezig !"));
}

bool DoShowReport(const ReportContext &context, const QString &Filename)
{
    return runReport(context, Filename.trimmed(), {}, Output::Preview, {},
                     QStringLiteral("Er is een fout opgetreden tijdens het afdrukken van het rapport.\n"));
}

bool DoShowInvoice(const ReportContext &context, const QString &Filename)
{
    return runReport(context, Filename.trimmed(), invoiceFiller(context), Output::Preview);
}

bool DoShowRouwRapport(const ReportContext &context, const QString &Filename)
{
    return runReport(context, Filename.trimmed(), invoiceFiller(context), Output::Preview);
}

bool DoPrintInvoice(const ReportContext &context, const QString &Filename)
{
    return runReport(context, Filename.trimmed(), invoiceFiller(context), Output::Print);
}

bool DoShowInvoiceAsPDF(const ReportContext &context, const QString &Filename, int nummer, int klant)
{
    return documentPdf(context, Filename, PdfDocument::Invoice, klant, nummer);
}

bool DoShowOrderAsPDF(const ReportContext &context, const QString &Filename, int nummer, int klant)
{
    return documentPdf(context, Filename, PdfDocument::Order, klant, nummer);
}

bool DoShowOfferteAsPDF(const ReportContext &context, const QString &Filename, int nummer, int klant)
{
    return documentPdf(context, Filename, PdfDocument::Offerte, klant, nummer);
}

bool DoShowPlanningAsPDF(const ReportContext &context, const QString &Filename, int nummer, int chauffeur)
{
    return documentPdf(context, Filename, PdfDocument::Planning, chauffeur, nummer);
}

QString DoShowTaxibonAsPDF(const ReportContext &context, const QString &Filename, int nummer, int klant)
{
    const QString path = pdfPath(context, PdfDocument::Taxibon, klant, nummer);
    const bool written = runReport(
        context, Filename, [context](DatasetParameters &dataset) { FrmRappTaxibonBeforeOpenDataset(context, dataset); },
        Output::Pdf, path);
    return written ? path : QString();
}

void RapportAfdrukken(const ReportContext &context)
{
    const QString file = platform::askOpenFile(context.parent, QStringLiteral("Afdrukken"),
                                               QDir(context.programFolder).filePath(QStringLiteral("Rapporten")),
                                               QStringLiteral("Kavri Zorvan® rapporten (*.qr3)"));
    if (!file.isEmpty())
        DoShowReport(context, file);
}

QMenu *createReportsMenu(QWidget *parent)
{
    auto *menu = new QMenu(QStringLiteral("Rapporte&n"), parent);
    menu->setObjectName(QStringLiteral("mnuRapporten"));
    const QStringList &order = submenuOrder();
    for (const QString &caption : order) {
        QMenu *sub = menu->addMenu(caption);
        sub->setToolTipsVisible(true);
        int soort = 0;
        for (const ReportGroup &g : reportGroups())
            if (g.submenu == caption)
                soort = g.rap_soort;
        sub->setProperty("rap_soort", soort);
        sub->menuAction()->setVisible(false);
    }
    return menu;
}

QMenu *reportSubmenu(QMenu *reportsMenu, int rap_soort)
{
    for (QAction *action : reportsMenu->actions())
        if (QMenu *sub = action->menu(); sub && sub->property("rap_soort").toInt() == rap_soort)
            return sub;
    return nullptr;
}

bool RapportenMenu(QMenu *reportsMenu, const ReportContextSource &context)
{
    // Only the items made here go; the main window's own commands in a group stay, and keep it shown.
    for (QAction *action : reportsMenu->actions())
        if (QMenu *sub = action->menu()) {
            bool commands = false;
            for (QAction *item : sub->actions()) {
                if (item->property("layoutItem").toBool())
                    delete item;
                else
                    commands = true;
            }
            action->setVisible(commands);
        }
    const ReportContext now = context();

    QMenu *pdf = reportSubmenu(reportsMenu, 0);
    const QDir pdfDir(QDir(now.programFolder).filePath(QStringLiteral("Rapporten/PDF")));
    for (const QFileInfo &file : pdfDir.entryInfoList({QStringLiteral("zrv_pdf_*.pdf")}, QDir::Files, QDir::Unsorted)) {
        QAction *item = pdf->addAction(pdfReportCaption(file.fileName()));
        item->setProperty("layoutItem", true);
        item->setData(0);
        const QString path = file.absoluteFilePath();
        item->setToolTip(path);
        item->setStatusTip(path);
        QObject::connect(item, &QAction::triggered, reportsMenu, [context, path] { openPdfReport(context().parent, path); });
        pdf->menuAction()->setVisible(true);
    }

    if (!now.db || !now.db->isOpen())
        return false;
    QList<ReportRow> rows;
    try {
        rows = reportRows(*now.db, now.StandaardBedrijf);
    } catch (const platform::DbError &e) {
        platform::logLine(QStringLiteral("Rapportenmenu: %1").arg(platform::failureText(e)));
        return false;
    }
    for (const ReportRow &row : rows) {
        if (row.rap_soort < 1 || row.rap_soort > 15 || !QFileInfo::exists(row.rap_locatie))
            continue;
        QMenu *sub = reportSubmenu(reportsMenu, row.rap_soort);
        QAction *item = sub->addAction(row.rap_omschrijving);
        item->setProperty("layoutItem", true);
        item->setData(row.rap_id);
        item->setToolTip(QStringLiteral("Rapport afdrukken"));
        item->setStatusTip(QStringLiteral("Rapport afdrukken"));
        const int id = row.rap_id;
        QObject::connect(item, &QAction::triggered, reportsMenu, [context, id] { openRegisteredReport(context(), id); });
        sub->menuAction()->setVisible(true);
    }
    return true;
}

void openRegisteredReport(const ReportContext &context, int rap_id)
{
    if (!context.db || !context.db->isOpen())
        return;
    std::optional<ReportRow> row;
    try {
        row = reportRow(*context.db, rap_id);
    } catch (const platform::DbError &e) {
        platform::information(context.parent, e.message());
        return;
    }
    if (row)
        DoShowReport(context, row->rap_locatie);
}

void openPdfReport(QWidget *parent, const QString &path)
{
    const int result = platform::openDocument(path);
    if (result != 0)
        platform::warning(parent, QStringLiteral("Kan het bestand niet openen, fout: %1").arg(result),
                          QStringLiteral("Foutmelding"));
}

DocumentOpener setDocumentOpener(DocumentOpener opener) { return platform::setDocumentOpener(std::move(opener)); }

} // namespace shell
