#!/usr/bin/env python3
"""A minimal FTP server whose PASV replies name another host.

Usage: net_fake_ftp_server.py <payload text>
Answers PASV with the address 192.0.2.1 (a documentation address that
routes nowhere) and the port of a data listener on 127.0.0.1: a client that
follows the address never connects. Prints "PORT <n>" first, then one line
per command received and "DATA-CONNECTED" when the data connection arrives.
Serves one control connection after the other, waiting as long as its client
takes, until it is terminated or its standard input closes.
"""
import os
import socket
import sys
import threading

payload = sys.argv[1].encode()


def end_with_stdin():
    # The test that started this server holds the other end of standard
    # input: when it closes (the test stopped, crashed or was killed), the
    # server ends too.
    sys.stdin.buffer.read()
    os._exit(0)


def say(text):
    print(text, flush=True)


def session(control):
    reader = control.makefile("rb")

    def reply(text):
        control.sendall(text.encode() + b"\r\n")

    reply("220-fake server")
    reply("220 ready")
    data_listener = None
    while True:
        line = reader.readline()
        if not line:
            return
        command = line.decode().strip()
        say(command)
        verb = command.split(" ")[0].upper()
        if verb == "USER":
            reply("331 password please")
        elif verb == "PASS":
            reply("230 logged in")
        elif verb == "TYPE":
            reply("200 binary")
        elif verb == "SIZE":
            reply("213 %d" % len(payload))
        elif verb == "PASV":
            data_listener = socket.socket()
            data_listener.bind(("127.0.0.1", 0))
            data_listener.listen(1)
            port = data_listener.getsockname()[1]
            reply("227 Entering Passive Mode (192,0,2,1,%d,%d)" % (port // 256, port % 256))
        elif verb == "RETR":
            if data_listener is None:
                reply("425 no data connection")
                continue
            reply("150 sending")
            try:
                data, _ = data_listener.accept()
            except OSError:
                reply("425 nobody connected")
                continue
            say("DATA-CONNECTED")
            data.sendall(payload)
            data.close()
            data_listener.close()
            data_listener = None
            reply("226 done")
        elif verb == "QUIT":
            reply("221 bye")
            return
        else:
            reply("502 not here")


threading.Thread(target=end_with_stdin, daemon=True).start()
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(4)
say("PORT %d" % listener.getsockname()[1])
while True:
    connection, _ = listener.accept()
    try:
        session(connection)
    except OSError:
        pass
    connection.close()
