// The commands of orders, quotes and articles, and the windows other parts open by id.
#include "services.h"

#include "articles/frmArtikelGroepen.h"
#include "articles/frmArtikelen.h"
#include "documents/frmSelectieScherm.h"
#include "funeral/frmBegrafenisondernemers.h"
#include "funeral/frmDagplanningRouw.h"
#include "funeral/frmDashboardRouw.h"
#include "funeral/frmHandelingen.h"
#include "funeral/frmRouwIntake.h"
#include "funeral/frmRouwOverzicht.h"
#include "lines/frmOnderhoudOrderRegels.h"
#include "processing/driverinvoices.h"
#include "processing/frmOrderverwerking.h"
#include "suppliers/frmLeveranciers.h"
#include "tarifflists/frmTarieflijsten.h"
#include "warehouses/frmMagazijnen.h"

#include <shell/host/docking.h>
#include <shell/services.h>

#include <platform/prompts.h>

// The example layouts of orders and quotes live in this library's resources; the main window
// installs every shipped layout into the program folder's Rapporten at start.
static void initOrderReports() { Q_INIT_RESOURCE(orderreports); }

namespace orders {

void registerCommands(shell::CommandRegistry &r)
{
    initOrderReports();
    using shell::Show;
    const QString owner = QStringLiteral("orders");
    const QString admin = QStringLiteral("AdvAdministratie1");
    const QString tabellen = QStringLiteral("&Tabellen > Administratie orders / facturen");
    r.add({.objectName = QStringLiteral("Actorders"), .menu = QStringLiteral("&Administratie"),
           .caption = QStringLiteral("Orders"), .category = QStringLiteral("Administratie"),
           .shortcut = QStringLiteral("Ctrl+O"), .hint = QStringLiteral("Orderverwerking"), .right = admin,
           .rightVisible = true, .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FOrderverwerking, c, new TFOrderverwerking(c.db(), c.company(), c.parent));
           },
           .toolbar = true, .owner = owner});
    r.add({.objectName = QStringLiteral("actOffertes"), .menu = QStringLiteral("&Administratie"),
           .caption = QStringLiteral("Offertes"), .category = QStringLiteral("Administratie"), .right = admin,
           .rightVisible = true, .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FOffertes, c, new TFOffertes(c.db(), c.company(), c.parent));
           },
           .toolbar = true, .owner = owner});
    r.add({.objectName = QStringLiteral("actArtikelen"), .menu = tabellen, .caption = QStringLiteral("Artikelen"),
           .category = QStringLiteral("Administratie"), .shortcut = QStringLiteral("Ctrl+L"), .right = admin,
           .rightVisible = true, .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               const QString thumbnails = c.session.constants().text(QStringLiteral("con_images_thumbnail"));
               return shell::dockedForm(FArtikelen, c, new TFArtikelen(c.db(), c.company(), thumbnails, c.parent));
           },
           .alsoIn = {QStringLiteral("&Verhuur")}, .owner = owner});
    r.add({.objectName = QStringLiteral("actGroepen"), .menu = tabellen, .caption = QStringLiteral("Groepen"),
           .category = QStringLiteral("Verhuur"), .hint = QStringLiteral("Artikelgroepen"), .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FArtikelGroepen, c, new TFArtikelGroepen(c.db(), c.company(), c.parent));
           },
           .alsoIn = {QStringLiteral("&Verhuur")}, .owner = owner});
    r.add({.objectName = QStringLiteral("actMagazijnen"), .menu = tabellen, .caption = QStringLiteral("Magazijnen"),
           .category = QStringLiteral("Basisbestanden"), .right = QStringLiteral("actMagazijnen"), .rightFirst = true,
           .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FMagazijnen, c, new TFMagazijnen(c.db(), c.parent));
           },
           .owner = owner});
    // The tariff lists set what customers pay: guarded by the administration's right like the
    // orders themselves.
    r.add({.objectName = QStringLiteral("Tarieflijsten1"), .menu = tabellen, .caption = QStringLiteral("Tarieflijsten"),
           .category = QStringLiteral("Basisbestanden"), .right = admin, .rightVisible = true, .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FTarieflijsten, c, new TFTarieflijsten(c.db(), c.company(), c.parent));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("actLeveranciers"), .menu = QStringLiteral("&Stamgegevens"),
           .caption = QStringLiteral("Leveranciers"), .category = QStringLiteral("Basisbestanden"),
           .shortcut = QStringLiteral("Ctrl+Alt+L"), .right = QStringLiteral("actLeveranciers"), .rightFirst = true,
           .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FLeveranciers, c, new TFLeveranciers(c.db(), c.company(), c.parent));
           },
           .toolbar = true, .owner = owner});

    // "OnderhoudOrderRegels": value {"opd_id", "reg_id", "Debiteurnummer", "Wijzigen", "rouworder",
    // "alleBtw", "reg_ref_klant", "reg_tekst", "reg_rit"}; answer the stored reg_id (0: none).
    r.addWindow({.id = shell::WindowIds::OnderhoudOrderRegels,
                 .open = [](QWidget *parent, const QVariant &value) -> QVariant {
                     const QVariantMap v = value.toMap();
                     LineEditorRequest request;
                     request.header = v.value(QStringLiteral("opd_id")).toInt();
                     request.line = v.value(QStringLiteral("reg_id")).toInt();
                     if (v.contains(QStringLiteral("Debiteurnummer")))
                         request.debtor = v.value(QStringLiteral("Debiteurnummer")).toInt();
                     request.wijzigen = v.value(QStringLiteral("Wijzigen"), true).toBool();
                     request.rouworder = v.value(QStringLiteral("rouworder"), false).toBool();
                     request.allVatCodes = v.value(QStringLiteral("alleBtw"), false).toBool();
                     request.refKlant = v.value(QStringLiteral("reg_ref_klant")).toString();
                     request.tekst = v.value(QStringLiteral("reg_tekst")).toString();
                     request.rit = v.value(QStringLiteral("reg_rit")).toInt();
                     shell::Session &s = shell::session();
                     return openLineEditor(parent, s.db(), orderKind(), s.company(), request);
                 },
                 .owner = owner, .noRight = shell::NoRight::Detail});
    // "CreditnotaRitstaat": value QVariantList {lsn_id, chf_crediteur, lsn_omschrijving, line price,
    // opd_naam, chf_straat, chf_huisnummer, chf_postcode, chf_stad}; writes the credit note with its
    // line and shows the line in the order-line editor; answer the order's opd_id (0: none).
    r.addWindow({.id = shell::WindowIds::CreditnotaRitstaat,
                 .open = [](QWidget *parent, const QVariant &value) -> QVariant {
                     const QVariantList v = value.toList();
                     TripSheetCredit credit{.lsn_id = v.value(0).toInt(),
                                            .chf_crediteur = v.value(1).toInt(),
                                            .lsn_omschrijving = v.value(2).toString(),
                                            .price = platform::Decimal::fromVariant(v.value(3)),
                                            .opd_naam = v.value(4).toString(),
                                            .chf_straat = v.value(5).toString(),
                                            .chf_huisnummer = v.value(6).toString(),
                                            .chf_postcode = v.value(7).toString(),
                                            .chf_stad = v.value(8).toString()};
                     shell::Session &s = shell::session();
                     const DriverInvoice made =
                         writeTripSheetCredit(s.db(), s.company(), credit, QDate::currentDate(), s.facVervaldagen);
                     if (made.order == 0) {
                         platform::warning(parent, made.refusal);
                         return 0;
                     }
                     // The price and text stay when the user chooses the article and VAT rate.
                     LineEditorRequest request;
                     request.header = made.order;
                     request.line = made.line;
                     request.wijzigen = false;
                     openLineEditor(parent, s.db(), orderKind(), s.company(), request);
                     return made.order;
                 },
                 .owner = owner, .noRight = shell::NoRight::Detail});
    // "SelectieScherm": value {start, end}; answer {"ReeksStart", "ReeksEinde", "ReeksStandaard"}.
    r.addWindow({.id = shell::WindowIds::SelectieScherm,
                 .open = [](QWidget *parent, const QVariant &value) -> QVariant {
                     const QVariantList v = value.toList();
                     const PrintRange range = askPrintRange(parent, v.value(0).toInt(), v.value(1).toInt());
                     return QVariantMap{{QStringLiteral("ReeksStart"), range.start},
                                        {QStringLiteral("ReeksEinde"), range.end},
                                        {QStringLiteral("ReeksStandaard"), range.standard}};
                 },
                 .owner = owner, .noRight = shell::NoRight::Lookup});

    // Funeral transport.
    const QString rouw = QStringLiteral("Rouwvervoer");
    r.add({.objectName = QStringLiteral("actRouwIntake"), .menu = rouw, .caption = QStringLiteral("Aanvraag"),
           .category = rouw, .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               auto *intake = new funeral::TFRouwIntake(c.db(), c.company(), c.parent);
               intake->newOrder();
               return intake;
           },
           .owner = owner, .menuCaption = QStringLiteral("Aanvraag nieuwe opdracht")});
    r.add({.objectName = QStringLiteral("actRouwOverzicht"), .menu = rouw, .caption = QStringLiteral("Opdrachten"),
           .category = rouw, .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FRouwOverzicht, c, new funeral::TFRouwOverzicht(c.db(), c.company(), c.parent));
           },
           .owner = owner, .menuCaption = QStringLiteral("Onderhoud opdrachten")});
    r.add({.objectName = QStringLiteral("actHandelingen"), .menu = rouw, .caption = QStringLiteral("Handelingen"),
           .category = rouw, .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return new funeral::TFHandelingen(c.db(), c.company(), c.parent);
           },
           .owner = owner, .menuCaption = QStringLiteral("Handelingen / werkzaamheden")});
    r.add({.objectName = QStringLiteral("actRouwformulieren"), .menu = rouw, .caption = QStringLiteral("Formulieren"),
           .category = rouw, .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * { return new funeral::TFRouwFormilieren(c.db(), c.parent); },
           .owner = owner, .menuCaption = QStringLiteral("Standaard formulieren")});
    r.add({.objectName = QStringLiteral("Begrafenisondernemers1"), .menu = rouw,
           .caption = QStringLiteral("Begrafenisondernemers"), .category = rouw, .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FBegrafenisondernemers, c, new funeral::TFBegrafenisondernemers(c.db(), c.company(), c.parent));
           },
           .owner = owner});
    // The board lives on once made (closing hides it): the command shows it again.
    r.add({.objectName = QStringLiteral("Planbordwerkzaamheden1"), .menu = rouw,
           .caption = QStringLiteral("Planbord werkzaamheden"), .category = rouw, .show = Show::Docked,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return shell::dockedForm(FDagplanningRouw, c, new funeral::TFDagplanningRouw(c.db(), c.company(), c.parent));
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Opdrachtenpersubcentrale1"), .menu = rouw,
           .caption = QStringLiteral("Opdrachten per subcentrale"), .category = rouw, .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return new funeral::TFDashboardAdministratieRouw(c.db(), c.company(), c.parent);
           },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Omzetpersubcentrale1"), .menu = rouw, .caption = QStringLiteral("Omzet per subcentrale"),
           .category = rouw, .show = Show::Modal,
           .open = [](shell::ModuleContext &c) -> QWidget * {
               return new funeral::TFDashboardOmzetRouw(c.db(), c.company(), c.parent);
           },
           .owner = owner});
}

} // namespace orders
