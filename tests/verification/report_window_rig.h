#pragma once
// The verification windows opened from the system page's two buttons, against a simulated
// converter in virtual time, with the report templates beside the program.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/page_rig.h"
#include "support/temp_dir.h"
#include "support/xlsx_check.h"
#include "desktop/wait_dialog.h"
#include "desktop/window_table.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "verification/report_windows.h"

namespace qv::test {

// The system page as far as the verification windows know it: its two buttons.
class SystemButtons : public ui::Form {
public:
    explicit SystemButtons(Context& cx) : Form(cx.windows, "Form6", ui::FormKind::MdiChild)
    {
        cmdVeri.onClick = [this, &cx] { ShowWindowOpenedBy(cx, cmdVeri); };
        cmdVeriCsv.onClick = [this, &cx] { ShowWindowOpenedBy(cx, cmdVeriCsv); };
    }
    ui::Frame fraVeri{*this, "fraVeri"};
    ui::CommandButton cmdVeri{*this, "cmdVeri", fraVeri};
    ui::CommandButton cmdVeriCsv{*this, "cmdVeriCsv", fraVeri};
};

// What the wait dialog showed: its captions and the values of its bar.
class WaitRecorder : public StatusRecorder {
public:
    void ControlChanged(ui::Control& control) override
    {
        StatusRecorder::ControlChanged(control);
        if (auto* progressBar = dynamic_cast<ui::ProgressBar*>(&control); progressBar && progressBar->Name() == "pbWait")
            if (progress.empty() || progress.back() != progressBar->Value()) progress.push_back(progressBar->Value());
        if (auto* label = dynamic_cast<ui::Label*>(&control); label && label->Name() == "lblMssg")
            if (captions.empty() || captions.back() != label->Caption()) captions.push_back(label->Caption());
    }
    std::vector<int> progress;
    std::vector<std::string> captions;
};

class ReportWindowTest : public PageTest {
protected:
    ReportWindowTest()
    {
        cx.exeFolder = programFolder.Path().string();
        for (const char* language : {"jpn", "eng", "kwe"})
            std::filesystem::copy_file(TemplatePath(language),
                                       programFolder.File(std::string("KTV_VERIFICATION_SRC_") + language + ".xlsx"));
        system.Show();
        cx.windows.SetObserver(&wait);
    }

    // The tool settings file beside the program.
    std::string ToolIni() const { return programFolder.File("QVN.ini"); }
    // The converter refuses (exception 02h) a read of exactly `words` words from `address`.
    void RefuseRead(sim::Space space, std::uint16_t address, std::uint32_t words)
    {
        sim.converter.OnRead(space, address, 2 * words,
                             [address, words](sim::Converter&, sim::Space, std::uint16_t start, std::uint32_t bytes) {
                                 return start == address && bytes == 2 * words ? std::optional<std::uint8_t>(0x02)
                                                                               : std::nullopt;
                             });
    }
    // While the converter serves the read of `address`, the user presses CANCEL and `alsoDo`.
    void CancelDuringRead(sim::Space space, std::uint16_t address, std::function<void()> alsoDo = {})
    {
        sim.converter.OnRead(space, address, 2, [this, address, alsoDo](sim::Converter&, sim::Space, std::uint16_t start,
                                                                        std::uint32_t) {
            if (start == address)
                sim.loop.Post(0, [this, alsoDo] {
                    EXPECT_TRUE(cx.forms.Get<frmWait>().cmdCan.UserClick());
                    if (alsoDo) alsoDo();
                });
            return std::optional<std::uint8_t>();
        });
    }

    TempDir programFolder;
    TempDir reports;  // where the user keeps the workbooks and records
    SystemButtons& system = cx.forms.Get<SystemButtons>();
    WaitRecorder wait;
};

}  // namespace qv::test
