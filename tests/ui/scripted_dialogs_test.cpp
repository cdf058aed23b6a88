// The dialogs a test answers in advance.

#include "ui/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace qv::ui::test {
namespace {

// Answers queue by kind and are used in call order: the Save takes the queued path, the Open takes
// the queued cancel as nullopt, and the message box takes No.
TEST(ScriptedDialogs, AnswersFromTheQueueAndRecordsEveryDialog)
{
    ScriptedDialogs d;
    d.AnswerMessage(MsgResult::No);
    d.AnswerFile("/tmp/a.ini");
    d.CancelFile();
    d.AnswerFolder("/tmp");
    EXPECT_EQ(d.MsgBox("Does it save the setting value of the loader?",
                       {.buttons = MsgButtons::YesNo, .icon = MsgIcon::Information, .defaultButton = 2}),
              MsgResult::No);
    FileDialogRequest save{.filter = "Initial value(*.ini)|*.ini", .flags = kCreatePrompt};
    EXPECT_EQ(d.ShowSave(save), std::optional<std::string>("/tmp/a.ini"));
    EXPECT_EQ(d.ShowOpen({.flags = kFileMustExist}), std::nullopt);
    EXPECT_EQ(d.BrowseFolder({.title = "Please choose a folder."}), std::optional<std::string>("/tmp"));
    ASSERT_EQ(d.Shown().size(), 4u);
    // A MsgBox given no title is recorded with the title "Quorvane2".
    EXPECT_EQ(d.Shown()[0].style.title, "Quorvane2");
    EXPECT_EQ(d.Shown()[1].kind, DialogKind::Save);
    EXPECT_EQ(d.Shown()[1].file.flags, kCreatePrompt);
    EXPECT_EQ(d.Shown()[2].kind, DialogKind::Open);
    // All four queued answers were used up.
    EXPECT_EQ(d.PendingAnswers(), 0u);
    EXPECT_TRUE(d.Unexpected().empty());
}

// Each of three cases throws UnexpectedDialog and is recorded with its text: a box with no answer
// queued, an answer that is not among the box's buttons, and a file dialog shown while a message
// answer was due.
TEST(ScriptedDialogs, ADialogTheTestDidNotExpectFailsWithItsText)
{
    ScriptedDialogs d;
    EXPECT_THROW(d.MsgBox("The error occurred at the time of communication"), UnexpectedDialog);
    d.AnswerMessage(MsgResult::Yes);
    EXPECT_THROW(d.MsgBox("OK only"), UnexpectedDialog);  // Yes is not one of its buttons
    d.AnswerMessage(MsgResult::Ok);
    EXPECT_THROW(d.ShowSave({.title = "Save"}), UnexpectedDialog);  // a file dialog where a message was due
    ASSERT_EQ(d.Unexpected().size(), 3u);
    EXPECT_NE(d.Unexpected()[0].find("The error occurred at the time of communication"), std::string::npos);
}

}  // namespace
}  // namespace qv::ui::test
