"""The C interface without a partner: versions, handles and their refusals, and the process-wide settings as
they come from the environment, each read in a process of its own."""

import ctypes
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest
from ctypes import byref, c_uint32, c_void_p

from fixture import LibraryTest

HERE = os.path.dirname(os.path.abspath(__file__))


def run(snippet, **env):
    """Runs snippet with the library bound as lib in a fresh process; (exit code, stdout, stderr)."""
    clean = {k: v for k, v in os.environ.items()
             if not k.startswith(("TCP", "PROTOCOL", "LOGGER_XML", "TLS_VERSION_MAX", "KARVEX_"))}
    code = "import ctypes, netcomm\nfrom ctypes import byref, c_uint32, c_void_p\nlib = netcomm.load()\n"
    with tempfile.TemporaryDirectory(prefix="netcomm-process-") as folder:
        done = subprocess.run([sys.executable, "-c", code + textwrap.dedent(snippet)], capture_output=True,
                              timeout=60, cwd=folder, env=dict(clean, PYTHONPATH=HERE, **env))
    return done.returncode, done.stdout.decode(), done.stderr.decode()


class Interface(LibraryTest):
    def test_versions(self):
        self.assertEqual(self.lib.cm_check_if_version(2), 0)
        self.assertEqual(self.lib.cm_check_if_version(3), -1)
        self.assertEqual(ctypes.c_char_p.in_dll(self.lib, "libnetcomm_version").value, b"2.9.1")
        self.assertEqual(ctypes.c_int32.in_dll(self.lib, "libnetcomm_if_version").value, 2)

    def test_symbolic_destination_and_dead_handles(self):
        handle, rc = c_void_p(), c_uint32()
        for symdest, expected in ((b"S" * 19, 0), (b"S" * 20, 24), (b"", 24)):
            with self.subTest(length=len(symdest)):
                result = self.lib.cm_init(byref(handle), symdest, byref(rc))
                self.assertEqual(rc.value, expected)
                self.assertEqual(bool(handle.value), expected == 0)
                self.assertEqual(result, handle.value)
                if handle.value:
                    self.lib.cm_deal(byref(handle), byref(rc))
                    handle.value = None
        empty = c_void_p()
        self.lib.cm_deal(byref(empty), byref(rc))
        self.assertEqual(rc.value, 17)
        rc.value = 0
        self.assertEqual(self.lib.cm_get_tls_state_str(byref(empty), byref(rc)), b"")
        self.assertEqual(rc.value, 19)

    def test_code_page_names(self):
        names = self.lib.cm_trnslt_getTableList().split(b";")
        self.assertEqual(len(names), 37)
        self.assertEqual(self.lib.cm_trnslt_get_table_idx_by_name(names[0]), 0)
        self.assertEqual(self.lib.cm_trnslt_get_table_idx_by_name(names[5]), 5)
        self.assertEqual(self.lib.cm_trnslt_get_table_idx_by_name(names[5].swapcase()), -1)
        self.assertEqual(self.lib.cm_trnslt_get_table_idx_by_name(None), -1)


class Processes(unittest.TestCase):
    def test_strict_calls_on_a_dead_or_ended_handle_end_the_process(self):
        cases = {"null": "h = c_void_p()\n",
                 "ended": "h, rc = c_void_p(), c_uint32()\nlib.cm_init(byref(h), b'T', byref(rc))\n"
                          "lib.cm_deal(byref(h), byref(rc))\n"}
        for name, setup in cases.items():
            with self.subTest(handle=name):
                code, _, err = run(setup + "lib.cm_stop(byref(h), byref(c_uint32()))\nprint('alive')\n")
                self.assertEqual(code, 2)
                self.assertIn("FATAL: missing id in find()", err)

    def test_crypt_mode_from_the_environment_and_its_setter(self):
        # The mode shows in the form that cm_encrypt gives for mode -1: D1 for 1, D3 for 3.
        form = "out = ctypes.create_string_buffer(501)\nlib.cm_encrypt(out, b'x', 0, -1)\nprint(out.value[:2])\n"
        cases = [({}, "", "b'D1'"), ({"TCPCRYPT": "2"}, "", "b'D1'"), ({"TCPCRYPT": "3"}, "", "b'D3'"),
                 ({"TCPCRYPT": "3"}, "lib.cm_set_crypt_mode(0)\n", "b'D1'"), ({}, "lib.cm_set_crypt_mode(3)\n", "b'D3'")]
        for env, setup, expected in cases:
            with self.subTest(env=env, setup=setup):
                code, out, err = run(setup + form, **env)
                self.assertEqual((code, out.strip()), (0, expected), err)

    def test_environment_logger_applies_at_the_first_conversation(self):
        with tempfile.TemporaryDirectory(prefix="netcomm-logger-") as folder:
            trace = os.path.join(folder, "env.log")
            config = os.path.join(folder, "logger.xml")
            with open(config, "w") as f:
                f.write("<talvora><logger><target formatter='line' sender='file' level='5' include='method'>"
                        "<file path='%s' flush='enabled'/></target></logger></talvora>" % trace)
            code, _, err = run("""
                lib.cm_init_logger(1, None)
                h, rc = c_void_p(), c_uint32()
                lib.cm_init(byref(h), b'T', byref(rc))
                lib.cm_deal(byref(h), byref(rc))
                """, LOGGER_XML=config)
            self.assertEqual(code, 0, err)
            with open(trace, "rb") as f:
                self.assertIn(b"Default crypt_mode 1", f.read())


if __name__ == "__main__":
    unittest.main(verbosity=2)
