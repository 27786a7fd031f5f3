# The parts of compile-alone.py: the batched sources and their compile lines, the parser that
# parses a file alone, the headers a target's files share, and the passes kept between clones.
import collections
import gzip
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import threading
import time
from dataclasses import dataclass

INCLUDE = re.compile(r'^#include "([^"]+)"$', re.M)
# An #include line of a source or header: the spelling and the name.
DIRECTIVE = re.compile(r'^\s*#\s*(include|if|ifdef|ifndef|endif|define)\b\s*(([<"])([^>"]+)[>"]|\w+)?')
# System headers that are not meant to be included on their own: the parser's shared part takes
# only public ones (Qt's, the standard library's and the C library's top-level headers).
INTERNAL = re.compile(r'/(bits|ext|debug|internal|private|detail|impl|pstl|tr1|tr2|decimal|'
                      r'backward|sys|asm|linux|gnu|x86_64-linux-gnu/c\+\+|gcc)/|_(impl|p)\.h$')
# At most this many groups of files a target, each with headers of its own precompiled; a group's
# headers are those at least this part of the target's files left reach, whichever saves most.
SHARED_GROUPS = 6
SHARED_PART = (1.0, 0.9, 0.75, 0.5, 0.33)
# How many times a target's shared header is made again without the header it failed on.
SHARED_RETRIES = 4
# Flags that only change the code or the warnings, never what a parse sees: the parser leaves them
# out (clang does not know some of GCC's warnings, and a warning is the build's to report).
CODE_ONLY = re.compile(r'^(-W.*|-g.*|-f(no-)?sanitize.*|-fno-omit-frame-pointer|-O.*)$')
# Below this many files to parse, a target's shared header costs more than it saves.
SHARED_MIN_FILES = 3
# Part of every pass's key: a pass of a check that proved less than this one is not taken.
KEY_VERSION = 'alone check 2: headers alone, shared headers only ahead of a file\'s own code'
# A line of a file that may stand before its last #include without changing what the headers it
# includes see: the includes themselves and #pragma once (an include guard comes off first).
HEAD_LINE = re.compile(r'^#\s*(include\b|pragma\s+once\s*$)')
GUARD = re.compile(r'^#\s*(ifndef|define)\s+(\w+)\s*$')
# glibc's malloc asks the kernel for transparent huge pages when this tunable is set (glibc 2.35
# and later; an older one ignores it). A parse otherwise faults its heap in 4 KB at a time, some
# 26,000 page faults a parse: on huge pages one takes about a quarter less CPU time (1.32 against
# 1.75 s for src/model/KouteiNumberIndex.cpp, where the kernel gives huge pages only on request).
HUGE_PAGES = 'glibc.malloc.hugetlb=1'


def with_huge_pages(environment):
    """The environment with glibc's malloc on huge pages, added to the tunables already set."""
    tunables = environment.get('GLIBC_TUNABLES', '')
    if 'glibc.malloc.hugetlb=' in tunables:
        return dict(environment)
    return dict(environment, GLIBC_TUNABLES=f'{tunables}:{HUGE_PAGES}' if tunables else HUGE_PAGES)


@dataclass
class Source:
    path: str
    directory: str
    flags: list  # the batch's compile line without the output, the -c and the batch itself
    target: str  # the folder of the batch's object files: one set of flags a target
    # First in its batch, and the batch's object built since any file it reads last changed: the
    # build compiled it alone already, nothing of the batch coming before it.
    built: bool = False
    # A header of the project, parsed as the first and only include of a file of its own.
    header: bool = False


def batched_sources(build):
    """Every source of a unity batch, by absolute path, with its batch's compile line."""
    with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as f:
        entries = json.load(f)
    reads = ninja_deps(build)
    sources = {}
    for entry in entries:
        batch = entry['file']
        if '.unity' + os.sep not in batch:
            continue
        args = shlex.split(entry['command']) if 'command' in entry else list(entry['arguments'])
        flags = []
        skip = False
        output = ''
        for arg in args:
            if skip:
                skip = False
                output = arg
            elif arg == '-o':
                skip = True
            elif arg == '-c' or arg == batch:
                continue
            else:
                flags.append(arg)
        target = os.path.dirname(os.path.dirname(os.path.join(entry['directory'], output)))
        with open(batch, encoding='utf-8') as f:
            members = INCLUDE.findall(f.read())
        # A header the compile line puts in front of every file (a precompiled one) means that
        # no file of the batch is compiled alone.
        alone = '-include' not in flags
        for n, member in enumerate(members):
            source = os.path.normpath(os.path.join(os.path.dirname(batch), member))
            sources[source] = Source(source, entry['directory'], flags, target,
                                     n == 0 and alone and built_since(
                                         os.path.join(entry['directory'], output), reads))
    return sources


