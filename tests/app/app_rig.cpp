/*
 * Builds the helpers the Qt program's tests share. A global gtest environment makes the one
 * QApplication before the first test, and pictures are written under the build's screenshots
 * folder and then read back. DrawnTool puts the chosen language into the context before any window
 * is drawn. The argument and settings-file builders return the text that convsim and the started
 * program read. ChooseDownload works only through the event loop: it polls for the chooser, queues
 * the engineer's work and then presses download.
 */
#include "app_rig.h"

#include <QApplication>
#include <QPixmap>
#include <QString>

#include "firmware/firmware_modules.h"
#include "resources/text_ids.h"
#include "screenshot.h"
#include "shell/service_chooser.h"

namespace qv::test {
namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Returns when an application already exists, as in the X server tests, because Qt allows
        // one application object per process.
        if (QCoreApplication::instance() != nullptr) return;
        // A platform that the caller set in the environment is kept; the offscreen one is only the
        // fallback.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // These are static because QApplication keeps references to argc and argv, which must
        // outlive it.
        static int argc = 1;
        static char name[] = "test_app";
        static char* argv[] = {name, nullptr};
        // The application is never deleted and lives until the test program exits.
        new QApplication(argc, argv);
    }
};

::testing::Environment* const kQtApplication = ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// build/screenshots/<file>.
QString ScreenshotPath(const std::string& file)
{
    return QString(QV_BUILD_DIR) + "/screenshots/" + QString::fromStdString(file);
}

}  // namespace

::testing::AssertionResult SavePicture(const qt::Renderer& renderer, const ui::Form& form, const std::string& file)
{
    const QString path = ScreenshotPath(file);
    if (!qt::SaveScreenshot(renderer, form, path)) return ::testing::AssertionFailure() << file << " was not saved";
    // A saved file that loads as a null QPixmap is not a readable picture, so it fails too.
    if (QPixmap(path).isNull()) return ::testing::AssertionFailure() << file << " is no picture";
    return ::testing::AssertionSuccess();
}

DrawnTool::DrawnTool(const Language& shownIn, const std::string& lineSettings,
                     std::initializer_list<std::uint8_t> stations)
    : language(shownIn), sim(lineSettings, stations)
{
    ctx.app.gLangFlag = language.flag;
    // The text offset follows the language, e.g. kEnglish's flag 1 gives 5000 and kJapanese's flag
    // 0 gives 0.
    ctx.app.gLangOffset = language.flag != 0 ? 5000 : 0;
    ctx.app.gFontName = ctx.Text(kFontNameText);
}

MDIForm1& DrawnTool::ShowMainWindow()
{
    MDIForm1& main = ctx.forms.Get<MDIForm1>();
    main.Localise();
    main.Show();
    return main;
}

::testing::AssertionResult DrawnTool::Picture(const ui::Form& form, const std::string& name) const
{
    return SavePicture(renderer, form, name + "_" + language.suffix + ".png");
}

std::vector<std::string> ConvsimArgs(const std::vector<std::string>& options)
{
    std::vector<std::string> args{"--baud", "19200", "--parity", "E"};
    args.insert(args.end(), options.begin(), options.end());
    return args;
}

std::vector<std::string> ConvsimFirmwareArgs(const std::string& ackForm, bool echo)
{
    std::vector<std::string> args{"--firmware", "--ack", ackForm, "--baud", "38400", "--parity", "N"};
    if (echo) args.push_back("--echo");
    return args;
}

std::string R713Ini(const Language& language, bool rs485)
{
    return "[SYSTEM]\nQV=R713\nLANG_FLAG=" + std::to_string(language.flag) + "\n" +
           (rs485 ? "[COMM]\nPORT=3\nSPEED=19200\nPARITY=E\nSTOP_BIT=1\nTRANS_METHOD=RS485\nSTATION_NO=01\n"
                  : kConvsimComm);
}

std::string ServiceIni(const std::string& firmwareDevice)
{
    return "[SYSTEM]\nQV=R502\nLANG_FLAG=1\nUSER_INFO=Fixmode\n[COMM]\nPORT=0\n[PORTS]\nCOM1=" + firmwareDevice + "\n";
}

ConvsimLine::ConvsimLine(const std::vector<std::string>& convsimArgs) : convsim(QV_CONVSIM_PATH, convsimArgs) {}

std::string WriteFirmwareModule(const TempDir& dir)
{
    const FirmwareModule& module = kFirmwareModules[0];
    std::string content(4096, '\0');
    // Each byte is i * 13 truncated to a char, so the bytes vary across the module (i = 20 gives
    // 260, stored as 4). The first kIdCodeLength bytes are then replaced by the identification
    // code.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 13);
    content.replace(0, kIdCodeLength, module.idCode);
    WriteFile(dir.File(std::string(module.baseName) + ".bin"), content);
    return content;
}

void ChooseDownload(Context& ctx, const std::function<void()>& useTheTool)
{
    // The chooser comes from the splash's timer, which waits for the choice: the choice, like
    // everything the engineer does after it, happens while the start-up waits.
    bool chose = false;
    const std::function<void()> choose = [&] {
        auto* chooser = ctx.forms.IfLoaded<frmMssg>();
        // Until the chooser is loaded and visible, this check is posted again every 50 ms.
        if (chooser == nullptr || !chooser->Visible()) return ctx.loop.Post(50, choose);
        // The engineer's work is queued before the click, because the click waits on the chooser,
        // which waits for the tool to close.
        ctx.loop.Post(0, useTheTool);
        chose = true;
        EXPECT_TRUE(chooser->cmdDown.UserClick());
    };
    ctx.loop.Post(0, choose);
    // Both conditions are needed: the choice was made, and every form, the tool's included, has
    // closed.
    platform::WaitUntil(ctx.loop, [&] { return chose && ctx.windows.LoadedForms().empty(); });
}

}  // namespace qv::test
