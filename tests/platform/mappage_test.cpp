#include <platform/ui/mappage.h>

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

// The web engine's library frees some of its own objects with a mismatched size; the
// sanitizer's check of that trips inside the library whenever a page goes away.
extern "C" __attribute__((visibility("default"), used)) const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

namespace {

using platform::ui::jsLiteral;

TEST(MapPage, LiteralsCannotLeaveTheirString)
{
    const struct {
        QVariant value;
        QString literal;
    } cases[] = {
        {QStringLiteral("'s-Gravenhage"), QStringLiteral("\"'s-Gravenhage\"")},
        {QStringLiteral("a\"b\\c"), QStringLiteral("\"a\\\"b\\\\c\"")},
        {QStringLiteral("x</script><script>alert(1)"), QStringLiteral("\"x<\\/script><script>alert(1)\"")},
        {QStringLiteral("regel\nregel"), QStringLiteral("\"regel\\nregel\"")},
        {QString(QChar(0x2028)), QStringLiteral("\"\\u2028\"")},
        {52.25, QStringLiteral("52.25")},
        {7, QStringLiteral("7")},
        {true, QStringLiteral("true")},
        {QVariant(), QStringLiteral("null")},
        {QVariantList{1, QStringLiteral("'")}, QStringLiteral("[1,\"'\"]")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(jsLiteral(c.value), c.literal) << qPrintable(c.value.toString());
    EXPECT_EQ(platform::ui::jsCall(QStringLiteral("f"), {QStringLiteral("a'b"), 2}), QStringLiteral("f(\"a'b\",2)"));
}

QVariant evaluated(platform::ui::MapPage &page, const QString &script)
{
    QVariant result;
    bool answered = false;
    page.evaluate(script, [&](const QVariant &v) {
        result = v;
        answered = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 30000));
    return result;
}

// Texts with quotes and markup arrive as text; calls made before the page loaded are kept.
TEST(MapPage, ShowsMarkersAndLinesFromTheLocalScripts)
{
    for (const bool clustering : {false, true}) {
        platform::ui::MapPage::Options options;
        options.clustering = clustering;
        platform::ui::MapPage page(options);
        page.resize(400, 300);
        QSignalSpy ready(&page, &platform::ui::MapPage::ready);
        const QString popup = QStringLiteral("'s-Gravenhage \"Markt\" </script><b>1</b>");
        page.addMarkers({{.id = 3, .lat = 52.07, .lon = 4.3, .popup = popup, .tooltip = QStringLiteral("<i>x</i>'")},
                         {.id = 4, .lat = 52.09, .lon = 5.12, .label = QStringLiteral("2"), .color = QStringLiteral("red")}});
        page.addLine({.points = {{52.07, 4.3}, {52.09, 5.12}}});
        page.fitBounds();
        ASSERT_TRUE(ready.count() || ready.wait(30000));
        EXPECT_TRUE(ready.at(0).at(0).toBool());
        EXPECT_EQ(evaluated(page, QStringLiteral("zv.markerCount()")).toInt(), 2);
        EXPECT_EQ(evaluated(page, QStringLiteral("document.getElementsByTagName('b').length")).toInt(), 0);
        if (!clustering) {
            evaluated(page, QStringLiteral("zv.map.eachLayer(function(l){ if (l.openPopup && l.getPopup()) l.openPopup(); })"));
            EXPECT_EQ(evaluated(page, QStringLiteral("document.querySelector('.leaflet-popup-content').textContent"))
                          .toString(),
                      popup);
        }
    }
}

// The browser engine comes from its own module; a click on a marker travels back through the
// page's console.
TEST(MapPage, ReportsAMarkerClickedOnThePage)
{
    EXPECT_EQ(platform::ui::WebView::engineProblem(), QString());
    platform::ui::MapPage page;
    page.resize(400, 300);
    page.addMarker({.id = 12, .lat = 52.07, .lon = 4.3});
    QSignalSpy ready(&page, &platform::ui::MapPage::ready);
    ASSERT_TRUE(ready.count() || ready.wait(30000));
    ASSERT_TRUE(ready.at(0).at(0).toBool());
    QSignalSpy clicked(&page, &platform::ui::MapPage::markerClicked);
    evaluated(page, QStringLiteral("zv.map.eachLayer(function(l){ if (l.fire && l.getLatLng) l.fire('click'); })"));
    ASSERT_TRUE(clicked.count() || clicked.wait(10000));
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 12);
}

// A window closed while its page still owes answers: the page's own question whether its
// scripts loaded, and a script of the window's. The answers the engine gives as the page goes
// reach neither the map page nor the window that asked; both are half destroyed by then.
TEST(MapPage, AWindowClosedBeforeItsPageAnsweredHearsNothing)
{
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "after the page was ready" : "before the page was ready");
        auto *window = new QWidget;
        auto *page = new platform::ui::MapPage(window);
        int readies = 0, answers = 0;
        QObject::connect(page, &platform::ui::MapPage::ready, [&readies] { ++readies; });
        window->resize(400, 300);
        window->show();
        if (loaded) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return readies == 1; }, 30000));
        } else {
            // Loaded, and the page has asked whether its scripts are there; not yet answered.
            QSignalSpy loadedSpy(page, &platform::ui::WebView::loadFinished);
            ASSERT_TRUE(loadedSpy.wait(30000));
            ASSERT_EQ(readies, 0);
        }
        page->evaluate(QStringLiteral("1 + 1"), [&answers](const QVariant &) { ++answers; });
        delete window;
        EXPECT_EQ(readies, loaded ? 1 : 0);
        EXPECT_EQ(answers, 0);
    }
}

TEST(MapPage, ReportsMissingScripts)
{
    qputenv("ZORVAN_LEAFLET_DIR", "/nonexistent-leaflet");
    platform::ui::MapPage page;
    qunsetenv("ZORVAN_LEAFLET_DIR");
    QSignalSpy ready(&page, &platform::ui::MapPage::ready);
    ASSERT_TRUE(ready.wait(30000));
    EXPECT_FALSE(ready.at(0).at(0).toBool());
    EXPECT_FALSE(page.isReady());
}

} // namespace
