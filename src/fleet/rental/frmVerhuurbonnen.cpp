#include "frmVerhuurbonnen.h"

#include "../orderlink.h"
#include "rentalwindows.h"

#include <messaging/services.h>
#include <shell/company/companies.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

QPointer<fleet::TFVerhuurbonnen> FVerhuurbonnen;

namespace fleet {

namespace {

using namespace rentaltext;

QString slipText(const QVariantMap &r, const char *column)
{
    const QVariant v = r.value(QLatin1String(column));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm"));
    return v.toString();
}

} // namespace

TFVerhuurbonnen::TFVerhuurbonnen(platform::Db &db, int company, QWidget *parent)
    : ModuleWindow(QStringLiteral("Verhuurbonnen"), parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FVerhuurbonnen"));
    tabs = new YearMonthTabs(2008, this);
    body()->addWidget(tabs);
    connect(tabs, &YearMonthTabs::changed, this, [this] {
        Sluiten();
        Openen();
    });
    auto *tools = new QHBoxLayout;
    const auto tool = [&](const QString &caption, auto slot) {
        auto *b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    tool(QStringLiteral("Toevoegen"), [this] { Toevoegen(); });
    BtnWijzigen = tool(QStringLiteral("Wijzigen"), [this] { Wijzigen(); });
    tool(QStringLiteral("Vernieuwen"), [this] {
        Sluiten();
        Openen();
    });
    tool(QStringLiteral("Zoek order"), [this] { ZoekOrder(); });
    tool(QStringLiteral("Zoek referentie"), [this] { ZoekReferentie(); });
    tool(QStringLiteral("Zoek debiteur"), [this] { ZoekDebiteur(); });
    tool(QStringLiteral("Filters uitschakelen"), [this] { FiltersUitschakelen(); });
    BtnInplannen = tool(QStringLiteral("Inplannen centraal rittenscherm"), [this] { InplannenCentraalRittenscherm(); });
    tools->addStretch();
    body()->addLayout(tools);
    auto *prints = new QHBoxLayout;
    const auto print = [&](const QString &caption, auto slot) {
        auto *b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, slot);
        prints->addWidget(b);
        return b;
    };
    print(QStringLiteral("Afdrukken verhuurbon"), [this] { AfdrukkenVerhuurbon(); });
    print(QStringLiteral("Afdrukken contract"), [this] { AfdrukkenContract(); });
    print(QStringLiteral("Afdrukken order"), [this] { AfdrukkenOrder(); });
    print(QStringLiteral("Digitale order"), [this] { DigitaleOrder(); });
    prints->addStretch();
    body()->addLayout(prints);

    grid = new QTableWidget(0, 16, this);
    grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Status"), QStringLiteral("Aanvang"), QStringLiteral("Einde"),
                                     QStringLiteral("Ordernummer"), QStringLiteral("Chauffeur"), QStringLiteral("Wagen"),
                                     QStringLiteral("Kenteken"), QStringLiteral("Bedrijfsnaam"), QStringLiteral("Netto"),
                                     QStringLiteral("BTW"), QStringLiteral("Totaal"), QStringLiteral("Debiteur"),
                                     QStringLiteral("Betreft"), QStringLiteral("Referentie klant"), QStringLiteral("Orderdatum")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->setStyleSheet(QStringLiteral("QTableWidget { alternate-background-color: rgb(255, 251, 240); }"
                                       " QTableWidget::item:focus { background: yellow; color: black; }"));
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    WijzigenWagennummerAction = new QAction(QStringLiteral("Wijzigen wagennummer"), grid);
    connect(WijzigenWagennummerAction, &QAction::triggered, this, &TFVerhuurbonnen::WijzigenWagennummer);
    grid->addAction(WijzigenWagennummerAction);
    connect(grid, &QTableWidget::currentCellChanged, this, &TFVerhuurbonnen::rowChanged);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (BtnWijzigen->isEnabled())
            Wijzigen();
    });
    body()->addWidget(grid, 1);
    Openen();
}

