#!/usr/bin/env python3
# Names that two sources of one target both define for themselves. The build compiles a target's
# sources sixteen to a file (cmake/BuildSpeed.cmake): two files that each define a helper of the
# same name (in an anonymous namespace, static, a constant, a class of their own, a macro) build
# while they stand in different batches and break the build the day a new file shifts them into
# one, in files nobody touched. Where they do not break it, one file's helper may silently take
# the other's calls. So no two sources of a target may define one such name, and no source may
# define one that a header of the project declares for another source of its target (the batch
# puts that header before it): the same name in the same namespace or in one inside the other.
#
#   scripts/local_names.py BUILD_DIR
#
# BUILD_DIR is a configured tree (its compile_commands.json and unity batches; nothing need be
# built). Reads each batched source, and each header of the project they include, without the
# preprocessor: in a source the declarations at namespace scope that only the file itself sees or
# defines (anything in an anonymous namespace; a static function or variable; a constant; a
# class, an inline function or a template defined in the file; a type alias or a
# using-declaration; a macro the file leaves defined), in a header every name it declares at
# namespace scope. Names both files of each collision and exits 1.
import collections
import json
import os
import re
import shlex
import sys
from dataclasses import dataclass, replace

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# No compiled copy of the parts beside the scripts: the tree stays as the clone left it.
sys.dont_write_bytecode = True
import alone_check  # noqa: E402

# A type alias, a using-declaration or a macro may be given again as it was: only a different
# meaning collides.
RESTATABLE = ('alias', 'using', 'macro')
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
# A function-like macro's use at namespace scope (TEST, Q_DECLARE_METATYPE): two capitals or more.
MACRO_CASE = re.compile(r'^[A-Z][A-Z0-9_]+$')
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
    kind: str  # function, variable, type, alias, using, enumerator, macro
    line: int
    meaning: str = ''  # what an alias, a using-declaration or a macro stands for
    scope: tuple = ()  # the named namespaces it stands in, outermost first
    internal: bool = False  # in an anonymous namespace or static: no other file's at all
    # A definition, not only a declaration: a class's body, a function's, a variable not extern.
    defines: bool = True
    params: str = ''  # a function's parameters as written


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


CLOSING = {'(': ')', '[': ']', '{': '}', '<': '>'}


def skip_group(toks, i):
    """The index after the group that opens at toks[i]: parentheses, brackets, braces or a
    template argument list. In the last, parentheses and brackets are skipped whole: a '>' in
    them (N = (1 > 2)) closes nothing."""
    opening = toks[i][0]
    closing = CLOSING[opening]
    depth = 0
    while i < len(toks):
        t = toks[i][0]
        if opening == '<' and t in ('(', '['):
            i = skip_group(toks, i)
            continue
        if t == opening:
            depth += 1
        elif t == closing:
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
            i = skip_group(stmt, i)
        elif t in ('alignas', '__attribute__') and i + 1 < len(stmt) and stmt[i + 1][0] == '(':
            i = skip_group(stmt, i + 1)
        elif t == 'template' and i + 1 < len(stmt) and stmt[i + 1][0] == '<':
            template = True
            i = skip_group(stmt, i + 1)
        else:
            break
    return stmt[i:], template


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
            i = skip_group(stmt, i)
            continue
        if t in ('(', '=', '{', '['):
            return i
        i += 1
    return i


def is_word(t):
    return bool(re.match(r'^[A-Za-z_]\w*$', t))


