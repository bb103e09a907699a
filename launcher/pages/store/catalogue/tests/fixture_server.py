#!/usr/bin/env python3
"""A store server for the tests, on loopback: serves the files under ROOT
and writes the port it listens on to PORTFILE once it accepts clients.

    fixture_server.py ROOT PORTFILE

A path's first part may choose how the rest is served:
  /cut/PATH    the file's length is announced, half of it sent, then the
               connection closes
  /slow/PATH   the file trickles: 32 KiB every 100 ms
  /fail/PATH   status 500
Every other path is a file under ROOT (404 when there is none)."""

import http.server
import os
import sys
import time

TRICKLE_BYTES = 32 * 1024
TRICKLE_PAUSE = 0.1


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def do_GET(self):
        parts = self.path.split("?")[0].lstrip("/").split("/", 1)
        mode = parts[0] if parts[0] in ("cut", "slow", "fail") and len(parts) == 2 else ""
        rest = parts[1] if mode else "/".join(parts)
        if mode == "fail":
            self.send_error(500)
            return
        path = os.path.realpath(os.path.join(ROOT, rest))
        if not path.startswith(ROOT + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as source:
            data = source.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/zip")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        try:
            if mode == "cut":
                self.wfile.write(data[: len(data) // 2])
            elif mode == "slow":
                for start in range(0, len(data), TRICKLE_BYTES):
                    self.wfile.write(data[start:start + TRICKLE_BYTES])
                    self.wfile.flush()
                    time.sleep(TRICKLE_PAUSE)
            else:
                self.wfile.write(data)
        except (BrokenPipeError, ConnectionResetError):
            pass


def main():
    global ROOT
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    ROOT = os.path.realpath(sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    port_file = sys.argv[2]
    with open(port_file + ".tmp", "w") as out:
        out.write(str(server.server_address[1]))
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
