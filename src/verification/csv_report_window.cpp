#include "verification/csv_report_window.h"

#include <exception>

#include "context.h"
#include "resources/text_ids.h"
#include "settings/param_file.h"
#include "verification/report_choice.h"
#include "verification/report_paths.h"
#include "verification/report_windows.h"

namespace qv {
namespace {

// The language offset that selects the English texts; with any other offset the workbook headings
// are laid out the other way.
constexpr int kEnglishOffset = 5000;

constexpr ui::Color kRecordBoxColor = ui::Rgb(255, 255, 192);    // light yellow
constexpr ui::Color kWorkbookBoxColor = ui::Rgb(192, 255, 255);  // light cyan
constexpr int kLineWidth = 2;
// The workbook heading's second line reaches down to its box: its glyphs need more than one
// line's 255 twips (brackets' tails, the tops of kanji drawn lower).
constexpr int kHeadingLineHeight = 360;
constexpr std::uint32_t kPathMustExist = 2048;
constexpr std::uint32_t kRecordDialogFlags = ui::kHideReadOnly | kPathMustExist | ui::kFileMustExist;

// The two-line heading of a workbook box.
void CaptionWorkbookHeading(const Context& cx, ui::Label& first, ui::Label& second)
{
    // The workbooks are Office Open XML files.
    constexpr const char* kFileKind = "(Verification File (.xlsx))";
    const std::string heading = cx.Text(kWorkbookHeadingText);
    // In English the heading goes on the first line and the file kind on the second. Otherwise the
    // first line is empty and the second reads "<heading> (Verification File (.xlsx))".
    const bool english = cx.app.gLangOffset == kEnglishOffset;
    first.SetCaption(english ? heading : "");
    second.SetCaption(english ? kFileKind : heading + " " + kFileKind);
}

}  // namespace

frmVerificationCSV::frmVerificationCSV(Context& cx) : Form(cx.windows, "frmVerificationCSV"), cx_(cx)
{
    Layout();
    onLoad = [this] { Form_Load(); };
    // The handler never sets the flag, so unloading always proceeds; it enables the system page's
    // cmdVeri button again, which Form_Load disabled.
    onUnload = [this](bool&) { SetSystemPageButton(cx_, "cmdVeri", true); };
    // The array handlers receive the element's index, and for chkTitle and cmdFile that index is
    // the data kind used throughout.
    chkTitle.Bind(&ui::CheckBox::onClick, [this](int kind) { chkTitle_Click(kind); });
    cmdFile.Bind(&ui::CommandButton::onClick, [this](int kind) { cmdFile_Click(kind); });
    cmdFile_R.onClick = [this] { cmdFile_R_Click(); };
    cmdVeri_Folder.onClick = [this] {
        // An empty result from the picker leaves the current path as it was.
        if (const std::string path = SelectCsvReportWorkbook(cx_, txtOut_Veri.Text()); !path.empty())
            txtOut_Veri.SetText(path);
    };
    cmdVeri_File.onClick = [this] {
        if (const std::string path = SelectCsvReportWorkbook(cx_, txtVeri.Text()); !path.empty()) txtVeri.SetText(path);
    };
    cmdFileMake.Bind(&ui::CommandButton::onClick, [this](int index) { cmdFileMake_Click(index); });
}

void frmVerificationCSV::Layout()
{
    SetStyle({.border = ui::BorderStyle::FixedSingle, .minButton = false, .maxButton = false});
    // Outer size is client size plus the frame: a 7545 x 7065 client area gives a 7665 x 7530
    // window.
    Move(0, 0, 7545 + ui::kFrameWidth, 7065 + ui::kFrameHeight);
    SSTab1.Move(0, 0, 7575, 7095);
    SSTab1.SetTabs(2);

    // This first block serves the folder tab: txtCSV_R, the workbook box txtOut_Veri and
    // cmdFileMake[0] are the controls that MakeFromFolderTab reads.
    Label3.Move(360, 600, 6015, 255);
    txtCSV_R.Move(360, 960, 5535, 375);
    cmdFile_R.Move(6360, 960, 855, 375);
    Line1.SetPoints(960, 1320, 960, 3720);
    Line1.SetBorderWidth(kLineWidth);
    // Line1 is a vertical stem from y 1320 to 3720, and each Line2 is a branch at
    // kRecordRows[kind] out to x 1800, just left of its label at x 2040; e.g. kind 0 has its
    // branch at y 1800 and its label top at 1680.
    constexpr int kRecordRows[kDataKinds] = {1800, 2400, 3120, 3720};
    constexpr int kRecordTops[kDataKinds] = {1680, 2280, 3000, 3600};
    constexpr int kRecordWidths[kDataKinds] = {2295, 2055, 2175, 2175};
    for (int kind = 0; kind < kDataKinds; ++kind) {
        Line2[kind].SetPoints(960, kRecordRows[kind], 1800, kRecordRows[kind]);
        Line2[kind].SetBorderWidth(kLineWidth);
        // Labels 4 to 7 show the fixed record names: kind 0 uses Label1[4], up to kind 3 with
        // Label1[7].
        Label1[kind + 4].Move(2040, kRecordTops[kind], kRecordWidths[kind], 255);
        Label1[kind + 4].SetCaption(std::string(DataKindName(kind)) + ".csv");
    }
    Label1[9].Move(960, 3960, 1095, 255);
    Label1[8].Move(960, 4200, 6495, 255);
    Label2[0].Move(720, 4800, 6015, 255);
    Label2[1].Move(720, 5040, 6015, kHeadingLineHeight);
    txtOut_Veri.Move(720, 5400, 5535, 375);
    cmdVeri_Folder.Move(6480, 5400, 855, 375);
    cmdFileMake[0].Move(840, 6120, 4935, 735);

    constexpr int kKindTops[kDataKinds] = {600, 1680, 2760, 3840};
    constexpr int kKindWidths[kDataKinds] = {5655, 6015, 5895, 6015};
    for (int kind = 0; kind < kDataKinds; ++kind) {
        chkTitle[kind].Move(360, kKindTops[kind], kKindWidths[kind], 375);
        // Each kind's path box and browse button sit 480 twips below its check box; e.g. kind 1 at
        // 1680 puts them at 2160.
        txtCSV[kind].Move(720, kKindTops[kind] + 480, 5535, 375);
        cmdFile[kind].Move(6360, kKindTops[kind] + 480, 855, 375);
        txtCSV[kind].SetBackColor(kRecordBoxColor);
    }
    // The file tab's workbook heading and box take the folder tab's positions, and its browse
    // button sits at x 6360 instead of 6480.
    lblVeri[0].Move(720, 4800, 6015, 255);
    lblVeri[1].Move(720, 5040, 6015, kHeadingLineHeight);
    txtVeri.Move(720, 5400, 5535, 375);
    cmdVeri_File.Move(6360, 5400, 855, 375);
    cmdFileMake[1].Move(840, 6120, 4935, 735);

    txtCSV_R.SetBackColor(kRecordBoxColor);
    txtOut_Veri.SetBackColor(kWorkbookBoxColor);
    txtVeri.SetBackColor(kWorkbookBoxColor);
    // Every text box in Controls(), array elements included, is locked; paths arrive through the
    // browse handlers' SetText.
    for (ui::Control* control : Controls())
        if (auto* box = dynamic_cast<ui::TextBox*>(control)) box->SetLocked(true);
}

void frmVerificationCSV::Form_Load()
{
    // cmdVeri on the system page stays disabled while this window is loaded; the Unload handler
    // enables it again.
    SetSystemPageButton(cx_, "cmdVeri", false);
    const ui::Font regular = RegularReportFont(cx_);
    const ui::Font bold = BoldReportFont(cx_);
    const std::string ref = cx_.Text(kRefText);
    for (int kind = 0; kind < kDataKinds; ++kind) {
        txtCSV[kind].SetFont(regular);
        cmdFile[kind].SetFont(regular);
        cmdFile[kind].SetCaption(ref);
        // Each record box and its browse button stay disabled until chkTitle_Click sees their kind
        // ticked.
        txtCSV[kind].SetEnabled(false);
        cmdFile[kind].SetEnabled(false);
    }
    for (ui::Control* control : {static_cast<ui::Control*>(&txtCSV_R), static_cast<ui::Control*>(&cmdFile_R),
                                 static_cast<ui::Control*>(&txtVeri), static_cast<ui::Control*>(&cmdVeri_File),
                                 static_cast<ui::Control*>(&txtOut_Veri), static_cast<ui::Control*>(&Label1[8]),
                                 static_cast<ui::Control*>(&Label1[9]), static_cast<ui::Control*>(&cmdVeri_Folder)})
        control->SetFont(regular);
    for (int kind = 0; kind < kDataKinds; ++kind) Label1[kind + 4].SetFont(regular);
    cmdFile_R.SetCaption(ref);
    cmdVeri_File.SetCaption(ref);
    cmdVeri_Folder.SetCaption(ref);
    SetCaption(ReportWindowCaption(cx_, "CSV"));
    SetFont(regular);
    Label1[8].SetCaption(cx_.Text(kNoteText));
    Label1[9].SetCaption(cx_.Text(kNoteHeadingText) + ":");
    Label3.SetCaption(cx_.Text(kFolderHeadingText));
    Label3.SetFont(bold);

    for (int kind = 0; kind < kDataKinds; ++kind) {
        chkTitle[kind].SetFont(bold);
        // E.g. "<kind caption> (<kind name>.csv)", naming the file the folder tab looks for.
        chkTitle[kind].SetCaption(DataKindCaption(cx_, kind) + " (" + std::string(DataKindName(kind)) + ".csv)");
    }
    for (int index : {0, 1}) {
        cmdFileMake[index].SetFont(bold);
        cmdFileMake[index].SetCaption(cx_.Text(kExecuteText));
        lblVeri[index].SetFont(bold);
        Label2[index].SetFont(bold);
    }
    CaptionWorkbookHeading(cx_, lblVeri[0], lblVeri[1]);
    CaptionWorkbookHeading(cx_, Label2[0], Label2[1]);

    SSTab1.SetFont(bold);
    SSTab1.SetTabCaption(0, cx_.Text(kFolderTabText));
    SSTab1.SetTabCaption(1, cx_.Text(kFileTabText));
    // The folder tab is the one shown first.
    SSTab1.SetTab(0);
}

void frmVerificationCSV::AfterUnlock(Context& cx, ui::Form& window)
{
    SetSystemPageButton(cx, "cmdVeri", false);
    // `window` must be a frmVerificationCSV, since the cast is unchecked.
    static_cast<frmVerificationCSV&>(window).RefreshCsvFileButtons();
}

// A tick enables the kind's path box and browse button; unticking disables both and keeps any path
// already chosen.
void frmVerificationCSV::chkTitle_Click(int kind)
{
    const bool ticked = chkTitle[kind].Value() == 1;
    txtCSV[kind].SetEnabled(ticked);
    cmdFile[kind].SetEnabled(ticked);
}

void frmVerificationCSV::RefreshCsvFileButtons()
{
    // Only the browse buttons are matched to the ticks here; the path boxes keep whatever state
    // they already have.
    for (int kind = 0; kind < kDataKinds; ++kind) cmdFile[kind].SetEnabled(chkTitle[kind].Value() == 1);
}

void frmVerificationCSV::cmdFile_Click(int kind)
{
    ui::FileDialogRequest request;
    // If building the request throws, the error is shown in an information box and no dialog
    // opens.
    try {
        const std::string current = txtCSV[kind].Text();
        // With an empty box the dialog starts in the drive of the program's folder with "*.csv";
        // otherwise it starts in the current file's folder with that file's name. Only the
        // Benchmark kind's filter is labelled Benchmark, and filterIndex 1 preselects the .csv
        // entry.
        request = {.title = cx_.Text(kFileNameToSaveText),
                   .filter = std::string(kind == Benchmark ? "Benchmark File" : "Verification File") +
                             "(*.csv)|*.csv|" + cx_.Text(kAllFilesText) + "(*.*)|*.*",
                   .filterIndex = 1,
                   .flags = kRecordDialogFlags,
                   .initDir = current.empty() ? GetDrive(cx_.exeFolder + "/") : GetPath(current),
                   .fileName = current.empty() ? "*.csv" : GetFilename(current)};
    } catch (const std::exception& e) {
        cx_.dialogs.MsgBox(e.what(), {.icon = ui::MsgIcon::Information});
        return;
    }
    // A cancelled dialog returns no value, and the box keeps its path.
    if (const auto chosen = cx_.dialogs.ShowOpen(request)) txtCSV[kind].SetText(*chosen);
}

void frmVerificationCSV::cmdFile_R_Click()
{
    if (const std::string folder = BrowseCsvFolder(); !folder.empty()) txtCSV_R.SetText(folder);
}

std::string frmVerificationCSV::BrowseCsvFolder()
{
    // A cancel gives an empty string, which cmdFile_R_Click ignores; a chosen folder goes through
    // TrimNull first.
    const auto folder = cx_.dialogs.BrowseFolder({.title = cx_.Text(kBrowseTitleText), .owner = this});
    return folder ? TrimNull(*folder) : std::string();
}

}  // namespace qv
