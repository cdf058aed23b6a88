#include "shell/startup.h"

#include "context.h"
#include "platform/instance_lock.h"
#include "resources/text_ids.h"
#include "settings/tool_ini.h"
#include "shell/splash.h"
#include "shell/window_table.h"

namespace qv {

bool Main(Context& ctx, platform::InstanceLock& lock, std::int32_t userLcid)
{
    UseWindowTable(ToolWindowRows());
    if (!lock.TryLock()) return false;
    AppState& app = ctx.app;
    CommLink& link = ctx.link.state;
    app.gUserLcid = userLcid;
    link.gPortOpen = 0;

    // "QVN.ini" may name another file in the same folder: that one is read again in full, and
    // its values (or defaults) replace the first file's. The units and chart scales are read
    // from it only once, since that read replaces every value anyway.
    ReadIniFile(ctx, ToolIniPath(ctx), 0);
    const std::string iniPath = app.gIniPath;
    ReadIniFile(ctx, iniPath, 0);
    ReadIniUnitScale(ctx, app.gIniPath);

    app.gLangOffset = app.gLangFlag != 0 ? 5000 : 0;
    link.gCommSettings = link.gSpeed + "," + link.gParity + ",8," + link.gStopBit;
    ctx.units.gForm2UnitFlag = app.gUnitFlag;
    ctx.units.gForm3UnitFlag = app.gUnitFlag;
    ctx.monitor.gMeasureRunning = 0;

    if (app.gEdition == "R713") {
        ctx.forms.Get<frmSplash_R713>().Show();
    } else if (app.gEdition == "R502") {
        ctx.forms.Get<frmSplash>().Show();
    } else if (app.gEdition == "R924") {
        ctx.forms.Get<frmSplash_R924>().Show();
    } else {
        ctx.dialogs.MsgBox(ctx.Text(kCannotStartText));
        return false;
    }
    return true;
}

}  // namespace qv
