/*
 * Holds the setup and helpers the fuzz targets share. A temporary folder is made once per process
 * and removed at exit; the program's writable and configuration folders and a fixed clock are
 * pointed at it before any target runs. Whole-file reads and writes, the table of file versions
 * built on first use, and a cursor that takes choices from the input bytes make up the rest, with
 * Fail ending the process on a broken property. PrepareProcess must run first, as TempFolder is
 * empty until it has.
 */
#include "fuzz/FuzzSupport.h"

#include "model/ChartPos.h"
#include "model/Event.h"
#include "model/Koumoku.h"
#include "model/KoumokuData.h"
#include "model/Koutei.h"
#include "model/KtkmHatch.h"
#include "model/Shincyoku.h"
#include "model/Yogo.h"
#include "platform/Document.h"
#include "platform/Paths.h"
#include "platform/Time.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tembra::fuzz {

namespace {

// A function-local static, so PrepareProcess and the exit handler reach the same path; empty until
// PrepareProcess sets it.
std::filesystem::path& TempFolderSlot() {
    static std::filesystem::path folder;
    return folder;
}

// Registered with atexit; errors from the removal are ignored.
void RemoveTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(TempFolderSlot(), ignored);
}

} // namespace

void PrepareProcess() {
    // The lambda runs once, on the first call, as the initialiser of a local static; later calls
    // only touch the flag.
    static const bool prepared = [] {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) {
            base = "/tmp";
        }
        // mkdtemp replaces the six trailing X characters in place, which is why the pattern is a
        // writable std::string whose data() is passed; on failure the process aborts.
        std::string pattern = (base / "tembra-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("tembra fuzz: no temporary folder");
            std::abort();
        }
        TempFolderSlot() = pattern;
        // Registered only once the folder exists and its path is stored.
        std::atexit(RemoveTempFolder);
        const std::filesystem::path writable = TempFolderSlot() / "writable";
        const std::filesystem::path config = TempFolderSlot() / "config";
        std::filesystem::create_directories(writable);
        std::filesystem::create_directories(config);
        Paths::SetDirs(TEMBRA_DATA_DIR, writable, config);
        Clock::SetFixedNow(CTime(2010, 4, 1));
        return true;
    }();
    static_cast<void>(prepared);
}

const std::filesystem::path& TempFolder() {
    return TempFolderSlot();
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads to the end of the stream; a file that cannot be opened gives an empty string, as the
    // stream fails at once.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Only the zero byte is tested; every other byte value counts as typeable.
bool Typeable(std::string_view text) {
    return text.find('\0') == std::string_view::npos;
}

void WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Checked while the stream is still open, after the write: a failed open or write leaves
        // the stream failed.
        if (!out) {
            Fail("cannot write a temporary file");
        }
    }
    // Whole seconds from a counter: never the time of an earlier input.
    static long long stamp = 1000000000;
    // Grows by one second on each call, so within one process no two written files share a time;
    // access and modification times are both set.
    ++stamp;
    const struct timespec times[2] = {{static_cast<time_t>(stamp), 0},
                                      {static_cast<time_t>(stamp), 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        Fail("cannot set the time of a temporary file");
    }
}

const std::vector<int>& FileVersions() {
    static const std::vector<int> versions = [] {
        // Where the records, the settings record, the print header and the document's parts
        // change their form (some thresholds are private to their record and named here by
        // value).
        const int thresholds[] = {1001,
                                  2000,
                                  2001,
                                  2002,
                                  10000,
                                  kKouteiSubStyleVersion,
                                  21000,
                                  21001,
                                  kKouteiSpanVersion,
                                  kKouteiSeqVersion,
                                  22001,
                                  22002,
                                  30000,
                                  kChartPosVersion,
                                  kKouteiBendVersion,
                                  kKoumokuTableVersion,
                                  kKoumokuFontVersion,
                                  kEventFontVersion,
                                  kYogoFontVersion,
                                  kKouteiShigenVersion,
                                  41000,
                                  41001,
                                  50000,
                                  51000,
                                  kHatchListVersion,
                                  53000,
                                  55000,
                                  kEventHyperlinkVersion,
                                  kYogoHyperlinkVersion,
                                  kEventDateMacroVersion,
                                  kShincyokuLabelVersion,
                                  kHatchPatternVersion,
                                  kCurrentFileVersion};
        // Starts with 0, the beta version, then adds each threshold and the version just below it;
        // for example 2000 gives 1999 and 2000, and 2001 then adds 2000 again.
        std::vector<int> v{0};
        for (int t : thresholds) {
            v.push_back(t - 1);
            v.push_back(t);
        }
        // The sort comes first because the named thresholds may fall anywhere in the list and
        // std::unique removes only adjacent duplicates, such as the second 2000.
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    }();
    return versions;
}

int PickFileVersion(std::uint8_t choice) {
    const std::vector<int>& versions = FileVersions();
    // The byte is taken modulo the table size, so any byte picks a valid version; unless the size
    // divides 256, the first entries are picked slightly more often.
    return versions[choice % versions.size()];
}

std::uint8_t FuzzInput::Byte() {
    // Past the end it returns 0 without moving the position, so a short input reads as zeros.
    return m_pos < m_size ? m_data[m_pos++] : std::uint8_t{0};
}

// Little-endian: bytes 0x34 then 0x12 give 0x1234; the low byte is read in its own statement so
// the order of the two reads is fixed.
WORD FuzzInput::Word() {
    const WORD low = Byte();
    return static_cast<WORD>(low | (Byte() << 8));
}

std::string FuzzInput::Text(std::size_t n) {
    // Clamps n to what remains, and the inner min keeps the subtraction from wrapping; with 10
    // bytes, position 8 and n 5, n becomes 2.
    n = std::min(n, m_size - std::min(m_pos, m_size));
    std::string text(reinterpret_cast<const char*>(m_data + m_pos), n);
    m_pos += n;
    return text;
}

std::string FuzzInput::TextUntil(char separator) {
    std::string text;
    // Without a separator the whole rest is returned and the position ends at the size.
    while (m_pos < m_size) {
        const char c = static_cast<char>(m_data[m_pos++]);
        if (c == separator) {
            break;
        }
        text.push_back(c);
    }
    return text;
}

std::span<const std::uint8_t> FuzzInput::Rest() const {
    // An empty span when nothing is left to take.
    return m_pos < m_size ? std::span<const std::uint8_t>(m_data + m_pos, m_size - m_pos)
                          : std::span<const std::uint8_t>();
}

std::string FuzzInput::RestText() const {
    const auto rest = Rest();
    return std::string(reinterpret_cast<const char*>(rest.data()), rest.size());
}

void Fail(std::string_view what) {
    // %.*s prints exactly the view's length, since a string_view need not end in a zero byte;
    // abort skips the atexit handlers, so the temporary folder is left behind.
    std::fprintf(stderr, "tembra fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

} // namespace tembra::fuzz
