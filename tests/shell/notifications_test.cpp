#include <shell/diagnostics/errorhandler.h>
#include <shell/mainwindow/notifications.h>

#include <platform/prompts.h>

#include <testsupport.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include <stdexcept>
#include <gtest/gtest.h>

namespace {

class PopupTest : public testing::Test {
protected:
    QWidget main;
    shell::PopupBox box{&main};
    shell::PopupSettings settings;
    QStringList spoken;
    QStringList played;
    std::function<void(const QString &)> speak = [this](const QString &t) { spoken << t; };
    shell::PopupNotifier notifier{&box, [this] { return settings; }, [this](const QString &t) { speak(t); },
                                  [this](const QString &s) {
                                      played << s;
                                      return true;
                                  }};

    int shown() const { return box.messages().size(); }
};

} // namespace

TEST_F(PopupTest, TheSameTextIsNotShownTwiceInARow)
{
    EXPECT_TRUE(notifier.ZorvanPOPUP(QStringLiteral("Aandacht"), QStringLiteral("een")));
    EXPECT_TRUE(notifier.ZorvanPOPUP(QStringLiteral("Andere titel"), QStringLiteral("een")));
    EXPECT_EQ(shown(), 1);
    notifier.ZorvanPOPUP(QStringLiteral("Aandacht"), QStringLiteral("twee"));
    notifier.ZorvanPOPUP(QStringLiteral("Aandacht"), QStringLiteral("een"));
    EXPECT_EQ(shown(), 3);
    notifier.ZorvanPOPUP(QStringLiteral("Aandacht"), QStringLiteral("EEN"));   // compared exactly
    EXPECT_EQ(shown(), 4);
    EXPECT_EQ(box.messages()[0].html, QStringLiteral("<b>Aandacht</b><br>een"));
    EXPECT_TRUE(box.isVisibleTo(&main));
    EXPECT_EQ(played, QStringList(4, QStringLiteral("BUDDYON")));
}

TEST_F(PopupTest, SwitchedOffPopUpsStillRememberTheText)
{
    settings.P_POPUP = false;
    EXPECT_TRUE(notifier.ZorvanPOPUP(QStringLiteral("Aandacht"), QStringLiteral("stil")));
    EXPECT_EQ(notifier.LaatstePopup(), QStringLiteral("stil"));
    settings.P_POPUP = true;
    notifier.ZorvanPOPUP(QStringLiteral("Aandacht"), QStringLiteral("stil"));
    EXPECT_EQ(shown(), 0);

    settings.actPopUp = false;   // the toolbar toggle "Netwerkberichten"
    notifier.ZorvanPOPUP(QStringLiteral("Aandacht"), QStringLiteral("ook stil"));
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(played.isEmpty());
}

TEST_F(PopupTest, DisplayTimesFollowAutoVerbergen)
{
    notifier.ZorvanPOPUP(QStringLiteral("a"), QStringLiteral("kort"));
    settings.AutoVerbergen = false;
    notifier.ZorvanPOPUP(QStringLiteral("a"), QStringLiteral("lang"));
    ASSERT_EQ(shown(), 2);
    EXPECT_EQ(box.messages()[0].minimumMs, 5000);
    EXPECT_EQ(box.messages()[0].maximumMs, 10000);
    EXPECT_EQ(box.messages()[1].minimumMs, 600000);
    EXPECT_EQ(box.messages()[1].maximumMs, 1200000);
}

TEST_F(PopupTest, SpeechSpeaksTheMessageInsteadOfTheSound)
{
    settings.P_SPRAAK = true;
    notifier.ZorvanPOPUP(QStringLiteral("Titel"), QStringLiteral("Rit 12 is toegewezen"));
    EXPECT_EQ(spoken, QStringList{QStringLiteral("Rit 12 is toegewezen")});
    EXPECT_TRUE(played.isEmpty());

    // A failing speech engine goes to the exception handling; the pop-up stays.
    QStringList handled;
    const auto previous = shell::setApplicationExceptionHandler(
        [&](const QObject *, std::exception_ptr e) { handled << shell::describeException(e).message; });
    speak = [](const QString &) { throw std::runtime_error("spraak mislukt"); };
    notifier.ZorvanPOPUP(QStringLiteral("Titel"), QStringLiteral("tweede"));
    shell::setApplicationExceptionHandler(previous);
    EXPECT_EQ(handled, QStringList{QStringLiteral("spraak mislukt")});
    EXPECT_EQ(shown(), 2);
}

