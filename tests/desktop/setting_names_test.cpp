/*
 * Checks GetSettingName and GetErrorBitName. EnglishKinds holds one KindNames row per kind and per
 * condition that changes its list: edition, unit system or operating mode. The first test loads
 * each row's condition into the context with English selected, then checks every index and several
 * out-of-range values. The other tests switch language between calls, cover kinds with no table
 * and the four-digit number of kind 35, and name the error bits of a 16-bit word by position.
 */
#include "desktop/setting_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_context.h"

namespace qv {
namespace {

// Every name of every kind in the English interface. Values 0 .. names.size() - 1 are named
// as listed; the next value and every negative value have no name.
struct KindNames {
    // The defaults (edition "R713", unit flag 0, operating mode 0) are the condition used by kinds
    // that do not depend on them.
    std::int16_t kind;
    std::vector<std::string> names;
    const char* edition = "R713";
    std::int16_t unitFlag = 0;
    std::int16_t opMode = 0;
};

// The flow lists agree from index 12 on (the barrel units) and differ only in entries 0 to 11.
const std::vector<std::string> kFlowMetric = {"L/s",   "L/min", "L/h",    "L/d",   "kL/d",    "ML/d",
                                              "m3/s",  "m3/min", "m3/h",  "m3/d",  "km3/d",   "Mm3/d",
                                              "BBL/s", "BBL/min", "BBL/h", "BBL/d", "kBBL/d", "MBBL/d"};
const std::vector<std::string> kFlowInch = {"gal/s", "gal/min", "gal/h",  "gal/d", "kgal/d",  "Mgal/d",
                                            "ft3/s", "ft3/min", "ft3/h",  "ft3/d", "kft3/d",  "Mft3/d",
                                            "BBL/s", "BBL/min", "BBL/h",  "BBL/d", "kBBL/d",  "MBBL/d"};
const std::vector<std::string> kTotalMetric = {"mL", "L", "m3", "km3", "Mm3", "mBBL", "BBL", "kBBL"};
// The inch total list has a ninth name, "ACRf", and the metric list stops at eight.
const std::vector<std::string> kTotalInch = {"gal", "kgal", "ft3", "kft3", "Mft3", "mBBL", "BBL", "kBBL", "ACRf"};
const std::vector<std::string> kSensorOther = {"RESERVE",
                                               "RESERVE",
                                               "WMRA/WMRG",
                                               "WKT_12/WKT_22",
                                               "WMRC",
                                               "WGN_32/WBP12",
                                               "WGN_31/41,WKT_31/41,WBP11/41",
                                               "WMRE/WGN_50/WBP50",
                                               "WMRF/WGN_51/WBP51",
                                               "WDH12/WLC12",
                                               "WMRD/WDH22/WLC22",
                                               "WMRH/WDH32/WLC32"};

// Returns a copy with one name appended. It is used for kind 33, whose list repeats "mL" at index
// 8.
std::vector<std::string> Plus(std::vector<std::string> names, const std::string& more)
{
    names.push_back(more);
    return names;
}

const std::vector<KindNames>& EnglishKinds()
{
    // Kind 6 has its own list under edition R502; R713, R924 and an empty edition share
    // kSensorOther. Kinds 7 and 11 follow the unit flag, with 2 naming like 1. Kind 24 under mode
    // 1 has six names starting at "4"; under modes 0 and 2, index 0 is an empty name and the list
    // runs to 256.
    static const std::vector<KindNames> kinds = {
        {1, {"CARBON STEEL", "STAINLESS STEEL", "PVC", "COPPER", "CAST IRON", "ALUMINUM", "FRP", "DUCTILE IRON",
             "PEEK", "PVDF", "ACRYLIC", "PP", "PIPE S.V."}},
        {2, {"NO LINING", "TAR EPOXY", "MORTAR", "RUBBER", "TEFLON", "PYREX GLASS", "PVC", "LINING S.V."}},
        {3, {"WATER", "SEAWATER", "DIST. WATER", "AMMONIA", "ALCOHOL", "BENZENE", "BROMIDE", "ETHANOL", "GLYCOL",
             "KEROSENE", "MILK", "METHANOL", "TOLUOL", "LUBE OIL", "FUEL OIL", "PETROL", "REFRIGERANT R410",
             "FLUID S.V."}},
        {4, {"V METHOD", "Z METHOD", "W METHOD", "WW METHOD"}},
        {5, {"20", "40", "80", "160"}},
        {6, {"RESERVE", "RESERVE", "TQ6K", "TQ6L", "RTQ5O", "TQ4K", "TQ4L", "TQ4M", "RTQ5N", "RTQ5K", "TQ5K", "TQ5L"},
         "R502"},
        {6, kSensorOther, "R713"},
        {6, kSensorOther, "R924"},
        {6, kSensorOther, ""},
        {7, kFlowMetric, "R713", 0},
        {7, kFlowInch, "R713", 1},
        {7, kFlowInch, "R713", 2},
        {8, {"SINGLE", "AUTO 2", "BI-DIR", "BI-DIR AUTO 2"}},
        {9, {"NOT USED", "HOLD", "UPPER", "LOWER", "ZERO"}},
        {10, {"START", "STOP", "TOTAL RESET"}},
        {11, kTotalMetric, "R713", 0},  // 8 has no metric name here
        {11, kTotalInch, "R713", 1},
        {12, {"5.0", "10.0", "50.0", "100.0", "200.0", "500.0", "1000.0"}},
        {13, {"HOLD", "NOT USED"}},
        {14, {"NOT USED", "'+TOTAL PULSE", "'-TOTAL PULSE", "FULL SCALE 2", "ALARM", "FLOW SWITCH", "TOTAL SWITCH ",
              "AO RANGE OVER", "PULSE RANGE OVER", "-:FLOW DIRECTION"}},
        {15, {"ALL", "HARDWARE FAULT", "PROCESS ERROR"}},
        {16, {"ACTIVE ON", "ACTIVE OFF"}},
        {17, {"NOT USED", "TOTAL RESET", "ZERO ADJUSTMENT"}},
        {18, {"VELOCITY", "FLOW RATE", "FLOW RATE(%)", "'+TOTAL(ACTUAL)", "'+TOTAL PULSE", "'-TOTAL(ACTUAL)",
              "'-TOTAL PULSE"}},
        {19, {"*.******", "**.*****", "***.****", "****.***", "*****.**", "******.*", "*******."}},
        {20, {"ENGLISH", "JAPANESE", "GERMAN", "FRENCH", "SPANISH"}},
        {21, {"METRIC", "ENGLISH"}},
        {22, {"STANDARD", "MIDDLE CLASS"}},
        {23, {"BURST 1", "BURST 2", "BURST 3", "BURST 4", "BURST 5", "CHIRP 4", "CHIRP 8", "RESERVE"}},
        {24, {"4", "8", "16", "32", "64", "128"}, "R713", 0, 1},
        {24, {"", "8", "16", "32", "64", "128", "256"}, "R713", 0, 0},
        {24, {"", "8", "16", "32", "64", "128", "256"}, "R713", 0, 2},
        {25, {"METHOD 1", "METHOD 2", "METHOD 3"}},
        {26, {"0.125V(1024)", "0.25V (2048)", "0.375V(3072)", "0.5V  (4096)"}},
        {27, {"AUTO", "MANUAL"}},
        {28, {"FLOW SW HIGH", "FLOW SW LOW"}},
        {29, {"NORMAL", "HIGH SPEED"}},
        {30, {"VELOCITY", "FLOW RATE", "FLOW RATE(%)", "+TOTAL(ACTUAL)", "+TOTAL PULSE", "-TOTAL(ACTUAL)",
              "-TOTAL PULSE", "RAS INFO."}},
        // The fixed unit columns ignore the unit system.
        {31, kFlowMetric, "R713", 1},
        {32, kFlowInch, "R713", 0},
        {33, Plus(kTotalMetric, "mL"), "R713", 1},
        {34, kTotalInch, "R713", 0},
    };
    return kinds;
}

TEST(GetSettingName, NamesEveryValueOfEveryKindInEnglish)
{
    sim::SimContext sim;
    Context& ctx = sim.ctx;
    ctx.app.gLangOffset = 5000;
    for (const KindNames& k : EnglishKinds()) {
        ctx.app.gEdition = k.edition;
        ctx.app.gUnitFlag = k.unitFlag;
        ctx.units.gOpMode = k.opMode;
        // Every index from 0 to count - 1 must give its listed name.
        const auto count = static_cast<std::int32_t>(k.names.size());
        for (std::int32_t v = 0; v < count; ++v)
            EXPECT_EQ(GetSettingName(ctx, k.kind, v), k.names[static_cast<std::size_t>(v)])
                << "kind " << k.kind << " value " << v << " edition " << k.edition << " unit " << k.unitFlag
                << " mode " << k.opMode;
        // Past the end and negative values give "". For example, kind 21 has two names, so value 2
        // gives "".
        for (std::int32_t v : {count, -1, 1 << 30, INT32_MIN})
            EXPECT_EQ(GetSettingName(ctx, k.kind, v), "") << "kind " << k.kind << " value " << v;
    }
}

// The same context is reused while gLangOffset flips between 0 (Japanese) and 5000 (English), so
// the language is read at each call. Fixed texts such as sensor and flow-unit names are the same
// in both.
TEST(GetSettingName, FollowsTheInterfaceLanguageAtEveryCall)
{
    sim::SimContext sim;
    Context& ctx = sim.ctx;
    struct Case { std::int16_t kind; std::int32_t value; const char* japanese; const char* english; };
    const Case cases[] = {
        {1, 0, "炭素鋼", "CARBON STEEL"},
        {14, 1, "'+積算ﾊﾟﾙｽ", "'+TOTAL PULSE"},
        {18, 3, "'+積算(実流量)", "'+TOTAL(ACTUAL)"},
        {30, 4, "+積算ﾊﾟﾙｽ", "+TOTAL PULSE"},
        {21, 0, "ﾒｰﾄﾙ", "METRIC"},
        {6, 2, "WMRA/WMRG", "WMRA/WMRG"},  // fixed texts are the same in both
        {7, 0, "L/s", "L/s"},
    };
    for (const Case& c : cases) {
        ctx.app.gLangOffset = 0;
        EXPECT_EQ(GetSettingName(ctx, c.kind, c.value), c.japanese) << c.kind << "/" << c.value;
        ctx.app.gLangOffset = 5000;
        EXPECT_EQ(GetSettingName(ctx, c.kind, c.value), c.english) << c.kind << "/" << c.value;
    }
}

TEST(GetSettingName, KindsWithoutTableAndTheFourDigitNumber)
{
    sim::SimContext sim;
    // Kinds 0, 36, -1 and 32767 have no table, so every value gives "".
    for (std::int16_t kind : {0, 36, -1, 32767})
        for (std::int32_t value : {0, 1, 7})
            EXPECT_EQ(GetSettingName(sim.ctx, kind, value), "") << kind;

    struct Case { std::int32_t value; const char* text; };
    // Kind 35 zero-pads the value to at least four digits, with the sign before the padding: 7
    // gives "0007", -7 gives "-0007", and 98765 and INT32_MIN are written whole.
    for (const Case c : {Case{7, "0007"}, Case{0, "0000"}, Case{1234, "1234"}, Case{98765, "98765"},
                         Case{-7, "-0007"}, Case{-12345, "-12345"}, Case{INT32_MIN, "-2147483648"}})
        EXPECT_EQ(GetSettingName(sim.ctx, 35, c.value), c.text) << c.value;
}

// Position 0 is the most significant bit of the word, so bit 0x8000 is "E1:DEVICE ERROR 1" and
// position 14 (bit 0x0002) is "E4:RANGE OVER". Positions outside 0 to 15 give "".
TEST(GetErrorBitName, NamesTheFlagsFromTheMostSignificantBit)
{
    sim::SimContext sim;
    Context& ctx = sim.ctx;
    ctx.app.gLangOffset = 5000;
    const char* english[16] = {"E1:DEVICE ERROR 1", "E1:DEVICE ERROR 2", "E2:COLLECTION ERROR", "E2:WINDOW SCAN",
                               "E2:NO SIGNAL",      "E2:SIGNAL ERROR",   "E2:SIGNAL OVER",      "E2:CALCULATIE ERROR",
                               "RESERVE",           "RESERVE",           "RESERVE",             "RESERVE",
                               "RESERVE",           "RESERVE",           "E4:RANGE OVER",       "RESERVE"};
    for (int p = 0; p < 16; ++p) EXPECT_EQ(GetErrorBitName(ctx, p), english[p]) << p;
    for (std::int32_t p : {-1, 16, INT32_MIN, INT32_MAX}) EXPECT_EQ(GetErrorBitName(ctx, p), "") << p;

    // With gLangOffset 0 the same positions give the Japanese texts.
    ctx.app.gLangOffset = 0;
    EXPECT_EQ(GetErrorBitName(ctx, 0), "E1:ﾃﾞﾊﾞｲｽｴﾗｰ1");
    EXPECT_EQ(GetErrorBitName(ctx, 15), "予備");
}

}  // namespace
}  // namespace qv
