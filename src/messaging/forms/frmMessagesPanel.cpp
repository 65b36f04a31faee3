#include "frmMessagesPanel.h"

#include <messaging/notices.h>
#include <messaging/problemplanning.h>
#include <shell/services.h>

#include <platform/db.h>
#include <platform/exceptions.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace messaging {

namespace {

constexpr int kCardHeight = 44;
const QStringList kLastMessageLists{QStringLiteral("JvMessenger"), QStringLiteral("JvMeldingen"),
                                    QStringLiteral("JvChat")};

QToolButton *toolButton(QWidget *parent, const QString &objectName, const QString &text, const QString &hint = {})
{
    auto *b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

} // namespace

const NoticeGroup &messageGroup()
{
    static const NoticeGroup group{QStringLiteral("BerichtenV2"),
                                   {{QStringLiteral("JvMessenger"), QStringLiteral("Berichten"), QStringLiteral("Berichten"), 1},
                                    {QStringLiteral("JvMeldingen"), QStringLiteral("Meldingen"), QStringLiteral("Meldingen"), 4},
                                    {QStringLiteral("JvSysteem"), QStringLiteral("Systeem"), QStringLiteral("Systeem"), 7},
                                    {QStringLiteral("JvChat"), QStringLiteral("Chat"), QStringLiteral("Chatbox"), 29}},
                                   true};
    return group;
}

const NoticeGroup &warningGroup()
{
    static const NoticeGroup group{
        QStringLiteral("WaarschuwingenV2"),
        {{QStringLiteral("JvWagens"), QStringLiteral("Wagens"), QStringLiteral("Wagens"), 10},
         {QStringLiteral("JvPersoneel"), QStringLiteral("Personeel"), QStringLiteral("Personeel"), 13},
         {QStringLiteral("JvOnderhoud"), QStringLiteral("Onderhoud"), QStringLiteral("Onderhoud"), 19},
         {QStringLiteral("JvVergunningen"), QStringLiteral("Vergunningen"), QStringLiteral("Vergunningen"), 16, 20},
         {QStringLiteral("JvOpleidingen"), QStringLiteral("Opleidingen"), QStringLiteral("Opleidingen"), 25},
         {QStringLiteral("JvTaxameters"), QStringLiteral("Taxameters"), QStringLiteral("Taxameters"), 22}},
        false};
    return group;
}

TBerichtenPanel::TBerichtenPanel(NoticeBoard &board, const NoticeGroup &group, platform::Db *db, int company,
                                 const QString &layoutFile, QWidget *parent)
    : QWidget(parent), m_board(board), m_group(group), m_db(db), m_company(company), m_layoutFile(layoutFile)
{
    setObjectName(group.objectName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panelen = new QTabWidget(this);
    Panelen->setObjectName(QStringLiteral("Panelen"));
    layout->addWidget(Panelen);

    QSettings saved(m_layoutFile, QSettings::IniFormat);
    for (const NoticePage &p : m_group.pages) {
        m_cards.insert(p.list, qMax(1, saved.value(p.list + QStringLiteral("/kaarten"), p.cards).toInt()));
        m_pinned.insert(p.list, saved.value(p.list + QStringLiteral("/vast"), false).toBool());
        Panelen->addTab(makePage(p), p.designCaption);
        m_counts.insert(p.list, int(m_board.list(p.list).size()));
        fill(p.list);
        if (!m_board.list(p.list).isEmpty())
            applyCaption(p.list);
    }
    if (m_group.problems) {
        // The problem planning: read only when asked.
        auto *page = new QWidget(Panelen);
        page->setObjectName(QStringLiteral("Problemen"));
        auto *v = new QVBoxLayout(page);
        Problemen = new QTableWidget(0, 6, page);
        Problemen->setObjectName(QStringLiteral("DBCtrlGrid1"));
        Problemen->setHorizontalHeaderLabels({QStringLiteral("Chauffeur"), QStringLiteral("Reden"), QStringLiteral("Tijdstip"),
                                              QStringLiteral("Opmerking"), QStringLiteral("Wagen"), QStringLiteral("Ritnummer")});
        Problemen->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Problemen->setSelectionBehavior(QAbstractItemView::SelectRows);
        Problemen->verticalHeader()->hide();
        v->addWidget(Problemen, 1);
        auto *update = new QPushButton(QStringLiteral("UPDATE"), page);
        update->setObjectName(QStringLiteral("SpeedButton28"));
        update->setToolTip(QStringLiteral("Zoek probleemplanning chauffeurs komende 7 dagen"));
        v->addWidget(update);
        connect(update, &QPushButton::clicked, this, &TBerichtenPanel::updateProblemen);
        Panelen->addTab(page, QStringLiteral("Problemen"));
    }
    Panelen->setCurrentIndex(qBound(0, saved.value(QStringLiteral("Panelen/open"), 0).toInt(), Panelen->count() - 1));

    connect(&board, &NoticeBoard::changed, this, [this](const QString &list) {
        if (!m_cards.contains(list))
            return;
        const int before = m_counts.value(list);
        const int now = int(m_board.list(list).size());
        m_counts.insert(list, now);
        fill(list);
        if (!pinned(list))
            applyCaption(list);
        // A new message is repeated in the main window's bottom bar.
        if (now > before && !pinned(list) && kLastMessageLists.contains(list))
            shell::host().showLastMessage(m_board.list(list).last().Tekst);
    });
    connect(Panelen, &QTabWidget::currentChanged, this, [this] { saveLayout(); });
}

TBerichtenPanel::~TBerichtenPanel() = default;

const NoticePage *TBerichtenPanel::page(const QString &list) const
{
    for (const NoticePage &p : m_group.pages)
        if (p.list == list)
            return &p;
    return nullptr;
}

QWidget *TBerichtenPanel::makePage(const NoticePage &spec)
{
    const QString list = spec.list;
    auto *page = new QWidget(this);
    page->setObjectName(spec.name);
    auto *v = new QVBoxLayout(page);
    auto *navigator = new QHBoxLayout;
    const auto move = [this, list](int how) {
        QListWidget *g = grid(list);
        const int last = g->count() - 1;
        // An empty list has no row to go to.
        if (last < 0)
            return;
        const int to = how == 0 ? 0 : how == 3 ? last : qBound(0, g->currentRow() + (how == 1 ? -1 : 1), last);
        g->setCurrentRow(to);
    };
    const QStringList moves{QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">|")};
    for (int i = 0; i < moves.size(); ++i) {
        QToolButton *b = toolButton(page, QStringLiteral("Nav%1").arg(i), moves.at(i));
        connect(b, &QToolButton::clicked, this, [move, i] { move(i); });
        navigator->addWidget(b);
    }
    QToolButton *remove = toolButton(page, QStringLiteral("NavVerwijder"), QStringLiteral("X"), QStringLiteral("Verwijderen"));
    connect(remove, &QToolButton::clicked, this, [this, list] { deleteCurrent(list); });
    navigator->addWidget(remove);
    navigator->addStretch();
    QToolButton *pin = toolButton(page, QStringLiteral("Vastzetten"), QStringLiteral("Vastzetten"));
    pin->setCheckable(true);
    pin->setChecked(pinned(list));
    connect(pin, &QToolButton::toggled, this, [this, list](bool on) { setPinned(list, on); });
    m_pins.insert(list, pin);
    navigator->addWidget(pin);
    v->addLayout(navigator);

    auto *g = new QListWidget(page);
    g->setObjectName(list);
    g->setWordWrap(true);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    v->addWidget(g);
    v->addStretch();

    auto *buttons = new QHBoxLayout;
    const int first = spec.firstButton;
    QToolButton *less = toolButton(page, QStringLiteral("SpeedButton%1").arg(first), QStringLiteral("-"),
                                   QStringLiteral("Minder berichten tonen"));
    QToolButton *more = toolButton(page, QStringLiteral("SpeedButton%1").arg(first + 1), QStringLiteral("+"),
                                   QStringLiteral("Meer berichten tonen"));
    auto *clear = new QPushButton(QStringLiteral("VERWIJDEREN"), page);
    clear->setObjectName(QStringLiteral("SpeedButton%1").arg(first + 2));
    connect(less, &QToolButton::clicked, this, [this, list] { minder(list); });
    connect(more, &QToolButton::clicked, this, [this, list] { meer(list); });
    connect(clear, &QPushButton::clicked, this, [this, list] { verwijderen(list); });
    buttons->addWidget(less);
    buttons->addWidget(more);
    buttons->addWidget(clear, 1);
    v->addLayout(buttons);
    applyHeight(list);
    return page;
}

QListWidget *TBerichtenPanel::grid(const QString &list) const { return findChild<QListWidget *>(list); }

void TBerichtenPanel::fill(const QString &list)
{
    QListWidget *g = grid(list);
    if (!g)
        return;
    const int current = g->currentRow();
    const QList<Notice> &notices = m_board.list(list);
    const auto text = [](const Notice &n) { return n.Datum + QLatin1Char('\n') + n.Tekst; };
    // A check that adds its messages one by one adds each to the list; any other change shows
    // the list anew.
    int kept = int(g->count());
    if (kept > notices.size() || (kept > 0 && g->item(kept - 1)->text() != text(notices.at(kept - 1)))) {
        g->clear();
        kept = 0;
    }
    for (qsizetype i = kept; i < notices.size(); ++i) {
        auto *item = new QListWidgetItem(text(notices.at(i)), g);
        item->setToolTip(notices.at(i).Tekst);
    }
    if (g->count() > 0)
        g->setCurrentRow(qBound(0, current < 0 ? g->count() - 1 : current, g->count() - 1));
}

void TBerichtenPanel::applyCaption(const QString &list)
{
    const int at = Panelen->indexOf(grid(list)->parentWidget());
    const QString name = page(list) ? page(list)->name : list;
    const qsizetype count = m_board.list(list).size();
    Panelen->setTabText(at, count == 0 ? name : QStringLiteral("%1 (%2)").arg(name).arg(count));
    Panelen->setTabIcon(at, count == 0 ? QIcon() : style()->standardIcon(QStyle::SP_MessageBoxInformation));
    // Shown at once while a check adds its messages, at most ten times a second: painted for
    // each of hundreds of messages, the panels took longer than the check.
    if (count > 0) {
        if (!m_painted.isValid() || m_painted.elapsed() >= 100) {
            Panelen->repaint();
            m_painted.start();
        } else {
            Panelen->update();
        }
    }
}

void TBerichtenPanel::applyHeight(const QString &list)
{
    if (QListWidget *g = grid(list))
        g->setFixedHeight(cards(list) * kCardHeight + 2 * g->frameWidth());
}

void TBerichtenPanel::setPinned(const QString &list, bool on)
{
    m_pinned.insert(list, on);
    if (QToolButton *pin = m_pins.value(list); pin && pin->isChecked() != on)
        pin->setChecked(on);
    saveLayout();
}

void TBerichtenPanel::minder(const QString &list)
{
    m_cards.insert(list, qMax(1, cards(list) - 1));
    applyHeight(list);
    saveLayout();
}

void TBerichtenPanel::meer(const QString &list)
{
    m_cards.insert(list, cards(list) + 1);
    applyHeight(list);
    saveLayout();
}

void TBerichtenPanel::verwijderen(const QString &list)
{
    m_board.clear(list);
    // Emptied on request: the bare name and no marker, pinned or not.
    applyCaption(list);
}

void TBerichtenPanel::deleteCurrent(const QString &list)
{
    if (QListWidget *g = grid(list))
        m_board.removeAt(list, g->currentRow());
}

void TBerichtenPanel::setCompany(platform::Db *db, int company)
{
    m_db = db;
    m_company = company;
    if (Problemen)
        Problemen->setRowCount(0);
}

void TBerichtenPanel::updateProblemen()
{
    if (!Problemen)
        return;
    Problemen->setRowCount(0);
    if (!m_db)
        return;
    try {
        const QList<ProblemRide> rides = problemPlanning(*m_db, m_company, QDateTime::currentDateTime());
        Problemen->setRowCount(int(rides.size()));
        for (int r = 0; r < rides.size(); ++r) {
            const ProblemRide &p = rides.at(r);
            const QStringList cells{p.Chauffeur, p.Reden, p.Tijdstip.toString(QStringLiteral("dd-MM-yyyy HH:mm")),
                                    p.Opmerking, QString::number(p.Wagen), QString::number(p.Ritnummer)};
            for (int c = 0; c < cells.size(); ++c)
                Problemen->setItem(r, c, new QTableWidgetItem(cells.at(c)));
        }
    } catch (...) {
        platform::handleException(this);
    }
}

void TBerichtenPanel::saveLayout() const
{
    if (m_layoutFile.isEmpty())
        return;
    QSettings saved(m_layoutFile, QSettings::IniFormat);
    saved.setValue(QStringLiteral("Panelen/open"), Panelen->currentIndex());
    for (const NoticePage &p : m_group.pages) {
        saved.setValue(p.list + QStringLiteral("/kaarten"), cards(p.list));
        saved.setValue(p.list + QStringLiteral("/vast"), pinned(p.list));
    }
}

} // namespace messaging
