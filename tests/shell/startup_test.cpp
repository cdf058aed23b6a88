// Start-up of the whole tool in virtual time: settings file, edition, splash, the first read of
// the converter and the main window as the user sees it.

#include "shell/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "firmware/firmware_window.h"
#include "link/comm_proc.h"
#include "shell/main_window.h"
#include "shell/service_chooser.h"
#include "shell/splash.h"
#include "support/startup_rig.h"
#include "ui/observer.h"

namespace qv {
namespace {

using sim::Space;
using test::StartupRig;

// The [COMM] section that most tests prepend to their own [SYSTEM] section so that the port opens.
// Its SPEED, PARITY and STOP_BIT become the "9600,O,8,1" settings string, where the 8 data bits
// come from no key in the file.
constexpr const char* kSimulatedLink =
    "[COMM]\nPORT=1\nSPEED=9600\nPARITY=O\nSTOP_BIT=1\nTRANS_METHOD=RS232C\nSTATION_NO=00\nRETRY_NO=3\n";

// The converter's words the first read fetches: inch units, Japanese display, m3/h, m3,
// high-speed operation.
void SetConverterUnits(sim::Converter& converter)
{
    converter.SetWord(Space::Holding, 256, 1);
    converter.SetWord(Space::Holding, 258, 1);
    converter.SetWord(Space::Holding, 4, 8);
    converter.SetWord(Space::Holding, 64, 2);
    converter.SetWord(Space::Holding, 62, 1);
}

// Lists the names of the loaded forms in the order LoadedForms gives them, so a test can check
// which windows exist and which have been unloaded.
std::vector<std::string> Loaded(const Context& ctx)
{
    std::vector<std::string> names;
    for (const ui::Form* f : ctx.windows.LoadedForms()) names.push_back(f->Name());
    return names;
}

TEST(Startup, ReadsTheConverterAndShowsTheLocalisedMainWindow)
{
    StartupRig rig;
    // LANG_FLAG=1 gives the text offset 5000 and the English captions checked below. UNIT_FLAG=0
    // ends up only in gForm2UnitFlag, because gUnitFlag is taken from the converter's word.
    rig.WriteIni(std::string(kSimulatedLink) + "[SYSTEM]\nQV=R502\nLANG_FLAG=1\nUNIT_FLAG=0\nSYSTEM_LANG_FLAG=3\n");
    SetConverterUnits(rig.converter);
    Context& ctx = rig.ctx;
    // These stores are given captions for the old units so the test can see a successful read
    // clear them.
    ctx.gProcessStore.OuterDiameterUnit = "[mm]";
    ctx.gRangeStore.FullScale1Unit = "[L/s]";
    ctx.gTotalStore.TotalRateUnit = "[L]";

    ASSERT_TRUE(rig.Start());
    auto* splash = ctx.forms.IfLoaded<frmSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->Visible());
    EXPECT_EQ(splash->lblVersion.Caption(), "Version 3.0.0D");
    EXPECT_EQ(splash->lblWarning.Caption(), "");
    EXPECT_EQ(ctx.link.state.gCommSettings, "9600,O,8,1");
    EXPECT_EQ(ctx.app.gLangOffset, 5000);

    // Nothing happens before the timer's 500 ms.
    rig.loop.Advance(499);
    // At 499 ms the start-up timer has not fired, so no request has gone to the converter yet.
    EXPECT_TRUE(rig.Frames().empty());

    std::vector<std::string> progress;
    bool mainShownDuringPause = true;
    // While the converter is read, then during the 1 s pause.
    rig.At(100, [&] { progress.push_back(splash->lblWarning.Caption()); });
    // Taken during the 1 s pause after the read, to prove that the main window is still hidden
    // while the splash shows the loader text.
    rig.At(1100, [&] {
        progress.push_back(splash->lblWarning.Caption());
        mainShownDuringPause = ctx.forms.Get<MDIForm1>().Visible();
    });
    // This single millisecond reaches the 500 ms tick. Both At callbacks have already run when it
    // returns, so the whole read and the pause happen inside that tick's handling.
    rig.loop.Advance(1);
    EXPECT_EQ(progress, (std::vector<std::string>{"Get Unit && Language...", "Loader Running..."}));
    EXPECT_FALSE(mainShownDuringPause);

