/*
 * Checks the unit reads and unit-name helpers against a simulated converter. Each case builds a
 * fresh sim::SimContext, seeds holding words or a failure on its converter, and calls the function
 * under test with sim.ctx. It then checks four things: the returned value, the global the read
 * stores into, the requests the converter recorded and the error text left in the link state.
 * Tables and labels are set straight on the context, and the name and clear functions are then
 * checked against them. A fresh context per case keeps request counts and globals from leaking
 * between cases.
 */
#include "desktop/converter_units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/comm_proc.h"
#include "link/unit_proc.h"
#include "shell/main_window.h"
#include "sim_context.h"

namespace qv {
namespace {

using sim::Fault;
using sim::Space;

TEST(UnitReads, ReadOneWordOfTheirStationIntoTheirGlobal)
{
    // `global` returns a reference into the context, so the test can both seed the field and check
    // it. `wire` is the exact last request the read must send for that address.
    struct Case {
        const char* name;
        std::int16_t (*read)(Context&);
        std::uint16_t address;
        std::int16_t& (*global)(Context&);
        const char* wire;
    };
    const Case cases[] = {
        {"ReadUnitSystem", ReadUnitSystem, 256, [](Context& c) -> std::int16_t& { return c.app.gUnitFlag; },
         "00 03 01 00 00 01 84 27"},
        {"ReadRangeKind", ReadRangeKind, 2, [](Context& c) -> std::int16_t& { return c.units.gRangeKind; },
         "00 03 00 02 00 01 24 1B"},
        {"ReadRangeUnit", ReadRangeUnit, 4, [](Context& c) -> std::int16_t& { return c.units.gRangeUnit; },
         "00 03 00 04 00 01 C4 1A"},
        {"ReadTotalUnit", ReadTotalUnit, 64, [](Context& c) -> std::int16_t& { return c.units.gTotalUnit; },
         "00 03 00 40 00 01 84 0F"},
        {"ReadOperationMode", ReadOperationMode, 62, [](Context& c) -> std::int16_t& { return c.units.gOpMode; },
         "00 03 00 3E 00 01 E4 17"},
    };
    for (const Case& c : cases) {
        sim::SimContext sim;
        // The global starts at 1 and the word at 5, so a passing read shows that the global was
        // overwritten by the value read.
        sim.converter.SetWord(Space::Holding, c.address, 5);
        c.global(sim.ctx) = 1;
        EXPECT_EQ(c.read(sim.ctx), 5) << c.name;
        EXPECT_EQ(c.global(sim.ctx), 5) << c.name;
        EXPECT_EQ(sim.LastRequest(), c.wire) << c.name;
        // Exactly one request: a read that succeeds on the first try makes no retry.
        EXPECT_EQ(sim.converter.Requests().size(), 1u) << c.name;

        // A silent converter: -1, the global kept, the reason in gCommErrMsg.
        sim.converter.FailAlways(Fault::Silence());
        // The same context is reused after the success, so the global still holding 5 shows that a
        // failed read leaves it untouched.
        EXPECT_EQ(c.read(sim.ctx), -1) << c.name;
        EXPECT_EQ(c.global(sim.ctx), 5) << c.name;
        EXPECT_EQ(sim.ctx.link.state.gCommErrMsg, kNoResponseError) << c.name;
    }
}

// With the converter silent, the unit-system read sends once, while each other read sends four
// times: one try plus the three retries a default SimContext allows.
TEST(UnitReads, UnitSystemIsReadOnceOtherUnitsWithRetries)
{
    struct Case { std::int16_t (*read)(Context&); std::size_t tries; };
    for (const Case c : {Case{ReadUnitSystem, 1}, Case{ReadRangeKind, 4}, Case{ReadRangeUnit, 4},
                         Case{ReadTotalUnit, 4}, Case{ReadOperationMode, 4}}) {
        sim::SimContext sim;  // three retries
        sim.converter.FailAlways(Fault::Silence());
        c.read(sim.ctx);
        EXPECT_EQ(sim.converter.Requests().size(), c.tries);
    }
}

// A total-unit word of 8 becomes 0, both returned and stored, under unit flag 0. Under flags 1 and
// 2 it stays 8, so flag 2 is handled like flag 1 here.
TEST(UnitReads, TotalUnit8IsMetricOnlyUnderInch)
{
    struct Case { std::int16_t unitFlag; std::int16_t expected; };
    for (const Case c : {Case{0, 0}, Case{1, 8}, Case{2, 8}}) {
        sim::SimContext sim;
        sim.converter.SetWord(Space::Holding, 64, 8);
        sim.ctx.app.gUnitFlag = c.unitFlag;
        EXPECT_EQ(ReadTotalUnit(sim.ctx), c.expected);
        EXPECT_EQ(sim.ctx.units.gTotalUnit, c.expected);
    }
}

// The global is preset to 3 so that any write shows. Range unit 17 is kept and 18 is not, matching
// the 18 flow names. A metric total unit of 7 is kept and 9 is not; an inch total unit of 8 is
// kept and 9 is not. 0xFFFE is returned as -2 and not kept.
TEST(UnitReads, AUnitOutsideItsTableIsReturnedButNotKept)
{
    struct Case { std::int16_t (*read)(Context&); std::uint16_t address; std::int16_t unitFlag; std::uint16_t word; bool kept; };
    const Case cases[] = {
        {ReadRangeUnit, 4, 0, 17, true},  {ReadRangeUnit, 4, 0, 18, false},  {ReadRangeUnit, 4, 1, 0xFFFE, false},
        {ReadTotalUnit, 64, 0, 7, true},  {ReadTotalUnit, 64, 0, 9, false},  {ReadTotalUnit, 64, 1, 8, true},
        {ReadTotalUnit, 64, 1, 9, false},
    };
    for (const Case& c : cases) {
        sim::SimContext sim;
        sim.ctx.app.gUnitFlag = c.unitFlag;
        sim.ctx.units.gRangeUnit = sim.ctx.units.gTotalUnit = 3;
        sim.converter.SetWord(Space::Holding, c.address, c.word);
        EXPECT_EQ(c.read(sim.ctx), static_cast<std::int16_t>(c.word)) << c.word;
        // Address 4 is the range-unit word; the other address in the table, 64, is the total unit.
        const std::int16_t kept = c.address == 4 ? sim.ctx.units.gRangeUnit : sim.ctx.units.gTotalUnit;
        EXPECT_EQ(kept, c.kept ? static_cast<std::int16_t>(c.word) : 3) << c.word;
    }
}

// Range kind 0 with range unit 8 gives the velocity unit (m/s or ft/s), and range kind 1 gives
// flow-table entry 8. Total unit 8 has a name only in the nine-entry inch table. Range unit 18 is
// past the flow table and gives "".
TEST(UnitNames, TheRangeUnitIsTheVelocityUnitOrTheFlowRateUnitByTheRangeKind)
{
    struct Case { std::int16_t unitFlag, rangeKind, rangeUnit, totalUnit; const char* range; const char* total; };
    const Case cases[] = {
        {0, 0, 8, 2, "m/s", "m3"},  {1, 0, 8, 2, "ft/s", "ft3"}, {0, 1, 8, 8, "m3/h", ""},
        {1, 1, 15, 8, "BBL/d", "ACRf"}, {1, 1, 18, 2, "", "ft3"},
    };
    for (const Case& c : cases) {
        sim::SimContext sim;
        Context& ctx = sim.ctx;
        ctx.app.gUnitFlag = c.unitFlag;
        // The name functions read the tables held in the context, so the tables are built first
        // for the unit system of the case.
        SetFlowUnitTable(ctx, c.unitFlag);
        SetTotalUnitTable(ctx, c.unitFlag);
        ctx.units.gRangeKind = c.rangeKind;
        ctx.units.gRangeUnit = c.rangeUnit;
        ctx.units.gTotalUnit = c.totalUnit;
        EXPECT_EQ(RangeUnitName(ctx), c.range);
        EXPECT_EQ(TotalUnitName(ctx), c.total);
    }
}

// A unit system of 2 is returned and stored as read; nothing clamps it to 0 or 1.
TEST(UnitReads, UnitSystemOtherThanZeroOrOneIsKept)
{
    sim::SimContext sim;
    sim.converter.SetWord(Space::Holding, 256, 2);
    EXPECT_EQ(ReadUnitSystem(sim.ctx), 2);
    EXPECT_EQ(sim.ctx.app.gUnitFlag, 2);
}

// The St variants take the link and an explicit station number and only return the word. The three
// globals keep their initial values (0 for the unit system, 0 for both units).
TEST(UnitReads, StationVariantsStoreNothing)
{
    sim::SimContext sim;
    sim.converter.SetStation(5);
    sim.converter.SetWord(Space::Holding, 256, 1);
    sim.converter.SetWord(Space::Holding, 4, 17);
    sim.converter.SetWord(Space::Holding, 64, 8);
    sim.ctx.app.gUnitFlag = 0;
    EXPECT_EQ(ReadUnitSystemSt(sim.ctx.link, 5), 1);
    EXPECT_EQ(ReadRangeUnitSt(sim.ctx.link, 5), 17);
    EXPECT_EQ(ReadTotalUnitSt(sim.ctx.link, 5), 8);
    EXPECT_EQ(sim.ctx.app.gUnitFlag, 0);
    EXPECT_EQ(sim.ctx.units.gRangeUnit, 0);
    EXPECT_EQ(sim.ctx.units.gTotalUnit, 0);
}

TEST(UnitReads, UnusableStationFailsWithoutSending)
{
    // Empty, non-numeric, trailing junk, 256 and -1 are each rejected before anything is sent. The
    // read returns -1 with kStationNoError and leaves the range unit at 3.
    for (const char* station : {"", "ab", "1x", "256", "-1"}) {
        sim::SimContext sim;
        sim.ctx.link.state.gStationNo = station;
        sim.ctx.units.gRangeUnit = 3;
        EXPECT_EQ(ReadRangeUnit(sim.ctx), -1) << station;
        EXPECT_EQ(sim.ctx.units.gRangeUnit, 3) << station;
        EXPECT_EQ(sim.ctx.link.state.gCommErrMsg, kStationNoError) << station;
        EXPECT_TRUE(sim.converter.Requests().empty()) << station;
    }
}

// The metric flow table has 18 names. Unit system 2 gives the inch flow names, and -1 gives the
// inch length names. Entries 12 to 17 are the same barrel units in both systems. Building the
// metric total table again goes back to 8 names.
TEST(UnitTables, FollowTheUnitSystem)
{
    sim::SimContext sim;
    Context& ctx = sim.ctx;
    SetFlowUnitTable(ctx, 0);
    SetTotalUnitTable(ctx, 0);
    SetLengthUnitTable(ctx, 0);
    EXPECT_EQ(ctx.units.gFlowUnitNames.size(), 18u);
    EXPECT_EQ(ctx.units.gFlowUnitNames[8], "m3/h");
    EXPECT_EQ(ctx.units.gTotalUnitNames, (std::vector<std::string>{"mL", "L", "m3", "km3", "Mm3", "mBBL", "BBL", "kBBL"}));
    EXPECT_EQ(ctx.units.gLengthUnitNames, (std::vector<std::string>{"mm", "m/s", "E-6m2/s", "Vpp"}));
    const auto metricFlow = ctx.units.gFlowUnitNames;

    SetFlowUnitTable(ctx, 2);
    SetTotalUnitTable(ctx, 1);
    SetLengthUnitTable(ctx, -1);
    EXPECT_EQ(ctx.units.gFlowUnitNames[0], "gal/s");
    EXPECT_EQ(ctx.units.gFlowUnitNames[11], "Mft3/d");
    for (std::size_t i = 12; i < 18; ++i) EXPECT_EQ(ctx.units.gFlowUnitNames[i], metricFlow[i]);
    EXPECT_EQ(ctx.units.gTotalUnitNames,
              (std::vector<std::string>{"gal", "kgal", "ft3", "kft3", "Mft3", "mBBL", "BBL", "kBBL", "ACRf"}));
    EXPECT_EQ(ctx.units.gLengthUnitNames, (std::vector<std::string>{"inch", "ft/s", "E-6ft2/s", "Vpp"}));

    SetTotalUnitTable(ctx, 0);
    EXPECT_EQ(ctx.units.gTotalUnitNames.size(), 8u);
    // UnitName gives "" for an index past the end, a negative index or an empty table.
    EXPECT_EQ(UnitName(ctx.units.gTotalUnitNames, 8), "");
    EXPECT_EQ(UnitName(ctx.units.gTotalUnitNames, 7), "kBBL");
    EXPECT_EQ(UnitName(ctx.units.gFlowUnitNames, -1), "");
    EXPECT_EQ(UnitName(ctx.units.gFlowUnitNames, 18), "");
    EXPECT_EQ(UnitName({}, 0), "");
}

// Every caption starts as "[x]". Each Clear function must empty exactly its own group: range
// captions with the flow-switch units, total captions with the total-switch units, or the process
// length units. ZeroData is no unit caption and survives all three.
TEST(UnitLabels, ClearingEmptiesOnlyTheCaptionsOfThatUnit)
{
    sim::SimContext sim;
    Context& c = sim.ctx;
    for (std::string* s : {&c.gRangeStore.FullScale1Unit, &c.gRangeStore.FullScale2Unit, &c.gRangeStore.RateLimitUnit,
                           &c.gRangeStore.LowFlowOutputCutUnit, &c.gRangeStore.ZeroUnit,
                           &c.gStatusStore.Do1FlowSwHighUnit, &c.gStatusStore.Do1FlowSwLowUnit,
                           &c.gStatusStore.Do2FlowSwHighUnit, &c.gStatusStore.Do2FlowSwLowUnit,
                           &c.gTotalStore.TotalRateUnit, &c.gTotalStore.FTotalPresetUnit,
                           &c.gStatusStore.Do1TotalSwUnit, &c.gStatusStore.Do2TotalSwUnit,
                           &c.gProcessStore.SensorSpacingUnit, &c.gProcessStore.OuterDiameterUnit,
                           &c.gProcessStore.PipeSVUnit, &c.gProcessStore.WallThicknessUnit,
                           &c.gProcessStore.LiningSVUnit, &c.gProcessStore.LiningThicknessUnit,
                           &c.gProcessStore.FluidSVUnit, &c.gProcessStore.ViscosityUnit, &c.gRangeStore.ZeroData})
        *s = "[x]";

    ClearRangeUnitLabels(c);
    for (const std::string* s : {&c.gRangeStore.FullScale1Unit, &c.gRangeStore.FullScale2Unit,
                                 &c.gRangeStore.RateLimitUnit, &c.gRangeStore.LowFlowOutputCutUnit,
                                 &c.gRangeStore.ZeroUnit, &c.gStatusStore.Do1FlowSwHighUnit,
                                 &c.gStatusStore.Do1FlowSwLowUnit, &c.gStatusStore.Do2FlowSwHighUnit,
                                 &c.gStatusStore.Do2FlowSwLowUnit})
        EXPECT_EQ(*s, "");
    EXPECT_EQ(c.gTotalStore.TotalRateUnit, "[x]");
    EXPECT_EQ(c.gProcessStore.ViscosityUnit, "[x]");

    ClearTotalUnitLabels(c);
    for (const std::string* s : {&c.gTotalStore.TotalRateUnit, &c.gTotalStore.FTotalPresetUnit,
                                 &c.gStatusStore.Do1TotalSwUnit, &c.gStatusStore.Do2TotalSwUnit})
        EXPECT_EQ(*s, "");
    EXPECT_EQ(c.gProcessStore.SensorSpacingUnit, "[x]");

    ClearLengthUnitLabels(c);
    for (const std::string* s : {&c.gProcessStore.SensorSpacingUnit, &c.gProcessStore.OuterDiameterUnit,
                                 &c.gProcessStore.PipeSVUnit, &c.gProcessStore.WallThicknessUnit,
                                 &c.gProcessStore.LiningSVUnit, &c.gProcessStore.LiningThicknessUnit,
                                 &c.gProcessStore.FluidSVUnit, &c.gProcessStore.ViscosityUnit})
        EXPECT_EQ(*s, "");
    EXPECT_EQ(c.gRangeStore.ZeroData, "[x]");
}

// With gLangOffset 5000 (English), panel 3 shows "METRIC" for word 0 and "ENGLISH" for 1. It keeps
// its old text for 2, for 0xFFFF (read as -1) and when the converter is silent.
TEST(UnitReads, UnitSystemShowsInStatusPanelThreeOnlyForMetricAndInch)
{
    struct Case {
        std::int16_t word;  // -2: the converter is silent
        const char* panel;
    };
    for (const Case c : {Case{0, "METRIC"}, Case{1, "ENGLISH"}, Case{2, "before"}, Case{-1, "before"},
                         Case{-2, "before"}}) {
        sim::SimContext sim;
        sim.ctx.app.gLangOffset = 5000;
        auto& bar = sim.ctx.forms.Get<MDIForm1>().StatusBar1;
        bar.SetPanelText(3, "before");
        if (c.word == -2)
            sim.converter.FailAlways(Fault::Silence());
        else
            sim.converter.SetWord(Space::Holding, 256, static_cast<std::uint16_t>(c.word));
        ReadUnitSystem(sim.ctx);
        EXPECT_EQ(bar.PanelText(3), c.panel) << c.word;
    }
}

}  // namespace
}  // namespace qv
