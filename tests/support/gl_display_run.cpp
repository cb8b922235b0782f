#include "support/gl_display_run.h"

#include "support/program_run.h"
#include "support/wait_limits.h"

#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test
{

InnerRun run_self_on_private_display(const char* marker, const char* filter, const QProcessEnvironment& extra)
{
    // The X server goes with the inner run, whatever its end.
    const std::string script =
        "f=$(mktemp); Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>\"$f\" 2>/dev/null & x=$!; i=0; "
        "while [ ! -s \"$f\" ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done; "
        "export DISPLAY=\":$(cat \"$f\")\"; \"$0\" \"$@\"; r=$?; kill $x; wait $x 2>/dev/null; rm -f \"$f\"; exit $r";
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(extra);
    environment.insert(QString::fromLatin1(marker), QStringLiteral("1"));
    environment.insert(QStringLiteral("ZORVIK_TEST_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    const auto result = run_program("/bin/sh",
        {"-c",
            script,
            std::filesystem::read_symlink("/proc/self/exe").string(),
            std::string("--gtest_filter=") + filter},
        environment,
        3 * hang_limit_ms);
    return {result.finished, result.exit_code, result.out + result.err};
}

bool private_display_possible()
{
    return std::system("command -v Xvfb >/dev/null 2>&1") == 0;
}

bool drawing_with_gl_inside(const char* marker)
{
    if (!std::getenv(marker))
        return false;
    qunsetenv("QT_QUICK_BACKEND");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QOpenGLContext context;
    return context.create();
}

} // namespace test
