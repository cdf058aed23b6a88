#pragma once
// A settings page opened from the main window's page button, talking to a simulated converter
// in virtual time, with the status line and the mouse pointer recorded as the user saw them.
// Each page's fixture is a PageButtonTest of its page and button, with what else it needs.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "block_values.h"
#include "converter.h"
#include "desktop/converter_units.h"
#include "platform/ini_file.h"
#include "shell/main_window.h"
#include "sim_context.h"
#include "ui/controls.h"
#include "ui/observer.h"

namespace qv::test {

// The unit-system read a page's read adds for its unit labels.
inline const std::string kUnitSystemRead = "00 03 01 00 00 01";

// "2026/12/14 05:39:25 text" gives "text".
inline std::string WithoutTime(const std::string& line)
{
    const auto date = line.find(' ');
    const auto time = date == std::string::npos ? date : line.find(' ', date + 1);
    return time == std::string::npos ? line : line.substr(time + 1);
}

// The value of `key` in `section` of a settings file, "(none)" when it is missing.
inline std::string IniValue(const std::string& file, const char* section, const char* key)
{
    std::string buffer;
    platform::IniReadString(file, section, key, "(none)", buffer);
    return buffer.c_str();
}

// Every text status panel 1 showed, without its date and time, and the pointer's changes.
class StatusRecorder : public ui::Observer {
public:
    void FormChanged(ui::Form&, ui::FormChange) override {}
    void ControlChanged(ui::Control& control) override
    {
        auto* shown = dynamic_cast<ui::StatusBar*>(&control);
        if (!shown || shown->Name() != bar || shown->PanelCount() < 1) return;
        const std::string line = WithoutTime(shown->PanelText(1));
        if (!line.empty() && (lines.empty() || lines.back() != line)) lines.push_back(line);
    }
    void FocusChanged(ui::Control*) override {}
    void MousePointerChanged(ui::MousePointer pointer) override { pointers.push_back(pointer); }

    std::string bar = "StatusBar1";  // the main window's; a window of its own has its own
    std::vector<std::string> lines;
    std::vector<ui::MousePointer> pointers;
};

// The tool in English with the Arial font, edition R713, metric units, its main window shown:
// where the tests of the pages start.
inline void ShowMainWindowInEnglish(Context& cx)
{
    cx.app.gLangOffset = 5000;
    cx.app.gLangFlag = 1;
    cx.app.gFontName = "Arial";
    cx.app.gEdition = "R713";
    cx.forms.Get<MDIForm1>().Show();
}

// A settings page's test: the main window shown in English (ShowMainWindowInEnglish), the
// status line and the pointer recorded.
class PageTest : public ::testing::Test {
protected:
    PageTest() : main(sim.ctx.forms.Get<MDIForm1>())
    {
        ShowMainWindowInEnglish(cx);
        cx.windows.SetObserver(&recorder);
    }

    // The requests the converter received since the last call, as hex without the CRC.
    std::vector<std::string> Sent()
    {
        return sim.TakeRequests();
    }
    // The status line without its date and time.
    std::string Status() const { return WithoutTime(main.StatusBar1.PanelText(1)); }
    // Puts `value` into the converter's field.
    void SetField(const Field& field, double value) { sim::SetField(sim.converter, field, value); }
    // Switches the converter and the tool to the inch unit system and clears the kept unit
    // captions, as the tool does when it learns of the change.
    void UseInch()
    {
        sim.converter.SetWord(sim::Space::Holding, 256, 1);
        cx.app.gUnitFlag = 1;
        ClearLengthUnitLabels(cx);
        ClearRangeUnitLabels(cx);
        ClearTotalUnitLabels(cx);
    }

    sim::SimContext sim;
    Context& cx = sim.ctx;
    MDIForm1& main;
    StatusRecorder recorder;
};

// The page `PageForm` that the main window's `button` opens.
template <class PageForm, ui::CommandButton MDIForm1::*button>
class PageButtonTest : public PageTest {
protected:
    // Presses the page button and returns the page it shows.
    PageForm& Open()
    {
        EXPECT_TRUE((main.*button).UserClick());
        return Page();
    }
    // Closes the page's window as the user does.
    void Close() { EXPECT_TRUE(Page().UserClose()); }
    PageForm& Page() { return *cx.forms.IfLoaded<PageForm>(); }
};

}  // namespace qv::test
