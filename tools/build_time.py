#!/usr/bin/env python3
"""Measures what a clean build costs: CPU-seconds (user + system, all compiler and linker
processes together) and wall seconds, for each preset given (default: release and asan), and with
--tests what running its suite then costs (the preset's test settings, every core), as in a fresh
`make test-release test-asan`.

Each preset is configured into a fresh temporary build folder with ccache disabled, so the
figure is that of a first build on a new machine, and the developer's build trees are left alone:
    python3 tools/build_time.py                 # or: make build-time
    python3 tools/build_time.py -j 2 release    # one preset, two jobs
    python3 tools/build_time.py -D ASHBLADE_PCH=OFF release   # what a cache setting changes
    python3 tools/build_time.py --tests         # builds and suites (make build-time)
"""

import argparse
import json
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(cmd, env, log):
    cpu0, wall0 = children_cpu(), time.monotonic()
    result = subprocess.run(cmd, cwd=ROOT, env=env, stdout=log, stderr=subprocess.STDOUT)
    if result.returncode != 0:
        return None
    return children_cpu() - cpu0, time.monotonic() - wall0


def test_environment(preset, env):
    """`env` with the environment the preset's tests run with (CMakePresets.json)."""
    with open(os.path.join(ROOT, "CMakePresets.json")) as f:
        presets = json.load(f)
    for test in presets.get("testPresets", []):
        if test.get("configurePreset") == preset:
            return dict(env, **test.get("environment", {}))
    return env


def measure(preset, jobs, env, keep, defines, tests):
    build_dir = tempfile.mkdtemp(prefix=f"ashblade-build-time-{preset}-")
    log_path = os.path.join(build_dir, "build-time.log")
    try:
        with open(log_path, "w") as log:
            configure = timed(["cmake", "--preset", preset, "-B", build_dir] + [f"-D{d}" for d in defines], env, log)
            build = configure and timed(["cmake", "--build", build_dir, "-j", str(jobs)], env, log)
            suite = (0.0, 0.0)
            if build and tests:
                suite = timed(["ctest", "--test-dir", build_dir, "-j", str(jobs)], test_environment(preset, env), log)
        if not build or not suite:
            with open(log_path) as log:
                sys.stderr.write(log.read()[-4000:])
            print(f"{preset}: the {'build' if not build else 'suite'} failed (log above)", file=sys.stderr)
            return None
        return configure, build, suite
    finally:
        if keep:
            print(f"{preset}: build folder kept in {build_dir}")
        else:
            shutil.rmtree(build_dir, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("presets", nargs="*", default=["release", "asan"])
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--keep", action="store_true", help="keep the build folders")
    parser.add_argument("--tests", action="store_true", help="run each preset's test suite after its build")
    parser.add_argument("-D", dest="defines", action="append", default=[], metavar="VAR=VALUE",
                        help="a cache setting added to each preset's")
    args = parser.parse_args()

    env = dict(os.environ, CCACHE_DISABLE="1")
    total = 0.0
    for preset in args.presets:
        figures = measure(preset, args.jobs, env, args.keep, args.defines, args.tests)
        if figures is None:
            return 1
        (conf_cpu, conf_wall), (cpu, wall), (test_cpu, test_wall) = figures
        total += cpu + test_cpu
        print(f"{preset}: build {cpu:.0f} CPU-s ({cpu / 60:.1f} CPU-min), {wall:.0f} s wall "
              f"with -j {args.jobs}; configure {conf_cpu:.0f} CPU-s")
        if args.tests:
            print(f"{preset}: suite {test_cpu:.0f} CPU-s ({test_cpu / 60:.1f} CPU-min), {test_wall:.0f} s wall")
    if len(args.presets) > 1 or args.tests:
        print(f"total: {total:.0f} CPU-s ({total / 60:.1f} CPU-min)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
