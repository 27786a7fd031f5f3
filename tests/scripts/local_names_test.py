#!/usr/bin/env python3
# The names two sources of one target define for themselves, found without the preprocessor: what
# collides when a unity batch puts the two files together, and what does not.
import contextlib
import io
import json
import os
import sys
import tempfile
import textwrap
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
import local_names  # noqa: E402


def collide(first, second):
    """The names two files both define for themselves, sorted."""
    files = {'a.cpp': local_names.local_names(textwrap.dedent(first)),
             'b.cpp': local_names.local_names(textwrap.dedent(second))}
    return sorted({name for name, _, _ in local_names.collisions(files)})


class CollisionTest(unittest.TestCase):
    def test_names_that_collide_in_one_batch(self):
        cases = [
            ('helpers of an anonymous namespace',
             'namespace tembra {\nnamespace {\nint Step(int x) { return x; }\n}\n}\n',
             'namespace tembra {\nnamespace {\nint Step(int x, int y) { return x + y; }\n}\n}\n',
             ['Step']),
            ('a static function and one of an anonymous namespace',
             'static bool IsBalloon(int k) { return k == 1; }\n',
             'namespace {\nbool IsBalloon(const char* t);\n}\n', ['IsBalloon']),
            ('constants, in parentheses, braces or after =',
             'const int kDpi = 96;\nconstexpr double kWidth{2.0};\nconst Span kDay(1);\n',
             'namespace { int kDpi = 72; }\nconstexpr int kWidth = 3;\nstatic Span kDay{2};\n',
             ['kDay', 'kDpi', 'kWidth']),
            ('classes defined in the file, a fixture at global scope among them',
             'class ShellTest : public ::testing::Test {\n};\n'
             'namespace tembra { namespace { struct Row { int a; }; } }\n',
             'class ShellTest : public ::testing::Test {\n  void SetUp() override {}\n};\n'
             'namespace tembra { namespace { struct Row final { int b; }; } }\n',
             ['Row', 'ShellTest']),
            ('the enumerators of an unscoped enumeration',
             'namespace { enum Hit { kHitNone, kHitBand = 2 }; }\n',
             'namespace { enum { kHitBand = 1, kHitTop }; }\n', ['kHitBand']),
            ('aliases and macros that mean something else',
             'using Step = int;\n#define LIMIT 10\n',
             'namespace { using Step = long; }\n#define LIMIT 20\n', ['LIMIT', 'Step']),
            ('an inline function and a template of the file',
             'inline int Twice(int x) { return 2 * x; }\n'
             'template <class T> T Clamp(T v) { return v; }\n',
             'inline int Twice(int x) { return x + x; }\n'
             'template <typename T, int N = (1 > 2)> T Clamp(T v, T w) { return w; }\n',
             ['Clamp', 'Twice']),
            ('a printer of GoogleTest for the same type',
             'namespace { struct Case {}; void PrintTo(const Case& c, std::ostream* os) {} }\n',
             'namespace { void PrintTo(const Case& c, std::ostream* os) {} }\n', ['PrintTo']),
            ('after operators of the file',
             'std::ostream& operator<<(std::ostream& out, const Span& s) { return out; }\n'
             'struct Dates { int a; };\nbool operator()(int) const;\n',
             'namespace { bool operator<(A, A) { return true; } struct Dates {}; }\n', ['Dates']),
            ('a one-letter helper, no macro', 'namespace { QString U(const char* t); }\n',
             'static QString U(const char* text) { return {}; }\n', ['U']),
            ('a using-declaration and a helper of that name',
             'namespace tembra {\nnamespace {\nusing test::Day;\n}\n}\n',
             'namespace tembra {\nnamespace {\nCTime Day(int d) { return {}; }\n}\n}\n', ['Day']),
            ('a helper of an inner namespace over a template of its outer one',
             'namespace tembra {\ntemplate <auto P> int Field(int i) { return i; }\n}\n'
             'namespace tembra::test {\nint Uses() { return Field<1>(2); }\n}\n',
             'namespace tembra::test {\nnamespace {\nint Field(long i);\n}\n}\n', ['Field']),
            ('helpers of a namespace, or of the global one, and of one inside it',
             'namespace tembra {\nnamespace {\nint Field(int i) { return i; }\n}\n}\n'
             'static int Step(int v) { return v; }\n',
             'namespace tembra::test {\nnamespace {\nint Field(long i);\n}\n}\n'
             'namespace tembra {\nnamespace {\nint Step(int v) { return -v; }\n}\n}\n',
             ['Field', 'Step']),
            ('after a macro used without its semicolon and after tests',
             'Q_DECLARE_METATYPE(tembra::Row)\nstatic int Count() { return 1; }\n',
             'TEST(Suite, Name) {\n  static int Count = 2;\n}\n'
             'static int Count(int) { return 2; }\n',
             ['Count']),
        ]
        for name, first, second, expected in cases:
            with self.subTest(name):
                self.assertEqual(collide(first, second), expected)

    def test_names_that_do_not_collide(self):
        cases = [
            ('functions and classes the linker already keeps apart, and declarations only',
             'int Shared(int x) { return x; }\nstruct Later;\nextern const int kOther;\n',
             'int Shared(int x) { return x; }\nstruct Later;\nextern const int kOther;\n'),
            ('members, locals, parameters and lambdas',
             'struct A { static int Count; int Size() const; };\nint A::Size() const {\n'
             '  static int Count = 0; auto f = [](int Count) { return Count; }; return f(1);\n}\n',
             'void Run() { static int Count = 1; struct Local { int Size; }; }\n'
             'int B::Count = 0;\n'),
            ('the same alias or macro given again as it was',
             'using Clock = std::chrono::steady_clock;\n#define KEEP(x) (x)\n'
             'namespace fs = std::filesystem;\n',
             'namespace { using Clock = std::chrono::steady_clock; }\n#define KEEP(x)  (x)\n'
             'namespace fs = std::filesystem;\n'),
            ('one name used from one namespace, or a type named twice',
             'namespace tembra {\nnamespace {\nusing test::Day;\nusing Bytes = Raw;\n}\n}\n',
             'namespace tembra {\nnamespace {\nusing tembra::test::Day;\nusing test::Bytes;\n'
             '}\n}\n'),
            ('helpers of two namespaces side by side',
             'namespace tembra::print {\nnamespace {\nint Scale(int v);\n}\n}\n',
             'namespace tembra::view {\nnamespace {\nint Scale(int v);\n}\n}\n'),
            ('a macro the file takes back', '#define LIMIT 1\nint f();\n#undef LIMIT\n',
             '#define LIMIT 2\n'),
            ('printers of GoogleTest for types of their own',
             'namespace { void PrintTo(const DragCase& c, std::ostream* os) {} }\n',
             'namespace { void PrintTo(const DropCase& c, std::ostream* os) {} }\n'),
            ('what comments and texts hold',
             '// namespace { int Hidden(); }\nconst char* text = "namespace { int Hidden(); }";\n'
             '/* static int Hidden() { } */\nauto raw = R"x(static int Hidden();)x";\n',
             'static int Visible() { return 1; }\n'),
            ('variables that others may see, and specialisations',
             'int g_counter = 0;\nconst char* kName = "a";\n'
             'template <> struct std::hash<Row> { size_t operator()(const Row&) const; };\n',
             'int g_counter = 0;\nconst char* kName = "b";\n'
             'template <> struct std::hash<Row> { size_t operator()(const Row&) const; };\n'),
            ('operators of types of the file',
             'namespace { bool operator==(A, A) { return true; } }\n',
             'namespace { bool operator==(B, B) { return true; } }\n'),
        ]
        for name, first, second in cases:
            with self.subTest(name):
                self.assertEqual(collide(first, second), [])

    def test_overloads_of_one_file_are_no_pair(self):
        text = 'namespace { int Normalized(int a); int Normalized(long a); }\n'
        self.assertEqual(collide(text, 'int Other();\n'), [])


