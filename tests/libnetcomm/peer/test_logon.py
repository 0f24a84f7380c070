"""The client's logon against a scripted scheduler: both protocols and detection, plain and TLS, every verdict,
the hand-over, certificate checks, downgrades and silent partners."""

import ctypes
import os
import ssl
import tempfile
import threading
import time
import unittest

import dialogue
from dialogue import GREETING_0, GREETING_1
from fixture import LibraryTest
from host import END, Closed, Peer, block, d3, host, record


def printed(action):
    """What the library writes to standard output while action runs."""
    saved = os.dup(1)
    with tempfile.TemporaryFile() as out:
        os.dup2(out.fileno(), 1)
        try:
            action()
        finally:
            os.dup2(saved, 1)
            os.close(saved)
        out.seek(0)
        return out.read()


class ProtocolOne(LibraryTest):
    def test_records_on_the_wire_and_a_listener_that_starts_late(self):
        self.settings(crypt=3, protocol=1)
        tls = self.pki.server_context()

        def script(wire):
            wire.write(record(b"Y", GREETING_1) + host(END))
            first = wire.read_exact(41)
            wire.write(host(b"00018B00007GIVE=OK00006N"))
            wire.start_tls(tls)
            wire.write(block(b"CONFIG:PWDCHG=N") + host(END))
            second = wire.read_exact(1047 + 6)
            wire.write(block(b"PWD=OK") + host(END))
            dialogue.serve(wire, block_mode=True)
            return first, second

        peer = Peer(script, late=1.0)
        c = self.client(password=b"pw")
        self.assertEqual(c.allc(peer.port, timeout=10), 0)
        self.assertEqual(c.send(b"ECHO after logon"), 0)
        self.assertEqual(c.answer(), ([b"after logon"], 0))
        c.deal()
        first, second = peer.finish()
        self.assertEqual(first, host(b"00035B00024SYMDEST=TEST CRYPTMODE=3" + END))
        password = b"D300497A6" + b"0" * 491
        self.assertEqual(second, host(b"01047B00026PWDCHGWANTED=NO PASCHK=YES00500" + d3(b"TESTUSER") + b"00500"
                                      + password + END))

    def test_verdicts_and_hand_over_answers(self):
        self.settings(crypt=1, protocol=1)
        cases = [
            (b"PWD=OK", b"GIVE=OK", 0), (b"PWD=OK;MORE", b"GIVE=OK", 0), (b"PWD=NO_NPW", b"GIVE=OK", 720111),
            (b"PWD=NO_SA", b"GIVE=OK", 720109), (b"PWD=NO_TAK", b"GIVE=OK", 720108),
            (b"PWD=NOT_OK", b"GIVE=OK", 6), (b"PWD=MAYBE", b"GIVE=OK", 720103), (b"WELCOME", b"GIVE=OK", 720103),
            (None, b"GIVE=NOREG", 720109), (None, b"GIVE=NOTAK", 720108), (None, b"GIVE=LATER", 720102),
        ]
        for verdict, give, expected in cases:
            with self.subTest(verdict=verdict, give=give):
                peer = Peer(lambda wire: dialogue.logon_1(wire, verdict=verdict, give=give))
                c = self.client()
                self.assertEqual(c.allc(peer.port), expected)
                c.deal()
                peer.finish()

    def test_tag_and_a_new_password_that_the_newer_greeting_never_allows(self):
        self.settings(crypt=1, protocol=1)
        peer = Peer(lambda wire: dialogue.logon_1(wire))
        c = self.client(new_password=b"new-secret")
        self.lib.cm_set_tag(ctypes.byref(c.handle), b"TAG4567890AB", ctypes.byref(c.rc))
        self.assertEqual(c.allc(peer.port), 720110)
        c.deal()
        with self.assertRaises(Closed):
            peer.finish()
        self.assertIn(host(b"SYMDEST=TEST CRYPTMODE=1 TAG=TAG45678"), peer.wire.received)

    def test_greeting_of_the_other_protocol(self):
        self.settings(crypt=1, protocol=1)
        peer = Peer(lambda wire: wire.write(record(b"Y", GREETING_0) + host(END)) or wire.read_all(1))
        c = self.client()
        self.assertEqual(c.allc(peer.port), 720103)


