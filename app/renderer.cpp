#include "renderer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include "font_map.h"
#include "ui/application.h"
#include "ui/chart.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace qv::qt {
namespace {

constexpr int kTwipsPerPixel = 15;
int Px(int twips) { return twips / kTwipsPerPixel; }

// What the desktop's window frame takes of a form's outer size, in pixels.
constexpr int kFrameWidth = ui::kFrameWidth / kTwipsPerPixel;
constexpr int kFrameHeight = ui::kFrameHeight / kTwipsPerPixel;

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
    const QStyle::PixelMetric indicator =
        qobject_cast<const QRadioButton*>(&button) ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth;
    const int room = button.width() - button.style()->pixelMetric(indicator, &option, &button) -
                     button.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, &button);
    const QFontMetrics metrics(button.font());
    const int lines = button.height() / std::max(1, metrics.lineSpacing());
    if (lines < 2 || metrics.horizontalAdvance(caption) <= room) return caption;
    QStringList out;
    for (const QString& word : caption.split(' ')) {
        if (!out.isEmpty() && out.size() <= lines && metrics.horizontalAdvance(out.back() + ' ' + word) <= room)
            out.back() += ' ' + word;
        else
            out.append(word);
    }
    return out.size() <= lines ? out.join('\n') : caption;
}

// The caption of the field an entry belongs to: OUTER_DIAMETERText and PIPE_MATERIALCombo
// belong to the box OUTER_DIAMETER and PIPE_MATERIAL.
QString FieldCaption(const ui::Control& entry)
{
    for (const char* suffix : {"Text", "Combo"}) {
        const std::string& name = entry.Name();
        const std::string s = suffix;
        if (name.size() <= s.size() || name.compare(name.size() - s.size(), s.size(), s) != 0) continue;
        if (const ui::Control* field = entry.Parent().FindControl(name.substr(0, name.size() - s.size()), entry.Index()))
            return LabelText(CaptionOf(*field).toStdString());
    }
    return {};
}

Qt::Alignment ToQtAlign(ui::Alignment a)
{
    switch (a) {
    case ui::Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case ui::Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

class LineWidget : public QWidget {
public:
    explicit LineWidget(QWidget* parent, const ui::Line& line) : QWidget(parent), line_(line)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(ToQColor(line_.ForeColor()), line_.BorderWidth()));
        p.drawLine(Px(line_.X1()) - x(), Px(line_.Y1()) - y(), Px(line_.X2()) - x(), Px(line_.Y2()) - y());
    }

private:
    const ui::Line& line_;
};

class UpDownWidget : public QWidget {
public:
    explicit UpDownWidget(QWidget* parent) : QWidget(parent), up(new QToolButton(this)), down(new QToolButton(this))
    {
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (QToolButton* b : {up, down}) {
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            b->setFocusPolicy(Qt::NoFocus);
            layout->addWidget(b);
        }
    }
    QToolButton* up;
    QToolButton* down;
};

class StatusBarWidget : public QFrame {
public:
    explicit StatusBarWidget(QWidget* parent) : QFrame(parent), layout_(new QHBoxLayout(this))
    {
        layout_->setContentsMargins(2, 2, 2, 2);
        layout_->setSpacing(2);
        auto* clock = new QTimer(this);
        connect(clock, &QTimer::timeout, this, [this] { Tick(); });
        clock->start(1000);
    }
    void Sync(const ui::StatusBar& bar)
    {
        while (static_cast<int>(panels_.size()) < bar.PanelCount()) {
            auto* label = new QLabel(this);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            layout_->addWidget(label, panels_.empty() ? 1 : 0);
            panels_.push_back(label);
        }
        timePanels_.clear();
        for (int i = 1; i <= bar.PanelCount(); ++i) {
            QLabel* label = panels_[static_cast<std::size_t>(i - 1)];
            label->setMinimumWidth(Px(bar.PanelWidth(i)));
            label->setFont(ToQFont(bar.GetFont()));
            if (bar.GetPanelStyle(i) == ui::PanelStyle::Time)
                timePanels_.push_back(label);
            else
                label->setText(Q(bar.PanelText(i)));
        }
        Tick();
    }

private:
    void Tick()
    {
        for (QLabel* l : timePanels_) l->setText(QTime::currentTime().toString("H:mm"));
    }
    QHBoxLayout* layout_;
    std::vector<QLabel*> panels_;
    std::vector<QLabel*> timePanels_;
};

