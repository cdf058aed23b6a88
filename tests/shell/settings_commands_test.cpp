// The File menu's Save and Open of user settings files, and shutdown, driven from the main
// window against the real process page and small pages standing in for the others.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pages/page_form.h"
#include "pages/process/process_page.h"
#include "platform/ini_file.h"
#include "shell/main_window.h"
#include "desktop/ui_lock.h"
#include "sim_context.h"
#include "support/page_rig.h"
#include "support/temp_dir.h"
#include "support/test_windows.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// What the stand-in pages did, in order ("Form2.Load", "Form2.Taihi", ...).
Strings pageLog;

// A page with one value kept in a page store: its load fills it from the store, Taihi_FormN
// keeps it there, and a settings page keeps it on unload too.
template <int N>
class StorePage : public test::TestWindow, public PageForm {
public:
    // Form9 and Form11 are top-level windows that stay shown when deactivated; the others are MDI
    // children that hide themselves on deactivation.
    static constexpr bool kLive = N == 9 || N == 11;

    // The name "Form"+N must match the keys in links.stores and is the prefix of every pageLog
    // entry.
    explicit StorePage(Context& cx)
        : TestWindow(cx, "Form" + std::to_string(N), kLive ? ui::FormKind::TopLevel : ui::FormKind::MdiChild), cx_(cx)
    {
        // Loading fills Value from the store, so a page always opens showing the store's current
        // value.
        onLoad = [this] {
            Log("Load");
            SetteiHannei();
        };
        // The page button's colour is reset on every deactivation, whether or not the page hides.
        onDeactivate = [this] {
            if (!kLive) Hide();
            test::PageButtonOf(cx_, Name()).SetBackColor(ui::kButtonFace);
        };
        // Unloading is refused while gBusy is nonzero; otherwise the value is kept in the store,
        // giving the "Unload", "Taihi" pairs in pageLog.
        onUnload = [this](bool& cancel) {
            cancel = cx_.app.gBusy != 0;
            if (cancel) return;
            Log("Unload");
            test::PageButtonOf(cx_, Name()).SetBackColor(ui::kButtonFace);
            Taihi_FormN();
        };
    }

    ui::TextBox Value{*this, "Value"};

    void SetteiHannei() override
    {
        Log("SetteiHannei");
        Value.SetText(Stored());
    }
    void Taihi_FormN() override
    {
        Log("Taihi");
        Stored() = Value.Text();
    }

    // Form11 and any N not listed fall to the default; Form9's store is not refreshed by
    // SetteiHannei_AllForms, as a test below shows.
    std::string& Stored()
    {
        switch (N) {
        case 2: return cx_.gRangeStore.SpanData;
        case 3: return cx_.gTotalStore.TotalRateData;
        case 4: return cx_.gStatusStore.Do1OutputData;
        case 5: return cx_.gDisplayStore.LcdBacklightTime;
        case 6: return cx_.gSystemDispStore.IdNo;
        case 9: return cx_.gMeasureStore.YScaleMax;
        default: return cx_.gTdeltaStore.SendCount;
        }
    }

private:
    // Appends to the shared pageLog, which each Desk clears so one test's log never leaks into
    // another.
    void Log(const char* what) { pageLog.push_back(Name() + "." + what); }
    Context& cx_;
};

// The opener loads the form through Get, so the page's onLoad runs when Save or a button asks for
// it.
template <class T>
WindowLinks::Opener Loads()
{
    return [](Context& cx) -> ui::Form& { return cx.forms.Get<T>(); };
}

// The tool in English, its settings file and the user's files in a fresh folder, the main
// window shown with the real process page and the stand-ins linked.
struct Desk {
    test::TempDir dir;
    sim::SimContext sim;
    Context& ctx = sim.ctx;
    MDIForm1& main = ctx.forms.Get<MDIForm1>();

