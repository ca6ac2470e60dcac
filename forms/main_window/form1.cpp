/*
 * Defines the main window as data plus its click and unload handlers. A control table holds three
 * buttons and six picture boxes, each box holding one element of the Label1 array, and a procedure
 * table routes the clicks and the form's Unload to Form1 methods. The draw button hands the label
 * array, wrapped as NumberBoxes, to drawTicket with the runtime's shared generator. The leave
 * button and a closing window both end in farewell, which shows a message and ends the program.
 * The About button shows the Form2 instance modally.
 */
#include "form1.h"

#include "draw/draw.h"

namespace orsavel::forms {

using namespace runtime;

namespace {

constexpr Font bigBold{u"Times New Roman", 21.75, 700, charsetTurkish};
constexpr Colour teal = 0x00808000u;

// clang-format off
constexpr Control controls[] = {
    {.name = "Command1", .kind = ControlKind::Button, .caption = u"Ç&evir",
     .left = 210, .top = 2205, .width = 1380, .height = 645, .font = &bigBold,
     .toolTip = u"Şanslı sayılar için tıkla...", .graphical = true, .tabIndex = 0},
    {.name = "Command2", .kind = ControlKind::Button, .caption = u"Ç&ıkış",
     .left = 1890, .top = 2205, .width = 1380, .height = 645, .font = &bigBold, .tabIndex = 1},
    {.name = "Command3", .kind = ControlKind::Button, .caption = u"&Hakkında",
     .left = 210, .top = 3045, .width = 3060, .height = 540, .font = &bigBold, .tabIndex = 2},
    {.name = "Picture1", .kind = ControlKind::PictureBox,
     .left = 210, .top = 210, .width = 750, .height = 645, .backColour = highlightText, .tabIndex = 3},
    {.name = "Picture2", .kind = ControlKind::PictureBox,
     .left = 1365, .top = 210, .width = 750, .height = 645, .backColour = highlightText, .tabIndex = 4},
    {.name = "Picture3", .kind = ControlKind::PictureBox,
     .left = 2520, .top = 210, .width = 750, .height = 645, .backColour = highlightText, .tabIndex = 5},
    {.name = "Picture4", .kind = ControlKind::PictureBox,
     .left = 210, .top = 1260, .width = 750, .height = 645, .backColour = highlightText, .tabIndex = 6},
    {.name = "Picture5", .kind = ControlKind::PictureBox,
     .left = 1365, .top = 1260, .width = 750, .height = 645, .backColour = highlightText, .tabIndex = 7},
    {.name = "Label1", .index = 0, .kind = ControlKind::Label, .container = "Picture1",
     .left = 105, .top = 105, .width = 435, .height = 435, .backColour = windowBackground,
     .foreColour = teal, .font = &bigBold, .alignment = Alignment::Centre, .tabIndex = 8},
    {.name = "Label1", .index = 1, .kind = ControlKind::Label, .container = "Picture2",
     .left = 105, .top = 105, .width = 435, .height = 435, .backColour = highlightText,
     .foreColour = teal, .font = &bigBold, .alignment = Alignment::Centre, .tabIndex = 9},
    {.name = "Label1", .index = 2, .kind = ControlKind::Label, .container = "Picture3",
     .left = 105, .top = 105, .width = 435, .height = 435, .backColour = highlightText,
     .foreColour = teal, .font = &bigBold, .alignment = Alignment::Centre, .tabIndex = 10},
    {.name = "Label1", .index = 3, .kind = ControlKind::Label, .container = "Picture4",
     .left = 105, .top = 105, .width = 435, .height = 435, .backColour = highlightText,
     .foreColour = teal, .font = &bigBold, .alignment = Alignment::Centre, .tabIndex = 11},
    {.name = "Label1", .index = 4, .kind = ControlKind::Label, .container = "Picture5",
     .left = 105, .top = 105, .width = 435, .height = 435, .backColour = highlightText,
     .foreColour = teal, .font = &bigBold, .alignment = Alignment::Centre, .tabIndex = 12},
    {.name = "Picture6", .kind = ControlKind::PictureBox,
     .left = 2520, .top = 1260, .width = 750, .height = 645, .backColour = highlightText, .tabIndex = 13},
    {.name = "Label1", .index = 5, .kind = ControlKind::Label, .container = "Picture6",
     .left = 105, .top = 105, .width = 435, .height = 435, .backColour = highlightText,
     .foreColour = teal, .font = &bigBold, .alignment = Alignment::Centre, .tabIndex = 14},
};
// clang-format on

constexpr EventProcedure procedures[] = {
    {"Command1", Event::Click, [](Form& f, std::int16_t&) { static_cast<Form1&>(f).Command1_Click(); }},
    {"Command2", Event::Click, [](Form& f, std::int16_t&) { static_cast<Form1&>(f).Command2_Click(); }},
    {"Command3", Event::Click, [](Form& f, std::int16_t&) { static_cast<Form1&>(f).Command3_Click(); }},
    {"Form", Event::Unload,
     [](Form& f, std::int16_t& cancel) { static_cast<Form1&>(f).Form_Unload(cancel); }},
};

// The draw's six number boxes are the label array Label1(0) to Label1(5).
class LabelArray final : public draw::NumberBoxes {
public:
    // Holds references only, so it must not outlive the form or the runtime; it lives on the stack
    // for one click.
    LabelArray(Services& runtime, Form& form) : runtime_(runtime), form_(form) {}
    void setText(std::int16_t index, const String& text) override
    {
        // drawTicket passes 0 to 5, which land on Label1(0) to Label1(5); setCaption raises the
        // failed-object-call error if the form has no window.
        runtime_.setCaption(form_, "Label1", index, text);
    }

private:
    Services& runtime_;
    Form& form_;
};

} // namespace

// Listed first in the project, this is the form the runtime loads and shows at start.
const FormLayout form1Layout{
    .name = "Form1",
    .caption = u"Orsavel",
    .backColour = rgb(192, 64, 0),
    .border = BorderStyle::FixedSingle,
    .minButton = true,
    .maxButton = false,
    .showInTaskbar = true,
    .clientWidth = 3510,
    .clientHeight = 3750,
    .centredOnScreen = true,
    .controls = controls,
};

const FormClass Form1::formClass{
    form1Layout,
    procedures,
    [](Services& runtime) -> std::unique_ptr<Form> { return std::make_unique<Form1>(runtime); },
};

void Form1::Command1_Click()
{
    LabelArray boxes(runtime(), *this);
    // A run-time error raised mid-draw, such as an overflow, leaves the boxes filled so far and
    // propagates to the runtime, which reports it and ends the program.
    draw::drawTicket(runtime().generator(), boxes);
}

void Form1::Command2_Click()
{
    farewell();
}

void Form1::Command3_Click()
{
    // The global Form2 instance is created on first use and reused afterwards.
    Form& about = runtime().vbaNew2("Form2");
    // Loads the form if needed, which runs its Form_Load, then blocks until the form is closed or
    // the program ends.
    runtime().show(about, vbModal);
}

// Cancel stays as it came: leaving always goes through.
void Form1::Form_Unload(std::int16_t& /*Cancel*/)
{
    // Reached when the window is asked to close: the runtime's unload runs this, and since vbaEnd
    // has then ended the program, unload returns without closing the window itself.
    farewell();
}

// The one way out: a joke about the jackpot, then the end.
void Form1::farewell()
{
    runtime().msgBox(u"Büyük ikramiyeyi kazanınca benide görürsünüz artık... :))", vbQuestion, u"Orsavel");
    // Ends through the runtime with exit status 0; the message box's answer is not looked at.
    runtime().vbaEnd();
}

} // namespace orsavel::forms
