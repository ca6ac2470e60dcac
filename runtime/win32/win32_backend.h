#pragma once

#include "runtime/backend.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace orsavel::runtime::win32 {

class Win32Backend;

// A form's window straight on the Win32 API: the window itself, buttons and
// framed boxes as child windows, labels and lines painted by their container
// (they have no window of their own).
class Win32Window final : public Window {
public:
    Win32Window(Win32Backend& backend, const FormLayout& layout, WindowEvents& events, HWND owner);
    ~Win32Window() override;

    void setCaption(std::string_view control, std::int16_t index, const String& text) override;
    void show() override;
    void showModal() override;
    void close() override;

    HWND handle() const { return hwnd_; }
    // Presses the button whose access key this is; false if none has it.
    bool pressAccessKey(wchar_t key);

private:
    struct Item {
        const Control* control;
        HWND hwnd;      // buttons and boxes; null for labels and lines
        HWND container; // the window that paints a label or line
        RECT place;     // in the container's client area, pixels
        String caption;
        HFONT font;
    };

    static LRESULT CALLBACK formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK boxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void build();
    void paint(HWND container, HDC dc);
    void centre();
    HFONT fontFor(const Font& font);
    Item* find(std::string_view control, int index);
    Item* button(bool Control::*flag);

    Win32Backend& backend_;
    const FormLayout& layout_;
    WindowEvents* events_;
    HWND hwnd_ = nullptr;
    HWND owner_ = nullptr;
    HWND tooltip_ = nullptr;
    std::vector<Item> items_;
    std::vector<HFONT> fonts_;
    bool modalRunning_ = false;
    bool closed_ = false;
};

class Win32Backend final : public Backend {
public:
    Win32Backend();
    ~Win32Backend() override;

    std::unique_ptr<Window> createWindow(const FormLayout& layout, WindowEvents& events) override;
    std::int32_t messageBox(const String& prompt, std::int32_t buttons, const String& title) override;
    int runEventLoop() override;
    void quit(int exitCode) override;

    int dotsPerInch() const { return dpi_; }

private:
    friend class Win32Window;
    // One message, with dialog keys (Tab, Enter, Esc, access keys) handled
    // for the window it belongs to. False once WM_QUIT has come.
    bool pumpOne();

    int dpi_ = 96;
    int exitCode_ = 0;
    bool quitting_ = false;
    HWND mainWindow_ = nullptr;
};

} // namespace orsavel::runtime::win32
