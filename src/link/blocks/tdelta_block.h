#pragma once
// The ultrasonic signal parameters of the transit-time page: how the converter sends its
// bursts and receives them. Read by the transit-time page, the all-settings listing and the
// verification run (the trigger control and the measurement method).

#include "link/register_block.h"

namespace qv {

// Holding 262-291, 15 words, each written alone. Control words are 0 automatic, 1 manual.
namespace TdeltaSettingBlock {
inline constexpr auto H = RegisterSpace::Holding;
// Code of the number of transmissions: 2 to the power (code + 2), 0 = 4 ... 6 = 256.
inline constexpr Field SendCount{"SEND_COUNT", H, 262, FieldKind::List};
inline constexpr Field TriggerLevelCtl{"TRIGGER_LEVEL_CTL", H, 264, FieldKind::Int16};
inline constexpr Field TriggerLevel{"TRIGGER_LEVEL", H, 266, FieldKind::Int16};  // whole %
inline constexpr Field WindowCtl{"WINDOW_CTL", H, 268, FieldKind::Int16};
inline constexpr Field UOpenTime{"U_OPEN_TIME", H, 270, FieldKind::Int16};  // whole us
inline constexpr Field DOpenTime{"D_OPEN_TIME", H, 272, FieldKind::Int16};
inline constexpr Field SaturateLevel{"SATURATE_LEVEL", H, 274, FieldKind::Int16};
inline constexpr Field MeasureMethod{"MEASURE_METHOD", H, 276, FieldKind::List};  // 0 METHOD 1 .. 2 METHOD 3
inline constexpr Field ReceiveBalance{"RECEIVE_BALANCE", H, 278, FieldKind::Int16};  // whole %
inline constexpr Field SendPattern{"SEND_PATTERN", H, 280, FieldKind::List};  // 0 BURST 1 .. 7 RESERVE
inline constexpr Field AgcCtl{"AGC_CTL", H, 282, FieldKind::Int16};
inline constexpr Field UAgc{"U_AGC", H, 284, FieldKind::Int16, Decimals(2)};  // %
inline constexpr Field DAgc{"D_AGC", H, 286, FieldKind::Int16, Decimals(2)};
inline constexpr Field SignalPeek{"SIGNAL_PEEK", H, 288, FieldKind::List};  // 0 0.125 V .. 3 0.5 V
inline constexpr Field SendWaitTime{"SEND_WAIT_TIME", H, 290, FieldKind::Int16};  // whole ms

inline constexpr Field kFields[] = {SendCount,    TriggerLevelCtl, TriggerLevel,   WindowCtl,   UOpenTime,
                                    DOpenTime,    SaturateLevel,   MeasureMethod,  ReceiveBalance, SendPattern,
                                    AgcCtl,       UAgc,            DAgc,           SignalPeek,  SendWaitTime};
inline constexpr RegisterBlock kBlock{"TdeltaSettingBlock", H, 262, 15, kFields};

// The entries of the coded lists.
inline constexpr int kSendCountCodes = 7;  // 0 to 6
inline constexpr int kMethods = 3;
inline constexpr int kSendPatterns = 8;
inline constexpr int kSignalPeeks = 4;
}  // namespace TdeltaSettingBlock

}  // namespace qv
