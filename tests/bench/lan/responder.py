#!/usr/bin/env python3
"""A small HTTP or UDP responder for a device of the LAN bench.

    responder.py http|udp ADDRESS PORT NAME READY_FILE

HTTP answers every GET and HEAD with "zorvik-lan NAME" and a Server header naming the device; UDP echoes each
datagram back prefixed with "zorvik-lan NAME ". READY_FILE is written once the socket is bound.
"""
import http.server
import pathlib
import socket
import socketserver
import sys


def serve_http(address, port, name, ready):
    class Handler(http.server.BaseHTTPRequestHandler):
        server_version = "zorvik-lan-" + name
        sys_version = ""

        def do_GET(self):
            body = ("zorvik-lan " + name + "\n").encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(body)

        do_HEAD = do_GET

        def log_message(self, *args):
            pass

    class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
        daemon_threads = True
        allow_reuse_address = True

    with Server((address, port), Handler) as server:
        pathlib.Path(ready).touch()
        server.serve_forever()


def serve_udp(address, port, name, ready):
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind((address, port))
    pathlib.Path(ready).touch()
    prefix = ("zorvik-lan " + name + " ").encode()
    while True:
        data, peer = sock.recvfrom(2048)
        sock.sendto(prefix + data, peer)


def main():
    kind, address, port, name, ready = sys.argv[1:6]
    if kind == "http":
        serve_http(address, int(port), name, ready)
    elif kind == "udp":
        serve_udp(address, int(port), name, ready)
    else:
        sys.exit("unknown responder kind: " + kind)


if __name__ == "__main__":
    main()
