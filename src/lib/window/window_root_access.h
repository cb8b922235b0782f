#pragma once

#include <QImage>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <string>

class QObject;

namespace lib
{

class WindowImageProvider;

/// What the property and callback groups of a window facade share: typed reads and writes of the QML root's
/// properties, and the callback slots. The facade supplies the root.
class WindowRootAccess
{
public:
    virtual ~WindowRootAccess();

protected:
    using CallbackBody = std::function<QVariant(const QVariantList&)>;

    [[nodiscard]] virtual QObject* root_object() const = 0;
    [[nodiscard]] virtual WindowImageProvider* image_store() const = 0;

    [[nodiscard]] int read_int(const char* name) const;
    [[nodiscard]] bool read_bool(const char* name) const;
    [[nodiscard]] double read_real(const char* name) const;
    [[nodiscard]] QString read_text(const char* name) const;
    [[nodiscard]] QImage read_image(const char* name) const;

    /// Writing the value a property already holds changes nothing and wakes no binding.
    void write(const char* name, const QVariant& value);
    void write_image(const char* name, const QImage& image);
    void attach_model(const char* name, QObject* model);

    /// Stores the handler of a callback, releasing the one it had; an empty body removes it.
    void install_callback(const char* name, CallbackBody body);
    /// Runs a callback's handler. With no handler, or while that handler runs, it does nothing and returns an
    /// invalid value (the caller turns it into its result type's default).
    QVariant invoke_callback(const char* name, const QVariantList& arguments);

private:
    std::map<std::string, CallbackBody, std::less<>> m_callbacks;
};

} // namespace lib
