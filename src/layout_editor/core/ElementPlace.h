// Where an element stood in its paper's element list when an edit took it out: the undo of the
// edit puts it back there, so that the layout (and its file, which writes each kind of element in
// list order) is again what it was. Held by the undo record of the removal (CLayoutUndoHistory).
#pragma once

#include <cstddef>

namespace marquell {

struct CElementPlace {
    // The element's index in the list as the removal found it: the elements an edit takes out
    // are taken out one after the other, front to back, each at its index at that moment, so
    // that putting them back the other way round, each at its index, gives the list back.
    std::size_t index = 0;
};

} // namespace marquell
