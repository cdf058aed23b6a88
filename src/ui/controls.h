#pragma once
// The controls the tool's windows are made of. Properties are read with Name() and written
// with SetName(); events are the on... members; the User... members are what a user does,
// for the renderer and for tests, and return false when the control ignored the user.
//
// Setting a check box's Value, an option button's Value or a list's ListIndex from code runs
// the same Click handler as the user, but only when the value changes.

#include <string>
#include <vector>

#include "ui/control.h"

namespace qv::ui {

// A control that shows a caption: buttons, boxes, labels, frames and menus.
class CaptionedControl : public Control {
public:
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

protected:
    using Control::Control;

private:
    std::string caption_;
};

class CommandButton : public CaptionedControl {
public:
    CommandButton(Form& form, std::string name, Place place = {});
    // A graphical button shows its BackColor (the page buttons' lit colour); a standard one
    // always has the button face.
    bool Graphical() const { return graphical_; }
    void SetGraphical(bool graphical);
    bool Default() const { return default_; }  // pressed by Enter anywhere in its window
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }    // pressed by Esc anywhere in its window
    void SetCancel(bool isCancel);

    Event<> onClick;
    bool UserClick();

private:
    bool graphical_ = false;
    bool default_ = false;
    bool cancel_ = false;
};

class CheckBox : public CaptionedControl {
public:
    CheckBox(Form& form, std::string name, Place place = {});
    int Value() const { return value_; }  // 0 clear, 1 ticked, 2 grey
    void SetValue(int value);             // an error outside 0 to 2

    Event<> onClick;
    bool UserClick();  // ticks a clear or grey box, clears a ticked one

private:
    int value_ = 0;
};

// Option buttons with the same container form one group: selecting one clears the others.
class OptionButton : public CaptionedControl {
public:
    OptionButton(Form& form, std::string name, Place place = {});
    bool Value() const { return value_; }
    void SetValue(bool value);

    Event<> onClick;
    bool UserClick();

private:
    bool value_ = false;
};

// Positions and lengths of texts count characters (code points of the UTF-8 text).
class TextBox : public Control {
public:
    TextBox(Form& form, std::string name, Place place = {});
    const std::string& Text() const { return text_; }
    void SetText(std::string text);  // from code: not cut by MaxLength; the caret goes to 0
    int MaxLength() const { return maxLength_; }  // 0: no limit
    void SetMaxLength(int length);
    bool Locked() const { return locked_; }  // read-only for the user
    void SetLocked(bool locked);
    Alignment TextAlign() const { return align_; }
    void SetTextAlign(Alignment align);
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void SetSelStart(int start);    // clamped to the text; clears the selection
    void SetSelLength(int length);  // clamped to the text

    // Typing: the text replaces the selection (or goes in at the caret), cut so that the
    // whole stays within MaxLength.
    bool UserType(const std::string& typed);
    // Selecting everything and typing `text`.
    bool UserReplaceText(const std::string& text);
    // An edit in place that left `edited` in the box (typing, deleting or pasting at one
    // place, as a toolkit's entry reports it): typing over the run that changed, so only what
    // went in is cut to MaxLength and a text longer than MaxLength can still be shortened.
    bool UserEdit(const std::string& edited);

private:
    void Insert(const std::string& typed);
    std::string text_;
    int maxLength_ = 0;
    bool locked_ = false;
    Alignment align_ = Alignment::Left;
    int selStart_ = 0;
    int selLength_ = 0;
};

// A drop-down list that takes no typed text.
class ComboBox : public Control {
public:
    ComboBox(Form& form, std::string name, Place place = {});
    void AddItem(std::string item);
    void Clear();  // removes every entry; no selection afterwards, no Click
    int ListCount() const { return static_cast<int>(items_.size()); }
    const std::string& List(int index) const;  // an error outside the list
    int ListIndex() const { return listIndex_; }  // -1: no selection
    void SetListIndex(int index);  // an error outside -1 to ListCount() - 1
    // The selected entry, "" when none.
    std::string Text() const;

    Event<> onClick;
    // Choosing an entry raises Click even when it was already the selected one.
    bool UserChoose(int index);

private:
    std::vector<std::string> items_;
    int listIndex_ = -1;
};

class Label : public CaptionedControl {
public:
    Label(Form& form, std::string name, Place place = {});
    Alignment TextAlign() const { return align_; }
    void SetTextAlign(Alignment align);

private:
    Alignment align_ = Alignment::Left;
};

class Frame : public CaptionedControl {
public:
    Frame(Form& form, std::string name, Place place = {});
};

enum class Dock { None, Top, Bottom };

// A plain container; docked to the top or bottom it spans the window's width.
class PictureBox : public Control {
public:
    PictureBox(Form& form, std::string name, Place place = {});
    Dock GetDock() const { return dock_; }
    void SetDock(Dock dock);

private:
    Dock dock_ = Dock::None;
};

