#include "core/sharing/opening/open_with.h"
#include "support/scoped_env.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace
{

namespace fs = std::filesystem;

void app_entry(const fs::path& folder, const std::string& file, const std::string& text)
{
    fs::create_directories(folder);
    std::ofstream(folder / file) << text;
}

std::vector<std::string> names(const core::ProgramChoice& choice)
{
    std::vector<std::string> names;
    for (const auto& program : choice.programs)
        names.push_back(program.name);
    return names;
}

class OpenWith : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("zorvik-open-with-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        const fs::path system = m_root / "system" / "applications";
        const fs::path user = m_root / "home" / ".local" / "share" / "applications";
        app_entry(system,
            "viewer.desktop",
            "[Desktop Entry]\nType=Application\nName=Picture Viewer\nName[de]=Bildbetrachter\n"
            "Exec=viewer %U\nMimeType=image/png;image/jpeg;\n");
        app_entry(system,
            "editor.desktop",
            "[Desktop Entry]\r\nType=Application\r\nName=Text Editor\r\nExec=editor --system %F\r\n"
            "MimeType=text/plain;\r\n");
        app_entry(system,
            "paint.desktop",
            "[Desktop Entry]\nType=Application\nName=art studio\nExec=paint %f\nMimeType=image/x-xcf; image/png\n");
        app_entry(system,
            "player.desktop",
            "[Desktop Entry]\nType=Application\nName=Player\nExec=player %u\nMimeType=video/mp4;audio/mpeg;\n");
        app_entry(system,
            "hidden.desktop",
            "[Desktop Entry]\nType=Application\nName=Hidden One\nExec=hidden %f\nNoDisplay=true\n");
        app_entry(system,
            "terminal.desktop",
            "[Desktop Entry]\nType=Application\nName=Shell Tool\nExec=tool %f\nTerminal=TRUE\n");
        app_entry(system, "link.desktop", "[Desktop Entry]\nType=Link\nName=Web Link\nExec=open %u\n");
        app_entry(system, "nofile.desktop", "[Desktop Entry]\nType=Application\nName=No File\nExec=settings\n");
        app_entry(system,
            "actions.desktop",
            "[Desktop Action new]\nName=Wrong\nExec=wrong %f\n[Desktop Entry]\nType=Application\nName=Actions\n"
            "Exec=actions %f\n[Desktop Action other]\nExec=other\n");
        app_entry(system, "readme.txt", "[Desktop Entry]\nType=Application\nName=Not An Entry\nExec=x %f\n");
        app_entry(user,
            "my-editor.desktop",
            "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=my-editor %f\nMimeType=text/plain;\n");
    }
    void TearDown() override
    {
        fs::remove_all(m_root);
    }

    fs::path m_root;
};

TEST_F(OpenWith, TheDesktopsProgramsSuggestedByKind)
{
    test::ScopedEnv home("HOME", (m_root / "home").string());
    test::ScopedEnv data_home("XDG_DATA_HOME", std::nullopt);
    test::ScopedEnv data_dirs("XDG_DATA_DIRS", (m_root / "system").string());
    struct Case {
        const char* name;
        const char* file;
        std::vector<std::string> programs;
        std::size_t suggested;
    };
    const Case cases[] = {
        {"a picture: image programs first, by name in any case",
            "photo.JPG",
            {"art studio", "Picture Viewer", "Actions", "Player", "Text Editor"},
            2},
        {"text", "notes.txt", {"Text Editor", "Actions", "art studio", "Picture Viewer", "Player"}, 1},
        {"no ending suggests nothing",
            "README",
            {"Actions", "art studio", "Picture Viewer", "Player", "Text Editor"},
            0},
        {"a bare dot suggests nothing",
            "notes.",
            {"Actions", "art studio", "Picture Viewer", "Player", "Text Editor"},
            0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const core::ProgramChoice choice = core::choose_open_program(c.file);
        EXPECT_EQ(names(choice), c.programs);
        EXPECT_EQ(choice.suggested, c.suggested);
    }
    const auto choice = core::choose_open_program("notes.txt");
    EXPECT_EQ(choice.programs.front().exec, "my-editor %f") << "the user's own app_entry wins";
    EXPECT_EQ(choice.programs[1].exec, "actions %f") << "keys of other sections are not the app_entry's";
}

TEST(ExecCommandWords, FieldCodesQuotesAndBackslashes)
{
    struct Case {
        const char* name;
        std::string exec;
        std::string path;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"the path stays one word", "viewer %U", "/tmp/a b.png", {"viewer", "/tmp/a b.png"}},
        {"quoted program and a code inside a word",
            "\"/opt/My App/run\" --open=%f",
            "/x",
            {"/opt/My App/run", "--open=/x"}},
        {"other codes go with their letter", "app %i %c -n %f", "/x", {"app", "-n", "/x"}},
        {"percent signs", "app 100%% %", "/x", {"app", "100%"}},
        {"runs of spaces and tabs", "  app \t  %F  ", "/x", {"app", "/x"}},
        {"empty quotes make no word", "app \"\" %f", "/x", {"app", "/x"}},
        {"a backslash outside quotes stays", "app C:\\dir %f", "/x", {"app", "C:\\dir", "/x"}},
        {"inside quotes a backslash keeps a quote", "app \"say \\\"hi\\\"\" %f", "/x", {"app", "say \"hi\"", "/x"}},
        {"a path with a field code is not read again", "app %f", "/tmp/%u", {"app", "/tmp/%u"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(core::exec_command_words(c.exec, c.path), c.words);
    }
}

} // namespace
