#include "notifications.h"

#include <shell/diagnostics/errorhandler.h>

#include <platform/log.h>

#include <QAudioDevice>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMediaDevices>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSoundEffect>
#include <QTextCursor>
#include <QTextToSpeech>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

static void initSoundResources()
{
    Q_INIT_RESOURCE(sounds);
}

namespace shell {

void InvoegenLogboek(QPlainTextEdit *myLog, const QString &Bericht)
{
    if (!myLog)
        return;
    QTextCursor cursor(myLog->document());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(myLog->document()->isEmpty() ? Bericht : Bericht + QLatin1Char('\n'));
    cursor.movePosition(QTextCursor::Start);
    myLog->setTextCursor(cursor);
    myLog->ensureCursorVisible();
    myLog->verticalScrollBar()->setValue(0);
}

// ---- sounds ---------------------------------------------------------------------------

namespace {
QString resourceOf(const QString &name)
{
    return QStringLiteral(":/sounds/") + name + QStringLiteral(".wav");
}
} // namespace

SoundPlayer::SoundPlayer(SoundSetting geluid, QObject *parent) : QObject(parent), m_geluid(std::move(geluid))
{
    initSoundResources();
}

SoundPlayer::~SoundPlayer() = default;

const QStringList &SoundPlayer::soundNames()
{
    static const QStringList names{
        QStringLiteral("BUDDYON"), QStringLiteral("BUDDYOFF"), QStringLiteral("CHIME"), QStringLiteral("ERROR"),
        QStringLiteral("LEFT"),    QStringLiteral("NEG"),      QStringLiteral("NEWMSG"), QStringLiteral("ONLINE"),
        QStringLiteral("PAS"),     QStringLiteral("RING"),     QStringLiteral("ROOM"),   QStringLiteral("SIGNOFF"),
        QStringLiteral("SIGNON"),  QStringLiteral("SWITCH"),   QStringLiteral("TYPE")};
    return names;
}

bool SoundPlayer::hasSound(const QString &SND)
{
    initSoundResources();
    return soundNames().contains(SND) && QFile::exists(resourceOf(SND));
}

bool SoundPlayer::KavriPlay(const QString &SND)
{
    if (m_geluid) {
        if (const std::optional<bool> on = m_geluid(); on && !*on)
            return false;
    }
    if (!hasSound(SND))
        return false;
    // Without an audio output there is nothing to play on (servers, tests).
    if (QMediaDevices::audioOutputs().isEmpty())
        return true;
    QSoundEffect *&effect = m_effects[SND];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl(QStringLiteral("qrc") + resourceOf(SND)));
    }
    effect->play();
    return true;
}

// ---- speech ---------------------------------------------------------------------------

Speaker::Speaker(QObject *parent) : QObject(parent) {}

Speaker::~Speaker() = default;

bool Speaker::available()
{
    if (!m_tried) {
        m_tried = true;
        if (!QTextToSpeech::availableEngines().isEmpty()) {
            m_engine = new QTextToSpeech(this);
            const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
            if (m_engine->availableLocales().contains(dutch))
                m_engine->setLocale(dutch);
        } else
            platform::logLine(QStringLiteral("Spraaktechnologie: er is geen spraakengine geïnstalleerd"));
    }
    return m_engine && m_engine->state() != QTextToSpeech::Error;
}

void Speaker::ZorvanSpeak(const QString &text)
{
    if (available())
        m_engine->say(text);
}

// ---- pop-up box -----------------------------------------------------------------------

PopupBox::PopupBox(QWidget *mainWindow) : QFrame(mainWindow), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("ZorvanPopUpBox"));
    if (!mainWindow)
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    m_layout->setContentsMargins(8, 6, 8, 6);
    m_layout->setSpacing(6);
    hide();
}

QString PopupBox::html(const QString &kop, const QString &bericht)
{
    // The texts come from messages and errors of any source: shown as text, not markup.
    auto escaped = [](const QString &s) {
        return s.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
    };
    return QStringLiteral("<b>") + escaped(kop) + QStringLiteral("</b><br>") + escaped(bericht);
}

void PopupBox::addMessage(const QString &kop, const QString &bericht, int minimumMs, int maximumMs)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_entries.size() >= kCapacity) {
        for (const Entry &e : m_entries)
            if (now - e.shownAt >= e.message.minimumMs) {
                remove(e.label);
                break;
            }
    }
    auto *label = new QLabel(html(kop, bericht), this);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setMinimumWidth(260);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_layout->addWidget(label);
    label->show();   // at once, not queued: the box is measured with it below
    m_entries.append({{html(kop, bericht), minimumMs, maximumMs}, label, now});
    QTimer::singleShot(maximumMs, label, [this, label] { remove(label); });
    place();
    show();
    raise();
}

QList<PopupBox::Message> PopupBox::messages() const
{
    QList<Message> list;
    for (const Entry &e : m_entries)
        list.append(e.message);
    return list;
}

void PopupBox::remove(QWidget *label)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].label == label) {
            m_entries.removeAt(i);
            label->deleteLater();
            break;
        }
    if (m_entries.isEmpty())
        hide();
    else
        place();
}

void PopupBox::place()
{
    // Wrapped messages need the height for the box's width, not the height of one line.
    m_layout->activate();
    adjustSize();
    if (m_layout->hasHeightForWidth())
        resize(width(), std::max(height(), m_layout->totalHeightForWidth(width())));
    if (!parentWidget())
        return;
    // The top left of the working area, below menus and toolbars.
    QPoint origin(8, 8);
    if (auto *main = qobject_cast<QMainWindow *>(parentWidget()); main && main->centralWidget())
        origin += main->centralWidget()->geometry().topLeft();
    move(origin);
}

void PopupBox::mousePressEvent(QMouseEvent *)
{
    while (!m_entries.isEmpty())
        remove(m_entries.front().label);
    hide();
}

// ---- pop-up notification --------------------------------------------------------------

PopupNotifier::PopupNotifier(PopupBox *box, Settings settings, Speak speak, Play play)
    : m_box(box), m_settings(std::move(settings)), m_speak(std::move(speak)), m_play(std::move(play))
{
}

std::pair<int, int> PopupNotifier::displayTimes(bool autoVerbergen)
{
    return autoVerbergen ? std::pair{5000, 10000} : std::pair{600000, 1200000};
}

bool PopupNotifier::ZorvanPOPUP(const QString &kop, const QString &bericht)
{
    if (bericht == m_laatstePopup)
        return true;
    m_laatstePopup = bericht;
    const PopupSettings s = m_settings ? m_settings() : PopupSettings{};
    if (!s.P_POPUP || !s.actPopUp)
        return true;
    const auto [minimumMs, maximumMs] = displayTimes(s.AutoVerbergen);
    if (m_box)
        m_box->addMessage(kop, bericht, minimumMs, maximumMs);
    if (s.P_SPRAAK) {
        try {
            if (m_speak)
                m_speak(bericht);
        } catch (...) {
            handleException(nullptr);
        }
    } else if (m_play) {
        m_play(QStringLiteral("BUDDYON"));
    }
    return true;
}

} // namespace shell
