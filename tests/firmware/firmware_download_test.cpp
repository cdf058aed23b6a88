// The DOWNLOAD tab driven as a user does, over the simulated converter in virtual time.

#include "firmware/maint_frame.h"
#include "firmware_tool_fixture.h"

namespace qv::test {
namespace {

using sim::FirmwareFault;
using sim::HexBytes;

class Download : public FirmwareTool {
protected:
    Download() { tool.txtDown.SetText(dir.Path().string()); }
};

TEST_F(Download, EveryTickedModuleGoesOutWithItsFramesAndResult)
{
    std::vector<Bytes> files;
    for (std::size_t row = 0; row < 4; ++row) files.push_back(WriteModule(row, row == 1 ? 1297 : 17 + row * 2));
    Tick(tool.chkModule, {0, 1, 2, 3});
    const auto start = fw.loop.Now();
    EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});

    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(tool.txtDL_Result[row].Text(), "SUCCESS");
        EXPECT_EQ(tool.txtDL_Result[row].ForeColor(), kBlack);
        // The converter holds each file with its FFh pad.
        Bytes padded = files[static_cast<std::size_t>(row)];
        if (padded.size() % 2 != 0) padded.push_back(0xFF);
        EXPECT_EQ(fw.device.Image(static_cast<std::size_t>(row)), padded) << row;
    }
    // The system execution module: 17 bytes go out as 18.
    const auto frames = fw.Frames();
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_EQ(frames[0], "02 41 FC 03 00 00 00 12 00 03 00 00 20 20 20 20 41 46 45 64 0D 0A");
    EXPECT_EQ(frames[1], "02 42 4B 54 56 5F 43 4E 54 4C 5F 4B 54 56 31 53 59 53 50 FF 39 30 45 64 0D 0A");
    EXPECT_EQ(frames[2], "02 43 FC 42 46 45 64 0D 0A");
    // The other modules' headers and end frames carry their ids, areas, lengths and addresses.
    EXPECT_EQ(frames[3], HexBytes(BuildHeaderFrame(0xFF, 0, 1298, 0x00000000)));
    EXPECT_EQ(frames[5], HexBytes(BuildEndFrame(0xFF)));
    EXPECT_EQ(frames[6], HexBytes(BuildHeaderFrame(0xFE, 1, 22, 0xFFF80000)));
    EXPECT_EQ(frames[8], HexBytes(BuildEndFrame(0xFE)));
    EXPECT_EQ(frames[9], HexBytes(BuildHeaderFrame(0xFD, 2, 24, 0xFFF80000)));
    EXPECT_EQ(frames[11], HexBytes(BuildEndFrame(0xFD)));
    // Each module: three replies each ended by a second of silence, two pauses of a second and
    // six seconds with the result shown, besides the time on the wire (a third of a second for
    // the boot module's data).
    const auto elapsed = fw.loop.Now() - start;
    EXPECT_GE(elapsed, 4u * 11000 + 340);
    EXPECT_LT(elapsed, 4u * 11000 + 500);
    // The window is back; the port is closed.
    EXPECT_TRUE(tool.Enabled());
    EXPECT_TRUE(tool.cmdEXE.Enabled());
    EXPECT_FALSE(fw.port.IsOpen());
    EXPECT_EQ(tool.StatusBar1.PanelText(1), kCompleted);
    EXPECT_EQ(fw.ctx.forms.IfLoaded<frmMaint_Wait>(), nullptr);
}

