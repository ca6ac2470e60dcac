/*
 * Builds each form as a real Win32 window from its layout and runs the message loop for all of
 * them. Win32Backend creates Win32Window objects; the first becomes the main window and owner of
 * later ones, and pumpOne passes each message through the runtime's own access-key handling and
 * the dialog manager before dispatching it. The window procedures find their Win32Window through
 * GWLP_USERDATA, set at creation and cleared on destruction, and forward painting, clicks,
 * default-button queries and close requests to it, which reports clicks and close requests to the
 * runtime's WindowEvents. Modal display runs a nested pump until close() or quit() ends it.
 */
#include "win32_backend.h"

#include "runtime/errors.h"
#include "runtime/services.h"

#include <commctrl.h>

#include <algorithm>

namespace orsavel::runtime::win32 {

namespace {

constexpr wchar_t formClass[] = L"OrsavelForm";
constexpr wchar_t boxClass[] = L"OrsavelBox";
// A child's id is firstControlId plus its index in items_, so WM_COMMAND and DM_GETDEFID map an id
// back to its item by subtraction; starting at 100 keeps control ids apart from IDOK and IDCANCEL.
constexpr int firstControlId = 100;

// char16_t and wchar_t strings share a layout on Windows, so the same buffer is reused; the
// pointer is valid only while text lives unchanged.
const wchar_t* wide(const String& text)
{
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

HINSTANCE instance()
{
    return GetModuleHandleW(nullptr);
}

COLORREF toColorRef(Colour colour)
{
    // &H00BBGGRR& is already a COLORREF; a system colour comes from the system.
    return isSystemColour(colour) ? GetSysColor(systemColourIndex(colour)) : COLORREF(colour);
}

void fill(HDC dc, const RECT& rect, Colour colour)
{
    // A fresh brush per fill, deleted at once so that painting leaves no GDI objects behind.
    HBRUSH brush = CreateSolidBrush(toColorRef(colour));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The program icon from the executable's resources, in the size asked.
HICON programIcon(int metric)
{
    // Loads resource 1 at the system's size for the metric; with LR_SHARED the system owns the
    // handle, so it is never destroyed here and can be loaded again for every window.
    return static_cast<HICON>(LoadImageW(instance(), MAKEINTRESOURCEW(1), IMAGE_ICON,
                                         GetSystemMetrics(metric), GetSystemMetrics(metric), LR_SHARED));
}

// A letter as access keys compare it: upper case, with the Turkish dotted
// and dotless i both taken as I, so that Alt+I presses "Ç&ıkış" on any
// keyboard and Alt+ı does on a Turkish one.
wchar_t accessKeyFold(wchar_t letter)
{
    if (letter == L'\x0130' || letter == L'\x0131')
        return L'I';
    // With the high word zero, CharUpperW upper-cases the single character held in the pointer's
    // low word and returns it there, so no buffer is needed; for example ç comes back as Ç.
    return wchar_t(
        LOWORD(reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(ULONG_PTR(letter))))));
}

void registerClasses(WNDPROC form, WNDPROC box)
{
    // Class registration is process-wide, so only the first window does it and later ones return
    // here.
    static bool registered = false;
    if (registered)
        return;
    // Common controls are initialised for the tooltip class that build() uses.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = form;
    wc.hInstance = instance();
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hIcon = programIcon(SM_CXICON);
    wc.hIconSm = programIcon(SM_CXSMICON);
    wc.lpszClassName = formClass;
    if (!RegisterClassExW(&wc))
        throw RuntimeError(ErrorCode::ObjectCallFailed);
    // The box class reuses the cursor and instance already set but has its own procedure and no
    // icon.
    wc.lpfnWndProc = box;
    wc.hIcon = nullptr;
    wc.hIconSm = nullptr;
    wc.lpszClassName = boxClass;
    if (!RegisterClassExW(&wc))
        throw RuntimeError(ErrorCode::ObjectCallFailed);
    registered = true;
}

} // namespace

Win32Window::Win32Window(Win32Backend& backend, const FormLayout& layout, WindowEvents& events, HWND owner)
    : backend_(backend), layout_(layout), events_(&events), owner_(owner)
{
    registerClasses(formProc, boxProc);
    // WS_CLIPCHILDREN keeps the form's painting of labels and lines from drawing over buttons and
    // boxes.
    DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    DWORD exStyle = WS_EX_CONTROLPARENT;
    if (layout.border == BorderStyle::FixedSingle) {
        style |= WS_OVERLAPPED;
    } else {
        // Any border other than FixedSingle becomes a popup with a dialog frame.
        style |= WS_POPUP;
        exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    }
    if (layout.minButton)
        style |= WS_MINIMIZEBOX;
    if (layout.maxButton)
        style |= WS_MAXIMIZEBOX;
    // A window kept off the taskbar must be owned, so it can only be made once a main window
    // exists to own it.
    if (layout.showInTaskbar)
        exStyle |= WS_EX_APPWINDOW;
    else if (!owner_)
        throw RuntimeError(ErrorCode::ObjectCallFailed); // nothing to own it
    // The layout's client size is in twips; it is turned into pixels at the screen's dpi, and
    // AdjustWindowRectEx grows it by the caption and borders so the client area comes out at
    // exactly that size.
    const int dpi = backend_.dotsPerInch();
    RECT frame{0, 0, twipsToPixels(layout.clientWidth, dpi), twipsToPixels(layout.clientHeight, dpi)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const String caption = String(layout.caption);
    // Passing this as the creation parameter lets formProc attach the object during WM_NCCREATE;
    // only a window kept off the taskbar gets the main window as its owner.
    hwnd_ = CreateWindowExW(exStyle, formClass, wide(caption), style, CW_USEDEFAULT, CW_USEDEFAULT,
                            frame.right - frame.left, frame.bottom - frame.top,
                            layout.showInTaskbar ? nullptr : owner_, nullptr, instance(), this);
    if (!hwnd_)
        throw RuntimeError(ErrorCode::ObjectCallFailed);
    // The class icons apply to the class; WM_SETICON also sets both sizes on this window itself.
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(programIcon(SM_CXICON)));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(programIcon(SM_CXSMICON)));
    build();
}

