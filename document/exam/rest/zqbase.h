#pragma once
// Requests to the online material and question-bank service. A request (a zq_base subclass) names
// one resource path, fills its parameters in Initialize and reads its reply in Load; post and get
// run one blocking request cycle through the transport that registered itself last
// (zqRestfulVerb). The library has no HTTP code of its own: the transport sees a request only
// through a zqInterfaceAgent that lives for one cycle.
//
// Every outcome is a 4-character code with a message on the request: "0000" for success, E001 to
// E014 and E100 to E109 for failures found here or by the transport, or the service's own code.
// A cycle that fails without setting a code keeps the previous one, so callers test the result
// of post, not the code alone. Nothing here throws to the caller and nothing takes a lock: the
// registration and the server address are process-wide and used from one thread at a time.
//
// The server address is esWebService::m_strServerUrl. Every request carries the login token or,
// for the login itself, the password digest, so the agent refuses with E001 an address that is
// neither a loopback host nor an https one: neither secret travels in clear off the machine.
#include <windows.h>
#include "base/zstring.h"
#include "document/exam/rest/zqjson.h"

class zBaseMemory;
class zSharedStrBuffer;
class zqInterfaceAgent;
class zqMessenger;

// The kind of a request, for the program's upload queue; 0 is none.
enum plumera_iid : int
{
    plumera_iid_none = 0,
    plumera_iid_material_query = 1,
    plumera_iid_material_load = 2,
    plumera_iid_material_download = 3,
    plumera_iid_material_delete = 4,
    plumera_iid_material_new = 5,
    plumera_iid_material_new_folder = 6,
    plumera_iid_material_move = 7,
    plumera_iid_qbank_new_subject = 8,
    plumera_iid_qbank_new_question = 9,
    plumera_iid_qbank_replace_question = 10,
    plumera_iid_qbank_load_folder = 11,
    plumera_iid_qbank_delete_question = 12,
    plumera_iid_qbank_delete_folder = 13,
    plumera_iid_qbank_rename_level = 14,
    plumera_iid_qbank_rename_subject = 15,
    plumera_iid_qbank_download = 16,
    plumera_iid_qbank_move = 17,
};

class zq_base
{
public:
    explicit zq_base(const zwstr& resource);
    // Every field, the parameters deeply.
    zq_base(const zq_base& other);
    zq_base& operator=(const zq_base& other);
    virtual ~zq_base();

    // Reads the reply's data; 0 on failure (having set an error, or the reader set one and
    // threw). Runs only for a successful reply.
    virtual int Load(zqJosnData& data) = 0;
    // Fills the parameters for one cycle; 0 refuses (with an error of its own).
    virtual int Initialize() = 0;

    // One request cycle; 1 for success, else 0 with the reason in the error code and message.
    int get(int wait);
    int post(int wait);

    const WCHAR* get_error_code() const { return m_strErrorCode; }
    const WCHAR* get_error_message() const { return m_strErrorMessage; }
    const WCHAR* get_result_mssage() const { return m_strResultMessage; }
    int is_successed() const;
    plumera_iid get_iid() const { return m_nIID; }

    // A forced new login; 1 when a token was had.
    int renew_token();
    // The logged-in user's number, 0 before any login.
    int get_user_id() const;

    // The 32-digit text of the block's MD5 digest; 0 when the block cannot be locked.
    static int make_md5(zBaseMemory* data, zwstr& out);
    // The block as Base64 text (CR LF after every 76 characters), carrying one reference for the
    // caller; null when the block cannot be locked.
    static zSharedStrBuffer* perparing_data(zBaseMemory* data);
    // A 32-digit digest text as a 22-character name and back; any other length gives "".
    static zwstr md5_to_name(const zwstr& md5);
    static zwstr name_to_md5(const zwstr& name);

protected:
    friend class zqInterfaceAgent;

