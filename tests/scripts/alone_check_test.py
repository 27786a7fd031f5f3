#!/usr/bin/env python3
# The alone check takes the first file of a batch from the build only while ninja's deps log shows
# its object newer than every file it read: a real ninja project whose "compiler" writes a depfile.
import os
import subprocess
import sys
import tempfile
import time
import unittest
from concurrent.futures import ThreadPoolExecutor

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


class SharedPrefixesTest(unittest.TestCase):
    """Files of one target whose batches carry definitions of their own share headers only with
    the files of the same compile line: a header precompiled with other definitions is refused by
    the parser, and a target that mixed them got no shared header at all."""

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = os.path.realpath(folder.name)
        self.parser = alone_check.Parser.find(self.root, self.root)
        if not self.parser.shared:
            self.skipTest('no clang to precompile the shared headers')
        self.build = os.path.join(self.root, 'build')
        self.work = os.path.join(self.build, 'work')
        os.makedirs(self.work)
        for name in ('a.h', 'b.h'):
            with open(os.path.join(self.root, name), 'w', encoding='utf-8') as f:
                f.write(f'#pragma once\ninline int {name[0]}() {{ return 1; }}\n')

    def source(self, name, flags):
        path = os.path.join(self.root, name)
        with open(path, 'w', encoding='utf-8') as f:
            f.write('#include "a.h"\n#include "b.h"\nstatic_assert(PROGRAM > 0);\n')
        return alone_check.Source(path, self.build, ['c++', '-std=c++20'] + flags,
                                  os.path.join(self.build, 'CMakeFiles', 'x_tests.dir'))

    def test_each_compile_line_of_a_target_gets_a_shared_header_of_its_own(self):
        lines = {'plain': ['-DPROGRAM=1'], 'own': ['-DPROGRAM=2', '-DBUS=1']}
        todo = {}
        for kind, flags in lines.items():
            for n in range(alone_check.SHARED_MIN_FILES):
                source = self.source(f'{kind}{n}.cpp', flags)
                todo[source.path] = source
        with ThreadPoolExecutor(max_workers=2) as pool:
            prefixes = alone_check.shared_prefixes(self.root, self.build, self.parser, todo,
                                                   self.work, pool)
        self.assertEqual(set(prefixes), set(todo))
        self.assertEqual(len({p.pch for p in prefixes.values()}), len(lines))
        for path, source in todo.items():
            with self.subTest(os.path.basename(path)):
                done = subprocess.run(
                    [self.parser.program] + self.parser.line(source.flags) +
                    ['-fsyntax-only', '-include-pch', prefixes[path].pch, path],
                    cwd=source.directory, capture_output=True, text=True)
                self.assertEqual(done.returncode, 0, done.stderr)


if __name__ == '__main__':
    unittest.main()
