/*
 * Tests ReadIniFile, ReadIniUnitScale, WriteIniFile and WriteIniUnitScale against a real file in a
 * fresh temporary folder, which is also set as the executable folder. The read tests cover
 * defaults, which keys fall back and which are taken as written, and how numbers are rounded and
 * range-checked. They also cover the rule that a bad value makes a read return false without
 * stopping it. The write tests compare the written file byte for byte, including a merge into an
 * existing file, and then read it back. Other tests cover the skipLang argument and a second read
 * of the file that INI_FILENAME names.
 */
#include "settings/tool_ini.h"

#include <gtest/gtest.h>

#include <string>

#include "sim_context.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// A tool in a temporary folder with its settings file QVN.ini there.
struct Tool {
    // Declared first, because ini below is built from dir in its initializer and members are set
    // up in declaration order.
    TempDir dir;
    sim::SimContext sim;
    // A reference into sim, so sim must be declared before it; tests preset values through it
    // before a read.
    Context& ctx = sim.ctx;
    // The path every read and write here uses, built by joining a name onto the temporary folder,
    // so it can be compared with other dir.File names.
    std::string ini = dir.File("QVN.ini");

    // Makes the temporary folder the executable folder, where INI_FILENAME names are resolved, so
    // expected paths such as dir.File("Other.ini") match.
    Tool() { ctx.exeFolder = dir.Path().string(); }

    // skipLang is passed through; with 1, LANG_FLAG, USER_INFO, QV and INI_FILENAME are left as
    // they were.
    bool Read(const std::string& content, int skipLang = 0)
    {
        WriteFile(ini, content);
        // Returns the read's own result, which the tests use to see whether some value was
        // rejected.
        return ReadIniFile(ctx, ini, skipLang);
    }
};

TEST(ToolIni, NoFileGivesEveryDefault)
{
    Tool t;
    // No file exists, yet both reads report true; each field checked takes its default and
    // gIniPath still gets a path.
    EXPECT_TRUE(ReadIniFile(t.ctx, t.ini, 0));
    EXPECT_TRUE(ReadIniUnitScale(t.ctx, t.ini));
    const Context& c = t.ctx;
    EXPECT_EQ(c.link.state.gPort, "0");
    EXPECT_EQ(c.link.state.gSpeed, "9600");
    EXPECT_EQ(c.link.state.gParity, "O");
    EXPECT_EQ(c.link.state.gStopBit, "1");
    EXPECT_EQ(c.link.state.gTransMethod, "RS232C");
    EXPECT_EQ(c.link.state.gStationNo, "00");
    EXPECT_EQ(c.link.state.gRetryNo, 3);
    EXPECT_EQ(c.app.gUnitFlag, 0);
    EXPECT_EQ(c.app.gConvLang, 0);
    EXPECT_EQ(c.app.gLangFlag, 0);
    EXPECT_EQ(c.app.gUserInfo, "Standard");
    EXPECT_EQ(c.app.gEdition, "");
    EXPECT_EQ(c.app.gIniPath, t.ini);
    EXPECT_EQ(c.monitor.gMeasureDir, "c:\\");
    EXPECT_EQ(c.monitor.gPvDir, "c:\\");
    EXPECT_EQ(c.verification.gVerDefDir, "c:\\");
    EXPECT_EQ(c.verification.gVerDefFileXls, "Verification.xls");
    EXPECT_EQ(c.verification.gVerDefVerNo, 0);
    EXPECT_EQ(c.verification.gVerLogoFlg, 0);
    EXPECT_EQ(c.units.gRangeKind, 0);
    EXPECT_EQ(c.units.gRangeUnit, 0);
    EXPECT_EQ(c.units.gOpMode, 0);
    EXPECT_EQ(c.units.gTotalUnit, 0);
    EXPECT_EQ(c.gMeasureStore.YScaleMax, "");
    EXPECT_EQ(c.gMeasureStore.XScalePoint, "");
    // Reading a missing file does not create it.
    EXPECT_FALSE(std::filesystem::exists(t.ini));
}