    const zwstr& get_interface() const { return m_strInterface; }
    const zqJsonObject& get_param() const { return m_jsonParam; }
    zqJsonObject& get_param() { return m_jsonParam; }
    // The current login token; empty when none can be had.
    const WCHAR* get_token() const;
    int is_token_mode() const { return m_bTokenMode; }
    int is_json_mode() const { return m_bJsonMode; }
    void set_error_message(const WCHAR* code, const WCHAR* text);
    void set_result_message(const WCHAR* text);
    // 0 for an empty resource path, with a message and no code.
    int is_ready();

    plumera_iid m_nIID;
    zqJsonObject m_jsonParam;
    zwstr m_strInterface;
    zwstr m_strErrorCode;
    zwstr m_strErrorMessage;
    zwstr m_strResultMessage;
    BOOL m_bTokenMode;
    BOOL m_bJsonMode;
};

// What a transport sees of one request. The request is borrowed: a transport must not keep the
// agent once get or post has returned.
class zqInterfaceAgent
{
public:
    zqInterfaceAgent(const zqInterfaceAgent& other) = default;
    zqInterfaceAgent& operator=(const zqInterfaceAgent& other) = default;

    // "2".
    const WCHAR* source() const { return m_strSource; }
    const WCHAR* get_interface() const { return m_pRequest->get_interface(); }
    const WCHAR* get_server_url() const;
    const WCHAR* get_token() const { return m_pRequest->get_token(); }
    int is_token_mode() const { return m_pRequest->is_token_mode(); }
    int IsJsonMode() const { return m_pRequest->is_json_mode(); }
    const zqJsonObject& get_param() const { return m_pRequest->m_jsonParam; }
    void set_error_message(const WCHAR* code, const WCHAR* text) { m_pRequest->set_error_message(code, text); }
    void set_result_message(const WCHAR* text) { m_pRequest->set_result_message(text); }
    // 0 with "E001" for a server address that is empty, or that would carry a secret in clear
    // off the machine; otherwise the request's own check.
    int is_ready();
    // The request's Load and Initialize; an exception counts as 0.
    int Load(zqJosnData& data);
    int Initialize();

protected:
    explicit zqInterfaceAgent(zq_base* request);
    ~zqInterfaceAgent() = default;

    zq_base* m_pRequest;
    zwstr m_strSource;
};

class zqRestfulVerb;

// One request cycle's agent, made on the stack by zq_base::get and post.
class zqMessenger : public zqInterfaceAgent
{
public:
    explicit zqMessenger(zq_base* request) : zqInterfaceAgent(request) {}

    int get(int wait);
    int post(int wait);

protected:
    // The transport after the checks that need none of its work (registration, token,
    // Initialize), or null with the reason set.
    zqRestfulVerb* on_pre_verb();

private:
    int run(int (zqRestfulVerb::*method)(zqInterfaceAgent*, int), int wait);
};

// The transport. Constructing one registers it and destroys the one registered before, so
// transports are made with new and owned by the registration; destroying the registered one
// leaves none.
class zqRestfulVerb
{
public:
    // Send the agent's request; with wait non-zero, handle the reply before returning. Non-zero
    // only for a successful reply whose Load succeeded. May throw.
    virtual int get(zqInterfaceAgent* agent, int wait) = 0;
    virtual int post(zqInterfaceAgent* agent, int wait) = 0;
    virtual int put(zqInterfaceAgent* agent, int wait);
    virtual int del(zqInterfaceAgent* agent, int wait);

    static zqRestfulVerb* GetInstance() { return m_pInstance; }

protected:
    zqRestfulVerb();
    // A copy is not registered.
    zqRestfulVerb(const zqRestfulVerb&) {}
    zqRestfulVerb& operator=(const zqRestfulVerb&) = delete;
    virtual ~zqRestfulVerb();

    static zqRestfulVerb* m_pInstance;
};

// Whether a request may go to the server address: a loopback host over http or https, or any
// host over https. Ours, for the agent's check.
int zqIsSafeServerUrl(const WCHAR* url);
