/*
 * Builds the process settings page: it lays out the pipe, lining, fluid and sensor fields,
 * registers them with the settings frame for writing, binds them to the process store, and shows
 * the device's values on read. The constructor runs Layout, AddFields, AddWrites and BindStore in
 * that order, then wires the handlers. Form_Load fills the lists before the frame is told it is
 * loaded. Every read resets unitsRead_, so the device's unit system is fetched at most once per
 * read, just before the first value that carries a unit. The two command buttons send the zero
 * adjustment.
 */
#include "pages/process/process_page.h"

#include <limits>
#include <stdexcept>

#include "context.h"
#include "desktop/captions.h"
#include "desktop/converter_units.h"
#include "link/blocks/process_block.h"
#include "link/convert.h"
#include "link/number_text.h"
#include "link/process_lists.h"
#include "link/unit_proc.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

// Unit kinds: the elements of gLengthUnitNames.
constexpr int kLength = 0;
constexpr int kVelocity = 1;
constexpr int kViscosity = 2;

// Geometry in twips: two columns of rows inside Frame8(0), each row a box, its entry and its
// unit label.
constexpr FieldRows kLeftColumn{.left = 120};
// Both columns use the same row tops and differ only in their left edge, so row n of each column
// lines up.
constexpr FieldRows kRightColumn{.left = 6600};

// Velocities go to the device as one word bounded by the signed 16-bit range, -32768 to 32767,
// whatever the unit system.
WriteData VelocityBytes(double x)
{
    return WordBytes(x, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
}

}  // namespace

Form1::Form1(Context& cx)
    : SettingsPage(cx, "Form1",
                   {.setStartText = kProcessSetStartText,
                    .setEndText = kProcessSetEndText,
                    .readStartText = kProcessReadStartText,
                    .readEndText = kProcessReadEndText})
{
    // Layout places the controls before AddFields and BindStore take hold of them, and the command
    // buttons are added to the frame only after all the fields.
    Layout();
    AddFields();
    AddWrites();
    BindStore();
    frame_.AddCommandButton(CmdBtnClear);
    frame_.AddCommandButton(CmdBtnAdjust);

    // The lists are filled here, on load, rather than in the constructor, so their texts come from
    // the context as it stands when the page first loads.
    onLoad = [this] { Form_Load(); };
    // Each list choice re-runs its rule, so the dependent velocity or thickness entry opens or
    // closes as soon as the user picks.
    PIPE_MATERIALCombo.onClick = [this] { PipeMaterialRule(); };
    KIND_OF_FLUIDCombo.onClick = [this] { KindOfFluidRule(); };
    LINING_MATERIALCombo.onClick = [this] { LiningMaterialRule(); };
    // Both buttons share ZeroAdjust; only the confirmation text and the command byte, 0 to clear
    // and 1 to set, differ.
    CmdBtnClear.onClick = [this] { ZeroAdjust(kConfirmClearText, 0); };
    CmdBtnAdjust.onClick = [this] { ZeroAdjust(kConfirmAdjustText, 1); };
}

