/*
 * Checks three status-bar helpers. Panel 1 holds the time stamp, a blank, then the text. Panels 2
 * and 3 show the converter language and unit system taken from the app globals. Once the main
 * window is unloaded, the helpers leave it unloaded. Each test builds its own SimContext, so the
 * clock and globals start fresh.
 */
#include "desktop/status_bar.h"

#include <gtest/gtest.h>

#include "sim_context.h"
#include "shell/main_window.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

TEST(StatusBar, StatusLineIsDateTimeBlankAndText)
{
    sim::SimContext o;
    auto& bar = o.ctx.forms.Get<MDIForm1>().StatusBar1;
    ShowStatusLine(o.ctx, "ﾃﾞｰﾀ読込み完了 Timeout error");
    EXPECT_EQ(bar.PanelText(1), "2026/12/14 05:39:25 ﾃﾞｰﾀ読込み完了 Timeout error");
    // 61,000 ms moves 05:39:25 to 05:40:26, and empty text still keeps the trailing blank.
    o.loop.Advance(61'000);
    ShowStatusLine(o.ctx, "");
    EXPECT_EQ(bar.PanelText(1), "2026/12/14 05:40:26 ");
}

TEST(StatusBar, LanguageAndUnitPanels)
{
    struct Case {
        std::int16_t langOffset, convLang, unitFlag;
        const char* language;  // panel 2; "言語" is the designed text, left for unknown languages
        const char* units;     // panel 3
    };
    // Offset 5000 gives English labels and 0 Japanese ones; unitFlag 0 gives metric and 1, 2 or -1
    // English units; convLang 5, -1 or 7 keeps "言語".
    const Case cases[] = {
        {0, 0, 0, "英語", "ﾒｰﾄﾙ"},          {5000, 0, 0, "ENGLISH", "METRIC"},
        {5000, 1, 1, "JAPANESE", "ENGLISH"}, {5000, 2, 2, "GERMAN", "ENGLISH"},
        {5000, 3, -1, "FRENCH", "ENGLISH"},  {5000, 4, 0, "SPANISH", "METRIC"},
        {5000, 5, 0, "言語", "METRIC"},      {5000, -1, 0, "言語", "METRIC"},
        {0, 7, 1, "言語", "ｲﾝﾁ"},
    };
    for (const Case& c : cases) {
        sim::SimContext o;
        o.ctx.app.gLangOffset = c.langOffset;
        o.ctx.app.gConvLang = c.convLang;
        o.ctx.app.gUnitFlag = c.unitFlag;
        auto& bar = o.ctx.forms.Get<MDIForm1>().StatusBar1;
        ShowConverterLanguage(o.ctx);
        ShowUnitSystem(o.ctx);
        EXPECT_EQ(bar.PanelText(2), c.language) << c.convLang;
        EXPECT_EQ(bar.PanelText(3), c.units) << c.unitFlag;
    }
}

TEST(StatusBar, NothingIsWrittenWithoutAMainWindow)
{
    test::TempDir dir;
    sim::SimContext o;
    o.ctx.app.gIniPath = dir.File("QVN.ini");
    // The unload raises a message; No answers it.
    o.ctx.script.AnswerMessage(ui::MsgResult::No);
    o.ctx.forms.Get<MDIForm1>().Unload();  // shutdown
    ShowStatusLine(o.ctx, "end");
    ShowConverterLanguage(o.ctx);
    ShowUnitSystem(o.ctx);
    // The helpers must not reload the main window or set gAppAlive again.
    EXPECT_EQ(o.ctx.forms.IfLoaded<MDIForm1>(), nullptr);
    EXPECT_EQ(o.ctx.app.gAppAlive, 0);
}

}  // namespace
}  // namespace qv
