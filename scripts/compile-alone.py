#!/usr/bin/env python3
# Checks that every source file the unity build compiles in a batch also compiles on its own: a
# file that leans on what an earlier file of its batch included or declared builds today and
# breaks when the batch size or the order of the files changes. Each file of a batch is parsed
# alone (no code generated) with its batch's own defines and include folders. Files outside the
# batches are compiled alone by the build itself.
#
#   scripts/compile-alone.py BUILD_DIR [-j N] [--no-cache] [FILE...]
#
# BUILD_DIR is a configured and built tree (the moc files of the Qt libraries must be there). With
# FILE arguments only those sources are checked. Exits 1 when any file does not compile alone.
#
# What keeps it cheap (alone_check.py holds the parts):
# - The first file of a batch has nothing of its batch before it: when ninja's log shows the
#   batch's object built since any file it reads changed, the build has compiled it alone, and
#   it is not parsed again.
# - A parse alone spends most of its time on headers that every file of its target includes
#   anyway (the standard library, Qt, GoogleTest, the target's own basic headers). Those are
#   parsed once a target into a precompiled header, the templates they use instantiated there
#   once, and each file is parsed on top of it. Only headers that each file of the target reaches
#   through its own includes go into it, so a file still sees nothing that it would not see alone.
#   Clang does this, its precompiled headers being read lazily; without clang the build's compiler
#   parses each file whole.
# - A pass is kept outside the build folder (TEMBRA_ALONE_CACHE, else the user's cache folder),
#   keyed by the compiler, the file's compile line and the contents of the file and every header
#   it read: a fresh clone on the same machine re-checks only what changed since. A file whose
#   key is not there is parsed; a failure is never kept.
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
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.abspath(options.build)
    # Every parser this run starts inherits it.
    os.environ.update(alone_check.with_huge_pages(os.environ))
    sources = alone_check.batched_sources(build)
    if not sources:
        print(f'{options.build}: no unity batches in compile_commands.json '
              '(TEMBRA_UNITY_BATCH below 2 compiles each file alone already)')
        return 0
    if options.files:
        wanted = {os.path.abspath(f) for f in options.files}
        for f in sorted(wanted - set(sources)):
            print(f'{f}: not in a unity batch of {options.build}', file=sys.stderr)
        sources = {s: c for s, c in sources.items() if s in wanted}
    parser_ = alone_check.Parser.find(root, build)
    cache = None if options.no_cache else alone_check.PassCache.open(root, parser_)
    work = os.path.join(build, 'compile-alone')
    os.makedirs(work, exist_ok=True)

    with ThreadPoolExecutor(max_workers=max(1, options.j)) as pool:
        # Which files passed before with everything they read unchanged.
        keys = dict(zip(sources, pool.map(
            lambda s: cache.key(s, sources[s]) if cache and not sources[s].built else None,
            sources)))
        built = {s for s, c in sources.items() if c.built}
        todo = {s: c for s, c in sources.items()
                if s not in built and not (cache and cache.passed(keys[s], sources[s]))}
        # One shared header a target, made only for what is to be parsed.
        prefixes = alone_check.shared_prefixes(root, build, parser_, todo, work, pool)
        results = pool.map(lambda s: parser_.parse(todo[s], prefixes.get(s), work),
                           todo)
        failed = []
        for source, (ok, output, headers) in zip(todo, results):
            if not ok:
                failed.append(source)
                sys.stdout.write(output)
            elif cache:
                cache.keep(source, todo[source], headers)
    if cache:
        alone_check.prune(cache.folder)
    for source in sorted(failed):
        print(f'does not compile on its own: {os.path.relpath(source, root)}')
    print(f'{len(sources) - len(failed)} of {len(sources)} batched sources compile on their own '
          f'({len(built)} first in their batch, compiled alone by the build; {len(todo)} parsed '
          f'now by {parser_.name}; {len(sources) - len(built) - len(todo)} passed before with '
          'the same contents)')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