def source_tree(build):
    """The folder of the sources the build folder was configured from, or None."""
    try:
        with open(os.path.join(build, 'CMakeCache.txt'), encoding='utf-8') as f:
            for line in f:
                if line.startswith('CMAKE_HOME_DIRECTORY:'):
                    return os.path.realpath(line.split('=', 1)[1].strip())
    except OSError:
        pass
    return None


def ninja_deps(build):
    """What ninja's log says each object file read when it was last compiled, by absolute paths:
    object → its inputs, for the records still valid."""
    try:
        done = subprocess.run(['ninja', '-C', build, '-t', 'deps'], capture_output=True, text=True)
    except OSError:
        return {}
    reads = {}
    inputs = None
    for line in done.stdout.splitlines() if done.returncode == 0 else []:
        if line and not line[0].isspace():
            name, _, state = line.partition(': ')
            inputs = [] if state.endswith('(VALID)') else None
            if inputs is not None:
                reads[os.path.normpath(os.path.join(build, name))] = inputs
        elif line.strip() and inputs is not None:
            inputs.append(os.path.normpath(os.path.join(build, line.strip())))
    return reads


def built_since(output, reads):
    """Whether the object file is there, newer than every file it read when it was compiled."""
    output = os.path.normpath(output)
    if output not in reads:
        return False
    try:
        made = os.stat(output).st_mtime_ns
        return all(os.stat(i).st_mtime_ns <= made for i in reads[output])
    except OSError:
        return False


def include_folders(flags, directory):
    """The -iquote folders and then the -I and -isystem folders of a compile line, each in the
    order a search takes them."""
    quote, angle, system = [], [], []
    options = (('-iquote', quote), ('-isystem', system), ('-I', angle))
    it = iter(flags)
    for arg in it:
        for option, into in options:
            if arg == option:
                into.append(os.path.normpath(os.path.join(directory, next(it, ''))))
                break
            if arg.startswith(option):
                into.append(os.path.normpath(os.path.join(directory, arg[len(option):])))
                break
    return quote, angle + system


class Parser:
    """The compiler that parses a file alone: clang when installed, reading a target's shared
    headers precompiled; else the build's own compiler, each file whole."""

    def __init__(self, name, program, identity, shared):
        self.name = name
        self.program = program
        self.identity = identity
        self.shared = shared

    @staticmethod
    def find(root, build):
        wanted = os.environ.get('TEMBRA_ALONE_PARSER', '')
        candidates = [wanted] if wanted else \
            [f'clang++-{v}' for v in range(21, 15, -1)] + ['clang++']
        for name in candidates:
            program = shutil.which(name)
            if not program:
                continue
            done = subprocess.run([program, '--version'], capture_output=True, text=True)
            version = re.search(r'clang version (\d+)', done.stdout)
            # Older clangs reject some of the C++20 that GCC 12 takes.
            if done.returncode == 0 and version and int(version.group(1)) >= 16:
                return Parser(name, program, done.stdout, True).searching()
        program = None
        with open(os.path.join(build, 'CMakeCache.txt'), encoding='utf-8') as f:
            for line in f:
                if line.startswith('CMAKE_CXX_COMPILER:'):
                    program = line.split('=', 1)[1].strip()
        done = subprocess.run([program, '--version'], capture_output=True, text=True)
        return Parser(os.path.basename(program), program, done.stdout, False).searching()

    def searching(self):
        """The parser, its identity naming the folders it searches: which standard library and
        which of its own headers it reads is part of every pass it makes."""
        self.system = self.system_folders()
        self.identity = '\n'.join([self.identity, KEY_VERSION] + self.system)
        return self

    def system_folders(self):
        """The folders the parser searches after those of the compile line."""
        done = subprocess.run([self.program, '-x', 'c++', '-std=c++20', '-E', '-v', '-'],
                              input='', capture_output=True, text=True)
        text = done.stderr
        start = text.find('#include <...> search starts here:')
        end = text.find('End of search list.')
        if start < 0 or end < start:
            return []
        return [os.path.normpath(line.strip()) for line in text[start:end].splitlines()[1:]
                if line.strip()]

    def line(self, flags):
        """The compile line's flags as this parser takes them."""
        if not self.shared:
            return list(flags[1:])
        return [f for f in flags[1:] if not CODE_ONLY.match(f)]

    def parse(self, source, prefix, work):
        """Parses the file alone: (passed, what the compiler said, the headers it read)."""
        deps = os.path.join(work, hashlib.sha1(source.path.encode()).hexdigest() + '.d')
        line = [self.program] + self.line(source.flags) + ['-fsyntax-only', '-MD', '-MF', deps]
        # A header is parsed as the one file it would be at the head of a file of its own.
        tail = ['-x', 'c++', source.path] if source.header else [source.path]
        if prefix:
            done = subprocess.run(line + ['-include-pch', prefix.pch] + tail,
                                  cwd=source.directory, capture_output=True, text=True)
            if done.returncode == 0:
                # The shared header's own files are this run's; the headers it read stand for them.
                own = {h for h in read_deps(deps) if not h.startswith(work + os.sep)}
                return True, '', own | prefix.headers
        # A failure on top of the shared header is told only when the file fails without it too,
        # so the shared header can only ever save time.
        done = subprocess.run(line + tail, cwd=source.directory, capture_output=True, text=True)
        if done.returncode != 0:
            return False, done.stdout + done.stderr, set()
        return True, '', read_deps(deps)


