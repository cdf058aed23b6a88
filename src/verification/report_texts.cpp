/*
 * Builds the texts a report carries beside the read values: bracketed unit names chosen by the
 * unit system, the version text, and a pass or fail verdict. The verdict comes from four signal
 * values and the alarm bits. ComposeRecordTexts fills all of these into a data set, overwriting
 * every unit text and the version text. It reports failure only when the verdict cannot be taken.
 */
#include "verification/report_texts.h"

#include <array>
#include <string_view>

#include "link/number_text.h"
#include "link/unit_names.h"
#include "state/app_state.h"

namespace qv {
namespace {

// Both ends of the peak window are included; kLowestPower is the lowest passing power.
constexpr std::int16_t kLowestPeak = 5529;
constexpr std::int16_t kHighestPeak = 6757;
constexpr std::int16_t kLowestPower = 45;
// FaultBits must equal this text exactly, so a text of another length also fails.
constexpr std::string_view kNoAlarm = "0000000000000000";

std::string_view EditionLetter(const AppState& app)
{
    if (app.gEdition == "R502") return "D";
    if (app.gEdition == "R713" || app.gEdition == "R924") return app.gLangFlag != 0 ? "E" : "J";
    return {};
}

std::string Bracketed(std::string_view unit) { return "[" + std::string(unit) + "]"; }

}  // namespace

std::string ToolVersionText(const AppState& app)
{
    return std::to_string(QV_VERSION_MAJOR) + "." + std::to_string(QV_VERSION_MINOR) + "." +
           std::to_string(QV_VERSION_PATCH) + std::string(EditionLetter(app));
}

ReportUnits ReportUnitsOf(std::int32_t unitSystem)
{
    // Unit system 0 selects the metric names and any other value, negative ones included, selects
    // the inch names. Entries 0 to 2 fill length, velocity and viscosity in that order.
    const auto& names = unitSystem == 0 ? kLengthUnitsMetric : kLengthUnitsInch;
    return {names[0], names[1], names[2]};
}

std::optional<std::string> FaultVerdict(const VerificationDataSet& data, std::string& error)
{
    // In the order the detection takes them.
    const std::array<std::pair<std::string_view, const std::string*>, 4> values = {{
        {"Signal peek-Up", &data.SignalPeakUp},
        {"Signal power-Down", &data.SignalPowerDown},
        {"Signal power-Up", &data.SignalPowerUp},
        {"Signal peek-Down", &data.SignalPeakDown},
    }};
    // numbers[0] to numbers[3] hold peak-up, power-down, power-up and peak-down, in the order of
    // `values`.
    std::array<std::int16_t, 4> numbers{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto& [name, text] = values[i];
        const auto number = WholeNumber(*text);
        // Stops at the first value that is not a whole 16-bit number. TextToDouble tells an
        // out-of-range value from a non-number: "40000" lies outside, while "abc" is not a number.
        if (!number) {
            error = std::string(name) + ": \"" + *text + "\" " +
                    (TextToDouble(*text) ? "lies outside -32768 to 32767." : "is not a number.");
            return std::nullopt;
        }
        numbers[i] = *number;
    }
    const auto peakOk = [](std::int16_t peak) { return peak >= kLowestPeak && peak <= kHighestPeak; };
    // All five conditions must hold: peaks 6000 and 6000 with powers 45 and 80 pass only with
    // FaultBits "0000000000000000".
    const bool pass = peakOk(numbers[0]) && numbers[1] >= kLowestPower && numbers[2] >= kLowestPower &&
                      peakOk(numbers[3]) && data.FaultBits == kNoAlarm;
    return pass ? "pass" : "fail";
}

bool ComposeRecordTexts(VerificationDataSet& data, const AppState& app, std::string& error)
{
    const ReportUnits units = ReportUnitsOf(data.UnitSystem);
    data.OuterDiameterUnit = data.WallThicknessUnit = data.LiningThicknessUnit = data.SpacingUnit =
        Bracketed(units.length);
    data.FluidSoundVelocityUnit = data.MeasuredSoundVelocityUnit = data.FlowVelocityUnit = Bracketed(units.velocity);
    data.ViscosityUnit = Bracketed(units.viscosity);
    // The flow unit text is bracketed as it stands, so "m3/h" gives "[m3/h]".
    data.FullScale1Unit = data.FullScale2Unit = Bracketed(data.FlowUnitText);
    data.ToolVersionText = ToolVersionText(app);
    const auto verdict = FaultVerdict(data, error);
    // The unit and version texts above stay set even when the verdict fails; only VerdictText is
    // cleared.
    data.VerdictText = verdict.value_or("");
    return verdict.has_value();
}

}  // namespace qv
