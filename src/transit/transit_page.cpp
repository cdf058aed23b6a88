/*
 * Builds the transit-time page window with its three tabs: the signal settings, the collection
 * chart and the condition-data grid. The constructor hands a SettingsFrame the Set/Read/Save
 * buttons and "Check ON/OFF". It also gives the frame callbacks: reading fills the fields, and
 * storing re-reads the measure method to refresh the collection kinds. Layout runs first and
 * disables every value control, and only then are the rules, writes and store bindings registered.
 * Loading resolves the unit texts before the grid is laid out and restores the store after the
 * fields are prepared. Activation refreshes the send-count list, and unloading saves the store and
 * raises the stop request. Shared helpers choose and write the CSV export files.
 */
#include "transit/transit_page.h"

#include <filesystem>
#include <vector>

#include "context.h"
#include "desktop/main_frame.h"
#include "desktop/status_bar.h"
#include "desktop/window_table.h"
#include "platform/file_writer.h"
#include "platform/same_file.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

// Set as the chart's hole value and used for every y by PrepareChart(true), so a cleared series
// holds only holes.
constexpr double kHole = 1e308;
// The name given to the marker whose handle is kept in triggerLevelMarker_.
constexpr char kMarkerName[] = "ﾄﾘｶﾞﾚﾍﾞﾙ";

// Geometry in twips. Tab 0 holds two columns of rows inside Frame2: the left one the lists and
// plain numbers, the right one the fields with an Auto/Manual choice and the wait time.
constexpr int kRowTop = 360;
// Rows are 540 twips apart and 375 high, leaving a 165-twip gap between them.
constexpr int kRowStep = 540;
constexpr int kRowHeight = 375;
constexpr int kLeft = 240;
constexpr int kRight = 6120;
constexpr int kBoxWidth = 2880;
// This is 60 twips more than kBoxWidth, which leaves that gap between a box and its entry.
constexpr int kEntryOffset = 2940;  // from a column's left edge to its entries

// For example, row 3 starts at 360 + 3 × 540 = 1980 twips.
int RowTop(int row) { return kRowTop + row * kRowStep; }

}  // namespace

// Reads clear the stop request but sets do not. After a store, the measure method is read again
// from the converter to update the collection kinds.
Form11::Form11(Context& cx)
    : Form(cx.windows, "Form11", ui::FormKind::TopLevel),
      cx_(cx),
      frame_(cx, *this, {SetParameter, ReadParameter, SaveParameter, chkCheck},
             {.setStartText = kDetailSetStartText,
              .setEndText = kDetailSetEndText,
              .readStartText = kDetailReadStartText,
              .readEndText = kDetailReadEndText,
              .setClearsStopRequest = false,
              .readClearsStopRequest = true,
              .checkAllSwitchesEntries = false,
              .notSetText = kSetFailedText,
              .statusBar = &StatusBar2,
              .readPortFailureIcon = ui::MsgIcon::None,
              .readPortFailureOnMainBar = true,
              .readFields = [this] { ReadFields(); },
              .afterStore = [this] { Set_SyusyuSyubetu(Read_Houshiki()); }}),
      capture_(cx)
{
    // Layout must come first: it disables every value control, and the field rules registered
    // afterward enable them again.
    Layout();
    // What a collection gathers is no setting to write or read.
    for (ui::OptionButton* kind : {&ForwardReceiveOption, &ReverseReceiveOption, &ForwardFilterOption,
                                   &ReverseFilterOption, &CorrelationCalOption})
        kind->SetNotASetting(true);
    // The order of registration in AddFields is the order in which "Check ON/OFF" ticks the
    // fields.
    AddFields();
    AddWrites();
    BindStore();
    for (ui::Control* button : std::initializer_list<ui::Control*>{&ReadInfButton, &SaveInfButton, &ProfileStartButton,
                                                                   &ProfileSaveButton})
        frame_.AddCommandButton(*button);

    // "Check ON/OFF" ticks the fields through their own rules, then sets the entries apart.
    chkCheck.onClick = [this] {
        // Only a value of 1 counts as ticked.
        const bool on = chkCheck.Value() == 1;
        frame_.All_OnOff(on ? 1 : 0);
        // These run after All_OnOff so that their enabling overrides what the box rules left.
        if (on) Text_Box_Enable();
        else Text_Box_Able();
    };
    onLoad = [this] { Form_Load(); };
    onActivate = [this] { Form_Activate(); };
    onDeactivate = [this] { ResetPageButton(cx_, *this); };
    // The cancel flag is never set, so an unload always proceeds.
    onUnload = [this](bool&) { Form_Unload(); };
    ProfileStartButton.onClick = [this] { ProfileStartButton_Click(); };
    ProfileStopButton.onClick = [this] { ProfileStopButton_Click(); };
    ProfileSaveButton.onClick = [this] { ProfileSaveButton_Click(); };
    ReadInfButton.onClick = [this] { ReadInfButton_Click(); };
    SaveInfButton.onClick = [this] { SaveInfButton_Click(); };
}