Win32Window::~Win32Window()
{
    if (hwnd_) {
        // No message reaches this object any more.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        // Boxes carry this object in their user data as well, so they are detached before
        // destruction too.
        for (const Item& item : items_)
            if (item.hwnd && item.control->kind == ControlKind::PictureBox)
                SetWindowLongPtrW(item.hwnd, GWLP_USERDATA, 0);
        // A window destroyed while its modal loop still runs gives input back to its owner first.
        if (owner_ && modalRunning_)
            EnableWindow(owner_, TRUE);
        DestroyWindow(hwnd_);
    }
    // Fonts are deleted only after the window and its children are gone, since the controls may
    // still be using them.
    for (HFONT font : fonts_)
        DeleteObject(font);
}

HFONT Win32Window::fontFor(const Font& font)
{
    const String face = String(font.face);
    // A negative height asks CreateFontW for that character height; points times 100, rounded,
    // times dpi over 7200 equals points times dpi over 72. Example: 8.25 points at 96 dpi gives
    // 825 * 96 / 7200 = 11 pixels.
    HFONT handle = CreateFontW(-MulDiv(int(font.points * 100 + 0.5), backend_.dotsPerInch(), 7200), 0, 0, 0,
                               font.weight, FALSE, FALSE, FALSE, DWORD(font.charset), OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN, wide(face));
    // Each created font is kept until the destructor; a window makes one for every control that
    // has its own font.
    fonts_.push_back(handle);
    return handle;
}