void TFVerhuurbonnen::Openen()
{
    m_filter.year = tabs->year();
    m_filter.month = tabs->month();
    try {
        m_rows = rentalSlips(m_db, m_company, m_filter);
    } catch (...) {
        m_rows.clear();
        platform::handleException(this);
    }
    const QSignalBlocker block(grid);
    grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariantMap &row = m_rows[r];
        const auto money = [&row](const char *c) { return platform::Decimal::fromVariant(row.value(QLatin1String(c))).toString(2, u','); };
        const QStringList texts{QString(), rentalListStatus(row.value(QStringLiteral("res_status")).toInt()),
                                slipText(row, "res_start"), slipText(row, "res_einddatum"), slipText(row, "opd_opdracht"),
                                slipText(row, "res_naam_chauffeur"), slipText(row, "wag_kavri"), slipText(row, "wag_kenteken"),
                                slipText(row, "opd_bedrijf"), money("opd_netto"), money("opd_btw"), money("opd_totaal"),
                                slipText(row, "opd_reiziger"), slipText(row, "opd_betreft"), slipText(row, "opd_ref_klant"),
                                row.value(QStringLiteral("opd_datum")).toDate().toString(QStringLiteral("dd-MM-yyyy"))};
        for (int c = 0; c < texts.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(texts[c]));
        // The order's state as a block of colour: open, final to invoice, invoiced.
        const QVariant open = row.value(QStringLiteral("opd_order_mut"));
        if (!open.isNull())
            grid->item(r, 0)->setBackground(open.toInt() == 1 ? QColor(Qt::green)
                                            : row.value(QStringLiteral("opd_factuur_mut")).toInt() == 1 ? QColor(Qt::red)
                                                                                                      : QColor(Qt::blue));
    }
    moveTo(m_rows.isEmpty() ? -1 : 0);
}

void TFVerhuurbonnen::Sluiten() { m_rows.clear(); }

QVariantMap TFVerhuurbonnen::current() const
{
    const int r = grid->currentRow();
    return r >= 0 && r < m_rows.size() ? m_rows[r] : QVariantMap();
}

void TFVerhuurbonnen::moveTo(int row)
{
    if (row >= 0)
        grid->setCurrentCell(row, 1);
    rowChanged();
}

bool TFVerhuurbonnen::locate(int resId)
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].value(QStringLiteral("res_id")).toInt() == resId) {
            moveTo(r);
            return true;
        }
    return false;
}

void TFVerhuurbonnen::rowChanged()
{
    const QVariantMap r = current();
    const bool open = !r.isEmpty() && r.value(QStringLiteral("opd_order_mut")).toInt() == 1;
    const bool plannable = open && r.value(QStringLiteral("res_status")).toInt() != kPlanbord;
    BtnWijzigen->setEnabled(open);
    BtnInplannen->setEnabled(plannable);
    WijzigenWagennummerAction->setEnabled(plannable);
}

void TFVerhuurbonnen::Toevoegen()
{
    openNewRentalContract(this);
    Sluiten();
    Openen();
}

void TFVerhuurbonnen::Wijzigen()
{
    const QVariantMap r = current();
    if (r.isEmpty() || !shell::host().passModuleGuards({}))
        return;
    const int id = r.value(QStringLiteral("res_id")).toInt();
    openRentalContract(this, id);
    Sluiten();
    Openen();
    locate(id);
}

void TFVerhuurbonnen::searchIn(const QString &column, const QString &prompt)
{
    QList<QPair<QString, QVariantMap>> rows;
    for (const QVariantMap &r : m_rows)
        rows.append({r.value(column).toString(), {{QStringLiteral("res_id"), r.value(QStringLiteral("res_id"))}}});
    const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken"), prompt, rows);
    if (!chosen.isEmpty())
        locate(chosen.value(QStringLiteral("res_id")).toInt());
}

