#pragma once
// The firmware tool's window shown over the simulated converter's firmware line, a folder for
// module files, and what the wait dialog showed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "context.h"
#include "firmware/firmware_modules.h"
#include "firmware/firmware_window.h"
#include "firmware/maint_wait_dialog.h"
#include "firmware_sim.h"
#include "support/temp_dir.h"
#include "ui/observer.h"

namespace qv::test {

using Bytes = std::vector<std::uint8_t>;

// What the wait dialog showed, in order: its title, each message and each move of the
// progress bar ("= 2"), and "closed" when it went.
class WaitSteps : public ui::Observer {
public:
    void FormChanged(ui::Form& form, ui::FormChange change) override
    {
        if (change == ui::FormChange::Loaded && form.Name() == "frmMaint_Wait") value_ = 0;
        if (change == ui::FormChange::Unloaded && form.Name() == "frmMaint_Wait") log.push_back("closed");
    }
    void ControlChanged(ui::Control& control) override
    {
        if (control.Parent().Name() != "frmMaint_Wait") return;
        auto& wait = static_cast<frmMaint_Wait&>(control.Parent());
        if (&control == &wait.lblTitle || &control == &wait.lblMssg) {
            log.push_back(static_cast<ui::Label&>(control).Caption());
        } else if (&control == &wait.pbWait && wait.pbWait.Value() != value_) {
            value_ = wait.pbWait.Value();
            log.push_back("= " + std::to_string(value_));
        }
    }
    void FocusChanged(ui::Control*) override {}
    void MousePointerChanged(ui::MousePointer) override {}

    std::vector<std::string> log;

private:
    int value_ = 0;
};

inline const std::string kCompleted = "Processing has been completed.";

class FirmwareTool : public ::testing::Test {
protected:
    FirmwareTool() : tool(fw.ctx.forms.Get<frmMaint_MAIN>())
    {
        tool.Show();
        fw.ctx.windows.SetObserver(&steps);
    }
    ~FirmwareTool() override { fw.ctx.windows.SetObserver(nullptr); }

    // A module file as shipped: `size` bytes with the module's identification code in place.
    static Bytes ModuleBytes(std::size_t row, std::size_t size)
    {
        Bytes bytes(size);
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 5 + row);
        const FirmwareModule& module = kFirmwareModules[row];
        std::copy_n(module.idCode, kIdCodeLength, bytes.begin() + static_cast<std::ptrdiff_t>(module.codeOffset));
        return bytes;
    }
    std::string ModulePath(std::size_t row) const { return dir.File(std::string(kFirmwareModules[row].baseName) + ".bin"); }
    Bytes WriteModule(std::size_t row, std::size_t size)
    {
        const Bytes bytes = ModuleBytes(row, size);
        WriteFile(ModulePath(row), std::string(bytes.begin(), bytes.end()));
        return bytes;
    }
    // The files of the folder whose names start with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The one file an upload saved for module `row`, read back; fails the test unless there is one.
    Bytes Saved(std::size_t row) const
    {
        const auto names = FilesStartingWith(std::string(kFirmwareModules[row].baseName) + "_");
        EXPECT_EQ(names.size(), 1u) << kFirmwareModules[row].baseName;
        if (names.size() != 1) return {};
        const std::string content = ReadFile(dir.File(names[0]));
        return {content.begin(), content.end()};
    }

    // Removes the files an upload saved for module `row`.
    void RemoveSaved(std::size_t row) const
    {
        for (const auto& name : FilesStartingWith(std::string(kFirmwareModules[row].baseName) + "_"))
            std::filesystem::remove(dir.File(name));
    }

    // Presses Execute, answering every message with OK, and returns the messages shown.
    std::vector<std::string> Execute()
    {
        fw.ctx.script.Reset();
        for (int i = 0; i < 10; ++i) fw.ctx.script.AnswerMessage(ui::MsgResult::Ok);
        EXPECT_TRUE(tool.cmdEXE.UserClick());
        return fw.ctx.script.Messages();
    }

    void Tick(ui::ControlArray<ui::CheckBox>& boxes, std::initializer_list<int> rows)
    {
        for (const int row : rows) boxes[row].SetValue(1);
    }

    // Verifies module row 0, which the converter holds as its file, with `headerFault` on the
    // header's reply: the module fails with the converter's "NOT READY" before the read request,
    // and nothing is saved.
    void ExpectVerificationRefusedAtTheHeader(const sim::FirmwareFault& headerFault)
    {
        fw.device.SetImage(0, WriteModule(0, 64));
        ASSERT_TRUE(tool.SSTab1.UserSelectTab(1));
        tool.txtUp.SetText(dir.Path().string());
        Tick(tool.chkModule_up, {0});
        fw.device.FailNext(headerFault);
        EXPECT_EQ(Execute(), (std::vector<std::string>{"KTV_ERROR : NOT READY", kCompleted}));
        EXPECT_EQ(tool.txtResult[0].Text(), "NG");
        EXPECT_EQ(fw.Frames().size(), 1u);
        EXPECT_TRUE(FilesStartingWith("KTV_CNTL_").empty());
    }

    sim::FirmwareSim fw;
    TempDir dir;
    WaitSteps steps;
    frmMaint_MAIN& tool;
};

inline constexpr ui::Color kBlack = ui::Rgb(0, 0, 0);
inline constexpr ui::Color kRed = ui::Rgb(255, 0, 0);

}  // namespace qv::test
