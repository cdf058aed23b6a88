#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include "app_rig.h"
#include "pages/display/display_page.h"
#include "pages/range/range_page.h"
#include "pages/status/status_page.h"
#include "pages/totalizer/total_page.h"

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
        test::Language language;
        const char* range;    // the caption of the range frame
        const char* hold;     // the range's burnout as read
        const char* start;    // the totalizer's mode as read
        const char* alarm;    // DO2's alarm kind as read
        const char* display;  // display line 1 as read
    };
    const Case cases[] = {{test::kJapanese, "ﾚﾝｼﾞ設定", "ﾎｰﾙﾄﾞ", "ｽﾀｰﾄ", "ﾊｰﾄﾞｳｪｱ異常", "流量"},
                          {test::kEnglish, "RANGE", "HOLD", "START", "HARDWARE FAULT", "FLOW RATE"}};
    for (const Case& c : cases) {
        test::DrawnTool tool(c.language);
        Context& ctx = tool.ctx;
        const Renderer& renderer = tool.renderer;
        ctx.units.gRangeKind = 1;
        ctx.units.gRangeUnit = 8;
        ctx.units.gTotalUnit = 2;
        tool.sim.converter.SetWord(sim::Space::Holding, 90, 5);  // DO1 a flow switch on its high limit
        MDIForm1& main = tool.ShowMainWindow();
        const auto text = [&renderer](const ui::Control& control) {
            auto* list = qobject_cast<QComboBox*>(renderer.WidgetOf(control));
            if (list != nullptr) return list->currentText().toStdString();
            return qobject_cast<QLineEdit*>(renderer.WidgetOf(control))->text().toStdString();
        };

        Form2& range = ReadEveryField<Form2>(ctx, main.Command2);
        EXPECT_EQ(renderer.WidgetOf(range.Frame8[0])->property("title").toString().toStdString(), c.range);
        EXPECT_EQ(text(range.OUTPUT_BURNOUTCombo), c.hold);
        EXPECT_EQ(text(range.FULL_SCALE1Text), "100");
        EXPECT_TRUE(tool.Picture(main, "range_page"));

        Form3& total = ReadEveryField<Form3>(ctx, main.Command3);
        EXPECT_EQ(text(total.ModeCombo), c.start);
        EXPECT_FALSE(renderer.WidgetOf(range.Frame8[0])->isVisible());
        EXPECT_TRUE(tool.Picture(main, "total_page"));

        Form4& status = ReadEveryField<Form4>(ctx, main.Command5);
        EXPECT_EQ(text(status.DO2_AlarmCombo), c.alarm);
        EXPECT_TRUE(renderer.WidgetOf(status.DO2_AlarmCombo)->isEnabled());
        EXPECT_EQ(text(status.DO1_RyuryoText[0]), "90");
        EXPECT_TRUE(renderer.WidgetOf(status.DO1_RyuryoText[0])->isEnabled());
        EXPECT_TRUE(tool.Picture(main, "status_page"));

        Form5& display = ReadEveryField<Form5>(ctx, main.Command4);
        ASSERT_TRUE(display.optLCD[1].UserClick());  // OFF opens the lights-out time
        EXPECT_EQ(text(display.Selection1Combo), c.display);
        EXPECT_FALSE(renderer.WidgetOf(status.Frame8[0])->isVisible());
        EXPECT_TRUE(tool.Picture(main, "display_page"));
    }
}

}  // namespace
}  // namespace qv::qt
