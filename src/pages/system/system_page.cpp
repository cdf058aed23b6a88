/*
 * Builds the system page and drives its buttons. The constructor lays out the controls, registers
 * the fields and the writes in the order Set sends them, binds the controls to the stored display
 * state, and then hooks each button to its handler. Form_Load fills the lists, disables the
 * entries and runs the Check handler once so the boxes start unticked. Set asks before a
 * memory-initialising spec code is sent; both that write and the memory-initialisation button
 * treat a missing reply as the converter restarting, and wait before telling the user.
 * ALL_FileSave writes the listing and refuses the tool's own settings file, while Save_As only
 * picks the file name.
 */
#include "pages/system/system_page.h"

#include "context.h"
#include "desktop/captions.h"
#include "desktop/page_checks.h"
#include "desktop/status_bar.h"
#include "desktop/ui_lock.h"
#include "desktop/window_table.h"
#include "link/blocks/system_block.h"
#include "link/number_text.h"
#include "link/register_block.h"
#include "link/system_lists.h"
#include "platform/csv.h"
#include "platform/file_writer.h"
#include "platform/same_file.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

// The converter restarts after its memory was initialised; the tool waits for it without
// answering the user.
constexpr std::uint32_t kRestartPauseMs = 3000;

// Any user info other than this exact text counts as service mode.
constexpr const char* kStandardMode = "Standard";

// The rows of the fields on the page (twips).
constexpr FieldRows kRows{.left = 1560, .boxWidth = 3000, .entryWidth = 2640, .top = 240, .step = 570};
// Places rows inside the spec code's frame, so its positions are relative to that frame. It sets
// no step because only row 0 is placed.
constexpr FieldRows kSpecRows{.left = 120, .boxWidth = 2880, .entryWidth = 2640, .top = 330};

}  // namespace

Form6::Form6(Context& cx)
    : SettingsPage(cx, "Form6",
                   {.setStartText = kSystemSetStartText,
                    .setEndText = kSystemSetEndText,
                    .readStartText = kSystemReadStartText,
                    .readEndText = kSystemReadEndText,
                    .setClearsStopRequest = false})
{
    // The controls are placed, registered, given their writes and bound before any handler is
    // hooked.
    Layout();
    AddFields();
    AddWrites();
    BindStore();

    onLoad = [this] { Form_Load(); };
    // "Check ON/OFF" and Set have rules of their own on this page.
    chkCheck.onClick = [this] { chkCheck_Click(); };
    SetParameter.onClick = [this] { SetParameter_Click(); };
    Read_All_Set_Data.onClick = [this] { Read_All_Set_Data_Click(); };
    Save_As.onClick = [this] { Save_As_Click(); };
    CommandMemoryInit.onClick = [this] { CommandMemoryInit_Click(); };
    cmdVeri.onClick = [this] { ShowWindowOpenedBy(cx_, cmdVeri); };
    cmdVeriCsv.onClick = [this] { ShowWindowOpenedBy(cx_, cmdVeriCsv); };
    frame_.AddCommandButton(CommandMemoryInit);
}

