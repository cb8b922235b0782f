#include "lib/window/clipboard_layer.h"

#include "core/common/platform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace lib
{

namespace
{

const QString gnome_files_type = QStringLiteral("x-special/gnome-copied-files");
const QString kde_cut_type = QStringLiteral("application/x-kde-cutselection");

QClipboard* system_clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

std::unique_ptr<QMimeData> clipboard_mime_data(const std::vector<std::filesystem::path>& paths, bool cut)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    QByteArray gnome = cut ? QByteArrayLiteral("cut") : QByteArrayLiteral("copy");
    for (const auto& path : paths) {
        const QUrl url = QUrl::fromLocalFile(QString::fromStdString(path.string()));
        urls.push_back(url);
        gnome += '\n';
        gnome += url.toEncoded();
    }
    data->setUrls(urls);
    data->setData(gnome_files_type, gnome);
    data->setData(kde_cut_type, cut ? QByteArrayLiteral("1") : QByteArrayLiteral("0"));
    return data;
}

core::ClipboardFiles clipboard_files_from(const QMimeData& data)
{
    core::ClipboardFiles files;
    QList<QUrl> urls;
    if (data.hasFormat(gnome_files_type)) {
        const QList<QByteArray> lines = data.data(gnome_files_type).split('\n');
        files.cut = !lines.isEmpty() && lines.front().trimmed() == "cut";
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (!lines[i].trimmed().isEmpty())
                urls.push_back(QUrl::fromEncoded(lines[i].trimmed()));
        }
    } else {
        urls = data.urls();
        files.cut = data.data(kde_cut_type).trimmed() == "1";
    }
    for (const QUrl& url : urls) {
        // Only files of this computer can be pasted; a web address or a remote place is not one.
        if (!url.isValid() || !url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (path.isEmpty())
            continue;
        // Those past the cap still count: they tell this program's own long list from another's.
        auto& list = files.files.size() < clipboard_file_cap ? files.files : files.past_limit;
        list.push_back(path.toStdString());
    }
    if (files.files.empty())
        files.cut = false;
    return files;
}

std::optional<std::string> clipboard_put_files(const std::vector<std::filesystem::path>& paths, bool cut)
{
    if (core::on_windows)
        return core::clipboard_write_files(paths, cut);
    QClipboard* clipboard = system_clipboard();
    if (!clipboard)
        return "The clipboard could not be used.";
    clipboard->setMimeData(clipboard_mime_data(paths, cut).release());
    return std::nullopt;
}

core::ClipboardFiles clipboard_get_files()
{
    if (core::on_windows)
        return core::clipboard_read_files();
    QClipboard* clipboard = system_clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data ? clipboard_files_from(*data) : core::ClipboardFiles{};
}

bool clipboard_offers_exactly(const core::ClipboardFiles& offered, const std::vector<std::filesystem::path>& paths)
{
    if (offered.files.size() + offered.past_limit.size() != paths.size())
        return false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string& path =
            i < offered.files.size() ? offered.files[i] : offered.past_limit[i - offered.files.size()];
        if (path != paths[i].string())
            return false;
    }
    return true;
}

bool clipboard_empty_if_offering(const std::vector<std::filesystem::path>& paths, std::size_t unread_past_limit)
{
    const core::ClipboardFiles offered = clipboard_get_files();
    const bool offering = unread_past_limit == 0 ? clipboard_offers_exactly(offered, paths)
                                                 : offered.past_limit.size() == unread_past_limit
            && clipboard_offers_exactly({offered.files, offered.cut, {}}, paths);
    if (paths.empty() || !offering)
        return false;
    clipboard_empty();
    return true;
}

void clipboard_empty()
{
    if (core::on_windows) {
        core::clipboard_clear();
        return;
    }
    if (QClipboard* clipboard = system_clipboard())
        clipboard->clear();
}

} // namespace lib
