#!/usr/bin/env python3
"""Serves the built web site on 127.0.0.1 until Ctrl+C.

    scripts/serve-site.py SITE [PORT]
    scripts/serve-site.py --check PORT     (only whether the port can be had)

A port that is in use, or cannot be had, is one line on standard error and
exit code 1. Only regular files inside SITE are served (a folder by its index.html): a
link that leads out of the site, a FIFO or a device is answered 404, and a
path holding a NUL byte or a malformed escape 400, each in one log line.
"""
import errno
import http.server
import os
import sys
import urllib.parse


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, site, **kwargs):
        self.site = site
        super().__init__(*args, directory=site, **kwargs)

    def send_head(self):
        raw = urllib.parse.urlsplit(self.path).path
        try:
            path = urllib.parse.unquote(raw, errors='strict')
        except UnicodeDecodeError:
            self.send_error(400, 'the path is not UTF-8')
            return None
        if '\0' in path or any(ord(c) < 0x20 for c in path):
            self.send_error(400, 'the path holds a control character')
            return None
        file = self.regular_file(path)
        if file is None:
            self.send_error(404, 'no such file in the site')
            return None
        if os.path.isdir(os.path.join(self.site, path.lstrip('/'))) and not raw.endswith('/'):
            self.send_response(301)
            self.send_header('Location', raw + '/')
            self.send_header('Content-Length', '0')
            self.end_headers()
            return None
        try:
            stream = open(file, 'rb')
        except OSError:
            self.send_error(404, 'no such file in the site')
            return None
        self.send_response(200)
        self.send_header('Content-type', self.guess_type(file))
        self.send_header('Content-Length', str(os.fstat(stream.fileno()).st_size))
        self.end_headers()
        return stream

    # The real path of a regular file within the site, or None.
    def regular_file(self, path):
        wanted = os.path.realpath(os.path.join(self.site, path.lstrip('/')))
        if os.path.isdir(wanted):
            wanted = os.path.join(wanted, 'index.html')
        wanted = os.path.realpath(wanted)
        if os.path.commonpath([wanted, self.site]) != self.site or not os.path.isfile(wanted):
            return None
        return wanted

    def list_directory(self, path):
        self.send_error(404, 'no such file in the site')
        return None


# The server on the port, or one line saying why there is none, and exit 1.
def bound(port, handler):
    try:
        return http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
    except OSError as error:
        reason = 'is in use' if error.errno == errno.EADDRINUSE else f'cannot be had ({error.strerror})'
        print(f'port {port} {reason}; choose another with ./run.sh --web --port N', file=sys.stderr)
        sys.exit(1)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == '--check':
        bound(int(sys.argv[2]), http.server.BaseHTTPRequestHandler).server_close()
        return
    if len(sys.argv) not in (2, 3):
        sys.exit('use: serve-site.py SITE [PORT]')
    site = os.path.realpath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8035
    handler = lambda *args, **kwargs: SiteHandler(*args, site=site, **kwargs)
    with bound(port, handler) as server:
        print(f'Serving {site} on http://127.0.0.1:{server.server_address[1]}/', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()
