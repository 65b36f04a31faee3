// The day captions that head the positions of the fleet's planners, as each board writes them.
#include "fleet_support.h"

#include <fleet/frmWagens.h>
#include <fleet/preplanning/frmDagplanningWagens.h>
#include <fleet/rental/frmPlanbord.h>

#include <platform/ui/plannercalendar.h>
#include <platform/ui/plannerview.h>

#include <QSpinBox>
#include <gtest/gtest.h>

#include <memory>

using namespace fleettest;
using namespace fleet;

namespace {

enum class Board { Rental, RentalTimeline, Preplanning };

struct HeadingCase {
    const char *name;
    Board board;
    int days;              // the days the board is set to show (the rental timeline always shows 14)
    int position;
    const char *expected;
};

const QDate kDay(2026, 3, 5);   // a Thursday
const HeadingCase kHeadings[] = {
    {"rental_board_one_day_in_full", Board::Rental, 1, 0, "05/03/2026"},
    {"rental_board_second_day", Board::Rental, 2, 1, "06/03/2026"},
    {"rental_timeline_first_day", Board::RentalTimeline, 14, 0, "05/03/2026"},
    {"rental_timeline_fourteenth_day", Board::RentalTimeline, 14, 13, "18/03/2026"},
    {"preplanning_one_day_by_name_and_number", Board::Preplanning, 1, 0, "Don 05"},
    {"preplanning_second_day", Board::Preplanning, 2, 1, "Vrij 06"},
};

} // namespace

class BoardHeadingTest : public FleetTest {};

TEST_P(BoardHeadingTest, EachBoardHeadsItsDaysInItsOwnFormat)
{
    for (const HeadingCase &c : kHeadings) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> form;
        platform::PlannerView *view = nullptr;
        switch (c.board) {
        case Board::Rental: {
            auto *board = new TFPlanbord(db(), company(), program.folder() + "/Export");
            form.reset(board);
            board->chooseDay(kDay);
            board->AantalDagen->setValue(c.days);
            view = board->planner;
            break;
        }
        case Board::RentalTimeline: {
            auto *vehicleForm = new TFWagens(db(), {company(), program.user(), "Utrecht", "NL"});
            form.reset(vehicleForm);
            vehicleForm->VerhuurKalender->setDate(kDay);
            emit vehicleForm->VerhuurKalender->daySelected();
            view = vehicleForm->Verhuurrooster;
            break;
        }
        case Board::Preplanning: {
            auto *board = new TFDagplanningWagens(db(), company(), program.folder());
            form.reset(board);
            board->chooseDay(kDay);
            board->SpinEdit1->setValue(c.days);
            view = board->DBPlanner1;
            break;
        }
        }
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->model().days(), c.days);
        EXPECT_EQ(view->headingText(c.position), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BoardHeadingTest, testsupport::engines(), testsupport::engineName);
