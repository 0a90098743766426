#!/usr/bin/env python3
"""Times whole `plotvane render` processes: the S, L and M charts in PNG, BMP, SVG and PDF.

    bench/render/render_bench.py NEW_PLOTVANE [--base OLD_PLOTVANE] [--runs N]
        [--cairo RENDER_CAIRO_CHART] [--gnuplot] [--floor RENDER_QT_FLOOR]

Each case runs N times (default 7), all programs taking turns. Printed are the medians of the
wall-clock time, of the processor time (user + system) and of the peak memory (resident set) of
each build, the ratios new / old and the picture's size. With --cairo and --gnuplot the same
charts are also drawn by a bare Cairo program (PNG and BMP) and by gnuplot's pngcairo terminal
(PNG), and the ratios of their wall-clock times to the new build's are printed (above 1: the new
build is faster). With --floor, `plotvane dump` and the PNG render of the S chart are timed
beside a bare QGuiApplication program that draws one text and saves a bitmap.

Other work on the machine makes single runs noisy, and on a busy machine the wall-clock time
mostly measures the wait for a processor: compare the ratios of one run rather than times from
different runs. A program that cannot write a format shows "-".
"""
import argparse
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
SIZES = {"S": "1600x1200", "L": "4000x6000", "M": "1600x24000"}
CHARTS = {"S": (50, 30), "L": (200, 150), "M": (1000, 30)}
CATEGORIES = [0x3060C0, 0x40A040, 0xC08030, 0x9050B0]
FORMATS = ["png", "bmp", "svg", "pdf"]


def make_charts(plotvane, folder):
    subprocess.run([sys.executable, str(HERE.parent / "engine" / "make_charts.py"), folder],
                   check=True, stdout=subprocess.DEVNULL)
    for name in SIZES:
        subprocess.run([plotvane, "convert", os.path.join(folder, "bench_%s.json" % name),
                        os.path.join(folder, "bench_%s.pvd" % name)], check=True)


