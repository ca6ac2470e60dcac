#pragma once

#include "layout.h"
#include "text.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace orsavel::runtime {

// What a window reports to the runtime.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void click(std::string_view control, std::int16_t index) = 0;
    // The user or the system asks the window to close; the runtime decides.
    virtual void closeRequested() = 0;
};

// A form's window, built by a backend from the form's layout.
class Window {
public:
    virtual ~Window() = default;
    // Raises the failed-object-call error when the form has no such control.
    virtual void setCaption(std::string_view control, std::int16_t index, const String& text) = 0;
    virtual void show() = 0;
    // Shows the window modally; returns once it is closed or the program ends.
    virtual void showModal() = 0;
    // Takes the window off the screen; a modal show of it returns.
    virtual void close() = 0;
};

// The toolkit under the runtime.
class Backend {
public:
    virtual ~Backend() = default;
    virtual std::unique_ptr<Window> createWindow(const FormLayout& layout, WindowEvents& events) = 0;
    virtual std::int32_t messageBox(const String& prompt, std::int32_t buttons, const String& title) = 0;
    virtual int runEventLoop() = 0;
    // Leaves every running event loop; runEventLoop returns exitCode.
    virtual void quit(int exitCode) = 0;
};

} // namespace orsavel::runtime
