"""The table build refuses faulty CSV and names the file and line of the fault."""

import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "tables"))
import build_tables  # noqa: E402

MANIFEST = """{"tables": [
  {"name": "texts", "files": ["texts/*.csv"], "record": "R", "array": "g_t", "header": "h.h", "count": 3,
   "id": "id", "sort": "id", "index": "id", "omit": ["id"], "keys": {"namespace": "t", "header": "k.h"}},
  {"name": "things", "files": ["things.csv"], "record": "S", "array": "g_s", "header": "h.h", "count": 2,
   "id": "id", "index": "id-1"}
]}"""

GOOD_TEXTS = """\
id:int,key:key,eng:str(12)
0,Ok,Ok
1,,Line\\none
"""
GOOD_MORE_TEXTS = """\
id:int,key:key,eng:str(12)
2,Cancel,Cancel
"""
GOOD_THINGS = """\
id:int,name_text:int>texts,parts:int[2]>things?,grid:int[2][2],scale:float
1,0,0 2,1 2|3 4,1.5
2,2,-1 1,0 0|0 0,2
"""


class TableBuildTest(unittest.TestCase):
    def build(self, things=GOOD_THINGS, texts=GOOD_TEXTS):
        folder = tempfile.mkdtemp()
        os.makedirs(os.path.join(folder, "texts"))
        files = {"tables.json": MANIFEST, "texts/a.csv": texts, "texts/b.csv": GOOD_MORE_TEXTS, "things.csv": things}
        for name, body in files.items():
            with open(os.path.join(folder, name), "w", encoding="utf-8") as handle:
                handle.write(body)
        build_tables.build(folder, os.path.join(folder, "out"))
        return folder

    def test_good_tables_compile_to_named_fields_and_keys(self):
        folder = self.build()
        with open(os.path.join(folder, "out", "src", "things_data.cpp"), encoding="utf-8") as handle:
            source = handle.read()
        self.assertIn("{.id = 1, .name_text = 0, .parts = {0, 2}, .grid = {{1, 2}, {3, 4}}, .scale = 1.5f}", source)
        with open(os.path.join(folder, "out", "src", "texts_data.cpp"), encoding="utf-8") as handle:
            self.assertIn('{.eng = std::string_view("Line\\none", 8)}', handle.read())
        with open(os.path.join(folder, "out", "include", "k.h"), encoding="utf-8") as handle:
            keys = handle.read()
        self.assertIn("inline constexpr int kOk = 0;", keys)
        self.assertIn("inline constexpr int kCancel = 2;", keys)

    def test_faults_fail_with_file_and_line(self):
        cases = [
            ("clashing id", GOOD_THINGS.replace("2,2,-1", "1,2,-1"), GOOD_TEXTS, "things.csv:3", "clashes"),
            ("missing reference", GOOD_THINGS.replace("0 2,1 2", "0 7,1 2"), GOOD_TEXTS, "things.csv:2", "no id"),
            ("text reference", GOOD_THINGS.replace("1,0,0 2", "1,9,0 2"), GOOD_TEXTS, "things.csv:2", "no id"),
            ("text too long", GOOD_THINGS, GOOD_TEXTS.replace("1,,Line", "1,,Far much too long"), "a.csv:3", "longer"),
            ("cell count", GOOD_THINGS.replace(",1.5", ""), GOOD_TEXTS, "things.csv:2", "cells"),
            ("non-number", GOOD_THINGS.replace(",1.5", ",fast"), GOOD_TEXTS, "things.csv:2", "not a number"),
            ("array width", GOOD_THINGS.replace("1 2|3 4", "1 2|3"), GOOD_TEXTS, "things.csv:2", "numbers where"),
            ("row count", GOOD_THINGS + "3,0,0 0,0 0|0 0,1\n", GOOD_TEXTS, "things.csv:4", "rows"),
            ("id off its row", GOOD_THINGS.replace("2,2,-1", "5,2,-1"), GOOD_TEXTS, "things.csv:3", "stands at row"),
            ("repeated key", GOOD_THINGS, GOOD_TEXTS.replace("1,,Line", "1,Ok,Line"), "a.csv:3", "used again"),
            ("bad declaration", GOOD_THINGS.replace("scale:float", "scale:double"), GOOD_TEXTS, "things.csv:1",
             "bad column"),
        ]
        for name, things, texts, where, words in cases:
            with self.subTest(name):
                with self.assertRaises(build_tables.TableError) as caught:
                    self.build(things, texts)
                self.assertIn(where, str(caught.exception))
                self.assertIn(words, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
