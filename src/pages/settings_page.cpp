#include "pages/settings_page.h"

#include <charconv>

#include "context.h"
#include "desktop/status_bar.h"
#include "desktop/ui_lock.h"
#include "desktop/window_table.h"
#include "link/check_proc.h"
#include "link/comm_port.h"
#include "link/comm_proc.h"
#include "link/number_text.h"
#include "link/save_parameter.h"
#include "link/station_no.h"
#include "platform/text.h"
#include "ui/utf8.h"

namespace qv {
namespace {

constexpr int kPortErrorText = 3950;
constexpr int kNotNumberText = 3920;
constexpr int kNotSetText = 3930;
constexpr int kContinueText = 4170;
constexpr int kStoreFailedText = 3960;
constexpr int kStoreStartText = 4030;
constexpr int kStoreEndText = 4040;
constexpr int kFaultText = 4965;
constexpr int kOutOfRangeText = 4480;

// A stored list choice: "" and anything that is no whole number inside the list mean none.
int StoredListIndex(const std::string& stored, const ui::ComboBox& list)
{
    const std::string text = TrimBlanks(stored);
    int index = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return -1;
    return index >= -1 && index < list.ListCount() ? index : -1;
}

}  // namespace

std::string TrimBlanks(std::string_view text) { return std::string(platform::Trim(text)); }

SettingsPage::SettingsPage(Context& cx, std::string name, const PageSpec& spec)
    : Form(cx.windows, std::move(name), ui::FormKind::MdiChild), cx_(cx), spec_(spec)
{
    SetParameter.Move(240, 240, 1215, 1335);
    ReadParameter.Move(240, 1800, 1215, 1335);
    SaveParameter.Move(240, 3360, 1215, 1335);
    cmdBase_Bttn.Move(240, 4920, 1215, 735);
    cmdBase_Bttn.SetEnabled(false);
    chkCheck.Move(320, 5040, 1095, 495);
    chkCheck.SetCaption("Check ON/OFF");
    chkCheck.SetFont({"Arial", 9, true, true});
    commandButtons_ = {&SetParameter, &ReadParameter, &SaveParameter, &chkCheck};

    onActivate = [this] {
        // IsCommFree lets events run, so it is asked only when no transaction holds the lock.
        const bool free = cx_.app.gBusy == 0 && IsCommFree(cx_, *this);
        for (ui::Control* button : commandButtons_) button->SetEnabled(free);
        Activated();
    };
    onDeactivate = [this] {
        Hide();
        ResetPageButton();
    };
    onUnload = [this](bool& cancel) {
        if (cx_.app.gBusy != 0) {
            cancel = true;
            return;
        }
        ResetPageButton();
        Taihi_FormN();
    };
    chkCheck.onClick = [this] { All_OnOff(static_cast<std::int16_t>(chkCheck.Value())); };
    SetParameter.onClick = [this] { SetParameter_Click(); };
    ReadParameter.onClick = [this] { ReadParameter_Click(); };
    SaveParameter.onClick = [this] { SaveParameter_Click(); };
}

void SettingsPage::AddTextField(ui::CheckBox& box, ui::TextBox& text, bool dependent)
{
    fields_.push_back({&box, &text, nullptr, dependent, true});
    box.onClick = [this, field = fields_.back()] { BoxClicked(field); };
    text.onLostFocus = [this, &text] { NumericCheck(text); };
}

void SettingsPage::AddListField(ui::CheckBox& box, ui::ComboBox& list, bool checkAll)
{
    fields_.push_back({&box, nullptr, &list, false, checkAll});
    box.onClick = [this, field = fields_.back()] { BoxClicked(field); };
}

void SettingsPage::AddMarkField(ui::CheckBox& box) { fields_.push_back({&box, nullptr, nullptr, false, true}); }

void SettingsPage::AddCommandButton(ui::CommandButton& button) { commandButtons_.push_back(&button); }

void SettingsPage::AddWrite(const Write& write) { writes_.push_back(write); }

void SettingsPage::BindText(std::string& stored, ui::TextBox& text)
{
    bindings_.push_back({Binding::Text, &stored, &text, {}});
}

void SettingsPage::BindList(std::string& stored, ui::ComboBox& list)
{
    bindings_.push_back({Binding::List, &stored, &list, {}});
}

void SettingsPage::BindUnit(std::string& stored, ui::Label& label, std::function<std::string()> unitName)
{
    bindings_.push_back({Binding::Unit, &stored, &label, std::move(unitName)});
}

void SettingsPage::All_OnOff(std::int16_t flag)
{
    for (const Field& field : fields_)
        if (field.checkAll) field.box->SetValue(flag == 1 ? 1 : 0);
    if (!spec_.checkAllSwitchesEntries) return;
    if (flag == 1) Text_Box_Enable();
    else Text_Box_Able();
}

void SettingsPage::Text_Box_Enable()
{
    for (const Field& field : fields_)
        if (field.text) field.text->SetEnabled(!field.dependent || field.box->Enabled());
}

void SettingsPage::Text_Box_Able()
{
    for (const Field& field : fields_)
        if (field.text) field.text->SetEnabled(false);
}

void SettingsPage::BoxClicked(const Field& field)
{
    const bool ticked = field.box->Value() == 1;
    if (field.list) {
        field.list->SetEnabled(ticked);
        return;
    }
    if (!ticked) {
        field.text->SetEnabled(false);
        return;
    }
    field.text->SetEnabled(!field.dependent || field.box->Enabled());
    if (!field.text->Text().empty()) NumericCheck(*field.text);
}

void SettingsPage::NumericCheck(ui::TextBox& text)
{
    const int length = ui::CharCount(text.Text());
    if (CheckNumText(text.Text(), length) >= 0) return;
    text.SetSelStart(0);
    text.SetSelLength(length);
    cx_.dialogs.MsgBox(cx_.Text(kNotNumberText), {.buttons = ui::MsgButtons::Ok, .icon = ui::MsgIcon::None});
    // A disabled entry cannot take the focus; the user meets the text again when it is enabled.
    text.SetFocus();
}

void SettingsPage::SetteiHannei()
{
    for (const StoreBinding& b : bindings_) {
        switch (b.kind) {
        case Binding::Text:
            static_cast<ui::TextBox*>(b.control)->SetText(*b.stored);
            break;
        case Binding::List: {
            auto* list = static_cast<ui::ComboBox*>(b.control);
            list->SetListIndex(StoredListIndex(*b.stored, *list));
            break;
        }
        case Binding::Unit:
            static_cast<ui::Label*>(b.control)->SetCaption(*b.stored == "0" ? "[" + b.unitName() + "]" : *b.stored);
            break;
        }
    }
}

void SettingsPage::Taihi_FormN()
{
    for (const StoreBinding& b : bindings_) {
        switch (b.kind) {
        case Binding::Text:
            *b.stored = TrimBlanks(static_cast<ui::TextBox*>(b.control)->Text());
            break;
        case Binding::List:
            *b.stored = std::to_string(static_cast<ui::ComboBox*>(b.control)->ListIndex());
            break;
        case Binding::Unit:
            *b.stored = TrimBlanks(static_cast<ui::Label*>(b.control)->Caption());
            break;
        }
    }
}

void SettingsPage::RestoreUnitLabels()
{
    for (const StoreBinding& b : bindings_) {
        if (b.kind != Binding::Unit || b.stored->empty()) continue;
        static_cast<ui::Label*>(b.control)->SetCaption(*b.stored == "0" ? "[" + b.unitName() + "]" : *b.stored);
    }
}

void SettingsPage::SelectFromDevice(ui::ComboBox& list, std::int32_t value, int itemText)
{
    if (value < -1 || value >= list.ListCount()) RejectDeviceValue(itemText, std::to_string(value));
    list.SetListIndex(value);
}

void SettingsPage::RejectDeviceValue(int itemText, const std::string& value) const
{
    std::string text = cx_.Text(itemText) + "\r\n" + cx_.Text(kOutOfRangeText);
    if (!value.empty()) text += " (" + value + ")";
    throw PageError(text);
}

void SettingsPage::SetParameter_Click()
{
    if (!IsAnyItemChecked(*this)) return;
    try {
        BeginTransaction(spec_.setStartText);
        if (spec_.setClearsStopRequest) cx_.monitor.gStopRequest = 0;
        if (!PortOpened()) return;
        for (const Write& write : writes_) {
            if (!Due(write) || WriteField(write)) continue;
            if (!AskContinue(write.itemText)) {
                EndTransaction(spec_.setEndText);
                return;
            }
        }
        ReadBackMode = true;
        ReadParameter_Click();
        ReadBackMode = false;
        EndTransaction(spec_.setEndText);
    } catch (const std::exception& fault) {
        Failed(fault);
    }
}

void SettingsPage::ReadParameter_Click()
{
    if (!IsAnyItemChecked(*this)) return;
    try {
        if (!ReadBackMode) BeginTransaction(spec_.readStartText);
        if (!PortOpened()) return;
        firstFailure_.clear();
        ReadFields();
        // A later success must not hide an earlier failure of the same read.
        if (!firstFailure_.empty()) cx_.link.gCommErrMsg = firstFailure_;
        if (!ReadBackMode) EndTransaction(spec_.readEndText);
    } catch (const std::exception& fault) {
        if (ReadBackMode) throw;  // the Set that runs the read-back reports it
        Failed(fault);
    }
}

void SettingsPage::SaveParameter_Click()
{
    try {
        BeginTransaction(kStoreStartText);
        const bool stored = SaveParameterExec(cx_);
        cx_.windows.SetMousePointer(ui::MousePointer::Default);
        if (!stored) cx_.dialogs.MsgBox(cx_.Text(kStoreFailedText), {.icon = ui::MsgIcon::Critical});
        EndTransaction(kStoreEndText);
    } catch (const std::exception& fault) {
        Failed(fault);
    }
}

bool SettingsPage::Due(const Write& write) const
{
    if (write.box->Value() != 1) return false;
    if (write.needsEnabledBox && !write.box->Enabled()) return false;
    if (write.list) return write.list->ListIndex() >= 0;
    return !TrimBlanks(write.text->Text()).empty();
}

bool SettingsPage::WriteField(const Write& write)
{
    std::vector<std::uint8_t> data;
    if (write.list) {
        data = {0x00, static_cast<std::uint8_t>(write.list->ListIndex())};
    } else {
        const auto value = TextToDouble(TrimBlanks(write.text->Text()));
        if (!value) throw PageError(cx_.Text(write.itemText) + "\r\n" + cx_.Text(kNotNumberText));
        try {
            data = write.encode(*value);
        } catch (const DataRangeError&) {
            cx_.link.gCommErrMsg = kDataRangeError;
            return false;
        }
    }
    const auto words = static_cast<std::uint8_t>(data.size() / 2);
    RequestFrame request{0, kWriteWords, static_cast<std::uint8_t>(write.address >> 8),
                         static_cast<std::uint8_t>(write.address & 0xFF), 0x00, words,
                         static_cast<std::uint8_t>(data.size())};
    std::copy(data.begin(), data.end(), request.begin() + 7);
    ReplyFrame reply{};
    return Transact(request, static_cast<std::int16_t>(8 + data.size()), reply, 7) && CheckWriteCount(reply, words);
}

bool SettingsPage::AskContinue(int itemText)
{
    const std::string text = cx_.Text(itemText) + " " + cx_.Text(kNotSetText) + "\r\n" + cx_.Text(kContinueText);
    return cx_.dialogs.MsgBox(text, {.buttons = ui::MsgButtons::OkCancel, .icon = ui::MsgIcon::Question}) ==
           ui::MsgResult::Ok;
}

bool SettingsPage::Transact(RequestFrame& request, std::int16_t requestLast, ReplyFrame& reply, std::int16_t replyLast)
{
    bool ok = false;
    if (const auto station = LinkStation(cx_)) {
        request[0] = *station;
        ok = CommSendRecv(cx_, request, requestLast, reply, replyLast, CommModeNormal);
    }
    if (!ok) NoteFailure();
    return ok;
}

void SettingsPage::NoteFailure()
{
    if (firstFailure_.empty()) firstFailure_ = cx_.link.gCommErrMsg;
}

void SettingsPage::BeginTransaction(int startText)
{
    Form_Enable(cx_, *this, 0);
    cx_.windows.SetMousePointer(ui::MousePointer::Hourglass);
    ShowStatusLine(cx_, cx_.Text(startText));
}

void SettingsPage::EndTransaction(int endText)
{
    Form_Enable(cx_, *this, -1);
    cx_.windows.SetMousePointer(ui::MousePointer::Default);
    ShowStatusLine(cx_, cx_.Text(endText) + " " + cx_.link.gCommErrMsg);
}

bool SettingsPage::PortOpened()
{
    if (OpenLinkPort(cx_)) return true;
    cx_.dialogs.MsgBox(cx_.Text(kPortErrorText), {.icon = ui::MsgIcon::Critical});
    Form_Enable(cx_, *this, -1);
    cx_.windows.SetMousePointer(ui::MousePointer::Default);
    ShowStatusLine(cx_, cx_.Text(kPortErrorText));
    return false;
}

void SettingsPage::Failed(const std::exception& fault)
{
    cx_.dialogs.MsgBox(fault.what(), {.icon = ui::MsgIcon::Critical});
    ReadBackMode = false;
    Form_Enable(cx_, *this, -1);
    cx_.windows.SetMousePointer(ui::MousePointer::Default);
    ShowStatusLine(cx_, cx_.Text(kFaultText) + " " + cx_.link.gCommErrMsg);
}

void SettingsPage::ResetPageButton() { qv::ResetPageButton(cx_, *this); }

}  // namespace qv
