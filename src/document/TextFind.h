// The choices of a find or a replace in the texts of the chart (events, terms, item cells): how a
// text matches the searched one, and which objects are searched.
#pragma once

namespace tembra {

// The whole text equals the searched one, or holds it somewhere.
enum class TextMatch {
    Part,
    Whole,
};

// Every object of the kind, or only the selected ones.
enum class FindScope {
    All,
    SelectedOnly,
};

} // namespace tembra
