#!/usr/bin/env python3
# Checks that every source file the unity build compiles in a batch also compiles on its own: a
# file that leans on what an earlier file of its batch included or declared builds today and
# breaks when the batch size or the order of the files changes. Each file of a batch is parsed
# alone (-fsyntax-only, no code generated) with its batch's own compile line, so the check costs a
# fraction of a build. Files outside the batches are compiled alone by the build itself.
#
#   scripts/compile-alone.py BUILD_DIR [-j N] [FILE...]
#
# BUILD_DIR is a configured and built tree (the moc files of the Qt libraries must be there). With
# FILE arguments only those sources are checked. Exits 1 when any file does not compile alone.
# A file that passed is passed over the next time while neither it nor its batch's object (which
# the build makes again whenever a header the batch reads changes) is newer than its pass: a
# first run in a fresh tree checks everything, a later one what the change touched.
import argparse
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

INCLUDE = re.compile(r'^#include "([^"]+)"$', re.M)


def alone_commands(build):
    """The command that parses each batched source alone and its batch's object, by the source's
    absolute path."""
    with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as f:
        entries = json.load(f)
    commands = {}
    for entry in entries:
        batch = entry['file']
        if '.unity' + os.sep not in batch:
            continue
        args = shlex.split(entry['command']) if 'command' in entry else list(entry['arguments'])
        # Drop the output and the batch itself; keep every flag, define and include folder.
        flags = []
        skip = False
        output = ''
        for arg in args:
            if skip:
                skip = False
                output = os.path.join(entry['directory'], arg)
            elif arg == '-o':
                skip = True
            elif arg == '-c' or arg == batch:
                continue
            else:
                flags.append(arg)
        with open(batch, encoding='utf-8') as f:
            members = INCLUDE.findall(f.read())
        for member in members:
            source = os.path.normpath(os.path.join(os.path.dirname(batch), member))
            commands[source] = (entry['directory'], flags + ['-fsyntax-only', source], output)
    return commands


def stamp_of(build, source):
    name = hashlib.sha1(source.encode('utf-8')).hexdigest()
    return os.path.join(build, 'compile-alone', name)


def mtime(path):
    try:
        return os.stat(path).st_mtime_ns
    except OSError:
        return None


def passed_before(build, source, command):
    """Whether the source passed with this command after it and its batch's object last changed."""
    stamp = mtime(stamp_of(build, source))
    if stamp is None:
        return False
    with open(stamp_of(build, source), encoding='utf-8') as f:
        if f.read() != ' '.join(command[1]):
            return False
    newest = [mtime(source), mtime(command[2])]
    return None not in newest and stamp > max(newest)


def check(item):
    directory, command, _ = item
    done = subprocess.run(command, cwd=directory, capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('build')
    # As many at once as the build runs (CMAKE_BUILD_PARALLEL_LEVEL), else one a core.
    jobs = os.environ.get('CMAKE_BUILD_PARALLEL_LEVEL', '')
    parser.add_argument('-j', type=int,
                        default=int(jobs) if jobs.isdigit() and int(jobs) > 0 else os.cpu_count() or 1)
    parser.add_argument('files', nargs='*')
    options = parser.parse_intermixed_args()
    commands = alone_commands(options.build)
    if not commands:
        print(f'{options.build}: no unity batches in compile_commands.json '
              '(TEMBRA_UNITY_BATCH below 2 compiles each file alone already)')
        return 0
    sources = sorted(commands)
    if options.files:
        wanted = {os.path.abspath(f) for f in options.files}
        unknown = wanted - set(sources)
        for f in sorted(unknown):
            print(f'{f}: not in a unity batch of {options.build}', file=sys.stderr)
        sources = [s for s in sources if s in wanted]
    checked = sources
    sources = [s for s in sources if not passed_before(options.build, s, commands[s])]
    os.makedirs(os.path.join(options.build, 'compile-alone'), exist_ok=True)
    failed = []
    with ThreadPoolExecutor(max_workers=max(1, options.j)) as pool:
        for source, (code, output) in zip(sources, pool.map(lambda s: check(commands[s]), sources)):
            if code != 0:
                failed.append(source)
                sys.stdout.write(output)
            else:
                with open(stamp_of(options.build, source), 'w', encoding='utf-8') as f:
                    f.write(' '.join(commands[source][1]))
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for source in failed:
        print(f'does not compile on its own: {os.path.relpath(source, root)}')
    print(f'{len(checked) - len(failed)} of {len(checked)} batched sources compile on their own '
          f'({len(sources)} checked now, the others unchanged since they passed)')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
