#include <messaging/forms/frmMessagesPanel.h>
#include <messaging/services.h>
#include <vehiclecomm/services.h>

#include <shell/services.h>

#include <platform/db.h>

#include <programfixture.h>

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The message group of the side panels as the messenger fills it.
class SidePanelsTest : public testsupport::ProgramTest {
protected:
    QWidget window;
    messaging::TBerichtenPanel *panel = nullptr;

    void SetUp() override
    {
        messaging::noticeBoard().clearAll();
        shell::session().settings().setValue(QStringLiteral("PopupVoorWagens"), true);
        panel = makePanel();
    }
    void TearDown() override { messaging::noticeBoard().clearAll(); }
    messaging::TBerichtenPanel *makePanel()
    {
        return new messaging::TBerichtenPanel(messaging::noticeBoard(), messaging::messageGroup(), &db(), program.company(), layoutFile(), &window);
    }
    QString layoutFile() const { return QDir(program.folder()).filePath(QStringLiteral("Gebruikers/V2Messenger.ini")); }
    QString caption(const char *page)
    {
        return panel->Panelen->tabText(panel->Panelen->indexOf(panel->findChild<QWidget *>(QString::fromLatin1(page))));
    }
    bool marked(const char *page)
    {
        return !panel->Panelen->tabIcon(panel->Panelen->indexOf(panel->findChild<QWidget *>(QString::fromLatin1(page)))).isNull();
    }
    void event(int status, const QString &remark)
    {
        vehiclecomm::messengerEvents().handle(
            {status, QStringLiteral("<Status>%1</Status><Wagennummer>8</Wagennummer><Datum>15-12 09:00</Datum>"
                                    "<Opmerking>%2</Opmerking>").arg(status).arg(remark)});
    }
    template <typename B>
    B *button(const QString &page, const QString &name)
    {
        return panel->findChild<QWidget *>(page)->findChild<B *>(name);
    }
};

TEST_P(SidePanelsTest, CaptionsCountTheNoticesUnlessThePanelIsPinned)
{
    EXPECT_EQ(caption("Meldingen"), QStringLiteral("Meldingen"));
    event(999, QStringLiteral("storing centrale"));
    EXPECT_EQ(caption("Meldingen"), QStringLiteral("Meldingen (1)"));
    EXPECT_TRUE(marked("Meldingen"));
    EXPECT_EQ(panel->grid(QStringLiteral("JvMeldingen"))->item(0)->text(), QStringLiteral("15-12 09:00\nstoring centrale"));
    button<QToolButton>(QStringLiteral("Meldingen"), QStringLiteral("NavVerwijder"))->click();
    EXPECT_EQ(caption("Meldingen"), QStringLiteral("Meldingen"));
    EXPECT_FALSE(marked("Meldingen"));

    event(998, QStringLiteral("hallo"));
    EXPECT_EQ(caption("Chat"), QStringLiteral("Chat (1)"));

    panel->setPinned(QStringLiteral("JvMessenger"), true);
    event(150, QStringLiteral("een"));
    EXPECT_EQ(caption("Berichten"), QStringLiteral("Berichten"));
    EXPECT_EQ(program.host.lastMessage(), QStringLiteral("hallo"));   // a pinned panel leaves the bottom bar too
    panel->setPinned(QStringLiteral("JvMessenger"), false);
    event(150, QStringLiteral("twee"));
    event(150, QStringLiteral("drie"));
    EXPECT_EQ(caption("Berichten"), QStringLiteral("Berichten (3)"));
    EXPECT_EQ(program.host.lastMessage(), QStringLiteral("drie"));

    button<QPushButton>(QStringLiteral("Berichten"), QStringLiteral("SpeedButton3"))->click();   // VERWIJDEREN
    EXPECT_TRUE(messaging::noticeBoard().list(QStringLiteral("JvMessenger")).isEmpty());
    EXPECT_EQ(caption("Berichten"), QStringLiteral("Berichten"));
}

// The arrows walk a page's list and stop at its ends; on an empty list they do nothing.
TEST_P(SidePanelsTest, TheArrowsWalkTheListAndLeaveAnEmptyOneAlone)
{
    QListWidget *list = panel->grid(QStringLiteral("JvMeldingen"));
    const auto press = [&](int arrow) { button<QToolButton>(QStringLiteral("Meldingen"), QStringLiteral("Nav%1").arg(arrow))->click(); };
    for (int arrow : {0, 1, 2, 3}) {
        press(arrow);
        EXPECT_EQ(list->currentRow(), -1) << "arrow " << arrow;
    }
    event(999, QStringLiteral("een"));
    event(999, QStringLiteral("twee"));
    press(0);
    EXPECT_EQ(list->currentRow(), 0);
    press(1);
    EXPECT_EQ(list->currentRow(), 0);
    press(2);
    EXPECT_EQ(list->currentRow(), 1);
    press(2);
    EXPECT_EQ(list->currentRow(), 1);
    press(0);
    press(3);
    EXPECT_EQ(list->currentRow(), 1);
}

