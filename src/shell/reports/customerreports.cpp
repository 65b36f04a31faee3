#include "customerreports.h"

#include "frmSelecteerDebiteuren.h"
#include "periodreports.h"

#include <shell/host/commands.h>
#include <shell/host/host.h>

#include <platform/failuretext.h>
#include <platform/db.h>
#include <platform/log.h>
#include <platform/prompts.h>
#include <platform/report/layout.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>

#include <QDateEdit>
#include <QLabel>
#include <QSpinBox>
#include <QSqlQuery>

namespace shell {

namespace {

QString joined(std::initializer_list<QString> parts)
{
    QStringList trimmed;
    for (const QString &p : parts)
        trimmed << p.trimmed();
    return trimmed.join(QLatin1Char(' '));
}

QList<QStringList> labelRows(platform::Db &db, LabelKind kind, int company, int from, int to)
{
    QList<QStringList> rows;
    const QVariantMap binds{{":vanaf", from}, {":tot", to}, {":bedrijf", company}};
    if (kind == LabelKind::Customers) {
        QSqlQuery q = db.exec(QStringLiteral(
            "select rei_bedrijfsnaam, rei_aanhefnaam, adr_straat, adr_huisnummer, adr_toevoeging, adr_postcode, adr_stad"
            " from reizigers inner join adressen on adr_id = rei_secundair"
            " where rei_kavri between :vanaf and :tot and rei_actief = 1 and rei_bdr_id = :bedrijf"
            " order by rei_naam, rei_id"), binds);
        while (q.next())
            rows << customerLabelLines({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                        q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                                        q.value(6).toString()});
    } else {
        QSqlQuery q = db.exec(QStringLiteral(
            "select chf_voorletters, chf_voornaam, chf_tussenvoegsel, chf_naam, chf_straat, chf_huisnummer,"
            " chf_postcode, chf_stad from chauffeurs"
            " where chf_kavri between :vanaf and :tot and chf_actief = 1 and chf_bdr_id = :bedrijf"
            " order by chf_naam, chf_id"), binds);
        while (q.next())
            rows << staffLabelLines({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                     q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                                     q.value(6).toString(), q.value(7).toString()});
    }
    return rows;
}

const QString kLabelLayout = QStringLiteral("zrv_etk_Adresetiket.qr3");

bool printLabel(const ReportContext &context, const QStringList &lines)
{
    platform::report::Layout layout = platform::report::loadLayout(periodReportLayout(context, kLabelLayout));
    platform::report::ReportRun run(std::move(layout), *context.db, [&](platform::report::DatasetParameters &d) {
        for (int i = 0; i < 4; ++i)
            d.setParameter(QStringLiteral("Regel%1").arg(i + 1), i < lines.size() ? lines.at(i) : QString());
    });
    return platform::report::printDirect(run);
}

struct Range {
    int from = 0, to = 0;
    QDate start, end;
};

Range askRange(QWidget *parent, bool staff, bool dates)
{
    TFSelecteerDebiteuren dialog(parent);
    if (staff) {
        dialog.Label1->setText(QStringLiteral("Personeelsnummer vanaf"));
        dialog.Label2->setText(QStringLiteral("Personeelsnummer t/m"));
    }
    if (dates) {
        dialog.dvan->setDate(QDate::currentDate().addDays(-30));
        dialog.dtot->setDate(QDate::currentDate());
        dialog.DatumPanel->setVisible(true);
    }
    dialog.exec();
    return {dialog.van->value(), dialog.tot->value(), dialog.dvan->date(), dialog.dtot->date()};
}

} // namespace

QStringList customerLabelLines(const CustomerLabelData &d)
{
    return {d.rei_bedrijfsnaam, d.rei_aanhefnaam, joined({d.adr_straat, d.adr_huisnummer, d.adr_toevoeging}),
            joined({d.adr_postcode, d.adr_stad})};
}

QStringList staffLabelLines(const StaffLabelData &d)
{
    const QString first = d.chf_voorletters.trimmed().isEmpty() ? d.chf_voornaam : d.chf_voorletters;
    const QString name = joined({first, d.chf_tussenvoegsel}).trimmed() + QLatin1Char(' ') + d.chf_naam.trimmed();
    return {name, joined({d.chf_straat, d.chf_huisnummer}), joined({d.chf_postcode, d.chf_stad})};
}

bool showCustomerAddressList(const ReportContext &context)
{
    return previewReportLayout(context, QStringLiteral("zrv_deb_Adressenlijst_klanten.qr3"), {},
                               [&](platform::report::DatasetParameters &d) {
                                   d.setParameter(QStringLiteral("Bedrijf"), context.StandaardBedrijf);
                               });
}

bool showCustomerPhoneList(const ReportContext &context)
{
    return previewReportLayout(context, QStringLiteral("zrv_deb_Telefoonnummers_klanten.qr3"), {},
                               [&](platform::report::DatasetParameters &d) {
                                   d.setParameter(QStringLiteral("Bedrijf"), context.StandaardBedrijf);
                               });
}

int printAddressLabels(const ReportContext &context, LabelKind kind, int from, int to)
{
    int printed = 0;
    try {
        if (!context.db || !context.db->isOpen())
            throw platform::report::ReportError(QStringLiteral("Geen databaseverbinding"));
        const QList<QStringList> rows = labelRows(*context.db, kind, context.StandaardBedrijf, from, to);
        if (rows.isEmpty())
            return 0;
        platform::MessageRequest ask;
        ask.kind = platform::MessageKind::Warning;
        ask.caption = QStringLiteral("Controle gegevens");
        ask.text = QStringLiteral("U staat op punt %1 etiketten af te drukken, doorgaan?").arg(rows.size());
        ask.buttons = platform::Button::Yes | platform::Button::No;
        ask.defaultButton = platform::Button::No;
        if (platform::showMessage(context.parent, ask) != platform::Button::Yes)
            return 0;
        for (const QStringList &lines : rows) {
            if (!printLabel(context, lines)) {
                platform::error(context.parent, QStringLiteral("Het etiket kon niet worden afgedrukt: controleer de"
                                                               " etikettenprinter"));
                break;
            }
            ++printed;
        }
    } catch (const platform::report::ReportError &e) {
        platform::logLine(e.message());
        platform::error(context.parent, e.message());
    } catch (const platform::DbError &e) {
        platform::logLine(platform::failureText(e));
        platform::error(context.parent, e.message());
    }
    return printed;
}

void registerCustomerReportCommands(CommandRegistry &r)
{
    const QString owner = QStringLiteral("shell");
    const QString customers = QStringLiteral("Knoppenbalk > Rapporten > Klanten");
    const QString category = QStringLiteral("Rapporten");
    r.add({.objectName = QStringLiteral("Adressenlijstklanten1"), .menu = customers,
           .caption = QStringLiteral("Adressenlijst klanten"), .category = category, .show = Show::Run,
           .open = [](ModuleContext &c) { showCustomerAddressList(c.host.reportContext()); }, .owner = owner});
    r.add({.objectName = QStringLiteral("elefoonnummersklanten1"), .menu = customers,
           .caption = QStringLiteral("Telefoonnummers klanten"), .category = category, .show = Show::Run,
           .open = [](ModuleContext &c) { showCustomerPhoneList(c.host.reportContext()); }, .owner = owner});
    // The open amounts and the invoice history are lists of the debtor module.
    r.add({.objectName = QStringLiteral("otaalopenstaandbedragperklant1"), .menu = customers,
           .caption = QStringLiteral("Totaal openstaand bedrag per klant"), .category = category, .show = Show::Run,
           .open =
               [](ModuleContext &c) {
                   const Range range = askRange(c.parent, false, false);
                   openWindow(shell::WindowIds::DebiteurenLijst, QStringLiteral("openstaande bedragen van de debiteuren"),
                              c.parent,
                              QVariantMap{{QStringLiteral("lijst"), QStringLiteral("openstaand")},
                                          {QStringLiteral("van"), range.from},
                                          {QStringLiteral("tot"), range.to}});
               },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Factuurhistorie1"), .menu = customers,
           .caption = QStringLiteral("Factuurhistorie"), .category = category, .show = Show::Run,
           .open =
               [](ModuleContext &c) {
                   const Range range = askRange(c.parent, false, true);
                   openWindow(shell::WindowIds::DebiteurenLijst, QStringLiteral("factuurhistorie van de debiteuren"),
                              c.parent,
                              QVariantMap{{QStringLiteral("lijst"), QStringLiteral("historie")},
                                          {QStringLiteral("van"), range.from},
                                          {QStringLiteral("tot"), range.to},
                                          {QStringLiteral("vanaf"), range.start},
                                          {QStringLiteral("tm"), range.end}});
               },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Etikettenklantenencontactpersonen1"), .menu = customers,
           .caption = QStringLiteral("Etiketten klanten en contactpersonen (Dymo)"), .category = category,
           .show = Show::Run,
           .open =
               [](ModuleContext &c) {
                   const Range range = askRange(c.parent, false, false);
                   printAddressLabels(c.host.reportContext(), LabelKind::Customers, range.from, range.to);
               },
           .owner = owner});
    r.add({.objectName = QStringLiteral("Adressenlijstpersoneelencontactpersonen1"),
           .menu = QStringLiteral("Knoppenbalk > Rapporten > Personeel"),
           .caption = QStringLiteral("Adressenlijst personeel en contactpersonen (Dymo)"), .category = category,
           .show = Show::Run,
           .open =
               [](ModuleContext &c) {
                   const Range range = askRange(c.parent, true, false);
                   printAddressLabels(c.host.reportContext(), LabelKind::Staff, range.from, range.to);
               },
           .owner = owner});
}

} // namespace shell
