#!/usr/bin/env python3
"""Scores tactiko-kana on a set of sentences: print<TAB>braille kana (a rule column may come first).

Usage: score.py TACTIKO_KANA SET.tsv [-d DICDIR] [-v]
Runs `tactiko-kana --no-wrap -e utf8 -E sjis` once over the whole set and prints the share of
sentences exactly right, of morae read right (edit distance over the text without
blanks) and the F1 of the word-division blanks (blank positions counted in the
expected text's characters, the output's mapped there through the alignment).
"""
import difflib, os, subprocess, sys, tempfile

BLANK = "\u3000"


def load(path):
    cases = []
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        cases.append((fields[0] if len(fields) == 3 else "", fields[-2], fields[-1]))
    return cases


def run(tool, sentences, dicdir):
    with tempfile.TemporaryDirectory() as tmp:
        src, out = os.path.join(tmp, "in.txt"), os.path.join(tmp, "out.txt")
        with open(src, "w", encoding="utf-8") as f:
            f.write("".join(s + "\n" for s in sentences))
        args = [tool, "--no-wrap", "-e", "utf8", "-E", "sjis"] + (["-d", dicdir] if dicdir else []) + [src, out]
        subprocess.run(args, check=True, stderr=subprocess.DEVNULL)
        lines = open(out, "rb").read().decode("cp932").split("\r\n")
    if lines and lines[0].startswith(";"):
        lines = lines[1:]
    return lines[: len(sentences)]


def blanks(text):
    """Positions of blanks in the text without them, and that text."""
    positions, chars = set(), []
    for c in text:
        if c == BLANK:
            positions.add(len(chars))
        else:
            chars.append(c)
    return positions, "".join(chars)


def distance(a, b):
    row = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        prev, row[0] = row[0], i
        for j, cb in enumerate(b, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (ca != cb))
    return row[-1]


def main():
    args = sys.argv[1:]
    verbose = "-v" in args
    args = [a for a in args if a != "-v"]
    dicdir = ""
    if "-d" in args:
        i = args.index("-d")
        dicdir = args[i + 1]
        del args[i : i + 2]
    tool, path = args
    cases = load(path)
    got = run(tool, [c[1] for c in cases], dicdir)
    exact = morae = wrong_morae = tp = fp = fn = 0
    for (rule, text, want), have in zip(cases, got):
        exact += want == have
        want_pos, want_chars = blanks(want)
        have_pos, have_chars = blanks(have)
        morae += len(want_chars)
        wrong_morae += min(distance(want_chars, have_chars), len(want_chars))
        mapped = set()
        for block in difflib.SequenceMatcher(None, have_chars, want_chars, autojunk=False).get_matching_blocks():
            for k in range(block.size + 1):
                if block.a + k in have_pos:
                    mapped.add(block.b + k)
        unmapped = len([p for p in have_pos]) - len(mapped)
        tp += len(mapped & want_pos)
        fp += len(mapped - want_pos) + max(unmapped, 0)
        fn += len(want_pos - mapped)
        if verbose and want != have:
            print(f"{rule}\t{text}\n  want {want}\n  have {have}")
    n = len(cases)
    precision = tp / (tp + fp) if tp + fp else 1.0
    recall = tp / (tp + fn) if tp + fn else 1.0
    f1 = 2 * precision * recall / (precision + recall) if precision + recall else 0.0
    print(f"{path}: {n} sentences, {exact / n:.1%} exactly right; "
          f"{1 - wrong_morae / morae:.2%} of {morae} morae right; blank F1 {f1:.2%} "
          f"(precision {precision:.2%}, recall {recall:.2%})")


if __name__ == "__main__":
    main()
