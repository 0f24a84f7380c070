"""A scripted partner of the library on real loopback sockets, written from the wire format alone.

Records are a 5-digit length and a flag letter, then the payload, all in the host code page; the default
table of the library is EBCDIC 273 against PC code page 850, so Python's own codecs translate here. A block
(flag B) carries sub-records of 5 digits and data. Nothing of the library's code is used.
"""

import os
import select
import socket
import ssl
import subprocess
import tempfile
import threading
import time

END = b"00006N"
QUIT = b"00006Q"


def host(text):
    return text.decode("cp850").encode("cp273")


def pc(data):
    return data.decode("cp273").encode("cp850")


def record(flag, payload=b""):
    return host(b"%05d%s" % (len(payload) + 6, flag)) + host(payload)


def block(*items):
    return record(b"B", b"".join(b"%05d" % len(item) + item for item in items))


def d3(text):
    """A cipher text of the D3 form, as the host sees it before translation."""
    digits = host(text).hex().upper().encode()
    return (b"D3%03d" % len(digits) + digits).ljust(500, b"0")


class Closed(Exception):
    pass


class Wire:
    """One accepted connection, plain or TLS, with the partner's side of the framing."""

    def __init__(self, sock):
        self.sock = sock
        self.received = bytearray()  # every byte the library sent, in host code page

    def write(self, data, per_byte=False):
        if not per_byte:
            self.sock.sendall(data)
            return
        for i in range(len(data)):
            self.sock.sendall(data[i : i + 1])
            time.sleep(0.002)

    def read_exact(self, n):
        data = bytearray()
        while len(data) < n:
            part = self.sock.recv(n - len(data))
            if not part:
                raise Closed("closed after %d of %d bytes" % (len(data), n))
            data += part
        self.received += data
        return bytes(data)

    def read_record(self):
        """(flag, payload in the PC code page); stop letters in front of a prefix are skipped."""
        prefix = pc(self.read_exact(6))
        while prefix.startswith(b"S"):
            prefix = prefix.lstrip(b"S")
            prefix += pc(self.read_exact(6 - len(prefix)))
        length = int(prefix[:5])
        return prefix[5:6], pc(self.read_exact(length - 6))

    def read_turn(self):
        """The payloads of one turn (block items one by one), up to its 00006N."""
        items = []
        while True:
            flag, payload = self.read_record()
            if flag == b"N" and not payload:
                return items
            if flag == b"Q":
                raise Closed("the library ended the conversation")
            if flag == b"B":
                at = 0
                while at < len(payload):
                    n = int(payload[at : at + 5])
                    items.append(payload[at + 5 : at + 5 + n])
                    at += 5 + n
            else:
                items.append(payload)

    def read_all(self, seconds=2.0):
        """What arrives until the library closes or falls silent."""
        self.sock.settimeout(seconds)
        try:
            while True:
                part = self.sock.recv(65536)
                if not part:
                    break
                self.received += part
        except (socket.timeout, OSError, ssl.SSLError):
            pass
        return bytes(self.received)

    def start_tls(self, context):
        self.sock = context.wrap_socket(self.sock, server_side=True)

    def renew_tls(self, context):
        """A new TLS session on the same connection, as a process that takes the connection over makes."""
        raw = socket.socket(fileno=os.dup(self.sock.fileno()))
        self.sock.close()
        self.sock = context.wrap_socket(raw, server_side=True)

    def stop_letter_waiting(self, seconds=0):
        """True when the library's stop letter arrived (urgent data is received inline)."""
        if isinstance(self.sock, ssl.SSLSocket) and self.sock.pending():
            ready = True
        else:
            ready = bool(select.select([self.sock], [], [], seconds)[0])
        if not ready:
            return False
        self.sock.setblocking(False)
        try:
            byte = self.sock.recv(1)
        except (BlockingIOError, ssl.SSLWantReadError):
            byte = b""
        finally:
            self.sock.setblocking(True)
        self.received += byte
        if byte and byte != host(b"S"):
            raise AssertionError("unexpected byte %r while sending" % byte)
        return byte == host(b"S")

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


class Peer(threading.Thread):
    """Listens on a loopback port and runs script(wire) on the first connection; join() re-raises."""

    def __init__(self, script, tls=None, late=0.0, port=None):
        super().__init__(daemon=True)
        self.script = script
        self.tls = tls
        self.late = late
        self.wire = None
        self.error = None
        self.result = None
        if port is None:
            probe = socket.socket()
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
            probe.close()
        self.port = port
        self.ready = threading.Event()
        self.start()
        if not late:
            self.ready.wait(5)

    def run(self):
        try:
            time.sleep(self.late)
            listener = socket.socket()
            listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            listener.bind(("127.0.0.1", self.port))
            listener.listen(1)
            self.ready.set()
            listener.settimeout(30)
            conn, _ = listener.accept()
            listener.close()
            conn.setsockopt(socket.SOL_SOCKET, socket.SO_OOBINLINE, 1)
            conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            self.wire = Wire(conn)
            if self.tls:
                self.wire.start_tls(self.tls)
            self.result = self.script(self.wire)
        except Exception as e:  # noqa: BLE001 - handed to the test
            self.error = e
        finally:
            if self.wire:
                self.wire.close()

    def finish(self, timeout=30):
        self.join(timeout)
        if self.is_alive():
            raise AssertionError("the scripted peer did not finish")
        if self.error:
            raise self.error
        return self.result


class Pki:
    """A CA with a server certificate for localhost, and a second CA whose certificate names elsewhere."""

    def __init__(self):
        self.dir = tempfile.TemporaryDirectory(prefix="netcomm-pki-")
        d = self.dir.name + "/"
        self._make(d, "server", "ca", "localhost")
        self._make(d, "wrong", "ca2", "elsewhere")
        self.ca, self.other_ca = d + "ca.pem", d + "ca2.pem"
        self.chain, self.key = d + "server.pem", d + "server.key"
        self.wrong_chain, self.wrong_key = d + "wrong.pem", d + "wrong.key"

    @staticmethod
    def _run(*args):
        subprocess.run(("openssl",) + args, check=True, capture_output=True)

    def _make(self, d, name, ca, cn):
        if not os.path.exists(d + ca + ".pem"):
            self._run("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-days",
                      "2", "-subj", "/CN=" + ca, "-keyout", d + ca + ".key", "-out", d + ca + ".pem")
        self._run("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-subj", "/CN=" + cn,
                  "-keyout", d + name + ".key", "-out", d + name + ".csr")
        self._run("x509", "-req", "-days", "2", "-in", d + name + ".csr", "-CA", d + ca + ".pem", "-CAkey",
                  d + ca + ".key", "-CAcreateserial", "-out", d + name + ".pem")

    def server_context(self, chain=None, key=None, maximum=None):
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(chain or self.chain, key or self.key)
        if maximum:
            context.maximum_version = maximum
        return context
