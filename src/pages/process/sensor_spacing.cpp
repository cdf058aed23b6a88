/*
 * Works out the sensor spacing from the calculator's texts. Lengths are parsed to mm and
 * velocities to m/s, or taken from the built-in tables when a box is locked; the beam is then
 * refracted from the wedge into pipe, lining and fluid, and the horizontal runs are summed by the
 * mounting method. Every step throws Failed at its first problem, and ComputeSensorSpacing catches
 * it once and returns an outcome carrying only the reason.
 */
#include "pages/process/sensor_spacing.h"

#include <cmath>
#include <stdexcept>

#include "link/convert.h"
#include "link/number_text.h"
#include "pages/process/sensor_spacing_tables.h"

namespace qv {

std::optional<double> FncASin(double x) {
    // The negated test also turns away NaN. For x = 0.5, atan(0.5 / sqrt(0.75)) gives about 0.5236
    // rad, 30 degrees.
    if (!(std::fabs(x) < 1)) return std::nullopt;
    return std::atan(x / std::sqrt(1 - x * x));
}

double FncInchToMm(double x) { return x / 0.0393700787; }
double FncFtsToMs(double x) { return x / 3.28083989; }
double FncMmToInch(double x) { return x * 0.0393700787; }

std::optional<double> CalcTextToNumber(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c != ',') digits += c;
    }
    // Text made only of commas leaves nothing to parse and is not a number, while truly empty text
    // counts as 0; "1,234.5" parses as 1234.5.
    if (digits.empty()) return text.empty() ? std::optional<double>(0) : std::nullopt;
    return TextToDouble(digits);
}

namespace {

// The computation stops at its first failure; each step reports it here.
struct Failed {
    SpacingFailure why;
};

double Length(std::string_view text, bool inch) {
    auto v = CalcTextToNumber(text);
    if (!v) throw Failed{SpacingFailure::NotANumber};
    return inch ? FncInchToMm(*v) : *v;
}

// A locked box stands for its list's named entry, so the table gives the velocity; an editable
// one holds the velocity the engineer typed.
template <typename T, std::size_t N>
double Velocity(const std::array<T, N>& table, std::int16_t index, bool locked,
                std::string_view text, bool inch) {
    if (locked) {
        // A locked box on the typed-velocity entry lands here, because each table ends just before
        // that index; locked pipe index 12 is at least 12 and fails.
        if (index < 0 || static_cast<std::size_t>(index) >= N) {
            throw Failed{SpacingFailure::IndexOutOfRange};
        }
        return static_cast<double>(table[static_cast<std::size_t>(index)]);
    }
    auto v = CalcTextToNumber(text);
    if (!v) throw Failed{SpacingFailure::NotANumber};
    return inch ? FncFtsToMs(*v) : *v;
}

// Snell's law from the wedge into a medium of velocity c; a medium without a velocity bends
// nothing.
double Refraction(double c, double wedgeVelocity, double wedgeAngle) {
    if (c == 0) return 0;
    // With cw = 2500 and a 42-degree wedge, sin is about 0.669, so cp = 3000 gives asin(0.803),
    // about 53.4 degrees; any velocity above about 3736 m/s pushes the argument past 1 and fails.
    auto phi = FncASin(c / wedgeVelocity * std::sin(wedgeAngle));
    if (!phi) throw Failed{SpacingFailure::NoRefraction};
    return *phi;
}

double Finite(double x) {
    if (!std::isfinite(x)) throw Failed{SpacingFailure::Overflow};
    return x;
}

double Cut(double x, int decimals) {
    try {
        return TruncDecimals(x, decimals);
    } catch (const std::range_error&) {
        throw Failed{SpacingFailure::Overflow};
    }
}

SpacingGeometry Geometry(const SpacingInputs& in) {
    const bool inch = in.unitFlag != 0;
    const double t = Length(in.wallThickness, inch);
    // With no lining its thickness is 0 and its text is not parsed at all.
    const double tl = in.liningMaterial != NoLiningIndex ? Length(in.liningThickness, inch) : 0;
    const double d = Length(in.outerDiameter, inch);

    const double cp = Velocity(PipeSoundVelocity, in.pipeMaterial, in.pipeVelocityLocked,
                               in.pipeVelocity, inch);
    const double cl = Velocity(LiningSoundVelocity, in.liningMaterial, in.liningVelocityLocked,
                               in.liningVelocity, inch);
    const double cf = Velocity(FluidSoundVelocity, in.fluidKind, in.fluidVelocityLocked,
                               in.fluidVelocity, inch);

    // The sensor type indexes SensorSpec, and the mount is checked against the size of the mount
    // text list.
    if (in.sensorType < 0 || static_cast<std::size_t>(in.sensorType) >= SensorSpec.size() ||
        in.sensorMount < 0 || static_cast<std::size_t>(in.sensorMount) >= SensorMountTextIds.size()) {
        throw Failed{SpacingFailure::IndexOutOfRange};
    }
    const SensorSpecRecord& sensor = SensorSpec[static_cast<std::size_t>(in.sensorType)];
    const double pi = 4 * std::atan(1.0);
    const double theta = sensor.WedgeAngle / 180.0 * pi;
    const double cw = sensor.WedgeSoundVelocity;

    SpacingGeometry g;
    g.pipeAngle = Refraction(cp, cw, theta);
    g.liningAngle = Refraction(cl, cw, theta);
    g.fluidAngle = Refraction(cf, cw, theta);
    g.pipeRun = std::tan(g.pipeAngle) * t;
    g.liningRun = std::tan(g.liningAngle) * tl;
    // The fluid run crosses the inner bore: with d = 100, t = 5 and no lining, that is 90 times
    // tan of the fluid angle.
    g.fluidRun = (d - 2 * (t + tl)) * std::tan(g.fluidAngle);

    const double a = g.pipeRun, b = g.liningRun, x = sensor.WedgeRun, m = sensor.MarkOffset;
    const double l = in.sensorMount == 0 ? 2 * (a + x + b + g.fluidRun) - 2 * m  // V: two crossings
                                         : 2 * (a + x + b) + g.fluidRun - 2 * m; // Z: one crossing
    // A negative sum is shown as 0 spacing, and a non-finite one fails as Overflow.
    g.spacing = Finite(l < 0 ? 0 : l);
    return g;
}

}  // namespace

SpacingOutcome ComputeSensorSpacing(const SpacingInputs& in) {
    SpacingOutcome out;
    try {
        out.geometry = Geometry(in);
        const bool inch = in.unitFlag != 0;
        double l = out.geometry.spacing;
        if (!HasSpacingSteps(in.sensorType)) {
            out.txtResult1Text =
                inch ? FormatNumber(Cut(FncMmToInch(l), 3), "#,##0.000")
                     : FormatNumber(Cut(l, 2), "#,##0.00");
        } else {
            // Counted in mm in both unit systems, then shown in the current one.
            const double steps = std::trunc(l / 3);
            out.txtResult2Text = DoubleToText(steps);
            l = 3 * steps;
            out.txtResult1Text =
                inch ? DoubleToText(Cut(FncMmToInch(l), 3)) : DoubleToText(l);
        }
    } catch (const Failed& f) {
        // A fresh outcome is returned, so no geometry or text from the failed run leaks out.
        return SpacingOutcome{f.why, {}, {}, {}};
    }
    return out;
}

}  // namespace qv
