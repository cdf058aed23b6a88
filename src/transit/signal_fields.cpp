// The transit-time page's first tab: the ten signal-parameter fields on the settings frame,
// their enabling rules, the writes in their fixed order, the block read and the page store.

#include <span>
#include <string>
#include <vector>

#include "context.h"
#include "desktop/converter_units.h"
#include "desktop/port_failure.h"
#include "link/blocks/tdelta_block.h"
#include "link/comm_port.h"
#include "link/tdelta_lists.h"
#include "resources/text_ids.h"
#include "transit/transit_page.h"

namespace qv {
namespace {

namespace B = TdeltaSettingBlock;

// Index i shows 2^(i+3) in the normal list and 2^(i+2) in the high-speed list. The write at 432
// relies on this shift.
const std::vector<std::string> kNormalCounts = {"8", "16", "32", "64", "128", "256"};
const std::vector<std::string> kHighSpeedCounts = {"4", "8", "16", "32", "64", "128"};

// Writes 1 in the second byte for Manual and 0 for Auto; the first byte is always 0x00.
WriteData ChoiceWord(const ui::OptionButton& manual) { return {0x00, static_cast<std::uint8_t>(manual.Value() ? 1 : 0)}; }

// This overload serves the vectors that the stored rule lambdas keep.
void EnableAll(std::span<ui::Control* const> controls, bool enabled)
{
    for (ui::Control* c : controls) c->SetEnabled(enabled);
}

void EnableAll(std::initializer_list<ui::Control*> controls, bool enabled)
{
    // Both call shapes share one loop by viewing the list as a span.
    EnableAll(std::span(controls.begin(), controls.size()), enabled);
}

}  // namespace

// --- Fields and their rules ------------------------------------------------------------

void Form11::AddFields()
{
    SettingsFrame& f = frame_;
    const auto follow = [this](ui::CheckBox& box, std::initializer_list<ui::Control*> values) {
        // The values are copied into a vector because the initializer_list's backing array ends
        // with this call, while the rule runs later whenever the box changes. A ticked box enables
        // every value and a cleared one disables them.
        frame_.AddBoxField(box, [&box, controls = std::vector(values)] { EnableAll(controls, Ticked(box)); });
    };
    // In the order "Check ON/OFF" ticks them.
    f.AddListField(SendPatternCheck, SendPatternCombo);
    f.AddListField(SendCountCheck, SendCountCombo);
    // Trigger level is registered third here, although its controls sit in the right column, so
    // "Check ON/OFF" reaches it in this position.
    ControlRule(TriggerLevelCheck, TriggerLevelCtlAutoOption, TriggerLevelCtlManualOption, {&TriggerLevelInput, &TriggerLevelUpDown});
    f.AddListField(MeasureMethodCheck, MeasureMethodCombo);
    follow(SaturateLevelCheck, {&SaturateLevelInput, &SaturateLevelUpDown});
    follow(ReceiveBalanceCheck, {&ReceiveBalanceInput, &ReceiveBalanceUpDown});
    f.AddListField(ReceivePeakCheck, ReceivePeakCombo);
    ControlRule(WindowTimeCheck, WindowTimeCtlAutoOption, WindowTimeCtlManualOption, {&OpenTimeFInput, &OpenTimeRInput});
    ControlRule(AgcCheck, AgcCtlAutoOption, AgcCtlManualOption, {&AgcForwardInput, &AgcReverseInput});
    follow(chkTRWaitTim, {&txtTRWaitTim});

    // Only the eight text entries get the number check. The lists limit their choices themselves.
    for (ui::TextBox* text : {&SaturateLevelInput, &ReceiveBalanceInput, &TriggerLevelInput, &OpenTimeFInput,
                              &OpenTimeRInput, &AgcForwardInput, &AgcReverseInput, &txtTRWaitTim})
        f.CheckNumbersOf(*text);

    // A Manual click enables the entries only while the field's box is ticked. An Auto click
    // disables them whatever the box shows.
    TriggerLevelCtlManualOption.onClick = [this] { ManualRule(TriggerLevelCheck, {&TriggerLevelInput, &TriggerLevelUpDown}); };
    TriggerLevelCtlAutoOption.onClick = [this] { EnableAll({&TriggerLevelInput, &TriggerLevelUpDown}, false); };
    WindowTimeCtlManualOption.onClick = [this] { ManualRule(WindowTimeCheck, {&OpenTimeFInput, &OpenTimeRInput}); };
    WindowTimeCtlAutoOption.onClick = [this] { EnableAll({&OpenTimeFInput, &OpenTimeRInput}, false); };
    AgcCtlManualOption.onClick = [this] { ManualRule(AgcCheck, {&AgcForwardInput, &AgcReverseInput}); };
    AgcCtlAutoOption.onClick = [this] { EnableAll({&AgcForwardInput, &AgcReverseInput}, false); };
}

// A field with an Auto/Manual choice: its box enables the pair, and the values while Manual
// is chosen; cleared, it disables them all.
void Form11::ControlRule(ui::CheckBox& box, ui::OptionButton& automatic, ui::OptionButton& manual,
                         std::initializer_list<ui::Control*> values)
{
    // The values are copied for the same lifetime reason as in follow.
    frame_.AddBoxField(box, [&box, &automatic, &manual, entries = std::vector(values)] {
        const bool ticked = Ticked(box);
        EnableAll({&automatic, &manual}, ticked);
        // When the box is ticked with Auto chosen, the pair is enabled and the entries are left as
        // they were. When the box is cleared, the pair and the entries are all disabled.
        if (!ticked || manual.Value()) EnableAll(entries, ticked);
    });
}

void Form11::ManualRule(ui::CheckBox& box, std::initializer_list<ui::Control*> values)
{
    // When the box is cleared this does nothing, so choosing Manual on an unticked field cannot
    // enable its entries.
    if (Ticked(box)) EnableAll(values, true);
}

// Runs after All_OnOff(1). The Auto/Manual entries are enabled only for a ticked box with Manual
// chosen, while the saturate and balance entries are always enabled.
void Form11::Text_Box_Enable()
{
    const auto enableIf = [](bool condition, std::initializer_list<ui::Control*> controls) {
        if (condition) EnableAll(controls, true);
    };
    enableIf(Ticked(WindowTimeCheck) && WindowTimeCtlManualOption.Value(), {&OpenTimeFInput, &OpenTimeRInput});
    enableIf(Ticked(AgcCheck) && AgcCtlManualOption.Value(), {&AgcForwardInput, &AgcReverseInput});
    EnableAll({&SaturateLevelInput, &ReceiveBalanceInput}, true);
    enableIf(Ticked(TriggerLevelCheck) && TriggerLevelCtlManualOption.Value(), {&TriggerLevelInput});
}

// Runs after All_OnOff(0) to turn the listed entries off.
void Form11::Text_Box_Able()
{
    EnableAll({&OpenTimeFInput, &OpenTimeRInput, &AgcForwardInput, &AgcReverseInput, &SaturateLevelInput,
               &ReceiveBalanceInput, &TriggerLevelInput},
              false);
}

void Form11::PrepareFields()
{
    const ui::Font font{cx_.app.gFontName, 12, false, false};
    FillList(SendPatternCombo, LocalTexts(cx_, SendPatternTextIds), font);
    FillList(MeasureMethodCombo, LocalTexts(cx_, MeasureMethodTextIds), font);
    FillList(ReceivePeakCombo, std::vector<std::string>(SignalPeakNames.begin(), SignalPeakNames.end()), font);
    // The lists start disabled, and each box's list rule enables its list.
    for (ui::ComboBox* list : {&SendPatternCombo, &MeasureMethodCombo, &ReceivePeakCombo}) list->SetEnabled(false);
    // The second value of each pair is the maximum entry length in characters. For example,
    // trigger level allows 2, matching the 10 to 90 range set at 381.
    const std::pair<ui::TextBox*, int> inputs[] = {
        {&SaturateLevelInput, 3}, {&ReceiveBalanceInput, 3}, {&TriggerLevelInput, 2}, {&OpenTimeFInput, 5},
        {&OpenTimeRInput, 5},     {&AgcForwardInput, 5},     {&AgcReverseInput, 5},   {&txtTRWaitTim, 2}};
    for (const auto& [text, length] : inputs) {
        text->SetFont(font);
        text->SetMaxLength(length);
    }
    SendCountCombo.SetFont(font);

    // Auto is preselected in each pair, so the Manual entries stay disabled until Manual is
    // chosen.
    TriggerLevelCtlAutoOption.SetValue(true);
    WindowTimeCtlAutoOption.SetValue(true);
    AgcCtlAutoOption.SetValue(true);
    TriggerLevelUpDown.SetRange(10, 90);
    ReceiveBalanceUpDown.SetRange(0, 100);
    chkCheck.SetValue(0);
}

void Form11::Set_SendKaisuList()
{
    // A gOpMode of 1 shows the high-speed list, and any other value shows the normal one.
    FillList(SendCountCombo, cx_.units.gOpMode == 1 ? kHighSpeedCounts : kNormalCounts,
             {cx_.app.gFontName, 12, false, false});
}

void Form11::SendCountRefresh()
{
    // The index, not the count, carries over: after a change of operation mode the same index
    // shows another count. A kept value is applied at one activation only.
    const int index = SendCountCombo.ListIndex();
    Set_SendKaisuList();
    std::string& kept = cx_.gTdeltaStore.SendCount;
    // An empty kept text means no stored value is waiting, so the previous index is reapplied to
    // the refilled list.
    if (kept.empty()) {
        SendCountCombo.SetListIndex(index);
        return;
    }
    // The stored count text is matched against the new list. It is then cleared, so later
    // activations carry the current index over instead. For example, index 2 shows "32" in the
    // normal list but "16" in the high-speed one.
    SendCountCombo.SetListIndex(StoredListIndex(kept, SendCountCombo));
    kept.clear();
}

// --- Writes ----------------------------------------------------------------------------

void Form11::AddWrites()
{
    SettingsFrame& f = frame_;
    // A step is due only when its box is ticked, its Manual option is chosen (or it has none,
    // passed as nullptr), and its text is filled. The data lambda runs at write time, so NumberIn
    // checks the entry then and names the item in any message.
    const auto typed = [this](PromptItem item, ui::CheckBox& box, ui::TextBox& text, const Field& field,
                              std::function<WriteData(double)> encode, ui::OptionButton* manual) {
        return WriteStep{.item = item,
                         .due = [&box, &text, manual] { return Ticked(box) && (!manual || manual->Value()) && Filled(text); },
                         .address = field.address,
                         .data = [this, &text, itemText = item.item, encode] { return encode(frame_.NumberIn(text, itemText)); }};
    };
    // A step is due whenever its box is ticked, whether Auto or Manual is chosen, and it writes
    // the choice word.
    const auto choice = [](PromptItem item, ui::CheckBox& box, ui::OptionButton& manual, const Field& field) {
        return WriteStep{.item = item,
                         .due = [&box] { return Ticked(box); },
                         .address = field.address,
                         .data = [&manual] { return ChoiceWord(manual); }};
    };

    // Writes go out in the order they are added here. Each Auto/Manual word is added before the
    // values it governs.
    f.AddWrite(f.ListStep({kSendPatternItem}, SendPatternCheck, SendPatternCombo, B::SendPattern.address));
    // The code is log2 of the count minus 2, whichever list the operation mode shows.
    f.AddWrite({.item = {kSendCountItem},
                .due = [this] { return Ticked(SendCountCheck) && Chosen(SendCountCombo); },
                .address = B::SendCount.address,
                .data = [this] {
                    // For example, "32" sits at index 2 in normal mode and gives code 3, and at
                    // index 3 in high-speed mode, which also gives 3, since log2(32) − 2 = 3.
                    const int code = SendCountCombo.ListIndex() + (cx_.units.gOpMode == 0 ? 1 : 0);
                    return WriteData{0x00, static_cast<std::uint8_t>(code)};
                }});
    f.AddWrite(f.ListStep({kMeasureMethodItem}, MeasureMethodCheck, MeasureMethodCombo, B::MeasureMethod.address));
    f.AddWrite(typed({kSaturateLevelItem}, SaturateLevelCheck, SaturateLevelInput, B::SaturateLevel, WholeWord, nullptr));
    f.AddWrite(typed({kReceiveBalanceItem}, ReceiveBalanceCheck, ReceiveBalanceInput, B::ReceiveBalance, WholeWord, nullptr));
    f.AddWrite(f.ListStep({kSignalPeekItem}, ReceivePeakCheck, ReceivePeakCombo, B::SignalPeek.address));
    f.AddWrite(choice({kTriggerControlItem}, TriggerLevelCheck, TriggerLevelCtlManualOption, B::TriggerLevelCtl));
    f.AddWrite(typed({kTriggerLevelItem}, TriggerLevelCheck, TriggerLevelInput, B::TriggerLevel, WholeWord,
                     &TriggerLevelCtlManualOption));
    f.AddWrite(choice({kWindowControlItem}, WindowTimeCheck, WindowTimeCtlManualOption, B::WindowCtl));
    f.AddWrite(typed({kUOpenTimeItem}, WindowTimeCheck, OpenTimeFInput, B::UOpenTime, WholeWord, &WindowTimeCtlManualOption));
    f.AddWrite(typed({kDOpenTimeItem}, WindowTimeCheck, OpenTimeRInput, B::DOpenTime, WholeWord, &WindowTimeCtlManualOption));
    f.AddWrite(choice({kAgcControlItem}, AgcCheck, AgcCtlManualOption, B::AgcCtl));
    // The AGC entries are encoded through their field's scaling. Every other typed value is
    // written as a whole word.
    f.AddWrite(typed({kUAgcItem}, AgcCheck, AgcForwardInput, B::UAgc, ScaledWordOf(B::UAgc), &AgcCtlManualOption));
    f.AddWrite(typed({kDAgcItem}, AgcCheck, AgcReverseInput, B::DAgc, ScaledWordOf(B::DAgc), &AgcCtlManualOption));
    f.AddWrite(typed({kSendWaitTimeItem}, chkTRWaitTim, txtTRWaitTim, B::SendWaitTime, WholeWord, nullptr));
}

// --- Page store ------------------------------------------------------------------------

void Form11::BindStore()
{
    // Each store field is bound to the control that the frame saves it from and restores it to.
    TdeltaStore& s = cx_.gTdeltaStore;
    SettingsFrame& f = frame_;
    // "0" for Auto, "1" for Manual; a stored text other than "1" restores Auto.
    const OptionRule autoUnlessManual{.neither = "1", .otherTextSelectsFirst = true};
    f.BindList(s.SendPattern, SendPatternCombo);
    f.BindList(s.SendCount, SendCountCombo);
    f.BindList(s.MeasureMethod, MeasureMethodCombo);
    f.BindText(s.SaturateLevel, SaturateLevelInput);
    f.BindText(s.ReceiveBalance, ReceiveBalanceInput);
    f.BindList(s.SignalPeek, ReceivePeakCombo);
    f.BindOptions(s.TriggerLevelCtl, TriggerLevelCtlAutoOption, TriggerLevelCtlManualOption, autoUnlessManual);
    f.BindText(s.TriggerLevel, TriggerLevelInput);
    f.BindOptions(s.WindowCtl, WindowTimeCtlAutoOption, WindowTimeCtlManualOption, autoUnlessManual);
    f.BindText(s.UOpenTime, OpenTimeFInput);
    f.BindText(s.DOpenTime, OpenTimeRInput);
    f.BindOptions(s.AgcCtl, AgcCtlAutoOption, AgcCtlManualOption, autoUnlessManual);
    f.BindText(s.UAgc, AgcForwardInput);
    f.BindText(s.DAgc, AgcReverseInput);
    f.BindText(s.SendWaitTime, txtTRWaitTim);
}

// The entries are disabled only after the frame's restore, so the disabled state is what remains.
void Form11::SetteiHannei()
{
    frame_.SetteiHannei();
    // The restored entries of the Auto/Manual fields wait for their box or their Manual choice.
    EnableAll({&TriggerLevelInput, &TriggerLevelUpDown, &OpenTimeFInput, &OpenTimeRInput, &AgcForwardInput,
               &AgcReverseInput},
              false);
}

void Form11::Taihi_Form11() { frame_.Taihi_FormN(); }

// --- Reading ---------------------------------------------------------------------------

void Form11::ReadFields()
{
    // A failed block read leaves every field as it was.
    const auto block = frame_.ReadBlock(B::kBlock);
    if (!block) return;
    // Reset so that only the first list value rejected in this read is reported.
    rejectedItem_ = 0;
    if (Ticked(SendCountCheck)) {
        const std::int32_t code = block->Int(B::SendCount);
        // Normal mode stands in for a mode that could not be read and for the word FFFFh alike;
        // only the failed read counts for the end status.
        const auto mode = ReadUnitWord(cx_, UnitWord::OperationMode);
        if (!mode) frame_.NoteFailure();
        // For example, in normal mode code 3 shows index 2, "32". In high-speed mode the same code
        // shows index 3, also "32".
        if (mode.value_or(-1) == -1) cx_.units.gOpMode = 0;
        Set_SendKaisuList();
        ShowListValue(SendCountCombo, cx_.units.gOpMode == 0 ? code - 1 : code, kSendCountItem);
    }
    if (Ticked(TriggerLevelCheck)) {
        ShowChoice(TriggerLevelCtlAutoOption, TriggerLevelCtlManualOption, block->Int(B::TriggerLevelCtl));
        // Only the text entry follows the choice; the up-down's enabled state is not changed here.
        TriggerLevelInput.SetEnabled(TriggerLevelCtlManualOption.Value());
        ShowNumber(TriggerLevelInput, &TriggerLevelUpDown, block->Int(B::TriggerLevel));
    }
    if (Ticked(WindowTimeCheck)) {
        ShowChoice(WindowTimeCtlAutoOption, WindowTimeCtlManualOption, block->Int(B::WindowCtl));
        EnableAll({&OpenTimeFInput, &OpenTimeRInput}, WindowTimeCtlManualOption.Value());
        ShowNumber(OpenTimeFInput, nullptr, block->Int(B::UOpenTime));
        ShowNumber(OpenTimeRInput, nullptr, block->Int(B::DOpenTime));
    }
    if (Ticked(SaturateLevelCheck)) ShowNumber(SaturateLevelInput, &SaturateLevelUpDown, block->Int(B::SaturateLevel));
    if (Ticked(MeasureMethodCheck)) {
        const std::int32_t method = block->Int(B::MeasureMethod);
        ShowListValue(MeasureMethodCombo, method, kMeasureMethodItem);
        // The method read also decides which collection kinds are offered on the chart tab.
        Set_SyusyuSyubetu(method);
    }
    if (Ticked(ReceiveBalanceCheck)) ShowNumber(ReceiveBalanceInput, &ReceiveBalanceUpDown, block->Int(B::ReceiveBalance));
    if (Ticked(SendPatternCheck)) ShowListValue(SendPatternCombo, block->Int(B::SendPattern), kSendPatternItem);
    if (Ticked(AgcCheck)) {
        ShowChoice(AgcCtlAutoOption, AgcCtlManualOption, block->Int(B::AgcCtl));
        EnableAll({&AgcForwardInput, &AgcReverseInput}, AgcCtlManualOption.Value());
        // The AGC values are shown as scaled text, matching the scaled words they are written as.
        AgcForwardInput.SetText(block->ScaledText(B::UAgc));
        AgcReverseInput.SetText(block->ScaledText(B::DAgc));
    }
    if (Ticked(ReceivePeakCheck)) ShowListValue(ReceivePeakCombo, block->Int(B::SignalPeek), kSignalPeekItem);
    if (Ticked(chkTRWaitTim)) ShowNumber(txtTRWaitTim, nullptr, block->Int(B::SendWaitTime));
    // Every other field was shown; the value a list could not show is reported now.
    if (rejectedItem_ != 0) frame_.RejectDeviceValue(rejectedItem_, rejectedValue_);
}

void Form11::ShowNumber(ui::TextBox& text, ui::UpDown* upDown, std::int32_t value)
{
    // For example, a trigger level of 95 shows "95" in the text, while the arrows, limited to 10
    // to 90, keep their previous value.
    text.SetText(std::to_string(value));
    // The arrows keep their range; a value beyond it leaves them where they were.
    if (upDown != nullptr && value >= upDown->Min() && value <= upDown->Max()) upDown->SetValue(value);
}

void Form11::ShowChoice(ui::OptionButton& automatic, ui::OptionButton& manual, std::int32_t value)
{
    // Any nonzero value selects Manual.
    if (value == 0) automatic.SetValue(true);
    else manual.SetValue(true);
}

void Form11::ShowListValue(ui::ComboBox& list, std::int32_t value, int itemText)
{
    // An index of −1 means no selection and is accepted. A value below −1, or at or beyond the
    // list count, clears the selection instead.
    if (value >= -1 && value < list.ListCount()) {
        list.SetListIndex(value);
        return;
    }
    list.SetListIndex(-1);
    // Within one read, later rejections are dropped so that only the first is reported.
    if (rejectedItem_ != 0) return;
    rejectedItem_ = itemText;
    rejectedValue_ = std::to_string(value);
}

std::optional<std::int32_t> Form11::ReadMeasureMethod()
{
    const auto word = ReadField(cx_.link, B::MeasureMethod);
    // A failed single-field read gives nullopt.
    if (!word) return std::nullopt;
    return word->Int(B::MeasureMethod);
}

std::int16_t Form11::Read_Houshiki()
{
    // A port that cannot be opened is reported, and the function returns 0.
    if (!OpenLinkPort(cx_.link)) {
        ReportPortFailure(cx_);
        return 0;
    }
    const auto method = ReadMeasureMethod();
    // A failed read gives 3. Set_SyusyuSyubetu treats 3 as neither 0 nor 1 or 2, so it only
    // enables the receive options.
    return method ? static_cast<std::int16_t>(*method) : 3;
}

}  // namespace qv
