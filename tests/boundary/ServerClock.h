#pragma once
// A database server whose clock runs a fixed offset from this process's:
// every SYSDATE the module sends reads the engine's clock plus the offset.
#include <memory>
#include <string>

#include "db/Connection.h"

namespace boundarytest {

class ServerClock : public db::Connection {
public:
    ServerClock(std::shared_ptr<db::Connection> inner, std::string offsetDays)
        : inner_(std::move(inner)), offset_(std::move(offsetDays)) {}

    std::unique_ptr<db::Statement> Prepare(std::string_view sql) override {
        std::string s;
        size_t from = 0;
        for (size_t p; (p = sql.find("SYSDATE", from)) != std::string_view::npos; from = p + 7)
            s.append(sql.substr(from, p - from)).append("(SYSDATE + (" + offset_ + "))");
        s.append(sql.substr(from));
        return inner_->Prepare(s);
    }
    void StartTransaction() override { inner_->StartTransaction(); }
    void Commit() override { inner_->Commit(); }
    void Rollback() override { inner_->Rollback(); }
    bool InTransaction() const override { return inner_->InTransaction(); }
    std::string LastError() const override { return inner_->LastError(); }
    const char* DriverName() const override { return inner_->DriverName(); }

private:
    std::shared_ptr<db::Connection> inner_;
    std::string offset_;
};

// Offsets as SQL text: three hours is exactly 0.125 day.
inline const char* const kThreeHours = "0.125";
inline const char* const kThreeHoursOneSecond = "0.125 + 1/86400";
inline const char* const kMinusThreeHoursOneSecond = "-0.125 - 1/86400";

}  // namespace boundarytest