TEST(ToolIni, EmptyKeysTakeTheirEmptyValues)
{
    Tool t;
    // Preset to 1 so the check below shows that an empty LANG_FLAG resets it to 0 rather than
    // keeping it.
    t.ctx.app.gLangFlag = 1;
    EXPECT_TRUE(t.Read(
        "[COMM]\nPORT=\nSPEED=\nPARITY=\nSTOP_BIT=\nTRANS_METHOD=\nSTATION_NO=\nRETRY_NO=\n"
        "[SYSTEM]\nUNIT_FLAG=\nSYSTEM_LANG_FLAG=\nLANG_FLAG=\nUSER_INFO=\nQV=\nINI_FILENAME=\n"
        "[CSVDIR]\nMEASURE_DIR=\nPV_DIR=\n"
        "[VERIFICATION]\nDEF_DIR=\nDEF_FILE_XLS=\nDEF_VER_NO=\nLOGO_FLG=\n"));
    const Context& c = t.ctx;
    // Empty keys do not all behave alike: an empty PORT gives "00", unlike the "0" of an absent
    // key, while the other empty COMM texts fall back to their defaults and RETRY_NO to 3.
    EXPECT_EQ(c.link.state.gPort, "00");
    EXPECT_EQ(c.link.state.gSpeed, "9600");
    EXPECT_EQ(c.link.state.gParity, "O");
    EXPECT_EQ(c.link.state.gStopBit, "1");
    EXPECT_EQ(c.link.state.gTransMethod, "RS232C");
    EXPECT_EQ(c.link.state.gStationNo, "00");
    EXPECT_EQ(c.link.state.gRetryNo, 3);
    EXPECT_EQ(c.app.gLangFlag, 0);
    EXPECT_EQ(c.app.gUserInfo, "Standard");
    EXPECT_EQ(c.app.gIniPath, t.ini);
    // An empty MEASURE_DIR falls back to its default, but the VERIFICATION texts are taken empty,
    // and an empty DEF_FILE_XLS gets no extension.
    EXPECT_EQ(c.monitor.gMeasureDir, "c:\\");
    EXPECT_EQ(c.verification.gVerDefDir, "");
    EXPECT_EQ(c.verification.gVerDefFileXls, "");
    EXPECT_EQ(c.verification.gVerDefVerNo, 0);
}

TEST(ToolIni, ValuesAreTakenAsRead)
{
    Tool t;
    EXPECT_TRUE(t.Read(
        "[COMM]\nPORT=03\nSPEED=38400\nPARITY=N\nSTOP_BIT=2\nTRANS_METHOD=RS485\nSTATION_NO=07\nRETRY_NO=5\n"
        "[SYSTEM]\nUNIT_FLAG=1\nSYSTEM_LANG_FLAG=4\nLANG_FLAG=1\nUSER_INFO=Fixmode\nQV=R713\n"
        "[CSVDIR]\nMEASURE_DIR=/data/m\nPV_DIR=/data/p\n"
        "[VERIFICATION]\nDEF_DIR=/data/v\nDEF_FILE_XLS=Report\nDEF_VER_NO= 2.5 \nLOGO_FLG=3.5\n"));
    const Context& c = t.ctx;
    // PORT is stored as the text of its number, so "03" becomes "3", while STATION_NO "07" keeps
    // its leading zero.
    EXPECT_EQ(c.link.state.gPort, "3");
    EXPECT_EQ(c.link.state.gSpeed, "38400");
    EXPECT_EQ(c.link.state.gParity, "N");
    EXPECT_EQ(c.link.state.gStopBit, "2");
    EXPECT_EQ(c.link.state.gTransMethod, "RS485");
    EXPECT_EQ(c.link.state.gStationNo, "07");
    EXPECT_EQ(c.link.state.gRetryNo, 5);
    EXPECT_EQ(c.app.gUnitFlag, 1);
    // SYSTEM_LANG_FLAG fills gConvLang and QV fills gEdition.
    EXPECT_EQ(c.app.gConvLang, 4);
    EXPECT_EQ(c.app.gLangFlag, 1);
    EXPECT_EQ(c.app.gUserInfo, "Fixmode");
    EXPECT_EQ(c.app.gEdition, "R713");
    EXPECT_EQ(c.monitor.gMeasureDir, "/data/m");
    EXPECT_EQ(c.monitor.gPvDir, "/data/p");
    EXPECT_EQ(c.verification.gVerDefDir, "/data/v");
    // DEF_FILE_XLS is given the ".xls" extension.
    EXPECT_EQ(c.verification.gVerDefFileXls, "Report.xls");
    EXPECT_EQ(c.verification.gVerDefVerNo, 2);  // halves go to the even neighbour
    // 3.5 goes up to the even 4 by the same rule, and the spaces around " 2.5 " are accepted.
    EXPECT_EQ(c.verification.gVerLogoFlg, 4);
}

