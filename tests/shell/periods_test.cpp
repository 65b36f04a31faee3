#include <shell/company/frmPeriodes.h>
#include <shell/company/periods.h>

#include <platform/prompts.h>

#include <programfixture.h>

#include <QDate>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace shell;
using platform::Button;

namespace {

class PeriodsForm : public testsupport::ProgramTest {
protected:
    // The statuses of the company's twelve months of a year, January first ("" when absent).
    QString statuses(int company, int year)
    {
        QString out;
        for (const Period &p : periodsOf(db(), company, year))
            out += QString::number(p.status);
        return out;
    }
    void sheet(int company, const QDateTime &start, int status)
    {
        db().exec("insert into ritstaten (lsn_bdr_id, lsn_aanvang, lsn_status) values (:b, :a, :s)",
                  {{":b", company}, {":a", start}, {":s", status}});
    }
    platform::PromptRecorder &prompts() { return program.prompts; }
};

TEST_P(PeriodsForm, MissingYearsAreOfferedOpenThisYearAndClosedBefore)
{
    const int thisYear = QDate::currentDate().year();
    {
        TFPeriodes form(db(), program.company());
        prompts().answers = {Button::No};
        form.showYear();
        ASSERT_EQ(prompts().messages.size(), 1u);
        const auto &q = prompts().messages.back();
        EXPECT_EQ(q.text, "Huidige jaar niet aanwezig, aanmaken en openstellen?");
        EXPECT_EQ(q.caption, "Controle periodes");
        EXPECT_EQ(q.kind, platform::MessageKind::Question);
        EXPECT_EQ(q.defaultButton, Button::No);
        EXPECT_EQ(form.list()->rowCount(), 0);
        EXPECT_FALSE(form.afsluitenButton()->isEnabled());
        EXPECT_EQ(statuses(program.company(), thisYear), "");

        prompts().answers = {Button::Yes};
        form.showYear();
        EXPECT_EQ(statuses(program.company(), thisYear), "000000000000");
        EXPECT_EQ(form.list()->rowCount(), 12);
        EXPECT_EQ(form.list()->item(0, 2)->text(), "Open");
        EXPECT_EQ(form.list()->item(0, 3)->text(), "Open");
        EXPECT_TRUE(form.afsluitenButton()->isEnabled());
        EXPECT_FALSE(form.heropenenButton()->isEnabled());

        prompts().answers = {Button::Yes};
        form.selectYear(thisYear - 3);
        form.OpvragenClick();
        EXPECT_EQ(prompts().lastText(), "Geselecteerde jaar niet aanwezig, aanmaken en openstellen?");
        EXPECT_EQ(statuses(program.company(), thisYear - 3), "111111111111");
        EXPECT_EQ(form.list()->item(11, 2)->text(), "Afgesloten");
        EXPECT_TRUE(form.heropenenButton()->isEnabled());

        prompts().answers = {Button::Yes};
        form.selectYear(thisYear + 1);
        form.OpvragenClick();
        EXPECT_EQ(statuses(program.company(), thisYear + 1), "000000000000");
    }
    // Another company sees none of these and makes its own.
    const int other = program.addCompany("Ander");
    EXPECT_EQ(statuses(other, thisYear), "");
}

TEST_P(PeriodsForm, ClosingClosesEarlierMonthsAndReopeningReopensLaterOnes)
{
    const int c = program.company();
    const int other = program.addCompany("Ander");
    for (int year : {2025, 2026, 2027})
        createYear(db(), c, year, false);
    createYear(db(), other, 2025, false);

    TFPeriodes form(db(), c);
    form.jaartal = 2026;
    form.showYear();
    form.selectMonth(6);
    prompts().answers = {Button::Yes};
    form.AfsluitenClick();
    EXPECT_EQ(prompts().lastText(), "Wenst u de periode af te sluiten?");
    EXPECT_EQ(statuses(c, 2025), "111111111111");
    EXPECT_EQ(statuses(c, 2026), "111111000000");
    EXPECT_EQ(statuses(c, 2027), "000000000000");
    EXPECT_EQ(statuses(other, 2025), "000000000000");
    EXPECT_EQ(form.list()->item(5, 2)->text(), "Afgesloten");
    EXPECT_FALSE(form.afsluitenButton()->isEnabled());

    closePeriodsUpTo(db(), c, 2027, 12);
    form.selectMonth(3);
    prompts().answers = {Button::No};
    form.HeropenenClick();
    EXPECT_EQ(prompts().lastText(), "Wenst u de periode te heropenen?");
    EXPECT_EQ(statuses(c, 2026), "111111111111");

    prompts().answers = {Button::Yes};
    form.HeropenenClick();
    EXPECT_EQ(statuses(c, 2025), "111111111111");
    EXPECT_EQ(statuses(c, 2026), "110000000000");
    EXPECT_EQ(statuses(c, 2027), "000000000000");
    EXPECT_TRUE(form.afsluitenButton()->isEnabled());
}

TEST_P(PeriodsForm, ClosingIsRefusedWhileTripSheetsOfThoseMonthsAreOpen)
{
    struct Case {
        const char *name;
        QDateTime start;
        int status;
        bool otherCompany;
        bool refused;
    } cases[] = {
        {"open in May", QDateTime(QDate(2026, 5, 10), QTime(8, 0)), 0, false, true},
        {"open late on the last of June", QDateTime(QDate(2026, 6, 30), QTime(23, 59)), 0, false, true},
        {"open in November before", QDateTime(QDate(2025, 11, 3), QTime(6, 0)), 1, false, true},
        {"open in July", QDateTime(QDate(2026, 7, 1), QTime(0, 0)), 0, false, false},
        {"closed in May", QDateTime(QDate(2026, 5, 10), QTime(8, 0)), 2, false, false},
        {"another company's", QDateTime(QDate(2026, 5, 10), QTime(8, 0)), 0, true, false},
    };
    const int c = program.company();
    const int other = program.addCompany("Ander");
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        db().exec("delete from periodes");
        db().exec("delete from ritstaten");
        createYear(db(), c, 2026, false);
        sheet(k.otherCompany ? other : c, k.start, k.status);
        TFPeriodes form(db(), c);
        form.jaartal = 2026;
        form.showYear();
        form.selectMonth(6);
        prompts().answers = {Button::Yes};
        prompts().messages.clear();
        form.AfsluitenClick();
        if (k.refused) {
            EXPECT_EQ(prompts().lastText(), "Mislukt, 1 ritstaten niet afgestempeld");
            EXPECT_EQ(prompts().messages.back().caption, "Controle ritstaten");
            EXPECT_EQ(statuses(c, 2026), "000000000000");
        } else {
            EXPECT_EQ(prompts().messages.size(), 1u);   // only the question
            EXPECT_EQ(statuses(c, 2026), "111111000000");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PeriodsForm, testsupport::engines(), testsupport::engineName);

} // namespace
