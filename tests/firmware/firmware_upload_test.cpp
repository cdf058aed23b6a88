// The UPLOAD tab driven as a user does: verification of modules and the version check, over
// the simulated converter in virtual time.

#include <functional>

#include "firmware/maint_frame.h"
#include "firmware_tool_fixture.h"

namespace qv::test {
namespace {

using sim::FirmwareFault;
using sim::HexBytes;

class Upload : public FirmwareTool {
protected:
    Upload()
    {
        EXPECT_TRUE(tool.SSTab1.UserSelectTab(1));
        tool.txtUp.SetText(dir.Path().string());
    }
};

TEST_F(Upload, VerifiedModulesAreReadComparedAndSaved)
{
    std::vector<Bytes> files;
    for (std::size_t row = 0; row < 4; ++row) {
        files.push_back(WriteModule(row, row == 1 ? 1296 : 64));
        fw.device.SetImage(row, files.back());
    }
    Tick(tool.chkModule_up, {0, 1, 2, 3});
    fw.loop.SetLocalNow({2024, 1, 31, 9, 30, 0});
    EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
    for (std::size_t row = 0; row < 4; ++row) {
        EXPECT_EQ(tool.txtResult[static_cast<int>(row)].Text(), "SUCCESS");
        EXPECT_EQ(tool.txtResult[static_cast<int>(row)].ForeColor(), kBlack);
        EXPECT_EQ(Saved(row), files[row]);
    }
    // Each module under its upload id, area and address: header, read request, end.
    EXPECT_EQ(fw.Frames(), (std::vector<std::string>{
                               "02 41 EC 03 00 00 00 40 00 03 00 00 20 20 20 20 45 44 45 64 0D 0A",
                               "02 42 34 32 45 64 0D 0A", "02 43 EC 41 46 45 64 0D 0A",
                               HexBytes(BuildHeaderFrame(0xEF, 0, 1296, 0x00000000)),
                               "02 42 34 32 45 64 0D 0A", HexBytes(BuildEndFrame(0xEF)),
                               HexBytes(BuildHeaderFrame(0xEE, 1, 64, 0xFFF80000)),
                               "02 42 34 32 45 64 0D 0A", HexBytes(BuildEndFrame(0xEE)),
                               HexBytes(BuildHeaderFrame(0xED, 2, 64, 0xFFF80000)),
                               "02 42 34 32 45 64 0D 0A", HexBytes(BuildEndFrame(0xED)),
                           }));
    // The first is saved once its end frame has been answered: header, a second, the read,
    // a second, the end.
    EXPECT_EQ(FilesStartingWith("KTV_CNTL_"), std::vector<std::string>{"KTV_CNTL_20240131093005.bin"});
    const std::vector<std::string> firstModule(steps.log.begin(), steps.log.begin() + 11);
    EXPECT_EQ(firstModule, (std::vector<std::string>{"SYSTEM EXECUTION MODULE", "Wait ...... UPLOAD Start", "= 2",
                                                     "Wait ...... UPLOAD", "= 3", "Wait ...... VERIFICATION", "= 4",
                                                     "Wait ...... UPLOAD End", "= 5", "Wait ...... UPLOAD Save",
                                                     "closed"}));
    EXPECT_FALSE(fw.port.IsOpen());
}

TEST_F(Upload, ADifferentImageFailsAndIsSavedAsRead)
{
    // An odd-length file: the header asks for one byte more, which is saved as the converter
    // sent it and not compared.
    const Bytes file = WriteModule(2, 33);
    Bytes converter = file;
    converter.push_back(0x5A);
    fw.device.SetImage(2, converter);
    Tick(tool.chkModule_up, {2});
    Execute();
    EXPECT_EQ(tool.txtResult[2].Text(), "SUCCESS");
    EXPECT_EQ(fw.Frames()[0], HexBytes(BuildHeaderFrame(0xEE, 1, 34, 0xFFF80000)));
    EXPECT_EQ(Saved(2), converter);

    RemoveSaved(2);
    converter[10] ^= 0xFF;
    fw.device.SetImage(2, converter);
    Execute();
    EXPECT_EQ(tool.txtResult[2].Text(), "NG");
    EXPECT_EQ(tool.txtResult[2].ForeColor(), kRed);
    EXPECT_EQ(Saved(2), converter);
}

TEST_F(Upload, AModuleHoldingTheReadRequestIsReadAsItIs)
{
    // A line echoes every frame or none: where the header came back without a copy, the read
    // request's answer is the image as it came; where it came back, the image follows the
    // request's first copy. Either way an image holding the request anywhere is saved exact: the
    // boot module, whose identification code lies past its first bytes.
    for (const bool echoes : {false, true}) {
        fw.device.SetLineEcho(echoes);
        for (const std::size_t at : {0u, 17u, 30u, 100u}) {
            SCOPED_TRACE(std::string(echoes ? "echoing line" : "plain line") + ", the request at byte " +
                         std::to_string(at));
            Bytes file = ModuleBytes(1, 2048);
            const MaintFrame request = BuildReadRequest();
            std::copy(request.begin(), request.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
            WriteFile(ModulePath(1), std::string(file.begin(), file.end()));
            fw.device.SetImage(1, file);
            Tick(tool.chkModule_up, {1});
            EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
            EXPECT_EQ(tool.txtResult[1].Text(), "SUCCESS");
            EXPECT_EQ(Saved(1), file);
            RemoveSaved(1);
        }
    }
}

TEST_F(Upload, AShortReplyFailsAndItsMissingBytesAreSavedAsZero)
{
    const Bytes file = WriteModule(3, 16);
    fw.device.SetImage(3, file);
    fw.device.FailNext(FirmwareFault{});     // the header is answered
    fw.device.FailNext(FirmwareFault::Keep(10));  // the module comes short
    Tick(tool.chkModule_up, {3});
    Execute();
    EXPECT_EQ(tool.txtResult[3].Text(), "NG");
    Bytes expected(file.begin(), file.begin() + 10);
    expected.resize(16, 0);
    EXPECT_EQ(Saved(3), expected);
}

TEST_F(Upload, AFailedReadSavesNothingAndAFailedEndStillSaves)
{
    for (std::size_t row : {0u, 1u}) fw.device.SetImage(row, WriteModule(row, 1296));
    Tick(tool.chkModule_up, {0, 1});
    // Row 0: the read request meets an error reply; row 1: the end frame meets silence.
    fw.device.FailNext(FirmwareFault{});
    fw.device.FailNext(FirmwareFault::Error("READ ERROR"));
    fw.device.FailNext(FirmwareFault{}, 2);
    fw.device.FailNext(FirmwareFault::Silence());
    EXPECT_EQ(Execute(), (std::vector<std::string>{"KTV_ERROR : READ ERROR", kCompleted}));
    EXPECT_EQ(tool.txtResult[0].Text(), "NG");
    EXPECT_EQ(tool.txtResult[1].Text(), "NG");
    EXPECT_TRUE(FilesStartingWith("KTV_CNTL_").empty());
    EXPECT_EQ(Saved(1), fw.device.Image(1));
}

TEST_F(Upload, AnErrorFrameCountsFromTheEndOfTheImage)
{
    // The image may hold anything, the error mark after an LF included; an error frame anywhere
    // after the image is the converter refusing.
    Bytes file = WriteModule(0, 64);
    const Bytes mark = {0x0D, 0x0A, 0x02, 0x45, 'R', 'R', 0x0C, 0x0D, 0x0A};
    std::copy(mark.begin(), mark.end(), file.begin() + 20);
    std::copy(mark.begin() + 2, mark.end(), file.begin() + 40);
    WriteFile(ModulePath(0), std::string(file.begin(), file.end()));
    fw.device.SetImage(0, file);
    Tick(tool.chkModule_up, {0});
    const std::string error = "\x02" "EREAD ERROR\x0C\r\n";
    Bytes errorAtTheEnd = file;
    errorAtTheEnd.insert(errorAtTheEnd.end(), error.begin(), error.end());
    struct Case {
        const char* what;
        FirmwareFault fault;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"the image alone", FirmwareFault{}, {kCompleted}},
        {"an error frame right after the image", FirmwareFault::Instead(errorAtTheEnd),
         {"KTV_ERROR : READ ERROR", kCompleted}},
        {"an error frame after the image's CR LF", FirmwareFault::ErrorAfter("READ ERROR", 100),
         {"KTV_ERROR : READ ERROR", kCompleted}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveSaved(0);
        fw.device.ClearFrames();
        fw.device.FailNext(FirmwareFault{});
        fw.device.FailNext(c.fault);
        const bool refused = c.messages.size() > 1;
        EXPECT_EQ(Execute(), c.messages);
        EXPECT_EQ(tool.txtResult[0].Text(), refused ? "NG" : "SUCCESS");
        // A refused read ends the module: no end frame, nothing saved.
        EXPECT_EQ(fw.Frames().size(), refused ? 2u : 3u);
        EXPECT_EQ(FilesStartingWith("KTV_CNTL_").size(), refused ? 0u : 1u);
    }
}

TEST_F(Upload, AnErrorAfterTheHeadersAcknowledgementFailsTheStep)
{
    // Only the read request's reply starts with the image: the header's and the end frame's
    // replies are searched from their start, as a download's are. The converter refuses 0.3 s
    // after its acknowledgement, within the same reply.
    ExpectVerificationRefusedAtTheHeader(FirmwareFault::ErrorAfter("NOT READY", 300));

    // The end frame's reply: the image read is saved, the module fails.
    fw.device.ClearFrames();
    fw.device.FailNext(FirmwareFault{}, 2);
    fw.device.FailNext(FirmwareFault::ErrorAfter("NOT READY", 300));
    EXPECT_EQ(Execute(), (std::vector<std::string>{"KTV_ERROR : NOT READY", kCompleted}));
    EXPECT_EQ(tool.txtResult[0].Text(), "NG");
    EXPECT_EQ(fw.Frames().size(), 3u);
    EXPECT_EQ(Saved(0), fw.device.Image(0));

    // The version check's header and end likewise.
    ASSERT_TRUE(tool.optSEL_UP[1].UserClick());
    for (const int answered : {0, 2}) {
        fw.device.FailNext(FirmwareFault{}, answered);
        fw.device.FailNext(FirmwareFault::ErrorAfter("NOT READY", 300));
        EXPECT_EQ(Execute(), (std::vector<std::string>{"KTV_ERROR : NOT READY", kCompleted})) << answered;
        EXPECT_EQ(tool.txtVer.Text(), "Error");
    }
}

TEST_F(Upload, AnErrorBehindAStrayStartByteFailsTheModule)
{
    // The header's acknowledgement ends in a stray start byte; a whole error frame follows 1.2 s
    // later, before the read request.
    FirmwareFault stray;
    stray.later = {{0, {0x02}}, {1200, *FirmwareFault::Error("NOT READY").reply}};
    ExpectVerificationRefusedAtTheHeader(stray);
}

TEST_F(Upload, AStrayStartByteIsNoPartOfTheImageOrTheVersion)
{
    // A lone start byte that nothing completes: 1.5 s after the header's acknowledgement, while
    // the tool pauses before the read request, or as the acknowledgement's last byte. The image
    // and the version text are the converter's answer exactly.
    const Bytes file = WriteModule(0, 30);
    fw.device.SetImage(0, file);
    Tick(tool.chkModule_up, {0});
    FirmwareFault strayAfter, endsInStray;
    strayAfter.later = {{1500, {0x02}}};
    endsInStray.later = {{0, {0x02}}};
    for (const FirmwareFault& header : {strayAfter, endsInStray}) {
        RemoveSaved(0);
        fw.device.FailNext(header);
        EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
        EXPECT_EQ(tool.txtResult[0].Text(), "SUCCESS");
        EXPECT_EQ(HexBytes(Saved(0)), HexBytes(file));
    }

    ASSERT_TRUE(tool.optSEL_UP[1].UserClick());
    fw.device.FailNext(strayAfter);
    EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
    EXPECT_EQ(tool.txtVer.Text(), "KTV1 SYSTEM V03.00.0\r");
    EXPECT_EQ(tool.txtVer.ForeColor(), kBlack);
}

TEST_F(Upload, BytesThatCameBeforeAFrameAreNoReplyToIt)
{
    // A lone start byte comes 1.5 s after a reply and is held while the tool looks before its
    // next frame; then the converter does not answer that frame.
    fw.device.SetImage(0, WriteModule(0, 30));
    Tick(tool.chkModule_up, {0});
    FirmwareFault stray;
    stray.later = {{1500, {0x02}}};
    // The end frame unanswered: the module fails after the long read time, its image saved.
    fw.device.FailNext(FirmwareFault{});
    fw.device.FailNext(stray);
    fw.device.FailNext(FirmwareFault::Silence());
    EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
    EXPECT_EQ(tool.txtResult[0].Text(), "NG");
    EXPECT_EQ(fw.Frames().size(), 3u);
    EXPECT_EQ(Saved(0), fw.device.Image(0));

    // The read request unanswered: the module fails and nothing is saved.
    RemoveSaved(0);
    fw.device.ClearFrames();
    fw.device.FailNext(stray);
    fw.device.FailNext(FirmwareFault::Silence());
    EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
    EXPECT_EQ(tool.txtResult[0].Text(), "NG");
    EXPECT_EQ(fw.Frames().size(), 2u);
    EXPECT_TRUE(FilesStartingWith("KTV_CNTL_").empty());
}

TEST_F(Upload, ASaveThatFailsIsReportedAndLeavesTheResult)
{
    // The image is saved as a new file: a name already taken by a folder, a file or a link (to a
    // file or to nothing) fails the save, and nothing is written through it.
    namespace fs = std::filesystem;
    const Bytes file = WriteModule(0, 16);
    fw.device.SetImage(0, file);
    Tick(tool.chkModule_up, {0});
    const std::string saved = dir.File("KTV_CNTL_20240131093005.bin");
    const std::string elsewhere = dir.File("elsewhere.bin");
    struct Case {
        const char* what;
        std::function<void()> take;
    };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directory(saved); }},
        {"a file", [&] { WriteFile(saved, "kept"); }},
        {"a link to a file", [&] { WriteFile(elsewhere, "kept"); fs::create_symlink(elsewhere, saved); }},
        {"a link to nothing", [&] { fs::create_symlink(elsewhere, saved); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(saved);
        fs::remove(elsewhere);
        c.take();
        fw.loop.SetLocalNow({2024, 1, 31, 9, 30, 0});
        const auto messages = Execute();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_TRUE(messages[0].starts_with("Cannot save " + saved)) << messages[0];
        EXPECT_EQ(fw.ctx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
        EXPECT_EQ(tool.txtResult[0].Text(), "SUCCESS");
        if (fs::is_regular_file(fs::symlink_status(saved))) {
            EXPECT_EQ(ReadFile(saved), "kept");
        }
        EXPECT_EQ(fs::exists(elsewhere), std::string(c.what) == "a link to a file");
        if (fs::exists(elsewhere)) {
            EXPECT_EQ(ReadFile(elsewhere), "kept");
        }
    }
}

TEST_F(Upload, TheVerificationNeedsAFolderAndATick)
{
    tool.txtResult[1].SetText("SUCCESS");  // from an earlier run
    tool.txtUp.SetText("");
    Tick(tool.chkModule_up, {1});
    EXPECT_EQ(Execute(), (std::vector<std::string>{"Please enter the folder", kCompleted}));
    EXPECT_EQ(tool.txtResult[1].Text(), "SUCCESS");
    tool.txtUp.SetText(dir.File("gone"));
    EXPECT_EQ(Execute(), (std::vector<std::string>{"Folder does not exist", kCompleted}));
    tool.txtUp.SetText(dir.Path().string());
    tool.chkModule_up[1].SetValue(0);
    EXPECT_EQ(Execute(), (std::vector<std::string>{"Please check the verification module", kCompleted}));
    EXPECT_EQ(fw.ctx.script.Shown()[0].style.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(tool.txtResult[1].Text(), "SUCCESS");
    // Once it runs, the boxes start empty: a missing file says so.
    Tick(tool.chkModule_up, {2});
    Execute();
    EXPECT_EQ(tool.txtResult[1].Text(), "");
    EXPECT_EQ(tool.txtResult[2].Text(), "No File");
    EXPECT_TRUE(fw.Frames().empty());
}

TEST_F(Upload, CancelEndsTheVerificationAndAVersionCheckRunsAfter)
{
    for (std::size_t row : {0u, 1u}) fw.device.SetImage(row, WriteModule(row, 1296));
    Tick(tool.chkModule_up, {0, 1});
    fw.loop.Post(1500, [&] { EXPECT_TRUE(fw.ctx.forms.Get<frmMaint_Wait>().cmdCan.UserClick()); });
    Execute();
    EXPECT_EQ(tool.txtResult[0].Text(), "SUCCESS");
    EXPECT_EQ(tool.txtResult[1].Text(), "");
    EXPECT_EQ(fw.ctx.firmware.gMaintCancel, 1);

    tool.optSEL_UP[1].UserClick();
    Execute();
    EXPECT_EQ(tool.txtVer.Text(), "KTV1 SYSTEM V03.00.0\r");
}

TEST_F(Upload, TheVersionCheck)
{
    ASSERT_TRUE(tool.optSEL_UP[1].UserClick());
    tool.txtVer.SetText("old");
    fw.loop.Post(500, [&] { EXPECT_EQ(tool.txtVer.Text(), ""); });
    EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
    // 20 text bytes, CR and LF: the text and the CR.
    EXPECT_EQ(tool.txtVer.Text(), "KTV1 SYSTEM V03.00.0\r");
    EXPECT_EQ(tool.txtVer.ForeColor(), kBlack);
    EXPECT_EQ(fw.Frames(), (std::vector<std::string>{
                               "02 41 EB 00 00 00 00 14 00 00 00 00 20 20 20 20 42 45 45 64 0D 0A",
                               "02 42 34 32 45 64 0D 0A", "02 43 EB 41 38 45 64 0D 0A"}));
    EXPECT_EQ(steps.log, (std::vector<std::string>{"VERSION CHECK", "Wait ...... VERSION Start", "= 1", "= 2",
                                                   "Wait ...... UPLOAD", "= 3", "Wait ...... VERSION End",
                                                   "closed"}));
    // A short reply ends in LF all the same: the text stops where the reply does.
    fw.device.FailNext(FirmwareFault{});
    fw.device.FailNext(FirmwareFault::Instead({'V', '1', 0x0D, 0x0A}));
    Execute();
    EXPECT_EQ(tool.txtVer.Text(), "V1\r\n");
}

TEST_F(Upload, AVersionCheckThatFailsShowsError)
{
    ASSERT_TRUE(tool.optSEL_UP[1].UserClick());
    struct Case { int answered; FirmwareFault fault; std::uint64_t ms; };
    const Case cases[] = {
        {0, FirmwareFault::Silence(), 10000},  // no converter: after the header's read time
        {1, FirmwareFault::Drop(1), 0},         // the version must end in LF, even in an upload
        {2, FirmwareFault::Silence(), 0},
    };
    for (const Case& c : cases) {
        fw.device.ClearFaults();
        fw.device.FailNext(FirmwareFault{}, c.answered);
        fw.device.FailNext(c.fault);
        const auto start = fw.loop.Now();
        Execute();
        EXPECT_EQ(tool.txtVer.Text(), "Error") << c.answered;
        EXPECT_EQ(tool.txtVer.ForeColor(), kRed);
        if (c.ms != 0) {
            EXPECT_EQ(fw.loop.Now() - start, c.ms);
        }
    }
}

TEST_F(Upload, NeitherChoiceRunsNothing)
{
    tool.optSEL_UP[0].SetValue(false);
    EXPECT_EQ(Execute(), (std::vector<std::string>{"Please select a VERSION CHECK and VERIFICATION", kCompleted}));
    EXPECT_EQ(fw.ctx.script.Shown()[0].style.icon, ui::MsgIcon::Information);
    EXPECT_TRUE(fw.Frames().empty());
}

}  // namespace
}  // namespace qv::test
