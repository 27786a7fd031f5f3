// Random damage to the bytes of a valid file, as a disk, a copy or a transfer leaves it: one byte
// changed, one inserted, one removed, or the file cut short. The property tests of the readers
// feed such files to the program's open and check what it makes of them.
#pragma once

#include "support/PropertySeeds.h"

#include <algorithm>
#include <random>
#include <string>

namespace tembra::test {

enum class Damage { Changed, Inserted, Removed, Cut };

struct DamagedFile {
    std::string bytes;
    Damage kind = Damage::Changed;
    std::size_t at = 0; // where the damage is
    // The damaged file's text around the damage, from the line's start to the next line's end,
    // bytes other than printable ASCII as \xNN (for a text file's failure message).
    std::string Around() const {
        const std::size_t from = at == 0 ? 0 : bytes.rfind('\n', at - 1);
        std::size_t to = bytes.find('\n', std::min(at, bytes.size()));
        to = to == std::string::npos ? bytes.size() : bytes.find('\n', to + 1);
        const std::size_t begin = from == std::string::npos ? 0 : from + 1;
        const std::size_t end = to == std::string::npos ? bytes.size() : to;
        std::string text;
        for (std::size_t i = begin; i < end; ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c >= 0x20 && c < 0x7F) {
                text += static_cast<char>(c);
            } else {
                static const char digits[] = "0123456789ABCDEF";
                text += std::string("\\x") + digits[c >> 4] + digits[c & 15];
            }
        }
        return text;
    }
    // What the seed did, for the failure's message.
    std::string Describe() const {
        static const char* const names[] = {"a byte changed", "a byte inserted", "a byte removed",
                                            "cut"};
        return std::string(names[static_cast<int>(kind)]) + " at " + std::to_string(at) + " of " +
               std::to_string(bytes.size());
    }
};

// The file with one damage of the seed's choice (a file of at least one byte).
inline DamagedFile Damaged(std::string file, std::mt19937& random) {
    DamagedFile damaged;
    damaged.kind = static_cast<Damage>(Below(random, 4));
    const int size = static_cast<int>(file.size());
    switch (damaged.kind) {
    case Damage::Changed: {
        damaged.at = static_cast<std::size_t>(Below(random, size));
        // Another value, never the one there.
        const int by = Between(random, 1, 255);
        file[damaged.at] =
            static_cast<char>((static_cast<unsigned char>(file[damaged.at]) + by) & 0xFF);
        break;
    }
    case Damage::Inserted:
        damaged.at = static_cast<std::size_t>(Between(random, 0, size));
        file.insert(damaged.at, 1, static_cast<char>(Between(random, 0, 255)));
        break;
    case Damage::Removed:
        damaged.at = static_cast<std::size_t>(Below(random, size));
        file.erase(damaged.at, 1);
        break;
    case Damage::Cut:
        damaged.at = static_cast<std::size_t>(Below(random, size));
        file.resize(damaged.at);
        break;
    }
    damaged.bytes = std::move(file);
    return damaged;
}

} // namespace tembra::test
