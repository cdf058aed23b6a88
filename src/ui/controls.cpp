/*
 * Implements the setters and user actions of every control kind on a form. Each setter stores its
 * value and calls Changed() so the change is reported. Each User... action first asks
 * BeginUserAction() and returns false when it is refused; otherwise it changes state the way a
 * setter would and runs handlers through Dispatch. Option buttons clear one another by scanning
 * the parent form's controls for siblings with the same container. A Timer keeps one event-loop
 * timer that runs only while it is enabled, has a positive interval and its form is loaded, and it
 * restarts whenever one of these changes.
 */
#include "ui/controls.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/utf8.h"

namespace qv::ui {

// --- CaptionedControl ------------------------------------------------------------------

void CaptionedControl::SetCaption(std::string caption)
{
    // An equal caption returns before Changed(), so setting the same caption reports nothing.
    if (caption_ == caption) return;
    caption_ = std::move(caption);
    Changed();
}

// --- CommandButton ---------------------------------------------------------------------

CommandButton::CommandButton(Form& form, std::string name, Place place)
    : CaptionedControl(form, ControlKind::CommandButton, std::move(name), place)
{
}

// Unlike SetCaption, these button setters store and report a change even when the value is the
// same.
void CommandButton::SetGraphical(bool graphical)
{
    graphical_ = graphical;
    Changed();
}

void CommandButton::SetDefault(bool isDefault)
{
    default_ = isDefault;
    Changed();
}

void CommandButton::SetCancel(bool isCancel)
{
    cancel_ = isCancel;
    Changed();
}

bool CommandButton::UserClick()
{
    // When BeginUserAction() refuses, no handler runs and false tells the caller the click was
    // ignored.
    if (!BeginUserAction()) return false;
    Dispatch([this] { onClick(); });
    return true;
}

// --- CheckBox --------------------------------------------------------------------------

CheckBox::CheckBox(Form& form, std::string name, Place place)
    : CaptionedControl(form, ControlKind::CheckBox, std::move(name), place)
{
}

void CheckBox::SetValue(int value)
{
    // The range is checked before the equality test, so an out-of-range value throws even when
    // nothing would change.
    if (value < 0 || value > 2) throw std::invalid_argument("check box value " + std::to_string(value));
    if (value_ == value) return;
    value_ = value;
    Changed();
    // Click is raised only after the new value is stored and reported; setting the current value
    // returns early with no Click.
    Dispatch([this] { onClick(); });
}

bool CheckBox::UserClick()
{
    if (!BeginUserAction()) return false;
    // 1 becomes 0, and 0 or 2 becomes 1, so a user click always changes the value and SetValue
    // always raises Click.
    SetValue(value_ == 1 ? 0 : 1);
    return true;
}

// --- OptionButton ----------------------------------------------------------------------

OptionButton::OptionButton(Form& form, std::string name, Place place)
    : CaptionedControl(form, ControlKind::OptionButton, std::move(name), place)
{
}

void OptionButton::SetValue(bool value)
{
    if (value_ == value) return;
    value_ = value;
    Changed();
    // Clearing a button only reports the change: it touches no sibling and raises no Click.
    if (!value) return;
    // A sibling is another option button on the same form with the same Container(); its value_ is
    // cleared directly rather than through SetValue, so it raises no Click of its own.
    for (Control* c : Parent().Controls()) {
        if (c == this || c->Kind() != ControlKind::OptionButton || c->Container() != Container()) continue;
        auto* sibling = static_cast<OptionButton*>(c);
        if (sibling->value_) {
            sibling->value_ = false;
            sibling->Changed();
        }
    }
    Dispatch([this] { onClick(); });
}

bool OptionButton::UserClick()
{
    if (!BeginUserAction()) return false;
    // Clicking a button that is already selected returns early in SetValue, so no Click is raised,
    // but the action still counts as taken.
    SetValue(true);
    return true;
}

// --- TextBox ---------------------------------------------------------------------------

TextBox::TextBox(Form& form, std::string name, Place place)
    : Control(form, ControlKind::TextBox, std::move(name), place)
{
    SetBackColor(kWindowBackground);
}

void TextBox::SetText(std::string text)
{
    text_ = std::move(text);
    // Resetting the selection keeps selStart_ and selLength_ within the new text, whatever its
    // length.
    selStart_ = 0;
    selLength_ = 0;
    Changed();
}

void TextBox::SetMaxLength(int length)
{
    // A negative length becomes 0, which Insert treats as no limit.
    maxLength_ = std::max(0, length);
    Changed();
}

void TextBox::SetLocked(bool locked)
{
    locked_ = locked;
    Changed();
}

void TextBox::SetTextAlign(Alignment align)
{
    align_ = align;
    Changed();
}

void TextBox::SetSelStart(int start)
{
    // The start is clamped in characters: with a 5-character text, SetSelStart(9) puts the caret
    // at 5.
    selStart_ = std::clamp(start, 0, CharCount(text_));
    selLength_ = 0;
    Changed();
}

void TextBox::SetSelLength(int length)
{
    // The length is clamped to the characters after the caret: 5 characters, start 3, length 10
    // gives 2.
    selLength_ = std::clamp(length, 0, CharCount(text_) - selStart_);
    Changed();
}

bool TextBox::UserType(const std::string& typed)
{
    // A locked box refuses typing the same way as a refused user action, leaving the text
    // unchanged.
    if (!BeginUserAction() || locked_) return false;
    Insert(typed);
    return true;
}

bool TextBox::UserReplaceText(const std::string& text)
{
    if (!BeginUserAction() || locked_) return false;
    // Selecting the whole text first makes MaxLength apply to the new text as a whole: only the
    // first MaxLength characters of `text` go in.
    selStart_ = 0;
    selLength_ = CharCount(text_);
    Insert(text);
    return true;
}

bool TextBox::UserEdit(const std::string& edited)
{
    if (!BeginUserAction() || locked_) return false;
    // The start, removed count and inserted text of the single change become a selection over the
    // removed run, which Insert then types over.
    const TextChange change = OneChange(text_, edited);
    selStart_ = change.start;
    selLength_ = change.removed;
    Insert(change.inserted);
    return true;
}

void TextBox::Insert(const std::string& typed)
{
    const int length = CharCount(text_);
    // Start and selection are clamped again because UserEdit sets them straight from the change
    // without checking them against the text.
    const int start = std::min(selStart_, length);
    const int selected = std::min(selLength_, length - start);
    std::string insert = typed;
    // The room left is MaxLength minus the characters that stay. For example, with MaxLength 10, 8
    // characters and 2 selected, there is room for 4, so typing "abcdef" inserts "abcd". A text
    // already over the limit gives room 0, so a deletion still works.
    if (maxLength_ > 0) insert = FirstChars(typed, std::max(0, maxLength_ - (length - selected)));
    // Character positions are turned into byte offsets so the UTF-8 text is split only between
    // code points.
    const std::size_t from = ByteOffset(text_, start);
    const std::size_t to = ByteOffset(text_, start + selected);
    text_ = text_.substr(0, from) + insert + text_.substr(to);
    // The caret ends after the inserted characters, with nothing selected.
    selStart_ = start + CharCount(insert);
    selLength_ = 0;
    Changed();
}

// --- ComboBox --------------------------------------------------------------------------

ComboBox::ComboBox(Form& form, std::string name, Place place)
    : Control(form, ControlKind::ComboBox, std::move(name), place)
{
    SetBackColor(kWindowBackground);
}

void ComboBox::AddItem(std::string item)
{
    items_.push_back(std::move(item));
    Changed();
}

void ComboBox::Clear()
{
    items_.clear();
    // Resetting the index keeps ListIndex within the emptied list.
    listIndex_ = -1;
    Changed();
}

const std::string& ComboBox::List(int index) const
{
    if (index < 0 || index >= ListCount()) throw std::out_of_range(DisplayName() + ": no entry " + std::to_string(index));
    return items_[static_cast<std::size_t>(index)];
}

void ComboBox::SetListIndex(int index)
{
    // -1 is accepted and clears the selection, which raises Click like any other change.
    if (index < -1 || index >= ListCount())
        throw std::out_of_range(DisplayName() + ": list index " + std::to_string(index));
    if (listIndex_ == index) return;
    listIndex_ = index;
    Changed();
    Dispatch([this] { onClick(); });
}

std::string ComboBox::Text() const { return listIndex_ < 0 ? std::string() : List(listIndex_); }

bool ComboBox::UserChoose(int index)
{
    // An index outside the list is refused without throwing, unlike SetListIndex.
    if (index < 0 || index >= ListCount() || !BeginUserAction()) return false;
    if (listIndex_ != index) {
        listIndex_ = index;
        Changed();
    }
    // Dispatch is outside the change check, so choosing the current entry still raises Click.
    Dispatch([this] { onClick(); });
    return true;
}

// --- Label, Frame, PictureBox, Line ----------------------------------------------------

Label::Label(Form& form, std::string name, Place place)
    : CaptionedControl(form, ControlKind::Label, std::move(name), place)
{
}

void Label::SetTextAlign(Alignment align)
{
    align_ = align;
    Changed();
}

Frame::Frame(Form& form, std::string name, Place place)
    : CaptionedControl(form, ControlKind::Frame, std::move(name), place)
{
}

PictureBox::PictureBox(Form& form, std::string name, Place place)
    : Control(form, ControlKind::PictureBox, std::move(name), place)
{
}

void PictureBox::SetDock(Dock dock)
{
    dock_ = dock;
    Changed();
}

Line::Line(Form& form, std::string name, Place place) : Control(form, ControlKind::Line, std::move(name), place)
{
    SetForeColor(kWindowText);
}

void Line::SetPoints(int x1, int y1, int x2, int y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    Changed();
}

void Line::SetBorderWidth(int width)
{
    borderWidth_ = std::max(1, width);
    Changed();
}

// --- Timer -----------------------------------------------------------------------------

Timer::Timer(Form& form, std::string name, Place place) : Control(form, ControlKind::Timer, std::move(name), place) {}

Timer::~Timer()
{
    // A running timer is stopped so its callback, which captures this, cannot fire after
    // destruction.
    if (timerId_ != 0) App().Loop().StopTimer(timerId_);
}

void Timer::SetInterval(int ms)
{
    // A negative interval becomes 0, which Restart treats as stopped.
    interval_ = std::max(0, ms);
    // Restarting at once makes the new interval take effect immediately; a running timer starts
    // its count over.
    Restart();
    Changed();
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled == Enabled()) return;
    // The base state is set before Restart, because Restart reads Enabled() to decide whether to
    // run.
    Control::SetEnabled(enabled);
    Restart();
}

