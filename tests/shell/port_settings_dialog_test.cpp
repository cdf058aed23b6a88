/*
 * Tests the port settings dialog, which the main window's ComPort button opens against a simulated
 * converter. Each test builds a fresh Desk and sets the link state. It opens the dialog and drives
 * its controls through User* calls, which return false when a control refuses the action. It then
 * checks what the dialog shows, what Command1 (Setting) stores in the link state, the frames the
 * converter received, the [COMM] section written to QVN.ini in exeFolder, and the main window's
 * state. Setting closes the dialog only when the port opens and the converter answers; otherwise
 * the dialog stays open. Command2 cancels.
 */
#include "shell/port_settings_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/main_window.h"
#include "sim_context.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using sim::Fault;
using sim::Space;
using Strings = std::vector<std::string>;

// The tool in English with its main window shown, talking to a simulated converter; the tool
// settings file lives in a fresh folder.
struct Desk {
    // Members initialise in declaration order, so ctx and main, both reached through sim, must
    // stay below it.
    test::TempDir dir;
    sim::SimContext sim;
    Context& ctx = sim.ctx;
    // Get loads the main window, unlike IfLoaded, which only looks for a loaded form and gives
    // nullptr otherwise.
    MDIForm1& main = ctx.forms.Get<MDIForm1>();

    Desk()
    {
        // The dialog writes QVN.ini under exeFolder, so pointing it at the temp folder is what
        // lets ToolIni see the result.
        ctx.exeFolder = dir.Path().string();
        // The language test below sets 0 here instead and gets the Japanese entries, so the lists
        // take their texts from this offset.
        ctx.app.gLangOffset = 5000;
        // Localise runs before Show so the window appears with captions for the offset just set.
        main.Localise();
        main.Show();
    }

    // Uses EXPECT rather than ASSERT because ASSERT cannot return from a function with a value;
    // the throw stops the test instead of binding a reference to null.
    FrmCSet& Open()
    {
        EXPECT_TRUE(main.ComPort.UserClick());
        FrmCSet* dialog = ctx.forms.IfLoaded<FrmCSet>();
        if (dialog == nullptr) throw std::logic_error("the dialog did not open");
        return *dialog;
    }
    // Gives nullptr once Setting or Cancel has unloaded the dialog; tests compare it with nullptr
    // or with the dialog's address.
    FrmCSet* Dialog() const { return ctx.forms.IfLoaded<FrmCSet>(); }

    // Every frame the converter received since the last call, as hex.
    Strings Frames()
    {
        Strings frames;
        for (const auto& f : sim.converter.Requests()) frames.push_back(sim::HexBytes(f));
        // Clearing makes each call return only frames sent since the previous call, so tests call
        // it once to discard earlier traffic before pressing Setting.
        sim.converter.ClearRequests();
        return frames;
    }
    std::string ToolIni() const { return test::ReadFile(dir.File("QVN.ini")); }
    // Panel 2 shows the converter language and panel 3 the unit system, as the tests below check.
    const std::string& Panel(int n) const { return main.StatusBar1.PanelText(n); }
};

