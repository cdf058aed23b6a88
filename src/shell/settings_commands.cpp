// The main window's File menu (Save and Open of user settings files) and its shutdown.

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <vector>

#include "context.h"
#include "desktop/status_bar.h"
#include "desktop/window_table.h"
#include "link/comm_port.h"
#include "pages/page_form.h"
#include "platform/ini_file.h"
#include "platform/same_file.h"
#include "resources/text_ids.h"
#include "settings/param_file.h"
#include "settings/tool_ini.h"
#include "shell/main_window.h"

namespace qv {
namespace {

constexpr const char* kSettingsFilter = "Initial value(*.ini)|*.ini";
// The Save command's refusal, the same in both languages.
constexpr const char* kToolFileRefusal = "ローダー初期ファイルを更新することはできません";

// Unloads every loaded window but the main window. A window may unload others as it goes, so
// each is looked for again before its turn.
void UnloadAllButMainWindow(Context& ctx)
{
    const std::vector<ui::Form*> loaded = ctx.windows.LoadedForms();
    for (ui::Form* form : loaded) {
        const auto& now = ctx.windows.LoadedForms();
        if (std::find(now.begin(), now.end(), form) == now.end() || form->Name() == "MDIForm1") continue;
        form->Unload();
    }
}

// Shutdown goes on whatever fails on the way.
template <class Step>
void IgnoringErrors(Step step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

void MDIForm1::setParam_Click()
{
    try {
        UnloadOtherWindows();
        const auto path = ChooseFile(false);
        if (!path) return;
        Taihi_AllForms();
        if (IsToolSettingsFile(*path)) {
            cx_.dialogs.MsgBox(kToolFileRefusal);
            return;
        }
        WriteUserSettingsFile(*path);
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
}

void MDIForm1::readparam_Click()
{
    try {
        UnloadOtherWindows();
        const auto path = ChooseFile(true);
        if (!path) return;
        // A file that cannot be read would load as all defaults; nothing changes instead.
        const auto file = platform::IniFile::Load(*path);
        if (const std::error_code error = file.LoadError()) {
            ShowError(error.message());
            return;
        }
        ReadIniKeys(cx_, file, 1);
        ReadParamKeys(cx_, file);
        SetteiHannei_AllForms();
        ShowUnitSystem(cx_);
    } catch (const std::exception& e) {
        ShowError(e.what());
    }
}

void MDIForm1::Form_Unload(bool& cancel)
{
    AppState& app = cx_.app;
    if (app.gBusy != 0) {
        cancel = true;
        return;
    }
    std::optional<std::string> path;
    IgnoringErrors([&] {
        const ui::MsgResult answer = cx_.dialogs.MsgBox(
            cx_.Text(kSaveLoaderSettingsText),
            {.buttons = ui::MsgButtons::YesNo, .icon = ui::MsgIcon::Information, .defaultButton = 2});
        if (answer == ui::MsgResult::Yes) path = ChooseFile(false);
    });
    if (path) {
        if (IsToolSettingsFile(*path)) {
            IgnoringErrors([&] { cx_.dialogs.MsgBox(cx_.Text(kToolFileRefusedText)); });
        } else {
            IgnoringErrors([&] { Taihi_AllForms(); });
            IgnoringErrors([&] { WriteUserSettingsFile(*path); });
        }
    }
    // The tool settings file: its [SYSTEM] and [COMM] keys, then the units and chart scales,
    // replaced in one write.
    IgnoringErrors([&] {
        auto file = platform::IniFile::Load(app.gIniPath);
        WriteIniKeys(file, cx_);
        WriteUnitScaleKeys(file, cx_);
        file.Save(app.gIniPath);
    });
    IgnoringErrors([&] { AllEnd(cx_); });
    app.gAppAlive = 0;
}

void MDIForm1::Taihi_AllForms()
{
    // Loading a page fills it from its store, so each store passes through its page once. The
    // settings pages come before the live pages in the table.
    for (const WindowRow& row : WindowTable()) {
        if (row.store == StoreUse::None) continue;
        const auto link = links.stores.find(std::string(row.form));
        if (link == links.stores.end() || !link->second) continue;
        ui::Form& page = link->second(cx_);
        if (auto* stored = dynamic_cast<PageForm*>(&page)) stored->Taihi_FormN();
        if (row.kind == WindowKind::SettingsPage)
            page.Unload();
        else
            page.Hide();
    }
}

void MDIForm1::SetteiHannei_AllForms()
{
    const std::vector<ui::Form*> loaded = cx_.windows.LoadedForms();
    for (ui::Form* form : loaded) {
        const WindowRow* row = FindWindowRow(form->Name());
        if (row != nullptr && row->store == StoreUse::SaveAndApply)
            if (auto* page = dynamic_cast<PageForm*>(form)) page->SetteiHannei();
    }
}

void MDIForm1::UnloadOtherWindows() { UnloadAllButMainWindow(cx_); }

std::optional<std::string> MDIForm1::ChooseFile(bool open)
{
    // The dialog offers the file last chosen in any of its uses.
    const ui::FileDialogRequest request{.filter = kSettingsFilter,
                                        .filterIndex = 1,
                                        .flags = open ? ui::kFileMustExist : ui::kCreatePrompt,
                                        .fileName = m_FileName};
    auto path = open ? cx_.dialogs.ShowOpen(request) : cx_.dialogs.ShowSave(request);
    if (!path || path->empty()) return std::nullopt;
    m_FileName = *path;
    return path;
}

bool MDIForm1::IsToolSettingsFile(const std::string& path) const
{
    return platform::SameFile(path, cx_.app.gIniPath);
}

void MDIForm1::WriteUserSettingsFile(const std::string& path)
{
    auto file = platform::IniFile::Load(path);
    WriteIniKeys(file, cx_);
    WriteParamKeys(file, cx_);
    std::error_code error;
    if (!file.Save(path, &error)) ShowError(error.message());
}

void MDIForm1::ShowError(const std::string& text)
{
    cx_.dialogs.MsgBox(text, {.icon = ui::MsgIcon::Critical});
}

void AllEnd(Context& ctx)
{
    UnloadAllButMainWindow(ctx);
    ClosePort(ctx.link);
}

}  // namespace qv
