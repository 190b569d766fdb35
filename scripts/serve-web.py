#!/usr/bin/env python3
"""Serves the built web page: serve-web.py PORT FOLDER, on 127.0.0.1 until Ctrl+C.
serve-web.py PORT alone only checks that the port can be had (before a build).

A port that is taken, or cannot be had, is one line on standard error and
exit code 1.
"""
import functools
import http.server
import sys


def main():
    port = int(sys.argv[1])
    folder = sys.argv[2] if len(sys.argv) > 2 else None
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        reason = "is in use" if error.errno == 98 else f"cannot be had ({error.strerror})"
        print(f"run.sh: port {port} {reason}; choose another with ./run.sh --web --port N",
              file=sys.stderr)
        return 1
    if folder is None:
        server.server_close()
        return 0
    print(f"roomwalk is served on http://127.0.0.1:{port}/, its level editor on "
          f"http://127.0.0.1:{port}/edit.html (Ctrl+C stops it)", flush=True)
    with server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
