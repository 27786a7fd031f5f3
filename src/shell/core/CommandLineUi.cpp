#include "shell/core/CommandLineUi.h"

#include "platform/Sjis.h"

#include <algorithm>
#include <iterator>

namespace tembra {

namespace {

// The questions whose Yes would go on without part of what the user gave: nobody agreed to
// that, so the work stops (and its exit status says so).
constexpr UINT kDeclined[] = {
    5168, // a text data file's broken line: skip it and read on?
};

} // namespace

std::string CCommandLineUi::MessageLine(const std::string& cp932Text, UINT stringId) {
    std::string text = Sjis::ToUtf8(cp932Text);
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return stringId != 0 ? std::to_string(stringId) + ": " + text : text;
}

int CCommandLineUi::MessageBox(const std::string& text, UINT type, UINT stringId) {
    if (m_sink) {
        m_sink(MessageLine(text, stringId));
    }
    if (std::find(std::begin(kDeclined), std::end(kDeclined), stringId) != std::end(kDeclined)) {
        return IDNO;
    }
    return DefaultMessageBoxAnswer(type);
}

int CCommandLineUi::RunDialog(DialogRequest& request) {
    if (m_sink) {
        m_sink(std::string(request.Name()) + ": not shown from the command line");
    }
    return IDCANCEL;
}

} // namespace tembra
