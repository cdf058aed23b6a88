#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include "app_rig.h"
#include "pages/process/process_page.h"

namespace qv::qt {
namespace {

// The process page inside the main window after every field was read from the simulated
// converter, in each language; the pictures are kept under build/screenshots for a look.
TEST(ProcessPagePicture, JapaneseAndEnglish)
{
    struct Case {
        test::Language language;
        const char* pipe;  // the caption of the pipe frame
        const char* material;
    };
    for (const Case c : {Case{test::kJapanese, "配管", "炭素鋼"}, Case{test::kEnglish, "PIPE", "CARBON STEEL"}}) {
        test::DrawnTool tool(c.language);
        Context& ctx = tool.ctx;
        const Renderer& renderer = tool.renderer;
        ctx.app.gEdition = "R713";
        MDIForm1& main = tool.ShowMainWindow();
        ASSERT_TRUE(main.Command1.UserClick());
        Form1& page = *ctx.forms.IfLoaded<Form1>();
        ASSERT_TRUE(page.chkCheck.UserClick());
        ASSERT_TRUE(page.ReadParameter.UserClick());
        QCoreApplication::processEvents();

        EXPECT_EQ(renderer.WidgetOf(page.Frame8[0])->property("title").toString().toStdString(), c.pipe);
        auto* material = qobject_cast<QComboBox*>(renderer.WidgetOf(page.PIPE_MATERIALCombo));
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->currentText().toStdString(), c.material);
        EXPECT_EQ(qobject_cast<QLineEdit*>(renderer.WidgetOf(page.OUTER_DIAMETERText))->text(), "114.30");
        EXPECT_FALSE(renderer.WidgetOf(page.TRANS_VOLTAGE)->isVisible());

        ASSERT_TRUE(tool.Picture(main, "process_page"));
    }
}

// A user settings file edited by hand: the page shows the value whole, as it will be saved,
// though it is longer than the entry takes by typing.
TEST(ProcessPageEntries, ALongValueFromAUserSettingsFileIsShownWhole)
{
    test::TempDir dir;
    test::DrawnTool tool(test::kEnglish);
    Context& ctx = tool.ctx;
    ctx.app.gIniPath = dir.File("QVN.ini");
    ctx.app.gEdition = "R713";
    MDIForm1& main = tool.ShowMainWindow();
    const std::string wall = "12345678901234567890";
    test::WriteFile(dir.File("site.ini"), "[PROCESS SETTING]\nWALL_THICKNESS_Data=" + wall + "\n");
    ctx.script.AnswerFile(dir.File("site.ini"));
    ASSERT_TRUE(main.readparam.UserClick());
    ASSERT_TRUE(main.Command1.UserClick());
    Form1& page = *ctx.forms.IfLoaded<Form1>();
    QCoreApplication::processEvents();
    EXPECT_EQ(page.WALL_THICKNESSText.MaxLength(), 6);
    EXPECT_EQ(page.WALL_THICKNESSText.Text(), wall);
    EXPECT_EQ(qobject_cast<QLineEdit*>(tool.renderer.WidgetOf(page.WALL_THICKNESSText))->text().toStdString(), wall);
}

}  // namespace
}  // namespace qv::qt
