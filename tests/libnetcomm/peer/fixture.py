"""What every test module of the scripted peer shares: the library, certificates and a trace log."""

import atexit
import os
import shutil
import tempfile
import unittest

import netcomm
from host import Pki

_shared = {}


def shared():
    """The library (loaded once per process), certificates and the trace file every line goes to."""
    if not _shared:
        lib = netcomm.load()
        # In a folder of its own, so that nothing the library writes while the process ends outlives it.
        folder = tempfile.mkdtemp(prefix="netcomm-trace-")
        atexit.register(shutil.rmtree, folder, True)
        log = os.path.join(folder, "trace.log")
        config = ("<talvora><logger><target formatter='line' sender='file' level='5' include='time;type;method'>"
                  "<file path='%s' flush='enabled'/></target></logger></talvora>" % log)
        lib.cm_logger_init(b"library", b"karvex", 0, None, config.encode(), None, 0, None)
        _shared.update(lib=lib, pki=Pki(), log=log)
    return _shared


class LibraryTest(unittest.TestCase):
    PASSWORD = b"Pa55-word-x"

    @classmethod
    def setUpClass(cls):
        s = shared()
        cls.lib, cls.pki, cls.log = s["lib"], s["pki"], s["log"]

    def setUp(self):
        self.conversations = []

    def tearDown(self):
        for c in self.conversations:
            c.deal()

    def settings(self, crypt=1, protocol=1, ca=True, common_name=b"localhost", trial=3, tls_max=-1):
        lib = self.lib
        lib.cm_set_crypt_mode(crypt)
        lib.cm_set_protocol(protocol)
        lib.cm_set_pem_ca(self.pki.ca.encode() if ca is True else ca)
        lib.cm_set_common_name(common_name)
        lib.cm_set_autodetect_proto_trial_time_max(trial)
        lib.cm_set_tls_version_max(tls_max)

    def client(self, user=b"TESTUSER", password=None, new_password=None, symdest=b"TEST"):
        c = netcomm.Conversation(self.lib, symdest).credentials(user, password or self.PASSWORD, new_password)
        self.conversations.append(c)
        return c

    def trace(self):
        with open(self.log, "rb") as f:
            return f.read()

