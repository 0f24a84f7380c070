"""The partner's side of the logon dialogue and of requests, as a scheduler and its serving process speak them."""

from host import END, block, host, record

GREETING_1 = b"PROTOCOL=1 LONGVER=03.01.00"
GREETING_0 = b"ZEPSV3R0 LONGVER=03.01.00 GIVESOCKET PWDCHGOK"
STOP_ACK = b"###END###"


def logon_1(wire, verdict=b"PWD=OK", give=b"GIVE=OK", tls=None, greeting=GREETING_1):
    """Protocol 1: greeting, hand-over, TLS when given, remote configuration, credentials and verdict.
    Returns the library's logon record and its second turn (second record, user and password blocks)."""
    wire.write(record(b"Y", greeting) + host(END))
    logon = wire.read_turn()
    wire.write(block(give) + host(END))
    if give != b"GIVE=OK":
        return logon, None
    if tls:
        wire.start_tls(tls)
    wire.write(block(b"CONFIG:PWDCHG=N") + host(END))
    second = wire.read_turn()
    wire.write(block(verdict) + host(END))
    return logon, second


def logon_0(wire, verdict=b"OK", handover=b"CONTINUEMODE=CLIENT", answer=b"OK", tls=None, greeting=GREETING_0,
            credentials=2):
    """Protocol 0: greeting, logon record and credential records, verdict, then the serving process's answer
    on the connection handed over (a new TLS session when given). Returns the logon record and credentials."""
    wire.write(record(b"Y", greeting) + host(END))
    received = [wire.read_record()[1] for _ in range(1 + credentials)]
    wire.write(record(b"Y", verdict))
    if handover is not None:
        wire.write(record(b"Y", handover))
        if tls:
            wire.renew_tls(tls)
        wire.write(record(b"Y", answer) + host(END))
    return received[0], received[1:]


def serve(wire, block_mode=False):
    """Answers requests until QUIT: ECHO x gives x; ROWS n and LONG n give n rows, which a stop ends."""
    while True:
        try:
            request = wire.read_turn()
        except Exception:  # noqa: BLE001 - the library ended the conversation
            return
        if not request or request[0] == b"QUIT":
            return
        command, _, rest = request[0].partition(b" ")
        if command == b"ECHO":
            wire.write(record(b"Y", rest) + host(END))
        elif command in (b"ROWS", b"LONG"):
            answer_rows(wire, int(rest), block_mode, command == b"LONG")


def answer_rows(wire, count, block_mode, wait_for_stop):
    """With wait_for_stop the rows pause halfway until a stop comes (10 s at most), so that a stop always
    finds the answer running."""
    for i in range(count):
        wait = 10 if wait_for_stop and i == count // 2 else 0
        if i % 10 == 0 and wire.stop_letter_waiting(wait):
            ack = block(STOP_ACK) if block_mode else record(b"Y", STOP_ACK)
            wire.write(ack + host(END))
            return
        wire.write(record(b"Y", b"ROW %05d " % i + b"x" * 190))
    wire.write(host(END))
