/*
 * Builds the status-output page for the converter's two digital outputs and registers its
 * behaviour with the settings frame. Each output's controls, block fields and kept unit texts are
 * bundled in an Output record, so one set of layout, write, binding and enabling code serves both
 * outputs. The constructor lays out the controls, registers the box and list fields, the write
 * steps and the store bindings with frame_, then hooks the load and click handlers. OutputBoxRule,
 * KindRule and SideRule form a chain: the box opens the kind list, the kind opens its parameter's
 * controls, and the flow-switch side opens its own limit. C05_STATUS_FrmInit prepares unit tables,
 * captions, fonts, unit labels and input lengths before the page is shown.
 */
#include "pages/status/status_page.h"

#include "context.h"
#include "desktop/captions.h"
#include "desktop/converter_units.h"
#include "link/status_lists.h"
#include "link/unit_proc.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

// An output's column inside the main frame, and the rows of its parameter frame (twips).
constexpr int kColumnWidth = 6360;
constexpr int kColumnGap = 240;
constexpr int kBoxWidth = 3000;
constexpr int kListWidth = 3300;
constexpr int kRowHeight = 375;
constexpr int kParameterFrameTop = 900;
constexpr int kParameterFrameHeight = 3240;
// The contact-action row sits 240 below the parameter frame: 900 + 3240 + 240 = 4380.
constexpr int kContactTop = kParameterFrameTop + kParameterFrameHeight + 240;

// The list font uses the application's face at 12 point, with neither bold nor italic.
ui::Font ListFont(const Context& cx) { return {cx.app.gFontName, 12, false, false}; }

}  // namespace

Form4::Form4(Context& cx)
    : SettingsPage(cx, "Form4",
                   {.setStartText = kStatusSetStartText,
                    .setEndText = kStatusSetEndText,
                    .readStartText = kStatusReadStartText,
                    .readEndText = kStatusReadEndText,
                    .checkAllSwitchesEntries = false,
                    .loadClearsFields = false}),
      outputs_{Output{OUTPUT_DO_1, OUTPUT_DO_1Combo, LabelAlarm[0], DO1_AlarmCombo, LabelRyuryoSW[0],
                      optDO1FlowSWHigh, DO1_RyuryoText[0], LabelRyuryoUnit[0], optDO1FlowSWLow, DO1_RyuryoText[1],
                      LabelRyuryoUnit[1], LabelSekisanSW[0], DO1_SekisanText, LabelSekisanUnit[0],
                      StatusSettingBlock::kDo1, kDo1Item, cx.gStatusStore.Do1FlowSwHighUnit,
                      cx.gStatusStore.Do1FlowSwLowUnit, cx.gStatusStore.Do1TotalSwUnit},
               Output{OUTPUT_DO_2, OUTPUT_DO_2Combo, LabelAlarm[1], DO2_AlarmCombo, LabelRyuryoSW[1],
                      optDO2FlowSwHigh, DO2_RyuryoText[0], LabelRyuryoUnit[2], optDO2FlowSWLow, DO2_RyuryoText[1],
                      LabelRyuryoUnit[3], LabelSekisanSW[1], DO2_SekisanText, LabelSekisanUnit[1],
                      StatusSettingBlock::kDo2, kDo2Item, cx.gStatusStore.Do2FlowSwHighUnit,
                      cx.gStatusStore.Do2FlowSwLowUnit, cx.gStatusStore.Do2TotalSwUnit}}
{
    // The write steps are registered in this order: DO1's kind and parameters, then DO2's, then
    // DO1's and DO2's contact actions.
    Layout();
    AddFields();
    for (const Output& output : outputs_) AddWrites(output);
    SettingsFrame& f = frame_;
    f.AddWrite(f.ListStep({kDo1ContactItem}, MODE_DO_1, MODE_DO_1Combo, StatusSettingBlock::DO1_CONTACT_ACTION.address));
    f.AddWrite(f.ListStep({kDo2ContactItem}, MODE_DO_2, MODE_DO_2Combo, StatusSettingBlock::DO2_CONTACT_ACTION.address));
    BindStore();

    onLoad = [this] { Form_Load(); };
    for (const Output& output : outputs_) {
        // `output` is bound to an element of outputs_ itself rather than a copy, so the captured
        // reference stays valid as long as the page exists.
        output.kind.onClick = [this, &output] { KindRule(output); };
        output.high.onClick = [this, &output] { SideRule(output); };
        output.low.onClick = [this, &output] { SideRule(output); };
    }
}

