"""Every text that the game fills as a format has exactly the conversions that its callers give."""

import os
import sys
import tempfile
import textwrap
import unittest

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "tables"))
import check_text_formats  # noqa: E402

TEXTS = """\
id:int,key:key,kor:str(512),eng:str(512)
1,Coins,,%d Coins
2,,,Chapter %d-%d: %s
3,,,Upgrade will succeed 100%%.
4,Plain,,Plain words
"""


class TextFormats(unittest.TestCase):
    def faults(self, source):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "data", "texts"))
            os.makedirs(os.path.join(root, "src"))
            with open(os.path.join(root, "data", "texts", "t.csv"), "w") as handle:
                handle.write(TEXTS)
            with open(os.path.join(root, "src", "a.cpp"), "w") as handle:
                handle.write(textwrap.dedent(source))
            return check_text_formats.check(os.path.join(root, "data"), os.path.join(root, "src"))

    def test_calls_that_fit_pass(self):
        self.assertEqual(self.faults("""\
            constexpr int kChapterText = 2;
            auto a = FormatText(GetString(text::kCoins), user.gold_);
            auto b = FormatText(TextOf(kChapterText), stage.chapter,
                                Number(stage.stage, 2), GetString(stage.name_text));
            auto c = FormatText(TextOf(3));
            auto d = FormatText(GetString(text::kPlain));
            auto e = FormatText(TextOf(row->suffix_text), 1.5);
            """), [])

    def test_wrong_counts_kinds_and_names_are_faults(self):
        faults = self.faults("""\
            auto a = FormatText(GetString(text::kCoins));
            auto b = FormatText(TextOf(2), 1, 2);
            auto c = FormatText(TextOf(4), n);
            auto d = FormatText(TextOf(1), GetString(40));
            auto e = FormatText(TextOf(2), 1, 2, 3);
            auto f = FormatText(GetString(text::kMissing), 1);
            auto g = FormatText(TextOf(9), 1);
            """)
        self.assertEqual([f.split(":")[1] for f in faults], ["1", "2", "3", "4", "5", "6", "7"])
        self.assertIn("takes 1 values, the call gives 0", faults[0])
        self.assertIn("is a string for %d", faults[3])
        self.assertIn("is a number for %s", faults[4])
        self.assertIn("names no text", faults[5])
        self.assertIn("does not exist", faults[6])

    def test_the_game_fills_its_texts_as_they_are_written(self):
        self.assertEqual(check_text_formats.check(os.path.join(ROOT, "data"), os.path.join(ROOT, "src")), [])

    def test_a_printf_text_given_to_the_brace_formatter_is_a_fault(self):
        faults = self.faults("""\
            auto a = fmt::format(fmt::runtime(GetString(text::kCoins)), n);
            auto b = fmt::format(fmt::runtime(GetString(text::kPlain)));
            auto c = fmt::format(fmt::runtime(TextOf(2)), 1, 2, "x");
            """)
        self.assertEqual([f.split(":")[1] for f in faults], ["1", "3"])
        self.assertIn("printf format given to fmt::format", faults[0])


if __name__ == "__main__":
    unittest.main()