void Form11::Layout()
{
    Move(0, 0, 12600, 10680);
    // The tabs are the settings, the collection chart and the condition data.
    SSTab1.SetTabs(3);
    SSTab1.Move(120, 120, 12240, 9480);

    Frame2.Move(240, 600, 11760, 5340);
    // The box and its entry share the row's top. The entry starts kEntryOffset to the right of the
    // box.
    const auto place = [](int column, int row, ui::Control& box, ui::Control& entry, int entryWidth) {
        box.Move(column, RowTop(row), kBoxWidth, kRowHeight);
        entry.Move(column + kEntryOffset, RowTop(row), entryWidth, kRowHeight);
    };
    const auto spin = [](ui::TextBox& text, ui::UpDown& upDown) {
        // The up-down is placed against the text's right edge and bound to it as its buddy.
        upDown.Move(text.Left() + text.Width(), text.Top(), 255, kRowHeight);
        upDown.SetBuddy(&text);
    };
    const auto unit = [](ui::Label& label, const ui::Control& beside) {
        // The unit label sits 300 twips right of its control and 60 lower.
        label.Move(beside.Left() + beside.Width() + 300, beside.Top() + 60, 780, 255);
    };
    place(kLeft, 0, SendPatternCheck, SendPatternCombo, 2400);
    place(kLeft, 1, SendCountCheck, SendCountCombo, 2400);
    place(kLeft, 2, MeasureMethodCheck, MeasureMethodCombo, 2400);
    place(kLeft, 3, SaturateLevelCheck, SaturateLevelInput, 960);
    spin(SaturateLevelInput, SaturateLevelUpDown);
    place(kLeft, 4, ReceiveBalanceCheck, ReceiveBalanceInput, 960);
    spin(ReceiveBalanceInput, ReceiveBalanceUpDown);
    unit(Label1[4], ReceiveBalanceInput);
    place(kLeft, 5, ReceivePeakCheck, ReceivePeakCombo, 2400);

    // The right column: a field's box and its Auto/Manual pair, then its entries below.
    place(kRight, 0, TriggerLevelCheck, picTriggerCtl, 2640);
    place(kRight, 1, Label3, TriggerLevelInput, 960);
    spin(TriggerLevelInput, TriggerLevelUpDown);
    unit(Label1[0], TriggerLevelInput);
    place(kRight, 2, WindowTimeCheck, picWindowCtl, 2640);
    place(kRight, 3, Label5, OpenTimeFInput, 1080);
    unit(Label1[2], OpenTimeFInput);
    place(kRight, 4, Label2[0], OpenTimeRInput, 1080);
    unit(Label1[3], OpenTimeRInput);
    place(kRight, 5, AgcCheck, picAgcCtl, 2640);
    place(kRight, 6, Label7, AgcForwardInput, 1080);
    unit(lblGain[0], AgcForwardInput);
    place(kRight, 7, Label6, AgcReverseInput, 1080);
    unit(lblGain[1], AgcReverseInput);
    place(kRight, 8, chkTRWaitTim, txtTRWaitTim, 1080);
    unit(lblTRWaitTim, txtTRWaitTim);
    // The row labels are indented 300 twips and narrowed by the same amount.
    for (ui::Label* label : {&Label3, &Label5, &Label2[0], &Label7, &Label6})
        label->Move(label->Left() + 300, label->Top() + 60, kBoxWidth - 300, 255);
    for (auto [automatic, manual] : {std::pair{&TriggerLevelCtlAutoOption, &TriggerLevelCtlManualOption},
                                     std::pair{&WindowTimeCtlAutoOption, &WindowTimeCtlManualOption},
                                     std::pair{&AgcCtlAutoOption, &AgcCtlManualOption}}) {
        // Positions are inside each pair's container: Auto at 0 and Manual at 1200. Their edges
        // add up to 2640, the container width.
        automatic->Move(0, 0, 1140, kRowHeight);
        manual->Move(1200, 0, 1440, kRowHeight);
    }
    for (ui::TextBox* text : {&SaturateLevelInput, &ReceiveBalanceInput, &TriggerLevelInput, &OpenTimeFInput,
                              &OpenTimeRInput, &AgcForwardInput, &AgcReverseInput, &txtTRWaitTim})
        text->SetTextAlign(ui::Alignment::Right);

    // Frame2 ends at 600 + 5340 = 5940, so the check box and buttons sit just below it.
    chkCheck.Move(240, 6180, 2880, kRowHeight);
    chkCheck.SetCaption("Check ON/OFF");
    chkCheck.SetFont({"Arial", 9, true, true});
    SetParameter.Move(5640, 6120, 1980, 615);
    ReadParameter.Move(7800, 6120, 1980, 615);
    SaveParameter.Move(9960, 6120, 1980, 615);

    Frame19.Move(240, 600, 3000, 3540);
    int kindRow = 0;
    for (ui::OptionButton* kind : {&ForwardReceiveOption, &ReverseReceiveOption, &ForwardFilterOption,
                                   &ReverseFilterOption, &CorrelationCalOption})
        kind->Move(240, 420 + 600 * kindRow++, 2640, kRowHeight);
    ProfileStartButton.Move(240, 4380, 3000, 615);
    ProfileStopButton.Move(240, 5160, 3000, 615);
    ProfileSaveButton.Move(240, 5940, 3000, 615);
    CorrelationChart2D.Move(3480, 600, 8520, 8640);
    DeltaChart2D1.Move(0, 0, 8520, 8640);
    // The axis spans the x values 0 to kSamples − 1 that PrepareChart assigns.
    DeltaChart2D1.SetAxisX(0, WaveSampleBuffer::kSamples - 1);

    InfData1Grid.Move(240, 600, 7060, 8300);
    ReadInfButton.Move(7560, 600, 2400, 615);
    SaveInfButton.Move(7560, 1380, 2400, 615);

    StatusBar2.AddPanel(ui::PanelStyle::Text, 9360);
    StatusBar2.AddPanel(ui::PanelStyle::Text, 1395);
    StatusBar2.AddPanel(ui::PanelStyle::Text, 1440);

    // As the window is designed: nothing ticked, every value control off, the send count
    // offering the normal mode's list until the first activation.
    for (ui::Control* value : std::initializer_list<ui::Control*>{
             &SendPatternCombo, &SendCountCombo, &MeasureMethodCombo, &SaturateLevelInput, &SaturateLevelUpDown,
             &ReceiveBalanceInput, &ReceiveBalanceUpDown, &ReceivePeakCombo, &TriggerLevelCtlAutoOption,
             &TriggerLevelCtlManualOption, &TriggerLevelInput, &TriggerLevelUpDown, &WindowTimeCtlAutoOption,
             &WindowTimeCtlManualOption, &OpenTimeFInput, &OpenTimeRInput, &AgcCtlAutoOption, &AgcCtlManualOption,
             &AgcForwardInput, &AgcReverseInput, &txtTRWaitTim})
        value->SetEnabled(false);
    // The normal-mode counts are offered until Set_SendKaisuList refills the list on activation.
    for (const char* count : {"8", "16", "32", "64", "128", "256"}) SendCountCombo.AddItem(count);
    SaturateLevelUpDown.SetRange(0, 512);
    ForwardReceiveOption.SetValue(true);
}