def declared(stmt, anonymous, body, everything=False):
    """The names a declaration at namespace scope defines for its file alone (everything: every
    name it declares, as a header's are). body: the kind of body that ended it (None at a ';',
    'function' or 'class' at a '{')."""
    stmt, template = strip_prefix(stmt)
    if not stmt:
        return []
    first = stmt[0][0]
    if first == 'using':
        if len(stmt) > 2 and is_word(stmt[1][0]) and stmt[2][0] == '=':
            return [Name(stmt[1][0], 'alias', stmt[1][1], ' '.join(t for t, _ in stmt[3:]),
                         internal=anonymous)]
        words = [t for t, _ in stmt[1:] if t != 'typename']
        if words[:1] == ['namespace']:
            # A using-directive names nothing of its own, but in a batch it shows the names of
            # that namespace to every file after it (main() follows it).
            return [Name(''.join(words[1:]).lstrip(':'), 'directive', stmt[0][1],
                         internal=True)] if not everything and not anonymous else []
        if len(words) < 3 or words[-2] != '::' or not is_word(words[-1]):
            return []
        # A using-declaration brings the name into this namespace, as a declaration of it does;
        # a source's is its own.
        return [Name(words[-1], 'using', stmt[-1][1], ''.join(words).lstrip(':'),
                     internal=anonymous or not everything)]
    if first == 'typedef':
        words = [(t, n) for t, n in stmt if is_word(t) and t not in KEYWORDS]
        return [Name(words[-1][0], 'alias', words[-1][1], ' '.join(t for t, _ in stmt[1:]),
                     internal=anonymous)] if words else []
    if first == 'namespace':  # an alias of a namespace
        return [Name(stmt[1][0], 'alias', stmt[1][1], ' '.join(t for t, _ in stmt[3:]),
                     internal=anonymous)] if len(stmt) > 3 and stmt[2][0] == '=' else []
    if first in ('static_assert', 'friend') or (first == 'template' and not template) or \
            (first == 'extern' and not everything):
        return []
    specifiers = set()
    i = 0
    while i < len(stmt) and stmt[i][0] in SPECIFIERS:
        specifiers.add(stmt[i][0])
        i += 1
    rest = stmt[i:]
    internal = anonymous or 'static' in specifiers
    if rest and rest[0][0] in CLASS_KEYS:
        if body != 'class' and not (everything and body is None and len(rest) == 2):
            return []  # a declaration only (in a header: named), or a variable of a class type
        j = 1
        while j < len(rest) and (rest[j][0] in ('class', 'struct') or rest[j][0] == '['):
            j = skip_group(rest, j) if rest[j][0] == '[' else j + 1
        if j >= len(rest) or not is_word(rest[j][0]) or rest[j][0] in ('final',):
            return []  # unnamed: its enumerators are counted with the body
        if j + 1 < len(rest) and rest[j + 1][0] in ('<', '::'):
            return []  # a specialisation or a class of another scope
        return [Name(rest[j][0], 'type', rest[j][1], internal=internal,
                     defines=body == 'class')]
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
        params = ' '.join(t for t, _ in rest[at:skip_group(rest, at)])
        function = Name(name, 'function', line, params if name in CUSTOMISATION else '',
                        internal=internal, defines=body == 'function', params=params)
    if internal or everything:
        return [function if is_function else
                Name(name, 'variable', line, internal=internal,
                     defines='extern' not in specifiers)]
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


def enumerators(toks, i, end, internal):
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
            found.append(Name(t, 'enumerator', n, internal=internal))
            expect = False
    return found


