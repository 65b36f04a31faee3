// The page "Factuurregels" of the invoice screen: the lines, their texts from the ride, the
// extra costs, packages, price recalculation, the invoice discount and the VAT exemption.
#include "frmFactuurverwerking.h"

#include "finalise.h"
#include "invoicestore.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/gridkit.h>
#include <platform/ui/wraprow.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace invoicing {

namespace {

QChar decimalSeparator() { return QLocale().decimalPoint().at(0); }

} // namespace

QWidget *TFFactuurverwerking::buildLinesPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *tools = new platform::WrapRow;
    const auto button = [this, page, tools](const QString &caption, const char *name, auto slot) {
        auto *b = new QPushButton(caption, page);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    BtnNieuweRegel = button(QStringLiteral("Nieuwe regel"), "BtnNieuweRegel", [this] { NieuweRegel(); });
    BtnWijzigRegel = button(QStringLiteral("Wijzigen regel"), "BtnWijzigRegel", [this] { WijzigenRegel(); });
    BtnKopieerRegel = button(QStringLiteral("Kopieer regel"), "BtnKopieerRegel", [this] { KopieerRegel(); });
    BtnVerwijderRegel = button(QStringLiteral("Verwijder regel"), "BtnVerwijderRegel", [this] { VerwijderRegel(); });
    BtnVernieuwen = button(QStringLiteral("Vernieuwen"), "BtnVernieuwen", [this] { VernieuwenRegels(); });
    BtnPakket = button(QStringLiteral("Nieuw pakket invoeren"), "BtnPakket", [this] { NieuwPakket(); });
    BtnKortingen = button(QStringLiteral("Kortingen"), "BtnKortingen", [this] { Kortingen(); });
    BtnKortingen->setToolTip(QStringLiteral("Kortingen berekenen"));
    BtnExtraKosten = button(QStringLiteral("Extra kosten"), "BtnExtraKosten", [this] { ExtraKosten(); });
    tools->addStretch();
    layout->addLayout(tools);
    Regels = new QTableWidget(page);
    Regels->setMinimumHeight(60);
    Regels->setObjectName(QStringLiteral("Regels"));
    platform::setupListGrid(Regels, {QStringLiteral("S"), QStringLiteral("Datum"), QStringLiteral("Referentie"),
                                     QStringLiteral("Artikel"), QStringLiteral("Omschrijving"), QStringLiteral("Aantal"),
                                     QStringLiteral("Afwijking"), QStringLiteral("Pakket"), QStringLiteral("Eenheidsprijs"),
                                     QStringLiteral("BTW tarief"), QStringLiteral("Netto"), QStringLiteral("BTW"),
                                     QStringLiteral("Totaal"), QStringLiteral("Debiteur"), QStringLiteral("Rit")});
    connect(Regels, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling) {
            showLine();
            enableActions();
        }
    });
    connect(Regels, &QTableWidget::cellDoubleClicked, this, [this] {
        if (isOpen())
            WijzigenRegel();
    });
    connect(Regels, &QWidget::customContextMenuRequested, this, [this] { MenuRegels->popup(QCursor::pos()); });
    layout->addWidget(Regels, 1);
    auto *details = new QTabWidget(page);
    RegelOmschrijving = new QPlainTextEdit(details);
    RegelOmschrijving->setObjectName(QStringLiteral("RegelOmschrijving"));
    RegelOmschrijving->setReadOnly(true);
    RegelOmschrijving->installEventFilter(this);
    details->addTab(RegelOmschrijving, QStringLiteral("Omschrijving"));
    // The two accounts on one line: the page is low where the screen is (down to 60 pixels with its tab).
    auto *financial = new QWidget(details);
    auto *ledgers = new QHBoxLayout(financial);
    ledgers->setContentsMargins(6, 2, 6, 2);
    Grootboek = new QLabel(financial);
    BtwRekening = new QLabel(financial);
    ledgers->addWidget(new QLabel(QStringLiteral("Grootboek"), financial));
    ledgers->addWidget(Grootboek, 1);
    ledgers->addWidget(new QLabel(QStringLiteral("BTW rekening"), financial));
    ledgers->addWidget(BtwRekening, 1);
    details->addTab(financial, QStringLiteral("Financieel"));
    auto *ride = new QWidget(details);
    auto *rideLayout = new QHBoxLayout(ride);
    Ritgegevens = new QLabel(ride);
    Ritgegevens->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rideLayout->addWidget(Ritgegevens, 1);
    BtnDetails = new QPushButton(QStringLiteral("Details"), ride);
    BtnDetails->setObjectName(QStringLiteral("BtnDetails"));
    connect(BtnDetails, &QPushButton::clicked, this, [this] { Details(); });
    rideLayout->addWidget(BtnDetails, 0, Qt::AlignTop);
    details->addTab(ride, QStringLiteral("Ritgegevens"));
    details->setMaximumHeight(120);
    details->setMinimumHeight(60);
    layout->addWidget(details);
    return page;
}