TEST_F(Download, TheWaitDialogFollowsTheSteps)
{
    WriteModule(1, 1296);
    Tick(tool.chkModule, {1});
    bool lockedDuringTheRun = false;
    fw.loop.Post(500, [&] {
        auto* wait = fw.ctx.forms.IfLoaded<frmMaint_Wait>();
        lockedDuringTheRun = !tool.Enabled() && !tool.SSTab1.Enabled() && !tool.cmdQuit.Enabled() &&
                             !tool.cmdFolder.Enabled() && wait != nullptr && wait->Visible() &&
                             wait->Owner() == &tool && wait->cmdCan.Reachable() &&
                             fw.ctx.windows.Pointer() == ui::MousePointer::Hourglass;
    });
    Execute();
    EXPECT_TRUE(lockedDuringTheRun);
    EXPECT_EQ(steps.log, (std::vector<std::string>{"BOOT MODULE", "Wait ...... DOWNLOAD Start", "= 2",
                                                   "Wait ...... DOWNLOAD", "= 3", "Wait ...... DOWNLOAD End", "= 4",
                                                   "Wait ...... FlashROM IS WRITING IN.", "closed"}));
    EXPECT_EQ(fw.ctx.windows.Pointer(), ui::MousePointer::Default);
}

TEST_F(Download, FileChecksComeBeforeAnyTransfer)
{
    // Row 0 missing, row 1 empty, row 2 with the wrong code, row 3 a folder of that name.
    WriteFile(ModulePath(1), "");
    Bytes wrong = ModuleBytes(2, 32);
    wrong[3] = 'x';
    WriteFile(ModulePath(2), std::string(wrong.begin(), wrong.end()));
    std::filesystem::create_directory(ModulePath(3));
    Tick(tool.chkModule, {0, 1, 2, 3});
    EXPECT_EQ(Execute(), (std::vector<std::string>{"FILE ERROR : " + ModulePath(1),
                                                   "FILE ERROR : Error of identification code", kCompleted}));
    const char* results[] = {"No File", "File Error", "NG", "No File"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(tool.txtDL_Result[row].Text(), results[row]);
        EXPECT_EQ(tool.txtDL_Result[row].ForeColor(), kRed);
    }
    EXPECT_EQ(fw.ctx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(fw.ctx.script.Shown()[0].style.title, "Download Tool");
    EXPECT_TRUE(fw.Frames().empty());
    EXPECT_TRUE(fw.port.Log().empty());
}

TEST_F(Download, TheFolderIsCheckedFirst)
{
    struct Case { std::string folder; const char* message; };
    const Case cases[] = {
        {"   ", "Please enter the folder"},
        {dir.File("nowhere"), "Folder does not exist"},
        {ModulePath(0), "Folder does not exist"},  // a file is no folder
    };
    WriteModule(0, 16);
    Tick(tool.chkModule, {0});
    for (const Case& c : cases) {
        tool.txtDown.SetText(c.folder);
        EXPECT_EQ(Execute(), (std::vector<std::string>{c.message, kCompleted})) << c.folder;
        EXPECT_EQ(fw.ctx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
        EXPECT_EQ(fw.ctx.script.Shown()[1].style.icon, ui::MsgIcon::Information);
    }
    EXPECT_TRUE(fw.Frames().empty());
    // Blanks around the folder do not matter.
    tool.txtDown.SetText("  " + dir.Path().string() + " ");
    EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
    EXPECT_EQ(tool.txtDL_Result[0].Text(), "SUCCESS");
}

TEST_F(Download, NothingTickedDoesNothing)
{
    WriteModule(0, 16);
    EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
    EXPECT_TRUE(fw.Frames().empty());
}

TEST_F(Download, AFailedStepFailsItsModuleAndTheRunGoesOn)
{
    for (std::size_t row : {0u, 2u, 3u}) WriteModule(row, 16);
    Tick(tool.chkModule, {0, 2, 3});
    // Row 0: the converter refuses the data; row 2: the end frame meets silence.
    fw.device.FailNext(FirmwareFault{});
    fw.device.FailNext(FirmwareFault::Error("FLASH ERASE ERROR"));
    fw.device.FailNext(FirmwareFault{}, 2);
    fw.device.FailNext(FirmwareFault::Silence());
    EXPECT_EQ(Execute(), (std::vector<std::string>{"KTV_ERROR : FLASH ERASE ERROR", kCompleted}));
    EXPECT_EQ(tool.txtDL_Result[0].Text(), "NG");
    EXPECT_EQ(tool.txtDL_Result[0].ForeColor(), kRed);
    EXPECT_EQ(tool.txtDL_Result[2].Text(), "NG");
    EXPECT_EQ(tool.txtDL_Result[3].Text(), "SUCCESS");
    // Row 0 stopped at its data frame; row 2 sent its end frame.
    EXPECT_EQ(fw.Frames().size(), 2u + 3 + 3);
    EXPECT_FALSE(fw.port.IsOpen());
}

TEST_F(Download, ARefusedDataFrameFailsTheModuleThoughALateAcknowledgementCameWithTheRefusal)
{
    const Bytes before = fw.device.Image(0);
    WriteModule(0, 16);
    Tick(tool.chkModule, {0});
    // The header is acknowledged, and again two seconds later, when the data frame has gone out
    // and its refusal is on its way: the data step's reply holds both.
    fw.device.FailNext(FirmwareFault::Again(2050));
    fw.device.FailNext(FirmwareFault::Error("FLASH ERASE ERROR"));
    EXPECT_EQ(Execute(), (std::vector<std::string>{"KTV_ERROR : FLASH ERASE ERROR", kCompleted}));
    EXPECT_EQ(tool.txtDL_Result[0].Text(), "NG");
    EXPECT_EQ(tool.txtDL_Result[0].ForeColor(), kRed);
    // No end frame: the converter writes nothing.
    EXPECT_EQ(fw.Frames().size(), 2u);
    EXPECT_EQ(fw.device.Image(0), before);
    EXPECT_FALSE(fw.port.IsOpen());
}

TEST_F(Download, AnErrorThatComesBetweenTheStepsFailsTheModule)
{
    // The header is acknowledged again 2.1 s late, inside the data step's read; the converter
    // refuses the data 1.5 s after its acknowledgement, while the tool pauses before the end
    // frame. The error is the end step's, which sends nothing.
    const Bytes before = fw.device.Image(0);
    WriteModule(0, 16);
    Tick(tool.chkModule, {0});
    fw.device.FailNext(FirmwareFault::Again(2100));
    fw.device.FailNext(FirmwareFault::ErrorAfter("FLASH ERASE ERROR", 1500));
    EXPECT_EQ(Execute(), (std::vector<std::string>{"KTV_ERROR : FLASH ERASE ERROR", kCompleted}));
    EXPECT_EQ(fw.ctx.script.Shown()[0].style.icon, ui::MsgIcon::Information);
    EXPECT_EQ(fw.ctx.script.Shown()[0].style.title, "Download Tool");
    EXPECT_EQ(tool.txtDL_Result[0].Text(), "NG");
    EXPECT_EQ(tool.txtDL_Result[0].ForeColor(), kRed);
    const auto frames = fw.Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], HexBytes(BuildHeaderFrame(0xFC, 3, 16, 0x00030000)));
    EXPECT_EQ(frames[1].substr(0, 5), "02 42");
    EXPECT_EQ(fw.device.Image(0), before);
    EXPECT_FALSE(fw.port.IsOpen());
}