class ProtocolZero(LibraryTest):
    def test_logon_record_credentials_and_hand_over_plain(self):
        self.settings(crypt=1, protocol=0)
        peer = Peer(lambda wire: (dialogue.logon_0(wire), dialogue.serve(wire))[0])
        c = self.client()
        self.assertEqual(c.allc(peer.port, pc_port=0, timeout=5, check=1), 0)
        self.assertEqual(c.send(b"ECHO zero"), 0)
        self.assertEqual(c.answer(), ([b"zero"], 0))
        c.deal()
        logon, credentials = peer.finish()
        self.assertEqual(logon, b"PASCHK=YES;SYMDEST=TEST;PCPORT=0;FIRSTCHK=NO;VERNUM=23;;USESNDBLK=Y;SENDCONF=Y;"
                                b"PWDCHGWANTED=N;STARTASSERVER=Y")
        self.assertEqual([len(x) for x in credentials], [500, 500])
        self.assertTrue(all(x.startswith(b"D1") for x in credentials))

    def test_tls_from_the_start_and_a_new_session_after_the_hand_over(self):
        self.settings(crypt=3, protocol=0)
        tls = self.pki.server_context()
        peer = Peer(lambda wire: (dialogue.logon_0(wire, tls=tls), dialogue.serve(wire))[0], tls=tls)
        c = self.client()
        self.assertEqual(c.allc(peer.port), 0)
        self.assertEqual(c.send(b"ECHO renewed"), 0)
        self.assertEqual(c.answer(), ([b"renewed"], 0))
        c.deal()
        _, credentials = peer.finish()
        self.assertEqual(credentials, [d3(b"TESTUSER"), d3(self.PASSWORD)])

    def test_verdicts(self):
        self.settings(crypt=1, protocol=0)
        cases = [
            (b"OK", 0), (b"NOT OK", 6), (b"NOT_OK", 6), (b"SYMDES", 9), (b"NO EXP", 720105), (b"NO_GRV", 720107),
            (b"NO TAK", 720108), (b"NOT APF", 720102), (b"NO RV", 720106), (b"NO_SA", 720109), (b"REFUSED", 6),
            (b"CONFIG:PWD=OK;PWDLONG=Y", 0), (b"CONFIG:PWD", 0), (b"CONFIG:PWD=NOT_APF", 720102),
            (b"CONFIG:PWD=NO_NPW;PWDCHG=AVAIL", 720112), (b"CONFIG:PWD=NO_NPW", 720111),
            (b"CONFIG:PWD=OKAY", 6), (b"CONFIG:", 6),
        ]
        for verdict, expected in cases:
            with self.subTest(verdict=verdict):
                accepted = expected == 0
                peer = Peer(lambda wire: dialogue.logon_0(wire, verdict=verdict, handover=b"CONTINUEMODE=CLIENT"
                                                          if accepted else None))
                c = self.client()
                self.assertEqual(c.allc(peer.port), expected)
                c.deal()
                try:
                    peer.finish()
                except Closed:
                    pass

    def test_password_change_offered_and_sent(self):
        self.settings(crypt=1, protocol=0)
        peer = Peer(lambda wire: dialogue.logon_0(wire, verdict=b"CONFIG:PWD=OK;PWDCHG=AVAIL", credentials=3))
        c = self.client(new_password=b"new-secret")
        self.assertEqual(c.allc(peer.port), 0)
        self.assertEqual(self.lib.cm_can_pwdchg(ctypes.byref(c.handle)), 1)
        c.deal()
        logon, credentials = peer.finish()
        self.assertIn(b"PWDCHGWANTED=Y;", logon)
        self.assertEqual(len(credentials), 3)

    def test_without_hand_over_or_with_an_old_server(self):
        self.settings(crypt=1, protocol=0)
        no_give = GREETING_0.replace(b" GIVESOCKET", b"")
        peer = Peer(lambda wire: dialogue.logon_0(wire, greeting=no_give, handover=None))
        c = self.client()
        self.assertEqual(c.allc(peer.port), 720103)
        c.deal()
        logon, _ = peer.finish()
        self.assertNotIn(b"STARTASSERVER", logon)

        def old(wire):
            wire.write(record(b"Y", b"V1") + host(END))
            return wire.read_all(1)

        for pc_port, expected in ((0, None), (1234, 720104)):
            with self.subTest(pc_port=pc_port):
                peer = Peer(old)
                c = self.client()
                rc = c.allc(peer.port, pc_port=pc_port, timeout=2)
                c.deal()
                received = peer.finish()
                if expected:
                    self.assertEqual(rc, expected)
                    self.assertEqual(received, host(b"00006Q"))
                else:
                    self.assertTrue(received.startswith(record(b"Y", b"TEST")), received)


