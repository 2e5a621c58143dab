#pragma once
// A small JSON document builder that keeps members in insertion order and
// prints numbers briefly, so skeleton files stay readable and stable.
#include <string>
#include <utility>
#include <vector>

class Json {
public:
    enum class Kind { Null,
                      Bool,
                      Number,
                      String,
                      Array,
                      Object };

    Json() = default;
    Json(bool value) : m_kind(Kind::Bool),
                       m_number(value ? 1 : 0) { }
    Json(int value) : m_kind(Kind::Number),
                      m_number(value) { }
    Json(double value) : m_kind(Kind::Number),
                         m_number(value) { }
    Json(const char* value) : m_kind(Kind::String),
                              m_text(value) { }
    Json(std::string value) : m_kind(Kind::String),
                              m_text(std::move(value)) { }

    static Json Array()
    {
        Json j;
        j.m_kind = Kind::Array;
        return j;
    }
    static Json Object()
    {
        Json j;
        j.m_kind = Kind::Object;
        return j;
    }

    // Object member access: creates the member (as an object) when missing.
    Json& operator[](const std::string& key);
    Json& Set(const std::string& key, Json value);
    Json& Push(Json value);
    bool Empty() const { return m_items.empty() && m_members.empty(); }

    std::string Dump() const;

private:
    void DumpTo(std::string& out, int depth) const;

    Kind m_kind = Kind::Null;
    double m_number = 0;
    std::string m_text;
    std::vector<Json> m_items;
    std::vector<std::pair<std::string, Json>> m_members;
};
