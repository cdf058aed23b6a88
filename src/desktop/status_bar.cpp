/*
 * Writes the status-bar panels: the dated status line in panel 1, the converter's display language
 * in panel 2 and the unit system in panel 3. Each write has two forms. The one without a bar goes
 * through OnMainBar to the main window's bar and does nothing while that window is not loaded. The
 * other writes the bar it is given.
 */
#include "desktop/status_bar.h"

#include "context.h"
#include "desktop/main_frame.h"
#include "link/system_lists.h"
#include "ui/controls.h"

namespace qv {
namespace {

// Runs `write` on the main window's bar when the main window is loaded.
template <class Write>
void OnMainBar(Context& ctx, Write write)
{
    if (MainFrame* main = LoadedMainFrame(ctx)) write(main->MainStatusBar());
}

}  // namespace

std::string NowText(const Context& ctx) { return platform::DateTimeText(ctx.loop.LocalNow()); }

void ShowStatusLine(Context& ctx, std::string_view text)
{
    OnMainBar(ctx, [&](ui::StatusBar& bar) { ShowStatusLine(ctx, bar, text); });
}

void ShowStatusLine(Context& ctx, ui::StatusBar& bar, std::string_view text)
{
    // A status text of "Saved" becomes the NowText stamp, one blank and "Saved".
    std::string line = NowText(ctx);
    line += ' ';
    line += text;
    bar.SetPanelText(1, std::move(line));
}

void ClearStatusLine(Context& ctx)
{
    OnMainBar(ctx, [](ui::StatusBar& bar) { bar.SetPanelText(1, ""); });
}

void ShowConverterLanguage(Context& ctx)
{
    OnMainBar(ctx, [&](ui::StatusBar& bar) { ShowConverterLanguage(ctx, bar); });
}

void ShowConverterLanguage(Context& ctx, ui::StatusBar& bar)
{
    const int lang = ctx.app.gConvLang;
    // Checked before indexing, so only 0 to 4 ever reach ConverterLanguageTextIds.
    if (lang < 0 || lang > 4) return;
    bar.SetPanelText(2, ctx.Text(ConverterLanguageTextIds[static_cast<std::size_t>(lang)]));
}

void ShowUnitSystem(Context& ctx)
{
    OnMainBar(ctx, [&](ui::StatusBar& bar) { ShowUnitSystem(ctx, bar); });
}

void ShowUnitSystem(Context& ctx, ui::StatusBar& bar)
{
    bar.SetPanelText(3, ctx.Text(UnitSystemTextIds[ctx.app.gUnitFlag != 0 ? 1 : 0]));
}

}  // namespace qv