// Form::SetLoaded calls this for every control, so the timer starts when its form loads and stops
// when it unloads.
void Timer::FormLoadedChanged() { Restart(); }

void Timer::Restart()
{
    // Any old timer is stopped first, so each Timer holds at most one running timer id.
    if (timerId_ != 0) App().Loop().StopTimer(timerId_);
    timerId_ = 0;
    if (!Enabled() || interval_ <= 0 || !Parent().Loaded()) return;
    // Each tick raises onTimer through Dispatch rather than calling the handler directly from the
    // loop.
    timerId_ = App().Loop().StartTimer(static_cast<std::uint32_t>(interval_), [this] { Dispatch([this] { onTimer(); }); });
}

// --- StatusBar -------------------------------------------------------------------------

StatusBar::StatusBar(Form& form, std::string name, Place place)
    : Control(form, ControlKind::StatusBar, std::move(name), place)
{
}

void StatusBar::AddPanel(PanelStyle style, int width, std::string text)
{
    // A panel's number is its position from 1, so the first panel added is panel 1.
    panels_.push_back(Panel{style, width, std::move(text)});
    Changed();
}

const StatusBar::Panel& StatusBar::At(int panel) const
{
    if (panel < 1 || panel > PanelCount()) throw std::out_of_range(DisplayName() + ": no panel " + std::to_string(panel));
    // Panel n is stored at index n - 1: panel 1 is panels_[0].
    return panels_[static_cast<std::size_t>(panel - 1)];
}

