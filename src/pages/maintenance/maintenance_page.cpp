/*
 * Builds the maintenance page around a settings frame that runs Set, Read and Save, plus a Release
 * button. It has three groups: the AO group (calibration counts at the 4 or 20 mA point, or a
 * check in percent), the DO group (contact check or total-pulse check) and the test mode with
 * input data and tracking time. The constructor lays out the controls, registers writes, binds the
 * entries to the maintenance keep and wires the handlers; the entries are saved on deactivate and
 * restored on activate. The Click handlers keep the enabled states consistent: a group's entries
 * open only while its box is ticked, and then only the chosen option's entry.
 */
#include "pages/maintenance/maintenance_page.h"

#include <cctype>
#include <string>
#include <string_view>

#include "context.h"
#include "desktop/captions.h"
#include "desktop/page_checks.h"
#include "desktop/window_table.h"
#include "link/number_text.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

// The entries of the contact's list (its index is the value of the register) and of the
// calibration points' list.
const std::string kContactStates[] = {"ON", "OFF"};
// The list order of the two calibration points.
const std::string kPoints[] = {"4", "20"};

// The ranges of the calibration points' counts; the first is shown before a count is known.
constexpr int k4mAFirstCount = 50;
// The two ranges overlap from 7148 to 7248.
constexpr int k4mALastCount = 7248;
constexpr int k20mAFirstCount = 7148;
constexpr int k20mALastCount = 15950;

// Geometry in twips: the buttons down the left, then the AO and DO groups in one column and the
// test mode beside them. In a group a row is an option (or label), its entry and its unit.
constexpr int kButtonLeft = 240;
constexpr int kButtonTop = 240;
constexpr int kButtonStep = 1560;
constexpr int kButtonWidth = 1815;
constexpr int kButtonHeight = 1335;
constexpr int kRowHeight = 375;
constexpr int kBoxLeft = 240;
constexpr int kOptionLeft = 480;
constexpr int kOptionWidth = 2880;
// Worked layout: entries at 480 + 2880 + 120 = 3480, units at 3480 + 1095 + 255 + 120 = 4950,
// groups at 240 + 1815 + 240 = 2295, and each group is 4950 + 1080 + 90 = 6120 wide.
constexpr int kEntryLeft = kOptionLeft + kOptionWidth + 120;
constexpr int kEntryWidth = 1095;
constexpr int kSpinWidth = 255;
constexpr int kUnitLeft = kEntryLeft + kEntryWidth + kSpinWidth + 120;
constexpr int kUnitWidth = 1080;
constexpr int kGroupLeft = kButtonLeft + kButtonWidth + 240;
constexpr int kGroupWidth = kUnitLeft + kUnitWidth + 90;

// Row 0 at 360, row 1 at 900, row 2 at 1440, row 3 at 1980; the AO frame, 2580 high, holds rows 0
// to 3.
int RowTop(int row) { return 360 + row * 540; }

// The decimal text of the number that the text begins with ("12.5x" gives "12.5"; a text that
// begins with none gives "0").
std::string LeadingNumberText(std::string_view text)
{
    // Trace: " -3.5.2%" skips the blank and the sign, takes "3.5" and stops at the second point,
    // so the prefix " -3.5" is converted. A conversion that yields no value counts as 0.
    std::size_t end = 0;
    while (end < text.size() && text[end] == ' ') ++end;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    // Only the first point belongs to the number; a second one ends it.
    bool point = false;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || (text[end] == '.' && !point))) {
        point = point || text[end] == '.';
        ++end;
    }
    return DoubleToText(TextToDouble(text.substr(0, end)).value_or(0));
}

}  // namespace

