#pragma once
// The lines of the measurement log (MeasureCsv): a header of two lines at the top of each file,
// then one line per poll of the converter, good or failed.
//
//     <The measurement data>
//     TIME,'VELOCITY[m/s],'FLOW RATE[m3/h],'FLOW RATE%[%],'+TOTAL(ACTUAL)[m3],...,'ERROR,
//     2012/11/05 14:03:27,1.234,56.78,12.3,345.6,0,123,0,'0000000000000000
//     2012/11/05 14:03:28,-,-,-,-,-,-,-,'-,[NO RESPONSE ERROR]

#include <string>
#include <string_view>
#include <vector>

#include "monitor/instant_values.h"
#include "platform/local_time.h"

namespace qv {

struct Context;

// The unit captions of the value columns, as the page's unit labels show them when the header
// is written ("[m/s]", "[m3/h]", "[%]", "[m3]", "[m3]", "[PULSE]", "[PULSE]").
struct MeasureUnitCaptions {
    std::string velocity;
    std::string flowRate;
    std::string flowPercent;
    std::string plusTotal;
    std::string minusTotal;
    std::string plusPulse;
    std::string minusPulse;
};

std::vector<std::string> MeasureCsvHeader(const Context& ctx, const MeasureUnitCaptions& units);

// The poll's time, the seven values, an apostrophe and the status bits, then the failure text
// of the transaction when there is one.
std::string MeasureCsvLine(const platform::LocalTime& time, const MeasureRecord& record, std::string_view commError);

}  // namespace qv
