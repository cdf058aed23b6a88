/*
 * Runs the port-settings dialog. The constructor lays out the controls and wires their events.
 * Loading fills and selects the lists from the link settings through table_setup and disables the
 * main window until the dialog unloads. The station box follows the transmission method, and its
 * own handlers keep it between 01 and 31. Setting stores the choices in the link settings, reopens
 * the port and reads the converter; only when all three succeed are the units refreshed, [COMM]
 * written to the tool settings file and the dialog closed.
 */
#include "shell/port_settings_dialog.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "context.h"
#include "desktop/converter_units.h"
#include "desktop/page_checks.h"
#include "link/comm_port.h"
#include "link/station_no.h"
#include "platform/text.h"
#include "resources/text_ids.h"
#include "settings/tool_ini.h"
#include "shell/main_window.h"
#include "desktop/status_bar.h"
#include "desktop/ui_lock.h"

namespace qv {
namespace {

using platform::Trim;

// Entries are in display order; table_setup and StoreChoices work with the index chosen in each
// list.
constexpr std::array<const char*, 5> kPorts = {"COM1", "COM2", "COM3", "COM4", "COM5"};
constexpr std::array<const char*, 2> kMethods = {"RS232C", "RS485"};
constexpr std::array<const char*, 3> kSpeeds = {"9600BPS", "19200BPS", "38400BPS"};
constexpr std::array<int, 3> kParityTexts = {671, 673, 672};  // NONE, EVEN, ODD
// Same order as kParityTexts: list index 1 is stored as 'E', and a gParity of "O" selects index 2.
constexpr std::string_view kParityLetters = "NEO";
constexpr std::array<const char*, 2> kStopBits = {"1", "2"};
constexpr int kRetryChoices = 6;  // "0" to "5"
constexpr std::string_view kSpeedSuffix = "BPS";

// The highest station; the up and down arrows wrap between 01 and this.
constexpr int kLastStation = 31;

// The number the station box holds; a text that is no whole number counts as 0, below every
// station.
int StationValue(std::string_view text)
{
    // A box holding "abc" or an empty text gives 0, which the station handlers treat as below 01.
    return static_cast<int>(StationNumber(text).value_or(0));
}

// "7" becomes "07"; longer texts stay as they are.
std::string ZeroFilled(std::string text)
{
    // Only a text of one character after trimming is filled, and then the trimmed text is used: "
    // 7" gives "07", while "12" and "" come back unchanged.
    return Trim(text).size() == 1 ? "0" + std::string(Trim(text)) : text;
}

// A negative index, as with no selection, counts as the first entry.
int Selected(const ui::ComboBox& list) { return std::max(list.ListIndex(), 0); }

template <std::size_t N>
void Fill(ui::ComboBox& list, const std::array<const char*, N>& entries)
{
    list.Clear();
    for (const char* entry : entries) list.AddItem(entry);
}

// The first entry for which `matches` holds, else the first entry.
template <class Match>
void SelectWhere(ui::ComboBox& list, Match matches)
{
    int found = 0;
    for (int i = 0; i < list.ListCount(); ++i)
        if (matches(list.List(i))) {
            found = i;
            break;
        }
    list.SetListIndex(found);
}

}  // namespace

FrmCSet::FrmCSet(Context& cx) : Form(cx.windows, "FrmCSet"), cx_(cx)
{
    SetStyle({.border = ui::BorderStyle::FixedSingle, .minButton = false, .maxButton = false,
              .start = ui::StartPosition::CenterOwner});
    // The buttons reach down to 4935 twips: 5160 is the height inside the frame, else the title
    // bar would push them out of sight.
    Move(0, 0, 4920, 5160 + ui::kFrameHeight);
    Label1.Move(360, 240, 1935, 255);
    PortNo.Move(2520, 240, 1575, 390);
    Frame1.Move(120, 600, 4095, 2895);
    Label10.Move(240, 360, 2055, 255);
    TransMethod.Move(2400, 240, 1575, 390);
    Label11.Move(240, 840, 2055, 255);
    StaitionNo.Move(2400, 720, 1335, 375);
    StaitionNo.SetTextAlign(ui::Alignment::Right);
    StaitionNoUpDown.Move(3720, 720, 240, 375);
    Label12.Move(240, 1320, 2055, 255);
    Speed.Move(2400, 1200, 1575, 390);
    Label13.Move(240, 1800, 1935, 255);
    Parity.Move(2400, 1680, 1575, 390);
    Label14.Move(240, 2280, 1935, 255);
    StopBit.Move(2400, 2160, 1575, 390);
    Label8.Move(360, 3840, 2055, 255);
    RetryNo.Move(2520, 3720, 1575, 390);
    Command1.Move(360, 4440, 1815, 495);
    Command2.Move(2640, 4440, 1695, 495);

    // Cancel only unloads, so Form_Unload can still refuse it while gBusy is set.
    onLoad = [this] { Form_Load(); };
    onActivate = [this] { Form_Activate(); };
    onUnload = [this](bool& cancel) { Form_Unload(cancel); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Unload(); };
    // Only these three lists and TransMethod check a typed text against their entries; StopBit and
    // RetryNo have no such check.
    PortNo.onClick = [this] { CheckInList(PortNo, "error commport"); };
    TransMethod.onClick = [this] { TransMethod_Click(); };
    Speed.onClick = [this] { CheckInList(Speed, "error com_Bour"); };
    Parity.onClick = [this] { CheckInList(Parity, "error com_Parity"); };
    StaitionNo.onLostFocus = [this] { StaitionNo_LostFocus(); };
    StaitionNoUpDown.onUpClick = [this] { StaitionNoUpDown_UpClick(); };
    StaitionNoUpDown.onDownClick = [this] { StaitionNoUpDown_DownClick(); };
}

void FrmCSet::table_setup()
{
    const CommLink& link = cx_.link.state;
    Fill(PortNo, kPorts);
    Fill(TransMethod, kMethods);
    Fill(Speed, kSpeeds);
    Parity.Clear();
    for (const int id : kParityTexts) Parity.AddItem(cx_.Text(id));
    Fill(StopBit, kStopBits);
    RetryNo.Clear();
    for (int n = 0; n < kRetryChoices; ++n) RetryNo.AddItem(std::to_string(n));

    // Selecting from code raises the lists' Click; the station box is set after them.
    SelectWhere(PortNo, [&](const std::string& e) { return e == "COM" + link.gPort; });
    SelectWhere(TransMethod, [&](const std::string& e) { return e == link.gTransMethod; });
    // Entries lose their "BPS" suffix before the comparison, so "19200BPS" matches a gSpeed of
    // "19200".
    SelectWhere(Speed, [&](const std::string& e) {
        return e.substr(0, e.size() - kSpeedSuffix.size()) == link.gSpeed;
    });
    // Only a gParity of exactly one known letter selects its index ("E" gives 1); anything else,
    // empty included, selects the first entry.
    const auto parity = link.gParity.size() == 1 ? kParityLetters.find(link.gParity[0]) : std::string_view::npos;
    Parity.SetListIndex(parity == std::string_view::npos ? 0 : static_cast<int>(parity));
    SelectWhere(StopBit, [&](const std::string& e) { return e == link.gStopBit; });
    // A retry count outside 0 to 5 selects "0".
    RetryNo.SetListIndex(link.gRetryNo >= 0 && link.gRetryNo < kRetryChoices ? link.gRetryNo : 0);

    const ui::Font font{cx_.app.gFontName, 12, false, false};
    for (ui::Control* c : std::initializer_list<ui::Control*>{&PortNo, &TransMethod, &Speed, &Parity, &StopBit,
                                                               &RetryNo, &StaitionNo})
        c->SetFont(font);
    // The arrows' value is set only here; the Up and Down handlers work from the box text, not
    // from this value.
    StaitionNoUpDown.SetRange(0, kLastStation);
    StaitionNoUpDown.SetValue(StationValue(link.gStationNo));
    StaitionNo.SetText(link.gStationNo);
}

void FrmCSet::Form_Load()
{
    table_setup();
    // Loading under RS232C replaces the stored station with "00"; under RS485 the stored station
    // is kept, whereas TransMethod_Click puts "01".
    if (Trim(TransMethod.Text()) == "RS232C") {
        StaitionNo.SetText("00");
        SetStationBoxEnabled(false);
    } else {
        SetStationBoxEnabled(true);
    }
    // Form_Unload enables the main window again.
    if (MDIForm1* main = cx_.forms.IfLoaded<MDIForm1>()) main->SetEnabled(false);
}

void FrmCSet::Form_Activate()
{
    // A cyclic measurement, process-value run or waveform collection owns the line.
    if (!IsCommFree(cx_, *this)) Command1.SetEnabled(false);
}

void FrmCSet::Form_Unload(bool& cancel)
{
    // While a transaction runs, the dialog refuses to close, so the main window stays disabled
    // along with it.
    if (cx_.app.gBusy != 0) {
        cancel = true;
        return;
    }
    if (MDIForm1* main = cx_.forms.IfLoaded<MDIForm1>()) main->SetEnabled(true);
}

void FrmCSet::CheckInList(ui::ComboBox& list, const char* message)
{
    const std::string text = list.Text();
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i) == text) {
            list.SetListIndex(i);
            return;
        }
    cx_.dialogs.MsgBox(message);
    list.SetListIndex(0);
}