void Win32Window::build()
{
    // Child windows are made in tab order: that order is the one Tab follows.
    std::vector<const Control*> ordered;
    for (const Control& control : layout_.controls)
        ordered.push_back(&control);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Control* a, const Control* b) {
        // A negative tab index counts as 1 << 30, so such controls follow all others and keep
        // their layout order among themselves.
        const int ta = a->tabIndex < 0 ? 1 << 30 : a->tabIndex, tb = b->tabIndex < 0 ? 1 << 30 : b->tabIndex;
        return ta < tb;
    });
    // Boxes first, so that the labels inside them find their container.
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const Control* c) { return c->kind == ControlKind::PictureBox; });
    // Every control, windowless ones included, becomes an item and so takes an id slot, which
    // keeps id minus firstControlId equal to its items_ index.
    items_.reserve(ordered.size());
    const int dpi = backend_.dotsPerInch();
    for (const Control* control : ordered) {
        HWND container = hwnd_;
        // A control inside a box names that box, looked up with index -1; it must already be
        // built, hence the partition above, and its labels are then painted by the box rather than
        // the form.
        if (!control->container.empty()) {
            Item* box = find(control->container, -1);
            // A missing container, or one with no window such as a label, is an error.
            if (!box || !box->hwnd)
                throw RuntimeError(ErrorCode::ObjectCallFailed);
            container = box->hwnd;
        }
        const PixelRect place = pixelPlace(*control, dpi);
        Item item{control,
                  nullptr,
                  container,
                  RECT{place.left, place.top, place.left + place.width, place.top + place.height},
                  String(control->caption),
                  control->font ? fontFor(*control->font) : nullptr};
        // The id is the index this item will have once it is pushed.
        const auto id = reinterpret_cast<HMENU>(INT_PTR(firstControlId + items_.size()));
        switch (control->kind) {
        case ControlKind::Button:
            // BS_DEFPUSHBUTTON gives the default button its heavier frame.
            item.hwnd = CreateWindowExW(
                0, L"BUTTON", wide(item.caption),
                WS_CHILD | WS_VISIBLE | WS_TABSTOP | (control->isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                place.left, place.top, place.width, place.height, container, id, instance(), nullptr);
            break;
        // The box gets this as its creation parameter so that boxProc can reach the form's object.
        case ControlKind::PictureBox:
            // A framed box: the sunken edge is two pixels inside its place.
            item.hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, boxClass, L"",
                                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, place.left, place.top,
                                        place.width, place.height, container, id, instance(), this);
            break;
        case ControlKind::Label:
        case ControlKind::Line:
            break; // painted by their container
        }
        // Only buttons and boxes must end up with a window; labels and lines have none by design.
        if ((control->kind == ControlKind::Button || control->kind == ControlKind::PictureBox) && !item.hwnd)
            throw RuntimeError(ErrorCode::ObjectCallFailed);
        // FALSE asks for no immediate redraw when the font is set.
        if (item.hwnd && item.font)
            SendMessageW(item.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(item.font), FALSE);
        if (item.hwnd && !control->toolTip.empty()) {
            // One tooltip window per form, made for the first control that has a tip and owned by
            // the form.
            if (!tooltip_)
                tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_,
                                           nullptr, instance(), nullptr);
            static String tip; // the tool keeps a pointer to its text
            tip = String(control->toolTip);
            TOOLINFOW tool{};
            tool.cbSize = TTTOOLINFOW_V2_SIZE;
            // TTF_IDISHWND with uId set to the control's window makes the whole control the tool;
            // TTF_SUBCLASS lets the tooltip watch that control's mouse messages itself, so nothing
            // has to relay them.
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = hwnd_;
            tool.uId = reinterpret_cast<UINT_PTR>(item.hwnd);
            tool.lpszText = const_cast<wchar_t*>(wide(tip));
            SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
        // Pushed only after creation, so its index matches the id it was given.
        items_.push_back(std::move(item));
    }
}

