// A download and its verification succeed however the converter acknowledges a frame: the
// form of an acknowledgement is the converter's, not the tool's.

#include "firmware_tool_fixture.h"

namespace qv::test {
namespace {

using sim::FirmwareAckForm;

class AcknowledgementForms : public FirmwareTool, public ::testing::WithParamInterface<FirmwareAckForm> {};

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

std::string FormName(const ::testing::TestParamInfo<FirmwareAckForm>& form)
{
    const char* names[] = {"LetterOk", "AckByte", "PlainOk"};
    return names[static_cast<int>(form.param)];
}

INSTANTIATE_TEST_SUITE_P(EachForm, AcknowledgementForms,
                         ::testing::Values(FirmwareAckForm::LetterOk, FirmwareAckForm::AckByte,
                                           FirmwareAckForm::PlainOk),
                         FormName);

}  // namespace
}  // namespace qv::test