void TFFactuurverwerking::readLines()
{
    m_lines.clear();
    const int header = currentId();
    if (header > 0) {
        const shell::OwnerServices &o = shell::owners();
        try {
            if (o.orderLines)
                m_lines = o.orderLines(m_db, header);
            else
                platform::noteServiceNotAvailable(QStringLiteral("Orderregels"));
        } catch (...) {
            platform::handleException(this);
        }
    }
    m_filling = true;
    Regels->setRowCount(int(m_lines.size()));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < m_lines.size(); ++r) {
        const QVariantMap &l = m_lines[r];
        const auto v = [&](const char *column) { return l.value(QLatin1String(column)); };
        const bool package = v("art_soort").toInt() != 0;
        const QList<QTableWidgetItem *> items{
            platform::gridCell(package ? QStringLiteral("P") : QStringLiteral("A")),
            platform::gridCell(platform::dayText(v("reg_datum"))),
            platform::gridCell(v("reg_ref_klant").toString()),
            platform::gridCell(v("art_nummer").toString()),
            platform::gridCell(v("art_omschrijving").toString()),
            platform::amountCell(v("reg_aantal")),
            platform::gridCell(v("reg_afwijkend").toInt() == 1 ? QStringLiteral("Ja") : QStringLiteral("Nee")),
            platform::amountCell(v("art_pakket")),
            platform::amountCell(v("reg_eenheidsprijs")),
            platform::gridCell(v("btw_omschrijving").toString()),
            platform::amountCell(v("reg_netto")),
            platform::amountCell(v("reg_btw")),
            platform::amountCell(v("reg_totaal")),
            platform::gridCell(v("reg_reiziger").toString(), right),
            platform::gridCell(v("reg_rit").toString(), right)};
        for (int c = 0; c < items.size(); ++c) {
            // The lines of a package show in silver italics on white.
            if (package) {
                QFont italic = items[c]->font();
                italic.setItalic(true);
                items[c]->setFont(italic);
                items[c]->setForeground(QColor(192, 192, 192));
                items[c]->setBackground(Qt::white);
            }
            Regels->setItem(r, c, items[c]);
        }
    }
    m_filling = false;
    if (Regels->rowCount() > 0)
        Regels->setCurrentCell(0, 0);
    showLine();
}

QVariantMap TFFactuurverwerking::currentLine() const
{
    const int row = Regels->currentRow();
    return row >= 0 && row < m_lines.size() ? m_lines[row] : QVariantMap();
}

int TFFactuurverwerking::currentLineId() const { return currentLine().value(QStringLiteral("reg_id")).toInt(); }

