/*
 * Builds the project header once, on first call: Form1 comes first, so it is the start-up form,
 * and the version numbers come from the version resource.
 */
#include "project.h"

#include "about_box/form2.h"
#include "main_window/form1.h"
#include "resources/version.h"

namespace orsavel::forms {

const runtime::ProjectHeader& project()
{
    static const runtime::FormClass forms[] = {Form1::formClass, Form2::formClass};
    static const runtime::ProjectHeader header{
        .title = u"Orsavel",
        .forms = forms,
        .version = {version::major, version::minor, version::revision},
        .threads = 1,
    };
    return header;
}

} // namespace orsavel::forms
