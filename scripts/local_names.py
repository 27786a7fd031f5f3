#!/usr/bin/env python3
# Names that two sources of one target both define for themselves. The build compiles a target's
# sources sixteen to a file (cmake/BuildSpeed.cmake): two files that each define a helper of the
# same name (in an anonymous namespace, static, a constant, a class of their own, a macro) build
# while they stand in different batches and break the build the day a new file shifts them into
# one, in files nobody touched. Where they do not break it, one file's helper may silently take
# the other's calls. So no two sources of a target may define one such name.
#
#   scripts/local_names.py BUILD_DIR
#
# BUILD_DIR is a configured tree (its compile_commands.json and unity batches; nothing need be
# built). Reads each batched source without the preprocessor: the declarations at namespace scope
# that only the file itself sees or defines (anything in an anonymous namespace; a static function
# or variable; a constant; a class, an inline function or a template defined in the file; a type
# alias; a macro the file leaves defined). Names both files of each pair and exits 1.
import collections
import json
import os
import re
import sys
from dataclasses import dataclass

# A type alias or a macro may be given again as it was: only a different meaning collides.
RESTATABLE = ('alias', 'macro')
# Functions a library finds by their name among the overloads for each type (GoogleTest's printer,
# Qt's hash, swap): each file gives its own types theirs, and only one for the same parameters
# collides.
CUSTOMISATION = frozenset(('PrintTo', 'qHash', 'swap'))
KEYWORDS = frozenset('''alignas alignof asm auto bool break case catch char char8_t char16_t
    char32_t class co_await co_return co_yield concept const consteval constexpr constinit
    const_cast continue decltype default delete do double dynamic_cast else enum explicit export
    extern false float for friend goto if inline int long mutable namespace new noexcept nullptr
    operator private protected public register reinterpret_cast requires return short signed
    sizeof static static_assert static_cast struct switch template this thread_local throw true
    try typedef typeid typename union unsigned using virtual void volatile wchar_t while
    override final'''.split())
SPECIFIERS = frozenset('static inline constexpr consteval constinit const volatile thread_local '
                       'extern mutable typename'.split())
CLASS_KEYS = ('class', 'struct', 'union', 'enum')
MACRO_CASE = re.compile(r'^[A-Z][A-Z0-9_]*$')
TOKEN = re.compile(r'''
    (?P<space>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\((?:.|\n)*?\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')
  | (?P<number>\.?\d(?:[eEpP][+-]|[\w.']|)*)
  | (?P<word>[A-Za-z_]\w*)
  | (?P<punct>::|->|\.\.\.|.)
''', re.X | re.S)
DIRECTIVE = re.compile(r'^[ \t]*#[ \t]*(\w+)[ \t]*(\w*)(.*)$')


@dataclass(frozen=True)
class Name:
    name: str
    kind: str  # function, variable, type, alias, enumerator, macro
    line: int
    meaning: str = ''  # what an alias or a macro stands for


def tokens(text):
    """The file's tokens as (text, line), comments, strings and preprocessor lines left out; and
    the macros it defines and leaves defined, each with its line and body."""
    # Preprocessor lines first: a logical line continues over a backslash at the end.
    lines = text.replace('\\\n', '  ').split('\n')
    code = []
    macros = {}
    for n, line in enumerate(lines, 1):
        m = DIRECTIVE.match(line)
        if not m:
            code.append(line)
            continue
        code.append('')
        kind, name, rest = m.groups()
        if kind == 'define' and name:
            macros[name] = Name(name, 'macro', n, ' '.join(rest.split()))
        elif kind == 'undef':
            macros.pop(name, None)
    out = []
    line = 1
    source = '\n'.join(code)
    for m in TOKEN.finditer(source):
        kind = m.lastgroup
        value = m.group()
        if kind in ('string', 'raw', 'char', 'number'):
            out.append((kind, line))
        elif kind not in ('space', 'comment'):
            out.append((value, line))
        line += value.count('\n')
    return out, list(macros.values())