class PartnerGone(LibraryTest):
    def test_a_close_before_the_verdict_is_no_wrong_password(self):
        def gone_0(wire):
            wire.write(record(b"Y", GREETING_0) + host(END))
            for _ in range(3):
                wire.read_record()

        def gone_1(wire):
            wire.write(record(b"Y", GREETING_1) + host(END))
            wire.read_turn()
            wire.write(block(b"GIVE=OK") + host(END) + block(b"CONFIG:PWDCHG=N") + host(END))
            wire.read_turn()

        for protocol, script in ((0, gone_0), (1, gone_1)):
            with self.subTest(protocol=protocol):
                self.settings(crypt=1, protocol=protocol)
                peer = Peer(script)
                c = self.client()
                self.assertEqual(c.allc(peer.port), 18)
                c.deal()
                peer.finish()


class Detection(LibraryTest):
    def test_plain_greeting_of_protocol_one(self):
        self.settings(crypt=1, protocol=-1)
        peer = Peer(lambda wire: (dialogue.logon_1(wire), dialogue.serve(wire, True)))
        c = self.client()
        self.assertEqual(c.allc(peer.port), 0)
        self.assertEqual(c.send(b"ECHO detected"), 0)
        self.assertEqual(c.answer(), ([b"detected"], 0))

    def test_plain_older_greeting_without_tls(self):
        self.settings(crypt=1, protocol=-1)
        peer = Peer(lambda wire: (dialogue.logon_0(wire), dialogue.serve(wire))[0])
        c = self.client()
        self.assertEqual(c.allc(peer.port), 0)
        self.assertEqual(c.send(b"ECHO older"), 0)
        self.assertEqual(c.answer(), ([b"older"], 0))
        c.deal()
        logon, credentials = peer.finish()
        self.assertIn(b"STARTASSERVER=Y", logon)
        self.assertTrue(all(x.startswith(b"D1") for x in credentials))

    def test_silent_plain_start_means_tls_first(self):
        self.settings(crypt=3, protocol=-1, trial=1)
        tls = self.pki.server_context()

        def script(wire):
            time.sleep(1.3)
            wire.start_tls(tls)
            dialogue.logon_0(wire, tls=tls)
            dialogue.serve(wire)

        peer = Peer(script)
        c = self.client()
        self.assertEqual(c.allc(peer.port), 0)
        self.assertEqual(c.send(b"ECHO tls first"), 0)
        self.assertEqual(c.answer(), ([b"tls first"], 0))

    def test_plain_older_greeting_in_a_tls_mode_sends_nothing(self):
        self.settings(crypt=3, protocol=-1)
        peer = Peer(lambda wire: wire.write(record(b"Y", GREETING_0) + host(END)) or wire.read_all(2))
        c = self.client()
        self.assertEqual(c.allc(peer.port), 720103)
        c.deal()
        self.assertEqual(peer.finish(), host(b"00006Q"))


