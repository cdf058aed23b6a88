/*
 * Builds the text of the measurement log: the two header lines at the top of each file, and one
 * line per poll. platform::CsvLine joins the fields; the time comes from platform::DateTimeText,
 * and the values are the record's texts as they are.
 */
#include "monitor/measure_log.h"

#include "context.h"
#include "platform/csv.h"
#include "resources/text_ids.h"

namespace qv {

std::vector<std::string> MeasureCsvHeader(const Context& ctx, const MeasureUnitCaptions& units)
{
    // The apostrophe keeps a spreadsheet from reading a name such as "+TOTAL" as a formula.
    const auto column = [&ctx](int text, const std::string& unit) { return "'" + ctx.Text(text) + unit; };
    // The last, empty name gives the header a tenth column, the one a failed poll's error text
    // fills.
    const std::vector<std::string> names = {ctx.Text(kTimeText),
                                            column(kVelocityText, units.velocity),
                                            column(kFlowRateText, units.flowRate),
                                            column(kFlowPercentText, units.flowPercent),
                                            column(kPlusTotalText, units.plusTotal),
                                            column(kMinusTotalText, units.minusTotal),
                                            column(kPlusPulseText, units.plusPulse),
                                            column(kMinusPulseText, units.minusPulse),
                                            column(kErrorText, ""),
                                            ""};
    // The title goes through CsvField alone, so it forms a line of one field.
    return {platform::CsvField("<" + ctx.Text(kMeasurementDataText) + ">"), platform::CsvLine(names)};
}

std::string MeasureCsvLine(const platform::LocalTime& time, const MeasureRecord& record, std::string_view commError)
{
    // The bits carry the same leading apostrophe as the header's names; a failed record's "-"
    // becomes '-.
    std::vector<std::string> fields = {platform::DateTimeText(time),
                                       record.velocity,
                                       record.flowRate,
                                       record.flowPercent,
                                       record.plusTotal,
                                       record.minusTotal,
                                       record.plusPulse,
                                       record.minusPulse,
                                       "'" + record.rasBits};
    // An empty commError adds no field, so a good poll's line has nine fields.
    if (!commError.empty()) fields.emplace_back(commError);
    return platform::CsvLine(fields);
}

}  // namespace qv
