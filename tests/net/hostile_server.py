#!/usr/bin/env python3
"""Hostile FTP and HTTP servers for the network read tests, on 127.0.0.1.

Usage: hostile_server.py ftp <mode> <payload>
       hostile_server.py http <folder>

Prints "PORT <n>" first, then one line per event the tests wait on
("CONNECTED", "GET /path", "RETR /path", "DATA-SENT"), flushed at once.
Runs until it is terminated or its standard input closes.

FTP modes (the file is <payload>, its SIZE announced):
  nobanner    never sends the greeting
  dripbanner  sends "220-" continuation lines, one every 50 ms, for ever
  noretr      never answers RETR
  no226       sends the file, closes the data connection, never sends 226
  550         answers RETR with "550 No such file"
  good        a whole transfer

HTTP paths:
  /file/<name>     the file <name> of <folder>
  /noise           4096 bytes that are no picture and no text
  /trickle         an endless body, one byte every 20 ms
  /stallbin        600 bytes that are no text, then silence
  /endlessheader   a header line that never ends
  /fast            an endless body, as fast as the client takes it
"""
import os
import socket
import sys
import threading
import time

from fake_ftp_control import ControlConnection, end_with_stdin, say


def wait_for_close(conn):
    # Holds the connection, sending nothing, until the client closes it.
    try:
        while conn.recv(65536):
            pass
    except OSError:
        pass


def ftp_session(conn, mode, payload):
    control = ControlConnection(conn, payload)
    say("CONNECTED")
    if mode == "nobanner":
        wait_for_close(conn)
        return
    if mode == "dripbanner":
        while True:
            control.reply("220-still greeting")
            time.sleep(0.05)
    control.reply("220 ready")
    for command in control.retr_commands():
        say("RETR " + command[5:])
        if mode == "noretr":
            wait_for_close(conn)
            return
        if mode == "550":
            control.reply("550 No such file")
            continue
        control.reply("150 sending")
        data, _ = control.listener.accept()
        data.sendall(payload)
        data.close()
        control.close_listener()
        say("DATA-SENT")
        if mode == "no226":
            wait_for_close(conn)
            return
        control.reply("226 done")


def http_session(conn, folder):
    request = b""
    while b"\r\n\r\n" not in request:
        chunk = conn.recv(65536)
        if not chunk:
            return
        request += chunk
    path = request.split(b" ")[1].decode(errors="replace")
    say("GET " + path)
    head = b"HTTP/1.1 200 OK\r\n"
    if path.startswith("/file/"):
        with open(os.path.join(folder, os.path.basename(path[6:])), "rb") as f:
            body = f.read()
        conn.sendall(head + b"Content-Length: %d\r\n\r\n" % len(body) + body)
    elif path == "/noise":
        body = bytes((i * 151 + 7) % 256 for i in range(4096))
        conn.sendall(head + b"Content-Length: %d\r\n\r\n" % len(body) + body)
    elif path == "/trickle":
        conn.sendall(head + b"Content-Length: 999999999999\r\n\r\n")
        while True:
            conn.sendall(b"\x01")
            time.sleep(0.02)
    elif path == "/stallbin":
        conn.sendall(head + b"Content-Length: 999999999999\r\n\r\n" + b"\x00\x01\x02" * 200)
        wait_for_close(conn)
    elif path == "/endlessheader":
        conn.sendall(head + b"X-Never-Ends: ")
        while True:
            conn.sendall(b"a" * 4096)
    elif path == "/fast":
        conn.sendall(head + b"\r\n")
        block = b"\0" * (1 << 20)
        while True:
            conn.sendall(block)
    else:
        conn.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")


def serve(handler):
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    say("PORT %d" % listener.getsockname()[1])
    while True:
        conn, _ = listener.accept()

        def run(c=conn):
            try:
                handler(c)
            except OSError:
                pass
            finally:
                c.close()

        threading.Thread(target=run, daemon=True).start()


threading.Thread(target=end_with_stdin, daemon=True).start()
if sys.argv[1] == "ftp":
    mode, payload = sys.argv[2], sys.argv[3].encode()
    serve(lambda c: ftp_session(c, mode, payload))
else:
    folder = sys.argv[2]
    serve(lambda c: http_session(c, folder))
