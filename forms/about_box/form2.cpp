/*
 * Defines the About box as data plus two event methods: constant fonts, colours and a control
 * table feed form2Layout, and a procedure table binds the form's Load and cmdOK's Click to Form2
 * methods. Form2::formClass bundles layout, procedures and a factory, so the runtime can create
 * the instance, build its window and route events by control name. The runtime runs Form_Load
 * after the window exists, which lets it set lblVersion's caption. cmdOK_Click unloads the form's
 * global instance.
 */
#include "form2.h"

namespace orsavel::forms {

using namespace runtime;

namespace {

constexpr Font buttonFont{u"Times New Roman", 15.75, 700, charsetTurkish};
constexpr Font lineFont{u"Times New Roman", 12, 700, charsetTurkish};
constexpr Colour cyan = 0x00FFFF00u;
constexpr Colour white = 0x00FFFFFFu;

// clang-format off
constexpr Control controls[] = {
    {.name = "cmdOK", .kind = ControlKind::Button, .caption = u"&Tamam",
     .left = 4095, .top = 2205, .width = 1365, .height = 450, .font = &buttonFont,
     .isDefault = true, .isCancel = true, .tabIndex = 0},
    {.name = "lblTitle", .kind = ControlKind::Label, .caption = u"Programmed by Orsavel Takımı",
     .left = 420, .top = 240, .width = 3885, .height = 375, .foreColour = cyan, .opaque = false,
     .font = &lineFont, .tabIndex = 1},
    {.name = "lblVersion", .kind = ControlKind::Label, .caption = u"Version",
     .left = 420, .top = 840, .width = 3885, .height = 330, .foreColour = cyan, .opaque = false,
     .font = &lineFont, .tabIndex = 2},
    {.name = "Label1", .kind = ControlKind::Label, .caption = u"Web Adres: www.orsavel.example",
     .left = 420, .top = 1155, .width = 4950, .height = 330, .foreColour = cyan, .opaque = false,
     .font = &lineFont, .tabIndex = 3},
    {.name = "Label2", .kind = ControlKind::Label, .caption = u"E-mail: ekip@orsavel.example",
     .left = 420, .top = 1470, .width = 3270, .height = 330, .foreColour = cyan, .opaque = false,
     .font = &lineFont, .tabIndex = 4},
    {.name = "Line1", .index = 0, .kind = ControlKind::Line,
     .left = 105, .top = 1995, .x2 = 5654, .y2 = 1995, .foreColour = white, .borderWidth = 2},
};
// clang-format on

constexpr EventProcedure procedures[] = {
    {"Form", Event::Load, [](Form& f, std::int16_t&) { static_cast<Form2&>(f).Form_Load(); }},
    {"cmdOK", Event::Click, [](Form& f, std::int16_t&) { static_cast<Form2&>(f).cmdOK_Click(); }},
};

} // namespace

const FormLayout form2Layout{
    .name = "Form2",
    .caption = u"Hakkında",
    .backColour = rgb(192, 64, 0),
    .border = BorderStyle::FixedDialog,
    .minButton = false,
    .maxButton = false,
    .showInTaskbar = false,
    .clientWidth = 5820,
    .clientHeight = 2775,
    .centredOnScreen = true,
    .controls = controls,
};

// The factory builds a Form2, which is what makes the static_cast in each procedure lambda valid.
const FormClass Form2::formClass{
    form2Layout,
    procedures,
    [](Services& runtime) -> std::unique_ptr<Form> { return std::make_unique<Form2>(runtime); },
};

// The version line, from the application object's numbers, all three read
// before any text is built: "Version 1.0.0" for 1, 0, 0.
void Form2::Form_Load()
{
    const AppVersion app = runtime().appVersion();
    const std::int16_t major = app.major;
    const std::int16_t minor = app.minor;
    const std::int16_t revision = app.revision;
    String text = vbaStrCat(u"Version ", vbaStrI2(major));
    text = vbaStrCat(text, u".");
    text = vbaStrCat(text, vbaStrI2(minor));
    text = vbaStrCat(text, u".");
    text = vbaStrCat(text, vbaStrI2(revision));
    // Index -1 goes with a single control, while the main window's Label1 array uses 0 to 5.
    runtime().setCaption(*this, "lblVersion", -1, text);
}

void Form2::cmdOK_Click()
{
    // vbaNew2 yields the same global instance the main window showed, so this closes that window
    // and ends its modal show. No Unload procedure is listed for Form2, so nothing cancels the
    // unload.
    runtime().unload(runtime().vbaNew2("Form2"));
}

} // namespace orsavel::forms
