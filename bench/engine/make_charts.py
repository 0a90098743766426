#!/usr/bin/env python3
"""Writes the drawing benchmark charts as chart JSON (turn them into .pvd with `plotvane convert`).

S: 50 resources x 30 tasks (draw at 1600 x 1200), L: 200 x 150 (4000 x 6000),
M: 1000 x 30 (1600 x 24000). Raised style, tasks on every row, one task in three coloured by one
of four categories.
"""
import json
import pathlib
import sys

CHARTS = {"S": (50, 30), "L": (200, 150), "M": (1000, 30)}
CATEGORIES = [("Category 1", 0x3060C0), ("Category 2", 0x40A040),
              ("Category 3", 0xC08030), ("Category 4", 0x9050B0)]


def chart(resources, tasks):
    rows = []
    for r in range(resources):
        row_tasks = []
        for t in range(tasks):
            category = "Category %d" % ((r + t) % 4 + 1) if t % 3 == 0 else ""
            row_tasks.append({"start": t + 0.1, "end": t + 0.9,
                              "description": "Task %d" % (t + 1), "category": category})
        rows.append({"name": "Resource %d" % (r + 1),
                     "color": 0x0000FF ^ (r * 0x010203 & 0xFFFFFF), "tasks": row_tasks})
    return {
        "format": 2001, "title": "", "subject": "", "creator": "", "description": "",
        "font": {"name": "Arial", "size": 8.25, "bold": False, "italic": False,
                 "underline": False, "strikethrough": False, "weight": 400},
        "settings": {"backColor": 0x80000005, "decimalPlaces": 0, "graphTitle": "Graph Title",
                     "gridColor": 0x80000010, "incrementHorz": tasks / 10, "maxX": tasks,
                     "minX": 0, "mode": 1, "shadowColor": 0x80000008, "showLegend": True,
                     "textColor": 0x80000008, "xAxisName": "X-Axis", "extraText": ""},
        "categories": [{"name": n, "color": c} for n, c in CATEGORIES],
        "resources": rows,
    }


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    out.mkdir(parents=True, exist_ok=True)
    for name, (resources, tasks) in CHARTS.items():
        path = out / ("bench_%s.json" % name)
        path.write_text(json.dumps(chart(resources, tasks)))
        print(path)


if __name__ == "__main__":
    main()
