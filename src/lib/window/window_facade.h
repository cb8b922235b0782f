#pragma once

#include "lib/window/row_model.h"
#include "lib/window/window_member.h"
#include "lib/window/window_root_access.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Turns a window's member list (a macro such as ZORVIK_MAIN_WINDOW_MEMBERS, taking the five entry kinds) into its
// facade. In the facade class, derived from WindowRootAccess:
//     public:  ZORVIK_WINDOW_FACADE_MEMBERS(LIST)   typed getters and setters, models, images, on_/invoke_ pairs
//     private: ZORVIK_WINDOW_FACADE_MODELS(LIST)    the models it owns
// and in its source file ZORVIK_WINDOW_FACADE_DEFINITIONS(Class, LIST), plus ZORVIK_WINDOW_MEMBER_TABLE(LIST)
// inside a braced list for the run-time table of WindowMember entries. Callback arguments are (type, name) pairs.

#define ZORVIK_WINDOW_CAT(a, b) ZORVIK_WINDOW_CAT_I(a, b)
#define ZORVIK_WINDOW_CAT_I(a, b) a##b
#define ZORVIK_WINDOW_COUNT(...) ZORVIK_WINDOW_COUNT_I(__VA_OPT__(__VA_ARGS__, ) 6, 5, 4, 3, 2, 1, 0)
#define ZORVIK_WINDOW_COUNT_I(a1, a2, a3, a4, a5, a6, count, ...) count
#define ZORVIK_WINDOW_MAP(f, ...)                                                                                      \
    ZORVIK_WINDOW_CAT(ZORVIK_WINDOW_MAP_, ZORVIK_WINDOW_COUNT(__VA_ARGS__))(f, __VA_ARGS__)
#define ZORVIK_WINDOW_MAP_0(f, ...)
#define ZORVIK_WINDOW_MAP_1(f, a) f a
#define ZORVIK_WINDOW_MAP_2(f, a, b) f a, f b
#define ZORVIK_WINDOW_MAP_3(f, a, b, c) f a, f b, f c
#define ZORVIK_WINDOW_MAP_4(f, a, b, c, d) f a, f b, f c, f d
#define ZORVIK_WINDOW_MAP_5(f, a, b, c, d, e) f a, f b, f c, f d, f e
#define ZORVIK_WINDOW_MAP_6(f, a, b, c, d, e, g) f a, f b, f c, f d, f e, f g
#define ZORVIK_WINDOW_PARAMETER(type, name) type name
#define ZORVIK_WINDOW_ARGUMENT(type, name) name
#define ZORVIK_WINDOW_TYPE(type, name) type
#define ZORVIK_WINDOW_TYPES(...) ZORVIK_WINDOW_MAP(ZORVIK_WINDOW_TYPE, __VA_ARGS__)
#define ZORVIK_WINDOW_PARAMETERS(...) ZORVIK_WINDOW_MAP(ZORVIK_WINDOW_PARAMETER, __VA_ARGS__)
#define ZORVIK_WINDOW_ARGUMENTS(...) __VA_OPT__(, ) ZORVIK_WINDOW_MAP(ZORVIK_WINDOW_ARGUMENT, __VA_ARGS__)
#define ZORVIK_WINDOW_SKIP(...)

// Declarations, inside the facade class.
#define ZORVIK_WINDOW_DECLARE_PROPERTY(name, type, initial)                                                            \
    [[nodiscard]] type name() const;                                                                                   \
    void set_##name(::lib::window_param_t<type> value);
#define ZORVIK_WINDOW_DECLARE_MODEL(name, row)                                                                         \
    [[nodiscard]] ::lib::RowModel<row>* name() const;                                                                  \
    void set_##name(std::vector<row> rows);
#define ZORVIK_WINDOW_DECLARE_IMAGE(name)                                                                              \
    [[nodiscard]] QImage name() const;                                                                                 \
    void set_##name(const QImage& image);