class TargetsTest(unittest.TestCase):
    """The check reads the targets, their batches and the headers their sources include from a
    configured build, and names every file that meets in a name, each with its line: two sources
    of one target, a source and a header another source of its target includes, two headers no
    source includes together."""

    FILES = {
        'src/lib/A.cpp': 'namespace {\nint Normalized(int r) { return r; }\n}\n',
        'src/lib/B.cpp': '#include "lib/Shared.h"\nint Plain();\n',
        'src/lib/C.cpp': '\n\nstatic int Normalized(int r) { return -r; }\n',
        # Hides the header's Clamp from the code of other files' anonymous namespaces.
        'src/lib/E.cpp': 'namespace tembra {\nnamespace {\nint Clamp(long v) { return 0; }\n}\n}\n',
        'src/lib/F.cpp': '#include "lib/Other.h"\n',
        # Declares Clamp as Shared.h does, and includes both: no collision.
        'src/lib/G.cpp': '#include "lib/Range.h"\n#include "lib/Shared.h"\n',
        'src/lib/Shared.h': '#pragma once\nnamespace tembra {\nint Clamp(int v);\n'
                            'using Extent = int;\n}\n',
        'src/lib/Range.h': '#pragma once\nnamespace tembra {\nint Clamp(int v);\n}\n',
        'src/lib/Other.h': '#pragma once\nnamespace tembra {\nstruct Extent {\n  int w;\n};\n}\n',
        'src/other/D.cpp': 'static int Normalized(int r) { return r; }\n',
    }
    BATCHES = {'src/lib/tembra_lib.unity/batch0.cpp': ['A.cpp', 'B.cpp', 'E.cpp'],
               'src/lib/tembra_lib.unity/batch1.cpp': ['C.cpp', 'F.cpp', 'G.cpp'],
               'src/other/tembra_other.unity/batch0.cpp': ['D.cpp']}

    def test_each_file_that_meets_in_a_name_is_named_with_its_line(self):
        with tempfile.TemporaryDirectory() as folder:
            folder = os.path.realpath(folder)
            for path, text in self.FILES.items():
                os.makedirs(os.path.join(folder, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(folder, path), 'w', encoding='utf-8') as f:
                    f.write(text)
            build = os.path.join(folder, 'build')
            entries = []
            for batch, members in self.BATCHES.items():
                path = os.path.join(build, batch)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                source_dir = os.path.join(folder, os.path.dirname(os.path.dirname(batch)))
                with open(path, 'w', encoding='utf-8') as f:
                    f.writelines('#include "' + os.path.relpath(os.path.join(source_dir, m),
                                                                os.path.dirname(path)) + '"\n'
                                 for m in members)
                entries.append({'directory': build, 'file': path,
                                'command': f'c++ -I{folder}/src -c {path} -o {batch}.o'})
            with open(os.path.join(build, 'compile_commands.json'), 'w', encoding='utf-8') as f:
                json.dump(entries, f)
            groups = local_names.targets(build)
            self.assertEqual(sorted(t for _, t in groups), ['tembra_lib', 'tembra_other'])
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                status = local_names.main(['local_names.py', build], root=folder)
            told = out.getvalue().splitlines()
            self.assertEqual(status, 1)
            self.assertEqual(told[:-1], [
                'tembra_lib: Clamp in src/lib/E.cpp:3 (function), src/lib/Range.h:3 (function, '
                'included by src/lib/G.cpp), src/lib/Shared.h:3 (function, included by '
                'src/lib/B.cpp)',
                'tembra_lib: Extent in src/lib/Other.h:3 (type, included by src/lib/F.cpp), '
                'src/lib/Shared.h:4 (alias, included by src/lib/B.cpp)',
                'tembra_lib: Normalized in src/lib/A.cpp:2 (function), src/lib/C.cpp:3 (function)',
            ])
            self.assertTrue(told[-1].startswith('3 names'), told[-1])


if __name__ == '__main__':
    unittest.main()