class Certificates(LibraryTest):
    def test_wrong_ca_or_name_fails_at_once(self):
        cases = [(0, self.pki.ca.encode(), b"elsewhere"), (0, self.pki.other_ca.encode(), b"localhost"),
                 (1, self.pki.ca.encode(), b"elsewhere"), (1, self.pki.other_ca.encode(), b"localhost")]
        tls = self.pki.server_context()
        for protocol, ca, name in cases:
            with self.subTest(protocol=protocol, ca=ca, name=name):
                self.settings(crypt=3, protocol=protocol, ca=ca, common_name=name)
                if protocol == 0:
                    peer = Peer(lambda wire: wire.read_all(1), tls=tls)
                else:
                    peer = Peer(lambda wire: dialogue.logon_1(wire, tls=tls))
                c = self.client()
                start = time.monotonic()
                rc = []
                # One failure, one line: the end of the refused conversation sends nothing that fails again.
                out = printed(lambda: (rc.append(c.allc(peer.port, timeout=20)), c.deal()))
                self.assertEqual(rc, [720116])
                self.assertLess(time.monotonic() - start, 5)
                self.assertEqual(out, b"Socket error: Could not verify certificate (720116)\n")
                try:
                    peer.finish()
                except (Closed, ssl.SSLError, OSError):
                    pass

    def test_empty_common_name_checks_the_host_name(self):
        tls = self.pki.server_context()
        for ip, expected in ((b"localhost", 0), (b"127.0.0.1", 720116)):
            with self.subTest(ip=ip):
                self.settings(crypt=3, protocol=1, common_name=b"")
                peer = Peer(lambda wire: dialogue.logon_1(wire, tls=tls))
                c = self.client()
                self.assertEqual(c.allc(peer.port, ip=ip), expected)
                c.deal()
                try:
                    peer.finish()
                except (Closed, ssl.SSLError, OSError):
                    pass

    def test_plain_partner_of_protocol_zero_in_a_tls_mode_gets_only_a_tls_hello(self):
        self.settings(crypt=3, protocol=0)
        peer = Peer(lambda wire: wire.write(record(b"Y", GREETING_0) + host(END)) or wire.read_all(3))
        c = self.client()
        start = time.monotonic()
        self.assertNotEqual(c.allc(peer.port, timeout=3), 0)
        self.assertLess(time.monotonic() - start, 8)
        c.deal()
        received = peer.finish()
        self.assertTrue(received.startswith(b"\x16\x03"), received[:16])
        self.assertNotIn(host(self.PASSWORD), received)
        self.assertNotIn(host(b"TESTUSER"), received)

    def test_no_tls_after_the_hand_over_sends_no_credentials(self):
        self.settings(crypt=3, protocol=1)

        def script(wire):
            wire.write(record(b"Y", GREETING_1) + host(END))
            wire.read_turn()
            wire.write(block(b"GIVE=OK") + host(END) + block(b"CONFIG:PWDCHG=N") + host(END))
            return wire.read_all(2)

        peer = Peer(script)
        c = self.client()
        self.assertEqual(c.allc(peer.port, timeout=2), 720103)
        c.deal()
        received = peer.finish()
        self.assertNotIn(host(b"D3"), received)
        self.assertNotIn(host(self.PASSWORD), received)