void Form11::Form_Load()
{
    InfData1Grid.SetFont({"TERMINAL", InfData1Grid.GetFont().size, false, false});
    // The unit texts must be set before LayOutGrid, which writes them into the grid's unit column.
    SubGetUnitForm11(cx_.app.gUnitFlag, cx_.app.gLangFlag);
    LayOutGrid();
    history_.Clear();
    ProfileStartButton.SetEnabled(true);
    ProfileStopButton.SetEnabled(false);
    // The lists are filled here, before SetteiHannei restores their stored indices.
    PrepareFields();
    // This replaces the TERMINAL font: 12 points when gLangFlag is 0 and 11 otherwise.
    InfData1Grid.SetFont({cx_.app.gFontName, cx_.app.gLangFlag == 0 ? 12.0 : 11.0, false, false});
    triggerLevelMarker_ = DeltaChart2D1.AddMarker(kMarkerName);
    ForwardReceiveOption.SetValue(true);
    runKind_ = "0";
    // The condition export is refused until a read completes.
    conditionRead_ = false;
    PrepareChart(true);
    SetteiHannei();
    ShowConverterLanguage(cx_, StatusBar2);
    ShowUnitSystem(cx_, StatusBar2);
    StatusBar2.SetFont({cx_.app.gFontName, 10, true, false});
}

void Form11::Form_Activate()
{
    frame_.UpdateButtons();
    // Runs on every activation so the list matches the current operation mode.
    SendCountRefresh();
}

