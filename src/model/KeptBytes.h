// The reserved bytes of a record as its file held them: read with the record and written back
// with it, so that a file taken whole saves back the bytes it came with. A new record's are
// zero. Held only when a file gave bytes other than zeros: the parts of every process carry such
// a block and it is nearly always zero, so a pointer stands in for it.
#pragma once

#include "platform/Archive.h"
#include "platform/Types.h"

#include <array>
#include <cstddef>
#include <memory>

namespace tembra {

template <std::size_t N> class KeptBytes {
public:
    using Bytes = std::array<BYTE, N>;

    KeptBytes() = default;
    KeptBytes(const KeptBytes& other)
        : m_bytes(other.m_bytes ? std::make_unique<Bytes>(*other.m_bytes) : nullptr) {}
    KeptBytes& operator=(const KeptBytes& other) {
        if (this != &other) {
            m_bytes = other.m_bytes ? std::make_unique<Bytes>(*other.m_bytes) : nullptr;
        }
        return *this;
    }
    KeptBytes(KeptBytes&&) noexcept = default;
    KeptBytes& operator=(KeptBytes&&) noexcept = default;
    ~KeptBytes() = default;

    const Bytes& Get() const { return m_bytes ? *m_bytes : Zeros(); }

    void Read(CArchive& ar) {
        Bytes bytes;
        ar.ReadExact(bytes.data(), N);
        if (bytes == Zeros()) {
            m_bytes.reset();
        } else {
            m_bytes = std::make_unique<Bytes>(bytes);
        }
    }
    void Write(CArchive& ar) const { ar.Write(Get().data(), static_cast<UINT>(N)); }

private:
    static const Bytes& Zeros() {
        static const Bytes zeros{};
        return zeros;
    }

    std::unique_ptr<Bytes> m_bytes;
};

} // namespace tembra
