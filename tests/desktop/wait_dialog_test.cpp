// The wait dialog.

#include "desktop/wait_dialog.h"

#include <gtest/gtest.h>

#include "sim_context.h"

namespace qv {
namespace {

TEST(WaitDialog, CancelOnlySetsTheFlag)
{
    sim::SimContext sim;
    Context& ctx = sim.ctx;
    auto& wait = ctx.forms.Get<frmWait>();
    wait.lblMssg.SetCaption("Reading...");
    wait.pbWait.SetMax(31);
    wait.Show();
    EXPECT_EQ(wait.cmdCan.Caption(), "CANCEL");
    EXPECT_FALSE(wait.CloseCommand());
    EXPECT_FALSE(wait.UserClose());

    // A second press proves Cancel keeps the flag at 1 and never hides or closes the dialog; only
    // Unload removes it, since CloseCommand and UserClose both stay refused.
    for (int press = 0; press < 2; ++press) {
        EXPECT_TRUE(wait.cmdCan.UserClick());
        EXPECT_EQ(ctx.monitor.gWaitCancel, 1);
        EXPECT_TRUE(wait.Visible());
    }
    wait.Unload();
    EXPECT_EQ(ctx.forms.IfLoaded<frmWait>(), nullptr);
}

}  // namespace
}  // namespace qv
