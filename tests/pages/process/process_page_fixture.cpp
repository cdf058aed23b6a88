#include "desktop/converter_units.h"
#include "process_page_fixture.h"


namespace qv::test {

Form1& ProcessPageTest::Open()
{
    EXPECT_TRUE(main.Command1.UserClick());
    return Page();
}

void ProcessPageTest::Close() { EXPECT_TRUE(Page().UserClose()); }

void ProcessPageTest::UseInch()
{
    sim.converter.SetWord(sim::Space::Holding, 256, 1);
    cx.app.gUnitFlag = 1;
    // As the tool does when it learns of the change: kept captions name the old units.
    ClearLengthUnitLabels(cx);
}

}  // namespace qv::test
