#include "shell/status_bar.h"

#include "context.h"
#include "shell/main_window.h"

namespace qv {
namespace {

// Only a loaded main window is written to: referring to it after its unload at shutdown would
// make a new one.
void SetPanel(Context& ctx, int panel, std::string text)
{
    if (MDIForm1* main = ctx.forms.IfLoaded<MDIForm1>()) main->StatusBar1.SetPanelText(panel, std::move(text));
}

}  // namespace

std::string NowText(const Context& ctx) { return platform::DateTimeText(ctx.loop.LocalNow()); }

void ShowStatusLine(Context& ctx, std::string_view text)
{
    std::string line = NowText(ctx);
    line += ' ';
    line += text;
    SetPanel(ctx, 1, std::move(line));
}

void ShowConverterLanguage(Context& ctx)
{
    static constexpr int kLanguageTexts[] = {3890, 2280, 2290, 2300, 2310};  // English .. Spanish
    const int lang = ctx.app.gConvLang;
    if (lang < 0 || lang > 4) return;
    SetPanel(ctx, 2, ctx.Text(kLanguageTexts[lang]));
}

void ShowUnitSystem(Context& ctx)
{
    SetPanel(ctx, 3, ctx.Text(ctx.app.gUnitFlag != 0 ? 2270 : 2260));
}

}  // namespace qv
