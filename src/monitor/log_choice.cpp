/*
 * Lets the user pick a log file in a save dialog and gives the log that name, stamped with the
 * current local time. ChooseLogFile shows an hourglass during the whole choice and the default
 * pointer afterwards, whatever Choose returns. Choose refuses the tool's settings file and removes
 * an existing file of the stamped name only after an OK.
 */
#include "monitor/log_choice.h"

#include <exception>
#include <filesystem>

#include "context.h"
#include "platform/rolling_log.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

bool Choose(Context& ctx, platform::RollingLog& log)
{
    const std::string& current = log.Path();
    // A path without '/' gives an empty start folder; "logs/a.csv" gives "logs".
    const auto slash = current.rfind('/');
    const ui::FileDialogRequest request{
        .title = ctx.Text(kSavingFileNameText),
        .filter = ctx.Text(kMeasurementDataText) + "(*.csv)|*.csv|" + ctx.Text(kAllFilesText) + "(*.*)|*.*",
        .filterIndex = 1,
        .initDir = slash == std::string::npos ? std::string() : current.substr(0, slash)};
    const auto chosen = ctx.dialogs.ShowSave(request);
    if (!chosen || chosen->empty()) return false;
    // The chosen name is compared unstamped, as an exact string.
    if (*chosen == ctx.app.gIniPath) {
        ctx.windows.SetMousePointer(ui::MousePointer::Default);
        ctx.dialogs.MsgBox(ctx.Text(kToolFileRefusedText), {.icon = ui::MsgIcon::Critical});
        return false;
    }
    // The path changes here, before the existence check, so the log keeps the stamped name even
    // when the user then keeps the existing file.
    log.SetPath(platform::StampedLogName(*chosen, ctx.loop.LocalNow()));
    std::error_code error;
    // An error while checking counts as no such file, and the choice succeeds.
    if (!std::filesystem::exists(log.Path(), error)) return true;
    ctx.windows.SetMousePointer(ui::MousePointer::Default);
    const auto answer = ctx.dialogs.MsgBox(ctx.Text(kFileExistsText),
                                           {.buttons = ui::MsgButtons::OkCancel, .icon = ui::MsgIcon::Critical});
    if (answer != ui::MsgResult::Ok) return false;
    std::filesystem::remove(log.Path(), error);
    if (error) {
        // The new lines must not go after those of the file the user meant to replace.
        ctx.dialogs.MsgBox(error.message(), {.icon = ui::MsgIcon::Critical});
        return false;
    }
    return true;
}

}  // namespace

bool ChooseLogFile(Context& ctx, platform::RollingLog& log)
{
    ctx.windows.SetMousePointer(ui::MousePointer::Hourglass);
    bool chosen = false;
    try {
        chosen = Choose(ctx, log);
    } catch (const std::exception&) {  // as a cancelled dialog: the choice ends without a word
    }
    ctx.windows.SetMousePointer(ui::MousePointer::Default);
    return chosen;
}

}  // namespace qv
