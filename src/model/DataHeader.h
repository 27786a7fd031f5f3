// The header every chart record starts with (kind codes, layer, selection), the kind codes of
// the record classes, the 50-byte file form of a font, and the serialisation rules the records
// share: base first, positions right after the header, version thresholds read from the
// archive's document, reserved blocks zeroed before they are written.
#pragma once

#include "platform/Archive.h"
#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <memory>

namespace tembra {

// Kind codes (m_type) of the chart records. Kind 5 is no record kind.
enum : WORD {
    kTypeKoutei = 1, // a process and its parts; the sub-kind tells which part
    kTypeKoumoku = 2,
    kTypeShincyoku = 3,
    kTypeZukei = 4,
    kTypeEvent = 6,
    kTypeChart = 7,
};

// Sub-kinds (m_subKind) of the records whose kind is not a drawing shape.
enum : WORD {
    kKindKoutei = 1,
    kKindKouteiLines = 2,
    kKindLand = 3,
    kKindYogo = 4,
    kKindShigen = 5,
    kKindKoumokuData = 1,
    kKindShincyoku = 1,
    kKindEvent = 1,
    kKindChart = 1,
};

// The value every record constructor puts into word 6.
constexpr WORD kHeaderWord6Default = 1000;

class CDataHeader : public CObject {
    DECLARE_SERIAL(CDataHeader)
public:
    static constexpr std::size_t kReservedSize = 16;
    // Bytes of the header in a file.
    static constexpr std::size_t kFileSize = 8 * 2 + kReservedSize;

    // All eight words 0.
    CDataHeader();
    // Copy the eight words and the reserved block (not the place in the drawing order).
    CDataHeader(const CDataHeader& other);
    CDataHeader& operator=(const CDataHeader& other);

    // The eight words, then the reserved block (not interpreted: written back as it was read,
    // so that a file taken whole saves back the bytes it came with; zeros in a new record). A
    // layer word kept as read (PutOnLastLayer) is written in place of the last layer while the
    // object is still on it and the version written is one whose load puts it there again.
    void Serialize(CArchive& ar) override;

    WORD GetType() const { return m_type; }
    void SetType(WORD type) { m_type = type; }
    WORD GetKind() const { return m_subKind; }
    void SetKind(WORD kind) { m_subKind = kind; }
    WORD GetLayer() const { return m_layer; }
    void SetLayer(WORD layer) { m_layer = layer; }

    // The chart's last layer; a layer word above it is on no layer of the chart.
    static constexpr WORD kLastLayer = 15;
    // Whether a file of the version has no layer table of its own and its load puts an object
    // whose layer word is above the last layer on the last layer (after 31000, before 41000).
    static bool LoadPutsOnLastLayer(int version);
    // Such a load: an object above the last layer goes on it, the word read kept, so that the
    // file saves back as it came while the object stays there. False when it was not above.
    bool PutOnLastLayer();
    // The layer word the file held above the last layer (0: none kept).
    WORD GetLayerAsRead() const { return m_kept ? m_kept->layer : 0; }
    // The selection word: 1 while the object is in the selected list (item cells selected as
    // whole rows hold 255), else 0.
    WORD IsSelected() const { return m_selected; }
    void SetSelected(WORD selected) { m_selected = selected; }
    CDataHeader* Select() {
        m_selected = 1;
        return this;
    }
    CDataHeader* Deselect() {
        m_selected = 0;
        return this;
    }
    void InitWord6() { m_word6 = kHeaderWord6Default; }

    // Words without a meaning of their own here: stored and copied unchanged.
    WORD GetWord2() const { return m_word2; }
    void SetWord2(WORD value) { m_word2 = value; }
    WORD GetWord4() const { return m_word4; }
    void SetWord4(WORD value) { m_word4 = value; }
    WORD GetWord5() const { return m_word5; }
    void SetWord5(WORD value) { m_word5 = value; }
    WORD GetWord6() const { return m_word6; }
    void SetWord6(WORD value) { m_word6 = value; }
    using Reserved = std::array<BYTE, kReservedSize>;
    const Reserved& GetReserved() const { return m_kept ? m_kept->reserved : NoReserved(); }

