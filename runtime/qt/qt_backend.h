#pragma once

#include "runtime/backend.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QEventLoop;
class QPushButton;

namespace orsavel::runtime::qt {

// Pixels per twip and colours as this screen shows them.
double dotsPerInch();
QColor toQColor(Colour colour);

// The top-level widget of a form.
class FormWidget final : public QWidget {
    Q_OBJECT

public:
    FormWidget(const FormLayout& layout, WindowEvents& events);

    const FormLayout& layout() const { return layout_; }
    // The widget of a control, or null.
    QWidget* control(std::string_view name, int index = -1) const;
    // The runtime lets go of the window: its events are no longer reported.
    void detach() { events_ = nullptr; }
    // Centres the window, frame included, on its screen.
    void centre();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void build();
    QPushButton* buttonWhere(bool Control::*flag) const;

    const FormLayout& layout_;
    WindowEvents* events_;
    std::vector<std::pair<const Control*, QWidget*>> controls_;
    bool centredWithFrame_ = false;
};

class QtBackend;

class QtWindow final : public Window {
public:
    QtWindow(QtBackend& backend, const FormLayout& layout, WindowEvents& events, QWidget* owner);
    ~QtWindow() override;

    void setCaption(std::string_view control, std::int16_t index, const String& text) override;
    void show() override;
    void showModal() override;
    void close() override;

    FormWidget* widget() const { return widget_; }

private:
    QtBackend& backend_;
    QPointer<FormWidget> widget_;
    QEventLoop* modalLoop_ = nullptr;
};

// The runtime's toolkit on Qt Widgets.
class QtBackend final : public Backend {
public:
    QtBackend();
    ~QtBackend() override;

    std::unique_ptr<Window> createWindow(const FormLayout& layout, WindowEvents& events) override;
    std::int32_t messageBox(const String& prompt, std::int32_t buttons, const String& title) override;
    int runEventLoop() override;
    void quit(int exitCode) override;

    bool quitting() const { return quitting_; }

private:
    friend class QtWindow;
    // Runs a loop until it is told to exit or the program ends.
    int runLoop(QEventLoop& loop);

    std::vector<QEventLoop*> loops_;
    int exitCode_ = 0;
    bool quitting_ = false;
    // The start-up form's window owns the windows that stay off the taskbar.
    QPointer<QWidget> mainWidget_;
};

} // namespace orsavel::runtime::qt