def skip_group(toks, i, opening, closing):
    """The index after the group that opens at toks[i]."""
    depth = 0
    while i < len(toks):
        if toks[i][0] == opening:
            depth += 1
        elif toks[i][0] == closing:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def strip_prefix(stmt):
    """The declaration without its attributes and template heads: (tokens, is a template)."""
    template = False
    i = 0
    while i < len(stmt):
        t = stmt[i][0]
        if t == '[' and i + 1 < len(stmt) and stmt[i + 1][0] == '[':
            i = skip_group(stmt, i, '[', ']')
        elif t in ('alignas', '__attribute__') and i + 1 < len(stmt) and stmt[i + 1][0] == '(':
            i = skip_group(stmt, i + 1, '(', ')')
        elif t == 'template' and i + 1 < len(stmt) and stmt[i + 1][0] == '<':
            template = True
            i = skip_angles(stmt, i + 1)
        else:
            break
    return stmt[i:], template


def skip_angles(toks, i):
    """The index after the template argument list that opens at toks[i]."""
    depth = 0
    while i < len(toks):
        t = toks[i][0]
        if t in ('(', '['):
            i = skip_group(toks, i, t, ')' if t == '(' else ']')
            continue
        if t == '<':
            depth += 1
        elif t == '>':
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def declarator(stmt):
    """Where the declared name stands: the index of the first '(', '=', '{' or '[' outside
    template arguments and parentheses, or the end."""
    i = 0
    while i < len(stmt):
        t = stmt[i][0]
        if t == 'operator':
            # The operator's own symbol, '()' and '<' among them, comes before its parameters.
            i += 3 if stmt[i + 1:i + 3] and [w for w, _ in stmt[i + 1:i + 3]] == ['(', ')'] \
                else 1
            while i < len(stmt) and stmt[i][0] != '(':
                i += 1
            return i
        if t == '<' and i > 0 and (is_word(stmt[i - 1][0]) or stmt[i - 1][0] == '>'):
            i = skip_angles(stmt, i)
            continue
        if t in ('(', '=', '{', '['):
            return i
        i += 1
    return i


def is_word(t):
    return bool(re.match(r'^[A-Za-z_]\w*$', t))