void Form1::Layout()
{
    // Sizes and positions are in twips, and the page is 15000 by 7000.
    Move(0, 0, 15000, 7000);
    Frame8[0].Move(1560, 120, 13080, 3720);
    const FieldRows& left = kLeftColumn;
    left.Place(0, SENSOR_SPACINGCheck, SENSOR_SPACINGText, &Label5[0]);
    // Place gives the entry the full width; it is narrowed to 1680 so the second spacing box fits
    // 1740 to its right on the same row.
    SENSOR_SPACINGText.Move(left.EntryLeft(), left.Top(0), 1680, left.height);
    SENSOR_SPACING2Text.Move(left.EntryLeft() + 1740, left.Top(0), 840, left.height);
    left.Place(1, OUTER_DIAMETER, OUTER_DIAMETERText, &Label8[0]);
    left.Place(2, PIPE_MATERIAL, PIPE_MATERIALCombo);
    left.Place(3, TRANS_FREQUENCY, TRANS_FREQUENCYText, &Label12[0]);
    left.Place(4, WALL_THICKNESS, WALL_THICKNESSText, &Label8[1]);
    kRightColumn.Place(0, LINING_MATERIAL, LINING_MATERIALCombo);
    kRightColumn.Place(1, LINING_S_V, LINING_S_VText, &Label1[0]);
    kRightColumn.Place(2, LINING_THICKNESS, LINING_THICKNESSText, &Label2[0]);
    kRightColumn.Place(3, KIND_OF_FLUID, KIND_OF_FLUIDCombo);
    kRightColumn.Place(4, FLUID_S_V, FLUID_S_VText, &Label1[1]);
    kRightColumn.Place(5, VISCOSITY, VISCOSITYText, &Label3[0]);

    fraSensor.Move(1560, 3960, 7560, 1380);
    // The left column's row geometry is reused inside fraSensor, so rows 0 to 2 here are rows of
    // the sensor frame.
    left.Place(0, SENSOR_MOUNT, SENSOR_MOUNTCombo);
    left.Place(1, SENSOR_TYPE, SENSOR_TYPECombo);
    // The combos are widened after Place to 4560 so the longer sensor names fit.
    SENSOR_MOUNTCombo.Move(left.EntryLeft(), left.Top(0), 4560, left.height);
    SENSOR_TYPECombo.Move(left.EntryLeft(), left.Top(1), 4560, left.height);
    // Label8(2) is declared in Frame8(0) and must be moved into fraSensor before it is placed in
    // the sensor frame's row 2.
    Label8[2].SetContainer(fraSensor);
    left.Place(2, TRANS_VOLTAGE, TRANS_VOLTAGECombo, &Label8[2]);
    // The voltage box, its list and its label keep their place in the layout but stay hidden.
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{&TRANS_VOLTAGE, &TRANS_VOLTAGECombo, &Label8[2]})
        hidden->SetVisible(false);

    Frame8[3].Move(9360, 3960, 5280, 1380);
    CmdBtnClear.Move(240, 420, 2280, 735);
    CmdBtnAdjust.Move(2760, 420, 2280, 735);

    for (ui::TextBox* text : {&SENSOR_SPACINGText, &SENSOR_SPACING2Text, &OUTER_DIAMETERText, &TRANS_FREQUENCYText,
                              &WALL_THICKNESSText, &LINING_S_VText, &LINING_THICKNESSText, &FLUID_S_VText,
                              &VISCOSITYText})
        text->SetTextAlign(ui::Alignment::Right);
    // Both spacing boxes only show what the device reports, so they cannot be edited.
    SENSOR_SPACINGText.SetLocked(true);
    SENSOR_SPACING2Text.SetLocked(true);
    // These captions only hold the place until C01_SECHI_FrmInit and ShowUnit put in the unit
    // names for the current unit system.
    for (ui::Label* length : {&Label5[0], &Label8[0], &Label8[1], &Label2[0]}) length->SetCaption("[mm]");
    for (ui::Label* velocity : {&Label12[0], &Label1[0], &Label1[1]}) velocity->SetCaption("[m/s]");
    Label3[0].SetCaption("[E-6m2/s]");
}

void Form1::AddFields()
{
    SettingsFrame& f = frame_;
    f.AddBoxField(SENSOR_SPACINGCheck);  // marks the spacing for Read; nothing to enter
    f.AddTextField(OUTER_DIAMETER, OUTER_DIAMETERText);
    f.AddListField(PIPE_MATERIAL, PIPE_MATERIALCombo);
    // The four text fields given true here are the ones the list rules open and close: pipe
    // velocity, fluid velocity, lining velocity and lining thickness.
    f.AddTextField(TRANS_FREQUENCY, TRANS_FREQUENCYText, true);
    f.AddTextField(WALL_THICKNESS, WALL_THICKNESSText);
    f.AddListField(KIND_OF_FLUID, KIND_OF_FLUIDCombo);
    f.AddTextField(FLUID_S_V, FLUID_S_VText, true);
    f.AddListField(LINING_MATERIAL, LINING_MATERIALCombo);
    f.AddTextField(LINING_S_V, LINING_S_VText, true);
    f.AddTextField(LINING_THICKNESS, LINING_THICKNESSText, true);
    f.AddTextField(VISCOSITY, VISCOSITYText);
    f.AddListField(SENSOR_MOUNT, SENSOR_MOUNTCombo);
    f.AddListField(SENSOR_TYPE, SENSOR_TYPECombo);
    f.AddListField(TRANS_VOLTAGE, TRANS_VOLTAGECombo, false);
}

