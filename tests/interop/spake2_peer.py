#!/usr/bin/env python3
"""An independent SPAKE2 peer (Debian's python3-spake2, Ed25519 group, SHA-256) for the Link identities.

Usage: spake2_peer.py params                         prints "M <hex>" and "N <hex>"
       spake2_peer.py B PASSWORD_HEX MSG_A_HEX       prints "msg <hex>" and "key <hex>"
       spake2_peer.py A-start PASSWORD_HEX           prints "msg <hex>" and "state <hex>"
       spake2_peer.py A-finish STATE_HEX MSG_B_HEX   prints "key <hex>"
"""
import sys

from spake2 import SPAKE2_A, SPAKE2_B
from spake2.parameters.ed25519 import ParamsEd25519

ID_A = b"zorvik-network-manager joiner"
ID_B = b"zorvik-network-manager host"


def main():
    mode = sys.argv[1]
    if mode == "params":
        print("M", ParamsEd25519.M.to_bytes().hex())
        print("N", ParamsEd25519.N.to_bytes().hex())
    elif mode == "B":
        side = SPAKE2_B(bytes.fromhex(sys.argv[2]), idA=ID_A, idB=ID_B)
        print("msg", side.start().hex())
        print("key", side.finish(bytes.fromhex(sys.argv[3])).hex())
    elif mode == "A-start":
        side = SPAKE2_A(bytes.fromhex(sys.argv[2]), idA=ID_A, idB=ID_B)
        print("msg", side.start().hex())
        print("state", side.serialize().hex())
    elif mode == "A-finish":
        side = SPAKE2_A.from_serialized(bytes.fromhex(sys.argv[2]))
        print("key", side.finish(bytes.fromhex(sys.argv[3])).hex())
    sys.stdout.flush()


if __name__ == "__main__":
    main()
