/*
 * Builds and runs the runtime's windows on Qt Widgets. QtBackend creates one QtWindow per form,
 * and each QtWindow owns a FormWidget that turns the form's design-time layout into child widgets
 * and reports clicks and close requests to the runtime's WindowEvents. Places are converted from
 * twips to pixels at the primary screen's logical DPI, and system colours are mapped onto the
 * toolkit's palette. QtBackend keeps a stack of running event loops, nested by modal windows, so
 * that quit can exit all of them at once; once quit has been called, neither the main loop nor a
 * modal show starts again.
 */
#include "qt_backend.h"

#include "runtime/errors.h"
#include "runtime/services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace orsavel::runtime::qt {

namespace {

QString toQString(std::u16string_view text)
{
    // QChar has the same size as a UTF-16 code unit, so the view's data is read as QChars; the
    // QString constructor copies them, so the result does not depend on the view.
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

int px(int twips)
{
    // The DPI is read on every call, so places follow the primary screen as it is when each widget
    // is built; at 96 DPI, 1440 twips become 96 pixels.
    return twipsToPixels(twips, dotsPerInch());
}

QFont toQFont(const Font& font)
{
    // Only the face, size and weight come from the layout; italic, underline and strike-out are
    // always off, and the charset is not passed to Qt.
    QFont qfont(toQString(font.face));
    qfont.setPointSizeF(font.points);
    qfont.setWeight(QFont::Weight(font.weight));
    qfont.setItalic(false);
    qfont.setUnderline(false);
    qfont.setStrikeOut(false);
    return qfont;
}

// A straight line of the given colour and width in pixels.
class LineWidget final : public QWidget {
public:
    LineWidget(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour)
    {
        // Mouse events pass through the line to the widgets beneath, so it never takes clicks from
        // the controls it crosses.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // The geometry is already the rectangle the pen covers, as pixelPlace computes it, so filling
    // that rectangle draws the line.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

private:
    QColor colour_;
};

} // namespace

double dotsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 96 DPI is assumed, which is 15 twips to a pixel.
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

QColor toQColor(Colour colour)
{
    // An ordinary colour is &H00BBGGRR&: for example, &H000080FF& gives red 255, green 128 and
    // blue 0.
    if (!isSystemColour(colour))
        return QColor(red(colour), green(colour), blue(colour));
    // The system colours by their Windows index, from the toolkit's palette.
    const QPalette palette = QApplication::palette();
    switch (systemColourIndex(colour)) {
    case 5: // COLOR_WINDOW
        return palette.color(QPalette::Base);
    case 8: // COLOR_WINDOWTEXT
        return palette.color(QPalette::Text);
    case 13: // COLOR_HIGHLIGHT
        return palette.color(QPalette::Highlight);
    case 14: // COLOR_HIGHLIGHTTEXT
        return palette.color(QPalette::HighlightedText);
    case 15: // COLOR_BTNFACE
        return palette.color(QPalette::Button);
    case 18: // COLOR_BTNTEXT
        return palette.color(QPalette::ButtonText);
    // Any system index not listed above falls back to the palette's window colour.
    default:
        return palette.color(QPalette::Window);
    }
}

// The layout is held by reference and must outlive the widget; events go to the given WindowEvents
// until detach clears the pointer.
FormWidget::FormWidget(const FormLayout& layout, WindowEvents& events) : layout_(layout), events_(&events)
{
    // CustomizeWindowHint drops the default decorations, so only the hinted ones appear: the title
    // and close box always, the system menu only for FixedSingle, and minimize and maximize boxes
    // only when the layout asks for them.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (layout.border == BorderStyle::FixedSingle)
        flags |= Qt::Window | Qt::WindowSystemMenuHint;
    else
        flags |= Qt::Dialog;
    if (layout.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (layout.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    setWindowTitle(toQString(layout.caption));
    setObjectName(QString::fromUtf8(layout.name.data(), qsizetype(layout.name.size())));
    // Both borders are fixed: the client area keeps its design size.
    setFixedSize(px(layout.clientWidth), px(layout.clientHeight));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(layout.backColour));
    setPalette(palette);
    // Without auto-fill, the palette's Window colour would not be painted behind the controls.
    setAutoFillBackground(true);
    build();
}

// Controls are built in layout order, so a container must come before the controls inside it. A
// container that is not among the controls built so far, or whose widget is not a QFrame, raises
// ObjectCallFailed.
void FormWidget::build()
{
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const Control& control : layout_.controls) {
        QWidget* parent = this;
        int frame = 0;
        if (!control.container.empty()) {
            // The container is looked up as a plain control with index -1.
            auto* box = qobject_cast<QFrame*>(this->control(control.container));
            if (!box)
                throw RuntimeError(ErrorCode::ObjectCallFailed);
            parent = box;
            // With a frame width of 2, for example, a child placed at (0,0) ends up at (2,2)
            // inside the box.
            frame = box->frameWidth(); // places inside a box are relative to its client area
        }
        QWidget* widget = nullptr;
        switch (control.kind) {
        case ControlKind::Button: {
            auto* button = new QPushButton(toQString(control.caption), parent);
            // Enter presses the button that has the focus, as in a dialog.
            button->setAutoDefault(true);
            button->setFocusPolicy(Qt::StrongFocus);
            const std::string_view name = control.name;
            // The index is narrowed to 16 bits for the click report; a plain control reports -1.
            const auto index = std::int16_t(control.index);
            // events_ is checked when the click happens, not when the lambda is connected, so a
            // button on a detached form reports nothing.
            connect(button, &QPushButton::clicked, this, [this, name, index] {
                if (events_)
                    events_->click(name, index);
            });
            widget = button;
            break;
        }
        case ControlKind::PictureBox: {
            auto* box = new QFrame(parent);
            box->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
            // NoFocus keeps picture boxes from being picked for the first focus below, even when
            // they have a tab index.
            box->setFocusPolicy(Qt::NoFocus);
            widget = box;
            break;
        }
        case ControlKind::Label: {
            auto* label = new QLabel(toQString(control.caption), parent);
            // Plain text makes the caption show exactly as written; it is never read as rich text.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(control.alignment == Alignment::Centre ? Qt::AlignCenter
                                                                       : Qt::AlignLeft | Qt::AlignTop);
            widget = label;
            break;
        }
        case ControlKind::Line: {
            // A line without a fore colour is drawn black, since colour 0 is red, green and blue
            // all 0.
            const QColor colour = toQColor(control.foreColour.value_or(0));
            auto* line = new LineWidget(colour, parent);
            const PixelRect place = pixelPlace(control, dotsPerInch());
            line->setGeometry(place.left + frame, place.top + frame, place.width, place.height);
            // Lines are registered for lookup but skip the naming, font, palette, tooltip and
            // tab-order steps below.
            controls_.emplace_back(&control, line);
            continue;
        }
        }
        // An element of a control array gets its name followed by its index in brackets, such as
        // "(2)".
        widget->setObjectName(QString::fromUtf8(control.name.data(), qsizetype(control.name.size())) +
                              (control.index >= 0 ? QStringLiteral("(%1)").arg(control.index) : QString()));
        const PixelRect place = pixelPlace(control, dotsPerInch());
        widget->setGeometry(place.left + frame, place.top + frame, place.width, place.height);
        if (control.font)
            widget->setFont(toQFont(*control.font));
        QPalette palette = widget->palette();
        // opaque takes effect only when a back colour is given; a control without one keeps its
        // default fill.
        if (control.backColour) {
            palette.setColor(QPalette::Window, toQColor(*control.backColour));
            widget->setAutoFillBackground(control.opaque);
        }
        if (control.foreColour)
            palette.setColor(QPalette::WindowText, toQColor(*control.foreColour));
        widget->setPalette(palette);
        if (!control.toolTip.empty())
            widget->setToolTip(toQString(control.toolTip));
        // Controls with tab index -1 stay out of the explicit tab chain.
        if (control.tabIndex >= 0)
            tabOrder.emplace_back(control.tabIndex, widget);
        controls_.emplace_back(&control, widget);
    }
    // The pairs sort by tab index first; equal indices then compare by widget pointer.
    std::sort(tabOrder.begin(), tabOrder.end());
    // Each widget is chained to the next one, so tab indices 5, 0 and 2 in layout order become the
    // tab order 0, 2, 5.
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    // The focus starts on the first control in tab order that takes it.
    for (const auto& [tab, widget] : tabOrder)
        if (widget->focusPolicy() & Qt::TabFocus) {
            widget->setFocus(Qt::OtherFocusReason);
            break;
        }
}

// Searches controls_ in build order and returns the first match; during build, only controls
// already built can be found.
QWidget* FormWidget::control(std::string_view name, int index) const
{
    for (const auto& [control, widget] : controls_)
        if (control->name == name && control->index == index)
            return widget;
    return nullptr;
}

// Only the first control with the flag set is considered; if its widget is not a push button, the
// result is null.
QPushButton* FormWidget::buttonWhere(bool Control::*flag) const
{
    for (const auto& [control, widget] : controls_)
        if (control->*flag)
            return qobject_cast<QPushButton*>(widget);
    return nullptr;
}

namespace {
// The window manager's frame, as last seen around one of our windows: the
// best guess for a window it has not framed yet.
QMargins lastFrameMargins;
} // namespace

// Places the client area so that the framed window is centred in the screen's available area. For
// example, with an available area of 1920×1040 at (0,0), a client area of 400×300 and margins of
// 1, 30, 1 and 1, the outer size is 402×331, so the client goes to x = (1920-402)/2 + 1 = 760 and
// y = (1040-331)/2 + 30 = 384.
void FormWidget::centre()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // A window that is not yet framed reports zero margins, so the margins last seen on a framed
    // window are used; any real margins that are seen are remembered for the next window.
    if (margins.isNull())
        margins = lastFrameMargins;
    else
        lastFrameMargins = margins;
    // Place the client area itself, so that the frame comes out centred.
    const QRect available = screen->availableGeometry();
    const QSize outer = size().grownBy(margins);
    setGeometry(QRect(QPoint(available.x() + (available.width() - outer.width()) / 2 + margins.left(),
                             available.y() + (available.height() - outer.height()) / 2 + margins.top()),
                      size()));
}