    // Four requests, one for each group of words SetConverterUnits fills. None is repeated because
    // the converter answers every one.
    EXPECT_EQ(rig.Frames(), (std::vector<std::string>{
                                "00 03 01 00 00 02 C4 26",  // unit system and display language
                                "00 03 00 04 00 01 C4 1A",  // flow-rate unit
                                "00 03 00 40 00 01 84 0F",  // total unit
                                "00 03 00 3E 00 01 E4 17",  // operation mode
                            }));
    EXPECT_EQ(ctx.app.gUnitFlag, 1);
    EXPECT_EQ(ctx.app.gConvLang, 1);
    EXPECT_EQ(ctx.units.gRangeUnit, 8);
    EXPECT_EQ(ctx.units.gTotalUnit, 2);
    EXPECT_EQ(ctx.units.gOpMode, 1);
    EXPECT_EQ(ctx.units.gForm2UnitFlag, 0);  // the settings file's unit system
    // Captions kept for the old units are cleared.
    EXPECT_EQ(ctx.gProcessStore.OuterDiameterUnit, "");
    EXPECT_EQ(ctx.gRangeStore.FullScale1Unit, "");
    EXPECT_EQ(ctx.gTotalStore.TotalRateUnit, "");
    EXPECT_TRUE(ctx.script.Shown().empty());
    // The port opened for the first read is left open for the main window.
    EXPECT_TRUE(rig.port.PortOpen());

