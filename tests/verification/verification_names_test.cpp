// The texts of the coded settings a verification records, and the flow units by unit system.

#include <gtest/gtest.h>

#include <functional>

#include "context.h"
#include "sim_context.h"
#include "verification/verification_names.h"

namespace qv {
namespace {

using NameOf = std::function<std::string(const Context&, std::int32_t)>;

class VerificationNamesTest : public ::testing::Test {
protected:
    // Offset 5000 selects the English names that the cases below expect.
    VerificationNamesTest() { cx.app.gLangOffset = 5000; }
    sim::SimContext sim;
    Context& cx = sim.ctx;
};

TEST_F(VerificationNamesTest, EachTableNamesItsCodesAndNothingBeyond)
{
    struct Case {
        const char* table;
        NameOf name;
        std::int32_t code;
        const char* text;
    };
    const Case cases[] = {
        {"pipe", PipeMaterialName, 0, "CARBON STEEL"},    {"pipe", PipeMaterialName, 12, "PIPE S.V."},
        {"pipe", PipeMaterialName, 13, ""},               {"pipe", PipeMaterialName, -1, ""},
        {"lining", LiningMaterialName, 6, "PVC"},         {"lining", LiningMaterialName, 7, "LINING S.V."},
        {"lining", LiningMaterialName, 8, ""},            {"range type", RangeTypeName, 3, "BI-DIR AUTO 2"},
        {"range type", RangeTypeName, 4, ""},             {"method", MeasMethodName, 2, "METHOD 3"},
        {"method", MeasMethodName, 3, ""},                {"burnout", BurnoutName, 4, "ZERO"},
        {"burnout", BurnoutName, 5, ""},                  {"fluid", FluidKindName, 16, "REFRIGERANT R410"},
        {"fluid", FluidKindName, 17, "FLUID S.V."},       {"fluid", FluidKindName, 18, ""},
        {"fluid", FluidKindName, -1, ""},                 {"range kind", RangeKindName, 0, "VELOCITY"},
        {"range kind", RangeKindName, 1, "FLOW RATE"},    {"range kind", RangeKindName, 2, "???"},
        {"range kind", RangeKindName, -1, "???"},         {"trigger", TriggerControlName, 0, "AUTO"},
        {"trigger", TriggerControlName, 1, "MANUAL"},     {"trigger", TriggerControlName, 2, "MANUAL"},
        {"trigger", TriggerControlName, -1, "MANUAL"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.name(cx, c.code), c.text) << c.table << " " << c.code;
}

TEST_F(VerificationNamesTest, TextsFollowTheInterfaceLanguage)
{
    cx.app.gLangOffset = 0;
    EXPECT_EQ(LiningMaterialName(cx, 6), cx.texts.Get(4460));  // its own text, not the pipe list's
    EXPECT_EQ(PipeMaterialName(cx, 0), cx.texts.Get(2760));
    EXPECT_EQ(RangeKindName(cx, 1), cx.texts.Get(2220));
    // Code 5 gets MANUAL's text, as the nonzero trigger codes do in the table above.
    EXPECT_EQ(TriggerControlName(cx, 5), cx.texts.Get(1050));
    EXPECT_EQ(RangeKindName(cx, 7), "???");
}

TEST(FlowUnitName, VelocityByUnitSystemElseTheFlowUnitOfTheIndex)
{
    struct Case {
        std::int32_t unitSystem, rangeKind, index;
        const char* text;
    };
    // Range kind 0 names a velocity unit by unit system alone, m/s for 0 and ft/s for 1 and -1,
    // whatever the index. Any other range kind names the flow unit at the index: metric for unit
    // system 0 and non-metric in these cases for 1, -1 and 2. Index 18 and index -1 give empty
    // text.
    const Case cases[] = {
        {0, 0, 8, "m/s"},    {1, 0, 8, "ft/s"},     {-1, 0, -1, "ft/s"},     {0, 1, 0, "L/s"},
        {0, 1, 8, "m3/h"},   {1, 1, 8, "ft3/h"},    {-1, 1, 11, "Mft3/d"},   {1, 1, 17, "MBBL/d"},
        {0, 1, 18, ""},      {0, 1, -1, ""},        {-1, 1, -1, ""},         {0, 2, 4, "kL/d"},
        {2, 5, 5, "Mgal/d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlowUnitName(c.unitSystem, c.rangeKind, c.index), c.text)
            << c.unitSystem << "/" << c.rangeKind << "/" << c.index;
}

}  // namespace
}  // namespace qv
