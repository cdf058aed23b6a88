// A download and its verification succeed however the converter acknowledges a frame: the
// form of an acknowledgement is the converter's, not the tool's. So do a download, its
// verification and the version check over a line that echoes what the tool sends, whatever
// bytes the module holds.

#include "firmware_tool_fixture.h"

namespace qv::test {
namespace {

using sim::FirmwareAckForm;
using sim::FirmwareFault;

class AcknowledgementForms : public FirmwareTool, public ::testing::WithParamInterface<FirmwareAckForm> {
protected:
    // The converter refuses 0.3 s after acknowledging a verification's header, within the same
    // reply.
    void AnErrorAfterTheHeaderFailsTheVerification()
    {
        ExpectVerificationRefusedAtTheHeader(FirmwareFault::ErrorAfter("NOT READY", 300));
    }
};

TEST_P(AcknowledgementForms, ADownloadAndItsVerificationSucceed)
{
    fw.device.SetAckForm(GetParam());
    const Bytes file = WriteModule(0, 64);
    tool.txtDown.SetText(dir.Path().string());
    Tick(tool.chkModule, {0});
    EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
    EXPECT_EQ(tool.txtDL_Result[0].Text(), "SUCCESS");
    EXPECT_EQ(fw.device.Image(0), file);

    ASSERT_TRUE(tool.SSTab1.UserSelectTab(1));
    tool.txtUp.SetText(dir.Path().string());
    Tick(tool.chkModule_up, {0});
    EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
    EXPECT_EQ(tool.txtResult[0].Text(), "SUCCESS");
    EXPECT_EQ(fw.Frames().size(), 6u);
}

TEST_P(AcknowledgementForms, AnErrorAfterAnUploadHeadersAcknowledgementFailsTheModule)
{
    fw.device.SetAckForm(GetParam());
    AnErrorAfterTheHeaderFailsTheVerification();
}

class EchoingLine : public AcknowledgementForms {
protected:
    EchoingLine()
    {
        fw.device.SetAckForm(GetParam());
        fw.device.SetLineEcho(true);
        tool.txtDown.SetText(dir.Path().string());
    }

