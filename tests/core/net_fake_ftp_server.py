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

# The command loop is shared with the network tests' hostile servers.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "net"))
from fake_ftp_control import ControlConnection, end_with_stdin, say  # noqa: E402

payload = sys.argv[1].encode()


def session(conn):
    # PASV names 192.0.2.1, a documentation address that routes nowhere.
    control = ControlConnection(conn, payload, pasv_host="192,0,2,1")
    control.reply("220-fake server")
    control.reply("220 ready")
    for command in control.retr_commands(echo=say):
        if control.listener is None:
            control.reply("425 no data connection")
            continue
        control.reply("150 sending")
        try:
            data, _ = control.listener.accept()
        except OSError:
            control.reply("425 nobody connected")
            continue
        say("DATA-CONNECTED")
        data.sendall(payload)
        data.close()
        control.close_listener()
        control.reply("226 done")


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