    MDIForm1& main = ctx.forms.Get<MDIForm1>();
    EXPECT_TRUE(main.Visible());
    EXPECT_EQ(ctx.windows.ActiveWindow(), &main);
    EXPECT_EQ(Loaded(ctx), std::vector<std::string>{"MDIForm1"});  // the splash is gone
    EXPECT_EQ(main.Caption(), "Quorvane2");
    EXPECT_EQ(main.StatusBar1.PanelText(1), "");
    EXPECT_EQ(main.StatusBar1.PanelText(2), "JAPANESE");
    EXPECT_EQ(main.StatusBar1.PanelText(3), "ENGLISH");
    EXPECT_EQ(main.StatusBar1.GetFont(), (ui::Font{"Arial", 10, true, false}));
    EXPECT_EQ(main.ComPort.Caption(), "Communication");
    EXPECT_EQ(main.Parameter.Caption(), "File");
    EXPECT_EQ(main.setParam.Caption(), "Save");
    EXPECT_EQ(main.readparam.Caption(), "Open");
    EXPECT_EQ(main.versionInfo.Caption(), "Version");
    EXPECT_EQ(main.calcSensorSpacing.Caption(), "CalcSensorSpacing");
    EXPECT_EQ(main.Command1.Caption(), "PROCESS SETTING");
    EXPECT_EQ(main.Command9.Caption(), "TRANSIT TIME");
    EXPECT_EQ(main.Command13.Caption(), "End");
    EXPECT_EQ(main.Command1.GetFont(), (ui::Font{"Arial", 12, true, false}));
    // TRANS_METHOD is RS232C here, and the PV button is shown only for RS485.
    EXPECT_FALSE(main.Command14.Visible());
    EXPECT_EQ(ctx.app.gFontName, "Arial");
}

TEST(Startup, WithoutAConverterText4280OnceAndTheSettingsFileValues)
{
    struct Case {
        const char* name;
        std::string comm;
        bool silent;
        // The number of requests the converter saw: 0 when no port is configured, and more than
        // one when a silent converter makes the tool try again.
        std::size_t frames;  // the first read and its retries
    };
    const Case cases[] = {
        {"no PORT key", "[COMM]\nSPEED=9600\n", false, 0},
        {"converter silent", kSimulatedLink, true, 4},
    };
    for (const Case& c : cases) {
        StartupRig rig;
        rig.WriteIni(c.comm + "[SYSTEM]\nQV=R924\nUNIT_FLAG=1\nSYSTEM_LANG_FLAG=3\n[RANGE]\nRANGE_UNIT_Data=5\n");
        // Every request goes unanswered, so the first read fails after the port has opened.
        if (c.silent) rig.converter.FailAlways(sim::Fault::Silence());
        Context& ctx = rig.ctx;
        ctx.gProcessStore.OuterDiameterUnit = "[inch]";
        // A queued answer lets the one message box return, so start-up can go on to the main
        // window.
        ctx.script.AnswerMessage(ui::MsgResult::Ok);
        ASSERT_TRUE(rig.Start()) << c.name;
        rig.loop.Advance(3000);

        // Exactly one message is shown for either failure, not one per request that failed.
        ASSERT_EQ(ctx.script.Shown().size(), 1u) << c.name;
        EXPECT_EQ(ctx.script.Shown()[0].text, "通信設定を確認してください") << c.name;
        EXPECT_EQ(ctx.script.Shown()[0].style.icon, ui::MsgIcon::Information) << c.name;
        EXPECT_EQ(ctx.script.Shown()[0].style.title, "Quorvane2") << c.name;
        EXPECT_EQ(rig.converter.Requests().size(), c.frames) << c.name;
        // A port that opened stays open.
        EXPECT_EQ(rig.port.PortOpen(), c.silent) << c.name;
        // With no read, the values stay those of the settings file: UNIT_FLAG, SYSTEM_LANG_FLAG
        // for gConvLang, and RANGE_UNIT_Data. The unit caption is not cleared either.
        EXPECT_EQ(ctx.app.gUnitFlag, 1) << c.name;
        EXPECT_EQ(ctx.app.gConvLang, 3) << c.name;
        EXPECT_EQ(ctx.units.gRangeUnit, 5) << c.name;
        EXPECT_EQ(ctx.gProcessStore.OuterDiameterUnit, "[inch]") << c.name;

        MDIForm1& main = ctx.forms.Get<MDIForm1>();
        EXPECT_TRUE(main.Visible()) << c.name;
        // Without LANG_FLAG the offset is 0, so the panels, buttons and font come from the texts
        // at that offset rather than the English ones.
        EXPECT_EQ(main.StatusBar1.PanelText(2), "ﾌﾗﾝｽ語") << c.name;
        EXPECT_EQ(main.StatusBar1.PanelText(3), "ｲﾝﾁ") << c.name;
        EXPECT_EQ(main.Command1.Caption(), "ﾌﾟﾛｾｽ設定") << c.name;
        EXPECT_EQ(ctx.app.gFontName, "ＭＳ ゴシック") << c.name;
    }
}

TEST(Startup, ConverterValuesOutsideTheKnownOnes)
{
    // Display language 7 leaves panel 2 as designed; unit system 2 is inch.
    StartupRig rig;
    rig.WriteIni(std::string(kSimulatedLink) + "[SYSTEM]\nQV=R502\nLANG_FLAG=1\n");
    // Word 256 sets the unit system and word 258 the display language. Neither value is one the
    // status bar knows how to name.
    rig.converter.SetWord(Space::Holding, 256, 2);
    rig.converter.SetWord(Space::Holding, 258, 7);
    ASSERT_TRUE(rig.Start());
    rig.loop.Advance(3000);
    MDIForm1& main = rig.ctx.forms.Get<MDIForm1>();
    // The unknown language number is still stored as read. It simply has no panel text of its own.
    EXPECT_EQ(rig.ctx.app.gConvLang, 7);
    EXPECT_EQ(main.StatusBar1.PanelText(2), "言語");
    EXPECT_EQ(main.StatusBar1.PanelText(3), "ENGLISH");
}

TEST(Startup, EditionPicksTheSplashCaptionAndVersionLetter)
{
    struct Case {
        const char* edition;
        int langFlag;
        const char* splash;
        const char* version;
        const char* caption;
    };
    // R502 keeps the D version letter whatever LANG_FLAG is. R924 and R713 use J for flag 0 and E
    // for any other value, including -1. Only R713 changes the main window's caption.
    const Case cases[] = {
        {"R502", 0, "frmSplash", "Version 3.0.0D", "Quorvane2"},
        {"R502", 1, "frmSplash", "Version 3.0.0D", "Quorvane2"},
        {"R924", 0, "frmSplash_R924", "Version 3.0.0J", "Quorvane2"},
        {"R924", 1, "frmSplash_R924", "Version 3.0.0E", "Quorvane2"},
        {"R713", 0, "frmSplash_R713", "Version 3.0.0J", "Zx Quorvane2"},
        {"R713", -1, "frmSplash_R713", "Version 3.0.0E", "Zx Quorvane2"},
    };
    for (const Case& c : cases) {
        StartupRig rig;
        rig.WriteIni(std::string(kSimulatedLink) + "[SYSTEM]\nQV=" + c.edition +
                     "\nLANG_FLAG=" + std::to_string(c.langFlag) + "\n");
        ASSERT_TRUE(rig.Start()) << c.edition;
        EXPECT_EQ(Loaded(rig.ctx), std::vector<std::string>{c.splash}) << c.edition;
        // EditionSplash finds whichever splash form this edition loaded.
        auto* splash = EditionSplash(rig.ctx);
        ASSERT_NE(splash, nullptr) << c.edition;
        EXPECT_EQ(splash->lblVersion.Caption(), c.version) << c.edition;
        rig.loop.Advance(3000);
        EXPECT_EQ(rig.ctx.forms.Get<MDIForm1>().Caption(), c.caption) << c.edition;
    }
}

TEST(Startup, AnEditionOtherThanTheThreeEndsWithText4960)
{
    struct Case { const char* system; const char* text; };
    // The edition must match exactly, so a lower-case or shortened name is refused. The message is
    // in English only when LANG_FLAG is set to a non-zero value.
    const Case cases[] = {
        {"", "起動できません。"},  // no QV key
        {"QV=r502\n", "起動できません。"},
        {"QV=R50\nLANG_FLAG=1\n", "Can not start."},
        {"QV=R999\nLANG_FLAG=2\n", "Can not start."},
    };
    for (const Case& c : cases) {
        StartupRig rig;
        rig.WriteIni(std::string(kSimulatedLink) + "[SYSTEM]\n" + c.system);
        rig.ctx.script.AnswerMessage(ui::MsgResult::Ok);
        // Start returns false before loading any window. After that, no timer ever runs a read,
        // even 3 s later.
        EXPECT_FALSE(rig.Start()) << c.system;
        ASSERT_EQ(rig.ctx.script.Shown().size(), 1u) << c.system;
        EXPECT_EQ(rig.ctx.script.Shown()[0].text, c.text) << c.system;
        EXPECT_EQ(rig.ctx.script.Shown()[0].style.icon, ui::MsgIcon::None) << c.system;
        EXPECT_EQ(rig.ctx.script.Shown()[0].style.buttons, ui::MsgButtons::Ok) << c.system;
        EXPECT_TRUE(rig.ctx.windows.LoadedForms().empty()) << c.system;
        rig.loop.Advance(3000);
        EXPECT_TRUE(rig.Frames().empty()) << c.system;
    }
    // No settings file at all, or a FIFO in its place or named by INI_FILENAME (whose open
    // would wait for a writer): the same.
    for (const char* fifo : {"", "QVN.ini", "Site.ini"}) {
        StartupRig rig;
        rig.WriteIni("[SYSTEM]\nQV=R502\nINI_FILENAME=Site.ini\n");
        // WriteIni has already written the settings file, so it is removed before the FIFO takes
        // its name. For Site.ini the remove finds nothing, because only QVN.ini was written. Start
        // runs on this thread, so an open that blocked would hang the test instead of failing it.
        if (*fifo != '\0') {
            std::filesystem::remove(rig.dir.File(fifo));
            ASSERT_EQ(::mkfifo(rig.dir.File(fifo).c_str(), 0600), 0);
        } else {
            std::filesystem::remove(rig.dir.File("QVN.ini"));
        }
        rig.ctx.script.AnswerMessage(ui::MsgResult::Ok);
        EXPECT_FALSE(rig.Start()) << fifo;
        EXPECT_EQ(rig.ctx.script.Messages(), std::vector<std::string>{"起動できません。"}) << fifo;
    }
}

TEST(Startup, ASecondInstanceEndsAtOnceShowingNothing)
{
    StartupRig rig;
    rig.WriteIni(std::string(kSimulatedLink) + "[SYSTEM]\nQV=R502\n");
    // The single-instance lock reports another running copy, so Start gives up before doing
    // anything else.
    rig.lock.otherInstance = true;
    EXPECT_FALSE(rig.Start());
    EXPECT_TRUE(rig.ctx.windows.LoadedForms().empty());
    EXPECT_TRUE(rig.ctx.script.Shown().empty());
    EXPECT_EQ(rig.ctx.app.gEdition, "");  // it did not even read its settings
}

TEST(Startup, TheFileNamedByIniFilenameIsReadAgainInFull)
{
    StartupRig rig;
    rig.WriteIni("[SYSTEM]\nQV=R502\nLANG_FLAG=1\nINI_FILENAME=Site.ini\n[COMM]\nPORT=2\nSPEED=38400\n"
                 "[RANGE]\nRANGE_UNIT_Data=3\n");
    // The second file wins for every key, and a key it lacks takes its default, not the
    // first file's value.
    rig.WriteIni(std::string(kSimulatedLink) + "[SYSTEM]\nQV=R924\nINI_FILENAME=Site.ini\n[RANGE]\nRANGE_KIND_Data=1\n",
                 "Site.ini");
    SetConverterUnits(rig.converter);
    rig.converter.FailAlways(sim::Fault::Silence());  // keep the settings file's units
    rig.ctx.script.AnswerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(rig.Start());
    Context& ctx = rig.ctx;
    // gIniPath now names the second file, and every value below comes from it: the missing
    // LANG_FLAG gives 0 and offset 0, PORT is 1, and RANGE_UNIT_Data falls back to 0 instead of
    // the first file's 3.
    EXPECT_EQ(ctx.app.gIniPath, rig.dir.File("Site.ini"));
    EXPECT_EQ(ctx.app.gEdition, "R924");
    EXPECT_EQ(ctx.app.gLangFlag, 0);
    EXPECT_EQ(ctx.app.gLangOffset, 0);
    EXPECT_EQ(ctx.link.state.gPort, "1");
    EXPECT_EQ(ctx.link.state.gCommSettings, "9600,O,8,1");
    EXPECT_EQ(ctx.units.gRangeUnit, 0);
    EXPECT_EQ(ctx.units.gRangeKind, 1);
    EXPECT_NE(ctx.forms.IfLoaded<frmSplash_R924>(), nullptr);
}

TEST(Startup, PvButtonOnlyForRs485)
{
    struct Case { const char* method; bool shown; };
    // The match is exact and case-sensitive. A missing or lower-case method hides the PV button
    // just as RS232C does.
    for (const Case c : {Case{"RS485", true}, Case{"RS232C", false}, Case{"rs485", false}, Case{"", false}}) {
        StartupRig rig;
        rig.WriteIni(std::string("[COMM]\nPORT=1\nSTATION_NO=00\nTRANS_METHOD=") + c.method + "\n[SYSTEM]\nQV=R502\n");
        ASSERT_TRUE(rig.Start());
        rig.loop.Advance(3000);
        EXPECT_EQ(rig.ctx.forms.Get<MDIForm1>().Command14.Visible(), c.shown) << c.method;
    }
}

// Service mode: the chooser comes first, on top of the splash.
class ServiceMode : public ::testing::Test {
protected:
    // Every service-mode test starts here: an R713 edition with USER_INFO=Fixmode, and Start given
    // 1041 as the user locale that the firmware tool's font depends on.
    ServiceMode()
    {
        rig.WriteIni(std::string(kSimulatedLink) + "[SYSTEM]\nQV=R713\nUSER_INFO=Fixmode\nLANG_FLAG=1\n");
        EXPECT_TRUE(rig.Start(1041));
    }