#define ZORVIK_WINDOW_DECLARE_CALLBACK(name, ...)                                                                      \
    void on_##name(std::function<void(ZORVIK_WINDOW_TYPES(__VA_ARGS__))> handler);                                     \
    void invoke_##name(ZORVIK_WINDOW_PARAMETERS(__VA_ARGS__));
#define ZORVIK_WINDOW_DECLARE_RESULT_CALLBACK(name, result, ...)                                                       \
    void on_##name(std::function<result(ZORVIK_WINDOW_TYPES(__VA_ARGS__))> handler);                                   \
    [[nodiscard]] result invoke_##name(ZORVIK_WINDOW_PARAMETERS(__VA_ARGS__));
#define ZORVIK_WINDOW_DECLARE_MODEL_STORAGE(name, row)                                                                 \
    std::unique_ptr<::lib::RowModel<row>> m_##name = std::make_unique<::lib::RowModel<row>>();

/// The facade's public members; also declares `attach_models()`, which hands the models to a new root.
#define ZORVIK_WINDOW_FACADE_MEMBERS(list)                                                                             \
    list(ZORVIK_WINDOW_DECLARE_PROPERTY,                                                                               \
        ZORVIK_WINDOW_DECLARE_MODEL,                                                                                   \
        ZORVIK_WINDOW_DECLARE_IMAGE,                                                                                   \
        ZORVIK_WINDOW_DECLARE_CALLBACK,                                                                                \
        ZORVIK_WINDOW_DECLARE_RESULT_CALLBACK) void                                                                    \
    attach_models();
#define ZORVIK_WINDOW_FACADE_MODELS(list)                                                                              \
    list(ZORVIK_WINDOW_SKIP,                                                                                           \
        ZORVIK_WINDOW_DECLARE_MODEL_STORAGE,                                                                           \
        ZORVIK_WINDOW_SKIP,                                                                                            \
        ZORVIK_WINDOW_SKIP,                                                                                            \
        ZORVIK_WINDOW_SKIP)

