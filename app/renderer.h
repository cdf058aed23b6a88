#pragma once
// Draws the forms of the control model as Qt widgets and keeps the two in step: changes of
// the model reach the widgets through the observer interface, and what the user does to a
// widget goes to the control's User... entry point, so the order of events is the model's.
// Nothing here knows any particular form: every window of the tool is drawn the same way.
//
// Geometry is in twips, 15 to a pixel. The frame window (main window) is a main window with
// a multi-document area; its child forms are sub-windows of that area; other forms are
// top-level windows, a form shown with an owner a dialog of the owner's window. renderer.cpp
// draws the forms, renderer_controls.cpp their controls.

#include <QObject>
#include <QPointer>
#include <unordered_map>
#include <unordered_set>

#include "ui/observer.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace qv::ui {
class Application;
class UpDown;
}

namespace qv::qt {

class FormWindow;

class Renderer final : public QObject, public ui::Observer {
public:
    // Becomes the application's observer and draws the forms already loaded.
    explicit Renderer(ui::Application& app);
    ~Renderer() override;

    // The top-level widget that shows the form (for a child form, its frame's window when the
    // frame is drawn), or nullptr when the form is not drawn.
    QWidget* WindowOf(const ui::Form& form) const;
    // The window of the form itself (for a child form, its own widget inside the sub-window).
    QWidget* FormWidgetOf(const ui::Form& form) const;
    QWidget* WidgetOf(const ui::Control& control) const;
    // The shown window of the tool's active window, or nullptr: what a dialog belongs to.
    QWidget* ActiveWindow() const;
    QAction* ActionOf(const ui::Control& menu) const;

    void FormChanged(ui::Form& form, ui::FormChange change) override;
    void ControlChanged(ui::Control& control) override;
    void FocusChanged(ui::Control* focused) override;
    void MousePointerChanged(ui::MousePointer pointer) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FormWindow;
    // Widget changes made while a guard lives are the renderer's own, not the user's.
    struct SyncGuard {
        explicit SyncGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
        ~SyncGuard() { flag_ = old_; }
        bool& flag_;
        bool old_;
    };
    struct FormView {
        FormWindow* window = nullptr;
        QMdiSubWindow* sub = nullptr;
        QMdiArea* mdi = nullptr;      // the frame window's
        QWidget* canvas = nullptr;    // where undocked controls sit
        QVBoxLayout* top = nullptr;   // docked to the top
        QVBoxLayout* bottom = nullptr;
    };

    void Build(ui::Form& form);
    void Create(FormView& view, ui::Control& control);
    void CreateMenu(FormView& view, ui::Control& menu);
    QWidget* ParentFor(FormView& view, const ui::Control& control);
    void Connect(ui::Control& control, QWidget* widget);
    void Sync(ui::Control& control);
    // Charts and grids are brought up to date once the handler that changed them returns to
    // the event loop (or pumps it): its changes reach the widget as one update.
    void SyncLater(ui::Control& control);
    void SyncPending();
    void SyncForm(ui::Form& form);
    void SyncWindowFlags(ui::Form& form);
    void Show(ui::Form& form);
    // A window shown with an owner is the owner's transient window: the window system keeps it
    // above the owner and hands the activation back to the owner when it closes.
    void SetOwnerOf(ui::Form& form);
    void Destroy(ui::Form& form);
    void SetAccessibility(ui::Control& control, QWidget* widget);
    // A text box with an up-down control is drawn as one spin box with it (control_widgets.h).
    void SyncUpDown(ui::UpDown& upDown);
    // Draws the control with a new widget, the old one going; returns the new one.
    QWidget* Recreate(ui::Control& control);
    // Drops what links the control to its widgets.
    void Forget(const ui::Control& control);

    ui::Application& app_;
    std::unordered_map<const ui::Form*, FormView> forms_;
    std::unordered_map<const ui::Control*, QPointer<QWidget>> widgets_;
    std::unordered_map<const ui::Control*, QPointer<QAction>> actions_;
    std::unordered_map<const QObject*, ui::Control*> controlOf_;
    bool syncing_ = false;  // widget changes made by the renderer itself are not the user's
    std::unordered_set<ui::Control*> pending_;  // waiting for SyncPending
    bool syncQueued_ = false;
};

}  // namespace qv::qt