void Form1::AddWrites()
{
    namespace B = ProcessSettingBlock;
    SettingsFrame& f = frame_;
    // Each length step gets its own converter, and gUnitFlag is read when the write runs, not when
    // the step is built, so a later change of unit system is honoured.
    const auto length = [this](const Field& field) {
        return [this, field](double x) { return ScaledLong(field, x, cx_.app.gUnitFlag); };
    };
    // The velocity, lining thickness and viscosity steps are given this flag and the lengths and
    // lists are not.
    constexpr bool kNeedsEnabledBox = true;
    // The sensor type goes last, whatever happened to the others.
    f.AddWrite(f.NumberStep({kOuterDiameterItem}, OUTER_DIAMETER, OUTER_DIAMETERText, B::OUTER_DIAMETER.address,
                            length(B::OUTER_DIAMETER)));
    f.AddWrite(f.ListStep({kPipeMaterialItem}, PIPE_MATERIAL, PIPE_MATERIALCombo, B::PIPE_MATERIAL.address));
    f.AddWrite(f.NumberStep({kPipeSvItem}, TRANS_FREQUENCY, TRANS_FREQUENCYText, B::PIPE_S_V.address, VelocityBytes,
                            kNeedsEnabledBox));
    f.AddWrite(f.NumberStep({kWallThicknessItem}, WALL_THICKNESS, WALL_THICKNESSText, B::WALL_THICKNESS.address,
                            length(B::WALL_THICKNESS)));
    f.AddWrite(f.ListStep({kLiningMaterialItem}, LINING_MATERIAL, LINING_MATERIALCombo, B::LINING_MATERIAL.address));
    f.AddWrite(f.NumberStep({kLiningSvItem}, LINING_S_V, LINING_S_VText, B::LINING_S_V.address, VelocityBytes,
                            kNeedsEnabledBox));
    f.AddWrite(f.NumberStep({kLiningThicknessItem}, LINING_THICKNESS, LINING_THICKNESSText,
                            B::LINING_THICKNESS.address, length(B::LINING_THICKNESS), kNeedsEnabledBox));
    f.AddWrite(f.ListStep({kFluidItem}, KIND_OF_FLUID, KIND_OF_FLUIDCombo, B::KIND_OF_FLUID.address));
    f.AddWrite(f.NumberStep({kFluidSvItem}, FLUID_S_V, FLUID_S_VText, B::FLUID_S_V.address, VelocityBytes,
                            kNeedsEnabledBox));
    f.AddWrite(f.NumberStep({kViscosityItem}, VISCOSITY, VISCOSITYText, B::VISCOSITY.address, DoubleWords,
                            kNeedsEnabledBox));
    f.AddWrite(f.ListStep({kSensorMountItem}, SENSOR_MOUNT, SENSOR_MOUNTCombo, B::SENSOR_MOUNT.address));
    f.AddWrite(f.ListStep({kSensorTypeItem}, SENSOR_TYPE, SENSOR_TYPECombo, B::SENSOR_TYPE.address));
}

