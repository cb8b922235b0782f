#include "support/qr_decode.h"

#include "support/program_run.h"

#include <QStandardPaths>
#include <QTemporaryDir>

namespace test
{

std::optional<std::string> zbar_decoded(const QImage& image)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("code.png"));
    if (!image.save(file))
        return std::string("(not saved)");
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        return std::nullopt;
    const auto run = run_program(zbarimg.toStdString(), {"--raw", "-q", "-Sbinary", file.toStdString()});
    if (!run.finished)
        return std::string("(zbarimg did not finish)");
    if (run.exit_code != 0)
        return "(zbarimg " + std::to_string(run.exit_code) + ": " + run.err + ")";
    std::string text = run.out;
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

} // namespace test