    // Returns null once the chooser has been unloaded, which the tests use to see that a choice
    // closed it.
    frmMssg* Chooser() { return rig.ctx.forms.IfLoaded<frmMssg>(); }

    StartupRig rig;
};

TEST_F(ServiceMode, LoaderGoesOnIntoTheNormalStartUp)
{
    frmMssg* shown = nullptr;
    rig.At(600, [&] {
        shown = Chooser();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->Visible());
        EXPECT_TRUE(shown->Style().topMost);
        // The chooser offers no close command, so it can only be left through one of its two
        // buttons.
        EXPECT_FALSE(shown->CloseCommand());
        EXPECT_EQ(shown->Caption(), "The fuature choice");
        EXPECT_EQ(shown->cmdLoader.Caption(), "Loader");
        EXPECT_EQ(shown->cmdDown.Caption(), "Download Program");
        EXPECT_TRUE(rig.Frames().empty());  // the tool waits for the choice
        // UserClick reports whether the click reached an enabled button. It runs inside the
        // callback, while the tool is still waiting with no request sent.
        EXPECT_TRUE(shown->cmdLoader.UserClick());
    });
    rig.loop.Advance(3000);
    EXPECT_NE(shown, nullptr);
    // Loader records choice 2 and goes on into the normal start-up: the four requests of the first
    // read and then the main window.
    EXPECT_EQ(rig.ctx.app.gSvcChoice, 2);
    EXPECT_EQ(Chooser(), nullptr);
    EXPECT_EQ(rig.Frames().size(), 4u);
    EXPECT_TRUE(rig.ctx.forms.Get<MDIForm1>().Visible());
    EXPECT_EQ(Loaded(rig.ctx), std::vector<std::string>{"MDIForm1"});
}

