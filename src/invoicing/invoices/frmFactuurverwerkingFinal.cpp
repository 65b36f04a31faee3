// Making invoices final from the invoice screen (one invoice, a series, closed orders), and
// crediting, copying, splitting and reopening.
#include "frmFactuurverwerking.h"

#include "finalise.h"
#include "frmFacturenSelecteren.h"
#include "invoicestore.h"
#include "journal.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/procedures.h>
#include <platform/prompts.h>

#include <QLabel>
#include <QPushButton>

namespace invoicing {

namespace {

using platform::Button;
using platform::MessageKind;

bool ask(QWidget *parent, MessageKind kind, const QString &caption, const QString &text,
         Button defaultButton = Button::NoButton)
{
    return platform::showMessage(parent, {kind, caption, text, Button::Yes | Button::No, defaultButton}) == Button::Yes;
}

void refuseFinal(QWidget *parent)
{
    platform::showMessage(parent, {MessageKind::Warning, QStringLiteral("Controle factuur"), kAlreadyFinal});
}

QVariantMap procedureArguments(int id, int company)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("bedrijf"), company}};
}

} // namespace

TFFactuurverwerking::Run::Run(TFFactuurverwerking &form) : m_form(form) { ++m_form.m_runs; }

TFFactuurverwerking::Run::~Run()
{
    if (--m_form.m_runs == 0 && std::exchange(m_form.m_closeAfterRun, false))
        QMetaObject::invokeMethod(&m_form, &QWidget::close, Qt::QueuedConnection);
}

TFFactuurverwerking::FinalStep TFFactuurverwerking::finaliseOne(int opd_id, FinalEntry entry, bool dateAnswer,
                                                                 std::optional<bool> perSubcentral)
{
    const Run run(*this);
    // 1. An invoice made final meanwhile is refused.
    const QVariantMap row = readInvoice(m_db, m_company, opd_id);
    if (row.isEmpty())
        return FinalStep::Stopped;
    if (row.value(QStringLiteral("opd_factuur_mut")).toInt() == 0) {
        refuseFinal(this);
        return FinalStep::Refused;
    }
    // 2. A discount still due is booked first; making final is then started again.
    const std::optional<InvoiceDebtor> debtor =
        invoiceDebtor(m_db, m_company, row.value(QStringLiteral("opd_reiziger")).toInt());
    if (row.value(QStringLiteral("opd_korting")).toInt() == 0 && debtor && debtor->rei_korting > Decimal()) {
        invoiceDiscount(opd_id);
        return FinalStep::Discounted;
    }
    // 3. An invoice date in the past may become today.
    FinaliseRequest request;
    request.company = m_company;
    request.opd_id = opd_id;
    request.user = shell::session().userId();
    request.today = QDate::currentDate();
    request.perSubcentral = perSubcentral;
    const QDate invoiceDate = row.value(QStringLiteral("opd_factuurdatum")).toDate();
    if (entry == FinalEntry::Series)
        request.dateToToday = dateAnswer;
    else if (invoiceDate.isValid() && invoiceDate < request.today)
        request.dateToToday = ask(this, MessageKind::Question, QStringLiteral("Controle factuurdatum"),
                                  QStringLiteral("De factuurdatum ligt in het verleden, datum op vandaag instellen?"));
    // 4. The booked extra costs of the rides, when called for. They are written in the same
    // transaction as the number, so an invoice not made final gets none of them.
    const bool automatic = shell::session().settings().isOn(QStringLiteral("RitKostenFactuur"));
    bool extraCosts = automatic || entry == FinalEntry::Series;
    if (entry == FinalEntry::One && !automatic)
        extraCosts = ask(this, MessageKind::Question, QStringLiteral("Controle extra kosten ritopdracht"),
                         QStringLiteral("Wenst u eerst te controleren of er nog extra ritkosten geboekt zijn?"));
    if (extraCosts) {
        request.extraLines = extraCostLines(m_db, m_company, opd_id);
        const shell::OwnerServices &o = shell::owners();
        Voortgang->setMaximum(std::max(1, int(request.extraLines.size())));
        for (int i = 0; i < request.extraLines.size(); ++i) {
            Voortgang->setValue(i + 1);
            // The line editor's check of a ride's line: a price other than the ride's amount
            // without VAT is confirmed.
            const QVariantMap &line = request.extraLines[i];
            const int ride = line.value(QStringLiteral("reg_rit")).toInt();
            const std::optional<shell::InvoiceRide> r = o.invoiceRide ? o.invoiceRide(m_db, m_company, ride) : std::nullopt;
            if (r && r->pla_netto != Decimal::fromVariant(line.value(QStringLiteral("reg_eenheidsprijs")))
                && !ask(this, MessageKind::Warning, QStringLiteral("Controle ritbedragen"),
                        QStringLiteral("Let op - regelbedrag wijkt af van het ritbedrag op rit %1, doorgaan?").arg(ride),
                        Button::No)) {
                Voortgang->setValue(0);
                return FinalStep::Stopped;
            }
        }
        Voortgang->setValue(0);
    }
    if (entry == FinalEntry::One
        && !ask(this, MessageKind::Question, QStringLiteral("Definitief maken factuur"),
                QStringLiteral("Wenst u de proef factuur definitief te maken?")))
        return FinalStep::Stopped;
    // 5. Numbered, marked, logged and booked in one transaction.
    const FinaliseResult made = finaliseInvoice(m_db, request);
    switch (made.outcome) {
    case FinaliseResult::Outcome::AlreadyFinal:
        refuseFinal(this);
        return FinalStep::Refused;
    case FinaliseResult::Outcome::LineRefused:
        platform::warning(this, made.refusal);
        return FinalStep::Stopped;
    case FinaliseResult::Outcome::NoLedger:
        platform::showMessage(this, {MessageKind::Warning, QStringLiteral("Controle factuur"), made.refusal});
        return FinalStep::Refused;
    case FinaliseResult::Outcome::Gone:
        return FinalStep::Stopped;
    case FinaliseResult::Outcome::Final:
        break;
    }
    reopen(opd_id);
    // A debtor who wants invoices by e-mail gets this one at once.
    if (debtor && debtor->rei_factuurmail == 1)
        digitalInvoice(readInvoice(m_db, m_company, opd_id), true, true);
    return FinalStep::Final;
}

