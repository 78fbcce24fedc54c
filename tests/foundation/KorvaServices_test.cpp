// The PDF component's set-up in the shared data folder, and the fuel data
// looked up by a numeric material code.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "support/ErpFixture.h"
#include "vcl/ScriptedUi.h"

using namespace U_KORVA;
namespace fs = std::filesystem;

namespace {

// A library the process has loaded already, to stand for a component that loads.
std::string BibliotecaCarregavel() {
    Dl_info info{};
    double (*f)(double) = &::cos;
    if (dladdr(reinterpret_cast<void*>(f), &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

class PDFSplitMerge : public testsupport::ErpTest {
protected:
    fs::path raiz = fs::temp_directory_path() / ("fat_fndA_pdfsm_" + std::to_string(::getpid()));
    fs::path aplicacao = raiz / "app";
    fs::path dados = raiz / "dados";
    fs::path modulo = dados / "Quivelor";
    std::optional<std::string> xdgAnterior;

    void SetUp() override {
        fs::create_directories(aplicacao);
        if (const char* v = std::getenv("XDG_DATA_HOME")) xdgAnterior = v;
        ::setenv("XDG_DATA_HOME", dados.c_str(), 1);
        rtl::SetApplicationDir(aplicacao.string() + "/");
    }
    void TearDown() override {
        rtl::SetApplicationDir("");
        if (xdgAnterior) ::setenv("XDG_DATA_HOME", xdgAnterior->c_str(), 1);
        else ::unsetenv("XDG_DATA_HOME");
        fs::remove_all(raiz);
        testsupport::ErpTest::TearDown();
    }
    static void Grava(const fs::path& p, const std::string& texto) { rtl::WriteFileText(p.string(), texto); }
};

}  // namespace

TEST_F(PDFSplitMerge, CopiesTheComponentFilesWithoutReplacingAndReportsALoadableOne) {
    const std::string lib = BibliotecaCarregavel();
    ASSERT_FALSE(lib.empty());
    fs::copy_file(lib, aplicacao / "PDFSplitMerge.DLL");
    Grava(aplicacao / "pdfkit.dll", "novo");
    fs::create_directories(modulo);
    Grava(modulo / "pdfkit.DLL", "antigo");

    RegistraPDFSplitMerge(true);

    EXPECT_TRUE(fs::exists(modulo / "PDFSplitMerge.DLL"));
    EXPECT_EQ(rtl::ReadFileText((modulo / "pdfkit.DLL").string()), "antigo");
    const std::string componente = (modulo / "PDFSplitMerge.DLL").string();
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"DLL " + componente + " registrada com sucesso!"});

    // Without Mensagem the same set-up says nothing.
    erp.Ui().ClearLog();
    RegistraPDFSplitMerge(false);
    EXPECT_TRUE(erp.Ui().Log().empty());
}

TEST_F(PDFSplitMerge, MissingOrUnloadableComponentIsSilent) {
    RegistraPDFSplitMerge(true);  // nothing to copy: the folder is made all the same
    EXPECT_TRUE(fs::is_directory(modulo));
    EXPECT_FALSE(fs::exists(modulo / "PDFSplitMerge.DLL"));

    Grava(aplicacao / "PDFSplitMerge.DLL", "not a library");
    RegistraPDFSplitMerge(true);
    EXPECT_EQ(rtl::ReadFileText((modulo / "PDFSplitMerge.DLL").string()), "not a library");
    EXPECT_TRUE(erp.Ui().Log().empty());
}

class KorvaServices : public testsupport::ErpTest {};

TEST_F(KorvaServices, FuelDataByANumericMaterialCode) {
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, CODIGO_PRODUTO_ANP) VALUES ('4711', 'LT', '820101012')");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA) VALUES (20, '4711', 'LT')");
    Exec("INSERT INTO KORVA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (CODIGO_PRODUTO_ANP, INICIO_VIGENCIA, FIM_VIGENCIA, "
         "ADREM_ICMS, INDICE_MISTURA) VALUES ('820101012', DATE '2026-01-01', NULL, 1.47, 27)");

    double adRem = -1, mistura = -1;
    RetornaDadosCombustivelANP(adRem, mistura, 4711.0, rtl::EncodeDate(2026, 6, 1));
    EXPECT_DOUBLE_EQ(adRem, 1.47);
    EXPECT_DOUBLE_EQ(mistura, 27);
    RetornaDadosCombustivelANP(adRem, mistura, 4712.0, rtl::EncodeDate(2026, 6, 1));
    EXPECT_EQ(adRem, 0);
    EXPECT_EQ(mistura, 0);
}