TEST(PortSettingsDialog, OpensWithTheLinkSettingsAndSettingStoresWhatItShows)
{
    // Each case gives the link values set before opening, what every control then shows, and what
    // Setting stores when nothing is changed.
    struct Case {
        const char* port;
        const char* method;
        const char* station;
        const char* speed;
        const char* parity;
        const char* stopBit;
        std::int16_t retries;
        // Shown:
        const char* portShown;
        const char* methodShown;
        const char* stationShown;
        bool stationEnabled;
        const char* speedShown;
        const char* parityShown;
        const char* stopShown;
        const char* retryShown;
        // Stored by Setting without any change:
        const char* portStored;
        const char* settingsStored;
    };
    // Worked case two: port "0", method "rs485" (lowercase), parity "X", stop bit "3" and retries
    // 7 match no entry, so COM1, RS232C, NONE, 1 and 0 are shown. RS232C then forces station "00"
    // with the box disabled, and Setting stores port "1" and "9600,N,8,1". In case one, station
    // "07" still shows "00" because the method is RS232C.
    const Case cases[] = {
        {"3", "RS232C", "07", "19200", "E", "2", 2, "COM3", "RS232C", "00", false, "19200BPS", "EVEN", "2", "2", "3",
         "19200,E,8,2"},
        // Values the lists do not hold select their first entry.
        {"0", "rs485", "05", "4800", "X", "3", 7, "COM1", "RS232C", "00", false, "9600BPS", "NONE", "1", "0", "1",
         "9600,N,8,1"},
        {"01", "RS485", "00", "38400", "O", "1", 5, "COM1", "RS485", "00", true, "38400BPS", "ODD", "1", "5", "1",
         "38400,O,8,1"},
        {"5", "RS485", "12", "9600", "N", "1", 0, "COM5", "RS485", "12", true, "9600BPS", "NONE", "1", "0", "5",
         "9600,N,8,1"},
    };
    for (const Case& c : cases) {
        Desk d;
        // A reference, so the checks after Setting see what the dialog wrote back.
        CommLink& link = d.ctx.link.state;
        link.gPort = c.port;
        link.gTransMethod = c.method;
        link.gStationNo = c.station;
        link.gSpeed = c.speed;
        link.gParity = c.parity;
        link.gStopBit = c.stopBit;
        link.gRetryNo = c.retries;
        FrmCSet& dialog = d.Open();
        EXPECT_EQ(dialog.PortNo.Text(), c.portShown) << c.port;
        EXPECT_EQ(dialog.TransMethod.Text(), c.methodShown) << c.method;
        EXPECT_EQ(dialog.StaitionNo.Text(), c.stationShown) << c.station;
        EXPECT_EQ(dialog.StaitionNo.Enabled(), c.stationEnabled) << c.method;
        EXPECT_EQ(dialog.StaitionNoUpDown.Enabled(), c.stationEnabled) << c.method;
        EXPECT_EQ(dialog.Speed.Text(), c.speedShown) << c.speed;
        EXPECT_EQ(dialog.Parity.Text(), c.parityShown) << c.parity;
        EXPECT_EQ(dialog.StopBit.Text(), c.stopShown) << c.stopBit;
        EXPECT_EQ(dialog.RetryNo.Text(), c.retryShown) << c.retries;
        // The main window stays disabled while the dialog is open and is enabled again once
        // Setting closes it.
        EXPECT_FALSE(d.main.Enabled());

        // The simulated converter must answer at the shown station for Setting to succeed and
        // close; stoi("00") gives 0.
        d.sim.converter.SetStation(static_cast<std::uint8_t>(std::stoi(c.stationShown)));
        // ASSERT because every following check assumes Setting ran.
        ASSERT_TRUE(dialog.Command1.UserClick());
        EXPECT_EQ(d.Dialog(), nullptr) << c.port;
        EXPECT_EQ(link.gPort, c.portStored);
        EXPECT_EQ(link.gTransMethod, c.methodShown);
        EXPECT_EQ(link.gStationNo, c.stationShown);
        // The stored settings string is speed, parity, 8, stop bit, for example "19200,E,8,2" in
        // case one.
        EXPECT_EQ(link.gCommSettings, c.settingsStored);
        EXPECT_EQ(link.gRetryNo, std::stoi(c.retryShown));
        EXPECT_EQ(d.sim.port.CommPort(), std::stoi(c.portStored));
        EXPECT_EQ(d.sim.port.Settings(), c.settingsStored);
        EXPECT_TRUE(d.main.Enabled());
    }
}

