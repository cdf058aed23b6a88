// The system page and the alarm-status page as the program runs them: started like the
// program, in real time over a pseudo-terminal to the simulated converter, each page opened
// from its page button.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app_rig.h"
#include "pages/alarm/ras_page.h"
#include "pages/system/system_page.h"
#include "platform/csv.h"

namespace qv {
namespace {

using SystemPagesProgram = test::EnglishProgramTest;

TEST_F(SystemPagesProgram, ReadWriteListAndAlarmBitsOnTheSimulatedConverter)
{
    MDIForm1& main = *mainWindow;

    ASSERT_TRUE(main.Command6.UserClick());
    Form6& system = *ctx.forms.IfLoaded<Form6>();
    ASSERT_TRUE(system.chkCheck.UserClick());
    ASSERT_TRUE(system.IDNUM_CONFIGText.UserReplaceText("42"));
    ASSERT_TRUE(system.SetParameter.UserClick());
    EXPECT_EQ(Status(), "Setting of system was completed ");
    EXPECT_EQ(system.IDNUM_CONFIGText.Text(), "0042");
    EXPECT_FALSE(system.CONTROL_BOARDText.Text().empty());

    const std::string listing = program.dir.File("listing.csv");
    ASSERT_TRUE(system.Read_All_Set_Data.UserClick());
    ctx.script.AnswerFile(listing);
    ASSERT_TRUE(system.Save_As.UserClick());
    ASSERT_TRUE(system.ReadParameter.UserClick());
    EXPECT_EQ(Status(), "Reading of system was completed ");
    const std::string content = test::ReadFile(listing);
    EXPECT_EQ(platform::TextLines(content).size(), 81u);
    EXPECT_NE(content.find("ID No. Setting,'0042,"), std::string::npos);

    ASSERT_TRUE(main.Command10.UserClick());
    EXPECT_FALSE(system.Visible());
    Form8& ras = *ctx.forms.IfLoaded<Form8>();
    ASSERT_TRUE(ras.RASReadParameter.UserClick());
    EXPECT_EQ(Status(), "Reading of RAS was completed ");
    for (int row = 1; row <= 16; ++row) EXPECT_EQ(ras.MSFlexGrid1.TextMatrix(row, 0), "0") << row;
    EXPECT_EQ(ctx.script.Shown().size(), 1u);  // the save dialog
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace qv
