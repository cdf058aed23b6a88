// The controls of the renderer: their widgets, the model's properties drawn on them, and the
// user's actions on them passed to the model.

#include "renderer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "control_widgets.h"
#include "form_window.h"
#include "to_qt.h"
#include "ui/application.h"
#include "ui/chart.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace qv::qt {
namespace {

// Returns the caption only for controls that derive from CaptionedControl; any other kind gets an
// empty string, which SetAccessibility then replaces with the display name.
QString CaptionOf(const ui::Control& c)
{
    const auto* captioned = dynamic_cast<const ui::CaptionedControl*>(&c);
    return captioned != nullptr ? Q(captioned->Caption()) : QString();
}

// A check box's or option button's caption broken at blanks into the lines the box has room
// for, as the desktop wraps a caption that is too long for a box made tall enough for it.
QString WrappedCaption(const QAbstractButton& button, const QString& caption)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    // A radio button and a check box draw indicators of different widths, so the metric is chosen
    // by the button's type.
    const QStyle::PixelMetric indicator =
        qobject_cast<const QRadioButton*>(&button) ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth;
    // The room left for text is the button's width less the indicator and the gap after it. For
    // example, a 120 px box with a 13 px indicator and a 4 px gap leaves 103 px.
    const int room = button.width() - button.style()->pixelMetric(indicator, &option, &button) -
                     button.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, &button);
    const QFontMetrics metrics(button.font());
    // The number of whole lines the box's height can hold. For example, 34 px at 16 px per line
    // gives 2. The max keeps a zero line spacing from dividing by zero.
    const int lines = button.height() / std::max(1, metrics.lineSpacing());
    // When only one line fits, or the whole caption fits in the room, the caption is left as it is
    // and nothing is broken.
    if (lines < 2 || metrics.horizontalAdvance(caption) <= room) return caption;
    QStringList out;
    for (const QString& word : caption.split(' ')) {
        // Words are filled greedily: each word joins the current line if the joined text still
        // fits, and otherwise starts a new line. A word wider than the room still gets a line of
        // its own.
        if (!out.isEmpty() && out.size() <= lines && metrics.horizontalAdvance(out.back() + ' ' + word) <= room)
            out.back() += ' ' + word;
        else
            out.append(word);
    }
    // If the words need more lines than the box holds, the unbroken caption is returned and Qt
    // draws it as usual. Because width and height are read here, the geometry must be set before
    // this is called.
    return out.size() <= lines ? out.join('\n') : caption;
}

// The caption of the field an entry belongs to: OUTER_DIAMETERText and PIPE_MATERIALCombo
// belong to the box OUTER_DIAMETER and PIPE_MATERIAL.
QString FieldCaption(const ui::Control& entry)
{
    // The suffixes are tried in order, and the first one whose stripped name finds a sibling wins.
    for (const char* suffix : {"Text", "Combo"}) {
        const std::string& name = entry.Name();
        const std::string s = suffix;
        // The name must be strictly longer than the suffix, so an entry named just "Text" is never
        // stripped to an empty field name.
        if (name.size() <= s.size() || name.compare(name.size() - s.size(), s.size(), s) != 0) continue;
        // The field is looked up with the entry's own Index, so the elements of a control array
        // pair up element by element.
        if (const ui::Control* field = entry.Parent().FindControl(name.substr(0, name.size() - s.size()), entry.Index()))
            return LabelText(CaptionOf(*field).toStdString());
    }
    return {};
}

// The up-down control whose buddy the text box is, or nullptr.
ui::UpDown* UpDownOf(const ui::TextBox& text)
{
    // This is a linear scan over the form's controls, and the first up-down whose buddy is this
    // box is returned. It runs on every Create and Sync of a text box.
    for (ui::Control* c : text.Parent().Controls())
        if (c->Kind() == ui::ControlKind::UpDown && static_cast<ui::UpDown*>(c)->Buddy() == &text)
            return static_cast<ui::UpDown*>(c);
    return nullptr;
}

