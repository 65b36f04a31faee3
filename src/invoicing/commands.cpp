// What invoicing offers the shell's forms.
#include "services.h"

#include "accounts.h"
#include "debtors/debtorreports.h"
#include "declarations/frmVektisDeclaraties.h"
#include "declarations/frmVektisParameters.h"
#include "debtors/frmDebiteuren.h"
#include "debtors/frmDossiers.h"
#include "debtors/frmImporteren.h"
#include "debtors/frmZoekenDebiteur.h"
#include "exports/frmAfas.h"
#include "exports/frmExact.h"
#include "exports/frmExportgegevens.h"
#include "exports/frmExporterenCSVJournaalposten.h"
#include "exports/frmKing.h"
#include "exports/frmMailplus.h"
#include "exports/frmTrip.h"
#include "frmBTW.h"
#include "frmGrootboeken.h"
#include "frmKostenplaatsen.h"
#include "invoices/frmBetalingen.h"
#include "invoices/frmFactuurverwerking.h"
#include "invoices/frmJournaalposten.h"

#include <shell/host/docking.h>
#include <shell/services.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

// The invoice's example layout lives in this library's resources; the main window installs
// every shipped layout into the program folder's Rapporten at start.
static void initInvoiceReports() { Q_INIT_RESOURCE(invoicereports); }