bool TFFactuurverwerking::locateLine(int id)
{
    for (int r = 0; r < m_lines.size(); ++r)
        if (m_lines[r].value(QStringLiteral("reg_id")).toInt() == id) {
            Regels->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

void TFFactuurverwerking::showLine()
{
    const QVariantMap l = currentLine();
    RegelOmschrijving->setPlainText(l.value(QStringLiteral("reg_tekst")).toString());
    Grootboek->setText(l.value(QStringLiteral("grootboek")).toString());
    BtwRekening->setText(l.value(QStringLiteral("btw_rekening")).toString() + QStringLiteral("  ")
                         + l.value(QStringLiteral("btw_omschrijving")).toString());
    QString ride;
    const shell::OwnerServices &o = shell::owners();
    if (const int rit = l.value(QStringLiteral("reg_rit")).toInt(); rit > 0 && o.invoiceRide) {
        try {
            if (const std::optional<shell::InvoiceRide> r = o.invoiceRide(m_db, m_company, rit))
                ride = rideLineText(RideTextKind::RideAndTime, *r) + QLatin1Char('\n')
                       + rideLineText(RideTextKind::PassengerAndRoute, *r).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        } catch (...) {
            platform::handleException(this);
        }
    }
    Ritgegevens->setText(ride);
    BtnDetails->setEnabled(l.value(QStringLiteral("reg_rit")).toInt() > 0);
}

void TFFactuurverwerking::afterLineAction(int lineId)
{
    const int header = currentId();
    reopen(header);
    Pages->setCurrentWidget(TabRegels);
    if (lineId > 0)
        locateLine(lineId);
}

int TFFactuurverwerking::editLine(int lineId)
{
    return shell::openWindow(shell::WindowIds::OnderhoudOrderRegels, QStringLiteral("Onderhoud orderregels"), this,
                             QVariantMap{{QStringLiteral("opd_id"), currentId()},
                                         {QStringLiteral("reg_id"), lineId},
                                         {QStringLiteral("Debiteurnummer"), currentRow().value(QStringLiteral("opd_reiziger"))}})
        .toInt();
}

void TFFactuurverwerking::NieuweRegel()
{
    if (!isOpen() || !guardHeaderEditing())
        return;
    Pages->setCurrentWidget(TabRegels);
    afterLineAction(editLine(0));
}

void TFFactuurverwerking::WijzigenRegel()
{
    if (!isOpen() || currentLineId() <= 0 || !guardHeaderEditing())
        return;
    const int line = currentLineId();
    editLine(line);
    afterLineAction(line);
}

void TFFactuurverwerking::KopieerRegel()
{
    if (!isOpen() || currentLineId() <= 0 || !guardHeaderEditing())
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u een kopie te maken van de factuurregel?")))
        return;
    int copy = 0;
    try {
        const shell::OwnerServices &o = shell::owners();
        if (!o.copyOrderLine)
            return void(platform::serviceNotAvailable(this, QStringLiteral("Orderregels")));
        const shell::OrderLineWrite w = o.copyOrderLine(m_db, m_company, currentLineId());
        if (w.reg_id == 0)
            platform::warning(this, w.refusal);
        copy = w.reg_id;
    } catch (...) {
        platform::handleException(this);
    }
    afterLineAction(copy);
}

void TFFactuurverwerking::VerwijderRegel()
{
    if (!isOpen() || currentLineId() <= 0 || !guardHeaderEditing())
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u de factuurregel te verwijderen?")))
        return;
    try {
        if (!lineServices().deleteOrderLine(m_db, m_company, currentLineId()))
            platform::warning(this, kInvoiceFinal);
    } catch (...) {
        platform::handleException(this);
    }
    afterLineAction(0);
}

void TFFactuurverwerking::VernieuwenRegels()
{
    const int keep = currentLineId();
    readLines();
    locateLine(keep);
    enableActions();
}

void TFFactuurverwerking::NieuwPakket()
{
    if (!isOpen() || !guardHeaderEditing())
        return;
    const shell::OwnerServices &o = shell::owners();
    if (!o.addPackageLines)
        return void(platform::serviceNotAvailable(this, QStringLiteral("Pakketten")));
    QList<QPair<QString, QVariantMap>> rows;
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select art_id, art_omschrijving from artikelen where art_bdr_id = :company"
                                               " and art_soort = 1 order by art_omschrijving, art_id"),
                                {{QStringLiteral(":company"), m_company}});
        while (q.next())
            rows.append({q.value(1).toString(), {{QStringLiteral("art_id"), q.value(0)}}});
    } catch (...) {
        platform::handleException(this);
        return;
    }
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken pakket"), rows);
    if (chosen.isEmpty())
        return;
    const int header = currentId();
    try {
        o.addPackageLines(m_db, m_company, header, chosen.value(QStringLiteral("art_id")).toInt());
    } catch (...) {
        platform::handleException(this);
    }
    afterLineAction(0);
}

void TFFactuurverwerking::Kortingen()
{
    if (!isOpen() || !guardHeaderEditing())
        return;
    const platform::Button answer = platform::showMessage(
        this, {platform::MessageKind::Warning, QStringLiteral("Kortingen berekenen"),
               QStringLiteral("Wenst u de eventuele kortingen toe te passen?"), platform::Button::Yes | platform::Button::No,
               platform::Button::No});
    if (answer != platform::Button::Yes)
        return;
    const shell::OwnerServices &o = shell::owners();
    if (!o.applyOrderDiscounts)
        return void(platform::serviceNotAvailable(this, QStringLiteral("Kortingen")));
    try {
        o.applyOrderDiscounts(m_db, m_company, currentId());
    } catch (...) {
        platform::handleException(this);
    }
    afterLineAction(currentLineId());
}