void FrmCSet::TransMethod_Click()
{
    CheckInList(TransMethod, "error TransMethod");
    // Any change of method resets the station: "00" under RS232C, "01" under RS485.
    ApplyStationRule("01");
}

void FrmCSet::ApplyStationRule(const std::string& rs485Station)
{
    const bool rs232c = Trim(TransMethod.Text()) == "RS232C";
    StaitionNo.SetText(rs232c ? "00" : rs485Station);
    SetStationBoxEnabled(!rs232c);
}

void FrmCSet::SetStationBoxEnabled(bool enabled)
{
    StaitionNo.SetEnabled(enabled);
    StaitionNoUpDown.SetEnabled(enabled);
}

void FrmCSet::StaitionNo_LostFocus()
{
    // Traces: "0" or "abc" gives 0 and becomes "01"; "45" becomes "31"; "5" becomes "05". Both
    // range checks use n as read before any change.
    const int n = StationValue(StaitionNo.Text());
    if (n < 1) StaitionNo.SetText("01");
    if (n > kLastStation) StaitionNo.SetText(std::to_string(kLastStation));
    StaitionNo.SetText(ZeroFilled(StaitionNo.Text()));
}

void FrmCSet::StaitionNoUpDown_UpClick()
{
    // Wraps upwards: "31" gives 32, which becomes "01"; "09" becomes "10".
    const int n = StationValue(StaitionNo.Text()) + 1;
    StaitionNo.SetText(ZeroFilled(n > kLastStation ? "01" : std::to_string(n)));
}

