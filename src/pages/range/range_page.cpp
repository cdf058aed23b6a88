/*
 * Builds the range settings page on a shared SettingsFrame. The constructor lays out the controls,
 * registers each tick box with its entry, lists the register writes in the order Set sends them,
 * and binds the controls to the range store. Loading fills the lists and restores the kept values,
 * and choosing a range type opens or closes the second full scale and the hysteresis. On
 * activation, the flow-unit list is refilled when the unit system has changed. C02_RANGE_FrmInit
 * sets captions, fonts, unit labels and input lengths before the page is shown.
 */
#include "pages/range/range_page.h"

#include "context.h"
#include "desktop/captions.h"
#include "desktop/converter_units.h"
#include "link/blocks/range_block.h"
#include "link/number_text.h"
#include "link/range_lists.h"
#include "link/unit_proc.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

// Rows of the small frames below the range frame (twips).
constexpr FieldRows kSmallFrame{.boxWidth = 3000, .entryWidth = 1440, .labelWidth = 1080, .top = 420};
// Differs from kSmallFrame only in the entry width, 2160 instead of 1440, and is used for the
// low-flow cut entry.
constexpr FieldRows kWideFrame{.boxWidth = 3000, .entryWidth = 2160, .labelWidth = 1080, .top = 420};

// Encoder for the whole-number fields (the burnout timer, both output limits and the rate-limit
// timer). WholeWord truncates toward zero and accepts -32768 to 65535, so 12.7 is sent as 12 and
// 70000 throws DataRangeError.
WriteData Whole(double x) { return WholeWord(x); }

}  // namespace

// Called once per page; the page is taken from cx.forms by C02_RANGE_FrmInit.
Form2::Form2(Context& cx)
    : SettingsPage(cx, "Form2", {.setStartText = kRangeSetStartText, .setEndText = kRangeSetEndText,
                                 .readStartText = kRangeReadStartText, .readEndText = kRangeReadEndText})
{
    Layout();
    AddFields();
    // The writes are registered after the fields, and SetParameter_Click walks them in this order.
    AddWrites();
    BindStore();

    // Form_Load runs when the page loads; it ends with frame_.Loaded(), which restores the bound
    // store values.
    onLoad = [this] { Form_Load(); };
    // Hooks the list, not its tick box: AddFields gives the TypeCheck box its own BoxClicked
    // handler.
    TypeCheckCombo.onClick = [this] { RangeTypeRule(); };
}

void Form2::Layout()
{
    // Each Place call puts a box, its entry and an optional unit label on one row of the column,
    // with rows counted from 0.
    Move(0, 0, 15000, 7100);
    Frame8[0].Move(1560, 120, 13215, 3855);
    kLeftFieldColumn.Place(0, chkKind, cmbKind);
    kLeftFieldColumn.Place(1, UNIT_SYSTEM, UNIT_SYSTEMCombo);
    kLeftFieldColumn.Place(2, TypeCheck, TypeCheckCombo);
    kLeftFieldColumn.Place(3, FULL_SCALE1, FULL_SCALE1Text, &Label2[7]);
    kLeftFieldColumn.Place(4, FULL_SCALE2, FULL_SCALE2Text, &Label2[6]);
    kLeftFieldColumn.Place(5, HYSTERISIS, HYSTERISISText, &Label2[1]);
    kRightFieldColumn.Place(0, OUTPUT_BURNOUT, OUTPUT_BURNOUTCombo);
    kRightFieldColumn.Place(1, BURNOUT_TIMER, BURNOUT_TIMERText, &Label3[0]);
    kRightFieldColumn.Place(2, OUTPUT_LIMIT_High, OUTPUT_LIMIT_HighText, &Label2[3]);
    kRightFieldColumn.Place(3, OUTPUT_LIMIT_Low, OUTPUT_LIMIT_LowText, &Label2[2]);
    kRightFieldColumn.Place(4, RATE_LIMIT, RATE_LIMITText, &Label2[8]);
    kRightFieldColumn.Place(5, RATE_LIMIT_TIMER, RATE_LIMIT_TIMERText, &Label3[1]);

    Frame8[1].Move(1560, 4200, 5895, 975);
    // Label2 and Label3 are created inside Frame8[0], so labels used in another frame are moved
    // there before being placed.
    Label3[2].SetContainer(Frame8[1]);
    kSmallFrame.Place(0, DAMPING, DAMPINGText, &Label3[2]);

    Frame8[2].Move(7560, 4200, 7215, 975);
    Label2[9].SetContainer(Frame8[2]);
    kWideFrame.Place(0, LOW_FLOW_OUTPUT_CUT, LOW_FLOW_OUTPUT_CUTText, &Label2[9]);

    Frame8[4].Move(1560, 5280, 5895, 1695);
    Label2[12].SetContainer(Frame8[4]);
    Label2[0].SetContainer(Frame8[4]);
    kSmallFrame.Place(0, ZERO, ZEROText, &Label2[12]);
    kSmallFrame.Place(1, SPAN, SPANText, &Label2[0]);

    fraOpeMode.Move(7560, 5280, 7215, 1095);
    chkOpeMode.Move(120, 480, 3000, 375);
    // cmbOpeMode has no container, so it uses page coordinates: 11280 = 7560 + 3720 across, and
    // 5760 = 5280 + 480 down, which is the same row as chkOpeMode inside fraOpeMode.
    cmbOpeMode.Move(11280, 5760, 2160, 375);

    // The numeric entries are right-aligned; this list matches the twelve text fields registered
    // in AddFields.
    for (ui::TextBox* text : {&FULL_SCALE1Text, &FULL_SCALE2Text, &HYSTERISISText, &BURNOUT_TIMERText,
                              &OUTPUT_LIMIT_HighText, &OUTPUT_LIMIT_LowText, &RATE_LIMITText, &RATE_LIMIT_TIMERText,
                              &DAMPINGText, &LOW_FLOW_OUTPUT_CUTText, &ZEROText, &SPANText})
        text->SetTextAlign(ui::Alignment::Right);
}

