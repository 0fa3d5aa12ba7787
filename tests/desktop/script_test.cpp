#include "desktop/drive/script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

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

}  // namespace