TEST_F(Download, AnErrorBehindLineNoiseOrAStrayStartByteFailsTheModule)
{
    WriteModule(0, 16);
    Tick(tool.chkModule, {0});
    FirmwareFault noisyRefusal = FirmwareFault::Error("FLASH WRITE ERROR");
    noisyRefusal.ahead = {0xFF};
    const Bytes erase = *FirmwareFault::Error("FLASH ERASE ERROR").reply;
    FirmwareFault strayThenError;
    strayThenError.later = {{1500, {0x02}}, {300, erase}};
    FirmwareFault startAlone;
    startAlone.later = {{1500, {0x02}}};
    FirmwareFault unfinished;  // the rest never comes
    unfinished.later = {{1500, {0x02, 'E', 'N', 'O', 'T'}}};
    struct Case {
        const char* what;
        std::vector<FirmwareFault> faults;
        std::string message;
        std::size_t frames;
    };
    const Case cases[] = {
        {"a byte of noise ahead of the data frame's refusal", {{}, noisyRefusal}, "KTV_ERROR : FLASH WRITE ERROR", 2},
        {"a stray start byte, then an error, before the data frame", {strayThenError},
         "KTV_ERROR : FLASH ERASE ERROR", 1},
        {"the error's start byte before the end frame, its rest after it",
         {{}, startAlone, FirmwareFault::Instead(Bytes(erase.begin() + 1, erase.end()))}, "KTV_ERROR : FLASH ERASE ERROR",
         3},
        {"an error begun before the data frame, which nothing answers", {unfinished, FirmwareFault::Silence()},
         "KTV_ERROR : NOT", 2},
    };
    for (const bool echo : {false, true}) {
        fw.device.SetLineEcho(echo);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (echo ? ", echoing line" : ""));
            fw.device.ClearFrames();
            for (const FirmwareFault& fault : c.faults) fw.device.FailNext(fault);
            EXPECT_EQ(Execute(), (std::vector<std::string>{c.message, kCompleted}));
            EXPECT_EQ(tool.txtDL_Result[0].Text(), "NG");
            EXPECT_EQ(fw.Frames().size(), c.frames);
            EXPECT_FALSE(fw.port.IsOpen());
        }
    }
}