void Form2::AddFields()
{
    SettingsFrame& f = frame_;
    // A dependent entry is enabled only while its box is enabled; BoxClicked and Text_Box_Enable
    // both check box->Enabled().
    constexpr bool kDependent = true;  // the range type can close the box
    f.AddListField(chkKind, cmbKind);
    f.AddListField(UNIT_SYSTEM, UNIT_SYSTEMCombo);
    f.AddListField(TypeCheck, TypeCheckCombo);
    f.AddTextField(FULL_SCALE1, FULL_SCALE1Text);
    // The full scale 2 and hysteresis fields are dependent because RangeTypeRule disables their
    // boxes for the single range type.
    f.AddTextField(FULL_SCALE2, FULL_SCALE2Text, kDependent);
    f.AddTextField(HYSTERISIS, HYSTERISISText, kDependent);
    f.AddTextField(OUTPUT_LIMIT_High, OUTPUT_LIMIT_HighText);
    f.AddTextField(OUTPUT_LIMIT_Low, OUTPUT_LIMIT_LowText);
    f.AddListField(OUTPUT_BURNOUT, OUTPUT_BURNOUTCombo);
    f.AddTextField(BURNOUT_TIMER, BURNOUT_TIMERText);
    f.AddTextField(RATE_LIMIT, RATE_LIMITText);
    f.AddTextField(RATE_LIMIT_TIMER, RATE_LIMIT_TIMERText);
    f.AddTextField(DAMPING, DAMPINGText);
    f.AddTextField(LOW_FLOW_OUTPUT_CUT, LOW_FLOW_OUTPUT_CUTText);
    f.AddTextField(ZERO, ZEROText);
    f.AddTextField(SPAN, SPANText);
    f.AddListField(chkOpeMode, cmbOpeMode);
}

