#include "shell/status_bar.h"

#include "context.h"
#include "shell/main_window.h"

namespace qv {

std::string NowText(const Context& ctx) { return platform::DateTimeText(ctx.loop.LocalNow()); }

void ShowStatusLine(Context& ctx, std::string_view text)
{
    std::string line = NowText(ctx);
    line += ' ';
    line += text;
    ctx.forms.Get<MDIForm1>().StatusBar1.SetPanelText(1, std::move(line));
}

void ShowConverterLanguage(Context& ctx)
{
    static constexpr int kLanguageTexts[] = {3890, 2280, 2290, 2300, 2310};  // English .. Spanish
    const int lang = ctx.app.gConvLang;
    if (lang < 0 || lang > 4) return;
    ctx.forms.Get<MDIForm1>().StatusBar1.SetPanelText(2, ctx.Text(kLanguageTexts[lang]));
}

void ShowUnitSystem(Context& ctx)
{
    ctx.forms.Get<MDIForm1>().StatusBar1.SetPanelText(3, ctx.Text(ctx.app.gUnitFlag != 0 ? 2270 : 2260));
}

}  // namespace qv