def read_deps(path):
    """The files a make-style dependency file names after its target."""
    try:
        with open(path, encoding='utf-8') as f:
            text = f.read().replace('\\\n', ' ')
    except OSError:
        return set()
    _, _, names = text.partition(': ')
    return {os.path.normpath(n.replace('\\ ', ' ')) for n in re.split(r'(?<!\\)\s+', names) if n}


class IncludeScan:
    """Which headers each file of a target reaches through its own #include lines, read without
    the preprocessor. Only lines outside every #if are followed, and a header of the build folder
    (a generated one) is not followed: what is missed only makes the shared part smaller."""

    def __init__(self, root, build, system):
        self.root = root
        self.build = build
        self.system = tuple(system)
        self.lines = {}
        self.found = {}
        self.heads = {}

    def directives(self, path):
        """The #include lines of a file outside every #if but its include guard."""
        if path not in self.lines:
            found = []
            try:
                with open(path, encoding='utf-8', errors='replace') as f:
                    lines = [m for m in map(DIRECTIVE.match, f) if m]
            except OSError:
                lines = []
            depth = 0
            guard = len(lines) > 1 and lines[0].group(1) == 'ifndef' and \
                lines[1].group(1) == 'define' and lines[0].group(2) == lines[1].group(2)
            for i, m in enumerate(lines):
                kind = m.group(1)
                if kind in ('if', 'ifdef', 'ifndef'):
                    depth += 0 if i == 0 and guard else 1
                elif kind == 'endif':
                    depth -= 1
                elif kind == 'include' and depth <= 0 and m.group(3):
                    found.append((m.group(3), m.group(4)))
            self.lines[path] = found
        return self.lines[path]

    def children(self, path, quote, search):
        """The files an #include line of the file names, found as the compiler finds them."""
        key = (path, quote, search)
        if key not in self.found:
            found = []
            for kind, name in self.directives(path):
                folders = ((os.path.dirname(path),) + quote if kind == '"' else ()) + search
                hit = next((os.path.join(d, name) for d in folders
                            if os.path.isfile(os.path.join(d, name))), None)
                # A generated header (the build's) is left out: it may differ between runs.
                if hit and not hit.startswith(self.build + os.sep):
                    found.append(os.path.normpath(hit))
            self.found[key] = found
        return self.found[key]

    def plain(self, path):
        """Whether nothing but #include lines (and #pragma once or an include guard) stands
        before the file's last #include: then headers read ahead of the file, that it reaches
        through its own includes anyway, are in place before any code of the file, as alone."""
        if path not in self.heads:
            try:
                with open(path, encoding='utf-8', errors='replace') as f:
                    text = f.read()
            except OSError:
                text = 'unreadable'
            text = re.sub(r'/\*.*?\*/', ' ', re.sub(r'\\\n', ' ', text), flags=re.S)
            lines = [line for line in (re.sub(r'//.*', '', line).strip()
                                       for line in text.splitlines()) if line]
            guard = [GUARD.match(line) for line in lines[:2]]
            if len(guard) == 2 and all(guard) and guard[0].group(1) == 'ifndef' and \
                    guard[1].group(1) == 'define' and guard[0].group(2) == guard[1].group(2):
                lines = lines[2:]
            last = max((i for i, line in enumerate(lines) if re.match(r'#\s*include\b', line)),
                       default=-1)
            self.heads[path] = all(HEAD_LINE.match(line) for line in lines[:last])
        return self.heads[path]

    def reach(self, source):
        """The headers the source reaches, in the order a compile first enters them."""
        quote, search = include_folders(source.flags, source.directory)
        quote, search = tuple(quote), tuple(search) + self.system
        order = []
        seen = {source.path}
        stack = [iter(self.children(source.path, quote, search))]
        while stack:
            path = next(stack[-1], None)
            if path is None:
                stack.pop()
            elif path not in seen:
                seen.add(path)
                order.append(path)
                stack.append(iter(self.children(path, quote, search)))
        return order

    def shareable(self, path):
        """Whether a header may be included on its own at the head of a file."""
        return path.startswith(self.root + os.sep) or not INTERNAL.search(path)


