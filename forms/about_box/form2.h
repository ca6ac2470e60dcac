#pragma once

#include "runtime/layout.h"
#include "runtime/services.h"

namespace orsavel::forms {

// The About box: credit, version, web and e-mail lines, and an OK button.
class Form2 final : public runtime::Form {
public:
    using Form::Form;

    void Form_Load();
    void cmdOK_Click();

    static const runtime::FormClass formClass;
};

extern const runtime::FormLayout form2Layout;

} // namespace orsavel::forms