class SilentPartners(LibraryTest):
    def test_receive_time_out_after_logon_plain_and_tls_13(self):
        for crypt, tls in ((1, None), (3, self.pki.server_context(maximum=ssl.TLSVersion.TLSv1_3))):
            with self.subTest(crypt=crypt):
                self.settings(crypt=crypt, protocol=1)
                done = threading.Event()
                peer = Peer(lambda wire: (dialogue.logon_1(wire, tls=tls), done.wait(10)))
                c = self.client()
                self.assertEqual(c.allc(peer.port), 0)
                c.set_rcv_timeout(1)
                self.assertEqual(c.send(b"ECHO nobody"), 0)
                start = time.monotonic()
                n, _, rc = c.rcv()
                self.assertEqual((n, rc), (-1, 10060))
                self.assertLess(time.monotonic() - start, 3)
                done.set()
                peer.finish()

    def test_silent_scheduler_is_ended_from_another_thread(self):
        self.settings(crypt=1, protocol=1)
        done = threading.Event()
        peer = Peer(lambda wire: done.wait(10))
        c = self.client()
        threading.Timer(0.5, c.shutdown).start()
        start = time.monotonic()
        self.assertNotEqual(c.allc(peer.port), 0)
        self.assertLess(time.monotonic() - start, 3)
        done.set()
        peer.finish()

    def test_a_conversation_shut_down_from_another_thread_ends_without_a_word(self):
        self.settings(crypt=3, protocol=1)
        tls = self.pki.server_context()

        def script(wire):
            dialogue.logon_1(wire, tls=tls)
            before = len(wire.received)
            return wire.read_all(3)[before:]

        peer = Peer(script)
        c = self.client()
        self.assertEqual(c.allc(peer.port), 0)
        c.shutdown()
        self.assertNotIn(b"Socket error", printed(c.deal))
        self.assertEqual(peer.finish(), b"")

    def test_silent_tls_handshake_in_detection_ends_at_the_connect_time_out(self):
        self.settings(crypt=3, protocol=-1, trial=1)
        done = threading.Event()
        peer = Peer(lambda wire: done.wait(10))
        c = self.client()
        start = time.monotonic()
        self.assertEqual(c.allc(peer.port, timeout=2), 720103)
        self.assertLess(time.monotonic() - start, 6)
        done.set()
        peer.finish()


    def test_every_wait_of_the_logon_ends_at_the_connect_time_out(self):
        """A listener that never speaks, and peers of both protocols that take the credentials and fall silent."""

        def protocol_0(wire, done):
            wire.write(record(b"Y", GREETING_0) + host(END))
            for _ in range(3):
                wire.read_record()
            done.wait(10)

        def protocol_1(wire, done):
            wire.write(record(b"Y", GREETING_1) + host(END))
            wire.read_turn()
            wire.write(block(b"GIVE=OK") + host(END))
            wire.write(block(b"CONFIG:PWDCHG=N") + host(END))
            wire.read_turn()
            done.wait(10)

        cases = [("silent listener", 1, lambda wire, done: done.wait(10)), ("protocol 0", 0, protocol_0),
                 ("protocol 1", 1, protocol_1)]
        for name, protocol, script in cases:
            with self.subTest(name):
                self.settings(crypt=1, protocol=protocol)
                done = threading.Event()
                peer = Peer(lambda wire, s=script: s(wire, done))
                c = self.client(password=b"pw")
                start = time.monotonic()
                self.assertNotEqual(c.allc(peer.port, timeout=2), 0)
                self.assertLess(time.monotonic() - start, 6)
                done.set()
                peer.finish()


    def test_an_error_that_a_retry_cannot_mend_ends_the_connect_at_once(self):
        self.settings(crypt=1, protocol=1)
        c = self.client()
        start = time.monotonic()
        self.assertEqual(c.allc(1, ip=b"no-such-host.invalid", timeout=10), 11001)
        self.assertLess(time.monotonic() - start, 5)

        self.settings(crypt=3, protocol=0)
        peer = Peer(lambda wire: (wire.sock.sendall(b"HTTP/1.1 400 Bad Request\r\n\r\n"), time.sleep(1)))
        c = self.client()
        start = time.monotonic()
        self.assertNotEqual(c.allc(peer.port, timeout=10), 0)
        self.assertLess(time.monotonic() - start, 5)
        peer.finish()


class Secrets(LibraryTest):
    def test_no_credential_in_the_trace(self):
        context = self.pki.server_context()
        for crypt, protocol, tls in ((1, 1, None), (3, 1, context), (1, 0, None), (3, 0, context)):
            self.settings(crypt=crypt, protocol=protocol)
            if protocol == 1:
                peer = Peer(lambda wire: dialogue.logon_1(wire, tls=tls))
            else:
                peer = Peer(lambda wire: dialogue.logon_0(wire, tls=tls), tls=tls)
            c = self.client()
            self.assertEqual(c.allc(peer.port), 0)
            c.deal()
            peer.finish()
        trace = self.trace()
        self.assertIn(b"PAYLOAD SEND: <filtered>", trace)
        self.assertNotIn(self.PASSWORD, trace)
        self.assertNotIn(d3(self.PASSWORD)[:20], trace)
        self.assertNotIn(host(self.PASSWORD).hex().upper().encode(), trace)


if __name__ == "__main__":
    unittest.main(verbosity=2)