def declared(stmt, anonymous, body):
    """The names a declaration at namespace scope defines for its file alone. body: the kind of
    body that ended it (None at a ';', 'function' or 'class' at a '{')."""
    stmt, template = strip_prefix(stmt)
    if not stmt:
        return []
    first = stmt[0][0]
    if first == 'using':
        if len(stmt) > 2 and is_word(stmt[1][0]) and stmt[2][0] == '=':
            return [Name(stmt[1][0], 'alias', stmt[1][1], ' '.join(t for t, _ in stmt[3:]))]
        return []  # a using-directive or -declaration names nothing new
    if first == 'typedef':
        words = [(t, n) for t, n in stmt if is_word(t) and t not in KEYWORDS]
        return [Name(words[-1][0], 'alias', words[-1][1], ' '.join(t for t, _ in stmt[1:-0]))] \
            if words else []
    if first == 'namespace':  # an alias of a namespace
        return [Name(stmt[1][0], 'alias', stmt[1][1], ' '.join(t for t, _ in stmt[3:]))] \
            if len(stmt) > 3 and stmt[2][0] == '=' else []
    if first in ('static_assert', 'extern', 'friend') or (first == 'template' and not template):
        return []
    specifiers = set()
    i = 0
    while i < len(stmt) and stmt[i][0] in SPECIFIERS:
        specifiers.add(stmt[i][0])
        i += 1
    rest = stmt[i:]
    if rest and rest[0][0] in CLASS_KEYS:
        if body != 'class':
            return []  # a declaration only, or a variable of a class type
        j = 1
        while j < len(rest) and (rest[j][0] in ('class', 'struct') or rest[j][0] == '['):
            j = skip_group(rest, j, '[', ']') if rest[j][0] == '[' else j + 1
        if j >= len(rest) or not is_word(rest[j][0]) or rest[j][0] in ('final',):
            return []  # unnamed: its enumerators are counted with the body
        if j + 1 < len(rest) and rest[j + 1][0] in ('<', '::'):
            return []  # a specialisation or a class of another scope
        return [Name(rest[j][0], 'type', rest[j][1])]
    at = declarator(rest)
    if at == 0 or not is_word(rest[at - 1][0]):
        return []
    name, line = rest[at - 1]
    if name in KEYWORDS or (at > 1 and rest[at - 2][0] in ('::', '~', 'operator')):
        return []  # a member of a class defined elsewhere, an operator, a conversion
    is_function = at < len(rest) and rest[at][0] == '('
    if is_function and MACRO_CASE.match(name):
        return []  # a macro's use (TEST, INSTANTIATE_TEST_SUITE_P, ...)
    # A constant given its value in parentheses reads like a function's declaration.
    if is_function and body is None and specifiers & {'const', 'constexpr'}:
        is_function = False
    if is_function:
        end = skip_group(rest, at, '(', ')')
        meaning = ' '.join(t for t, _ in rest[at:end]) if name in CUSTOMISATION else ''
        function = Name(name, 'function', line, meaning)
    if anonymous or 'static' in specifiers:
        return [function if is_function else Name(name, 'variable', line)]
    if 'extern' in specifiers:
        return []
    if is_function:
        # One definition a program: two files' inline functions or templates of one name are one
        # function to the linker, whichever it keeps.
        return [function] if 'inline' in specifiers or template else []
    kind = [t for t, _ in rest[:at - 1]]
    # A constant at namespace scope is the file's own, as is an inline variable one per program.
    constant = 'constexpr' in specifiers or 'inline' in specifiers or \
        ('const' in specifiers and '*' not in kind) or (kind[-2:] == ['*', 'const']) or \
        ('const' in kind and '*' not in kind and '&' not in kind)
    return [Name(name, 'variable', line)] if constant or template else []


def enumerators(toks, i, end):
    """The names an unscoped enumeration's body toks[i:end] declares."""
    found = []
    expect = True
    depth = 0
    for t, n in toks[i + 1:end - 1]:
        if t in ('(', '{', '['):
            depth += 1
        elif t in (')', '}', ']'):
            depth -= 1
        elif depth == 0 and t == ',':
            expect = True
        elif expect and depth == 0 and is_word(t):
            found.append(Name(t, 'enumerator', n))
            expect = False
    return found


def local_names(text):
    """The names the file defines for itself at namespace scope, in their order."""
    toks, macros = tokens(text)
    found = []
    scopes = []  # 'named', 'anonymous', 'linkage' for each namespace-like scope open
    stmt = []
    defined = False  # the statement has already defined its name (a class with a body)
    i = 0
    while i < len(toks):
        t, line = toks[i]
        if t == '}':
            if scopes:
                scopes.pop()
            stmt, defined = [], False
            i += 1
            continue
        if t == ';':
            if not defined:
                found += declared(stmt, 'anonymous' in scopes, None)
            stmt, defined = [], False
            i += 1
            continue
        if t != '{':
            # A macro used without a semicolon (Q_DECLARE_METATYPE(x)) ends before the next
            # declaration starts.
            if len(stmt) >= 3 and MACRO_CASE.match(stmt[0][0]) and stmt[1][0] == '(' and \
                    stmt[-1][0] == ')' and skip_group(stmt, 1, '(', ')') == len(stmt) and \
                    is_word(t):
                stmt = []
            stmt.append(toks[i])
            i += 1
            continue
        words = [w for w, _ in stmt]
        if words[:1] == ['namespace'] or words[:2] == ['inline', 'namespace']:
            named = [w for w in words if is_word(w) and w not in ('inline', 'namespace')]
            scopes.append('named' if named else 'anonymous')
            stmt, defined = [], False
            i += 1
            continue
        if words[:1] == ['extern'] and len(words) == 2:
            scopes.append('linkage')
            stmt, defined = [], False
            i += 1
            continue
        end = skip_group(toks, i, '{', '}')
        bare, _ = strip_prefix(stmt)
        head = [w for w, _ in bare if w not in SPECIFIERS]
        at = declarator(bare)
        if '=' in head or defined:
            pass  # an initializer, or a variable after a class's body
        elif head[:1] and head[0] in CLASS_KEYS and not any(w == '(' for w in head):
            found += declared(stmt, 'anonymous' in scopes, 'class')
            scoped = len(head) > 1 and head[1] in ('class', 'struct')
            if head[0] == 'enum' and not scoped:
                found += enumerators(toks, i, end)
            defined = True
        elif at < len(bare) and bare[at][0] == '(':
            found += declared(stmt, 'anonymous' in scopes, 'function')
            stmt, defined = [], False
            i = end
            continue
        # A brace initializer or the body of a class: the statement goes on to its ';'.
        stmt = stmt + [('{', line)]
        i = end
    return found + macros