// Which windows were shown and hidden (also by their unload), in order.
class WindowLog : public ui::Observer {
public:
    // Records only showing and hiding. Unloading a visible form also reports Hidden. The other
    // changes are ignored.
    void FormChanged(ui::Form& form, ui::FormChange change) override
    {
        if (change == ui::FormChange::Shown) log.push_back("show " + form.Name());
        if (change == ui::FormChange::Hidden) log.push_back("hide " + form.Name());
    }
    void ControlChanged(ui::Control&) override {}
    void FocusChanged(ui::Control*) override {}
    void MousePointerChanged(ui::MousePointer) override {}
    std::vector<std::string> log;
};

TEST_F(ServiceMode, DownloadRunsTheFirmwareToolAndEndsTheTool)
{
    Context& ctx = rig.ctx;
    WindowLog windows;
    // The observer is a local, so it lives only as long as this test, which is all the logging
    // needs.
    ctx.windows.SetObserver(&windows);
    rig.At(600, [&] { ASSERT_TRUE(Chooser()->cmdDown.UserClick()); });
    std::vector<std::string> duringDownload;
    rig.At(1000, [&] {
        duringDownload = Loaded(ctx);
        // The splash stays loaded but hidden while the firmware tool is on screen.
        EXPECT_FALSE(ctx.forms.IfLoaded<frmSplash_R713>()->Visible());
        auto* tool = ctx.forms.IfLoaded<frmMaint_MAIN>();
        ASSERT_NE(tool, nullptr);
        EXPECT_TRUE(tool->Visible());
        EXPECT_EQ(ctx.app.gMaintEnd, 0);
        EXPECT_EQ(tool->txtDown.GetFont(), (ui::Font{"ＭＳ ゴシック", 9, false, false}));  // user locale 1041
        // The answer is queued before Quit so that the closing message box can return.
        ctx.script.AnswerMessage(ui::MsgResult::Ok);
        EXPECT_TRUE(tool->cmdQuit.UserClick());
    });
    rig.loop.Advance(3000);

    // Neither the chooser nor the main window was loaded at that moment.
    EXPECT_EQ(duringDownload, (std::vector<std::string>{"frmSplash_R713", "frmMaint_MAIN"}));
    // The splash makes way for the firmware tool and comes back for the closing message.
    EXPECT_EQ(windows.log, (std::vector<std::string>{"show frmMssg", "hide frmSplash_R713", "hide frmMssg",
                                                     "show frmMaint_MAIN", "hide frmMaint_MAIN",
                                                     "show frmSplash_R713", "hide frmSplash_R713"}));
    EXPECT_EQ(ctx.script.Messages(), std::vector<std::string>{"Normal End"});
    EXPECT_EQ(ctx.script.Shown()[0].style.icon, ui::MsgIcon::Information);
    // Download records choice 1, and gMaintEnd turns 1 only after Quit.
    EXPECT_EQ(ctx.app.gSvcChoice, 1);
    EXPECT_EQ(ctx.app.gMaintEnd, 1);
    // No window is left, so the program ends; the port was never opened.
    EXPECT_TRUE(ctx.windows.LoadedForms().empty());
    EXPECT_FALSE(rig.port.PortOpen());
    EXPECT_TRUE(rig.Frames().empty());
    // With no window loaded, gAppAlive drops to 0. No request was ever sent because the port was
    // never opened.
    EXPECT_EQ(ctx.app.gAppAlive, 0);
}

}  // namespace
}  // namespace qv
