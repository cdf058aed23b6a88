#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>

#include "app_rig.h"
#include "control_widgets.h"
#include "pages/maintenance/maintenance_page.h"

namespace qv::qt {
namespace {

// The maintenance page inside the main window with every group ticked and read from the
// simulated converter, in each language; the pictures are kept under build/screenshots.
TEST(MaintenancePagePicture, JapaneseAndEnglish)
{
    struct Case {
        test::Language language;
        const char* release;
    };
    for (const Case c : {Case{test::kJapanese, "ﾃｽﾄ解除"}, Case{test::kEnglish, "TEST Cancel"}}) {
        test::DrawnTool tool(c.language);
        Context& ctx = tool.ctx;
        const Renderer& renderer = tool.renderer;
        ctx.app.gEdition = "R713";
        MDIForm1& main = tool.ShowMainWindow();
        ASSERT_TRUE(main.Command11.UserClick());
        Form7& page = *ctx.forms.IfLoaded<Form7>();
        ASSERT_TRUE(page.AO_Check.UserClick());
        ASSERT_TRUE(page.ADJUSTMENTCombo.UserChoose(0));
        ASSERT_TRUE(page.chkDO.UserClick());
        ASSERT_TRUE(page.SEKISAN_PULSEOption.UserClick());
        ASSERT_TRUE(page.TEST_MODECheck.UserClick());
        ASSERT_TRUE(page.ReadParameter.UserClick());
        ASSERT_TRUE(page.UpDown1.UserUp());
        QCoreApplication::processEvents();

        EXPECT_EQ(renderer.WidgetOf(page.ReleaseParameter)->property("text").toString().toStdString(), c.release);
        auto* count = dynamic_cast<SpinBoxWidget*>(renderer.WidgetOf(page.ADJUSTMENText));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->Edit()->text(), "3121");  // the count read, one step up
        EXPECT_TRUE(count->isEnabled());
        EXPECT_NE(dynamic_cast<SpinBoxWidget*>(renderer.WidgetOf(page.AO_DEFINITIONText)), nullptr);
        EXPECT_FALSE(renderer.WidgetOf(page.AO_DEFINITIONText)->isEnabled());

        ASSERT_TRUE(tool.Picture(main, "maintenance_page"));
    }
}

}  // namespace
}  // namespace qv::qt
