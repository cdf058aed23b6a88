// The process-value log's texts: the unit of each display kind by a station's unit system, the
// header of a run, and the line of a round.

#include <gtest/gtest.h>

#include "context.h"
#include "monitor/pv_log.h"
#include "sim_context.h"

namespace qv {
namespace {

class PvLogText : public ::testing::Test {
protected:
    // Offset 5000 selects the English texts. The last test sets it to 0 to get the texts of the
    // other language.
    PvLogText() { ctx.app.gLangOffset = 5000; }

    // Only the station number and the three unit codes are filled in; the rest of the row, such as
    // failed and values, keeps its default.
    static PvStationRow Row(int station, std::int32_t unitSystem, std::int32_t flowUnit, std::int32_t totalUnit)
    {
        PvStationRow row;
        row.station = station;
        row.unitSystem = unitSystem;
        row.flowUnit = flowUnit;
        row.totalUnit = totalUnit;
        return row;
    }

    sim::SimContext sim;
    Context& ctx = sim.ctx;
};

TEST_F(PvLogText, TheUnitOfEachKindFollowsTheStationsUnitSystem)
{
    // Unit system 0 gives the metric names and 1 the inch names; -1 in every code stands for units
    // that were not read.
    const PvStationRow metric = Row(1, 0, 8, 2);
    const PvStationRow inch = Row(2, 1, 6, 2);
    const PvStationRow unread = Row(3, -1, -1, -1);
    const PvStationRow outside = Row(4, 0, 40, 9);  // unit codes beyond the lists
    const char* unknown = "Unit acquisition error";
    struct Case {
        std::int32_t kind;
        const char* metric;
        const char* inch;
        const char* unread;
        const char* outside;
    };
    // Percent and pulse kinds never depend on the codes. An unread station gives the error text
    // only for kinds that need its units. A code past the list gives an empty unit, except for
    // velocity, which follows the unit system alone.
    const Case cases[] = {
        {kPvVelocity, "m/s", "ft/s", unknown, "m/s"},
        {kPvFlowRate, "m3/h", "ft3/s", unknown, ""},
        {kPvFlowPercent, "%", "%", "%", "%"},
        {kPvPlusTotal, "m3", "ft3", unknown, ""},
        {kPvPlusPulse, "PULSE", "PULSE", "PULSE", "PULSE"},
        {kPvMinusTotal, "m3", "ft3", unknown, ""},
        {kPvMinusPulse, "PULSE", "PULSE", "PULSE", "PULSE"},
        {kPvRasInfo, "", "", "", ""},
        {kPvNoKind, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(PvUnitText(ctx, metric, c.kind), c.metric);
        EXPECT_EQ(PvUnitText(ctx, inch, c.kind), c.inch);
        EXPECT_EQ(PvUnitText(ctx, unread, c.kind), c.unread);
        EXPECT_EQ(PvUnitText(ctx, outside, c.kind), c.outside);
    }
    EXPECT_EQ(PvUnitText(ctx, Row(5, 1, 0, 8), kPvPlusTotal), "ACRf");
    // Offset 0 picks the other language's texts for the same kinds.
    ctx.app.gLangOffset = 0;
    EXPECT_EQ(PvUnitText(ctx, metric, kPvPlusPulse), "ﾊﾟﾙｽ");
    EXPECT_EQ(PvUnitText(ctx, unread, kPvVelocity), "単位取得ｴﾗｰ");
}

TEST_F(PvLogText, AHeaderWithoutASecondKindAndALineOfFailedStations)
{
    // There are two stations, and each gets three columns: display 1, display 2 and error.
    PvStationTable table{Row(2, 0, 8, 2), Row(31, 1, 6, 2)};
    // With kPvNoKind as the second kind, its row has only a bare quote and no unit.
    EXPECT_EQ(PvCsvHeader(ctx, table, kPvPlusPulse, kPvNoKind),
              (std::vector<std::string>{"<PV Read>", ",Station No. 2,,,Station No. 31,,,",
                                        ",DISPLAY 1,'+TOTAL PULSE,PULSE,DISPLAY 1,'+TOTAL PULSE,PULSE,",
                                        ",DISPLAY 2,',,DISPLAY 2,',,",
                                        "TIME,DISPLAY 1,DISPLAY 2,ERROR,DISPLAY 1,DISPLAY 2,ERROR,"}));

    const platform::LocalTime time{2012, 11, 5, 14, 3, 27, 0};
    table[0].failed = true;
    table[1].failed = true;
    // A failed station writes the error text in its display 1 column, leaves display 2 empty and
    // puts a bare quote in the error column.
    EXPECT_EQ(PvCsvLine(ctx, time, table, kPvPlusPulse, kPvNoKind),
              "2012/11/05 14:03:27,Communication Error,,',Communication Error,,'");

    table[1].failed = false;
    table[1].values.status = 0x8002;
    table[1].values.minusPulse = -5;
    // A good station shows the RAS text for display 1 and the minus pulse for display 2. Its
    // status word 0x8002 is written as sixteen binary digits after a quote.
    EXPECT_EQ(PvCsvLine(ctx, time, table, kPvRasInfo, kPvMinusPulse),
              "2012/11/05 14:03:27,Communication Error,,',E1:DEVICE ERROR 1,-5,'1000000000000010");
}

}  // namespace
}  // namespace qv
