#include "program_on_x.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include "x_server.h"

namespace qv::test {
namespace {

constexpr int kAnswerPollMs = 50;
constexpr int kLongestWaitForActiveMs = 10000;

// The control whose widget `widget` is or lies in, by the name the renderer gives it.
QString ControlName(const QWidget* widget)
{
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
        if (!w->accessibleDescription().isEmpty()) return w->accessibleDescription();
    return widget != nullptr ? QString(widget->metaObject()->className()) : QString("nothing");
}

std::string Describe(const QWidget* window)
{
    if (window == nullptr) return "no window";
    return "\"" + window->windowTitle().toStdString() + "\"";
}

// The part of the widget that its window shows, in the widget's coordinates: cut by each
// container it lies in.
QRect VisiblePart(const QWidget& widget)
{
    QRect part = widget.rect();
    QPoint offset(0, 0);  // of `widget` in the coordinates of `w`
    for (const QWidget* w = &widget; !w->isWindow(); w = w->parentWidget()) {
        offset += w->pos();
        part &= w->parentWidget()->rect().translated(-offset);
    }
    return part;
}

}  // namespace

bool WaitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents();
    }
    return true;
}

AnsweringDialogs::AnsweringDialogs() : timer_(std::make_unique<QTimer>())
{
    timer_->setInterval(kAnswerPollMs);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Answer(); });
}

AnsweringDialogs::~AnsweringDialogs() = default;

std::vector<std::string> AnsweringDialogs::Texts() const
{
    std::vector<std::string> texts;
    for (const Shown& s : shown_) texts.push_back(s.text);
    return texts;
}

void AnsweringDialogs::Answer()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    waitedMs_ += kAnswerPollMs;
    const bool active = modal->isActiveWindow();
    if (!active && waitedMs_ < kLongestWaitForActiveMs) return;
    timer_->stop();
    Shown shown{.text = "",
                .owner = modal->parentWidget() != nullptr ? modal->parentWidget()->window() : nullptr,
                .active = active};
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        shown.text = box->text().toStdString();
        shown_.push_back(shown);
        QAbstractButton* button = box->defaultButton();
        if (button == nullptr) button = box->buttons().front();
        button->click();
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        shown.text = files->windowTitle().toStdString();
        shown_.push_back(shown);
        if (files_.empty()) {
            files->reject();
            return;
        }
        // As the user types it: the dialog keeps its name box as it is while that has the focus.
        const QFileInfo path(QString::fromStdString(files_.front()));
        files_.pop_front();
        files->setDirectory(path.absolutePath());
        if (auto* name = files->findChild<QLineEdit*>("fileNameEdit")) name->setText(path.fileName());
        static_cast<QDialog*>(files)->accept();
    }
}

ui::MsgResult AnsweringDialogs::MsgBox(const std::string& text, const ui::MsgStyle& style)
{
    waitedMs_ = 0;
    timer_->start();
    return qtDialogs_.MsgBox(text, style);
}

std::optional<std::string> AnsweringDialogs::ShowOpen(const ui::FileDialogRequest& request)
{
    waitedMs_ = 0;
    timer_->start();
    return qtDialogs_.ShowOpen(request);
}

std::optional<std::string> AnsweringDialogs::ShowSave(const ui::FileDialogRequest& request)
{
    waitedMs_ = 0;
    timer_->start();
    return qtDialogs_.ShowSave(request);
}

std::optional<std::string> AnsweringDialogs::BrowseFolder(const ui::FolderRequest& request)
{
    waitedMs_ = 0;
    timer_->start();
    return qtDialogs_.BrowseFolder(request);
}

ProgramOnX::ProgramOnX(const std::vector<std::string>& convsimArgs) : Program(convsimArgs)
{
    dialogs.SetRenderer(&renderer);
}

MDIForm1* ProgramOnX::StartActive()
{
    MDIForm1* main = StartShown();
    if (main == nullptr || !WaitFor([&] { return renderer.WindowOf(*main)->isActiveWindow(); })) return nullptr;
    return main;
}

::testing::AssertionResult InFront(const qt::Renderer& renderer, const ui::Form& form, const ui::Form* below)
{
    QWidget* window = renderer.WindowOf(form);
    QWidget* other = below != nullptr ? renderer.WindowOf(*below) : nullptr;
    if (window == nullptr) return ::testing::AssertionFailure() << form.Name() << " is not drawn";
    const auto inFront = [&] {
        return window->isVisible() && QGuiApplication::focusWindow() == window->windowHandle() &&
               (other == nullptr || StackingPosition(*window) > StackingPosition(*other));
    };
    if (WaitFor(inFront)) return ::testing::AssertionSuccess();
    QWindow* focus = QGuiApplication::focusWindow();
    auto failure = ::testing::AssertionFailure();
    failure << form.Name() << " is not in front: the active window is "
            << (focus != nullptr ? "\"" + focus->title().toStdString() + "\"" : std::string("none"));
    if (other != nullptr)
        failure << "; stacking " << form.Name() << " " << StackingPosition(*window) << ", " << below->Name() << " "
                << StackingPosition(*other);
    return failure;
}

::testing::AssertionResult UnderThePointer(const qt::Renderer& renderer, const ui::Control& control)
{
    QWidget* widget = renderer.WidgetOf(control);
    if (widget == nullptr) return ::testing::AssertionFailure() << control.DisplayName() << " is not drawn";
    const QRect part = VisiblePart(*widget);
    if (part.isEmpty())
        return ::testing::AssertionFailure() << control.DisplayName() << " lies outside what its window shows";
    const QPoint centre = widget->mapToGlobal(part.center());
    QWidget* hit = QApplication::widgetAt(centre);
    if (hit == widget || widget->isAncestorOf(hit)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << control.DisplayName() << " of " << control.Parent().Name()
                                         << ": a click at its centre reaches " << ControlName(hit).toStdString()
                                         << " in " << Describe(hit != nullptr ? hit->window() : nullptr);
}

}  // namespace qv::test