// The gate lets Set run when any item is ticked, or when both test-mode texts are filled even
// though nothing is ticked.
Form7::Form7(Context& cx)
    : Form(cx.windows, "Form7", ui::FormKind::MdiChild),
      cx_(cx),
      state_(cx.maintenance),
      frame_(cx, *this, {SetParameter, ReadParameter, SaveParameter},
             {.setStartText = kMaintenanceSetStartText,
              .setEndText = kMaintenanceSetEndText,
              .readStartText = kMaintenanceReadStartText,
              .readEndText = kMaintenanceReadEndText,
              .setClearsStopRequest = false,
              // Both test-mode texts filled with the box unticked: Set takes the test mode off.
              .setGate = [this] { return IsAnyItemChecked(*this) || (Filled(INPUT_DATAText) && Filled(TRACKING_TIMEText)); },
              .checkWritesFirst = true,
              .readFields = [this] { ReadFields(); }})
{
    Layout();
    AddWrites();
    BindKeep();
    frame_.AddCommandButton(ReleaseParameter);
    // The five number entries are handed to the frame's number checking.
    for (ui::TextBox* text : {&ADJUSTMENText, &AO_DEFINITIONText, &SEKISAN_PULSEText, &INPUT_DATAText, &TRACKING_TIMEText})
        frame_.CheckNumbersOf(*text);

    onLoad = [this] { Form_Load(); };
    // On activation the frame updates its buttons and then restores what Taihi_FormN kept on the
    // last deactivate.
    onActivate = [this] {
        frame_.UpdateButtons();
        frame_.SetteiHannei();
    };
    // The entries are kept when another page takes over; an unload does not keep them.
    onDeactivate = [this] {
        frame_.Taihi_FormN();
        HidePage(cx_, *this);
    };
    onUnload = [this](bool& cancel) { cancel = !PageUnloads(cx_, *this); };
    AO_Check.onClick = [this] { AO_Check_Click(); };
    ADJUSTMENT.onClick = [this] { ADJUSTMENT_Click(); };
    AO_DEFINITIONCheck.onClick = [this] { AO_DEFINITIONCheck_Click(); };
    ADJUSTMENTCombo.onClick = [this] { ADJUSTMENTCombo_Click(); };
    chkDO.onClick = [this] { chkDO_Click(); };
    OUTPUT_DOOption.onClick = [this] { OUTPUT_DOOption_Click(); };
    SEKISAN_PULSEOption.onClick = [this] { SEKISAN_PULSEOption_Click(); };
    TEST_MODECheck.onClick = [this] { TEST_MODECheck_Click(); };
    // Both arrows of each spin run one handler, whichever way they step.
    UpDown1.onUpClick = [this] { UpDown1_Click(); };
    UpDown1.onDownClick = [this] { UpDown1_Click(); };
    UpDown2.onUpClick = [this] { UpDown2_Click(); };
    UpDown2.onDownClick = [this] { UpDown2_Click(); };
    ReleaseParameter.onClick = [this] { ReleaseParameter_Click(); };
}

void Form7::Layout()
{
    Move(0, 0, 15000, 7000);
    ui::CommandButton* const buttons[] = {&SetParameter, &ReadParameter, &SaveParameter, &ReleaseParameter};
    // The four buttons are stacked at tops 240, 1800, 3360 and 4920.
    for (int i = 0; i < 4; ++i) buttons[i]->Move(kButtonLeft, kButtonTop + i * kButtonStep, kButtonWidth, kButtonHeight);

    const auto entry = [](ui::Control& control, int row, int width = kEntryWidth) {
        control.Move(kEntryLeft, RowTop(row), width, kRowHeight);
    };
    const auto unit = [](ui::Label& label, int row) { label.Move(kUnitLeft, RowTop(row) + 60, kUnitWidth, 255); };
    const auto spin = [](ui::UpDown& upDown, int row) {
        upDown.Move(kEntryLeft + kEntryWidth, RowTop(row), kSpinWidth, kRowHeight);
    };

    fraAO.Move(kGroupLeft, 120, kGroupWidth, 2580);
    AO_Check.Move(kBoxLeft, RowTop(0), kOptionWidth, kRowHeight);
    ADJUSTMENT.Move(kOptionLeft, RowTop(1), kOptionWidth, kRowHeight);
    // The lists span the entry and spin columns (1095 + 255 = 1350), because they have no arrows.
    entry(ADJUSTMENTCombo, 1, kEntryWidth + kSpinWidth);
    unit(Label2, 1);
    entry(ADJUSTMENText, 2);
    spin(UpDown1, 2);
    AO_DEFINITIONCheck.Move(kOptionLeft, RowTop(3), kOptionWidth, kRowHeight);
    entry(AO_DEFINITIONText, 3);
    spin(UpDown2, 3);
    unit(Label3, 3);

    fraDO.Move(kGroupLeft, 2820, kGroupWidth, 2040);
    chkDO.Move(kBoxLeft, RowTop(0), kOptionWidth, kRowHeight);
    OUTPUT_DOOption.Move(kOptionLeft, RowTop(1), kOptionWidth, kRowHeight);
    entry(OUTPUT_DOCombo, 1, kEntryWidth + kSpinWidth);
    SEKISAN_PULSEOption.Move(kOptionLeft, RowTop(2), kOptionWidth, kRowHeight);
    entry(SEKISAN_PULSEText, 2);
    unit(lblPulseUnit, 2);

    // The test frame sits right of the groups at 2295 + 6120 + 240 = 8655 and is as wide as a
    // group.
    fraTest.Move(kGroupLeft + kGroupWidth + 240, 120, kGroupWidth, 2040);
    TEST_MODECheck.Move(kBoxLeft, RowTop(0), kOptionWidth, kRowHeight);
    Label8[5].Move(kOptionLeft, RowTop(1) + 60, kOptionWidth, 300);
    entry(INPUT_DATAText, 1);
    unit(Label8[6], 1);
    Label8[7].Move(kOptionLeft, RowTop(2) + 60, kOptionWidth, 300);
    entry(TRACKING_TIMEText, 2);
    unit(Label8[8], 2);

    for (ui::TextBox* text : {&ADJUSTMENText, &AO_DEFINITIONText, &SEKISAN_PULSEText, &INPUT_DATAText, &TRACKING_TIMEText})
        text->SetTextAlign(ui::Alignment::Right);
    const ui::Font entries{cx_.app.gFontName, 12, false, false};
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &ADJUSTMENTCombo, &ADJUSTMENText, &AO_DEFINITIONText, &OUTPUT_DOCombo, &SEKISAN_PULSEText,
             &INPUT_DATAText, &TRACKING_TIMEText})
        control->SetFont(entries);
    // Each spin is tied to the text box beside it; both spins stay closed until their option opens
    // them.
    UpDown1.SetBuddy(&ADJUSTMENText);
    UpDown2.SetBuddy(&AO_DEFINITIONText);
    UpDown1.SetEnabled(false);
    UpDown2.SetEnabled(false);
    Label2.SetCaption("[mA]");
    Label3.SetCaption("[%]");
    // Calibration and the DO check are chosen when the page is made, before any Click is heard.
    ADJUSTMENT.SetValue(true);
    OUTPUT_DOOption.SetValue(true);
}

