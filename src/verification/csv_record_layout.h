#pragma once
// The layout of a verification CSV record, shared by its writer and its reader: a value is found
// by its line number, so the order and the number of lines are the format. Labels are spelled
// as the records have always spelled them ("Lining Meterial:", "Signal peek-Up:").
//
//   1       Data Kind,<kind name>
//   2       <TIME>,<run date> <run time>
//   3-53    the settings and measured values, the verdict and nine alarm bits (SettingLines)
//   54      [Mesurement Data]
//   55, 56  <Measurement time>,<capture time>  and  <KIND>,<U:RECEIVED DATA>; the time is empty
//           for a wave that was not captured
//   57-1080 the forward wave: <n>,<sample>,<level>,<-level> for n = 1 to 1024
//   1081-2106 the same for the reverse wave

#include <span>
#include <string>
#include <string_view>

#include "verification/verification_data_set.h"

namespace qv::csv_record {

inline constexpr int kLines = 2106;
inline constexpr int kMostLines = 2110;  // lines after kLines are read and ignored
inline constexpr int kFirstSettingLine = 3;
inline constexpr int kMeasurementLine = 54;
inline constexpr int kUpTimeLine = 55;
inline constexpr int kDownTimeLine = 1081;
inline constexpr int kSampleLinesAfterTime = 2;  // the kind line lies between

inline constexpr std::string_view kDataKindLabel = "Data Kind";
inline constexpr std::string_view kMeasurementSection = "[Mesurement Data]";

enum class LineKind {
    Section,        // the label alone: "[CUSTOMER]"
    Value,          // label, comma, the value to the end of the line
    ValueWithUnit,  // label, comma, value, comma, unit text in brackets
    RangeKind,      // label, comma, range kind text, "[", flow unit, "]"
    FaultBit,       // label, comma, one character of the alarm-status word
};

struct Line {
    LineKind kind;
    std::string_view label;
    std::string VerificationDataSet::*value = nullptr;
    // ValueWithUnit: the member that keeps the unit text, or a unit the same in every record.
    std::string VerificationDataSet::*unit = nullptr;
    std::string_view fixedUnit = {};
    std::size_t faultBit = 0;  // FaultBit: the index into VerificationDataSet::FaultBit
};

// Lines kFirstSettingLine to kMeasurementLine - 1, in order.
std::span<const Line> SettingLines();

}  // namespace qv::csv_record
