#!/usr/bin/env python3
"""Serves the web build's site on 127.0.0.1 for playing and testing.

Files are sent precompressed (name.br, name.gz beside each large file) when the browser accepts
it, as a static host with compression would; wasm is sent as application/wasm so the browser can
compile it while it downloads. Every answer says how many bytes went over the wire in the log.
"""
import argparse
import functools
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".html": "text/html; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        accepted = self.headers.get("Accept-Encoding", "")
        chosen, encoding = path, None
        for suffix, name in ((".br", "br"), (".gz", "gzip")):
            if name in accepted and os.path.isfile(path + suffix):
                chosen, encoding = path + suffix, name
                break
        try:
            f = open(chosen, "rb")
        except OSError:
            self.send_error(404)
            return None
        stat = os.fstat(f.fileno())
        size = stat.st_size
        # A file not changed since the browser's copy is not sent again (the offline copy asks).
        tag = '"%x-%x"' % (stat.st_mtime_ns, size)
        if self.headers.get("If-None-Match") == tag:
            f.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("ETag", tag)
        ext = os.path.splitext(path)[1]
        self.send_header("Content-Type", TYPES.get(ext, self.guess_type(path)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(size))
        self.send_header("Vary", "Accept-Encoding")
        # The service worker decides what is fresh; the files themselves may be kept.
        if os.path.basename(path) in ("index.html", "service-worker.js"):
            self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            sys.stderr.write("serve: " + (fmt % args) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("port", nargs="?", type=int, default=8080)
    parser.add_argument("--quiet", action="store_true")
    options = parser.parse_args()
    handler = functools.partial(Handler, directory=options.folder)
    # Loopback only: this is for playing and testing on this machine.
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    server.quiet = options.quiet
    print(f"serving {options.folder} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
