#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace test
{

/// Runs a function, on the thread that writes it, whenever any notifying property of an object changes, with the
/// property's name; lets a test look at what the writer holds at that moment.
class PropertyWatch
{
public:
    PropertyWatch(QObject* watched, std::function<void(const QByteArray&)> on_change);
    ~PropertyWatch();
    PropertyWatch(const PropertyWatch&) = delete;
    PropertyWatch& operator=(const PropertyWatch&) = delete;

private:
    std::vector<std::unique_ptr<QObject>> m_spies;
};

} // namespace test