void TFVerhuurbonnen::ZoekOrder() { searchIn(QStringLiteral("opd_opdracht"), QStringLiteral("Voer het ordernummer in")); }
void TFVerhuurbonnen::ZoekReferentie() { searchIn(QStringLiteral("opd_ref_klant"), QStringLiteral("Voer de referentie klant in")); }

void TFVerhuurbonnen::ZoekDebiteur()
{
    QList<QPair<QString, QVariantMap>> rows;
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select r.rei_id, r.rei_naam, r.rei_voornaam, a.adr_zoeker from reizigers r"
                                               " inner join adressen a on a.adr_id = r.rei_primair"
                                               " where r.rei_bdr_id = :c order by r.rei_naam"),
                                {{QStringLiteral(":c"), m_company}});
        while (q.next())
            rows.append({choiceText({q.value(1).toString().left(40), q.value(2).toString().left(15), q.value(3).toString().left(50)}),
                         {{QStringLiteral("rei_id"), q.value(0)}}});
    } catch (...) {
        platform::handleException(this);
        return;
    }
    const QVariantMap chosen = lookupRow(this, QStringLiteral("Zoeken debiteur"), QStringLiteral("Voer de naam in"), rows);
    if (chosen.isEmpty())
        return;
    m_filter.debtor = chosen.value(QStringLiteral("rei_id")).toInt();
    Openen();
}

void TFVerhuurbonnen::FiltersUitschakelen()
{
    m_filter.debtor.reset();
    Openen();
}

void TFVerhuurbonnen::WijzigenWagennummer()
{
    const QVariantMap r = current();
    if (r.isEmpty() || !WijzigenWagennummerAction->isEnabled())
        return;
    const int id = r.value(QStringLiteral("res_id")).toInt();
    const std::optional<QString> typed =
        platform::askText(this, QStringLiteral("Verhuurbon inplannen op wagen"), QStringLiteral("Wagennummer"));
    if (typed) {
        try {
            if (!moveContractToVehicle(m_db, m_company, id, typed->trimmed().toInt()))
                platform::warning(this, QStringLiteral("Ongeldig wagennummer voor dit bedrijf"));
        } catch (...) {
            platform::handleException(this);
        }
    }
    Sluiten();
    Openen();
    locate(id);
}

void TFVerhuurbonnen::InplannenCentraalRittenscherm()
{
    const QVariantMap r = current();
    if (r.isEmpty() || !BtnInplannen->isEnabled())
        return;
    if (platform::showMessage(this, {platform::MessageKind::Question, QStringLiteral("Verhuurplanning"),
                                     QStringLiteral("Wenst u de verhuur in te plannen in centraal rittenscherm?"),
                                     platform::Button::Yes | platform::Button::No, platform::Button::No})
        != platform::Button::Yes)
        return;
    const int id = r.value(QStringLiteral("res_id")).toInt();
    try {
        const QString marker = QStringLiteral("VERH") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
        const QVariantMap ride = preparationRide(m_db, m_company, r, marker);
        shell::session().handOver.isHistorieRit = false;
        shell::session().handOver.isInstapritRit = false;
        shell::openWindow(shell::WindowIds::NieuweRitaanvraag, QStringLiteral("Ritaanvraag"), this,
                          QVariantList{QStringLiteral("Ritaanvraag"), ride});
        // Planned only when the ride was really stored.
        if (m_db.scalar(QStringLiteral("select count(*) from planning where pla_temp = :m"), {{QStringLiteral(":m"), marker}})
                .toInt()
            > 0)
            markContractPlanned(m_db, m_company, id);
    } catch (...) {
        platform::handleException(this);
    }
    Sluiten();
    Openen();
    locate(id);
}

QString TFVerhuurbonnen::companyText(const char *column) const
{
    return m_db.scalar(QStringLiteral("select ") + QLatin1String(column) + QStringLiteral(" from bedrijven where bdr_id = :c"),
                       {{QStringLiteral(":c"), m_company}})
        .toString()
        .trimmed();
}

