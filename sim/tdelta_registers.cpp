/*
 * Gives the signal parameter block its power-up values, then limits the four coded fields to their
 * code counts.
 */
#include "tdelta_registers.h"

#include "block_values.h"
#include "link/blocks/tdelta_block.h"

namespace qv::sim {

using namespace TdeltaSettingBlock;

void MapTdeltaRegisters(Converter& converter)
{
    // 32 bursts of pattern 1 under method 1, everything automatic.
    SetField(converter, SendCount, 3);
    SetField(converter, TriggerLevelCtl, 0);
    SetField(converter, TriggerLevel, 50);
    SetField(converter, WindowCtl, 0);
    SetField(converter, UOpenTime, 120);
    SetField(converter, DOpenTime, 120);
    SetField(converter, SaturateLevel, 256);
    SetField(converter, MeasureMethod, 0);
    SetField(converter, ReceiveBalance, 50);
    SetField(converter, SendPattern, 0);
    SetField(converter, AgcCtl, 0);
    // The two AGC gains are set through SetScaled rather than SetField.
    SetScaled(converter, UAgc, 50.00);  // %
    SetScaled(converter, DAgc, 48.50);
    SetField(converter, SignalPeek, 2);
    SetField(converter, SendWaitTime, 10);

    // Each power-up code here must stay below its count, or the converter would refuse its own
    // value when it is written back.
    RefuseFrom(converter, SendCount, kSendCountCodes);
    RefuseFrom(converter, MeasureMethod, kMethods);
    RefuseFrom(converter, SendPattern, kSendPatterns);
    RefuseFrom(converter, SignalPeek, kSignalPeeks);
}

}  // namespace qv::sim