TEST(ToolIni, PortRule)
{
    struct Case { const char* line; const char* port; bool ok; };
    // 2.5 rounds to the even 2, an empty PORT gives "00", and a missing PORT line gives the
    // default "0" even over the preset.
    const Case cases[] = {
        {"PORT=03", "3", true},    {"PORT=00", "0", true},     {"PORT=10", "10", true},
        {"PORT=5", "5", true},     {"PORT=-1", "-1", true},    {"PORT=2.5", "2", true},
        {"PORT=6", "9", true},     {"PORT=7", "9", true},      {"PORT=COM3", "9", true},
        {"PORT=\xE2\x91\xA0", "9", true},
        {"PORT=", "00", true},     {"", "0", true},
        {"PORT=1x", "0", false},   {"PORT=40000", "0", false}, {"PORT=-", "0", false},
    };
    for (const Case& c : cases) {
        Tool t;
        // The preset 9 shows which values keep the earlier port: 6, 7, COM3 and the escaped
        // non-ASCII text leave 9 and the read succeeds, while 1x, 40000 and a lone minus give 0
        // and fail the read.
        t.ctx.link.state.gPort = "9";
        // An empty case line leaves [COMM] without a PORT key.
        EXPECT_EQ(t.Read(std::string("[COMM]\n") + c.line + "\n"), c.ok) << c.line;
        EXPECT_EQ(t.ctx.link.state.gPort, c.port) << c.line;
    }
}

TEST(ToolIni, UserInfoIsFixmodeOnlyWhenWrittenExactly)
{
    struct Case { const char* line; const char* user; };
    for (const Case c : {Case{"USER_INFO=Fixmode", "Fixmode"}, Case{"USER_INFO=Standard", "Standard"},
                         Case{"USER_INFO=standard", "Standard"}, Case{"USER_INFO=FIXMODE", "Standard"},
                         Case{"USER_INFO=Service", "Standard"}, Case{"", "Standard"}}) {
        Tool t;
        // The return value is not checked here; only the exact, case-sensitive Fixmode is kept,
        // and any other text or a missing key gives Standard.
        t.Read(std::string("[SYSTEM]\n") + c.line + "\n");
        EXPECT_EQ(t.ctx.app.gUserInfo, c.user) << c.line;
    }
}

TEST(ToolIni, IniFileNameMustBeABareNameInTheExecutablesFolder)
{
    struct Case { const char* value; const char* name; };
    // Only bare names are accepted; a separator of either kind, a dot entry, an absolute path, a
    // drive prefix, a control character or an empty value each fall back to QVN.ini beside the
    // program.
    const Case cases[] = {
        {"Other.ini", "Other.ini"}, {"my settings.ini", "my settings.ini"},
        {"sub\\x.ini", "QVN.ini"},  {"sub/x.ini", "QVN.ini"},   {"../x.ini", "QVN.ini"},
        {"..", "QVN.ini"},          {".", "QVN.ini"},           {"/etc/x.ini", "QVN.ini"},
        {"c:x.ini", "QVN.ini"},     {"a\x01.ini", "QVN.ini"},   {"", "QVN.ini"},
    };
    for (const Case& c : cases) {
        Tool t;
        // A rejected name does not make the read fail.
        EXPECT_TRUE(t.Read(std::string("[SYSTEM]\nINI_FILENAME=") + c.value + "\n")) << c.value;
        EXPECT_EQ(t.ctx.app.gIniPath, t.dir.File(c.name)) << c.value;
    }
}

TEST(ToolIni, ARetryCountOutsideWhatTheDialogOffersTakesTheDefault)
{
    // Each of -1, 6 and 30000 fails the read and resets the count to 3, while 0 below and 5 in
    // ValuesAreTakenAsRead are accepted.
    for (const char* retries : {"-1", "6", "30000"}) {
        Tool t;
        EXPECT_FALSE(t.Read(std::string("[COMM]\nRETRY_NO=") + retries + "\n")) << retries;
        EXPECT_EQ(t.ctx.link.state.gRetryNo, 3) << retries;
    }
    Tool t;
    EXPECT_TRUE(t.Read("[COMM]\nRETRY_NO=0\n"));
    EXPECT_EQ(t.ctx.link.state.gRetryNo, 0);
}

