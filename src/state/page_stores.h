#pragma once
// The page stores: each settings page's values kept as texts for the whole run, independent of
// the page's window. A page copies its controls in when it closes or before a save and copies
// them back when it loads or after a user settings file was opened.
//
// Texts as the pages produce them: entry fields trimmed ("" when empty); list choices as the
// decimal index ("-1" for none); a choice of two option buttons as "0" or "1"; unit captions as
// shown ("" once cleared, and "0", the default of a missing key, for the current unit).

#include <string>

namespace qv {

// Process page (Form1), [PROCESS SETTING].
struct ProcessStore {
    std::string SensorSpacingData;
    std::string SensorSpacingUnit;
    std::string SensorSpacing2Data;
    std::string OuterDiameterData;
    std::string OuterDiameterUnit;
    std::string PipeMaterialData;
    std::string PipeSVData;
    std::string PipeSVUnit;
    std::string WallThicknessData;
    std::string WallThicknessUnit;
    std::string LiningMaterialData;
    std::string LiningSVData;
    std::string LiningSVUnit;
    std::string LiningThicknessData;
    std::string LiningThicknessUnit;
    std::string KindOfFluidData;
    std::string FluidSVData;
    std::string FluidSVUnit;
    std::string ViscosityData;
    std::string ViscosityUnit;
    std::string SensorMountData;
    std::string SensorTypeData;
};

// Range page (Form2), [RANGE].
struct RangeStore {
    std::string RangeKindData;
    std::string RangeUnitData;
    std::string RangeTypeData;
    std::string FullScale1Data;
    std::string FullScale1Unit;
    std::string FullScale2Data;
    std::string FullScale2Unit;
    std::string RangeHysterisisData;
    std::string OutputBurnoutData;
    std::string RangeBurnoutTimerData;
    std::string OutputLimitHighData;
    std::string OutputLimitLowData;
    std::string RateLimitData;
    std::string RateLimitUnit;
    std::string RateLimitTimerData;
    std::string DumpingData;
    std::string LowFlowOutputCutData;
    std::string LowFlowOutputCutUnit;
    std::string ZeroData;
    std::string ZeroUnit;
    std::string SpanData;
    std::string OperationModeData;
};

// Totalizer page (Form3), [TOTAL]. The pulse width has no unit field.
struct TotalStore {
    std::string TotalModeData;
    std::string TotalUnitData;
    std::string TotalRateData;
    std::string TotalRateUnit;
    std::string FTotalPresetData;
    std::string FTotalPresetUnit;
    std::string TotalPulseWidth1Data;
    std::string TotalBurnoutData;
    std::string TotalBurnoutTimerData;
};

// Status-output page (Form4), [STATUS]: the digital outputs DO1 and DO2.
struct StatusStore {
    std::string Do1OutputData;
    std::string Do1AlarmData;
    std::string Do1FlowSwData;
    std::string Do1FlowSwHighData;
    std::string Do1FlowSwHighUnit;
    std::string Do1FlowSwLowData;
    std::string Do1FlowSwLowUnit;
    std::string Do1TotalSwData;
    std::string Do1TotalSwUnit;
    std::string Do2OutputData;
    std::string Do2AlarmData;
    std::string Do2FlowSwData;
    std::string Do2FlowSwHighData;
    std::string Do2FlowSwHighUnit;
    std::string Do2FlowSwLowData;
    std::string Do2FlowSwLowUnit;
    std::string Do2TotalSwData;
    std::string Do2TotalSwUnit;
    std::string Do1ContactActionData;
    std::string Do2ContactActionData;
};

// Display page (Form5), [DISPLAY].
struct DisplayStore {
    std::string Display1SelectData;
    std::string Display1DecimalPointData;
    std::string Display2SelectData;
    std::string Display2DecimalPointData;
    std::string LcdBacklightMode;
    std::string LcdBacklightTime;
};

// System page (Form6), [SYSTEMDISP]: the converter's language and unit system as the page shows
// them, unrelated to the tool's own [SYSTEM] keys.
struct SystemDispStore {
    std::string LangFlag;
    std::string UnitFlag;
    std::string Type;
    std::string Version;
    std::string IdNo;
    std::string SpecNo;
};

// Measurement page (Form9), [MEASURE]: the trend chart's scales as typed. Kept in the tool
// settings file too, so they survive a restart.
struct MeasureStore {
    std::string YScaleMax;
    std::string YScaleMin;
    std::string XScaleCycle;
    std::string XScalePoint;
};

// Transit-time page (Form11), [TDELTA]: the ultrasonic signal parameters.
struct TdeltaStore {
    std::string SendPattern;
    std::string SendCount;
    std::string MeasureMethod;
    std::string SaturateLevel;
    std::string ReceiveBalance;
    std::string SignalPeek;
    std::string TriggerLevelCtl;
    std::string TriggerLevel;
    std::string WindowCtl;
    std::string UOpenTime;
    std::string DOpenTime;
    std::string AgcCtl;
    std::string UAgc;
    std::string DAgc;
    std::string SendWaitTime;
};

}  // namespace qv