class ChartWidget : public QChartView {
public:
    explicit ChartWidget(QWidget* parent) : QChartView(parent), axisX_(new QValueAxis), axisY_(new QValueAxis)
    {
        chart()->legend()->hide();
        chart()->addAxis(axisX_, Qt::AlignBottom);
        chart()->addAxis(axisY_, Qt::AlignLeft);
        chart()->setMargins(QMargins(2, 2, 2, 2));
    }
    void Sync(const ui::Chart& c)
    {
        chart()->removeAllSeries();
        axisX_->setRange(c.AxisX().min, c.AxisX().max);
        axisY_->setRange(c.AxisY().min, c.AxisY().max);
        axisY_->setTitleText(Q(c.AxisY().title));
        for (int s = 1; s <= c.SeriesCount(); ++s) {
            // A hole breaks the line, so each run of drawn points is a series of its own.
            QLineSeries* run = nullptr;
            for (int p = std::max(1, c.FirstShown(s)); p <= c.LastShown(s); ++p) {
                if (c.Y(s, p) == c.HoleValue()) {
                    run = nullptr;
                    continue;
                }
                if (run == nullptr) {
                    run = new QLineSeries;
                    run->setColor(ToQColor(c.LineColor(s)));
                    Add(run);
                }
                run->append(c.X(s, p), c.Y(s, p));
            }
        }
        for (const ui::Chart::Marker& m : c.Markers()) {
            auto* line = new QLineSeries;
            line->setName(Q(m.name));
            line->setPen(QPen(Qt::red, 1, Qt::DashLine));
            line->append(c.AxisX().min, m.value);
            line->append(c.AxisX().max, m.value);
            Add(line);
        }
    }

private:
    void Add(QLineSeries* series)
    {
        chart()->addSeries(series);
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
    }
    QValueAxis* axisX_;
    QValueAxis* axisY_;
};

}  // namespace

// The window of one form; closing it asks the model, which may refuse.
class FormWindow : public QMainWindow {
public:
    FormWindow(Renderer& renderer, ui::Form& form) : renderer_(renderer), form_(form) {}
    void Close() { dead_ = true; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (dead_ || renderer_.syncing_) return event->accept();
        event->ignore();
        form_.UserClose();
    }
    void changeEvent(QEvent* event) override
    {
        QMainWindow::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow() && !dead_ && !renderer_.syncing_ &&
            form_.Kind() != ui::FormKind::MdiChild)
            form_.UserActivate();
    }

private:
    Renderer& renderer_;
    ui::Form& form_;
    bool dead_ = false;
};

namespace {

struct SyncGuard {
    explicit SyncGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~SyncGuard() { flag_ = old_; }
    bool& flag_;
    bool old_;
};

}  // namespace

Renderer::Renderer(ui::Application& app) : app_(app)
{
    app_.SetObserver(this);
    for (ui::Form* form : app_.LoadedForms()) {
        Build(*form);
        if (form->Visible()) Show(*form);
    }
}

Renderer::~Renderer()
{
    app_.SetObserver(nullptr);
    while (!forms_.empty()) Destroy(const_cast<ui::Form&>(*forms_.begin()->first));
}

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
    case ui::FormChange::Property:
        SyncForm(form);
        if (form.Visible()) Show(form);
        break;
    case ui::FormChange::Unloaded: Destroy(form); break;
    }
}

void Renderer::ControlChanged(ui::Control& control)
{
    SyncGuard guard(syncing_);
    Sync(control);
}

