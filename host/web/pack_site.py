#!/usr/bin/env python3
"""Writes the static site: the page, the game, and the content pack as data packages.

    pack_site.py CONTENT_DIR PAGE_DIR GAME_DIR SITE_DIR SOURCE_DIR...

The pack splits by language: a file with a "_ft" variant goes to language 1's package, the variant to
language 2's; every other file (a "_ft" name without a plain one too) to the common one, and so does a
"_ft" file that the game's sources (SOURCE_DIRs) name, which it loads in either language. The page loads the common package and the chosen
language's only. Prints each package's size and its gzip size.
"""
import gzip
import hashlib
import os
import re
import shutil
import subprocess
import sys

PACKAGER = "/usr/share/emscripten/tools/file_packager.py"
SKIP_SUFFIXES = (".cmake",)
SKIP_NAMES = {"CMakeFiles", "sprout-assets-version", "sprout-assets-outputs"}


def variant_of(name):
    stem, dot, ext = name.rpartition(".")
    return (stem + "_ft" + dot + ext) if dot else name + "_ft"


def named_in_sources(dirs):
    names = set()
    pattern = re.compile(r'"([A-Za-z0-9_.-]+_ft\.[a-z]+)"')
    for top in dirs:
        for root, _, files in os.walk(top):
            for f in files:
                if f.endswith((".cpp", ".h")):
                    with open(os.path.join(root, f), encoding="utf-8", errors="replace") as src:
                        names.update(pattern.findall(src.read()))
    return names


def split(content, always_common):
    names = sorted(n for n in os.listdir(content)
                   if n not in SKIP_NAMES and not n.endswith(SKIP_SUFFIXES)
                   and os.path.isfile(os.path.join(content, n)))
    present = set(names)
    groups = {"common": [], "language1": [], "language2": []}
    for n in names:
        stem, dot, ext = n.rpartition(".")
        base = (stem[:-3] + dot + ext) if stem.endswith("_ft") else None
        if base in present and n not in always_common:
            groups["language2"].append(n)
        elif variant_of(n) in present:
            groups["language1"].append(n)
        else:
            groups["common"].append(n)
    return groups


def pack(content, names, stage, site, name):
    folder = os.path.join(stage, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for n in names:
        os.link(os.path.join(content, n), os.path.join(folder, n))
    data = os.path.join(site, "data-" + name + ".data")
    subprocess.run([sys.executable, PACKAGER, data, "--preload", folder + "@/content",
                    "--js-output=" + os.path.join(site, "data-" + name + ".js")],
                   check=True, stdout=subprocess.DEVNULL)
    raw = os.path.getsize(data)
    with open(data, "rb") as f:
        zipped = len(gzip.compress(f.read(), 6))
    return raw, zipped


def main():
    content, page, game, site = sys.argv[1:5]
    always_common = named_in_sources(sys.argv[5:])
    os.makedirs(site, exist_ok=True)
    stage = os.path.join(os.path.dirname(os.path.abspath(site)), "site-stage")
    version = hashlib.sha256()
    for n in ("index.html", "page.css", "page.js", "manifest.webmanifest"):
        shutil.copy(os.path.join(page, n), os.path.join(site, n))
    for size in (128, 256):
        icon = os.path.join(content, "sprout-icon-%d.png" % size)
        if os.path.exists(icon):
            shutil.copy(icon, os.path.join(site, "icon-%d.png" % size))
    sizes = {}
    for name, names in split(content, always_common).items():
        sizes[name] = pack(content, names, stage, site, name)
    for n in sorted(os.listdir(site)):
        if n != "sw.js":
            with open(os.path.join(site, n), "rb") as f:
                version.update(n.encode() + f.read())
    with open(os.path.join(page, "sw.js.in")) as f:
        worker = f.read().replace("@SITE_VERSION@", version.hexdigest()[:12])
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(worker)
    shutil.rmtree(stage, ignore_errors=True)
    game_sizes = []
    for n in ("sprout.js", "sprout.wasm"):
        with open(os.path.join(site, n), "rb") as f:
            body = f.read()
        game_sizes.append((n, len(body), len(gzip.compress(body, 6))))
    for n, raw, zipped in game_sizes:
        print("site: %-22s %7.1f MB, gzip %7.1f MB" % (n, raw / 1e6, zipped / 1e6))
    for name, (raw, zipped) in sizes.items():
        print("site: %-22s %7.1f MB, gzip %7.1f MB" % ("data-" + name + ".data", raw / 1e6, zipped / 1e6))


if __name__ == "__main__":
    main()
