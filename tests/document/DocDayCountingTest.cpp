// The day counting of a chart as each part of the document reads it.
#include "DocTestSupport.h"
#include "document/CalendarUpdate.h"
#include "document/TembraDoc.h"
#include "document/seams/DocumentSeams.h"
#include "model/Event.h"
#include "platform/CmdUI.h"

#include <gtest/gtest.h>

namespace tembra {
namespace {

using test::ScopedAppState;

// The records, the macros and the menu read the day counting of a chart alike: a mode below 0,
// which only a damaged file or profile holds, counts calendar dates in every one of them, not
// elapsed days in some and calendar dates in others.
TEST(DocDayCountingTest, EveryPartReadsTheDayCountingAlike) {
    ScopedAppState app;
    const struct {
        short mode;
        bool elapsed;
    } cases[] = {{0, false}, {1, true}, {2, true}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CTembraDoc doc;
        doc.GetState().GetSyokiSet().SetNobeMode(c.mode);
        EXPECT_EQ(doc.GetState().GetSyokiSet().IsElapsed(), c.elapsed);
        EXPECT_EQ(doc.GetSeams().Label().IsElapsed(), c.elapsed);
        EXPECT_EQ(doc.GetSeams().Event().IsElapsed(), c.elapsed);
        EXPECT_EQ(MakeEventMacroContext(doc.GetState().GetSyokiSet(), nullptr, "").elapsed,
                  c.elapsed);
        CCmdUI calendarMenu(32778);
        doc.GetCalendarUpdate().OnUpdateCalendar(&calendarMenu);
        EXPECT_EQ(calendarMenu.IsEnabled(), !c.elapsed);
    }
}

} // namespace
} // namespace tembra
