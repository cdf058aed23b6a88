/*
 * Supplies the shared machinery behind a settings page, plus helpers that encode typed numbers
 * into register bytes. SettingsFrame holds the registered fields (a tick box with a text or list
 * entry), the ordered write steps, the store bindings and the command buttons. Set checks the due
 * writes, opens the port, sends each due step, asks whether to continue on an unconfirmed one, and
 * then reads the page back. Read clears the first-failure note and calls the page's readFields;
 * ReadBlock, ReadUnit and NoteFailure record only the first error, which then becomes the status
 * text. Store runs SaveParameterExec, and each sequence brackets its work with BeginTransaction
 * and EndTransaction, or with Failed when an exception is thrown.
 */
#include "pages/settings_frame.h"

#include <cmath>
#include <limits>

#include "context.h"
#include "desktop/entry_refusal.h"
#include "desktop/page_checks.h"
#include "desktop/port_failure.h"
#include "desktop/status_bar.h"
#include "desktop/ui_lock.h"
#include "link/check_proc.h"
#include "link/comm_port.h"
#include "link/convert.h"
#include "link/number_text.h"
#include "link/save_parameter.h"
#include "platform/text.h"
#include "resources/text_ids.h"
#include "ui/utf8.h"

namespace qv {

std::string TrimBlanks(std::string_view text) { return std::string(platform::Trim(text)); }

// Returns -1 for an empty string, a non-number, or an index outside -1 to ListCount-1; for
// example, "5" with a four-entry list gives -1.
int StoredListIndex(const std::string& stored, const ui::ComboBox& list)
{
    if (stored.empty()) return -1;
    const auto index = WholeNumber(stored);
    return index && *index >= -1 && *index < list.ListCount() ? *index : -1;
}

void FillList(ui::ComboBox& list, std::span<const std::string> entries, const ui::Font& font)
{
    // The list is cleared first, so filling it again replaces the entries instead of adding to
    // them.
    list.Clear();
    for (const std::string& entry : entries) list.AddItem(entry);
    list.SetFont(font);
}

std::vector<std::string> LocalTexts(const Context& cx, std::span<const int> ids)
{
    std::vector<std::string> texts;
    for (const int id : ids) texts.push_back(cx.Text(id));
    return texts;
}

void OpenField(bool open, ui::CheckBox& box, ui::Control& entry)
{
    box.SetEnabled(open);
    // A closed field disables both controls; an open one enables the entry only when its box is
    // ticked.
    entry.SetEnabled(open && Ticked(box));
}

// Blank-only text counts as empty, so its write step is not due.
bool Filled(const ui::TextBox& text) { return !platform::Trim(text.Text()).empty(); }

// The list index is sent as a word with a zero high byte: index 3 gives {0x00, 0x03}.
WriteData ListWord(const ui::ComboBox& list) { return {0x00, static_cast<std::uint8_t>(list.ListIndex())}; }

WriteData WordBytes(double x, std::int32_t min, std::int32_t max)
{
    // Truncates toward zero, so 12.9 gives 12 and -0.5 gives 0. A NaN fails both comparisons, so
    // the negated test throws.
    const double whole = std::trunc(x);
    if (!(whole >= min && whole <= max)) throw DataRangeError();
    const auto bytes = IntToBytes(static_cast<std::int32_t>(whole));
    return {bytes.begin(), bytes.end()};
}

namespace {

// The field's count for x; a cut that overflows does not fit the field.
double CountFor(const Field& field, double x, std::int16_t unitSystem)
{
    // A range_error from the field's conversion becomes DataRangeError, the single refusal type
    // that WriteField and CheckWrites catch.
    try {
        return field.CountOf(x, unitSystem);
    } catch (const std::range_error&) {
        throw DataRangeError();
    }
}

// The store sequence met a port that would not open: the port box (critical at the start, plain
// when the command opens the port again), on the main window's status line whatever bar the
// page writes to.
void ReportStorePortFailure(Context& cx, StoreStep step)
{
    ReportPortFailure(cx, {.icon = step == StoreStep::Start ? ui::MsgIcon::Critical : ui::MsgIcon::None});
}

}  // namespace

WriteData WholeWord(double x)
{
    // The lower bound is the signed minimum and the upper bound the unsigned maximum, so -32768 to
    // 65535 is accepted for both signed and unsigned words.
    return WordBytes(x, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::uint16_t>::max());
}

WriteData ScaledWord(const Field& field, double x, std::int16_t unitSystem)
{
    return WholeWord(CountFor(field, x, unitSystem));
}

WriteData ScaledLong(const Field& field, double x, std::int16_t unitSystem)
{
    const double count = CountFor(field, x, unitSystem);
    // The count must fit an int32 before the cast; a NaN count also fails this test and throws.
    if (!(count >= std::numeric_limits<std::int32_t>::min() && count <= std::numeric_limits<std::int32_t>::max()))
        throw DataRangeError();
    const auto bytes = LngToBytes(static_cast<std::int32_t>(count));
    return {bytes.begin(), bytes.end()};
}

std::function<WriteData(double)> ScaledWordOf(const Field& field)
{
    // The Field is copied into the closure, so the encoder does not depend on the caller's object
    // living on.
    return [field](double x) { return ScaledWord(field, x); };
}

WriteData DoubleWords(double x)
{
    if (!std::isfinite(x)) throw DataRangeError();
    const auto bytes = DblToBytes(x);
    return {bytes.begin(), bytes.end()};
}

std::string CutDoubleText(double x, int digits)
{
    // Non-finite values show as empty text; otherwise the digit budget left after the integer part
    // sets how far the fraction is cut.
    return std::isfinite(x) ? CutText(x, digits - IntPartLen(x)) : std::string();
}

SettingsFrame::SettingsFrame(Context& cx, ui::Form& page, FrameButtons buttons, FrameSpec spec)
    : cx_(cx), page_(page), buttons_(buttons), spec_(std::move(spec))
{
    // These buttons are enabled and disabled together by UpdateButtons.
    commandButtons_ = {&buttons_.SetParameter, &buttons_.ReadParameter, &buttons_.SaveParameter};
    if (ui::CheckBox* checkAll = buttons_.chkCheck) {
        commandButtons_.push_back(checkAll);
        // A tick (value 1) ticks every checkAll field; any other value unticks them.
        checkAll->onClick = [this, checkAll] { All_OnOff(static_cast<std::int16_t>(checkAll->Value())); };
    }
    buttons_.SetParameter.onClick = [this] { SetParameter_Click(); };
    buttons_.ReadParameter.onClick = [this] { ReadParameter_Click(); };
    buttons_.SaveParameter.onClick = [this] { SaveParameter_Click(); };
}

// --- Fields ----------------------------------------------------------------------------

void SettingsFrame::AddTextField(ui::CheckBox& box, ui::TextBox& text, bool dependent, bool checkOnTick)
{
    // The handler captures a copy of the Field, which holds only pointers to controls, because
    // later push_back calls can move the vector's elements.
    fields_.push_back({&box, &text, nullptr, dependent, true, checkOnTick});
    box.onClick = [this, field = fields_.back()] { BoxClicked(field); };
    // Text fields are checked for a number when they lose focus; the text box is captured by
    // reference and must outlive the frame.
    CheckNumbersOf(text);
}

void SettingsFrame::AddListField(ui::CheckBox& box, ui::ComboBox& list, bool checkAll, bool dependent)
{
    fields_.push_back({&box, nullptr, &list, dependent, checkAll, false});
    box.onClick = [this, field = fields_.back()] { BoxClicked(field); };
}

void SettingsFrame::AddBoxField(ui::CheckBox& box, std::function<void()> onClick)
{
    fields_.push_back({&box, nullptr, nullptr, false, true, false});
    // Without a handler, the box keeps whatever onClick it already had.
    if (onClick) box.onClick = std::move(onClick);
}

void SettingsFrame::CheckNumbersOf(ui::TextBox& text)
{
    text.onLostFocus = [this, &text] { NumericCheck(text); };
}

void SettingsFrame::AddCommandButton(ui::Control& button) { commandButtons_.push_back(&button); }

void SettingsFrame::All_OnOff(std::int16_t flag)
{
    for (const Field& field : fields_)
        if (field.checkAll) field.box->SetValue(flag == 1 ? 1 : 0);
    // Changing the entries' enabled state is optional per page; otherwise only the box ticks
    // change.
    if (!spec_.checkAllSwitchesEntries) return;
    if (flag == 1) Text_Box_Enable();
    else Text_Box_Able();
}

void SettingsFrame::Text_Box_Enable()
{
    for (const Field& field : fields_)
        if (field.text) field.text->SetEnabled(!field.dependent || field.box->Enabled());
}

void SettingsFrame::Text_Box_Able()
{
    for (const Field& field : fields_)
        if (field.text) field.text->SetEnabled(false);
}

void SettingsFrame::BoxClicked(const Field& field)
{
    const bool ticked = Ticked(*field.box);
    const bool boxUsable = !field.dependent || field.box->Enabled();
    if (field.list) {
        // A list opens only when its box is ticked and usable, and no numeric check applies to it.
        field.list->SetEnabled(ticked && boxUsable);
        return;
    }
    if (!ticked) {
        field.text->SetEnabled(false);
        return;
    }
    field.text->SetEnabled(boxUsable);
    // Re-ticking a box whose entry already has text re-checks that text when checkOnTick was asked
    // for.
    if (field.checkOnTick && !field.text->Text().empty()) NumericCheck(*field.text);
}

void SettingsFrame::NumericCheck(ui::TextBox& text)
{
    // A negative result from CheckNumText means the text is not a number, so the entry is refused
    // with that message.
    if (CheckNumText(text.Text(), ui::CharCount(text.Text())) < 0) RefuseEntry(cx_, text, kNotNumberText);
}

// --- Write steps -----------------------------------------------------------------------

void SettingsFrame::AddWrite(WriteStep step) { writes_.push_back(std::move(step)); }

WriteStep SettingsFrame::ListStep(PromptItem item, ui::CheckBox& box, ui::ComboBox& list, std::uint16_t address,
                                  bool needsEnabledBox) const
{
    return {.item = item,
            .due = [&box, &list, needsEnabledBox] {
                // A list write is due only when its box is ticked, the box is enabled if required,
                // and an entry is chosen.
                return Ticked(box) && (!needsEnabledBox || box.Enabled()) && Chosen(list);
            },
            .address = address,
            .data = [&list] { return ListWord(list); }};
}

WriteStep SettingsFrame::NumberStep(PromptItem item, ui::CheckBox& box, ui::TextBox& text, std::uint16_t address,
                                    std::function<WriteData(double)> encode, bool needsEnabledBox) const
{
    return {.item = item,
            .due = [&box, &text, needsEnabledBox] {
                return Ticked(box) && (!needsEnabledBox || box.Enabled()) && Filled(text);
            },
            .address = address,
            .data = [this, &text, item, encode = std::move(encode)] { return encode(NumberIn(text, item)); }};
}

double SettingsFrame::NumberIn(const ui::TextBox& text, int item) const
{
    return NumberIn(text, PromptItem{item});
}

double SettingsFrame::NumberIn(const ui::TextBox& text, const PromptItem& item) const
{
    // Surrounding blanks are trimmed before parsing, so " 12.5 " reads as 12.5.
    const auto value = TextToDouble(TrimBlanks(text.Text()));
    if (!value) throw PageError(ItemText(item) + "\r\n" + cx_.Text(kNotNumberText));
    return *value;
}

bool SettingsFrame::WriteField(const WriteStep& step)
{
    WriteData data;
    try {
        data = step.data();
    } catch (const DataRangeError&) {
        cx_.link.state.gCommErrMsg = kDataRangeError;
        return false;
    }
    // addressNow, when set, picks the address at send time instead of using the fixed address.
    const std::uint16_t address = step.addressNow ? step.addressNow() : step.address;
    switch (step.kind) {
    case WriteKind::Word: return WriteRegister(cx_.link, address, BytesToInt(data.at(0), data.at(1)));
    case WriteKind::UnsignedWord:
        return WriteRegister(cx_.link, address, BytesToWord(data.at(0), data.at(1)), CommModeNormal, Echo::Unsigned);
    case WriteKind::Words: break;
    }
    // Words, and any data not sent as a single word, go out as one multi-register write of all the
    // bytes.
    return WriteRegisters(cx_.link, address, data);
}

void SettingsFrame::CheckWrites()
{
    // Nothing has been sent yet: a failure text of an earlier transaction is not this Set's.
    cx_.link.state.gCommErrMsg.clear();
    // Every due value is encoded before the port opens, so a single out-of-range entry stops Set
    // before anything is written.
    for (const WriteStep& step : writes_) {
        if (!step.due()) continue;
        try {
            step.data();
        } catch (const DataRangeError&) {
            cx_.link.state.gCommErrMsg = kDataRangeError;
            throw PageError(ItemText(step.item) + "\r\n" + cx_.Text(kOutOfRangeText));
        }
    }
}

std::string SettingsFrame::ItemText(const PromptItem& item) const
{
    std::string text = cx_.Text(item.item);
    // A sub-item is added after its separator text, for example an item name followed by a channel
    // name.
    if (item.subItem != 0) text += std::string(item.beforeSubItem) + cx_.Text(item.subItem);
    return text;
}

bool SettingsFrame::AskContinue(const PromptItem& item)
{
    const std::string text = NotSetText(item) + "\r\n" + cx_.Text(spec_.continueText);
    // Only OK continues the Set; Cancel or closing the box ends it.
    return cx_.dialogs.MsgBox(text, {.buttons = ui::MsgButtons::OkCancel, .icon = ui::MsgIcon::Question}) ==
           ui::MsgResult::Ok;
}

std::string SettingsFrame::NotSetText(const PromptItem& item) const
{
    return ItemText(item) + std::string(item.beforeNotSet) + cx_.Text(spec_.notSetText);
}

// --- Page store ------------------------------------------------------------------------

void SettingsFrame::BindText(std::string& stored, ui::TextBox& text)
{
    // Both lambdas capture the string and text box by reference; keep stores the text trimmed.
    bindings_.push_back({[&] { text.SetText(stored); }, [&] { stored = TrimBlanks(text.Text()); }});
}

void SettingsFrame::BindList(std::string& stored, ui::ComboBox& list)
{
    // Keep stores the index as text, so an empty choice is kept as "-1" and restores to -1.
    bindings_.push_back({[&] { list.SetListIndex(StoredListIndex(stored, list)); },
                         [&] { stored = std::to_string(list.ListIndex()); }});
}

void SettingsFrame::BindUnit(std::string& stored, ui::Label& label, UnitRule rule)
{
    units_.push_back({&stored, &label, rule});
    bindings_.push_back({[this, &stored, &label, rule] {
                             const auto fixed = rule.fixed ? rule.fixed() : std::nullopt;
                             // A fixed caption, when the rule gives one, overrides the kept
                             // caption.
                             label.SetCaption(fixed ? *fixed : UnitCaption(stored, rule));
                         },
                         [&] { stored = TrimBlanks(label.Caption()); }});
}

void SettingsFrame::BindOptions(std::string& stored, ui::OptionButton& first, ui::OptionButton& second,
                                OptionRule rule)
{
    bindings_.push_back({[&stored, &first, &second, rule] {
                             // "0" selects the first option and "1" the second; any other text
                             // follows the rule's flags, and neither flag leaves both options as
                             // they are.
                             if (stored == "0") {
                                 first.SetValue(true);
                             } else if (stored == "1") {
                                 second.SetValue(true);
                             } else if (rule.otherTextSelectsFirst) {
                                 first.SetValue(true);
                             } else if (rule.otherTextClears) {
                                 first.SetValue(false);
                                 second.SetValue(false);
                             }
                         },
                         [&stored, &first, &second, rule] {
                             // With neither option set, the rule's neither text is kept.
                             stored = first.Value() ? "0" : second.Value() ? "1" : std::string(rule.neither);
                         }});
}

void SettingsFrame::BindOther(std::function<void()> restore, std::function<void()> keep)
{
    bindings_.push_back({std::move(restore), std::move(keep)});
}

std::string SettingsFrame::UnitCaption(const std::string& stored, const UnitRule& rule) const
{
    // Only "0" means the current unit, which is shown bracketed; any other stored caption is shown
    // as it stands.
    return stored == "0" ? "[" + rule.current() + "]" : stored;
}

void SettingsFrame::Loaded()
{
    // The check-all box is cleared and the fields are optionally cleared before the restore, so
    // restored values are not overwritten afterwards.
    if (buttons_.chkCheck) buttons_.chkCheck->SetValue(0);
    if (spec_.loadClearsFields) All_OnOff(0);
    SetteiHannei();
}

void SettingsFrame::SetteiHannei()
{
    // Restore and keep both walk the bindings in the order they were bound.
    for (const Binding& b : bindings_) b.restore();
}

void SettingsFrame::Taihi_FormN()
{
    for (const Binding& b : bindings_) b.keep();
}

void SettingsFrame::RestoreUnitLabels()
{
    for (const UnitBinding& u : units_)
        if (!u.stored->empty()) u.label->SetCaption(UnitCaption(*u.stored, u.rule));
}

void SettingsFrame::UpdateButtons()
{
    // IsCommFree lets events run, so it is asked only when no transaction holds the lock.
    const bool free = cx_.app.gBusy == 0 && IsCommFree(cx_, page_);
    for (ui::Control* button : commandButtons_) button->SetEnabled(free);
}

// --- Reading ---------------------------------------------------------------------------

std::optional<BlockData> SettingsFrame::ReadBlock(const RegisterBlock& block)
{
    auto data = qv::ReadBlock(cx_.link, block);
    // The failure text is taken from gCommErrMsg right away, before a later transfer can overwrite
    // it.
    if (!data) NoteFailure();
    return data;
}

void SettingsFrame::NoteFailure() { NoteFailure(cx_.link.state.gCommErrMsg); }

void SettingsFrame::NoteFailure(std::string_view failure)
{
    // Only the first failure of a read is kept; later ones are ignored until ReadParameter_Click
    // clears it.
    if (firstFailure_.empty()) firstFailure_ = failure;
}

void SettingsFrame::ReadUnit(UnitWord word)
{
    if (!ReadUnitWord(cx_, word)) NoteFailure();
}

void SettingsFrame::ReadUnit(UnitWord word, bool& fetched)
{
    ReadUnit(word);
    // The flag is set even when the read failed, so the same read does not try that unit word
    // again.
    fetched = true;
}

void SettingsFrame::ReadUnitOnce(UnitWord word, bool& fetched)
{
    if (!fetched) ReadUnit(word, fetched);
}

bool SettingsFrame::ShowChoice(ui::ComboBox& list, std::int32_t value, std::int16_t* unitState)
{
    const bool listed = value >= 0 && value < list.ListCount();
    // An unknown value clears the choice and leaves the unit state unchanged; for example, 7 on a
    // five-entry list shows nothing.
    list.SetListIndex(listed ? value : -1);
    if (listed && unitState) *unitState = static_cast<std::int16_t>(value);
    return listed;
}

void SettingsFrame::ShowUnit(ui::Label& label, const std::string& unit, std::string& storedUnit)
{
    label.SetCaption("[" + unit + "]");
    // Clearing the stored caption makes RestoreUnitLabels leave this freshly read label alone.
    storedUnit.clear();
}

void SettingsFrame::SelectFromDevice(ui::ComboBox& list, std::int32_t value, int itemText) const
{
    // -1 (no choice) is accepted; anything outside the list throws PageError before the list is
    // touched.
    if (value < -1 || value >= list.ListCount()) RejectDeviceValue(itemText, std::to_string(value));
    list.SetListIndex(value);
}

void SettingsFrame::RejectDeviceValue(int itemText, const std::string& value) const
{
    std::string text = cx_.Text(itemText) + "\r\n" + cx_.Text(kOutOfRangeText);
    if (!value.empty()) text += " (" + value + ")";
    throw PageError(text);
}

// --- The three sequences ---------------------------------------------------------------

void SettingsFrame::SetParameter_Click()
{
    // A page-specific gate replaces the default "any item ticked" test, and Set does nothing when
    // it fails.
    if (!(spec_.setGate ? spec_.setGate() : IsAnyItemChecked(page_))) return;
    try {
        BeginTransaction(spec_.setStartText);
        if (spec_.setClearsStopRequest) cx_.monitor.gStopRequest = 0;
        if (spec_.checkWritesFirst) CheckWrites();
        // A port that will not open ends Set here, without EndTransaction; the port report is
        // given the page to unlock.
        if (!PortOpened()) return;
        for (const WriteStep& step : writes_) {
            if (!step.due()) continue;
            // A custom send replaces WriteField; WriteField's true or false maps to Confirmed or
            // NotConfirmed.
            const WriteOutcome outcome = step.send ? step.send()
                                         : WriteField(step) ? WriteOutcome::Confirmed
                                                            : WriteOutcome::NotConfirmed;
            if (outcome == WriteOutcome::Confirmed) continue;
            // A write answered with another echo has no failure text of its own: the end status
            // names the field that was not set, unless a failed try before the answer left its
            // text.
            if (cx_.link.state.gCommErrMsg.empty()) cx_.link.state.gCommErrMsg = NotSetText(step.item);
            // EndsSet stops Set without asking; any other unconfirmed outcome asks, and Cancel
            // stops it.
            if (outcome == WriteOutcome::EndsSet || !AskContinue(step.item)) {
                EndTransaction(spec_.setEndText);
                return;
            }
        }
        // In read-back mode the read skips its own Begin/End texts and rethrows errors to this
        // Set.
        readBackMode_ = true;
        ReadParameter_Click();
        // Reached only without an exception; Failed resets the mode when the read-back throws.
        readBackMode_ = false;
        EndTransaction(spec_.setEndText);
    } catch (const std::exception& fault) {
        Failed(fault);
    }
}

void SettingsFrame::ReadParameter_Click()
{
    // The stop request is cleared before the ticked-item test, so it happens even when nothing is
    // read.
    if (spec_.readClearsStopRequest) cx_.monitor.gStopRequest = 0;
    if (!IsAnyItemChecked(page_)) return;
    try {
        if (!readBackMode_) BeginTransaction(spec_.readStartText);
        if (!OpenLinkPort(cx_.link)) {
            // Whether the port failure goes to the main status bar or to the page's bar is chosen
            // by the spec.
            ReportPortFailure(cx_, {.icon = spec_.readPortFailureIcon,
                                    .unlock = &page_,
                                    .bar = spec_.readPortFailureOnMainBar ? nullptr : spec_.statusBar});
            return;
        }
        firstFailure_.clear();
        spec_.readFields();
        // A later success must not hide an earlier failure of the same read.
        if (!firstFailure_.empty()) cx_.link.state.gCommErrMsg = firstFailure_;
        if (!readBackMode_) EndTransaction(spec_.readEndText);
    } catch (const std::exception& fault) {
        if (readBackMode_) throw;  // the Set that runs the read-back reports it
        Failed(fault);
    }
}

void SettingsFrame::SaveParameter_Click()
{
    try {
        BeginTransaction(kStoreStartText);
        // The end text names only a failure of this store, never an older one.
        cx_.link.state.gCommErrMsg.clear();
        const bool stored = SaveParameterExec(cx_.link, [this](StoreStep step) { ReportStorePortFailure(cx_, step); });
        if (stored && spec_.afterStore) spec_.afterStore();
        // The pointer is reset before the failure box so the user does not see an hourglass over
        // it.
        cx_.windows.SetMousePointer(ui::MousePointer::Default);
        if (!stored) cx_.dialogs.MsgBox(cx_.Text(kStoreFailedText), {.icon = ui::MsgIcon::Critical});
        EndTransaction(stored ? kStoreEndText : kStoreFailedText);
    } catch (const std::exception& fault) {
        Failed(fault);
    }
}

void SettingsFrame::BeginTransaction(int startText)
{
    // Paired with Form_Enable(-1) in EndTransaction and Failed; every sequence that begins ends
    // through one of the two.
    Form_Enable(cx_, page_, 0);
    cx_.windows.SetMousePointer(ui::MousePointer::Hourglass);
    ShowStatus(cx_.Text(startText));
}

void SettingsFrame::EndTransaction(int endText)
{
    Form_Enable(cx_, page_, -1);
    cx_.windows.SetMousePointer(ui::MousePointer::Default);
    // The end text is followed by any communication error text, which stays empty after a clean
    // run.
    ShowStatus(cx_.Text(endText) + " " + cx_.link.state.gCommErrMsg);
}

bool SettingsFrame::PortOpened(ui::MsgIcon icon)
{
    if (OpenLinkPort(cx_.link)) return true;
    // Set reports on the page's status bar, or on the main one when the spec gives none.
    ReportPortFailure(cx_, {.icon = icon, .unlock = &page_, .bar = spec_.statusBar});
    return false;
}

void SettingsFrame::Failed(const std::exception& fault)
{
    cx_.dialogs.MsgBox(fault.what(), {.icon = ui::MsgIcon::Critical});
    // An exception from a read-back skips the reset in SetParameter_Click, so it is repeated here.
    readBackMode_ = false;
    Form_Enable(cx_, page_, -1);
    cx_.windows.SetMousePointer(ui::MousePointer::Default);
    ShowStatus(cx_.Text(kErrorOccurredText) + " " + cx_.link.state.gCommErrMsg);
}

void SettingsFrame::ShowStatus(std::string_view text)
{
    // A page without its own status bar writes to the main window's status line.
    if (spec_.statusBar != nullptr)
        ShowStatusLine(cx_, *spec_.statusBar, text);
    else
        ShowStatusLine(cx_, text);
}

}  // namespace qv