// A text box is a line edit of its own, or the line edit of the spin box it makes with its
// up-down control.
QLineEdit* LineEditOf(QWidget* w)
{
    // Any widget that is not a spin box is taken to be a plain QLineEdit, so this must be called
    // only with a text box's widget.
    if (auto* spin = dynamic_cast<SpinBoxWidget*>(w)) return spin->Edit();
    return static_cast<QLineEdit*>(w);
}

// Left, and any other value, maps to left alignment. Every result is centred vertically; labels
// strip that again for top alignment.
Qt::Alignment ToQtAlign(ui::Alignment a)
{
    switch (a) {
    case ui::Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case ui::Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

QWidget* Renderer::ParentFor(FormView& view, const ui::Control& control)
{
    ui::Control* container = control.Container();
    // A control with no container sits on the form's canvas, or on the window's central widget
    // when the form has no canvas.
    if (container == nullptr) return view.canvas != nullptr ? view.canvas : view.window->centralWidget();
    QWidget* w = WidgetOf(*container);
    // When the container has no widget of its own, the control falls back to the canvas.
    if (w == nullptr) return view.canvas;
    // A control inside a tab strip goes onto the page of its PlacedTab. A tab index out of range
    // puts it on the QTabWidget itself.
    if (container->Kind() == ui::ControlKind::TabStrip) {
        auto* tabs = static_cast<QTabWidget*>(w);
        if (control.PlacedTab() >= 0 && control.PlacedTab() < tabs->count()) return tabs->widget(control.PlacedTab());
    }
    return w;
}

void Renderer::Create(FormView& view, ui::Control& control)
{
    using K = ui::ControlKind;
    // The parent is resolved before the widget exists, so a container must be created before the
    // controls inside it.
    QWidget* parent = ParentFor(view, control);
    QWidget* w = nullptr;
    switch (control.Kind()) {
    case K::CommandButton: w = new QPushButton(parent); break;
    case K::CheckBox: w = new QCheckBox(parent); break;
    case K::OptionButton: {
        auto* r = new QRadioButton(parent);
        r->setAutoExclusive(false);  // the model keeps the groups
        w = r;
        break;
    }
    case K::TextBox: {
        auto& text = static_cast<ui::TextBox&>(control);
        // The lambda looks up the up-down each time it is called rather than keeping a pointer, so
        // the spin box follows the model if the up-down is replaced.
        if (UpDownOf(text) != nullptr)
            w = new SpinBoxWidget(parent, [&text] { return UpDownOf(text); });
        else
            w = new QLineEdit(parent);
        // The model's MaxLength limits typing only (see the Change handler); Qt's would also
        // cut every text set from code, and the box would show less than the model holds.
        LineEditOf(w)->setMaxLength(std::numeric_limits<int>::max());
        // Timer and Menu kinds return early below, so only controls with a widget reach the
        // registration at the end.
        break;
    }
    case K::ComboBox: w = new QComboBox(parent); break;
    case K::Label: {
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);  // a caption kept in a settings file is no markup
        l->setWordWrap(true);
        w = l;
        break;
    }
    case K::Frame: w = new QGroupBox(parent); break;
    case K::PictureBox: {
        const auto dock = static_cast<ui::PictureBox&>(control).GetDock();
        // A docked picture box is created without a parent; the top or bottom layout it is added
        // to gives it one.
        w = new QWidget(dock == ui::Dock::None ? parent : nullptr);
        if (dock == ui::Dock::Top) view.top->addWidget(w);
        if (dock == ui::Dock::Bottom) view.bottom->addWidget(w);
        break;
    }
    case K::Line: w = new LineWidget(parent, static_cast<ui::Line&>(control)); break;
    // A timer gets no widget and no map entry, so WidgetOf finds nothing for it and Sync returns
    // early.
    case K::Timer: return;
    case K::StatusBar:
        w = new StatusBarWidget(nullptr);
        view.bottom->addWidget(w);
        break;
    // Menus are drawn by CreateMenu as actions, not as widgets.
    case K::Menu: return;
    case K::UpDown:
        if (static_cast<ui::UpDown&>(control).Buddy() != nullptr) return;  // its buddy's spin box draws it
        w = new UpDownWidget(parent);
        break;
    case K::ProgressBar: w = new QProgressBar(parent); break;
    case K::Grid: {
        auto* t = new QTableWidget(parent);
        // Both headers are hidden because fixed rows and columns are drawn as ordinary cells,
        // shaded in Sync.
        t->horizontalHeader()->hide();
        t->verticalHeader()->hide();
        // The grid is display only: no trigger opens a cell editor.
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        w = t;
        break;
    }
    case K::TabStrip: {
        auto* tw = new QTabWidget(parent);
        // One empty page is added per tab; their captions are set later by Sync.
        for (int i = 0; i < static_cast<ui::TabStrip&>(control).Tabs(); ++i) tw->addTab(new QWidget, {});
        w = tw;
        break;
    }
    case K::Chart: w = new ChartWidget(parent); break;
    }
    // The control is registered before Connect, so the handlers' live() check is true from the
    // first signal on. controlOf_ lets eventFilter map the widget back to its control.
    widgets_[&control] = w;
    controlOf_[w] = &control;
    Connect(control, w);
}

void Renderer::CreateMenu(FormView& view, ui::Control& menu)
{
    auto& m = static_cast<ui::Menu&>(menu);
    QAction* action = nullptr;
    QMenu* parentMenu = nullptr;
    // The parent menu's action must already exist, so a menu's container has to be created first.
    // A container whose action has no submenu sends the item to the menu bar.
    if (m.Container() != nullptr)
        if (QAction* p = ActionOf(*m.Container())) parentMenu = p->menu();
    // A menu with commands becomes a submenu, and its menuAction is stored so Sync can set the
    // submenu's text, enabled state and visibility. Only leaf items reach UserClick.
    if (!m.Commands().empty()) {
        auto* sub = new QMenu(view.window);
        if (parentMenu != nullptr) parentMenu->addMenu(sub);
        else view.window->menuBar()->addMenu(sub);
        action = sub->menuAction();
    } else {
        action = new QAction(view.window);
        if (parentMenu != nullptr) parentMenu->addAction(action);
        else view.window->menuBar()->addAction(action);
        // The handler does nothing while the renderer itself is changing widgets, or once Forget
        // or unloading has removed the menu from actions_.
        QObject::connect(action, &QAction::triggered, this, [this, &m] {
            if (!syncing_ && actions_.count(&m)) m.UserClick();
        });
    }
    actions_[&menu] = action;
}

void Renderer::Connect(ui::Control& control, QWidget* w)
{
    using K = ui::ControlKind;
    // Each handler acts only while the control is still drawn (its form may be unloading).
    auto live = [this, &control] { return !syncing_ && widgets_.count(&control) != 0; };
    // After a user action the model may hold something other than the widget, for example a
    // refused click or a trimmed text. The widget is redrawn under the guard so that Sync's own
    // changes are not taken as the user's.
    auto resync = [this, &control] {
        if (!widgets_.count(&control)) return;
        SyncGuard guard(syncing_);
        Sync(control);
    };
    switch (control.Kind()) {
    case K::CommandButton:
        QObject::connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this, [live, &control] {
            if (live()) static_cast<ui::CommandButton&>(control).UserClick();
        });
        break;
    case K::CheckBox:
        // QAbstractButton::clicked fires for the user's click but not for setChecked from Sync, so
        // drawing the value does not re-enter the model.
        QObject::connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this, [live, resync, &control] {
            if (!live()) return;
            static_cast<ui::CheckBox&>(control).UserClick();
            resync();
        });
        break;
    case K::OptionButton:
        QObject::connect(static_cast<QRadioButton*>(w), &QRadioButton::clicked, this, [live, resync, &control] {
            if (!live()) return;
            static_cast<ui::OptionButton&>(control).UserClick();
            resync();
        });
        break;
    case K::TextBox:
        // textEdited fires only for typing, not for setText, so Sync's own text changes never
        // reach UserEdit.
        QObject::connect(LineEditOf(w), &QLineEdit::textEdited, this, [live, resync, &control, w](const QString& text) {
            if (!live()) return;
            auto& box = static_cast<ui::TextBox&>(control);
            const std::string edited = text.toStdString();
            box.UserEdit(edited);
            // Here the model kept less than was typed. For example, with MaxLength 5 and "12345"
            // in the box, typing "6" gives edited "123456" while the box stays "12345", so the
            // caret goes back to SelStart.
            const bool cut = box.Text() != edited;
            resync();
            // The caret after what went in, not after what was refused.
            if (cut) LineEditOf(w)->setCursorPosition(box.SelStart());
        });
        if (QLineEdit* edit = LineEditOf(w); edit != w) {
            // A press into the spin box's line edit moves the model's focus as one on its frame.
            edit->installEventFilter(this);
            // The inner edit maps to the same control, so eventFilter treats a press on it as a
            // press on the text box.
            controlOf_[edit] = &control;
        }
        break;
    case K::ComboBox:
        // activated fires only for the user's choice, not for setCurrentIndex in Sync.
        QObject::connect(static_cast<QComboBox*>(w), &QComboBox::activated, this, [live, resync, &control](int i) {
            if (!live()) return;
            static_cast<ui::ComboBox&>(control).UserChoose(i);
            resync();
        });
        break;
    case K::UpDown: {
        auto* ud = static_cast<UpDownWidget*>(w);
        QObject::connect(ud->up, &QToolButton::clicked, this, [live, &control] {
            if (live()) static_cast<ui::UpDown&>(control).UserUp();
        });
        QObject::connect(ud->down, &QToolButton::clicked, this, [live, &control] {
            if (live()) static_cast<ui::UpDown&>(control).UserDown();
        });
        break;
    }
    case K::TabStrip:
        // currentChanged also fires for setCurrentIndex and addTab. Those come from Sync under the
        // guard, and live() ignores them.
        QObject::connect(static_cast<QTabWidget*>(w), &QTabWidget::currentChanged, this,
                         [live, resync, &control](int i) {
                             if (!live()) return;
                             static_cast<ui::TabStrip&>(control).UserSelectTab(i);
                             resync();
                         });
        break;
    default: break;
    }
    // Labels and lines get no filter, so a press on them never moves the model's focus.
    if (control.Kind() != K::Label && control.Kind() != K::Line) w->installEventFilter(this);
}

