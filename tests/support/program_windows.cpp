// Every test program has the tool's window table before its first test, as the program has it
// from start-up: the main window's buttons, the lock, IsCommFree and Save and Open read it.

#include <gtest/gtest.h>

#include "shell/window_table.h"

namespace qv::test {
namespace {

class ProgramWindowsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { UseWindowTable(ToolWindowRows()); }
};

::testing::Environment* const kProgramWindows = ::testing::AddGlobalTestEnvironment(new ProgramWindowsEnvironment);

}  // namespace
}  // namespace qv::test
