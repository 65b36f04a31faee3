#include "frmTelefoonboek.h"

#include <messaging/services.h>

#include <platform/failuretext.h>
#include <platform/db.h>
#include <platform/prompts.h>
#include <platform/ui/maintenanceform.h>
#include <shell/host/commands.h>
#include <shell/host/host.h>

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<messaging::TFTelefoonboek> FTelefoonboek;

namespace messaging {

namespace {

constexpr std::array<PhoneTab, 4> kTabs{PhoneTab::Relaties, PhoneTab::Contacten, PhoneTab::Personeel,
                                        PhoneTab::Locaties};

} // namespace

TFTelefoonboek::TFTelefoonboek(platform::Db &db, int company, QWidget *parent)
    : QWidget(parent), m_db(db), m_company(company)
{
    setObjectName(QStringLiteral("FTelefoonboek"));
    setWindowTitle(QStringLiteral("Telefoonboek"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    const auto button = [this, bar](const char *caption, const char *hint) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        if (*hint)
            b->setToolTip(QString::fromUtf8(hint));
        bar->addWidget(b);
        return b;
    };
    BtnZoekRelatie = button("Zoek relatie", "Zoeken naar relatie");
    BtnZoekPersoneel = button("Zoek personeel", "Zoeken naar personeel");
    BtnZoekContact = button("Zoek contact", "");
    BtnZoekLocatie = button("Zoek locatie", "");
    BtnSMS = button("SMS", "SMS bericht verzenden");
    BtnTelefoon = button("Telefoonummer", "Bellen via Skype");
    BtnGSM = button("GSM nummer", "Bellen via Skype");
    BtnEmail = button("E-mail", "Verzenden van een e-mail bericht");
    bar->addStretch();
    layout->addLayout(bar);

    Tabs = new QTabWidget(this);
    Tabs->setTabPosition(QTabWidget::East);
    const QStringList captions{QStringLiteral("Relaties"), QStringLiteral("Contacten"), QStringLiteral("Personeel"),
                               QStringLiteral("Locaties")};
    for (int i = 0; i < 4; ++i) {
        const PhoneTab tab = kTabs[size_t(i)];
        auto *page = new QWidget(Tabs);
        auto *v = new QVBoxLayout(page);
        auto *nav = new QHBoxLayout;
        auto *grid = new QTableWidget(0, 0, page);
        const QList<PhoneColumn> columns = phoneColumns(tab);
        grid->setColumnCount(int(columns.size()));
        QStringList titles;
        for (const PhoneColumn &c : columns)
            titles << c.title;
        grid->setHorizontalHeaderLabels(titles);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->verticalHeader()->hide();
        Grids[size_t(i)] = grid;
        const std::pair<const char *, std::function<int(int, int)>> moves[] = {
            {"|<", [](int, int) { return 0; }},
            {"<", [](int at, int) { return at - 1; }},
            {">", [](int at, int) { return at + 1; }},
            {">|", [](int, int n) { return n - 1; }}};
        for (const auto &[caption, to] : moves) {
            auto *b = new QPushButton(QLatin1String(caption), page);
            connect(b, &QPushButton::clicked, grid, [grid, to] {
                const int row = to(grid->currentRow(), grid->rowCount());
                if (row >= 0 && row < grid->rowCount())
                    grid->setCurrentCell(row, 0);
            });
            nav->addWidget(b);
        }
        nav->addStretch();
        v->addLayout(nav);
        auto *body = new QHBoxLayout;
        body->addWidget(grid, 3);
        if (!phoneRemarkField(tab).isEmpty()) {
            auto *remark = new QPlainTextEdit(page);
            remark->setReadOnly(true);
            Remarks[size_t(i)] = remark;
            body->addWidget(remark, 1);
        }
        v->addLayout(body);
        Tabs->addTab(page, captions.at(i));
        connect(grid, &QTableWidget::currentCellChanged, this, [this, i] {
            if (QPlainTextEdit *remark = Remarks[size_t(i)]) {
                const int row = Grids[size_t(i)]->currentRow();
                remark->setPlainText(row >= 0 && row < m_rows[size_t(i)].size()
                                         ? m_rows[size_t(i)].at(row).value(phoneRemarkField(kTabs[size_t(i)])).toString()
                                         : QString());
            }
            updateButtons();
        });
    }
    layout->addWidget(Tabs, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    docking = new platform::DockButtons(this, {});
    bottom->addWidget(docking->BtnUnDock);
    bottom->addWidget(docking->BtnDock);
    BtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    bottom->addWidget(BtnSluiten);
    layout->addLayout(bottom);

    openUrl = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    call = [this](const QString &number) {
        shell::openWindow(shell::WindowIds::SoftphoneBellen, QStringLiteral("Telefooncentrale (VOIP)"), this, number);
    };
    sms = [this](const QString &number) { composeSms(this, QString(), number); };

    connect(Tabs, &QTabWidget::currentChanged, this, [this] { Openen(); });
    connect(BtnZoekRelatie, &QPushButton::clicked, this, [this] { search(PhoneTab::Relaties); });
    connect(BtnZoekPersoneel, &QPushButton::clicked, this, [this] { search(PhoneTab::Personeel); });
    connect(BtnZoekContact, &QPushButton::clicked, this, [this] { search(PhoneTab::Contacten); });
    connect(BtnZoekLocatie, &QPushButton::clicked, this, [this] { search(PhoneTab::Locaties); });
    connect(BtnTelefoon, &QPushButton::clicked, this, [this] {
        const QString n = phoneActions(currentTab(), currentRow()).phone;
        if (!n.isEmpty())
            call(n);
    });
    connect(BtnGSM, &QPushButton::clicked, this, [this] {
        const QString n = phoneActions(currentTab(), currentRow()).mobile;
        if (!n.isEmpty())
            call(n);
    });
    connect(BtnSMS, &QPushButton::clicked, this, [this] {
        const QString n = phoneActions(currentTab(), currentRow()).sms;
        if (!n.isEmpty())
            sms(n);
    });
    connect(BtnEmail, &QPushButton::clicked, this, [this] {
        const QString address = phoneActions(currentTab(), currentRow()).email;
        if (address.isEmpty())
            return;
        QUrl url;
        url.setScheme(QStringLiteral("mailto"));
        url.setPath(address);
        openUrl(url);
    });
    connect(BtnSluiten, &QPushButton::clicked, this, &QWidget::close);
    Openen();
}

TFTelefoonboek::~TFTelefoonboek() = default;

void TFTelefoonboek::setDocking(std::function<void(QWidget *)> dock) { docking->setDocking(std::move(dock)); }

void TFTelefoonboek::Openen()
{
    for (PhoneTab tab : kTabs)
        fill(tab);
    updateButtons();
}

void TFTelefoonboek::fill(PhoneTab tab)
{
    const size_t i = size_t(tab);
    QTableWidget *grid = Grids[i];
    // One failing list leaves the others filled.
    try {
        m_rows[i] = phoneBookRows(m_db, m_company, tab);
    } catch (const std::exception &e) {
        m_rows[i].clear();
        shell::host().Loggen(QStringLiteral("Telefoonboek: ") + platform::failureText(e));
    }
    const QSignalBlocker block(grid);
    const QList<PhoneColumn> columns = phoneColumns(tab);
    grid->setRowCount(int(m_rows[i].size()));
    for (int r = 0; r < m_rows[i].size(); ++r)
        for (int c = 0; c < columns.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(m_rows[i].at(r).value(columns.at(c).field).toString()));
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
    if (QPlainTextEdit *remark = Remarks[i])
        remark->setPlainText(m_rows[i].isEmpty() ? QString()
                                                 : m_rows[i].first().value(phoneRemarkField(tab)).toString());
}

PhoneTab TFTelefoonboek::currentTab() const { return kTabs[size_t(std::max(0, Tabs->currentIndex()))]; }

QVariantMap TFTelefoonboek::currentRow() const
{
    const size_t i = size_t(currentTab());
    const int row = Grids[i]->currentRow();
    return row >= 0 && row < m_rows[i].size() ? m_rows[i].at(row) : QVariantMap();
}

void TFTelefoonboek::updateButtons()
{
    const PhoneActions a = phoneActions(currentTab(), currentRow());
    BtnSMS->setEnabled(!a.sms.isEmpty());
    BtnTelefoon->setEnabled(!a.phone.isEmpty());
    BtnGSM->setEnabled(!a.mobile.isEmpty());
    BtnEmail->setEnabled(!a.email.isEmpty());
}

void TFTelefoonboek::search(PhoneTab tab)
{
    Tabs->setCurrentIndex(int(tab));
    const std::optional<QString> text =
        platform::askText(this, QStringLiteral("Zoeken"), QStringLiteral("Voer de naam in"));
    if (!text || text->trimmed().isEmpty())
        return;
    const int row = findPhoneRow(m_rows[size_t(tab)], tab, *text);
    if (row >= 0)
        Grids[size_t(tab)]->setCurrentCell(row, 0);
}

} // namespace messaging
