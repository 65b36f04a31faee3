#pragma once

#include <QDate>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

namespace platform {
class Db;
namespace report {
class DatasetParameters;
}
} // namespace platform

namespace shell {

// The kind of document a report call prints; tells the report which parameters to fill.
enum class TZorvanRapport {
    Orders = 0, Facturen = 1, Ritstaten = 2, Wagens = 3, Personeel = 4, Ritten = 5,
    Uitvaartorders = 6, Offertes = 7, Weekstaten = 8, Weekfactuur = 9
};

// The report fields of the main window: a caller sets the kind and the ranges it needs,
// then calls one of the report functions below.
struct ReportFields {
    TZorvanRapport rap_type = TZorvanRapport::Orders;
    int rap_order_vanaf = 0, rap_order_tm = 0;
    int rap_factuur_vanaf = 0, rap_factuur_tm = 0;
    int rap_lsn_vanaf = 0, rap_lsn_tm = 0;
    int rap_debiteur_vanaf = 0, rap_debiteur_tm = 0;
    int rap_personeel_vanaf = 0, rap_personeel_tm = 0;
    int rap_wagen_vanaf = 0, rap_wagen_tm = 0;
    int rap_rouworder = 0, rap_chauffeur = 0, rap_weeknummer = 0;
    QDate rap_startdatum, rap_einddatum;
    QString rap_coupon_start, rap_coupon_einde;
};

// What a report call takes from the main window: the connection, the program folder,
// the active company, the report fields and the PDF folders of the workstation settings.
struct ReportContext {
    platform::Db *db = nullptr;
    QString programFolder;
    int StandaardBedrijf = 0;
    ReportFields fields;
    QString PDFFacturen, PDFOrders, PDFOffertes, PDFTaxibonnen;
    QWidget *parent = nullptr;
};

// The main window hands out its current context, read at the moment a menu item is used.
using ReportContextSource = std::function<ReportContext()>;

enum class PdfDocument { Invoice, Order, Offerte, Taxibon, Planning };

// The folder of a PDF document: its workstation setting, or when that is empty the
// program folder's PDF/Facturen, PDF/Orders, PDF/Offertes or PDF/Taxibon; plannings go to
// Communicatie/Planning/PDF under the program folder.
QString pdfFolder(const ReportContext &context, PdfDocument document);
// "ZRV_INV_" + klant + "_" + nummer + ".pdf" and the like (chauffeur for plannings).
QString pdfFileName(PdfDocument document, int who, int nummer);
QString pdfPath(const ReportContext &context, PdfDocument document, int who, int nummer);

// The parameters that the document report forms fill, by dataset name and report kind,
// before a dataset of a layout opens. A group of parameters the layout lacks shows its
// message and the report goes on.
void FrmRappFakBeforeOpenDataset(const ReportContext &context, platform::report::DatasetParameters &dataset);
void FrmRappTaxibonBeforeOpenDataset(const ReportContext &context, platform::report::DatasetParameters &dataset);

// The report calls of the main window. Each shows an error in an information box and then
// returns false (or an empty path); a PDF appears only when it was written whole.
bool DoShowReport(const ReportContext &context, const QString &Filename);
bool DoShowInvoice(const ReportContext &context, const QString &Filename);
bool DoShowRouwRapport(const ReportContext &context, const QString &Filename);
bool DoPrintInvoice(const ReportContext &context, const QString &Filename);
bool DoShowInvoiceAsPDF(const ReportContext &context, const QString &Filename, int nummer, int klant);
bool DoShowOrderAsPDF(const ReportContext &context, const QString &Filename, int nummer, int klant);
bool DoShowOfferteAsPDF(const ReportContext &context, const QString &Filename, int nummer, int klant);
bool DoShowPlanningAsPDF(const ReportContext &context, const QString &Filename, int nummer, int chauffeur);
QString DoShowTaxibonAsPDF(const ReportContext &context, const QString &Filename, int nummer, int klant);

// "Afdrukken": asks a layout file in the program folder's Rapporten and previews it.
void RapportAfdrukken(const ReportContext &context);

// The menu "Rapporte&n" with its sixteen submenus, hidden until RapportenMenu fills them.
QMenu *createReportsMenu(QWidget *parent);
// Rebuilds the submenus of `reportsMenu` from the PDF folder and the company's register.
// Its items read the context when they are used.
bool RapportenMenu(QMenu *reportsMenu, const ReportContextSource &context);
// The submenu of a group (1..15) or of the PDF files (0).
QMenu *reportSubmenu(QMenu *reportsMenu, int rap_soort);

// What the menu items do: a layout item previews its registered layout; a PDF item
// opens the file with the desktop's viewer.
void openRegisteredReport(const ReportContext &context, int rap_id);
void openPdfReport(QWidget *parent, const QString &path);

// Opens a document with the desktop; tests replace it. Returns 0 on success, else an error number.
using DocumentOpener = std::function<int(const QString &path)>;
DocumentOpener setDocumentOpener(DocumentOpener opener);

} // namespace shell