void Form7::BindKeep()
{
    MaintenanceKeep& k = state_.keep;
    SettingsFrame& f = frame_;
    f.BindList(k.AdjustPoint, ADJUSTMENTCombo);
    // The count of the point chosen; restored after the point, so it replaces the count that
    // choosing the point showed.
    f.BindOther(
        [this, &k] {
            // The keep holds "0" or "1" as the point; any other value restores no count.
            if (k.AdjustPoint == "0") ADJUSTMENText.SetText(k.AdjustCount4mA);
            if (k.AdjustPoint == "1") ADJUSTMENText.SetText(k.AdjustCount20mA);
        },
        [this, &k] {
            // Saving stores the trimmed count under the point now chosen; with no point chosen,
            // neither count changes.
            const int point = ADJUSTMENTCombo.ListIndex();
            if (point == k4mAPoint) k.AdjustCount4mA = TrimBlanks(ADJUSTMENText.Text());
            if (point == k20mAPoint) k.AdjustCount20mA = TrimBlanks(ADJUSTMENText.Text());
        });
    f.BindText(k.AoPercent, AO_DEFINITIONText);
    f.BindList(k.DoCheck, OUTPUT_DOCombo);
    f.BindText(k.PulseRate, SEKISAN_PULSEText);
    f.BindText(k.InputData, INPUT_DATAText);
    f.BindText(k.TrackingTime, TRACKING_TIMEText);
}

void Form7::Form_Load()
{
    // The lists take the font that Layout gave OUTPUT_DOCombo.
    const ui::Font font = OUTPUT_DOCombo.GetFont();
    FillList(OUTPUT_DOCombo, kContactStates, font);
    OUTPUT_DOCombo.SetEnabled(false);
    FillList(ADJUSTMENTCombo, kPoints, font);
    // No point is chosen at first, so Adjustment_Enable keeps the count closed until one is.
    ADJUSTMENTCombo.SetListIndex(-1);
    ADJUSTMENTCombo.SetEnabled(false);
    UpDown1.SetRange(1, 65534);  // until a point is chosen
    // The check percentage steps from -20 to 120.
    UpDown2.SetRange(-20, 120);
    ADJUSTMENText.SetText("");
    AO_DEFINITIONText.SetText("");
    ADJUSTMENT.SetEnabled(false);
    AO_DEFINITIONCheck.SetEnabled(false);
    // Lengths that fit the ranges: counts up to 15950 need 5 characters, and "-20" or "120" needs
    // 3.
    ADJUSTMENText.SetMaxLength(5);
    AO_DEFINITIONText.SetMaxLength(3);
    INPUT_DATAText.SetMaxLength(4);
    TRACKING_TIMEText.SetMaxLength(3);
    SEKISAN_PULSEText.SetMaxLength(4);
    // Closes all five entries; the Click rules open them later.
    Text_Box_Able();
    // Applies the DO rule once to the box's loaded state.
    chkDO_Click();
}

