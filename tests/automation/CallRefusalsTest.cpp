// The bus's refusals live beside the members in one table: every member has its check, and each
// one is shown here by a call it refuses (with the argument and the range its message names) or,
// for a member that takes every call, by a call that runs. A member added without a row here
// fails the test.
#include "AutomationFixture.h"

#include "automation/AutomationMethod.h"
#include "automation/CallRefusals.h"
#include "model/Koumoku.h"

#include <set>
#include <string>
#include <vector>

namespace tembra::test {
namespace {

using CallRefusalsTest = AutomationFixture;

TEST_F(CallRefusalsTest, EveryMemberHasItsRefusalRow) {
    doc->GetState().GetKoumoku()->SetLevelCount(2);
    struct Row {
        const char* member;
        std::vector<AutoArg> args;
        // What the refusal names, one text each; empty for a call the member runs.
        std::vector<const char*> names;
    };
    const std::vector<Row> rows = {
        {"FileSaveAs", {S("/tmp/x.tbr"), S("600"), S("1")}, {"argument 2", "new, 580"}},
        {"HeaderItemSet", {S("工期"), S("x")}, {"工期", "工事名称"}},
        {"FileOpen", {S("/tmp/x.tbr")}, {}},
        {"AppClose", {}, {}},
        {"AppInit", {}, {}},
        {"HeaderItemGet", {S("工期")}, {"工期", "工事名称"}},
        {"DocClose", {S("0")}, {}},
        {"GetFirstKoutei", {}, {}},
        {"GetNextKoutei", {}, {}},
        {"GetFirstEvent", {}, {}},
        {"GetNextEvent", {}, {}},
        {"GetKouteiCount", {}, {}},
        {"GetEventCount", {}, {}},
        {"ChangeNobeToReki", {S("1"), S("2027/04/01"), S("0"), S("1,1"), S("0")}, {"argument 2"}},
        {"TakeInData", {S("2027/04/09"), S("2027/04/05"), S("x"), S("")}, {"argument 2"}},
        {"RegularizeData", {}, {}},
        {"AdjustTakeInData", {}, {}},
        {"AddKoumokuData", {S("0"), S("2"), S("x")}, {"argument 2", "2 item columns, 0 to 1"}},
        {"AddKoumokuData", {S("0"), S("10"), S("x")}, {"argument 2", "0 to 9"}},
        {"ModifyKeisenType", {S("0"), S("5"), S("1"), S("1")}, {"argument 2", "2 item columns"}},
        {"ClearLine", {S("10"), S("5")}, {"argument 2"}},
        {"PaperChange", {S("6")}, {"0 to 5"}},
        {"KikanChange", {S("2027-04-01"), S("2027/09/30")}, {"argument 1", "yyyy/mm/dd"}},
        {"LineChange", {S("0")}, {"1 to 150"}},
    };
    std::set<std::string> covered;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.member);
        covered.insert(row.member);
        const std::optional<CallRefusal> refusal = RefuseCall(automation, row.member, row.args);
        ASSERT_EQ(refusal.has_value(), !row.names.empty());
        for (const char* name : row.names) {
            EXPECT_NE(refusal->text.find(name), std::string::npos) << refusal->text;
        }
    }
    for (const AutomationMethod& method : AutomationMethods()) {
        EXPECT_NE(method.refuse, nullptr) << method.name;
        EXPECT_TRUE(covered.contains(std::string(method.name)))
            << method.name << " has no row here";
    }
}

} // namespace
} // namespace tembra::test
