#!/usr/bin/env python3
"""Runs two tactiko binaries on the same random conversions and editor sessions and
reports every difference in what they print, the status they end with and the files
they leave.

    tools/compare_binaries.py OLD_TACTIKO NEW_TACTIKO DATA_DIR [ROUNDS] [SEED]

DATA_DIR holds the shipped tables (a build directory does). Each round runs both binaries
in the same fresh directory, one after the other, with the same CONFIG.DAT. Where a
tactiko-brf stands beside each tactiko, every round also imports a random BRF file and
the PEF file exported from the round's BASE file, and exports that BASE file again.
"""
import os
import random
import re
import shutil
import subprocess
import sys

TABLES = ["TENJI.DAT", "HAN2NUM.DAT", "ZEN2NUM.DAT", "ZEN2ZEN.DAT", "COMMAND.DAT"]
WORK = "/tmp/tactiko-compare"

KANA = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをんがぎぐげござじずぜぞだでどばびぶべぼぱぴぷぺぽゃゅょっーアイウエオカキクケコヴァティファ、。？！「」（）　ゝゞヽヾ“”‘’ＡＢＣａｂｃ１２３"
ASCII = "ABCDEFabcxyz0123456789 .,?!-()[]:'#@^_"


def sjis(text):
    return text.encode("cp932", errors="replace")


def notation_piece(rng):
    kind = rng.random()
    if kind < 0.45:
        return "".join(rng.choice("123456") for _ in range(rng.randint(1, 6))) + rng.choice([".", ".", " ", "", ".."])
    if kind < 0.65:
        return rng.choice(["/", "*", "0.", " ", ".", "/ ", "7"])
    if kind < 0.85:
        return "".join(rng.choice(KANA) for _ in range(rng.randint(1, 5)))
    return "".join(rng.choice(ASCII) for _ in range(rng.randint(1, 6)))


def notation_line(rng):
    if rng.random() < 0.04:
        return "x" * rng.randint(1000, 1100)  # past the read limit
    if rng.random() < 0.03:
        return "1." * rng.randint(400, 600)
    return "".join(notation_piece(rng) for _ in range(rng.randint(0, 14)))


def text_file(rng):
    lines = []
    for _ in range(rng.randint(1, 40)):
        r = rng.random()
        if r < 0.05:
            lines.append("$%d" % rng.randint(0, 3))
        elif r < 0.08:
            lines.append(notation_line(rng) + ";comment")
        else:
            lines.append(notation_line(rng))
    body = b"\r\n".join(sjis(line) for line in lines)
    return body + (b"\r\n" if rng.random() < 0.8 else b"")


def config(rng):
    keys = {
        "-k=": rng.choice([32, 32, 10, 5, 2, 1, 40]),
        "-g=": rng.choice([22, 22, 5, 3, 2, 1]),
        "-p=": rng.choice([0, 0, 1]),
        "-q=": rng.choice([0, 1]),
        "-w=": rng.choice([0, 1, 1]),
        "-n=": rng.choice([0, 1]),
    }
    return "".join("%s%d\r\n" % kv for kv in keys.items()).encode()


COMMANDS = ["$1", "$2", "$3", "$5", "$6", "$7", "$8", "$11", "$12", "$13", "$14", "$15.%d", "$16.%d", "$17.%d",
            "$18", "$21", "$22", "$23", "$24", "$25.%d", "$0", "$10", "$H", "+", "/", "*", "W", "Z", "G", "V%d",
            "B%d", "%d", "-x"]


def session(rng):
    lines = []
    for _ in range(rng.randint(1, 30)):
        if rng.random() < 0.3:
            command = rng.choice(COMMANDS)
            if "%d" in command:
                command = command % (rng.choice([1, 2, 3, 1005, 2010, 3222, 0, 7]))
            lines.append(command)
            if command[0] in "VB":
                lines.append("OUT%d.%s" % (rng.randint(0, 2), "TXT" if command[0] == "V" else "BSE"))
        else:
            lines.append(notation_line(rng))
    if rng.random() < 0.7:
        lines.append(";")
    return b"\n".join(sjis(line) for line in lines) + b"\n"