void Form7::Text_Box_Enable()
{
    // Opens all five number entries at once, whatever their boxes show.
    for (ui::TextBox* text : {&TRACKING_TIMEText, &INPUT_DATAText, &AO_DEFINITIONText, &ADJUSTMENText, &SEKISAN_PULSEText})
        text->SetEnabled(true);
}

void Form7::Text_Box_Able()
{
    for (ui::TextBox* text : {&TRACKING_TIMEText, &INPUT_DATAText, &AO_DEFINITIONText, &ADJUSTMENText, &SEKISAN_PULSEText})
        text->SetEnabled(false);
}

// --- Enabling --------------------------------------------------------------------------

void Form7::AO_Check_Click()
{
    // Unticking closes every AO entry. Ticking with calibration chosen opens the list, count and
    // arrows, and then Adjustment_Enable closes the count and arrows again if no point is chosen.
    const bool ticked = Ticked(AO_Check);
    ADJUSTMENT.SetEnabled(ticked);
    AO_DEFINITIONCheck.SetEnabled(ticked);
    if (!ticked) {
        for (ui::Control* control : std::initializer_list<ui::Control*>{
                 &ADJUSTMENTCombo, &ADJUSTMENText, &UpDown1, &AO_DEFINITIONText, &UpDown2})
            control->SetEnabled(false);
    } else if (ADJUSTMENT.Value()) {
        for (ui::Control* control : std::initializer_list<ui::Control*>{&ADJUSTMENTCombo, &ADJUSTMENText, &UpDown1})
            control->SetEnabled(true);
    } else if (AO_DEFINITIONCheck.Value()) {
        AO_DEFINITIONText.SetEnabled(true);
        UpDown2.SetEnabled(true);
    }
    Adjustment_Enable();
}

void Form7::ADJUSTMENT_Click()
{
    for (ui::Control* control : std::initializer_list<ui::Control*>{&ADJUSTMENTCombo, &ADJUSTMENText, &UpDown1})
        control->SetEnabled(true);
    // The check option is cleared here, so the two choices act as a pair.
    AO_DEFINITIONCheck.SetValue(false);
    AO_DEFINITIONText.SetEnabled(false);
    UpDown2.SetEnabled(false);
    Adjustment_Enable();
}

void Form7::AO_DEFINITIONCheck_Click()
{
    for (ui::Control* control : std::initializer_list<ui::Control*>{&ADJUSTMENTCombo, &ADJUSTMENText, &UpDown1})
        control->SetEnabled(false);
    // It ticks itself, so clicking it again cannot untick it and leave neither choice.
    AO_DEFINITIONCheck.SetValue(true);
    AO_DEFINITIONText.SetEnabled(true);
    UpDown2.SetEnabled(true);
}

void Form7::ADJUSTMENTCombo_Click()
{
    // The 20 mA range also stands for no point chosen.
    if (ADJUSTMENTCombo.ListIndex() == k4mAPoint) {
        UpDown1.SetRange(k4mAFirstCount, k4mALastCount);
        const std::string& count = state_.Count4mAText;
        ADJUSTMENText.SetText(count.empty() ? std::to_string(k4mAFirstCount) : count);
    } else {
        UpDown1.SetRange(k20mAFirstCount, k20mALastCount);
        const std::string& count = state_.Count20mAText;
        ADJUSTMENText.SetText(count.empty() ? std::to_string(k20mAFirstCount) : count);
    }
    // Run again because choosing a point is what opens the count.
    Adjustment_Enable();
}

void Form7::Adjustment_Enable()
{
    // The count and arrows open only while the AO box is ticked and a point is chosen.
    const bool enabled = Ticked(AO_Check) && Chosen(ADJUSTMENTCombo);
    ADJUSTMENText.SetEnabled(enabled);
    UpDown1.SetEnabled(enabled);
}