bool FormWidget::event(QEvent* event)
{
    // The frame's size is known only once the window manager has framed the
    // window: centre again then, frame included.
    if (layout_.centredOnScreen && !centredWithFrame_ && isVisible() && windowHandle()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::WindowActivate:
        case QEvent::UpdateRequest:
            if (!windowHandle()->frameMargins().isNull()) {
                centredWithFrame_ = true;
                centre();
            }
            break;
        default:
            break;
        }
    }
    // Every event, including those that trigger centring, still goes on to QWidget's handling.
    return QWidget::event(event);
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    // The runtime decides: it runs the form's Unload procedure and takes the
    // window away itself if the form is unloaded.
    event->ignore();
    // The close event was ignored, so the close box of a detached form does nothing.
    if (events_)
        events_->closeRequested();
}

// Enter presses the default button and Esc the cancel button, but only with no modifier or the
// keypad modifier, so keypad Enter also counts; a key handled this way goes no further.
void FormWidget::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        QPushButton* button = enter    ? buttonWhere(&Control::isDefault)
                              : escape ? buttonWhere(&Control::isCancel)
                                       : nullptr;
        if (button) {
            button->click();
            return;
        }
    }
    // Other keys, and Enter or Esc when there is no such button, go to QWidget's handling.
    QWidget::keyPressEvent(event);
}