def gnuplot_script(folder, name, output):
    """A gnuplot script drawing chart `name` as boxes with the resource names as y labels."""
    resources, tasks = CHARTS[name]
    width, height = SIZES[name].split("x")
    data = os.path.join(folder, "gnuplot_%s.dat" % name)
    if not os.path.exists(data):
        with open(data, "w") as out:
            for r in range(resources):
                color = 0x0000FF ^ (r * 0x010203 & 0xFFFFFF)
                for t in range(tasks):
                    bgr = CATEGORIES[(r + t) % 4] if t % 3 == 0 else color
                    rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | (bgr >> 16)
                    out.write("%g %d %g %g %g %g %d\n" % (
                        t + 0.5, r, t + 0.1, t + 0.9, r - 0.2, r + 0.2, rgb))
    labels = ", ".join('"Resource %d" %d' % (r + 1, r) for r in range(resources))
    script = os.path.join(folder, "gnuplot_%s.gp" % name)
    with open(script, "w") as out:
        out.write('set terminal pngcairo size %s,%s font "DejaVu Sans,8"\n' % (width, height))
        out.write('set output "%s"\n' % output)
        out.write('set title "Graph Title"\nset xlabel "X-Axis"\nunset key\n')
        out.write("set xrange [0:%d]\nset yrange [%d:-1]\n" % (tasks, resources))
        out.write("set xtics %g\nset grid xtics\nset ytics (%s)\n" % (max(tasks // 10, 1), labels))
        out.write("set style fill solid border lc rgb 'black'\n")
        out.write('plot "%s" using 1:2:3:4:5:6:7 with boxxyerror lc rgb variable\n' % data)
    return script


def run_once(command, environment):
    """(wall-clock seconds, processor seconds, peak resident MB) of one process, or None."""
    start = time.perf_counter()
    process = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        return None
    return elapsed, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def cell(value, form="%.0f"):
    return form % value if value is not None else "-"


def median(runs, index):
    return statistics.median(r[index] for r in runs) if runs else None


def measure(programs, runs, environment):
    """Runs each (label, command, output) in turn; returns label -> (runs, output size)."""
    results = {label: [] for label, _, _ in programs}
    sizes = {}
    for _ in range(runs):
        for label, command, output in programs:
            if results[label] is None:
                continue
            measured = run_once(command, environment)
            if measured is None:
                results[label] = None
                continue
            results[label].append(measured)
            if output:
                sizes[label] = os.path.getsize(output)
                os.remove(output)
    return results, sizes


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("plotvane", help="the plotvane command to measure")
    parser.add_argument("--base", help="an older plotvane command to compare with")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--charts", default="SLM", help="which of S, L and M (default SLM)")
    parser.add_argument("--formats", default=",".join(FORMATS))
    parser.add_argument("--cairo", help="the bare Cairo program (render_cairo_chart)")
    parser.add_argument("--gnuplot", action="store_true", help="also time gnuplot (pngcairo)")
    parser.add_argument("--floor", help="the bare Qt program (render_qt_floor)")
    options = parser.parse_args()

    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    environment.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp(prefix="plotvane-runtime-"))
    builds = [("new", options.plotvane)] + ([("base", options.base)] if options.base else [])
    gnuplot = shutil.which("gnuplot") if options.gnuplot else None
    with tempfile.TemporaryDirectory(prefix="plotvane-bench-") as folder:
        make_charts(options.plotvane, folder)
        print("%-5s %-4s | %7s %7s %5s | %7s %7s %5s | %6s %6s | %9s %9s | %6s %6s" % (
            "chart", "fmt", "base ms", "new ms", "ratio", "base cpu", "new cpu", "ratio",
            "base MB", "new MB", "base size", "new size", "cairo", "gnuplot"))
        for name in options.charts:
            chart = os.path.join(folder, "bench_%s.pvd" % name)
            for fmt in options.formats.split(","):
                programs = []
                for label, plotvane in builds:
                    output = os.path.join(folder, "%s_%s.%s" % (label, name, fmt))
                    programs.append((label, [plotvane, "render", chart, "-o", output, "--size",
                                             SIZES[name]], output))
                if options.cairo and fmt in ("png", "bmp"):
                    output = os.path.join(folder, "cairo_%s.%s" % (name, fmt))
                    programs.append(("cairo", [options.cairo, str(CHARTS[name][0]),
                                               str(CHARTS[name][1]), SIZES[name], output],
                                     output))
                if gnuplot and fmt == "png":
                    output = os.path.join(folder, "gnuplot_%s.png" % name)
                    programs.append(("gnuplot", [gnuplot, gnuplot_script(folder, name, output)],
                                     output))
                results, sizes = measure(programs, options.runs, environment)
                wall = {label: median(r, 0) for label, r in results.items()}
                cpu = {label: median(r, 1) for label, r in results.items()}
                peak = {label: median(r, 2) for label, r in results.items()}
                ratio = lambda d, a, b: (d[a] / d[b] if d.get(a) and d.get(b) else None)
                ms = lambda d, key: d[key] * 1000 if d.get(key) is not None else None
                size = lambda key: "%.2f MB" % (sizes[key] / 1e6) if key in sizes else "-"
                print("%-5s %-4s | %7s %7s %5s | %7s %7s %5s | %6s %6s | %9s %9s | %6s %6s" % (
                    name, fmt, cell(ms(wall, "base")), cell(ms(wall, "new")),
                    cell(ratio(wall, "new", "base"), "%.2f"), cell(ms(cpu, "base")),
                    cell(ms(cpu, "new")), cell(ratio(cpu, "new", "base"), "%.2f"),
                    cell(peak.get("base")), cell(peak.get("new")), size("base"), size("new"),
                    cell(ratio(wall, "cairo", "new"), "%.2fx"),
                    cell(ratio(wall, "gnuplot", "new"), "%.2fx")), flush=True)
        if options.floor:
            chart = os.path.join(folder, "bench_S.pvd")
            programs = [(label, [plotvane, "dump", chart], None) for label, plotvane in builds]
            for label, plotvane in builds:
                output = os.path.join(folder, "startup_%s.png" % label)
                programs.append((label + " render", [plotvane, "render", chart, "-o", output,
                                                     "--size", SIZES["S"]], output))
            programs.append(("floor", [options.floor, os.path.join(folder, "floor.bmp")], None))
            results, _ = measure(programs, options.runs, environment)
            wall = {label: median(r, 0) for label, r in results.items()}
            peak = {label: median(r, 2) for label, r in results.items()}
            against = lambda label: "%s %s ms, %s MB (%.2fx the floor)" % (
                label, cell(wall[label] * 1000), cell(peak[label]), wall[label] / wall["floor"])
            print("start-up: bare QGuiApplication %s ms, %s MB" % (
                cell(wall["floor"] * 1000), cell(peak["floor"])))
            print("  dump of S: " + "; ".join(
                against(label) for label, _ in builds if wall.get(label)))
            print("  render of S (PNG): " + "; ".join(
                against(label + " render") for label, _ in builds if wall.get(label + " render")))

if __name__ == "__main__":
    main()