    // The object's place in the drawing order of the chart's objects (a larger one is drawn
    // later and saved later; 0: none given yet). The chart's selection gives and reads it; it is
    // not stored in files, and a copy starts without one: it is given its own place, or takes
    // over the place of the object it replaces.
    std::uint64_t GetDrawOrder() const { return m_drawOrder; }
    void SetDrawOrder(std::uint64_t order) { m_drawOrder = order; }

    // A number no other object and no other state of this one had, for what is worked out from
    // the object and kept (the bounds of a chart's objects): it stays good while the stamp does.
    // An object takes a new one when it is made, copied, assigned to or read, and whenever the
    // chart redraws it (CChartNotifier), as every change of it in place is redrawn.
    std::uint64_t GetStamp() const { return m_stamp; }
    void Touch() { m_stamp = NextStamp() | (m_stamp & kNamingMark); }
    // A stamp no object has had: every stamp given later on this thread is larger, so a record
    // whose stamp is smaller was last made, copied, read or redrawn before it was taken.
    static std::uint64_t FreshStamp() noexcept { return NextStamp(); }

    // The stamp of a record named in the notice of an edit (CChartNotifier), which marks it:
    // every later stamp of this object carries the mark, while a record made or copied starts
    // without it. So a record made within an edit that names many objects (the copies of a
    // move) is known to be named in it for the first time without looking for its address, as
    // long as no marked record stamped within the edit has been freed (whose address it may
    // have taken over).
    void TouchNamed() { m_stamp = NextStamp() | kNamingMark; }
    static bool HasNamingMark(std::uint64_t stamp) noexcept { return (stamp & kNamingMark) != 0; }
    // The largest stamp of the marked records freed on this thread so far (0: none).
    static std::uint64_t LastFreedMarkedStamp() noexcept;

    ~CDataHeader() override {
        if (HasNamingMark(m_stamp)) {
            MarkedFreed(m_stamp);
        }
    }

protected:
    // What every record constructor does: kind, sub-kind, word 6 = 1000, layer 0, not
    // selected.
    CDataHeader(WORD type, WORD kind);

    WORD m_type = 0;
    WORD m_word2 = 0;
    WORD m_subKind = 0;
    WORD m_word4 = 0;
    WORD m_word5 = 0;
    WORD m_word6 = 0;
    WORD m_layer = 0;
    WORD m_selected = 0;
    // What a file gave that a new record does not have: the reserved block when it was not all
    // zero, the layer word above the last layer of a file whose load put the object on it.
    struct Kept {
        Reserved reserved{};
        WORD layer = 0;
    };
    // Held only when a file gave any of it (null: none). Every record and every part of a
    // process has a header, and this is nearly always empty: held in place it would make a
    // process (five headers), and every copy of one, 40 bytes longer.
    std::unique_ptr<Kept> m_kept;
    std::uint64_t m_drawOrder = 0;

private:
    // The lowest bit of a stamp; the numbers given step over it.
    static constexpr std::uint64_t kNamingMark = 1;

    static std::uint64_t NextStamp() noexcept;
    static void MarkedFreed(std::uint64_t stamp) noexcept;
    static const Reserved& NoReserved();

    std::uint64_t m_stamp = NextStamp();
};

// The file form of a LOGFONT: the five 32-bit metrics cut to 16 bits (sign-extended back on
// load), the eight byte fields and the 32-byte face name as they are.
struct LogFont16 {
    static constexpr std::size_t kSize = 50;

    std::int16_t lfHeight = 0;
    std::int16_t lfWidth = 0;
    std::int16_t lfEscapement = 0;
    std::int16_t lfOrientation = 0;
    std::int16_t lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    std::array<char, LF_FACESIZE> lfFaceName{};

    static LogFont16 FromLogFont(const LOGFONT& lf);
    LOGFONT ToLogFont() const;

    // The 50 bytes, little-endian, for records that embed the font in a larger block.
    void ToBytes(BYTE* out) const;
    static LogFont16 FromBytes(const BYTE* in);

    // Writes the font as 50 bytes, or reads 50 bytes into it.
    static void Serialize(CArchive& ar, LOGFONT& lf);
    static void Store(CArchive& ar, const LOGFONT& lf);
    static LOGFONT Load(CArchive& ar);
};

} // namespace tembra