TEST(ToolIni, UnconvertibleValueTakesItsDefaultAndTheReadGoesOn)
{
    Tool t;
    // Preset to 2 so the 0 expected later is shown to come from the read.
    t.ctx.app.gConvLang = 2;
    // The early keys all fail, yet QV, INI_FILENAME and the last key DEF_FILE_XLS are still
    // applied: a failure makes the read return false but does not stop it.
    EXPECT_FALSE(t.Read(
        "[COMM]\nPORT=1x\nRETRY_NO=40000\n"
        "[SYSTEM]\nUNIT_FLAG=-40000\nSYSTEM_LANG_FLAG=abc\nQV=R502\nINI_FILENAME=Other.ini\n"
        "[VERIFICATION]\nDEF_VER_NO=two\nLOGO_FLG=32767.5\nDEF_FILE_XLS=Last\n"));
    const Context& c = t.ctx;
    EXPECT_EQ(c.link.state.gPort, "0");
    EXPECT_EQ(c.link.state.gRetryNo, 3);
    EXPECT_EQ(c.app.gUnitFlag, 0);
    EXPECT_EQ(c.app.gConvLang, 0);  // the integer read of a text without digits
    EXPECT_EQ(c.app.gEdition, "R502");
    EXPECT_EQ(c.app.gIniPath, t.dir.File("Other.ini"));
    EXPECT_EQ(c.verification.gVerDefVerNo, 0);
    // 32767.5 would round to the even 32768, and the expected 0 shows it fails like the other bad
    // values.
    EXPECT_EQ(c.verification.gVerLogoFlg, 0);
    EXPECT_EQ(c.verification.gVerDefFileXls, "Last.xls");
}

TEST(ToolIni, UserSettingsFileLeavesTheInstallationAlone)
{
    Tool t;
    t.ctx.app.gLangFlag = 1;
    t.ctx.app.gUserInfo = "Standard";
    t.ctx.app.gEdition = "R924";
    t.ctx.app.gIniPath = t.dir.File("Site.ini");
    // With skipLang 1 the four skipped keys keep their preset values, while UNIT_FLAG is still
    // read.
    EXPECT_TRUE(t.Read("[SYSTEM]\nLANG_FLAG=0\nUSER_INFO=Fixmode\nUNIT_FLAG=1\nQV=R502\nINI_FILENAME=Other.ini\n", 1));
    EXPECT_EQ(t.ctx.app.gLangFlag, 1);
    EXPECT_EQ(t.ctx.app.gUserInfo, "Standard");
    EXPECT_EQ(t.ctx.app.gUnitFlag, 1);
    EXPECT_EQ(t.ctx.app.gEdition, "R924");
    EXPECT_EQ(t.ctx.app.gIniPath, t.dir.File("Site.ini"));
    EXPECT_TRUE(t.Read("[SYSTEM]\nUNIT_FLAG=0\n", 1));  // and so does a file without them
    EXPECT_EQ(t.ctx.app.gEdition, "R924");
    EXPECT_EQ(t.ctx.app.gIniPath, t.dir.File("Site.ini"));

    // The skip also holds the other way: a Standard in the file does not replace a preset Fixmode.
    t.ctx.app.gUserInfo = "Fixmode";
    EXPECT_TRUE(t.Read("[SYSTEM]\nUSER_INFO=Standard\n", 1));
    EXPECT_EQ(t.ctx.app.gUserInfo, "Fixmode");
}

