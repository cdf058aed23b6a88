#pragma once
// The frame every settings page is built on: a column of Set, Read and Save buttons, a
// "Check ON/OFF" box, and fields. A field is a check box, an entry (a text box for a number, a
// drop-down list for a choice, or controls of the page's own) and, where the value has a unit,
// a unit label; it takes part in Set and Read only while its box is ticked.
//
// The frame does everything that is the same on every page: the enabling of entries by their
// boxes, the numeric check of the entries, "Check ON/OFF", the Set sequence (the page's write
// steps in their order, the continue prompt after a failed write, the read-back), the Read and
// Save transactions with the user-interface lock, the hourglass and the status line, and the
// exchange with the page store. A page registers its fields, write steps and store bindings
// and supplies its block read; pages/README.md shows how.
//
// The frame is a part of a window, not a window: a child page of the main window has one
// through SettingsPage (pages/settings_page.h); a tab of a window of its own (the transit-time
// page) makes one over its own buttons and status bar.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/converter_units.h"
#include "link/register_block.h"
#include "resources/text_ids.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/form.h"

namespace qv {

struct Context;

// Left in gCommErrMsg when a field's value does not fit the converter's field (a sound
// velocity beyond 16 bits, a length beyond 32): the write is not sent and counts as failed.
inline constexpr std::string_view kDataRangeError = "[DATA RANGE ERROR]";

// Thrown by a write's data when the value does not fit its field.
class DataRangeError : public std::range_error {
public:
    DataRangeError() : std::range_error(std::string(kDataRangeError)) {}
};

// A fault a handler cannot go on from (a typed text that is no number, a value from the
// converter that the page cannot show); its text is shown to the user as it stands.
class PageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The data of a write: whole words, most significant byte first.
using WriteData = std::vector<std::uint8_t>;

// What names a write in the continue prompt: the item text, a sub-item text after
// `beforeSubItem` (the status page names the output and the parameter), then `beforeNotSet` and
// the prompt's not-set text. Most pages put a blank there; the display page puts its line
// number or nothing.
struct PromptItem {
    int item = 0;
    int subItem = 0;
    std::string_view beforeNotSet = " ";
    std::string_view beforeSubItem = " ";
};

// How a write goes on the wire.
enum class WriteKind {
    Words,         // one 10h request, confirmed by the word count echoed
    Word,          // one 06h request of a single word, confirmed by its echo read signed
    UnsignedWord,  // the same, its echo read unsigned
};

// How a write of the Set sequence went.
enum class WriteOutcome {
    Confirmed,     // on to the next write
    NotConfirmed,  // the continue prompt asks whether to go on
    EndsSet,       // the sequence ends here, without the read-back (the write reported itself)
};

// One write of the Set sequence: a request of `data` to `address`, sent when `due` holds. Both
// are asked when the step comes up, so a box changed during the run counts for the steps not
// yet reached.
struct WriteStep {
    PromptItem item;
    std::function<bool()> due;
    std::uint16_t address = 0;
    std::function<std::uint16_t()> addressNow = {};  // when given, the address instead of `address`
    std::function<WriteData()> data = {};  // may throw PageError (no number) or DataRangeError
    WriteKind kind = WriteKind::Words;
    // When given, the write is this instead of the request of `data` (a write with a rule of
    // its own for a missing reply).
    std::function<WriteOutcome()> send = {};
};

// How a unit label meets the page store. A stored "0" stands for the current unit, shown in
// brackets; "" (cleared by a read) leaves the label on activation.
struct UnitRule {
    std::function<std::string()> current;
    // When it gives a caption, SetteiHannei shows that instead of the stored one (the range
    // page shows a bare "m/s" while the stored range kind is velocity). Activation does not ask.
    std::function<std::optional<std::string>()> fixed = {};
};

// How a pair of option buttons meets the page store: "0" for the first, "1" for the second.
struct OptionRule {
    std::string_view neither = "-1";  // stored when neither is set
    bool otherTextClears = false;     // restoring another text clears both, else leaves them
    bool otherTextSelectsFirst = false;  // restoring another text selects the first
};

// The frame's own buttons on the page; a page without "Check ON/OFF" has no chkCheck.
struct FrameButtons {
    FrameButtons(ui::CommandButton& set, ui::CommandButton& read, ui::CommandButton& save, ui::CheckBox& checkAll)
        : SetParameter(set), ReadParameter(read), SaveParameter(save), chkCheck(&checkAll) {}
    FrameButtons(ui::CommandButton& set, ui::CommandButton& read, ui::CommandButton& save)
        : SetParameter(set), ReadParameter(read), SaveParameter(save) {}

