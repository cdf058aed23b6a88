/*
 * Builds the measurement-page fixture. The main window is shown in English with range unit 8 and
 * total unit 2, and the live values are held still. A read hook on the instant-value block notes
 * the converter's time at each poll. The helpers press the page's buttons and read its status
 * panel and its log.
 */
#include "measure_page_fixture.h"

#include "block_values.h"
#include "link/blocks/instant_value_block.h"

namespace qv::test {

MeasurePageTest::MeasurePageTest() : main(sim.ctx.forms.Get<MDIForm1>())
{
    ShowMainWindowInEnglish(cx);
    cx.units.gRangeUnit = 8;  // m3/h
    cx.units.gTotalUnit = 2;  // m3
    sim.behaviours.live->moving = false;
    sim.converter.OnRead(sim::Space::Input, InstantValueBlock::kBlock.start, 2u * InstantValueBlock::kBlock.words,
                         [this](sim::Converter& c, sim::Space, std::uint16_t, std::uint32_t) -> std::optional<std::uint8_t> {
                             // Returning std::nullopt leaves the reply to the simulator, so the
                             // hook only records the time.
                             polls.push_back(c.NowMs());
                             return std::nullopt;
                         });
}

Form9& MeasurePageTest::Open()
{
    // The button loads the page, and Page() then finds the loaded Form9.
    EXPECT_TRUE(main.Command7.UserClick());
    return Page();
}

void MeasurePageTest::ChooseLog(const std::string& name)
{
    // The file dialog is answered before SaveCSV is pressed, so the log lands in the test's
    // folder.
    cx.script.AnswerFile(dir.File(name));
    EXPECT_TRUE(Page().SaveCSV.UserClick());
}

void MeasurePageTest::StartRun()
{
    ChooseLog();
    // The requests made so far are taken away, so the next Sent() returns only those of the run.
    Sent();
    EXPECT_TRUE(Page().Start.UserClick());
}

void MeasurePageTest::Set(const Field& field, double value) { sim::SetField(sim.converter, field, value); }

std::vector<std::string> MeasurePageTest::Sent()
{
    return sim.TakeRequests();
}

std::string MeasurePageTest::Status() { return WithoutTime(Page().StatusBar2.PanelText(1)); }

std::string MeasurePageTest::Log() const { return ReadFile(cx.monitor.measureLog.Path()); }

}  // namespace qv::test