void FrmCSet::StaitionNoUpDown_DownClick()
{
    // Wraps downwards: "01" and "00" both go below 1 and become "31"; "10" becomes "09".
    const int n = StationValue(StaitionNo.Text()) - 1;
    StaitionNo.SetText(ZeroFilled(n < 1 ? std::to_string(kLastStation) : std::to_string(n)));
}

void FrmCSet::StoreChoices()
{
    CommLink& link = cx_.link.state;
    // The port is the list position plus one: COM3 at index 2 stores "3".
    link.gPort = std::to_string(Selected(PortNo) + 1);
    link.gTransMethod = TransMethod.Text();
    link.gStationNo = StaitionNo.Text();
    const std::string speed = Speed.Text();
    // "38400BPS" stores "38400"; a text shorter than the suffix stores an empty speed.
    link.gSpeed = speed.substr(0, speed.size() >= kSpeedSuffix.size() ? speed.size() - kSpeedSuffix.size() : 0);
    // The index is capped at 2 so it stays within kParityLetters.
    link.gParity = std::string(1, kParityLetters[static_cast<std::size_t>(std::min(Selected(Parity), 2))]);
    link.gStopBit = StopBit.Text();
    link.gRetryNo = static_cast<std::int16_t>(Selected(RetryNo));
    // The data bits are always 8; for example 9600, no parity and one stop bit give "9600,N,8,1".
    link.gCommSettings = link.gSpeed + "," + link.gParity + ",8," + link.gStopBit;
}

void FrmCSet::Command1_Click()
{
    Context& cx = cx_;
    cx.windows.SetMousePointer(ui::MousePointer::Hourglass);
    // The form stays disabled for the whole attempt and is enabled again on both paths: in
    // SettingFailed, or just before unloading.
    Form_Enable(cx, *this, 0);
    StoreChoices();
    // Evaluation stops at the first failure: a port that fails to close is not reopened, and the
    // converter is read only over a port that opened. The new choices are kept in the link
    // settings in every case.
    if (!ClosePort(cx.link) || !OpenLinkPort(cx.link) || !ReadSytem()) {
        SettingFailed();
        return;
    }
    RefreshConverterUnits(cx);
    // Always the file beside the program, also when another settings file is in use.
    WriteCommIni(cx, ToolIniPath(cx));
    cx.windows.SetMousePointer(ui::MousePointer::Default);
    Form_Enable(cx, *this, -1);
    Unload();
}

// The dialog stays open with the user's choices, which stay in the link settings.
void FrmCSet::SettingFailed()
{
    cx_.dialogs.MsgBox(cx_.Text(kPortErrorText), {.icon = ui::MsgIcon::Critical});
    cx_.windows.SetMousePointer(ui::MousePointer::Default);
    Form_Enable(cx_, *this, -1);
}

bool FrmCSet::ReadSytem()
{
    // Cleared so the read does not start with a pending stop request.
    cx_.monitor.gStopRequest = 0;
    if (!ReadUnitSystemAndLanguage(cx_)) return false;
    ShowConverterLanguage(cx_);
    ShowUnitSystem(cx_);
    return true;
}

}  // namespace qv
