/*
 * Implements the record header: its copy rules, a stamp that changes with every state of a record,
 * the 32-byte file form and the 50-byte file form of a font. Stamps come from one shared counter,
 * taken by each thread in blocks and shifted left one bit, so the lowest bit stays free for the
 * naming mark. Copies and loads take a new stamp. Loading rebuilds the reserved block, which is
 * allocated only when it is not all zero; storing writes back a layer word kept by PutOnLastLayer
 * when the version allows it.
 */
#include "model/DataHeader.h"

#include "platform/ByteOrder.h"
#include "platform/Document.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace tembra {

namespace {

// Numbers taken from the shared counter per refill. Example: the first thread gets 1 to 4096,
// which are handed out as stamps 2, 4, … 8192; the next refill anywhere starts at 4097.
constexpr std::uint64_t kStampBlock = 4096;

// The records a notifier names are made, stamped and freed on its thread.
thread_local std::uint64_t lastFreedMarked = 0;

} // namespace

IMPLEMENT_SERIAL(CDataHeader, CObject, 1)

const CDataHeader::Reserved& CDataHeader::NoReserved() {
    // One shared all-zero block lets GetReserved return a reference for records that hold nothing.
    static const Reserved zeros{};
    return zeros;
}

std::uint64_t CDataHeader::NextStamp() noexcept {
    // Each thread takes the numbers a block at a time: a locked add per record waits for every
    // store before it, and an edit of the whole chart stamps each record it copies or redraws,
    // most of them far apart in memory. Numbers stay unique, and those one thread takes grow (each
    // block starts past every number given before it).
    static std::atomic<std::uint64_t> next{1};
    thread_local std::uint64_t taken = 0;
    thread_local std::uint64_t end = 0;
    if (taken == end) {
        // Relaxed order is enough: the add alone keeps the blocks apart, and nothing else is
        // published through it.
        taken = next.fetch_add(kStampBlock, std::memory_order_relaxed);
        end = taken + kStampBlock;
    }
    // Even: the lowest bit is the naming mark's.
    return taken++ << 1U;
}

std::uint64_t CDataHeader::LastFreedMarkedStamp() noexcept {
    return lastFreedMarked;
}

void CDataHeader::MarkedFreed(std::uint64_t stamp) noexcept {
    // Keeping the maximum makes the order of frees irrelevant.
    lastFreedMarked = std::max(lastFreedMarked, stamp);
}

CDataHeader::CDataHeader() = default;

CDataHeader::CDataHeader(WORD type, WORD kind) {
    m_type = type;
    m_subKind = kind;
    // Every other word keeps its zero default; the stamp comes from the member initialiser.
    InitWord6();
    m_layer = 0;
    m_selected = 0;
}

// Kept is deep-copied. The draw order is left at 0 and the stamp is new and unmarked, so the copy
// has neither place nor naming mark of its own.
CDataHeader::CDataHeader(const CDataHeader& other)
    : CObject(other), m_type(other.m_type), m_word2(other.m_word2), m_subKind(other.m_subKind),
      m_word4(other.m_word4), m_word5(other.m_word5), m_word6(other.m_word6),
      m_layer(other.m_layer), m_selected(other.m_selected),
      m_kept(other.m_kept ? std::make_unique<Kept>(*other.m_kept) : nullptr) {}

// The target keeps its own draw order and, through Touch, its own naming mark; a self-assignment
// changes nothing, the stamp included.
CDataHeader& CDataHeader::operator=(const CDataHeader& other) {
    if (this != &other) {
        m_type = other.m_type;
        m_word2 = other.m_word2;
        m_subKind = other.m_subKind;
        m_word4 = other.m_word4;
        m_word5 = other.m_word5;
        m_word6 = other.m_word6;
        m_layer = other.m_layer;
        m_selected = other.m_selected;
        if (!other.m_kept) {
            m_kept.reset();
        } else if (m_kept) {
            *m_kept = *other.m_kept;
        } else {
            m_kept = std::make_unique<Kept>(*other.m_kept);
        }
        Touch();
    }
    return *this;
}

void CDataHeader::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        WORD layer = m_layer;
        // GetLayerAsRead being non-zero ensures m_kept exists. Example: a 35000 file read with
        // layer 20 sits on layer 15; saved as 35000 it writes 20 again, and saved as 41000 it
        // writes 15.
        if (GetLayerAsRead() != 0 && m_layer == kLastLayer &&
            LoadPutsOnLastLayer(ArchiveVersion(ar))) {
            layer = m_kept->layer;
        }
        ar << m_type << m_word2 << m_subKind << m_word4 << m_word5 << m_word6 << layer
           << m_selected;
        ar.Write(GetReserved().data(), kReservedSize);
    } else {
        // A load is a new state, so the stamp is renewed before the fields change.
        Touch();
        // The 32 bytes in one read: every record of a chart starts with them.
        BYTE bytes[kFileSize];
        // The offsets follow the store order above: eight little-endian words at 0 to 14, then the
        // reserved block at 16.
        ar.ReadExact(bytes, kFileSize);
        m_type = GetWord(bytes);
        m_word2 = GetWord(bytes + 2);
        m_subKind = GetWord(bytes + 4);
        m_word4 = GetWord(bytes + 6);
        m_word5 = GetWord(bytes + 8);
        m_word6 = GetWord(bytes + 10);
        m_layer = GetWord(bytes + 12);
        m_selected = GetWord(bytes + 14);
        Reserved reserved;
        std::memcpy(reserved.data(), bytes + 16, kReservedSize);
        if (reserved == NoReserved()) {
            m_kept.reset();
        } else if (m_kept) {
            *m_kept = Kept{reserved, 0};
        } else {
            m_kept = std::make_unique<Kept>(Kept{reserved, 0});
        }
    }
}

