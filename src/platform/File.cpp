/*
 * Wraps a C stdio stream as CFile. Open turns the flags into an fopen mode. A read-only open goes
 * through OpenRegularForReading and fdopen, and other opens refuse anything but a regular file or
 * a missing one. Text mode turns CRLF into LF on read and LF into CRLF on write. Failures are
 * thrown as CFileException built from errno, and every call other than Open, Close, Abort and
 * Flush throws when no stream is open.
 */
#include "platform/File.h"

#include "platform/ReadableFile.h"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tembra {

// Throws whatever Open filled in, so a constructed CFile always has an open stream.
CFile::CFile(const std::filesystem::path& path, UINT openFlags) {
    CFileException error;
    if (!Open(path, openFlags, &error)) {
        throw error;
    }
}

CFile::~CFile() {
    // The destructor closes without reporting errors; call Close to learn whether buffered data
    // reached the disk.
    Abort();
}

BOOL CFile::Open(const std::filesystem::path& path, UINT openFlags, CFileException* error) {
    // Opening a CFile that is already open drops its previous stream first.
    Abort();
    m_path = path;
    m_text = (openFlags & typeText) != 0;

    // Builds the exception only when the caller passed one; the result is always FALSE.
    const auto fail = [&](int err) {
        if (error != nullptr) {
            *error = CFileException(CFileException::ErrnoToCause(err), err, path.string());
        }
        return FALSE;
    };
    const UINT access = openFlags & 0x3;
    const bool create = (openFlags & modeCreate) != 0;
    // Truncation needs modeCreate; modeNoTruncate on its own changes nothing.
    const bool truncate = create && (openFlags & modeNoTruncate) == 0;
    if (access == modeRead && !create) {
        // Only a regular file is read, and its open never waits for a writer.
        errno = 0;
        // errno is cleared first so the value handed to fail belongs to this attempt.
        const int fd = OpenRegularForReading(path);
        if (fd < 0) {
            return fail(errno);
        }
        m_file = ::fdopen(fd, "rb");
        if (m_file == nullptr) {
            // errno is saved before close can change it, and the descriptor is closed by hand
            // because fdopen did not take it.
            const int err = errno;
            ::close(fd);
            return fail(err);
        }
        return TRUE;
    }
    // Nor is anything but a regular file written: a FIFO would hold the open until someone read.
    if (const FileKind kind = FileKindOf(path);
        kind != FileKind::Regular && kind != FileKind::Missing) {
        // A folder reports EISDIR and any other non-regular kind reports ENXIO; a missing file
        // goes on, and the fopen below decides.
        return fail(kind == FileKind::Folder ? EISDIR : ENXIO);
    }
    const char* mode = "r+b";
    if (truncate) {
        // modeWrite with truncation gives "wb"; any other access with truncation, modeRead with
        // modeCreate included, gives "w+b".
        mode = access == modeWrite ? "wb" : "w+b";
    } else {
        if (create) {
            // Create the file when missing, keep it when present.
            std::FILE* probe = std::fopen(path.c_str(), "ab");
            if (probe != nullptr) {
                std::fclose(probe);
            }
        }
    }
    errno = 0;
    m_file = std::fopen(path.c_str(), mode);
    if (m_file == nullptr) {
        return fail(errno);
    }
    return TRUE;
}

void CFile::ThrowErrno(int cause) const {
    const int err = errno;
    // A nonzero errno decides the cause; when errno is 0 the caller's cause stays, with 0 as the
    // code.
    if (err != 0) {
        cause = CFileException::ErrnoToCause(err);
    }
    throw CFileException(cause, err, m_path.string());
}

UINT CFile::Read(void* buffer, UINT count) {
    if (m_file == nullptr) {
        AfxThrowFileException(CFileException::generic, -1, m_path.string());
    }
    if (count == 0) {
        return 0;
    }
    if (m_text) {
        return ReadText(static_cast<BYTE*>(buffer), count);
    }
    errno = 0;
    const std::size_t got = std::fread(buffer, 1, count, m_file);
    // A short read without ferror is the end of the file and returns the bytes got; clearerr keeps
    // a stale error from reaching later calls.
    if (got < count && std::ferror(m_file)) {
        std::clearerr(m_file);
        ThrowErrno(CFileException::hardIO);
    }
    return static_cast<UINT>(got);
}

