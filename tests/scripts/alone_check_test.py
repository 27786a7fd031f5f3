#!/usr/bin/env python3
# The alone check takes the first file of a batch from the build only while ninja's deps log shows
# its object newer than every file it read (a real ninja project whose "compiler" writes a
# depfile), gives each compile line of a target shared headers of its own, and on a small tree
# of its own finds what a file or a header needs from includes it does not make, also where a
# run before passed it.
import json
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
            scan = alone_check.IncludeScan(self.root, self.build, self.parser.system)
            prefixes = alone_check.shared_prefixes(self.root, self.build, self.parser, todo,
                                                   self.work, pool, scan)
        self.assertEqual(set(prefixes), set(todo))
        self.assertEqual(len({p.pch for p in prefixes.values()}), len(lines))
        for path, source in todo.items():
            with self.subTest(os.path.basename(path)):
                done = subprocess.run(
                    [self.parser.program] + self.parser.line(source.flags) +
                    ['-fsyntax-only', '-include-pch', prefixes[path].pch, path],
                    cwd=source.directory, capture_output=True, text=True)
                self.assertEqual(done.returncode, 0, done.stderr)


class AloneCheckTest(unittest.TestCase):
    """compile-alone.py on a small tree of its own: one target whose batch holds a few sources,
    its passes kept in a folder of the test's. What a file needs must come from its own includes
    in their order, whatever the shared headers read ahead of it and whatever a run kept."""

    # Enough sources that the target's shared header is made, also for the three that read Row.h:
    # each reaches <vector> and <string>.
    FILES = {
        'src/lib/Row.h': '#pragma once\n#include <string>\n#include <vector>\n'
                         'struct Row { std::vector<int> cells; std::string name; };\n',
        'src/lib/One.cpp': '#include "lib/Row.h"\n#include <string>\n#include <vector>\n'
                           'int One() { return int(Row{}.cells.size()); }\n',
        'src/lib/Two.cpp': '#include <string>\n#include <vector>\n#include "lib/Row.h"\n'
                           'int Two() { return int(std::vector<int>{}.size()); }\n',
        'src/lib/Three.cpp': '#include <vector>\n#include <string>\n'
                             'int Three() { return int(std::string{}.size()); }\n',
        'src/lib/Four.cpp': '#include "lib/Row.h"\n#include <vector>\n#include <string>\n'
                            'int Four() { return int(Row{}.name.size()); }\n',
    }

    def setUp(self):
        if not alone_check.Parser.find('/', '/').shared:
            self.skipTest('no clang to parse with')
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = os.path.realpath(folder.name)
        self.build = os.path.join(self.root, 'build')
        self.cache = os.path.join(self.root, 'passes')
        for path, text in self.FILES.items():
            self.write(path, text)

    def write(self, path, text):
        path = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)

    def check(self, parser=None):
        """Runs the check on the target's sources as they are now: (exit status, output)."""
        batch = os.path.join(self.build, 'src/lib/tembra_lib.unity/batch0.cpp')
        sources = sorted(p for p in os.listdir(os.path.join(self.root, 'src/lib'))
                         if p.endswith('.cpp'))
        self.write(batch, ''.join(f'#include "../../../../src/lib/{s}"\n' for s in sources))
        self.write('build/CMakeCache.txt', f'CMAKE_HOME_DIRECTORY:INTERNAL={self.root}\n')
        output = 'src/lib/CMakeFiles/tembra_lib.dir/tembra_lib.unity/batch0.cpp.o'
        with open(os.path.join(self.build, 'compile_commands.json'), 'w', encoding='utf-8') as f:
            json.dump([{'directory': self.build, 'file': batch,
                        'command': f'c++ -std=c++20 -I{self.root}/src -o {output} -c {batch}'}], f)
        environment = dict(os.environ, TEMBRA_ALONE_CACHE=self.cache)
        if parser:
            environment['TEMBRA_ALONE_PARSER'] = parser
        done = subprocess.run([sys.executable, SCRIPT, self.build, '-j', '2'], capture_output=True,
                              text=True, env=environment)
        return done.returncode, done.stdout + done.stderr

    def passes(self, parser=None):
        status, output = self.check(parser)
        self.assertEqual(status, 0, output)

    def fails(self, kind, path, parser=None):
        status, output = self.check(parser)
        self.assertEqual(status, 1, output)
        self.assertIn(f'does not compile on its own ({kind}): {path}', output)

    def test_a_header_that_uses_what_it_does_not_include_fails_where_it_comes_first(self):
        self.passes()
        # One.cpp includes it first and <vector> only after it; the shared header of the target
        # holds <vector> all the same, read ahead of every file.
        self.write('src/lib/Row.h', '#pragma once\n#include <string>\n'
                                    'struct Row { std::vector<int> cells; std::string name; };\n')
        self.fails('header', 'src/lib/Row.h')

    def test_code_before_an_include_it_needs_fails(self):
        self.write('src/lib/Three.cpp', '#include <string>\nstd::vector<int> Early();\n'
                                        '#include <vector>\nint Three() { return 3; }\n')
        self.fails('source', 'src/lib/Three.cpp')

    def test_a_pass_is_not_kept_once_a_file_would_be_found_first(self):
        self.passes()
        # A project file named like the standard header: -I src finds it before the library.
        self.write('src/vector', '#error the project\'s own vector was read\n')
        self.fails('source', 'src/lib/One.cpp')

    def test_a_pass_is_not_kept_for_another_standard_library(self):
        self.passes()
        # The parser now searches a folder of its own ahead of the library it read before, as
        # another installed GCC would give it, and every file it read is unchanged.
        library = os.path.join(self.root, 'library')
        self.write('library/string', '#error another standard library was read\n')
        wrapper = os.path.join(self.root, 'clang++-other')
        self.write('clang++-other', f'#!/bin/sh\nexec {alone_check.Parser.find("/", "/").program} '
                                    f'-isystem {library} "$@"\n')
        os.chmod(wrapper, 0o755)
        self.fails('source', 'src/lib/One.cpp', parser=wrapper)


SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts',
                      'compile-alone.py')

if __name__ == '__main__':
    unittest.main()