    ui::CommandButton& SetParameter;
    ui::CommandButton& ReadParameter;
    ui::CommandButton& SaveParameter;
    ui::CheckBox* chkCheck = nullptr;
};

// What differs between the pages in the frame's own sequences.
struct FrameSpec {
    int setStartText = 0;
    int setEndText = 0;
    int readStartText = 0;
    int readEndText = 0;
    bool setClearsStopRequest = true;
    // When Set runs; by default while an item is ticked (IsAnyItemChecked).
    std::function<bool()> setGate = {};
    // Every due write's data is made before the first is sent: a value that does not fit its
    // field refuses the whole Set (kOutOfRangeText) and nothing goes out. Otherwise that one write
    // fails and the continue prompt asks.
    bool checkWritesFirst = false;
    bool readClearsStopRequest = false;    // the transit-time page's Read does, before its gate
    bool checkAllSwitchesEntries = true;   // All_OnOff ends with Text_Box_Enable / Able
    bool loadClearsFields = true;          // Loaded runs "Check ON/OFF" unticked
    // The continue prompt: the write's item, the not-set text, CR LF, the continue text.
    int notSetText = kDataNotSetText;
    int continueText = kContinueText;
    // The page's own status bar; nullptr writes to the main window's.
    ui::StatusBar* statusBar = nullptr;
    // Where Read reports a port that does not open: the icon, and the main window's bar
    // instead of the page's own.
    ui::MsgIcon readPortFailureIcon = ui::MsgIcon::Critical;
    bool readPortFailureOnMainBar = false;
    // The page's block read and its display of the ticked fields (Read and the read-back).
    std::function<void()> readFields = {};
    // Runs after the converter has stored its settings, before the pointer is reset.
    std::function<void()> afterStore = {};
};

class SettingsFrame {
public:
    SettingsFrame(Context& cx, ui::Form& page, FrameButtons buttons, FrameSpec spec);
    SettingsFrame(const SettingsFrame&) = delete;
    SettingsFrame& operator=(const SettingsFrame&) = delete;

    // Fields in the order "Check ON/OFF" ticks them. A box enables its entry; a numeric entry
    // is checked when it loses the focus and, unless `checkOnTick` is false, when its box is
    // ticked. A `dependent` entry is enabled only while its box is too (another field can
    // disable the box).
    void AddTextField(ui::CheckBox& box, ui::TextBox& text, bool dependent = false, bool checkOnTick = true);
    // `checkAll` false: "Check ON/OFF" leaves the box alone (a hidden field).
    void AddListField(ui::CheckBox& box, ui::ComboBox& list, bool checkAll = true, bool dependent = false);
    // A box whose entries the page enables itself (`onClick`, may be empty: a box that only
    // marks values for Read).
    void AddBoxField(ui::CheckBox& box, std::function<void()> onClick = {});
    // The numeric check on a text box that is not a field's entry.
    void CheckNumbersOf(ui::TextBox& text);
    // Further buttons that UpdateButtons enables and disables with Set, Read and Save.
    void AddCommandButton(ui::Control& button);

