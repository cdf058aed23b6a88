/*
 * Checks the unit reads addressed to an explicit station, the metric rule on total unit 8, and how
 * StationByte reads station text. The station reads try only once, so a silent station costs a
 * single request.
 */
#include "link/unit_proc.h"

#include <gtest/gtest.h>

#include "link/comm_proc.h"
#include "link/station_no.h"
#include "sim_link.h"

namespace qv {
namespace {

using sim::Space;

TEST(UnitReads, StationVariantsAddressTheirStation)
{
    sim::SimLink sim;
    // The simulated converter answers only station 5, and each frame below starts with 05.
    sim.converter.SetStation(5);
    sim.converter.SetWord(Space::Holding, 256, 1);
    sim.converter.SetWord(Space::Holding, 4, 17);
    sim.converter.SetWord(Space::Holding, 64, 8);

    EXPECT_EQ(ReadUnitSystemSt(sim.link, 5), 1);
    EXPECT_EQ(sim.LastRequest(), "05 03 01 00 00 01 84 72");
    EXPECT_EQ(ReadRangeUnitSt(sim.link, 5), 17);
    EXPECT_EQ(sim.LastRequest(), "05 03 00 04 00 01 C4 4F");
    EXPECT_EQ(ReadTotalUnitSt(sim.link, 5), 8);  // no metric correction here
    EXPECT_EQ(sim.LastRequest(), "05 03 00 40 00 01 84 5A");

    // Another station is silent; the station reads try once.
    sim.converter.ClearRequests();
    // Station 31 goes out as 1F. Nobody answers it, so the read gives -1 after one request.
    EXPECT_EQ(ReadTotalUnitSt(sim.link, 31), -1);
    EXPECT_EQ(sim.converter.Requests().size(), 1u);
    EXPECT_EQ(sim.LastRequest(), "1F 03 00 40 00 01 86 60");
}

TEST(UnitReads, AStationOutsideTheLineFailsWithoutSending)
{
    sim::SimLink sim;
    EXPECT_EQ(ReadUnitSystemSt(sim.link, 256), -1);
    EXPECT_EQ(sim.link.state.gCommErrMsg, kStationNoError);
    EXPECT_TRUE(sim.converter.Requests().empty());
}

TEST(UnitNames, MetricHasNoTotalUnit8)
{
    // With unit system 0, total unit 8 becomes 0; with unit system 1 it is kept. This matches the
    // metric count of 8 against 9.
    EXPECT_EQ(MetricTotalUnitRule(0, 8), 0);
    EXPECT_EQ(MetricTotalUnitRule(1, 8), 8);
    EXPECT_EQ(TotalUnitCount(0), 8);
    EXPECT_EQ(TotalUnitCount(2), 9);
}

TEST(StationByte, WholeNumbersFrom0To255)
{
    struct Case { const char* text; int expected; };  // -1: no station
    // Leading zeros, outer spaces and a plus sign are accepted. A sign of minus, a decimal point,
    // values from 256 up, and digits past the range of int are all refused.
    for (const Case c : {Case{"00", 0}, Case{"07", 7}, Case{"31", 31}, Case{" 12 ", 12}, Case{"255", 255},
                         Case{"+5", 5}, Case{"256", -1}, Case{"", -1}, Case{"1x", -1}, Case{"-1", -1}, Case{"1.0", -1},
                         Case{"99999999999", -1}}) {
        const auto station = StationByte(c.text);
        EXPECT_EQ(station ? *station : -1, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace qv
