#!/usr/bin/env python3
"""Writes the package's changelog.gz from the releases in the metainfo file,
so the release notes are written once, where software centres show them.

    changelog.py METAINFO "NAME <EMAIL>" OUT
"""
import datetime
import gzip
import sys
import textwrap
import xml.etree.ElementTree as ET


def entries(metainfo, maintainer):
    out = []
    for release in ET.parse(metainfo).getroot().findall("releases/release"):
        day = datetime.date.fromisoformat(release.get("date"))
        notes = [" ".join("".join(p.itertext()).split()) for p in release.iter() if p.tag in ("p", "li")]
        lines = ["citytrades (%s) unstable; urgency=medium" % release.get("version"), ""]
        for note in notes or ["Release " + release.get("version") + "."]:
            lines += textwrap.wrap(note, 78, initial_indent="  * ", subsequent_indent="    ")
        lines += ["", " -- %s  %s" % (maintainer, day.strftime("%a, %d %b %Y 00:00:00 +0000")), ""]
        out.append("\n".join(lines))
    return "\n".join(out)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    metainfo, maintainer, out = argv
    with open(out, "wb") as f, gzip.GzipFile(filename="", mode="wb", fileobj=f, compresslevel=9, mtime=0) as z:
        z.write(entries(metainfo, maintainer).encode())


if __name__ == "__main__":
    main(sys.argv[1:])
