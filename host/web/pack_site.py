#!/usr/bin/env python3
"""Writes the static site: the page, the game, and the content pack as data packages in pieces.

    pack_site.py CONTENT_DIR PAGE_DIR SITE_DIR SPROUT FIRST_HOUR_SCN TOUR_SCN SOURCE_DIR...

The pack splits by language: a file with a "_ft" variant goes to language 1, the variant to language 2,
every other file (and a "_ft" file the game's sources, SOURCE_DIRs, name: it loads in either language)
to both ("common"). Then by need: the native game SPROUT plays FIRST_HOUR_SCN and TOUR_SCN in each
language with a file trace (a file one language's group holds that the other reads goes to both); what the game reads until the title shows (music only where it plays) and every small file
make the "start" packages, which the page loads before the title; the rest comes in pieces of about
PIECE_BYTES while she plays, in the order the first hour and then the tour first read them. The start
packages carry the list of files still to come and the families of files each screen shows
(arriving.txt, arriving_ft.txt for language 2), so a screen waits for its pictures. packages.json
lists the packages in the order the page loads them. Prints each package's size and its gzip size.
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

PACKAGER = "/usr/share/emscripten/tools/file_packager.py"
SKIP_SUFFIXES = (".cmake",)
SKIP_NAMES = {"CMakeFiles", "sprout-assets-version", "sprout-assets-outputs"}
MEDIA = (".png", ".jpg", ".jpeg", ".mp3", ".wav", ".ogg")
AUDIO = (".mp3", ".wav", ".ogg")
PIECE_BYTES = 6 << 20
LISTS = {"1": "arriving.txt", "2": "arriving_ft.txt"}


def variant_of(name):
    stem, dot, ext = name.rpartition(".")
    return (stem + "_ft" + dot + ext) if dot else name + "_ft"


def family(name):
    """As ArrivingFiles::family: no extension, no "_ft", nothing from the first digit, no trailing _ or -."""
    stem = name.rsplit(".", 1)[0]
    if len(stem) > 3 and stem.endswith("_ft"):
        stem = stem[:-3]
    m = re.match(r"[^0-9]*", stem)
    return m.group(0).rstrip("_-")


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
    language = {}
    for n in names:
        stem, dot, ext = n.rpartition(".")
        base = (stem[:-3] + dot + ext) if stem.endswith("_ft") else None
        if base in present and n not in always_common:
            language[n] = "2"
        elif variant_of(n) in present:
            language[n] = "1"
        else:
            language[n] = "common"
    return language


def trace(sprout, content, script, lang):
    """The native game's file trace of a driver script in language `lang`: [(kind, name, screen)]."""
    with tempfile.TemporaryDirectory() as data:
        out = os.path.join(data, "trace")
        env = dict(os.environ, SPROUT_FILE_TRACE=out, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        args = [sprout, "--headless", "--data-dir", data, "--content", content, "--language", lang,
                "--script", script]
        with open(script) as f:
            first = f.readline()
        if first.startswith("#!"):
            args[1:1] = first[2:].split()
        done = subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            sys.exit("pack_site: %s failed:\n%s" % (script, done.stderr[-2000:]))
        stack, events = ["start"], []
        with open(out) as f:
            for line in f:
                kind, _, rest = line.rstrip("\n").partition(" ")
                if kind == "show":
                    stack[-1] = rest
                elif kind == "push":
                    stack.append(rest)
                elif kind == "pop":
                    if len(stack) > 1:
                        stack.pop()
                elif kind in ("file", "play"):
                    events.append((kind, rest, stack[-1]))
        return events


def read_by_trace(events):
    """Names the trace read, in order: pictures and the like when found, audio only when it plays."""
    order = []
    for kind, name, _ in events:
        if name.endswith(AUDIO) != (kind == "play"):
            continue
        if name not in order:
            order.append(name)
    return order


def pack(content, names, stage, site, name):
    folder = os.path.join(stage, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for n in names:
        source = n if os.path.isabs(n) else os.path.join(content, n)
        os.link(source, os.path.join(folder, os.path.basename(n)))
    data = os.path.join(site, name + ".data")
    subprocess.run([sys.executable, PACKAGER, data, "--preload", folder + "@/content",
                    "--js-output=" + os.path.join(site, name + ".js")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    raw = os.path.getsize(data)
    with open(data, "rb") as f:
        zipped = len(gzip.compress(f.read(), 6))
    return raw, zipped


def main():
    content, page, site, sprout, first_hour, tour = sys.argv[1:7]
    always_common = named_in_sources(sys.argv[7:])
    os.makedirs(site, exist_ok=True)
    for old in os.listdir(site):
        if old.startswith("data-") or old == "packages.json":
            os.remove(os.path.join(site, old))
    stage = os.path.join(os.path.dirname(os.path.abspath(site)), "site-stage")
    shutil.rmtree(stage, ignore_errors=True)
    os.makedirs(stage)
    for n in ("index.html", "page.css", "page.js", "manifest.webmanifest"):
        shutil.copy(os.path.join(page, n), os.path.join(site, n))
    for size in (128, 256):
        icon = os.path.join(content, "sprout-icon-%d.png" % size)
        if os.path.exists(icon):
            shutil.copy(icon, os.path.join(site, "icon-%d.png" % size))

    language = split(content, always_common)
    start, needs, rank = {}, {}, {}
    for lang in ("1", "2"):
        first = trace(sprout, content, first_hour, lang)
        toured = trace(sprout, content, tour, lang)
        # A file of the other language's group that this language reads too belongs to both.
        other = "2" if lang == "1" else "1"
        for _, name, _ in first + toured:
            if language.get(name) == other:
                language[name] = "common"
        until_title = []
        for event in first:
            if event[2] not in ("start", "title"):
                break
            until_title.append(event)
        mine = set(read_by_trace(until_title))
        # The title opens without waiting: what it reads in either trace (its pop-ups too) comes first;
        # music it plays later starts when it comes.
        mine.update(n for n in read_by_trace([e for e in first + toured if e[2] == "title"])
                    if not n.endswith(AUDIO))
        start[lang] = mine
        # A screen waits for the files it read in the traces; where it read a file of a family that
        # comes later, for that whole family (the story screen shows pictures the tour never met).
        needs[lang] = {}
        for _, name, screen in first + toured:
            if screen == "start" or name not in language or name.endswith(AUDIO):
                continue  # music that has not come starts when it comes
            what = needs[lang].setdefault(screen, set())
            what.add(name)
            if name not in mine and family(name):
                what.add(family(name))
        rank[lang] = {}
        for n in read_by_trace(first) + read_by_trace(toured):
            rank[lang].setdefault(n, len(rank[lang]))
    small = {n for n in language if not n.endswith(MEDIA)}
    start["common"] = start["1"] | start["2"] | small
    start["1"] |= small
    start["2"] |= small
    rank["common"] = rank["1"]

    packages, sizes = [], []
    for lang in ("common", "1", "2"):
        label = "common" if lang == "common" else "language" + lang
        mine = [n for n in language if language[n] == lang]
        order = rank[lang]
        first_names = sorted(n for n in mine if n in start[lang])
        rest = sorted((n for n in mine if n not in start[lang]), key=lambda n: (order.get(n, len(order)), n))
        pieces, piece, bytes_ = [], [], 0
        for n in rest:
            piece.append(n)
            bytes_ += os.path.getsize(os.path.join(content, n))
            if bytes_ >= PIECE_BYTES:
                pieces.append(piece)
                piece, bytes_ = [], 0
        if piece:
            pieces.append(piece)
        if lang != "common":
            later = rest + [n for n in language if language[n] == "common" and n not in start["common"]]
            lines = ["# files still to come, and what each screen reads"]
            lines += ["file " + n for n in sorted(later)]
            for screen, what in sorted(needs[lang].items()):
                lines.append("needs %s %s" % (screen, " ".join(sorted(what))))
            listed = os.path.join(stage, LISTS[lang])
            with open(listed, "w") as f:
                f.write("\n".join(lines) + "\n")
            first_names.append(listed)
        for i, names in enumerate([first_names] + pieces):
            name = "data-%s-%s" % (label, "start" if i == 0 else "%02d" % i)
            raw, zipped = pack(content, names, stage, site, name)
            first_rank = min((order.get(n, len(order)) for n in names if not os.path.isabs(n)), default=len(order))
            packages.append({"name": name, "language": lang, "start": i == 0, "rank": first_rank,
                             "bytes": raw})
            sizes.append((name + ".data", raw, zipped))
    packages.sort(key=lambda p: (not p["start"], p["rank"], p["name"]))
    with open(os.path.join(site, "packages.json"), "w") as f:
        json.dump(packages, f, indent=0)

    version = hashlib.sha256()
    for n in sorted(os.listdir(site)):
        if n != "sw.js":
            with open(os.path.join(site, n), "rb") as f:
                version.update(n.encode() + f.read())
    with open(os.path.join(page, "sw.js.in")) as f:
        worker = f.read().replace("@SITE_VERSION@", version.hexdigest()[:12])
    with open(os.path.join(site, "sw.js"), "w") as f:
        f.write(worker)
    # The lists stay beside the site, to read.
    for listed in LISTS.values():
        shutil.copy(os.path.join(stage, listed), os.path.join(os.path.dirname(os.path.abspath(site)), listed))
    shutil.rmtree(stage, ignore_errors=True)
    for n in ("sprout.js", "sprout.wasm"):
        with open(os.path.join(site, n), "rb") as f:
            body = f.read()
        sizes.insert(0, (n, len(body), len(gzip.compress(body, 6))))
    for n, raw, zipped in sizes:
        print("site: %-28s %7.1f MB, gzip %7.1f MB" % (n, raw / 1e6, zipped / 1e6))
    for lang in ("1", "2"):
        first_bytes = sum(z for n, _, z in sizes if n.startswith(("sprout.", "data-common-start",
                                                                   "data-language%s-start" % lang)))
        print("site: the title in language %s after %.1f MB (gzip)" % (lang, first_bytes / 1e6))


if __name__ == "__main__":
    main()