void Form1::BindStore()
{
    ProcessStore& s = cx_.gProcessStore;
    SettingsFrame& f = frame_;
    // The rules call UnitOf each time they are used, so a bound label follows the unit table after
    // SetLengthUnitTable changes it.
    const UnitRule length{[this] { return UnitOf(kLength); }};
    const UnitRule velocity{[this] { return UnitOf(kVelocity); }};
    f.BindText(s.SensorSpacingData, SENSOR_SPACINGText);
    f.BindUnit(s.SensorSpacingUnit, Label5[0], length);
    f.BindText(s.SensorSpacing2Data, SENSOR_SPACING2Text);
    f.BindText(s.OuterDiameterData, OUTER_DIAMETERText);
    f.BindUnit(s.OuterDiameterUnit, Label8[0], length);
    f.BindList(s.PipeMaterialData, PIPE_MATERIALCombo);
    f.BindText(s.PipeSVData, TRANS_FREQUENCYText);
    f.BindUnit(s.PipeSVUnit, Label12[0], velocity);
    f.BindText(s.WallThicknessData, WALL_THICKNESSText);
    f.BindUnit(s.WallThicknessUnit, Label8[1], length);
    f.BindList(s.LiningMaterialData, LINING_MATERIALCombo);
    f.BindText(s.LiningSVData, LINING_S_VText);
    f.BindUnit(s.LiningSVUnit, Label1[0], velocity);
    f.BindText(s.LiningThicknessData, LINING_THICKNESSText);
    f.BindUnit(s.LiningThicknessUnit, Label2[0], length);
    f.BindList(s.KindOfFluidData, KIND_OF_FLUIDCombo);
    f.BindText(s.FluidSVData, FLUID_S_VText);
    f.BindUnit(s.FluidSVUnit, Label1[1], velocity);
    f.BindText(s.ViscosityData, VISCOSITYText);
    f.BindUnit(s.ViscosityUnit, Label3[0], {[this] { return UnitOf(kViscosity); }});
    f.BindList(s.SensorMountData, SENSOR_MOUNTCombo);
    f.BindList(s.SensorTypeData, SENSOR_TYPECombo);
}

void Form1::Form_Load()
{
    BuildLists();
    const ui::Font font{cx_.app.gFontName, 12, false, false};
    for (ui::TextBox* text : {&OUTER_DIAMETERText, &TRANS_FREQUENCYText, &WALL_THICKNESSText, &FLUID_S_VText,
                              &LINING_S_VText, &LINING_THICKNESSText, &VISCOSITYText, &SENSOR_SPACINGText,
                              &SENSOR_SPACING2Text})
        text->SetFont(font);
    // The frame learns of the load only after the lists are filled and the fonts set.
    frame_.Loaded();
}

void Form1::BuildLists()
{
    const ui::Font font{cx_.app.gFontName, 12, false, false};
    // Which sensor types are offered depends on the edition, while the other lists come from
    // localized text ids.
    const auto& sensorTypes = SensorTypeNames(cx_.app.gEdition);
    FillList(PIPE_MATERIALCombo, LocalTexts(cx_, PipeMaterialTextIds), font);
    FillList(KIND_OF_FLUIDCombo, LocalTexts(cx_, FluidKindTextIds), font);
    FillList(LINING_MATERIALCombo, LocalTexts(cx_, LiningMaterialTextIds), font);
    FillList(SENSOR_MOUNTCombo, LocalTexts(cx_, SensorMountTextIds), font);
    FillList(SENSOR_TYPECombo, std::vector<std::string>(sensorTypes.begin(), sensorTypes.end()), font);
    // The lists start disabled.
    for (ui::ComboBox* list :
         {&PIPE_MATERIALCombo, &KIND_OF_FLUIDCombo, &LINING_MATERIALCombo, &SENSOR_MOUNTCombo, &SENSOR_TYPECombo})
        list->SetEnabled(false);
    // The lists start without a choice, which no Click announces: the boxes that depend on a
    // choice follow it from the start.
    PipeMaterialRule();
    KindOfFluidRule();
    LiningMaterialRule();
}

