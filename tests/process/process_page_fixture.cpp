/*
 * Sets up the process-page fixture. The constructor switches the tool to English, shows the main
 * window and only then attaches the recorder, so status changes made while the window is shown go
 * unrecorded. Open and Close act as the user does. Sent drains the requests the simulated
 * converter received, and Status reads the current status panel. The recorder and Status strip the
 * date and time with WithoutTime.
 */
#include "process_page_fixture.h"

#include "converter.h"
#include "link/unit_proc.h"
#include "ui/controls.h"

namespace qv::test {
namespace {

// "2026/12/14 05:39:25 text" gives "text".
std::string WithoutTime(const std::string& line)
{
    // The first two blanks are searched for. If either is missing, the whole line comes back
    // unchanged: "a b" has one blank, so it gives "a b".
    const auto date = line.find(' ');
    const auto time = date == std::string::npos ? date : line.find(' ', date + 1);
    return time == std::string::npos ? line : line.substr(time + 1);
}

}  // namespace

void StatusRecorder::ControlChanged(ui::Control& control)
{
    auto* bar = dynamic_cast<ui::StatusBar*>(&control);
    // Changes to any other control, or to a status bar other than StatusBar1, are ignored, and
    // PanelText(1) is only read when the bar has at least one panel.
    if (!bar || bar->Name() != "StatusBar1" || bar->PanelCount() < 1) return;
    const std::string line = WithoutTime(bar->PanelText(1));
    // Empty texts and a repeat of the last recorded line are dropped, so a panel set twice to the
    // same text records once, while a text that returns after another is recorded again.
    if (!line.empty() && (lines.empty() || lines.back() != line)) lines.push_back(line);
}

// main can be bound here because sim is declared before it in the header and is constructed first.
ProcessPageTest::ProcessPageTest() : main(sim.ctx.forms.Get<MDIForm1>())
{
    // An offset of 5000 selects the English half of the string table.
    cx.app.gLangOffset = 5000;
    cx.app.gLangFlag = 1;
    cx.app.gFontName = "Arial";
    cx.app.gEdition = "R713";
    main.Show();
    cx.windows.SetObserver(&recorder);
}

Form1& ProcessPageTest::Open()
{
    // If the click is refused, the test fails but Page() is still called.
    EXPECT_TRUE(main.Command1.UserClick());
    return Page();
}

// Page() dereferences the loaded form, so Close needs the page to be open.
void ProcessPageTest::Close() { EXPECT_TRUE(Page().UserClose()); }

std::vector<std::string> ProcessPageTest::Sent()
{
    std::vector<std::string> sent;
    for (const auto& frame : sim.converter.Requests())
        sent.push_back(sim::HexBytes(std::span(frame).first(frame.size() - 2)));
    // Clearing means each call returns only the requests made since the previous call.
    sim.converter.ClearRequests();
    return sent;
}

// This reads the panel as it stands now, not the recorder's history.
std::string ProcessPageTest::Status() const { return WithoutTime(main.StatusBar1.PanelText(1)); }

void ProcessPageTest::UseInch()
{
    // The simulated converter's holding word 256 and the tool's gUnitFlag are both set to 1, so
    // both sides agree on the inch system.
    sim.converter.SetWord(sim::Space::Holding, 256, 1);
    cx.app.gUnitFlag = 1;
    // As the tool does when it learns of the change: kept captions name the old units.
    ClearLengthUnitLabels(cx);
}

}  // namespace qv::test
