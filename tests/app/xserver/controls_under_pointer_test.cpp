// Every window of the tool in either language, each of its tabs in turn: each control that is
// shown and enabled is what a click at its centre reaches, so no control lies under another,
// and each shown caption lies whole inside its control. The windows of the window table are
// opened the way the user opens them, so a window added there is checked too.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "desktop/wait_dialog.h"
#include "desktop/window_table.h"
#include "firmware/firmware_window.h"
#include "firmware/maint_port_dialog.h"
#include "firmware/maint_wait_dialog.h"
#include "program_on_x.h"
#include "shell/service_chooser.h"
#include "shell/splash.h"
#include "ui/controls.h"

namespace qv {
namespace {

using Faults = std::set<std::string>;

void CheckControls(const qt::Renderer& renderer, const ui::Form& form, Faults& faults)
{
    for (const ui::Control* control : form.Controls()) {
        const ui::ControlKind kind = control->Kind();
        // A line lets clicks through to what lies below; timers and menus have no place.
        if (kind == ui::ControlKind::Line || kind == ui::ControlKind::Timer || kind == ui::ControlKind::Menu) continue;
        const QWidget* widget = renderer.WidgetOf(*control);
        if (widget == nullptr || !widget->isVisible()) continue;
        // A disabled control still shows its caption, greyed.
        if (const auto fits = test::CaptionFits(renderer, *control); !fits) faults.insert(fits.message());
        if (!widget->isEnabled()) continue;
        if (const auto reached = test::UnderThePointer(renderer, *control); !reached) faults.insert(reached.message());
    }
}

// Checks the shown window on each tab of each of its tab controls.
void CheckWindow(const qt::Renderer& renderer, ui::Form& form, Faults& faults)
{
    QWidget* window = renderer.WindowOf(form);
    ASSERT_NE(window, nullptr) << form.Name();
    window->raise();
    window->activateWindow();
    ASSERT_TRUE(test::WaitFor([window] {
        return window->windowHandle() != nullptr && window->windowHandle()->isExposed() && window->isActiveWindow();
    })) << form.Name() << " did not come up";
    test::WaitFor([] { return false; }, 200);  // the window system's layout settles
    std::vector<ui::TabStrip*> tabStrips;
    for (ui::Control* control : form.Controls())
        if (control->Kind() == ui::ControlKind::TabStrip) tabStrips.push_back(static_cast<ui::TabStrip*>(control));
    CheckControls(renderer, form, faults);
    for (ui::TabStrip* tabs : tabStrips) {
        const int first = tabs->Tab();
        for (int tab = 0; tab < tabs->Tabs(); ++tab) {
            tabs->SetTab(tab);
            test::WaitFor([] { return false; }, 100);
            CheckControls(renderer, form, faults);
        }
        tabs->SetTab(first);
    }
}

// Opens the window of `row` as the user does: its page button, its menu command, or the
// button of the page that opens it.
ui::Form* OpenAsTheUser(Context& ctx, MDIForm1& main, const WindowRow& row)
{
    ui::Control* opener = nullptr;
    if (!row.pageButton.empty()) opener = main.FindControl(std::string(row.pageButton));
    if (!row.menu.empty()) opener = main.FindControl(std::string(row.menu));
    if (!row.openedBy.empty()) {
        const std::string by(row.openedBy);
        const std::string pageName = by.substr(0, by.find('.'));
        for (const WindowRow& pageRow : WindowTable())
            if (pageRow.form == pageName) OpenAsTheUser(ctx, main, pageRow);
        if (ui::Form* page = ctx.windows.FindLoaded(pageName)) opener = page->FindControl(by.substr(by.find('.') + 1));
    }
    if (auto* button = dynamic_cast<ui::CommandButton*>(opener)) button->UserClick();
    if (auto* menu = dynamic_cast<ui::Menu*>(opener)) menu->UserClick();
    return ctx.windows.FindLoaded(std::string(row.form));
}

// The windows that no page button, menu command or page's button opens.
template <class Window>
ui::Form& Shown(Context& ctx)
{
    Window& window = ctx.forms.Get<Window>();
    if constexpr (std::is_base_of_v<SplashForm, Window>) window.Timer1.SetEnabled(false);  // no start-up again
    window.Show();
    return window;
}
const std::vector<std::function<ui::Form&(Context&)>> kOtherWindows = {
    Shown<frmSplash>,     Shown<frmSplash_R713>, Shown<frmSplash_R924>, Shown<frmMssg>,        Shown<frmWait>,
    Shown<frmMaint_MAIN>, Shown<frmMaint_COMM>,  Shown<frmMaint_Wait>,
};

class EveryWindow : public ::testing::TestWithParam<test::Language> {};

TEST_P(EveryWindow, EachShownControlIsWhatAClickReachesAndShowsItsWholeCaption)
{
    test::ProgramOnX program(test::ConvsimArgs({"--stations", "1,2,5"}));
    program.WriteIni(test::R713Ini(GetParam(), true));
    Context& ctx = program.ctx;
    MDIForm1* main = program.StartActive();
    ASSERT_NE(main, nullptr);
    Faults faults;
    CheckWindow(program.renderer, *main, faults);

    for (const WindowRow& row : WindowTable()) {
        ui::Form* window = OpenAsTheUser(ctx, *main, row);
        ASSERT_NE(window, nullptr) << row.form;
        CheckWindow(program.renderer, *window, faults);
        // Back to the main window alone.
        for (ui::Form* form : std::vector<ui::Form*>(ctx.windows.LoadedForms()))
            if (form != main && !form->Unload()) FAIL() << form->Name() << " did not close";
    }
    for (const auto& open : kOtherWindows) {
        ui::Form& window = open(ctx);
        CheckWindow(program.renderer, window, faults);
        const std::string name = window.Name();
        ASSERT_TRUE(window.Unload()) << name;
    }
    std::string all;
    for (const std::string& fault : faults) all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << all;
    EXPECT_TRUE(program.dialogs.Dialogs().empty()) << program.dialogs.Texts().front();
}

INSTANTIATE_TEST_SUITE_P(InEitherLanguage, EveryWindow, ::testing::ValuesIn(test::kLanguages),
                         [](const auto& language) { return std::string(language.param.suffix); });

}  // namespace
}  // namespace qv
