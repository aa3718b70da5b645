"""The one layout scene files are written in, and the generators' command
line:

    python3 tools/gen_X.py            # writes the scene file
    python3 tools/gen_X.py --check    # exits 1 when the committed file is stale

Output is deterministic: the same generator gives the same file, byte for
byte, so a stale file shows up as a diff.
"""

import json
import sys
from pathlib import Path

SCENES = Path(__file__).resolve().parents[2] / "assets" / "scenes"
LINE = 118


def _flat(value):
    return json.dumps(value, separators=(", ", ": "), ensure_ascii=False)


def dump(value, indent=0):
    """JSON kept on one line where it fits, so a component reads as one
    line and an object tree as an indented outline; lists of short items
    (numbers, paths) fill their lines."""
    flat = _flat(value)
    if len(flat) + indent <= LINE or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) or len(json.dumps(v)) < 40 for v in value):
            lines, cur = [], ""
            for v in value:
                item = _flat(v)
                if cur and len(pad) + len(cur) + len(item) + 2 > LINE:
                    lines.append(cur.rstrip())
                    cur = ""
                cur += item + ", "
            lines.append(cur.rstrip(", "))
            return "[\n" + ",\n".join(pad + ln.rstrip(",") for ln in lines) + "\n" + " " * indent + "]"
        return "[\n" + ",\n".join(pad + dump(v, indent + 2) for v in value) + "\n" + " " * indent + "]"
    items = [f"{pad}{json.dumps(k)}: {dump(v, indent + 2)}" for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main(file_name, build, argv=None):
    """Writes scenes/<file_name> from `build()`, or with --check returns 1
    when the committed file differs from what `build()` makes now."""
    argv = sys.argv[1:] if argv is None else argv
    script = Path(sys.argv[0]).name
    if any(a != "--check" for a in argv):
        print(f"usage: {script} [--check]", file=sys.stderr)
        return 2
    out = SCENES / file_name
    text_out = dump(build()) + "\n"
    if "--check" in argv:
        current = out.read_text(encoding="utf-8") if out.exists() else ""
        if current != text_out:
            print(f"{out} is out of date: run tools/{script}", file=sys.stderr)
            return 1
        return 0
    out.write_text(text_out, encoding="utf-8")
    print(f"wrote {out} ({len(text_out) // 1024} KiB)")
    return 0
