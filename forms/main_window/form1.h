#pragma once

#include "runtime/layout.h"
#include "runtime/services.h"

#include <cstdint>

namespace orsavel::forms {

// The main window: six number boxes and the draw, leave and About buttons.
class Form1 final : public runtime::Form {
public:
    using Form::Form;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Form_Unload(std::int16_t& Cancel);

    static const runtime::FormClass formClass;

private:
    void farewell();
};

extern const runtime::FormLayout form1Layout;

} // namespace orsavel::forms