void Renderer::FocusChanged(ui::Control* focused)
{
    SyncGuard guard(syncing_);
    if (focused == nullptr) return;
    if (QWidget* w = WidgetOf(*focused); w != nullptr && !w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
}

void Renderer::MousePointerChanged(ui::MousePointer pointer)
{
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
        if (ui::Form* frame = app_.MdiFrame(); frame != nullptr && forms_.count(frame) && forms_[frame].mdi) {
            view.sub = forms_[frame].mdi->addSubWindow(view.window);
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
    for (ui::Control* c : form.Controls()) Sync(*c);
    SyncForm(form);
}

QWidget* Renderer::ParentFor(FormView& view, const ui::Control& control)
{
    ui::Control* container = control.Container();
    if (container == nullptr) return view.canvas != nullptr ? view.canvas : view.window->centralWidget();
    QWidget* w = WidgetOf(*container);
    if (w == nullptr) return view.canvas;
    if (container->Kind() == ui::ControlKind::TabStrip) {
        auto* tabs = static_cast<QTabWidget*>(w);
        if (control.PlacedTab() >= 0 && control.PlacedTab() < tabs->count()) return tabs->widget(control.PlacedTab());
    }
    return w;
}

void Renderer::Create(FormView& view, ui::Control& control)
{
    using K = ui::ControlKind;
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
    case K::TextBox: w = new QLineEdit(parent); break;
    case K::ComboBox: w = new QComboBox(parent); break;
    case K::Label: {
        auto* l = new QLabel(parent);
        l->setWordWrap(true);
        w = l;
        break;
    }
    case K::Frame: w = new QGroupBox(parent); break;
    case K::PictureBox: {
        const auto dock = static_cast<ui::PictureBox&>(control).GetDock();
        w = new QWidget(dock == ui::Dock::None ? parent : nullptr);
        if (dock == ui::Dock::Top) view.top->addWidget(w);
        if (dock == ui::Dock::Bottom) view.bottom->addWidget(w);
        break;
    }
    case K::Line: w = new LineWidget(parent, static_cast<ui::Line&>(control)); break;
    case K::Timer: return;
    case K::StatusBar:
        w = new StatusBarWidget(nullptr);
        view.bottom->addWidget(w);
        break;
    case K::Menu: return;
    case K::UpDown: w = new UpDownWidget(parent); break;
    case K::ProgressBar: w = new QProgressBar(parent); break;
    case K::Grid: {
        auto* t = new QTableWidget(parent);
        t->horizontalHeader()->hide();
        t->verticalHeader()->hide();
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        w = t;
        break;
    }
    case K::TabStrip: {
        auto* tw = new QTabWidget(parent);
        for (int i = 0; i < static_cast<ui::TabStrip&>(control).Tabs(); ++i) tw->addTab(new QWidget, {});
        w = tw;
        break;
    }
    case K::Chart: w = new ChartWidget(parent); break;
    }
    widgets_[&control] = w;
    controlOf_[w] = &control;
    Connect(control, w);
}

void Renderer::CreateMenu(FormView& view, ui::Control& menu)
{
    auto& m = static_cast<ui::Menu&>(menu);
    QAction* action = nullptr;
    QMenu* parentMenu = nullptr;
    if (m.Container() != nullptr)
        if (QAction* p = ActionOf(*m.Container())) parentMenu = p->menu();
    if (!m.Commands().empty()) {
        auto* sub = new QMenu(view.window);
        if (parentMenu != nullptr) parentMenu->addMenu(sub);
        else view.window->menuBar()->addMenu(sub);
        action = sub->menuAction();
    } else {
        action = new QAction(view.window);
        if (parentMenu != nullptr) parentMenu->addAction(action);
        else view.window->menuBar()->addAction(action);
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
        QObject::connect(static_cast<QLineEdit*>(w), &QLineEdit::textEdited, this,
                         [live, resync, &control](const QString& text) {
                             if (!live()) return;
                             static_cast<ui::TextBox&>(control).UserReplaceText(text.toStdString());
                             resync();
                         });
        break;
    case K::ComboBox:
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
        QObject::connect(static_cast<QTabWidget*>(w), &QTabWidget::currentChanged, this,
                         [live, resync, &control](int i) {
                             if (!live()) return;
                             static_cast<ui::TabStrip&>(control).UserSelectTab(i);
                             resync();
                         });
        break;
    default: break;
    }
    if (control.Kind() != K::Label && control.Kind() != K::Line) w->installEventFilter(this);
}

bool Renderer::eventFilter(QObject* watched, QEvent* event)
{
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
    if (it == controlOf_.end() || syncing_) return false;
    ui::Control& control = *it->second;
    if (event->type() == QEvent::MouseButtonPress && control.CanTakeFocus()) {
        // The press moves the focus in the model first; when the previous control's LostFocus
        // keeps it, the press is lost, as the click would be.
        if (!control.UserFocus()) return true;
        return !widgets_.count(&control);
    }
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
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
    if (control.Kind() == ui::ControlKind::TextBox || control.Kind() == ui::ControlKind::ComboBox)
        name = FieldCaption(control);
    else
        name = LabelText(CaptionOf(control).toStdString());
    w->setAccessibleName(name.isEmpty() ? Q(control.DisplayName()) : name);
    w->setAccessibleDescription(Q(control.DisplayName()));
}

void Renderer::Sync(ui::Control& control)
{
    using K = ui::ControlKind;
    if (control.Kind() == K::Menu) {
        if (QAction* a = ActionOf(control)) {
            auto& m = static_cast<ui::Menu&>(control);
            a->setText(Q(m.Caption()));
            a->setEnabled(m.Enabled());
            a->setVisible(m.Visible());
        }
        return;
    }
    QWidget* w = WidgetOf(control);
    if (w == nullptr) return;
    const QFont font = ToQFont(control.GetFont());
    w->setFont(font);
    w->setEnabled(control.Enabled());
    const bool docked = control.Kind() == K::StatusBar ||
                        (control.Kind() == K::PictureBox &&
                         static_cast<ui::PictureBox&>(control).GetDock() != ui::Dock::None);
    if (!docked) {
        QWidget* parent = ParentFor(forms_[&control.Parent()], control);
        if (w->parentWidget() != parent) w->setParent(parent);
    }
    int dy = 0;
    if (control.Container() != nullptr && control.Container()->Kind() == K::TabStrip)
        if (QWidget* tw = WidgetOf(*control.Container()))
            dy = static_cast<QTabWidget*>(tw)->tabBar()->sizeHint().height();
    if (docked) {
        if (control.Height() > 0) w->setFixedHeight(Px(control.Height()));
    } else if (control.Kind() == K::Line) {
        const auto& l = static_cast<ui::Line&>(control);
        const int pad = l.BorderWidth();
        w->setGeometry(QRect(QPoint(Px(std::min(l.X1(), l.X2())) - pad, Px(std::min(l.Y1(), l.Y2())) - pad - dy),
                             QPoint(Px(std::max(l.X1(), l.X2())) + pad, Px(std::max(l.Y1(), l.Y2())) + pad - dy)));
        w->update();
    } else {
        w->setGeometry(Px(control.Left()), Px(control.Top()) - dy, Px(control.Width()), Px(control.Height()));
    }
    QPalette pal = w->palette();
    // A disabled control keeps the platform's grey text, as a greyed-out label shows.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::WindowText, ToQColor(control.ForeColor()));
        pal.setColor(group, QPalette::Text, ToQColor(control.ForeColor()));
    }
    if (control.BackColor() != ui::kButtonFace || control.Kind() == K::TextBox) {
        pal.setColor(QPalette::Window, ToQColor(control.BackColor()));
        pal.setColor(QPalette::Base, ToQColor(control.BackColor()));
        w->setAutoFillBackground(control.Kind() != K::TextBox && control.Kind() != K::ComboBox);
    }
    w->setPalette(pal);

    switch (control.Kind()) {
    case K::CommandButton: {
        auto& b = static_cast<ui::CommandButton&>(control);
        auto* pb = static_cast<QPushButton*>(w);
        pb->setText(Q(b.Caption()));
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
        cb->setText(WrappedCaption(*cb, Q(c.Caption())));
        cb->setTristate(c.Value() == 2);
        cb->setCheckState(c.Value() == 1 ? Qt::Checked : c.Value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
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
        auto* le = static_cast<QLineEdit*>(w);
        if (le->text() != Q(t.Text())) {
            const int cursor = le->cursorPosition();
            le->setText(Q(t.Text()));
            le->setCursorPosition(std::min(cursor, static_cast<int>(le->text().size())));
        }
        if (t.SelLength() > 0) le->setSelection(t.SelStart(), t.SelLength());
        le->setMaxLength(t.MaxLength() > 0 ? t.MaxLength() : 32767);
        le->setReadOnly(t.Locked());
        le->setAlignment(ToQtAlign(t.TextAlign()));
        break;
    }
    case K::ComboBox: {
        auto& c = static_cast<ui::ComboBox&>(control);
        auto* cb = static_cast<QComboBox*>(w);
        QStringList items;
        for (int i = 0; i < c.ListCount(); ++i) items << Q(c.List(i));
        QStringList shown;
        for (int i = 0; i < cb->count(); ++i) shown << cb->itemText(i);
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
        ql->setText(LabelText(l.Caption()));
        ql->setAlignment((ToQtAlign(l.TextAlign()) & ~Qt::AlignVCenter) | Qt::AlignTop);
        break;
    }
    case K::Frame: static_cast<QGroupBox*>(w)->setTitle(Q(static_cast<ui::Frame&>(control).Caption())); break;
    case K::StatusBar: static_cast<StatusBarWidget*>(w)->Sync(static_cast<ui::StatusBar&>(control)); break;
    case K::ProgressBar: {
        auto& p = static_cast<ui::ProgressBar&>(control);
        auto* qp = static_cast<QProgressBar*>(w);
        qp->setRange(p.Min(), p.Max());
        qp->setValue(p.Value());
        qp->setTextVisible(false);
        break;
    }
    case K::Grid: {
        auto& g = static_cast<ui::Grid&>(control);
        auto* t = static_cast<QTableWidget*>(w);
        t->setRowCount(g.Rows());
        t->setColumnCount(g.Cols());
        for (int c = 0; c < g.Cols(); ++c)
            if (g.ColWidth(c) >= 0) t->setColumnWidth(c, Px(g.ColWidth(c)));
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c) {
                QTableWidgetItem* item = t->item(r, c);
                if (item == nullptr) {
                    item = new QTableWidgetItem;
                    t->setItem(r, c, item);
                }
                item->setText(Q(g.TextMatrix(r, c)));
                const bool fixed = r < g.FixedRows() || c < g.FixedCols();
                item->setBackground(fixed ? QApplication::palette().button() : QBrush());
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
    SetAccessibility(control, w);
    w->setVisible(control.Visible());
}

void Renderer::SyncWindowFlags(ui::Form& form)
{
    FormView& view = forms_[&form];
    const ui::FormStyle& style = form.Style();
    Qt::WindowFlags flags = view.sub ? Qt::SubWindow : Qt::Window;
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
    if (target->windowFlags() != flags) {
        const bool shown = target->isVisible();
        target->setWindowFlags(flags);
        if (shown) target->show();
    }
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
    const QSize client = framed ? outer - QSize(kFrameWidth, kFrameHeight) : outer;
    SyncWindowFlags(form);
    if (view.sub != nullptr) {
        view.sub->setWindowTitle(Q(form.Caption()));
        view.sub->resize(outer);
    } else if (form.Style().border == ui::BorderStyle::Sizable) {
        view.window->resize(client);
    } else {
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
    if (!target->isVisible() && view.sub == nullptr) {
        const ui::FormStyle& style = form.Style();
        QRect frame(QPoint(Px(form.Left()), Px(form.Top())), view.window->size());
        QRect around = view.window->screen()->availableGeometry();
        if (style.start == ui::StartPosition::CenterOwner && form.Owner() != nullptr)
            if (QWidget* owner = WindowOf(*form.Owner())) around = owner->frameGeometry();
        if (style.start != ui::StartPosition::Manual) frame.moveCenter(around.center());
        view.window->move(frame.topLeft());
    }
    if (view.sub != nullptr && !view.sub->isVisible() && state == ui::WindowState::Normal)
        view.sub->move(Px(form.Left()), Px(form.Top()));
    switch (state) {
    case ui::WindowState::Maximized: target->showMaximized(); break;
    case ui::WindowState::Minimized: target->showMinimized(); break;
    case ui::WindowState::Normal: target->showNormal(); break;
    }
}

void Renderer::Destroy(ui::Form& form)
{
    auto it = forms_.find(&form);
    if (it == forms_.end()) return;
    FormView view = it->second;
    forms_.erase(it);
    for (ui::Control* c : form.Controls()) {
        if (QWidget* w = WidgetOf(*c)) controlOf_.erase(w);
        widgets_.erase(c);
        actions_.erase(c);
    }
    // The window may be the one whose close event is running: it goes once that returns.
    view.window->Close();
    QWidget* top = view.sub ? static_cast<QWidget*>(view.sub) : view.window;
    top->hide();
    if (view.sub != nullptr) {
        view.sub->removeEventFilter(this);
        if (QMdiArea* mdi = view.sub->mdiArea()) mdi->removeSubWindow(view.sub);
    }
    top->deleteLater();
}

}  // namespace qv::qt
