#!/usr/bin/env python3
"""The mutation round: whether the tests catch the faults a real bug would make.

Each file in tests/mutations/ names one small change of one source file, the kind of change a
real bug makes (an off-by-one, a swapped condition, a dropped call, a wrong constant). For each
mutation (all of them, or those named on the command line) this script applies the change to a
scratch copy of the tree, builds it incrementally in one build folder kept for all mutants, and
runs the Linux tests: a mutant that fails a test is caught, one that passes them all survived.
The working tree is never touched.

    scripts/mutate.py [--build DIR] [--jobs N] [--timeout S] [--quick] [--no-baseline] [NAME...]

A mutation file:

    # What the change breaks, for the reader (any number of comment lines).
    file: src/tools/utf8.cpp
    tests: Utf8Reader           (optional: a ctest -R pattern of the tests run first)
    harmless: why               (only for a change that cannot be told apart from the code)
    build-error: message        (only for a change the build itself refuses, with this message)
    from:
    <the exact text changed, whole lines, found exactly once in the file>
    to:
    <its replacement; nothing for a dropped line>

Before the first mutation the unchanged copy is built and the whole Linux suite run on it, unless
--no-baseline. The tests a mutation names run first; if none of them fails, the rest of the Linux
suite runs, unless --quick. Exit status 0 when every mutation was caught or is named harmless, 1
otherwise.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
MUTATIONS = ROOT / "tests" / "mutations"


class MutationError(Exception):
    pass


def parse(path):
    """The fields of a mutation file, its from and to texts without their last line break."""
    fields = {"name": path.stem, "from": None, "to": None}
    block = None
    lines = {"from": [], "to": []}
    for line in path.read_text(encoding="utf-8").split("\n"):
        if block is None:
            if not line.strip() or line.startswith("#"):
                continue
            key, _, value = line.partition(":")
            key = key.strip()
            if key in ("from", "to") and not value.strip():
                block = key
            elif key in ("file", "tests", "harmless", "build-error"):
                fields[key] = value.strip()
            else:
                raise MutationError(f"{path.name}: unknown line {line!r}")
        elif block == "from" and line == "to:":
            block = "to"
        else:
            lines[block].append(line)
    if "file" not in fields or block != "to":
        raise MutationError(f"{path.name}: needs file:, from: and to:")
    fields["from"] = "\n".join(lines["from"]).rstrip("\n")
    fields["to"] = "\n".join(lines["to"]).rstrip("\n")
    if not fields["from"]:
        raise MutationError(f"{path.name}: nothing to change")
    if fields["from"] == fields["to"]:
        raise MutationError(f"{path.name}: the change changes nothing")
    return fields


def mutated(mutation, original):
    """The source with the mutation applied: its text must be there exactly once."""
    count = original.count(mutation["from"])
    if count != 1:
        raise MutationError(
            f"{mutation['name']}: the text to change is found {count} times in {mutation['file']},"
            " not once"
        )
    return original.replace(mutation["from"], mutation["to"])


def tracked_files():
    """The files of the working tree as they are now, edits and new files included."""
    out = subprocess.run(
        ["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
        cwd=ROOT, check=True, capture_output=True,
    ).stdout
    return [name for name in out.decode().split("\0") if name and (ROOT / name).is_file()]


def sync_tree(tree):
    """Copies the working tree into tree, writing only files whose content differs, so that the
    build there stays incremental; a file written gets a new time, which a build notices."""
    wanted = set(tracked_files())
    for name in wanted:
        source, target = ROOT / name, tree / name
        data = source.read_bytes()
        if not target.is_file() or target.read_bytes() != data:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(data)
            os.chmod(target, source.stat().st_mode)
    for folder, folders, files in os.walk(tree):
        if Path(folder) == tree and "build" in folders:
            folders.remove("build")
        for name in files:
            target = Path(folder) / name
            if str(target.relative_to(tree)) not in wanted:
                target.unlink()


def run(command, log, env=None):
    with open(log, "w") as out:
        return subprocess.run(command, env=env, stdout=out, stderr=subprocess.STDOUT)


def configure(tree, build, log):
    command = [
        "cmake", "-S", str(tree), "-B", str(build), "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
        "-DQUORVEX_BUILD_BENCHMARKS=OFF",
    ]
    if shutil.which("ccache"):
        command += ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DCMAKE_C_COMPILER_LAUNCHER=ccache"]
    if run(command, log).returncode != 0:
        raise MutationError(f"cmake failed; see {log}")


def build_tree(build, jobs, log):
    return run(["cmake", "--build", str(build), "-j", str(jobs)], log).returncode == 0


def failed_tests(log):
    text = Path(log).read_text(errors="replace")
    _, _, failed = text.partition("The following tests FAILED:")
    return re.findall(r"^\s*\d+ - (\S+)", failed, re.MULTILINE)


def run_tests(build, jobs, timeout, log, include=None, exclude=None, stop=True):
    """The names of the tests that failed, [] when all passed; stops at the first failure when
    stop is set."""
    command = [
        "ctest", "--test-dir", str(build), "-j", str(jobs), "--timeout", str(timeout),
        "--output-on-failure",
    ]
    if stop:
        command.append("--stop-on-failure")
    if include:
        command += ["-R", include]
    if exclude:
        command += ["-E", exclude]
    result = run(command, log, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    if include and "No tests were found" in Path(log).read_text(errors="replace"):
        raise MutationError(f"no test matches {include!r}")
    if result.returncode == 0:
        return []
    return failed_tests(log) or ["(ctest failed; see " + str(log) + ")"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("names", nargs="*", help="mutations to try (default: all)")
    parser.add_argument("--build", default=str(ROOT / "build-mutate"),
                        help="scratch folder: the copy of the tree and its build")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--timeout", type=int, default=600, help="seconds per test")
    parser.add_argument("--quick", action="store_true",
                        help="run only the tests each mutation names")
    parser.add_argument("--no-baseline", action="store_true",
                        help="skip the run of the whole suite on the unchanged copy")
    args = parser.parse_args()

    names = args.names or sorted(p.stem for p in MUTATIONS.glob("*.mutation"))
    try:
        mutations = [parse(MUTATIONS / (Path(name).stem + ".mutation")) for name in names]
    except (MutationError, FileNotFoundError) as error:
        sys.exit(f"mutate: {error}")

    scratch = Path(args.build).resolve()
    # The build lies in the copy as build/ lies in a working tree, and ccache leaves the folder
    # out of what it compares: the copy's objects are then those of a build in the working tree.
    tree, logs = scratch / "tree", scratch / "logs"
    build = tree / "build"
    logs.mkdir(parents=True, exist_ok=True)
    os.environ.setdefault("CCACHE_BASEDIR", os.path.commonpath([ROOT, scratch]))
    os.environ.setdefault("CCACHE_NOHASHDIR", "1")
    started = time.monotonic()
    sync_tree(tree)
    try:
        configure(tree, build, logs / "configure.log")
    except MutationError as error:
        sys.exit(f"mutate: {error}")
    if not build_tree(build, args.jobs, logs / "build.log"):
        sys.exit(f"mutate: the unchanged tree does not build; see {logs / 'build.log'}")
    if not args.no_baseline:
        failed = run_tests(build, args.jobs, args.timeout, logs / "baseline.log")
        if failed:
            sys.exit(f"mutate: the unchanged tree fails {', '.join(failed)}; see"
                     f" {logs / 'baseline.log'}")
    tested = "" if args.no_baseline else " and tested"
    print(f"mutate: {len(mutations)} mutations; the unchanged copy built{tested} in"
          f" {time.monotonic() - started:.0f} s", flush=True)

    caught = survived = harmless = broken = 0
    for mutation in mutations:
        name = mutation["name"]
        source = tree / mutation["file"]
        mutant_started = time.monotonic()
        try:
            original = source.read_text(encoding="utf-8")
        except FileNotFoundError:
            print(f"{name}: ERROR, no file {mutation['file']}", flush=True)
            broken += 1
            continue
        try:
            source.write_text(mutated(mutation, original), encoding="utf-8")
        except MutationError as error:
            print(f"{name}: ERROR, {error}", flush=True)
            broken += 1
            continue
        try:
            build_log = logs / f"{name}.build.log"
            failed = []
            if not build_tree(build, args.jobs, build_log):
                # Code that runs while the program is built (the decoder's table generator) may
                # refuse a mutant there: caught, when the build says what the mutation expects.
                refusal = mutation.get("build-error")
                if not refusal or refusal not in build_log.read_text(encoding="utf-8",
                                                                     errors="replace"):
                    raise MutationError(f"does not build; see {build_log}")
                failed = [f"the build ({refusal})"]
            elif mutation.get("tests"):
                # All of them, to show each test that catches the mutation.
                failed = run_tests(build, args.jobs, args.timeout, logs / f"{name}.named.log",
                                   include=mutation["tests"], stop=False)
            if not failed and not args.quick:
                failed = run_tests(build, args.jobs, args.timeout, logs / f"{name}.all.log",
                                   exclude=mutation.get("tests"))
        except MutationError as error:
            print(f"{name}: ERROR, {error}", flush=True)
            broken += 1
            continue
        finally:
            # Written back with a new time, so that the next build compiles it again.
            source.write_text(original, encoding="utf-8")
        seconds = time.monotonic() - mutant_started
        if failed:
            caught += 1
            note = "  (named harmless: mend its note)" if mutation.get("harmless") else ""
            more = f" and {len(failed) - 4} more" if len(failed) > 4 else ""
            print(f"{name}: caught by {', '.join(failed[:4])}{more} ({seconds:.0f} s){note}",
                  flush=True)
        elif mutation.get("harmless"):
            harmless += 1
            print(f"{name}: survived, harmless: {mutation['harmless']} ({seconds:.0f} s)",
                  flush=True)
        else:
            survived += 1
            print(f"{name}: SURVIVED ({seconds:.0f} s)", flush=True)

    # The tree is left as the working tree is, for the next round.
    build_tree(build, args.jobs, logs / "build.log")
    minutes = (time.monotonic() - started) / 60
    summary = f"{caught} caught, {survived + harmless} survived"
    if harmless:
        summary += f" ({harmless} named harmless)"
    if broken:
        summary += f", {broken} could not be tried"
    print(f"mutate: {summary}, in {minutes:.0f} min", flush=True)
    return 0 if survived == 0 and broken == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
