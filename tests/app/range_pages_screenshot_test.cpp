/*
 * Draws the range and totalizer pages inside the main window for a Japanese and an English run,
 * each in a fresh simulated context. Each run sets the language offset and the unit settings, then
 * shows the main window through a Renderer. It opens each page from its button and reads it from
 * the simulated converter. It checks the Qt widgets' texts against the expected localised strings.
 * Then it saves one PNG per page and language, named page_suffix.png.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>

#include "pages/range/range_page.h"
#include "pages/totalizer/total_page.h"
#include "qt_app.h"
#include "renderer.h"
#include "screenshot.h"
#include "shell/main_window.h"
#include "sim_context.h"

namespace qv::qt {
namespace {

// The range page and the totalizer page inside the main window after every field was read
// from the simulated converter, in each language; the pictures are kept under
// build/screenshots for a look.
TEST(RangePagesPicture, JapaneseAndEnglish)
{
    // One language run: langOffset 0 gives the Japanese texts and 5000 the English ones, and
    // suffix ends the picture's file name.
    struct Case {
        std::int16_t langOffset;
        const char* suffix;
        const char* range;  // the caption of the range frame
        const char* hold;   // the range's burnout as read
        const char* start;  // the totalizer's mode as read
    };
    // Each case builds its own SimContext, so forms, units and windows from the Japanese run never
    // reach the English one.
    for (const Case c : {Case{0, "ja", "ﾚﾝｼﾞ設定", "ﾎｰﾙﾄﾞ", "ｽﾀｰﾄ"}, Case{5000, "en", "RANGE", "HOLD", "START"}}) {
        sim::SimContext sim;
        Context& ctx = sim.ctx;
        ctx.app.gLangOffset = c.langOffset;
        ctx.app.gFontName = ctx.Text(1);
        // The unit settings are fixed before any page loads, so both languages start from the same
        // units.
        ctx.units.gRangeKind = 1;
        ctx.units.gRangeUnit = 8;
        ctx.units.gTotalUnit = 2;
        MDIForm1& main = ctx.forms.Get<MDIForm1>();
        // The renderer is built on ctx.windows before the main window is shown, so WidgetOf can
        // find the widgets of everything shown later.
        Renderer renderer(ctx.windows);
        main.Localise();
        main.Show();
        // processEvents first lets the renderer catch up with the model before painting. A failing
        // ASSERT_TRUE inside this lambda only leaves the lambda, not the test.
        const auto shot = [&](const std::string& name) {
            QCoreApplication::processEvents();
            const QString png = test::ScreenshotPath((name + "_" + c.suffix + ".png").c_str());
            ASSERT_TRUE(SaveScreenshot(renderer, main, png));
            EXPECT_FALSE(QPixmap(png).isNull());
        };

        ASSERT_TRUE(main.Command2.UserClick());
        Form2& range = *ctx.forms.IfLoaded<Form2>();
        ASSERT_TRUE(range.chkCheck.UserClick());
        ASSERT_TRUE(range.ReadParameter.UserClick());
        // Flushes the updates from the Read so the widgets hold the values just read.
        QCoreApplication::processEvents();
        EXPECT_EQ(renderer.WidgetOf(range.Frame8[0])->property("title").toString().toStdString(), c.range);
        auto* burnout = qobject_cast<QComboBox*>(renderer.WidgetOf(range.OUTPUT_BURNOUTCombo));
        ASSERT_NE(burnout, nullptr);
        EXPECT_EQ(burnout->currentText().toStdString(), c.hold);
        EXPECT_EQ(qobject_cast<QLineEdit*>(renderer.WidgetOf(range.FULL_SCALE1Text))->text(), "100");
        shot("range_page");

        ASSERT_TRUE(main.Command3.UserClick());
        Form3& total = *ctx.forms.IfLoaded<Form3>();
        ASSERT_TRUE(total.chkCheck.UserClick());
        ASSERT_TRUE(total.ReadParameter.UserClick());
        QCoreApplication::processEvents();
        auto* mode = qobject_cast<QComboBox*>(renderer.WidgetOf(total.ModeCombo));
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->currentText().toStdString(), c.start);
        // Once the totalizer page is open, the range page's frame widget is no longer visible.
        EXPECT_FALSE(renderer.WidgetOf(range.Frame8[0])->isVisible());
        shot("total_page");
    }
}

}  // namespace
}  // namespace qv::qt
