#include "link/check_proc.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "context.h"
#include "desktop/window_table.h"
#include "ui/controls.h"

namespace qv {
namespace {

// The transit-time page's choices of what a collection gathers: not settings to write.
constexpr std::array<std::string_view, 5> kCollectOptions = {
    "ForwardReceiveOption", "ReverseReceiveOption", "ForwardFilterOption", "ReverseFilterOption",
    "CorrelationCalOption"};

bool Counts(const ui::Control& control)
{
    if (!control.Enabled()) return false;
    if (const auto* box = dynamic_cast<const ui::CheckBox*>(&control))
        return box->Name() != "chkCheck" && box->Value() == 1;
    if (const auto* option = dynamic_cast<const ui::OptionButton*>(&control))
        return option->Value() &&
               std::find(kCollectOptions.begin(), kCollectOptions.end(), option->Name()) == kCollectOptions.end();
    return false;
}

// The window's cycle timer (window table) is running.
bool TimerRuns(const ui::Form& form, std::string_view timerName)
{
    if (timerName.empty()) return false;
    const ui::Control* timer = form.FindControl(std::string(timerName));
    return timer != nullptr && timer->Kind() == ui::ControlKind::Timer && timer->Enabled();
}

}  // namespace

bool IsAnyItemChecked(const ui::Form& form)
{
    const auto& controls = form.Controls();
    return std::any_of(controls.begin(), controls.end(), [](const ui::Control* c) { return Counts(*c); });
}

bool IsCommFree(Context& ctx, const ui::Form& /*form*/)
{
    // By index into the live list: a window may be loaded or unloaded while events run.
    const auto& loaded = ctx.windows.LoadedForms();
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const ui::Form& window = *loaded[i];
        if (const WindowRow* row = FindWindowRow(window.Name())) {
            if (TimerRuns(window, row->cycleTimer)) return false;
            if (row->busyWhileMeasureRunning && ctx.monitor.gMeasureRunning != 0) return false;
        }
        ctx.loop.DoEvents();
    }
    return ctx.monitor.gMeasureRunning == 0;
}

std::int16_t CheckNumText(std::string_view text, std::int32_t length)
{
    if (length <= 0) return 1;
    if (length == 1 && (text == "," || text == "." || text == "-")) return -1;
    std::size_t at = 0;  // byte offset of character i
    for (std::int32_t i = 1; i <= length; ++i) {
        if (at >= text.size()) return -1;  // no character at this position
        const char c = text[at];
        const bool fine = (c >= '0' && c <= '9') || ((c == '+' || c == '-') && i == 1) || ((c == '.' || c == ',') && i >= 2);
        if (!fine) return -1;  // any other character, multi-byte ones included
        ++at;
    }
    return 0;
}

}  // namespace qv