bool CDataHeader::LoadPutsOnLastLayer(int version) {
    // The layer table came with 41000; the layer word of the versions between had no bound.
    constexpr int kWideLayerVersion = 31000;
    constexpr int kLayerTableVersion = 41000;
    // Example: 31000 and 41000 give false, while 35000 gives true.
    return version > kWideLayerVersion && version < kLayerTableVersion;
}

bool CDataHeader::PutOnLastLayer() {
    // Example: layer 20 becomes 15 and 20 is kept. A second call returns false because the layer
    // is now 15, so the kept word is not overwritten.
    if (m_layer <= kLastLayer) {
        return false;
    }
    if (!m_kept) {
        m_kept = std::make_unique<Kept>();
    }
    m_kept->layer = m_layer;
    m_layer = kLastLayer;
    return true;
}

// ---------------------------------------------------------------------------------------------
// LogFont16

LogFont16 LogFont16::FromLogFont(const LOGFONT& lf) {
    LogFont16 f;
    // Values outside 16 bits wrap: a height of 40000 is stored as -25536.
    f.lfHeight = static_cast<std::int16_t>(lf.lfHeight);
    f.lfWidth = static_cast<std::int16_t>(lf.lfWidth);
    f.lfEscapement = static_cast<std::int16_t>(lf.lfEscapement);
    f.lfOrientation = static_cast<std::int16_t>(lf.lfOrientation);
    f.lfWeight = static_cast<std::int16_t>(lf.lfWeight);
    f.lfItalic = lf.lfItalic;
    f.lfUnderline = lf.lfUnderline;
    f.lfStrikeOut = lf.lfStrikeOut;
    f.lfCharSet = lf.lfCharSet;
    f.lfOutPrecision = lf.lfOutPrecision;
    f.lfClipPrecision = lf.lfClipPrecision;
    f.lfQuality = lf.lfQuality;
    f.lfPitchAndFamily = lf.lfPitchAndFamily;
    // The face name is copied byte for byte, with no check for a terminator.
    std::memcpy(f.lfFaceName.data(), lf.lfFaceName, LF_FACESIZE);
    return f;
}

LOGFONT LogFont16::ToLogFont() const {
    LOGFONT lf;
    lf.lfHeight = lfHeight;
    lf.lfWidth = lfWidth;
    lf.lfEscapement = lfEscapement;
    lf.lfOrientation = lfOrientation;
    lf.lfWeight = lfWeight;
    lf.lfItalic = lfItalic;
    lf.lfUnderline = lfUnderline;
    lf.lfStrikeOut = lfStrikeOut;
    lf.lfCharSet = lfCharSet;
    lf.lfOutPrecision = lfOutPrecision;
    lf.lfClipPrecision = lfClipPrecision;
    lf.lfQuality = lfQuality;
    lf.lfPitchAndFamily = lfPitchAndFamily;
    std::memcpy(lf.lfFaceName, lfFaceName.data(), LF_FACESIZE);
    return lf;
}

void LogFont16::ToBytes(BYTE* out) const {
    // Bytes 0 to 9 hold the metrics, low byte first; 10 to 17 the flags; 18 onward the face, which
    // ends at byte 50.
    const std::int16_t metrics[5] = {lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight};
    for (int i = 0; i < 5; ++i) {
        const auto u = static_cast<std::uint16_t>(metrics[i]);
        out[i * 2] = static_cast<BYTE>(u & 0xFF);
        out[i * 2 + 1] = static_cast<BYTE>(u >> 8);
    }
    const BYTE flags[8] = {lfItalic,       lfUnderline,     lfStrikeOut, lfCharSet,
                           lfOutPrecision, lfClipPrecision, lfQuality,   lfPitchAndFamily};
    std::memcpy(out + 10, flags, 8);
    std::memcpy(out + 18, lfFaceName.data(), LF_FACESIZE);
}

LogFont16 LogFont16::FromBytes(const BYTE* in) {
    auto word = [in](int i) {
        // Sign is restored: bytes 0x60, 0x9C give 0x9C60, which is -25536.
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(in[i] | (in[i + 1] << 8)));
    };
    LogFont16 f;
    f.lfHeight = word(0);
    f.lfWidth = word(2);
    f.lfEscapement = word(4);
    f.lfOrientation = word(6);
    f.lfWeight = word(8);
    f.lfItalic = in[10];
    f.lfUnderline = in[11];
    f.lfStrikeOut = in[12];
    f.lfCharSet = in[13];
    f.lfOutPrecision = in[14];
    f.lfClipPrecision = in[15];
    f.lfQuality = in[16];
    f.lfPitchAndFamily = in[17];
    std::memcpy(f.lfFaceName.data(), in + 18, LF_FACESIZE);
    return f;
}

void LogFont16::Store(CArchive& ar, const LOGFONT& lf) {
    BYTE bytes[kSize];
    FromLogFont(lf).ToBytes(bytes);
    ar.Write(bytes, kSize);
}

LOGFONT LogFont16::Load(CArchive& ar) {
    BYTE bytes[kSize];
    ar.ReadExact(bytes, kSize);
    return FromBytes(bytes).ToLogFont();
}

void LogFont16::Serialize(CArchive& ar, LOGFONT& lf) {
    // One call serves both directions, so a record's Serialize can pass its font without
    // branching.
    if (ar.IsStoring()) {
        Store(ar, lf);
    } else {
        lf = Load(ar);
    }
}

} // namespace tembra
