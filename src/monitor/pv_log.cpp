/*
 * Builds the process-value log's text: PvCsvHeader gives the five header lines for a run's
 * stations and two display kinds, and PvCsvLine gives one line per round. Both walk the station
 * table in the same order, so each station keeps the same three columns in the header and in every
 * line.
 */
#include "monitor/pv_log.h"

#include "context.h"
#include "desktop/setting_names.h"
#include "platform/csv.h"
#include "resources/text_ids.h"

namespace qv {
std::vector<std::string> PvCsvHeader(const Context& ctx, const PvStationTable& table, std::int32_t kind1,
                                     std::int32_t kind2)
{
    // Three columns a station; each line ends with ",".
    std::vector<std::string> stations{""}, display1{""}, display2{""}, columns{ctx.Text(kTimeText)};
    // The apostrophe keeps a spreadsheet from reading a name such as "+TOTAL" as a formula.
    const auto kindColumns = [&ctx](std::vector<std::string>& line, int displayText, const PvStationRow& row,
                                    std::int32_t kind) {
        line.insert(line.end(), {ctx.Text(displayText), "'" + GetSettingName(ctx, SettingKind::ProcessValue, kind),
                                 PvUnitText(ctx, row, kind)});
    };
    // Each station adds three fields to every header line; with two stations, the stations line
    // holds one empty field and then six.
    for (const PvStationRow& row : table) {
        stations.insert(stations.end(), {ctx.Text(kStationText) + " " + std::to_string(row.station), "", ""});
        kindColumns(display1, kDisplay1Text, row, kind1);
        kindColumns(display2, kDisplay2Text, row, kind2);
        columns.insert(columns.end(), {ctx.Text(kDisplay1Text), ctx.Text(kDisplay2Text), ctx.Text(kErrorText)});
    }
    std::vector<std::string> header{platform::CsvField("<" + ctx.Text(kPvReadText) + ">")};
    // The title line is one field added as it is, so only these four lines gain the trailing empty
    // field.
    for (std::vector<std::string>* line : {&stations, &display1, &display2, &columns}) {
        line->emplace_back();
        header.push_back(platform::CsvLine(*line));
    }
    return header;
}

std::string PvCsvLine(const Context& ctx, const platform::LocalTime& time, const PvStationTable& table,
                      std::int32_t kind1, std::int32_t kind2)
{
    std::vector<std::string> fields{platform::DateTimeText(time)};
    for (const PvStationRow& row : table) {
        // A failed station still fills its three columns, so the columns of later stations stay in
        // place.
        if (row.failed)
            fields.insert(fields.end(), {ctx.Text(kCommErrorText), ""});
        else
            fields.insert(fields.end(), {PvValueText(ctx, row, kind1), PvValueText(ctx, row, kind2)});
        fields.push_back("'" + PvRasBits(row));
    }
    return platform::CsvLine(fields);
}

}  // namespace qv