QtWindow::QtWindow(QtBackend& backend, const FormLayout& layout, WindowEvents& events, QWidget* owner)
    : backend_(backend), widget_(new FormWidget(layout, events))
{
    if (owner && !layout.showInTaskbar) {
        // An owned window stays off the taskbar and above its owner.
        widget_->winId();
        // The winId call above creates the native window, so windowHandle is not null here.
        widget_->windowHandle()->setTransientParent(owner->windowHandle());
    }
}

QtWindow::~QtWindow()
{
    // widget_ is a QPointer, so it is null if Qt has already destroyed the widget.
    if (widget_) {
        // The widget is detached first, so the hide and any events still queued report nothing
        // more to the runtime.
        widget_->detach();
        widget_->hide();
        // One of the window's own events may still be on the stack.
        widget_->deleteLater();
    }
}

void QtWindow::setCaption(std::string_view control, std::int16_t index, const String& text)
{
    // Only labels and buttons take a caption; a destroyed window, an unknown control or any other
    // kind of control raises ObjectCallFailed.
    QWidget* widget = widget_ ? widget_->control(control, index) : nullptr;
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(toQString(text));
    else if (auto* button = qobject_cast<QPushButton*>(widget))
        button->setText(toQString(text));
    else
        throw RuntimeError(ErrorCode::ObjectCallFailed);
}

void QtWindow::show()
{
    if (!widget_)
        return;
    // Centring before the show uses the last known frame margins; event() centres the window again
    // once its own frame is known.
    if (widget_->layout().centredOnScreen)
        widget_->centre();
    widget_->show();
    widget_->activateWindow();
}

