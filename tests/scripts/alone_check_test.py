#!/usr/bin/env python3
# The alone check takes the first file of a batch from the build only while ninja's deps log shows
# its object newer than every file it read: a real ninja project whose "compiler" writes a depfile.
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
import alone_check  # noqa: E402

BUILD_NINJA = '''rule cc
  command = printf 'out.o: first.cpp shared.h\\n' > out.o.d && touch out.o
  depfile = out.o.d
  deps = gcc
build out.o: cc first.cpp
'''


class BuiltSinceTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.build = os.path.realpath(folder.name)
        for name, text in (('build.ninja', BUILD_NINJA), ('first.cpp', ''), ('shared.h', '')):
            with open(os.path.join(self.build, name), 'w', encoding='utf-8') as f:
                f.write(text)
        # Inputs older than the object, whatever the file system's time resolution.
        past = time.time() - 100
        for name in ('first.cpp', 'shared.h'):
            os.utime(os.path.join(self.build, name), (past, past))
        subprocess.run(['ninja', '-C', self.build], check=True, capture_output=True)
        self.object = os.path.join(self.build, 'out.o')

    def built(self):
        return alone_check.built_since(self.object, alone_check.ninja_deps(self.build))

    def test_the_log_names_every_file_the_object_read(self):
        reads = alone_check.ninja_deps(self.build)
        self.assertEqual(reads[self.object], [os.path.join(self.build, 'first.cpp'),
                                              os.path.join(self.build, 'shared.h')])

    def test_taken_from_the_build_only_while_nothing_it_read_changed(self):
        future = time.time() + 100
        cases = [
            ('as built', lambda: None, True),
            ('a header it read changed', lambda: os.utime(
                os.path.join(self.build, 'shared.h'), (future, future)), False),
            ('the file itself changed', lambda: os.utime(
                os.path.join(self.build, 'first.cpp'), (future, future)), False),
            ('a file it read is gone', lambda: os.remove(os.path.join(self.build, 'shared.h')),
             False),
            ('the object is gone', lambda: os.remove(self.object), False),
            # Ninja's record is then stale: what it names may not be what the object read.
            ('the object was written outside the build', lambda: os.utime(
                self.object, (future, future)), False),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                self.setUp()
                change()
                self.assertEqual(self.built(), expected)

    def test_an_object_ninja_has_no_record_of_is_not_taken(self):
        self.assertFalse(alone_check.built_since(os.path.join(self.build, 'other.o'),
                                                 alone_check.ninja_deps(self.build)))

    def test_no_ninja_folder_takes_nothing(self):
        with tempfile.TemporaryDirectory() as empty:
            self.assertEqual(alone_check.ninja_deps(empty), {})


if __name__ == '__main__':
    unittest.main()
