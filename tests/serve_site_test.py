#!/usr/bin/env python3
"""The site server of ./run.sh --web: only regular files inside the site,
a NUL in a path refused with 400, and no traceback whatever is asked.

    python3 tests/serve_site_test.py
"""
import http.client
import os
import subprocess
import sys
import tempfile

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def fail(message):
    print('FAILED: ' + message)
    sys.exit(1)


with tempfile.TemporaryDirectory() as work:
    site = os.path.join(work, 'site')
    os.makedirs(os.path.join(site, 'sub'))
    for name, text in [('index.html', 'front'), ('a.txt', 'a file'), ('sub/index.html', 'inner')]:
        with open(os.path.join(site, name), 'w') as f:
            f.write(text)
    with open(os.path.join(work, 'secret'), 'w') as f:
        f.write('outside')
    os.symlink(os.path.join(work, 'secret'), os.path.join(site, 'out'))
    os.symlink('a.txt', os.path.join(site, 'inside-link'))
    os.mkfifo(os.path.join(site, 'fifo'))
    os.makedirs(os.path.join(site, 'bare'))

    server = subprocess.Popen([sys.executable, os.path.join(top, 'scripts', 'serve-site.py'), site, '0'],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        line = server.stdout.readline()
        port = int(line.rsplit(':', 1)[1].strip('/\n'))
        cases = [
            ('/', 200, 'front'), ('/a.txt', 200, 'a file'), ('/inside-link', 200, 'a file'),
            ('/sub', 301, None), ('/sub/', 200, 'inner'), ('/out', 404, None), ('/fifo', 404, None),
            ('/bare/', 404, None), ('/%00', 400, None), ('/a.txt%00.html', 400, None), ('/%0a', 400, None),
            ('/%ff', 400, None), ('/../secret', 404, None), ('/%2e%2e/secret', 404, None), ('/missing', 404, None),
        ]
        for path, status, body in cases:
            connection = http.client.HTTPConnection('127.0.0.1', port, timeout=10)
            connection.request('GET', path)
            answer = connection.getresponse()
            got = answer.read().decode(errors='replace')
            if answer.status != status or (body is not None and got != body):
                fail(f'{path} gives {answer.status} {got[:60]!r}, not {status} {body!r}')
            connection.close()
    finally:
        server.terminate()
        _, errors = server.communicate(timeout=10)
    if 'Traceback' in errors:
        fail('the server logged a traceback:\n' + errors)
    print(f'serve-site: {len(cases)} paths answered as they should')
