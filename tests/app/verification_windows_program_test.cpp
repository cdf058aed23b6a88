// The two verification windows as the program draws them: pictures of both in Japanese and
// English, and a verification run of the program started as it starts, in real time over a
// pseudo-terminal against convsim, that writes a report and its record.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_rig.h"
#include "support/xlsx_check.h"
#include "verification/csv_report_window.h"
#include "verification/report_windows.h"
#include "verification/report_workbook.h"
#include "verification/verification_csv.h"
#include "verification/verification_window.h"

namespace qv {
namespace {

// Each language gets its own drawn tool. Both windows are opened straight through the form table
// rather than from the main window.
TEST(VerificationWindowsPicture, BothWindowsInJapaneseAndEnglish)
{
    for (const test::Language& language : test::kLanguages) {
        test::DrawnTool tool(language);
        Context& cx = tool.ctx;

        cx.forms.Get<frmVerification>().Show();
        frmVerification& verification = *cx.forms.IfLoaded<frmVerification>();
        ASSERT_TRUE(tool.Picture(verification, "verification_window"));
        // The verification window is closed before the CSV window opens, so only one of the two is
        // open for each picture.
        ASSERT_TRUE(verification.UserClose());

        cx.forms.Get<frmVerificationCSV>().Show();
        frmVerificationCSV& csv = *cx.forms.IfLoaded<frmVerificationCSV>();
        EXPECT_TRUE(tool.Picture(csv, "csv_report_folder"));
        ASSERT_TRUE(csv.SSTab1.UserSelectTab(1));
        ASSERT_TRUE(csv.chkTitle[1].UserClick());
        EXPECT_TRUE(tool.Picture(csv, "csv_report_file"));
    }
}

TEST(VerificationProgram, ARunOnConvsimWritesTheReportAndItsRecord)
{
    test::ProgramOnConvsim program;
    program.WriteIni(test::EnglishIni());
    Context& cx = program.ctx;
    // The English template is copied into the program's folder under its source name before the
    // program starts.
    std::filesystem::copy_file(test::TemplatePath("eng"), program.dir.File("KTV_VERIFICATION_SRC_eng.xlsx"));
    ASSERT_NE(program.StartShown(), nullptr);

    cx.forms.Get<frmVerification>().Show();
    frmVerification& window = *cx.forms.IfLoaded<frmVerification>();
    ASSERT_TRUE(window.optData[Verification2].UserClick());
    const std::string workbook = program.dir.File("site.xlsx");
    // Both answers are queued before the click because the click returns only when the run is
    // over. The first file dialog gets the workbook path and the first message gets Ok.
    cx.script.AnswerFile(workbook);
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(window.cmdOK.UserClick());

    EXPECT_EQ(cx.script.Messages(), std::vector<std::string>{"Process is complete"});
    DataKindFlags held{};
    ASSERT_TRUE(CheckWorkbookDataKinds(cx, workbook, held));
    // Of the four data kinds the workbook can hold, only the third is present after a run of this
    // one kind.
    EXPECT_EQ(held, (DataKindFlags{0, 0, 1, 0}));
    EXPECT_TRUE(CheckCsvDataKind(cx, program.dir.File("CSVDATA/Verification2.csv"), Verification2));
    // The window keeps what the run read, and convsim's upward signal peak comes back as 6000.
    EXPECT_EQ(window.Data().SignalPeakUp, "6000");
    EXPECT_TRUE(test::SavePicture(program.renderer, window, "verification_window_convsim.png"));
}

}  // namespace
}  // namespace qv
