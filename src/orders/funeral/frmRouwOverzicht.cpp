#include "frmRouwOverzicht.h"

#include "editorset.h"
#include "funeralrules.h"
#include "funeraltasks.h"
#include "funeralwindows.h"
#include "workorder.h"

#include <orders/sharedwindows.h>

#include <invoicing/services.h>
#include <messaging/services.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/formkit.h>
#include <platform/ui/maintenanceform.h>
#include <platform/ui/wraprow.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<orders::funeral::TFRouwOverzicht> FRouwOverzicht;

namespace orders::funeral {

TFRouwOverzicht::TFRouwOverzicht(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FRouwOverzicht"));
    setWindowTitle(QStringLiteral("Rouwvervoer"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_state.company = company;
    build();
    FRouwOverzicht = this;
    Openen();
}

void TFRouwOverzicht::build()
{
    auto *outer = new QVBoxLayout(this);
    // The commands and the filters go on on a next line where the page beside the side panels
    // is narrow.
    auto *tools = new platform::WrapRow;
    const auto tool = [&](const QString &caption, const char *name, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    BtnWijzigen = tool(QStringLiteral("Wijzigen"), "BtnWijzigen", [this] { Wijzigen(); });
    BtnHandelingen = tool(QStringLiteral("Handelingen"), "BtnHandelingen", &TFRouwOverzicht::Handelingen);
    BtnRitopdracht = tool(QStringLiteral("Ritopdracht"), "BtnRitopdracht", &TFRouwOverzicht::Ritopdracht);
    BtnOrder = tool(QStringLiteral("Order"), "BtnOrder", &TFRouwOverzicht::Order);
    BtnWerkorder = tool(QStringLiteral("Werkorder"), "BtnWerkorder", &TFRouwOverzicht::Werkorder);
    BtnDocumenten = tool(QStringLiteral("Documenten"), "BtnDocumenten", &TFRouwOverzicht::Documenten);
    BtnDymo = tool(QStringLiteral("Dymo label"), "BtnDymo", &TFRouwOverzicht::DymoLabel);
    BtnDymo->hide();
    BtnBrother = tool(QStringLiteral("Brother TAPE"), "BtnBrother", &TFRouwOverzicht::BrotherTape);
    BtnSms = tool(QStringLiteral("SMS"), "BtnSms", &TFRouwOverzicht::Sms);
    BtnZoeken = new QPushButton(QStringLiteral("Zoeken"), this);
    BtnZoeken->setObjectName(QStringLiteral("BtnZoeken"));
    MenuZoeken = new QMenu(BtnZoeken);
    MenuZoeken->addAction(QStringLiteral("Zoeken op ordernummer"), this, &TFRouwOverzicht::ZoekenOrdernummer);
    MenuZoeken->addAction(QStringLiteral("Zoeken op naam overledene"), this, &TFRouwOverzicht::ZoekenNaam);
    MenuZoeken->addAction(QStringLiteral("Zoeken op dossiernummer"), this, &TFRouwOverzicht::ZoekenDossier);
    MenuZoeken->addAction(QStringLiteral("Zoeken op opdrachtgever"), this, &TFRouwOverzicht::ZoekenOpdrachtgever);
    MenuZoeken->addAction(QStringLiteral("Filters uitschakelen"), this, &TFRouwOverzicht::FiltersUitschakelen);
    BtnZoeken->setMenu(MenuZoeken);
    tools->addWidget(BtnZoeken);
    BtnVerwijderen = tool(QStringLiteral("Verwijderen"), "BtnVerwijderen", &TFRouwOverzicht::Verwijderen);
    tools->addStretch();
    m_docking = new platform::DockButtons(this, {});
    tools->addWidget(m_docking->BtnDock);
    tools->addWidget(m_docking->BtnUnDock);
    BtnSluit = tool(QStringLiteral("Sluiten"), "BtnSluit", &QWidget::close);
    outer->addLayout(tools);

    auto *filters = new platform::WrapRow;
    Selectie = new QButtonGroup(this);
    const QStringList choices{QStringLiteral("Actieve orders"), QStringLiteral("Afgesloten orders"),
                              QStringLiteral("Verwijderde orders"), QStringLiteral("Alle orders")};
    for (int i = 0; i < choices.size(); ++i) {
        auto *radio = new QRadioButton(choices[i], this);
        Selectie->addButton(radio, i);
        filters->addWidget(radio);
    }
    Selectie->button(0)->setChecked(true);
    connect(Selectie, &QButtonGroup::idClicked, this, [this](int id) { chooseSelection(OrderSelection(id)); });
    SubFilter = new QCheckBox(QStringLiteral("Filter op subcentrale"), this);
    Subcentrale = new platform::ValueCombo(this);
    platform::fillLookup(Subcentrale, [this] { return subcentrals(m_db, m_company, true); });
    auto *subRefresh = new QPushButton(QStringLiteral("?"), this);
    subRefresh->setObjectName(QStringLiteral("BtnSubcentrale"));
    connect(subRefresh, &QPushButton::clicked, this,
            [this] { filterSubcentral(SubFilter->isChecked(), Subcentrale->value().toInt()); });
    filters->addWidget(SubFilter);
    filters->addWidget(Subcentrale);
    filters->addWidget(subRefresh);
    filters->addStretch();
    outer->addLayout(filters);

    Lijst = new QTableWidget(this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    setupGrid(Lijst, {QStringLiteral("Rouwdossier"), QStringLiteral("Naam overledene"),
                                      QStringLiteral("Datum overlijden"), QStringLiteral("Opdrachtgever"),
                                      QStringLiteral("Status"), QStringLiteral("Subcentrale"), QStringLiteral("Invoer"),
                                      QStringLiteral("Dossier"), QStringLiteral("Order")});
    Lijst->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Lijst, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling)
            enableActions();
    });
    connect(Lijst, &QTableWidget::cellDoubleClicked, this, [this] { Wijzigen(true); });
    Popup = new QMenu(this);
    actAfsluiten = Popup->addAction(QStringLiteral("Afsluiten"), this, &TFRouwOverzicht::Afsluiten);
    actHeropenen = Popup->addAction(QStringLiteral("Heropenen"), this, &TFRouwOverzicht::Heropenen);
    actVerwijderen = Popup->addAction(QStringLiteral("Verwijderen"), this, &TFRouwOverzicht::Verwijderen);
    Popup->addSeparator();
    actHandelingen = Popup->addAction(QStringLiteral("Handelingen"), this, &TFRouwOverzicht::Handelingen);
    actRitopdracht = Popup->addAction(QStringLiteral("Ritopdracht"), this, &TFRouwOverzicht::Ritopdracht);
    actOrder = Popup->addAction(QStringLiteral("Order"), this, &TFRouwOverzicht::Order);
    connect(Lijst, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { Popup->popup(Lijst->viewport()->mapToGlobal(at)); });
    outer->addWidget(Lijst, 1);
}

void TFRouwOverzicht::setDocking(std::function<void(QWidget *)> dock) { m_docking->setDocking(std::move(dock)); }

void TFRouwOverzicht::Dock() { m_docking->dock(); }

bool TFRouwOverzicht::Openen()
{
    try {
        m_rows = overviewRows(m_db, m_state);
    } catch (...) {
        m_rows.clear();
        platform::handleException(this);
    }
    fill();
    return false;
}

bool TFRouwOverzicht::Sluiten()
{
    m_rows.clear();
    fill();
    return false;
}

void TFRouwOverzicht::refresh(int keep)
{
    Sluiten();
    Openen();
    if (keep > 0)
        locate(keep);
}

void TFRouwOverzicht::fill()
{
    m_filling = true;
    Lijst->setRowCount(0);
    Lijst->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariantMap &row = m_rows[r];
        const QStringList cells{QString::number(rowInt(row, "uit_ordernummer")),
                                overviewName(deceasedOf(row)),
                                row.value(QStringLiteral("uit_overleden")).toDateTime().toString(QStringLiteral("dd-MM-yyyy")),
                                rowText(row, "rei_zoeknaam"),
                                orderStateText(rowInt(row, "uit_status")),
                                rowText(row, "sub_omschrijving"),
                                rowText(row, "por_naam"),
                                rowText(row, "uit_dossiernummer"),
                                row.value(QStringLiteral("opd_opdracht")).isNull() ? QString() : rowText(row, "opd_opdracht")};
        for (int c = 0; c < cells.size(); ++c)
            Lijst->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    if (!m_rows.isEmpty())
        Lijst->setCurrentCell(0, 0);
    m_filling = false;
    enableActions();
}

QVariantMap TFRouwOverzicht::currentRow() const
{
    const int r = Lijst->currentRow();
    return r >= 0 && r < m_rows.size() ? m_rows[r] : QVariantMap{};
}

int TFRouwOverzicht::currentId() const { return rowInt(currentRow(), "uit_id"); }

bool TFRouwOverzicht::locate(int uitId)
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (rowInt(m_rows[r], "uit_id") == uitId) {
            Lijst->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

void TFRouwOverzicht::enableActions()
{
    const QVariantMap row = currentRow();
    const bool current = !row.isEmpty();
    const int status = rowInt(row, "uit_status");
    // An order is changed only while it is open; an empty list has nothing to change.
    BtnWijzigen->setEnabled(current && status == kOrderOpen);
    for (QWidget *w : {static_cast<QWidget *>(BtnHandelingen), static_cast<QWidget *>(BtnWerkorder),
                       static_cast<QWidget *>(BtnDocumenten), static_cast<QWidget *>(BtnDymo), static_cast<QWidget *>(BtnBrother)})
        w->setEnabled(current);
    actHandelingen->setEnabled(current);
    const bool ride = current && rowInt(row, "uit_pla_id") > 0;
    BtnRitopdracht->setEnabled(ride);
    actRitopdracht->setEnabled(ride);
    const bool header = current && rowInt(row, "uit_opd_id") > 0;
    BtnOrder->setEnabled(header);
    actOrder->setEnabled(header);
    actAfsluiten->setEnabled(current && status == kOrderOpen);
    actHeropenen->setEnabled(current && status == kOrderClosed);
    actVerwijderen->setEnabled(current && status == kOrderOpen);
    BtnVerwijderen->setEnabled(current && status == kOrderOpen);
}

void TFRouwOverzicht::changed(int uitId) { refresh(uitId); }

void TFRouwOverzicht::chooseSelection(OrderSelection selection)
{
    m_state.selection = selection;
    if (QAbstractButton *b = Selectie->button(int(selection)))
        b->setChecked(true);
    refresh();
}

void TFRouwOverzicht::filterSubcentral(bool on, int subcentral)
{
    SubFilter->setChecked(on);
    Subcentrale->setValue(subcentral);
    m_state.subcentral = on && subcentral > 0 ? std::optional<int>(subcentral) : std::nullopt;
    refresh();
}

void TFRouwOverzicht::ZoekenOrdernummer()
{
    const std::optional<QString> typed =
        platform::askText(this, QStringLiteral("Zoeken"), QStringLiteral("Voer het ordernummer in"));
    if (!typed || typed->trimmed().isEmpty())
        return;
    for (int r = 0; r < m_rows.size(); ++r)
        if (QString::number(rowInt(m_rows[r], "uit_ordernummer")).startsWith(typed->trimmed())) {
            Lijst->setCurrentCell(r, 0);
            return;
        }
}

void TFRouwOverzicht::ZoekenNaam()
{
    const std::optional<QString> typed = platform::askText(this, QStringLiteral("Zoeken"), QStringLiteral("Voer (gedeelte) naam in:"));
    if (!typed)
        return;
    m_state.search = {OrderSearch::Name, *typed, 0};
    refresh();
}

void TFRouwOverzicht::ZoekenDossier()
{
    const std::optional<QString> typed =
        platform::askText(this, QStringLiteral("Zoeken"), QStringLiteral("Voer (gedeelte) dossier in:"));
    if (!typed)
        return;
    m_state.search = {OrderSearch::Dossier, *typed, 0};
    refresh();
}

void TFRouwOverzicht::ZoekenOpdrachtgever()
{
    const int chosen = invoicing::Zoeknaardebiteur(0);
    if (chosen <= 0)
        return;
    m_state.search = {OrderSearch::Client, {}, chosen};
    refresh();
}

void TFRouwOverzicht::FiltersUitschakelen()
{
    m_state.search = {};
    refresh();
}

void TFRouwOverzicht::Wijzigen(bool doubleClick)
{
    const QVariantMap row = currentRow();
    if (row.isEmpty() || rowInt(row, "uit_status") != kOrderOpen)
        return;
    openIntake(this, m_db, m_company, rowInt(row, "uit_id"),
               rowText(row, doubleClick ? "rei_zoeknaam" : "rei_bedrijfsnaam"));
    changed(rowInt(row, "uit_id"));
}

void TFRouwOverzicht::Handelingen()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    openTasks(this, m_db, m_company, row);
    changed(rowInt(row, "uit_id"));
}

void TFRouwOverzicht::Ritopdracht()
{
    const QVariantMap row = currentRow();
    if (rowInt(row, "uit_pla_id") > 0)
        changeFuneralRide(this, rowInt(row, "uit_pla_id"));
}

void TFRouwOverzicht::Order()
{
    const QVariantMap row = currentRow();
    if (rowInt(row, "uit_opd_id") <= 0)
        return;
    shell::ReportFields &f = shell::host().reportFields();
    f.rap_order_vanaf = rowInt(row, "opd_opdracht");
    f.rap_order_tm = f.rap_order_vanaf;
    f.rap_type = shell::TZorvanRapport::Orders;
    shell::host().DoShowInvoice(
        QDir(shell::session().programFolder()).filePath(QStringLiteral("Rapporten/ZorvanOrderVoorbeeld.qr3")));
}

void TFRouwOverzicht::Werkorder()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    previewWorkOrder(this, m_db, m_company,
                     {rowInt(row, "uit_id"), 1, 999999,
                      row.value(QStringLiteral("uit_tijdstip_melding")).toDateTime().toString(QStringLiteral("dd-MM-yyyy"))});
}

void TFRouwOverzicht::Documenten()
{
    const QVariantMap row = currentRow();
    if (!row.isEmpty())
        openDocuments(this, m_db, m_company, row);
}

void TFRouwOverzicht::DymoLabel()
{
    const QVariantMap row = currentRow();
    if (!row.isEmpty())
        printLabel(this, {dymoLabel(deceasedOf(row))});
}

void TFRouwOverzicht::BrotherTape()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    // The tape printer's dialog asks the number of labels and prints them.
    shell::openWindow(shell::WindowIds::BrotherEtiket, QStringLiteral("Brother labelprinter"), this, tapeLabel(deceasedOf(row)));
}

