/*
 * Stands in for the toolkit in tests: the runtime creates RecordingWindow objects through
 * RecordingBackend, and each request it makes is appended to the backend's log as a short line.
 * Every live window registers itself with its backend, so a test can look it up by form name and
 * then click or ask to close as the user would. Showing a modal window and running the event loop
 * return at once after calling the test's whileModal and whileRunning hooks, so the scripted user
 * acts inside those calls.
 */
#include "recording_backend.h"

#include "runtime/errors.h"

#include <algorithm>
#include <stdexcept>

namespace orsavel::runtime::testing {

RecordingWindow::RecordingWindow(RecordingBackend& backend, const FormLayout& layout, WindowEvents& events)
    : backend_(backend), layout_(layout), events_(events)
{
    // Captions are keyed by control name and index, so each member of a control array keeps its
    // own entry.
    for (const Control& control : layout.controls)
        captions_[{std::string(control.name), control.index}] = String(control.caption);
    backend_.windows_.push_back(this);
}

RecordingWindow::~RecordingWindow()
{
    // Unregisters the window so that window() never hands out one that has been destroyed.
    std::erase(backend_.windows_, this);
}

void RecordingWindow::setCaption(std::string_view control, std::int16_t index, const String& text)
{
    auto found = captions_.find({std::string(control), index});
    // An unknown control fails with the runtime's own error, as Win32Window::setCaption does;
    // caption() below throws out_of_range instead, which surfaces as a test failure rather than a
    // program error.
    if (found == captions_.end())
        throw RuntimeError(ErrorCode::ObjectCallFailed);
    found->second = text;
}

String RecordingWindow::caption(std::string_view control, int index) const
{
    auto found = captions_.find({std::string(control), index});
    if (found == captions_.end())
        throw std::out_of_range("no such control");
    return found->second;
}

void RecordingWindow::show()
{
    backend_.log.push_back("show " + std::string(layout_.name));
}

void RecordingWindow::showModal()
{
    backend_.log.push_back("show " + std::string(layout_.name) + " modal");
    // The hook runs before showModal returns, so the modal window lasts exactly as long as the
    // hook does.
    if (backend_.whileModal)
        backend_.whileModal(layout_.name);
}

void RecordingWindow::close()
{
    backend_.log.push_back("close " + std::string(layout_.name));
}

std::unique_ptr<Window> RecordingBackend::createWindow(const FormLayout& layout, WindowEvents& events)
{
    log.push_back("create " + std::string(layout.name));
    return std::make_unique<RecordingWindow>(*this, layout, events);
}

std::int32_t RecordingBackend::messageBox(const String& prompt, std::int32_t buttons, const String& title)
{
    log.push_back("message box");
    messageBoxes.push_back({prompt, buttons, title});
    return messageBoxAnswer;
}

int RecordingBackend::runEventLoop()
{
    log.push_back("event loop");
    if (whileRunning)
        whileRunning();
    // exitCode stays -1 unless quit is called, for example from whileRunning, so a test can tell a
    // loop that ended without quit.
    return exitCode;
}

void RecordingBackend::quit(int code)
{
    log.push_back("quit " + std::to_string(code));
    ++quitCount;
    exitCode = code;
}

RecordingWindow* RecordingBackend::window(std::string_view formName) const
{
    auto found = std::find_if(windows_.begin(), windows_.end(),
                              [&](RecordingWindow* w) { return w->layout().name == formName; });
    return found == windows_.end() ? nullptr : *found;
}

float ScriptedGenerator::next()
{
    if (values.empty())
        throw std::logic_error("the scripted generator ran out of values");
    // taken counts only the values actually handed out; an empty queue throws before the count
    // changes.
    ++taken;
    const float value = values.front();
    values.pop_front();
    return value;
}

} // namespace orsavel::runtime::testing
