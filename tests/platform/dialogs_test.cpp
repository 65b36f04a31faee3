// The program's own dialogs as a user meets them.
#include <platform/prompts.h>
#include <platform/ui/formkit.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

platform::TextRequest message()
{
    platform::TextRequest r;
    r.caption = QStringLiteral("Verzenden van een netwerkbericht");
    r.prompt = QStringLiteral("Voer de tekst in die u wenst te verzenden");
    r.content = QStringLiteral("Uw bericht");
    r.expandedText = QStringLiteral("Uitleg");
    r.multiLine = true;
    r.acceptText = QStringLiteral("Verzenden");
    r.rejectText = QStringLiteral("Afbreken");
    r.initial = QStringLiteral("oud");
    return r;
}

// Runs `step` on the message dialog once it is shown.
void whenShown(std::function<void(QDialog &)> step)
{
    QTimer::singleShot(0, [step] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        step(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

QPushButton *button(QDialog &d, const QString &text)
{
    for (QPushButton *b : d.findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

TEST(MessageDialog, TakesSeveralLinesAndSendsThemWithItsOwnButton)
{
    whenShown([](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Verzenden van een netwerkbericht"));
        QStringList labels;
        for (QLabel *l : d.findChildren<QLabel *>())
            labels << l->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("Uw bericht")));
        auto *more = d.findChild<QToolButton *>();
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->text(), QStringLiteral("Meer informatie"));
        more->click();
        EXPECT_EQ(more->text(), QStringLiteral("Minder informatie"));
        auto *text = d.findChild<QPlainTextEdit *>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->toPlainText(), QStringLiteral("oud"));
        text->clear();
        QTest::keyClicks(text, QStringLiteral("eerste regel"));
        QTest::keyClick(text, Qt::Key_Return);   // a new line, not the dialog's button
        QTest::keyClicks(text, QStringLiteral("tweede regel"));
        EXPECT_TRUE(d.isVisible());
        ASSERT_NE(button(d, QStringLiteral("Afbreken")), nullptr);
        ASSERT_NE(button(d, QStringLiteral("Verzenden")), nullptr);
        button(d, QStringLiteral("Verzenden"))->click();
    });
    EXPECT_EQ(platform::askText(nullptr, message()), std::optional<QString>(QStringLiteral("eerste regel\ntweede regel")));

    whenShown([](QDialog &d) { button(d, QStringLiteral("Afbreken"))->click(); });
    EXPECT_EQ(platform::askText(nullptr, message()), std::nullopt);
}

// The shared pick list: "OK" and "Afbreken", and room for its whole caption.
TEST(PickList, OffersOkAndAfbrekenUnderItsWholeTitle)
{
    const QString title = QStringLiteral("Zoeken betalende instantie");
    const QList<QPair<QString, QVariantMap>> rows{{QStringLiteral("Gemeente Utrecht"), {{QStringLiteral("id"), 7}}}};
    whenShown([&](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), title);
        QFont bold = d.font();
        bold.setBold(true);
        EXPECT_GT(d.width(), QFontMetrics(bold).horizontalAdvance(title) + 100);
        EXPECT_EQ(button(d, QStringLiteral("Annuleren")), nullptr);
        ASSERT_NE(button(d, QStringLiteral("OK")), nullptr);
        button(d, QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(platform::pickFromList(nullptr, title, rows).value(QStringLiteral("id")).toInt(), 7);

    whenShown([](QDialog &d) {
        ASSERT_NE(button(d, QStringLiteral("Afbreken")), nullptr);
        button(d, QStringLiteral("Afbreken"))->click();
    });
    EXPECT_TRUE(platform::pickFromList(nullptr, title, rows).isEmpty());
}

} // namespace
