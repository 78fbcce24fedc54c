#include <gtest/gtest.h>

#include "rtl/Html.h"

namespace {

TEST(Html, ReferencesDecodeToTheirCharactersAndOthersStay) {
    struct {
        const char* In;
        const char* Out;
    } casos[] = {
        {"A&amp;B &lt;x&gt; &quot;y&quot; &apos;z&apos;", "A&B <x> \"y\" 'z'"},
        {"S&atilde;o Jo&atilde;o &Ccedil;&eacute;u", "São João Çéu"},
        {"&#231;&#xE3;&#X20AC;", "çã€"},
        {"AT&T; &naoexiste; & solto &#; &#xZZ; &#0; &#xD800; &#1114112;", "AT&T; &naoexiste; & solto &#; &#xZZ; &#0; &#xD800; &#1114112;"},
        {"&amp;amp;", "&amp;"},  // decoded once
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(rtl::HtmlDecode(c.In), c.Out) << c.In;
}

}  // namespace
