/*
 * Parses command-line arguments into the fields of CCommandLineInfo. It recognises help and
 * version flags, and shell-command switches that start with '/' or '-' and are matched without
 * case. Up to four plain arguments are taken in order as file, printer, driver and port. It also
 * produces the usage and version texts.
 */
#include "shell/core/CommandLineInfo.h"

#include "platform/Document.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace tembra {

namespace {

// Lengths must match first, then characters are compared through tolower. The cast to unsigned
// char keeps bytes above 127 from reaching tolower as negative values.
bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

enum class Switch { None, Print, PrintTo, Dde, Embedding, Automation, Unregister };

// A switch needs '/' or '-' and at least one more character. A lone "/" or "-", and any unknown
// name such as "-x", returns None and so is taken as a plain argument.
Switch SwitchOf(std::string_view arg) {
    if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) {
        return Switch::None;
    }
    const std::string_view name = arg.substr(1);
    struct Entry {
        const char* name;
        Switch value;
    };
    // Both "Unregister" and "Unregserver" give the same switch.
    static constexpr Entry kSwitches[] = {
        {"p", Switch::Print},
        {"pt", Switch::PrintTo},
        {"dde", Switch::Dde},
        {"Embedding", Switch::Embedding},
        {"Automation", Switch::Automation},
        {"Unregister", Switch::Unregister},
        {"Unregserver", Switch::Unregister},
    };
    for (const Entry& e : kSwitches) {
        if (SameNoCase(name, e.name)) {
            return e.value;
        }
    }
    return Switch::None;
}

} // namespace

void CCommandLineInfo::Parse(const std::vector<std::string>& args) {
    // m_bEmpty is true only when no arguments at all were given.
    m_bEmpty = args.empty();
    int parameters = 0; // plain arguments seen: the file, then PrintTo's printer, driver, port
    for (const std::string& arg : args) {
        // These checks come before SwitchOf, where "--help" would give the name "-help" and fall
        // through to become the file name.
        if (arg == "--help" || arg == "-h") {
            m_bShowHelp = true;
            continue;
        }
        if (arg == "--version") {
            m_bShowVersion = true;
            continue;
        }
        switch (SwitchOf(arg)) {
        // Each switch overwrites m_nShellCommand, so the last one given wins.
        case Switch::Print:
            m_nShellCommand = FilePrint;
            continue;
        case Switch::PrintTo:
            m_nShellCommand = FilePrintTo;
            continue;
        case Switch::Dde:
            m_nShellCommand = FileDDE;
            continue;
        // Embedding and Automation also cancel any shell command given before them.
        case Switch::Embedding:
            m_bRunEmbedded = true;
            m_nShellCommand = FileNothing;
            continue;
        case Switch::Automation:
            m_bRunAutomated = true;
            m_nShellCommand = FileNothing;
            continue;
        case Switch::Unregister:
            m_nShellCommand = AppUnregister;
            continue;
        case Switch::None:
            break;
        }
        // The counter advances for each plain argument, and a fifth or later one is dropped.
        // Printer, driver and port are filled whether or not /pt was given.
        switch (parameters++) {
        case 0:
            m_strFileName = arg;
            break;
        case 1:
            m_strPrinterName = arg;
            break;
        case 2:
            m_strDriverName = arg;
            break;
        case 3:
            m_strPortName = arg;
            break;
        default:
            break;
        }
    }
    // A named file turns a command still at FileNew into FileOpen. /p and /pt keep their command
    // and use the same file name, and Embedding or Automation leave FileNothing.
    if (m_nShellCommand == FileNew && !m_strFileName.empty()) {
        m_nShellCommand = FileOpen;
    }
}

std::string CCommandLineInfo::HelpText() {
    return "Usage: tembra [FILE]\n"
           "       tembra /p FILE\n"
           "       tembra /pt FILE PRINTER [DRIVER PORT]\n"
           "       tembra /Automation\n"
           "Draws, edits and prints construction schedule charts (FILE: *.tbr, *.tbrbk, *.phd,\n"
           "*.psv). One Tembra runs per user: a later start hands its command line to it.\n"
           "\n"
           "  FILE               open the chart\n"
           "  /p FILE            print the chart on the default printer and end (the PDF\n"
           "                     printer writes FILE.pdf beside it)\n"
           "  /pt FILE PRINTER   print the chart on the printer named and end\n"
           "  /Automation        serve other programs on the session bus (org.tembra.Tembra)\n"
           "  -h, --help         show this help and end\n"
           "  --version          show the version and end\n"
           "\n"
           "A print's messages go to standard error with their ids; the exit status is 0 only\n"
           "when the work was done.\n";
}

std::string CCommandLineInfo::VersionText() {
    // The version is packed as decimal pairs: for example, 20304 gives 20304/10000 = 2,
    // 20304/100%100 = 3 and 20304%100 = 4, printing "02.03.04".
    const int version = kCurrentFileVersion;
    char text[64];
    std::snprintf(text, sizeof text, "tembra %02d.%02d.%02d\n", version / 10000,
                  version / 100 % 100, version % 100);
    return text;
}

} // namespace tembra