void Form2::AddWrites()
{
    namespace B = RangeSettingBlock;
    SettingsFrame& f = frame_;
    // With this flag a write is due only while its box is enabled, so a ticked but closed full
    // scale 2 or hysteresis is not sent.
    constexpr bool kNeedsEnabledBox = true;
    // Not the address order: damping goes late, the upper limit before the lower, the rate
    // limit before its timer.
    f.AddWrite(f.ListStep({kRangeKindItem}, chkKind, cmbKind, B::RANGE_KIND.address));
    f.AddWrite(f.ListStep({kRangeUnitItem}, UNIT_SYSTEM, UNIT_SYSTEMCombo, B::RANGE_UNIT.address));
    f.AddWrite(f.ListStep({kRangeTypeItem}, TypeCheck, TypeCheckCombo, B::RANGE_TYPE.address));
    // DoubleWords refuses a non-finite value and sends the double's bytes in one multi-register
    // write.
    f.AddWrite(f.NumberStep({kFullScale1Item}, FULL_SCALE1, FULL_SCALE1Text, B::FULL_SCALE1.address, DoubleWords));
    f.AddWrite(f.NumberStep({kFullScale2Item}, FULL_SCALE2, FULL_SCALE2Text, B::FULL_SCALE2.address, DoubleWords,
                            kNeedsEnabledBox));
    // ScaledWordOf converts the entry into the field's count, then applies the same whole-word
    // range check as Whole.
    f.AddWrite(f.NumberStep({kHysteresisItem}, HYSTERISIS, HYSTERISISText, B::RANGE_HYSTERISIS.address,
                            ScaledWordOf(B::RANGE_HYSTERISIS), kNeedsEnabledBox));
    f.AddWrite(f.ListStep({kCurrentBurnoutItem}, OUTPUT_BURNOUT, OUTPUT_BURNOUTCombo, B::OUTPUT_BURNOUT.address));
    f.AddWrite(f.NumberStep({kBurnoutTimerItem}, BURNOUT_TIMER, BURNOUT_TIMERText, B::RANGE_BURNOUT_TIMER.address, Whole));
    f.AddWrite(f.NumberStep({kLimitHighItem}, OUTPUT_LIMIT_High, OUTPUT_LIMIT_HighText, B::OUTPUT_LIMIT_High.address,
                            Whole));
    f.AddWrite(f.NumberStep({kLimitLowItem}, OUTPUT_LIMIT_Low, OUTPUT_LIMIT_LowText, B::OUTPUT_LIMIT_Low.address, Whole));
    f.AddWrite(f.NumberStep({kRateLimitItem}, RATE_LIMIT, RATE_LIMITText, B::RATE_LIMIT.address, DoubleWords));
    f.AddWrite(f.NumberStep({kRateLimitTimerItem}, RATE_LIMIT_TIMER, RATE_LIMIT_TIMERText, B::RATE_LIMIT_TIMER.address,
                            Whole));
    // The write itself uses B::DUMPING; only the displayed label is spelled differently.
    f.AddWrite(f.NumberStep({kDampingItem}, DAMPING, DAMPINGText, B::DUMPING.address, ScaledWordOf(B::DUMPING)));
    f.AddWrite(f.NumberStep({kLowFlowCutItem}, LOW_FLOW_OUTPUT_CUT, LOW_FLOW_OUTPUT_CUTText,
                            B::LOW_FLOW_OUTPUT_CUT.address, DoubleWords));
    f.AddWrite(f.NumberStep({kZeroItem}, ZERO, ZEROText, B::ZERO.address, DoubleWords));
    f.AddWrite(f.NumberStep({kSpanItem}, SPAN, SPANText, B::SPAN.address, ScaledWordOf(B::SPAN)));
    f.AddWrite(f.ListStep({kOperationModeItem}, chkOpeMode, cmbOpeMode, B::OPERATION_MODE.address));
}

void Form2::BindStore()
{
    // Each binding copies a control to a store string on keep and back on restore, in the order
    // bound here.
    RangeStore& s = cx_.gRangeStore;
    SettingsFrame& f = frame_;
    // "0" stands for the current flow-rate unit. While the stored range kind is velocity the
    // labels show the bare velocity unit whatever was kept.
    const UnitRule range{.current = [this] { return FlowUnitName(cx_); },
                         .fixed = [this]() -> std::optional<std::string> {
                             // A stored kind that is empty or not a whole number compares unequal
                             // here, so no fixed caption applies and the kept unit is shown.
                             if (WholeNumber(cx_.gRangeStore.RangeKindData) != VelocityRangeKind) return std::nullopt;
                             return VelocityUnitName(cx_);
                         }};
    // Restoring a list index relies on the list being filled: StoredListIndex turns any index at
    // or beyond ListCount into -1.
    f.BindList(s.RangeKindData, cmbKind);
    f.BindList(s.RangeUnitData, UNIT_SYSTEMCombo);
    f.BindList(s.RangeTypeData, TypeCheckCombo);
    f.BindText(s.FullScale1Data, FULL_SCALE1Text);
    f.BindUnit(s.FullScale1Unit, Label2[7], range);
    f.BindText(s.FullScale2Data, FULL_SCALE2Text);
    f.BindUnit(s.FullScale2Unit, Label2[6], range);
    f.BindText(s.RangeHysterisisData, HYSTERISISText);
    f.BindList(s.OutputBurnoutData, OUTPUT_BURNOUTCombo);
    f.BindText(s.RangeBurnoutTimerData, BURNOUT_TIMERText);
    f.BindText(s.OutputLimitHighData, OUTPUT_LIMIT_HighText);
    f.BindText(s.OutputLimitLowData, OUTPUT_LIMIT_LowText);
    f.BindText(s.RateLimitData, RATE_LIMITText);
    f.BindUnit(s.RateLimitUnit, Label2[8], range);
    f.BindText(s.RateLimitTimerData, RATE_LIMIT_TIMERText);
    f.BindText(s.DumpingData, DAMPINGText);
    f.BindText(s.LowFlowOutputCutData, LOW_FLOW_OUTPUT_CUTText);
    f.BindUnit(s.LowFlowOutputCutUnit, Label2[9], range);
    f.BindText(s.ZeroData, ZEROText);
    f.BindUnit(s.ZeroUnit, Label2[12], range);
    f.BindText(s.SpanData, SPANText);
    f.BindList(s.OperationModeData, cmbOpeMode);
}

