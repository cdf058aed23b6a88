/*
 * Offline sensor-spacing calculator window. The constructor places every control in twips and
 * wires the events. Form_Load sets captions and fonts, fills the unit names and bounds from the
 * unit flag, fills the lists and selects the first item of each. Leaving a number entry checks it
 * against the bounds. The material and fluid lists lock or free their velocity and thickness
 * entries. Execute collects the entries, the list indices and the lock states into SpacingInputs,
 * passes them to ComputeSensorSpacing, and shows either its two results or a worded failure.
 */
#include "pages/process/frm_calc.h"

#include <span>
#include <string_view>
#include <tuple>

#include "context.h"
#include "desktop/entry_refusal.h"
#include "link/check_proc.h"
#include "pages/process/sensor_spacing.h"
#include "pages/process/sensor_spacing_tables.h"
#include "resources/text_ids.h"
#include "ui/utf8.h"

namespace qv {
namespace {

constexpr ui::Color kRed = ui::Rgb(255, 0, 0);

// Bounds in CalcInputRange: each entry's lower bound, its upper bound follows.
constexpr int kOuterDiameterRange = 0;
// The pipe and lining velocities share one pair of bounds: in metric, index 2 and index 3 give
// "1000" and "3700".
constexpr int kVelocityRange = 2;  // pipe and lining
constexpr int kWallRange = 4;
constexpr int kFluidVelocityRange = 6;
constexpr int kLiningThicknessRange = 8;

// A locked entry shows that its list names a material, whose velocity the table gives.
void SetEditable(ui::TextBox& box, bool editable) {
    // Locking also greys the background to button face, so the user sees which entries do not take
    // input.
    box.SetLocked(!editable);
    box.SetBackColor(editable ? ui::kWindowBackground : ui::kButtonFace);
}

// The computation's failures are its own; their wording belongs to this window.
std::string FailureText(SpacingFailure failure, bool english) {
    // SpacingFailure::None yields an empty text; ExecuteCalc calls this only for a real failure.
    switch (failure) {
    case SpacingFailure::NotANumber:
        return english ? "An entry cannot be read as a number." : "数値として読めない入力があります。";
    case SpacingFailure::IndexOutOfRange:
        return english ? "The selected entry has no data." : "選択された項目にﾃﾞｰﾀがありません。";
    case SpacingFailure::NoRefraction:
        return english ? "The sound velocity is too high for this sensor."
                       : "音速が大きすぎてこのｾﾝｻでは計算できません。";
    case SpacingFailure::Overflow:
        return english ? "Overflow." : "ｵｰﾊﾞｰﾌﾛｰしました。";
    case SpacingFailure::None:
        break;
    }
    return {};
}

}  // namespace

frmCalc::frmCalc(Context& cx) : Form(cx.windows, "frmCalc", ui::FormKind::TopLevel), cx_(cx) {
    Move(0, 0, 14280, 7035);
    SetStyle({.border = ui::BorderStyle::FixedSingle,
              .maxButton = false,
              .start = ui::StartPosition::CenterScreen});

    // Left column: name, mark, entry with its range below, unit; rows 720 twips apart.
    constexpr int kNameLeft = 240, kMarkLeft = 2880, kEntryLeft = 3240, kUnitLeft = 5760;
    // Right column likewise.
    constexpr int kName2Left = 7080, kMark2Left = 10320, kEntry2Left = 10680, kUnit2Left = 13200;
    constexpr int kEntryWidth = 2415, kEntryHeight = 375, kLabelHeight = 300;

    int row = 0;
    // Left rows sit 720 twips apart, starting at 600. For example, SENSOR_TYPE at row 5 has its
    // top at 600 + 3600 = 4200. lblRequired 0..5 follow the same order as the index list in the
    // header.
    for (ui::Label* name : {&OUTER_DIAMETER, &PIPE_MATERIAL, &TRANS_FREQUENCY, &WALL_THICKNESS,
                            &SENSOR_MOUNT, &SENSOR_TYPE}) {
        name->Move(kNameLeft, 600 + 720 * row, kMarkLeft - kNameLeft - 60, kLabelHeight);
        lblRequired[row].Move(kMarkLeft, 600 + 720 * row, 300, kLabelHeight);
        ++row;
    }
    row = 0;
    // The right column's marks continue at lblRequired[6] (lining material) through
    // lblRequired[10] (fluid velocity), matching the header's numbering.
    for (ui::Label* name : {&LINING_MATERIAL, &LINING_S_V, &LINING_THICKNESS, &KIND_OF_FLUID, &FLUID_S_V}) {
        name->Move(kName2Left, 600 + 720 * row, kMark2Left - kName2Left - 60, kLabelHeight);
        lblRequired[6 + row].Move(kMark2Left, 600 + 720 * row, 300, kLabelHeight);
        ++row;
    }
    // Each entry's top is 120 twips above its label's top (480 against 600), so the taller entry
    // lines up with its caption.
    OUTER_DIAMETERText.Move(kEntryLeft, 480, kEntryWidth, kEntryHeight);
    PIPE_MATERIALCombo.Move(kEntryLeft, 1200, kEntryWidth, kEntryHeight);
    TRANS_FREQUENCYText.Move(kEntryLeft, 1920, kEntryWidth, kEntryHeight);
    WALL_THICKNESSText.Move(kEntryLeft, 2640, kEntryWidth, kEntryHeight);
    SENSOR_MOUNTCombo.Move(kEntryLeft, 3360, kEntryWidth, kEntryHeight);
    SENSOR_TYPECombo.Move(kEntryLeft, 4080, kEntryWidth, kEntryHeight);
    LINING_MATERIALCombo.Move(kEntry2Left, 480, kEntryWidth, kEntryHeight);
    LINING_S_VText.Move(kEntry2Left, 1200, kEntryWidth, kEntryHeight);
    LINING_THICKNESSText.Move(kEntry2Left, 1920, kEntryWidth, kEntryHeight);
    KIND_OF_FLUIDCombo.Move(kEntry2Left, 2640, kEntryWidth, kEntryHeight);
    FLUID_S_VText.Move(kEntry2Left, 3360, kEntryWidth, kEntryHeight);
    for (ui::TextBox* box : {&OUTER_DIAMETERText, &TRANS_FREQUENCYText, &WALL_THICKNESSText,
                             &LINING_S_VText, &LINING_THICKNESSText, &FLUID_S_VText}) {
        box->SetTextAlign(ui::Alignment::Right);
    }

    // Each range label sits just below its entry: the outer diameter entry spans 480..855, and its
    // range label starts at 900.
    for (auto [range, left, top] : {std::tuple{&OUTER_DIAMETER_RANGE, kEntryLeft, 900},
                                    {&TRANS_FREQUENCY_RANGE, kEntryLeft, 2340},
                                    {&WALL_THICKNESS_RANGE, kEntryLeft, 3060},
                                    {&LINING_S_V_RANGE, kEntry2Left, 1620},
                                    {&LINING_THICKNESS_RANGE, kEntry2Left, 2340},
                                    {&FLUID_S_V_RANGE, kEntry2Left, 3780}}) {
        range->Move(left, top, kEntryWidth, 255);
        range->SetTextAlign(ui::Alignment::Right);
    }
    Label8[0].Move(kUnitLeft, 600, 1200, 255);
    Label12[0].Move(kUnitLeft, 2040, 1200, 255);
    Label8[1].Move(kUnitLeft, 2760, 1200, 255);
    Label1[0].Move(kUnit2Left, 1320, 900, 255);
    Label2[0].Move(kUnit2Left, 2040, 900, 255);
    Label1[1].Move(kUnit2Left, 3480, 900, 255);
    lblInputRequired.Move(9360, 4200, 2400, 375);

    fraResult.Move(240, 4800, 9375, 1815);
    MOUNT_SIZE1.Move(240, 480, 2640, kLabelHeight);
    MOUNT_SIZE2.Move(240, 1200, 2640, kLabelHeight);
    Label4.Move(6360, 600, 1200, 255);
    // Two lines high: the English sensor list is wider than the label and wraps.
    lblMount2Sensor.Move(6360, 1320, 2895, 450);
    // The result boxes are locked and show only what ExecuteCalc writes into them.
    for (ui::TextBox* result : {&txtResult1Text, &txtResult2Text}) {
        result->SetLocked(true);
        result->SetTextAlign(ui::Alignment::Right);
        result->SetBackColor(ui::kButtonFace);
    }
    txtResult1Text.Move(kEntryLeft, 5280, kEntryWidth, kEntryHeight);
    txtResult2Text.Move(kEntryLeft, 6000, kEntryWidth, kEntryHeight);
    ExecuteCalc.Move(9840, 5040, 3615, 1215);

    onLoad = [this] { Form_Load(); };
    // Each entry is checked against its own bounds pair in CalcInputRange. The pipe velocity entry
    // (TRANS_FREQUENCYText) and the lining velocity entry both use kVelocityRange.
    OUTER_DIAMETERText.onLostFocus = [this] { CheckEntry(OUTER_DIAMETERText, kOuterDiameterRange); };
    TRANS_FREQUENCYText.onLostFocus = [this] { CheckEntry(TRANS_FREQUENCYText, kVelocityRange); };
    WALL_THICKNESSText.onLostFocus = [this] { CheckEntry(WALL_THICKNESSText, kWallRange); };
    LINING_S_VText.onLostFocus = [this] { CheckEntry(LINING_S_VText, kVelocityRange); };
    LINING_THICKNESSText.onLostFocus = [this] { CheckEntry(LINING_THICKNESSText, kLiningThicknessRange); };
    FLUID_S_VText.onLostFocus = [this] { CheckEntry(FLUID_S_VText, kFluidVelocityRange); };
    PIPE_MATERIALCombo.onClick = [this] { PIPE_MATERIALCombo_Click(); };
    LINING_MATERIALCombo.onClick = [this] { LINING_MATERIALCombo_Click(); };
    KIND_OF_FLUIDCombo.onClick = [this] { KIND_OF_FLUIDCombo_Click(); };
    ExecuteCalc.onClick = [this] { ExecuteCalc_Click(); };
}

void frmCalc::SubGetUnitForm1(std::int16_t unitFlag) {
    // A flag of 0 selects metric names; any other value selects the inch names. Only the first two
    // names are used on this window.
    if (unitFlag == 0) {
        CalcUnitNames = {"mm", "m/s", "E-6m2/s", "Vpp"};
    } else {
        CalcUnitNames = {"inch", "ft/s", "E-6ft2/s", "Vpp"};
    }
}

void frmCalc::SubGetUnitRange(std::int16_t unitFlag) {
    if (unitFlag == 0) {
        // Pairs of lower and upper bounds, as texts. In metric, the outer diameter runs from 6.00
        // to 6200.00 and the wall thickness from 0.10 to 100.00.
        CalcInputRange = {"6.00", "6200.00", "1000", "3700", "0.10", "100.00", "300", "2500", "0.01", "100.00"};
    } else {
        CalcInputRange = {"0.2362", "244.100", "3280", "12140", "0.0039", "3.9380", "984", "8203", "0.0003", "3.9380"};
    }
}

void frmCalc::Form_Load() {
    const std::string& face = cx_.app.gFontName;
    const ui::Font heading{face, 12, true, false};
    const ui::Font entry{face, 12, false, false};
    const ui::Font unit{face, 8, false, false};

    for (auto [label, id] : {std::pair{&OUTER_DIAMETER, kOuterDiameterItem},
                                      {&PIPE_MATERIAL, kPipeMaterialItem},
                                      {&WALL_THICKNESS, kWallThicknessItem},
                                      {&TRANS_FREQUENCY, kPipeSvItem},
                                      {&LINING_MATERIAL, kLiningMaterialItem},
                                      {&LINING_THICKNESS, kLiningThicknessItem},
                                      {&LINING_S_V, kLiningSvItem},
                                      {&KIND_OF_FLUID, kFluidItem},
                                      {&FLUID_S_V, kFluidSvItem},
                                      {&SENSOR_MOUNT, kSensorMountItem},
                                      {&SENSOR_TYPE, kSensorTypeItem}}) {
        label->SetCaption(cx_.Text(id));
        label->SetFont(heading);
    }
    MOUNT_SIZE1.SetCaption(cx_.Text(kSensorSpacingItem) + "1");
    MOUNT_SIZE2.SetCaption(cx_.Text(kSensorSpacingItem) + "2");
    ExecuteCalc.SetCaption(cx_.Text(kExecuteText));
    fraResult.SetCaption(cx_.Text(kCalcResultCaption));
    for (ui::Control* c : std::initializer_list<ui::Control*>{&MOUNT_SIZE1, &MOUNT_SIZE2, &ExecuteCalc, &fraResult}) {
        c->SetFont(heading);
    }
    SetCaption(cx_.Text(kSensorSpacingCalcCaption));

    // Units and ranges are those of the moment the window opens.
    SubGetUnitForm1(cx_.app.gUnitFlag);
    // Every length label shows CalcUnitNames[0] and every velocity label shows [1]; for example,
    // metric gives "[mm]" and "[m/s]". Label4 in the result frame takes the length unit for the
    // spacing.
    const std::string length = "[" + CalcUnitNames[0] + "]";
    const std::string velocity = "[" + CalcUnitNames[1] + "]";
    for (auto [label, caption] : {std::pair{&Label8[0], length}, {&Label12[0], velocity},
                                  {&Label8[1], length}, {&Label1[0], velocity},
                                  {&Label2[0], length}, {&Label1[1], velocity}, {&Label4, length}}) {
        label->SetCaption(caption);
        label->SetFont(unit);
    }
    SubGetUnitRange(cx_.app.gUnitFlag);
    // Joins a bounds pair with its unit. In metric, kWallRange gives "0.10-100.00mm".
    const auto rangeText = [this](int lower, const std::string& unitName) {
        return CalcInputRange[lower] + "-" + CalcInputRange[lower + 1] + unitName;
    };
    OUTER_DIAMETER_RANGE.SetCaption(rangeText(kOuterDiameterRange, CalcUnitNames[0]));
    TRANS_FREQUENCY_RANGE.SetCaption(rangeText(kVelocityRange, CalcUnitNames[1]));
    WALL_THICKNESS_RANGE.SetCaption(rangeText(kWallRange, CalcUnitNames[0]));
    LINING_S_V_RANGE.SetCaption(rangeText(kVelocityRange, CalcUnitNames[1]));
    LINING_THICKNESS_RANGE.SetCaption(rangeText(kLiningThicknessRange, CalcUnitNames[0]));
    FLUID_S_V_RANGE.SetCaption(rangeText(kFluidVelocityRange, CalcUnitNames[1]));

    // The lists must be filled before their first item is selected below.
    FillLists();

    for (ui::TextBox* box : {&OUTER_DIAMETERText, &TRANS_FREQUENCYText, &WALL_THICKNESSText,
                             &LINING_S_VText, &LINING_THICKNESSText, &FLUID_S_VText}) {
        box->SetFont(entry);
    }
    for (ui::ComboBox* list : {&PIPE_MATERIALCombo, &SENSOR_MOUNTCombo, &SENSOR_TYPECombo,
                               &LINING_MATERIALCombo, &KIND_OF_FLUIDCombo}) {
        list->SetFont(entry);
    }
    for (ui::TextBox* result : {&txtResult1Text, &txtResult2Text}) {
        result->SetFont(heading);
        result->SetForeColor(kRed);
    }
    // Marks are drawn at 14 points when gLangFlag is nonzero and at 12 otherwise.
    const ui::Font mark{face, cx_.app.gLangFlag != 0 ? 14.0 : 12.0, true, false};
    lblRequired.ForEach([&mark](ui::Label& m) {
        m.SetCaption("*");
        m.SetFont(mark);
    });
    lblInputRequired.SetCaption("* : " + cx_.Text(kInputText));
    lblInputRequired.SetFont(mark);
    // The sensor note under the second spacing depends on the edition.
    lblMount2Sensor.SetCaption(cx_.app.gEdition == "R502" ? "(TQ6K,TQ6L)" : "(WMRA/WMRG,WKT_12/WKT_22)");
    lblMount2Sensor.SetFont({face, 10, false, false});

    // Each selection runs its list's Click rule, which locks or frees the velocity entries.
    for (ui::ComboBox* list : {&PIPE_MATERIALCombo, &SENSOR_MOUNTCombo, &SENSOR_TYPECombo,
                               &LINING_MATERIALCombo, &KIND_OF_FLUIDCombo}) {
        list->SetListIndex(0);
    }
    // Runs after the selections, so all four entries end up locked whatever the Click rules just
    // set; the required marks keep the enabled state those rules gave them.
    for (ui::TextBox* box : {&TRANS_FREQUENCYText, &LINING_S_VText, &LINING_THICKNESSText, &FLUID_S_VText}) {
        SetEditable(*box, false);
    }

    const bool metric = cx_.app.gUnitFlag == 0;
    // Lengths fit the upper bounds: "6200.00" is 7 characters, "100.00" is 6, and the velocity
    // bound "3700" is 4 in metric while "12140" is 5 in inch.
    OUTER_DIAMETERText.SetMaxLength(7);
    TRANS_FREQUENCYText.SetMaxLength(metric ? 4 : 5);
    WALL_THICKNESSText.SetMaxLength(6);
    LINING_S_VText.SetMaxLength(metric ? 4 : 5);
    LINING_THICKNESSText.SetMaxLength(6);
    FLUID_S_VText.SetMaxLength(4);
}

void frmCalc::FillLists() {
    // Clears a list and adds the user-interface text for each id, so each item's index matches its
    // position in the id table.
    const auto fill = [this](ui::ComboBox& list, std::span<const int> textIds) {
        list.Clear();
        for (int id : textIds) list.AddItem(cx_.Text(id));
    };
    fill(PIPE_MATERIALCombo, PipeMaterialTextIds);
    fill(KIND_OF_FLUIDCombo, FluidKindTextIds);
    fill(LINING_MATERIALCombo, LiningMaterialTextIds);
    fill(SENSOR_MOUNTCombo, SensorMountTextIds);
    SENSOR_TYPECombo.Clear();
    // Sensor type names depend on the edition and are added as they are, without translation.
    for (std::string_view name : SensorTypeNames(cx_.app.gEdition)) SENSOR_TYPECombo.AddItem(std::string(name));
}

// Leaving an entry: an empty one is fine; anything else must be a number within its bounds
// (a bound itself is allowed). A failed entry is selected and keeps the focus.
void frmCalc::CheckEntry(ui::TextBox& box, int lowerBound) {
    // A CheckNumText result of 1 accepts the text as it stands, and a negative result is refused
    // as not a number without being parsed. Otherwise the parsed value is compared with both bound
    // texts. For example, "150" in the metric wall thickness exceeds 100.00 and is refused as out
    // of range.
    const std::string text = box.Text();
    const int length = ui::CharCount(text);
    const std::int16_t r = CheckNumText(text, length);
    if (r == 1) return;
    int message = 0;
    const auto x = r < 0 ? std::nullopt : CalcTextToNumber(text);
    if (!x) {
        message = kNotNumberText;  // also a text the check lets through but that is no number ("+", "1.2.3")
    } else if (*x < *CalcTextToNumber(CalcInputRange[lowerBound]) ||
               *x > *CalcTextToNumber(CalcInputRange[lowerBound + 1])) {
        message = kValueOutOfRangeText;
    }
    if (message != 0) RefuseEntry(cx_, box, message);
}

void frmCalc::PIPE_MATERIALCombo_Click() {
    // Only the list item for a typed pipe velocity frees the entry and enables mark 2; any other
    // material locks it.
    const bool typed = PIPE_MATERIALCombo.ListIndex() == PipeSvIndex;
    SetEditable(TRANS_FREQUENCYText, typed);
    lblRequired[2].SetEnabled(typed);
}

void frmCalc::LINING_MATERIALCombo_Click() {
    const int l = LINING_MATERIALCombo.ListIndex();
    // Only the typed-velocity item frees the lining velocity. Every item except NoLiningIndex
    // frees the lining thickness and enables mark 8.
    const bool typedVelocity = l == LiningSvIndex;
    const bool lined = l != NoLiningIndex;
    SetEditable(LINING_S_VText, typedVelocity);
    lblRequired[7].SetEnabled(typedVelocity);
    SetEditable(LINING_THICKNESSText, lined);
    lblRequired[8].SetEnabled(lined);
}

void frmCalc::KIND_OF_FLUIDCombo_Click() {
    const bool typed = KIND_OF_FLUIDCombo.ListIndex() == FluidSvIndex;
    SetEditable(FLUID_S_VText, typed);
    lblRequired[10].SetEnabled(typed);
}

void frmCalc::ExecuteCalc_Click() {
    SpacingInputs in;
    // The list indices are passed as int16 values as they stand; a list with no selection passes
    // -1.
    in.sensorType = static_cast<std::int16_t>(SENSOR_TYPECombo.ListIndex());
    in.pipeMaterial = static_cast<std::int16_t>(PIPE_MATERIALCombo.ListIndex());
    in.liningMaterial = static_cast<std::int16_t>(LINING_MATERIALCombo.ListIndex());
    in.fluidKind = static_cast<std::int16_t>(KIND_OF_FLUIDCombo.ListIndex());
    in.sensorMount = static_cast<std::int16_t>(SENSOR_MOUNTCombo.ListIndex());
    in.outerDiameter = OUTER_DIAMETERText.Text();
    in.wallThickness = WALL_THICKNESSText.Text();
    in.liningThickness = LINING_THICKNESSText.Text();
    in.pipeVelocity = TRANS_FREQUENCYText.Text();
    in.liningVelocity = LINING_S_VText.Text();
    in.fluidVelocity = FLUID_S_VText.Text();
    // The lock states are sent along with the texts.
    in.pipeVelocityLocked = TRANS_FREQUENCYText.Locked();
    in.liningVelocityLocked = LINING_S_VText.Locked();
    in.fluidVelocityLocked = FLUID_S_VText.Locked();
    in.unitFlag = cx_.app.gUnitFlag;

    const SpacingOutcome out = ComputeSensorSpacing(in);
    // On failure, the message is worded in the user's language and the previous results stay
    // shown.
    if (out.failure != SpacingFailure::None) {
        cx_.dialogs.MsgBox(FailureText(out.failure, cx_.app.gLangFlag != 0));
        return;
    }
    txtResult1Text.SetText(out.txtResult1Text);
    txtResult2Text.SetText(out.txtResult2Text);
}

}  // namespace qv
