/*
 * Tests ComputeSensorSpacing, which reads dialog entries (text boxes, list indices, a unit flag
 * and velocity locks) and returns either a failure kind or the beam geometry in the pipe wall,
 * lining and fluid, the sensor spacing in millimetres, and the result texts. A worked installation
 * fixes the expected angles, runs and spacing. Variants of it cover the Z mount, a stepped sensor
 * and inch entries. A table of installations covers velocity locks, grouping and clamping, and a
 * failure table checks that a failed computation leaves both texts empty. The arcsine domain and
 * the sensor table's own consistency are checked last.
 */
#include "pages/process/sensor_spacing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pages/process/sensor_spacing_tables.h"

namespace qv {
namespace {

// Degrees per radian: a computed angle times kDeg gives degrees, and a table angle in degrees
// divided by kDeg gives radians.
constexpr double kDeg = 180 / 3.14159265358979323846;

// The worked installation: 100 mm carbon-steel pipe, 5 mm wall, no lining, water, sensor type 0.
SpacingInputs Worked() {
    // Every field but the two entries keeps its default; the tests take those defaults as the
    // worked installation's choices, including mount 0, the V method.
    SpacingInputs in;
    in.outerDiameter = "100";
    in.wallThickness = "5";
    return in;
}

TEST(SensorSpacing, WorkedExampleVMethod) {
    const SpacingOutcome out = ComputeSensorSpacing(Worked());
    ASSERT_EQ(out.failure, SpacingFailure::None);
    // Angles are compared in degrees and runs in millimetres; liningRun is exactly zero because no
    // lining is chosen.
    EXPECT_NEAR(out.geometry.pipeAngle * kDeg, 53.4134, 1e-4);
    EXPECT_NEAR(out.geometry.pipeRun, 6.73579, 1e-5);
    EXPECT_NEAR(out.geometry.fluidAngle * kDeg, 22.6698, 1e-4);
    EXPECT_NEAR(out.geometry.fluidRun, 37.59203, 1e-5);
    EXPECT_EQ(out.geometry.liningRun, 0);
    EXPECT_NEAR(out.geometry.spacing, 87.57565, 1e-5);
    EXPECT_EQ(out.txtResult1Text, "87.57");  // cut, not rounded
    EXPECT_EQ(out.txtResult2Text, "");
}

TEST(SensorSpacing, WorkedExampleOtherModes) {
    SpacingInputs z = Worked();
    // Mount 1 is the Z method, so the same installation gives a shorter spacing, 49.98362 mm, cut
    // to "49.98".
    z.sensorMount = 1;
    SpacingOutcome out = ComputeSensorSpacing(z);
    EXPECT_NEAR(out.geometry.spacing, 49.98362, 1e-5);
    EXPECT_EQ(out.txtResult1Text, "49.98");

    SpacingInputs stepped = Worked();
    // A stepped sensor shows only the whole millimetres, "87", plus a second text "29" that other
    // sensor types leave empty.
    stepped.sensorType = 2;
    out = ComputeSensorSpacing(stepped);
    EXPECT_EQ(out.txtResult1Text, "87");
    EXPECT_EQ(out.txtResult2Text, "29");

    SpacingInputs inch = Worked();
    // With inch entries the geometry stays in millimetres, and the text is inches cut to three
    // places: 88.99414 / 25.4 = 3.50370, shown as "3.503".
    inch.unitFlag = -1;
    inch.outerDiameter = "4";
    inch.wallThickness = "0.2";
    out = ComputeSensorSpacing(inch);
    EXPECT_NEAR(out.geometry.spacing, 88.99414, 1e-5);
    EXPECT_EQ(out.txtResult1Text, "3.503");
    EXPECT_EQ(out.txtResult2Text, "");

    inch.sensorType = 2;
    out = ComputeSensorSpacing(inch);
    // The stepped whole value is converted after the cut: 87 / 25.4 = 3.4252, shown as "3.425".
    EXPECT_EQ(out.txtResult1Text, "3.425");  // 87 mm, the step count taken in mm
    EXPECT_EQ(out.txtResult2Text, "29");
}

// Expected values worked out apart from this code, from the same formulas with the library
// arcsine.
struct Case {
    const char* what;
    SpacingInputs in;
    // Expected geometry.spacing in millimetres, whatever unit the entries use.
    double spacingMm;
    const char* result1;
    const char* result2;
};

// Takes positional list indices (sensor, pipe, lining, fluid, mount) and the three thickness and
// diameter strings; the velocity texts and their locks keep their defaults.
SpacingInputs With(std::int16_t s, std::int16_t p, std::int16_t l, std::int16_t f, std::int16_t m,
                   const char* d, const char* t, const char* tl, std::int16_t unit = 0) {
    SpacingInputs in;
    in.sensorType = s;
    in.pipeMaterial = p;
    in.liningMaterial = l;
    in.fluidKind = f;
    in.sensorMount = m;
    in.outerDiameter = d;
    in.wallThickness = t;
    in.liningThickness = tl;
    in.unitFlag = unit;
    return in;
}

// Unlocks all three velocity boxes so their typed strings count; a locked box ignores its text, as
// the named-pipe case shows.
SpacingInputs Typed(SpacingInputs in, const char* cp, const char* cl, const char* cf) {
    in.pipeVelocity = cp;
    in.liningVelocity = cl;
    in.fluidVelocity = cf;
    in.pipeVelocityLocked = false;
    in.liningVelocityLocked = false;
    in.fluidVelocityLocked = false;
    return in;
}

TEST(SensorSpacing, TableOfInstallations) {
    SpacingInputs namedPipeOverTyped = Worked();
    // The lock is left on, so the typed 1200 has no effect and the worked spacing results.
    namedPipeOverTyped.pipeVelocity = "1200";  // typed earlier, box locked again since

    SpacingInputs noFluidVelocity = Worked();
    // An unlocked S.V. fluid entry with an empty velocity: the expected spacing drops to 12.39 mm.
    noFluidVelocity.fluidKind = FluidSvIndex;
    noFluidVelocity.fluidVelocityLocked = false;

    SpacingInputs noLiningWithThickness = Worked();
    noLiningWithThickness.liningThickness = "30";

    const Case cases[] = {
        {"thickness of no lining is ignored", noLiningWithThickness, 87.575648, "87.57", ""},
        {"named pipe wins over a typed velocity", namedPipeOverTyped, 87.575648, "87.57", ""},
        {"typed pipe velocity", Typed(Worked(), "3000", "", "1440"), 87.575648, "87.57", ""},
        {"empty fluid velocity bends nothing", noFluidVelocity, 12.391585, "12.39", ""},
        {"rubber lining, stainless, seawater", With(4, 1, 3, 1, 0, "200", "6", "10"),
         140.976287, "140.97", ""},
        {"typed lining velocity, Z method",
         [] {
             // Lining S.V. entry with a typed 2000 and an unlocked box, so the typed lining
             // velocity is used.
             SpacingInputs in = With(7, 4, LiningSvIndex, 3, 1, "500", "10", "5");
             in.liningVelocity = "2000";
             in.liningVelocityLocked = false;
             return in;
         }(),
         211.435827, "211.43", ""},
        {"thousands grouped", With(0, 0, 0, 0, 0, "2000", "5", ""), 1674.794765, "1,674.79", ""},
        {"no grouping in steps", With(3, 0, 0, 0, 0, "2000", "5", ""), 1674.794765, "1674", "558"},
        {"group separators in entries ignored", With(0, 0, 0, 0, 0, "2,000", "5", ""),
         1674.794765, "1,674.79", ""},
        {"high-temperature sensor in inch", With(11, 2, 0, 8, 0, "12", "0.5", "", -1),
         275.361114, "10.840", ""},
        {"every velocity typed in ft/s",
         Typed(With(9, PipeSvIndex, LiningSvIndex, FluidSvIndex, 1, "8", "0.3", "0.1", -1),
               "9000", "5000", "4800"),
         74.939756, "2.950", ""},
        {"empty dialog clamps to zero", SpacingInputs{}, 0, "0.00", ""},
        {"empty dialog in inch", With(0, 0, 0, 0, 0, "", "", "", 1), 0, "0.000", ""},
        {"clamp of a stepped sensor", With(2, 0, 0, 0, 0, "", "", ""), 0, "0", "0"},
        {"small pipe, Z method, clamped", With(4, 0, 0, 0, 1, "6", "0.1", ""), 0, "0.00", ""},
    };
    // Every case must compute without failure; the spacing must match within 1e-6 mm and both
    // texts exactly.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SpacingOutcome out = ComputeSensorSpacing(c.in);
        ASSERT_EQ(out.failure, SpacingFailure::None);
        EXPECT_NEAR(out.geometry.spacing, c.spacingMm, 1e-6);
        EXPECT_EQ(out.txtResult1Text, c.result1);
        EXPECT_EQ(out.txtResult2Text, c.result2);
    }
}

TEST(SensorSpacing, FailuresLeaveNoResult) {
    SpacingInputs lockedSv = Worked();
    // With the default lock the S.V. list entry is not a usable index, so the computation fails.
    lockedSv.pipeMaterial = PipeSvIndex;  // locked while its list shows the S.V. entry

    SpacingInputs tooFast = Typed(Worked(), "3800", "", "1440");  // beyond the wedge's limit

    SpacingInputs loneSign = Worked();
    loneSign.outerDiameter = "+";

    SpacingInputs twoPoints = Worked();
    twoPoints.wallThickness = "1.2.3";

    SpacingInputs unreadLining = Worked();  // not read under "NO LINING", so no failure
    unreadLining.liningThickness = "abc";

    SpacingInputs noSensor = Worked();
    noSensor.sensorType = -1;

    SpacingInputs noMount = Worked();
    noMount.sensorMount = 2;

    SpacingInputs huge = Worked();
    huge.unitFlag = 1;
    // 1.7E308 fits in a double; this case expects the overflow failure with the inch flag set.
    huge.outerDiameter = "1.7E308";

    const struct {
        const char* what;
        SpacingInputs in;
        SpacingFailure failure;
    } cases[] = {
        {"locked S.V. entry", lockedSv, SpacingFailure::IndexOutOfRange},
        {"no sensor type", noSensor, SpacingFailure::IndexOutOfRange},
        {"mounting method beyond Z", noMount, SpacingFailure::IndexOutOfRange},
        {"velocity too high to refract", tooFast, SpacingFailure::NoRefraction},
        {"lone sign", loneSign, SpacingFailure::NotANumber},
        {"two decimal points", twoPoints, SpacingFailure::NotANumber},
        {"unread lining thickness", unreadLining, SpacingFailure::None},
        {"beyond a double", huge, SpacingFailure::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SpacingOutcome out = ComputeSensorSpacing(c.in);
        EXPECT_EQ(out.failure, c.failure);
        // Only failing cases must leave both texts empty; the "None" case checks just the failure
        // kind.
        if (c.failure != SpacingFailure::None) {
            EXPECT_EQ(out.txtResult1Text, "");
            EXPECT_EQ(out.txtResult2Text, "");
        }
    }
}

TEST(SensorSpacing, ArcsineDomain) {
    // FncASin returns an empty result outside the open range (-1, 1), so both ends and NaN give
    // nothing.
    EXPECT_NEAR(*FncASin(0.5), std::asin(0.5), 1e-15);
    EXPECT_NEAR(*FncASin(-0.5), std::asin(-0.5), 1e-15);
    EXPECT_FALSE(FncASin(1));
    EXPECT_FALSE(FncASin(-1));
    EXPECT_FALSE(FncASin(1.01));
    EXPECT_FALSE(FncASin(std::nan("")));
}

TEST(SensorSpacing, SensorTable) {
    // The beam path in the wedge is its height over the cosine of its angle in every record.
    for (const SensorSpecRecord& s : SensorSpec) {
        // The table holds wedge angles in degrees; the 5e-7 tolerance allows for the rounding of
        // the stored BeamPath values.
        EXPECT_NEAR(s.BeamPath, s.WedgeHeight / std::cos(s.WedgeAngle / kDeg), 5e-7) << s.Name;
    }
    // SensorTypeNames takes a model string and returns a list that is indexed by sensor type.
    EXPECT_EQ(SensorTypeNames("R502")[2], "TQ6K");
    EXPECT_EQ(SensorTypeNames("R713")[3], "WKT_12/WKT_22");
}

}  // namespace
}  // namespace qv