void Form4::Layout()
{
    // The window is 15000 × 7100 twips. The main frame's height is derived from the contact row:
    // 4380 + 375 + 360 = 5115.
    Move(0, 0, 15000, 7100);
    Frame8[0].Move(1560, 120, 13215, kContactTop + kRowHeight + 360);
    // These labels are DO2's elements of arrays declared inside Frame1. They are moved into Frame2
    // first, because PlaceOutput positions them in that frame's coordinates.
    for (ui::Label* label : {&LabelAlarm[1], &LabelRyuryoSW[1], &LabelRyuryoUnit[2], &LabelRyuryoUnit[3],
                             &LabelSekisanSW[1], &LabelSekisanUnit[1]})
        label->SetContainer(Frame2);
    DO2_RyuryoText[0].SetContainer(Frame2);
    DO2_RyuryoText[1].SetContainer(Frame2);
    PlaceOutput(outputs_[0], Frame1, 120, MODE_DO_1, MODE_DO_1Combo);
    // DO2's column starts at 120 + 6360 + 240 = 6720 and ends at 13080, inside the 13215-wide main
    // frame.
    PlaceOutput(outputs_[1], Frame2, 120 + kColumnWidth + kColumnGap, MODE_DO_2, MODE_DO_2Combo);
}

void Form4::PlaceOutput(const Output& o, ui::Frame& frame, int left, ui::CheckBox& contactBox,
                        ui::ComboBox& contactList)
{
    // The box, the kind list and the contact row are placed in the main frame's coordinates. For
    // DO1 the box spans 120 to 3120 and the list spans 3180 to 6480.
    o.box.Move(left, 360, kBoxWidth, kRowHeight);
    o.kind.Move(left + kBoxWidth + 60, 360, kListWidth, kRowHeight);
    frame.Move(left, kParameterFrameTop, kColumnWidth, kParameterFrameHeight);
    contactBox.Move(left, kContactTop, kBoxWidth, kRowHeight);
    contactList.Move(left + kBoxWidth + 60, kContactTop, kListWidth, kRowHeight);

    // Inside the parameter frame: a caption to a parameter, the limits' side buttons indented.
    constexpr int kEntryLeft = 3120;
    constexpr int kEntryWidth = 1920;
    // The unit label starts at 3120 + 1920 + 60 = 5100, so its width is 6360 − 5100 − 120 = 1140.
    constexpr int kUnitLeft = kEntryLeft + kEntryWidth + 60;
    // Captions and units are shifted down by 60 and are shorter than the 375-high row, so their
    // text lines up with the entries beside them.
    const auto caption = [](ui::Label& label, int top) { label.Move(240, top + 60, kEntryLeft - 300, 300); };
    const auto value = [&](ui::TextBox& text, ui::Label& unit, int top) {
        text.Move(kEntryLeft, top, kEntryWidth, kRowHeight);
        text.SetTextAlign(ui::Alignment::Right);
        unit.Move(kUnitLeft, top + 60, kColumnWidth - kUnitLeft - 120, 255);
    };
    caption(o.alarmCaption, 360);
    // The alarm list fills the row from the entry column to 180 short of the frame's edge: 6360 −
    // 3120 − 180 = 3060.
    o.alarm.Move(kEntryLeft, 360, kColumnWidth - kEntryLeft - 180, kRowHeight);
    caption(o.flowCaption, 900);
    // The side buttons are indented to 360 and end 60 before the entry column (360 + 2700 = 3060).
    o.high.Move(360, 1380, kEntryLeft - 420, kRowHeight);
    value(o.highText, o.highUnit, 1380);
    o.low.Move(360, 1860, kEntryLeft - 420, kRowHeight);
    value(o.lowText, o.lowUnit, 1860);
    caption(o.totalCaption, 2460);
    // The last row ends at 2460 + 375 = 2835, inside the 3240-high parameter frame.
    value(o.totalText, o.totalUnit, 2460);
}