    Desk()
    {
        pageLog.clear();
        ctx.exeFolder = dir.Path().string();
        // This is the tool settings file that Save must refuse and that Open must leave gIniPath
        // pointing at.
        ctx.app.gIniPath = dir.File("QVN.ini");
        ctx.app.gLangOffset = 5000;
        // These installation values are ones Open must not change, as the Open test checks.
        ctx.app.gLangFlag = 1;
        ctx.app.gEdition = "R713";
        ctx.app.gUserInfo = "Standard";
        // Command9 opens Form11 and Command11 opens a settings page with no store, so only Form2
        // and Form11 log anything when the open pages unload.
        main.links.pages["Command2"] = Loads<StorePage<2>>();
        main.links.pages["Command9"] = Loads<StorePage<11>>();
        main.links.pages["Command11"] = Loads<test::SettingsPage<7>>();  // keeps no store
        // Save runs through these stores in this order: Form2, 3, 4, 5, 6, 9, 11, matching
        // pageLog.
        main.links.stores["Form2"] = Loads<StorePage<2>>();
        main.links.stores["Form3"] = Loads<StorePage<3>>();
        main.links.stores["Form4"] = Loads<StorePage<4>>();
        main.links.stores["Form5"] = Loads<StorePage<5>>();
        main.links.stores["Form6"] = Loads<StorePage<6>>();
        main.links.stores["Form9"] = Loads<StorePage<9>>();
        main.links.stores["Form11"] = Loads<StorePage<11>>();
        main.Localise();
        main.Show();
    }

    // The names of the loaded windows other than the main window, shown ones marked "+".
    Strings Windows() const
    {
        Strings names;
        for (ui::Form* f : ctx.windows.LoadedForms())
            if (f != &main) names.push_back(f->Name() + (f->Visible() ? "+" : ""));
        return names;
    }
    // Opens the process page and the range page and types a value into each.
    void TypeIntoPages(const std::string& diameter, const std::string& span)
    {
        ASSERT_TRUE(main.Command1.UserClick());
        // ASSERT_NE guards the dereference on the next line.
        ASSERT_NE(ctx.forms.IfLoaded<Form1>(), nullptr);
        Form1& process = *ctx.forms.IfLoaded<Form1>();
        ASSERT_TRUE(process.OUTER_DIAMETER.UserClick());
        ASSERT_TRUE(process.OUTER_DIAMETERText.UserReplaceText(diameter));
        ASSERT_TRUE(main.Command2.UserClick());
        ASSERT_NE(ctx.forms.IfLoaded<StorePage<2>>(), nullptr);
        ASSERT_TRUE(ctx.forms.IfLoaded<StorePage<2>>()->Value.UserReplaceText(span));
    }
    // Chooses `path` in the Save dialog and answers the message that follows, if any.
    void Save(const std::string& path, std::optional<ui::MsgResult> message = std::nullopt)
    {
        // Answers are queued before the click because the file dialog and any message run during
        // it.
        ctx.script.AnswerFile(path);
        if (message) ctx.script.AnswerMessage(*message);
        EXPECT_TRUE(main.setParam.UserClick());
    }
    void Open(const std::string& path)
    {
        ctx.script.AnswerFile(path);
        EXPECT_TRUE(main.readparam.UserClick());
    }
};

