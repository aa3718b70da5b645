#!/usr/bin/env python3
"""Lists every text a player can read in the scene files, as a gettext
template (.pot), for scripts/i18n-update and scripts/i18n-check.

    python3 tools/i18n_scene_texts.py OUT.pot

The scenes keep their English; the game looks each text up when it shows
it. A text is what a label, a caption or a map marker shows, the prefix of a
HUD counter, a video's frame captions and the unit of a daily prize. Texts
without a letter ("1000", "+", "10 / 50") read the same in every language
and are left out.
"""

import glob
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# (component type, field): the field holds a text, or a list of texts.
TEXT_FIELDS = {
    ("Text", "text"), ("Image", "caption"), ("MiniMapMarker", "label"), ("HudCounter", "Prefix"),
    ("VideoPlayer", "frameCaptions"),
}
# Fields of the entries of a component's list ("rewards": [{"unit": ...}]).
ENTRY_FIELDS = {("DailyRewardWidget", "rewards", "unit")}


def has_letter(s):
    return any(c.isalpha() for c in s)


def texts_of_component(comp):
    kind = comp.get("type")
    for (t, field) in TEXT_FIELDS:
        if t == kind and field in comp:
            value = comp[field]
            yield from (value if isinstance(value, list) else [value])
    for (t, field, sub) in ENTRY_FIELDS:
        if t == kind:
            for entry in comp.get(field, []):
                if isinstance(entry, dict) and sub in entry:
                    yield entry[sub]


def walk(node, found, where):
    if isinstance(node, dict):
        if "type" in node:
            for s in texts_of_component(node):
                if isinstance(s, str) and has_letter(s):
                    found.setdefault(s, set()).add(where)
        for value in node.values():
            walk(value, found, where)
    elif isinstance(node, list):
        for value in node:
            walk(value, found, where)


def po_string(s):
    body = s.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    lines = body.split("\n")
    if len(lines) == 1:
        return '"%s"' % body
    parts = ['""'] + ['"%s\\n"' % line for line in lines[:-1]]
    if lines[-1]:
        parts.append('"%s"' % lines[-1])
    return "\n".join(parts)


def scene_texts():
    found = {}
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "scenes", "*.json"))):
        with open(path, encoding="utf-8") as f:
            walk(json.load(f), found, os.path.relpath(path, ROOT))
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: i18n_scene_texts.py OUT.pot")
    out = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', ""]
    for text, files in sorted(scene_texts().items()):
        out.append("#: " + " ".join(sorted(files)))
        out.append("msgid " + po_string(text))
        out.append('msgstr ""')
        out.append("")
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
