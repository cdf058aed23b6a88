/*
 * Mirrors the ui::Application's forms and controls as Qt windows, widgets and menu actions. The
 * renderer makes itself the application's observer, builds a view for every form already loaded,
 * and from then on turns each form, control, focus and pointer change into building, syncing,
 * showing, hiding, activating or destroying the matching Qt objects. Each form maps to a FormView
 * in forms_ holding its FormWindow, its canvas or MDI area, and, for an MDI child, the sub-window
 * it sits in. Chart and grid changes are gathered into one queued pass. The MDI activation handler
 * ignores activations seen while syncing_ is set by a SyncGuard.
 */
#include "renderer.h"

#include <QApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include "form_window.h"
#include "to_qt.h"
#include "ui/application.h"
#include "ui/form.h"

namespace qv::qt {
namespace {

// What the desktop's window frame takes of a form's outer size, in pixels.
constexpr int kFrameWidth = ui::kFrameWidth / kTwipsPerPixel;
// Integer division: any remainder of twips under one pixel is dropped.
constexpr int kFrameHeight = ui::kFrameHeight / kTwipsPerPixel;

// The desktop's menu font with each of its attributes set, so none comes from the window.
QFont MenuFont()
{
    const QFont desktop = QApplication::font("QMenuBar");
    // Built from the family alone, then each attribute assigned, so every one counts as set on the
    // font rather than resolved from the widget it is given to.
    QFont font(desktop.family());
    font.setPointSizeF(desktop.pointSizeF());
    font.setWeight(desktop.weight());
    font.setItalic(desktop.italic());
    return font;
}

}  // namespace

// The observer is set first, so forms loaded from here on arrive through FormChanged; those
// already loaded are built here, and shown at once when visible.
Renderer::Renderer(ui::Application& app) : app_(app)
{
    app_.SetObserver(this);
    for (ui::Form* form : app_.LoadedForms()) {
        Build(*form);
        if (form->Visible()) Show(*form);
    }
}

// The observer goes first, so tearing down raises no callbacks; each Destroy erases its entry,
// which ends the loop, and const_cast is needed because the map's key is const.
Renderer::~Renderer()
{
    app_.SetObserver(nullptr);
    while (!forms_.empty()) Destroy(const_cast<ui::Form&>(*forms_.begin()->first));
}

// window() climbs to the top-level widget: for an MDI child this is the frame's window, not the
// child's own.
QWidget* Renderer::WindowOf(const ui::Form& form) const
{
    auto it = forms_.find(&form);
    if (it == forms_.end()) return nullptr;
    return it->second.window->window();
}

QWidget* Renderer::FormWidgetOf(const ui::Form& form) const
{
    auto it = forms_.find(&form);
    return it == forms_.end() ? nullptr : it->second.window;
}

QWidget* Renderer::WidgetOf(const ui::Control& control) const
{
    auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second.data();
}

// Null when no form is active, the active form has no view, or its window is hidden.
QWidget* Renderer::ActiveWindow() const
{
    ui::Form* active = app_.ActiveWindow();
    QWidget* window = active != nullptr ? WindowOf(*active) : nullptr;
    return window != nullptr && window->isVisible() ? window : nullptr;
}

QAction* Renderer::ActionOf(const ui::Control& menu) const
{
    auto it = actions_.find(&menu);
    return it == actions_.end() ? nullptr : it->second.data();
}

void Renderer::FormChanged(ui::Form& form, ui::FormChange change)
{
    SyncGuard guard(syncing_);
    switch (change) {
    case ui::FormChange::Loaded: Build(form); break;
    case ui::FormChange::Shown: Show(form); break;
    case ui::FormChange::Hidden:
        if (auto it = forms_.find(&form); it != forms_.end()) {
            if (it->second.sub) it->second.sub->hide();
            else it->second.window->hide();
        }
        break;
    case ui::FormChange::Activated:
        if (auto it = forms_.find(&form); it != forms_.end()) {
            if (it->second.sub) {
                if (QMdiArea* mdi = it->second.sub->mdiArea()) mdi->setActiveSubWindow(it->second.sub);
            } else if (!it->second.window->isActiveWindow()) {
                // Activation requests reach Qt later; one echoed for a window that Qt has just
                // activated itself would bounce between two windows with requests pending.
                it->second.window->raise();
                it->second.window->activateWindow();
            }
        }
        break;
    // A property change can alter the window state, so a visible form is shown again to apply it.
    case ui::FormChange::Property:
        SyncForm(form);
        if (form.Visible()) Show(form);
        break;
    case ui::FormChange::Unloaded: Destroy(form); break;
    }
}

void Renderer::ControlChanged(ui::Control& control)
{
    // Charts and grids are synced later in one pass; every other control is synced at once.
    if (control.Kind() == ui::ControlKind::Chart || control.Kind() == ui::ControlKind::Grid) {
        SyncLater(control);
        return;
    }
    SyncGuard guard(syncing_);
    Sync(control);
}

// pending_ takes a control once however often it changes before the pass, and syncQueued_ keeps at
// most one pass queued.
void Renderer::SyncLater(ui::Control& control)
{
    pending_.insert(&control);
    if (syncQueued_) return;
    syncQueued_ = true;
    QMetaObject::invokeMethod(this, [this] { SyncPending(); }, Qt::QueuedConnection);
}

void Renderer::SyncPending()
{
    syncQueued_ = false;
    // Moved out and cleared before syncing, so a control changed during the pass is queued for a
    // new pass instead of lost; controls whose widgets were forgotten meanwhile are skipped.
    const auto pending = std::move(pending_);
    pending_.clear();
    SyncGuard guard(syncing_);
    for (ui::Control* control : pending)
        if (widgets_.count(control)) Sync(*control);
}

void Renderer::FocusChanged(ui::Control* focused)
{
    SyncGuard guard(syncing_);
    if (focused == nullptr) return;
    // Focus is set only when the widget lacks it, so a change that came from Qt is not pushed
    // back.
    if (QWidget* w = WidgetOf(*focused); w != nullptr && !w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
}

void Renderer::MousePointerChanged(ui::MousePointer pointer)
{
    // Each Hourglass pushes one override cursor; any other pointer pops them all, so several
    // Hourglass calls are undone by one change.
    if (pointer == ui::MousePointer::Hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

void Renderer::Build(ui::Form& form)
{
    SyncGuard guard(syncing_);
    FormView& view = forms_[&form];
    view.window = new FormWindow(*this, form);
    // The central widget stacks the top layout, a middle area with stretch 1 (an MDI area for a
    // frame, a plain canvas otherwise) and the bottom layout.
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    view.top = new QVBoxLayout;
    view.bottom = new QVBoxLayout;
    layout->addLayout(view.top);
    if (form.Kind() == ui::FormKind::MdiFrame) {
        view.mdi = new QMdiArea;
        layout->addWidget(view.mdi, 1);
        QObject::connect(view.mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
            // A user's activation of a sub-window is mapped back to its form by scanning forms_
            // for that sub-window.
            if (syncing_ || sub == nullptr) return;
            for (auto& [f, v] : forms_)
                if (v.sub == sub) const_cast<ui::Form*>(f)->UserActivate();
        });
    } else {
        view.canvas = new QWidget;
        view.canvas->setAutoFillBackground(true);
        layout->addWidget(view.canvas, 1);
    }
    layout->addLayout(view.bottom);
    view.window->setCentralWidget(central);

    if (form.Kind() == ui::FormKind::MdiChild) {
        // A child goes into the frame only when the frame has been built with an MDI area;
        // otherwise it stays a window of its own.
        if (ui::Form* frame = app_.MdiFrame(); frame != nullptr && forms_.count(frame) && forms_[frame].mdi) {
            view.sub = forms_[frame].mdi->addSubWindow(view.window);
            // Closing the sub-window must not delete it: Destroy alone ends its life.
            view.sub->setAttribute(Qt::WA_DeleteOnClose, false);
            QPixmap blank(16, 16);  // no toolkit logo in the window menu of a child window
            blank.fill(Qt::transparent);
            view.sub->setWindowIcon(QIcon(blank));
            view.sub->installEventFilter(this);
            view.sub->hide();
        }
    }
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), view.window);
    QObject::connect(enter, &QShortcut::activated, this, [&form] { form.UserPressEnter(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), view.window);
    QObject::connect(escape, &QShortcut::activated, this, [&form] { form.UserPressEscape(); });

    for (ui::Control* c : form.Controls()) {
        if (c->Kind() == ui::ControlKind::Menu)
            CreateMenu(view, *c);
        else
            Create(view, *c);
    }
    // The menu bar draws in the desktop's menu font, as its menus do, not in the window's.
    if (QWidget* bar = view.window->menuWidget()) bar->setFont(MenuFont());
    // Every control is created before any is synced, and the form last.
    for (ui::Control* c : form.Controls()) Sync(*c);
    SyncForm(form);
}

void Renderer::SyncWindowFlags(ui::Form& form)
{
    FormView& view = forms_[&form];
    const ui::FormStyle& style = form.Style();
    // The base type is a sub-window for an MDI child, a dialog for a form with an owner, and a
    // plain window otherwise; the close button appears only while the form has a Close command.
    Qt::WindowFlags flags = view.sub ? Qt::SubWindow : form.Owner() != nullptr ? Qt::Dialog : Qt::Window;
    if (style.border == ui::BorderStyle::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (form.CloseCommand()) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style.minButton) flags |= Qt::WindowMinimizeButtonHint;
        if (style.maxButton) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (style.topMost) flags |= Qt::WindowStaysOnTopHint;
    if (!style.showInTaskbar && !view.sub) flags |= Qt::Tool;
    QWidget* target = view.sub ? static_cast<QWidget*>(view.sub) : view.window;
    // Unchanged flags return early, so a sync that alters nothing leaves the window alone.
    if (target->windowFlags() == flags) return;
    if (QWindow* native = target->windowHandle(); native != nullptr && target->isVisible()) {
        // A shown window (its Close command comes and goes with every transaction) changes its
        // frame in place: setWindowFlags would hide it and show it again each time.
        target->overrideWindowFlags(flags);
        native->setFlags(flags);
        return;
    }
    // setWindowFlags hides the widget, so a shown one is shown again.
    const bool shown = target->isVisible();
    target->setWindowFlags(flags);
    if (shown) target->show();
}

void Renderer::SyncForm(ui::Form& form)
{
    auto it = forms_.find(&form);
    if (it == forms_.end()) return;
    FormView& view = it->second;
    view.window->setWindowTitle(Q(form.Caption()));
    view.window->setFont(ToQFont(form.GetFont()));
    view.window->setEnabled(form.Enabled());
    QWidget* area = view.canvas != nullptr ? view.canvas : static_cast<QWidget*>(view.mdi);
    if (view.mdi != nullptr) {
        view.mdi->setBackground(ToQColor(form.BackColor()));
    } else {
        QPalette pal = area->palette();
        pal.setColor(QPalette::Window, ToQColor(form.BackColor()));
        area->setPalette(pal);
    }
    const bool framed = form.Style().border != ui::BorderStyle::None;
    const QSize outer(Px(form.Width()), Px(form.Height()));
    // A framed top-level form's outer size includes the desktop's frame, so the Qt window, which
    // sizes its client area, gets that frame subtracted.
    const QSize client = framed ? outer - QSize(kFrameWidth, kFrameHeight) : outer;
    SyncWindowFlags(form);
    // A sub-window draws its own frame inside the MDI area, so it takes the whole outer size.
    if (view.sub != nullptr) {
        view.sub->setWindowTitle(Q(form.Caption()));
        view.sub->resize(outer);
    } else if (form.Style().border == ui::BorderStyle::Sizable) {
        view.window->resize(client);
    } else {
        // Borders other than Sizable keep the user from resizing the window.
        view.window->setFixedSize(client);
    }
}

void Renderer::Show(ui::Form& form)
{
    auto it = forms_.find(&form);
    if (it == forms_.end()) return;
    FormView& view = it->second;
    const ui::WindowState state = form.GetWindowState();
    QWidget* target = view.sub ? static_cast<QWidget*>(view.sub) : view.window;
    // A top-level window is placed only when it is not yet visible: Manual keeps the form's Left
    // and Top; any other start centres it on the owner's frame (CenterOwner with an owner shown)
    // or on the screen's available area.
    if (!target->isVisible() && view.sub == nullptr) {
        SetOwnerOf(form);
        const ui::FormStyle& style = form.Style();
        QRect frame(QPoint(Px(form.Left()), Px(form.Top())), view.window->size());
        QRect around = view.window->screen()->availableGeometry();
        if (style.start == ui::StartPosition::CenterOwner && form.Owner() != nullptr)
            if (QWidget* owner = WindowOf(*form.Owner())) around = owner->frameGeometry();
        if (style.start != ui::StartPosition::Manual) frame.moveCenter(around.center());
        view.window->move(frame.topLeft());
    }
    // A hidden sub-window is placed at Left and Top only in the Normal state; maximized and
    // minimized ones are placed by the MDI area.
    if (view.sub != nullptr && !view.sub->isVisible() && state == ui::WindowState::Normal)
        view.sub->move(Px(form.Left()), Px(form.Top()));
    switch (state) {
    case ui::WindowState::Maximized: target->showMaximized(); break;
    case ui::WindowState::Minimized: target->showMinimized(); break;
    case ui::WindowState::Normal: target->showNormal(); break;
    }
}

void Renderer::SetOwnerOf(ui::Form& form)
{
    FormWindow* window = forms_[&form].window;
    QWidget* owner = form.Owner() != nullptr ? WindowOf(*form.Owner()) : nullptr;
    // Nothing is done when the owner has no view or no native window yet.
    if (owner == nullptr || owner->windowHandle() == nullptr) return;
    SyncWindowFlags(form);  // a dialog: a type the window system keeps with its owner
    // Forces the native window to exist, so windowHandle is not null for setTransientParent.
    window->winId();
    window->windowHandle()->setTransientParent(owner->windowHandle());
}

void Renderer::Destroy(ui::Form& form)
{
    auto it = forms_.find(&form);
    if (it == forms_.end()) return;
    // Copied before erasing, since the entry's widgets are still needed below.
    FormView view = it->second;
    forms_.erase(it);
    // Controls are forgotten so later lookups and the queued pass skip them.
    for (ui::Control* c : form.Controls()) {
        Forget(*c);
        actions_.erase(c);
        pending_.erase(c);
    }
    // The window may be the one whose close event is running: it goes once that returns.
    view.window->Close();
    QWidget* top = view.sub ? static_cast<QWidget*>(view.sub) : view.window;
    top->hide();
    if (view.sub != nullptr) {
        view.sub->removeEventFilter(this);
        if (QMdiArea* mdi = view.sub->mdiArea()) mdi->removeSubWindow(view.sub);
    }
    // deleteLater, not delete, because this may run inside the window's own event handling.
    top->deleteLater();
}

}  // namespace qv::qt