def brf_file(rng):
    codes = " A1B'K2L@CIF/MSP\"E3H9O6R^DJG>NTQ,*5<-U8V.%[$+X!&;:4\\0Z7(_?W]#Y)="
    out = []
    for _ in range(rng.randint(0, 60)):
        r = rng.random()
        if r < 0.1:
            out.append("\f")
        elif r < 0.12:
            out.append("abc")  # lower case, read as capitals
        else:
            out.append("".join(rng.choice(codes) for _ in range(rng.randint(0, 45))) + "\r\n")
    return "".join(out).encode()


def snapshot(directory):
    files = {}
    for name in sorted(os.listdir(directory)):
        path = os.path.join(directory, name)
        if os.path.isfile(path) and name not in TABLES:
            with open(path, "rb") as f:
                data = f.read()
            if name.endswith(".PEF"):  # its identifier names the time and the process
                data = re.sub(rb"<dc:identifier>[^<]*</dc:identifier>", b"", data)
            files[name] = data
    return files


def run_round(binary, data_dir, setup, steps):
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    for name in TABLES:
        shutil.copy(os.path.join(data_dir, name), WORK)
    for name, data in setup.items():
        with open(os.path.join(WORK, name), "wb") as f:
            f.write(data)
    env = {"PATH": "/usr/bin:/bin", "TACTIKO_DIR": WORK, "HOME": WORK, "XDG_CONFIG_HOME": WORK + "/cfg",
           "XDG_STATE_HOME": WORK + "/state", "LANG": "C"}
    results = []
    for args, stdin in steps:
        program = binary
        if args and args[0] in ("import", "export"):
            program = os.path.join(os.path.dirname(binary), "tactiko-brf")
            if not os.path.exists(program):
                continue
        done = subprocess.run([program] + args, input=stdin, cwd=WORK, env=env, capture_output=True, timeout=60)
        results.append((args, done.returncode, done.stdout, done.stderr))
    return results, snapshot(WORK)


def main():
    old, new, data_dir = sys.argv[1:4]
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 200
    seed = int(sys.argv[5]) if len(sys.argv) > 5 else 1
    rng = random.Random(seed)
    differences = 0
    for round_number in range(rounds):
        setup = {"CONFIG.DAT": config(rng), "IN.TXT": text_file(rng)}
        mode = rng.choice(["/N", "/B", "/NP", "/N1005", "/N3222", "/NE"])
        steps = [([mode, "IN.TXT", "OUT.BSE"], session(rng) if mode == "/NE" else b"")]
        if rng.random() < 0.3:
            steps.append(([rng.choice(["/NA", "/BA"]), "IN.TXT", "OUT.BSE"], b""))
        steps.append(([rng.choice(["/R", "/RP", "/RU"]), "OUT.BSE", "BACK.TXT"], b""))
        steps.append((["OUT.BSE"], session(rng)))
        steps.append((["NEW.BSE"], session(rng)))
        steps.append((["/R", "NEW.BSE", "NEW.TXT"], b""))
        setup["IN.BRF"] = brf_file(rng)
        layout = rng.choice([[], ["--layout", "3222"], ["--layout", "1005"], ["--layout", "0202"]])
        steps.append((["import", "IN.BRF", "BRF.BSE"] + layout, b""))
        steps.append((["export", "--pef", "OUT.BSE", "OUT.PEF"], b""))
        steps.append((["import", "OUT.PEF", "PEF.BSE"] + layout, b""))
        steps.append((["export", "OUT.BSE", "OUT.BRF"], b""))
        a = run_round(old, data_dir, setup, steps)
        b = run_round(new, data_dir, setup, steps)
        if a != b:
            differences += 1
            print("round %d differs (seed %d)" % (round_number, seed))
            for (sa, sb) in zip(a[0], b[0]):
                if sa != sb:
                    print("  step", sa[0], "status", sa[1], sb[1], "stdout same" if sa[2] == sb[2] else "stdout differs",
                          "stderr same" if sa[3] == sb[3] else "stderr differs")
            for name in sorted(set(a[1]) | set(b[1])):
                if a[1].get(name) != b[1].get(name):
                    print("  file", name, "differs")
    print("%d rounds, %d with a difference" % (rounds, differences))
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
