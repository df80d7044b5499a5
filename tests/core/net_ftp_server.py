#!/usr/bin/env python3
"""FTP server (pyftpdlib) for the network stream tests.

Usage: net_ftp_server.py <root> <user> <password>
Serves <root> read-only to one user on 127.0.0.1 at a free port, printed as
"PORT <n>" on the first line. Runs until it is terminated or its standard
input closes.
"""
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root, user, password = sys.argv[1:4]
logging.basicConfig(level=logging.ERROR)
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elr")
handler = FTPHandler
handler.authorizer = authorizer
handler.banner = "test server ready"
handler.auth_failed_timeout = 0.01
server = FTPServer(("127.0.0.1", 0), handler)
server.max_cons = 32


def end_with_stdin():
    # The test that started this server holds the other end of standard
    # input: when it closes (the test stopped, crashed or was killed), the
    # server ends too.
    sys.stdin.buffer.read()
    os._exit(0)


threading.Thread(target=end_with_stdin, daemon=True).start()
print("PORT %d" % server.address[1], flush=True)
server.serve_forever()
