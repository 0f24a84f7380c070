"""Cancelling a running answer: the stop letter, the drain up to the partner's acknowledgement, and the next
request answered as usual; a partner that breaks off during the drain leaves a code."""

import time
import unittest

import dialogue
from fixture import LibraryTest
from host import END, Closed, Peer, block, host, record


class Stop(LibraryTest):
    def logged_on(self, crypt, protocol, script):
        tls = self.pki.server_context() if crypt == 3 else None
        self.settings(crypt=crypt, protocol=protocol)
        logon = dialogue.logon_1 if protocol == 1 else dialogue.logon_0
        peer = Peer(lambda wire: (logon(wire, tls=tls), script(wire)), tls=tls if protocol == 0 else None)
        c = self.client()
        self.assertEqual(c.allc(peer.port), 0)
        return c, peer

    def test_stop_in_mid_answer_then_a_good_request(self):
        # Direct mode acknowledges with a record, block mode with a sub-record; plain and TLS.
        for crypt, protocol in ((1, 0), (3, 0), (1, 1), (3, 1)):
            with self.subTest(crypt=crypt, protocol=protocol):
                c, peer = self.logged_on(crypt, protocol, lambda wire: dialogue.serve(wire, protocol == 1))
                self.assertEqual(c.send(b"LONG 10000"), 0)
                for _ in range(100):
                    n, data, rc = c.rcv()
                    self.assertEqual(rc, 0)
                    self.assertTrue(data.startswith(b"ROW "))
                start = time.monotonic()
                self.assertEqual(c.stop(), 0)
                self.assertLess(time.monotonic() - start, 5)
                self.assertEqual(c.send(b"ECHO next"), 0)
                self.assertEqual(c.answer(), ([b"next"], 0))
                self.assertEqual(c.send(b"ROWS 3"), 0)
                self.assertEqual(len(c.answer()[0]), 3)
                c.deal()
                peer.finish()

    def test_acknowledgement_inside_a_block_keeps_what_follows(self):
        def script(wire):
            wire.read_turn()
            wire.write(record(b"Y", b"partial") + record(b"Y", b"more"))
            while not wire.stop_letter_waiting(5):
                pass
            wire.write(block(b"dropped", b"###END###", b"kept one", b"kept two") + host(END))
            dialogue.serve(wire, True)

        c, peer = self.logged_on(1, 1, script)
        self.assertEqual(c.send(b"QUERY"), 0)
        self.assertEqual(c.rcv()[1], b"partial")
        self.assertEqual(c.stop(), 0)
        self.assertEqual(c.rcv2()[:4], (8, b"kept one", 0, 1))
        self.assertEqual(c.rcv2()[:4], (8, b"kept two", 0, 0))
        self.assertEqual(c.rcv()[::2], (0, 0))
        self.assertEqual(c.send(b"ECHO again"), 0)
        self.assertEqual(c.answer(), ([b"again"], 0))
        c.deal()
        peer.finish()

    def test_partner_that_breaks_off_during_the_drain(self):
        cases = [("closes", lambda wire: wire.close(), 18), ("cuts a record", lambda wire: wire.write(
            host(b"00100Yabc")) or wire.close(), 10054), ("garbles a prefix", lambda wire: wire.write(
                host(b"xxxxxx")) or time.sleep(1), 720118)]
        for name, breaking, code in cases:
            with self.subTest(case=name):
                def script(wire):
                    wire.read_turn()
                    wire.write(record(b"Y", b"partial") + record(b"Y", b"more"))
                    while not wire.stop_letter_waiting(5):
                        pass
                    breaking(wire)

                c, peer = self.logged_on(1, 0, script)
                self.assertEqual(c.send(b"QUERY"), 0)
                self.assertEqual(c.rcv()[1], b"partial")
                self.assertEqual(c.stop(), code)
                self.assertEqual(c.rcv()[::2], (-1, 10038))
                c.deal()
                try:
                    peer.finish()
                except Closed:
                    pass


if __name__ == "__main__":
    unittest.main(verbosity=2)