TEST(SaveCommand, WritesEveryPageStoreThroughItsPageAndTheLinkSettings)
{
    Desk d;
    // Kept as set here, since the Save below loads Form3 and SetteiHannei fills its page from this
    // store.
    d.ctx.gTotalStore.TotalRateData = "3.5";     // Form3 was never opened
    d.ctx.gTdeltaStore.SendCount = "2";          // Form11 is open
    d.ctx.link.state.gStationNo = "00";
    d.ctx.link.state.gCommSettings = "9600,O,8,1";
    d.ctx.app.gUnitFlag = 1;
    d.TypeIntoPages("114.3", "98.5");
    ASSERT_TRUE(d.main.Command9.UserClick());
    // This typed "4" replaces the store's "2" when Save unloads Form11, hence SEND_COUNT=4 in the
    // file.
    d.ctx.forms.IfLoaded<StorePage<11>>()->Value.UserReplaceText("4");
    ASSERT_TRUE(d.main.Command11.UserClick());
    // Cleared so pageLog holds only what Save did.
    pageLog.clear();

    const std::string file = d.dir.File("site A.ini");
    d.Save(file);

    const ui::ShownDialog& shown = d.ctx.script.Shown().at(0);
    EXPECT_EQ(shown.kind, ui::DialogKind::Save);
    EXPECT_EQ(shown.file.filter, "Initial value(*.ini)|*.ini");
    EXPECT_EQ(shown.file.filterIndex, 1);
    EXPECT_EQ(shown.file.flags, ui::kCreatePrompt);
    // The first Save offers an empty file name; the later Save offers the last file chosen.
    EXPECT_EQ(shown.file.fileName, "");
    EXPECT_EQ(d.ctx.script.Shown().size(), 1u);
    EXPECT_EQ(d.main.m_FileName, file);

    // Every window was unloaded first; each store then passed once through its page.
    EXPECT_EQ(pageLog, (Strings{"Form2.Unload", "Form2.Taihi", "Form11.Unload", "Form11.Taihi",
                                "Form2.Load", "Form2.SetteiHannei", "Form2.Taihi", "Form2.Unload", "Form2.Taihi",
                                "Form3.Load", "Form3.SetteiHannei", "Form3.Taihi", "Form3.Unload", "Form3.Taihi",
                                "Form4.Load", "Form4.SetteiHannei", "Form4.Taihi", "Form4.Unload", "Form4.Taihi",
                                "Form5.Load", "Form5.SetteiHannei", "Form5.Taihi", "Form5.Unload", "Form5.Taihi",
                                "Form6.Load", "Form6.SetteiHannei", "Form6.Taihi", "Form6.Unload", "Form6.Taihi",
                                "Form9.Load", "Form9.SetteiHannei", "Form9.Taihi",
                                "Form11.Load", "Form11.SetteiHannei", "Form11.Taihi"}));
    EXPECT_EQ(d.Windows(), (Strings{"Form9", "Form11"}));

    EXPECT_EQ(test::IniValue(file, "SYSTEM", "UNIT_FLAG"), "1");
    EXPECT_EQ(test::IniValue(file, "SYSTEM", "INI_FILENAME"), "QVN.ini");
    EXPECT_EQ(test::IniValue(file, "COMM", "SETTINGS"), "9600,O,8,1");
    EXPECT_EQ(test::IniValue(file, "PROCESS SETTING", "OUTER_DIAMETER_Data"), "114.3");
    EXPECT_EQ(test::IniValue(file, "RANGE", "SPAN_Data"), "98.5");
    EXPECT_EQ(test::IniValue(file, "TOTAL", "TOTAL_RATE_Data"), "3.5");
    EXPECT_EQ(test::IniValue(file, "TDELTA", "SEND_COUNT"), "4");
    // The user file does not carry QV=R713 from gEdition.
    EXPECT_EQ(test::IniValue(file, "SYSTEM", "QV"), "(none)");
    const std::string text = test::ReadFile(file);
    // INI_FILENAME holds only the file name of gIniPath, and UNIT_FLAG comes from gUnitFlag.
    EXPECT_TRUE(text.starts_with("[SYSTEM]\nUNIT_FLAG=1\nSYSTEM_LANG_FLAG=0\nUSER_INFO=Standard\nINI_FILENAME=QVN.ini\n"
                                 "[COMM]\nPORT=1\n"));
    EXPECT_LT(text.find("[COMM]"), text.find("[PROCESS SETTING]"));
    EXPECT_LT(text.find("[MEASURE]"), text.find("[TDELTA]"));
    // Saving a user file leaves the tool settings file untouched.
    EXPECT_FALSE(fs::exists(d.dir.File("QVN.ini")));

    // The next Save offers the file chosen last; a cancelled one writes nothing.
    d.ctx.script.CancelFile();
    EXPECT_TRUE(d.main.setParam.UserClick());
    // The cancelled dialog was offered the previously chosen file, and m_FileName keeps it.
    EXPECT_EQ(d.ctx.script.Shown().at(1).file.fileName, file);
    EXPECT_EQ(d.main.m_FileName, file);
    EXPECT_TRUE(d.ctx.script.Unexpected().empty());
}

