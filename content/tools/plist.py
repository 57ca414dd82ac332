"""Writes the XML property lists of the particle definitions."""

from xml.sax.saxutils import escape


def dumps(values):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key in sorted(values):
        v = values[key]
        lines.append(f"\t<key>{escape(key)}</key>")
        if isinstance(v, bool):
            lines.append("\t<true/>" if v else "\t<false/>")
        elif isinstance(v, int):
            lines.append(f"\t<integer>{v}</integer>")
        elif isinstance(v, float):
            lines.append(f"\t<real>{v:.6g}</real>")
        else:
            lines.append(f"\t<string>{escape(str(v))}</string>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)