void Form6::Layout()
{
    Move(0, 0, 15000, 7100);
    kRows.Place(0, LANGUAGE, LANGUAGECombo);
    kRows.Place(1, UNIT_SYSTEM, UNIT_SYSTEMCombo);
    kRows.Place(2, IDNUM_CONFIGCheck, IDNUM_CONFIGText);
    // Place gives the ID entry the full entry width; this narrows it to 1080 twips for its four
    // characters.
    IDNUM_CONFIGText.Move(kRows.EntryLeft(), kRows.Top(2), 1080, kRows.height);
    kRows.Place(3, chkVersionInfo, CONTROL_BOARDText);
    // The type box sits in row 3 to the right of the version entry, 120 twips from it.
    txtType.Move(kRows.EntryLeft() + kRows.entryWidth + 120, kRows.Top(3), 1680, kRows.height);

    FrameSiyou[7].Move(1560, 2520, 5940, 915);
    kSpecRows.Place(0, SPEC, SPEC_Combo);

    Read_All_Set_Data.Move(1560, 3660, 3000, 375);
    Label3.Move(kRows.EntryLeft(), 3720, 1320, 255);
    FileName.Move(kRows.EntryLeft() + 1380, 3660, 6300, 375);
    // Wider than the designed 1800 twips: the Japanese caption takes more than that.
    Save_As.Move(kRows.EntryLeft() + 7800, 3600, 2040, 495);

    LabelMemoryInit.Move(1560, 4380, 3000, 375);
    CommandMemoryInit.Move(kRows.EntryLeft(), 4260, 1800, 495);

    fraVeri.Move(1560, 5040, 10620, 1095);
    // The two buttons are children of fraVeri, so these positions are relative to that frame.
    cmdVeri.Move(240, 390, 4980, 495);
    cmdVeriCsv.Move(5400, 390, 4980, 495);

    fraSystemMode.Move(1560, 6300, 5940, 615);
    SYSTEM_MODECheck.Move(120, 180, 2880, 375);
    SYSTEM_MODECombo.Move(3060, 180, 2640, 375);

    IDNUM_CONFIGText.SetTextAlign(ui::Alignment::Right);
    for (ui::TextBox* text : {&CONTROL_BOARDText, &txtType}) {
        // The version and the type are only shown as read, never typed in.
        text->SetLocked(true);
        text->SetTextAlign(ui::Alignment::Center);
    }
}

void Form6::AddFields()
{
    SettingsFrame& f = frame_;
    constexpr bool kDependent = false;
    constexpr bool kCheckOnTick = false;  // the ID is checked only when its entry is left
    f.AddListField(LANGUAGE, LANGUAGECombo);
    f.AddListField(UNIT_SYSTEM, UNIT_SYSTEMCombo);
    f.AddTextField(IDNUM_CONFIGCheck, IDNUM_CONFIGText, kDependent, kCheckOnTick);
    f.AddBoxField(chkVersionInfo);
    f.AddListField(SPEC, SPEC_Combo);
}

void Form6::AddWrites()
{
    namespace B = SystemSettingBlock;
    SettingsFrame& f = frame_;
    // Not the address order: the language before the unit system; the code goes last.
    f.AddWrite(f.ListStep({kLanguageItem}, LANGUAGE, LANGUAGECombo, B::LANGUAGE.address));
    f.AddWrite(f.ListStep({kUnitSystemItem}, UNIT_SYSTEM, UNIT_SYSTEMCombo, B::UNIT_SYSTEM.address));
    // The ID's fraction is dropped; the entry holds at most four characters.
    f.AddWrite(f.NumberStep({kIdItem}, IDNUM_CONFIGCheck, IDNUM_CONFIGText, B::ID_NUMBER.address,
                            WholeWord));
    // This write is due only when SPEC is ticked and a code is chosen. WriteSpecCode sends it, and
    // its outcome can end Set.
    f.AddWrite({.item = {kSpecItem},
                .due = [this] { return Ticked(SPEC) && Chosen(SPEC_Combo); },
                .address = SpecCode.address,
                .send = [this] { return WriteSpecCode(); }});
}

void Form6::BindStore()
{
    SystemDispStore& s = cx_.gSystemDispStore;
    SettingsFrame& f = frame_;
    f.BindList(s.LangFlag, LANGUAGECombo);
    f.BindList(s.UnitFlag, UNIT_SYSTEMCombo);
    f.BindText(s.Type, txtType);
    f.BindText(s.Version, CONTROL_BOARDText);
    // A number is kept with four digits; any other text as it stands.
    f.BindOther([this, &s] { IDNUM_CONFIGText.SetText(s.IdNo); },
                [this, &s] {
                    const std::string id = TrimBlanks(IDNUM_CONFIGText.Text());
                    const auto number = TextToDouble(id);
                    s.IdNo = number ? FormatNumber(*number, "0000") : id;
                });
    f.BindList(s.SpecNo, SPEC_Combo);
}