@dataclass
class Prefix:
    pch: str
    headers: set


def shared_groups(reached, weight):
    """Groups of files that share many headers, each with the headers all its files reach: one
    file that reaches little must not leave the rest of its target with nothing shared."""
    remaining = list(range(len(reached)))
    groups = []
    while len(remaining) >= SHARED_MIN_FILES and len(groups) < SHARED_GROUPS:
        count = collections.Counter(h for i in remaining for h in reached[i])
        best = None
        for share in SHARED_PART:
            core = {h for h, c in count.items() if c >= share * len(remaining)}
            members = [i for i in remaining if core <= reached[i]]
            if not core or len(members) < SHARED_MIN_FILES:
                continue
            gain = (len(members) - 1) * sum(weight(h) for h in core)
            if best is None or gain > best[0]:
                best = (gain, core, members)
        if best is None:
            break
        groups.append((best[1], best[2]))
        remaining = [i for i in remaining if i not in best[2]]
    return groups


def project_headers(root, build, scan, sources):
    """Every header of the project that a batched source reaches, to be parsed alone: each with
    the compile line of a source of its own folder where there is one (the library or test
    binary it belongs to), else of the first source that reaches it. Path → Source."""
    reached = collections.defaultdict(list)
    for source in sources.values():
        for path in scan.reach(source):
            if path.startswith(root + os.sep) and not path.startswith(build + os.sep) and \
                    path.endswith(('.h', '.hpp')):
                reached[path].append(source)
    headers = {}
    for path, by in reached.items():
        own = [s for s in by if os.path.dirname(s.path) == os.path.dirname(path)]
        line = min(own or by, key=lambda s: (len(s.flags), s.path))
        headers[path] = Source(path, line.directory, line.flags, line.target, header=True)
    return headers


