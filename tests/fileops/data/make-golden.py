#!/usr/bin/env python3
# Writes the golden chart files of the tests, field by field, independently of the library's writer.
import struct
import sys
from pathlib import Path


def text(s):
    b = s.encode("cp1252")
    return struct.pack("<h", len(b)) + b


def boolean(v):
    return struct.pack("<h", -1 if v else 0)


def header(format_id, title="", subject="", creator="", description=""):
    return (struct.pack("<f", 2.1) + struct.pack("<i", format_id)
            + text(title) + text(subject) + text(creator) + text(description))


def font(name="Arial", size=8, bold=False, italic=False, strike=False, underline=False, weight=400):
    return (boolean(bold) + boolean(italic) + text(name) + struct.pack("<i", size)
            + boolean(strike) + boolean(underline) + struct.pack("<i", weight))


def settings(back=0, decimals=0, graph_title="", grid=0, increment=0.0, max_x=0.0, min_x=0.0,
             mode=0, shadow=0, legend=False, text_color=0, axis_name="", extra=""):
    return (struct.pack("<I", back) + struct.pack("<h", decimals) + text(graph_title)
            + struct.pack("<I", grid) + struct.pack("<ddd", increment, max_x, min_x)
            + struct.pack("<i", mode) + struct.pack("<I", shadow) + boolean(legend)
            + struct.pack("<I", text_color) + text(axis_name) + text(extra))


def named(name, color):
    return text(name) + struct.pack("<I", color)


def count(n):
    return struct.pack("<i", n)


def resources(items, with_category=True):
    out = count(len(items))
    for name, color, tasks in items:
        out += named(name, color) + count(len(tasks))
        for task in tasks:
            out += struct.pack("<dd", task[0], task[1]) + text(task[2])
            if with_category:
                out += text(task[3])
    return out


empty = header(2001) + font() + settings() + count(0) + count(0)
assert len(empty) == 101

chart = (header(2001, "Plant schedule", "Q3", "Kim", "Caf\u00e9 \u2013 \u20ac5")
         + font("Tahoma", 10, bold=True, underline=True, weight=700)
         + settings(0x80000005, 1, "Plan", 0x80000010, 2.5, 20.0, -2.5, 1, 0x80000010, True,
                    0x80000008, "Week", "extra")
         + count(2) + named("Urgent", 0x0000FF) + named("Later", 0x00FF00)
         + resources([("Ann", 0xFF0000, [(0.0, 2.0, "Dig", "Urgent"), (2.0, 5.5, "Pour", "2"),
                                          (6.0, 8.0, "Cure", "")]),
                      ("Bob", 0x00FFFF, []),
                      ("Cy", 0x808080, [(1.0, 3.0, "Survey", "")])]))

earlier = (header(1021, "Old chart") + font() + settings(0x80000005, 0, "", 0x80000010, 10.0,
                                                         100.0, 0.0, 1, 0x80000010, True,
                                                         0x80000008)
           + resources([("Ann", 0x0000FF, [(1.0, 2.0, "One"), (2.0, 4.0, "Two"),
                                            (5.0, 9.0, "Three")]),
                        ("Bob", 0x00FF00, [])], with_category=False))

out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent)
(out / "empty.pvd").write_bytes(empty)
(out / "chart.pvd").write_bytes(chart)
(out / "earlier.pvd").write_bytes(earlier)