TEST(SaveCommand, OverwritesAFileKeepingWhatElseItHolds)
{
    Desk d;
    const std::string file = d.dir.File("old.ini");
    // The comment line and the foreign [MINE] section test that Save updates keys in place rather
    // than rewriting the file.
    test::WriteFile(file, "; notes\n[RANGE]\nSPAN_Data=1\n[MINE]\nA=b\n");
    d.ctx.gRangeStore.SpanData = "2";
    d.Save(file);
    EXPECT_EQ(test::IniValue(file, "RANGE", "SPAN_Data"), "2");
    EXPECT_EQ(test::IniValue(file, "MINE", "A"), "b");
    EXPECT_TRUE(test::ReadFile(file).starts_with("; notes\n[RANGE]\nSPAN_Data=2\n"));
}

TEST(SaveCommand, NeverWritesTheToolSettingsFileHoweverItIsNamed)
{
    struct Case { const char* chosen; bool refused; };
    // The plain name, a path through sub/.., and a symlink to QVN.ini are all refused. "qvn.ini"
    // differs in case, so it is a different file here and is written.
    for (const Case c : {Case{"QVN.ini", true}, Case{"./sub/../QVN.ini", true}, Case{"link.ini", true},
                         Case{"qvn.ini", false}}) {
        Desk d;
        fs::create_directory(d.dir.Path() / "sub");
        test::WriteFile(d.dir.File("QVN.ini"), "[SYSTEM]\nQV=R713\n");
        fs::create_symlink(d.dir.File("QVN.ini"), d.dir.File("link.ini"));
        d.ctx.gRangeStore.SpanData = "5";
        // A message answer is queued only when Save is expected to refuse.
        d.Save(d.dir.File(c.chosen), c.refused ? std::optional(ui::MsgResult::Ok) : std::nullopt);

        EXPECT_EQ(test::ReadFile(d.dir.File("QVN.ini")), "[SYSTEM]\nQV=R713\n") << c.chosen;
        if (c.refused) {
            EXPECT_EQ(d.ctx.script.Messages(), Strings{"ローダー初期ファイルを更新することはできません"}) << c.chosen;
            EXPECT_EQ(d.ctx.script.Shown().back().style.icon, ui::MsgIcon::None);
        } else {
            EXPECT_EQ(test::IniValue(d.dir.File(c.chosen), "RANGE", "SPAN_Data"), "5");
        }
        // The pages went through their stores all the same.
        EXPECT_EQ(d.Windows(), (Strings{"Form9", "Form11"})) << c.chosen;
        EXPECT_TRUE(d.ctx.script.Unexpected().empty());
    }
}

TEST(SaveCommand, FileThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    for (const char* chosen : {"missing/x.ini", "folder.ini"}) {
        Desk d;
        fs::create_directory(d.dir.Path() / "folder.ini");
        // shown[0] is the Save dialog; shown[1] is the error that carries the system's text.
        d.Save(d.dir.File(chosen), ui::MsgResult::Ok);
        const auto& shown = d.ctx.script.Shown();
        ASSERT_EQ(shown.size(), 2u) << chosen;
        EXPECT_EQ(shown[1].text, std::string(chosen) == "folder.ini" ? "Is a directory" : "No such file or directory");
        EXPECT_EQ(shown[1].style.icon, ui::MsgIcon::Critical);
        EXPECT_EQ(shown[1].style.title, "Quorvane2");
        // Only the folder itself: no temporary or partial file.
        EXPECT_EQ(std::distance(fs::directory_iterator(d.dir.Path()), {}), 1) << chosen;
    }
}

