#!/usr/bin/env python3
"""HTTP server for the network stream tests.

Serves the files of a directory on 127.0.0.1 at a free port, which it prints
as "PORT <n>" on the first line. Besides the plain files (http.server's own
handling, which ignores byte ranges):
  /echo             the request as the server received it
  /log              the Range headers received so far, one per line
  /chunked/<file>   the file in a chunked body
  /ranged/<file>    the file with byte ranges honoured
  /raw/<case>       hand-made replies for the error paths
It runs until it is terminated or its standard input closes.
"""
import http.server
import os
import sys
import threading
import time

root = sys.argv[1]
ranges = []
lock = threading.Lock()

RAW = {
    # Lines ended by LF alone.
    "lfonly": b"HTTP/1.1 200 OK\nContent-Length: 5\n\nhello",
    # The connection ends long before the announced length.
    "short": b"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b",
    # Lower-case header names, chunked body with extensions and a trailer.
    "lowercase": b"HTTP/1.1 200 OK\r\ntransfer-encoding: chunked\r\n\r\n"
                 b"3;ext=1\r\nabc\r\n4\r\ndefg\r\n0\r\nx-trailer: 1\r\n\r\n",
    # A chunk size that is not a number.
    "badchunk": b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\nzz\r\n",
    # The connection ends inside a chunk.
    "cutchunk": b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nabc",
    # A chunk extension longer than the reader takes (a line without end).
    "longext": b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;" + b"x" * 70000 +
               b"\r\nhello\r\n0\r\n\r\n",
    # The connection ends inside a chunk size line.
    "cutsize": b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n4",
    # No length, no chunks: the body ends with the connection.
    "closeend": b"HTTP/1.0 200 OK\r\n\r\nuntil the end",
    # A redirect is not followed.
    "redirect": b"HTTP/1.1 302 Found\r\nLocation: /a.txt\r\nContent-Length: 0\r\n\r\n",
    # Not HTTP at all.
    "garbage": b"SSH-2.0-hello\r\n\r\n",
    # A redirect to itself, for ever; and one to a local file.
    "loop": b"HTTP/1.1 302 Found\r\nLocation: /raw/loop\r\nContent-Length: 0\r\n\r\n",
    "tofile": b"HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n",
    "notfound": b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n",
    "servererror": b"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n",
}

# Hostile bodies that never end on their own: they run until the client
# closes the connection.
HOSTILE = {
    # No length, bytes without end.
    "endless": (b"HTTP/1.1 200 OK\r\n\r\n", 65536, 0.0),
    # A huge length, then one byte now and then.
    "drip": (b"HTTP/1.1 200 OK\r\nContent-Length: 999999999999999999\r\n\r\n", 1, 0.05),
    # A huge length, ten bytes, then silence.
    "stall": (b"HTTP/1.1 200 OK\r\nContent-Length: 999999999999999999\r\n\r\n", 10, None),
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=root, **kwargs)

    def log_message(self, *args):
        pass

    def send_body(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def file_bytes(self, name):
        path = os.path.join(root, os.path.basename(name))
        if not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def do_GET(self):
        with lock:
            if self.headers.get("Range"):
                ranges.append(self.path + " " + self.headers.get("Range"))
        path = self.path
        if path == "/echo":
            text = self.requestline + "\r\n" + str(self.headers)
            self.send_body(200, text.encode())
        elif path == "/log":
            with lock:
                self.send_body(200, "\n".join(ranges).encode())
        elif path.startswith("/chunked/"):
            data = self.file_bytes(path[len("/chunked/"):])
            if data is None:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for i in range(0, len(data), 7):
                piece = data[i:i + 7]
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.write(b"0\r\n\r\n")
            self.close_connection = True
        elif path.startswith("/ranged/"):
            data = self.file_bytes(path[len("/ranged/"):])
            if data is None:
                self.send_error(404)
                return
            wanted = self.headers.get("Range", "")
            if wanted.startswith("bytes=") and wanted.endswith("-"):
                first = int(wanted[6:-1])
                if first >= len(data):
                    self.send_body(416, b"", [("Content-Range", "bytes */%d" % len(data))])
                    return
                self.send_body(206, data[first:], [
                    ("Accept-Ranges", "bytes"),
                    ("Content-Range", "bytes %d-%d/%d" % (first, len(data) - 1, len(data)))])
            else:
                self.send_body(200, data, [("Accept-Ranges", "bytes")])
        elif path.startswith("/raw/"):
            case = path[len("/raw/"):]
            if case in HOSTILE:
                head, piece, pause = HOSTILE[case]
                try:
                    self.wfile.write(head)
                    self.wfile.flush()
                    if pause is None:
                        self.wfile.write(b"x" * piece)
                        self.wfile.flush()
                        self.rfile.read()
                    else:
                        while True:
                            self.wfile.write(b"x" * piece)
                            self.wfile.flush()
                            if pause:
                                time.sleep(pause)
                except OSError:
                    pass
                self.close_connection = True
                return
            if case == "silent":
                # Nothing, until the client gives up and closes the connection.
                self.rfile.read()
                self.close_connection = True
                return
            self.wfile.write(RAW.get(case, b""))
            self.wfile.flush()
            self.close_connection = True
        else:
            super().do_GET()


def end_with_stdin():
    # The test that started this server holds the other end of standard
    # input: when it closes (the test stopped, crashed or was killed), the
    # server ends too.
    sys.stdin.buffer.read()
    os._exit(0)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
threading.Thread(target=end_with_stdin, daemon=True).start()
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
