#include "status_registers.h"

#include "block_values.h"
#include "link/blocks/status_block.h"
#include "link/status_lists.h"

namespace qv::sim {

using namespace StatusSettingBlock;

void MapStatusRegisters(Converter& converter)
{
    // DO1 gives the forward total pulses, DO2 the hardware alarm with its contact open while
    // active; the flow-switch limits are in the range unit, the total switch in the total unit.
    SetField(converter, DO1_OUTPUT, 1);
    SetField(converter, DO1_ALARM, 0);
    SetField(converter, DO1_FLOW_SW, 0);
    SetField(converter, DO1_FLOW_SW_HIGH, 90.0);
    SetField(converter, DO1_FLOW_SW_LOW, 10.0);
    SetField(converter, DO1_TOTAL_SW, 1000.0);
    SetField(converter, DO1_CONTACT_ACTION, 0);
    SetField(converter, DO2_OUTPUT, 4);
    SetField(converter, DO2_ALARM, 1);
    SetField(converter, DO2_FLOW_SW, 1);
    SetField(converter, DO2_FLOW_SW_HIGH, 80.0);
    SetField(converter, DO2_FLOW_SW_LOW, 5.0);
    SetField(converter, DO2_TOTAL_SW, 500.0);
    SetField(converter, DO2_CONTACT_ACTION, 1);

    for (const Output& output : {kDo1, kDo2}) {
        RefuseFrom(converter, output.OUTPUT, OutputKindTextIds.size());
        RefuseFrom(converter, output.ALARM, AlarmKindTextIds.size());
        RefuseFrom(converter, output.FLOW_SW, FlowSwitchSideTextIds.size());
        RefuseFrom(converter, output.CONTACT_ACTION, ContactActionTextIds.size());
    }
}

}  // namespace qv::sim
