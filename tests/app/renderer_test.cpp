/*
 * Checks qt::Renderer, which mirrors ui model forms as Qt widgets and windows and feeds user input
 * back into the model. TestCx bundles a virtual event loop, the ui::Application built on it, a
 * form registry, and a log that event handlers append to. The forms below set up their controls in
 * their constructors, in twips. Each test gets a form from the registry, builds a Renderer on
 * cx.windows, shows the form, and then finds the Qt side with WidgetOf or WindowOf. The
 * ChartDrawing fixture uses QSignalSpy to check that chart and grid changes reach Qt
 * incrementally, once per handler.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <cmath>

#include "app_rig.h"
#include "control_widgets.h"
#include "platform/virtual_event_loop.h"
#include "renderer.h"
#include "ui/chart.h"
#include "ui/control_array.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

namespace qv::qt {
namespace {

// Members are built in declaration order, and each one needs the one before: the Application runs
// on the loop, and the registry on both. The registry gets *this, which it passes to form
// constructors that take a TestCx&.
struct TestCx {
    platform::VirtualEventLoop loop;
    ui::Application windows{loop};
    ui::FormRegistry<TestCx> forms{*this, windows};
    std::vector<std::string> log;
};

const ui::Font kGothic{"ＭＳ ゴシック", 12, false, false};
const ui::Font kGothicBold{"ＭＳ ゴシック", 12, true, false};

// One control of every kind, with Japanese texts.
class SampleForm : public ui::Form {
public:
    explicit SampleForm(TestCx& cx) : Form(cx.windows, "Sample")
    {
        SetCaption("見本 Sample");
        Move(0, 0, 10800, 8400);
        Setting.Move(240, 120, 1800, 495);
        Setting.SetCaption("設定 && 保存");
        Setting.SetFont(kGothicBold);
        Lit.Move(2160, 120, 1800, 495);
        Lit.SetCaption("&RANGE");
        Lit.SetGraphical(true);
        Lit.SetBackColor(0x80C0FF);
        chkCheck.Move(4080, 180, 1800, 375);
        chkCheck.SetCaption("Check ON/OFF");
        chkCheck.SetFont({"Arial", 9, true, true});
        Frame8[0].Move(240, 720, 6000, 2400);
        Frame8[0].SetCaption("配管");
        Frame8[0].SetFont(kGothicBold);
        OUTER_DIAMETER.Move(120, 360, 2400, 375);
        OUTER_DIAMETER.SetCaption("外径");
        OUTER_DIAMETER.SetFont(kGothic);
        OUTER_DIAMETER.SetValue(1);
        OUTER_DIAMETERText.Move(2640, 360, 1560, 375);
        OUTER_DIAMETERText.SetFont(kGothic);
        OUTER_DIAMETERText.SetTextAlign(ui::Alignment::Right);
        OUTER_DIAMETERText.SetMaxLength(7);
        OUTER_DIAMETERText.SetText("114.3");
        Label8[0].Move(4320, 420, 1000, 255);
        Label8[0].SetCaption("[mm]");
        PIPE_MATERIAL.Move(120, 840, 2400, 375);
        PIPE_MATERIAL.SetCaption("配管材質");
        PIPE_MATERIAL.SetFont(kGothic);
        PIPE_MATERIALCombo.Move(2640, 840, 3000, 375);
        PIPE_MATERIALCombo.SetFont(kGothic);
        for (const char* m : {"炭素鋼", "ステンレス", "PVC"}) PIPE_MATERIALCombo.AddItem(m);
        PIPE_MATERIALCombo.SetListIndex(1);
        OptV.Move(120, 1440, 2000, 375);
        OptV.SetCaption("V法");
        OptV.SetValue(true);
        OptZ.Move(2160, 1440, 2000, 375);
        OptZ.SetCaption("Z法");
        Station.Move(120, 1920, 800, 375);
        Station.SetText("01");
        StationUpDown.Move(920, 1920, 240, 375);
        // With a buddy, Station and StationUpDown become one SpinBoxWidget. At the top of the 1 to
        // 31 range, Up does nothing.
        StationUpDown.SetBuddy(&Station);
        StationUpDown.SetRange(1, 31);
        Notes.Move(1320, 1920, 4400, 375);
        Notes.SetCaption("A && B &x");
        Picture1.Move(6480, 720, 3960, 1200);
        Picture1.SetBackColor(ui::Rgb(192, 255, 255));
        Inside.Move(120, 120, 3600, 255);
        Inside.SetCaption("ピクチャの中");
        Line1.SetPoints(6480, 2040, 10440, 2040);
        Line1.SetBorderWidth(2);
        pbWait.Move(6480, 2280, 3960, 375);
        pbWait.SetMax(31);
        pbWait.SetValue(20);
        SSTab1.Move(240, 3240, 5040, 3600);
        SSTab1.SetTabs(2);
        SSTab1.SetTabCaption(0, "稼動情報");
        SSTab1.SetTabCaption(1, "波形");
        InfData1Grid.Move(120, 480, 4800, 2400);
        InfData1Grid.SetSize(4, 3);
        InfData1Grid.SetColWidth(0, 2400);
        InfData1Grid.SetTextMatrix(0, 0, "収集項目");
        InfData1Grid.SetTextMatrix(0, 1, "単位");
        InfData1Grid.SetTextMatrix(1, 0, "WEDGE S.V.");
        InfData1Grid.SetTextMatrix(1, 1, "[m/s]");
        InfData1Grid.SetTextMatrix(1, 2, "2650");
        ReadInfButton.Move(120, 3000, 1500, 450);
        ReadInfButton.SetCaption("読込み");
        Chart2D1.Move(5400, 3240, 5040, 3600);
        Chart2D1.SetSeriesCount(1);
        Chart2D1.SetPointCount(1, 100);
        for (int p = 1; p <= 100; ++p) {
            Chart2D1.SetX(1, p, p - 1);
            // Y is left unset for points 40 to 50.
            if (p < 40 || p > 50) Chart2D1.SetY(1, p, 50 + 40 * std::sin(p / 8.0));
        }
        Chart2D1.Append(1, 100);
        Chart2D1.SetAxisX(0, 100);
        Chart2D1.SetAxisY(0, 100);
        Chart2D1.SetAxisYTitle("[m/s]");
        Chart2D1.SetMarkerValue(Chart2D1.AddMarker("ﾄﾘｶﾞﾚﾍﾞﾙ"), 70);
        StatusBar1.AddPanel(ui::PanelStyle::Text, 6000, "2026/01/02 10:00:00 読込み完了");
        StatusBar1.AddPanel(ui::PanelStyle::Text, 1395, "言語");
        StatusBar1.AddPanel(ui::PanelStyle::Time, 1000);
        StatusBar1.SetFont({"ＭＳ ゴシック", 10, true, false});

        // Handlers log their names into cx.log, so tests can compare the order in which events
        // arrived.
        OUTER_DIAMETERText.onLostFocus = [&cx] { cx.log.push_back("LostFocus"); };
        Setting.onClick = [&cx] { cx.log.push_back("Setting.Click"); };
        setParam.onClick = [&cx] { cx.log.push_back("setParam.Click"); };
        Parameter.SetCaption("ファイル(&F)");
        setParam.SetCaption("保存(&S)");
    }

    // Members are built in declaration order, so each parent (Frame8, Picture1, SSTab1, Parameter)
    // comes before the children that name it.
    ui::CommandButton Setting{*this, "Setting"};
    ui::CommandButton Lit{*this, "Lit"};
    ui::CheckBox chkCheck{*this, "chkCheck"};
    ui::ControlArray<ui::Frame> Frame8{*this, "Frame8", {0}};
    ui::CheckBox OUTER_DIAMETER{*this, "OUTER_DIAMETER", Frame8[0]};
    ui::TextBox OUTER_DIAMETERText{*this, "OUTER_DIAMETERText", Frame8[0]};
    ui::ControlArray<ui::Label> Label8{*this, "Label8", {0}, Frame8[0]};
    ui::CheckBox PIPE_MATERIAL{*this, "PIPE_MATERIAL", Frame8[0]};
    ui::ComboBox PIPE_MATERIALCombo{*this, "PIPE_MATERIALCombo", Frame8[0]};
    ui::OptionButton OptV{*this, "OptV", Frame8[0]};
    ui::OptionButton OptZ{*this, "OptZ", Frame8[0]};
    ui::TextBox Station{*this, "Station", Frame8[0]};
    ui::UpDown StationUpDown{*this, "StationUpDown", Frame8[0]};
    ui::Label Notes{*this, "Notes", Frame8[0]};
    ui::PictureBox Picture1{*this, "Picture1"};
    ui::Label Inside{*this, "Inside", Picture1};
    ui::Line Line1{*this, "Line1"};
    ui::ProgressBar pbWait{*this, "pbWait"};
    ui::TabStrip SSTab1{*this, "SSTab1"};
    ui::Grid InfData1Grid{*this, "InfData1Grid", ui::Place{SSTab1, 0}};
    ui::CommandButton ReadInfButton{*this, "ReadInfButton", ui::Place{SSTab1, 0}};
    ui::Chart Chart2D1{*this, "Chart2D1"};
    ui::Timer CycleTimer{*this, "CycleTimer"};
    ui::StatusBar StatusBar1{*this, "StatusBar1"};
    ui::Menu Parameter{*this, "Parameter"};
    ui::Menu setParam{*this, "setParam", Parameter};
};

// An MDI frame form with a toolbar picture box docked on top and a button inside it, used as the
// parent window for Page.
class Frame : public ui::Form {
public:
    explicit Frame(TestCx& cx) : Form(cx.windows, "MDIForm1", ui::FormKind::MdiFrame)
    {
        SetCaption("Quorvane2");
        Move(0, 0, 12000, 8000);
        Picture1.SetDock(ui::Dock::Top);
        Picture1.Move(0, 0, 12000, 900);
        Command1.Move(240, 120, 2655, 735);
        Command1.SetCaption("プロセス設定");
        Command1.SetGraphical(true);
        Command1.SetBackColor(0x80C0FF);
        Command1.SetFont(kGothicBold);
        StatusBar1.AddPanel(ui::PanelStyle::Text, 8000);
        StatusBar1.AddPanel(ui::PanelStyle::Time, 1000);
        ComPort.SetCaption("通信設定");
    }
    ui::PictureBox Picture1{*this, "Picture1"};
    ui::CommandButton Command1{*this, "Command1", Picture1};
    ui::Menu ComPort{*this, "ComPort"};
    ui::StatusBar StatusBar1{*this, "StatusBar1"};
};

// An MDI child form, which the renderer shows as a subwindow of the frame's QMdiArea rather than
// as a window of its own.
class Page : public ui::Form {
public:
    explicit Page(TestCx& cx) : Form(cx.windows, "Form1", ui::FormKind::MdiChild)
    {
        SetCaption("プロセス設定");
        OUTER_DIAMETER.Move(240, 240, 2400, 375);
        OUTER_DIAMETER.SetCaption("外径");
        OUTER_DIAMETER.SetFont(kGothic);
    }
    ui::CheckBox OUTER_DIAMETER{*this, "OUTER_DIAMETER"};
};

// Gives each test a fresh TestCx. The fixture takes the name Renderer, so tests spell the renderer
// class qt::Renderer.
class Renderer : public ::testing::Test {
protected:
    TestCx cx;
};

TEST_F(Renderer, DrawsEveryKindOfControlAndSavesAPicture)
{
    SampleForm& form = cx.forms.Get<SampleForm>();
    qt::Renderer renderer(cx.windows);
    form.Show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(test::SavePicture(renderer, form, "sample_form.png"));

    auto* setting = qobject_cast<QPushButton*>(renderer.WidgetOf(form.Setting));
    ASSERT_NE(setting, nullptr);
    // Twips to pixels: 240/15=16, 120/15=8, 1800/15=120 and 495/15=33.
    EXPECT_EQ(setting->geometry(), QRect(16, 8, 120, 33));  // 15 twips a pixel
    auto* entry = qobject_cast<QLineEdit*>(renderer.WidgetOf(form.OUTER_DIAMETERText));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "114.3");
    EXPECT_EQ(entry->font().family(), "IPAGothic");
    EXPECT_EQ(entry->accessibleName(), "外径");  // the field's caption
    EXPECT_EQ(entry->accessibleDescription(), "OUTER_DIAMETERText");
    // A control array element is described by its name and index in parentheses.
    EXPECT_EQ(renderer.WidgetOf(form.Frame8[0])->accessibleDescription(), "Frame8(0)");
    EXPECT_EQ(qobject_cast<QLabel*>(renderer.WidgetOf(form.Notes))->text(), "A & B x");
    EXPECT_EQ(renderer.WidgetOf(form.InfData1Grid)->parentWidget()->parentWidget()->parentWidget(),
              renderer.WidgetOf(form.SSTab1));
}

TEST_F(Renderer, ModelAndWidgetsStayInStepBothWays)
{
    SampleForm& form = cx.forms.Get<SampleForm>();
    qt::Renderer renderer(cx.windows);
    form.Show();
    auto* entry = qobject_cast<QLineEdit*>(renderer.WidgetOf(form.OUTER_DIAMETERText));
    auto* combo = qobject_cast<QComboBox*>(renderer.WidgetOf(form.PIPE_MATERIALCombo));
    auto* box = qobject_cast<QCheckBox*>(renderer.WidgetOf(form.OUTER_DIAMETER));

    // No processEvents comes between these model changes and the checks: the widgets follow at
    // once.
    form.PIPE_MATERIALCombo.SetListIndex(2);
    form.OUTER_DIAMETER.SetCaption("OUTER DIAMETER");
    form.Setting.SetEnabled(false);
    EXPECT_EQ(combo->currentText(), "PVC");
    EXPECT_EQ(box->text(), "OUTER DIAMETER");
    EXPECT_EQ(entry->accessibleName(), "OUTER DIAMETER");
    EXPECT_FALSE(renderer.WidgetOf(form.Setting)->isEnabled());
    form.Setting.SetEnabled(true);
    // A disabled label greys its text.
    form.Label8[0].SetEnabled(false);
    const QPalette label = renderer.WidgetOf(form.Label8[0])->palette();
    // Compares the label palette's disabled and active text colours, which must differ.
    EXPECT_NE(label.color(QPalette::Disabled, QPalette::WindowText),
              label.color(QPalette::Active, QPalette::WindowText));

    // Typing goes through the model: cut to its MaxLength of 7.
    entry->setFocus();
    // Selecting all first lets the typing replace 114.3. Only 7 of the 9 keys are kept.
    entry->selectAll();
    QTest::keyClicks(entry, "123456789");
    EXPECT_EQ(form.OUTER_DIAMETERText.Text(), "1234567");
    EXPECT_EQ(entry->text(), "1234567");
    // A text from code is shown whole however long; the user can shorten it but not lengthen it.
    form.OUTER_DIAMETERText.SetText("12345678901234567890");
    EXPECT_EQ(entry->text(), "12345678901234567890");
    entry->setCursorPosition(10);
    // With the cursor at 10, Backspace removes the '0' at index 9, leaving 19 characters. The 5
    // that follows is refused because the text is still over 7, and the cursor stays at 9.
    QTest::keyClick(entry, Qt::Key_Backspace);
    EXPECT_EQ(form.OUTER_DIAMETERText.Text(), "1234567891234567890");
    QTest::keyClick(entry, Qt::Key_5);
    EXPECT_EQ(form.OUTER_DIAMETERText.Text(), "1234567891234567890");
    EXPECT_EQ(entry->text(), "1234567891234567890");
    EXPECT_EQ(entry->cursorPosition(), 9);
    // A click moves the focus first: LostFocus of the entry runs before the Click.
    QTest::mouseClick(renderer.WidgetOf(form.Setting), Qt::LeftButton);
    EXPECT_EQ(cx.log, (std::vector<std::string>{"LostFocus", "Setting.Click"}));
    // A click at x=8, halfway down, hits the box and turns the value from 1 to 0.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_EQ(form.OUTER_DIAMETER.Value(), 0);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    // A control the model has disabled does not react.
    form.OUTER_DIAMETER.SetEnabled(false);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_EQ(form.OUTER_DIAMETER.Value(), 0);
    // Disabled while its frame was disabled, it stays disabled when the frame comes back.
    form.Frame8[0].SetEnabled(false);
    form.OptZ.SetEnabled(false);
    form.Frame8[0].SetEnabled(true);
    // Enabling the frame again does not re-enable a child that was disabled on its own.
    EXPECT_FALSE(renderer.WidgetOf(form.OptZ)->isEnabled());
    EXPECT_TRUE(renderer.WidgetOf(form.OptV)->isEnabled());
    form.OptZ.SetEnabled(true);
    EXPECT_TRUE(renderer.WidgetOf(form.OptZ)->isEnabled());
}

// A text box and its up-down control are one spin box: its arrows and keys step through the
// model, which writes the number into the text box; the text stays free to type.
TEST_F(Renderer, ABuddyAndItsUpDownAreOneSpinBox)
{
    SampleForm& form = cx.forms.Get<SampleForm>();
    qt::Renderer renderer(cx.windows);
    form.Show();
    form.StationUpDown.onUpClick = [this] { cx.log.push_back("UpClick"); };
    auto* spin = dynamic_cast<SpinBoxWidget*>(renderer.WidgetOf(form.Station));
    ASSERT_NE(spin, nullptr);
    // While buddied, the up-down has no widget of its own; its arrows are part of the spin box.
    EXPECT_EQ(renderer.WidgetOf(form.StationUpDown), nullptr);
    // 120/15=8 and 1920/15=128 relative to the frame. The width is (800+240)/15, cut to 69, and
    // the height is 375/15=25.
    EXPECT_EQ(spin->geometry(), QRect(8, 128, 69, 25));  // the box and its arrows, 15 twips a pixel
    EXPECT_EQ(spin->Edit()->text(), "01");

    // A click on the up arrow: "01" steps to 2.
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_SpinBoxUp;
    option.buttonSymbols = spin->buttonSymbols();
    // The up arrow's rectangle is taken from the current style, so the click lands on the arrow
    // wherever the style draws it.
    const QRect up = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
    QTest::mouseClick(spin, Qt::LeftButton, {}, up.center());
    // 01 steps to 2, not 02: the model writes the plain number.
    EXPECT_EQ(form.Station.Text(), "2");
    EXPECT_EQ(spin->Edit()->text(), "2");
    EXPECT_EQ(cx.log, std::vector<std::string>{"UpClick"});
    EXPECT_TRUE(form.Station.HasFocus());

    // Keys step by the increment; at the end of the range the arrow is greyed and does nothing.
    form.StationUpDown.SetIncrement(10);
    QTest::keyClick(spin, Qt::Key_Up);
    // With an increment of 10, Up goes from 2 to 12 and logs a second UpClick.
    EXPECT_EQ(form.Station.Text(), "12");
    form.Station.SetText("31");
    QTest::keyClick(spin, Qt::Key_Up);
    // At 31, the top of the range, Up adds nothing to the log, which still holds the two earlier
    // UpClicks.
    EXPECT_EQ(cx.log.size(), 2u);
    QTest::keyClick(spin, Qt::Key_Down);
    // Down steps 31 back by the increment, to 21.
    EXPECT_EQ(spin->Edit()->text(), "21");
    // Typed text goes to the model as typed, numbers or not.
    spin->Edit()->selectAll();
    QTest::keyClicks(spin, "7x");
    EXPECT_EQ(form.Station.Text(), "7x");
    // A disabled up-down steps nothing.
    form.StationUpDown.SetEnabled(false);
    form.Station.SetText("5");
    QTest::keyClick(spin, Qt::Key_Up);
    // The disabled up-down leaves 5 unchanged.
    EXPECT_EQ(form.Station.Text(), "5");

    // Without its up-down the text box is a line edit again, and the arrows stand alone.
    form.StationUpDown.SetBuddy(nullptr);
    // Removing the buddy swaps the widget kinds: a line edit for the text box and a separate
    // UpDownWidget for the arrows. Setting the buddy again joins them back into one spin box.
    EXPECT_NE(qobject_cast<QLineEdit*>(renderer.WidgetOf(form.Station)), nullptr);
    EXPECT_NE(dynamic_cast<UpDownWidget*>(renderer.WidgetOf(form.StationUpDown)), nullptr);
    form.StationUpDown.SetBuddy(&form.Station);
    EXPECT_NE(dynamic_cast<SpinBoxWidget*>(renderer.WidgetOf(form.Station)), nullptr);
    EXPECT_EQ(renderer.WidgetOf(form.StationUpDown), nullptr);
    // Lets queued events run before the fixture is destroyed.
    QCoreApplication::processEvents();
}

// Captions and panel texts come from settings files and the converter too: shown as they stand.
TEST_F(Renderer, LabelsAndPanelsShowTheirTextsAsPlainText)
{
    SampleForm& form = cx.forms.Get<SampleForm>();
    qt::Renderer renderer(cx.windows);
    form.Show();
    form.Label8[0].SetCaption("<b>[mm]</b>");
    form.StatusBar1.SetPanelText(1, "<i>[NO RESPONSE ERROR]</i>");
    // Every label inside the status bar is checked, since a panel text such as the one just set
    // may hold markup.
    for (QLabel* label : renderer.WidgetOf(form.StatusBar1)->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(qobject_cast<QLabel*>(renderer.WidgetOf(form.Label8[0]))->textFormat(), Qt::PlainText);
    EXPECT_EQ(qobject_cast<QLabel*>(renderer.WidgetOf(form.Label8[0]))->text(), "<b>[mm]</b>");
}

TEST_F(Renderer, ClosingTheWindowAsksTheModelWhichMayRefuse)
{
    SampleForm& form = cx.forms.Get<SampleForm>();
    qt::Renderer renderer(cx.windows);
    form.Show();
    form.RemoveCloseCommand();
    // Removing the Close command also clears the window's close-button hint, and closing the
    // window is refused, so the form stays loaded.
    EXPECT_FALSE(renderer.WindowOf(form)->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    renderer.WindowOf(form)->close();
    EXPECT_TRUE(form.Loaded());
    form.RestoreCloseCommand();
    renderer.WindowOf(form)->close();
    // Once the command is back, closing the window unloads the form from the registry.
    EXPECT_EQ(cx.forms.IfLoaded<SampleForm>(), nullptr);
    QCoreApplication::processEvents();
}

// Every transaction takes the Close command away and gives it back: the window keeps being
// shown where it is meanwhile.
TEST_F(Renderer, TheCloseCommandComesAndGoesWithoutHidingTheWindow)
{
    SampleForm& form = cx.forms.Get<SampleForm>();
    qt::Renderer renderer(cx.windows);
    form.Show();
    QCoreApplication::processEvents();
    QWidget* window = renderer.WindowOf(form);
    // Counts Hide events on the window. Returning false lets each event go on as usual.
    struct HideCounter : QObject {
        int hides = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Hide) ++hides;
            return false;
        }
    } counter;
    window->installEventFilter(&counter);
    const QPoint where = window->pos();

    form.RemoveCloseCommand();
    // The flags are checked on the native window handle. The counter must stay at 0 and the
    // position unchanged after both changes.
    EXPECT_FALSE(window->windowHandle()->flags().testFlag(Qt::WindowCloseButtonHint));
    form.RestoreCloseCommand();
    EXPECT_TRUE(window->windowHandle()->flags().testFlag(Qt::WindowCloseButtonHint));
    QCoreApplication::processEvents();

    EXPECT_EQ(counter.hides, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), where);
    window->removeEventFilter(&counter);
}

TEST_F(Renderer, ChildFormsAreSubWindowsOfTheFrame)
{
    Frame& frame = cx.forms.Get<Frame>();
    qt::Renderer renderer(cx.windows);
    frame.Show();
    Page& page = cx.forms.Get<Page>();
    // The maximized state set before Show must carry over to the subwindow.
    page.SetWindowState(ui::WindowState::Maximized);
    page.Show();
    QCoreApplication::processEvents();
    auto* mdi = renderer.WindowOf(frame)->findChild<QMdiArea*>();
    ASSERT_NE(mdi, nullptr);
    ASSERT_EQ(mdi->subWindowList().size(), 1);
    EXPECT_TRUE(mdi->subWindowList().first()->isMaximized());
    // A child form has no top-level window of its own: WindowOf gives the frame's window.
    EXPECT_EQ(renderer.WindowOf(page), renderer.WindowOf(frame));
    ASSERT_TRUE(test::SavePicture(renderer, frame, "mdi_frame.png"));
    page.Unload();
    QCoreApplication::processEvents();
    // Unloading the page removes its subwindow once events have run.
    EXPECT_TRUE(mdi->subWindowList().isEmpty());
}

class ChartForm : public ui::Form {
public:
    explicit ChartForm(TestCx& cx) : Form(cx.windows, "Form9")
    {
        Move(0, 0, 9000, 6000);
        Chart2D1.Move(120, 120, 8000, 4000);
        Chart2D1.SetSeriesCount(1);
        Chart2D1.SetPointCount(1, 10);
        Chart2D1.SetAxisX(0, 10);
        Grid.Move(120, 4200, 4000, 1200);
        Grid.SetSize(3, 2);
    }
    ui::Chart Chart2D1{*this, "Chart2D1"};
    ui::Grid Grid{*this, "InfData1Grid"};
};

// Collects the chart widget's non-empty line series. A hole in the data splits a run into separate
// series, so the count is the number of runs drawn.
std::vector<QLineSeries*> LinesOf(qt::Renderer& renderer, const ui::Chart& chart)
{
    std::vector<QLineSeries*> lines;
    for (QAbstractSeries* s : static_cast<ChartWidget*>(renderer.WidgetOf(chart))->chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(s); line != nullptr && line->count() > 0) lines.push_back(line);
    return lines;
}

// The renderer hands the big controls over incrementally: the changes a handler makes to a
// chart reach Qt as one update, a run that grew by one point gets only that point, a changed
// run is replaced whole, and a grid touches only the cells that changed.
class ChartDrawing : public ::testing::Test {
protected:
    // Members are built before this body runs, in order cx, form, renderer, chart, so the renderer
    // already exists when the form is shown.
    ChartDrawing() { form.Show(); }
    TestCx cx;
    ChartForm& form = cx.forms.Get<ChartForm>();
    qt::Renderer renderer{cx.windows};
    ui::Chart& chart = form.Chart2D1;
};

TEST_F(ChartDrawing, ATrendStepAppendsOnePointAndAScrollReplacesTheRunOnce)
{
    // Three points at x 0 to 2 and y 10 to 30, one appended at a time, before the spies are
    // attached.
    for (int p = 1; p <= 3; ++p) {
        chart.SetX(1, p, p - 1);
        chart.SetY(1, p, p * 10);
        chart.Append(1, 1);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(LinesOf(renderer, chart).size(), 1u);
    QLineSeries* line = LinesOf(renderer, chart).front();
    QSignalSpy added(line, &QXYSeries::pointAdded);
    QSignalSpy replaced(line, &QXYSeries::pointsReplaced);

    chart.SetX(1, 4, 3);  // one step, three changes: one update that adds one point
    chart.SetY(1, 4, 40);
    chart.Append(1, 1);
    // The three changes are held until the handler's events are processed, and then they arrive as
    // one added point.
    EXPECT_EQ(line->count(), 3);  // nothing drawn before the handler is done
    QCoreApplication::processEvents();
    EXPECT_EQ(line->count(), 4);
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(replaced.count(), 0);

    chart.BeginBatch();  // a scroll: the kept points move to the front
    // Inside one batch, the last two points (2,30) and (3,40) become the first two and only two
    // are shown. Qt gets one replacement of the same series object.
    chart.MovePoints(1, 3, 2, 1);
    chart.SetLastShown(1, 2);
    chart.EndBatch();
    QCoreApplication::processEvents();
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(line->points(), (QList<QPointF>{{2, 30}, {3, 40}}));
    EXPECT_EQ(LinesOf(renderer, chart), std::vector<QLineSeries*>{line});  // the same series
}

TEST_F(ChartDrawing, AWaveformIsHandedOverWholeAndAHoleBreaksTheLine)
{
    for (int p = 1; p <= 10; ++p) chart.SetX(1, p, p - 1);
    chart.SetLastShown(1, 10);
    std::vector<double> samples(10, 5.0);
    // With point 5 (index 4) as a hole, the ten points break into runs of 4 and 5.
    samples[4] = chart.HoleValue();
    chart.SetYValues(1, samples);
    QCoreApplication::processEvents();
    const auto runs = LinesOf(renderer, chart);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->count(), 4);
    EXPECT_EQ(runs[1]->count(), 5);

    // The same points with no hole give one run of all 10 points.
    samples.assign(10, 7.0);
    chart.SetYValues(1, samples);
    QCoreApplication::processEvents();
    ASSERT_EQ(LinesOf(renderer, chart).size(), 1u);
    EXPECT_EQ(LinesOf(renderer, chart).front()->count(), 10);
}

TEST_F(ChartDrawing, AGridTouchesOnlyTheCellThatChanged)
{
    form.Grid.SetTextMatrix(1, 1, "2650");
    QCoreApplication::processEvents();
    auto* table = static_cast<QTableWidget*>(renderer.WidgetOf(form.Grid));
    EXPECT_EQ(table->item(1, 1)->text(), "2650");
    QSignalSpy changed(table, &QTableWidget::itemChanged);
    form.Grid.SetTextMatrix(2, 1, "1480");
    // Two writes to one cell in one handler reach the table as one itemChanged carrying the last
    // value.
    form.Grid.SetTextMatrix(2, 1, "1481");
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(table->item(2, 1)->text(), "1481");
}

}  // namespace
}  // namespace qv::qt