TEST(OpenCommand, LoadsTheStoresAndLinkSettingsButNotTheInstallation)
{
    Desk d;
    // Builds a saved file from typed page values and a station of "00".
    d.TypeIntoPages("60.5", "12");
    d.ctx.link.state.gStationNo = "00";
    d.ctx.gTotalStore.TotalRateData = "7";
    const std::string file = d.dir.File("saved.ini");
    d.Save(file);
    ASSERT_TRUE(d.ctx.script.Unexpected().empty());

    // Someone changes everything; then the saved file comes back.
    d.ctx.gProcessStore.OuterDiameterData = "1";
    d.ctx.gRangeStore.SpanData = "2";
    d.ctx.gTotalStore.TotalRateData = "3";
    d.ctx.link.state.gRetryNo = 5;
    d.ctx.link.state.gTransMethod = "RS485";
    d.TypeIntoPages("99", "99");
    // Installation keys are rewritten in the file so the checks can show Open ignores QV,
    // INI_FILENAME, LANG_FLAG and USER_INFO yet takes UNIT_FLAG.
    platform::IniWriteString(file, "SYSTEM", "QV", "R502");
    platform::IniWriteString(file, "SYSTEM", "INI_FILENAME", "Other.ini");
    platform::IniWriteString(file, "SYSTEM", "LANG_FLAG", "0");
    platform::IniWriteString(file, "SYSTEM", "USER_INFO", "Fixmode");
    platform::IniWriteString(file, "SYSTEM", "UNIT_FLAG", "1");
    // Cleared so pageLog shows only what Open did.
    pageLog.clear();
    d.Open(file);

    const ui::ShownDialog& shown = d.ctx.script.Shown().back();
    EXPECT_EQ(shown.kind, ui::DialogKind::Open);
    // Open requires an existing file and offers the last file saved.
    EXPECT_EQ(shown.file.flags, ui::kFileMustExist);
    EXPECT_EQ(shown.file.filter, "Initial value(*.ini)|*.ini");
    EXPECT_EQ(shown.file.fileName, file);
    EXPECT_TRUE(d.Windows().empty());
    // Form9 and Form11 were left loaded by the Save; now nothing is loaded to apply the file to.
    EXPECT_EQ(pageLog, (Strings{"Form9.Unload", "Form9.Taihi", "Form11.Unload", "Form11.Taihi", "Form2.Unload",
                                "Form2.Taihi"}));

    EXPECT_EQ(d.ctx.gProcessStore.OuterDiameterData, "60.5");
    EXPECT_EQ(d.ctx.gRangeStore.SpanData, "12");
    EXPECT_EQ(d.ctx.gTotalStore.TotalRateData, "7");
    // Retries 3 and RS232C are what the file held, replacing the 5 and RS485 set after saving.
    EXPECT_EQ(d.ctx.link.state.gRetryNo, 3);
    EXPECT_EQ(d.ctx.link.state.gTransMethod, "RS232C");
    EXPECT_EQ(d.ctx.app.gUnitFlag, 1);
    // Panel 3 follows the UNIT_FLAG of 1 loaded from the file.
    EXPECT_EQ(d.main.StatusBar1.PanelText(3), "ENGLISH");
    EXPECT_EQ(d.ctx.app.gEdition, "R713");
    EXPECT_EQ(d.ctx.app.gIniPath, d.dir.File("QVN.ini"));
    EXPECT_EQ(d.ctx.app.gLangFlag, 1);
    EXPECT_EQ(d.ctx.app.gUserInfo, "Standard");

    // The pages show what was loaded when they are opened next.
    ASSERT_TRUE(d.main.Command1.UserClick());
    EXPECT_EQ(d.ctx.forms.IfLoaded<Form1>()->OUTER_DIAMETERText.Text(), "60.5");
    ASSERT_TRUE(d.main.Command2.UserClick());
    EXPECT_EQ(d.ctx.forms.IfLoaded<StorePage<2>>()->Value.Text(), "12");
    EXPECT_TRUE(d.ctx.script.Unexpected().empty());
}