// The pipe velocity entry is open only while the pipe list is on its typed-velocity entry.
void Form1::PipeMaterialRule()
{
    OpenField(PIPE_MATERIALCombo.ListIndex() == PipeSvIndex, TRANS_FREQUENCY, TRANS_FREQUENCYText);
}

void Form1::KindOfFluidRule()
{
    OpenField(KIND_OF_FLUIDCombo.ListIndex() == FluidSvIndex, FLUID_S_V, FLUID_S_VText);
}

// A lining needs its thickness whatever the material, so the thickness opens for every choice
// except no lining, and the velocity opens only for the typed-velocity entry, which therefore
// opens both.
void Form1::LiningMaterialRule()
{
    const int lining = LINING_MATERIALCombo.ListIndex();
    OpenField(lining != NoLiningIndex, LINING_THICKNESS, LINING_THICKNESSText);
    OpenField(lining == LiningSvIndex, LINING_S_V, LINING_S_VText);
}

// On each activation the unit table is rebuilt from the current unit flag before the frame
// restores the labels, so the restored captions use the current names.
void Form1::Activated()
{
    SetLengthUnitTable(cx_, cx_.app.gUnitFlag);
    frame_.RestoreUnitLabels();
}

// The kind indexes gLengthUnitNames: 0 length, 1 velocity, 2 viscosity.
std::string Form1::UnitOf(int unitKind) const { return UnitName(cx_.units.gLengthUnitNames, unitKind); }

void Form1::ReadFields()
{
    // Clearing the flag makes the first value with a unit in this read fetch the unit system
    // again.
    unitsRead_ = false;
    if (const auto block = frame_.ReadBlock(ProcessSettingBlock::kBlock)) ShowBlock(*block);
    // The spacing block is read even when the process block gives nothing, but it is shown only
    // when its box is ticked.
    const auto spacing = frame_.ReadBlock(SensorSpacingBlock::kBlock);
    if (spacing && Ticked(SENSOR_SPACINGCheck)) ShowSpacing(*spacing);
}

void Form1::ShowBlock(const BlockData& data)
{
    namespace B = ProcessSettingBlock;
    ProcessStore& s = cx_.gProcessStore;
    const SettingsFrame& f = frame_;
    // Each value is shown only when its box is ticked; list values go through SelectFromDevice,
    // which is also told the item id.
    if (Ticked(SENSOR_TYPE)) f.SelectFromDevice(SENSOR_TYPECombo, data.Int(B::SENSOR_TYPE), kSensorTypeItem);
    if (Ticked(OUTER_DIAMETER))
        ShowLength(OUTER_DIAMETERText, data, B::OUTER_DIAMETER, Label8[0], s.OuterDiameterUnit);
    if (Ticked(PIPE_MATERIAL)) f.SelectFromDevice(PIPE_MATERIALCombo, data.Int(B::PIPE_MATERIAL), kPipeMaterialItem);
    if (Ticked(TRANS_FREQUENCY)) ShowVelocity(TRANS_FREQUENCYText, data.Int(B::PIPE_S_V), Label12[0], s.PipeSVUnit);
    if (Ticked(WALL_THICKNESS))
        ShowLength(WALL_THICKNESSText, data, B::WALL_THICKNESS, Label8[1], s.WallThicknessUnit);
    if (Ticked(LINING_MATERIAL))
        f.SelectFromDevice(LINING_MATERIALCombo, data.Int(B::LINING_MATERIAL), kLiningMaterialItem);
    if (Ticked(LINING_S_V)) ShowVelocity(LINING_S_VText, data.Int(B::LINING_S_V), Label1[0], s.LiningSVUnit);
    if (Ticked(LINING_THICKNESS))
        ShowLength(LINING_THICKNESSText, data, B::LINING_THICKNESS, Label2[0], s.LiningThicknessUnit);
    if (Ticked(KIND_OF_FLUID)) f.SelectFromDevice(KIND_OF_FLUIDCombo, data.Int(B::KIND_OF_FLUID), kFluidItem);
    if (Ticked(FLUID_S_V)) ShowVelocity(FLUID_S_VText, data.Int(B::FLUID_S_V), Label1[1], s.FluidSVUnit);
    if (Ticked(VISCOSITY)) {
        // About seven significant digits, cut rather than rounded; near the top of the range
        // the cut itself goes beyond it.
        double viscosity = 0;
        try {
            const double x = data.Dbl(B::VISCOSITY);
            // The digits after the point are seven minus IntPartLen(x), so the kept decimals
            // shrink as the integer part grows.
            viscosity = TruncDecimals(x, 7 - IntPartLen(x));
        } catch (const std::range_error&) {
            // On a range error the device's value is rejected, and the box still shows 0 with its
            // unit.
            f.RejectDeviceValue(kViscosityItem);
        }
        UseUnits();
        VISCOSITYText.SetText(DoubleToText(viscosity));
        ShowUnit(Label3[0], kViscosity, s.ViscosityUnit);
    }
    if (Ticked(SENSOR_MOUNT)) f.SelectFromDevice(SENSOR_MOUNTCombo, data.Int(B::SENSOR_MOUNT), kSensorMountItem);
}