def local_names(text, everything=False):
    """The names the file defines for itself at namespace scope (everything: every name it
    declares there, as a header's are), in their order, each with the namespaces it stands in."""
    toks, macros = tokens(text)
    found = []
    scopes = []  # (kind, names): 'named', 'anonymous' or 'linkage' for each scope open
    stmt = []

    def add(names):
        path = tuple(n for kind, parts in scopes if kind == 'named' for n in parts)
        found.extend(replace(n, scope=path) for n in names)

    defined = False  # the statement has already defined its name (a class with a body)

    def anonymous():
        return any(kind == 'anonymous' for kind, _ in scopes)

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
                add(declared(stmt, anonymous(), None, everything))
            stmt, defined = [], False
            i += 1
            continue
        if t != '{':
            # A macro used without a semicolon (Q_DECLARE_METATYPE(x)) ends before the next
            # declaration starts.
            if len(stmt) >= 3 and MACRO_CASE.match(stmt[0][0]) and stmt[1][0] == '(' and \
                    stmt[-1][0] == ')' and skip_group(stmt, 1) == len(stmt) and \
                    is_word(t):
                stmt = []
            stmt.append(toks[i])
            i += 1
            continue
        words = [w for w, _ in stmt]
        if words[:1] == ['namespace'] or words[:2] == ['inline', 'namespace']:
            named = [w for w in words if is_word(w) and w not in ('inline', 'namespace')]
            scopes.append(('named' if named else 'anonymous', named))
            stmt, defined = [], False
            i += 1
            continue
        if words[:1] == ['extern'] and len(words) == 2:
            scopes.append(('linkage', []))
            stmt, defined = [], False
            i += 1
            continue
        end = skip_group(toks, i)
        bare, _ = strip_prefix(stmt)
        head = [w for w, _ in bare if w not in SPECIFIERS]
        at = declarator(bare)
        if '=' in head or defined:
            pass  # an initializer, or a variable after a class's body
        elif head[:1] and head[0] in CLASS_KEYS and not any(w == '(' for w in head):
            add(declared(stmt, anonymous(), 'class', everything))
            scoped = len(head) > 1 and head[1] in ('class', 'struct')
            if head[0] == 'enum' and not scoped:
                add(enumerators(toks, i, end, anonymous()))
            defined = True
        elif at < len(bare) and bare[at][0] == '(':
            add(declared(stmt, anonymous(), 'function', everything))
            stmt, defined = [], False
            i = end
            continue
        # A brace initializer or the body of a class: the statement goes on to its ';'.
        stmt = stmt + [('{', line)]
        i = end
    return found + macros


def within(inner, outer):
    """Whether the first name's namespace is the second's or one inside it: there the first
    hides the second from code that means the second."""
    return inner.scope[:len(outer.scope)] == outer.scope


def scopes_meet(a, b):
    """Whether the two names stand where code meaning the one may get the other: a file's own
    name (internal) in the other's namespace or one inside it, two names of files' own or of
    everybody's in the same one. Macros meet macros, wherever they stand."""
    if 'macro' in (a.kind, b.kind):
        return a.kind == b.kind
    if a.internal != b.internal:
        return within(a, b) if a.internal else within(b, a)
    return a.scope == b.scope


def entity(n):
    """The qualified name a declaration names: a using-declaration's as written (it may leave off
    the outer namespaces), any other's with the namespaces it stands in."""
    return n.meaning if n.kind == 'using' else '::'.join(n.scope + (n.name,))


def same(a, b):
    """Whether the two qualified names may be one, the one written from inside a namespace."""
    return a == b or a.endswith('::' + b) or b.endswith('::' + a)


def meet(a, b, sources=False):
    """Whether two declarations of one name collide once both stand in one file. sources: both
    are two sources' own: either file may have code in the other's namespace, or a
    using-directive may show one name where the other stands, so they collide in one namespace
    or in a namespace and one inside it (the global one included); only side by side do they
    stand apart."""
    if sources and 'macro' not in (a.kind, b.kind):
        if not (within(a, b) or within(b, a)):
            return False
    elif not scopes_meet(a, b):
        return False
    if a.kind == b.kind and a.kind in RESTATABLE and a.meaning == b.meaning:
        return False
    # A using-declaration of what the other declares, or of what another one names too.
    if 'using' in (a.kind, b.kind) and same(entity(a), entity(b)):
        return False
    # Two names of a type (an alias, a using-declaration) may name the same one; only the
    # compiler can tell.
    if {a.kind, b.kind} <= {'alias', 'using'} and 'using' in (a.kind, b.kind):
        return False
    # Each type's own printer (or hash) may stand beside another's.
    return not (a.kind == b.kind == 'function' and a.name in CUSTOMISATION and
                a.meaning != b.meaning)