TEST(OpenCommand, FileWithoutLinkSettingsLeavesTheOpenPortAsItIs)
{
    Desk d;
    d.ctx.link.state.gSpeed = "19200";
    d.ctx.link.state.gParity = "E";
    const std::string file = d.dir.File("pages only.ini");
    test::WriteFile(file, "[RANGE]\nSPAN_Data=4\n");
    // The file has no [COMM] section.
    d.Open(file);
    // The link fields are still read, and keys absent from the file give "0", "9600" and "O";
    // gCommSettings and the open port are left as they were.
    EXPECT_EQ(d.ctx.link.state.gPort, "0");
    EXPECT_EQ(d.ctx.link.state.gSpeed, "9600");
    EXPECT_EQ(d.ctx.link.state.gParity, "O");
    EXPECT_EQ(d.ctx.link.state.gCommSettings, "9600,O,8,1");  // not rebuilt
    EXPECT_TRUE(d.sim.port.PortOpen());
    EXPECT_EQ(d.sim.port.Settings(), "9600,O,8,1");
    EXPECT_EQ(d.ctx.gRangeStore.SpanData, "4");
    // The absent TOTAL key empties its store instead of keeping the old value.
    EXPECT_EQ(d.ctx.gTotalStore.TotalRateData, "");
}

TEST(OpenCommand, CancelledOrUnreadableFileChangesNothing)
{
    Desk d;
    d.ctx.link.state.gPort = "3";
    d.ctx.gRangeStore.SpanData = "8";
    d.ctx.script.CancelFile();
    EXPECT_TRUE(d.main.readparam.UserClick());
    // A cancelled Open leaves m_FileName empty.
    EXPECT_EQ(d.main.m_FileName, "");

    // Nothing but a regular settings file is read: a FIFO would hold the open until someone
    // wrote to it, a file of hundreds of megabytes would take minutes.
    fs::create_directory(d.dir.Path() / "folder.ini");
    ASSERT_EQ(::mkfifo(d.dir.File("fifo.ini").c_str(), 0600), 0);
    test::WriteFile(d.dir.File("huge.ini"), "[COMM]\nPORT=1\n");
    // 300 << 20 bytes is 300 MiB, far past the size limit, without writing that much data.
    fs::resize_file(d.dir.File("huge.ini"), std::uintmax_t{300} << 20);
    const std::pair<const char*, const char*> cases[] = {
        {"folder.ini", "Is a directory"},
        {"fifo.ini", "Not a regular file"},
        {"huge.ini", "File far too large to be one of this tool's files"},
    };
    for (const auto& [name, message] : cases) {
        d.ctx.script.AnswerFile(d.dir.File(name));
        // Each refused file shows one error message, answered here before the click.
        d.ctx.script.AnswerMessage(ui::MsgResult::Ok);
        EXPECT_TRUE(d.main.readparam.UserClick());
        EXPECT_EQ(d.ctx.script.Messages().back(), message);
        EXPECT_EQ(d.ctx.script.Shown().back().style.icon, ui::MsgIcon::Critical);
        EXPECT_EQ(d.ctx.link.state.gPort, "3") << name;
        EXPECT_EQ(d.ctx.gRangeStore.SpanData, "8") << name;
    }
}

