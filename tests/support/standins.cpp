#include "support/standins.h"

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

namespace test
{

namespace
{

namespace fs = std::filesystem;

constexpr const char* control_variable = "STANDIN_DIR";

std::optional<std::string> read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> split_at_nul(const std::string& bytes)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0') {
            parts.push_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::optional<std::string> environment_value(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

void restore_environment(const char* name, const std::optional<std::string>& value)
{
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

fs::path answer_folder(const fs::path& bench, const std::string& tool, const std::string& name)
{
    return bench / tool / name;
}

void write_answer(const fs::path& folder, const StandinAnswer& answer)
{
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    write_file(folder / "stdout", answer.out);
    write_file(folder / "stderr", answer.err);
    write_file(folder / "exit_code", std::to_string(answer.exit_code));
    if (answer.sleep.count() > 0)
        write_file(folder / "sleep", std::to_string(static_cast<double>(answer.sleep.count()) / 1000.0));
    if (answer.hold)
        write_file(folder / "hold", {});
}

template <class Done>
bool wait_until(std::chrono::milliseconds limit, Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace

Standins::Standins()
{
    std::string pattern = (fs::temp_directory_path() / "zorvik-standins-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        m_folder = pattern;
    fs::create_directories(m_folder / "bin");

    m_old_path = environment_value("PATH");
    m_old_standin_dir = environment_value(control_variable);
    const std::string path =
        (m_folder / "bin").string() + ":" + ZORVIK_STANDINS_DIR + (m_old_path ? ":" + *m_old_path : std::string());
    ::setenv("PATH", path.c_str(), 1);
    ::setenv(control_variable, m_folder.c_str(), 1);
}

Standins::~Standins()
{
    restore_environment("PATH", m_old_path);
    restore_environment(control_variable, m_old_standin_dir);
    std::error_code ec;
    fs::remove_all(m_folder, ec);
}

void Standins::set_answer(const std::string& tool, const StandinAnswer& answer)
{
    write_answer(answer_folder(m_folder, tool, "answer"), answer);
}

void Standins::set_answer_for_call(const std::string& tool, int call, const StandinAnswer& answer)
{
    write_answer(answer_folder(m_folder, tool, "answer-" + std::to_string(call)), answer);
}

void Standins::set_answer_from_fixture(const std::string& tool, const std::string& fixture, int exit_code)
{
    StandinAnswer answer;
    answer.out = read_file(fs::path(ZORVIK_FIXTURES_DIR) / fixture).value_or(std::string());
    answer.exit_code = exit_code;
    set_answer(tool, answer);
}

void Standins::add_program(const std::string& program)
{
    const fs::path file = m_folder / "bin" / program;
    write_file(file,
        "#!/usr/bin/python3\n"
        "import sys\n"
        "sys.dont_write_bytecode = True\n"
        "sys.path.insert(0, "
            + std::string("'") + ZORVIK_STANDINS_DIR
            + "')\n"
              "import standin\n"
              "standin.run('"
            + program + "')\n");
    fs::permissions(file, fs::perms::owner_all);
}

std::vector<StandinCall> Standins::calls(const std::string& tool) const
{
    std::vector<StandinCall> calls;
    const fs::path folder = m_folder / tool / "calls";
    for (int n = 1;; ++n) {
        const fs::path call_folder = folder / std::to_string(n);
        std::error_code ec;
        if (!fs::is_directory(call_folder, ec))
            break;
        StandinCall call;
        call.arguments = split_at_nul(read_file(call_folder / "argv").value_or(std::string()));
        for (const auto& entry : split_at_nul(read_file(call_folder / "env").value_or(std::string()))) {
            const auto equals = entry.find('=');
            call.qzx_env[entry.substr(0, equals)] =
                equals == std::string::npos ? std::string() : entry.substr(equals + 1);
        }
        call.script = read_file(call_folder / "script");
        call.input = read_file(call_folder / "stdin");
        call.finished = fs::exists(call_folder / "finished", ec);
        calls.push_back(std::move(call));
    }
    return calls;
}

bool Standins::wait_for_call(const std::string& tool, int call, std::chrono::milliseconds limit) const
{
    const fs::path started = m_folder / tool / "calls" / std::to_string(call) / "started";
    return wait_until(limit, [&] {
        std::error_code ec;
        return fs::exists(started, ec);
    });
}

bool Standins::wait_for_finished_calls(const std::string& tool,
    std::size_t count,
    std::chrono::milliseconds limit) const
{
    return wait_until(limit, [&] {
        std::size_t finished = 0;
        for (const auto& call : calls(tool))
            finished += call.finished ? 1 : 0;
        return finished >= count;
    });
}

void Standins::release(const std::string& tool, int call)
{
    write_file(m_folder / tool / "calls" / std::to_string(call) / "release", {});
}

std::optional<std::string> decode_powershell_command(const std::string& encoded)
{
    const auto result =
        QByteArray::fromBase64Encoding(QByteArray::fromStdString(encoded), QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.size() % 2 != 0)
        return std::nullopt;
    const QByteArray& bytes = result.decoded;
    std::u16string units;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(low | (high << 8)));
    }
    return QString::fromStdU16String(units).toStdString();
}

} // namespace test
