#!/usr/bin/env python3
# Checks that every source file the unity build compiles in a batch also compiles on its own, as
# written, its first include first: a file that leans on what an earlier file of its batch
# included or declared builds today and breaks when the batch size or the order of the files
# changes. Each file of a batch is parsed alone (no code generated) with its batch's own defines
# and include folders, and so is each header of the project those files reach (with the compile
# line of a file of its own folder): a header that uses what only its includer brought in before
# it passes in every file that includes that first and breaks the next one. Files outside the
# batches are compiled alone by the build itself.
#
#   scripts/compile-alone.py BUILD_DIR [-j N] [--no-cache] [FILE...]
#
# BUILD_DIR is a configured and built tree (the moc files of the Qt libraries must be there); its
# sources are those it was configured from. With FILE arguments only those sources and headers
# are checked. Exits 1 when any of them does not compile alone.
#
# What keeps it cheap (alone_check.py holds the parts):
# - The first file of a batch has nothing of its batch before it: when ninja's log shows the
#   batch's object built since any file it reads changed, the build has compiled it alone, and
#   it is not parsed again.
# - A parse alone spends most of its time on headers that every file of its target includes
#   anyway (the standard library, Qt, GoogleTest, the target's own basic headers). Those are
#   parsed once into a precompiled header for each group of a target's files (and of the headers
#   it owns) that all reach them, the templates they use instantiated there once, and each file
#   is parsed on top of it. A file gets one only when it reaches every header in it through its
#   own includes and nothing but includes stands before its last one: all of them are then in
#   place before its first line of code, as alone, and what a header of its own needs too early
#   is found when that header is parsed alone. Clang does this, its precompiled headers being
#   read lazily; without clang the build's compiler parses each file whole.
# - A pass is kept outside the build folder (TEMBRA_ALONE_CACHE, else the user's cache folder),
#   keyed by the parser and the folders it searches (so the standard library it reads), the
#   file's compile line and the contents of the file and every header it read, and kept only
#   while the same files stand where the parse could have found one of those headers first (a
#   project file named like a standard header, say): a fresh clone on the same machine re-checks
#   only what changed since. A file whose key is not there is parsed; a failure is never kept.
# - The parsers' heaps are on huge pages (alone_check.HUGE_PAGES).
import argparse
import os
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# No compiled copy of the parts beside the scripts: the tree stays as the clone left it.
sys.dont_write_bytecode = True
import alone_check  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('build')
    # As many at once as the build runs (CMAKE_BUILD_PARALLEL_LEVEL), else one a core.
    jobs = os.environ.get('CMAKE_BUILD_PARALLEL_LEVEL', '')
    parser.add_argument('-j', type=int,
                        default=int(jobs) if jobs.isdigit() and int(jobs) > 0 else os.cpu_count() or 1)
    parser.add_argument('--no-cache', action='store_true',
                        help='parse every file, neither reading nor keeping passes')
    parser.add_argument('files', nargs='*')
    options = parser.parse_intermixed_args()
    build = os.path.abspath(options.build)
    root = alone_check.source_tree(build) or \
        os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    # Every parser this run starts inherits it.
    os.environ.update(alone_check.with_huge_pages(os.environ))
    sources = alone_check.batched_sources(build)
    if not sources:
        print(f'{options.build}: no unity batches in compile_commands.json '
              '(TEMBRA_UNITY_BATCH below 2 compiles each file alone already)')
        return 0
    parser_ = alone_check.Parser.find(root, build)
    scan = alone_check.IncludeScan(root, build, parser_.system)
    # Each header of the project alone too: a header that uses what it does not include passes
    # in every file that includes that first, and fails in the next one that does not.
    headers = alone_check.project_headers(root, build, scan, sources)
    if options.files:
        wanted = {os.path.abspath(f) for f in options.files}
        for f in sorted(wanted - set(sources) - set(headers)):
            print(f'{f}: neither in a unity batch of {options.build} nor a header one reaches',
                  file=sys.stderr)
        sources = {s: c for s, c in sources.items() if s in wanted}
        headers = {h: c for h, c in headers.items() if h in wanted}
    checks = dict(sources, **headers)
    cache = None if options.no_cache else alone_check.PassCache.open(root, parser_)
    work = os.path.join(build, 'compile-alone')
    os.makedirs(work, exist_ok=True)

    with ThreadPoolExecutor(max_workers=max(1, options.j)) as pool:
        # Which files passed before with everything they read unchanged.
        keys = dict(zip(checks, pool.map(
            lambda s: cache.key(s, checks[s]) if cache and not checks[s].built else None,
            checks)))
        built = {s for s, c in checks.items() if c.built}
        todo = {s: c for s, c in checks.items()
                if s not in built and not (cache and cache.passed(keys[s], checks[s]))}
        # Shared headers a target, made only for what is to be parsed.
        prefixes = alone_check.shared_prefixes(root, build, parser_, todo, work, pool, scan)
        results = pool.map(lambda s: parser_.parse(todo[s], prefixes.get(s), work),
                           todo)
        failed = []
        for source, (ok, output, read) in zip(todo, results):
            if not ok:
                failed.append(source)
                sys.stdout.write(output)
            elif cache:
                cache.keep(keys[source], source, todo[source], read)
    if cache:
        alone_check.prune(cache.folder)
    for source in sorted(failed):
        kind = 'header' if checks[source].header else 'source'
        print(f'does not compile on its own ({kind}): {os.path.relpath(source, root)}')
    bad = {kind: sum(1 for f in failed if checks[f].header == (kind == 'h')) for kind in 'sh'}
    print(f'{len(sources) - bad["s"]} of {len(sources)} batched sources and '
          f'{len(headers) - bad["h"]} of {len(headers)} headers they reach compile on their own '
          f'({len(built)} first in their batch, compiled alone by the build; {len(todo)} parsed '
          f'now by {parser_.name}; {len(checks) - len(built) - len(todo)} passed before with '
          'the same contents)')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