const std::string& StatusBar::PanelText(int panel) const { return At(panel).text; }
int StatusBar::PanelWidth(int panel) const { return At(panel).width; }
PanelStyle StatusBar::GetPanelStyle(int panel) const { return At(panel).style; }

void StatusBar::SetPanelText(int panel, std::string text)
{
    // At is called only for its bounds check, so an invalid panel throws before anything is
    // written.
    At(panel);
    panels_[static_cast<std::size_t>(panel - 1)].text = std::move(text);
    Changed();
}

// --- Menu ------------------------------------------------------------------------------

Menu::Menu(Form& form, std::string name, Place place)
    : CaptionedControl(form, ControlKind::Menu, std::move(name), place)
{
}

std::vector<Menu*> Menu::Commands() const
{
    std::vector<Menu*> commands;
    // Only the menus whose container is this menu are returned, not commands further down, in the
    // form's control order.
    for (Control* c : Parent().Controls())
        if (c->Kind() == ControlKind::Menu && c->Container() == this) commands.push_back(static_cast<Menu*>(c));
    return commands;
}

bool Menu::UserClick()
{
    if (!BeginUserAction()) return false;
    Dispatch([this] { onClick(); });
    return true;
}

// --- UpDown ----------------------------------------------------------------------------

UpDown::UpDown(Form& form, std::string name, Place place) : Control(form, ControlKind::UpDown, std::move(name), place) {}