TEST_F(PopupTest, TextsAreShownAsTextAndAClickHidesTheBox)
{
    notifier.ZorvanPOPUP(QStringLiteral("<i>kop</i>"), QStringLiteral("a < b\nregel 2"));
    EXPECT_EQ(box.messages()[0].html, QStringLiteral("<b>&lt;i&gt;kop&lt;/i&gt;</b><br>a &lt; b<br>regel 2"));
    main.show();
    ASSERT_TRUE(box.isVisible());
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(shown(), 0);
}

TEST(PopupBox, AMessageGoesAfterItsDisplayTime)
{
    QWidget main;
    shell::PopupBox box(&main);
    main.show();
    box.addMessage(QStringLiteral("a"), QStringLiteral("b"), 0, 1);
    ASSERT_EQ(box.messages().size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.messages().isEmpty(); }, 5000));
    EXPECT_FALSE(box.isVisible());
}

// Two messages that wrap, as at a first start without a printer: each shows all its lines.
TEST(PopupBox, AWrappedMessageShowsAllItsLines)
{
    QWidget main;
    main.resize(1000, 700);
    shell::PopupBox box(&main);
    main.show();
    box.addMessage(QStringLiteral("Aandacht"), QStringLiteral("Er staat geen standaard printer ingesteld op deze computer"), 0, 60000);
    box.addMessage(QStringLiteral("Aandacht"), QStringLiteral("Landinstellingen staan niet ingesteld op decimale punt"), 0, 60000);
    QApplication::processEvents();
    const QList<QLabel *> labels = box.findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 2);
    for (QLabel *label : labels) {
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        EXPECT_TRUE(box.rect().contains(label->geometry())) << label->text().toStdString();
    }
}

TEST(KavriPlay, PlaysTheProgramsOwnSoundsWhenSoundIsOn)
{
    std::optional<bool> geluid;   // settings form not there yet: sounds play
    shell::SoundPlayer player([&] { return geluid; });
    ASSERT_EQ(shell::SoundPlayer::soundNames().size(), 15);
    for (const QString &name : shell::SoundPlayer::soundNames())
        EXPECT_TRUE(player.KavriPlay(name)) << name.toStdString();
    EXPECT_FALSE(player.KavriPlay(QStringLiteral("ONBEKEND")));
    EXPECT_FALSE(player.KavriPlay(QStringLiteral("buddyon")));
    geluid = true;
    EXPECT_TRUE(player.KavriPlay(QStringLiteral("CHIME")));
    geluid = false;
    EXPECT_FALSE(player.KavriPlay(QStringLiteral("CHIME")));
}

TEST(ZorvanSpeak, IsHarmlessWithoutASpeechEngine)
{
    shell::Speaker speaker;
    EXPECT_NO_THROW(speaker.ZorvanSpeak(QStringLiteral("Kavri Zorvan is klaar voor gebruik")));
}

TEST(InvoegenLogboek, PutsTheNewestLineOnTopWithTheCaretThere)
{
    QPlainTextEdit myLog;
    shell::InvoegenLogboek(&myLog, QStringLiteral("09-05 10:00 - eerste"));
    shell::InvoegenLogboek(&myLog, QStringLiteral("09-05 10:01 - tweede"));
    EXPECT_EQ(myLog.toPlainText(), QStringLiteral("09-05 10:01 - tweede\n09-05 10:00 - eerste"));
    EXPECT_EQ(myLog.textCursor().position(), 0);
    EXPECT_FALSE(myLog.textCursor().hasSelection());
}

TEST(TaskDialog, TheExpandButtonShowsTheLongerText)
{
    const platform::TaskDialogRequest request{platform::TaskIcon::Warning, QStringLiteral("Kavri Zorvan® Business Suite"),
                                              QStringLiteral("Hoofdtekst"), QStringLiteral("Inhoud"),
                                              QStringLiteral("De langere uitleg"),
                                              QStringLiteral("Meer informatie over deze fout")};
    bool hiddenFirst = false;
    bool shownAfterClick = false;
    QTimer::singleShot(0, [&] {
        QDialog *dialog = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                dialog = d;
        if (!dialog)
            return;
        QLabel *more = nullptr;
        for (QLabel *l : dialog->findChildren<QLabel *>())
            if (l->text() == QStringLiteral("De langere uitleg"))
                more = l;
        QToolButton *expand = nullptr;
        for (QToolButton *b : dialog->findChildren<QToolButton *>())
            if (b->text() == QStringLiteral("Meer informatie over deze fout"))
                expand = b;
        if (more && expand) {
            hiddenFirst = !more->isVisible();
            QTest::mouseClick(expand, Qt::LeftButton);
            shownAfterClick = more->isVisible();
        }
        dialog->accept();
    });
    platform::showTaskDialog(nullptr, request);
    EXPECT_TRUE(hiddenFirst);
    EXPECT_TRUE(shownAfterClick);
}