void TFFactuurverwerking::MaakDefinitief()
{
    if (!actions().makeFinal || !guardHeaderEditing())
        return;
    try {
        finaliseOne(currentId(), FinalEntry::One, false);
    } catch (...) {
        platform::handleException(this);
    }
}

TFFacturenSelecteren *TFFactuurverwerking::selectionList(const QString &caption, const QString &loadCaption,
                                                          const QString &processCaption, bool mailButton,
                                                          std::function<bool(const QVariantMap &)> offered)
{
    // A list left loaded by a run that a due discount ended is shown again as it stands.
    if (!FFacturenSelecteren)
        FFacturenSelecteren = new TFFacturenSelecteren([this] { return readInvoices(m_db, m_listState); },
                                                       std::move(offered), this);
    TFFacturenSelecteren *list = FFacturenSelecteren;
    list->setWindowTitle(caption);
    list->BtnZoomIn->setText(loadCaption);
    list->BtnFinish->setText(processCaption);
    list->BtnSendEMail->setVisible(mailButton);
    list->Verwerken = false;
    list->VerwerkenMethode = 0;
    list->resetProgress();
    return list;
}

void TFFactuurverwerking::releaseSelection()
{
    if (FFacturenSelecteren && FFacturenSelecteren->parent() == this)
        delete FFacturenSelecteren.data();
}

void TFFactuurverwerking::finaliseSeries(FinalEntry entry)
{
    if (!guardHeaderEditing())
        return;
    const Run run(*this);
    const bool orders = entry == FinalEntry::Orders;
    TFFacturenSelecteren *list = selectionList(
        orders ? QStringLiteral("Afgesloten orders selecteren en factuur definitief maken")
               : QStringLiteral("Facturen selecteren en definitief maken"),
        orders ? QStringLiteral("Toon beschikbare orders") : QStringLiteral("Toon beschikbare facturen"),
        QStringLiteral("Selectie definitief maken"), false, [orders](const QVariantMap &row) {
            return row.value(QStringLiteral("opd_factuur_mut")).toInt() == 1
                   && (!orders || row.value(QStringLiteral("opd_order_mut")).toInt() == 0);
        });
    list->exec();
    if (!list->Verwerken || m_closeAfterRun) {
        releaseSelection();
        return;
    }
    const int keep = currentId();
    // How the company numbers is read once for the run.
    const bool perSubcentral = invoiceCompany(m_db, m_company).bdr_multi_factuur;
    const bool dateAnswer =
        entry == FinalEntry::Series
        && ask(this, MessageKind::Warning, QStringLiteral("Controle datum"),
               QStringLiteral("Indien factuurdatum in het verleden ligt, datum op vandaag instellen?"));
    for (const SelectionRow &row : list->rows()) {
        list->step();
        if (m_closeAfterRun)
            break;
        if (!row.opd_actief)
            continue;
        // A row the screen's list no longer holds is passed over.
        if (!locate(row.opd_id))
            continue;
        try {
            if (finaliseOne(row.opd_id, entry, dateAnswer, perSubcentral) == FinalStep::Discounted)
                return;   // the list stays loaded, so the run can be taken up again
        } catch (...) {
            platform::handleException(this);
        }
    }
    releaseSelection();
    reopen(keep);
}

