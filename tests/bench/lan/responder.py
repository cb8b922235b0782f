#!/usr/bin/env python3
"""A small responder for a device of the LAN bench.

    responder.py KIND ADDRESS PORT NAME READY_FILE

KIND is one of:
  http  answers every GET and HEAD with "zorvik-lan NAME" and a Server header naming the device
  udp   echoes each datagram back prefixed with "zorvik-lan NAME "
  web   an HTTP/1.0 page titled "NAME GS108Ev3 switch" with Server "zorvik-web"
  tcp   accepts connections and closes them (an IPP, printer or LPD port)
  mdns  answers a reverse lookup (PTR) with "NAME-mdns.local"
  nbns  answers a NetBIOS node status query with a group name, then the unique name NAME in capitals
  dns   the router's DNS: answers every reverse lookup of A.B.C.D with "host-D.lan"
READY_FILE is written once the socket is bound. Every request received is logged on standard output as
"REQUEST KIND PORT HEX" (the exact bytes), so tests can check what was sent.
"""
import http.server
import pathlib
import socket
import socketserver
import struct
import sys
import threading


def log_request(kind, port, data):
    print("REQUEST %s %d %s" % (kind, port, data.hex()), flush=True)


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


def listen_tcp(address, port, ready, handle):
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.bind((address, port))
    sock.listen(64)
    pathlib.Path(ready).touch()
    while True:
        conn, _ = sock.accept()
        threading.Thread(target=handle, args=(conn,), daemon=True).start()


def serve_web(address, port, name, ready):
    def handle(conn):
        with conn:
            conn.settimeout(3)
            data = b""
            try:
                while b"\r\n\r\n" not in data and len(data) < 65536:
                    piece = conn.recv(4096)
                    if not piece:
                        break
                    data += piece
            except OSError:
                return
            if not data:
                return
            log_request("web", port, data)
            page = "<html><head><title>%s GS108Ev3 switch</title></head><body>ok</body></html>" % name
            conn.sendall(("HTTP/1.0 200 OK\r\nServer: zorvik-web\r\nContent-Type: text/html\r\n\r\n" + page).encode())

    listen_tcp(address, port, ready, handle)


def serve_tcp(address, port, name, ready):
    listen_tcp(address, port, ready, lambda conn: conn.close())


def dns_name(labels):
    out = b""
    for label in labels:
        out += bytes([len(label)]) + label.encode()
    return out + b"\0"


def read_question(data):
    """The labels of the first question and the offset after its type and class."""
    labels, at = [], 12
    while data[at] != 0:
        length = data[at]
        labels.append(data[at + 1:at + 1 + length].decode())
        at += 1 + length
    return labels, at + 5


def ptr_reply(data, target_labels):
    _, end = read_question(data)
    header = data[:2] + struct.pack(">HHHHH", 0x8400, 1, 1, 0, 0)
    rdata = dns_name(target_labels)
    answer = b"\xc0\x0c" + struct.pack(">HHIH", 12, 1, 60, len(rdata)) + rdata
    return header + data[12:end] + answer


def serve_udp_kind(kind, address, port, name, ready):
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind((address, port))
    pathlib.Path(ready).touch()
    prefix = ("zorvik-lan " + name + " ").encode()
    while True:
        data, peer = sock.recvfrom(2048)
        if kind == "udp":
            sock.sendto(prefix + data, peer)
            continue
        log_request(kind, port, data)
        try:
            if kind == "mdns":
                reply = ptr_reply(data, [name + "-mdns", "local"])
            elif kind == "dns":
                labels, _ = read_question(data)
                reply = ptr_reply(data, ["host-" + labels[0], "lan"])
            else:
                names = [("WORKGROUP", 0x00, 0x80), (name.upper(), 0x00, 0x04)]
                table = bytes([len(names)])
                for text, suffix, flags in names:
                    table += text.ljust(15).encode()[:15] + bytes([suffix, flags, 0])
                reply = (data[:2] + struct.pack(">HHHHH", 0x8400, 0, 1, 0, 0) + data[12:46]
                         + struct.pack(">HHIH", 0x21, 1, 0, len(table)) + table)
        except (IndexError, UnicodeDecodeError):
            continue
        sock.sendto(reply, peer)


def main():
    kind, address, port, name, ready = sys.argv[1:6]
    if kind == "http":
        serve_http(address, int(port), name, ready)
    elif kind == "web":
        serve_web(address, int(port), name, ready)
    elif kind == "tcp":
        serve_tcp(address, int(port), name, ready)
    elif kind in ("udp", "mdns", "nbns", "dns"):
        serve_udp_kind(kind, address, int(port), name, ready)
    else:
        sys.exit("unknown responder kind: " + kind)


if __name__ == "__main__":
    main()
