/*
 * Reads a file line by line through a 4096-byte buffer, from a file it opens itself or one
 * attached by the caller, or collects written text in memory and has ReplaceFile put it in place
 * at Close. Open resets the state for either mode, and in write mode nothing touches the disk
 * until Close. An owned file still held at destruction is aborted.
 */
#include "exchange/AsciiLineFile.h"

#include "document/files/SaveFailure.h"
#include "exchange/ExchangeSupport.h"
#include "platform/Exception.h"
#include "platform/ReplaceFile.h"
#include "platform/Sjis.h"
#include "platform/Ui.h"

namespace tembra {

namespace {

constexpr std::size_t kBufferSize = 4096;

} // namespace

CAsciiLineFile::~CAsciiLineFile() {
    if (m_own) {
        m_own->Abort();
    }
}

BOOL CAsciiLineFile::Open(const std::filesystem::path& path, Mode mode) {
    m_mode = mode;
    m_path = path;
    m_written.clear();
    m_buffer.clear();
    m_pos = 0;
    m_end = false;
    if (mode == modeWrite) {
        // Written in memory and put in place by Close.
        return TRUE;
    }
    auto file = std::make_unique<CFile>();
    if (!file->Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        AfxMessageBox(Exchange::J("ファイルを開けませんでした。\n") + Sjis::FromUtf8(path.string()),
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // m_own owns the file it opened; m_file points either to it or to an attached one, and reads
    // go through m_file only.
    m_own = std::move(file);
    m_file = m_own.get();
    return TRUE;
}

void CAsciiLineFile::Attach(CFile& file) {
    m_mode = modeRead;
    // An attached file is only borrowed: Close forgets it without closing it.
    m_own.reset();
    m_file = &file;
    m_buffer.clear();
    m_pos = 0;
    m_end = false;
}

int CAsciiLineFile::NextByte() {
    if (m_pos == m_buffer.size()) {
        // m_end stops further reads once a read returned nothing, so every later call returns -1
        // at once.
        if (m_end || m_file == nullptr) {
            return -1;
        }
        m_buffer.resize(kBufferSize);
        const UINT got = m_file->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
        m_buffer.resize(got);
        m_pos = 0;
        if (got == 0) {
            m_end = true;
            return -1;
        }
    }
    return m_buffer[m_pos++];
}

BOOL CAsciiLineFile::ReadLine(std::string& line, std::size_t maxBytes) {
    line.clear();
    int c = NextByte();
    // FALSE only when no byte is left; a last line without a newline is still returned with TRUE.
    if (c < 0) {
        return FALSE;
    }
    while (c >= 0 && c != '\n') {
        line += static_cast<char>(c);
        c = NextByte();
    }
    // Strips the CR of a CR LF ending; a CR elsewhere in the line stays.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    line = Sjis::Cut(line, maxBytes);
    return TRUE;
}

void CAsciiLineFile::WriteString(std::string_view text) {
    for (const char c : text) {
        // Every LF becomes CR LF, so text that already holds CR LF is written with CR CR LF.
        if (c == '\n') {
            m_written += "\r\n";
        } else {
            m_written += c;
        }
    }
}

BOOL CAsciiLineFile::Close() {
    if (m_mode != modeWrite) {
        if (m_own) {
            m_own->Close();
            m_own.reset();
        }
        m_file = nullptr;
        return TRUE;
    }
    const int error = ReplaceFile(m_path, [this](CFile& file) {
        file.Write(m_written.data(), static_cast<UINT>(m_written.size()));
    });
    m_written.clear();
    // Write mode ends here whether or not the replace succeeded, so a second Close does not write
    // again.
    m_mode = modeRead;
    if (error != 0) {
        ReportSaveFailure(error);
        return FALSE;
    }
    return TRUE;
}

} // namespace tembra
