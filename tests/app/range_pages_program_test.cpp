// The range and totalizer pages as the program runs them: started like the program, in real
// time over a pseudo-terminal to the simulated converter, both pages opened from their page
// buttons, read, written and stored.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "pages/range/range_page.h"
#include "pages/totalizer/total_page.h"
#include "program_rig.h"
#include "qt_app.h"
#include "support/page_rig.h"

namespace qv {
namespace {

TEST(RangePagesProgram, ReadWriteAndStoreOnTheSimulatedConverter)
{
    // The settings text picks R713 with LANG_FLAG=1 in a [SYSTEM] section, then appends the rig's
    // communication settings for the simulated converter.
    test::ProgramOnConvsim program(std::string("[SYSTEM]\nQV=R713\nLANG_FLAG=1\n") + test::kConvsimComm);
    Context& ctx = program.ctx;
    MDIForm1* shown = program.Start();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(ctx.script.Shown().empty());
    MDIForm1& main = *shown;
    // Panel 1 holds the status message behind a time stamp; WithoutTime drops the stamp, and the
    // expected texts keep their trailing space.
    const auto status = [&main] { return test::WithoutTime(main.StatusBar1.PanelText(1)); };

    ASSERT_TRUE(main.Command2.UserClick());
    Form2& range = *ctx.forms.IfLoaded<Form2>();
    ASSERT_TRUE(range.chkCheck.UserClick());
    ASSERT_TRUE(range.ReadParameter.UserClick());
    EXPECT_EQ(status(), "Reading of range was completed ");
    EXPECT_EQ(range.FULL_SCALE1Text.Text(), "100");
    EXPECT_EQ(range.Label2[7].Caption(), "[m3/h]");
    ASSERT_TRUE(range.FULL_SCALE1Text.UserReplaceText("250.5"));
    ASSERT_TRUE(range.SetParameter.UserClick());
    EXPECT_EQ(status(), "Setting of range was completed ");
    // After Set the field still shows 250.5, the value just written.
    EXPECT_EQ(range.FULL_SCALE1Text.Text(), "250.5");
    ASSERT_TRUE(range.SaveParameter.UserClick());
    EXPECT_EQ(status(), "Preservation was completed ");

    ASSERT_TRUE(main.Command3.UserClick());
    // Opening the totalizer page hides the range page, though the Form2 reference stays valid.
    EXPECT_FALSE(range.Visible());
    Form3& total = *ctx.forms.IfLoaded<Form3>();
    ASSERT_TRUE(total.chkCheck.UserClick());
    ASSERT_TRUE(total.ReadParameter.UserClick());
    EXPECT_EQ(status(), "Reading of total was completed ");
    EXPECT_EQ(total.ModeCombo.Text(), "START");
    // Item 1 of the mode list shows as STOP after the Set below; the value read was START.
    ASSERT_TRUE(total.ModeCombo.UserChoose(1));
    ASSERT_TRUE(total.ConstantCheckText.UserReplaceText("0.5"));
    ASSERT_TRUE(total.SetParameter.UserClick());
    EXPECT_EQ(status(), "Setting of total was completed ");
    EXPECT_EQ(total.ModeCombo.Text(), "STOP");
    EXPECT_EQ(total.ConstantCheckText.Text(), "0.5");
    EXPECT_EQ(total.Label2[10].Caption(), "[m3]");
    ASSERT_TRUE(total.SaveParameter.UserClick());
    EXPECT_EQ(status(), "Preservation was completed ");
    EXPECT_TRUE(ctx.script.Shown().empty());
    // Lets pending Qt events run before the program rig is torn down.
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace qv
