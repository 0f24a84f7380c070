"""The library against its own server side: a listening scheduler (cm_initserver, cm_accept) that hands the
connection to a serving process (cm_give_socket, cm_accp_get_credentials) or serves it itself, with the
server's INI settings, its login check and its refusals."""

import json
import os
import socket
import subprocess
import sys
import tempfile
import unittest
from ctypes import byref, c_uint32, c_void_p

from fixture import LibraryTest

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "server_side.py")


def last_report(text):
    """The script's last line of its own: the library writes some of its socket notes to standard output."""
    return json.loads([line for line in text.splitlines() if line.startswith("{")][-1])


def free_port():
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    return port


def listening_addresses(port):
    """The local addresses, as the kernel writes them, of the sockets listening on port."""
    found = []
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        with open(table) as f:
            for line in f.readlines()[1:]:
                local, state = line.split()[1], line.split()[3]
                address, _, at = local.partition(":")
                if state == "0A" and int(at, 16) == port:
                    found.append(address)
    return found


class ServerSide(LibraryTest):
    def setUp(self):
        super().setUp()
        self.dir = tempfile.TemporaryDirectory(prefix="netcomm-server-")
        self.env = {k: v for k, v in os.environ.items() if not k.startswith(("TCP", "PROTOCOL", "INI_FILE"))}
        self.env["PYTHONPATH"] = HERE
        self.env["UMRODBC_STUB_TRACE"] = os.path.join(self.dir.name, "logins.txt")
        umrodbc = os.environ.get("UMRODBC_DIR")
        if umrodbc:
            self.env["LD_LIBRARY_PATH"] = umrodbc + ":" + os.environ.get("LD_LIBRARY_PATH", "")

    def tearDown(self):
        super().tearDown()
        self.dir.cleanup()

    def ini(self, text, name="server.ini"):
        path = os.path.join(self.dir.name, name)
        with open(path, "w") as f:
            f.write(text % {"chain": self.pki.chain, "key": self.pki.key})
        return path

    def scheduler(self, protocol, handover, **env):
        port = free_port()
        proc = subprocess.Popen([sys.executable, SERVER, "scheduler", str(port), str(protocol), handover],
                                env=dict(self.env, PROTOCOL=str(protocol), **env), stdout=subprocess.PIPE)
        self.addCleanup(lambda: (proc.kill(), proc.wait()))
        self.assertEqual(json.loads(self.json_line(proc)), {"listening": 0})
        return proc, port

    @staticmethod
    def json_line(proc):
        """The next line of the script's own."""
        for line in proc.stdout:
            if line.startswith(b"{"):
                return line
        return b"null"

    def outcome(self, proc):
        out, _ = proc.communicate(timeout=60)
        return last_report(out.decode())

    def exercise(self, c):
        """A request, a stopped long answer and another request."""
        self.assertEqual(c.send(b"ECHO one"), 0)
        self.assertEqual(c.answer(), ([b"one"], 0))
        self.assertEqual(c.send(b"LONG 100000"), 0)
        for _ in range(100):
            self.assertEqual(c.rcv()[2], 0)
        self.assertEqual(c.stop(), 0)
        self.assertEqual(c.send(b"ECHO two"), 0)
        self.assertEqual(c.answer(), ([b"two"], 0))
        # The server's receive looks ahead past the request: the end of the conversation answers it.
        self.assertEqual(c.send(b"QUIT", end=1), 0)
        c.deal()

    def serving_ini(self, extra=""):
        return self.ini("[GLOBAL]\nTCPCRYPT = 1,3\nTCPPEMCHAIN = %(chain)s\nTCPPEMKEY = %(key)s\n[TEST]\n" + extra)

    def test_protocol_one_tls_handed_to_a_serving_process(self):
        proc, port = self.scheduler(1, "give", INI_FILE=self.serving_ini(), SYMDEST="TEST", TCPCRYPT_CLT="3")
        self.settings(crypt=3, protocol=1)
        c = self.client()
        self.assertEqual(c.allc(port), 0)
        self.exercise(c)
        seen = self.outcome(proc)
        self.assertEqual(seen["logon"], "SYMDEST=TEST CRYPTMODE=3")
        self.assertEqual(seen["given"], 0)
        serving = seen["serving"][0]
        self.assertEqual((serving["accp"], serving["user"], serving["password"]), (0, "TESTUSER",
                                                                                   self.PASSWORD.decode()))
        self.assertLess(serving["stopped_at"], 100000)

    def test_protocol_zero_served_by_the_accepting_process(self):
        proc, port = self.scheduler(0, "self")
        self.settings(crypt=1, protocol=0)
        c = self.client()
        self.assertEqual(c.allc(port), 0)
        self.exercise(c)
        seen = self.outcome(proc)
        self.assertEqual((seen["user"], seen["password"]), ("TESTUSER", self.PASSWORD.decode()))
        self.assertIn("STARTASSERVER=Y", seen["logon"])
        self.assertLess(seen["stopped_at"], 100000)

    def test_protocol_zero_tls_handed_over_with_blocks(self):
        env = dict(TCPCRYPT="3", TCPPEMCHAIN=self.pki.chain, TCPPEMKEY=self.pki.key, CONNECTMODE="GIVEN",
                   SENDCONF="Y", USESNDBLK="Y")
        proc, port = self.scheduler(0, "give", **env)
        self.settings(crypt=3, protocol=0)
        c = self.client()
        self.assertEqual(c.allc(port), 0)
        self.exercise(c)
        seen = self.outcome(proc)
        self.assertEqual(seen["password"], self.PASSWORD.decode())
        self.assertEqual(seen["serving"][0]["accp"], 0)
        self.assertLess(seen["serving"][0]["stopped_at"], 100000)

    def test_login_check_by_database(self):
        cases = [("ORACLE", "pw-TESTUSER", 0, "four tns=tns1 db=db1 user=TESTUSER"),
                 ("DB2", "pw-TESTUSER", 0, "three tns= db=db1 user=TESTUSER"),
                 ("ORACLE", "wrong", 6, "four tns=tns1 db=db1 user=TESTUSER")]
        for db_type, password, expected, call in cases:
            with self.subTest(db_type=db_type, password=password):
                ini = self.serving_ini("TCPSEC = yes\nDBMSTYPE = %s\nDBNAME = db1\nTNS = tns1\n" % db_type)
                proc, port = self.scheduler(1, "give", INI_FILE=ini, SYMDEST="TEST", TCPCRYPT_CLT="1")
                self.settings(crypt=1, protocol=1)
                c = self.client(password=password.encode())
                self.assertEqual(c.allc(port), expected)
                c.deal()
                serving = self.outcome(proc)["serving"][0]
                self.assertEqual(serving["accp"], 0 if expected == 0 else 0xFFFFFFFF)
                with open(self.env["UMRODBC_STUB_TRACE"]) as f:
                    self.assertEqual(f.read().splitlines()[-1], call)

    def test_refusals(self):
        broken = self.ini("[GLOBAL\nTCPCRYPT = 1,3\n", "broken.ini")
        cases = [
            ("malformed INI", dict(INI_FILE=broken, TCPCRYPT_CLT="1"), 1, 24, 720117),
            ("missing INI", dict(INI_FILE=os.path.join(self.dir.name, "none.ini"), TCPCRYPT_CLT="1"), 1, 24, 720117),
            ("refused crypt mode", dict(INI_FILE=self.ini("[GLOBAL]\nTCPCRYPT = 3\n", "tls.ini"),
                                        TCPCRYPT_CLT="1"), 1, 24, 720117),
            ("no password check", dict(INI_FILE=self.serving_ini(), TCPCRYPT_CLT="1"), 0, 720122, 6),
        ]
        for name, env, check, served, expected in cases:
            with self.subTest(case=name):
                proc, port = self.scheduler(1, "give", SYMDEST="TEST", **env)
                self.settings(crypt=1, protocol=1)
                c = self.client()
                self.assertEqual(c.allc(port, check=check, timeout=2), expected)
                c.deal()
                self.assertEqual(self.outcome(proc)["serving"][0]["accp"], served)

    def test_listening_on_one_host(self):
        # No host listens on every address, as cm_initserver does; a name too long for the socket is refused,
        # and an address of another machine fails with its code and listens nowhere.
        cases = [(b"127.0.0.1", 0, ["0100007F"]), (b"::1", 0, ["00000000000000000000000001000000"]),
                 (None, 0, ["00000000000000000000000000000000"]), (b"h" * 80, 720115, []),
                 (b"192.0.2.1", 10049, [])]
        for host, expected, addresses in cases:
            with self.subTest(host=host):
                port = free_port()
                listener, rc = c_void_p(), c_uint32()
                self.lib.cm_initserver_host(byref(listener), byref(rc), port, host)
                try:
                    self.assertEqual(rc.value, expected)
                    self.assertEqual(listening_addresses(port), addresses)
                finally:
                    self.lib.cm_deal(byref(listener), byref(rc))

    def test_serving_process_without_a_given_socket(self):
        out = subprocess.run([sys.executable, SERVER, "serving"], env=dict(self.env, PROTOCOL="1"),
                             capture_output=True, timeout=30).stdout.decode()
        self.assertEqual(last_report(out)["accp"], 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
