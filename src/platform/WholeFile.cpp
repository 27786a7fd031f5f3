/*
 * Implements CWholeFile. Open checks the flags and opens the path as a regular file. A file of up
 * to kWholeLimit bytes is read into m_bytes in one pass, and Read, Seek, GetPosition, GetLength
 * and LendBytes are then served from that buffer, with m_pos as the cursor. A file whose stated
 * size is over the limit is handed to CFile::Open instead, and m_streaming sends every later call
 * to the CFile base. Abort resets both states, and Open calls it first, so reopening an object
 * drops whatever the previous open held.
 */
#include "platform/WholeFile.h"

#include "platform/ReadableFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tembra {

namespace {

// A chart file is read whole up to this size; a larger file (no chart is that large, but a
// wrong file can be) is read as it goes, as any file is.
constexpr std::size_t kWholeLimit = 64 * 1024 * 1024;

// Closes a descriptor when the scope ends.
struct OpenDescriptor {
    int fd = -1;
    ~OpenDescriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

} // namespace

CWholeFile::~CWholeFile() {
    Abort();
}

BOOL CWholeFile::Open(const std::filesystem::path& path, UINT openFlags, CFileException* error) {
    Abort();
    const auto fail = [&](int cause, int err) {
        if (error != nullptr) {
            *error = CFileException(cause, err, path.string());
        }
        return FALSE;
    };
    // Only binary reading gets past this check: the access bits must equal modeRead, and
    // modeCreate or typeText is refused with accessDenied before the path is touched.
    if ((openFlags & 0x3) != modeRead || (openFlags & (modeCreate | typeText)) != 0) {
        return fail(CFileException::accessDenied, -1);
    }
    OpenDescriptor file;
    // errno is cleared so that a failure that sets no errno maps from zero, not from the value an
    // earlier call left behind.
    errno = 0;
    file.fd = OpenRegularForReading(path);
    if (file.fd < 0) {
        return fail(CFileException::ErrnoToCause(errno), errno);
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        return fail(CFileException::ErrnoToCause(errno), errno);
    }
    // A negative st_size counts as zero. For example, a 10-byte file gives size 10 and is read
    // whole, while a file one byte over 64 MiB goes to CFile.
    const auto size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
    if (size > kWholeLimit) {
        // CFile is given the path, not this descriptor; OpenDescriptor closes this descriptor when
        // Open returns.
        m_streaming = CFile::Open(path, openFlags, error) != FALSE;
        return m_streaming ? TRUE : FALSE;
    }
    if (!ReadWhole(file.fd, size)) {
        // errno is saved before Abort, so the cause reported is the read's and not whatever Abort
        // may leave in errno.
        const int err = errno;
        Abort();
        return fail(CFileException::ErrnoToCause(err), err);
    }
    SetFilePath(path);
    m_pos = 0;
    m_open = true;
    return TRUE;
}

bool CWholeFile::ReadWhole(int fd, std::size_t size) {
    // At least one byte is allocated, so an empty file still has a buffer. The bytes start
    // uninitialised because read fills the first size of them.
    m_bytes = std::make_unique_for_overwrite<BYTE[]>(std::max<std::size_t>(size, 1));
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, m_bytes.get() + got, size - got);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            break; // shorter than it said: what there is
        }
        got += static_cast<std::size_t>(n);
    }
    // m_size is the count actually read, so a file that shrank after fstat shows its shorter
    // length.
    m_size = got;
    return true;
}

void CWholeFile::CheckOpen() const {
    if (!m_open) {
        AfxThrowFileException(CFileException::generic, -1, GetFilePath());
    }
}

UINT CWholeFile::Read(void* buffer, UINT count) {
    if (m_streaming) {
        return CFile::Read(buffer, count);
    }
    CheckOpen();
    // A Seek can leave m_pos past m_size, so the remainder is clamped at zero. For example, with
    // m_size 100 and m_pos 120, n is 0 and Read returns 0.
    const std::size_t n = std::min<std::size_t>(count, m_size - std::min(m_pos, m_size));
    if (n > 0) {
        std::memcpy(buffer, m_bytes.get() + m_pos, n);
        m_pos += n;
    }
    return static_cast<UINT>(n);
}

void CWholeFile::Write(const void*, UINT) {
    AfxThrowFileException(CFileException::accessDenied, -1, GetFilePath());
}

ULONGLONG CWholeFile::Seek(LONGLONG offset, UINT from) {
    if (m_streaming) {
        return CFile::Seek(offset, from);
    }
    CheckOpen();
    LONGLONG base = 0;
    // Any other value of from, begin included, counts from zero.
    if (from == current) {
        base = static_cast<LONGLONG>(m_pos);
    } else if (from == end) {
        base = static_cast<LONGLONG>(m_size);
    }
    const LONGLONG target = base + offset;
    if (target < 0) {
        AfxThrowFileException(CFileException::badSeek, -1, GetFilePath());
    }
    // A target past the end is kept as it is; Read and LendBytes then give nothing.
    m_pos = static_cast<std::size_t>(target);
    return m_pos;
}

ULONGLONG CWholeFile::GetPosition() const {
    if (m_streaming) {
        return CFile::GetPosition();
    }
    CheckOpen();
    return m_pos;
}

ULONGLONG CWholeFile::GetLength() const {
    if (m_streaming) {
        return CFile::GetLength();
    }
    CheckOpen();
    return m_size;
}

void CWholeFile::SetLength(ULONGLONG) {
    AfxThrowFileException(CFileException::accessDenied, -1, GetFilePath());
}

const BYTE* CWholeFile::LendBytes(std::size_t& count) {
    if (m_streaming) {
        return CFile::LendBytes(count);
    }
    CheckOpen();
    // The rest of the buffer is lent and the cursor moves to the end, so the next call lends
    // nothing. The pointer stays valid until Abort or the next Open frees m_bytes.
    if (m_pos >= m_size) {
        count = 0;
        return nullptr;
    }
    const BYTE* bytes = m_bytes.get() + m_pos;
    count = m_size - m_pos;
    m_pos = m_size;
    return bytes;
}

void CWholeFile::Close() {
    Abort();
}

void CWholeFile::Abort() {
    if (m_streaming) {
        CFile::Abort();
        m_streaming = false;
    }
    m_bytes.reset();
    m_size = 0;
    m_pos = 0;
    m_open = false;
}

} // namespace tembra
