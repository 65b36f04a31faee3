#include "frmPeriodes.h"

#include "periods.h"

#include <shell/host/ownerservices.h>

#include <platform/exceptions.h>
#include <platform/prompts.h>
#include <platform/ui/logo.h>

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

const QString kCaption = QStringLiteral("Controle periodes");
constexpr int kFirstYear = 2008;

QString openOrClosed(int value)
{
    if (value == 0)
        return QStringLiteral("Open");
    if (value == 1)
        return QStringLiteral("Afgesloten");
    return {};
}

bool ask(QWidget *parent, const QString &text)
{
    platform::MessageRequest r;
    r.kind = platform::MessageKind::Question;
    r.caption = kCaption;
    r.text = text;
    r.buttons = platform::Button::Yes | platform::Button::No;
    r.defaultButton = platform::Button::No;
    return platform::showMessage(parent, r) == platform::Button::Yes;
}

} // namespace

TFPeriodes::TFPeriodes(platform::Db &db, int company, QWidget *parent)
    : QDialog(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FPeriodes"));
    setWindowTitle(QStringLiteral("Instellen periodes"));
    jaartal = QDate::currentDate().year();

    m_jaar = new QComboBox(this);
    m_jaar->setToolTip(QStringLiteral("Selecteer jaar"));
    // From the first booking year the program knew to next year, so a new year can be prepared.
    for (int y = kFirstYear; y <= std::max(jaartal, kFirstYear) + 1; ++y)
        m_jaar->addItem(QString::number(y), y);
    m_jaar->setCurrentIndex(m_jaar->findData(jaartal));
    auto *opvragen = new QPushButton(QStringLiteral("OPVRAGEN"), this);
    opvragen->setToolTip(QStringLiteral("Zoeken periodes"));
    connect(opvragen, &QPushButton::clicked, this, &TFPeriodes::OpvragenClick);

    m_list = new QTableWidget(0, 4, this);
    m_list->setHorizontalHeaderLabels(
        {QStringLiteral("Jaar"), QStringLiteral("Maand"), QStringLiteral("Status"), QStringLiteral("Export")});
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    connect(m_list, &QTableWidget::currentCellChanged, this, [this] { updateButtons(); });

    m_afsluiten = new QPushButton(QStringLiteral("Periode afsluiten"), this);
    m_heropenen = new QPushButton(QStringLiteral("Periode heropenen"), this);
    auto *sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(m_afsluiten, &QPushButton::clicked, this, &TFPeriodes::AfsluitenClick);
    connect(m_heropenen, &QPushButton::clicked, this, &TFPeriodes::HeropenenClick);
    connect(sluiten, &QPushButton::clicked, this, &QDialog::accept);

    auto *top = new QHBoxLayout;
    top->addWidget(platform::copyBasislogo(this));
    top->addStretch();
    top->addWidget(m_jaar);
    top->addWidget(opvragen);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_afsluiten);
    buttons->addWidget(m_heropenen);
    buttons->addStretch();
    buttons->addWidget(sluiten);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(480, 460);
    updateButtons();
}

void TFPeriodes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The question about a missing year comes once the window is on screen.
    if (!m_shown) {
        m_shown = true;
        QMetaObject::invokeMethod(this, &TFPeriodes::showYear, Qt::QueuedConnection);
    }
}

void TFPeriodes::showYear()
{
    try {
        if (!reload())
            offerYear(QStringLiteral("Huidige jaar niet aanwezig, aanmaken en openstellen?"), false);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFPeriodes::OpvragenClick()
{
    try {
        if (m_jaar->currentIndex() < 0)
            return;
        jaartal = m_jaar->currentData().toInt();
        if (!reload())
            offerYear(QStringLiteral("Geselecteerde jaar niet aanwezig, aanmaken en openstellen?"), true);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFPeriodes::offerYear(const QString &question, bool closeBeforeThisYear)
{
    if (!ask(this, question))
        return;
    createYear(m_db, m_company, jaartal, closeBeforeThisYear && jaartal < QDate::currentDate().year());
    reload();
    if (m_list->rowCount() > 0)
        m_list->setCurrentCell(0, 0);
}

void TFPeriodes::AfsluitenClick()
{
    int month = 0, status = 0;
    if (!currentMonth(&month, &status) || status != 0)
        return;
    if (!ask(this, QStringLiteral("Wenst u de periode af te sluiten?")))
        return;
    try {
        const auto &count = owners().openTripSheetsUpTo;
        if (!count) {
            // Without the trip sheets the months cannot be checked, so they stay open.
            platform::serviceNotAvailable(this, QStringLiteral("Controle ritstaten"));
            return;
        }
        const int open = count(m_db, m_company, jaartal, month);
        if (open != 0) {
            platform::information(this, QStringLiteral("Mislukt, %1 ritstaten niet afgestempeld").arg(open),
                                  QStringLiteral("Controle ritstaten"));
            return;
        }
        closePeriodsUpTo(m_db, m_company, jaartal, month);
        reload();
        selectMonth(month);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFPeriodes::HeropenenClick()
{
    int month = 0, status = 0;
    if (!currentMonth(&month, &status) || status != 1)
        return;
    if (!ask(this, QStringLiteral("Wenst u de periode te heropenen?")))
        return;
    try {
        reopenPeriodsFrom(m_db, m_company, jaartal, month);
        reload();
        selectMonth(month);
    } catch (...) {
        platform::handleException(this);
    }
}

void TFPeriodes::selectYear(int year)
{
    m_jaar->setCurrentIndex(m_jaar->findData(year));
}

void TFPeriodes::selectMonth(int month)
{
    for (int row = 0; row < m_list->rowCount(); ++row)
        if (m_list->item(row, 1)->data(Qt::UserRole).toInt() == month)
            m_list->setCurrentCell(row, 0);
    updateButtons();
}

bool TFPeriodes::reload()
{
    // Read first: on an error the list stays as it was.
    const QList<Period> periods = periodsOf(m_db, m_company, jaartal);
    m_list->setRowCount(0);
    m_list->setRowCount(int(periods.size()));
    for (int row = 0; row < periods.size(); ++row) {
        const Period &p = periods[row];
        auto *maand = new QTableWidgetItem(QString::number(p.maand));
        maand->setData(Qt::UserRole, p.maand);
        auto *status = new QTableWidgetItem(openOrClosed(p.status));
        status->setData(Qt::UserRole, p.status);
        m_list->setItem(row, 0, new QTableWidgetItem(QString::number(p.jaar)));
        m_list->setItem(row, 1, maand);
        m_list->setItem(row, 2, status);
        m_list->setItem(row, 3, new QTableWidgetItem(openOrClosed(p.exportStatus)));
    }
    if (!periods.isEmpty())
        m_list->setCurrentCell(0, 0);
    updateButtons();
    return !periods.isEmpty();
}

bool TFPeriodes::currentMonth(int *month, int *status) const
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_list->rowCount() || !m_list->item(row, 1))
        return false;
    *month = m_list->item(row, 1)->data(Qt::UserRole).toInt();
    *status = m_list->item(row, 2)->data(Qt::UserRole).toInt();
    return true;
}

void TFPeriodes::updateButtons()
{
    int month = 0, status = -1;
    const bool has = currentMonth(&month, &status);
    m_afsluiten->setEnabled(has && status == 0);
    m_heropenen->setEnabled(has && status == 1);
}

} // namespace shell
