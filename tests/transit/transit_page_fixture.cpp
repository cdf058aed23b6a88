#include "transit_page_fixture.h"

#include <memory>

#include "converter.h"
#include "ui/controls.h"

namespace qv::test {

std::string WithoutTime(const std::string& line)
{
    const auto date = line.find(' ');
    const auto time = date == std::string::npos ? date : line.find(' ', date + 1);
    return time == std::string::npos ? line : line.substr(time + 1);
}

void StatusLines::ControlChanged(ui::Control& control)
{
    auto* bar = dynamic_cast<ui::StatusBar*>(&control);
    if (!bar || bar->Name() != bar_ || bar->PanelCount() < 1) return;
    const std::string line = WithoutTime(bar->PanelText(1));
    if (!line.empty() && (lines.empty() || lines.back() != line)) lines.push_back(line);
}

TransitPageTest::TransitPageTest() : main(sim.ctx.forms.Get<MDIForm1>())
{
    cx.app.gLangOffset = 5000;
    cx.app.gLangFlag = 1;
    cx.app.gFontName = "Arial";
    cx.app.gEdition = "R713";
    main.Show();
    cx.windows.SetObserver(&status);
    sim.converter.OnRead(sim::Space::Input, 192, 128, [this](sim::Converter&, sim::Space, std::uint16_t, std::uint32_t) {
        if (stopAtCapture_ != 0 && sim.behaviours.capture->captures == stopAtCapture_)
            sim.loop.Post(0, [this] { EXPECT_TRUE(Page().ProfileStopButton.UserClick()); });
        return std::optional<std::uint8_t>();
    });
}

Form11& TransitPageTest::Open()
{
    EXPECT_TRUE(main.Command9.UserClick());
    return Page();
}

Lines TransitPageTest::Sent()
{
    Lines sent;
    for (const auto& frame : sim.converter.Requests())
        sent.push_back(sim::HexBytes(std::span(frame).first(frame.size() - 2)));
    sim.converter.ClearRequests();
    return sent;
}



}  // namespace qv::test