bool Renderer::eventFilter(QObject* watched, QEvent* event)
{
    // Closing a sub-window is refused at the Qt level and handed to the model's UserClose, which
    // decides whether the form unloads. A close made by the renderer itself is let through.
    if (event->type() == QEvent::Close) {
        for (auto& [form, view] : forms_)
            if (view.sub == watched) {
                if (syncing_) return false;
                event->ignore();
                const_cast<ui::Form*>(form)->UserClose();
                return true;
            }
        return false;
    }
    auto it = controlOf_.find(watched);
    // Events on widgets the renderer does not know, and all events during the renderer's own
    // changes, pass unchanged.
    if (it == controlOf_.end() || syncing_) return false;
    ui::Control& control = *it->second;
    if (event->type() == QEvent::MouseButtonPress && control.CanTakeFocus()) {
        // The press moves the focus in the model first; when the previous control's LostFocus
        // keeps it, the press is lost, as the click would be.
        if (!control.UserFocus()) return true;
        // If moving the focus removed the control (for example, its form unloaded), the press is
        // swallowed; otherwise it reaches the widget.
        return !widgets_.count(&control);
    }
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // When the model refuses a focus move by Tab or Backtab, Qt's focus is put back on the
        // model's focused control. This is done under the guard so the resulting FocusIn is not
        // handled again.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && !control.UserFocus())
            if (ui::Control* focused = app_.Focused())
                if (QWidget* w = WidgetOf(*focused)) {
                    SyncGuard guard(syncing_);
                    w->setFocus(Qt::OtherFocusReason);
                }
    }
    return false;
}

