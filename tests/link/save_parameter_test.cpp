#include "link/save_parameter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "link/comm_port.h"
#include "link/comm_proc.h"
#include "sim_link.h"

namespace qv {
namespace {

using sim::StoreCommand;

constexpr const char* kStatusRead = "00 03 01 50 00 01 84 36";
constexpr const char* kCommand = "00 06 01 50 00 01 48 36";

// The requests the converter saw: R for a status read, W for a command.
std::string Steps(const sim::SimLink& sim)
{
    std::string steps;
    for (const auto& frame : sim.converter.Requests()) {
        const std::string hex = sim::HexBytes(frame);
        steps += hex == kStatusRead ? "R" : hex == kCommand ? "W" : "?";
    }
    return steps;
}

// The port failures the sequence reported to its caller.
struct PortReports {
    std::vector<StoreStep> steps;
    StorePortFailure Report()
    {
        return [this](StoreStep step) { steps.push_back(step); };
    }
};

TEST(SaveParameterExec, WaitsForIdleCommandsOnceAndPollsForTheEnd)
{
    struct Case {
        const char* name;
        std::function<void(StoreCommand&)> quirk;
        std::string steps;
        bool stored;
        int stores;  // commands the converter carried out
    };
    const Case cases[] = {
        // Stored by the time of the first poll.
        {"quick", [](StoreCommand& s) { s.storingMs = 100; }, "RWR", true, 1},
        // Still storing at the first polls, done at a later one.
        {"slow", [](StoreCommand& s) { s.storingMs = 300; }, "RWRRR", true, 1},
        // Busy from the start: five reads, never a command.
        {"busy before", [](StoreCommand& s) { s.busyUntil = StoreCommand::kNever; }, "RRRRR", false, 0},
        // Took the command and never finishes: no second command.
        {"never done", [](StoreCommand& s) { s.storingMs = StoreCommand::kNever; }, "RWRRRRR", false, 1},
        // Answers the command with 0: five rounds.
        {"echoes 0", [](StoreCommand& s) { s.echoesZero = true; }, "RWRWRWRWRW", false, 0},
    };
    for (const Case& c : cases) {
        sim::SimLink sim;
        PortReports reports;
        c.quirk(*sim.behaviours.store);
        EXPECT_EQ(SaveParameterExec(sim.link, reports.Report()), c.stored) << c.name;
        EXPECT_EQ(Steps(sim), c.steps) << c.name;
        EXPECT_EQ(sim.behaviours.store->commands, c.stores) << c.name;
        // 200 ms after every command, without running events.
        EXPECT_EQ(sim.loop.SleptMs(), 200u * static_cast<unsigned>(std::ranges::count(c.steps, 'W'))) << c.name;
        EXPECT_TRUE(reports.steps.empty()) << c.name;
        EXPECT_EQ(sim.link.state.gCommErrMsg, "") << c.name;
    }
}

TEST(SaveParameterExec, EveryStepIsOneTryWhateverTheRetries)
{
    sim::SimLink sim;
    sim.link.state.gRetryNo = 5;
    sim.converter.FailAlways(sim::Fault::Silence());
    PortReports reports;
    EXPECT_FALSE(SaveParameterExec(sim.link, reports.Report()));
    EXPECT_EQ(Steps(sim), "RRRRR");
    EXPECT_EQ(sim.link.state.gCommErrMsg, kNoResponseError);

    // A command lost on the line counts as an attempt; the next one is stored.
    sim::SimLink lost;
    lost.behaviours.store->storingMs = 100;
    lost.converter.FailNext({}, 1);  // the first status read goes through
    lost.converter.FailNext(sim::Fault::Silence(), 1);
    EXPECT_TRUE(SaveParameterExec(lost.link, reports.Report()));
    EXPECT_EQ(Steps(lost), "RWRWR");
    EXPECT_EQ(lost.behaviours.store->commands, 1);
}

TEST(SaveParameterExec, StationTextThatNamesNoStationSendsNothing)
{
    sim::SimLink sim;
    sim.link.state.gStationNo = "1x";
    PortReports reports;
    EXPECT_FALSE(SaveParameterExec(sim.link, reports.Report()));
    EXPECT_TRUE(sim.converter.Requests().empty());
    EXPECT_EQ(sim.link.state.gCommErrMsg, kStationNoError);
}

TEST(SaveParameterExec, APortThatWillNotOpenIsReportedToTheCallerAndNothingIsSent)
{
    sim::SimLink sim;
    sim.port.SetPortOpen(false);
    sim.port.FailOpen(platform::kSerialOpenFailed);
    PortReports reports;
    EXPECT_FALSE(SaveParameterExec(sim.link, reports.Report()));
    EXPECT_EQ(reports.steps, std::vector<StoreStep>{StoreStep::Start});
    EXPECT_TRUE(sim.converter.Requests().empty());

    // The command's own open reports its own step.
    EXPECT_FALSE(WriteSaveCommand(sim.link, reports.Report()));
    EXPECT_EQ(reports.steps, (std::vector<StoreStep>{StoreStep::Start, StoreStep::Command}));
    EXPECT_TRUE(sim.converter.Requests().empty());
}

TEST(PortNumber, WholeNumbersOfThePortText)
{
    struct Case { const char* text; int number; };
    for (const Case c : {Case{"1", 1}, Case{"10", 10}, Case{" 3 ", 3}, Case{"0", 0}, Case{"", 0}, Case{"1x", 0},
                         Case{"COM3", 0}, Case{"40000", 0}, Case{"-2", -2}})
        EXPECT_EQ(PortNumber(c.text), c.number) << c.text;
}

}  // namespace
}  // namespace qv