class Line : public Control {
public:
    Line(Form& form, std::string name, Place place = {});
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }
    void SetPoints(int x1, int y1, int x2, int y2);
    int BorderWidth() const { return borderWidth_; }  // pixels
    void SetBorderWidth(int width);

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int borderWidth_ = 1;
};

// Runs onTimer every Interval milliseconds while it is enabled, its interval is above 0 and
// its form is loaded, on the event loop of the application. The handler is never entered
// twice: ticks that fall while it still runs (because it pumps) make one tick once it returns.
class Timer : public Control {
public:
    Timer(Form& form, std::string name, Place place = {});
    ~Timer() override;
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    void SetEnabled(bool enabled) override;

    Event<> onTimer;

private:
    void FormLoadedChanged() override;
    void Restart();
    int interval_ = 0;
    int timerId_ = 0;  // 0: not running
};

enum class PanelStyle { Text, Time, Date };

// Panels are numbered from 1.
class StatusBar : public Control {
public:
    StatusBar(Form& form, std::string name, Place place = {});
    void AddPanel(PanelStyle style, int width, std::string text = {});
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    const std::string& PanelText(int panel) const;  // an error outside 1 to PanelCount()
    void SetPanelText(int panel, std::string text);
    int PanelWidth(int panel) const;
    PanelStyle GetPanelStyle(int panel) const;  // a Time or Date panel shows the clock by itself

private:
    struct Panel {
        PanelStyle style;
        int width;
        std::string text;
    };
    const Panel& At(int panel) const;
    std::vector<Panel> panels_;
};

// A menu of the window's menu bar (no container) or a command under a menu (container: the
// parent menu). A command follows its parent: it cannot be reached while the parent is
// disabled or hidden.
class Menu : public CaptionedControl {
public:
    Menu(Form& form, std::string name, Place place = {});
    std::vector<Menu*> Commands() const;

    Event<> onClick;
    bool UserClick();
};

// Up and down arrows. With a buddy text box the arrows step the number in the box by Increment
// within Min to Max and write it back into the box; without one they only step Value. Either
// way a step raises UpClick or DownClick. The program draws a buddy and its arrows as one spin
// box.
class UpDown : public Control {
public:
    UpDown(Form& form, std::string name, Place place = {});
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max);
    int Value() const { return value_; }
    void SetValue(int value);  // clamped to the range
    int Increment() const { return increment_; }
    void SetIncrement(int increment);  // 1 or more, else std::invalid_argument
    TextBox* Buddy() const { return buddy_; }
    void SetBuddy(TextBox* buddy);
    // The number the next step starts from: the buddy's text when it is a whole number, else
    // Value.
    int Position() const;

    Event<> onUpClick;
    Event<> onDownClick;
    bool UserUp();
    bool UserDown();

private:
    bool Step(int direction);  // +1 up, -1 down
    int min_ = 0;
    int max_ = 10;
    int value_ = 0;
    int increment_ = 1;
    TextBox* buddy_ = nullptr;
};

class ProgressBar : public Control {
public:
    ProgressBar(Form& form, std::string name, Place place = {});
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const { return value_; }
    void SetMin(int min);
    void SetMax(int max);
    void SetValue(int value);  // held within Min to Max

private:
    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
};

// A grid of texts; rows and columns count from 0, the first FixedRows rows and FixedCols
// columns are headings.
class Grid : public Control {
public:
    Grid(Form& form, std::string name, Place place = {});
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    void SetSize(int rows, int cols);  // keeps the texts that still fit
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void SetFixed(int rows, int cols);
    const std::string& TextMatrix(int row, int col) const;  // an error outside the grid
    void SetTextMatrix(int row, int col, std::string text);
    int ColWidth(int col) const;  // twips; -1 for the default width
    void SetColWidth(int col, int width);
    Alignment ColAlignment(int col) const;  // of every cell of the column, Left at first
    void SetColAlignment(int col, Alignment align);

private:
    std::size_t Cell(int row, int col) const;
    void CheckColumn(int col) const;
    int rows_ = 2;
    int cols_ = 2;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    std::vector<std::string> cells_ = std::vector<std::string>(4);
    std::vector<int> colWidths_ = std::vector<int>(2, -1);
    std::vector<Alignment> colAligns_ = std::vector<Alignment>(2, Alignment::Left);
};

// Tabs count from 0. Controls are placed on a tab with Place{tabs, n}; only those of the
// current tab can be reached.
class TabStrip : public Control {
public:
    TabStrip(Form& form, std::string name, Place place = {});
    int Tabs() const { return static_cast<int>(captions_.size()); }
    void SetTabs(int count);
    const std::string& TabCaption(int tab) const;  // an error outside the tabs
    void SetTabCaption(int tab, std::string caption);
    int Tab() const { return current_; }
    void SetTab(int tab);  // an error outside the tabs

    bool UserSelectTab(int tab);

private:
    std::vector<std::string> captions_ = std::vector<std::string>(3);
    int current_ = 0;
};

}  // namespace qv::ui
