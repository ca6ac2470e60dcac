#pragma once

#include "backend.h"
#include "services.h"

#include <functional>
#include <memory>
#include <vector>

namespace orsavel::runtime {

// The form runtime: it owns the forms' global instances and their windows,
// calls the event procedures, and turns an unhandled error into a message
// and the end of the program.
class RuntimeError;

class Application final : public Services {
public:
    Application(const ProjectHeader& header, Backend& backend, Generator& generator);
    ~Application() override;

    // Loads and shows the start-up form.
    void start();
    // Starts, then runs the event loop until the
    // program ends; returns the process's exit status.
    int run();

    // The one point where event procedures run. Nothing runs after the end,
    // and no error gets past it.
    void dispatch(const std::function<void()>& procedure);

    bool ended() const { return ended_; }
    // The global instance of a form, or null while its variable is empty.
    Form* instance(std::string_view formName) const;
    bool isLoaded(const Form& form) const;

    Generator& generator() override { return generator_; }
    std::int32_t msgBox(const String& prompt, std::int32_t buttons, const String& title) override;
    void vbaEnd() override;
    Form& vbaNew2(std::string_view formName) override;
    void show(Form& form, std::int32_t modal) override;
    void unload(Form& form) override;
    AppVersion appVersion() override { return header_.version; }
    void setCaption(Form& form, std::string_view control, std::int16_t index, const String& text) override;

private:
    struct Instance;

    Instance& slot(std::string_view formName) const;
    Instance& slot(const Form& form) const;
    void load(Instance& instance);
    void runProcedure(Instance& instance, std::string_view control, Event event, std::int16_t& cancel);
    void endAfterError(const RuntimeError& error);
    void end(int exitCode);

    const ProjectHeader& header_;
    Backend& backend_;
    Generator& generator_;
    std::vector<std::unique_ptr<Instance>> instances_;
    // Windows unloaded while one of their own events may still be on the
    // stack; they go once the outermost procedure has returned.
    std::vector<std::unique_ptr<Window>> retired_;
    int depth_ = 0;
    int exitCode_ = 0;
    bool ended_ = false;
};

} // namespace orsavel::runtime