TEST_F(Download, NoConverterTakesTheHeaderTimeAndTheDisplayTimeForEachModule)
{
    for (std::size_t row : {0u, 1u}) WriteModule(row, 1296);
    Tick(tool.chkModule, {0, 1});
    fw.device.FailAlways(FirmwareFault::Silence());
    const auto start = fw.loop.Now();
    Execute();
    EXPECT_EQ(fw.loop.Now() - start, 2u * 16000);
    EXPECT_EQ(tool.txtDL_Result[0].Text(), "NG");
    EXPECT_EQ(tool.txtDL_Result[1].Text(), "NG");
    // A port that does not open fails at once.
    fw.port.FailOpen(true);
    const auto again = fw.loop.Now();
    Execute();
    EXPECT_EQ(fw.loop.Now() - again, 2u * 6000);
}

TEST_F(Download, CancelEndsTheRunAtTheNextModuleToGo)
{
    // CANCEL during row 0; row 1's file is missing, row 2's is valid.
    WriteModule(0, 16);
    WriteModule(2, 16);
    WriteModule(3, 16);
    Tick(tool.chkModule, {0, 1, 2, 3});
    fw.loop.Post(1500, [&] { EXPECT_TRUE(fw.ctx.forms.Get<frmMaint_Wait>().cmdCan.UserClick()); });
    EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
    EXPECT_EQ(tool.txtDL_Result[0].Text(), "SUCCESS");
    EXPECT_EQ(tool.txtDL_Result[1].Text(), "No File");
    EXPECT_EQ(tool.txtDL_Result[2].Text(), "");
    EXPECT_EQ(tool.txtDL_Result[3].Text(), "");
    EXPECT_EQ(fw.Frames().size(), 3u);
    // The next run starts afresh.
    EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
    EXPECT_EQ(tool.txtDL_Result[3].Text(), "SUCCESS");
}

TEST_F(Download, AModuleOfTheLargestSizeGoesOutWhole)
{
    const Bytes file = WriteModule(0, kMaxModuleFileBytes);
    Tick(tool.chkModule, {0});
    Execute();
    EXPECT_EQ(tool.txtDL_Result[0].Text(), "SUCCESS");
    EXPECT_EQ(fw.device.Image(0), file);
    ASSERT_EQ(fw.device.Frames().size(), 3u);
    EXPECT_EQ(fw.device.Frames()[1].size(), kMaxModuleFileBytes + 8);
    // One byte more does not load.
    WriteModule(0, kMaxModuleFileBytes + 1);
    EXPECT_EQ(Execute(), (std::vector<std::string>{"FILE ERROR : " + ModulePath(0), kCompleted}));
    EXPECT_EQ(tool.txtDL_Result[0].Text(), "File Error");
}

}  // namespace
}  // namespace qv::test
