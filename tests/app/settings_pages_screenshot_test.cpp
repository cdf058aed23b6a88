#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>

#include "pages/display/display_page.h"
#include "pages/range/range_page.h"
#include "pages/status/status_page.h"
#include "pages/totalizer/total_page.h"
#include "qt_app.h"
#include "renderer.h"
#include "resources/text_ids.h"
#include "screenshot.h"
#include "shell/main_window.h"
#include "sim_context.h"

namespace qv::qt {
namespace {

// Opens the page by its button and reads every field.
template <class Page>
Page& ReadEveryField(Context& ctx, ui::CommandButton& pageButton)
{
    EXPECT_TRUE(pageButton.UserClick());
    Page& page = *ctx.forms.IfLoaded<Page>();
    EXPECT_TRUE(page.chkCheck.UserClick());
    EXPECT_TRUE(page.ReadParameter.UserClick());
    QCoreApplication::processEvents();
    return page;
}

// The range, totalizer, status-output and display pages inside the main window after every
// field was read from the simulated converter, in each language; the pictures are kept under
// build/screenshots for a look.
TEST(SettingsPagesPicture, JapaneseAndEnglish)
{
    struct Case {
        std::int16_t langOffset;
        const char* suffix;
        const char* range;    // the caption of the range frame
        const char* hold;     // the range's burnout as read
        const char* start;    // the totalizer's mode as read
        const char* alarm;    // DO2's alarm kind as read
        const char* display;  // display line 1 as read
    };
    const Case cases[] = {{0, "ja", "ﾚﾝｼﾞ設定", "ﾎｰﾙﾄﾞ", "ｽﾀｰﾄ", "ﾊｰﾄﾞｳｪｱ異常", "流量"},
                          {5000, "en", "RANGE", "HOLD", "START", "HARDWARE FAULT", "FLOW RATE"}};
    for (const Case& c : cases) {
        sim::SimContext sim;
        Context& ctx = sim.ctx;
        ctx.app.gLangOffset = c.langOffset;
        ctx.app.gFontName = ctx.Text(kFontNameText);
        ctx.units.gRangeKind = 1;
        ctx.units.gRangeUnit = 8;
        ctx.units.gTotalUnit = 2;
        sim.converter.SetWord(sim::Space::Holding, 90, 5);  // DO1 a flow switch on its high limit
        MDIForm1& main = ctx.forms.Get<MDIForm1>();
        Renderer renderer(ctx.windows);
        main.Localise();
        main.Show();
        const auto text = [&renderer](const ui::Control& control) {
            auto* list = qobject_cast<QComboBox*>(renderer.WidgetOf(control));
            if (list != nullptr) return list->currentText().toStdString();
            return qobject_cast<QLineEdit*>(renderer.WidgetOf(control))->text().toStdString();
        };
        const auto shot = [&](const std::string& name) {
            QCoreApplication::processEvents();
            const QString png = test::ScreenshotPath((name + "_" + c.suffix + ".png").c_str());
            ASSERT_TRUE(SaveScreenshot(renderer, main, png));
            EXPECT_FALSE(QPixmap(png).isNull());
        };

        Form2& range = ReadEveryField<Form2>(ctx, main.Command2);
        EXPECT_EQ(renderer.WidgetOf(range.Frame8[0])->property("title").toString().toStdString(), c.range);
        EXPECT_EQ(text(range.OUTPUT_BURNOUTCombo), c.hold);
        EXPECT_EQ(text(range.FULL_SCALE1Text), "100");
        shot("range_page");

        Form3& total = ReadEveryField<Form3>(ctx, main.Command3);
        EXPECT_EQ(text(total.ModeCombo), c.start);
        EXPECT_FALSE(renderer.WidgetOf(range.Frame8[0])->isVisible());
        shot("total_page");

        Form4& status = ReadEveryField<Form4>(ctx, main.Command5);
        EXPECT_EQ(text(status.DO2_AlarmCombo), c.alarm);
        EXPECT_TRUE(renderer.WidgetOf(status.DO2_AlarmCombo)->isEnabled());
        EXPECT_EQ(text(status.DO1_RyuryoText[0]), "90");
        EXPECT_TRUE(renderer.WidgetOf(status.DO1_RyuryoText[0])->isEnabled());
        shot("status_page");

        Form5& display = ReadEveryField<Form5>(ctx, main.Command4);
        ASSERT_TRUE(display.optLCD[1].UserClick());  // OFF opens the lights-out time
        EXPECT_EQ(text(display.Selection1Combo), c.display);
        EXPECT_FALSE(renderer.WidgetOf(status.Frame8[0])->isVisible());
        shot("display_page");
    }
}

}  // namespace
}  // namespace qv::qt
