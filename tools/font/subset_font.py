#!/usr/bin/env python3
"""The content pack's font: a subset of a CJK font holding every character the game can show.

    subset_font.py FONT OUT.ttf STAMP LICENCE_IN LICENCE_OUT DIR...

Reads the characters of every text file (.csv .plist .txt .json and the game's C++ sources) under the
DIRs, adds printable ASCII and the full-width punctuation, and writes the subset of FONT (a .ttf or the
first face of a .ttc) with its layout tables kept, so shaping and measuring stay those of the whole font.
OUT is rewritten only when the character set or the font changed (STAMP remembers which). The font's licence goes beside it.
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

TEXT_SUFFIXES = (".csv", ".plist", ".txt", ".json", ".cpp", ".h", ".scn")


def characters(dirs):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update(chr(c) for c in range(0x3000, 0x3040))  # CJK punctuation
    chars.update(chr(c) for c in range(0xFF01, 0xFF5F))  # full-width forms
    for top in dirs:
        for root, _, files in os.walk(top):
            for name in files:
                if not name.endswith(TEXT_SUFFIXES):
                    continue
                try:
                    with open(os.path.join(root, name), encoding="utf-8") as f:
                        chars.update(f.read())
                except (UnicodeDecodeError, OSError):
                    continue  # enciphered or unreadable: its plain source is read instead
    return "".join(sorted(c for c in chars if c.isprintable() and c != "\ufeff"))


def main():
    font, out, stamp_file, licence_in, licence_out = sys.argv[1:6]
    text = characters(sys.argv[6:])
    stamp = hashlib.sha256((text + "\0" + font + str(os.path.getmtime(font)) + "\0installable").encode()).hexdigest()
    if os.path.exists(out) and os.path.exists(stamp_file):
        with open(stamp_file) as f:
            if f.read().strip() == stamp:
                return
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write(text)
        text_file = f.name
    try:
        subprocess.run(["/usr/bin/python3", "-m", "fontTools.subset", font, "--font-number=0", "--text-file=" + text_file,
                        "--layout-features=*", "--name-IDs=*", "--name-languages=*", "--notdef-outline",
                        "--output-file=" + out + ".part"], check=True)
    finally:
        os.unlink(text_file)
    # The licence lets the font be embedded and installed: say so in its own flags (fsType 0).
    subprocess.run(["/usr/bin/python3", "-c", "import sys; from fontTools.ttLib import TTFont; f = TTFont(sys.argv[1]); "
                    "f['OS/2'].fsType = 0; f.save(sys.argv[1])", out + ".part"], check=True)
    os.replace(out + ".part", out)
    shutil.copyfile(licence_in, licence_out)
    with open(stamp_file, "w") as f:
        f.write(stamp + "\n")
    print("font: %d characters, %d kB" % (len(text), os.path.getsize(out) // 1024))


if __name__ == "__main__":
    main()
