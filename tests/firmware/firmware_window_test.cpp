#include "firmware/firmware_window.h"

#include <gtest/gtest.h>

#include "sim_context.h"

namespace qv {
namespace {

TEST(FirmwareWindow, FolderFontFollowsTheUserLocale)
{
    struct Case { std::int32_t lcid; const char* font; };
    for (const Case c : {Case{1041, "ＭＳ ゴシック"}, Case{1033, "Times New Roman"}, Case{0, "Times New Roman"}}) {
        sim::SimContext sim;
        Context& ctx = sim.ctx;
        ctx.app.gUserLcid = c.lcid;
        auto& tool = ctx.forms.Get<frmMaint_MAIN>();
        for (const ui::TextBox* box : {&tool.txtDown, &tool.txtUp})
            EXPECT_EQ(box->GetFont(), (ui::Font{c.font, 9, false, false})) << c.lcid;
        EXPECT_EQ(tool.cmdQuit.GetFont().name, "Times New Roman");
        EXPECT_EQ(ctx.firmware.gMaintPort, "COM1");
        EXPECT_EQ(tool.Caption(), "QVN Download Tool");
    }
}

TEST(FirmwareWindow, EveryUnloadSetsMaintEnd)
{
    sim::SimContext sim;
    Context& ctx = sim.ctx;
    for (int run = 0; run < 2; ++run) {
        ctx.app.gMaintEnd = 0;
        auto& tool = ctx.forms.Get<frmMaint_MAIN>();
        tool.Show();
        // Quit the first time, the window's Close command the second.
        EXPECT_TRUE(run == 0 ? tool.cmdQuit.UserClick() : tool.UserClose());
        EXPECT_EQ(ctx.app.gMaintEnd, 1);
        EXPECT_EQ(ctx.forms.IfLoaded<frmMaint_MAIN>(), nullptr);
    }
}

}  // namespace
}  // namespace qv
