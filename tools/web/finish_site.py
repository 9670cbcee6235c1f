#!/usr/bin/env python3
"""Lays out the web version's site after the program is linked.

    python3 tools/web/finish_site.py SITE_DIR

Copies the page (tools/web/page) next to ashblade.js/.wasm/.data, writes files.json (the
uncompressed sizes, for the loading bar) and the service worker with the list of files and a
version made from their contents, then writes a brotli (.br) and a gzip (.gz) copy of every file
a host should send compressed, so that a static host serves them without compressing on the fly.
Prints the sizes. Needs the `brotli` command (Debian's brotli package).
"""

import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True

PAGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page")
PROGRAM = ["ashblade.js", "ashblade.wasm", "ashblade.data"]
# Already compressed formats gain nothing from a second pass.
COMPRESSED = {".png", ".jpg", ".ogg", ".br", ".gz"}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: finish_site.py SITE_DIR")
    site = sys.argv[1]
    for name in PROGRAM:
        if not os.path.isfile(os.path.join(site, name)):
            sys.exit(f"finish_site: {name} is missing in {site}")

    page_files = sorted(f for f in os.listdir(PAGE) if f != "sw.js")
    for name in page_files:
        shutil.copyfile(os.path.join(PAGE, name), os.path.join(site, name))

    sizes = {name: os.path.getsize(os.path.join(site, name)) for name in PROGRAM}
    with open(os.path.join(site, "files.json"), "w") as out:
        json.dump(sizes, out, indent=1, sort_keys=True)

    served = ["./"] + page_files + ["files.json"] + PROGRAM
    digest = hashlib.sha256()
    for name in page_files + ["files.json"] + PROGRAM:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(PAGE, "sw.js")) as f:
        worker = f.read()
    worker = worker.replace("__ASHBLADE_VERSION__", digest.hexdigest()[:16])
    worker = worker.replace("__ASHBLADE_FILES__", json.dumps(served))
    with open(os.path.join(site, "sw.js"), "w") as out:
        out.write(worker)

    total_plain = total_br = 0
    for name in page_files + ["files.json", "sw.js"] + PROGRAM:
        path = os.path.join(site, name)
        plain = os.path.getsize(path)
        if os.path.splitext(name)[1] in COMPRESSED:
            for stale in (path + ".br", path + ".gz"):
                if os.path.exists(stale):
                    os.remove(stale)
            br = plain
        else:
            subprocess.run(["brotli", "--force", "--best", "--output=" + path + ".br", path], check=True)
            with open(path, "rb") as f, open(path + ".gz", "wb") as out:
                out.write(gzip.compress(f.read(), compresslevel=9, mtime=0))
            br = os.path.getsize(path + ".br")
        total_plain += plain
        total_br += br
    for name in PROGRAM:
        path = os.path.join(site, name)
        print(f"  {name:16} {os.path.getsize(path):>9} bytes, {os.path.getsize(path + '.br'):>9} with brotli")
    print(f"  the whole site    {total_plain:>9} bytes, {total_br:>9} as served with brotli")


if __name__ == "__main__":
    main()
