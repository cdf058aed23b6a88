#include "condition_registers.h"

#include "block_values.h"
#include "link/blocks/condition_block.h"

namespace qv::sim {

using namespace ConditionDataBlock;

void MapConditionRegisters(Converter& converter)
{
    SetField(converter, WedgeSV, 2500);
    SetField(converter, WedgeAngle, 455);  // 45.5 degrees
    SetField(converter, PipeSV, 3230);
    SetField(converter, PipeAngle, 672);
    SetField(converter, LiningSV, 2500);
    SetField(converter, LiningAngle, 455);
    SetField(converter, FluidSV, 1500);
    SetField(converter, FluidAngle, 253);
    SetField(converter, TotalTimeCal, 105);
    SetField(converter, WindowOpenCal, 95);
    SetField(converter, ForwardTime, 105123);  // ns
    SetField(converter, ReverseTime, 105089);
    SetField(converter, TotalTime, 105106);
    SetField(converter, TransitTime, 340000);  // 34 ns in 0.1 ps
    SetField(converter, DelayTime, 12500);
    SetField(converter, FluidAngleThf, 25300);
    SetField(converter, FluidSVCf, 14975);
    SetField(converter, Reynolds, 248000);
    SetField(converter, KFactor, 9412);
    SetField(converter, Velocity, 1523);  // 1.523 m/s
    SetField(converter, AgcU, 5000);
    SetField(converter, AgcD, 4850);
}

}  // namespace qv::sim
