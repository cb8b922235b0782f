#include "core/system/http_fetch.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace core
{

namespace
{

constexpr long buffer_size = 65536;

void global_init_once()
{
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

struct EasyDeleter {
    void operator()(CURL* handle) const
    {
        curl_easy_cleanup(handle);
    }
};
struct ListDeleter {
    void operator()(curl_slist* list) const
    {
        curl_slist_free_all(list);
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
        curl_easy_getinfo(state->handle, CURLINFO_RESPONSE_CODE, &status);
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

std::unique_ptr<CURL, EasyDeleter> make_handle(const HttpRequest& request, char* error_buffer)
{
    global_init_once();
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle)
        return handle;
    CURL* h = handle.get();
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_buffer);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, request.follow_redirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_BUFFERSIZE, buffer_size);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Zorvik Network Manager");
    if (request.ca_file)
        curl_easy_setopt(h, CURLOPT_CAINFO, request.ca_file->string().c_str());
    return handle;
}

std::string error_text(CURLcode code, const char* buffer)
{
    return buffer[0] != '\0' ? std::string(buffer) : std::string(curl_easy_strerror(code));
}

} // namespace

HttpStreamEnd http_get_stream(const HttpRequest& request,
    const std::function<void()>& on_headers,
    const std::function<bool(std::string_view)>& receive)
{
    HttpStreamEnd end;
    char error_buffer[CURL_ERROR_SIZE] = {};
    auto handle = make_handle(request, error_buffer);
    if (!handle) {
        end.error = "the HTTP client could not be made";
        return end;
    }
    std::unique_ptr<curl_slist, ListDeleter> headers;
    std::unique_ptr<curl_slist, ListDeleter> resolve;
    const auto append = [](std::unique_ptr<curl_slist, ListDeleter>& list, const std::string& item) {
        curl_slist* grown = curl_slist_append(list.get(), item.c_str());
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
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (resolve)
        curl_easy_setopt(h, CURLOPT_RESOLVE, resolve.get());
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &on_header);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &on_body);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &state);
    const CURLcode code = curl_easy_perform(h);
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
