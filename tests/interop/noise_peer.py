#!/usr/bin/env python3
"""An independent Noise_XX_25519_ChaChaPoly_BLAKE2s peer (Debian's python3-dissononce) speaking Link frames.

Usage: noise_peer.py responder                 listens on 127.0.0.1, prints "port N", serves one connection
       noise_peer.py initiator PORT            connects to 127.0.0.1:PORT
The initiator sends three transport messages; the other side answers each with the same kind byte and
b"re:" + payload. At the end the script prints "hash <hex>", "remote <hex>" and "local <hex>".
"""
import socket
import struct
import sys

from dissononce.cipher.chachapoly import ChaChaPolyCipher
from dissononce.dh.x25519.x25519 import X25519DH
from dissononce.hash.blake2s import Blake2sHash
from dissononce.processing.handshakepatterns.interactive.XX import XXHandshakePattern
from dissononce.processing.impl.cipherstate import CipherState
from dissononce.processing.impl.handshakestate import HandshakeState
from dissononce.processing.impl.symmetricstate import SymmetricState


def read_exact(conn, n):
    data = b""
    while len(data) < n:
        part = conn.recv(n - len(data))
        if not part:
            raise EOFError("connection closed")
        data += part
    return data


def read_frame(conn):
    (length,) = struct.unpack(">H", read_exact(conn, 2))
    return read_exact(conn, length)


def write_frame(conn, body):
    conn.sendall(struct.pack(">H", len(body)) + body)


def run(conn, initiator):
    dh = X25519DH()
    static = dh.generate_keypair()
    hs = HandshakeState(SymmetricState(CipherState(ChaChaPolyCipher()), Blake2sHash()), dh)
    hs.initialize(XXHandshakePattern(), initiator, b"", s=static)
    if initiator:
        buf = bytearray()
        hs.write_message(b"", buf)
        write_frame(conn, bytes(buf))
        hs.read_message(read_frame(conn), bytearray())
        buf = bytearray()
        c1, c2 = hs.write_message(b"", buf)
        write_frame(conn, bytes(buf))
        send, receive = c1, c2
    else:
        hs.read_message(read_frame(conn), bytearray())
        buf = bytearray()
        hs.write_message(b"", buf)
        write_frame(conn, bytes(buf))
        c1, c2 = hs.read_message(read_frame(conn), bytearray())
        send, receive = c2, c1
    if initiator:
        for kind, payload in ((0, b'{"mode":"probe"}'), (1, b"x" * 60000), (2, b"")):
            write_frame(conn, send.encrypt_with_ad(b"", bytes([kind]) + payload))
            answer = receive.decrypt_with_ad(b"", read_frame(conn))
            if answer != bytes([kind]) + b"re:" + payload:
                raise ValueError("unexpected answer")
    else:
        for _ in range(3):
            plain = receive.decrypt_with_ad(b"", read_frame(conn))
            write_frame(conn, send.encrypt_with_ad(b"", plain[:1] + b"re:" + plain[1:]))
    print("hash", hs.symmetricstate.get_handshake_hash().hex())
    print("remote", hs.rs.data.hex())
    print("local", static.public.data.hex())
    sys.stdout.flush()


def main():
    mode = sys.argv[1]
    if mode == "responder":
        server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        server.bind(("127.0.0.1", 0))
        server.listen(1)
        server.settimeout(20)
        print("port", server.getsockname()[1])
        sys.stdout.flush()
        conn, _ = server.accept()
        conn.settimeout(20)
        run(conn, False)
    else:
        conn = socket.create_connection(("127.0.0.1", int(sys.argv[2])), timeout=20)
        run(conn, True)


if __name__ == "__main__":
    main()
