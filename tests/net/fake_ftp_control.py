"""What the test FTP servers share: their output lines, their end with the
test's standard input, and the command loop of a control connection.

tests/net/hostile_server.py and tests/core/net_fake_ftp_server.py import it.
"""
import os
import socket
import sys


def say(text):
    # One line per event the tests wait on, flushed at once.
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


def end_with_stdin():
    # The test that started the server holds the other end of standard
    # input: when it closes (the test stopped, crashed or was killed), the
    # server ends too.
    sys.stdin.buffer.read()
    os._exit(0)


class ControlConnection:
    """One control connection after its greeting: log-in, TYPE, SIZE (of
    `payload`), PASV (a data listener on 127.0.0.1, announced as `pasv_host`)
    and QUIT are answered here; each RETR is handed to the caller."""

    def __init__(self, conn, payload, pasv_host="127,0,0,1"):
        self.conn = conn
        self.reader = conn.makefile("rb")
        self.payload = payload
        self.pasv_host = pasv_host
        self.listener = None

    def reply(self, text):
        self.conn.sendall(text.encode() + b"\r\n")

    def close_listener(self):
        if self.listener is not None:
            self.listener.close()
            self.listener = None

    def retr_commands(self, echo=None):
        """Yields each RETR command line; ends when the client closes the
        connection or quits. `echo` is given every command line read."""
        while True:
            line = self.reader.readline()
            if not line:
                return
            command = line.decode(errors="replace").strip()
            if echo:
                echo(command)
            verb = command.split(" ")[0].upper()
            if verb == "USER":
                self.reply("331 password please")
            elif verb == "PASS":
                self.reply("230 logged in")
            elif verb == "TYPE":
                self.reply("200 binary")
            elif verb == "SIZE":
                self.reply("213 %d" % len(self.payload))
            elif verb == "PASV":
                self.close_listener()
                self.listener = socket.socket()
                self.listener.bind(("127.0.0.1", 0))
                self.listener.listen(1)
                port = self.listener.getsockname()[1]
                self.reply("227 Entering Passive Mode (%s,%d,%d)" % (self.pasv_host, port // 256, port % 256))
            elif verb == "RETR":
                yield command
            elif verb == "QUIT":
                self.reply("221 bye")
                return
            else:
                self.reply("502 not here")
