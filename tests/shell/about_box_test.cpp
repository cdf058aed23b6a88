// The About box.

#include <gtest/gtest.h>

#include "shell/about_box.h"
#include "shell/main_window.h"
#include "sim_context.h"

namespace qv {
namespace {

// The caption depends only on whether gLangFlag is nonzero, so -1 gives the English one like 1.
// The version letter is D for R502 in both languages; otherwise it is J when the flag is 0 and E
// when it is not.
TEST(AboutBox, VersionLetterByEditionAndLanguage)
{
    struct Case { const char* edition; int langFlag; const char* caption; const char* version; };
    const Case cases[] = {
        {"R502", 0, "ﾊﾞｰｼﾞｮﾝ情報", "Version 3.0.0D"}, {"R502", 1, "VERSION INFO.", "Version 3.0.0D"},
        {"R713", 0, "ﾊﾞｰｼﾞｮﾝ情報", "Version 3.0.0J"}, {"R713", 1, "VERSION INFO.", "Version 3.0.0E"},
        {"R924", 0, "ﾊﾞｰｼﾞｮﾝ情報", "Version 3.0.0J"}, {"R924", -1, "VERSION INFO.", "Version 3.0.0E"},
    };
    for (const Case& c : cases) {
        // A fresh context for each case, so the About form is made with that case's edition and
        // flags.
        sim::SimContext sim;
        Context& ctx = sim.ctx;
        ctx.app.gEdition = c.edition;
        ctx.app.gLangFlag = static_cast<std::int16_t>(c.langFlag);
        // gLangOffset is kept in step with gLangFlag: 0 for a zero flag and 5000 for any other.
        ctx.app.gLangOffset = c.langFlag != 0 ? 5000 : 0;
        auto& about = ctx.forms.Get<frmAbout>();
        EXPECT_EQ(about.Caption(), c.caption) << c.edition << c.langFlag;
        EXPECT_EQ(about.lblVersion.Caption(), c.version) << c.edition << c.langFlag;
        EXPECT_EQ(about.lblTitle.Caption(), "Quorvane2");
    }
}

TEST(AboutBox, OpensFromTheVersionMenuAndClosesByOkEnterOrEsc)
{
    sim::SimContext sim;
    Context& ctx = sim.ctx;
    ctx.app.gEdition = "R502";
    auto& main = ctx.forms.Get<MDIForm1>();
    main.Show();
    // Each round reopens the box from the menu, and the check at the end of the round requires the
    // way just used to have unloaded it.
    for (int way = 0; way < 4; ++way) {
        ASSERT_TRUE(main.versionInfo.UserClick());
        auto* about = ctx.forms.IfLoaded<frmAbout>();
        ASSERT_NE(about, nullptr);
        EXPECT_TRUE(about->Visible());
        EXPECT_EQ(ctx.windows.ActiveWindow(), about);
        switch (way) {
        case 0: EXPECT_TRUE(about->cmdOK.UserClick()); break;
        case 1: EXPECT_TRUE(about->UserPressEnter()); break;
        case 2: EXPECT_TRUE(about->UserPressEscape()); break;
        case 3: EXPECT_TRUE(about->UserClose()); break;
        }
        EXPECT_EQ(ctx.forms.IfLoaded<frmAbout>(), nullptr) << way;
    }
}

}  // namespace
}  // namespace qv
