"""The C interface of libnetcomm.so, bound with ctypes exactly as netcomm.h declares it."""

import ctypes
import os
from ctypes import POINTER, byref, c_char_p, c_int32, c_int64, c_uint8, c_uint16, c_uint32, c_void_p

HANDLE = POINTER(c_void_p)
RC = POINTER(c_uint32)

SIGNATURES = {
    "cm_check_if_version": (c_int32, [c_uint32]),
    "cm_init": (c_void_p, [HANDLE, c_char_p, RC]),
    "cm_scsu": (None, [HANDLE, c_char_p, RC]),
    "cm_scsp": (None, [HANDLE, c_char_p, RC]),
    "cm_scsn": (None, [HANDLE, c_char_p, RC]),
    "cm_set_tag": (None, [HANDLE, c_char_p, RC]),
    "cm_allc": (c_void_p, [HANDLE, c_char_p, c_uint16, c_uint16, c_uint16, c_uint16, RC]),
    "cm_set_rcv_timeout": (None, [HANDLE, c_int32]),
    "cm_can_pwdchg": (c_uint8, [HANDLE]),
    "cm_getpeer": (None, [HANDLE, RC, POINTER(c_uint16), c_char_p]),
    "cm_get_tls_state_str": (c_char_p, [HANDLE, RC]),
    "cm_deal": (None, [HANDLE, RC]),
    "cm_shutdown": (None, [HANDLE]),
    "cm_send": (None, [HANDLE, c_char_p, POINTER(c_uint32), c_void_p, RC, c_int32]),
    "cm_send_bin": (None, [HANDLE, c_char_p, POINTER(c_uint32), c_uint32, c_void_p, RC, c_int32]),
    "cm_send_bin_filter": (None, [HANDLE, c_char_p, POINTER(c_uint32), c_uint32, c_void_p, RC, c_int32, c_int32]),
    "cm_send_filter": (None, [HANDLE, c_char_p, POINTER(c_uint32), c_void_p, RC, c_int32, c_int32]),
    "cm_flush_send_buffer": (None, [HANDLE]),
    "cm_rcv": (c_int32, [HANDLE, c_char_p, RC, c_int32, c_int32]),
    "cm_rcv2": (c_int32, [HANDLE, c_char_p, RC, POINTER(c_uint32), c_int32]),
    "cm_rcv_bin": (c_int32, [HANDLE, c_char_p, c_int32, RC, c_int32, c_int32]),
    "cm_stop": (None, [HANDLE, RC]),
    "cm_set_oob_b_cnt": (None, [HANDLE, c_int32]),
    "cm_set_oob_n_cnt": (None, [HANDLE, c_int32]),
    "cm_set_crypt_mode": (None, [c_int32]),
    "cm_set_crypt_key": (None, [c_char_p]),
    "cm_set_kvl_dll": (None, [c_char_p]),
    "cm_has_kvl_dll": (c_uint8, []),
    "cm_set_pem_ca": (None, [c_char_p]),
    "cm_set_pem_chain": (None, [c_char_p]),
    "cm_set_pem_key": (None, [c_char_p]),
    "cm_set_common_name": (None, [c_char_p]),
    "cm_set_security_level": (None, [c_int32]),
    "cm_set_tls_version_max": (None, [c_int32]),
    "cm_set_protocol": (None, [c_int32]),
    "cm_set_autodetect_proto_trial_time_max": (None, [c_int32]),
    "cm_pki_register_if": (c_int32, [c_void_p, c_uint32]),
    "cm_pki_unregister_if": (c_int32, []),
    "cm_init_logger": (c_int32, [c_uint32, c_char_p]),
    "cm_logger_init": (c_int32, [c_char_p, c_char_p, c_int32, c_char_p, c_char_p, c_void_p, c_int32, c_char_p]),
    "cm_logger_proLog": (None, [c_char_p, c_char_p, c_char_p]),
    "cm_rc2str": (c_char_p, [c_int32]),
    "cm_trnslt_getTableList": (c_char_p, []),
    "cm_trnslt_get_table_idx_by_name": (c_int32, [c_char_p]),
    "cm_trnslt_setTable": (c_int32, [c_uint32]),
    "cm_encrypt": (None, [c_char_p, c_char_p, c_int32, c_int32]),
    "cm_decrypt": (None, [c_char_p, c_char_p, c_int32, c_int32]),
    "tst_encrypt_3": (None, [c_char_p, c_char_p, c_int32]),
    "tst_decrypt_3": (None, [c_char_p, c_char_p, c_int32, c_int32]),
    "cm_initserver": (None, [HANDLE, RC, c_uint16]),
    "cm_initserver_host": (None, [HANDLE, RC, c_uint16, c_char_p]),
    "cm_accept": (c_void_p, [HANDLE, HANDLE, RC]),
    "cm_accp": (None, [HANDLE, RC]),
    "cm_accp_get_credentials": (None, [HANDLE, RC, c_char_p, c_int32, c_char_p, c_int32]),
    "cm_give_socket": (c_int64, [HANDLE, RC]),
}
DATA = ("libnetcomm_version", "libnetcomm_if_version")


