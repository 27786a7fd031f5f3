// Whether a new or copied process takes the next number of the chart's counter.
#pragma once

namespace tembra {

// Whether a new process takes the counter's next number.
enum class AssignNumber {
    No,
    Yes,
};

// Whether a copied process keeps the number of its source or takes the counter's next one.
enum class KeepNumber {
    No,
    Yes,
};

} // namespace tembra
