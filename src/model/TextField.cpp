#include "model/TextField.h"

#include "platform/Sjis.h"

namespace tembra {

namespace {

// The length of the text the field holds, and why it is shorter than the text.
std::size_t HeldLength(std::string_view text, std::size_t capacity, TextFieldCut& cut) {
    cut = TextFieldCut::kWhole;
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        text = text.substr(0, nul);
        cut = TextFieldCut::kAtNul;
    }
    const std::size_t held = Sjis::CutLength(text, capacity);
    if (held != text.size() && cut == TextFieldCut::kWhole) {
        cut = TextFieldCut::kAtCapacity;
    }
    return held;
}

} // namespace

TextFieldCut CutToTextField(std::string& text, std::size_t capacity) {
    TextFieldCut cut = TextFieldCut::kWhole;
    // Cut where it stands: a text is read for every record of a chart.
    text.resize(HeldLength(text, capacity, cut));
    return cut;
}

std::string CutTextField(std::string_view text, std::size_t capacity) {
    TextFieldCut cut = TextFieldCut::kWhole;
    return std::string(text.substr(0, HeldLength(text, capacity, cut)));
}

} // namespace tembra