TEST_P(SidePanelsTest, CardCountsStayAtLeastOneAndAreKeptInTheLayoutFile)
{
    QToolButton *less = button<QToolButton>(QStringLiteral("Systeem"), QStringLiteral("SpeedButton7"));
    for (int i = 0; i < 10; ++i)
        less->click();
    EXPECT_EQ(panel->cards(QStringLiteral("JvSysteem")), 1);
    button<QToolButton>(QStringLiteral("Systeem"), QStringLiteral("SpeedButton8"))->click();
    EXPECT_EQ(panel->cards(QStringLiteral("JvSysteem")), 2);
    panel->setPinned(QStringLiteral("JvChat"), true);
    delete panel;
    panel = makePanel();
    EXPECT_EQ(panel->cards(QStringLiteral("JvSysteem")), 2);
    EXPECT_TRUE(panel->pinned(QStringLiteral("JvChat")));
    EXPECT_EQ(panel->cards(QStringLiteral("JvMessenger")), 10);
}

TEST_P(SidePanelsTest, ProblemPlanningListsInterruptedDriversHeadRides)
{
    const int driver = int(db().insert(QStringLiteral("insert into chauffeurs (chf_bdr_id, chf_naam, chf_kavri, chf_zoeknaam)"
                                                      " values (:c, 'Bakker', 55, 'Bakker B') returning chf_id"),
                                       {{QStringLiteral(":c"), program.company()}}));
    const QDateTime at(QDate::currentDate().addDays(3), QTime(10, 0));
    db().exec(QStringLiteral("insert into signaalonderbrekingen (sig_type, sig_sleutel, sig_aanvang, sig_einde, sig_opmerking)"
                             " values (0, :d, :from, :to, 'ziek')"),
              {{QStringLiteral(":d"), driver}, {QStringLiteral(":from"), at.addSecs(-3600)}, {QStringLiteral(":to"), at.addSecs(3600)}});
    const auto ride = [&](const char *kind, int van) {
        return int(db().insert(QStringLiteral("insert into planning (pla_bdr_id, pla_datum, pla_tijdstip, pla_status, pla_soortrit,"
                                              " pla_van, pla_planning_chauffeur, pla_planning_kavri, pla_opmerking)"
                                              " values (:c, :d, :t, 'W', :k, :v, 55, 4, 'let op') returning pla_id"),
                               {{QStringLiteral(":c"), program.company()}, {QStringLiteral(":d"), QDateTime(at.date(), QTime(0, 0))},
                                {QStringLiteral(":t"), at}, {QStringLiteral(":k"), QString::fromLatin1(kind)},
                                {QStringLiteral(":v"), van}}));
    };
    const int listed = ride("S", 1);
    ride("R", 0);   // another kind of ride
    ride("S", 2);   // not the head of its route
    EXPECT_EQ(panel->Problemen->rowCount(), 0);   // empty until asked
    button<QPushButton>(QStringLiteral("Problemen"), QStringLiteral("SpeedButton28"))->click();
    ASSERT_EQ(panel->Problemen->rowCount(), 1);
    EXPECT_EQ(panel->Problemen->item(0, 0)->text(), QStringLiteral("Bakker B"));
    EXPECT_EQ(panel->Problemen->item(0, 1)->text(), QStringLiteral("ziek"));
    EXPECT_EQ(panel->Problemen->item(0, 5)->text(), QString::number(listed));
}

TEST_P(SidePanelsTest, TheWarningGroupCountsItsListsWithoutTouchingTheBottomBar)
{
    messaging::TBerichtenPanel warnings(messaging::noticeBoard(), messaging::warningGroup(), nullptr, 0,
                                        QDir(program.folder()).filePath(QStringLiteral("Gebruikers/V2Waarschuwingen.ini")),
                                        &window);
    program.host.showLastMessage(QStringLiteral("vorige"));
    for (int i = 0; i < 3; ++i)
        messaging::noticeBoard().append(QStringLiteral("JvWagens"), {{}, QStringLiteral("APK verloopt"), QStringLiteral("12")});
    QWidget *page = warnings.findChild<QWidget *>(QStringLiteral("Wagens"));
    EXPECT_EQ(warnings.Panelen->tabText(warnings.Panelen->indexOf(page)), QStringLiteral("Wagens (3)"));
    EXPECT_EQ(program.host.lastMessage(), QStringLiteral("vorige"));
    EXPECT_EQ(warnings.cards(QStringLiteral("JvVergunningen")), 20);
    page->findChild<QPushButton *>(QStringLiteral("SpeedButton12"))->click();
    EXPECT_TRUE(messaging::noticeBoard().list(QStringLiteral("JvWagens")).isEmpty());
    EXPECT_EQ(warnings.Panelen->tabText(warnings.Panelen->indexOf(page)), QStringLiteral("Wagens"));
    EXPECT_EQ(warnings.Problemen, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, SidePanelsTest, testsupport::engines(), testsupport::engineName);

} // namespace