def load(path=None):
    lib = ctypes.CDLL(path or os.environ["NETCOMM_LIB"])
    for name, (result, arguments) in SIGNATURES.items():
        function = getattr(lib, name)
        function.restype = result
        function.argtypes = arguments
    return lib


class Conversation:
    """One client or server conversation behind its handle variable."""

    def __init__(self, lib, symdest=b"TEST", handle=None):
        self.lib = lib
        self.handle = handle if handle is not None else c_void_p()
        self.rc = c_uint32()
        if handle is None:
            lib.cm_init(byref(self.handle), symdest, byref(self.rc))

    def credentials(self, user=b"TESTUSER", password=b"pw", new_password=None):
        self.lib.cm_scsu(byref(self.handle), user, byref(self.rc))
        self.lib.cm_scsp(byref(self.handle), password, byref(self.rc))
        if new_password is not None:
            self.lib.cm_scsn(byref(self.handle), new_password, byref(self.rc))
        return self

    def allc(self, port, ip=b"127.0.0.1", pc_port=0, timeout=10, check=1):
        self.lib.cm_allc(byref(self.handle), ip, port, pc_port, timeout, check, byref(self.rc))
        return self.rc.value

    def send(self, data, end=0, text_length=None, filtered=0):
        length = c_uint32(len(data))
        text = len(data) if text_length is None else text_length
        self.lib.cm_send_bin_filter(
            byref(self.handle), data, byref(length), text, None, byref(self.rc), end, filtered)
        return self.rc.value

    def rcv(self, text_length=-1, no_look_ahead=0):
        buffer = ctypes.create_string_buffer(32008)
        n = self.lib.cm_rcv_bin(byref(self.handle), buffer, text_length, byref(self.rc), 0, no_look_ahead)
        return n, buffer.raw[: max(n, 0)], self.rc.value

    def rcv2(self):
        buffer = ctypes.create_string_buffer(32008)
        more = c_uint32()
        n = self.lib.cm_rcv2(byref(self.handle), buffer, byref(self.rc), byref(more), 0)
        return n, buffer.raw[: max(n, 0)], self.rc.value, more.value

    def answer(self):
        """Every record of one answer, up to its end; (records, rc of the last receive)."""
        records = []
        while True:
            n, data, rc = self.rcv()
            if n <= 0 or rc:
                return records, rc
            records.append(data)

    def stop(self):
        self.lib.cm_stop(byref(self.handle), byref(self.rc))
        return self.rc.value

    def set_rcv_timeout(self, seconds):
        self.lib.cm_set_rcv_timeout(byref(self.handle), seconds)

    def shutdown(self):
        self.lib.cm_shutdown(byref(self.handle))

    def deal(self):
        rc = c_uint32()
        if self.handle.value:
            self.lib.cm_deal(byref(self.handle), byref(rc))
            self.handle.value = None
        return rc.value