def shared_prefixes(root, build, parser, todo, work, pool, scan):
    """For each file to parse that shares many headers with others of its target, those headers
    precompiled once: the file's path → Prefix. A file only gets headers it reaches through its
    own includes, and only when nothing but includes stands before its last one: then the shared
    headers, read first, are all in place before any code of the file, as when it is alone, and
    a header it includes too early for what it needs is parsed alone itself (project_headers)."""
    if not parser.shared:
        return {}
    # Files of one target whose batches have compile lines of their own (definitions of their
    # own) share headers only with each other; the headers it owns take its files' lines.
    by_line = {}
    for source in todo.values():
        if scan.plain(source.path):
            by_line.setdefault((source.target, tuple(source.flags)),
                               ([], []))[source.header].append(source)
    sizes = {}

    def weight(path):
        if path not in sizes:
            sizes[path] = os.path.getsize(path) if os.path.isfile(path) else 0
        return sizes[path]

    jobs = []
    # The groups of a target are numbered across its compile lines: each names a header of its own.
    groups = collections.Counter()

    def add(target, files, order, core, members):
        groups[target] += 1
        jobs.append((f'{target}#{groups[target] - 1}', files[members[0]],
                     [h for h in order[members[0]] if h in core and scan.shareable(h)],
                     [files[i].path for i in members]))
        return jobs[-1]

    for (target, _), (sources, headers) in by_line.items():
        made = []
        if len(sources) >= SHARED_MIN_FILES:
            order = [scan.reach(s) for s in sources]
            for core, members in shared_groups([set(o) for o in order], weight):
                made.append((core, add(target, sources, order, core, members)))
        # A header that reaches every header of a group of the sources is parsed on those too
        # (the most of them it can have); the others form groups of their own.
        left = []
        for header in headers:
            reached = set(scan.reach(header))
            fits = [(sum(weight(h) for h in core), job) for core, job in made if core <= reached]
            if fits:
                max(fits, key=lambda fit: fit[0])[1][3].append(header.path)
            else:
                left.append(header)
        if len(left) >= SHARED_MIN_FILES:
            order = [scan.reach(h) for h in left]
            for core, members in shared_groups([set(o) for o in order], weight):
                add(target, left, order, core, members)

    def make(job):
        target, source, headers, members = job
        name = hashlib.sha1(target.encode()).hexdigest()
        text = os.path.join(work, name + '.h')
        pch = os.path.join(work, name + '.pch')
        deps = os.path.join(work, name + '.pch.d')
        # The templates the headers themselves use are instantiated once here: left to each file
        # that reads the header, they took about a second of every parse on top of the larger
        # targets' shared headers (an empty file on shell_tests' took 1.1 s, and 0.14 s so). A
        # file's own uses are still instantiated at the end of the file, as alone.
        line = [parser.program] + parser.line(source.flags) + \
            ['-fpch-instantiate-templates', '-x', 'c++-header', text, '-o', pch, '-MD', '-MF', deps]
        # A system header that cannot stand at the head of a file on its own (one that wants
        # another before it) is left out and the rest made again.
        for _ in range(SHARED_RETRIES + 1):
            with open(text, 'w', encoding='utf-8') as f:
                f.write('// The headers every file of one target reaches through its own includes.\n')
                f.writelines(f'#include "{h}"\n' for h in headers)
            done = subprocess.run(line, cwd=source.directory, capture_output=True, text=True)
            if done.returncode == 0:
                return members, Prefix(pch, read_deps(deps) - {text})
            at = re.search(re.escape(text) + r':(\d+):', done.stderr)
            if not at or not 2 <= int(at.group(1)) <= len(headers) + 1:
                break
            headers = headers[:int(at.group(1)) - 2] + headers[int(at.group(1)) - 1:]
        print(f'{os.path.relpath(target, build)}: the shared headers do not precompile; '
              'its files are parsed whole')
        return members, None

    return {path: p for members, p in pool.map(make, jobs) if p for path in members}