// Definitions, in the facade's source file, where WindowFacadeBeingDefined names the class.
#define ZORVIK_WINDOW_DEFINE_PROPERTY(name, type, initial)                                                             \
    type WindowFacadeBeingDefined::name() const                                                                        \
    {                                                                                                                  \
        return read_value<type>(#name);                                                                                \
    }                                                                                                                  \
    void WindowFacadeBeingDefined::set_##name(::lib::window_param_t<type> value)                                       \
    {                                                                                                                  \
        write(#name, QVariant::fromValue(value));                                                                      \
    }
#define ZORVIK_WINDOW_DEFINE_MODEL(name, row)                                                                          \
    ::lib::RowModel<row>* WindowFacadeBeingDefined::name() const                                                       \
    {                                                                                                                  \
        return m_##name.get();                                                                                         \
    }                                                                                                                  \
    void WindowFacadeBeingDefined::set_##name(std::vector<row> rows)                                                   \
    {                                                                                                                  \
        m_##name->set_rows(std::move(rows));                                                                           \
    }
#define ZORVIK_WINDOW_DEFINE_IMAGE(name)                                                                               \
    QImage WindowFacadeBeingDefined::name() const                                                                      \
    {                                                                                                                  \
        return read_image(#name);                                                                                      \
    }                                                                                                                  \
    void WindowFacadeBeingDefined::set_##name(const QImage& image)                                                     \
    {                                                                                                                  \
        write_image(#name, image);                                                                                     \
    }
// A callback's pair: a plain callback installs as it is, a result callback also wakes the bindings that call it.
#define ZORVIK_WINDOW_DEFINE_HANDLER_PAIR(name, result, install, ...)                                                  \
    void WindowFacadeBeingDefined::on_##name(std::function<result(ZORVIK_WINDOW_TYPES(__VA_ARGS__))> handler)          \
    {                                                                                                                  \
        install(#name, std::move(handler));                                                                            \
    }                                                                                                                  \
    result WindowFacadeBeingDefined::invoke_##name(ZORVIK_WINDOW_PARAMETERS(__VA_ARGS__))                              \
    {                                                                                                                  \
        return invoke_typed_callback<result>(#name ZORVIK_WINDOW_ARGUMENTS(__VA_ARGS__));                              \
    }
#define ZORVIK_WINDOW_DEFINE_CALLBACK(name, ...)                                                                       \
    ZORVIK_WINDOW_DEFINE_HANDLER_PAIR(name, void, install_typed_callback, __VA_ARGS__)
#define ZORVIK_WINDOW_DEFINE_RESULT_CALLBACK(name, result, ...)                                                        \
    ZORVIK_WINDOW_DEFINE_HANDLER_PAIR(name, result, install_result_callback, __VA_ARGS__)
#define ZORVIK_WINDOW_ATTACH_MODEL(name, row) attach_model(#name, m_##name.get());

#define ZORVIK_WINDOW_FACADE_DEFINITIONS(facade, list)                                                                 \
    using WindowFacadeBeingDefined = facade;                                                                           \
    list(ZORVIK_WINDOW_DEFINE_PROPERTY,                                                                                \
        ZORVIK_WINDOW_DEFINE_MODEL,                                                                                    \
        ZORVIK_WINDOW_DEFINE_IMAGE,                                                                                    \
        ZORVIK_WINDOW_DEFINE_CALLBACK,                                                                                 \
        ZORVIK_WINDOW_DEFINE_RESULT_CALLBACK) void                                                                     \
    WindowFacadeBeingDefined::attach_models()                                                                          \
    {                                                                                                                  \
        list(ZORVIK_WINDOW_SKIP,                                                                                       \
            ZORVIK_WINDOW_ATTACH_MODEL,                                                                                \
            ZORVIK_WINDOW_SKIP,                                                                                        \
            ZORVIK_WINDOW_SKIP,                                                                                        \
            ZORVIK_WINDOW_SKIP)                                                                                        \
    }

// The run-time table: one WindowMember per entry, each followed by a comma.
#define ZORVIK_WINDOW_ENTRY_PROPERTY(name, type, initial)                                                              \
    ::lib::WindowMember{::lib::WindowMemberKind::property,                                                             \
        #name,                                                                                                         \
        QMetaType::fromType<type>(),                                                                                   \
        {},                                                                                                            \
        ::lib::window_initial<type>(initial)},
#define ZORVIK_WINDOW_ENTRY_MODEL(name, row)                                                                           \
    ::lib::WindowMember{::lib::WindowMemberKind::model, #name, QMetaType::fromType<::lib::RowListModel*>(), {}, {}},
// The root holds an image as its image:// address, empty while there is none.
#define ZORVIK_WINDOW_ENTRY_IMAGE(name)                                                                                \
    ::lib::WindowMember{::lib::WindowMemberKind::image, #name, QMetaType::fromType<QString>(), {}, QVariant(QString())},
#define ZORVIK_WINDOW_ENTRY_CALLBACK(name, ...)                                                                        \
    ::lib::WindowMember{::lib::WindowMemberKind::callback,                                                             \
        #name,                                                                                                         \
        QMetaType(),                                                                                                   \
        ::lib::window_meta_types<ZORVIK_WINDOW_TYPES(__VA_ARGS__)>(),                                                  \
        {}},
#define ZORVIK_WINDOW_ENTRY_RESULT_CALLBACK(name, result, ...)                                                         \
    ::lib::WindowMember{::lib::WindowMemberKind::result_callback,                                                      \
        #name,                                                                                                         \
        QMetaType::fromType<result>(),                                                                                 \
        ::lib::window_meta_types<ZORVIK_WINDOW_TYPES(__VA_ARGS__)>(),                                                  \
        {}},
#define ZORVIK_WINDOW_MEMBER_TABLE(list)                                                                               \
    list(ZORVIK_WINDOW_ENTRY_PROPERTY,                                                                                 \
        ZORVIK_WINDOW_ENTRY_MODEL,                                                                                     \
        ZORVIK_WINDOW_ENTRY_IMAGE,                                                                                     \
        ZORVIK_WINDOW_ENTRY_CALLBACK,                                                                                  \
        ZORVIK_WINDOW_ENTRY_RESULT_CALLBACK)
