// A text field of the chart file's records: an item cell's and an event's text, a term's, a
// progress line's date format. The record holds at most so many bytes and no NUL, which is all a
// save of it ever writes; a text read from a file is taken up to its first NUL and cut to the
// capacity on a character boundary. How a read text was cut is kept with the record: such a file
// did not come from a save as it is, a save would write the shorter text, and the open names it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tembra {

// Why a text read for a field is shorter than the file's: whole as read, cut at a NUL inside it,
// or cut to the field's capacity.
enum class TextFieldCut { kWhole, kAtNul, kAtCapacity };

// Cuts a text read for the field to what the field holds: up to its first NUL, at most capacity
// bytes on a character boundary (CP932). Returns why it is shorter (a NUL wins over the capacity:
// the text is damaged, not merely long).
TextFieldCut CutToTextField(std::string& text, std::size_t capacity);
// The text as the field holds it, where why does not matter (a text typed or taken from another
// form).
std::string CutTextField(std::string_view text, std::size_t capacity);

} // namespace tembra
