#pragma once
// The frame every settings page is built on. A page is a column of Set, Read and Save buttons,
// a "Check ON/OFF" box, and fields: a check box, an entry (a text box for a number or a
// drop-down list for a choice) and, where the value has a unit, a unit label. A field takes part
// in Set and Read only while its box is ticked.
//
// The frame does everything that is the same on every page: the enabling of entries by their
// boxes, the numeric check of the entries, "Check ON/OFF", the Set sequence (one write per
// ticked field in the page's order, the continue prompt after a failed write, the read-back),
// the Read and Save transactions with the user-interface lock, the hourglass and the status
// line, activation, deactivation and unload, and the exchange with the page store. A page
// declares its controls, registers its fields, writes and store bindings in its constructor
// and supplies its block read (ReadFields).

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "link/comm_frames.h"
#include "pages/page_form.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

// Left in gCommErrMsg when a field's value does not fit the converter's field (a sound
// velocity beyond 16 bits, a length beyond 32): the write is not sent and counts as failed.
inline constexpr std::string_view kDataRangeError = "[DATA RANGE ERROR]";

// Thrown by a write's encoding when the value does not fit its field.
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

class SettingsPage : public ui::Form, public PageForm {
public:
    ui::CommandButton SetParameter{*this, "SetParameter"};
    ui::CommandButton ReadParameter{*this, "ReadParameter"};
    ui::CommandButton SaveParameter{*this, "SaveParameter"};
    ui::CommandButton cmdBase_Bttn{*this, "cmdBase_Bttn"};  // the raised base behind chkCheck
    ui::CheckBox chkCheck{*this, "chkCheck"};

    // 1 ticks every field box of "Check ON/OFF" in the page's order, any other value clears
    // them; on pages that say so, Text_Box_Enable or Text_Box_Able follows.
    void All_OnOff(std::int16_t flag);
    // Enables the numeric entries, an entry whose box another field can disable only while
    // that box is enabled; looks at no tick. Text_Box_Able disables them all.
    void Text_Box_Enable();
    void Text_Box_Able();

    void SetteiHannei() override;
    void Taihi_FormN() override;

protected:
    // What differs between the pages in the frame's own sequences.
    struct PageSpec {
        int setStartText;
        int setEndText;
        int readStartText;
        int readEndText;
        bool setClearsStopRequest = true;
        bool checkAllSwitchesEntries = true;  // All_OnOff ends with Text_Box_Enable / Able
    };

    // One write of the Set sequence: a 10h request of the field's value to `address`.
    struct Write {
        ui::CheckBox* box;
        ui::TextBox* text = nullptr;  // the value is the trimmed text, converted to a number
        ui::ComboBox* list = nullptr;  // the value is the selection, sent as 00h and the index
        int itemText = 0;              // names the field in the continue prompt
        std::uint16_t address = 0;
        bool needsEnabledBox = false;  // skipped while another field has disabled the box
        // The data bytes (whole words) of a number; throws DataRangeError when it does not fit.
        std::function<std::vector<std::uint8_t>(double)> encode{};
    };

    SettingsPage(Context& cx, std::string name, const PageSpec& spec);

    // Fields in the order "Check ON/OFF" ticks them. A field's box enables its entry; a
    // numeric entry is checked when it loses the focus and when its box is ticked.
    void AddTextField(ui::CheckBox& box, ui::TextBox& text, bool dependent = false);
    void AddListField(ui::CheckBox& box, ui::ComboBox& list, bool checkAll = true);
    // A box without an entry of its own (it only marks values for Read).
    void AddMarkField(ui::CheckBox& box);
    // Further buttons that Activate enables and disables with Set, Read and Save.
    void AddCommandButton(ui::CommandButton& button);
    void AddWrite(const Write& write);

    // Store fields and their controls, in the record's order.
    void BindText(std::string& stored, ui::TextBox& text);
    void BindList(std::string& stored, ui::ComboBox& list);
    // A unit caption; `unitName` gives the current unit that a stored "0" stands for.
    void BindUnit(std::string& stored, ui::Label& label, std::function<std::string()> unitName);

    // The page's block read and its display of the ticked fields. Transactions go through
    // Transact; a fault the page cannot go on from is thrown (PageError).
    virtual void ReadFields() = 0;
    // What a page refreshes when it is activated, after the buttons are decided.
    virtual void Activated() {}

    // One request with the station of the link settings; a failure is remembered for the end
    // status of the sequence.
    bool Transact(RequestFrame& request, std::int16_t requestLast, ReplyFrame& reply, std::int16_t replyLast);
    // Remembers the failure text of a transaction made elsewhere (a unit read).
    void NoteFailure();

    // Around a transaction: lock, hourglass and start text; unlock, pointer and end text with
    // gCommErrMsg. PortOpened opens the port, or reports the failure and unlocks.
    void BeginTransaction(int startText);
    void EndTransaction(int endText);
    bool PortOpened();
    // A run-time fault of a handler: its text in a box, unlocked, status text 4965 with error.
    void Failed(const std::exception& fault);

    // The unit labels from the store: "" leaves a label, "0" shows the current unit, any other
    // text is shown as stored.
    void RestoreUnitLabels();
    // Sets a list's selection from a value read; a value the list cannot take throws.
    void SelectFromDevice(ui::ComboBox& list, std::int32_t value, int itemText);
    // A value read that the field named by `itemText` cannot show; `value` is added when given.
    [[noreturn]] void RejectDeviceValue(int itemText, const std::string& value = {}) const;

    Context& cx_;
    bool ReadBackMode = false;  // Set is running Read as its read-back

private:
    struct Field {
        ui::CheckBox* box;
        ui::TextBox* text;
        ui::ComboBox* list;
        bool dependent;
        bool checkAll;
    };
    enum class Binding { Text, List, Unit };
    struct StoreBinding {
        Binding kind;
        std::string* stored;
        ui::Control* control;
        std::function<std::string()> unitName;
    };

    void SetParameter_Click();
    void ReadParameter_Click();
    void SaveParameter_Click();
    void BoxClicked(const Field& field);
    void NumericCheck(ui::TextBox& text);
    // False when the write failed: no reply, a refusal, a wrong echo or a value that does not fit.
    bool WriteField(const Write& write);
    bool Due(const Write& write) const;
    bool AskContinue(int itemText);
    void ResetPageButton();

    PageSpec spec_;
    std::vector<Field> fields_;
    std::vector<ui::Control*> commandButtons_;
    std::vector<Write> writes_;
    std::vector<StoreBinding> bindings_;
    std::string firstFailure_;  // the first failure text of the running sequence
};

// A text with the blanks around it removed.
std::string TrimBlanks(std::string_view text);

}  // namespace qv
