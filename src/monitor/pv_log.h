#pragma once
// The lines of the process-value log (PvCsv): five header lines at the top of each file, then
// one line per polling round, three fields for each polled station: its two displayed values and
// its status bits.
//
//     <PV Read>
//     ,Station No. 1,,,Station No. 3,,,
//     ,DISPLAY 1,'VELOCITY,m/s,DISPLAY 1,'VELOCITY,m/s,
//     ,DISPLAY 2,'+TOTAL(ACTUAL),m3,DISPLAY 2,'+TOTAL(ACTUAL),m3,
//     TIME,DISPLAY 1,DISPLAY 2,ERROR,DISPLAY 1,DISPLAY 2,ERROR,
//     2012/11/05 14:03:27,1.234,345.6,'0000000000000000,Communication Error,,'

#include <cstdint>
#include <string>
#include <vector>

#include "monitor/pv_station.h"
#include "platform/local_time.h"

namespace qv {

struct Context;

// The header for the stations of a run and its two display kinds, with each station's units.
std::vector<std::string> PvCsvHeader(const Context& ctx, const PvStationTable& table, std::int32_t kind1,
                                     std::int32_t kind2);

// The round's time and each station's fields: a failed station gives "Communication Error", an
// empty field and a lone apostrophe.
std::string PvCsvLine(const Context& ctx, const platform::LocalTime& time, const PvStationTable& table,
                      std::int32_t kind1, std::int32_t kind2);

}  // namespace qv