void Renderer::SetAccessibility(ui::Control& control, QWidget* w)
{
    QString name;
    // Entries are named after their field's caption and other controls after their own caption; an
    // empty result falls back to DisplayName.
    if (control.Kind() == ui::ControlKind::TextBox || control.Kind() == ui::ControlKind::ComboBox)
        name = FieldCaption(control);
    else
        name = LabelText(CaptionOf(control).toStdString());
    const QString accessibleName = name.isEmpty() ? Q(control.DisplayName()) : name;
    // Both properties are set only when they differ, since Sync calls this every time.
    if (w->accessibleName() != accessibleName) w->setAccessibleName(accessibleName);
    if (w->accessibleDescription() != Q(control.DisplayName())) w->setAccessibleDescription(Q(control.DisplayName()));
}

void Renderer::Sync(ui::Control& control)
{
    using K = ui::ControlKind;
    // A menu has no widget; only its action's text, enabled state and visibility are drawn.
    if (control.Kind() == K::Menu) {
        if (QAction* a = ActionOf(control)) {
            auto& m = static_cast<ui::Menu&>(control);
            a->setText(Q(m.Caption()));
            a->setEnabled(m.Enabled());
            a->setVisible(m.Visible());
        }
        return;
    }
    // The up-down arrangement is settled first. An up-down that has a buddy then has no widget,
    // and the return below ends its Sync.
    if (control.Kind() == K::UpDown) SyncUpDown(static_cast<ui::UpDown&>(control));
    QWidget* w = WidgetOf(control);
    if (w == nullptr) return;
    // A text box whose buddy status no longer matches its widget kind is recreated as the other
    // kind before anything is drawn on it.
    if (control.Kind() == K::TextBox &&
        (dynamic_cast<SpinBoxWidget*>(w) != nullptr) != (UpDownOf(static_cast<ui::TextBox&>(control)) != nullptr))
        w = Recreate(control);  // it became or ceased to be a buddy
    // A widget is touched only where the model differs from it: an unchanged font, palette or
    // place must not make Qt lay out and repaint the widget again.
    const QFont font = ToQFont(control.GetFont());
    // The resolve masks are compared too, because equal fonts with different masks inherit
    // differently from the parent.
    if (w->font() != font || w->font().resolveMask() != font.resolveMask()) w->setFont(font);
    // A control disabled while its container is disabled must stay disabled when the container
    // comes back: Qt keeps that only for a widget disabled explicitly (WA_ForceDisabled).
    if (w->testAttribute(Qt::WA_ForceDisabled) == control.Enabled()) w->setEnabled(control.Enabled());
    // Docked controls are placed by the top or bottom layout, so only their height is taken from
    // the model.
    const bool docked = control.Kind() == K::StatusBar ||
                        (control.Kind() == K::PictureBox &&
                         static_cast<ui::PictureBox&>(control).GetDock() != ui::Dock::None);
    if (!docked) {
        // A control whose container changed is moved to the new parent widget.
        QWidget* parent = ParentFor(forms_[&control.Parent()], control);
        if (w->parentWidget() != parent) w->setParent(parent);
    }
    // Model coordinates inside a tab strip include its tab bar, but a page starts below the bar.
    // For example, Top 600 twips (40 px) with a 24 px bar gives y 16 on the page.
    int dy = 0;
    if (control.Container() != nullptr && control.Container()->Kind() == K::TabStrip)
        if (QWidget* tw = WidgetOf(*control.Container()))
            dy = static_cast<QTabWidget*>(tw)->tabBar()->sizeHint().height();
    if (docked) {
        // A height of zero or less leaves the layout's own height.
        if (control.Height() > 0) w->setFixedHeight(Px(control.Height()));
    } else if (control.Kind() == K::Line) {
        const auto& l = static_cast<ui::Line&>(control);
        const int pad = l.BorderWidth();
        // The widget spans the bounding box of both endpoints, widened by the border width on
        // every side. For example, X1 150 and X2 0 twips with width 1 gives x from -1 to 11 px.
        w->setGeometry(QRect(QPoint(Px(std::min(l.X1(), l.X2())) - pad, Px(std::min(l.Y1(), l.Y2())) - pad - dy),
                             QPoint(Px(std::max(l.X1(), l.X2())) + pad, Px(std::max(l.Y1(), l.Y2())) + pad - dy)));
        // The widget is repainted even when its box stays the same, since a line can turn from one
        // diagonal to the other within the same box.
        w->update();
    } else {
        QRect place(Px(control.Left()), Px(control.Top()) - dy, Px(control.Width()), Px(control.Height()));
        if (control.Kind() == K::TextBox)
            if (const ui::UpDown* upDown = UpDownOf(static_cast<ui::TextBox&>(control)); upDown && upDown->Visible())
                place |= QRect(Px(upDown->Left()), Px(upDown->Top()) - dy, Px(upDown->Width()), Px(upDown->Height()));
        if (w->geometry() != place) w->setGeometry(place);
    }
    QPalette pal = w->palette();
    // A disabled control keeps the platform's grey text, as a greyed-out label shows.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::WindowText, ToQColor(control.ForeColor()));
        pal.setColor(group, QPalette::Text, ToQColor(control.ForeColor()));
    }
    // The back colour is applied when it is not the default button face, and always for text
    // boxes. Text and combo boxes paint Base themselves, so only other kinds fill their
    // background.
    if (control.BackColor() != ui::kButtonFace || control.Kind() == K::TextBox) {
        pal.setColor(QPalette::Window, ToQColor(control.BackColor()));
        pal.setColor(QPalette::Base, ToQColor(control.BackColor()));
        w->setAutoFillBackground(control.Kind() != K::TextBox && control.Kind() != K::ComboBox);
    }
    if (w->palette() != pal || w->palette().resolveMask() != pal.resolveMask()) w->setPalette(pal);

    switch (control.Kind()) {
    case K::CommandButton: {
        auto& b = static_cast<ui::CommandButton&>(control);
        auto* pb = static_cast<QPushButton*>(w);
        pb->setText(Q(b.Caption()));
        // Only a graphical button with its own colour gets a style sheet; every other case clears
        // it.
        if (b.Graphical() && b.BackColor() != ui::kButtonFace)
            pb->setStyleSheet(QString("QPushButton { background-color: %1; border: 1px solid #808080; }")
                                  .arg(ToQColor(b.BackColor()).name()));
        else
            pb->setStyleSheet({});
        break;
    }
    case K::CheckBox: {
        auto& c = static_cast<ui::CheckBox&>(control);
        auto* cb = static_cast<QCheckBox*>(w);
        // The caption is wrapped against the geometry set above, so the placement must come before
        // this.
        cb->setText(WrappedCaption(*cb, Q(c.Caption())));
        // The box is tristate only while the value is 2, so the user's clicks cycle between
        // checked and unchecked.
        cb->setTristate(c.Value() == 2);
        cb->setCheckState(c.Value() == 1 ? Qt::Checked : c.Value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        // Entries named after this box take their accessible names from its caption, so they are
        // refreshed when it changes.
        for (const char* suffix : {"Text", "Combo"})
            if (ui::Control* entry = c.Parent().FindControl(c.Name() + suffix, c.Index()))
                if (QWidget* ew = WidgetOf(*entry)) SetAccessibility(*entry, ew);
        break;
    }
    case K::OptionButton: {
        auto& o = static_cast<ui::OptionButton&>(control);
        static_cast<QRadioButton*>(w)->setText(WrappedCaption(*static_cast<QRadioButton*>(w), Q(o.Caption())));
        static_cast<QRadioButton*>(w)->setChecked(o.Value());
        break;
    }
    case K::TextBox: {
        auto& t = static_cast<ui::TextBox&>(control);
        QLineEdit* le = LineEditOf(w);
        // The text is replaced only when it differs, which keeps the caret. The old caret position
        // is clamped to the new length.
        if (le->text() != Q(t.Text())) {
            const int cursor = le->cursorPosition();
            le->setText(Q(t.Text()));
            le->setCursorPosition(std::min(cursor, static_cast<int>(le->text().size())));
        }
        // A selection is applied only when its length is positive.
        if (t.SelLength() > 0) le->setSelection(t.SelStart(), t.SelLength());
        le->setAlignment(ToQtAlign(t.TextAlign()));
        if (auto* spin = dynamic_cast<SpinBoxWidget*>(w)) {
            spin->setReadOnly(t.Locked());
            const ui::UpDown* upDown = UpDownOf(t);
            // The arrows are hidden while the up-down is invisible.
            const auto arrows = upDown->Visible() ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons;
            if (spin->buttonSymbols() != arrows) spin->setButtonSymbols(arrows);
            spin->update();  // the arrows follow the number and the range
        } else {
            le->setReadOnly(t.Locked());
        }
        break;
    }
    case K::ComboBox: {
        auto& c = static_cast<ui::ComboBox&>(control);
        auto* cb = static_cast<QComboBox*>(w);
        QStringList items;
        for (int i = 0; i < c.ListCount(); ++i) items << Q(c.List(i));
        QStringList shown;
        for (int i = 0; i < cb->count(); ++i) shown << cb->itemText(i);
        // The list is rebuilt only when an item differs. clear() resets the current index, so it
        // is set afterwards.
        if (items != shown) {
            cb->clear();
            cb->addItems(items);
        }
        cb->setCurrentIndex(c.ListIndex());
        break;
    }
    case K::Label: {
        auto& l = static_cast<ui::Label&>(control);
        auto* ql = static_cast<QLabel*>(w);
        const QString text = LabelText(l.Caption());
        ql->setText(text);
        ql->setAlignment((ToQtAlign(l.TextAlign()) & ~Qt::AlignVCenter) | Qt::AlignTop);
        // A stand-in face may draw glyphs above its ascent (IPA Gothic's kanji and brackets by
        // most of a pixel): the text starts that much lower, so the label does not cut its top.
        const QFontMetrics metrics = ql->fontMetrics();
        // This is how far the text's tight bounding box rises above the ascent. For example, top
        // -14 with ascent 13 gives a 1 px top margin.
        const int above = std::max(0, -metrics.tightBoundingRect(text).top() - metrics.ascent());
        if (ql->contentsMargins().top() != above) ql->setContentsMargins(0, above, 0, 0);
        break;
    }
    case K::Frame: static_cast<QGroupBox*>(w)->setTitle(Q(static_cast<ui::Frame&>(control).Caption())); break;
    case K::StatusBar: static_cast<StatusBarWidget*>(w)->Sync(static_cast<ui::StatusBar&>(control)); break;
    case K::ProgressBar: {
        auto& p = static_cast<ui::ProgressBar&>(control);
        auto* qp = static_cast<QProgressBar*>(w);
        // The range is set before the value, so the value is taken within the current Min and Max.
        qp->setRange(p.Min(), p.Max());
        qp->setValue(p.Value());
        qp->setTextVisible(false);
        break;
    }
    case K::Grid: {
        auto& g = static_cast<ui::Grid&>(control);
        auto* t = static_cast<QTableWidget*>(w);
        if (t->rowCount() != g.Rows()) t->setRowCount(g.Rows());
        if (t->columnCount() != g.Cols()) t->setColumnCount(g.Cols());
        for (int c = 0; c < g.Cols(); ++c)
            if (g.ColWidth(c) >= 0 && t->columnWidth(c) != Px(g.ColWidth(c))) t->setColumnWidth(c, Px(g.ColWidth(c)));
        // Only the cells that changed are touched.
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c) {
                QTableWidgetItem* item = t->item(r, c);
                // Cells are created lazily the first time a row and column exist.
                if (item == nullptr) {
                    item = new QTableWidgetItem;
                    t->setItem(r, c, item);
                }
                const QString text = Q(g.TextMatrix(r, c));
                if (item->text() != text) item->setText(text);
                const Qt::Alignment align = ToQtAlign(g.ColAlignment(c));
                if (item->textAlignment() != static_cast<int>(align)) item->setTextAlignment(align);
                // Cells in the fixed rows or columns get the application's button brush; all
                // others get the default brush.
                const bool fixed = r < g.FixedRows() || c < g.FixedCols();
                const QBrush background = fixed ? QApplication::palette().button() : QBrush();
                if (item->background() != background) item->setBackground(background);
            }
        break;
    }
    case K::TabStrip: {
        auto& s = static_cast<ui::TabStrip&>(control);
        auto* tw = static_cast<QTabWidget*>(w);
        while (tw->count() < s.Tabs()) tw->addTab(new QWidget, {});
        for (int i = 0; i < s.Tabs(); ++i) tw->setTabText(i, Q(s.TabCaption(i)));
        tw->setCurrentIndex(s.Tab());
        break;
    }
    case K::Chart: static_cast<ChartWidget*>(w)->Sync(static_cast<ui::Chart&>(control)); break;
    default: break;
    }
    // The accessible name is set after the captions above and after the entries' updates.
    SetAccessibility(control, w);
    w->setVisible(control.Visible());
}

