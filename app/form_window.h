#pragma once
// The Qt window of one form. Closing it asks the model, which may refuse; the user's
// activation of a window of its own goes to the model too.

#include <QMainWindow>

namespace qv::ui {
class Form;
}

namespace qv::qt {

class Renderer;

class FormWindow : public QMainWindow {
public:
    FormWindow(Renderer& renderer, ui::Form& form) : renderer_(renderer), form_(form) {}
    // The form has been unloaded: the window closes without asking it.
    void Close() { dead_ = true; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Renderer& renderer_;
    ui::Form& form_;
    bool dead_ = false;
};

}  // namespace qv::qt