Win32Window::Item* Win32Window::find(std::string_view control, int index)
{
    // Returns the first item whose name and index both match, or null.
    for (Item& item : items_)
        if (item.control->name == control && item.control->index == index)
            return &item;
    return nullptr;
}

Win32Window::Item* Win32Window::button(bool Control::*flag)
{
    // flag is a pointer to a bool member such as &Control::isCancel; the first button in items_
    // order with it set is returned.
    for (Item& item : items_)
        if (item.control->kind == ControlKind::Button && item.control->*flag)
            return &item;
    return nullptr;
}

bool Win32Window::pressAccessKey(wchar_t key)
{
    for (const Item& item : items_) {
        // Labels have no window, and a disabled button cannot be pressed by its key.
        if (item.control->kind != ControlKind::Button || !IsWindowEnabled(item.hwnd))
            continue;
        const String& caption = item.caption;
        // Only the first single ampersand marks the key: a doubled one is skipped as literal text,
        // and after the first marker the scan stops whether or not it matched; a trailing & has no
        // letter after it and is passed over by the bound.
        for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
            if (caption[i] != u'&')
                continue;
            if (caption[i + 1] == u'&') { // a literal ampersand
                ++i;
                continue;
            }
            if (accessKeyFold(wchar_t(caption[i + 1])) == accessKeyFold(key)) {
                // BM_CLICK makes the button send its own WM_COMMAND, so the press reaches the
                // runtime the same way a mouse click does.
                SendMessageW(item.hwnd, BM_CLICK, 0, 0);
                return true;
            }
            break;
        }
    }
    return false;
}

void Win32Window::setCaption(std::string_view control, std::int16_t index, const String& text)
{
    Item* item = find(control, index);
    // Only labels and buttons have captions to set; an unknown name, a box or a line is an error.
    if (!item || (item->control->kind != ControlKind::Label && item->control->kind != ControlKind::Button))
        throw RuntimeError(ErrorCode::ObjectCallFailed);
    // The caption is kept in the item, so later paints and access-key scans see the new text.
    item->caption = text;
    // A button redraws its own text; a windowless label is redrawn by invalidating its place in
    // the container, whose WM_PAINT then draws it again.
    if (item->hwnd)
        SetWindowTextW(item->hwnd, wide(item->caption));
    else
        InvalidateRect(item->container, &item->place, TRUE);
}

void Win32Window::paint(HWND container, HDC dc)
{
    // Transparent, so text leaves the background from WM_ERASEBKGND or the opaque fill showing.
    SetBkMode(dc, TRANSPARENT);
    for (const Item& item : items_) {
        // Each container paints only its own windowless items: the form its top-level labels and
        // lines, a box those inside it.
        if (item.container != container || item.hwnd)
            continue;
        const Control& control = *item.control;
        if (control.kind == ControlKind::Line) {
            // A line is simply its place filled in the fore colour, or 0 when it has none.
            fill(dc, item.place, control.foreColour.value_or(0));
            continue;
        }
        // A transparent label, or one without a back colour, shows the container's background.
        if (control.opaque && control.backColour)
            fill(dc, item.place, *control.backColour);
        // The previous font goes back into the DC afterwards, so the DC is returned as it was
        // received.
        HGDIOBJ previous = item.font ? SelectObject(dc, item.font) : nullptr;
        SetTextColor(dc, toColorRef(control.foreColour.value_or(0x80000008u)));
        RECT rect = item.place;
        // DT_NOPREFIX draws & as it is; centred text is one line centred both ways, any other text
        // wraps from the top left.
        const UINT format = control.alignment == Alignment::Centre
                                ? DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX
                                : DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX;
        DrawTextW(dc, wide(item.caption), -1, &rect, format);
        if (previous)
            SelectObject(dc, previous);
    }
}