void Form6::Form_Load()
{
    const ui::Font font{cx_.app.gFontName, 12, false, false};
    // The spec codes are listed as decimal text in SpecCodes order, so a list index is a SpecCodes
    // index; ChosenSpecCode relies on this.
    FillList(UNIT_SYSTEMCombo, LocalTexts(cx_, UnitSystemTextIds), font);
    FillList(LANGUAGECombo, LocalTexts(cx_, ConverterLanguageTextIds), font);
    std::vector<std::string> codes;
    for (const std::int32_t code : SpecCodes) codes.push_back(std::to_string(code));
    FillList(SPEC_Combo, codes, font);
    // These stay disabled until the Check or listing handlers enable them.
    for (ui::Control* control : {static_cast<ui::Control*>(&UNIT_SYSTEMCombo), static_cast<ui::Control*>(&LANGUAGECombo),
                                 static_cast<ui::Control*>(&SPEC_Combo), static_cast<ui::Control*>(&IDNUM_CONFIGText),
                                 static_cast<ui::Control*>(&Label3), static_cast<ui::Control*>(&FileName),
                                 static_cast<ui::Control*>(&Save_As)})
        control->SetEnabled(false);
    fraSystemMode.SetVisible(false);
    // Four characters, matching the four-digit ID.
    IDNUM_CONFIGText.SetMaxLength(4);
    for (ui::TextBox* text : {&IDNUM_CONFIGText, &CONTROL_BOARDText, &txtType, &FileName}) text->SetFont(font);

    // Check starts unticked and its handler runs at once, so every box starts unticked, the
    // listing box is cleared and the entries are disabled.
    chkCheck.SetValue(0);
    chkCheck_Click();
    SetteiHannei();
}

bool Form6::InServiceMode() const { return cx_.app.gUserInfo != kStandardMode; }

void Form6::chkCheck_Click()
{
    // The tick is copied as 0 or 1 to four boxes; SPEC and the listing box get their own rules
    // below.
    const int tick = Ticked(chkCheck) ? 1 : 0;
    for (ui::CheckBox* box : {&LANGUAGE, &UNIT_SYSTEM, &IDNUM_CONFIGCheck, &chkVersionInfo}) box->SetValue(tick);
    // Outside service mode the code is never ticked and its frame hides once all is unticked.
    if (tick == 1) {
        // Ticking leaves the listing box as it is and ticks SPEC only in service mode.
        SPEC.SetValue(InServiceMode() ? 1 : 0);
        Text_Box_Enable();
        return;
    }
    // In both branches the listing box is cleared and the entries are disabled afterwards.
    if (InServiceMode())
        SPEC.SetValue(0);
    else
        FrameSiyou[7].SetVisible(false);
    Read_All_Set_Data.SetValue(0);
    Text_Box_Able();
}

void Form6::Read_All_Set_Data_Click()
{
    // The file label, the file name and Save_As follow the listing box.
    const bool ticked = Ticked(Read_All_Set_Data);
    for (ui::Control* control : {static_cast<ui::Control*>(&Label3), static_cast<ui::Control*>(&FileName),
                                 static_cast<ui::Control*>(&Save_As)})
        control->SetEnabled(ticked);
}

void Form6::Text_Box_Enable()
{
    frame_.Text_Box_Enable();
    FileName.SetEnabled(true);
}

void Form6::Text_Box_Able()
{
    frame_.Text_Box_Able();
    FileName.SetEnabled(false);
}

std::int32_t Form6::ChosenSpecCode() const
{
    // No choice (an index of -1), or any index past SpecCodes, gives 0.
    const int index = SPEC_Combo.ListIndex();
    return index >= 0 && index < static_cast<int>(SpecCodes.size()) ? SpecCodes[static_cast<std::size_t>(index)] : 0;
}

