#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

// Each test gets a scripted driver and a fresh application.
class VclTest : public testing::Test {
protected:
    void TearDown() override { vcl::Application->Reset(); }
    vcl::ScriptedUi ui;
    std::vector<std::string> trace;
    vcl::TNotifyEvent Tracer(std::string what) {
        return [this, what](vcl::TObject*) { trace.push_back(what); };
    }
};