// "\r\n" becomes one '\n', and a lone '\r' is kept with the byte after it pushed back. For
// example, 'a','\r','\n','b' with count 4 yields "a\nb" and returns 3, though 4 bytes were
// consumed.
UINT CFile::ReadText(BYTE* out, UINT count) {
    UINT n = 0;
    while (n < count) {
        const int c = std::fgetc(m_file);
        if (c == EOF) {
            break;
        }
        if (c == '\r') {
            const int next = std::fgetc(m_file);
            if (next == '\n') {
                out[n++] = '\n';
                continue;
            }
            if (next != EOF) {
                std::ungetc(next, m_file);
            }
        }
        out[n++] = static_cast<BYTE>(c);
    }
    if (std::ferror(m_file)) {
        std::clearerr(m_file);
        ThrowErrno(CFileException::hardIO);
    }
    return n;
}

void CFile::WriteRaw(const void* buffer, std::size_t count) {
    errno = 0;
    if (std::fwrite(buffer, 1, count, m_file) != count) {
        std::clearerr(m_file);
        // A short write is reported as diskFull unless errno names another cause.
        ThrowErrno(CFileException::diskFull);
    }
}

void CFile::Write(const void* buffer, UINT count) {
    if (m_file == nullptr) {
        AfxThrowFileException(CFileException::generic, -1, m_path.string());
    }
    if (count == 0) {
        return;
    }
    if (!m_text) {
        WriteRaw(buffer, count);
        return;
    }
    const BYTE* bytes = static_cast<const BYTE*>(buffer);
    std::size_t start = 0;
    // Each '\n' writes the run before it and then "\r\n". For example, "a\nb" puts 4 bytes on disk
    // for the 3 given.
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] == '\n') {
            WriteRaw(bytes + start, i - start);
            WriteRaw("\r\n", 2);
            start = i + 1;
        }
    }
    WriteRaw(bytes + start, count - start);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    if (m_file == nullptr) {
        AfxThrowFileException(CFileException::generic, -1, m_path.string());
    }
    // Any from other than begin or current seeks from the end.
    const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    errno = 0;
    if (std::fseek(m_file, static_cast<long>(offset), whence) != 0) {
        ThrowErrno(CFileException::badSeek);
    }
    // Returns the new position as ftell reports it.
    return GetPosition();
}

ULONGLONG CFile::GetPosition() const {
    if (m_file == nullptr) {
        AfxThrowFileException(CFileException::generic, -1, m_path.string());
    }
    const long pos = std::ftell(m_file);
    if (pos < 0) {
        ThrowErrno(CFileException::badSeek);
    }
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
    if (m_file == nullptr) {
        AfxThrowFileException(CFileException::generic, -1, m_path.string());
    }
    // Through the stream itself, so that unwritten bytes count and a file removed from its
    // folder while open still answers.
    errno = 0;
    const long pos = std::ftell(m_file);
    if (pos < 0 || std::fseek(m_file, 0, SEEK_END) != 0) {
        ThrowErrno(CFileException::badSeek);
    }
    const long length = std::ftell(m_file);
    // The old position is restored so that asking for the length does not move the read or write
    // point.
    if (length < 0 || std::fseek(m_file, pos, SEEK_SET) != 0) {
        ThrowErrno(CFileException::badSeek);
    }
    return static_cast<ULONGLONG>(length);
}

void CFile::SetLength(ULONGLONG length) {
    if (m_file == nullptr) {
        AfxThrowFileException(CFileException::generic, -1, m_path.string());
    }
    // Buffered bytes are flushed first, because the resize goes through the path and not through
    // the stream.
    std::fflush(m_file);
    std::error_code ec;
    std::filesystem::resize_file(m_path, length, ec);
    if (ec) {
        throw CFileException(CFileException::ErrnoToCause(ec.value()), ec.value(), m_path.string());
    }
}

void CFile::Flush() {
    if (m_file != nullptr && std::fflush(m_file) != 0) {
        ThrowErrno(CFileException::diskFull);
    }
}

void CFile::Close() {
    if (m_file == nullptr) {
        return;
    }
    // The stream is forgotten before fclose, so a failing close that throws is not closed again by
    // Abort or the destructor.
    std::FILE* file = std::exchange(m_file, nullptr);
    errno = 0;
    if (std::fclose(file) != 0) {
        ThrowErrno(CFileException::diskFull);
    }
}

void CFile::Abort() {
    if (m_file != nullptr) {
        // Errors from fclose are ignored here.
        std::fclose(std::exchange(m_file, nullptr));
    }
}

} // namespace tembra