void Form11::Form_Unload()
{
    Taihi_Form11();
    // The main window's status panel 1 is cleared only if the main frame is loaded.
    if (MainFrame* main = LoadedMainFrame(cx_)) main->MainStatusBar().SetPanelText(1, "");
    ResetPageButton(cx_, *this);
    // A collection still looping ends after its current capture.
    cx_.monitor.gStopRequest = 1;
}

void Form11::PrepareChart(bool clear)
{
    constexpr int n = WaveSampleBuffer::kSamples;
    ui::Chart& chart = DeltaChart2D1;
    chart.BeginBatch();
    chart.SetSeriesCount(1);
    chart.SetPointCount(1, n);
    // Points 1 to n get the x values 0 to n − 1.
    for (int i = 1; i <= n; ++i) chart.SetX(1, i, i - 1);
    chart.EndBatch();
    // The reset before every run: all points shown.
    chart.SetFirstShown(1, 1);
    chart.SetLastShown(1, n);
    // With clear false, the y values already shown are kept.
    if (!clear) return;
    chart.BeginBatch();
    chart.SetHoleValue(kHole);
    const std::vector<double> holes(n, kHole);
    chart.SetYValues(1, holes);
    chart.EndBatch();
}

void Form11::SubGetUnitForm11(std::int16_t unitFlag, std::int16_t langFlag)
{
    // Pairs outside the table (a flag neither 0 nor 1) take the inch and English texts.
    const bool known = (unitFlag == 0 || unitFlag == 1) && (langFlag == 0 || langFlag == 1);
    // For example, a unitFlag of 0 with a langFlag of 1 gives "m/s" and "deg", while a unitFlag of
    // 2 gives "ft/s" and "deg".
    velocityUnit_ = known && unitFlag == 0 ? "m/s" : "ft/s";
    angleUnit_ = known && langFlag == 0 ? "°" : "deg";
}

void Form11::Set_SyusyuSyubetu(std::int32_t method)
{
    ForwardReceiveOption.SetEnabled(true);
    ReverseReceiveOption.SetEnabled(true);
    // Method 0 disables both filter options. If one of them was chosen, the selection moves to
    // forward receive so that no disabled option stays chosen.
    if (method == 0) {
        const bool filterChosen = ForwardFilterOption.Value() || ReverseFilterOption.Value();
        ForwardFilterOption.SetEnabled(false);
        ReverseFilterOption.SetEnabled(false);
        CorrelationCalOption.SetEnabled(true);
        if (filterChosen) ForwardReceiveOption.SetValue(true);
    } else if (method == 1 || method == 2) {
        ForwardFilterOption.SetEnabled(true);
        ReverseFilterOption.SetEnabled(true);
        CorrelationCalOption.SetEnabled(false);
        if (CorrelationCalOption.Value()) ForwardReceiveOption.SetValue(true);
    }
}

void Form11::ShowStatus(const std::string& text) { ShowStatusLine(cx_, StatusBar2, text); }

std::optional<std::string> Form11::ChooseCsvFile(int title, std::uint32_t flags)
{
    cx_.windows.SetMousePointer(ui::MousePointer::Hourglass);
    const std::string& last = cx_.monitor.gLastCsvPath;
    const auto path = cx_.dialogs.ShowSave({.title = cx_.Text(title),
                                            .filter = cx_.Text(kMeasurementDataText) + "(*.csv)|*.csv|" +
                                                      cx_.Text(kAllFilesText) + "(*.*)|*.*",
                                            .filterIndex = 1,
                                            .flags = flags,
                                            .initDir = std::filesystem::path(last).parent_path().string(),
                                            .fileName = dialogFileName_});
    cx_.windows.SetMousePointer(ui::MousePointer::Default);
    // A cancelled dialog or an empty name returns nullopt and keeps the previous dialogFileName_.
    if (!path || path->empty()) return std::nullopt;
    // The name is remembered even when it is refused just below.
    dialogFileName_ = *path;
    // However it is spelled, the tool settings file is never replaced by an export.
    if (platform::SameFile(*path, cx_.app.gIniPath)) {
        cx_.dialogs.MsgBox(cx_.Text(kToolFileRefusedText), {.icon = ui::MsgIcon::Critical});
        return std::nullopt;
    }
    // gLastCsvPath changes only for an accepted choice.
    cx_.monitor.gLastCsvPath = *path;
    return path;
}

void Form11::WriteCsvFile(const std::string& path, const std::string& content)
{
    // A failure is shown with the path and the error text, and nothing is returned to the caller.
    if (const std::error_code error = platform::WriteWholeFile(path, content))
        cx_.dialogs.MsgBox(path + "\r\n" + error.message(), {.icon = ui::MsgIcon::Critical});
}

}  // namespace qv
