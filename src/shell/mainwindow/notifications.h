#pragma once

#include <QFrame>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QPlainTextEdit;
class QSoundEffect;
class QTextToSpeech;
class QVBoxLayout;

namespace shell {

// Puts `Bericht` as the first line of the on-screen log (the memo `myLog` of the main
// window's page "Logboek") and shows it, caret at the start. Callers prefix the text with
// the time as "dd-mm hh:nn" and " - ".
void InvoegenLogboek(QPlainTextEdit *myLog, const QString &Bericht);

// The program's signal sounds, shipped inside the program. KavriPlay plays one by name
// without waiting; an unknown name, switched-off sounds or a machine without audio
// output stay silent.
class SoundPlayer final : public QObject {
    Q_OBJECT
public:
    // The setting `Geluid` of the settings form; empty while that form does not exist
    // (then sounds play).
    using SoundSetting = std::function<std::optional<bool>()>;

    explicit SoundPlayer(SoundSetting geluid = {}, QObject *parent = nullptr);
    ~SoundPlayer() override;

    // True when `SND` is one of the program's sounds and sounds are on; it is then played
    // on the default audio output, when there is one.
    bool KavriPlay(const QString &SND);

    static const QStringList &soundNames();
    static bool hasSound(const QString &SND);

private:
    SoundSetting m_geluid;
    std::map<QString, QSoundEffect *> m_effects;
};

// The speech of the pop-ups (`ZorvanSpeak`): the message text spoken by the system's
// text-to-speech engine; nothing happens where no engine is installed.
class Speaker final : public QObject {
    Q_OBJECT
public:
    explicit Speaker(QObject *parent = nullptr);
    ~Speaker() override;

    void ZorvanSpeak(const QString &text);
    bool available();

private:
    QTextToSpeech *m_engine = nullptr;
    bool m_tried = false;
};

// The pop-up box of the main window (`ZorvanPopUpBox`): messages at its top left, each
// with a bold title, removed after their display time; a click hides the box.
class PopupBox final : public QFrame {
    Q_OBJECT
public:
    struct Message {
        QString html;
        int minimumMs = 0;
        int maximumMs = 0;
    };

    explicit PopupBox(QWidget *mainWindow);

    // Adds a message and shows the box. A message stays its maximum display time; when
    // the box is full, the oldest message that was shown its minimum time makes room.
    void addMessage(const QString &kop, const QString &bericht, int minimumMs, int maximumMs);
    QList<Message> messages() const;
    static QString html(const QString &kop, const QString &bericht);

    static constexpr int kCapacity = 5;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct Entry {
        Message message;
        QWidget *label = nullptr;
        qint64 shownAt = 0;
    };
    void remove(QWidget *label);
    void place();

    QVBoxLayout *m_layout;
    QList<Entry> m_entries;
};

// The workstation settings a pop-up obeys, read when it is shown.
struct PopupSettings {
    bool P_POPUP = true;        // "POP-UP berichten tonen in linker bovenhoek"
    bool actPopUp = true;       // the main window's toggle "Netwerkberichten"
    bool AutoVerbergen = true;  // "Automatisch verbergen POP-UP bericht na 10 seconden"
    bool P_SPRAAK = false;      // "Spraaktechnologie inschakelen"
};

// The pop-up notification of the main window (`ZorvanPOPUP`).
class PopupNotifier {
public:
    using Settings = std::function<PopupSettings()>;
    using Speak = std::function<void(const QString &text)>;
    using Play = std::function<bool(const QString &SND)>;

    PopupNotifier(PopupBox *box, Settings settings, Speak speak, Play play);

    // Always true. The same text twice in a row is shown once, even with other work in
    // between and even when the first was not shown because pop-ups were off.
    bool ZorvanPOPUP(const QString &kop, const QString &bericht);
    const QString &LaatstePopup() const { return m_laatstePopup; }

    // Display times (minimum, maximum) in ms for a setting of AutoVerbergen.
    static std::pair<int, int> displayTimes(bool autoVerbergen);

private:
    PopupBox *m_box;
    Settings m_settings;
    Speak m_speak;
    Play m_play;
    QString m_laatstePopup;
};

} // namespace shell
