// The two verification windows as the program draws them: pictures of both in Japanese and
// English, and a verification run of the program started as it starts, in real time over a
// pseudo-terminal against convsim, that writes a report and its record.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPixmap>

#include <filesystem>
#include <string>

#include "program_rig.h"
#include "qt_app.h"
#include "renderer.h"
#include "resources/text_ids.h"
#include "screenshot.h"
#include "sim_context.h"
#include "support/xlsx_check.h"
#include "verification/csv_report_window.h"
#include "verification/report_windows.h"
#include "verification/report_workbook.h"
#include "verification/verification_csv.h"
#include "verification/verification_window.h"

namespace qv {
namespace {

TEST(VerificationWindowsPicture, BothWindowsInJapaneseAndEnglish)
{
    for (const std::int16_t offset : {0, 5000}) {
        sim::SimContext sim;
        Context& cx = sim.ctx;
        cx.app.gLangOffset = offset;
        cx.app.gLangFlag = offset != 0 ? 1 : 0;
        cx.app.gFontName = cx.Text(kFontNameText);
        const std::string suffix = offset != 0 ? "_en.png" : "_ja.png";
        qt::Renderer renderer(cx.windows);

        cx.forms.Get<frmVerification>().Show();
        frmVerification& verification = *cx.forms.IfLoaded<frmVerification>();
        QCoreApplication::processEvents();
        const QString png = test::ScreenshotPath(("verification_window" + suffix).c_str());
        ASSERT_TRUE(qt::SaveScreenshot(renderer, verification, png));
        EXPECT_FALSE(QPixmap(png).isNull());
        ASSERT_TRUE(verification.UserClose());

        cx.forms.Get<frmVerificationCSV>().Show();
        frmVerificationCSV& csv = *cx.forms.IfLoaded<frmVerificationCSV>();
        QCoreApplication::processEvents();
        EXPECT_TRUE(qt::SaveScreenshot(renderer, csv, test::ScreenshotPath(("csv_report_folder" + suffix).c_str())));
        ASSERT_TRUE(csv.SSTab1.UserSelectTab(1));
        ASSERT_TRUE(csv.chkTitle[1].UserClick());
        QCoreApplication::processEvents();
        EXPECT_TRUE(qt::SaveScreenshot(renderer, csv, test::ScreenshotPath(("csv_report_file" + suffix).c_str())));
    }
}

TEST(VerificationProgram, ARunOnConvsimWritesTheReportAndItsRecord)
{
    test::ProgramOnConvsim program(std::string("[SYSTEM]\nQV=R713\nLANG_FLAG=1\n") + test::kConvsimComm);
    Context& cx = program.ctx;
    std::filesystem::copy_file(test::TemplatePath("eng"), program.dir.File("KTV_VERIFICATION_SRC_eng.xlsx"));
    ASSERT_NE(program.Start(), nullptr);

    cx.forms.Get<frmVerification>().Show();
    frmVerification& window = *cx.forms.IfLoaded<frmVerification>();
    ASSERT_TRUE(window.optData[Verification2].UserClick());
    const std::string workbook = program.dir.File("site.xlsx");
    cx.script.AnswerFile(workbook);
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(window.cmdOK.UserClick());

    EXPECT_EQ(cx.script.Messages(), std::vector<std::string>{"Process is complete"});
    DataKindFlags held{};
    ASSERT_TRUE(CheckWorkbookDataKinds(cx, workbook, held));
    EXPECT_EQ(held, (DataKindFlags{0, 0, 1, 0}));
    EXPECT_TRUE(CheckCsvDataKind(cx, program.dir.File("CSVDATA/Verification2.csv"), Verification2));
    EXPECT_EQ(window.Data().SignalPeakUp, "6000");
    QCoreApplication::processEvents();
    EXPECT_TRUE(qt::SaveScreenshot(program.renderer, window, test::ScreenshotPath("verification_window_convsim.png")));
}

}  // namespace
}  // namespace qv