TEST(ToolIni, SecondPassReplacesEveryValueOfTheFirst)
{
    Tool t;
    // Other.ini sets only QV, UNIT_FLAG and RANGE_UNIT_Data, so every other value after the second
    // pass must come from defaults, not from the first file.
    WriteFile(t.dir.File("Other.ini"), "[SYSTEM]\nQV=R924\nUNIT_FLAG=1\n[RANGE]\nRANGE_UNIT_Data=8\n");
    t.Read("[SYSTEM]\nQV=R502\nINI_FILENAME=Other.ini\nLANG_FLAG=1\n[COMM]\nPORT=3\nSPEED=19200\n"
           "[RANGE]\nRANGE_KIND_Data=1\n[MEASURE]\nY-SCALE MAX=50\n");
    // The first file's RANGE_KIND_Data and Y-SCALE MAX are read here too, so the second pass is
    // shown to reset them.
    ReadIniUnitScale(t.ctx, t.ctx.app.gIniPath);
    EXPECT_EQ(t.ctx.app.gIniPath, t.dir.File("Other.ini"));

    // Copied, because the read below rewrites gIniPath.
    const std::string second = t.ctx.app.gIniPath;
    EXPECT_TRUE(ReadIniFile(t.ctx, second, 0));
    EXPECT_TRUE(ReadIniUnitScale(t.ctx, second));
    EXPECT_EQ(t.ctx.app.gEdition, "R924");
    EXPECT_EQ(t.ctx.app.gUnitFlag, 1);
    EXPECT_EQ(t.ctx.app.gLangFlag, 0);
    EXPECT_EQ(t.ctx.link.state.gPort, "0");
    EXPECT_EQ(t.ctx.link.state.gSpeed, "9600");
    EXPECT_EQ(t.ctx.app.gIniPath, t.ini);  // Other.ini names no further file
    EXPECT_EQ(t.ctx.units.gRangeUnit, 8);
    EXPECT_EQ(t.ctx.units.gRangeKind, 0);
    EXPECT_EQ(t.ctx.gMeasureStore.YScaleMax, "");
}

TEST(ToolIni, WriteIniFileOnANewFile)
{
    Tool t;
    CommLink& l = t.ctx.link.state;
    l.gPort = "3";
    l.gCommSettings = "19200,E,8,1";
    l.gSpeed = "19200";
    l.gParity = "E";
    l.gStopBit = "1";
    l.gTransMethod = "RS485";
    l.gStationNo = "12";
    l.gRetryNo = 5;
    t.ctx.app.gUnitFlag = 1;
    t.ctx.app.gConvLang = -1;
    t.ctx.app.gUserInfo = "Fixmode";
    t.ctx.app.gLangFlag = 1;
    t.ctx.app.gEdition = "R502";
    t.ctx.app.gIniPath = t.dir.File("Other.ini");
    const auto user = t.dir.File("user.ini");
    // The file is created with [SYSTEM] before [COMM], without LANG_FLAG or QV, and INI_FILENAME
    // holds only the file name of gIniPath.
    ASSERT_TRUE(WriteIniFile(t.ctx, user));
    EXPECT_EQ(ReadFile(user),
              "[SYSTEM]\nUNIT_FLAG=1\nSYSTEM_LANG_FLAG=-1\nUSER_INFO=Fixmode\nINI_FILENAME=Other.ini\n"
              "[COMM]\nPORT=3\nSETTINGS=19200,E,8,1\nSPEED=19200\nPARITY=E\nSTOP_BIT=1\nTRANS_METHOD=RS485\n"
              "STATION_NO=12\nRETRY_NO=5\n");

    // Read back, the values are the same; INI_FILENAME names Other.ini beside the program.
    Tool u;
    // Preset to 9 so the expected 3 shows PORT was really read.
    u.ctx.link.state.gPort = "9";
    // The text is copied into u's own folder, so INI_FILENAME resolves beside u's program.
    WriteFile(u.ini, ReadFile(user));
    ReadIniFile(u.ctx, u.ini, 0);
    EXPECT_EQ(u.ctx.link.state.gPort, "3");
    EXPECT_EQ(u.ctx.link.state.gStationNo, "12");
    EXPECT_EQ(u.ctx.link.state.gRetryNo, 5);
    EXPECT_EQ(u.ctx.app.gConvLang, -1);
    EXPECT_EQ(u.ctx.app.gUserInfo, "Fixmode");
    EXPECT_EQ(u.ctx.app.gIniPath, u.dir.File("Other.ini"));
}

TEST(ToolIni, WriteIniFileKeepsTheRestOfTheToolSettingsFile)
{
    Tool t;
    const std::string before =
        "[SYSTEM]\r\nQV=R713\r\nLANG_FLAG=1\r\nUNIT_FLAG=0\r\n[PORTS]\r\nCOM1=/dev/ttyUSB0\r\n"
        "[VERIFICATION]\r\nDEF_DIR=/srv\r\n";
    WriteFile(t.ini, before);
    t.ctx.app.gIniPath = t.ini;
    t.ctx.app.gUserInfo = "Standard";
    // The write keeps every existing line and CRLF ending, adds its missing [SYSTEM] keys at the
    // end of that section, and appends a whole [COMM] section after the last one.
    ASSERT_TRUE(WriteIniFile(t.ctx, t.ini));
    EXPECT_EQ(ReadFile(t.ini),
              "[SYSTEM]\r\nQV=R713\r\nLANG_FLAG=1\r\nUNIT_FLAG=0\r\nSYSTEM_LANG_FLAG=0\r\nUSER_INFO=Standard\r\n"
              "INI_FILENAME=QVN.ini\r\n[PORTS]\r\nCOM1=/dev/ttyUSB0\r\n[VERIFICATION]\r\nDEF_DIR=/srv\r\n"
              "[COMM]\r\nPORT=1\r\nSETTINGS=9600,O,8,1\r\nSPEED=9600\r\nPARITY=O\r\nSTOP_BIT=1\r\n"
              "TRANS_METHOD=RS232C\r\nSTATION_NO=00\r\nRETRY_NO=3\r\n");
}