    // Module `row` holding `bytes` at offset 100, past its identification code.
    Bytes WriteModuleHolding(std::size_t row, const Bytes& bytes)
    {
        Bytes file = ModuleBytes(row, 256);
        std::copy(bytes.begin(), bytes.end(), file.begin() + 100);
        WriteFile(ModulePath(row), std::string(file.begin(), file.end()));
        return file;
    }
};

TEST_P(EchoingLine, ModulesHoldingTheErrorMarkDownload)
{
    // The data frame comes back with the image as it is: 02h "E" in it is no error frame, after
    // an LF neither.
    const Bytes marked = WriteModuleHolding(0, {0x02, 0x45, 'R', 'R', 0x0C, 0x0D, 0x0A});
    const Bytes afterLf = WriteModuleHolding(2, {0x0D, 0x0A, 0x02, 0x45, 'R', 'R', 0x0C, 0x0D, 0x0A});
    Tick(tool.chkModule, {0, 2});
    EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
    EXPECT_EQ(tool.txtDL_Result[0].Text(), "SUCCESS");
    EXPECT_EQ(tool.txtDL_Result[2].Text(), "SUCCESS");
    EXPECT_EQ(fw.device.Image(0), marked);
    EXPECT_EQ(fw.device.Image(2), afterLf);
    EXPECT_EQ(fw.Frames().size(), 6u);
}

TEST_P(EchoingLine, AnErrorAfterTheAcknowledgementFailsTheModule)
{
    const Bytes before = fw.device.Image(0);
    WriteModuleHolding(0, {0x0A, 0x02, 0x45, 'R', 'R', 0x0C, 0x0D, 0x0A});
    Tick(tool.chkModule, {0});
    fw.device.FailNext(FirmwareFault{});
    fw.device.FailNext(FirmwareFault::ErrorAfter("FLASH ERASE ERROR", 100));
    EXPECT_EQ(Execute(), (std::vector<std::string>{"KTV_ERROR : FLASH ERASE ERROR", kCompleted}));
    EXPECT_EQ(tool.txtDL_Result[0].Text(), "NG");
    EXPECT_EQ(fw.Frames().size(), 2u);
    EXPECT_EQ(fw.device.Image(0), before);
}

TEST_P(EchoingLine, AVerificationAndTheVersionCheckTakeWhatFollowsTheEcho)
{
    // The module as the converter holds it, not the read request coming back ahead of it.
    const Bytes file = WriteModuleHolding(0, {0x0A, 0x02, 0x45, 'R', 'R', 0x0C, 0x0D, 0x0A});
    fw.device.SetImage(0, file);
    ASSERT_TRUE(tool.SSTab1.UserSelectTab(1));
    tool.txtUp.SetText(dir.Path().string());
    Tick(tool.chkModule_up, {0});
    EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
    EXPECT_EQ(tool.txtResult[0].Text(), "SUCCESS");
    EXPECT_EQ(Saved(0), file);

    ASSERT_TRUE(tool.optSEL_UP[1].UserClick());
    EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
    EXPECT_EQ(tool.txtVer.Text(), "KTV1 SYSTEM V03.00.0\r");
}

// What may come ahead of each frame's echo: a transmitter switching on, an adapter's receive
// buffer handed over at once (at 38400 baud, 16 ms of it is 61 bytes), and noise made of the
// read request's start, over and over, but never all of it.
std::vector<Bytes> NoisesAheadOfTheEcho()
{
    const Bytes request = {0x02, 0x42, 0x34, 0x32, 0x45, 0x64, 0x0D};
    Bytes pieces;
    while (pieces.size() < 100) pieces.insert(pieces.end(), request.begin(), request.end());
    pieces.resize(100);
    return {{0xFF}, Bytes(20, 0xFF), pieces};
}

TEST_P(EchoingLine, NoiseAheadOfTheEchoLeavesTheFramesSentOutOfTheAnswer)
{
    // The frames are no part of the converter's answer, whatever they hold: a module holding
    // 02h "E", and one whose length puts 02h 45h into its header.
    const Bytes marked = WriteModuleHolding(0, {0x02, 0x45, 'R', 'R', 0x0C, 0x0D, 0x0A});
    const Bytes large = WriteModule(2, 0x24500);
    tool.txtUp.SetText(dir.Path().string());
    Tick(tool.chkModule, {0, 2});
    Tick(tool.chkModule_up, {0, 2});
    for (const Bytes& noise : NoisesAheadOfTheEcho()) {
        SCOPED_TRACE(std::to_string(noise.size()) + " bytes of noise");
        fw.device.SetNoiseAtEachFrame(noise);
        fw.device.ClearFrames();
        ASSERT_TRUE(tool.SSTab1.UserSelectTab(0));
        EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
        EXPECT_EQ(tool.txtDL_Result[0].Text(), "SUCCESS");
        EXPECT_EQ(tool.txtDL_Result[2].Text(), "SUCCESS");
        EXPECT_EQ(fw.device.Image(0), marked);
        EXPECT_EQ(fw.device.Image(2), large);
        ASSERT_EQ(fw.Frames().size(), 6u);
        EXPECT_EQ(fw.Frames()[3].substr(12, 11), "00 02 45 00");

        // Read back, each is saved as the converter sent it, and the version text is its own.
        ASSERT_TRUE(tool.SSTab1.UserSelectTab(1));
        ASSERT_TRUE(tool.optSEL_UP[0].UserClick());
        EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
        EXPECT_EQ(tool.txtResult[0].Text(), "SUCCESS");
        EXPECT_EQ(tool.txtResult[2].Text(), "SUCCESS");
        EXPECT_EQ(Saved(0), marked);
        EXPECT_EQ(Saved(2), large);
        RemoveSaved(0);
        RemoveSaved(2);
        ASSERT_TRUE(tool.optSEL_UP[1].UserClick());
        EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
        EXPECT_EQ(tool.txtVer.Text(), "KTV1 SYSTEM V03.00.0\r");
    }
}

TEST_P(EchoingLine, AFrameThatNothingAnswersFailsHoweverLongTheNoiseAheadOfItsEcho)
{
    const Bytes file = WriteModule(0, 64);
    const Bytes before = fw.device.Image(0);
    tool.txtUp.SetText(dir.Path().string());
    Tick(tool.chkModule, {0});
    Tick(tool.chkModule_up, {0});
    for (const Bytes& noise : NoisesAheadOfTheEcho()) {
        SCOPED_TRACE(std::to_string(noise.size()) + " bytes of noise");
        fw.device.SetNoiseAtEachFrame(noise);
        // The data frame is not answered: the end frame never goes out, the converter keeps
        // what it had.
        fw.device.ClearFrames();
        fw.device.FailNext(FirmwareFault{});
        fw.device.FailNext(FirmwareFault::Silence());
        ASSERT_TRUE(tool.SSTab1.UserSelectTab(0));
        EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
        EXPECT_EQ(tool.txtDL_Result[0].Text(), "NG");
        EXPECT_EQ(fw.Frames().size(), 2u);
        EXPECT_EQ(fw.device.Image(0), before);

        // The upload's end is not answered: the module as read is saved, and fails.
        fw.device.SetImage(0, file);
        fw.device.FailNext(FirmwareFault{}, 2);
        fw.device.FailNext(FirmwareFault::Silence());
        ASSERT_TRUE(tool.SSTab1.UserSelectTab(1));
        EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
        EXPECT_EQ(tool.txtResult[0].Text(), "NG");
        EXPECT_EQ(Saved(0), file);
        RemoveSaved(0);
        fw.device.SetImage(0, before);
    }
}

TEST_P(EchoingLine, AFrameHandedBackTwiceIsNoAnswer)
{
    // Two echoing devices on the line, back to back or with noise between the copies: a data
    // frame and an upload's end frame that nothing answers fail, answered they succeed, and the
    // version box shows the converter's text alone.
    const Bytes file = WriteModule(0, 64);
    const Bytes before = fw.device.Image(0);
    tool.txtUp.SetText(dir.Path().string());
    Tick(tool.chkModule, {0});
    Tick(tool.chkModule_up, {0});
    for (const Bytes& between : {Bytes{}, Bytes{0xFF, 0xFF, 0x00}}) {
        SCOPED_TRACE(std::to_string(between.size()) + " bytes between the copies");
        fw.device.ClearFrames();
        fw.device.FailNext(FirmwareFault{});
        fw.device.FailNext(FirmwareFault::Silence().HandedBack(1, between));
        ASSERT_TRUE(tool.SSTab1.UserSelectTab(0));
        EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
        EXPECT_EQ(tool.txtDL_Result[0].Text(), "NG");
        EXPECT_EQ(fw.Frames().size(), 2u);
        EXPECT_EQ(fw.device.Image(0), before);

        fw.device.FailNext(FirmwareFault{});
        fw.device.FailNext(FirmwareFault{}.HandedBack(1, between));
        fw.device.FailNext(FirmwareFault{}.HandedBack(1, between));
        EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
        EXPECT_EQ(tool.txtDL_Result[0].Text(), "SUCCESS");
        EXPECT_EQ(fw.device.Image(0), file);

        fw.device.FailNext(FirmwareFault{}, 2);
        fw.device.FailNext(FirmwareFault::Silence().HandedBack(1, between));
        ASSERT_TRUE(tool.SSTab1.UserSelectTab(1));
        ASSERT_TRUE(tool.optSEL_UP[0].UserClick());
        EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
        EXPECT_EQ(tool.txtResult[0].Text(), "NG");
        RemoveSaved(0);

        ASSERT_TRUE(tool.optSEL_UP[1].UserClick());
        fw.device.FailNext(FirmwareFault{}.HandedBack(1, between));
        fw.device.FailNext(FirmwareFault{}.HandedBack(1, between));
        EXPECT_EQ(Execute(), std::vector<std::string>{kCompleted});
        EXPECT_EQ(tool.txtVer.Text(), "KTV1 SYSTEM V03.00.0\r");
        fw.device.SetImage(0, before);
    }
}

TEST_P(EchoingLine, AnErrorAfterAnUploadHeadersAcknowledgementFailsTheModule)
{
    AnErrorAfterTheHeaderFailsTheVerification();
}

std::string FormName(const ::testing::TestParamInfo<FirmwareAckForm>& form)
{
    const char* names[] = {"LetterOk", "AckByte", "PlainOk"};
    return names[static_cast<int>(form.param)];
}

const auto kEachForm =
    ::testing::Values(FirmwareAckForm::LetterOk, FirmwareAckForm::AckByte, FirmwareAckForm::PlainOk);
INSTANTIATE_TEST_SUITE_P(EachForm, AcknowledgementForms, kEachForm, FormName);
INSTANTIATE_TEST_SUITE_P(EachForm, EchoingLine, kEachForm, FormName);

}  // namespace
}  // namespace qv::test
