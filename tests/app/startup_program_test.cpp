// The start-up as the program runs it: in real time over a pseudo-terminal, the built program
// started twice, and pictures of the start-up windows.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <filesystem>
#include <optional>

#include "app_rig.h"
#include "shell/about_box.h"
#include "shell/main_window.h"
#include "shell/service_chooser.h"
#include "shell/splash.h"

namespace qv {
namespace {

TEST(StartupProgram, ReadsTheSimulatedConverterInRealTime)
{
    // The settings file's units differ from the converter's, which the start-up reads.
    test::ProgramOnConvsim program;
    program.WriteIni(std::string("[SYSTEM]\nQV=R924\nLANG_FLAG=1\nUNIT_FLAG=1\nSYSTEM_LANG_FLAG=3\n") +
                     test::kConvsimComm + "[RANGE]\nRANGE_UNIT_Data=5\n");
    Context& ctx = program.ctx;
    ASSERT_NE(program.StartShown(), nullptr);
    EXPECT_TRUE(ctx.script.Shown().empty());
    MDIForm1& main = ctx.forms.Get<MDIForm1>();
    EXPECT_EQ(main.StatusBar1.PanelText(2), "ENGLISH");
    EXPECT_EQ(main.StatusBar1.PanelText(3), "METRIC");
    EXPECT_EQ(ctx.units.gRangeUnit, 8);
    EXPECT_EQ(ctx.units.gTotalUnit, 2);
    EXPECT_EQ(ctx.link.state.gCommSettings, "19200,E,8,1");
    EXPECT_TRUE(test::SavePicture(program.renderer, main, "startup_main_window.png"));
}

// The start-up windows in virtual time, drawn in both languages: the splash while it reads
// the converter or pauses, the chooser, the About box.
TEST(StartupProgram, PicturesOfTheSplashTheChooserAndTheAboutBox)
{
    struct Case {
        const char* ini;
        std::uint32_t splashAt;  // ms after the start
        const char* progress;
        const char* suffix;
    };
    const Case cases[] = {
        {"[SYSTEM]\nQV=R713\nLANG_FLAG=1\nUSER_INFO=Fixmode\n[COMM]\nPORT=1\n", 1200, "Loader Running...", "en"},
        {"[SYSTEM]\nQV=R502\nUSER_INFO=Fixmode\n[COMM]\nPORT=1\n", 650, "Get Unit && Language...", "ja"},
    };
    for (const Case& c : cases) {
        test::StartupRig rig;
        rig.WriteIni(c.ini);
        Context& ctx = rig.ctx;
        qt::Renderer renderer(ctx.windows);
        const auto shot = [&](const ui::Form& form, const std::string& name) {
            EXPECT_TRUE(test::SavePicture(renderer, form, name + "_" + c.suffix + ".png"));
        };
        ASSERT_TRUE(rig.Start());
        rig.At(600, [&] {
            frmMssg* chooser = ctx.forms.IfLoaded<frmMssg>();
            ASSERT_NE(chooser, nullptr);
            shot(*chooser, "service_chooser");
            EXPECT_TRUE(chooser->cmdLoader.UserClick());
        });
        rig.At(c.splashAt, [&] {
            SplashForm* splash = EditionSplash(ctx);
            ASSERT_NE(splash, nullptr);
            EXPECT_EQ(splash->lblWarning.Caption(), c.progress);
            shot(*splash, "splash");
        });
        rig.loop.Advance(3000);
        ASSERT_TRUE(ctx.forms.Get<MDIForm1>().Visible()) << c.suffix;

        ASSERT_TRUE(ctx.forms.Get<MDIForm1>().versionInfo.UserClick());
        shot(ctx.forms.Get<frmAbout>(), "about_box");
    }
}

// The built program, copied with a settings file of its own into a fresh folder, started with
// a runtime folder and a temporary folder of its own.
class TwoStarts : public ::testing::Test {
protected:
    TwoStarts()
    {
        const QString exe = QString::fromStdString(dir.File("quorvane2"));
        EXPECT_TRUE(QFile::copy(QV_APP_PATH, exe));
        // No converter: the first instance waits at the message that says so.
        test::WriteFile(dir.File("QVN.ini"), "[SYSTEM]\nQV=R502\nLANG_FLAG=1\n[COMM]\nPORT=0\n");
        QDir().mkpath(temp);
        for (QProcess* p : {&first, &second}) p->setProgram(exe);
    }
    ~TwoStarts() override
    {
        for (QProcess* p : {&first, &second}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->kill();
            p->waitForFinished(5000);
        }
    }