void QtWindow::showModal()
{
    // Once quit has been called, a modal show returns at once without showing the window.
    if (!widget_ || backend_.quitting_)
        return;
    // The previous window is held in a QPointer, so it reads as null if that window is destroyed
    // while the loop runs.
    QPointer<QWidget> previous = QApplication::activeWindow();
    widget_->setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    modalLoop_ = &loop;
    // Blocks in a nested loop until close exits it with 0 or quit exits all running loops.
    backend_.runLoop(loop);
    modalLoop_ = nullptr;
    // The window that was active before takes the input back.
    if (previous && previous->isVisible() && !backend_.quitting_)
        previous->activateWindow();
}

void QtWindow::close()
{
    if (widget_)
        widget_->hide();
    // Exiting the modal loop lets showModal return; a modeless window is only hidden.
    if (modalLoop_)
        modalLoop_->exit(0);
}

QtBackend::QtBackend()
{
    // The program ends through the runtime, never by its last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
}

QtBackend::~QtBackend() = default;

std::unique_ptr<Window> QtBackend::createWindow(const FormLayout& layout, WindowEvents& events)
{
    // mainWidget_ is passed before it is set, so the first window created has no owner.
    auto window = std::make_unique<QtWindow>(*this, layout, events, mainWidget_);
    if (!mainWidget_)
        mainWidget_ = window->widget();
    return window;
}

std::int32_t QtBackend::messageBox(const String& prompt, std::int32_t buttons, const String& title)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The icon is in bits 4 to 7 and the button set in bits 0 to 3; for example, buttons 36 is 32
    // + 4, which gives a question icon with Yes and No.
    switch (buttons & 0xF0) {
    case vbCritical:
        icon = QMessageBox::Critical;
        break;
    case vbQuestion:
        icon = QMessageBox::Question;
        break;
    case vbExclamation:
        icon = QMessageBox::Warning;
        break;
    case vbInformation:
        icon = QMessageBox::Information;
        break;
    }
    using B = QMessageBox::StandardButton;
    struct Choice {
        B button;
        std::int32_t answer;
    };
    std::vector<Choice> choices;
    switch (buttons & 0x0F) {
    case vbOKCancel:
        choices = {{B::Ok, vbOK}, {B::Cancel, vbCancel}};
        break;
    case vbAbortRetryIgnore:
        choices = {{B::Abort, vbAbort}, {B::Retry, vbRetry}, {B::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        choices = {{B::Yes, vbYes}, {B::No, vbNo}, {B::Cancel, vbCancel}};
        break;
    case vbYesNo:
        choices = {{B::Yes, vbYes}, {B::No, vbNo}};
        break;
    case vbRetryCancel:
        choices = {{B::Retry, vbRetry}, {B::Cancel, vbCancel}};
        break;
    default:
        // vbOKOnly, and any value not listed above, gives a single OK button.
        choices = {{B::Ok, vbOK}};
        break;
    }
    QMessageBox box(icon, toQString(title), toQString(prompt), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("msgBox"));
    for (const Choice& choice : choices)
        box.addButton(choice.button);
    // The first choice is always the default button.
    box.setDefaultButton(choices.front().button);
    // Esc is given a button only when the box has a single button; with several buttons it is left
    // to QMessageBox.
    if (choices.size() == 1)
        box.setEscapeButton(choices.front().button);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Choice& choice : choices)
        if (choice.button == clicked)
            return choice.answer;
    // A box closed without any of its buttons answers OK if it has a single button and vbCancel
    // otherwise; for example, a Yes/No box answers 2.
    return choices.size() == 1 ? choices.front().answer : vbCancel;
}

int QtBackend::runLoop(QEventLoop& loop)
{
    // The stack lets quit reach loops nested inside others; popping after exec keeps the stack
    // matching the nesting.
    loops_.push_back(&loop);
    const int code = loop.exec(QEventLoop::DialogExec);
    loops_.pop_back();
    return code;
}

int QtBackend::runEventLoop()
{
    // If quit came before this call, the exit code is returned without running a loop.
    if (quitting_)
        return exitCode_;
    QEventLoop loop;
    runLoop(loop);
    return exitCode_;
}

void QtBackend::quit(int exitCode)
{
    // quitting_ is set before the loops are exited, so any later call to showModal or runEventLoop
    // returns at once.
    quitting_ = true;
    exitCode_ = exitCode;
    // Every running loop, nested or outer, exits with the exit code, so each pending exec returns.
    for (QEventLoop* loop : loops_)
        loop->exit(exitCode);
}

} // namespace orsavel::runtime::qt