    void AddWrite(WriteStep step);
    // The usual steps: a list's index as one word (00h, index), due while the box is ticked
    // and the list has a choice; a number typed into a text box, due while the box is ticked
    // and the text is not blank. With `needsEnabledBox` the box must be enabled as well.
    WriteStep ListStep(PromptItem item, ui::CheckBox& box, ui::ComboBox& list, std::uint16_t address,
                       bool needsEnabledBox = false) const;
    WriteStep NumberStep(PromptItem item, ui::CheckBox& box, ui::TextBox& text, std::uint16_t address,
                         std::function<WriteData(double)> encode, bool needsEnabledBox = false) const;
    // The trimmed text as a number; a text that is no number throws PageError naming the item.
    double NumberIn(const ui::TextBox& text, int item) const;
    double NumberIn(const ui::TextBox& text, const PromptItem& item) const;

    // Store fields and their controls, in the record's order.
    void BindText(std::string& stored, ui::TextBox& text);
    void BindList(std::string& stored, ui::ComboBox& list);
    void BindUnit(std::string& stored, ui::Label& label, UnitRule rule);
    void BindOptions(std::string& stored, ui::OptionButton& first, ui::OptionButton& second, OptionRule rule = {});
    // A store field that the page exchanges with its controls itself, in its place in the order.
    void BindOther(std::function<void()> restore, std::function<void()> keep);

    // 1 ticks every field box in the page's order, any other value clears them; on pages that
    // say so, Text_Box_Enable or Text_Box_Able follows.
    void All_OnOff(std::int16_t flag);
    // Enables the numeric entries, a dependent one only while its box is enabled; looks at no
    // tick. Text_Box_Able disables them all.
    void Text_Box_Enable();
    void Text_Box_Able();
    // The end of the page's Load: "Check ON/OFF" unticked (on pages that say so with its
    // click handling: every box unticked, every entry disabled), then the store into the
    // controls.
    void Loaded();
    // Page store to controls, and controls to page store.
    void SetteiHannei();
    void Taihi_FormN();
    // The unit labels from the store: "" leaves a label, "0" shows the current unit, any other
    // text is shown as stored.
    void RestoreUnitLabels();
    // Set, Read, Save, "Check ON/OFF" and the added buttons: enabled when no transaction holds
    // the lock and the line is free of the cyclic runs, else disabled.
    void UpdateButtons();

    // For the page's block read: one read of a block; a failure is remembered for the end
    // status of the sequence, so a later success does not hide it.
    std::optional<BlockData> ReadBlock(const RegisterBlock& block);
    // Remembers the failure text of a transaction made elsewhere (a unit read), or `failure`.
    void NoteFailure();
    void NoteFailure(std::string_view failure);
    // A unit read (desktop/converter_units.h) whose failure counts for the end status. With
    // `fetched` the read is marked as made, whether or not it succeeded (a failed read keeps the
    // unit it had); ReadUnitOnce reads only when it is not marked yet.
    void ReadUnit(UnitWord word);
    void ReadUnit(UnitWord word, bool& fetched);
    void ReadUnitOnce(UnitWord word, bool& fetched);
    // Sets a list's selection from a value read; a value the list cannot take throws.
    void SelectFromDevice(ui::ComboBox& list, std::int32_t value, int itemText) const;
    // The same, where a value the list does not list shows no selection and is false; a value
    // it lists goes into `unitState` too when one is given.
    static bool ShowChoice(ui::ComboBox& list, std::int32_t value, std::int16_t* unitState = nullptr);
    // A value with a unit was shown: its label shows `unit` in brackets and its kept caption
    // goes, so that activation leaves the label as the read set it.
    static void ShowUnit(ui::Label& label, const std::string& unit, std::string& storedUnit);
    // A value read that the field named by `itemText` cannot show; `value` is added when given.
    [[noreturn]] void RejectDeviceValue(int itemText, const std::string& value = {}) const;

    // Around a transaction of the page's own (the process page's zero adjustment): lock,
    // hourglass and start text; unlock, pointer and end text with gCommErrMsg. PortOpened
    // opens the port, or reports the failure (a box with `icon`) and unlocks. Failed reports a run-time fault: its
    // text in a box, unlocked, status kErrorOccurredText with the error.
    void BeginTransaction(int startText);
    void EndTransaction(int endText);
    bool PortOpened(ui::MsgIcon icon = ui::MsgIcon::Critical);
    void Failed(const std::exception& fault);

