#include "program_on_x.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <QWindow>

#include <optional>
#include <string>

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

// Each widget's own style option, as its paint event fills it (the filling is protected; a
// pointer to the member reaches it from outside).
template <class Widget, class Option>
Option StyleOptionOf(const Widget& widget)
{
    struct Access : Widget {
        using Widget::initStyleOption;
    };
    Option option;
    (widget.*(&Access::initStyleOption))(&option);
    return option;
}

// A pixel belongs to a caption where a glyph covers at least half of it (of an opacity of
// 255): the faint edge that smoothing adds around a glyph is not what the user reads.
constexpr int kHalfCovered = 128;

// A caption as its widget draws it, in the widget's coordinates: the pixels of its glyphs
// where nothing cuts them, and the bounds of those that do not show.
struct DrawnCaption {
    QString text;
    QRect ink;
    QRect lost;  // empty when the caption shows whole
};

// Draws `text` as QStyle::drawItemText draws it into `room` with `flags`, in the widget's font
// at the widget's resolution: cut to `room` where Qt finds its lines do not fit there. Drawn
// once more uncut, a pixel that the first drawing lacks or `shown` leaves out is lost.
DrawnCaption DrawnText(const QWidget& widget, const QString& text, const QRect& room, int flags, const QRect& shown)
{
    const QFontMetrics metrics = widget.fontMetrics();
    const int pad = metrics.height();  // for glyphs that reach beyond their line
    const QRect area = metrics.boundingRect(room, flags, text).united(room).adjusted(-pad, -pad, pad, pad);
    const auto draw = [&](int drawFlags) {
        QImage canvas(area.size(), QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = qRound(widget.logicalDpiY() / 0.0254);
        canvas.setDotsPerMeterX(dotsPerMeter);
        canvas.setDotsPerMeterY(dotsPerMeter);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        painter.setFont(widget.font());
        painter.translate(-area.topLeft());
        painter.drawText(room, drawFlags, text);
        return canvas;
    };
    const QImage drawn = draw(flags);
    const QImage whole = draw(flags | Qt::TextDontClip);
    DrawnCaption caption{text, {}, {}};
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            if (qAlpha(whole.pixel(x, y)) < kHalfCovered) continue;
            const QRect pixel(area.topLeft() + QPoint(x, y), QSize(1, 1));
            caption.ink |= pixel;
            if (qAlpha(drawn.pixel(x, y)) < kHalfCovered || !shown.contains(pixel)) caption.lost |= pixel;
        }
    return caption;
}

// As each widget's paint event draws its caption, `shown` of it showing; nothing for a widget
// without a caption.
std::optional<DrawnCaption> CaptionOf(const QWidget& widget, const QRect& shown)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        // A plain-text label without a frame or indent draws its text in its contents rectangle
        // less the margin.
        const int margin = label->margin();
        return DrawnText(widget, label->text(), label->contentsRect().adjusted(margin, margin, -margin, -margin),
                         static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), shown);
    }
    const auto button = [&](QStyle::SubElement contents, const QStyleOptionButton& option, int align) {
        const QRect room = widget.style()->subElementRect(contents, &option, &widget);
        return DrawnText(widget, option.text, room, align | Qt::TextShowMnemonic, shown);
    };
    constexpr int kBoxAlign = Qt::AlignLeft | Qt::AlignVCenter;
    if (const auto* check = qobject_cast<const QCheckBox*>(&widget))
        return button(QStyle::SE_CheckBoxContents, StyleOptionOf<QCheckBox, QStyleOptionButton>(*check), kBoxAlign);
    if (const auto* radio = qobject_cast<const QRadioButton*>(&widget))
        return button(QStyle::SE_RadioButtonContents, StyleOptionOf<QRadioButton, QStyleOptionButton>(*radio),
                      kBoxAlign);
    if (const auto* push = qobject_cast<const QPushButton*>(&widget))
        return button(QStyle::SE_PushButtonContents, StyleOptionOf<QPushButton, QStyleOptionButton>(*push),
                      Qt::AlignCenter);
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget)) {
        // The style sizes the title's place on the frame's top edge to the whole title.
        const auto option = StyleOptionOf<QGroupBox, QStyleOptionGroupBox>(*frame);
        const QRect title =
            frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        return DrawnCaption{option.text, title, shown.contains(title) ? QRect() : title};
    }
    return std::nullopt;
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

::testing::AssertionResult CaptionFits(const qt::Renderer& renderer, const ui::Control& control)
{
    const QWidget* widget = renderer.WidgetOf(control);
    const std::optional<DrawnCaption> caption =
        widget != nullptr ? CaptionOf(*widget, VisiblePart(*widget)) : std::nullopt;
    if (!caption || caption->lost.isEmpty()) return ::testing::AssertionSuccess();
    const auto place = [](const QRect& r) {
        return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
               std::to_string(r.y());
    };
    return ::testing::AssertionFailure() << control.DisplayName() << " of " << control.Parent().Name() << ": \""
                                         << caption->text.toStdString() << "\" in "
                                         << QFontInfo(widget->font()).family().toStdString() << " covers "
                                         << place(caption->ink) << " of its " << widget->width() << "x"
                                         << widget->height() << " widget, which cuts off " << place(caption->lost);
}

}  // namespace qv::test