void Form4::AddFields()
{
    // "Check ON/OFF" ticks both outputs, then both contact actions.
    SettingsFrame& f = frame_;
    for (const Output& output : outputs_) {
        f.AddBoxField(output.box, [this, &output] { OutputBoxRule(output); });
        // All three value boxes are number-checked, whichever kind is later chosen.
        for (ui::TextBox* text : {&output.highText, &output.lowText, &output.totalText}) f.CheckNumbersOf(*text);
    }
    f.AddListField(MODE_DO_1, MODE_DO_1Combo);
    f.AddListField(MODE_DO_2, MODE_DO_2Combo);
}

void Form4::AddWrites(const Output& o)
{
    // The kind, then the parameter of the kind chosen when the step comes up: only that kind's
    // parameter is written, whether the kind's own write went through or not.
    SettingsFrame& f = frame_;
    const auto kindIs = [&o](int kind) {
        // The predicate is evaluated when the step comes up, so it sees the box and kind as they
        // stand at Set time. `o` refers to an element of outputs_, so the capture outlives this
        // call.
        return [&o, kind] { return Ticked(o.box) && o.kind.ListIndex() == kind; };
    };
    f.AddWrite(f.ListStep({o.item}, o.box, o.kind, o.fields.OUTPUT.address));
    // The alarm kind is written only when the output's kind is the alarm kind and an alarm entry
    // is chosen.
    f.AddWrite({.item = {o.item, kAlarmItem},
                .due = [&o, alarm = kindIs(AlarmOutputKind)] { return alarm() && Chosen(o.alarm); },
                .address = o.fields.ALARM.address,
                .data = [&o] { return ListWord(o.alarm); }});
    // The side is written whenever the kind is the flow switch: the low side unless the high
    // one is set. The limit of that side follows when it was typed.
    f.AddWrite({.item = {o.item, kFlowSwitchItem},
                .due = kindIs(FlowSwitchOutputKind),
                .address = o.fields.FLOW_SW.address,
                .data = [&o] { return WriteData{0, static_cast<std::uint8_t>(o.high.Value() ? 0 : 1)}; }});
    // The address and the number are both chosen from the side set when the step runs. For
    // example, with high set and "12.5" typed, FLOW_SW_HIGH is written with the two words of 12.5.
    // With high set but its text empty, the side is still written by the step above, but no limit
    // is.
    f.AddWrite({.item = {o.item, kFlowSwitchItem},
                .due = [&o, flowSwitch = kindIs(FlowSwitchOutputKind)] {
                    return flowSwitch() && ((o.high.Value() && Filled(o.highText)) || (o.low.Value() && Filled(o.lowText)));
                },
                .addressNow = [&o] { return o.high.Value() ? o.fields.FLOW_SW_HIGH.address : o.fields.FLOW_SW_LOW.address; },
                .data = [this, &o] {
                    return DoubleWords(frame_.NumberIn(o.high.Value() ? o.highText : o.lowText, {o.item, kFlowSwitchItem}));
                }});
    f.AddWrite({.item = {o.item, kTotalSwitchItem},
                .due = [&o, totalSwitch = kindIs(TotalSwitchOutputKind)] { return totalSwitch() && Filled(o.totalText); },
                .address = o.fields.TOTAL_SW.address,
                .data = [this, &o] { return DoubleWords(frame_.NumberIn(o.totalText, {o.item, kTotalSwitchItem})); }});
}

