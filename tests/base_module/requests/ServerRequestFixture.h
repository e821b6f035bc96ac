#pragma once
// ServerRequestFixture: a runtime whose config names a request salt and trusts an
// in-process HTTPS server that records every request it is sent and answers by path
// ("/missing" 404 "not here", "/moved" 302 "moved", else 200 "welcome").
//
//   TEST_F(ServerRequestFixture, Case) {
//       Run(ServerRequest::Get(server.Url("/hello"), OnSuccess(), OnError()));
//       EXPECT_EQ(success, "welcome");
//       EXPECT_EQ(Requests()[0].device, DeviceIdentifier());
//   }
#include "base_module/requests/ServerRequest.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/DeviceId.h"
#include "tests/support/TestHttpsServer.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace base_module::testing {

inline constexpr const char* kSalt = "0123456789abcdef";

struct RoutineHost : engine::ComponentOf<RoutineHost> {};

struct Captured {
    std::string method, path, body, contentType, device, hardware, user;
};

class ServerRequestFixture : public ::testing::Test {
protected:
    ServerRequestFixture() : server(rt.dataDir()) {
        std::ofstream(rt.dataDir() / "config.json")
            << R"({"request_salt": ")" << kSalt << R"(", "ca_bundle": ")" << server.caBundle().string() << R"("})";
        server.Handle([this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            requests.push_back({req.method, req.path, req.body, req.get_header_value("Content-Type"),
                                req.get_header_value("deviceUniqueIdentifier"),
                                req.get_header_value("AuthorizationHardware"),
                                req.get_header_value("AuthorizationUser")});
            res.status = req.path == "/missing" ? 404 : req.path == "/moved" ? 302 : 200;
            if (res.status == 302) res.set_header("Location", "/elsewhere");
            res.set_content(req.path == "/missing" ? "not here"
                            : req.path == "/moved" ? "moved"
                                                   : "welcome",
                            "text/plain");
        });
        server.Start();
        host = &rt.scene().CreateObject("Requests").AddComponent<RoutineHost>();
    }
    // The server threads use the fixture's members: stop them first.
    ~ServerRequestFixture() override { server.Stop(); }

    // Runs the routine to its end; returns what reached onSuccess / onError.
    void Run(engine::Routine routine) {
        host->StartRoutine(std::move(routine));
        ASSERT_TRUE(engine::testing::RunFramesUntil(rt.runtime(), [&] { return success || error; }));
    }
    ServerRequest::Callback OnSuccess() {
        return [this](const std::string& body) { success = body; };
    }
    ServerRequest::Callback OnError() {
        return [this](const std::string& text) { error = text; };
    }
    std::vector<Captured> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }
    const std::string& DeviceIdentifier() { return engine::DeviceId::Of(rt.runtime()).Value(); }

    engine::ScopedLogCapture log;
    engine::testing::TestRuntime rt;
    engine::testing::TestHttpsServer server;
    RoutineHost* host = nullptr;
    std::mutex mutex;
    std::vector<Captured> requests;
    std::optional<std::string> success, error;
};

}  // namespace base_module::testing