void Form7::chkDO_Click()
{
    // Same pattern as the AO box: unticking closes both entries, and ticking opens the chosen
    // option's entry. When the contact check is not set, the pulse text opens.
    const bool ticked = Ticked(chkDO);
    OUTPUT_DOOption.SetEnabled(ticked);
    SEKISAN_PULSEOption.SetEnabled(ticked);
    if (!ticked) {
        OUTPUT_DOCombo.SetEnabled(false);
        SEKISAN_PULSEText.SetEnabled(false);
    } else if (OUTPUT_DOOption.Value()) {
        OUTPUT_DOCombo.SetEnabled(true);
    } else {
        SEKISAN_PULSEText.SetEnabled(true);
    }
}

void Form7::OUTPUT_DOOption_Click()
{
    const bool selected = OUTPUT_DOOption.Value();
    OUTPUT_DOCombo.SetEnabled(selected);
    // Choosing an option closes only the other option's entry; deselecting it leaves the other as
    // it is.
    if (selected) SEKISAN_PULSEText.SetEnabled(false);
}

void Form7::SEKISAN_PULSEOption_Click()
{
    const bool selected = SEKISAN_PULSEOption.Value();
    SEKISAN_PULSEText.SetEnabled(selected);
    if (selected) OUTPUT_DOCombo.SetEnabled(false);
}

void Form7::TEST_MODECheck_Click()
{
    const bool ticked = Ticked(TEST_MODECheck);
    // The two test-mode entries open and close together with the box.
    INPUT_DATAText.SetEnabled(ticked);
    TRACKING_TIMEText.SetEnabled(ticked);
}

// The arrows step the count shown and make it the point's last count.
void Form7::UpDown1_Click()
{
    // An emptied count becomes "0" before it is recorded as the chosen point's last count, which
    // ADJUSTMENTCombo_Click shows the next time that point is chosen.
    if (ADJUSTMENText.Text().empty()) ADJUSTMENText.SetText("0");
    if (ADJUSTMENTCombo.ListIndex() == k4mAPoint) state_.Count4mAText = ADJUSTMENText.Text();
    if (ADJUSTMENTCombo.ListIndex() == k20mAPoint) state_.Count20mAText = ADJUSTMENText.Text();
}

// The percent's arrows rewrite the text as its leading number, so "45abc" becomes DoubleToText of
// 45.
void Form7::UpDown2_Click() { AO_DEFINITIONText.SetText(LeadingNumberText(AO_DEFINITIONText.Text())); }

// --- Preparation -----------------------------------------------------------------------

Form7& C11_MENTE_FrmInit(Context& cx)
{
    Form7& page = cx.forms.Get<Form7>();
    const std::string& face = cx.app.gFontName;
    const ui::Font bold{face, 12, true, false};
    const ui::Font regular{face, 12, false, false};
    const ui::Font small{face, 8, false, false};
    SetCaptions(cx,
                {{&page.SaveParameter, kSaveParameterText}, {&page.ReleaseParameter, kTestCancelItem},
                 {&page.ReadParameter, kReadText},          {&page.SetParameter, kSettingText},
                 {&page.TEST_MODECheck, kTestModeItem},     {&page.AO_Check, kAoItem},
                 {&page.chkDO, kDoItem}},
                bold);
    SetCaptions(cx,
                {{&page.ADJUSTMENT, kCalibrationItem},   {&page.AO_DEFINITIONCheck, kCheckItem},
                 {&page.Label8[7], kTrackingTimeItem},   {&page.Label8[5], kInputDataItem},
                 {&page.OUTPUT_DOOption, kDoCheckItem}},
                regular);
    // The pulse option's caption is two texts joined by a blank.
    page.SEKISAN_PULSEOption.SetCaption(cx.Text(kTotalPulseItem) + " " + cx.Text(kCheckItem));
    page.SEKISAN_PULSEOption.SetFont(regular);
    SetCaptions(cx,
                {{&page.Label8[8], kSecondsText},            {&page.Label8[6], kPercentText},
                 {&page.lblPulseUnit, kPulsesPerSecondText}},
                small);
    page.SetCaption(cx.Text(kMaintenanceCaption));
    // The page's own font is the small one; the groups' entries keep the font set in Layout.
    page.SetFont(small);
    // "[mA]" and "[%]" of the AO group are the same in both languages.
    page.Label2.SetFont(small);
    page.Label3.SetFont(small);
    return page;
}

}  // namespace qv
