// Copies of processes share what they have not written: a random run of copies (CopyFrom,
// CopyAnew, a resource list handed over with SetShigen) and edits through the public setters, each
// made as well on a mirror of every process that shares nothing (its resource list's label block
// its own, as a list whose block was handed out for writing copies it). After every step each
// process must store the bytes and hold the label its mirror does: a copy and its original never
// see each other's writes, not even one made through a reference taken before the copy.
#include "KouteiTestSupport.h"

#include "support/PropertySeeds.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tembra {
namespace {

using test::Between;
using test::Bytes;
using test::Chance;
using test::Date;
using test::Days;
using test::KouteiDocument;

Bytes Stored(CKoutei& process) {
    static KouteiDocument doc;
    return test::Store(process, doc);
}

// A process and its mirror, edited alike.
struct Pair {
    std::unique_ptr<CKoutei> process;
    std::unique_ptr<CKoutei> mirror;
};

// Gives the mirror's resource list a label block of its own that no copy will share.
void Unshare(CKoutei& mirror) {
    static_cast<void>(mirror.GetShigen()->GetAttr());
}

LOGFONT RandomFont(std::mt19937& random) {
    LOGFONT font;
    font.lfHeight = -Between(random, 8, 40);
    font.lfWeight = Between(random, 0, 1) * 700;
    font.SetFaceName("Face" + std::to_string(Between(random, 0, 3)));
    return font;
}

// One edit through the public setters, made on the process and on its mirror alike.
void Edit(std::mt19937& random, CKoutei& process, CKoutei& mirror) {
    const int value = Between(random, 0, 500);
    const LOGFONT font = RandomFont(random);
    const auto both = [&](auto&& edit) {
        edit(process);
        edit(mirror);
    };
    switch (Between(random, 0, 11)) {
    case 0:
        both([&](CKoutei& p) { p.GetShigen()->GetAttr().m_color = RGB(value, 0, 7); });
        break;
    case 1:
        both([&](CKoutei& p) {
            p.GetShigen()->GetAttr().m_ownFont = static_cast<short>(value % 2);
        });
        break;
    case 2:
        both([&](CKoutei& p) { p.GetShigen()->SetLogFont(font); });
        break;
    case 3:
        both([&](CKoutei& p) { p.GetShigen()->GetAttr().m_offsetX = value - 250; });
        break;
    case 4:
        both([&](CKoutei& p) {
            p.GetShigen()->AddShigenData(std::make_unique<CShigenData>(value % 9, value));
        });
        break;
    case 5:
        both([&](CKoutei& p) { p.GetShigen()->RemoveAll(); });
        break;
    case 6:
        both([&](CKoutei& p) { p.SetStartDate(Date(2000, 1, 1 + value % 28)); });
        break;
    case 7:
        both([&](CKoutei& p) { p.SetEndRow(static_cast<WORD>(value)); });
        break;
    case 8:
        both([&](CKoutei& p) { p.GetStartLand()->SetShape(static_cast<WORD>(value % 16)); });
        break;
    case 9:
        both([&](CKoutei& p) { p.SetSpareDays(Days(value % 5)); });
        break;
    case 10:
        both([&](CKoutei& p) {
            auto term = test::Term("t" + std::to_string(value));
            p.AddYogo(term, TRUE);
        });
        break;
    default:
        both([&](CKoutei& p) { p.SetLayer(static_cast<WORD>(value % 4)); });
        break;
    }
}

// A copy of pairs[from] made as a process is copied: into a new process, onto another one of
// them, or only its resource list handed over to another.
void Copy(std::mt19937& random, std::vector<Pair>& pairs, std::size_t from) {
    const int how = Between(random, 0, 3);
    if (how <= 1 || pairs.size() < 2) {
        Pair copy{std::make_unique<CKoutei>(), std::make_unique<CKoutei>()};
        if (how == 0) {
            copy.process->CopyFrom(*pairs[from].process);
        } else {
            copy.process->CopyAnew(*pairs[from].process);
        }
        copy.mirror->CopyFrom(*pairs[from].mirror);
        Unshare(*copy.mirror);
        EXPECT_EQ(Stored(*copy.process), Stored(*pairs[from].process))
            << "a copy stores what its original does";
        pairs.push_back(std::move(copy));
        return;
    }
    std::size_t onto = static_cast<std::size_t>(Between(random, 0, int(pairs.size()) - 1));
    if (how == 2) {
        pairs[onto].process->CopyFrom(*pairs[from].process);
        pairs[onto].mirror->CopyFrom(*pairs[from].mirror);
    } else {
        for (auto member : {&Pair::process, &Pair::mirror}) {
            auto list = std::make_unique<CShigen>();
            list->CopyFrom(*(pairs[from].*member)->GetShigen());
            (pairs[onto].*member)->SetShigen(std::move(list));
        }
    }
    Unshare(*pairs[onto].mirror);
}

void ExpectMirrored(std::vector<Pair>& pairs, int step) {
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const CShigen& list = *pairs[i].process->GetShigen();
        const CShigen& mirror = *pairs[i].mirror->GetShigen();
        ASSERT_EQ(list.GetAttr(), mirror.GetAttr()) << "step " << step << ", process " << i;
        ASSERT_EQ(list.GetAttrTail(), mirror.GetAttrTail()) << "step " << step << ", process " << i;
        ASSERT_EQ(Stored(*pairs[i].process), Stored(*pairs[i].mirror))
            << "step " << step << ", process " << i;
    }
}

TEST(KouteiCopyPropertyTest, ACopyAndItsOriginalNeverSeeEachOthersWrites) {
    const test::SeedRange seeds = test::PropertySeeds(200);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::vector<Pair> pairs;
        // The sample process, or a new one whose list has the label every new list has.
        Pair first{Chance(random, 50) ? test::SampleKoutei() : std::make_unique<CKoutei>(),
                   std::make_unique<CKoutei>()};
        first.mirror->CopyFrom(*first.process);
        Unshare(*first.mirror);
        pairs.push_back(std::move(first));
        const int steps = Between(random, 1, 30);
        for (int step = 0; step < steps; ++step) {
            const auto pick = [&] {
                return static_cast<std::size_t>(Between(random, 0, int(pairs.size()) - 1));
            };
            const std::size_t at = pick();
            const int what = Between(random, 0, 9);
            if (what < 4) {
                Copy(random, pairs, at);
            } else if (what < 9) {
                Edit(random, *pairs[at].process, *pairs[at].mirror);
            } else {
                // A label block written through a reference taken before the process was
                // copied: the copy keeps the label it was made with.
                CElemAttr& held = pairs[at].process->GetShigen()->GetAttr();
                Copy(random, pairs, at);
                const WORD form = static_cast<WORD>(Between(random, 1, 5));
                held.m_form = form;
                pairs[at].mirror->GetShigen()->GetAttr().m_form = form;
            }
            ExpectMirrored(pairs, step);
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

} // namespace
} // namespace tembra
