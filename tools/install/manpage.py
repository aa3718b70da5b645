#!/usr/bin/env python3
"""Writes the man page citytrades.6 from what `citytrades --help` prints.

The build runs this on the program it just linked, so the page says what
the program does and never drifts from it. Each part of the help text (a
line ending in ':' at the left margin, then its indented lines) becomes a
section of the page; the options and the exit codes become tagged
paragraphs, the rest is kept as the help lays it out.

    manpage.py PROGRAM METAINFO OUT [--gzip]
"""
import gzip
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# The help names the folders of whoever runs it; the page names them as any
# player's, from a home folder that cannot exist.
FAKE_HOME = "/nonexistent-citytrades-home"

SECTION_NAMES = {
    "usage": "SYNOPSIS",
    "options": "OPTIONS",
    "scenes for --scene": "SCENES",
    "saves": "FILES",
    "settings": "FILES",
    "exit codes": "EXIT STATUS",
}


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    # A line of text starting with a dot or a quote would be read as a request.
    return re.sub(r"^([.'])", r"\\&\1", text, flags=re.M)


def help_text(program):
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_") and k != "CT_ASSETS"}
    env["HOME"] = FAKE_HOME
    with tempfile.TemporaryDirectory() as cwd:
        out = subprocess.run([program, "--help"], env=env, cwd=cwd, check=True, capture_output=True, text=True).stdout
    return out.replace(FAKE_HOME, "~")


def parts(text):
    """The opening paragraph, then (title, head, lines) for each part."""
    opening, found, current = [], [], None
    for line in text.splitlines():
        m = re.match(r"^(\S[^:]*):(.*)$", line)
        if m and not line.startswith(" ") and (current is not None or opening):
            current = (m.group(1), m.group(2).strip(), [])
            found.append(current)
        elif current is None:
            opening.append(line)
        elif line.strip():
            current[2].append(line)
    return " ".join(l.strip() for l in opening if l.strip()), found


def tagged(lines):
    """Rows of `TAG  text`, the text's further lines indented past the tag:
    a paragraph each, the tag's flags in bold and their values in italics."""
    rows = []
    for line in lines:
        body = line.strip()
        if len(line) - len(body) <= 2:
            m = re.match(r"(\S+(?: \S+)*)(?:\s{2,}(.*))?$", body)
            rows.append([m.group(1), m.group(2) or ""])
        elif rows:
            rows[-1][1] = (rows[-1][1] + " " + body).strip()
    out = []
    for tag, desc in rows:
        words = tag.replace(",", "").split(" ")
        names = [w for w in words if w.startswith("-")] or words[:1]
        values = [w for w in words if w not in names]
        head = ", ".join("\\fB" + roff(n) + "\\fR" for n in names)
        if values:
            head += " \\fI" + roff(" ".join(values)) + "\\fR"
        out += [".TP", head, roff(desc)]
    return out


def verbatim(lines):
    return [".nf"] + [roff(l[2:] if l.startswith("  ") else l) for l in lines] + [".fi"]


def page(text, version, date):
    opening, found = parts(text)
    # "citytrades 1.2.3: City Trades, a 3D city driving game. With a display ..."
    description = opening.split(": ", 1)[-1]
    summary = description.split(".")[0]
    lines = [
        '.\\" Written by tools/install/manpage.py from citytrades --help; do not edit.',
        '.TH CITYTRADES 6 "%s" "citytrades %s" "Games"' % (date, version),
        ".SH NAME",
        "citytrades \\- " + roff(summary),
    ]
    sections = {}
    order = []
    for title, head, body in found:
        name = SECTION_NAMES.get(title, title.upper())
        if name not in sections:
            sections[name] = []
            order.append(name)
        out = sections[name]
        if name == "SYNOPSIS":
            out += verbatim(body)
        elif name in ("OPTIONS", "EXIT STATUS"):
            out += tagged(body)
        else:
            if out:
                out.append(".PP")
            out.append(roff(title[0].upper() + title[1:] + ": " + head).rstrip(": ").rstrip() if head else
                       roff(title[0].upper() + title[1:] + ":"))
            out += verbatim(body)
    for name in order[:1]:
        lines += [".SH " + name] + sections[name]
    lines += [".SH DESCRIPTION", roff(description)]
    for name in order[1:]:
        lines += [".SH " + name] + sections[name]
    return "\n".join(lines) + "\n"


def newest_release(metainfo):
    release = ET.parse(metainfo).getroot().find("releases/release")
    return release.get("version"), release.get("date")


def main(argv):
    if len(argv) not in (3, 4) or (len(argv) == 4 and argv[3] != "--gzip"):
        sys.exit(__doc__)
    program, metainfo, out = argv[:3]
    version, date = newest_release(metainfo)
    text = page(help_text(program), version, date).encode()
    if len(argv) == 4:
        # No name and no time in the header, so the same page packs the same.
        with open(out, "wb") as f, gzip.GzipFile(filename="", mode="wb", fileobj=f, compresslevel=9, mtime=0) as z:
            z.write(text)
    else:
        with open(out, "wb") as f:
            f.write(text)


if __name__ == "__main__":
    main(sys.argv[1:])