def collisions(files):
    """Pairs of files that define one name: [(name, (file, Name), (file, Name))]."""
    by_name = collections.defaultdict(list)
    for path, names in files.items():
        seen = set()
        for n in names:
            if (n.name, n.meaning) not in seen:
                seen.add((n.name, n.meaning))
                by_name[n.name].append((path, n))
    pairs = []
    for name, where in sorted(by_name.items()):
        for a in range(len(where)):
            for b in range(a + 1, len(where)):
                (fa, na), (fb, nb) = where[a], where[b]
                if fa == fb:
                    continue  # overloads of one file
                if na.kind == nb.kind and na.kind in RESTATABLE and na.meaning == nb.meaning:
                    continue
                if na.kind == nb.kind == 'function' and name in CUSTOMISATION and \
                        na.meaning != nb.meaning:
                    continue
                pairs.append((name, where[a], where[b]))
    return pairs


def targets(build):
    """Each unity-batched target's sources, by absolute path: its object folder → sources."""
    with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as f:
        entries = json.load(f)
    found = collections.defaultdict(set)
    for entry in entries:
        batch = entry['file']
        if '.unity' + os.sep not in batch:
            continue
        with open(batch, encoding='utf-8') as f:
            members = re.findall(r'^#include "([^"]+)"$', f.read(), re.M)
        target = os.path.basename(os.path.dirname(batch)).removesuffix('.unity')
        folder = os.path.relpath(os.path.dirname(os.path.dirname(batch)), build)
        for member in members:
            found[(folder, target)].add(os.path.normpath(os.path.join(os.path.dirname(batch),
                                                                      member)))
    return found


def main(argv, root=None):
    if len(argv) != 2:
        print('usage: scripts/local_names.py BUILD_DIR', file=sys.stderr)
        return 2
    build = os.path.abspath(argv[1])
    root = root or os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    found = 0
    groups = targets(build)
    for (_, target), sources in sorted(groups.items()):
        files = {}
        for path in sorted(sources):
            with open(path, encoding='utf-8', errors='replace') as f:
                files[os.path.relpath(path, root)] = local_names(f.read())
        for name, (fa, na), (fb, nb) in collisions(files):
            found += 1
            print(f'{target}: {fa}:{na.line} and {fb}:{nb.line} both define '
                  f'{name} ({na.kind}, {nb.kind})')
    if found:
        pairs = f'{found} pair' + ('s' if found != 1 else '')
        print(f'{pairs} of sources of one target define the same name for themselves: in one '
              'unity batch they break the build. Give one of each pair a name of its own, or '
              'share one definition where they do the same.')
        return 1
    print(f'No two sources of one target define the same file-local name '
          f'({sum(len(s) for s in groups.values())} batched sources in {len(groups)} targets)')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
