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
             'namespace { struct Row { int a; }; }\n',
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
    """The check reads the targets and their batches from a configured build and names both files
    of a pair, each with its line."""

    def test_a_pair_in_two_batches_of_one_target_is_named(self):
        with tempfile.TemporaryDirectory() as folder:
            folder = os.path.realpath(folder)
            sources = {'src/lib/A.cpp': 'namespace {\nint Normalized(int r) { return r; }\n}\n',
                       'src/lib/B.cpp': 'int Plain();\n',
                       'src/lib/C.cpp': '\n\nstatic int Normalized(int r) { return -r; }\n',
                       'src/other/D.cpp': 'static int Normalized(int r) { return r; }\n'}
            for path, text in sources.items():
                os.makedirs(os.path.join(folder, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(folder, path), 'w', encoding='utf-8') as f:
                    f.write(text)
            build = os.path.join(folder, 'build')
            batches = {'src/lib/tembra_lib.unity/batch0.cpp': ['A.cpp', 'B.cpp'],
                       'src/lib/tembra_lib.unity/batch1.cpp': ['C.cpp'],
                       'src/other/tembra_other.unity/batch0.cpp': ['D.cpp']}
            entries = []
            for batch, members in batches.items():
                path = os.path.join(build, batch)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                source_dir = os.path.join(folder, os.path.dirname(os.path.dirname(batch)))
                with open(path, 'w', encoding='utf-8') as f:
                    f.writelines('#include "' + os.path.relpath(os.path.join(source_dir, m),
                                                                os.path.dirname(path)) + '"\n'
                                 for m in members)
                entries.append({'directory': build, 'file': path,
                                'command': f'c++ -c {path} -o {batch}.o'})
            with open(os.path.join(build, 'compile_commands.json'), 'w', encoding='utf-8') as f:
                json.dump(entries, f)
            groups = local_names.targets(build)
            self.assertEqual(sorted(t for _, t in groups), ['tembra_lib', 'tembra_other'])
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                status = local_names.main(['local_names.py', build], root=folder)
            self.assertEqual(status, 1)
            self.assertIn('tembra_lib: src/lib/A.cpp:2 and src/lib/C.cpp:3 both define Normalized',
                          out.getvalue())
            self.assertNotIn('D.cpp', out.getvalue())


if __name__ == '__main__':
    unittest.main()