void Form2::Form_Load()
{
    // The flow-unit table is set for the current unit flag before the unit list is filled.
    SetFlowUnitTable(cx_, cx_.app.gUnitFlag);
    const ui::Font font{cx_.app.gFontName, 12, false, false};
    FillList(OUTPUT_BURNOUTCombo, LocalTexts(cx_, RangeBurnoutTextIds), font);
    FillList(TypeCheckCombo, LocalTexts(cx_, RangeTypeTextIds), font);
    FillFlowUnits();
    FillList(cmbKind, LocalTexts(cx_, RangeKindTextIds), font);
    FillList(cmbOpeMode, LocalTexts(cx_, OperationModeTextIds), font);
    // Every list starts disabled; BoxClicked enables a list only when its box is ticked and
    // usable.
    for (ui::ComboBox* list : {&OUTPUT_BURNOUTCombo, &TypeCheckCombo, &UNIT_SYSTEMCombo, &cmbKind, &cmbOpeMode})
        list->SetEnabled(false);
    for (ui::TextBox* text : {&FULL_SCALE1Text, &FULL_SCALE2Text, &HYSTERISISText, &OUTPUT_LIMIT_HighText,
                              &OUTPUT_LIMIT_LowText, &BURNOUT_TIMERText, &RATE_LIMITText, &RATE_LIMIT_TIMERText,
                              &DAMPINGText, &LOW_FLOW_OUTPUT_CUTText, &ZEROText, &SPANText})
        text->SetFont(font);
    // Runs last, because the restored list indexes need the lists filled above and the restored
    // text needs the fonts set.
    frame_.Loaded();
}

void Form2::FillFlowUnits()
{
    std::vector<std::string> names;
    // Entry i holds the name of unit code i, so the list index equals the unit value that
    // ShowChoice and ListWord use.
    for (std::int32_t unit = 0; unit < kFlowUnitCount; ++unit) names.push_back(UnitName(cx_.units.gFlowUnitNames, unit));
    FillList(UNIT_SYSTEMCombo, names, {cx_.app.gFontName, 12, false, false});
}

void Form2::RangeTypeRule()
{
    const int type = TypeCheckCombo.ListIndex();
    // With nothing chosen (index -1), both fields keep their current state.
    if (type < 0) return;
    const bool open = type != SingleRangeType;
    // OpenField disables or enables the box; on reopening, the entry is enabled only if its box is
    // still ticked.
    OpenField(open, FULL_SCALE2, FULL_SCALE2Text);
    OpenField(open, HYSTERISIS, HYSTERISISText);
}

void Form2::Activated()
{
    // A unit list of the other unit system is filled anew, keeping the kept or the shown choice.
    UnitState& units = cx_.units;
    // gForm2UnitFlag records the unit system the list was last filled for, so the refill runs once
    // per change.
    if (units.gForm2UnitFlag != cx_.app.gUnitFlag) {
        const int shown = UNIT_SYSTEMCombo.ListIndex();
        FillFlowUnits();
        const std::string& kept = cx_.gRangeStore.RangeUnitData;
        // A kept index is checked against the new list: "3" selects entry 3, while a value beyond
        // the list or not a number selects nothing (-1).
        UNIT_SYSTEMCombo.SetListIndex(kept.empty() ? shown : StoredListIndex(kept, UNIT_SYSTEMCombo));
        // Runs the box's BoxClicked handler set in AddFields, so the refilled list is enabled only
        // when UNIT_SYSTEM is ticked.
        UNIT_SYSTEM.onClick();
        units.gForm2UnitFlag = cx_.app.gUnitFlag;
    }
    // Relabels only the unit labels whose stored caption is non-empty; a stored "0" is resolved
    // again to the current flow-unit name.
    frame_.RestoreUnitLabels();
}