void Win32Window::centre()
{
    RECT work{}, window{};
    // The work area leaves out the taskbar, so the window is centred in the usable part of the
    // screen.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(hwnd_, &window);
    const int width = window.right - window.left, height = window.bottom - window.top;
    // Example: a work area from 0 to 1920 and a 400-pixel-wide window give a left edge of (1920 -
    // 400) / 2 = 760.
    SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::show()
{
    if (layout_.centredOnScreen)
        centre();
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    // The focus starts on the first control in tab order that takes it.
    for (const Item& item : items_)
        if (item.hwnd && (GetWindowLongW(item.hwnd, GWL_STYLE) & WS_TABSTOP)) {
            // Boxes come first in items_ but have no WS_TABSTOP, so the focus lands on the first
            // button in tab order.
            SetFocus(item.hwnd);
            break;
        }
}

void Win32Window::showModal()
{
    // Once quit() has run, no modal window is shown and the caller gets control back at once.
    if (backend_.quitting_)
        return;
    // Until the window closes its owner takes no input.
    if (owner_) {
        // Only an owned window disables its owner; modalRunning_ records this so that close() and
        // the destructor know to enable it again.
        EnableWindow(owner_, FALSE);
        modalRunning_ = true;
    }
    closed_ = false;
    show();
    // A nested pump that ends when close() sets closed_, when quit() sets quitting_, or when
    // WM_QUIT arrives; if it takes WM_QUIT, runEventLoop still stops because it checks quitting_
    // first.
    while (!closed_ && !backend_.quitting_ && backend_.pumpOne()) {
    }
    if (modalRunning_) {
        modalRunning_ = false;
        EnableWindow(owner_, TRUE);
        // While quitting, the owner is enabled but not made active again.
        if (!backend_.quitting_)
            SetActiveWindow(owner_);
    }
}

void Win32Window::close()
{
    // Ends the modal loop once the current message is handled; the window is only hidden and stays
    // until its destructor destroys it.
    closed_ = true;
    // The owner comes back before this window goes, so that it is the one activated.
    if (modalRunning_) {
        EnableWindow(owner_, TRUE);
        SetActiveWindow(owner_);
    }
    ShowWindow(hwnd_, SW_HIDE);
}

LRESULT CALLBACK Win32Window::formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE carries the this passed to CreateWindowExW; stored in the user data, it routes
    // each later message, while messages before it, or after the destructor clears it, go to
    // DefWindowProcW.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return window ? window->handle(hwnd, message, wParam, lParam)
                  : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Win32Window::boxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // A box handles only erasing and painting through the form's object, with its own hwnd, so
    // paint() draws only the items it contains; everything else gets default handling.
    if (window && (message == WM_ERASEBKGND || message == WM_PAINT))
        return window->handle(hwnd, message, wParam, lParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT Win32Window::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd, &client);
        // The form's back colour, unless hwnd is a box with a back colour of its own.
        Colour back = layout_.backColour;
        for (const Item& item : items_)
            if (item.hwnd == hwnd && item.control->backColour)
                back = *item.control->backColour;
        fill(reinterpret_cast<HDC>(wParam), client, back);
        // Nonzero tells the system the background is already erased.
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paint(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        Item* pressed = nullptr;
        // The dialog manager sends IDCANCEL for Esc and IDOK for Enter with no default id; they
        // press the cancel or default button, or nothing if the form has none.
        if (id == IDCANCEL)
            pressed = button(&Control::isCancel);
        else if (id == IDOK)
            pressed = button(&Control::isDefault);
        else if (id >= firstControlId && id < firstControlId + int(items_.size()) &&
                 HIWORD(wParam) == BN_CLICKED)
            pressed = &items_[std::size_t(id - firstControlId)];
        // Other ids are range-checked before indexing items_, and only BN_CLICKED counts; the
        // control's index is passed on as a 16-bit value, the type setCaption takes.
        if (pressed && events_)
            events_->click(pressed->control->name, std::int16_t(pressed->control->index));
        return 0;
    }
    case DM_GETDEFID: {
        // Enter presses the button that has the focus, else the default button.
        const HWND focus = GetFocus();
        // The returned id is firstControlId plus i, the numbering build() gave; DC_HASDEFID in the
        // high word says an id is present.
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].hwnd && items_[i].hwnd == focus && items_[i].control->kind == ControlKind::Button)
                return MAKELRESULT(firstControlId + i, DC_HASDEFID);
        // The pointer difference is the fallback's index in items_; returning 0 below means there
        // is no default button for Enter.
        if (Item* fallback = button(&Control::isDefault))
            return MAKELRESULT(firstControlId + (fallback - items_.data()), DC_HASDEFID);
        return 0;
    }
    case WM_CLOSE:
        // The runtime decides: it runs the form's Unload procedure and takes
        // the window away itself if the form is unloaded.
        if (events_)
            events_->closeRequested();
        // Returning 0 without calling DefWindowProcW keeps the system from destroying the window.
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