void Form6::SetParameter_Click()
{
    if (!IsAnyItemChecked(*this)) return;
    // The warning appears only when SPEC is ticked and the chosen code initialises memory. The
    // default button is the second, No, and any answer but Yes stops before anything is written.
    if (Ticked(SPEC) && IsMemoryInitialisingCode(ChosenSpecCode())) {
        const ui::MsgResult answer =
            cx_.dialogs.MsgBox(cx_.Text(kSpecChangeWarningText) + "\r\n" + cx_.Text(kConfirmProceedText),
                               {.buttons = ui::MsgButtons::YesNo, .icon = ui::MsgIcon::Critical, .defaultButton = 2});
        if (answer != ui::MsgResult::Yes) return;
    }
    frame_.SetParameter_Click();
}

WriteOutcome Form6::WriteSpecCode()
{
    const std::int32_t code = ChosenSpecCode();
    // A confirmed write needs no further handling, whatever the code is.
    const WriteResult result = WriteRegisterResult(cx_.link, SpecCode.address, code);
    if (result == WriteResult::Written) return WriteOutcome::Confirmed;
    // A converter that answered (a refusal, another echo) did not initialise its memory, nor
    // did one that was never sent the code.
    if (result != WriteResult::NoGoodReply || !IsMemoryInitialisingCode(code)) return WriteOutcome::NotConfirmed;
    // It restarts with its memory initialised and does not answer.
    cx_.loop.Sleep(kRestartPauseMs);
    // The pointer is reset before the message, and the EndsSet result stops the rest of Set.
    cx_.windows.SetMousePointer(ui::MousePointer::Default);
    cx_.dialogs.MsgBox(cx_.Text(kSpecChangedText), {.icon = ui::MsgIcon::Information});
    return WriteOutcome::EndsSet;
}

void Form6::CommandMemoryInit_Click()
{
    const ui::MsgResult answer =
        cx_.dialogs.MsgBox(cx_.Text(kMemoryInitQuestionText),
                           {.buttons = ui::MsgButtons::OkCancel, .icon = ui::MsgIcon::Question});
    // Anything but OK stops before the port is opened.
    if (answer != ui::MsgResult::Ok) return;
    try {
        frame_.BeginTransaction(kMemoryInitStartText);
        if (!frame_.PortOpened(ui::MsgIcon::None)) return;
        // The converter restarts without a reply; only a refusal, or a request never sent, says
        // it did not.
        const WriteResult result = WriteRegisterResult(cx_.link, MemoryInitCommand.address, kMemoryInitValue);
        // Only a refusal or an unsent request counts as failure. Written and NoGoodReply both go
        // on to the restart pause.
        if (result == WriteResult::Refused || result == WriteResult::NotSent) {
            cx_.windows.SetMousePointer(ui::MousePointer::Default);
            cx_.dialogs.MsgBox(cx_.Text(kPortErrorText), {.icon = ui::MsgIcon::Critical});
            frame_.EndTransaction(kPortErrorText);
            return;
        }
        // After the pause the success message is shown, the page's controls are enabled again and
        // the status line shows the end text.
        cx_.loop.Sleep(kRestartPauseMs);
        cx_.windows.SetMousePointer(ui::MousePointer::Default);
        cx_.dialogs.MsgBox(cx_.Text(kMemoryInitEndText), {.icon = ui::MsgIcon::Information});
        Form_Enable(cx_, *this, -1);
        ShowStatusLine(cx_, cx_.Text(kMemoryInitEndText));
    } catch (const std::exception& fault) {
        // An exception thrown within the sequence is handed to the frame rather than left to
        // escape the click.
        frame_.Failed(fault);
    }
}

