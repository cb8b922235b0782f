#include "core/system/http_fetch.h"

#include <cstring>
#include <curl/curl.h>
#include <memory>
#include <string>

#ifndef _WIN32
#include <dlfcn.h>
#endif

namespace core
{

namespace
{

constexpr long buffer_size = 65536;

/// The client library's calls this file makes. On Linux the library is opened on the first request instead of at
/// program start: it and the libraries it pulls in (TLS, SSH, LDAP, Kerberos, name conversion) would otherwise all
/// be loaded before the window could show, for requests that come later or not at all.
struct CurlCalls {
    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...) = nullptr;
    CURLcode (*easy_perform)(CURL* handle) = nullptr;
    CURLcode (*easy_getinfo)(CURL* handle, CURLINFO info, ...) = nullptr;
    void (*easy_cleanup)(CURL* handle) = nullptr;
    const char* (*easy_strerror)(CURLcode code) = nullptr;
    curl_slist* (*slist_append)(curl_slist* list, const char* item) = nullptr;
    void (*slist_free_all)(curl_slist* list) = nullptr;
    /// Why the library could not be used; empty when every call was found.
    std::string error;
};

#ifdef _WIN32
CurlCalls load_curl()
{
    CurlCalls calls;
    calls.global_init = &curl_global_init;
    calls.easy_init = &curl_easy_init;
    calls.easy_setopt = &curl_easy_setopt;
    calls.easy_perform = &curl_easy_perform;
    calls.easy_getinfo = &curl_easy_getinfo;
    calls.easy_cleanup = &curl_easy_cleanup;
    calls.easy_strerror = &curl_easy_strerror;
    calls.slist_append = &curl_slist_append;
    calls.slist_free_all = &curl_slist_free_all;
    return calls;
}
#else
template <typename Function>
bool find_call(void* library, const char* name, Function*& call)
{
    // The C way of turning a looked-up address into a function pointer; POSIX guarantees it works.
    void* found = dlsym(library, name);
    if (!found)
        return false;
    static_assert(sizeof(call) == sizeof(found));
    std::memcpy(&call, &found, sizeof(call));
    return true;
}

CurlCalls load_curl()
{
    CurlCalls calls;
    // The library stays loaded until the program ends.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        calls.error = "the HTTP client library (libcurl.so.4) could not be loaded";
        if (reason)
            calls.error += std::string(": ") + reason;
        return calls;
    }
    const bool found = find_call(library, "curl_global_init", calls.global_init)
        && find_call(library, "curl_easy_init", calls.easy_init)
        && find_call(library, "curl_easy_setopt", calls.easy_setopt)
        && find_call(library, "curl_easy_perform", calls.easy_perform)
        && find_call(library, "curl_easy_getinfo", calls.easy_getinfo)
        && find_call(library, "curl_easy_cleanup", calls.easy_cleanup)
        && find_call(library, "curl_easy_strerror", calls.easy_strerror)
        && find_call(library, "curl_slist_append", calls.slist_append)
        && find_call(library, "curl_slist_free_all", calls.slist_free_all);
    if (!found)
        calls.error = "the HTTP client library (libcurl.so.4) lacks a call this program needs";
    return calls;
}
#endif

/// The calls, loaded and the library set up on first use; thread-safe.
const CurlCalls& curl()
{
    static const CurlCalls calls = [] {
        CurlCalls loaded = load_curl();
        if (loaded.error.empty())
            loaded.global_init(CURL_GLOBAL_DEFAULT);
        return loaded;
    }();
    return calls;
}

struct EasyDeleter {
    void operator()(CURL* handle) const
    {
        curl().easy_cleanup(handle);
    }
};
struct ListDeleter {
    void operator()(curl_slist* list) const
    {
        curl().slist_free_all(list);
    }
};

struct StreamState {
    CURL* handle = nullptr;
    const std::function<void()>* on_headers = nullptr;
    const std::function<bool(std::string_view)>* receive = nullptr;
    bool stopped = false;
};

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* state = static_cast<StreamState*>(user);
    const std::size_t length = size * count;
    const std::string_view line(data, length);
    // The blank line closes a header block; interim answers (100 Continue) and redirects repeat it, so the last
    // one before the body counts. An error status fails the request right after its headers: no answer to read.
    if ((line == "\r\n" || line == "\n") && state->on_headers && *state->on_headers) {
        long status = 0;
        curl().easy_getinfo(state->handle, CURLINFO_RESPONSE_CODE, &status);
        if (status < 400)
            (*state->on_headers)();
    }
    return length;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* state = static_cast<StreamState*>(user);
    const std::size_t length = size * count;
    if (length == 0)
        return 0;
    if (!(*state->receive)(std::string_view(data, length))) {
        state->stopped = true;
        return CURL_WRITEFUNC_ERROR;
    }
    return length;
}