Win32Backend::Win32Backend()
{
    HDC screen = GetDC(nullptr);
    // The screen's vertical logical dpi, used for twips and font sizes; 96 is kept if the value is
    // not positive.
    dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (dpi_ <= 0)
        dpi_ = 96;
}

Win32Backend::~Win32Backend() = default;

std::unique_ptr<Window> Win32Backend::createWindow(const FormLayout& layout, WindowEvents& events)
{
    // The first window gets a null owner and becomes the main window; every later one is owned by
    // it.
    auto window = std::make_unique<Win32Window>(*this, layout, events, mainWindow_);
    if (!mainWindow_)
        mainWindow_ = window->handle();
    return window;
}

std::int32_t Win32Backend::messageBox(const String& prompt, std::int32_t buttons, const String& title)
{
    // The box is owned by the active window so it is modal to that window; with none active it
    // falls back to the main window.
    HWND owner = GetActiveWindow();
    const int answer = MessageBoxW(owner ? owner : mainWindow_, wide(prompt), wide(title), UINT(buttons));
    // MessageBoxW returns 0 only when it fails.
    if (answer == 0)
        throw RuntimeError(ErrorCode::ObjectCallFailed);
    return answer; // IDOK to IDNO are the same numbers as vbOK to vbNo
}

bool Win32Backend::pumpOne()
{
    MSG msg;
    // GetMessageW returns 0 for WM_QUIT and -1 on error, and both end the pump.
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0)
        return false;
    // Keys go to the top-level window of their target, so a key pressed on a button acts for its
    // form.
    HWND top = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    wchar_t className[16] = {};
    // Only this runtime's forms get dialog handling; the class name is read into a 16-character
    // buffer and compared with formClass.
    if (top && GetClassNameW(top, className, 16) && lstrcmpW(className, formClass) == 0) {
        // Access keys are the runtime's own, for the Turkish letters' sake;
        // Tab, Enter and Esc go as in a dialog.
        auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(top, GWLP_USERDATA));
        // WM_SYSCHAR is a character typed with Alt; it is tried here before IsDialogMessageW,
        // which would otherwise match access keys by its own rules.
        if (msg.message == WM_SYSCHAR && window && window->pressAccessKey(wchar_t(msg.wParam)))
            return true;
        // IsDialogMessageW handles Tab, Enter and Esc, sending DM_GETDEFID and WM_COMMAND to the
        // form.
        if (IsDialogMessageW(top, &msg))
            return true;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

int Win32Backend::runEventLoop()
{
    // Stops when quit() has run, even if a nested modal pump has already taken WM_QUIT.
    while (!quitting_ && pumpOne()) {
    }
    return exitCode_;
}

void Win32Backend::quit(int exitCode)
{
    quitting_ = true;
    exitCode_ = exitCode;
    // WM_QUIT ends GetMessageW in whichever pump is running at the time.
    PostQuitMessage(exitCode);
}

} // namespace orsavel::runtime::win32