TEST(OpenCommand, LoadedStoresReachThePagesThatAreStillLoaded)
{
    Desk d;
    // Get loads each page directly, so their loads ran with empty stores.
    auto& range = d.ctx.forms.Get<StorePage<2>>();
    auto& measure = d.ctx.forms.Get<StorePage<9>>();
    auto& transit = d.ctx.forms.Get<StorePage<11>>();
    d.ctx.gRangeStore.SpanData = "1";
    d.ctx.gMeasureStore.YScaleMax = "2";
    d.ctx.gTdeltaStore.SendCount = "3";
    // Pushes the stores into whichever pages are loaded.
    d.main.SetteiHannei_AllForms();
    EXPECT_EQ(range.Value.Text(), "1");
    EXPECT_EQ(measure.Value.Text(), "");  // the measurement page takes its scales itself
    EXPECT_EQ(transit.Value.Text(), "3");
}

// Prepares link, unit and measurement values and a tool file holding QV and LANG_FLAG; the
// shutdown tests check all of these in the rewritten file.
struct Shutdown : Desk {
    Shutdown()
    {
        ctx.link.state.gPort = "1";
        ctx.link.state.gCommSettings = "9600,O,8,1";
        ctx.link.state.gStationNo = "00";
        ctx.units.gRangeUnit = 8;
        ctx.units.gTotalUnit = 2;
        ctx.gMeasureStore.YScaleMax = "100";
        test::WriteFile(dir.File("QVN.ini"), "[SYSTEM]\nQV=R713\nLANG_FLAG=1\n");
        TypeIntoPages("88", "77");
    }
    // Presses Exit and answers the question, then the dialogs that follow as `more` queues.
    template <class More>
    void Close(ui::MsgResult answer, More more)
    {
        ctx.script.AnswerMessage(answer);
        more(ctx.script);
        EXPECT_TRUE(main.Command13.UserClick());
        EXPECT_TRUE(ctx.script.Unexpected().empty());
        EXPECT_EQ(ctx.script.PendingAnswers(), 0u);
    }
    void Close(ui::MsgResult answer)
    {
        Close(answer, [](ui::ScriptedDialogs&) {});
    }
};

// The existing [SYSTEM] keys stay first, and the remaining keys are appended from the Shutdown
// values, with unset measurement scales written empty. No page data such as SPAN_Data goes into
// the tool file.
constexpr const char* kRewrittenToolFile =
    "[SYSTEM]\nQV=R713\nLANG_FLAG=1\nUNIT_FLAG=0\nSYSTEM_LANG_FLAG=0\nUSER_INFO=Standard\nINI_FILENAME=QVN.ini\n"
    "[COMM]\nPORT=1\nSETTINGS=9600,O,8,1\nSPEED=9600\nPARITY=O\nSTOP_BIT=1\nTRANS_METHOD=RS232C\nSTATION_NO=00\n"
    "RETRY_NO=3\n[RANGE]\nRANGE_KIND_Data=0\nRANGE_UNIT_Data=8\nOPERATION_MODE_Data=0\n[TOTAL]\nTOTAL_UNIT_Data=2\n"
    "[MEASURE]\nY-SCALE MAX=100\nY-SCALE MIN=\nX-SCALE CYCLE=\nX-SCALE POINT=\n";

