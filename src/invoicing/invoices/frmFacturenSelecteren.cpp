#include "frmFacturenSelecteren.h"

#include <platform/exceptions.h>
#include <platform/ui/gridkit.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<invoicing::TFFacturenSelecteren> FFacturenSelecteren;

namespace invoicing {

TFFacturenSelecteren::TFFacturenSelecteren(std::function<QList<QVariantMap>()> source,
                                           std::function<bool(const QVariantMap &)> offered, QWidget *parent)
    : QDialog(parent), m_source(std::move(source)), m_offered(std::move(offered))
{
    setObjectName(QStringLiteral("FFacturenSelecteren"));
    setWindowTitle(QStringLiteral("Facturen selecteren"));
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    const auto button = [this, tools](const QString &caption, const char *name, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    BtnZoomIn = button(QStringLiteral("Toon definitieve facturen"), "BtnZoomIn", [this] { Laden(); });
    BtnOK = button(QStringLiteral("Alles selecteren"), "BtnOK", [this] { AllesSelecteren(); });
    BtnCancel = button(QStringLiteral("Selectie uitschakelen"), "BtnCancel", [this] { SelectieUitschakelen(); });
    BtnFinish = button(QStringLiteral("Selectie afdrukken"), "BtnFinish", [this] { finish(1); });
    BtnSendEMail = button(QStringLiteral("Selectie verzenden per email"), "BtnSendEMail", [this] { finish(2); });
    tools->addStretch();
    BtnSluit = button(QStringLiteral("Sluiten"), "BtnSluit", [this] { finish(0); });
    layout->addLayout(tools);
    Lijst = new QTableWidget(this);
    Lijst->setObjectName(QStringLiteral("Lijst"));
    platform::setupListGrid(Lijst, {QStringLiteral("Verwerken"), QStringLiteral("Order"), QStringLiteral("Factuur"),
                                    QStringLiteral("Factuurdatum"), QStringLiteral("Vervaldatum"), QStringLiteral("Naam"),
                                    QStringLiteral("Bedrijf"), QStringLiteral("Totaal"), QStringLiteral("Debiteur")});
    connect(Lijst, &QTableWidget::cellDoubleClicked, this, [this](int row) { toggle(row); });
    layout->addWidget(Lijst, 1);
    Voortgang = new QProgressBar(this);
    Voortgang->setValue(0);
    layout->addWidget(Voortgang);
    resize(900, 520);
    enableButtons();
}

void TFFacturenSelecteren::enableButtons()
{
    BtnZoomIn->setEnabled(!m_loaded);
    for (QPushButton *b : {BtnOK, BtnCancel, BtnFinish, BtnSendEMail})
        b->setEnabled(m_loaded);
}

void TFFacturenSelecteren::Laden()
{
    if (m_loaded)
        return;
    QList<QVariantMap> source;
    try {
        source = m_source();
    } catch (...) {
        platform::handleException(this);
        return;
    }
    Voortgang->setMaximum(std::max(1, int(source.size())));
    Voortgang->setValue(0);
    m_rows.clear();
    for (const QVariantMap &row : std::as_const(source)) {
        Voortgang->setValue(Voortgang->value() + 1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (m_offered && !m_offered(row))
            continue;
        SelectionRow r;
        r.opd_id = row.value(QStringLiteral("opd_id")).toInt();
        r.opd_opdracht = row.value(QStringLiteral("opd_opdracht")).toInt();
        r.opd_factuur = row.value(QStringLiteral("opd_factuur")).toInt();
        r.opd_reiziger = row.value(QStringLiteral("opd_reiziger")).toInt();
        r.opd_naam = row.value(QStringLiteral("opd_naam")).toString();
        r.opd_bedrijf = row.value(QStringLiteral("opd_bedrijf")).toString();
        r.opd_factuurdatum = row.value(QStringLiteral("opd_factuurdatum")).toDateTime();
        r.opd_vervaldatum = row.value(QStringLiteral("opd_vervaldatum")).toDateTime();
        r.opd_datum = r.opd_factuurdatum;
        r.opd_totaal = platform::Decimal::fromVariant(row.value(QStringLiteral("opd_totaal")));
        m_rows << r;
    }
    Lijst->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i)
        showRow(i);
    if (!m_rows.isEmpty())
        Lijst->setCurrentCell(0, 0);
    Voortgang->setValue(0);
    m_loaded = true;
    enableButtons();
}

void TFFacturenSelecteren::showRow(int i)
{
    const SelectionRow &r = m_rows.at(i);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    Lijst->setItem(i, 0, platform::gridCell(r.opd_actief ? QStringLiteral("Ja") : QStringLiteral("Nee")));
    Lijst->setItem(i, 1, platform::gridCell(QString::number(r.opd_opdracht), right));
    Lijst->setItem(i, 2, platform::gridCell(QString::number(r.opd_factuur), right));
    Lijst->setItem(i, 3, platform::gridCell(platform::dayText(r.opd_factuurdatum)));
    Lijst->setItem(i, 4, platform::gridCell(platform::dayText(r.opd_vervaldatum)));
    Lijst->setItem(i, 5, platform::gridCell(r.opd_naam));
    Lijst->setItem(i, 6, platform::gridCell(r.opd_bedrijf));
    Lijst->setItem(i, 7, platform::amountCell(r.opd_totaal.toVariant()));
    Lijst->setItem(i, 8, platform::gridCell(QString::number(r.opd_reiziger), right));
}

void TFFacturenSelecteren::AllesSelecteren()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i].opd_actief = true;
        showRow(i);
    }
}

void TFFacturenSelecteren::SelectieUitschakelen()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i].opd_actief = false;
        showRow(i);
    }
}

void TFFacturenSelecteren::toggle(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row].opd_actief = !m_rows[row].opd_actief;
    showRow(row);
}

QList<SelectionRow> TFFacturenSelecteren::marked() const
{
    QList<SelectionRow> out;
    for (const SelectionRow &r : m_rows)
        if (r.opd_actief)
            out << r;
    return out;
}

void TFFacturenSelecteren::step()
{
    Voortgang->setMaximum(std::max(1, int(m_rows.size())));
    Voortgang->setValue(std::min(Voortgang->maximum(), Voortgang->value() + 1));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFFacturenSelecteren::resetProgress() { Voortgang->setValue(0); }

void TFFacturenSelecteren::finish(int method)
{
    Verwerken = method != 0;
    VerwerkenMethode = method;
    accept();
}

void TFFacturenSelecteren::reject()
{
    // The window's close box and Escape choose nothing.
    Verwerken = false;
    VerwerkenMethode = 0;
    QDialog::reject();
}

} // namespace invoicing