void Renderer::SyncUpDown(ui::UpDown& upDown)
{
    // With a buddy the arrows are part of the buddy's spin box; without one they are a widget
    // of their own.
    QWidget* own = WidgetOf(upDown);
    // A widget of its own goes once the up-down has a buddy. It is deleted later, not at once, so
    // that a signal of its own still on the stack does not reach a freed widget.
    if (upDown.Buddy() != nullptr && own != nullptr) {
        Forget(upDown);
        own->deleteLater();
    } else if (upDown.Buddy() == nullptr && own == nullptr) {
        Create(forms_[&upDown.Parent()], upDown);
    }
    // The buddy, and a text box that has just lost its arrows.
    for (ui::Control* c : upDown.Parent().Controls())
        if (c->Kind() == ui::ControlKind::TextBox &&
            (c == upDown.Buddy() || dynamic_cast<SpinBoxWidget*>(WidgetOf(*c)) != nullptr))
            Sync(*c);
}

QWidget* Renderer::Recreate(ui::Control& control)
{
    if (QWidget* old = WidgetOf(control)) {
        // Forget comes first so the old widget's handlers see live() false. The widget is hidden
        // at once because deleteLater waits for the event loop.
        Forget(control);
        old->hide();
        old->deleteLater();
    }
    // The new widget is created with the same parent rules as the first.
    Create(forms_[&control.Parent()], control);
    return WidgetOf(control);
}

void Renderer::Forget(const ui::Control& control)
{
    widgets_.erase(&control);
    // Every widget mapped to the control is dropped, including a spin box's inner line edit.
    std::erase_if(controlOf_, [&control](const auto& entry) { return entry.second == &control; });
}

}  // namespace qv::qt