TEST(PortSettingsDialog, ListsShowTheirEntriesInEachLanguage)
{
    Desk d;
    // Set after the Desk construction but before Open, so it is the dialog's list filling at open
    // that uses offset 0.
    d.ctx.app.gLangOffset = 0;
    FrmCSet& dialog = d.Open();
    auto entries = [](const ui::ComboBox& list) {
        Strings e;
        for (int i = 0; i < list.ListCount(); ++i) e.push_back(list.List(i));
        return e;
    };
    EXPECT_EQ(entries(dialog.PortNo), (Strings{"COM1", "COM2", "COM3", "COM4", "COM5"}));
    EXPECT_EQ(entries(dialog.TransMethod), (Strings{"RS232C", "RS485"}));
    EXPECT_EQ(entries(dialog.Speed), (Strings{"9600BPS", "19200BPS", "38400BPS"}));
    EXPECT_EQ(entries(dialog.Parity), (Strings{"なし", "偶数", "奇数"}));
    EXPECT_EQ(entries(dialog.StopBit), (Strings{"1", "2"}));
    EXPECT_EQ(entries(dialog.RetryNo), (Strings{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(dialog.Label11.Caption(), "局番");
}

TEST(PortSettingsDialog, StationBoxIsHeldToOneToThirtyOneAndZeroFilled)
{
    Desk d;
    d.ctx.link.state.gTransMethod = "RS485";
    FrmCSet& dialog = d.Open();
    // Leave types into the box and then moves focus away, which triggers the box's check; Up and
    // Down press the arrow control.
    enum class Act { Leave, Up, Down };
    struct Case { const char* text; Act act; const char* result; };
    // Worked values: out-of-range, empty or non-integer text becomes "01", except above 31 or too
    // large for an int, which becomes "31". Single digits are zero-filled ("7" to "07"), and "007"
    // is left as typed. The arrows wrap: Up from 31 gives 01, and Down from 01, 00 or unreadable
    // text gives 31.
    const Case cases[] = {
        {"0", Act::Leave, "01"},   {"-3", Act::Leave, "01"},  {"45", Act::Leave, "31"},
        {"7", Act::Leave, "07"},   {"007", Act::Leave, "007"}, {"12", Act::Leave, "12"},
        {"", Act::Leave, "01"},    {"ab", Act::Leave, "01"},  {"2.5", Act::Leave, "01"},
        {"99999999999999", Act::Leave, "31"},
        {"31", Act::Up, "01"},     {"09", Act::Up, "10"},     {"00", Act::Up, "01"},   {"5", Act::Up, "06"},
        {"01", Act::Down, "31"},   {"10", Act::Down, "09"},   {"00", Act::Down, "31"}, {"x", Act::Down, "31"},
    };
    for (const Case& c : cases) {
        // Starting each case with focus outside the box makes the later focus move a real leave of
        // the box.
        dialog.StopBit.SetFocus();
        if (c.act == Act::Leave) {
            ASSERT_TRUE(dialog.StaitionNo.UserReplaceText(c.text));
            dialog.StopBit.SetFocus();
        } else {
            dialog.StaitionNo.SetText(c.text);  // as the dialog itself left it
            ASSERT_TRUE(c.act == Act::Up ? dialog.StaitionNoUpDown.UserUp() : dialog.StaitionNoUpDown.UserDown());
        }
        EXPECT_EQ(dialog.StaitionNo.Text(), c.result) << c.text;
    }

    // The arrows take what was typed once the box has checked it.
    ASSERT_TRUE(dialog.StaitionNo.UserReplaceText("45"));
    ASSERT_TRUE(dialog.StaitionNoUpDown.UserUp());
    // The typed 45 is first held to 31, and Up then wraps it to 01.
    EXPECT_EQ(dialog.StaitionNo.Text(), "01");
}

TEST(PortSettingsDialog, TransmissionMethodDecidesTheStation)
{
    Desk d;
    d.ctx.link.state.gTransMethod = "RS485";
    d.ctx.link.state.gStationNo = "12";
    FrmCSet& dialog = d.Open();
    EXPECT_EQ(dialog.StaitionNo.Text(), "12");

    // Index 0 is RS232C, which forces "00" and disables both the box and its arrows.
    ASSERT_TRUE(dialog.TransMethod.UserChoose(0));
    EXPECT_EQ(dialog.StaitionNo.Text(), "00");
    EXPECT_FALSE(dialog.StaitionNo.Enabled());
    EXPECT_FALSE(dialog.StaitionNoUpDown.Enabled());

    ASSERT_TRUE(dialog.TransMethod.UserChoose(1));
    // RS485 starts at "01" rather than restoring the "12" the dialog opened with.
    EXPECT_EQ(dialog.StaitionNo.Text(), "01");
    EXPECT_TRUE(dialog.StaitionNo.Enabled());
    EXPECT_TRUE(dialog.StaitionNoUpDown.Enabled());

    // Down wraps 01 to 31, so the next check shows that choosing RS485 resets the value.
    ASSERT_TRUE(dialog.StaitionNoUpDown.UserDown());
    ASSERT_TRUE(dialog.TransMethod.UserChoose(1));  // choosing RS485 again starts at 01 again
    EXPECT_EQ(dialog.StaitionNo.Text(), "01");
}

TEST(PortSettingsDialog, ListWithoutSelectionSaysSoAndTakesItsFirstEntry)
{
    Desk d;
    d.ctx.link.state.gTransMethod = "RS485";
    d.ctx.link.state.gStationNo = "09";
    FrmCSet& dialog = d.Open();
    struct Case { ui::ComboBox& list; const char* message; };
    for (const Case& c : {Case{dialog.PortNo, "error commport"}, Case{dialog.TransMethod, "error TransMethod"},
                          Case{dialog.Speed, "error com_Bour"}, Case{dialog.Parity, "error com_Parity"}}) {
        // A valid index is chosen first so that -1 is a real change of selection; 2 % ListCount
        // keeps it in range, giving index 0 for the two-entry TransMethod list.
        c.list.SetListIndex(2 % c.list.ListCount());
        // Queued before the change because the message box is shown during SetListIndex(-1).
        d.ctx.script.AnswerMessage(ui::MsgResult::Ok);
        c.list.SetListIndex(-1);
        EXPECT_EQ(d.ctx.script.Messages().back(), c.message);
        EXPECT_EQ(d.ctx.script.Shown().back().style.title, "Quorvane2");
        EXPECT_EQ(c.list.ListIndex(), 0) << c.message;
    }
    // TransMethod fell back to entry 0, RS232C, which forces the station to "00".
    EXPECT_EQ(dialog.StaitionNo.Text(), "00");  // RS232C again
    EXPECT_TRUE(d.ctx.script.Unexpected().empty());
}

TEST(PortSettingsDialog, SettingReopensReadsTheConverterAndWritesTheCommSection)
{
    Desk d;
    CommLink& link = d.ctx.link.state;
    d.ctx.link.state.gRetryNo = 3;
    // The check near the end that Other.ini does not exist confirms Setting ignores gIniPath.
    d.ctx.app.gIniPath = d.dir.File("Other.ini");  // the dialog writes QVN.ini all the same
    // Setting keeps [SYSTEM] and rewrites PORT and STATION_NO in place, appending the other [COMM]
    // keys after them, as the final file check shows.
    test::WriteFile(d.dir.File("QVN.ini"), "[SYSTEM]\nQV=R713\n[COMM]\nPORT=1\nSTATION_NO=00\n");
    // These three units are non-empty so the test can show that Setting clears each of them.
    d.ctx.gRangeStore.ZeroUnit = "m3/h";
    d.ctx.gTotalStore.TotalRateUnit = "m3";
    d.ctx.gProcessStore.OuterDiameterUnit = "mm";
    sim::Converter& conv = d.sim.converter;
    // The station must equal the one chosen below: RS485 starts at 01, and four Up presses give
    // 05.
    conv.SetStation(5);
    conv.SetWord(Space::Holding, 256, 1);  // inch
    conv.SetWord(Space::Holding, 258, 3);  // French
    // Words 4, 64 and 62 end up in gRangeUnit, gTotalUnit and gOpMode respectively, as checked
    // below.
    conv.SetWord(Space::Holding, 4, 12);
    conv.SetWord(Space::Holding, 64, 8);
    conv.SetWord(Space::Holding, 62, 1);

    FrmCSet& dialog = d.Open();
    ASSERT_TRUE(dialog.PortNo.UserChoose(1));
    ASSERT_TRUE(dialog.TransMethod.UserChoose(1));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(dialog.StaitionNoUpDown.UserUp());
    ASSERT_TRUE(dialog.Speed.UserChoose(2));
    ASSERT_TRUE(dialog.Parity.UserChoose(1));
    ASSERT_TRUE(dialog.StopBit.UserChoose(1));
    ASSERT_TRUE(dialog.RetryNo.UserChoose(1));
    // Discards any frames sent before Setting so only Setting's requests are compared.
    d.Frames();
    ASSERT_TRUE(dialog.Command1.UserClick());

    // Each frame starts with 05, the station chosen in the dialog, so the reads used the new
    // station.
    EXPECT_EQ(d.Frames(), (Strings{"05 03 01 00 00 02 C4 73", "05 03 00 04 00 01 C4 4F", "05 03 00 40 00 01 84 5A",
                                   "05 03 00 3E 00 01 E4 42"}));
    EXPECT_EQ(d.Dialog(), nullptr);
    EXPECT_EQ(link.gPort, "2");
    EXPECT_EQ(link.gStationNo, "05");
    EXPECT_EQ(link.gCommSettings, "38400,E,8,2");
    EXPECT_EQ(link.gRetryNo, 1);
    EXPECT_EQ(d.sim.port.Settings(), "38400,E,8,2");
    EXPECT_EQ(link.gFrameGapMs, 2);
    EXPECT_EQ(d.ctx.app.gUnitFlag, 1);
    EXPECT_EQ(d.ctx.app.gConvLang, 3);
    EXPECT_EQ(d.Panel(2), "FRENCH");
    EXPECT_EQ(d.Panel(3), "ENGLISH");
    EXPECT_EQ(d.ctx.units.gRangeUnit, 12);
    EXPECT_EQ(d.ctx.units.gTotalUnit, 8);
    EXPECT_EQ(d.ctx.units.gOpMode, 1);
    EXPECT_EQ(d.ctx.gRangeStore.ZeroUnit, "");
    EXPECT_EQ(d.ctx.gTotalStore.TotalRateUnit, "");
    EXPECT_EQ(d.ctx.gProcessStore.OuterDiameterUnit, "");
    EXPECT_EQ(d.ToolIni(),
              "[SYSTEM]\nQV=R713\n[COMM]\nPORT=2\nSTATION_NO=05\nSETTINGS=38400,E,8,2\nSPEED=38400\nPARITY=E\n"
              "STOP_BIT=2\nTRANS_METHOD=RS485\nRETRY_NO=1\n");
    EXPECT_FALSE(std::filesystem::exists(d.dir.File("Other.ini")));
    // gBusy is back to 0 and the pointer to Default once Setting has finished.
    EXPECT_EQ(d.ctx.app.gBusy, 0);
    EXPECT_EQ(d.ctx.windows.Pointer(), ui::MousePointer::Default);
    EXPECT_TRUE(d.main.Enabled());
    EXPECT_TRUE(d.main.ComPort.Enabled());
    EXPECT_TRUE(d.ctx.script.Shown().empty());
}

TEST(PortSettingsDialog, WhileSettingRunsTheDialogCannotBeClosedOrPressedAgain)
{
    Desk d;
    FrmCSet& dialog = d.Open();
    bool tried = false;
    // Runs in the middle of Setting, at its read at 256, while the dialog is busy. The dialog is
    // still expected to close afterwards, so returning an empty optional does not make the read
    // fail.
    d.sim.converter.OnRead(Space::Holding, 256, 4, [&](sim::Converter&, Space, std::uint16_t, std::uint32_t) {
        tried = true;
        EXPECT_EQ(d.ctx.app.gBusy, -1);
        EXPECT_EQ(d.ctx.windows.Pointer(), ui::MousePointer::Hourglass);
        EXPECT_FALSE(dialog.UserClose());
        EXPECT_FALSE(dialog.Command1.UserClick());
        EXPECT_FALSE(dialog.Command2.UserClick());
        return std::optional<std::uint8_t>{};
    });
    ASSERT_TRUE(dialog.Command1.UserClick());
    EXPECT_TRUE(tried);
    EXPECT_EQ(d.Dialog(), nullptr);
}

TEST(PortSettingsDialog, PortThatWillNotOpenKeepsTheDialogOpen)
{
    Desk d;
    // Opening the port fails with a busy error, so Setting never reaches the converter.
    d.sim.port.FailOpen(platform::kSerialPortBusy);
    FrmCSet& dialog = d.Open();
    // Speed index 1 is 19200; the end of the test shows the link keeps this choice even though
    // Setting failed.
    ASSERT_TRUE(dialog.Speed.UserChoose(1));
    d.Frames();
    // Queued before the click because the error message appears during Setting.
    d.ctx.script.AnswerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(dialog.Command1.UserClick());

    EXPECT_EQ(d.ctx.script.Messages(), Strings{"The error occurred at the time of communication"});
    EXPECT_EQ(d.ctx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
    EXPECT_TRUE(d.Frames().empty());
    EXPECT_FALSE(d.sim.port.PortOpen());
    EXPECT_EQ(d.Dialog(), &dialog);
    EXPECT_TRUE(dialog.Command1.Enabled());
    EXPECT_TRUE(dialog.CloseCommand());
    EXPECT_EQ(d.ctx.app.gBusy, 0);
    EXPECT_EQ(d.ctx.windows.Pointer(), ui::MousePointer::Default);
    // No QVN.ini exists because the failure comes before the tool file is written.
    EXPECT_FALSE(std::filesystem::exists(d.dir.File("QVN.ini")));

    // Cancel closes it; the link keeps the choice that failed.
    ASSERT_TRUE(dialog.Command2.UserClick());
    EXPECT_EQ(d.Dialog(), nullptr);
    EXPECT_EQ(d.ctx.link.state.gSpeed, "19200");
    EXPECT_TRUE(d.main.Enabled());
}

TEST(PortSettingsDialog, SilentConverterKeepsTheDialogOpenWithThePortReopened)
{
    Desk d;
    // Unit flag 0 and language 1 give METRIC and JAPANESE panels, which must survive the failed
    // Setting.
    d.ctx.app.gUnitFlag = 0;
    d.ctx.app.gConvLang = 1;
    d.main.Localise();
    d.sim.converter.FailAlways(Fault::Silence());
    FrmCSet& dialog = d.Open();
    // One retry means the read is sent twice in all.
    ASSERT_TRUE(dialog.RetryNo.UserChoose(1));
    // Index 1 is even parity; the port is reopened as "9600,E,8,1" even though the converter never
    // answers.
    ASSERT_TRUE(dialog.Parity.UserChoose(1));
    d.ctx.script.AnswerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(dialog.Command1.UserClick());

    EXPECT_EQ(d.ctx.script.Messages(), Strings{"The error occurred at the time of communication"});
    // One try and one retry of the read at 256; no unit read follows.
    EXPECT_EQ(d.Frames(), (Strings{"00 03 01 00 00 02 C4 26", "00 03 01 00 00 02 C4 26"}));
    EXPECT_TRUE(d.sim.port.PortOpen());
    EXPECT_EQ(d.sim.port.Settings(), "9600,E,8,1");
    EXPECT_EQ(d.Panel(2), "JAPANESE");
    EXPECT_EQ(d.Panel(3), "METRIC");
    EXPECT_EQ(d.Dialog(), &dialog);
    EXPECT_EQ(d.ctx.app.gBusy, 0);
    EXPECT_FALSE(std::filesystem::exists(d.dir.File("QVN.ini")));
}

TEST(PortSettingsDialog, StatusPanelsFollowTheValuesRead)
{
    struct Case { std::uint16_t unit, lang; const char* panel2; const char* panel3; };
    // Unit 0 gives METRIC, while 1 and 2 both give ENGLISH. Language 4 gives SPANISH, and 7 and
    // 0xFFFF leave JAPANESE shown. gConvLang still takes the raw word, so 0xFFFF becomes -1 as
    // int16.
    for (const Case c : {Case{0, 4, "SPANISH", "METRIC"}, Case{2, 7, "JAPANESE", "ENGLISH"},
                         Case{1, 0xFFFF, "JAPANESE", "ENGLISH"}}) {
        Desk d;
        // Relocalising with language 1 makes JAPANESE the panel text before Setting runs.
        d.ctx.app.gConvLang = 1;
        d.main.Localise();
        d.sim.converter.SetWord(Space::Holding, 256, c.unit);
        d.sim.converter.SetWord(Space::Holding, 258, c.lang);
        ASSERT_TRUE(d.Open().Command1.UserClick());
        EXPECT_EQ(d.Panel(2), c.panel2) << c.lang;
        EXPECT_EQ(d.Panel(3), c.panel3) << c.unit;
        EXPECT_EQ(d.ctx.app.gConvLang, static_cast<std::int16_t>(c.lang));
    }
}

TEST(PortSettingsDialog, RunningMeasurementDisablesSettingButNotCancel)
{
    Desk d;
    // -1 marks a running measurement, which disables Setting while leaving Cancel usable.
    d.ctx.monitor.gMeasureRunning = -1;
    FrmCSet& dialog = d.Open();
    EXPECT_FALSE(dialog.Command1.Enabled());
    EXPECT_FALSE(d.main.Command13.UserClick());  // the main window waits for the dialog
    ASSERT_TRUE(dialog.Command2.UserClick());
    EXPECT_EQ(d.Dialog(), nullptr);
    // Neither opening nor cancelling sends anything to the converter.
    EXPECT_TRUE(d.sim.converter.Requests().empty());
}

}  // namespace
}  // namespace qv
