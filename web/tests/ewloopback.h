#pragma once
// A loopback HTTP server for the transport's tests: each connection's request (method, target,
// headers, body) is recorded and answered with the canned reply, then closed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ewtest
{
struct Recorded
{
    std::string method;
    std::string target;
    std::string head;
    std::string body;
};

class LoopbackServer
{
public:
    LoopbackServer()
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        listen(m_fd, 8);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer()
    {
        m_stop = true;
        shutdown(m_fd, SHUT_RDWR);
        close(m_fd);
        m_thread.join();
    }

    int port() const { return m_port; }
    std::string url(const std::string& path = "/api/rest") const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    void Reply(const std::string& raw)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reply = raw;
    }
    // A 200 reply of JSON.
    void ReplyJson(const std::string& body, int status = 200, const std::string& type = "application/json")
    {
        std::string head = "HTTP/1.1 " + std::to_string(status) + " Whatever\r\n";
        if (!type.empty()) head += "Content-Type: " + type + "\r\n";
        head += "Set-Cookie: session=secret\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n\r\n";
        Reply(head + body);
    }
    // A reply for the targets holding path, before the general one; replaces the last for path.
    void ReplyJsonFor(const std::string& path, const std::string& body)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_routes.begin(); it != m_routes.end(); ++it)
            if (it->first == path)
            {
                m_routes.erase(it);
                break;
            }
        m_routes.emplace_back(path, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                        std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    }
    std::vector<Recorded> requests()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    void Serve()
    {
        while (!m_stop)
        {
            int c = accept(m_fd, nullptr, nullptr);
            if (c < 0) return;
            Handle(c);
            close(c);
        }
    }
    void Handle(int c)
    {
        std::string data;
        char buf[4096];
        size_t end;
        while ((end = data.find("\r\n\r\n")) == std::string::npos)
        {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            data.append(buf, size_t(n));
        }
        Recorded r;
        r.head = data.substr(0, end);
        size_t length = 0;
        std::string lower = r.head;
        for (char& ch : lower) ch = char(tolower(ch));
        size_t cl = lower.find("content-length:");
        if (cl != std::string::npos) length = std::stoul(lower.substr(cl + 15));
        r.body = data.substr(end + 4);
        while (r.body.size() < length)
        {
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            r.body.append(buf, size_t(n));
        }
        size_t sp1 = r.head.find(' '), sp2 = r.head.find(' ', sp1 + 1);
        r.method = r.head.substr(0, sp1);
        r.target = r.head.substr(sp1 + 1, sp2 - sp1 - 1);
        std::string reply;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(r);
            reply = m_reply;
            for (const auto& route : m_routes)
                if (r.target.find(route.first) != std::string::npos)
                {
                    reply = route.second;
                    break;
                }
        }
        size_t sent = 0;
        while (sent < reply.size())
        {
            ssize_t n = send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += size_t(n);
        }
    }

    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::string m_reply;
    std::vector<Recorded> m_requests;
    std::vector<std::pair<std::string, std::string>> m_routes;
};
} // namespace ewtest
