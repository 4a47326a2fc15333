#!/usr/bin/python3
"""tools/web/serve.py DIR [PORT]: serves DIR (build/web) on 127.0.0.1 with the two headers the
page's threads need (cross-origin isolation), gzip-compressed where the browser takes it.
Prints the address, then serves until stopped."""
import functools
import gzip
import http.server
import io
import os
import pathlib
import sys


_compressed = {}  # (path, mtime) -> gzip bytes: the big files are compressed once, not per request


def compressed(path):
    key = (path, os.stat(path).st_mtime_ns)
    if key not in _compressed:
        with open(path, "rb") as f:
            _compressed[key] = gzip.compress(f.read(), 6)
    return _compressed[key]


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        # Shared memory (SharedArrayBuffer), which the worker threads use, is only given to a
        # cross-origin isolated page.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        if "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().send_head()
        path = self.translate_path(self.path)
        try:
            body = compressed(path)
        except (IsADirectoryError, FileNotFoundError, PermissionError):
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, format, *args):
        pass  # quiet: the tests read the browser's console, not the server's


def main():
    root = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    for f in sorted(pathlib.Path(root).iterdir()):
        if f.is_file():
            compressed(str(f))  # ready before the first request
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=root))
    print(f"serving {root} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
