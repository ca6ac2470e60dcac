#pragma once

#include "runtime/backend.h"
#include "runtime/generator.h"
#include "runtime/services.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orsavel::runtime::testing {

class RecordingBackend;

// A window with no toolkit behind it: it keeps its captions and lets a test
// act as the user.
class RecordingWindow final : public Window {
public:
    RecordingWindow(RecordingBackend& backend, const FormLayout& layout, WindowEvents& events);
    ~RecordingWindow() override;

    void setCaption(std::string_view control, std::int16_t index, const String& text) override;
    void show() override;
    void showModal() override;
    void close() override;

    String caption(std::string_view control, int index = -1) const;
    void click(std::string_view control) { events_.click(control, -1); }
    void requestClose() { events_.closeRequested(); }
    const FormLayout& layout() const { return layout_; }

private:
    RecordingBackend& backend_;
    const FormLayout& layout_;
    WindowEvents& events_;
    std::map<std::pair<std::string, int>, String> captions_;
};

// Records what the runtime asks of the toolkit; a test scripts the user.
class RecordingBackend final : public Backend {
public:
    struct MessageBox {
        String prompt;
        std::int32_t buttons;
        String title;
    };

    std::unique_ptr<Window> createWindow(const FormLayout& layout, WindowEvents& events) override;
    std::int32_t messageBox(const String& prompt, std::int32_t buttons, const String& title) override;
    int runEventLoop() override;
    void quit(int exitCode) override;

    // The live window of a form, or null.
    RecordingWindow* window(std::string_view formName) const;

    // Everything asked, in order: "create Form2", "show Form2 modal",
    // "close Form2", "message box", "quit 0".
    std::vector<std::string> log;
    std::vector<MessageBox> messageBoxes;
    std::int32_t messageBoxAnswer = vbOK;
    int quitCount = 0;
    int exitCode = -1;
    // What the user does while the event loop runs, and while a modal window
    // is up (the form's name is passed).
    std::function<void()> whileRunning;
    std::function<void(std::string_view)> whileModal;

private:
    friend class RecordingWindow;
    std::vector<RecordingWindow*> windows_;
};

// Hands out scripted values; re-seeding only counts.
class ScriptedGenerator final : public Generator {
public:
    explicit ScriptedGenerator(std::deque<float> values = {}) : values(std::move(values)) {}
    void reseed() override { ++reseeds; }
    float next() override;

    std::deque<float> values;
    int reseeds = 0;
    int taken = 0;
};

} // namespace orsavel::runtime::testing
