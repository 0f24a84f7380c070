#include "libnetcomm/return_codes.h"

#include <atomic>
#include <cstdio>

namespace Rc {

namespace {

struct CodeText {
    int32_t code;
    const char* text;
};

const CodeText cpic_names[] = {{0, "CM_OK"}, {1, "CM_ALLOCATE_FAILURE_NO_RETRY"}, {2, "CM_ALLOCATE_FAILURE_RETRY"},
    {3, "CM_CONVERSATION_TYPE_MISMATCH"}, {5, "CM_PIP_NOT_SPECIFIED_CORRECTLY"}, {6, "CM_SECURITY_NOT_VALID"},
    {7, "CM_SYNC_LVL_NOT_SUPPORTED_LU"}, {8, "CM_SYNC_LEVEL_NOT_SUPPORTED_PGM"}, {9, "CM_TPN_NOT_RECOGNIZED"},
    {10, "CM_TP_NOT_AVAILABLE_NO_RETRY"}, {11, "CM_TP_NOT_AVAILABLE_RETRY"}, {17, "CM_DEALLOCATED_ABEND"},
    {18, "CM_DEALLOCATED_NORMAL"}, {19, "CM_PARAMETER_ERROR"}, {20, "CM_PRODUCT_SPECIFIC_ERROR"},
    {21, "CM_PROGRAM_ERROR_NO_TRUNC"}, {22, "CM_PROGRAM_ERROR_PURGING"}, {23, "CM_PROGRAM_ERROR_TRUNC"},
    {24, "CM_PROGRAM_PARAMETER_CHECK"}, {25, "CM_PROGRAM_STATE_CHECK"}, {26, "CM_RESOURCE_FAILURE_NO_RETRY"},
    {27, "CM_RESOURCE_FAILURE_RETRY"}, {28, "CM_UNSUCCESSFUL"}, {30, "CM_DEALLOCATED_ABEND_SVC"},
    {31, "CM_DEALLOCATED_ABEND_TIMER"}, {32, "CM_SVC_ERROR_NO_TRUNC"}, {33, "CM_SVC_ERROR_PURGING"},
    {34, "CM_SVC_ERROR_TRUNC"}, {35, "CM_OPERATION_INCOMPLETE"}, {36, "CM_SYSTEM_EVENT"},
    {37, "CM_OPERATION_NOT_ACCEPTED"}, {38, "CM_CONVERSATION_ENDING"}, {39, "CM_SEND_RCV_MODE_NOT_SUPPORTED"},
    {40, "CM_BUFFER_TOO_SMALL"}, {41, "CM_EXP_DATA_NOT_SUPPORTED"}, {42, "CM_DEALLOC_CONFIRM_REJECT"},
    {43, "CM_ALLOCATION_ERROR"}, {44, "CM_RETRY_LIMIT_EXCEEDED"}, {45, "CM_NO_SECONDARY_INFORMATION"},
    {46, "CM_SECURITY_NOT_SUPPORTED"}, {47, "CM_SECURITY_MUTUAL_FAILED"}, {48, "CM_CALL_NOT_SUPPORTED"},
    {49, "CM_PARM_VALUE_NOT_SUPPORTED"}, {53, "CM_CONVERSATION_CANCELLED"}, {100, "CM_TAKE_BACKOUT"},
    {130, "CM_DEALLOCATED_ABEND_BO"}, {131, "CM_DEALLOCATED_ABEND_SVC_BO"}, {132, "CM_DEALLOCATED_ABEND_TIMER_BO"},
    {133, "CM_RESOURCE_FAIL_NO_RETRY_BO"}, {134, "CM_RESOURCE_FAILURE_RETRY_BO"}, {135, "CM_DEALLOCATED_NORMAL_BO"},
    {136, "CM_CONV_DEALLOC_AFTER_SYNCPT"}, {137, "CM_INCLUDE_PARTNER_REJECT_BO"}};

// SocketErrorText and LibraryErrorCode, as the peers' operators know them (spelling included).
const CodeText system_texts[] = {{0, "No error"}, {10000, "[ 0 ] NO_ERROR"}, {10004, "INTERRUPTED_SYSTEM_CALL"},
    {10014, "BAD ADDRESS"}, {10022, "INVALID_ARGUMENT"}, {10035, "Operation would block"},
    {10036, "Operation now in progress"}, {10037, "Operation already in progress"},
    {10038, "Socket operation on non-socket"}, {10039, "DESTINATION_ADDERSS_REQUIRED"},
    {10041, "Protocol wrong type for socket"}, {10042, "Bad protocol option"}, {10043, "Protocol not supported"},
    {10044, "Socket type not supported"}, {10045, "Operation not supported on socket"},
    {10048, "Specified address is already in use"}, {10049, "Can't assign requested address"},
    {10050, "NETWORK_IS_DOWN"}, {10051, "NETWORK_IS_UNREACHABLE"}, {10052, "NET_DROPPED_CONNECTION_OR_RESET"},
    {10053, "SOFTWARE_CAUSED_CONNECTION_ABORT"}, {10054, "CONNECTION_RESET_BY_PEER"},
    {10056, "SOCKET_IS_ALREADY_CONNECTED"}, {10057, "SOCKET_IS_NOT_CONNECTED"},
    {10058, "CANT'T_SEND_AFTER_SOCKET_SHUTDOWN"}, {10059, "Too many references, can't splice"},
    {10060, "CONNECTION_TIMED_OUT"}, {10061, "CONNECTION_REFUSED SCHEDULER_NOT_FOUND"}, {10064, "HOST_IS_DOWN"},
    {10065, "NO_ROUTE_TO_HOST"}, {10066, "Directory not empty"}, {10067, "TOO_MANY_PROCESSES"},
    {10068, "TOO_MANY_USERS"}, {10091, "NETWORK_SUBSYSTEM_IS_UNAVAILABLE"}, {10092, "WINSOCK_DLL_VERSION_OUT_OF_RANGE"},
    {10093, "SUCCESSFUL_WSASTARTUP NOT_YET_PERFORMED"}, {11001, "HOST_NOT_FOUND"},
    {11002, "NON-AUTHORITATIVE_HOST_NOT_FOUND"}, {11003, "NON-RECOVERABLE_ERRORS: FORMERR, REFUSED"},
    {11004, "VALID_NAME_NO_DATA_RECORD_OF_REQUESTED_TYPE"}, {720102, "APF FAILURE. Check STEPLIB datasets in STC"},
    {720103, "Handshake with TCP/IP Scheduler failed."},
    {720104, "Handshake with Scheduler failed. Scheduler does not support PC_PORT parameter."},
    {720105, "The password has expired."}, {720106, "The user's access has been revoked."},
    {720107, "The user's access to the specified group has been revoked."},
    {720108, "Start of procedure failed (socket not taken)."}, {720109, "Not allowed to start procedure."},
    {720110, "Change password not supported by ZEPXSHD"},
    {720111, "Change password not supported by application server"}, {720112, "Change password failed"},
    {720113, "Decryption failed"}, {720114, "Give socket failed"}, {720115, "Unknown socket error"},
    {720116, "Certificate couldn't be verified"}, {720117, "Could not continue as client"},
    {720118, "Connection closed as overflowing message was received"},
    {720120, "Password length > 8, not supported by Zepishd"},
    {720121, "New password length > 8, not supported by Zepishd"}};

template <size_t N> const char* look_up(const CodeText (&table)[N], int32_t code)
{
    for (const auto& entry : table)
        if (entry.code == code)
            return entry.text;
    return nullptr;
}

// Texts of codes outside the tables; a text lives until ten further ones have been formatted.
char ring[10][80];
std::atomic<unsigned> ring_index {~0u};

}  // namespace

const char* cm_rc_name(int32_t code) { return look_up(cpic_names, code); }

const char* rc2str(int32_t code)
{
    if (const char* text = look_up(system_texts, code))
        return text;
    char* buffer = ring[(ring_index.fetch_add(1) + 1) % 10];
    if (const char* name = cm_rc_name(code))
        std::snprintf(buffer, sizeof ring[0], "Unknown IP error, RC=%s", name);
    else
        std::snprintf(buffer, sizeof ring[0], "Unknown IP error, RC=%d", code);
    return buffer;
}

const char* cm_rc2str(int32_t code)
{
    const char* name = cm_rc_name(code);
    return name ? name : rc2str(code);
}

}  // namespace Rc
