#pragma once

#include "generator.h"
#include "text.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace orsavel::runtime {

struct FormLayout;
class Services;

// Message box buttons value: the button set in the low four bits, the icon above.
inline constexpr std::int32_t vbOKOnly = 0;
inline constexpr std::int32_t vbOKCancel = 1;
inline constexpr std::int32_t vbAbortRetryIgnore = 2;
inline constexpr std::int32_t vbYesNoCancel = 3;
inline constexpr std::int32_t vbYesNo = 4;
inline constexpr std::int32_t vbRetryCancel = 5;
inline constexpr std::int32_t vbCritical = 16;
inline constexpr std::int32_t vbQuestion = 32;
inline constexpr std::int32_t vbExclamation = 48;
inline constexpr std::int32_t vbInformation = 64;
// What a message box returns.
inline constexpr std::int32_t vbOK = 1;
inline constexpr std::int32_t vbCancel = 2;
inline constexpr std::int32_t vbAbort = 3;
inline constexpr std::int32_t vbRetry = 4;
inline constexpr std::int32_t vbIgnore = 5;
inline constexpr std::int32_t vbYes = 6;
inline constexpr std::int32_t vbNo = 7;

inline constexpr std::int32_t vbModeless = 0;
inline constexpr std::int32_t vbModal = 1;

// A form of the program: its event procedures are members of a subclass.
class Form {
public:
    explicit Form(Services& runtime) : runtime_(runtime) {}
    virtual ~Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

protected:
    Services& runtime() const { return runtime_; }

private:
    Services& runtime_;
};

enum class Event { Click, Load, Unload };

// One event procedure: the control it belongs to ("Form" for the form's own
// events), the event, and the call. Only Unload uses cancel.
struct EventProcedure {
    std::string_view control;
    Event event;
    void (*run)(Form& form, std::int16_t& cancel);
};

struct FormClass {
    const FormLayout& layout;
    std::span<const EventProcedure> procedures;
    std::unique_ptr<Form> (*create)(Services& runtime);
};

struct AppVersion {
    std::int16_t major;
    std::int16_t minor;
    std::int16_t revision;
};

// What the program hands to the runtime entry.
struct ProjectHeader {
    std::u16string_view title;
    std::span<const FormClass> forms; // the first one is the start-up form
    AppVersion version;
    int threads = 1;
};

// The runtime's operations as the event procedures call them.
class Services {
public:
    virtual ~Services() = default;

    virtual Generator& generator() = 0;
    // Shows a modal message box; returns how it was dismissed.
    virtual std::int32_t msgBox(const String& prompt, std::int32_t buttons, const String& title) = 0;
    // Ends the program: no event procedure runs after it.
    virtual void vbaEnd() = 0;
    // The form's global instance, created on first use.
    virtual Form& vbaNew2(std::string_view formName) = 0;
    // Loads the form if needed (its Load procedure runs) and shows it; a modal
    // show returns once the form is unloaded.
    virtual void show(Form& form, std::int32_t modal) = 0;
    // Unloads the form: its Unload procedure runs, then its window goes.
    virtual void unload(Form& form) = 0;
    // The application object's version numbers.
    virtual AppVersion appVersion() = 0;
    // Sets the caption of a control of a loaded form.
    virtual void setCaption(Form& form, std::string_view control, std::int16_t index, const String& text) = 0;
};

} // namespace orsavel::runtime