void TFRouwOverzicht::Sms()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    const messaging::SmsDraft draft = messaging::editSms(this, {}, {});
    const QString text =
        orderSmsText(draft.text, rowInt(row, "uit_id"), rowText(row, "uit_naam"), rowText(row, "uit_dossiernummer"));
    if (!text.isEmpty())
        messaging::VerzendenSMSViaGateway(text, draft.number);
}

void TFRouwOverzicht::Afsluiten() { move(kOrderOpen, closeOrder); }

void TFRouwOverzicht::Heropenen() { move(kOrderClosed, reopenOrder); }

void TFRouwOverzicht::move(int from, bool (*action)(platform::Db &, int))
{
    const int id = currentId();
    if (id <= 0 || rowInt(currentRow(), "uit_status") != from)
        return;
    try {
        action(m_db, id);
    } catch (...) {
        platform::handleException(this);
    }
    changed(id);
}

void TFRouwOverzicht::Verwijderen()
{
    const int id = currentId();
    if (id <= 0 || rowInt(currentRow(), "uit_status") != kOrderOpen)
        return;
    if (!platform::askYesNo(this, QStringLiteral("Wenst u deze order te verwijderen?"), QStringLiteral("Verwijderen gegevens")))
        return;
    try {
        deleteOrder(m_db, id);
    } catch (...) {
        platform::handleException(this);
    }
    changed(id);
}

} // namespace orders::funeral
