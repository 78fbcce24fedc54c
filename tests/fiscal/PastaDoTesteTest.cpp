// A case's own folder hands TMPDIR back as it found it: the cases after it
// write in the program's own temporary folder again (ctest gives one to each
// shard, so that shards running the same file names side by side never meet),
// not in the shared system folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "PastaDoTeste.h"
#include "rtl/Files.h"
#include "support/TmpdirDoTeste.h"

TEST(PastaDoTeste, HandsTmpdirBackAsItFoundIt) {
    testsupport::TmpdirDoTeste programa;
    const std::string doPrograma = std::filesystem::temp_directory_path().string();
    for (const std::optional<std::string>& antes : {std::optional<std::string>(doPrograma), std::optional<std::string>()}) {
        SCOPED_TRACE(antes.value_or("(sem TMPDIR)"));
        if (antes)
            programa.Aponta(*antes);
        else
            ::unsetenv("TMPDIR");
        {
            fiscaltest::PastaDoTeste pasta("pasta-do-teste-");
            EXPECT_EQ(rtl::GetTempDir(), (pasta.caminho / "tmp").string() + "/");
        }
        const char* depois = std::getenv("TMPDIR");
        EXPECT_EQ(depois ? std::optional<std::string>(depois) : std::nullopt, antes);
    }
}
