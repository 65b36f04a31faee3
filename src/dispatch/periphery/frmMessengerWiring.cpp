// The dispatch screen as the messenger meets it: the screen tells the messenger whether it is
// open and which request switches are on, shows the speech, no-show and pause requests of the
// vehicles as buttons on its panels, refreshes when the messenger asks, and repeats the newest
// messages of the side panels on its assistant tickers.
#include "frmScreenWiring.h"

#include <dispatch/assign/screencommands.h>
#include <dispatch/assign/services.h>
#include <dispatch/frmRittenscherm.h>
#include <messaging/services.h>
#include <shell/services.h>
#include <vehiclecomm/services.h>

#include <platform/prompts.h>

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace dispatch {

namespace {

// The screen that reported itself last: only it gets buttons, and only its closing clears
// what the messenger knows.
QPointer<QObject> &reporter()
{
    static QPointer<QObject> screen;
    return screen;
}

const QStringList kTickerLists{QStringLiteral("JvMessenger"), QStringLiteral("JvMeldingen"), QStringLiteral("JvChat")};

class MessengerLink final : public QObject {
public:
    explicit MessengerLink(TFRittenscherm &screen) : QObject(&screen), s(&screen)
    {
        // A request panel without buttons stays a thin coloured line.
        for (QFrame *panel : {s->SpraakPanel, s->LoosPanel, s->PauzePanel})
            panel->setFixedHeight(5);
        for (int i : {3, 4, 5})
            connect(s->SW[i], &QPushButton::toggled, this, [this] { report(); });
        vehiclecomm::MessengerEvents &events = vehiclecomm::messengerEvents();
        connect(&events, &vehiclecomm::MessengerEvents::vehicleButtonRequested, this,
                [this](vehiclecomm::VehicleButton kind, int wagenId, const QString &wagennummer) {
                    if (reporter() == s)
                        addButton(kind, wagenId, wagennummer);
                });
        connect(&events, &vehiclecomm::MessengerEvents::dispatchRefreshRequested, this, [this] {
            if (reporter() != s)
                return;
            if (const std::optional<RowData> r = s->currentRide())
                s->dbAgendaLocatie = r->integer(QStringLiteral("pla_id"));
            s->UpdateAgenda();
        });
        messaging::NoticeBoard &board = messaging::noticeBoard();
        for (const QString &list : kTickerLists)
            m_seen.insert(list, int(board.list(list).size()));
        connect(&board, &messaging::NoticeBoard::changed, this, [this](const QString &list) { noticePosted(list); });
        s->installEventFilter(this);
        report();
    }
    ~MessengerLink() override { withdraw(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == s) {
            if (event->type() == QEvent::Close)
                withdraw();
            else if (event->type() == QEvent::Show)
                report();
        }
        return false;
    }

private:
    struct Kind {
        QFrame *panel;
        int *count;
        const char *hint, *marquee;
    };
    Kind kind(vehiclecomm::VehicleButton k)
    {
        switch (k) {
        case vehiclecomm::VehicleButton::Spraak:
            return {s->SpraakPanel, &m_spraak, "Spraakaanvraag voor wagen ", "SPRAAKAANVRAAG WAGEN "};
        case vehiclecomm::VehicleButton::Loos:
            return {s->LoosPanel, &m_loos, "Loosmelding voor wagen ", "LOOSMELDEN WAGEN "};
        case vehiclecomm::VehicleButton::Pauze:
            break;
        }
        return {s->PauzePanel, &m_pauze, "Pauzemelding voor wagen ", "PAUZEMELDING WAGEN "};
    }

    void report()
    {
        reporter() = s;
        vehiclecomm::messengerEvents().setDispatchSwitches(
            {.open = true, .spraak = s->SW[3]->isChecked(), .loos = s->SW[4]->isChecked(), .pauze = s->SW[5]->isChecked()});
    }
    void withdraw()
    {
        if (reporter() && reporter() != s)
            return;
        reporter() = nullptr;
        vehiclecomm::messengerEvents().setDispatchSwitches({});
    }

    void addButton(vehiclecomm::VehicleButton k, int wagenId, const QString &n)
    {
        const Kind target = kind(k);
        target.panel->show();
        target.panel->setFixedHeight(40);
        auto *b = new QPushButton(n, target.panel);
        b->setObjectName(QStringLiteral("Wagenknop%1").arg(wagenId));
        b->setToolTip(QString::fromLatin1(target.hint) + n + QStringLiteral(" afhandelen"));
        b->setFixedSize(75, 40);
        b->setCursor(Qt::PointingHandCursor);
        b->setProperty("tag", wagenId);
        // The newest request stands at the left.
        if (auto *row = qobject_cast<QBoxLayout *>(target.panel->layout())) {
            row->setAlignment(Qt::AlignLeft);
            row->setContentsMargins(0, 0, 0, 0);
            row->insertWidget(0, b, 0, Qt::AlignLeft);
        }
        b->show();
        ++*target.count;
        s->AutomaatStatus->setText(QString::fromLatin1(target.marquee) + n);
        connect(b, &QPushButton::clicked, this, [this, k, b] { guarded([this, k, b] { clicked(k, b); }); });
    }

    void clicked(vehiclecomm::VehicleButton k, QPushButton *b)
    {
        const QString n = b->text();
        const int tag = b->property("tag").toInt();
        // The button goes first: a second click while the question is open must not ask again.
        remove(k, b);
        if (k == vehiclecomm::VehicleButton::Spraak || tag <= 0)
            return;
        const bool loos = k == vehiclecomm::VehicleButton::Loos;
        const bool yes = loos ? platform::askYesNo(s, QStringLiteral("Wenst u wagen ") + n + QStringLiteral("  loos te melden?"),
                                                   QStringLiteral("Controle loosmelden"))
                              : platform::askYesNo(s, QStringLiteral("Wenst u de pauze voor wagen ") + n
                                                          + QStringLiteral("  te starten?"),
                                                   QStringLiteral("Controle gegevens"));
        const QString what = loos ? QStringLiteral("LOOSMELDEN WAGEN ") : QStringLiteral("PAUZE START WAGEN ");
        if (!yes) {
            s->AutomaatStatus->setText(what + n + QStringLiteral(" AFGEWEZEN"));
            return;
        }
        const bool done = loos ? LoosmeldenViaAutomaat(s, tag) : StartenPauze(tag);
        if (!done) {
            s->AutomaatStatus->setText(what + n + QStringLiteral(" NIET TOEGESTAAN"));
            return;
        }
        s->AutomaatStatus->setText((loos ? QStringLiteral("LOOSMELDING WAGEN ") : QStringLiteral("PAUZE GESTART WAGEN ")) + n);
        if (loos)
            s->UpdaterTimer();
    }

    void remove(vehiclecomm::VehicleButton k, QPushButton *b)
    {
        const Kind target = kind(k);
        b->hide();
        if (target.panel->layout())
            target.panel->layout()->removeWidget(b);
        b->deleteLater();
        if (--*target.count <= 0) {
            *target.count = 0;
            target.panel->setFixedHeight(5);
        }
    }

    // After a new message on a side panel: the previous ticker takes the current one's text,
    // the current one the main window's last message.
    void noticePosted(const QString &list)
    {
        if (!kTickerLists.contains(list))
            return;
        const QList<messaging::Notice> &notices = messaging::noticeBoard().list(list);
        const int before = m_seen.value(list);
        m_seen.insert(list, int(notices.size()));
        if (int(notices.size()) <= before || !s->AutomaatPanel->isVisibleTo(s) || !s->SW[2]->isChecked())
            return;
        // The bottom bar's text; the message itself while the bar has none.
        const QString bar = shell::host().lastMessage();
        s->AutomaatStatusVorig->setText(s->AutomaatStatus->text());
        s->AutomaatStatus->setText(bar.isEmpty() ? notices.last().Tekst : bar);
    }

    TFRittenscherm *s;
    int m_spraak = 0, m_loos = 0, m_pauze = 0;
    QHash<QString, int> m_seen;
};

} // namespace

void wireMessenger(TFRittenscherm &screen)
{
    new MessengerLink(screen);
}

} // namespace dispatch
