#!/usr/bin/env python3
"""Times whole `plotvane render` processes: the S, L and M charts in PNG, BMP, SVG and PDF.

    bench/render/render_bench.py NEW_PLOTVANE [--base OLD_PLOTVANE] [--runs N]

Each case runs N times (default 7), the builds taking turns. Printed are the medians of the
wall-clock time and of the processor time (user + system) of each build, the ratios new / old and
the picture's size. Other work on the machine makes single runs noisy, and on a busy machine the
wall-clock time mostly measures the wait for a processor: compare the ratios of one run rather
than times from different runs. A build that cannot write a format (older builds know PNG and BMP
only) shows "-".
"""
import argparse
import os
import pathlib
import resource
import statistics
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
SIZES = {"S": "1600x1200", "L": "4000x6000", "M": "1600x24000"}
FORMATS = ["png", "bmp", "svg", "pdf"]


def make_charts(plotvane, folder):
    subprocess.run([sys.executable, str(HERE.parent / "engine" / "make_charts.py"), folder],
                   check=True, stdout=subprocess.DEVNULL)
    for name in SIZES:
        subprocess.run([plotvane, "convert", os.path.join(folder, "bench_%s.json" % name),
                        os.path.join(folder, "bench_%s.pvd" % name)], check=True)


def processor_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def run_once(plotvane, chart, size, output, environment):
    """(wall-clock seconds, processor seconds) of one render, or None when it failed."""
    start = time.perf_counter()
    used = processor_seconds()
    result = subprocess.run([plotvane, "render", chart, "-o", output, "--size", size],
                            env=environment, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    return (elapsed, processor_seconds() - used) if result.returncode == 0 else None


def cell(value, form="%.0f"):
    return form % value if value is not None else "-"


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("plotvane", help="the plotvane command to measure")
    parser.add_argument("--base", help="an older plotvane command to compare with")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--charts", default="SLM", help="which of S, L and M (default SLM)")
    parser.add_argument("--formats", default=",".join(FORMATS))
    options = parser.parse_args()

    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    environment.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp(prefix="plotvane-runtime-"))
    builds = [("new", options.plotvane)] + ([("base", options.base)] if options.base else [])
    with tempfile.TemporaryDirectory(prefix="plotvane-bench-") as folder:
        make_charts(options.plotvane, folder)
        print("%-5s %-4s | %8s %8s %6s | %8s %8s %6s | %9s" % (
            "chart", "fmt", "base ms", "new ms", "ratio", "base cpu", "new cpu", "ratio",
            "new size"))
        for name in options.charts:
            chart = os.path.join(folder, "bench_%s.pvd" % name)
            for fmt in options.formats.split(","):
                runs = {label: [] for label, _ in builds}
                sizes = {}
                for _ in range(options.runs):
                    for label, plotvane in builds:
                        if runs[label] is None:
                            continue
                        output = os.path.join(folder, "%s_%s.%s" % (label, name, fmt))
                        measured = run_once(plotvane, chart, SIZES[name], output, environment)
                        if measured is None:
                            runs[label] = None
                            continue
                        runs[label].append(measured)
                        sizes[label] = os.path.getsize(output)
                        os.remove(output)
                wall = {label: statistics.median(r[0] for r in m) * 1000 if m else None
                        for label, m in runs.items()}
                cpu = {label: statistics.median(r[1] for r in m) * 1000 if m else None
                       for label, m in runs.items()}
                ratio = lambda d: (d["new"] / d["base"]
                                   if d.get("new") and d.get("base") else None)
                print("%-5s %-4s | %8s %8s %6s | %8s %8s %6s | %9s" % (
                    name, fmt, cell(wall.get("base")), cell(wall["new"]),
                    cell(ratio(wall), "%.2f"), cell(cpu.get("base")), cell(cpu["new"]),
                    cell(ratio(cpu), "%.2f"),
                    "%.2f MB" % (sizes["new"] / 1e6) if "new" in sizes else "-"), flush=True)


if __name__ == "__main__":
    main()
