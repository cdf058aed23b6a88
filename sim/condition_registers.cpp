/*
 * Fills the condition block with fixed power-up values. Sound speeds, calibration counts and the
 * Reynolds number are stored raw with SetField. Angles, times, the K factor, the velocity and the
 * AGC levels go through SetScaled, so each is stored as the metric count for the value shown.
 */
#include "condition_registers.h"

#include "block_values.h"
#include "link/blocks/condition_block.h"

namespace qv::sim {

using namespace ConditionDataBlock;

void MapConditionRegisters(Converter& converter)
{
    // These calls only store bytes and do not map any address, so a read here is answered only
    // where Map covers the block.
    SetField(converter, WedgeSV, 2500);
    SetScaled(converter, WedgeAngle, 45.5);  // degrees
    SetField(converter, PipeSV, 3230);
    SetScaled(converter, PipeAngle, 67.2);
    SetField(converter, LiningSV, 2500);
    SetScaled(converter, LiningAngle, 45.5);
    SetField(converter, FluidSV, 1500);
    SetScaled(converter, FluidAngle, 25.3);
    SetField(converter, TotalTimeCal, 105);
    SetField(converter, WindowOpenCal, 95);
    SetScaled(converter, ForwardTime, 105.123);  // us
    SetScaled(converter, ReverseTime, 105.089);
    SetScaled(converter, TotalTime, 105.106);
    SetScaled(converter, TransitTime, 34.0);  // ns
    SetScaled(converter, DelayTime, 12.5);
    SetScaled(converter, FluidAngleThf, 25.3);
    SetScaled(converter, FluidSVCf, 1497.5);
    SetField(converter, Reynolds, 248000);
    SetScaled(converter, KFactor, 0.9412);
    SetScaled(converter, Velocity, 1.523);  // m/s
    SetScaled(converter, AgcU, 50.00);  // %
    SetScaled(converter, AgcD, 48.50);
}

}  // namespace qv::sim
