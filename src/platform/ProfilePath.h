// A file-system path as a profile value (CP932, as the recent-file lists keep it). A path that
// CP932 holds exactly is stored as its CP932 text, as ever, so that the lists an earlier release
// wrote read as before; any other (a character CP932 lacks such as "ü" or "𠮷", one it holds
// only as another, as "〜" U+301C that comes back as "～" U+FF5E, a byte that is no UTF-8, a line
// break) is stored as a file URI with every byte beside the unreserved ASCII ones and "/" as
// %XX: "file:///B%C3%BCro/a.tbr". No path of the plain form starts with "file://", since one
// that would is stored as a URI too.
#pragma once

#include <string>
#include <string_view>

namespace tembra::ProfilePath {

// The profile value (CP932) of a path (UTF-8, or whatever bytes the file system allows).
std::string ToValue(std::string_view path);
// The path a profile value names: FromValue(ToValue(p)) == p for every p. A value of the URI
// form whose escapes are broken is taken as plain text.
std::string FromValue(std::string_view value);

} // namespace tembra::ProfilePath