    // A runtime folder with the given permissions, or none at all.
    void UseRuntimeFolder(std::optional<QFile::Permissions> permissions)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TMPDIR", temp);
        env.remove("XDG_RUNTIME_DIR");
        if (permissions) {
            QDir().mkpath(runtime);
            QFile::setPermissions(runtime, *permissions);
            env.insert("XDG_RUNTIME_DIR", runtime);
        }
        for (QProcess* p : {&first, &second}) p->setProcessEnvironment(env);
    }

    // Starts the first instance and waits until it holds the lock file `lockFile`.
    void StartFirst(const QString& lockFile)
    {
        first.start();
        ASSERT_TRUE(first.waitForStarted(10000));
        for (int i = 0; i < 200 && !QFile::exists(lockFile); ++i) QThread::msleep(50);
        ASSERT_TRUE(QFile::exists(lockFile)) << lockFile.toStdString();
    }

    test::TempDir dir;
    const QString runtime = QString::fromStdString(dir.File("run"));
    const QString temp = QString::fromStdString(dir.File("tmp"));
    // The folder of the user's own in the temporary folder.
    const QString ownFolder = temp + "/quorvane2-" + QString::number(::geteuid());
    static constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QProcess first, second;
};

TEST_F(TwoStarts, TheSecondEndsAtOnceSayingWhyAndTheFirstRunsOn)
{
    UseRuntimeFolder(kOwnerOnly);
    StartFirst(runtime + "/quorvane2.lock");

    second.start();
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("quorvane2: not started: another instance is running"));
    EXPECT_EQ(first.state(), QProcess::Running);

    // Once the first has ended, the tool starts again.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(5000));
    second.start();
    EXPECT_FALSE(second.waitForFinished(2000));
    EXPECT_EQ(second.state(), QProcess::Running);
}

// Without a runtime folder private to the user, the lock goes into a folder of the user's own,
// made private, never into the temporary folder that every user shares.
TEST_F(TwoStarts, WithoutAPrivateRuntimeFolderTheLockIsInAFolderOfTheUsersOwn)
{
    const std::optional<QFile::Permissions> runtimes[] = {std::nullopt, kOwnerOnly | QFile::ReadOther | QFile::ExeOther};
    for (const auto& permissions : runtimes) {
        UseRuntimeFolder(permissions);
        StartFirst(ownFolder + "/quorvane2.lock");
        EXPECT_EQ(std::filesystem::status(ownFolder.toStdString()).permissions(), std::filesystem::perms::owner_all);
        EXPECT_FALSE(QFile::exists(temp + "/quorvane2.lock"));
        second.start();
        ASSERT_TRUE(second.waitForFinished(10000));
        first.kill();
        ASSERT_TRUE(first.waitForFinished(5000));
        QFile::remove(ownFolder + "/quorvane2.lock");  // left by the killed instance
    }
}

// A folder others can write to is not used: the tool runs without the check and says why.
TEST_F(TwoStarts, AFolderOthersCanReachHoldsNoLock)
{
    UseRuntimeFolder(std::nullopt);
    QDir().mkpath(ownFolder);
    QFile::setPermissions(ownFolder, kOwnerOnly | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    second.start();
    const QString why = "quorvane2: starting without the check for another running instance: the folder " + ownFolder +
                        " cannot hold its lock: other users have access to it";
    QString said;
    for (int i = 0; i < 100 && !said.contains(why); ++i) {
        second.waitForFinished(50);
        said += QString::fromUtf8(second.readAllStandardError());
    }
    EXPECT_TRUE(said.contains(why)) << said.toStdString();
    EXPECT_EQ(second.state(), QProcess::Running);
    EXPECT_FALSE(QFile::exists(ownFolder + "/quorvane2.lock"));
}

}  // namespace
}  // namespace qv