void Form4::BindStore()
{
    // `kept[i]` lines up with `outputs_[i]`: DO1's store fields first, then DO2's.
    StatusStore& s = cx_.gStatusStore;
    SettingsFrame& f = frame_;
    // A kept "0" is the flow-rate unit even while the range is a velocity.
    const UnitRule flow{.current = [this] { return FlowUnitName(cx_); }};
    const UnitRule total{.current = [this] { return TotalUnitName(cx_); }};
    struct Kept {
        std::string &kind, &alarm, &side, &high, &highUnit, &low, &lowUnit, &total, &totalUnit;
    };
    const Kept kept[] = {{s.Do1OutputData, s.Do1AlarmData, s.Do1FlowSwData, s.Do1FlowSwHighData, s.Do1FlowSwHighUnit,
                          s.Do1FlowSwLowData, s.Do1FlowSwLowUnit, s.Do1TotalSwData, s.Do1TotalSwUnit},
                         {s.Do2OutputData, s.Do2AlarmData, s.Do2FlowSwData, s.Do2FlowSwHighData, s.Do2FlowSwHighUnit,
                          s.Do2FlowSwLowData, s.Do2FlowSwLowUnit, s.Do2TotalSwData, s.Do2TotalSwUnit}};
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        const Output& o = outputs_[i];
        const Kept& k = kept[i];
        f.BindList(k.kind, o.kind);
        f.BindList(k.alarm, o.alarm);
        f.BindOptions(k.side, o.high, o.low);  // another text leaves both as they are
        f.BindText(k.high, o.highText);
        f.BindUnit(k.highUnit, o.highUnit, flow);
        f.BindText(k.low, o.lowText);
        f.BindUnit(k.lowUnit, o.lowUnit, flow);
        f.BindText(k.total, o.totalText);
        f.BindUnit(k.totalUnit, o.totalUnit, total);
    }
    f.BindList(s.Do1ContactActionData, MODE_DO_1Combo);
    f.BindList(s.Do2ContactActionData, MODE_DO_2Combo);
}

void Form4::Form_Load()
{
    // The kind, alarm and contact lists are filled, and every control that a rule opens starts
    // closed, until the box rules run.
    const ui::Font font = ListFont(cx_);
    for (const Output& o : outputs_) {
        FillList(o.kind, LocalTexts(cx_, OutputKindTextIds), font);
        FillList(o.alarm, LocalTexts(cx_, AlarmKindTextIds), font);
        o.kind.SetEnabled(false);
        for (ui::Control* control : Parameters(o)) control->SetEnabled(false);
        for (ui::TextBox* text : {&o.highText, &o.lowText, &o.totalText}) text->SetFont(font);
    }
    for (ui::ComboBox* list : {&MODE_DO_1Combo, &MODE_DO_2Combo}) {
        FillList(*list, LocalTexts(cx_, ContactActionTextIds), font);
        list->SetEnabled(false);
    }
    // This runs last, once every list has its entries and its starting state.
    frame_.Loaded();
}

std::array<ui::Control*, 12> Form4::Parameters(const Output& o)
{
    // The order matches the Output record, from the alarm caption to the total's unit.
    return {&o.alarmCaption, &o.alarm,    &o.flowCaption,  &o.high,      &o.highText,  &o.highUnit,
            &o.low,          &o.lowText,  &o.lowUnit,      &o.totalCaption, &o.totalText, &o.totalUnit};
}

void Form4::OutputBoxRule(const Output& o)
{
    if (Ticked(o.box)) {
        o.kind.SetEnabled(true);
        // The kind rule then decides which parameter controls open. Unticking needs no kind check,
        // because everything closes.
        KindRule(o);
        return;
    }
    o.kind.SetEnabled(false);
    for (ui::Control* control : Parameters(o)) control->SetEnabled(false);
}

void Form4::KindRule(const Output& o)
{
    if (!Ticked(o.box)) return;
    // Everything is closed first, so switching kinds never leaves the previous kind's controls
    // open. Any other index, including no choice, leaves them all closed.
    for (ui::Control* control : Parameters(o)) control->SetEnabled(false);
    switch (o.kind.ListIndex()) {
    case AlarmOutputKind:
        o.alarmCaption.SetEnabled(true);
        o.alarm.SetEnabled(true);
        break;
    case FlowSwitchOutputKind:
        for (ui::Control* control : std::initializer_list<ui::Control*>{&o.flowCaption, &o.high, &o.highUnit, &o.low,
                                                                        &o.lowUnit})
            control->SetEnabled(true);
        // With flow switch and high set, both captions and both units open, the high limit opens
        // and the low limit stays closed.
        o.highText.SetEnabled(o.high.Value());
        o.lowText.SetEnabled(o.low.Value());
        break;
    case TotalSwitchOutputKind:
        for (ui::Control* control : std::initializer_list<ui::Control*>{&o.totalCaption, &o.totalText, &o.totalUnit})
            control->SetEnabled(true);
        break;
    default:
        break;
    }
}