void Form1::ShowSpacing(const BlockData& data)
{
    UseUnits();
    SENSOR_SPACINGText.SetText(data.ScaledText(SensorSpacingBlock::SENSOR_SPACING, cx_.app.gUnitFlag));
    ShowUnit(Label5[0], kLength, cx_.gProcessStore.SensorSpacingUnit);
    // The second spacing is shown as the raw word, with no scaling by unit.
    SENSOR_SPACING2Text.SetText(std::to_string(data.Word(SensorSpacingBlock::SENSOR_SPACING2)));
}

void Form1::UseUnits()
{
    // A second call in the same read returns here, so the unit system is fetched once per read.
    if (unitsRead_) return;
    // A failed read keeps the unit system as it was.
    frame_.ReadUnit(UnitWord::UnitSystem);
    SetLengthUnitTable(cx_, cx_.app.gUnitFlag);
    unitsRead_ = true;
}

void Form1::ShowUnit(ui::Label& label, int unitKind, std::string& storedUnit)
{
    SettingsFrame::ShowUnit(label, UnitOf(unitKind), storedUnit);
}

// The unit system is read first, because ScaledText scales by gUnitFlag, which UseUnits may
// change.
void Form1::ShowLength(ui::TextBox& text, const BlockData& data, const Field& field, ui::Label& label,
                       std::string& storedUnit)
{
    UseUnits();
    text.SetText(data.ScaledText(field, cx_.app.gUnitFlag));
    ShowUnit(label, kLength, storedUnit);
}

void Form1::ShowVelocity(ui::TextBox& text, std::int32_t velocity, ui::Label& label, std::string& storedUnit)
{
    UseUnits();
    text.SetText(std::to_string(velocity));
    ShowUnit(label, kVelocity, storedUnit);
}

void Form1::ZeroAdjust(int confirmText, std::uint8_t command)
{
    const ui::MsgStyle confirm{.buttons = ui::MsgButtons::OkCancel, .icon = ui::MsgIcon::Question};
    // Anything but OK cancels before the port is touched.
    if (cx_.dialogs.MsgBox(cx_.Text(confirmText), confirm) != ui::MsgResult::Ok) return;
    try {
        frame_.BeginTransaction(kProcessSetStartText);
        // Without an open port nothing is written or announced.
        if (!frame_.PortOpened()) return;
        // The echo is the only confirmation: the converter reports no result of the adjustment.
        const std::string title = cx_.Text(kZeroAdjustmentText) + "  ";
        // The command byte is written to the zero-adjust register, and the message tells only
        // whether that write succeeded.
        if (WriteRegister(cx_.link, ZeroAdjustCommand.address, command))
            cx_.dialogs.MsgBox(title + cx_.Text(kSetDoneText), {.icon = ui::MsgIcon::Information});
        else
            cx_.dialogs.MsgBox(title + cx_.Text(kSetFailedText), {.icon = ui::MsgIcon::Critical});
        frame_.EndTransaction(kProcessSetEndText);
    } catch (const std::exception& fault) {
        // Any standard exception raised during the transaction goes to the frame's failure
        // handling instead of leaving the handler.
        frame_.Failed(fault);
    }
}