void TFFactuurverwerking::SerieDefinitief() { finaliseSeries(FinalEntry::Series); }

void TFFactuurverwerking::OrdersDefinitief() { finaliseSeries(FinalEntry::Orders); }

void TFFactuurverwerking::Crediteren()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty() || !guardHeaderEditing())
        return;
    if (!actions().credit)
        return platform::information(this, kCreditOnlyFinal, QStringLiteral("Crediteren"));
    const int number = row.value(QStringLiteral("opd_factuur")).toInt();
    if (!platform::askYesNo(this, QStringLiteral("Wenst u factuur %1 te crediteren?").arg(number)))
        return;
    int credit = 0;
    try {
        credit = platform::callProcedure(m_db, QStringLiteral("PROC_CREDIT"), procedureArguments(currentId(), m_company)).toInt();
    } catch (...) {
        platform::handleException(this);
        return;
    }
    // Another workstation may have reopened it meanwhile: then nothing was credited.
    if (credit <= 0)
        platform::warning(this, QStringLiteral("Factuur %1 werd niet gecrediteerd: ze is niet meer definitief.").arg(number),
                          QStringLiteral("Crediteren"));
    reopen(currentId());
}

void TFFactuurverwerking::Dupliceren()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty() || !guardHeaderEditing())
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u een kopie van factuur %1 te maken?")
                                      .arg(row.value(QStringLiteral("opd_opdracht")).toInt())))
        return;
    try {
        platform::callProcedure(m_db, QStringLiteral("PROC_KOPIE_FACTUUR"), procedureArguments(currentId(), m_company));
    } catch (...) {
        platform::handleException(this);
        return;
    }
    reopen(currentId());
}

void TFFactuurverwerking::Splitsen()
{
    const QVariantMap row = currentRow();
    if (!isOpen() || !guardHeaderEditing())
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u opdracht %1 te splitsen?")
                                      .arg(row.value(QStringLiteral("opd_opdracht")).toInt())))
        return;
    try {
        platform::callProcedure(m_db, QStringLiteral("FactuurSplitsen"), procedureArguments(currentId(), m_company));
    } catch (...) {
        platform::handleException(this);
        return;
    }
    reopen(currentId());
}

void TFFactuurverwerking::Heropenen()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty() || isOpen() || !guardHeaderEditing())
        return;
    const int id = currentId();
    const auto exported = [this] {
        platform::showMessage(this, {MessageKind::Warning, QStringLiteral("Controle"), kReopenExported});
    };
    try {
        if (finalJournalRows(m_db, id) != 0)
            return exported();
        if (!ask(this, MessageKind::Question, QStringLiteral("Heropenen factuur"),
                 QStringLiteral("Wenst u deze definitieve factuur te heropenen?"), Button::No))
            return;
        if (reopenInvoice(m_db, m_company, id) == ReopenOutcome::Exported)
            exported();
    } catch (...) {
        platform::handleException(this);
    }
    reopen(id);
}

void TFFactuurverwerking::showRidesAwaitingBilling()
{
    const auto &waiting = shell::owners().ridesAwaitingBilling;
    shell::RidesAwaitingBilling rides;
    try {
        if (waiting)
            rides = waiting(m_db, m_company);
    } catch (...) {
        platform::handleException(this);
    }
    RittenWachten->setVisible(rides.rides > 0);
    if (rides.rides == 0)
        return;
    QString text = rides.rides == 1 ? QStringLiteral("1 rit wacht op facturatie.")
                                    : QStringLiteral("%1 ritten wachten op facturatie.").arg(rides.rides);
    // Rides that the settings do not hold back get their order at the next run of the job.
    if (rides.refusals.isEmpty())
        text += QStringLiteral(" De databasetaak Orders uit ritten maakt er orders van (Bestand > Systeemtaken >"
                               " Databasetaken, Nu uitvoeren).");
    for (const QString &refusal : std::as_const(rides.refusals))
        text += QLatin1Char('\n') + refusal;
    RittenWachten->setText(text);
}

} // namespace invoicing