std::string Form6::ALL_FileSave(const std::string& path)
{
    // The tool's own settings file is never overwritten, however its name is spelt.
    if (platform::SameFile(path, cx_.app.gIniPath)) {
        cx_.dialogs.MsgBox(cx_.Text(kToolFileRefusedText));
        return "[" + cx_.Text(kToolFileRefusedText) + "]";
    }
    // The listing's lines as they stand from the last ReadAll are turned into CSV text and written
    // as the whole file.
    const std::error_code error = platform::WriteWholeFile(path, platform::CsvText(listing_.Lines(cx_)));
    // An empty result means success; otherwise the error is shown and returned in brackets, as the
    // header describes.
    if (!error) return {};
    cx_.dialogs.MsgBox(error.message(), {.icon = ui::MsgIcon::Critical});
    return "[" + error.message() + "]";
}

void Form6::Save_As_Click()
{
    const ui::FileDialogRequest request{.filter = cx_.Text(kInitialValueText) + "(*.csv)|*.csv",
                                        .filterIndex = 1,
                                        .flags = ui::kCreatePrompt,
                                        .fileName = lastListingFile_};
    const auto path = cx_.dialogs.ShowSave(request);
    // A cancelled dialog or an empty name changes nothing.
    if (!path || path->empty()) return;
    // The name is kept even when it is refused below, so the dialog reopens on it next time.
    lastListingFile_ = *path;
    // FileName can also be typed into, so ALL_FileSave checks the same rule again when it writes.
    if (platform::SameFile(*path, cx_.app.gIniPath)) {
        cx_.dialogs.MsgBox(cx_.Text(kToolFileRefusedText));
        return;
    }
    // Only the entry is filled here; the file is written during a read with the listing box
    // ticked.
    FileName.SetText(*path);
}

Form6& C06_SYSTEM_FrmInit(Context& cx)
{
    Form6& page = cx.forms.Get<Form6>();
    page.CaptionPage(kSystemCaption);
    const std::string& face = cx.app.gFontName;
    SetCaptions(cx,
                {{&page.chkVersionInfo, kVersionInfoCaption},
                 {&page.IDNUM_CONFIGCheck, kIdItem},
                 {&page.LANGUAGE, kLanguageItem},
                 {&page.UNIT_SYSTEM, kUnitSystemItem},
                 {&page.SPEC, kSpecItem},
                 {&page.Label3, kFileNameLabelText},
                 {&page.Read_All_Set_Data, kReadAllSettingsText},
                 {&page.Save_As, kSaveAsText},
                 {&page.LabelMemoryInit, kMemoryInitItem},
                 {&page.CommandMemoryInit, kInitialText}},
                {face, 12, false, false});

    // "BENCHMARK && VERIFICATION CERTIFICATE": a doubled ampersand shows as one.
    const std::string benchmark = cx.Text(kBenchmarkText), verification = cx.Text(kVerificationText),
                      certificate = cx.Text(kCertificateText);
    // Any nonzero language flag takes the English captions.
    const bool english = cx.app.gLangFlag != 0;
    // English joins the first two texts with a doubled ampersand, which shows as one, and adds the
    // certificate text only to the frame's caption. The other language joins them with "・" and
    // appends the certificate directly, so the frame and the buttons share one text.
    const std::string reports = english ? benchmark + " && " + verification : benchmark + " ・ " + verification + certificate;
    page.fraVeri.SetCaption(english ? reports + " " + certificate : reports);
    page.cmdVeri.SetCaption("KTV -> " + reports);
    page.cmdVeriCsv.SetCaption("CSV -> " + reports);
    // The frame and both buttons use the bold face at size 12, unlike the other captions.
    for (ui::CaptionedControl* control : {static_cast<ui::CaptionedControl*>(&page.fraVeri),
                                          static_cast<ui::CaptionedControl*>(&page.cmdVeri),
                                          static_cast<ui::CaptionedControl*>(&page.cmdVeriCsv)})
        control->SetFont({face, 12, true, false});
    return page;
}

}  // namespace qv