Form2& C02_RANGE_FrmInit(Context& cx)
{
    Form2& page = cx.forms.Get<Form2>();
    page.CaptionPage(kRangeCaption);
    const std::string& face = cx.app.gFontName;

    // Frame captions use the font with the third flag set; item captions below use the same face
    // and size with that flag clear.
    SetCaptions(cx,
                {{&page.Frame8[4], kCalibrationCaption}, {&page.Frame8[2], kLowFlowCutItem},
                 {&page.Frame8[1], kDampingItem},        {&page.Frame8[0], kRangeCaption},
                 {&page.fraOpeMode, kOperationModeItem}},
                {face, 12, true, false});
    SetCaptions(cx,
                {{&page.LOW_FLOW_OUTPUT_CUT, kLowFlowCutItem},
                 {&page.ZERO, kZeroItem},
                 {&page.SPAN, kSpanItem},
                 {&page.DAMPING, kDampingItem},
                 {&page.RATE_LIMIT_TIMER, kRateLimitTimerItem},
                 {&page.RATE_LIMIT, kRateLimitItem},
                 {&page.UNIT_SYSTEM, kRangeUnitItem},
                 {&page.TypeCheck, kRangeTypeItem},
                 {&page.OUTPUT_LIMIT_High, kLimitHighItem},
                 {&page.OUTPUT_LIMIT_Low, kLimitLowItem},
                 {&page.OUTPUT_BURNOUT, kCurrentBurnoutItem},
                 {&page.FULL_SCALE1, kFullScale1Item},
                 {&page.FULL_SCALE2, kFullScale2Item},
                 {&page.HYSTERISIS, kHysteresisItem},
                 {&page.BURNOUT_TIMER, kBurnoutTimerItem},
                 {&page.chkKind, kRangeKindItem},
                 {&page.chkOpeMode, kOperationModeItem}},
                {face, 12, false, false});

    const ui::Font small{face, 8, false, false};
    // Fixed unit labels: percent for the limits, span and hysteresis, and seconds for the timers
    // and damping.
    ui::Label* const percent[] = {&page.Label2[2], &page.Label2[3], &page.Label2[0], &page.Label2[1]};
    ui::Label* const seconds[] = {&page.Label3[0], &page.Label3[1], &page.Label3[2]};
    ui::Label* const rangeUnit[] = {&page.Label2[6], &page.Label2[7], &page.Label2[8], &page.Label2[9], &page.Label2[12]};
    for (ui::Label* label : percent) label->SetFont(small);
    for (ui::Label* label : seconds) label->SetFont(small);
    for (ui::Label* label : rangeUnit) label->SetFont(small);
    for (ui::Label* label : percent) label->SetCaption(cx.Text(kPercentText));
    for (ui::Label* label : seconds) label->SetCaption(cx.Text(kSecondsText));

    // The table is set before RangeUnitName is asked for the current unit name.
    SetFlowUnitTable(cx, cx.app.gUnitFlag);
    // Every range-unit label starts as the bracketed current unit; Loaded and Activated later put
    // back any kept caption.
    for (ui::Label* label : rangeUnit) label->SetCaption("[" + RangeUnitName(cx) + "]");

    // The same lengths in both unit systems.
    const std::pair<ui::TextBox*, int> lengths[] = {
        {&page.FULL_SCALE1Text, 20},       {&page.FULL_SCALE2Text, 20},      {&page.HYSTERISISText, 5},
        {&page.OUTPUT_LIMIT_HighText, 3},  {&page.OUTPUT_LIMIT_LowText, 3},  {&page.BURNOUT_TIMERText, 3},
        {&page.RATE_LIMITText, 20},        {&page.RATE_LIMIT_TIMERText, 3},  {&page.DAMPINGText, 5},
        {&page.LOW_FLOW_OUTPUT_CUTText, 20}, {&page.ZEROText, 20},           {&page.SPANText, 7}};
    // The limit is the number of characters the entry accepts, such as 20 for the double-valued
    // fields and 3 for the whole-number ones.
    for (const auto& [text, length] : lengths) text->SetMaxLength(length);
    return page;
}

}  // namespace qv