Form1& C01_SECHI_FrmInit(Context& cx)
{
    // The page comes from the form registry, so each call prepares the same instance.
    Form1& page = cx.forms.Get<Form1>();
    page.CaptionPage(kProcessSettingCaption);
    const std::string& face = cx.app.gFontName;

    const ui::Font bold{face, 12, true, false};
    SetCaptions(cx, {{&page.CmdBtnClear, kClearText}, {&page.CmdBtnAdjust, kSetZeroText}}, bold);
    SetCaptions(cx,
                {{&page.Frame8[3], kZeroAdjustmentText}, {&page.fraSensor, kSensorCaption},
                 {&page.Frame8[0], kPipeCaption}},
                bold);
    SetCaptions(cx,
                {{&page.SENSOR_SPACINGCheck, kSensorSpacingItem}, {&page.OUTER_DIAMETER, kOuterDiameterItem},
                 {&page.PIPE_MATERIAL, kPipeMaterialItem},        {&page.WALL_THICKNESS, kWallThicknessItem},
                 {&page.TRANS_FREQUENCY, kPipeSvItem},            {&page.LINING_MATERIAL, kLiningMaterialItem},
                 {&page.LINING_THICKNESS, kLiningThicknessItem},  {&page.LINING_S_V, kLiningSvItem},
                 {&page.KIND_OF_FLUID, kFluidItem},               {&page.FLUID_S_V, kFluidSvItem},
                 {&page.VISCOSITY, kViscosityItem},               {&page.SENSOR_MOUNT, kSensorMountItem},
                 {&page.TRANS_VOLTAGE, kTransVoltageItem},        {&page.SENSOR_TYPE, kSensorTypeItem}},
                {face, 12, false, false});

    const ui::Font small{face, 8, false, false};
    ui::Label* const lengthLabels[] = {&page.Label8[0], &page.Label8[1], &page.Label5[0], &page.Label2[0]};
    ui::Label* const velocityLabels[] = {&page.Label1[0], &page.Label1[1], &page.Label12[0]};
    for (ui::Label* label : lengthLabels) label->SetFont(small);
    for (ui::Label* label : velocityLabels) label->SetFont(small);
    page.Label3[0].SetFont(small);
    page.Label8[2].SetFont(small);
    page.Label8[2].SetCaption(cx.Text(kVppText));

    // UnitName reads gLengthUnitNames, so the table must be built for the current unit flag before
    // the bracketed captions are made.
    SetLengthUnitTable(cx, cx.app.gUnitFlag);
    const auto unit = [&cx](int kind) { return "[" + UnitName(cx.units.gLengthUnitNames, kind) + "]"; };
    for (ui::Label* label : lengthLabels) label->SetCaption(unit(kLength));
    page.Label3[0].SetCaption(unit(kViscosity));
    for (ui::Label* label : velocityLabels) label->SetCaption(unit(kVelocity));

    // Input lengths: inch values carry more digits.
    const bool metric = cx.app.gUnitFlag == 0;
    // Under the inch system the outer diameter, pipe velocity and lining velocity each take one
    // more character, 8 against 7 or 5 against 4, while the other lengths are fixed.
    page.OUTER_DIAMETERText.SetMaxLength(metric ? 7 : 8);
    page.TRANS_FREQUENCYText.SetMaxLength(metric ? 4 : 5);
    page.WALL_THICKNESSText.SetMaxLength(6);
    page.FLUID_S_VText.SetMaxLength(4);
    page.LINING_S_VText.SetMaxLength(metric ? 4 : 5);
    page.LINING_THICKNESSText.SetMaxLength(6);
    page.VISCOSITYText.SetMaxLength(20);
    return page;
}

}  // namespace qv
