/*
 * Runs the forms of a project. One Instance per form class, in header order, holds the form's
 * global instance and its window and receives that window's events. Start-up and every window
 * event go through dispatch, which turns any escaping exception into an error message and end(1),
 * and does nothing once the program has ended. Unloaded windows are parked in retired_ and
 * destroyed only when the outermost dispatch returns, since an unload can run inside that window's
 * own event.
 */
#include "application.h"

#include "errors.h"
#include "layout.h"

#include <new>

namespace orsavel::runtime {

struct Application::Instance final : WindowEvents {
    Instance(Application& app, const FormClass& formClass) : app(app), formClass(formClass) {}

    // No control array of these forms handles a click, so the index goes unused.
    void click(std::string_view control, std::int16_t /*index*/) override
    {
        app.dispatch([&] {
            std::int16_t unused = 0;
            // A click that arrives after an unload finds no window and is dropped.
            if (window)
                app.runProcedure(*this, control, Event::Click, unused);
        });
    }

    void closeRequested() override
    {
        app.dispatch([&] {
            if (form)
                app.unload(*form);
        });
    }

    Application& app;
    const FormClass& formClass;
    std::unique_ptr<Form> form;     // the global instance variable
    std::unique_ptr<Window> window; // present while the form is loaded
};

Application::Application(const ProjectHeader& header, Backend& backend, Generator& generator)
    : header_(header), backend_(backend), generator_(generator)
{
    for (const FormClass& formClass : header_.forms)
        instances_.push_back(std::make_unique<Instance>(*this, formClass));
}

Application::~Application() = default;

void Application::start()
{
    if (!header_.forms.empty())
        dispatch([&] { show(vbaNew2(header_.forms.front().layout.name), vbModeless); });
}

int Application::run()
{
    start();
    // If start-up already ended the program, for instance through an error in Form_Load, the loop
    // is skipped and the stored exit status is returned.
    return ended_ ? exitCode_ : backend_.runEventLoop();
}

void Application::dispatch(const std::function<void()>& procedure)
{
    if (ended_)
        return;
    // Depth counts nested dispatches: a click in the modal Form2 is handled at depth 2 inside
    // Form1's About click, so Form2's retired window survives until that click returns to depth 0.
    ++depth_;
    try {
        procedure();
    } catch (const RuntimeError& error) {
        endAfterError(error);
    } catch (const std::bad_alloc&) {
        endAfterError(RuntimeError(ErrorCode::OutOfMemory));
    } catch (...) {
        endAfterError(RuntimeError(ErrorCode::InternalError));
    }
    if (--depth_ == 0)
        retired_.clear();
}

void Application::endAfterError(const RuntimeError& error)
{
    // An error raised after the end, later in the same procedure, is not reported.
    if (ended_)
        return;
    try {
        backend_.messageBox(unhandledErrorMessage(error), vbCritical, String(header_.title));
    } catch (...) {
        // The report could not be shown; the program ends all the same.
    }
    end(1);
}

void Application::vbaEnd()
{
    end(0);
}

void Application::end(int exitCode)
{
    // The end is entered once: a second call, from anywhere, does nothing.
    if (ended_)
        return;
    ended_ = true;
    exitCode_ = exitCode;
    // quit makes every running loop return, so a pending showModal returns too.
    backend_.quit(exitCode);
}

std::int32_t Application::msgBox(const String& prompt, std::int32_t buttons, const String& title)
{
    return backend_.messageBox(prompt, buttons, title);
}

Form* Application::instance(std::string_view formName) const
{
    return slot(formName).form.get();
}

bool Application::isLoaded(const Form& form) const
{
    return slot(form).window != nullptr;
}

Application::Instance& Application::slot(std::string_view formName) const
{
    for (const auto& instance : instances_)
        if (instance->formClass.layout.name == formName)
            return *instance;
    // An unknown form name becomes the failed-object-call error, which dispatch reports.
    throw RuntimeError(ErrorCode::ObjectCallFailed);
}

Application::Instance& Application::slot(const Form& form) const
{
    for (const auto& instance : instances_)
        if (instance->form.get() == &form)
            return *instance;
    throw RuntimeError(ErrorCode::ObjectCallFailed);
}

Form& Application::vbaNew2(std::string_view formName)
{
    Instance& instance = slot(formName);
    // Created once; after an unload the Form object stays and only its window goes, so the next
    // show reuses it.
    if (!instance.form)
        instance.form = instance.formClass.create(*this);
    return *instance.form;
}

void Application::load(Instance& instance)
{
    if (instance.window)
        return;
    // The window exists before the Load procedure runs, so Form_Load can already set captions.
    instance.window = backend_.createWindow(instance.formClass.layout, instance);
    std::int16_t unused = 0;
    runProcedure(instance, "Form", Event::Load, unused);
}

void Application::show(Form& form, std::int32_t modal)
{
    Instance& instance = slot(form);
    load(instance);
    // The Load procedure may have ended the program or unloaded the form again.
    if (ended_ || !instance.window)
        return;
    if (modal == vbModal)
        instance.window->showModal();
    else
        instance.window->show();
}

void Application::unload(Form& form)
{
    Instance& instance = slot(form);
    if (!instance.window)
        return;
    std::int16_t cancel = 0;
    // A nonzero cancel from the Unload procedure keeps the form loaded.
    runProcedure(instance, "Form", Event::Unload, cancel);
    // After the end the windows simply go with the program.
    if (cancel != 0 || ended_ || !instance.window)
        return;
    instance.window->close();
    retired_.push_back(std::move(instance.window));
}

void Application::setCaption(Form& form, std::string_view control, std::int16_t index, const String& text)
{
    Instance& instance = slot(form);
    if (!instance.window)
        throw RuntimeError(ErrorCode::ObjectCallFailed);
    instance.window->setCaption(control, index, text);
}

void Application::runProcedure(Instance& instance, std::string_view control, Event event,
                               std::int16_t& cancel)
{
    // Only the first matching entry runs; with none, the event does nothing.
    for (const EventProcedure& procedure : instance.formClass.procedures)
        if (procedure.control == control && procedure.event == event) {
            procedure.run(*instance.form, cancel);
            return;
        }
}

} // namespace orsavel::runtime
