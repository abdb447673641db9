#!/usr/bin/python3
"""scripts/serve-web as a hostile client finds it: a compressed copy that is a link out of the
served folder is never sent, addresses that name no path get 400 and the server goes on, an idle
connection is closed after the timeout, and idle connections do not make a thread each.

    serve-web-test.py SERVE_WEB
"""
import gzip
import http.client
import os
import socket
import subprocess
import sys
import tempfile
import time
from pathlib import Path

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print(f"serve-web-test: {what}", file=sys.stderr)


def get(port, path, encoding=None):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    conn.putrequest("GET", path, skip_accept_encoding=True)
    if encoding:
        conn.putheader("Accept-Encoding", encoding)
    conn.endheaders()
    response = conn.getresponse()
    body = response.read()
    conn.close()
    return response.status, response.getheader("Content-Encoding"), body


def threads_of(pid):
    return len(os.listdir(f"/proc/{pid}/task"))


def main():
    serve_web = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        work = Path(work)
        root = work / "web"
        root.mkdir()
        (work / "secret").write_bytes(b"SECRET outside the web root")
        (root / "index.html").write_text("<p>index</p>")
        (root / "game.js").write_text("let game = 1;")
        (root / "game.js.gz").write_bytes(gzip.compress(b"let game = 1;"))
        (root / "game.js.br").symlink_to(work / "secret")
        (root / "style.css").write_text("p {}")
        (root / "style.css.gz").symlink_to(work / "secret")
        (root / "away.js").symlink_to(work / "secret")

        server = subprocess.Popen([serve_web, str(root), "--port", "0", "--timeout", "1", "--threads", "2"],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            line = server.stdout.readline()
            port = int(line.split("http://127.0.0.1:")[1].split("/")[0])

            status, coding, body = get(port, "/game.js", "br, gzip")
            check(status == 200 and b"SECRET" not in body and coding != "br",
                  f"a .br copy linked out of the root was sent: {status} {coding} {body[:40]!r}")
            check(coding == "gzip", f"the confined .gz copy was not sent instead ({coding})")
            status, coding, body = get(port, "/style.css", "gzip")
            check(status == 200 and b"SECRET" not in body and coding is None,
                  f"a .gz copy linked out of the root was sent: {status} {coding} {body[:40]!r}")
            status, _, body = get(port, "/away.js")
            check(status == 404 and b"SECRET" not in body, f"a file linked out of the root got {status}")

            for path, what in (("/a%00b", "a NUL"), ("/" + "a" * 60000, "a 60,000-character path"),
                               ("/" + "a/" * 3000 + "b", "a path longer than the system takes")):
                status, _, _ = get(port, path)
                check(status == 400, f"{what} got {status}, not 400")
            status, _, body = get(port, "/")
            check(status == 200 and b"index" in body, f"the server stopped answering after bad paths: {status}")

            # Idle connections: with two threads, twenty silent clients still leave the server at
            # its main thread and two; each is dropped after the one-second timeout.
            base = threads_of(server.pid)
            idle = [socket.create_connection(("127.0.0.1", port)) for _ in range(20)]
            time.sleep(0.5)
            check(threads_of(server.pid) <= base + 2,
                  f"20 idle connections made {threads_of(server.pid) - base} threads (at most 2)")
            idle[0].settimeout(5)
            start = time.monotonic()
            try:
                closed = idle[0].recv(1) == b""
            except OSError:
                closed = True
            check(closed and time.monotonic() - start < 4, "an idle connection was not closed after its timeout")
            for s in idle:
                s.close()
            status, _, _ = get(port, "/")
            check(status == 200, f"a request after the idle clients got {status}")
        finally:
            server.terminate()
            server.wait(10)
    if failures:
        print(f"serve-web-test: {len(failures)} problem(s)", file=sys.stderr)
        return 1
    print("serve-web-test: confined, 400 for bad paths, idle clients timed out, threads bounded")
    return 0


if __name__ == "__main__":
    sys.exit(main())