    // Set is running Read as its read-back.
    bool ReadBackMode() const { return readBackMode_; }

    void SetParameter_Click();
    void ReadParameter_Click();
    void SaveParameter_Click();

private:
    struct Field {
        ui::CheckBox* box;
        ui::TextBox* text;
        ui::ComboBox* list;
        bool dependent;
        bool checkAll;
        bool checkOnTick;
    };
    struct Binding {
        std::function<void()> restore;  // store to control
        std::function<void()> keep;     // control to store
    };
    struct UnitBinding {
        std::string* stored;
        ui::Label* label;
        UnitRule rule;
    };

    void BoxClicked(const Field& field);
    void NumericCheck(ui::TextBox& text);
    bool WriteField(const WriteStep& step);
    void CheckWrites();
    bool AskContinue(const PromptItem& item);
    std::string ItemText(const PromptItem& item) const;
    std::string NotSetText(const PromptItem& item) const;
    void ShowStatus(std::string_view text);  // on the page's own bar, or else the main window's
    std::string UnitCaption(const std::string& stored, const UnitRule& rule) const;

    Context& cx_;
    ui::Form& page_;
    FrameButtons buttons_;
    FrameSpec spec_;
    std::vector<Field> fields_;
    std::vector<ui::Control*> commandButtons_;
    std::vector<WriteStep> writes_;
    std::vector<Binding> bindings_;
    std::vector<UnitBinding> units_;
    bool readBackMode_ = false;
    std::string firstFailure_;  // the first failure text of the running read
};

// A text with the blanks around it removed.
std::string TrimBlanks(std::string_view text);

// A stored list choice: "" means none; any other text is taken as a whole number, and one that
// is no index of the list (a hand-edited file) means none as well.
int StoredListIndex(const std::string& stored, const ui::ComboBox& list);
// A list's entries anew, in `font`, without a choice; whether it is enabled stays as it was.
void FillList(ui::ComboBox& list, std::span<const std::string> entries, const ui::Font& font);
// The texts of `ids` in the user-interface language.
std::vector<std::string> LocalTexts(const Context& cx, std::span<const int> ids);
// A field that another field's choice opens or closes: its box follows `open`, its entry is
// usable only while the box is open and ticked.
void OpenField(bool open, ui::CheckBox& box, ui::Control& entry);

// Tests of a page's controls for the conditions of its write steps.
inline bool Ticked(const ui::CheckBox& box) { return box.Value() == 1; }
inline bool Chosen(const ui::ComboBox& list) { return list.ListIndex() >= 0; }
bool Filled(const ui::TextBox& text);  // not blank
// A list's index as one word: 00h and the index.
WriteData ListWord(const ui::ComboBox& list);
// x cut toward zero as one word; a whole number outside `min` to `max` throws DataRangeError.
WriteData WordBytes(double x, std::int32_t min, std::int32_t max);
// A typed number for a one-word field without a scale: cut towards zero to a whole number.
// Values from 32768 to 65535 go out as their bit pattern; outside -32768..65535 the value does
// not fit and throws DataRangeError.
WriteData WholeWord(double x);
// A typed number for a one-word field in the field's scale (Field::CountOf: cut towards zero to
// its decimals, scaled, cut to a whole number), in the same range as WholeWord.
WriteData ScaledWord(const Field& field, double x, std::int16_t unitSystem = 0);
// The same for a two-word field: the count a signed 32-bit number, outside it DataRangeError.
WriteData ScaledLong(const Field& field, double x, std::int16_t unitSystem = 0);
// A page's write step encoding for a one-word field in its scale (ScaledWord).
std::function<WriteData(double)> ScaledWordOf(const Field& field);
// A typed number for a four-word double field; a value that is not finite throws DataRangeError.
WriteData DoubleWords(double x);
// A double read from the converter as the pages show it: cut towards zero (never rounded) to
// `digits` - IntPartLen(x) decimals, as plain decimal text; "" for a value that is no number.
std::string CutDoubleText(double x, int digits);

}  // namespace qv
