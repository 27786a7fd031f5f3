// A text the user typed (UTF-8, as the widgets give it) on its way into a CP932 record or file.
// CP932 lacks many characters a keyboard on this system produces (𠮷, emoji, é): such a text is
// refused where it was typed, with a message that names each character it cannot store, rather
// than stored with "?" in their place. The dialogs and the text-entry helpers of both programs
// check every field through here (src/platform/qt/TextFieldCheck.h).
#pragma once

#include "platform/Types.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tembra {

// "保存できない文字が含まれています。\n%1\n別の文字に置き換えてください。" (both programs'
// tables): %1 one line per character, its place in the text and its code.
constexpr UINT IDS_UNSTORABLE_TEXT = 5930;

// "この欄には改行を入力できません。" (both programs' tables): a one-line field holding a line
// break, as a paste can bring one; no record or file line takes it as typed.
constexpr UINT IDS_LINE_BREAK_IN_LINE = 5939;

// "この欄には %1 バイト（全角 %2 文字）までしか入力できません。\n入力しようとした文字列では
// %3 バイトになります。" (both programs' tables): a text past the limit of its field.
constexpr UINT IDS_TEXT_TOO_LONG = 5940;

// A character CP932 cannot hold: where it first stands (1 for the first character) and its
// code point.
struct UnstorableChar {
    std::size_t position = 0;
    char32_t code = 0;
    bool operator==(const UnstorableChar&) const = default;
};

// Each character of the text that CP932 cannot hold, once, in the order of first appearance.
std::vector<UnstorableChar> FindUnstorable(std::string_view utf8);

// The message naming the characters (CP932): "2文字目 (U+20BB7)" per line, at most ten lines
// and "…" after them.
std::string UnstorableMessage(const std::vector<UnstorableChar>& found);

// Whether the CP932 text's last character is a lead byte without its trail byte. A field holds
// such a byte as a private-use character of its own (as a text read from a file shows it), but
// no INI line can hold it at the end of a name: the "=" or "]" after it would become its trail
// byte.
bool EndsInLoneLeadByte(std::string_view cp932);
// The message naming the last character of a CP932 text as a field shows it (for a text that
// ends in a lead byte alone).
std::string LastCharacterMessage(std::string_view cp932);

// The message refusing a text of `bytes` CP932 bytes for a field that takes `limit` (CP932).
std::string TooLongMessage(std::size_t limit, std::size_t bytes);

// When the text holds characters CP932 cannot hold, shows the message through the user interface
// services and returns true: the caller refuses the text.
bool RefuseUnstorable(std::string_view utf8);

} // namespace tembra