void Form4::SideRule(const Output& o)
{
    // Clicks on a side do nothing unless the output is ticked and its kind is the flow switch.
    if (!Ticked(o.box) || o.kind.ListIndex() != FlowSwitchOutputKind) return;
    o.highText.SetEnabled(o.high.Value());
    o.lowText.SetEnabled(o.low.Value());
}

void Form4::Activated() { frame_.RestoreUnitLabels(); }

Form4& C05_STATUS_FrmInit(Context& cx)
{
    // Both unit tables are set from the unit-system flag before the page is fetched and its unit
    // labels are captioned.
    SetFlowUnitTable(cx, cx.app.gUnitFlag);
    SetTotalUnitTable(cx, cx.app.gUnitFlag);
    Form4& page = cx.forms.Get<Form4>();
    page.CaptionPage(kStatusCaption);
    const std::string& face = cx.app.gFontName;

    // The main frame's caption is drawn in 12-point bold; the box captions below are not bold.
    SetCaptions(cx, {{&page.Frame8[0], kOutputStatusCaption}}, {face, 12, true, false});
    SetCaptions(cx,
                {{&page.MODE_DO_2, kDo2ContactItem},
                 {&page.OUTPUT_DO_2, kDo2Item},
                 {&page.MODE_DO_1, kDo1ContactItem},
                 {&page.OUTPUT_DO_1, kDo1Item}},
                {face, 12, false, false});
    // The parameters' captions in the toolkit's own face.
    const ui::Font plain{"", 12, false, false};
    for (int i : {0, 1})
        SetCaptions(cx,
                    {{&page.LabelAlarm[i], kAlarmItem},
                     {&page.LabelRyuryoSW[i], kFlowSwitchItem},
                     {&page.LabelSekisanSW[i], kTotalSwitchItem}},
                    plain);
    SetCaptions(cx,
                {{&page.optDO1FlowSWHigh, kFlowSwitchHighText},
                 {&page.optDO1FlowSWLow, kFlowSwitchLowText},
                 {&page.optDO2FlowSwHigh, kFlowSwitchHighText},
                 {&page.optDO2FlowSWLow, kFlowSwitchLowText}},
                plain);

    std::vector<ui::Label*> flowUnits, totalUnits;
    page.LabelRyuryoUnit.ForEach([&flowUnits](ui::Label& label) { flowUnits.push_back(&label); });
    page.LabelSekisanUnit.ForEach([&totalUnits](ui::Label& label) { totalUnits.push_back(&label); });
    for (const auto* labels : {&flowUnits, &totalUnits}) {
        for (ui::Label* label : *labels) {
            // Only the face is replaced; the size and style the label was laid out with are kept.
            ui::Font font = label->GetFont();  // the size and style as laid out
            font.name = face;
            label->SetFont(font);
        }
    }

    // Each flow-limit unit label shows the range unit in brackets, for example "[" + name + "]".
    for (ui::Label* label : flowUnits) label->SetCaption("[" + RangeUnitName(cx) + "]");
    UnitState& units = cx.units;
    units.gTotalUnit = static_cast<std::int16_t>(MetricTotalUnitRule(cx.app.gUnitFlag, units.gTotalUnit));
    for (ui::Label* label : totalUnits) label->SetCaption("[" + TotalUnitName(cx) + "]");

    // The same length in both unit systems.
    for (ui::TextBox* text : {&page.DO1_RyuryoText[0], &page.DO1_RyuryoText[1], &page.DO1_SekisanText,
                              &page.DO2_RyuryoText[0], &page.DO2_RyuryoText[1], &page.DO2_SekisanText})
        text->SetMaxLength(20);
    return page;
}

}  // namespace qv