QString TFVerhuurbonnen::companyLayout(const char *column) const
{
    const QString file = companyText(column);
    if (file.isEmpty() || QFileInfo(file).isAbsolute())
        return file;
    return QDir(shell::session().programFolder()).filePath(QStringLiteral("Rapporten/") + file);
}

void TFVerhuurbonnen::printOrder(const QString &layout, const QString &missing, bool information)
{
    const QVariantMap r = current();
    if (r.isEmpty())
        return;
    if (layout.isEmpty() || !QFile::exists(layout)) {
        if (information)
            platform::information(this, missing, kFileCaption);
        else
            platform::warning(this, missing, kFileCaption);
        return;
    }
    shell::ReportFields &f = shell::host().reportFields();
    f.rap_order_vanaf = f.rap_order_tm = r.value(QStringLiteral("opd_opdracht")).toInt();
    f.rap_type = shell::TZorvanRapport::Orders;
    shell::host().DoShowInvoice(layout);
}

void TFVerhuurbonnen::AfdrukkenVerhuurbon()
{
    try {
        printOrder(companyLayout("bdr_verhuur_layout"), kGeenLayout, true);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFVerhuurbonnen::AfdrukkenContract()
{
    try {
        printOrder(companyText("bdr_verhuur_voorwaarden"), kGeenVoorwaarden, false);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFVerhuurbonnen::AfdrukkenOrder()
{
    try {
        const QString layout = companyLayout("bdr_order_layout");
        if (layout.isEmpty()) {
            platform::warning(this, shell::noLayoutRefusal(QStringLiteral("Order layout")));
            return;
        }
        printOrder(layout, kGeenLayout, true);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFVerhuurbonnen::DigitaleOrder()
{
    const QVariantMap r = current();
    if (r.isEmpty())
        return;
    try {
        const QString layout = companyLayout("bdr_verhuur_layout");
        if (layout.isEmpty() || !QFile::exists(layout)) {
            platform::information(this, kGeenLayout, kFileCaption);
            return;
        }
        const int number = r.value(QStringLiteral("opd_opdracht")).toInt();
        const int debtor = r.value(QStringLiteral("opd_reiziger")).toInt();
        shell::ReportFields &f = shell::host().reportFields();
        f.rap_order_vanaf = f.rap_order_tm = number;
        f.rap_type = shell::TZorvanRapport::Orders;
        // A mail goes out only with the contract it announces.
        if (!shell::host().DoShowOrderAsPDF(layout, number, debtor))
            return;
        const QString pdf = shell::pdfPath(shell::host().reportContext(), shell::PdfDocument::Order, debtor, number);
        if (!QFileInfo::exists(pdf)) {
            platform::warning(this, QStringLiteral("De verhuurbon kon niet als PDF worden aangemaakt"), kFileCaption);
            return;
        }
        messaging::DocumentMail mail;
        mail.DocBijlage = pdf;
        mail.DocSoort = QStringLiteral("ORDER");
        mail.emasoort = 13;
        mail.docbron = 5;
        mail.docsleutel = r.value(QStringLiteral("opd_id")).toInt();
        mail.DocOntvanger = m_db.scalar(QStringLiteral("select rei_email from reizigers where rei_id = :r and rei_bdr_id = :c"),
                                        {{QStringLiteral(":r"), debtor}, {QStringLiteral(":c"), m_company}})
                                .toString();
        mail.DocOnderwerp = QStringLiteral("Uw electronische verhuurbon ") + QString::number(number);
        mail.DocToelichting = rentalMailBody(r, companyText("bdr_telefoon"), companyText("bdr_bedrijfsnaam"),
                                             companyText("bdr_stad"))
                                  .join(QLatin1Char('\n'));
        shell::openWindow(shell::WindowIds::VerzendenDocument, QStringLiteral("Verzenden document per email"), this,
                          QVariant::fromValue(mail));
    } catch (...) {
        platform::handleException(this);
    }
}

} // namespace fleet
