#pragma once
// The converter's condition data: the sound velocities and angles of the signal path, the
// transit times, the fluid velocity and its corrections, and the signal strengths. Shown on
// the transit-time page; other parts of the tool read single fields of it.

#include "link/blocks/wave_capture_block.h"
#include "link/register_block.h"

namespace qv {

// Input 48-119, 36 words, read with one request. The last four words are the first four of
// the waveform capture's peak block.
namespace ConditionDataBlock {
inline constexpr auto I = RegisterSpace::Input;
inline constexpr Field WedgeSV{"WEDGE_SV", I, 48, FieldKind::Int16};
inline constexpr Field WedgeAngle{"WEDGE_ANGLE", I, 50, FieldKind::Int16, Decimals(1)};  // degree
inline constexpr Field PipeSV{"PIPE_SV", I, 52, FieldKind::Int16};
inline constexpr Field PipeAngle{"PIPE_ANGLE", I, 54, FieldKind::Int16, Decimals(1)};
inline constexpr Field LiningSV{"LINING_SV", I, 56, FieldKind::Int16};
inline constexpr Field LiningAngle{"LINING_ANGLE", I, 58, FieldKind::Int16, Decimals(1)};
inline constexpr Field FluidSV{"FLUID_SV", I, 60, FieldKind::Int16};
inline constexpr Field FluidAngle{"FLUID_ANGLE", I, 62, FieldKind::Int16, Decimals(1)};
inline constexpr Field TotalTimeCal{"TOTAL_TIME_CAL", I, 64, FieldKind::Int16};  // us
inline constexpr Field WindowOpenCal{"WINDOW_OPEN_CAL", I, 66, FieldKind::Int16};  // us
inline constexpr Field ForwardTime{"FORWARD_TIME", I, 68, FieldKind::Int32, Decimals(3)};  // us (counts ns)
inline constexpr Field ReverseTime{"REVERSE_TIME", I, 72, FieldKind::Int32, Decimals(3)};
inline constexpr Field TotalTime{"TOTAL_TIME", I, 76, FieldKind::Int32, Decimals(3)};
inline constexpr Field TransitTime{"TRANSIT_TIME", I, 80, FieldKind::Int32, Decimals(4)};  // ns (counts 0.1 ps)
inline constexpr Field DelayTime{"DELAY_TIME", I, 84, FieldKind::Int32, Decimals(3)};  // us (counts ns)
inline constexpr Field FluidAngleThf{"FLUID_ANGLE_THF", I, 88, FieldKind::Int32, Decimals(3)};  // degree
inline constexpr Field FluidSVCf{"FLUID_SV_CF", I, 92, FieldKind::Int32, Decimals(1)};  // velocity unit
inline constexpr Field Reynolds{"REYNOLDS", I, 96, FieldKind::Int32};
inline constexpr Field KFactor{"K_FACTOR", I, 100, FieldKind::Int32, Decimals(4)};
inline constexpr Field Velocity{"VELOCITY", I, 104, FieldKind::Int32, Decimals(3)};  // velocity unit
inline constexpr Field AgcU{"AGC_U", I, 108, FieldKind::Int16, Decimals(2)};  // %
inline constexpr Field AgcD{"AGC_D", I, 110, FieldKind::Int16, Decimals(2)};
// The waveform capture's peak block describes these four words.
inline constexpr Field PeakU = WavePeakBlock::PeakU;
inline constexpr Field PeakD = WavePeakBlock::PeakD;
inline constexpr Field TriggerU = WavePeakBlock::TriggerU;
inline constexpr Field TriggerD = WavePeakBlock::TriggerD;

inline constexpr Field kFields[] = {WedgeSV,     WedgeAngle,  PipeSV,      PipeAngle,     LiningSV,  LiningAngle,
                                    FluidSV,     FluidAngle,  TotalTimeCal, WindowOpenCal, ForwardTime, ReverseTime,
                                    TotalTime,   TransitTime, DelayTime,   FluidAngleThf, FluidSVCf, Reynolds,
                                    KFactor,     Velocity,    AgcU,        AgcD,          PeakU,     PeakD,
                                    TriggerU,    TriggerD};
inline constexpr RegisterBlock kBlock{"ConditionDataBlock", I, 48, 36, kFields};
}  // namespace ConditionDataBlock

}  // namespace qv
