#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>

#include "control_widgets.h"
#include "pages/maintenance/maintenance_page.h"
#include "qt_app.h"
#include "renderer.h"
#include "screenshot.h"
#include "shell/main_window.h"
#include "sim_context.h"

namespace qv::qt {
namespace {

// The maintenance page inside the main window with every group ticked and read from the
// simulated converter, in each language; the pictures are kept under build/screenshots.
TEST(MaintenancePagePicture, JapaneseAndEnglish)
{
    struct Case {
        std::int16_t langOffset;
        const char* file;
        const char* release;
    };
    for (const Case c : {Case{0, "maintenance_page_ja.png", "ﾃｽﾄ解除"}, Case{5000, "maintenance_page_en.png", "TEST Cancel"}}) {
        sim::SimContext sim;
        Context& ctx = sim.ctx;
        ctx.app.gLangOffset = c.langOffset;
        ctx.app.gEdition = "R713";
        MDIForm1& main = ctx.forms.Get<MDIForm1>();
        Renderer renderer(ctx.windows);
        main.Localise();
        main.Show();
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

        const QString png = test::ScreenshotPath(c.file);
        ASSERT_TRUE(SaveScreenshot(renderer, main, png));
        EXPECT_FALSE(QPixmap(png).isNull());
    }
}

}  // namespace
}  // namespace qv::qt
