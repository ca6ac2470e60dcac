#pragma once

#include "runtime/generator.h"
#include "runtime/text.h"

#include <cstdint>

namespace orsavel::draw {

// Six number boxes, indexed 0 to 5.
class NumberBoxes {
public:
    virtual ~NumberBoxes() = default;
    virtual void setText(std::int16_t index, const runtime::String& text) = 0;
};

// Draws six different numbers from 1 to 49 and writes each, the moment it is
// drawn, into the next box as decimal text: box 0 gets the first number.
// The generator is re-seeded before every value, each redraw included; a
// number already drawn in this ticket is drawn again, with no upper bound.
void drawTicket(runtime::Generator& generator, NumberBoxes& boxes);

} // namespace orsavel::draw
