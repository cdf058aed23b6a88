/*
 * Writes the power-up range settings and refuses list choices past the tool's own lists, as the
 * process registers do.
 */
#include "range_registers.h"

#include "block_values.h"
#include "link/blocks/range_block.h"
#include "link/range_lists.h"
#include "link/unit_proc.h"

namespace qv::sim {

using namespace RangeSettingBlock;

void MapRangeRegisters(Converter& converter)
{
    // A single flow-rate range of 100 m3/h on the current output, normal operation.
    SetScaled(converter, DUMPING, 5.0);  // s
    SetField(converter, RANGE_KIND, 1);
    SetField(converter, RANGE_UNIT, 8);  // m3/h
    SetField(converter, RANGE_TYPE, 0);  // single
    // 100 m3/h matches the full scale that instant_values.cpp divides by, so the flow percentage
    // there agrees with this range.
    SetField(converter, FULL_SCALE1, 100.0);
    SetField(converter, FULL_SCALE2, 200.0);
    SetScaled(converter, RANGE_HYSTERISIS, 1.00);  // %
    SetField(converter, OUTPUT_BURNOUT, 1);      // hold
    SetField(converter, RANGE_BURNOUT_TIMER, 10);
    // These limits of -20 and 120 % match the span the AO check in the maintenance registers
    // accepts.
    SetField(converter, OUTPUT_LIMIT_Low, -20);
    SetField(converter, OUTPUT_LIMIT_High, 120);
    SetField(converter, RATE_LIMIT_TIMER, 0);
    SetField(converter, RATE_LIMIT, 0.0);
    SetField(converter, LOW_FLOW_OUTPUT_CUT, 0.5);
    SetField(converter, ZERO, 0.0);
    SetScaled(converter, SPAN, 100.00);  // %
    SetField(converter, OPERATION_MODE, 0);

    RefuseFrom(converter, RANGE_KIND, RangeKindTextIds.size());
    // The unit bound is kFlowUnitCount rather than the size of a text list, as the other choices
    // use.
    RefuseFrom(converter, RANGE_UNIT, kFlowUnitCount);
    RefuseFrom(converter, RANGE_TYPE, RangeTypeTextIds.size());
    RefuseFrom(converter, OUTPUT_BURNOUT, RangeBurnoutTextIds.size());
    RefuseFrom(converter, OPERATION_MODE, OperationModeTextIds.size());
}

}  // namespace qv::sim