template <typename Value>
void set_option(CURL* handle, CURLoption option, Value value)
{
    curl().easy_setopt(handle, option, value);
}

/// A handle with the request's options, or null. The library must have been loaded.
std::unique_ptr<CURL, EasyDeleter> make_handle(const HttpRequest& request, char* error_buffer)
{
    const CurlCalls& calls = curl();
    std::unique_ptr<CURL, EasyDeleter> handle(calls.easy_init());
    if (!handle)
        return handle;
    CURL* h = handle.get();
    set_option(h, CURLOPT_URL, request.url.c_str());
    set_option(h, CURLOPT_ERRORBUFFER, error_buffer);
    set_option(h, CURLOPT_NOSIGNAL, 1L);
    set_option(h, CURLOPT_PROTOCOLS_STR, "http,https");
    set_option(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    set_option(h, CURLOPT_FOLLOWLOCATION, request.follow_redirects ? 1L : 0L);
    set_option(h, CURLOPT_MAXREDIRS, 10L);
    set_option(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    set_option(h, CURLOPT_SSL_VERIFYPEER, 1L);
    set_option(h, CURLOPT_SSL_VERIFYHOST, 2L);
    set_option(h, CURLOPT_FAILONERROR, 1L);
    set_option(h, CURLOPT_BUFFERSIZE, buffer_size);
    set_option(h, CURLOPT_USERAGENT, "Zorvik Network Manager");
    if (request.ca_file)
        set_option(h, CURLOPT_CAINFO, request.ca_file->string().c_str());
    return handle;
}

std::string error_text(CURLcode code, const char* buffer)
{
    return buffer[0] != '\0' ? std::string(buffer) : std::string(curl().easy_strerror(code));
}

} // namespace

HttpStreamEnd http_get_stream(const HttpRequest& request,
    const std::function<void()>& on_headers,
    const std::function<bool(std::string_view)>& receive)
{
    HttpStreamEnd end;
    const CurlCalls& calls = curl();
    if (!calls.error.empty()) {
        end.error = calls.error;
        return end;
    }
    char error_buffer[CURL_ERROR_SIZE] = {};
    auto handle = make_handle(request, error_buffer);
    if (!handle) {
        end.error = "the HTTP client could not be made";
        return end;
    }
    std::unique_ptr<curl_slist, ListDeleter> headers;
    std::unique_ptr<curl_slist, ListDeleter> resolve;
    const auto append = [](std::unique_ptr<curl_slist, ListDeleter>& list, const std::string& item) {
        curl_slist* grown = curl().slist_append(list.get(), item.c_str());
        if (!grown)
            return false;
        (void)list.release();
        list.reset(grown);
        return true;
    };
    for (const auto& header : request.headers) {
        if (!append(headers, header)) {
            end.error = "the HTTP client could not be made";
            return end;
        }
    }
    for (const auto& entry : request.resolve) {
        if (!append(resolve, entry)) {
            end.error = "the HTTP client could not be made";
            return end;
        }
    }
    StreamState state;
    state.handle = handle.get();
    state.on_headers = &on_headers;
    state.receive = &receive;
    CURL* h = handle.get();
    if (headers)
        set_option(h, CURLOPT_HTTPHEADER, headers.get());
    if (resolve)
        set_option(h, CURLOPT_RESOLVE, resolve.get());
    set_option(h, CURLOPT_HEADERFUNCTION, &on_header);
    set_option(h, CURLOPT_HEADERDATA, &state);
    set_option(h, CURLOPT_WRITEFUNCTION, &on_body);
    set_option(h, CURLOPT_WRITEDATA, &state);
    const CURLcode code = calls.easy_perform(h);
    end.stopped = state.stopped;
    if (code != CURLE_OK && !state.stopped)
        end.error = error_text(code, error_buffer);
    return end;
}

Result<std::string> http_get_text(const HttpRequest& request, std::size_t max_bytes)
{
    std::string body;
    bool too_long = false;
    const auto end = http_get_stream(request, {}, [&](std::string_view chunk) {
        if (body.size() + chunk.size() > max_bytes) {
            too_long = true;
            return false;
        }
        body.append(chunk);
        return true;
    });
    if (too_long)
        return {std::nullopt, "the answer was longer than " + std::to_string(max_bytes) + " bytes"};
    if (end.error)
        return {std::nullopt, *end.error};
    return {std::move(body), {}};
}

} // namespace core
