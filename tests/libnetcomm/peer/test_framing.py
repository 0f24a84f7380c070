"""Records after the logon, plain and TLS: bytes on the wire, blocks delivered a byte at a time, the end of a
turn, and cut, oversized and garbled records, each with its code and no hang."""

import ctypes
import threading
import time
import unittest

import dialogue
from fixture import LibraryTest
from host import END, QUIT, Closed, Peer, block, host, record

MODES = ((1, False), (3, True))  # crypt mode, TLS


class Framing(LibraryTest):
    def connected(self, tls, script, protocol=0):
        """A conversation logged on to a peer that then runs script(wire)."""
        context = self.pki.server_context() if tls else None
        self.settings(crypt=3 if tls else 1, protocol=protocol)
        if protocol == 0:
            peer = Peer(lambda wire: (dialogue.logon_0(wire, tls=context), script(wire))[1], tls=context)
        else:
            peer = Peer(lambda wire: (dialogue.logon_1(wire, tls=context), script(wire))[1])
        c = self.client()
        self.assertEqual(c.allc(peer.port), 0)
        return c, peer

    def finish(self, peer):
        try:
            return peer.finish()
        except Closed:
            return None

    def test_direct_records_in_the_host_code_page(self):
        for crypt, tls in MODES:
            with self.subTest(tls=tls):
                c, peer = self.connected(tls, lambda wire: (wire.read_exact(11), wire.read_exact(11)))
                self.assertEqual(c.send(b"hello"), 0)
                self.assertEqual(c.send(b"hello", end=1), 0)
                y, n = self.finish(peer)
                self.assertEqual(y, bytes.fromhex("F0F0F0F1F1E88885939396"))
                self.assertEqual(n, bytes.fromhex("F0F0F0F1F1D58885939396"))

    def test_text_length_translates_only_the_text(self):
        c, peer = self.connected(False, lambda wire: wire.read_exact(12))
        self.assertEqual(c.send(b"ab\x00\x01\xc1\xff", text_length=2), 0)
        self.assertEqual(self.finish(peer), host(b"00012Yab") + b"\x00\x01\xc1\xff")

    def test_block_a_byte_at_a_time(self):
        stream = host(b"00024B00003abc00005defgh") + host(END)
        for crypt, tls in MODES:
            with self.subTest(tls=tls):
                c, peer = self.connected(tls, lambda wire: (wire.read_turn(), wire.write(stream, per_byte=True),
                                                            wire.read_all(1)))
                self.assertEqual(c.send(b"REQUEST"), 0)
                self.assertEqual(c.rcv2()[:4], (3, b"abc", 0, 1))
                self.assertEqual(c.rcv2()[:4], (5, b"defgh", 0, 0))
                self.assertEqual(c.rcv()[:3], (0, b"", 0))
                c.deal()
                self.finish(peer)

    def test_end_of_turn_without_look_ahead(self):
        c, peer = self.connected(False, lambda wire: (wire.read_turn(), wire.write(record(b"Y", b"one") + host(END)),
                                                      wire.read_all(1)))
        self.assertEqual(c.send(b"REQUEST"), 0)
        self.assertEqual(c.rcv(no_look_ahead=1), (3, b"one", 0))
        self.assertEqual(c.rcv(no_look_ahead=1), (0, b"", 0))
        self.assertEqual(c.rcv(no_look_ahead=1), (0, b"", 0))

    def test_stop_letters_before_a_prefix_and_empty_records(self):
        stream = host(b"SS") + record(b"Y") + record(b"B") + record(b"Y", b"x" * 32000) + host(END)
        c, peer = self.connected(False, lambda wire, s=stream: (wire.read_turn(), wire.write(s), wire.read_all(1)))
        self.assertEqual(c.send(b"REQUEST"), 0)
        self.assertEqual(c.rcv()[::2], (0, 0))
        self.assertEqual(c.rcv()[::2], (0, 0))
        n, data, rc = c.rcv()
        self.assertEqual((n, data, rc), (32000, b"x" * 32000, 0))
        self.assertEqual(c.rcv()[::2], (0, 0))

    def test_records_of_up_to_32006_bytes_are_read_and_the_stream_stays_in_step(self):
        """The caller gets the first 32000 bytes and the full length; the next record follows."""
        cases = [("data record", record(b"Y", b"y" * 32000 + b"tail!!")),
                 ("sub-record", block(b"z" * 32000 + b"t"))]
        for name, first in cases:
            with self.subTest(name):
                stream = first + record(b"Y", b"next") + host(END)
                c, peer = self.connected(False, lambda wire, s=stream: (wire.read_turn(), wire.write(s),
                                                                         wire.read_all(1)))
                self.assertEqual(c.send(b"REQUEST"), 0)
                n, data, rc = c.rcv()
                self.assertEqual((n, rc), (32006 if name == "data record" else 32001, 0))
                self.assertEqual(data[:32000], (b"y" if name == "data record" else b"z") * 32000)
                self.assertEqual(c.rcv(), (4, b"next", 0))
                self.assertEqual(c.rcv()[::2], (0, 0))

    def test_a_stall_after_a_record_costs_one_receive_time_out(self):
        # The look-ahead after the record waits the time-out for the next one; the receive that follows
        # must not wait it again.
        for crypt, tls in MODES:
            with self.subTest(tls=tls):
                done = threading.Event()
                c, peer = self.connected(tls, lambda wire: (wire.read_turn(), wire.write(record(b"Y", b"one")),
                                                            done.wait(10), wire.close()))
                c.set_rcv_timeout(1)
                self.assertEqual(c.send(b"REQUEST"), 0)
                start = time.monotonic()
                self.assertEqual(c.rcv(), (3, b"one", 0))
                self.assertEqual(c.rcv()[::2], (-1, 10060))
                waited = time.monotonic() - start
                done.set()
                self.assertGreaterEqual(waited, 0.9)
                self.assertLess(waited, 1.8)
                c.deal()
                self.finish(peer)

    def test_broken_records_give_their_code_and_end_the_conversation(self):
        cases = [
            ("cut payload", host(b"00020Yabc"), -1, 10054),
            ("length too small", host(b"00003Y"), -1, 720118),
            ("no number", host(b"0001XYabcd"), -1, 720118),
            ("unknown flag", host(b"00010Zabcd"), 0, 22),
            ("data over 32006", host(b"32013Y") + b"@" * 32007, -1, 720118),
            ("sub-record past its block", host(b"00015B00099abcd"), -1, 720118),
            ("cut prefix", host(b"000"), -1, 10054),
            ("end of conversation", host(QUIT), 0, 18),
        ]
        for crypt, tls in MODES:
            for name, stream, result, code in cases:
                with self.subTest(tls=tls, case=name):
                    done = threading.Event()
                    c, peer = self.connected(tls, lambda wire: (wire.read_turn(), wire.write(stream),
                                                                done.wait(0.3) if code == 22 else None,
                                                                wire.close()))
                    self.assertEqual(c.send(b"REQUEST"), 0)
                    n, _, rc = c.rcv()
                    self.assertEqual((n, rc), (result, code))
                    if code != 22:
                        self.assertEqual(c.rcv()[::2], (-1, 10038))
                    done.set()
                    c.deal()
                    self.finish(peer)

    def test_oversized_record_is_answered_with_the_end_of_conversation(self):
        c, peer = self.connected(False, lambda wire: (wire.read_turn(), wire.write(host(b"00003Y")),
                                                      wire.read_all(2))[2])
        self.assertEqual(c.send(b"REQUEST"), 0)
        self.assertEqual(c.rcv()[::2], (-1, 720118))
        self.assertTrue(self.finish(peer).endswith(host(QUIT)))

    def test_block_mode_collects_sends(self):
        c, peer = self.connected(False, lambda wire: wire.read_exact(921 + 10 + 16), protocol=1)
        for _ in range(3):
            self.assertEqual(c.send(b"r" * 300), 0)
        self.assertEqual(c.send(b"last", end=1), 0)
        self.assertEqual(c.send(b"after"), 0)
        c.lib.cm_flush_send_buffer(ctypes.byref(c.handle))
        stream = self.finish(peer)
        self.assertEqual(stream[:11], host(b"00921B00300"))
        self.assertEqual(stream[921:], host(b"00010Nlast00016B00005after"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
