// The range, totalizer, status-output and display pages as the program runs them: started like
// the program, in real time over a pseudo-terminal to the simulated converter, each page
// opened from its page button, read, written and stored.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app_rig.h"
#include "pages/display/display_page.h"
#include "pages/range/range_page.h"
#include "pages/status/status_page.h"
#include "pages/totalizer/total_page.h"

namespace qv {
namespace {

using SettingsPagesProgram = test::EnglishProgramTest;

// Walks the range, totalizer, status-output and display pages in turn, each through the same order
// of steps: its page button, chkCheck, read, change, set, then store, checking the status-line
// text after each of the read, set and store steps.
TEST_F(SettingsPagesProgram, ReadWriteAndStoreOnTheSimulatedConverter)
{
    MDIForm1& main = *mainWindow;

    ASSERT_TRUE(main.Command2.UserClick());
    // The page is taken from the loaded forms right after its button click and dereferenced
    // without a check, so the click must have loaded it.
    Form2& range = *ctx.forms.IfLoaded<Form2>();
    ASSERT_TRUE(range.chkCheck.UserClick());
    ASSERT_TRUE(range.ReadParameter.UserClick());
    // The status texts are compared exactly, so the trailing space belongs to the expected text.
    EXPECT_EQ(Status(), "Reading of range was completed ");
    EXPECT_EQ(range.FULL_SCALE1Text.Text(), "100");
    EXPECT_EQ(range.Label2[7].Caption(), "[m3/h]");
    ASSERT_TRUE(range.FULL_SCALE1Text.UserReplaceText("250.5"));
    ASSERT_TRUE(range.SetParameter.UserClick());
    EXPECT_EQ(Status(), "Setting of range was completed ");
    // After the set, the field still shows the written value rather than the 100 that was read.
    EXPECT_EQ(range.FULL_SCALE1Text.Text(), "250.5");
    ASSERT_TRUE(range.SaveParameter.UserClick());
    EXPECT_EQ(Status(), "Preservation was completed ");

    ASSERT_TRUE(main.Command3.UserClick());
    // Opening the totalizer page leaves the range page hidden.
    EXPECT_FALSE(range.Visible());
    Form3& total = *ctx.forms.IfLoaded<Form3>();
    ASSERT_TRUE(total.chkCheck.UserClick());
    ASSERT_TRUE(total.ReadParameter.UserClick());
    EXPECT_EQ(Status(), "Reading of total was completed ");
    EXPECT_EQ(total.ModeCombo.Text(), "START");
    // Choice 1 of the mode list shows as STOP once the set has run; the read value was START.
    ASSERT_TRUE(total.ModeCombo.UserChoose(1));
    ASSERT_TRUE(total.ConstantCheckText.UserReplaceText("0.5"));
    ASSERT_TRUE(total.SetParameter.UserClick());
    EXPECT_EQ(Status(), "Setting of total was completed ");
    EXPECT_EQ(total.ModeCombo.Text(), "STOP");
    EXPECT_EQ(total.ConstantCheckText.Text(), "0.5");
    // The totalizer page shows [m3], while the range page showed the rate unit [m3/h].
    EXPECT_EQ(total.Label2[10].Caption(), "[m3]");
    ASSERT_TRUE(total.SaveParameter.UserClick());
    EXPECT_EQ(Status(), "Preservation was completed ");

    ASSERT_TRUE(main.Command5.UserClick());
    Form4& outputs = *ctx.forms.IfLoaded<Form4>();
    ASSERT_TRUE(outputs.chkCheck.UserClick());
    ASSERT_TRUE(outputs.ReadParameter.UserClick());
    EXPECT_EQ(Status(), "Reading of status was completed ");
    EXPECT_EQ(outputs.OUTPUT_DO_2Combo.Text(), "ALARM");
    EXPECT_EQ(outputs.LabelRyuryoUnit[0].Caption(), "[m3/h]");
    // Choice 6 appears after the set as "TOTAL SWITCH " with a trailing space, compared exactly.
    ASSERT_TRUE(outputs.OUTPUT_DO_1Combo.UserChoose(6));
    ASSERT_TRUE(outputs.DO1_SekisanText.UserReplaceText("250.5"));
    ASSERT_TRUE(outputs.SetParameter.UserClick());
    EXPECT_EQ(Status(), "Setting of status was completed ");
    EXPECT_EQ(outputs.OUTPUT_DO_1Combo.Text(), "TOTAL SWITCH ");
    EXPECT_EQ(outputs.DO1_SekisanText.Text(), "250.5");
    EXPECT_EQ(outputs.LabelSekisanUnit[0].Caption(), "[m3]");
    ASSERT_TRUE(outputs.SaveParameter.UserClick());
    EXPECT_EQ(Status(), "Preservation was completed ");

    ASSERT_TRUE(main.Command4.UserClick());
    // Opening the display page leaves the status-output page hidden.
    EXPECT_FALSE(outputs.Visible());
    Form5& display = *ctx.forms.IfLoaded<Form5>();
    ASSERT_TRUE(display.chkCheck.UserClick());
    ASSERT_TRUE(display.ReadParameter.UserClick());
    EXPECT_EQ(Status(), "Reading of display was completed ");
    EXPECT_EQ(display.Selection2Combo.Text(), "+TOTAL(ACTUAL)");
    ASSERT_TRUE(display.optLCD[1].UserClick());
    // Choice 20 of the time list shows as the text "20" after the set.
    ASSERT_TRUE(display.cmbLCD_Time.UserChoose(20));
    ASSERT_TRUE(display.SetParameter.UserClick());
    EXPECT_EQ(Status(), "Setting of display was completed ");
    EXPECT_TRUE(display.optLCD[1].Value());
    EXPECT_EQ(display.cmbLCD_Time.Text(), "20");
    ASSERT_TRUE(display.SaveParameter.UserClick());
    EXPECT_EQ(Status(), "Preservation was completed ");
    // None of the steps above may show a message through the script.
    EXPECT_TRUE(ctx.script.Shown().empty());
    // Runs any events still queued before the fixture ends.
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace qv