def collisions(files):
    """Pairs of files that define one name: [(name, (file, Name), (file, Name))]."""
    by_name = collections.defaultdict(list)
    for path, names in files.items():
        seen = set()
        for n in names:
            if n.kind != 'directive' and (n.name, n.meaning, n.scope) not in seen:
                seen.add((n.name, n.meaning, n.scope))
                by_name[n.name].append((path, n))
    pairs = []
    for name, where in sorted(by_name.items()):
        for a in range(len(where)):
            for b in range(a + 1, len(where)):
                (fa, na), (fb, nb) = where[a], where[b]
                # Overloads of one file are the file's own affair.
                if fa != fb and meet(na, nb, sources=True):
                    pairs.append((name, where[a], where[b]))
    return pairs


def readers_of(reach):
    """Header → the sources that include it, in order. reach: source → the headers it
    includes."""
    readers = collections.defaultdict(list)
    for source in sorted(reach):
        for header in reach[source]:
            readers[header].append(source)
    return readers


def declared_elsewhere(files, headers, reach):
    """Names a source defines for itself that a header declares which another source of its
    target includes (a batch puts that header before the source): [(name, (file, Name),
    (header, Name), the other source)]. files: source → its names; headers: header → the names
    it declares; reach: source → the headers it includes, its own and theirs."""
    readers = readers_of(reach)
    declaring = collections.defaultdict(list)
    for header in sorted(readers):
        for n in headers.get(header, ()):
            declaring[n.name].append((header, n))
    found = []
    for source, names in files.items():
        for n in names:
            if n.kind == 'directive':
                continue
            for header, m in declaring.get(n.name, ()):
                other = next((r for r in readers[header] if r != source), None)
                if other is None or not meet(n, m):
                    continue
                # The source's own definition of what the header declares (a class, a function,
                # a constant of that namespace) is no second one.
                if not n.internal and n.scope == m.scope and n.kind == m.kind and \
                        not m.internal:
                    continue
                found.append((n.name, (source, n), (header, m), other))
    return found


def declared_twice(headers, reach):
    """Names two headers declare differently that a batch may put together though no source
    includes both: [(name, (header, Name), (header, Name), a source of each)]. headers: header
    → the names it declares; reach: source → the headers it includes."""
    readers = readers_of(reach)
    together = {frozenset((a, b)) for r in reach.values() for a in r for b in r}
    by_name = collections.defaultdict(list)
    for header in sorted(readers):
        for n in headers.get(header, ()):
            by_name[n.name].append((header, n))
    found = []
    for name, where in sorted(by_name.items()):
        for i, (ha, a) in enumerate(where):
            for hb, b in where[i + 1:]:
                # One header's name shown in a namespace by two using-directives is one.
                if origin(ha) == origin(hb) or frozenset((ha, hb)) in together or \
                        a.scope != b.scope or not meet(a, b):
                    continue
                if a.kind == b.kind:
                    # A declaration beside its definition, or overloads of a function.
                    if a.kind in ('type', 'function', 'variable') and \
                            not (a.defines and b.defines):
                        continue
                    if a.kind == 'function' and a.params != b.params:
                        continue
                found.append((name, (ha, a), (hb, b), readers[ha][0], readers[hb][0]))
    return found


THROUGH = ' (through the using-directive at '


def origin(header):
    """The header a name of the headers' list comes from, also where a directive shows it."""
    return header.split(THROUGH)[0]


def shown_by_directives(files, headers, reach):
    """A source's using-directive at namespace scope shows the names of that namespace in its
    own to every file after it in a batch: each such name is added to the headers' names as if
    declared there (by the header, the source taking the place of a file that includes it)."""
    for source, names in files.items():
        for d in (n for n in names if n.kind == 'directive'):
            parts = tuple(p for p in d.name.split('::') if p)
            meant = {d.scope + parts, parts}
            for header in list(reach.get(source, ())):
                shown = [replace(n, scope=d.scope) for n in headers.get(header, ())
                         if n.scope in meant and n.kind != 'macro']
                if shown:
                    key = f'{header}{THROUGH}{source}:{d.line})'
                    headers[key] = shown
                    reach[source] = list(reach[source]) + [key]


