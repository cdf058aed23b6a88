#pragma once
// The sensor-spacing computation behind the calculator's execute button: the refraction of the
// beam through pipe wall, lining and fluid by Snell's law, the horizontal runs summed by the
// mounting method, and the result texts. Pure code: it reads what the dialog holds, as texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Arcsine as arctan(x / sqrt(1 - x*x)); no value for |x| >= 1, where that form divides by
// zero or takes the root of a negative number.
std::optional<double> FncASin(double x);

// The tool's unit conversions, by the decimal constants it has always used (so one inch is
// 1 / 0.0393700787 mm, not exactly 25.4).
double FncInchToMm(double x);
double FncFtsToMs(double x);
double FncMmToInch(double x);

// A calculator entry as a number: empty gives 0, "," group separators are ignored; no value
// when the text is not a number.
std::optional<double> CalcTextToNumber(std::string_view text);

// What the dialog holds when the button is pressed.
struct SpacingInputs {
    std::int16_t sensorType = 0;      // SENSOR_TYPECombo
    std::int16_t pipeMaterial = 0;    // PIPE_MATERIALCombo
    std::int16_t liningMaterial = 0;  // LINING_MATERIALCombo
    std::int16_t fluidKind = 0;       // KIND_OF_FLUIDCombo
    std::int16_t sensorMount = 0;     // SENSOR_MOUNTCombo: 0 V method, 1 Z method
    std::string outerDiameter;        // mm, or inch under the inch system
    std::string wallThickness;
    std::string liningThickness;
    std::string pipeVelocity;         // m/s, or ft/s under the inch system
    std::string liningVelocity;
    std::string fluidVelocity;
    // A locked velocity box means its list names a material: the table's velocity is used.
    bool pipeVelocityLocked = true;
    bool liningVelocityLocked = true;
    bool fluidVelocityLocked = true;
    std::int16_t unitFlag = 0;        // 0 metric, else inch
};

enum class SpacingFailure {
    None,
    NotANumber,         // an entry that is not a number
    IndexOutOfRange,    // a list choice with no table entry behind it
    NoRefraction,       // a velocity too high for the wedge: the beam does not enter
    Overflow,           // a value beyond the range of a double
};

// The beam's path, lengths in mm and angles in radians.
struct SpacingGeometry {
    double pipeAngle = 0, liningAngle = 0, fluidAngle = 0;
    double pipeRun = 0;    // across the pipe wall
    double liningRun = 0;  // across the lining
    double fluidRun = 0;   // one crossing of the fluid
    double spacing = 0;    // between the sensors' marks, never negative
};

struct SpacingOutcome {
    SpacingFailure failure = SpacingFailure::None;
    SpacingGeometry geometry;
    std::string txtResult1Text;  // the spacing
    std::string txtResult2Text;  // the step count for the stepped sensor types, else ""
};

// On failure only `failure` is meaningful; the dialog keeps its previous results.
SpacingOutcome ComputeSensorSpacing(const SpacingInputs& in);

}  // namespace qv
