"""The library playing the server: run as its own process, since the library's settings are per process.

  server_side.py scheduler PORT PROTOCOL HANDOVER   listens (cm_initserver), accepts one client (cm_accept),
      speaks the scheduler's part of the logon and then either serves the client itself (HANDOVER "self") or
      hands the connection to a serving process (cm_give_socket, HANDOVER "give").
  server_side.py serving                            takes over the connection named by GIVEN_SOCKET
      (cm_accp_get_credentials) and serves it.

Each prints one JSON line of what it saw; the environment carries the library's settings.
"""

import ctypes
import json
import os
import subprocess
import sys
from ctypes import byref, c_uint32, c_void_p

import netcomm


def report(**what):
    print(json.dumps(what), flush=True)


def serve(c):
    """ECHO x, LONG n (until a stop), QUIT; the count of rows sent before a stop is reported."""
    stopped_at = None
    while True:
        n, data, rc = c.rcv()
        if rc or n < 0:
            return stopped_at, rc
        if n == 0:
            continue
        command, _, rest = data.partition(b" ")
        if command == b"ECHO":
            c.send(rest)
        elif command == b"LONG":
            for i in range(int(rest)):
                if c.send(b"ROW %06d " % i + b"y" * 189) == 22:
                    stopped_at = i
                    break
        elif command == b"QUIT":
            return stopped_at, 0


def scheduler(lib, port, protocol, handover):
    listener = c_void_p()
    rc = c_uint32()
    lib.cm_initserver(byref(listener), byref(rc), port)
    report(listening=rc.value)
    if rc.value:
        return
    accepted = c_void_p()
    lib.cm_accept(byref(listener), byref(accepted), byref(rc))
    c = netcomm.Conversation(lib, handle=accepted)
    seen = {"accepted": rc.value}
    if protocol == 1:
        c.send(b"PROTOCOL=1 LONGVER=03.01.00")
        seen["logon"] = c.rcv()[1].decode()
    else:
        c.send(b"ZEPSV3R0 LONGVER=03.01.00 GIVESOCKET PWDCHGOK")
        seen["logon"] = c.rcv(no_look_ahead=1)[1].decode()
        plain = []
        for _ in range(2):
            cipher = c.rcv(no_look_ahead=1)[1]
            out = ctypes.create_string_buffer(101)
            lib.cm_decrypt(out, cipher, 1, 101)
            plain.append(out.value.decode())
        seen["user"], seen["password"] = plain
        c.send(b"OK")
        c.send(b"CONTINUEMODE=CLIENT")
    if handover == "self":
        c.send(b"OK")
        seen["stopped_at"], seen["served"] = serve(c)
        report(**seen)
        c.deal()
        return
    descriptor = lib.cm_give_socket(byref(c.handle), byref(rc))
    seen["given"] = rc.value
    child = subprocess.run([sys.executable, __file__, "serving"], pass_fds=[descriptor], capture_output=True,
                           env=dict(os.environ, GIVEN_SOCKET=str(descriptor)), timeout=60)
    os.close(descriptor)
    seen["serving"] = [json.loads(line) for line in child.stdout.decode().splitlines() if line.startswith("{")]
    report(**seen)


def serving(lib):
    handle = c_void_p()
    rc = c_uint32()
    user = ctypes.create_string_buffer(101)
    password = ctypes.create_string_buffer(101)
    lib.cm_accp_get_credentials(byref(handle), byref(rc), user, 101, password, 101)
    seen = {"accp": rc.value, "user": user.value.decode(), "password": password.value.decode()}
    if rc.value == 0:
        c = netcomm.Conversation(lib, handle=handle)
        seen["stopped_at"], seen["served"] = serve(c)
        c.deal()
    report(**seen)


def main():
    lib = netcomm.load()
    if sys.argv[1] == "scheduler":
        scheduler(lib, int(sys.argv[2]), int(sys.argv[3]), sys.argv[4])
    else:
        serving(lib)


if __name__ == "__main__":
    main()
