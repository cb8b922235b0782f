#!/usr/bin/python3
"""Small HTTP(S) server for the connection-check tests; answers every GET the same way.

Prints the port it listens on as its first line. Modes:
  body   the file given with --body-file (or --size zero bytes) with a Content-Length
  rate   --size bytes at --rate bytes per second, sent in small slices on a fixed schedule
  stall  the headers and --size bytes, then nothing until the client goes away (the headers announce
         --announce bytes, else 100 times --size)
Each request's path and Accept header are appended to --log when given.
"""
import argparse
import http.server
import socketserver
import ssl
import sys
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--mode", default="body", choices=["body", "rate", "stall"])
    parser.add_argument("--body-file")
    parser.add_argument("--size", type=int, default=0)
    parser.add_argument("--rate", type=int, default=250000)
    parser.add_argument("--announce", type=int, default=0)
    parser.add_argument("--status", type=int, default=200)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--log")
    args = parser.parse_args()

    body = b""
    if args.body_file:
        with open(args.body_file, "rb") as f:
            body = f.read()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *unused):
            pass

        def do_GET(self):
            if args.log:
                with open(args.log, "a") as log:
                    log.write("%s\t%s\n" % (self.path, self.headers.get("Accept", "")))
            try:
                if args.mode == "body":
                    data = body if args.body_file else b"\0" * args.size
                    self.send_response(args.status)
                    self.send_header("Content-Length", str(len(data)))
                    self.end_headers()
                    self.wfile.write(data)
                elif args.mode == "rate":
                    self.send_response(200)
                    self.send_header("Content-Length", str(args.size))
                    self.end_headers()
                    self.wfile.flush()
                    start = time.monotonic()
                    sent = 0
                    piece = max(1, args.rate // 100)
                    while sent < args.size:
                        due = start + sent / args.rate
                        pause = due - time.monotonic()
                        if pause > 0:
                            time.sleep(pause)
                        chunk = min(piece, args.size - sent)
                        self.wfile.write(b"\0" * chunk)
                        self.wfile.flush()
                        sent += chunk
                else:
                    self.send_response(200)
                    self.send_header("Content-Length", str(args.announce or args.size * 100))
                    self.end_headers()
                    self.wfile.write(b"\0" * args.size)
                    self.wfile.flush()
                    time.sleep(3600)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                pass

    class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
        daemon_threads = True
        allow_reuse_address = True

    server = Server((args.host, args.port), Handler)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    sys.stdout.write("%d\n" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


main()