def batches(build):
    """Each unity-batched target's sources, with the compile line of their batch: (its folder
    under the build, its name) → {source's absolute path: alone_check.Source}."""
    with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as f:
        entries = json.load(f)
    found = collections.defaultdict(dict)
    for entry in entries:
        batch = entry['file']
        if '.unity' + os.sep not in batch:
            continue
        with open(batch, encoding='utf-8') as f:
            members = re.findall(r'^#include "([^"]+)"$', f.read(), re.M)
        target = os.path.basename(os.path.dirname(batch)).removesuffix('.unity')
        folder = os.path.relpath(os.path.dirname(os.path.dirname(batch)), build)
        args = shlex.split(entry['command']) if 'command' in entry else list(entry['arguments'])
        for member in members:
            path = os.path.normpath(os.path.join(os.path.dirname(batch), member))
            found[(folder, target)][path] = alone_check.Source(path, entry['directory'], args,
                                                               target)
    return found


def targets(build):
    """Each unity-batched target's sources, by absolute path: (folder, name) → sources."""
    return {key: set(sources) for key, sources in batches(build).items()}


def main(argv, root=None):
    if len(argv) != 2:
        print('usage: scripts/local_names.py BUILD_DIR', file=sys.stderr)
        return 2
    build = os.path.abspath(argv[1])
    root = root or alone_check.source_tree(build) or \
        os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    scan = alone_check.IncludeScan(root, build, [])
    read = {}

    def names(path, everything):
        if (path, everything) not in read:
            with open(path, encoding='utf-8', errors='replace') as f:
                read[(path, everything)] = local_names(f.read(), everything)
        return read[(path, everything)]

    found = 0
    groups = batches(build)
    for (_, target), sources in sorted(groups.items()):
        files = {os.path.relpath(p, root): names(p, False) for p in sorted(sources)}
        # The project's own headers each source includes.
        reach = {os.path.relpath(p, root): [os.path.relpath(h, root) for h in scan.reach(s)
                                            if h.startswith(root + os.sep) and
                                            not h.startswith(build + os.sep)]
                 for p, s in sources.items()}
        headers = {h: names(os.path.join(root, h), True) for r in reach.values() for h in r}
        shown_by_directives(files, headers, reach)
        told = collections.defaultdict(set)
        for name, (fa, na), (fb, nb) in collisions(files):
            told[name].update({f'{fa}:{na.line} ({na.kind})', f'{fb}:{nb.line} ({nb.kind})'})
        for name, (f, n), (h, m), other in declared_elsewhere(files, headers, reach):
            told[name].update({f'{f}:{n.line} ({n.kind})',
                               f'{h}:{m.line} ({m.kind}, included by {other})'})
        for name, (ha, a), (hb, b), ra, rb in declared_twice(headers, reach):
            told[name].update({f'{ha}:{a.line} ({a.kind}, included by {ra})',
                               f'{hb}:{b.line} ({b.kind}, included by {rb})'})
        for name, places in sorted(told.items()):
            found += 1
            print(f'{target}: {name} in ' + ', '.join(sorted(places)))
    if found:
        print(f'{found} name' + ('s' if found != 1 else '') + ' that sources of one target define '
              'for themselves, or that their headers declare, meet in one unity batch and break '
              'the build or call the wrong one. Give a source\'s own a name of its own, or share '
              'one definition where they do the same.')
        return 1
    print(f'No source of a target defines for itself a name another file of its target defines '
          f'or declares ({sum(len(s) for s in groups.values())} batched sources in '
          f'{len(groups)} targets)')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