void TFFactuurverwerking::ExtraKosten()
{
    const int ride = currentLine().value(QStringLiteral("reg_rit")).toInt();
    if (!isOpen() || ride <= 0)
        return;
    shell::openWindow(shell::WindowIds::ExtraKosten, QStringLiteral("Extra kosten"), this, ride);
}

void TFFactuurverwerking::Details()
{
    const int ride = currentLine().value(QStringLiteral("reg_rit")).toInt();
    if (ride > 0)
        shell::openWindow(shell::WindowIds::ToonRitopdracht, QStringLiteral("details van de ritopdracht"), this, ride);
}

void TFFactuurverwerking::RegelTekst(RideTextKind kind)
{
    const QVariantMap line = currentLine();
    const int ride = line.value(QStringLiteral("reg_rit")).toInt();
    if (!isOpen() || ride <= 0 || !guardHeaderEditing())
        return;
    const shell::OwnerServices &o = shell::owners();
    if (!o.invoiceRide)
        return void(platform::serviceNotAvailable(this, QStringLiteral("Ritten")));
    try {
        const std::optional<shell::InvoiceRide> r = o.invoiceRide(m_db, m_company, ride);
        if (!r)
            return;
        const shell::OrderLineWrite w =
            lineServices().storeOrderLine(m_db, m_company,
                                          {{QStringLiteral("reg_id"), line.value(QStringLiteral("reg_id"))},
                                           {QStringLiteral("reg_tekst"), rideLineText(kind, *r)}});
        if (w.reg_id == 0)
            platform::warning(this, w.refusal);
    } catch (...) {
        platform::handleException(this);
    }
    afterLineAction(line.value(QStringLiteral("reg_id")).toInt());
}

bool TFFactuurverwerking::invoiceDiscount(int opd_id)
{
    const QVariantMap row = readInvoice(m_db, m_company, opd_id);
    const std::optional<InvoiceDebtor> debtor =
        invoiceDebtor(m_db, m_company, row.value(QStringLiteral("opd_reiziger")).toInt());
    if (row.isEmpty() || !debtor || row.value(QStringLiteral("opd_korting")).toInt() != 0
        || !(debtor->rei_korting > Decimal()))
        return false;
    const platform::Button answer = platform::showMessage(
        this, {platform::MessageKind::Question, QStringLiteral("Controle factuurkorting"),
               discountQuestion(debtor->rei_korting, decimalSeparator()), platform::Button::Yes | platform::Button::No,
               platform::Button::No});
    if (answer != platform::Button::Yes)
        return false;
    if (!applyInvoiceDiscount(m_db, m_company, opd_id, debtor->rei_korting, decimalSeparator()))
        return false;
    m_sort = InvoiceSort::Default;
    formateerfacturenSQL();
    reopen(opd_id);
    platform::showMessage(this, {platform::MessageKind::Information, QStringLiteral("Controle gegevens"), kDiscountBooked,
                                 platform::Button::Ok, platform::Button::Ok});
    return true;
}

void TFFactuurverwerking::Korting()
{
    if (!actions().discount || !guardHeaderEditing())
        return;
    try {
        invoiceDiscount(currentId());
    } catch (...) {
        platform::handleException(this);
    }
}

void TFFactuurverwerking::BtwVrijwaring()
{
    const QVariantMap row = currentRow();
    if (row.value(QStringLiteral("opd_vrijstelling")).toInt() != 1 || !isOpen() || m_lines.isEmpty()) {
        platform::warning(this, kNoExemption);
        return;
    }
    const platform::Button answer = platform::showMessage(
        this, {platform::MessageKind::Question, QStringLiteral("BTW controle"), QStringLiteral("BTW vrijwaring verwerken?"),
               platform::Button::Yes | platform::Button::No, platform::Button::No});
    if (answer != platform::Button::Yes)
        return;
    const int id = currentId();
    Voortgang->setMaximum(1);
    Voortgang->setValue(0);
    try {
        applyVatExemption(m_db, m_company, id, m_vrijstelling);
    } catch (...) {
        platform::handleException(this);
    }
    Voortgang->setValue(0);
    reopen(id);
}

void TFFactuurverwerking::BtwDebiteur()
{
    if (!isOpen())
        return;
    const int id = currentId();
    if (m_state != EditState::Browse && !Opslaan())
        return;
    try {
        takeDebtorVatCalculation(m_db, m_company, id);
    } catch (...) {
        platform::handleException(this);
    }
    reopen(id);
}

} // namespace invoicing