TEST(ToolIni, UnitAndScaleKeysRoundTrip)
{
    Tool t;
    t.ctx.units.gRangeKind = 1;
    t.ctx.units.gRangeUnit = 17;
    t.ctx.units.gOpMode = 1;
    t.ctx.units.gTotalUnit = -3;
    // Brace order fills YScaleMax, YScaleMin, XScaleCycle and XScalePoint.
    t.ctx.gMeasureStore = {"120.5", "-5", "2", "300"};
    ASSERT_TRUE(WriteIniUnitScale(t.ctx, t.ini));
    EXPECT_EQ(ReadFile(t.ini),
              "[RANGE]\nRANGE_KIND_Data=1\nRANGE_UNIT_Data=17\nOPERATION_MODE_Data=1\n"
              "[TOTAL]\nTOTAL_UNIT_Data=-3\n"
              "[MEASURE]\nY-SCALE MAX=120.5\nY-SCALE MIN=-5\nX-SCALE CYCLE=2\nX-SCALE POINT=300\n");

    Tool u;
    // A fresh Tool reads it back, so each value checked comes from the file.
    WriteFile(u.ini, ReadFile(t.ini));
    EXPECT_TRUE(ReadIniUnitScale(u.ctx, u.ini));
    EXPECT_EQ(u.ctx.units.gRangeKind, 1);
    EXPECT_EQ(u.ctx.units.gRangeUnit, 17);
    EXPECT_EQ(u.ctx.units.gOpMode, 1);
    EXPECT_EQ(u.ctx.units.gTotalUnit, -3);
    EXPECT_EQ(u.ctx.gMeasureStore.YScaleMax, "120.5");
    EXPECT_EQ(u.ctx.gMeasureStore.YScaleMin, "-5");
    EXPECT_EQ(u.ctx.gMeasureStore.XScaleCycle, "2");
    EXPECT_EQ(u.ctx.gMeasureStore.XScalePoint, "300");
}

TEST(ToolIni, UnitKeysThatAreNotNumbersTakeZero)
{
    Tool t;
    t.ctx.units.gRangeUnit = 5;
    // Preset to 5 so the zeros below show the bad values were replaced, not left in place.
    t.ctx.units.gTotalUnit = 5;
    WriteFile(t.ini, "[RANGE]\nRANGE_KIND_Data=\nRANGE_UNIT_Data=m3/h\nOPERATION_MODE_Data= 1 \n"
                     "[TOTAL]\nTOTAL_UNIT_Data=99999\n[MEASURE]\nY-SCALE MAX=\n");
    // The empty kind, m3/h and 99999 each give 0 and make the read return false, while the spaces
    // around 1 are accepted and an empty Y-SCALE MAX stays empty.
    EXPECT_FALSE(ReadIniUnitScale(t.ctx, t.ini));
    EXPECT_EQ(t.ctx.units.gRangeKind, 0);
    EXPECT_EQ(t.ctx.units.gRangeUnit, 0);
    EXPECT_EQ(t.ctx.units.gOpMode, 1);
    EXPECT_EQ(t.ctx.units.gTotalUnit, 0);
    EXPECT_EQ(t.ctx.gMeasureStore.YScaleMax, "");
}

TEST(ToolIni, FailedWriteReportsFalse)
{
    Tool t;
    // The missing subfolder is not created, so both writes fail.
    EXPECT_FALSE(WriteIniFile(t.ctx, t.dir.File("missing/QVN.ini")));
    EXPECT_FALSE(WriteIniUnitScale(t.ctx, t.dir.File("missing/QVN.ini")));
}

}  // namespace
}  // namespace qv