class PassCache:
    """Passes kept between runs and clones: a file passed with this parser (and the folders it
    searches) and compile line while it and every header it read had these contents, and while
    the same files stood where the parse could have found another of those headers first. Paths
    under the source tree are kept relative to it, so another clone of the same commit finds
    them."""

    def __init__(self, folder, root, parser):
        self.folder = folder
        self.root = root
        self.parser = parser
        self.hashes = {}
        self.seen = {}
        self.places_of = {}
        self.orders = {}
        self.index = None
        self.lock = threading.Lock()

    @staticmethod
    def open(root, parser):
        folder = os.environ.get('TEMBRA_ALONE_CACHE') or os.path.join(
            os.environ.get('XDG_CACHE_HOME') or os.path.join(os.path.expanduser('~'), '.cache'),
            'tembra', 'compile-alone')
        try:
            os.makedirs(folder, exist_ok=True)
        except OSError:
            return None
        return PassCache(folder, root, parser)

    def relative(self, path):
        return '@/' + os.path.relpath(path, self.root) if path.startswith(self.root + os.sep) \
            else path

    def absolute(self, name):
        return os.path.join(self.root, name[2:]) if name.startswith('@/') else name

    def digest(self, path):
        with self.lock:
            if path in self.hashes:
                return self.hashes[path]
        try:
            with open(path, 'rb') as f:
                value = hashlib.sha256(f.read()).hexdigest()
        except OSError:
            value = None
        with self.lock:
            self.hashes[path] = value
        return value

    def key(self, path, source):
        """The name of the file's entry: the parser, the compile line and the file's contents."""
        # The tree's own folder, wherever it stands in a flag (-I/…/src), counts as the same
        # in every clone.
        line = [a.replace(self.root + os.sep, '@/') for a in self.parser.line(source.flags)]
        text = '\0'.join([self.parser.identity, 'header' if source.header else 'source',
                          self.relative(source.directory), self.relative(path),
                          self.digest(path) or ''] + line)
        return hashlib.sha256(text.encode()).hexdigest()

    def entry(self, key):
        return os.path.join(self.folder, key[:2], key + '.json.gz')

    def passed(self, key, source):
        try:
            with gzip.open(self.entry(key), 'rt', encoding='utf-8') as f:
                kept = json.load(f)
            headers, first = kept['headers'], kept['first']
        except (OSError, ValueError, KeyError, TypeError):
            return False
        read = [self.absolute(n) for n in headers]
        if not all(self.digest(p) == h for p, h in zip(read, headers.values())):
            return False
        if self.found_first(source, read) != first:
            return False
        os.utime(self.entry(key))
        return True

    def found_first(self, source, read):
        """The files that stand where the parse looks for a header it read before the place it
        found it: in a folder searched earlier (a project file named like a standard header
        under -I src, say), or beside a file of the project that includes it. Kept with a pass:
        a file added or removed there since means the parse may read another file now. (A name
        only asked after with __has_include, and never read, is not followed.)"""
        quote, search = include_folders(source.flags, source.directory)
        order = tuple(quote + search + self.parser.system)
        with self.lock:
            order = (order, self.orders.setdefault(order, len(self.orders)))
        near = {os.path.dirname(p) for p in list(read) + [source.path]
                if p.startswith(self.root + os.sep)}
        found = set()
        for path in read:
            for name, earlier in self.places(path, order):
                found.update(earlier)
                found.update(os.path.join(d, name) for d in self.holding(name) & near)
        found.discard(source.path)
        found.difference_update(read)
        return sorted(self.relative(p) for p in found)

    def places(self, path, numbered):
        """Each name the header has under a folder of the search (its path from that folder)
        with the files of that name in the folders searched before it. numbered: the folders
        searched, in order, and their number in this run."""
        order, number = numbered
        with self.lock:
            if (path, number) in self.places_of:
                return self.places_of[(path, number)]
        places = []
        for i, folder in enumerate(order):
            if path.startswith(folder + os.sep):
                name = os.path.relpath(path, folder)
                places.append((name, [os.path.join(f, name) for f in order[:i]
                                      if self.stands(f, name)]))
        with self.lock:
            self.places_of[(path, number)] = places
        return places

    def stands(self, folder, name):
        """Whether the folder holds a file of that name (a path from it)."""
        if folder.startswith(self.root + os.sep) and any(
                folder == t or folder.startswith(t + os.sep) for t in self.trees()):
            return folder in self.holding(name)
        return self.exists(os.path.join(folder, name))

    def trees(self):
        return (os.path.join(self.root, 'src'), os.path.join(self.root, 'tests'))

    def holding(self, name):
        """The folders of the project's sources that hold a file of that name (a path from
        them): each file under src/ and tests/ by its path from every folder above it."""
        with self.lock:
            if self.index is None:
                index = collections.defaultdict(set)
                for tree in self.trees():
                    for folder, _, files in os.walk(tree):
                        for file in files:
                            path = os.path.join(folder, file)
                            above = folder
                            while True:
                                index[os.path.relpath(path, above)].add(above)
                                if above == tree:
                                    break
                                above = os.path.dirname(above)
                self.index = index
            return self.index.get(name, set())

    def exists(self, path):
        with self.lock:
            if path in self.seen:
                return self.seen[path]
        value = os.path.isfile(path)
        with self.lock:
            self.seen[path] = value
        return value

    def keep(self, key, path, source, headers):
        """Keeps the file's pass under the key it was looked up by."""
        read = sorted(h for h in headers if h != path)
        kept = {'headers': {self.relative(h): self.digest(h) for h in read},
                'first': self.found_first(source, read)}
        if None in kept['headers'].values():
            return
        target = self.entry(key)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        part = f'{target}.{os.getpid()}.{threading.get_ident()}'
        with gzip.open(part, 'wt', encoding='utf-8') as f:
            json.dump(kept, f)
        os.replace(part, target)


def prune(folder, days=30):
    """Drops the entries no run has read for a month."""
    limit = time.time() - days * 86400
    for dirpath, _, names in os.walk(folder):
        for n in names:
            p = os.path.join(dirpath, n)
            if os.path.getmtime(p) < limit:
                os.remove(p)