void UpDown::SetRange(int min, int max)
{
    min_ = min;
    max_ = max;
    // Taking the smaller and larger bound tolerates a reversed range: SetRange(10, 0) with value
    // 15 clamps it to 10.
    value_ = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
    Changed();
}

void UpDown::SetValue(int value)
{
    value_ = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    Changed();
}

void UpDown::SetIncrement(int increment)
{
    // A step below 1 is refused, so every step moves the value unless it is already at a bound.
    if (increment < 1) throw std::invalid_argument("an up-down steps by 1 or more, not " + std::to_string(increment));
    increment_ = increment;
    Changed();
}

void UpDown::SetBuddy(TextBox* buddy)
{
    buddy_ = buddy;
    Changed();
}

int UpDown::Position() const
{
    if (buddy_ == nullptr) return value_;
    const std::string& text = buddy_->Text();
    int parsed = 0;
    // The whole text must parse as an int: "12" gives 12, while "", " 12", "12a" or a number too
    // big for an int give value_.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    return ec == std::errc() && end == text.data() + text.size() ? parsed : value_;
}

bool UpDown::Step(int direction)
{
    if (!BeginUserAction()) return false;
    // The sum is taken in long long so a position near INT_MAX plus an increment cannot overflow
    // before the clamp.
    const long long next = static_cast<long long>(Position()) + static_cast<long long>(direction) * increment_;
    SetValue(static_cast<int>(std::clamp<long long>(next, std::min(min_, max_), std::max(min_, max_))));
    // The buddy is rewritten with the clamped value, which replaces any text that did not parse
    // and puts its caret at 0.
    if (buddy_ != nullptr) buddy_->SetText(std::to_string(value_));
    Dispatch([this, direction] { direction > 0 ? onUpClick() : onDownClick(); });
    return true;
}

bool UpDown::UserUp() { return Step(1); }
bool UpDown::UserDown() { return Step(-1); }

// --- ProgressBar -----------------------------------------------------------------------

ProgressBar::ProgressBar(Form& form, std::string name, Place place)
    : Control(form, ControlKind::ProgressBar, std::move(name), place)
{
}

void ProgressBar::SetMin(int min)
{
    min_ = min;
    // Only the bound that moved is applied: raising Min lifts value_ to it, and lowering Max in
    // SetMax brings value_ down.
    value_ = std::max(value_, min_);
    Changed();
}

void ProgressBar::SetMax(int max)
{
    max_ = max;
    value_ = std::min(value_, max_);
    Changed();
}

void ProgressBar::SetValue(int value)
{
    // As in UpDown, a reversed Min and Max still give a valid clamp range.
    value_ = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    Changed();
}

// --- Grid ------------------------------------------------------------------------------

Grid::Grid(Form& form, std::string name, Place place) : Control(form, ControlKind::Grid, std::move(name), place)
{
    SetBackColor(kWindowBackground);
}

