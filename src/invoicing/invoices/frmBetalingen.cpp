#include "frmBetalingen.h"

#include "invoiceactions.h"
#include "payments.h"

#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/report/frmPreview.h>
#include <platform/report/run.h>
#include <platform/ui/dbgridobj.h>
#include <platform/ui/formkit.h>
#include <platform/ui/gridkit.h>

#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

QPointer<invoicing::TFBetalingen> FBetalingen;

namespace invoicing {

namespace {

bool isAmount(const QString &column)
{
    static const QStringList amounts{QStringLiteral("opd_netto"), QStringLiteral("opd_btw"), QStringLiteral("opd_totaal"),
                                     QStringLiteral("opd_betaald"), QStringLiteral("opd_restant")};
    return amounts.contains(column);
}

QColor colourOf(PaymentColour c)
{
    switch (c) {
    case PaymentColour::None: return {};
    case PaymentColour::Yellow: return Qt::yellow;
    case PaymentColour::Red: return Qt::red;
    case PaymentColour::Blue: return Qt::blue;
    case PaymentColour::Lime: return Qt::green;
    }
    return {};
}

} // namespace

TFBetalingen::TFBetalingen(platform::Db &db, int company, QWidget *parent)
    : MaintenanceForm(db,
                      {QStringLiteral("opdrachten"), QStringLiteral("opd_id"), QStringLiteral("opd_bdr_id"),
                       QStringLiteral("opd_opdracht desc, opd_id desc")},
                      company, QStringLiteral("Overzicht openstaande betalingen"),
                      {.insert = false, .remove = false, .search = false, .postOnMove = true}, parent),
      m_company(company)
{
    setObjectName(QStringLiteral("FBetalingen"));
    store().setFilter(openPaymentCondition());
    // Every column of the invoice, in the table's order, under the name the invoice pages give it.
    QList<platform::ListColumn> columns;
    for (const QString &column : db.columns(QStringLiteral("opdrachten"))) {
        if (isAmount(column))
            columns.append({column, paymentColumnTitle(column), [column](const platform::RecordView &r) {
                                return QVariant(platform::shownAmount(platform::Decimal::fromVariant(r.value(column))));
                            }});
        else if (column.contains(QLatin1String("datum")))
            columns.append({column, paymentColumnTitle(column), [column](const platform::RecordView &r) {
                                return QVariant(platform::dayText(r.value(column)));
                            }});
        else
            columns.append({column, paymentColumnTitle(column), {}});
    }
    const int stateColumn = int(db.columns(QStringLiteral("opdrachten")).indexOf(QStringLiteral("opd_factuur_mut")));
    setColumns(columns);
    readAlso({QStringLiteral("opd_reiziger"), QStringLiteral("opd_factuur"), QStringLiteral("opd_vervaldatum")});
    // The state cell of a final invoice is a plain block in the colour of its payment.
    grid()->setItemDelegateForColumn(stateColumn, new platform::ColourBlockDelegate(
                                                      [m = model()](int row) {
                                                          return colourOf(paymentColour(
                                                              m->value(row, QStringLiteral("opd_factuur_mut")).toInt(),
                                                              m->value(row, QStringLiteral("opd_betaald")),
                                                              m->value(row, QStringLiteral("opd_totaal")),
                                                              m->value(row, QStringLiteral("opd_vervaldatum")).toDate(),
                                                              QDate::currentDate()));
                                                      },
                                                      this));

    auto *pages = new QTabWidget(this);
    auto *page = new QWidget(pages);
    auto *form = new QFormLayout(page);
    pages->addTab(page, QStringLiteral("Factuurgegevens"));
    sideLayout()->insertWidget(0, pages);
    addField({QStringLiteral("opd_betaald"), QStringLiteral("Betaald bedrag"), platform::FieldSpec::Decimal}, form);
    addField({QStringLiteral("opd_betaald_datum"), QStringLiteral("Betaaldatum"), platform::FieldSpec::DateTime}, form);
    addField(platform::choice(QStringLiteral("opd_incasso"), QStringLiteral("Automatische incasso"),
                              {{0, QStringLiteral("Niet toegestaan")}, {1, QStringLiteral("Toegestaan")}}),
             form);
    QWidget *notes = addField({QStringLiteral("opd_info"), QStringLiteral("Notities"), platform::FieldSpec::Memo}, form);
    notes->installEventFilter(this);
    Netto = new QLabel(page);
    Btw = new QLabel(page);
    Totaal = new QLabel(page);
    Restant = new QLabel(page);
    form->addRow(QStringLiteral("Netto bedrag"), Netto);
    form->addRow(QStringLiteral("BTW"), Btw);
    form->addRow(QStringLiteral("Totaal bedrag"), Totaal);
    form->addRow(QStringLiteral("Restant"), Restant);
    readAlso({QStringLiteral("opd_netto"), QStringLiteral("opd_btw"), QStringLiteral("opd_totaal"), QStringLiteral("opd_restant")});

    QHBoxLayout *tools = toolLayout();
    int at = 0;
    const auto tool = [this, tools, &at](const QString &caption, const char *name, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        tools->insertWidget(at++, b);
        return b;
    };
    BtnZoekOrder = tool(QStringLiteral("Zoek order"), "BtnZoekOrder", [this] { ZoekOrder(); });
    BtnZoekDebiteur = tool(QStringLiteral("Zoek debiteur"), "BtnZoekDebiteur", [this] { ZoekDebiteur(true); });
    BtnZoekNaam = tool(QStringLiteral("Zoek naam"), "BtnZoekNaam", [this] { ZoekDebiteur(false); });
    BtnZoekFactuur = tool(QStringLiteral("Zoek factuur"), "BtnZoekFactuur", [this] { ZoekFactuur(); });
    BtnZoekReferentie = tool(QStringLiteral("Zoek referentie"), "BtnZoekReferentie", [this] { ZoekReferentie(); });
    MenuAanmaning = new QMenu(this);
    MenuAanmaning->addAction(QStringLiteral("Aanmaning afdrukken met briefhoofd"), this, [this] { Aanmaning(true); });
    MenuAanmaning->addAction(QStringLiteral("Aanmaning afdrukken op voorgedrukt papier"), this, [this] { Aanmaning(false); });
    BtnAanmaning = tool(QStringLiteral("Aanmaning afdrukken"), "BtnAanmaning", [this] { MenuAanmaning->popup(QCursor::pos()); });
    BtnBevestiging = tool(QStringLiteral("Bevestiging betaling"), "BtnBevestiging", [this] { BevestigingBetaling(); });
    BtnAfdrukken = tool(QStringLiteral("Afdrukken"), "BtnAfdrukken", [this] { Afdrukken(); });
    BtnDeelbetaling = tool(QStringLiteral("Deelbetaling"), "BtnDeelbetaling", [this] { Deelbetaling(); });
    BtnAfboeken = tool(QStringLiteral("Afboeken"), "BtnAfboeken", [this] { Afboeken(); });
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *popup = new QMenu(this);
    popup->addAction(QStringLiteral("Deelbetaling"), this, [this] { Deelbetaling(); });
    popup->addAction(QStringLiteral("Afboeken"), this, [this] { Afboeken(); });
    connect(grid(), &QWidget::customContextMenuRequested, this, [popup] { popup->popup(QCursor::pos()); });
    Openen();
}

void TFBetalingen::showRow(const QVariantMap &row)
{
    MaintenanceForm::showRow(row);
    const auto amount = [&](const char *column) {
        return platform::shownAmount(platform::Decimal::fromVariant(row.value(QLatin1String(column))));
    };
    Netto->setText(amount("opd_netto"));
    Btw->setText(amount("opd_btw"));
    Totaal->setText(amount("opd_totaal"));
    Restant->setText(amount("opd_restant"));
    BtnBevestiging->setEnabled(platform::Decimal::fromVariant(row.value(QStringLiteral("opd_betaald"))) > platform::Decimal());
}

std::optional<platform::StoreRefusal> TFBetalingen::checkRow(QVariantMap &row)
{
    // Amounts are stored exactly, to the cent the editor shows.
    row.insert(QStringLiteral("opd_betaald"),
               platform::Decimal::fromVariant(row.value(QStringLiteral("opd_betaald"))).rounded(2).toVariant());
    return std::nullopt;
}

QVariant TFBetalingen::storeRow(const QVariantMap &row, const QVariant &key)
{
    const QVariantMap before = currentRow();
    const QVariant stored = MaintenanceForm::storeRow(row, key);
    if (stored.isValid() && platform::Decimal::fromVariant(row.value(QStringLiteral("opd_betaald"))) > platform::Decimal()
        && shell::session().settings().isOn(QStringLiteral("AutoBetaling"))) {
        try {
            sendPaymentConfirmation(this, m_db, m_company, before.value(QStringLiteral("opd_reiziger")).toInt(),
                                    before.value(QStringLiteral("opd_factuur")).toInt());
        } catch (...) {
            platform::handleException(this);
        }
    }
    return stored;
}

bool TFBetalingen::eventFilter(QObject *watched, QEvent *event)
{
    // Every entry of the notes starts a new dated line.
    if (event->type() == QEvent::FocusIn && watched == editor(QStringLiteral("opd_info")) && currentIndex() >= 0) {
        QWidget *notes = editor(QStringLiteral("opd_info"));
        platform::setEditorValue(notes, stampedNotes(platform::editorValue(notes).toString(), QDate::currentDate()));
    }
    return MaintenanceForm::eventFilter(watched, event);
}

void TFBetalingen::payInFull()
{
    const QVariantMap row = currentRow();
    platform::setEditorValue(editor(QStringLiteral("opd_betaald")),
                             platform::Decimal::fromVariant(row.value(QStringLiteral("opd_totaal"))).toDouble());
    platform::setEditorValue(editor(QStringLiteral("opd_betaald_datum")), QDateTime(QDate::currentDate(), QTime(0, 0)));
}

void TFBetalingen::Deelbetaling()
{
    if (currentIndex() < 0)
        return;
    // The full amount is proposed; the user types what was received and posts, or cancels.
    editor(QStringLiteral("opd_betaald"))->setFocus();
    payInFull();
}

void TFBetalingen::Afboeken()
{
    if (currentIndex() < 0)
        return;
    payInFull();
    post();
}

void TFBetalingen::findByColumn(const QString &column, const QString &prompt)
{
    const std::optional<QString> typed = platform::askText(this, QStringLiteral("Zoeken"), prompt);
    if (!typed || typed->isEmpty())
        return;
    for (int r = 0; r < rowCount(); ++r)
        if (model()->value(r, column).toString().startsWith(typed->trimmed(), Qt::CaseInsensitive))
            return moveTo(r);
}

void TFBetalingen::ZoekOrder() { findByColumn(QStringLiteral("opd_opdracht"), QStringLiteral("Voer het ordernummer in")); }

void TFBetalingen::ZoekFactuur() { findByColumn(QStringLiteral("opd_factuur"), QStringLiteral("Voer het factuurnummer in")); }

void TFBetalingen::ZoekReferentie()
{
    findByColumn(QStringLiteral("opd_ref_klant"), QStringLiteral("Voer de referentie klant in"));
}

void TFBetalingen::ZoekDebiteur(bool byNumber)
{
    QList<QPair<QString, QVariantMap>> rows;
    try {
        QSqlQuery q = m_db.exec(QStringLiteral("select rei_id, rei_kavri, substr(rei_naam, 1, 50), substr(adr_zoeker, 1, 50)"
                                               " from reizigers left join adressen on adr_id = rei_primair"
                                               " where rei_bdr_id = :company order by %1, rei_id")
                                    .arg(byNumber ? QStringLiteral("rei_kavri") : QStringLiteral("rei_naam")),
                                {{QStringLiteral(":company"), m_company}});
        while (q.next())
            rows.append({QStringLiteral("%1  %2  %3").arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString()),
                         {{QStringLiteral("rei_id"), q.value(0)}}});
    } catch (...) {
        platform::handleException(this);
        return;
    }
    // The list is in the order of what is looked for: debtor numbers or names.
    const QVariantMap chosen = platform::pickFromList(this, QStringLiteral("Zoeken debiteur"), rows);
    if (chosen.isEmpty())
        return;
    const int found = model()->find(QStringLiteral("opd_reiziger"), chosen.value(QStringLiteral("rei_id")));
    if (found >= 0)
        moveTo(found);
}

void TFBetalingen::Aanmaning(bool letterhead)
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    const int debtor = row.value(QStringLiteral("opd_reiziger")).toInt();
    platform::report::previewOrTell(
        this, m_db, [letterhead] { return reminderLetterLayout(letterhead, QDate::currentDate()); },
        [this, debtor](platform::report::DatasetParameters &p) {
            p.setParameter(QStringLiteral("Bedrijf"), m_company);
            p.setParameter(QStringLiteral("Debiteur"), debtor);
        });
}

void TFBetalingen::BevestigingBetaling()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty() || !(platform::Decimal::fromVariant(row.value(QStringLiteral("opd_betaald"))) > platform::Decimal()))
        return;
    try {
        sendPaymentConfirmation(this, m_db, m_company, row.value(QStringLiteral("opd_reiziger")).toInt(),
                                row.value(QStringLiteral("opd_factuur")).toInt());
    } catch (...) {
        platform::handleException(this);
    }
}

void TFBetalingen::Afdrukken()
{
    const QVariantMap row = currentRow();
    if (!row.isEmpty())
        previewInvoice(row.value(QStringLiteral("opd_factuur")).toInt());
}

} // namespace invoicing