TEST(ShutdownOfTheTool, AnsweredNoRewritesTheToolSettingsFileAndEndsEverything)
{
    Shutdown s;
    // No skips the user file, so only the question is shown.
    s.Close(ui::MsgResult::No);
    const ui::ShownDialog& question = s.ctx.script.Shown().at(0);
    EXPECT_EQ(question.text, "Does it save the setting value of the loader?");
    EXPECT_EQ(question.style.buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(question.style.icon, ui::MsgIcon::Information);
    EXPECT_EQ(question.style.defaultButton, 2);
    EXPECT_EQ(s.ctx.script.Shown().size(), 1u);

    EXPECT_EQ(test::ReadFile(s.dir.File("QVN.ini")), kRewrittenToolFile);
    // Every form is unloaded, the port is closed with gPortOpen at 0, and gAppAlive drops to 0.
    EXPECT_TRUE(s.ctx.windows.LoadedForms().empty());
    EXPECT_FALSE(s.sim.port.PortOpen());
    EXPECT_EQ(s.ctx.link.state.gPortOpen, 0);
    EXPECT_EQ(s.ctx.app.gAppAlive, 0);
    // The pages kept their values as they unloaded.
    EXPECT_EQ(s.ctx.gProcessStore.OuterDiameterData, "88");
    EXPECT_EQ(s.ctx.gRangeStore.SpanData, "77");
}

TEST(ShutdownOfTheTool, AnsweredYesSavesTheUserSettingsFileUnlessCancelled)
{
    {
        Shutdown s;
        s.Close(ui::MsgResult::Yes, [](ui::ScriptedDialogs& script) { script.CancelFile(); });
        // Cancelling the Save dialog writes no user file, yet shutdown still rewrites QVN.ini and
        // ends.
        EXPECT_EQ(std::distance(fs::directory_iterator(s.dir.Path()), {}), 1);  // QVN.ini only
        EXPECT_EQ(test::ReadFile(s.dir.File("QVN.ini")), kRewrittenToolFile);
        EXPECT_EQ(s.ctx.app.gAppAlive, 0);
    }
    {
        Shutdown s;
        const std::string file = s.dir.File("end.ini");
        s.Close(ui::MsgResult::Yes, [&](ui::ScriptedDialogs& script) { script.AnswerFile(file); });
        // shown[0] is the question; shown[1] is the Save dialog.
        EXPECT_EQ(s.ctx.script.Shown().at(1).file.flags, ui::kCreatePrompt);
        EXPECT_EQ(test::IniValue(file, "PROCESS SETTING", "OUTER_DIAMETER_Data"), "88");
        EXPECT_EQ(test::IniValue(file, "RANGE", "SPAN_Data"), "77");
        EXPECT_EQ(test::IniValue(file, "COMM", "STATION_NO"), "00");
        EXPECT_EQ(test::ReadFile(s.dir.File("QVN.ini")), kRewrittenToolFile);
        EXPECT_TRUE(s.ctx.windows.LoadedForms().empty());
        EXPECT_EQ(s.ctx.app.gAppAlive, 0);
    }
    {
        Shutdown s;  // the tool settings file chosen: refused, and rewritten as always
        s.Close(ui::MsgResult::Yes, [&](ui::ScriptedDialogs& script) {
            script.AnswerFile(s.dir.File("QVN.ini"));
            script.AnswerMessage(ui::MsgResult::Ok);
        });
        EXPECT_EQ(s.ctx.script.Messages().back(), "The loader early stage file can not be updated");
        EXPECT_EQ(test::ReadFile(s.dir.File("QVN.ini")), kRewrittenToolFile);
        EXPECT_EQ(s.ctx.app.gAppAlive, 0);
    }
}

TEST(ShutdownOfTheTool, RefusedWithoutAQuestionWhileATransactionRuns)
{
    Shutdown s;
    Form1& process = *s.ctx.forms.IfLoaded<Form1>();
    // Disabling the process page with 0 stands for a running transaction; the call with -1 at the
    // end undoes it.
    Form_Enable(s.ctx, process, 0);
    // Exit, the close box and a direct Unload all refuse, and none of them asks the question.
    EXPECT_FALSE(s.main.Command13.UserClick());
    EXPECT_FALSE(s.main.UserClose());
    EXPECT_FALSE(s.main.Unload());
    EXPECT_TRUE(s.ctx.script.Shown().empty());
    EXPECT_EQ(s.ctx.forms.IfLoaded<MDIForm1>(), &s.main);
    EXPECT_EQ(s.ctx.app.gAppAlive, -1);
    EXPECT_TRUE(s.sim.port.PortOpen());
    Form_Enable(s.ctx, process, -1);
}

}  // namespace
}  // namespace qv