std::size_t Grid::Cell(int row, int col) const
{
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        throw std::out_of_range(DisplayName() + ": no cell " + std::to_string(row) + "," + std::to_string(col));
    // Cells are stored row by row: with 3 columns, cell (1, 2) is at index 5.
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col);
}

void Grid::SetSize(int rows, int cols)
{
    if (rows < 0 || cols < 0) throw std::invalid_argument(DisplayName() + ": negative size");
    // The new cells start empty, and only the block both sizes share is moved in. For example,
    // going from 2x2 to 3x1 keeps (0,0) and (1,0).
    std::vector<std::string> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            cells[static_cast<std::size_t>(r * cols + c)] = std::move(cells_[Cell(r, c)]);
    cells_ = std::move(cells);
    // Existing columns keep their width and alignment; new columns get -1 and Left.
    colWidths_.resize(static_cast<std::size_t>(cols), -1);
    colAligns_.resize(static_cast<std::size_t>(cols), Alignment::Left);
    rows_ = rows;
    cols_ = cols;
    // The heading counts are cut so they never exceed the new size.
    fixedRows_ = std::min(fixedRows_, rows_);
    fixedCols_ = std::min(fixedCols_, cols_);
    Changed();
}

void Grid::SetFixed(int rows, int cols)
{
    // Heading counts are clamped to the current size rather than refused.
    fixedRows_ = std::clamp(rows, 0, rows_);
    fixedCols_ = std::clamp(cols, 0, cols_);
    Changed();
}

const std::string& Grid::TextMatrix(int row, int col) const { return cells_[Cell(row, col)]; }

void Grid::SetTextMatrix(int row, int col, std::string text)
{
    cells_[Cell(row, col)] = std::move(text);
    Changed();
}

void Grid::CheckColumn(int col) const
{
    if (col < 0 || col >= cols_) throw std::out_of_range(DisplayName() + ": no column " + std::to_string(col));
}

int Grid::ColWidth(int col) const
{
    CheckColumn(col);
    return colWidths_[static_cast<std::size_t>(col)];
}

void Grid::SetColWidth(int col, int width)
{
    CheckColumn(col);
    colWidths_[static_cast<std::size_t>(col)] = width;
    Changed();
}

Alignment Grid::ColAlignment(int col) const
{
    CheckColumn(col);
    return colAligns_[static_cast<std::size_t>(col)];
}

void Grid::SetColAlignment(int col, Alignment align)
{
    CheckColumn(col);
    colAligns_[static_cast<std::size_t>(col)] = align;
    Changed();
}

// --- TabStrip --------------------------------------------------------------------------

TabStrip::TabStrip(Form& form, std::string name, Place place)
    : Control(form, ControlKind::TabStrip, std::move(name), place)
{
}

void TabStrip::SetTabs(int count)
{
    // At least one tab is required, so current_ can always name a real tab.
    if (count < 1) throw std::invalid_argument(DisplayName() + ": a tab strip needs a tab");
    captions_.resize(static_cast<std::size_t>(count));
    // When tabs are removed, the current tab moves to the last tab that remains; added tabs get
    // empty captions.
    current_ = std::min(current_, count - 1);
    Changed();
}

const std::string& TabStrip::TabCaption(int tab) const
{
    if (tab < 0 || tab >= Tabs()) throw std::out_of_range(DisplayName() + ": no tab " + std::to_string(tab));
    return captions_[static_cast<std::size_t>(tab)];
}

void TabStrip::SetTabCaption(int tab, std::string caption)
{
    // TabCaption is called only for its bounds check, so an invalid tab throws before anything is
    // written.
    TabCaption(tab);
    captions_[static_cast<std::size_t>(tab)] = std::move(caption);
    Changed();
}

void TabStrip::SetTab(int tab)
{
    TabCaption(tab);
    // Selecting the current tab reports nothing.
    if (current_ == tab) return;
    current_ = tab;
    Changed();
}

bool TabStrip::UserSelectTab(int tab)
{
    // An invalid tab is refused with false rather than the exception SetTab would throw.
    if (tab < 0 || tab >= Tabs() || !BeginUserAction()) return false;
    SetTab(tab);
    return true;
}

}  // namespace qv::ui
