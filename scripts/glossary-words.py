#!/usr/bin/env python3
# Lists the parts of the identifiers under src/ that read as romanised Japanese and have no entry
# in docs/GLOSSARY.md: a word here wants a row of the glossary (or a place in ENGLISH below when
# it is an English word of the same shape). Exits 1 when it lists any.
#
#   scripts/glossary-words.py            # from the repository's root
import collections
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# A romanised word is made of syllables: a consonant (or none) and a vowel, a syllabic n, or a
# doubled consonant before the next syllable.
SYLLABLE = (r'(?:(?:ky|sh|sy|ch|cy|ts|ny|hy|my|ry|gy|jy|zy|by|py|dy|k|s|t|n|h|m|y|r|w|g|z|j|d|b|'
            r'p|f)?[aiueo]|n(?![aiueoy])|([kstpc])(?=\1))')
ROMANISED = re.compile(r'^(?:' + SYLLABLE + r')+$')
IDENTIFIER = re.compile(r'\b[A-Za-z_][A-Za-z0-9_]*\b')
PART = re.compile(r'[A-Z]?[a-z]+|[A-Z]+(?![a-z])')

# English words (and C library names) of the same shape.
ENGLISH = set('''
abandon again ansi area aside asin atan atoi auto automation bare base before begin begun beside
beta bin button chain change choose chosen cyan damage data database date define dimension doe
done due duration eio endian engine ensure era erase eto fan feature fifo figure fine finite fopen
fore gate generation gone gui guide here hide home huge hugepage image info ini ino inode inside
into ipa japanese join kana machine made main make manage measure menu message meta mime min mine
minimize minute mode mon mono monotone more mouse name negate node non none noon note one onto
open operation opposite orientation origin outside page pane pen pie pin pipe position pure radio
raise ran range rate ratio reason redate redo refuse region rejoin remake rename resize retain
retake roman rota rotate route run runtime safe same sanitize saturate seen separate session shade
shape share side sin sine site size some ssize sun sunken take taken tan tate tie time token too
tue undo union unite use were wide widen win wire wise yoe zero zone zoomin
'''.split())


def glossary_words():
    words = set()
    with open(os.path.join(ROOT, 'docs', 'GLOSSARY.md'), encoding='utf-8') as f:
        for line in f:
            if line.startswith('| ') and not line.startswith('| word'):
                first = line.split('|')[1]
                words.update(p.lower() for p in PART.findall(first))
    return words


def identifier_parts():
    found = collections.Counter()
    where = {}
    for folder, _, files in os.walk(os.path.join(ROOT, 'src')):
        for name in files:
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding='utf-8', errors='replace') as f:
                text = f.read()
            text = re.sub(r'//[^\n]*', '', text)
            text = re.sub(r'"(?:\\.|[^"\\])*"', '""', text)
            for identifier in IDENTIFIER.findall(text + ' ' + name):
                for part in PART.findall(identifier):
                    word = part.lower()
                    if len(word) >= 3 and ROMANISED.match(word) and word not in ENGLISH:
                        found[word] += 1
                        where.setdefault(word, os.path.relpath(path, ROOT))
    return found, where


def main():
    known = glossary_words()
    found, where = identifier_parts()
    missing = sorted(w for w in found if w not in known)
    for word in missing:
        print(f'{word}\t{found[word]}\t{where[word]}')
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main())
