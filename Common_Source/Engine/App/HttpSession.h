#pragma once
#include <string>

// The HTTP session handle the engine opens before the entry point and closes
// at exit. No request is ever made with it, so opening it touches nothing.
class HttpSession {
public:
    explicit HttpSession(const char* userAgent) : m_userAgent(userAgent),
                                                  m_open(true) { }
    ~HttpSession() { m_open = false; }
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    bool IsOpen() const { return m_open; }
    const std::string& GetUserAgent() const { return m_userAgent; }

private:
    std::string m_userAgent;
    bool m_open;
};

extern HttpSession g_winHttpHandle;
