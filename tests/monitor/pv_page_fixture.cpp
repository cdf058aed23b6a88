/*
 * Builds the rig for the process-value page. The constructor chooses an RS-485 line and the
 * English main window, then gives each of stations 1, 2, 5 and 7 still live values scaled by its
 * number, plus a hook that records every instant-value read into polls. Open must come before the
 * other helpers, because Page dereferences the loaded page without a check. StartRun chains Tick,
 * the two list choices, the cycle, ChooseLog and a Sent call that empties the request record, so
 * the frames read afterwards are the run's alone.
 */
#include "pv_page_fixture.h"

#include "block_values.h"
#include "link/blocks/instant_value_block.h"
#include "support/page_rig.h"

namespace qv::test {

PvPageTest::PvPageTest() : main(sim.ctx.forms.Get<MDIForm1>())
{
    cx.link.state.gTransMethod = "RS485";  // before the main window shows its PV button
    cx.link.state.gStationNo = "01";
    ShowMainWindowInEnglish(cx);
    namespace B = InstantValueBlock;
    for (const std::uint8_t station : {1, 2, 5, 7}) {
        sim::StationBus::Station& s = sim.bus.At(station);
        s.behaviours.live->moving = false;
        // Scaling by station number means station 5 reads velocity 5.25, flow 50 and plus total
        // 5000.125, so a value shows which station answered.
        Set(station, B::VELOCITY, station + 0.25);
        Set(station, B::FLOW_RATE, 10.0 * station);
        Set(station, B::FLOW_PERCENT, station + 0.5);
        Set(station, B::PLUS_TOTAL, 1000.0 * station + 0.125);
        Set(station, B::MINUS_TOTAL, -station);
        Set(station, B::PLUS_PULSE, 100 * station);
        Set(station, B::MINUS_PULSE, station);
        // The hook records the station and its converter's time on every read of the instant-value
        // block, then returns std::nullopt.
        s.converter.OnRead(sim::Space::Input, B::kBlock.start, 2u * B::kBlock.words,
                           [this, station](sim::Converter& c, sim::Space, std::uint16_t, std::uint32_t)
                               -> std::optional<std::uint8_t> {
                               polls.emplace_back(station, c.NowMs());
                               return std::nullopt;
                           });
    }
}

Form12& PvPageTest::Open()
{
    // Clicking the main window's PV button loads the page.
    EXPECT_TRUE(main.Command14.UserClick());
    return Page();
}

void PvPageTest::Tick(std::initializer_list<int> stations)
{
    // Station numbers count from 1 and the boxes from 0.
    for (const int station : stations) EXPECT_TRUE(Page().chkStationNo[station - 1].UserClick());
}

void PvPageTest::ChooseLog(const std::string& name)
{
    cx.script.AnswerFile(dir.File(name));
    EXPECT_TRUE(Page().cmdSaveCSV.UserClick());
}

void PvPageTest::StartRun(std::initializer_list<int> stations, int kind1, int kind2, const std::string& cycle)
{
    Form12& page = Page();
    Tick(stations);
    // A negative kind leaves that list untouched.
    if (kind1 >= 0) {
        EXPECT_TRUE(page.cmbDisp1.UserChoose(kind1));
    }
    if (kind2 >= 0) {
        EXPECT_TRUE(page.cmbDisp2.UserChoose(kind2));
    }
    EXPECT_TRUE(page.txtCycle.UserReplaceText(cycle));
    ChooseLog();
    Sent();
    EXPECT_TRUE(page.cmdStart.UserClick());
}

void PvPageTest::Set(int station, const Field& field, double value) { sim::SetField(Station(station), field, value); }

std::vector<std::string> PvPageTest::Sent()
{
    std::vector<std::string> sent;
    // The last two bytes of each frame, the CRC, are cut off before the frame is written as hex.
    for (const auto& frame : sim.bus.Requests()) sent.push_back(sim::HexBytes(std::span(frame).first(frame.size() - 2)));
    sim.bus.ClearRequests();
    return sent;
}

std::string PvPageTest::Status() { return WithoutTime(Page().StatusBar2.PanelText(1)); }

std::string PvPageTest::Log() const { return ReadFile(cx.monitor.pvLog.Path()); }

}  // namespace qv::test
