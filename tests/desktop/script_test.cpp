/*
 * Tests the way from script text to commands, and the ledger that decides whether content faults
 * fail a run. SplitWords cuts one line into words, and ReadScript turns a stream into numbered
 * lines and gathers the allowances. Those are the kind of strings a ContentFaults ledger is built
 * from; it hears faults between Install and Uninstall and gives its verdict in Summarize.
 */
#include "desktop/drive/script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "desktop/drive/content_faults.h"
#include "engine/base/log.h"

namespace {

using desktop::drive::ReadScript;
using desktop::drive::SplitWords;
using desktop::drive::Word;

struct SplitCase {
  const char* line;
  std::vector<Word> words;
};

TEST(ScriptTest, SplitsWordsAndKeepsQuotedTextWhole) {
  const SplitCase cases[] = {
      {"tap 640 360", {{"tap"}, {"640"}, {"360"}}},
      {"  until   bt_start\t3 ", {{"until"}, {"bt_start"}, {"3"}}},
      {"expect \"Play now\"", {{"expect"}, {"Play now", true}}},
      {"expect \"\"", {{"expect"}, {"", true}}},
      {R"(type "say \"hi\" \\ bye")", {{"type"}, {R"(say "hi" \ bye)", true}}},
      {R"(expect "a\nb")", {{"expect"}, {R"(a\nb)", true}}},
      {"tap menu/bt_01", {{"tap"}, {"menu/bt_01"}}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto words = SplitWords(c.line, error);
    ASSERT_TRUE(words) << c.line << ": " << error;
    EXPECT_EQ(*words, c.words) << c.line;
  }
}

TEST(ScriptTest, AnOpenQuoteFailsOnItsOwnLine) {
  std::istringstream in("# a comment\n\nwait 1\nexpect \"Torvikan\nwait 2\r\n   # indented comment\n");
  const auto script = ReadScript(in);
  ASSERT_EQ(script.size(), 3u);
  EXPECT_EQ(script[0].number, 3);
  EXPECT_EQ(script[1].number, 4);
  EXPECT_EQ(script[1].text, "expect \"Torvikan");
  EXPECT_EQ(script[1].error, "the quote is not closed");
  EXPECT_EQ(script[2].text, "wait 2");
  EXPECT_EQ(script[2].error, "");
}

TEST(ScriptTest, AllowLinesNameTheFaultsAScriptExpects) {
  std::istringstream in("#! allow spine_effect/a.json\n  #!  allow  no skin \"x\"  \n#! allow\n# allow b\nwait 1\n");
  std::vector<std::string> allowed;
  const auto script = ReadScript(in, &allowed);
  ASSERT_EQ(script.size(), 1u);
  EXPECT_EQ(script[0].text, "wait 1");
  // "#!  allow" with two spaces is a plain comment; so is an allowance of nothing.
  EXPECT_EQ(allowed, std::vector<std::string>{"spine_effect/a.json"});
}

// The same fault twice is one fault seen two times. An allowance covers a fault whose text
// contains more than it: "a.json" covers "a.json: no such skeleton". One that matches nothing is
// mentioned in the summary but does not fail the run.
TEST(ContentFaultsTest, OnlyFaultsThatNoAllowanceCoversFailTheRun) {
  struct Case {
    std::vector<std::string> allowed;
    std::vector<std::string> faults;
    bool passes;
    std::vector<std::string> shows;
  };
  const Case cases[] = {
      {{}, {}, true, {}},
      {{},
       {"a.json: no such skeleton", "a.json: no such skeleton"},
       false,
       {"content faults: 1 (1 not allowed)", "a.json: no such skeleton (2 times)"}},
      {{"a.json"},
       {"a.json: no such skeleton", "b.png: no such sprite frame"},
       false,
       {"a.json: no such skeleton [allowed]", "  b.png: no such sprite frame\n"}},
      {{"a.json", "c.csb"},
       {"a.json: no animation \"run\""},
       true,
       {"[allowed]", "allows \"c.csb\", but no such fault came"}},
  };
  for (const auto& c : cases) {
    desktop::drive::ContentFaults ledger(c.allowed);
    std::ostringstream live;
    ledger.Install(live);
    for (const auto& fault : c.faults) engine::ReportContentFault(fault);
    // Ends the listening before `ledger` and `live` go out of scope at the end of this turn.
    desktop::drive::ContentFaults::Uninstall();
    std::ostringstream summary;
    EXPECT_EQ(ledger.Summarize(summary), c.passes) << summary.str();
    for (const auto& text : c.shows) EXPECT_THAT(summary.str(), testing::HasSubstr(text)) << summary.str();
    // Each fault is warned about once, as it comes.
    if (!c.faults.empty()) {
      EXPECT_THAT(live.str(), testing::StartsWith("warning: " + c.faults.front()));
    }
  }
}

}  // namespace
