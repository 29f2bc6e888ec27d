#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

"""A sound server that has hung: it listens on a Unix socket, accepts every connection and never reads
or answers. Prints one line for each connection it accepted, and runs until it is killed."""
import socket
import sys

server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(16)
held = []  # the connections stay open, unread
while True:
    connection, _ = server.accept()
    held.append(connection)
    print("accepted", flush=True)