namespace invoicing {

namespace {

DebtorScreenContext debtorScreenContext(shell::Session &s)
{
    DebtorScreenContext c;
    c.company = s.company();
    c.online = s.Zorvan.Online;
    c.vervaldagen = s.AantalVervaldagen;
    const shell::ConstantsRow &k = s.constants();
    c.con_aanrijtijd_s = k.value(QStringLiteral("con_aanrijtijd_s"));
    c.con_grootboek_deb = k.value(QStringLiteral("con_grootboek_deb"));
    c.thumbnailBase = k.text(QStringLiteral("con_images_thumbnail"));
    c.scanFolder = k.text(QStringLiteral("con_scan_map"));
    c.user = s.userId();
    c.programFolder = s.programFolder();
    c.budgets = s.db().scalar(QStringLiteral("select por_budgetten from portaal where por_id = :u"),
                              {{QStringLiteral(":u"), s.userId()}})
                    .toInt() == 1;
    const shell::WorkstationSettings &w = s.settings();
    c.card.leadingDigits = w.isOn(QStringLiteral("Luhnvoorloopcijfers"));
    c.card.leading = w.text(QStringLiteral("Luhnvoorloop"));
    c.card.luhn = w.isOn(QStringLiteral("Lunhcode"));
    c.card.ascii = w.isOn(QStringLiteral("LuhnASC"));
    c.card.separator = w.isOn(QStringLiteral("Luhnscheidingsteken"));
    c.card.expiry = w.isOn(QStringLiteral("Luhnvervaldatumtoevoegen"));
    c.card.dateFormat = w.text(QStringLiteral("Luhndatumformaat"));
    c.card.expiryDate = w.value(QStringLiteral("Luhnvervaldatum")).toDate();
    return c;
}

declarations::DeclarationScreenContext declarationScreenContext(shell::Session &s)
{
    declarations::DeclarationScreenContext c;
    c.company = s.company();
    c.companyName = s.db().scalar(QStringLiteral("select bdr_bedrijfsnaam from bedrijven where bdr_id = :c"),
                                  {{QStringLiteral(":c"), s.company()}})
                        .toString();
    c.programFolder = s.programFolder();
    const shell::WorkstationSettings &w = s.settings();
    c.vektisFolder = w.text(QStringLiteral("Vektis"));
    c.userName = s.Gebruiker.Gebruikersnaam;
    c.file.vendorCode = w.text(QStringLiteral("VektisLeverancier"));
    c.file.softwareVersion = QCoreApplication::applicationVersion();
    c.file.geenNL = w.isOn(QStringLiteral("GeenNL"));
    return c;
}

void openDebiteuren(shell::ModuleContext &c)
{
    shell::openDockedForm(FDebiteuren, [&c] { return new TFDebiteuren(c.db(), debtorScreenContext(c.session), c.parent); });
}

} // namespace

void registerCommands(shell::CommandRegistry &r)
{
    initInvoiceReports();
    using shell::Show;
    const QString owner = QStringLiteral("invoicing");
    const char *admin = "AdvAdministratie1";
    const char *beheer = "AdvBeheerSoftware1";
    const char *tabellen = "&Tabellen > Administratie orders / facturen";
    const char *vektis = "&Tabellen > Declaraties zorgverzekeringen";
    const char *boekhouding = "&Koppelingen > Boekhouding";
    // The accounting exports; each dialog is made through its global and freed after it closed.
    const QString accounting = QString::fromUtf8(boekhouding);
    r.add({.objectName = QStringLiteral("CSVformaat1"), .menu = accounting, .caption = QStringLiteral("CSV formaat"),
           .category = QStringLiteral("Boekhouding"), .hint = QStringLiteral("Exporteren in CSV formaat"),
           .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FExporterenCSVJournaalposten =
                   new TFExporterenCSVJournaalposten(c.db(), c.company(), c.session.programFolder(), c.parent);
               return FExporterenCSVJournaalposten;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actBDO"), .menu = accounting, .caption = QStringLiteral("BDO"),
           .category = QStringLiteral("Boekhouding"), .hint = QStringLiteral("Exporteren journaalposten"),
           .show = Show::ModalCloseFirst,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FBDO = new TFBDO(c.db(), c.company(), c.session.programFolder(), c.parent);
               return FBDO;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actExact"), .menu = accounting, .caption = QStringLiteral("Exact"),
           .category = QStringLiteral("Boekhouding"), .show = Show::ModalCloseFirst,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FExact = new TfExact(c.db(), c.company(), c.session.programFolder(), c.parent);
               return FExact;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actAfas"), .menu = accounting, .caption = QStringLiteral("Afas"),
           .category = QStringLiteral("Boekhouding"), .show = Show::ModalCloseFirst,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               fAfas = new TfAfas(c.db(), c.company(), c.session.programFolder(), c.parent);
               return fAfas;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actKing"), .menu = accounting, .caption = QStringLiteral("King"),
           .category = QStringLiteral("Boekhouding"), .show = Show::ModalCloseFirst,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               f_king = new Tf_king(c.db(), c.company(), c.session.programFolder(), c.parent);
               return f_king;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actTrip"), .menu = accounting, .caption = QStringLiteral("Trip"),
           .category = QStringLiteral("Boekhouding"), .hint = QStringLiteral("Exporteren naar Trip"),
           .show = Show::ModalCloseFirst,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               fTrip = new TfTrip(c.db(), c.company(), c.session.programFolder(), c.parent);
               return fTrip;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actExportgegevens"), .menu = QStringLiteral("&Koppelingen > Exporteren"),
           .caption = QStringLiteral("Exporteren"), .category = QStringLiteral("SQL"),
           .hint = QStringLiteral("Exporteren van gegevens naar diverse formaten"), .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FExportgegevens = new TFExportgegevens(c.db(), c.session.programFolder(), c.parent);
               return FExportgegevens;
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actMailPlus"), .menu = QStringLiteral("&Koppelingen"),
           .caption = QStringLiteral("Mailplus"), .category = QStringLiteral("SQL"),
           .hint = QStringLiteral("Exporteren gegevens naar Mailplus"), .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               FMailplus = new TFMailplus(c.db(), c.company(), c.session.programFolder(), c.parent);
               return FMailplus;
           },
           .owner = owner});
    const QString administratie = QStringLiteral("&Administratie");
    const QString vektisMenu = QString::fromUtf8(vektis);
    r.add({.objectName = QStringLiteral("ActVektisDeclaraties"), .menu = administratie,
           .caption = QStringLiteral("Declaraties"), .category = QStringLiteral("Administratie"),
           .shortcut = QStringLiteral("Ctrl+D"), .right = QStringLiteral("AdvVektisParameters1"), .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FVektisDeclaraties, c,
                                        new declarations::TFVektisDeclaraties(c.db(), declarationScreenContext(c.session),
                                                                              c.parent));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("ActVektisBasis"), .menu = vektisMenu, .caption = QStringLiteral("Vektis"),
           .category = QStringLiteral("Basisbestanden"), .right = QStringLiteral("ActVektisDeclaraties"),
           .rightVisible = true, .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FVektisParameters, c,
                                        new declarations::TFVektisParameters(c.db(), c.company(),
                                                                             c.session.programFolder(), c.parent));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actVektisRetourCodes"), .menu = vektisMenu,
           .caption = QStringLiteral("Retourcodes"), .category = QStringLiteral("Basisbestanden"),
           .shortcut = QStringLiteral("Ctrl+Alt+E"), .right = QStringLiteral("ActVektisDeclaraties"),
           .rightVisible = true, .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FVektisRetourCodes, c, new declarations::TFVektisRetourCodes(c.db(), c.parent));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("ActZorgverzekeraars"), .menu = vektisMenu,
           .caption = QStringLiteral("Zorgverzekeraars"), .category = QStringLiteral("Basisbestanden"),
           .shortcut = QStringLiteral("Ctrl+Alt+Z"), .right = QString::fromUtf8(beheer), .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FZorgverzekeraars, c, new declarations::TFZorgverzekeraars(c.db(), c.parent));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actfacturen"), .menu = administratie, .caption = QStringLiteral("Facturen"),
           .category = QStringLiteral("Administratie"), .shortcut = QStringLiteral("Ctrl+N"),
           .hint = QStringLiteral("Factuurverwerking"), .right = QString::fromUtf8(admin), .rightVisible = true,
           .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FFactuurverwerking, c, new TFFactuurverwerking(c.db(), c.company(), c.parent));
           },
           .toolbar = true, .owner = owner});
    r.add({.objectName = QStringLiteral("actBetalingen"), .menu = administratie, .caption = QStringLiteral("Betalingen"),
           .category = QStringLiteral("Administratie"), .right = QString::fromUtf8(admin), .rightVisible = true,
           .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FBetalingen, c, new TFBetalingen(c.db(), c.company(), c.parent));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actJournaalposten"), .menu = administratie,
           .caption = QStringLiteral("Journaalposten"), .category = QStringLiteral("Administratie"),
           .shortcut = QStringLiteral("Ctrl+J"), .right = QString::fromUtf8(admin), .rightVisible = true,
           .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FJournaalposten, c,
                             new TFJournaalposten(c.db(), c.company(), c.session.programFolder(), c.parent));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actStamDebiteuren"), .menu = QStringLiteral("&Stamgegevens"),
           .caption = QStringLiteral("Klanten"), .category = QStringLiteral("Basisbestanden"),
           .shortcut = QStringLiteral("Ctrl+Alt+D"), .right = QStringLiteral("AdvStamgegevens1"), .rightVisible = true,
           .show = Show::Run, .open = openDebiteuren, .toolbar = true, .owner = owner});
    r.add({.objectName = QStringLiteral("actImporteren"), .menu = QStringLiteral("&Koppelingen > Importeren"),
           .caption = QStringLiteral("Importeren gegevens"), .category = QStringLiteral("SQL"), .show = Show::Run,
           .open =
               [](shell::ModuleContext &c) {
                   shell::openDockedForm(FImporteren, [&c] { return new TFImporteren(c.db(), c.company(), c.parent); });
               },
           .owner = owner});
    const QString tables = QString::fromUtf8(tabellen);
    r.add({.objectName = QStringLiteral("actBTW"), .menu = tables, .caption = QStringLiteral("BTW"),
           .category = QStringLiteral("Administratie"), .shortcut = QStringLiteral("Ctrl+K"),
           .hint = QStringLiteral("Onderhoud BTW rekeningen"), .right = QString::fromUtf8(admin), .rightVisible = true,
           .show = Show::Run,
           .open = [](shell::ModuleContext &c) {
               shell::openDockedForm(FBTW, [&c] { return new TFBTW(c.db(), c.company(), c.parent); });
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actGrootboeken"), .menu = tables, .caption = QStringLiteral("Grootboeken"),
           .category = QStringLiteral("Basisbestanden"), .shortcut = QStringLiteral("Ctrl+Alt+G"),
           .hint = QStringLiteral("Onderhoud grootboeken"), .right = QStringLiteral("AdvStamgegevens1"),
           .rightVisible = true, .show = Show::Run,
           .open = [](shell::ModuleContext &c) {
               shell::openDockedForm(FGrootboeken, [&c] { return new TFGrootboeken(c.db(), c.company(), c.parent); });
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Kostenplaatsen1"), .menu = tables, .caption = QStringLiteral("Kostenplaatsen"),
           .category = QStringLiteral("Basisbestanden"), .hint = QStringLiteral("Onderhoud kostenplaatsen"),
           .show = Show::Run,
           .open = [](shell::ModuleContext &c) {
               shell::openDockedForm(FKostenplaatsen, [&c] { return new TFKostenplaatsen(c.db(), c.parent); });
           },
           .owner = owner});

    // The windows other parts open by their id.
    // "ZoekenDebiteur": no value; answers a map with "rei_id" and "rei_primair" (chosen with
    // "Selecteren") or "rei_zoeknaam" (Enter or a double click), "rei_id" 0 after "Afbreken", and
    // nothing when the dialog was closed otherwise.
    r.addWindow({.id = shell::WindowIds::ZoekenDebiteur, .open = [](QWidget *parent, const QVariant &) {
                     shell::Session &s = shell::session();
                     TFZoekenDebiteur dialog(s.db(), s.company(), parent);
                     FZoekenDebiteur = &dialog;
                     dialog.exec();
                     FZoekenDebiteur = nullptr;
                     return dialog.chosen() ? QVariant(dialog.result()) : QVariant();
                 },
                 .owner = owner, .noRight = shell::NoRight::Lookup});
    // "Dossiers": the dossiers of a debtor; the value holds "debiteur" and "betalende", the
    // paying party of a new dossier.
    r.addWindow({.id = shell::WindowIds::Dossiers, .open = [](QWidget *parent, const QVariant &value) {
                     shell::Session &s = shell::session();
                     const QVariantMap v = value.toMap();
                     QDialog dialog(parent);
                     dialog.setWindowTitle(QStringLiteral("Overzicht dossiers"));
                     auto *layout = new QVBoxLayout(&dialog);
                     FDossiers = new TFDossiers(s.db(), s.company(), v.value(QStringLiteral("debiteur")).toInt(),
                                                v.value(QStringLiteral("betalende")).toInt(), &dialog);
                     layout->addWidget(FDossiers);
                     dialog.resize(900, 560);
                     dialog.exec();
                     return QVariant(true);
                 },
                 .owner = owner, .noRight = shell::NoRight::Detail});
    // "DebiteurenLijst": a printed list of the company's debtors; the value holds "lijst"
    // ("adressen", "telefoon", "openstaand" or "historie"), the debtor numbers "van" and "tot" and
    // the dates "vanaf" and "tm" of the history. Answers whether nothing failed.
    r.addWindow({.id = shell::WindowIds::DebiteurenLijst, .open = [](QWidget *parent, const QVariant &value) {
                     shell::Session &s = shell::session();
                     const QVariantMap v = value.toMap();
                     const QString which = v.value(QStringLiteral("lijst")).toString();
                     const DebtorList list = which == QLatin1String("telefoon")     ? DebtorList::Phones
                                             : which == QLatin1String("openstaand") ? DebtorList::OpenAmounts
                                             : which == QLatin1String("historie")   ? DebtorList::InvoiceHistory
                                                                                    : DebtorList::Addresses;
                     return QVariant(showDebtorList(parent, s.db(), s.company(), list,
                                                    v.value(QStringLiteral("van"), 1).toInt(),
                                                    v.value(QStringLiteral("tot"), 99999999).toInt(),
                                                    v.value(QStringLiteral("vanaf")).toDate(),
                                                    v.value(QStringLiteral("tm")).toDate()));
                 },
                 .owner = owner, .noRight = shell::NoRight::Print});
}

} // namespace invoicing
