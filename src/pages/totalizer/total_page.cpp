/*
 * Sets up the totalizer settings page and keeps its total-unit list in step with the current unit
 * system. The constructor lays out the controls. It then registers them with frame_ as fields, as
 * write steps to block addresses and as bindings to cx_.gTotalStore, in that order, and hooks
 * Form_Load and ModeRule. Form_Load, Activated and C03_SEKISAN_FrmInit rebuild the unit list or
 * unit labels from the table that SetTotalUnitTable fills for cx_.app.gUnitFlag. Activated
 * compares units.gForm3UnitFlag with that flag to decide whether a refill is due.
 */
#include "pages/totalizer/total_page.h"

#include "context.h"
#include "desktop/captions.h"
#include "desktop/converter_units.h"
#include "link/blocks/total_block.h"
#include "link/range_lists.h"
#include "link/unit_proc.h"
#include "resources/text_ids.h"

namespace qv {

Form3::Form3(Context& cx)
    : SettingsPage(cx, "Form3",
                   {.setStartText = kTotalSetStartText,
                    .setEndText = kTotalSetEndText,
                    .readStartText = kTotalReadStartText,
                    .readEndText = kTotalReadEndText,
                    .setClearsStopRequest = false})
{
    Layout();
    AddFields();
    AddWrites();
    BindStore();

    onLoad = [this] { Form_Load(); };
    // A pick in the mode list reruns ModeRule at once, so the four mode-dependent fields open or
    // close as the mode changes.
    ModeCombo.onClick = [this] { ModeRule(); };
}

void Form3::Layout()
{
    // The mode, unit, rate and preset on the left, the pulse width and the burnout on the right.
    Move(0, 0, 15000, 7100);
    Frame8[0].Move(1560, 120, 13215, 2760);
    kLeftFieldColumn.Place(0, Mode, ModeCombo);
    kLeftFieldColumn.Place(1, UNIT_SYSTEM, UNIT_SYSTEMCombo);
    kLeftFieldColumn.Place(2, ConstantCheck, ConstantCheckText, &Label2[10]);
    kLeftFieldColumn.Place(3, F_TOTAL_PRESET, F_TOTAL_PRESETText, &Label2[1]);
    kRightFieldColumn.Place(0, PULSE_WIDTH_1, PULSE_WIDTH_1Combo, &Label2[3]);
    kRightFieldColumn.Place(1, OUTPUT_BURNOUT, OUTPUT_BURNOUTCombo);
    kRightFieldColumn.Place(2, BURNOUT_TIMER, BURNOUT_TIMERText, &Label3[0]);
    for (ui::TextBox* text : {&ConstantCheckText, &F_TOTAL_PRESETText, &BURNOUT_TIMERText})
        text->SetTextAlign(ui::Alignment::Right);
}

void Form3::AddFields()
{
    SettingsFrame& f = frame_;
    // The mode closes the unit, rate, preset and pulse-width boxes; the rate is not checked
    // when its box is ticked, only when its entry is left.
    constexpr bool kCheckAll = true;
    constexpr bool kDependent = true;
    constexpr bool kCheckOnTick = false;
    f.AddListField(Mode, ModeCombo);
    f.AddListField(UNIT_SYSTEM, UNIT_SYSTEMCombo, kCheckAll, kDependent);
    f.AddTextField(ConstantCheck, ConstantCheckText, kDependent, kCheckOnTick);
    f.AddTextField(F_TOTAL_PRESET, F_TOTAL_PRESETText, kDependent);
    f.AddListField(OUTPUT_BURNOUT, OUTPUT_BURNOUTCombo);
    f.AddTextField(BURNOUT_TIMER, BURNOUT_TIMERText);
    f.AddListField(PULSE_WIDTH_1, PULSE_WIDTH_1Combo, kCheckAll, kDependent);
}

void Form3::AddWrites()
{
    namespace B = TotalSettingBlock;
    SettingsFrame& f = frame_;
    // Only the four writes the mode can close (unit, rate, preset and pulse width) pass
    // kNeedsEnabledBox; the mode, burnout and burnout-timer writes go out without it.
    constexpr bool kNeedsEnabledBox = true;
    f.AddWrite(f.ListStep({kTotalModeItem}, Mode, ModeCombo, B::TOTAL_MODE.address));
    f.AddWrite(f.ListStep({kTotalUnitItem}, UNIT_SYSTEM, UNIT_SYSTEMCombo, B::TOTAL_UNIT.address, kNeedsEnabledBox));
    // Rate and preset are written as DoubleWords and the burnout timer as WholeWord, matching the
    // read in ShowBlock, which takes Dbl for the first two and Int for the timer.
    f.AddWrite(f.NumberStep({kTotalRateItem}, ConstantCheck, ConstantCheckText, B::TOTAL_RATE.address, DoubleWords,
                            kNeedsEnabledBox));
    f.AddWrite(f.NumberStep({kTotalPresetItem}, F_TOTAL_PRESET, F_TOTAL_PRESETText, B::F_TOTAL_PRESET.address,
                            DoubleWords, kNeedsEnabledBox));
    f.AddWrite(f.ListStep({kPulseWidthItem}, PULSE_WIDTH_1, PULSE_WIDTH_1Combo, B::TOTAL_PULSE_WIDTH1.address,
                          kNeedsEnabledBox));
    f.AddWrite(f.ListStep({kTotalBurnoutItem}, OUTPUT_BURNOUT, OUTPUT_BURNOUTCombo, B::TOTAL_BURNOUT.address));
    f.AddWrite(f.NumberStep({kBurnoutTimerItem}, BURNOUT_TIMER, BURNOUT_TIMERText, B::TOTAL_BURNOUT_TIMER.address,
                            WholeWord));
}

void Form3::BindStore()
{
    TotalStore& s = cx_.gTotalStore;
    SettingsFrame& f = frame_;
    // current is a lambda, so each bound unit label gets TotalUnitName when it is shown, after
    // SetTotalUnitTable may have switched the table, not the name at bind time.
    const UnitRule total{.current = [this] { return TotalUnitName(cx_); }};
    f.BindList(s.TotalModeData, ModeCombo);
    f.BindList(s.TotalUnitData, UNIT_SYSTEMCombo);
    f.BindText(s.TotalRateData, ConstantCheckText);
    f.BindUnit(s.TotalRateUnit, Label2[10], total);
    f.BindText(s.FTotalPresetData, F_TOTAL_PRESETText);
    f.BindUnit(s.FTotalPresetUnit, Label2[1], total);
    f.BindList(s.TotalPulseWidth1Data, PULSE_WIDTH_1Combo);
    f.BindList(s.TotalBurnoutData, OUTPUT_BURNOUTCombo);
    f.BindText(s.TotalBurnoutTimerData, BURNOUT_TIMERText);
}

// The font is rebuilt on each call from cx_.app.gFontName, so a refill in Activated or
// ShowTotalUnit uses the current face.
ui::Font Form3::ListFont() const { return {cx_.app.gFontName, 12, false, false}; }

void Form3::Form_Load()
{
    const ui::Font font = ListFont();
    SubGetUnitForm3(cx_.app.gUnitFlag, font);
    const std::vector<std::string> pulseWidths(PulseWidthNames.begin(), PulseWidthNames.end());
    FillList(ModeCombo, LocalTexts(cx_, TotalModeTextIds), font);
    FillList(OUTPUT_BURNOUTCombo, LocalTexts(cx_, TotalBurnoutTextIds), font);
    FillList(PULSE_WIDTH_1Combo, pulseWidths, font);
    // The lists start disabled. SubGetUnitForm3 has already disabled the unit list, and
    // ShowTotalUnit re-enables it after a read when its box is ticked and enabled.
    for (ui::ComboBox* list : {&ModeCombo, &OUTPUT_BURNOUTCombo, &PULSE_WIDTH_1Combo}) list->SetEnabled(false);
    for (ui::TextBox* text : {&ConstantCheckText, &F_TOTAL_PRESETText, &BURNOUT_TIMERText}) text->SetFont(font);
    // No mode is chosen yet, which no Click announces: the fields it closes start closed.
    ModeRule();
    // Under metric units a kept inch-only unit becomes "0" before frame_.Loaded() runs.
    KeepMetricTotalUnit();
    frame_.Loaded();
}

void Form3::SubGetUnitForm3(std::int16_t unitSystem, const ui::Font& font)
{
    // The name table follows cx_.app.gUnitFlag while the count follows unitSystem; every call on
    // this page passes gUnitFlag, so names and count match.
    SetTotalUnitTable(cx_, cx_.app.gUnitFlag);
    std::vector<std::string> names;
    for (std::int32_t unit = 0; unit < TotalUnitCount(unitSystem); ++unit)
        names.push_back(UnitName(cx_.units.gTotalUnitNames, unit));
    FillList(UNIT_SYSTEMCombo, names, font);
    UNIT_SYSTEMCombo.SetEnabled(false);
}

void Form3::SetteiHannei()
{
    KeepMetricTotalUnit();
    frame_.SetteiHannei();
}

void Form3::KeepMetricTotalUnit()
{
    std::string& kept = cx_.gTotalStore.TotalUnitData;
    // Only the exact text of kInchOnlyTotalUnit under gUnitFlag 0 is replaced. An empty kept value
    // or any other unit stays, and gTotalUnit is left alone here, unlike in Activated.
    if (cx_.app.gUnitFlag == 0 && kept == std::to_string(kInchOnlyTotalUnit)) kept = "0";
}

void Form3::ModeRule()
{
    const bool stop = ModeCombo.ListIndex() == StopTotalMode;
    OpenField(stop, UNIT_SYSTEM, UNIT_SYSTEMCombo);
    OpenField(stop, ConstantCheck, ConstantCheckText);
    Label2[10].SetEnabled(stop);
    OpenField(stop, F_TOTAL_PRESET, F_TOTAL_PRESETText);
    Label2[1].SetEnabled(stop);
    OpenField(stop, PULSE_WIDTH_1, PULSE_WIDTH_1Combo);
    // ModeRule leaves the burnout list, the burnout timer and Label3[0] as they are, whatever the
    // mode.
    Label2[3].SetEnabled(stop);
}

void Form3::Activated()
{
    // A unit list of the other unit system is filled anew, keeping the kept or the shown
    // choice; metric units have no unit 8, which becomes the first unit.
    UnitState& units = cx_.units;
    const bool metric = cx_.app.gUnitFlag == 0;
    // Runs only when the unit system changed since the last refill here. gForm3UnitFlag is updated
    // at the end, so a second activation under the same system only restores the labels.
    if (units.gForm3UnitFlag != cx_.app.gUnitFlag) {
        // The shown pick is taken before SubGetUnitForm3 refills and clears the list.
        int choice = UNIT_SYSTEMCombo.ListIndex();
        SubGetUnitForm3(cx_.app.gUnitFlag, ListFont());
        std::string& kept = cx_.gTotalStore.TotalUnitData;
        if (!kept.empty()) {
            // A kept value wins over the shown pick. Under metric units an inch-only kept unit is
            // reset to "0" in both the store and gTotalUnit before it is looked up in the list.
            if (metric && kept == std::to_string(kInchOnlyTotalUnit)) {
                units.gTotalUnit = 0;
                kept = "0";
            }
            choice = StoredListIndex(kept, UNIT_SYSTEMCombo);
        } else if (choice != MetricTotalUnitRule(cx_.app.gUnitFlag, choice)) {
            units.gTotalUnit = 0;
            choice = 0;
        }
        UNIT_SYSTEMCombo.SetListIndex(choice);
        // Runs the unit box's click handler as a click would, after the new pick is set.
        UNIT_SYSTEM.onClick();
        units.gForm3UnitFlag = cx_.app.gUnitFlag;
    }
    // Runs on every activation, whether the list was refilled or not.
    frame_.RestoreUnitLabels();
}

Form3& C03_SEKISAN_FrmInit(Context& cx)
{
    Form3& page = cx.forms.Get<Form3>();
    page.CaptionPage(kTotalCaption);
    const std::string& face = cx.app.gFontName;

    SetCaptions(cx, {{&page.Frame8[0], kTotalCaption}}, {face, 12, true, false});
    SetCaptions(cx,
                {{&page.BURNOUT_TIMER, kBurnoutTimerItem},
                 {&page.F_TOTAL_PRESET, kTotalPresetItem},
                 {&page.OUTPUT_BURNOUT, kTotalBurnoutItem},
                 {&page.ConstantCheck, kTotalRateItem},
                 {&page.UNIT_SYSTEM, kTotalUnitCaption},
                 {&page.Mode, kTotalModeItem},
                 {&page.PULSE_WIDTH_1, kPulseWidthItem}},
                {face, 12, false, false});

    const ui::Font small{face, 8, false, false};
    for (ui::Label* label : {&page.Label2[10], &page.Label2[1], &page.Label2[3], &page.Label3[0]}) label->SetFont(small);
    page.Label2[3].SetCaption(cx.Text(kMillisecondsText));
    page.Label3[0].SetCaption(cx.Text(kSecondsText));

    UnitState& units = cx.units;
    // gTotalUnit goes through MetricTotalUnitRule and the table is refilled before TotalUnitName
    // is read for the rate and preset labels.
    units.gTotalUnit = static_cast<std::int16_t>(MetricTotalUnitRule(cx.app.gUnitFlag, units.gTotalUnit));
    SetTotalUnitTable(cx, cx.app.gUnitFlag);
    page.Label2[1].SetCaption("[" + TotalUnitName(cx) + "]");
    page.Label2[10].SetCaption("[" + TotalUnitName(cx) + "]");

    // The same lengths in both unit systems.
    page.ConstantCheckText.SetMaxLength(20);
    page.F_TOTAL_PRESETText.SetMaxLength(20);
    page.BURNOUT_TIMERText.SetMaxLength(3);
    return page;
}

}  // namespace qv
